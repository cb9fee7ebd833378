#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "model/valueTexts.h"
#include "platform/Error.h"
#include "tests/support/errors.h"

namespace {

using testsupport::ErrorNumberOf;

// The same double, bit for bit (so -0 and 0 differ).
::testing::AssertionResult SameBits(double a, double b) {
  if (std::memcmp(&a, &b, sizeof a) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " and " << b << " differ";
}

double FromChars(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Texts at the edges of the quick reading and just past them, read as from_chars reads them.
TEST(StrictNumber, ReadsEveryFormAsTheFullReader) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0", 0},
      {"-0", -0.0},
      {"-0.0", -0.0},
      {"12.5", 12.5},
      {"-4999.99", -4999.99},
      {"0.1", 0.1},
      {"007.50", 7.5},
      {"123456789012345", 123456789012345.0},          // 15 digits: the quick way
      {"1234567890123456", 1234567890123456.0},        // 16: the full way
      {"0.000000000000001", 1e-15},
      {"9007199254740993", 9007199254740992.0},        // beyond 2^53, rounded to even
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"5.", 5},
      {".5", 0.5},
      {"1e5", 1e5},
      {"2.5E-3", 2.5e-3},
  };
  for (const auto& c : cases) EXPECT_TRUE(SameBits(valueTexts::StrictNumber("F", c.text), c.value)) << c.text;
}

TEST(StrictNumber, RefusesWhatIsNotOneNumber) {
  for (const char* text : {"", "-", ".", "-.", "1.2.3", "1-2", "12a", "abc", "1e999", "0x10", "--1"})
    EXPECT_NE(ErrorNumberOf([&] { valueTexts::StrictNumber("F", text); }), 0) << text;
  EXPECT_EQ(ErrorNumberOf([] { valueTexts::StrictNumber("F", "1.2.3"); }), platform::ErrNo::TypeMismatch);
}

// Random decimals of 1 to 18 digits with the point anywhere: the value is always the
// correctly rounded one.
TEST(StrictNumber, RandomDecimalsMatchTheCorrectlyRoundedValue) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 18);
    std::string text = rng() % 2 ? "-" : "";
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + rng() % 10);
    if (digits > 1 && rng() % 4) text.insert(text.size() - 1 - rng() % (digits - 1), ".");
    ASSERT_TRUE(SameBits(valueTexts::StrictNumber("F", text), FromChars(text))) << text;
  }
}

}  // namespace
