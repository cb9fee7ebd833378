// The refusal rule of typed lengths that every length box of the bars uses.
#include "bars/entryValues.h"

#include <gtest/gtest.h>

#include <string>

#include "bars/barSupport.h"
#include "kernel/units.h"

namespace {

// A length where 0 is refused is refused when it shows as 0 at the display precision
// (millimetres to 2 places here); text that is no length is refused with the box's message,
// or the general one; where 0 is allowed it passes.
TEST(EntryValues, ALengthThatShowsAsZeroIsRefusedWhereZeroIs) {
  const int32_t unit = modMisc::DrawingUnit;
  const int16_t precision = modMisc::MinLinearPrecision;
  modMisc::DrawingUnit = 0;
  modMisc::MinLinearPrecision = 2;
  constexpr const char* kBox = "Invalid Height Entered";
  struct Case {
    const char* text;
    const char* message;  // of the box; null: the general one
    bool zeroRefused;
    const char* refusal;  // null: taken
  } cases[] = {
      {"0", kBox, true, kBox},
      {"0.004", kBox, true, kBox},
      {"-0.004", kBox, true, kBox},
      {"1E-20", kBox, true, kBox},
      {"0.006", kBox, true, nullptr},
      {"-2", kBox, true, nullptr},
      {"abc", kBox, true, kBox},
      {"1E+308", kBox, true, kBox},  // too large to show
      {"abc", nullptr, false, bars::kInvalidValue},
      {"0", nullptr, false, nullptr},
      {"0.004", nullptr, false, nullptr},
      {"0", nullptr, true, bars::kInvalidValue},
  };
  for (const Case& c : cases) {
    const char* refusal = bars::LengthRefusal(c.text, false, c.message, c.zeroRefused);
    EXPECT_EQ(std::string(refusal ? refusal : "taken"), std::string(c.refusal ? c.refusal : "taken"))
        << "[" << c.text << "] zero refused " << c.zeroRefused;
  }
  modMisc::DrawingUnit = unit;
  modMisc::MinLinearPrecision = precision;
}

}  // namespace
