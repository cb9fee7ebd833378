/*
 * Checks the conversion between stored millimetres and the texts a user types or sees, plus
 * rounding, for each drawing unit. The functions take the unit and the precisions from globals, so
 * tests call Set before converting wherever the defaults do not serve, and the fixture restores
 * them. Lenient parsing and text building show a warning and return 0 or an empty text on failure,
 * whereas the rounding functions throw. One test closes the loop by rounding a length, displaying
 * it and reading it back.
 */
#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kernel/modMisc.h"
#include "platform/Error.h"
#include "tests/support/messages.h"

using namespace modMisc;

namespace {

constexpr double kInch = 25.4;

// Sets the unit globals for one test and puts the defaults back afterwards.
class Units : public testing::Test {
 protected:
  // gtest runs this after a failed assertion as well, so one test's unit and precisions do not
  // reach the next.
  void TearDown() override { Set(0, 2, 1); }
  static void Set(int unit, int linear, int angular = 1) {
    DrawingUnit = unit;
    MinLinearPrecision = static_cast<int16_t>(linear);
    MinAngularPrecision = static_cast<int16_t>(angular);
  }
  static void ExpectNoMessage() { EXPECT_TRUE(testsupport::Messages().empty()); }
  // Exactly one warning box with this text; the boxes are cleared either way, so that a
  // table's next row starts with none.
  static void ExpectWarning(const std::string& text) {
    EXPECT_EQ(testsupport::Messages().size(), 1u);
    for (const auto& m : testsupport::Messages()) {
      EXPECT_EQ(m.prompt, text);
      EXPECT_EQ(m.style, dialogs::OkOnly | dialogs::Exclamation);
    }
    testsupport::ClearMessages();
  }
};

TEST_F(Units, FactorByUnitAndRoundingStepFlag) {
  // The factor is millimetres per unit. Numbers outside the known range, here 7 and -1, give 1, as
  // unit 0 does.
  struct Case {
    int unit;
    double plain, step;
  } cases[] = {{0, 1, 1}, {1, 10, 10}, {2, 1000, 1000}, {3, 25.4, 25}, {4, 25.4, 25},
               {5, 25.4, 25}, {6, 25.4, 25}, {7, 1, 1}, {-1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    Set(c.unit, 2);
    EXPECT_EQ(LinearUnitFactor(false), c.plain);
    EXPECT_EQ(LinearUnitFactor(true), c.step);
  }
}

TEST_F(Units, ParsesTypedLengthsInEveryUnit) {
  // Feet, inches and fraction add up before the factor applies: 5 feet 3 1/2 inches is 63.5
  // inches, so 63.5 * 25.4 = 1612.9, or 63.5 * 25 = 1587.5 with the step flag. A leading minus
  // covers the whole length: -1'6" is -18 inches, or -457.2 mm.
  struct Case {
    int unit;
    bool step;
    const char* text;
    double mm;
  } cases[] = {
      {6, false, "5'-3 1/2\"", 1612.9},
      {6, false, "-1'6\"", -457.2},
      {6, true, "5'-3 1/2\"", 1587.5},
      {6, false, "  7/8\"  ", 0.875 * kInch},
      {5, false, "1'-2.5\"", 14.5 * kInch},
      {5, false, "-2.25", -2.25 * kInch},
      {4, false, "1 1/4\"", 1.25 * kInch},
      {4, false, "-3/4", -0.75 * kInch},
      {3, false, "2.5\"", 2.5 * kInch},
      {3, true, "0.0625", 1.5625},  // a dimension rounding step of 1/16 inch as stored
      {0, false, "1 1/2", 1.5},
      {0, false, "3/4", 0.75},
      {0, false, "3 5", 3},          // text after the blank without a slash is ignored
      {0, false, "1.5/2", 1.5},      // with a point: the leading number
      {0, false, "abc", 0},
      {0, false, "  -12.5  ", -12.5},
      {0, false, "123456789012345", 123456789012345.0},
      {0, false, "2'", 609.6},       // the foot mark means feet in any unit
      {1, false, "2'", 609.6},
      {1, false, "2.5", 25},
      {2, false, "1.25", 1250},
      {7, false, "2.5", 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + " [" + c.text + "]");
    Set(c.unit, 2);
    EXPECT_NEAR(GetValueFromDisplayUnitLinear(c.text, c.step), c.mm, 1e-9);
  }
  ExpectNoMessage();
}

// A typed entry is a length only when its whole text is one; it reads as the lenient reading
// does, and text that merely begins with a number, or holds none, is no length.
TEST_F(Units, TypedLengthsAreReadWholeOrRefused) {
  struct Case {
    int32_t unit;
    const char* text;
    std::optional<double> mm;  // nothing: refused
  } cases[] = {
      {0, "  -12.5  ", -12.5},     {0, "1 1/2", 1.5},          {0, "1E-20", 1e-20},       {0, "-0", 0},
      {0, "1E+308", 1e308},        {5, "1'-2.5\"", 14.5 * kInch}, {6, "2'", 609.6},       {4, "-3/4", -0.75 * kInch},
      {0, "abc", std::nullopt},    {0, "", std::nullopt},      {0, "NaN", std::nullopt},  {0, "inf", std::nullopt},
      {0, "0x1A", std::nullopt},   {0, "--5", std::nullopt},   {0, "5abc", std::nullopt}, {0, "1,5", std::nullopt},
      {0, "3 5", std::nullopt},    {0, "1.5/2", std::nullopt}, {0, "1/2/4", std::nullopt}, {0, "1E", std::nullopt},
      {0, "\xD9\xA5", std::nullopt}, {5, "1'-x\"", std::nullopt}, {0, "\"", std::nullopt}, {0, "1e309", std::nullopt},
      {0, "1/0", std::nullopt},    {2, "1E+306", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + " [" + c.text + "]");
    Set(c.unit, 2);
    std::optional<double> read;
    // A refusal may arrive as an exception or as an empty result; either way read stays empty, and
    // the test does not tell the two apart.
    try {
      read = ReadTypedLength(c.text, false);
    } catch (const std::exception&) {
    }
    EXPECT_EQ(read.has_value(), c.mm.has_value());
    if (read && c.mm) {
      // The tolerance is relative because the rows run from 1e-20 to 1e308. For an expected 0 it
      // becomes 0, so that row must match exactly.
      EXPECT_NEAR(*read, *c.mm, std::abs(*c.mm) * 1e-12);
    }
  }
  ExpectNoMessage();
}

TEST_F(Units, ParseFailuresWarnAndGiveZero) {
  // Overflow can come from the conversion and not from the number: 1e307 fits a double, but 1e307
  // feet times 304.8 does not.
  struct Case {
    const char* text;
    const char* description;
  } cases[] = {{"1/0", "Division by zero"}, {"1x 1/2", "Type mismatch"}, {"1 /2", "Type mismatch"},
               {"1e400", "Overflow"}, {"1e307'", "Overflow"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GetValueFromDisplayUnitLinear(c.text, false), 0);
    ExpectWarning(std::string("modMisc:GetValueFromDisplayUnitLinear: ") + c.description);
  }
  EXPECT_EQ(GetValueFromDisplayUnitReal("1e400"), 0);
  ExpectWarning("modMisc:GetValueFromDisplayUnitReal: Overflow");
  // D works as an exponent letter; otherwise the text would read as -1 and no overflow would
  // arise.
  EXPECT_EQ(GetValueFromDisplayUnitAngular("-1D400"), 0);
  ExpectWarning("modMisc:GetValueFromDisplayUnitAngular: Overflow");
}

TEST_F(Units, RealsAndAnglesReadTheLeadingNumberWithAPoint) {
  // Blanks between digits are skipped and reading stops at the x.
  EXPECT_EQ(GetValueFromDisplayUnitReal(" 1 2.5x "), 12.5);
  EXPECT_EQ(GetValueFromDisplayUnitReal("&H1F"), 31);
  EXPECT_EQ(GetValueFromDisplayUnitAngular("-45.25°"), -45.25);
  EXPECT_EQ(GetValueFromDisplayUnitAngular("1,5"), 1);  // "," is never a decimal point
  EXPECT_EQ(GetValueFromDisplayUnitAngular(""), 0);
  ExpectNoMessage();
}

TEST_F(Units, DisplaysLengthsInEveryUnit) {
  // Precision is only a minimum number of decimals: with 2, a length of 2 shows as 2.00, yet
  // 12.3456789012 keeps its ten. Fractions are not limited by it and go down to 1/256: 7.62 mm is
  // 0.3 inch, or 76.8 parts of 256, cut to 76/256 and reduced to 19/64.
  struct Case {
    int unit, precision;
    double mm;
    const char* text;
  } cases[] = {
      {6, 4, 1612.9, "5'-3 1/2\""},
      {6, 4, 0, "0\""},
      {6, 4, 12.5 * kInch, "1'-0 1/2\""},
      {6, 4, 24 * kInch, "2'-0\""},
      {6, 4, -18 * kInch, "-1'-6\""},
      {6, 4, -3.5 * kInch, "-3 1/2\""},       // below a foot: as in fractional inches
      {6, 0, (24 + 1e-13) * kInch, "2'-0\""},  // a remainder far below 1/256 is no fraction
      {4, 4, 1612.9, "63 1/2\""},
      {4, 4, 7.62, "19/64\""},                 // truncated to 1/256 and reduced
      {4, 4, -0.001 * kInch, "-0\""},
      {4, 4, 12.5 * kInch, "12 1/2\""},
      {4, 4, -1.75 * kInch, "-1 3/4\""},
      {4, 0, 255.0 / 256 * kInch, "255/256\""},
      {5, 2, -18 * kInch, "-1'-6.00\""},
      {5, 2, -6 * kInch, "-6.00\""},
      {5, 2, 11.25 * kInch, "11.25\""},
      {5, 2, 30.125 * kInch, "2'-6.125\""},
      {5, 0, 18 * kInch, "1'-6\""},
      {3, 2, 2.5 * kInch, "2.50\""},
      {3, 0, -1.5 * kInch, "-1.5\""},
      {0, 2, 2, "2.00"},
      {0, 2, 12.3456789012, "12.3456789012"},
      {0, 2, 0.1 + 0.2, "0.30"},
      {0, 2, 123456789012345.0, "123456789012345.00"},
      {0, 0, 12.3456, "12.3456"},
      {0, 0, 0.00001, "0.00001"},          // ten decimals at most, at every precision
      {0, 0, 1.0 / 3, "0.3333333333"},
      {0, 0, 7, "7"},
      {3, 0, 2.5, "0.0984251969\""},
      {2, 0, 2.375, "0.002375"},
      {1, 2, 1234.5, "123.45"},
      {2, 3, 1234.5, "1.2345"},
      {7, 1, 2.5, "2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + " N=" + std::to_string(c.precision) + " " + c.text);
    Set(c.unit, c.precision);
    EXPECT_EQ(GetDisplayUnitFromValueLinear(c.mm, false), c.text);
  }
  ExpectNoMessage();
}

TEST_F(Units, DisplaysAStoredRoundingStepWithTwentyFiveToTheInch) {
  Set(4, 4);
  // 1.5625 / 25 is exactly 1/16. Dividing by 25.4 would give about 15.7 parts of 256, cut to
  // 15/256, so displaying and reading need the same flag.
  EXPECT_EQ(GetDisplayUnitFromValueLinear(1.5625, true), "1/16\"");
  EXPECT_NEAR(GetValueFromDisplayUnitLinear(GetDisplayUnitFromValueLinear(1.5625, true), true), 1.5625, 1e-12);
}

TEST_F(Units, DimensionTextsRoundToStepOrPrecision) {
  // The step is in stored millimetres, and 0 means rounding to the unit's precision. A step
  // overrides the precision and also sets the decimals: 12.25 / 0.5 = 24.5 goes to 24 and shows as
  // 12.0 despite a precision of 2. Unit 6 rounds before the feet are taken, so 11.9 inches becomes
  // 1'-0", while unit 5 leaves 11.999 inches as 12.00".
  struct Case {
    int unit, precision;
    double mm, step;
    const char* text;
  } cases[] = {
      {4, 4, 7.62, 0, "5/16\""},        // 0.3 inch rounds to 5/16
      {6, 4, 1612.9, 0, "5'-3 1/2\""},
      {6, 4, 63.7 * kInch, 25, "5'-4\""},  // a step of one inch, stored as 25
      {6, 1, 11.9 * kInch, 0, "1'-0\""},
      {4, 2, 100, 1.5625, "3 15/16\""},
      {3, 2, 100, 1.5625, "3.9375\""},
      {5, 2, 11.999 * kInch, 0, "12.00\""},  // feet are taken before the inches are rounded
      {5, 2, -18 * kInch, 0, "-1'-6.00\""},
      {5, 1, 30 * kInch, 12.5, "2'-6.0\""},
      {0, 2, 12.25, 0.5, "12.0"},       // 24.5 rounds to the even 24
      {0, 2, 12.75, 0.5, "13.0"},
      {0, 2, 12.345, 0, "12.35"},       // the pattern rounds half away from zero
      {0, 2, -12.345, 0, "-12.35"},
      {0, 0, 7.5, 0, "8"},
      {0, 2, 17, 5, "15"},
      {1, 1, 1234.5, 0, "123.5"},
      {2, 2, 1234.5678, 0.001, "1.234568"},  // a step of 0.000001 m has six places
      {7, 1, 2.25, 0, "2.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + " N=" + std::to_string(c.precision) + " " + c.text);
    Set(c.unit, c.precision);
    EXPECT_EQ(GetDimensionTextFromValueLinear(c.mm, c.step), c.text);
  }
  ExpectNoMessage();
}

TEST_F(Units, AngularDimensionTexts) {
  // Ties on a step go to even: 45.25 / 0.5 = 90.5 becomes 90, giving 45.0. A step of 0.25 brings
  // two decimals even at precision 1. Without a step halves go away from zero, so -0.05 shows as
  // -0.1.
  struct Case {
    int precision;
    double degrees, step;
    const char* text;
  } cases[] = {{1, 45.25, 0.5, "45.0"}, {0, 45.25, 0, "45"},    {2, 45.25, 0, "45.25"},
               {1, 30.1, 0.25, "30.00"}, {3, 12.5, 5, "10"},     {1, -0.05, 0, "-0.1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Set(0, 2, c.precision);
    EXPECT_EQ(GetDimensionTextFromValueAngular(c.degrees, c.step), c.text);
  }
  ExpectNoMessage();
}

TEST_F(Units, RealsAndAnglesShowTheirPrecisionAtLeast) {
  // Reals follow the linear precision, here 2, and angles the angular one, here 1. Longer values
  // are not cut to it: a third keeps 15 digits.
  Set(0, 2, 1);
  EXPECT_EQ(GetDisplayUnitFromValueReal(2), "2.00");
  EXPECT_EQ(GetDisplayUnitFromValueReal(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(GetDisplayUnitFromValueAngular(90), "90.0");
  EXPECT_EQ(GetDisplayUnitFromValueAngular(33.125), "33.125");
  Set(0, 0, 0);
  EXPECT_EQ(GetDisplayUnitFromValueReal(12.3456), "12.3456");
  EXPECT_EQ(GetDisplayUnitFromValueAngular(1e20), "1E+20");
  ExpectNoMessage();
}

TEST_F(Units, TextFailuresWarnAndGiveEmptyText) {
  const double huge = std::numeric_limits<double>::max();
  EXPECT_EQ(GetDimensionTextFromValueLinear(huge, 1e-300), "");
  ExpectWarning("modMisc:GetDimensionTextFromValueLinear: Overflow");
  EXPECT_EQ(GetDimensionTextFromValueAngular(huge, 1e-300), "");
  ExpectWarning("modMisc:GetDimensionTextFromValueAngular: Overflow");
  EXPECT_EQ(GetDisplayUnitFromValueLinear(std::nan(""), false), "");
  ExpectWarning("modMisc:GetDisplayUnitFromValueLinear: Overflow");
}

TEST_F(Units, RoundsToDisplayPrecision) {
  // Lengths are rounded in display units and converted back: 0.3 inch is 4.8 sixteenths, which
  // rounds to 5, and 5/16 * 25.4 = 7.9375 mm.
  Set(4, 4);
  EXPECT_DOUBLE_EQ(RoundLinearToPrecision(7.62), 7.9375);  // 0.3 inch to 5/16
  Set(6, 1);
  EXPECT_DOUBLE_EQ(RoundLinearToPrecision(0.3 * kInch), 0.5 * kInch);
  Set(5, 1);
  EXPECT_DOUBLE_EQ(RoundLinearToPrecision(0.33 * kInch), 0.3 * kInch);
  Set(7, 2);
  EXPECT_DOUBLE_EQ(RoundLinearToPrecision(0.3), 0.25);  // an unknown unit rounds to 1/2^N
  Set(0, 0, 0);
  EXPECT_EQ(RoundLinearToPrecision(2.5), 2);  // ties to even
  EXPECT_EQ(RoundLinearToPrecision(3.5), 4);
  EXPECT_EQ(RoundAngularToPrecision(-2.5), -2);
  // 1234.5678 mm is 1.2345678 m, so two places give 1.23 m, stored as 1230. RoundRealToPrecision
  // uses the same two places but no unit factor.
  Set(2, 2, 1);
  EXPECT_DOUBLE_EQ(RoundLinearToPrecision(1234.5678), 1230);
  EXPECT_DOUBLE_EQ(RoundRealToPrecision(1.2345678), 1.23);
  EXPECT_DOUBLE_EQ(RoundAngularToPrecision(44.96), 45.0);
}

TEST_F(Units, RoundingOverflowReachesTheCaller) {
  Set(0, 2, 2);
  // Unlike the text functions, these let the exception through and show nothing, so the caller has
  // to handle it.
  for (auto round : {RoundLinearToPrecision, RoundRealToPrecision, RoundAngularToPrecision}) {
    try {
      round(std::numeric_limits<double>::max());
      ADD_FAILURE() << "no overflow";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::ErrNo::Overflow);
    }
  }
  ExpectNoMessage();
}

TEST_F(Units, WhatIsShownReadsBackWithinItsPrecision) {
  struct Case {
    int unit, precision;
  } cases[] = {{0, 3}, {1, 2}, {2, 4}, {3, 3}, {4, 6}, {5, 3}, {6, 6}};
  for (const Case& c : cases) {
    Set(c.unit, c.precision);
    // Units 4 and 6 count precision in binary fractions of an inch, the others in decimal places:
    // 6 means 1/64 and 3 means 0.001. Rounding to the nearest step moves a length by half a step
    // at most, so a tolerance of one full step leaves some room for the text.
    double fraction = (c.unit == 4 || c.unit == 6) ? std::ldexp(1.0, -c.precision)
                                                   : std::pow(10.0, -c.precision);
    double tolerance = fraction * LinearUnitFactor(false);
    for (double mm : {0.0, 1.0, -17.3, 304.8, 1612.9, -5000.25, 123456.789}) {
      SCOPED_TRACE(std::to_string(c.unit) + " " + std::to_string(mm));
      std::string text = GetDisplayUnitFromValueLinear(RoundLinearToPrecision(mm), false);
      EXPECT_NEAR(GetValueFromDisplayUnitLinear(text, false), mm, tolerance) << text;
    }
  }
  ExpectNoMessage();
}

TEST_F(Units, ValuesTooLargeForAFractionShowTheirPlainNumber) {
  // A number written with an exponent takes no fraction after it. In unit 6 the feet decide:
  // 1.2e15 inches is 1e14 feet and keeps its foot mark, while 2e16 inches is about 1.7e15 feet and
  // shows as plain inches.
  struct Case {
    int unit, precision;
    double inches;
    const char* display;
  } cases[] = {
      // 2.8278582e16 mm: before, "1.11333000000001E+15 7/8" read back as 2.83e158 mm.
      {4, 4, 1.11333e15, "1.11333E+15\""},
      {4, 0, -1.11333e15, "-1.11333E+15\""},
      {4, 4, 1e20, "1E+20\""},
      {6, 4, 2e16, "2E+16\""},
      {6, 0, -1e300, "-1E+300\""},
      // Below the exponent form the fraction forms stay.
      {4, 4, 1e14, "100000000000000\""},
      {6, 4, 1.2e15, "100000000000000'-0\""},
      {6, 4, 12000000000006.5, "1000000000000'-6 1/2\""},
  };
  for (const Case& c : cases) {
    Set(c.unit, c.precision);
    const double mm = c.inches * kInch;
    SCOPED_TRACE(std::to_string(c.unit) + " " + c.display);
    std::string text = GetDisplayUnitFromValueLinear(mm, false);
    EXPECT_EQ(text, c.display);
    // The tolerance is relative because the lengths run from about 3e14 to 2.5e301 mm.
    EXPECT_NEAR(GetValueFromDisplayUnitLinear(text, false), mm, std::fabs(mm) * 1e-14);
    text = GetDimensionTextFromValueLinear(mm, 0);
    EXPECT_EQ(text, c.display);
    EXPECT_NEAR(GetValueFromDisplayUnitLinear(text, false), mm, std::fabs(mm) * 1e-14);
  }
  ExpectNoMessage();
}

}  // namespace
