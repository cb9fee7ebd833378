// The canvas's arithmetic without a widget: list values, sheet sizes, the fit of the list
// window and of the zoom window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "canvas/canvasMapping.h"
#include "tests/support/errors.h"

using namespace canvas;
using testsupport::ErrorNumberOf;

TEST(ListValue, RoundsTheShiftedValueHalfToEvenAndGivesZeroOutOfRange) {
  struct Case {
    double v, scale;
    std::int32_t expected;
  };
  const Case cases[] = {
      {2.0, 1, 2},         // 2.5 -> 2
      {3.0, 1, 4},         // 3.5 -> 4
      {-0.5, 1, 0},        // 0
      {-3.0, 1, -2},       // -2.5 -> -2
      {1.2, 10, 12},       // 12.5 -> 12
      {1e12, 1, 0},        // does not fit
      {-1e12, 1, 0},
      {2147483646.0, 1, 2147483646},  // 2147483646.5 -> even
      {2147483647.0, 1, 0},           // 2147483647.5 -> 2147483648
      {std::numeric_limits<double>::quiet_NaN(), 1, 0},
      {std::numeric_limits<double>::infinity(), 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListValue(c.v, c.scale), c.expected) << c.v << " x " << c.scale;
    // The same through the conversion of many values, the offset added first.
    std::int32_t many[2] = {-1, -1};
    const double values[2] = {c.v - 0.25, c.v};
    ListValues(values, 2, 0.25, c.scale, many);
    EXPECT_EQ(many[1], ListValue(c.v + 0.25, c.scale)) << c.v << " x " << c.scale;
    ListValues(values + 1, 1, 0, c.scale, many);
    EXPECT_EQ(many[0], c.expected) << c.v << " x " << c.scale;
  }
}

// Many values at once give what ListValue gives each, with ranges short and long, halves,
// and a value out of range among them.
TEST(ListValue, ManyValuesAtOnceGiveWhatEachGivesAlone) {
  std::vector<double> values;
  for (int i = -2000; i <= 2000; ++i) values.insert(values.end(), {i * 0.5, i * 0.37 + 0.125, i * 1e5 + 0.5});
  const double scale = 8.0, offset = 0.25;
  for (const bool outlier : {false, true}) {
    if (outlier) values[values.size() / 3] = 1e12;
    for (const std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(17), values.size()}) {
      std::vector<std::int32_t> many(n, -7);
      ListValues(values.data(), n, offset, scale, many.data());
      for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(many[i], ListValue(offset + values[i], scale)) << values[i] << (outlier ? " with an outlier" : "");
    }
  }
}

TEST(RoundLong, HalvesToEvenAndOverflowIsError6) {
  EXPECT_EQ(RoundLong(2.5), 2);
  EXPECT_EQ(RoundLong(-2.5), -2);
  EXPECT_EQ(RoundLong(151.0), 151);
  EXPECT_EQ(ErrorNumberOf([] { RoundLong(3e9); }), 6);
  EXPECT_EQ(ErrorNumberOf([] { RoundLong(std::nan("")); }), 6);
}

TEST(SheetPaper, SizesAndOrientations) {
  struct Case {
    std::int32_t code, orientation;
    double w, h;
  };
  const Case cases[] = {{0, 2, 1189, 841}, {1, 2, 841, 594}, {2, 2, 594, 420}, {3, 2, 420, 297},
                        {4, 2, 297, 210},  {5, 2, 210, 148}, {6, 2, 148, 105}, {0, 1, 841, 1189},
                        {0, 3, 841, 1189}, {4, 0, 210, 297}};
  for (const Case& c : cases) {
    auto p = SheetPaper(c.code, c.orientation);
    ASSERT_TRUE(p.has_value()) << c.code;
    EXPECT_EQ(p->width, c.w) << c.code << "/" << c.orientation;
    EXPECT_EQ(p->height, c.h) << c.code << "/" << c.orientation;
  }
  for (std::int32_t bad : {7, -1, INT32_MIN}) EXPECT_FALSE(SheetPaper(bad, 2).has_value()) << bad;
}

TEST(FitListWindow, DivisorOriginAndCentring) {
  // Square list window of 2^24 in 800 x 600: the height limits, centred horizontally.
  auto o = FitListWindow({0, 16777216, 16777216, 0}, 800, 600);
  ASSERT_TRUE(o);
  const std::int32_t d = 16777216 / 600;
  EXPECT_EQ(o->div, d);
  EXPECT_EQ(o->orgY, 16777216);
  EXPECT_EQ(o->orgX, -100 * d);

  // Smaller than the area: one unit per pixel, no centring.
  o = FitListWindow({0, 400, 300, 0}, 800, 600);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->div, 1);
  EXPECT_EQ(o->orgX, 0);
  EXPECT_EQ(o->orgY, 300);

  o = FitListWindow({0, 400, 700, 0}, 800, 600);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->div, 1);
  EXPECT_EQ(o->orgX, -200);
  EXPECT_EQ(o->orgY, 700);

  // The width limits: centred vertically.
  o = FitListWindow({1000, 9000, 2000, 0}, 800, 600);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->div, 10);
  EXPECT_EQ(o->orgX, 1000);
  EXPECT_EQ(o->orgY, 10 * ((600 - 2000 / 10) / 2) + 2000);
}

TEST(FitListWindow, NothingForAnEmptyAreaOrAWindowBeyondRange) {
  EXPECT_FALSE(FitListWindow({0, 100, 100, 0}, 0, 600));
  EXPECT_FALSE(FitListWindow({0, 100, 100, 0}, 800, 0));
  EXPECT_FALSE(FitListWindow({-2000000000, 2000000000, 100, 0}, 800, 600));
  EXPECT_FALSE(FitListWindow({0, 100, 2000000000, -2000000000}, 800, 600));
  // A centring step whose product overflows is an error.
  EXPECT_EQ(ErrorNumberOf([] { FitListWindow({INT32_MIN, INT32_MIN + 2000000000, 2000000000, 0}, 1, 800); }), 6);
}

TEST(FitZoomWindow, TheLimitingAxisDecidesAndTheWindowIsCentred) {
  const DisplayRect v = FitZoomWindow({0, 0, 400, 100}, 800, 600);
  EXPECT_DOUBLE_EQ(v.pixelsPerUnit, 2);
  EXPECT_DOUBLE_EQ(v.width, 400);
  EXPECT_DOUBLE_EQ(v.height, 300);
  EXPECT_DOUBLE_EQ(v.left, 0);
  EXPECT_DOUBLE_EQ(v.bottom, -100);
  EXPECT_DOUBLE_EQ(v.top, 200);

  // A degenerate axis gives the ratio 0, which the smaller-ratio rule picks: no scale.
  EXPECT_EQ(ErrorNumberOf([] { FitZoomWindow({0, 0, 0, 100}, 800, 600); }), 11);
  EXPECT_EQ(ErrorNumberOf([] { FitZoomWindow({0, 0, 0, 0}, 800, 600); }), 11);
  // A reversed window has a negative ratio, taken by its size.
  EXPECT_DOUBLE_EQ(FitZoomWindow({400, 0, 0, 300}, 800, 600).pixelsPerUnit, 2);
}

TEST(PixelWorld, ConversionsAreInverse) {
  const DisplayRect v = FitZoomWindow({-5, -5, 302, 215}, 800, 600);
  for (double x : {-5.0, 0.0, 148.5, 302.0})
    for (double y : {-5.0, 0.0, 105.0, 215.0}) {
      float px = 0, py = 0;
      WorldToPixel(v, 600, x, y, px, py);
      double bx = 0, by = 0;
      PixelToWorld(v, 800, 600, px, py, bx, by);
      EXPECT_NEAR(bx, x, 1e-3);
      EXPECT_NEAR(by, y, 1e-3);
    }
  EXPECT_EQ(ErrorNumberOf([&] {
              double x, y;
              PixelToWorld(v, 0, 600, 1, 1, x, y);
            }),
            11);
}
