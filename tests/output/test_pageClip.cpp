// Page coordinates held to what a page can show: which mappings can put anything on a page
// (and that extreme extents and scales give none that can), and segments and polygons cut
// to the drawing window with far ends that spoil nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "output/pageClip.h"

namespace {

using printPage::Window;

// 1073741824, the distance from 0 at which the cases below expect the drawing window to cut. It
// fits a 32-bit integer with room to spare.
constexpr double kReach = 1 << 30;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The name becomes part of the test's name, so it has to be unique in its table and made of
// letters, digits or underscores.
struct MappingCase {
  const char* name;
  printPage::Mapping m;
  bool usable;
};

// Mappings are given as scale x, scale y, offset x, offset y. The smallest normal float is about
// 1.18e-38, so 1e-30 is still a usable scale while 1e-40 is denormal and refused.
const MappingCase kMappings[] = {
    {"Ordinary", {56.7f, 56.7f, 100, 16000}, true},
    {"VerySmallButNormal", {1e-30f, 1e-30f, 0, 0}, true},
    {"ZeroScale", {0, 0, 5750, 8220}, false},
    {"DenormalScale", {1e-40f, 1e-40f, 5750, 8220}, false},
    {"InfiniteScale", {float(kInf), float(kInf), 0, 0}, false},
    {"InfiniteOffset", {56.7f, 56.7f, -float(kInf), 0}, false},
    {"OffsetNotANumber", {56.7f, 56.7f, 0, std::numeric_limits<float>::quiet_NaN()}, false},
};

class PageClipMappings : public testing::TestWithParam<MappingCase> {};

TEST_P(PageClipMappings, AreUsableOnlyWithNormalScalesAndFiniteOffsets) {
  EXPECT_EQ(printPage::Usable(GetParam().m), GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(Mappings, PageClipMappings, testing::ValuesIn(kMappings),
                         [](const auto& info) { return std::string(info.param.name); });

// Both arrays hold x0, y0, x1, y1. For a segment that is not kept, out is left empty and is not
// compared.
struct SegmentCase {
  const char* name;
  double in[4];
  bool kept;
  double out[4];
};

// In LargestNumbersBothWays the ends are 3.4e308 apart, more than a double can hold, so a plain x1
// - x0 would be infinite. The height 3 must still come out exactly, with the ends cut at -kReach
// and kReach.
const SegmentCase kSegments[] = {
    {"InsideUnchanged", {10, 20, 12000, 16000}, true, {10, 20, 12000, 16000}},
    {"FarBothWaysKeepsItsHeight", {-1e302, 5, 1e302, 5}, true, {-kReach, 5, kReach, 5}},
    {"FarEndSpoilsNotTheNearOne", {100, 100, 1e300, 1e300}, true, {100, 100, kReach, kReach}},
    {"BeyondOneSide", {kReach + 1, 0, 1e300, 1e10}, false, {}},
    {"LargestNumbersBothWays", {-1.7e308, 3, 1.7e308, 3}, true, {-kReach, 3, kReach, 3}},
    {"NotFinite", {0, 0, kInf, 0}, false, {}},
    {"NotANumber", {0, std::nan(""), 10, 10}, false, {}},
};

class PageClipSegments : public testing::TestWithParam<SegmentCase> {};

TEST_P(PageClipSegments, AreCutToTheWindowFromTheirOwnEnds) {
  const SegmentCase& c = GetParam();
  // ClipSegment moves the ends in place, so it gets copies and the table keeps its values.
  double x0 = c.in[0], y0 = c.in[1], x1 = c.in[2], y1 = c.in[3];
  ASSERT_EQ(printPage::ClipSegment(printPage::DrawingWindow(), x0, y0, x1, y1), c.kept);
  if (!c.kept) return;
  EXPECT_DOUBLE_EQ(x0, c.out[0]);
  EXPECT_DOUBLE_EQ(y0, c.out[1]);
  EXPECT_DOUBLE_EQ(x1, c.out[2]);
  EXPECT_DOUBLE_EQ(y1, c.out[3]);
}

INSTANTIATE_TEST_SUITE_P(Segments, PageClipSegments, testing::ValuesIn(kSegments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageClipMeets, OnlyASegmentWithLengthOnThePageMeetsIt) {
  // The page spans 0 to 1000 across and 0 to 2000 down. The first segment has just its half from x
  // 0 to 5 on it, which is enough; the point lies well inside but has no length.
  const Window page = printPage::PageOf(1000, 2000);
  EXPECT_TRUE(printPage::SegmentMeets(page, -5, 100, 5, 100));
  EXPECT_TRUE(printPage::SegmentMeets(page, -1e9, -1e9, 1e9, 1e9));  // crosses it
  EXPECT_FALSE(printPage::SegmentMeets(page, 500, 500, 500, 500));    // a point
  EXPECT_FALSE(printPage::SegmentMeets(page, 1100, 0, 1100, 2000));   // beside it
}

// Twice the area of a polygon (shoelace).
double Area2(const std::vector<double>& x, const std::vector<double>& y) {
  double a = 0;
  // j trails i and starts at the last point, so the closing edge is counted too. With no points
  // the loop does not run and the result is 0.
  for (size_t i = 0, j = x.size() - 1; i < x.size(); j = i++) a += x[j] * y[i] - x[i] * y[j];
  return std::fabs(a);
}

TEST(PageClipPolygons, KeepWhatLiesInTheWindowAndLeaveNothingBeyondIt) {
  const Window w{0, 0, 100, 100};
  std::vector<double> x, y;
  // A triangle with one corner far off: the part in the window is the window's lower-left half.
  const double tx[] = {0, 1e300, 0}, ty[] = {0, 1e300, 1e300};
  printPage::ClipPolygon(w, tx, ty, 3, x, y);
  ASSERT_GE(x.size(), 3u);
  // Half of the window is 5000, and Area2 gives twice the area, hence 100 * 100. Points may be
  // repeated or start anywhere without changing this sum.
  EXPECT_NEAR(Area2(x, y), 100 * 100, 1e-6);
  for (size_t i = 0; i < x.size(); ++i) {
    EXPECT_TRUE(printPage::Inside(w, x[i], y[i])) << x[i] << ", " << y[i];
  }
  // Wholly beyond the window, or with a point that is no number: nothing.
  const double fx[] = {200, 300, 250}, fy[] = {0, 0, 50};
  // x still holds the triangle's points here, so finding it empty also shows that ClipPolygon
  // discards earlier output.
  printPage::ClipPolygon(w, fx, fy, 3, x, y);
  EXPECT_TRUE(x.empty());
  const double nx[] = {10, std::nan(""), 50}, ny[] = {10, 10, 50};
  printPage::ClipPolygon(w, nx, ny, 3, x, y);
  EXPECT_TRUE(x.empty());
  // Inside: unchanged.
  const double ix[] = {10, 90, 50}, iy[] = {10, 10, 80};
  printPage::ClipPolygon(w, ix, iy, 3, x, y);
  // Compared exactly, so the order and the starting point must be kept as well, not just the
  // shape.
  EXPECT_EQ(x, std::vector<double>(ix, ix + 3));
  EXPECT_EQ(y, std::vector<double>(iy, iy + 3));
}

struct ExtremeMappingCase {
  const char* name;
  printPage::Inputs in;
};

// Sets the extents and the surface and leaves the rest at the defaults of Inputs.
printPage::Inputs Fit(double minX, double minY, double maxX, double maxY) {
  printPage::Inputs in;
  in.minX = minX, in.minY = minY, in.maxX = maxX, in.maxY = maxY;
  in.surfaceWidth = 11500, in.surfaceHeight = 16440;
  return in;
}

// Builds on Fit, then switches to a fixed scale on a printer of the same size as the surface.
// Centring stays at its default.
printPage::Inputs Actual(double drgScale, double minX, double maxX) {
  printPage::Inputs in = Fit(minX, 0, maxX, 10);
  in.fitToPage = false, in.onPrinter = true, in.drgScale = drgScale;
  in.printerWidth = 11500, in.printerHeight = 16440;
  return in;
}

// The results must go into floats, which end near 3.4e38. Fitting a width of 2e300 to 11500 gives
// a scale near 6e-297, too small for a normal float, and 1e-300 gives one far too large. In the
// last case the scale is ordinary, about 56.7, but centring on 1.5e100 needs an offset beyond any
// finite float.
const ExtremeMappingCase kExtremeMappings[] = {
    {"FitOfHugeExtents", Fit(-1e300, 0, 1e300, 10)},
    {"FitOfTinyExtents", Fit(0, 0, 1e-300, 1e-300)},
    {"FitOfTheLargestExtents", Fit(-1.7e308, -1.7e308, 1.7e308, 1.7e308)},
    {"HugeDrawingScale", Actual(1e300, 0, 100)},
    {"TinyDrawingScale", Actual(1e-300, 0, 100)},
    {"CentredOnFarExtents", Actual(1, 1e100, 2e100)},
};

class PageClipExtremeMappings : public testing::TestWithParam<ExtremeMappingCase> {};

TEST_P(PageClipExtremeMappings, PutNothingOnThePage) {
  // Calc is expected to return normally for these inputs; the mapping it leaves is what Usable
  // must turn down.
  printPage::Mapping m;
  printPage::Calc(GetParam().in, m);
  EXPECT_FALSE(printPage::Usable(m)) << m.scaleX << " " << m.offsetX << " " << m.offsetY;
}

INSTANTIATE_TEST_SUITE_P(Mappings, PageClipExtremeMappings, testing::ValuesIn(kExtremeMappings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
