/*
 * Checks how doubles become text and whole numbers in numtext, and how text is read back. Two
 * kinds of reader are set against each other: Val takes whatever number a text starts with and
 * gives 0 for none, while the Parse functions want the whole text to be a number and raise
 * TypeMismatch otherwise. Both raise Overflow for a number too large for the result. Most tests
 * run a table of cases, and failures are compared by the error number that ErrorNumberOf returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/Error.h"
#include "platform/NumberText.h"
#include "tests/support/errors.h"

namespace {

using testsupport::ErrorNumberOf;

// Plain digits are used from 0.0001 up to 999999999999999; 0.00001 and 1e15 already take an
// exponent, written with a sign and at least two digits. Negative zero loses its sign.
TEST(NumberText, PlainTextHas15SignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-12.5, "-12.5"},
      {100, "100"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.000012345, "-1.2345E-05"},
      {1e15, "1E+15"},
      {1.5e15, "1.5E+15"},
      {999999999999999.0, "999999999999999"},
      {9999999999999999.0, "1E+16"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1e100, "1E+100"},
      {2.5e-300, "2.5E-300"},
      {0.99999999999999999, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(numtext::ToText(c.value), c.text) << c.value;
}

// A tie goes away from zero on the decimal digits, so 2.675 gives 2.68 although its double lies
// slightly below the tie. A negative value that rounds to zero shows no minus sign, and places
// marked # appear only when needed: 1.2 under "0.00##" is "1.20".
TEST(NumberText, PatternsRoundTiesAwayFromZero) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {2.5, "0", "3"},
      {3.5, "0", "4"},
      {-2.5, "0", "-3"},
      {0.5, "0", "1"},
      {0.4, "0", "0"},
      {-0.4, "0", "0"},
      {-0.001, "0.00", "0.00"},
      {0.125, "0.00", "0.13"},
      {1.005, "0.00", "1.01"},  // 1.00499999999999989... reduced to 15 digits first
      {2.675, "0.00", "2.68"},
      {9.995, "0.00", "10.00"},
      {12, "0.00", "12.00"},
      {0.1 + 0.2, "0.00##", "0.30"},
      {1.23456, "0.00##", "1.2346"},
      {1.2, "0.00##", "1.20"},
      {1.20501, "0.00##", "1.205"},
      {1234567.25, "#,##0.0", "1,234,567.3"},
      {999.96, "#,##0.0", "1,000.0"},
      {0.04, "#,##0.0", "0.0"},
      {-1234, "#,##0", "-1,234"},
      {1e20, "0", "100000000000000000000"},
      {0.000001, "0.00##", "0.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(numtext::Format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(NumberText, UnknownPatternCharacterIsRejected) {
  EXPECT_EQ(ErrorNumberOf([] { numtext::Format(1, "0.0 mm"); }), platform::ErrNo::InvalidProcedureCall);
}

TEST(NumberText, WholeNumberRoundingTiesToEven) {
  struct Case {
    double value;
    int expected;
  };
  // The range applies to the rounded result: -32768.5 ties to the even -32768, which still fits 16
  // bits.
  const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2},
                        {-0.6, -1}, {32767.4, 32767}, {-32768.5, -32768}};
  for (const auto& c : cases) {
    EXPECT_EQ(numtext::ToInt16(c.value), c.expected) << c.value;
    EXPECT_EQ(numtext::ToInt32(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(numtext::ToInt32(2147483647.4), 2147483647);
  EXPECT_EQ(numtext::ToInt32(-2147483648.5), -2147483647 - 1);
}

TEST(NumberText, WholeNumberOverflowRaises6) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 32767.5 ties to the even 32768 and so overflows, and -32768.51 is nearer to -32769. NaN
  // compares false with every limit, so a check that only asks for too small or too large would
  // let it through.
  for (double v : {32767.5, 32768.0, -32768.51, 1e10, nan, inf, -inf})
    EXPECT_EQ(ErrorNumberOf([v] { numtext::ToInt16(v); }), platform::ErrNo::Overflow) << v;
  for (double v : {2147483647.5, 2147483648.0, -2147483649.0, 1e300, nan, inf})
    EXPECT_EQ(ErrorNumberOf([v] { numtext::ToInt32(v); }), platform::ErrNo::Overflow) << v;
}

// Blanks, tabs and line feeds are skipped even between digits, and reading stops at the first
// character that cannot continue the number. An exponent letter without digits after it is
// ignored, so "3E+" is 3, and a value too small for a double becomes 0.
TEST(NumberText, LeadingNumberReading) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"  1 2 3", 123},
      {"\t-4\n.5", -4.5},
      {"+7", 7},
      {"1.5.3", 1.5},
      {".25", 0.25},
      {"1e3", 1000},
      {"2D2", 200},
      {"1.5E-2x", 0.015},
      {"3E", 3},
      {"3E+", 3},
      {"-", 0},
      {".", 0},
      {"&H1F", 31},
      {"&hff", 255},
      {"&O17", 15},
      {"&h000100", 256},
      {"&Hz", 0},
      {"1E-400", 0},
      {"12,5", 12},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numtext::Val(c.text), c.value) << c.text;
}

TEST(NumberText, LeadingNumberBeyondDoubleRaises6) {
  // The last exponent does not fit 64 bits, so it must not wrap round to a small one while it is
  // being read.
  for (const char* text : {"1E309", "-2e400", "1E99999999999999999999"})
    EXPECT_EQ(ErrorNumberOf([text] { numtext::Val(text); }), platform::ErrNo::Overflow) << text;
}

TEST(NumberText, StrictReading) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {{"12", 12}, {"  -1.5  ", -1.5}, {"+.5", 0.5}, {"1e-3", 0.001}, {"7.", 7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numtext::ParseNumber(c.text), c.value) << c.text;

  // Several of these are texts Val accepts in part: "12abc", "1 2", "&H10" and "1e" all fail here,
  // while blanks around a number are allowed.
  for (const char* text : {"", "  ", "abc", "12abc", "1 2", "1.2.3", "-", ".", "&H10", "1e", "1,5"})
    EXPECT_EQ(ErrorNumberOf([text] { numtext::ParseNumber(text); }), platform::ErrNo::TypeMismatch) << text;
  EXPECT_EQ(ErrorNumberOf([] { numtext::ParseNumber("1e999"); }), platform::ErrNo::Overflow);
}

TEST(NumberText, StrictWholeNumbers) {
  EXPECT_EQ(numtext::ParseWhole32(" -2147483648 "), -2147483647 - 1);
  // Leading zeros do not count towards the size, so a long text alone is no overflow.
  EXPECT_EQ(numtext::ParseWhole32("+000000000000000000000042"), 42);
  EXPECT_EQ(numtext::ParseWhole16("32767"), 32767);
  EXPECT_EQ(numtext::ParseWhole16("-32768"), -32768);

  for (const char* text : {"", "1.0", "1e3", "x", "12 3", "-"})
    EXPECT_EQ(ErrorNumberOf([text] { numtext::ParseWhole32(text); }), platform::ErrNo::TypeMismatch) << text;
  for (const char* text : {"2147483648", "-2147483649", "99999999999999999999999"})
    EXPECT_EQ(ErrorNumberOf([text] { numtext::ParseWhole32(text); }), platform::ErrNo::Overflow) << text;
  EXPECT_EQ(ErrorNumberOf([] { numtext::ParseWhole16("32768"); }), platform::ErrNo::Overflow);
}

TEST(NumberText, TextRoundTripsThroughBothReadings) {
  for (double v : {0.1, -123.456, 1e-7, 6.02214076e23, 1.0 / 7}) {
    std::string text = numtext::ToText(v);
    EXPECT_EQ(numtext::Val(text), numtext::ParseNumber(text)) << text;
    // Fifteen digits do not always restore the exact double; the rounding error is at most 5e-15
    // of the value, within the 1e-14 allowed. The two readers must still agree exactly.
    EXPECT_NEAR(numtext::ParseNumber(text), v, std::fabs(v) * 1e-14) << text;
  }
}

// The values next to the largest double, which 15 digits would round past it (a text other
// readers take for infinity), are written with the digits that read back as themselves, in
// any reader; the 15-digit text older files hold still reads as the largest double.
TEST(NumberText, LargestDoubleTextReadsBackAsLargestDouble) {
  const double max = std::numeric_limits<double>::max();
  ASSERT_EQ(numtext::ToText(max), "1.7976931348623157E+308");
  ASSERT_EQ(numtext::ToText(-max), "-1.7976931348623157E+308");
  // Neighbouring doubles here are about 2E+292 apart, so both values below max would also round up
  // to 1.79769313486232E+308 at 15 digits.
  for (double v : {max, -max, std::nextafter(max, 0.0), std::nextafter(std::nextafter(max, 0.0), 0.0)}) {
    std::string text = numtext::ToText(v);
    EXPECT_EQ(numtext::ParseNumber(text), v) << text;
    EXPECT_EQ(numtext::Val(text), v) << text;
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    EXPECT_EQ(numtext::ToText(numtext::ParseNumber(text)), text);
  }
  // Below them the 15-digit text as for every ordinary value.
  EXPECT_EQ(numtext::ToText(1.79769313486231e308), "1.79769313486231E+308");
  EXPECT_EQ(numtext::ParseNumber("1.79769313486232E+308"), max);
  EXPECT_EQ(numtext::ParseNumber("-1.79769313486232E+308"), -max);
  // Only what the 15-digit text of a finite value can be: anything above it still overflows.
  for (const char* text : {"1.79769313486233E+308", "1.797693134862321E+308", "1.8E+308",
                           "-17976931348623300000000E+286"})
    EXPECT_EQ(ErrorNumberOf([text] { numtext::ParseNumber(text); }), platform::ErrNo::Overflow) << text;
  // The value decides, not the spelling: without its leading zeros this is 1.79769313486232E+308
  // again, with 20 digits before the exponent.
  EXPECT_EQ(numtext::ParseNumber("0017976931348623200000E+289"), max);
}

TEST(NumberText, RegionalFormsUseTheUserSeparator) {
  // The texts are built from the separator in force, so the test holds under any regional setting
  // with a one-byte separator.
  const std::string sep = numtext::RegionalDecimalSeparator();
  ASSERT_EQ(sep.size(), 1u);
  EXPECT_EQ(numtext::ToTextRegional(1.5), "1" + sep + "5");
  EXPECT_DOUBLE_EQ(numtext::ParseRegional("2" + sep + "25"), 2.25);
  EXPECT_EQ(ErrorNumberOf([] { numtext::ParseRegional("abc"); }), platform::ErrNo::TypeMismatch);
}

}  // namespace
