// Clip windows, region codes, clipped copies of records and the pixel transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "displaylist/ListEngine.h"
#include "displaylist/clipping.h"
#include "tests/displaylist/dump.h"

using namespace vyntra;

namespace {

// A record in a word buffer: type, then points.
std::vector<std::uint32_t> Rec(std::uint32_t type, std::vector<std::pair<int, int>> pts, int layer = 0, int color = 7) {
  // The header takes its point count from pts, so a record of n points is 1 + 2n words long. Words
  // are pushed in x, y order, which ClipRecord and the dump both expect.
  std::vector<std::uint32_t> w{MakeHeader(type, static_cast<std::uint32_t>(pts.size()), layer, color)};
  for (auto [x, y] : pts) {
    w.push_back(Word(x));
    w.push_back(Word(y));
  }
  return w;
}

// ClipRecord appends whatever is visible to the scratch list, possibly several records. End() has
// to close the list before Dump walks it, and it is called once, after the last record.
std::string Clipped(const std::vector<std::uint32_t>& rec, const ClipRect& rc) {
  ScratchList out;
  ClipRecord(rec.data(), rc, out);
  out.End();
  return dumptest::Dump(out);
}

const gdi::RECT kRect{0, 0, 100, 50};  // left, top, right, bottom

// Each window is one unit wider than the scaled rectangle. Normal: x runs from 1000 + 0 * 10 - 1 =
// 999 to 1000 + 100 * 10 + 1 = 2001, and y falls from the origin, 5000 - 50 * 10 - 1 = 4499. Plot:
// y rises from the origin, so a rectangle with top below bottom gives ymin 5499 above ymax 5001.
// Dynamic: the normal window minus the offset (3, -4), so 999 becomes 996 and 4499 becomes 4503.
TEST(ClipWindow, ThreeFormsFromDeviceRectangle) {
  const ClipRect n = NormalWindow(kRect, 1000, 5000, 10);
  EXPECT_EQ(std::vector<int>({n.xmin, n.ymin, n.xmax, n.ymax}), std::vector<int>({999, 4499, 2001, 5001}));
  const ClipRect p = PlotWindow(kRect, 1000, 5000, 10);
  EXPECT_EQ(std::vector<int>({p.xmin, p.ymin, p.xmax, p.ymax}), std::vector<int>({999, 5499, 2001, 5001}));
  const ClipRect d = DynamicWindow(kRect, 1000, 5000, 10, 3, -4);
  EXPECT_EQ(std::vector<int>({d.xmin, d.ymin, d.xmax, d.ymax}), std::vector<int>({996, 4503, 1998, 5005}));
  // With top 10 above bottom 0, as a plot rectangle is meant to be given, the window is ordered:
  // 200 + 0 * 7 - 1 = 199 up to 200 + 10 * 7 + 1 = 271.
  const ClipRect plot = PlotWindow({0, 10, 10, 0}, 100, 200, 7);
  EXPECT_EQ(std::vector<int>({plot.xmin, plot.ymin, plot.xmax, plot.ymax}), std::vector<int>({99, 199, 171, 271}));
}

TEST(ClipWindow, EdgesBeyond32BitsAreHeldToTheRange) {
  const gdi::RECT huge{-2000000000, -2000000000, 2000000000, 2000000000};
  // The products reach 2000000000 * 1000, far outside 32 bits. A wrapped edge would turn the
  // window inside out and hide visible records, so the edges stop at the ends of the range.
  const ClipRect n = NormalWindow(huge, 2000000000, -2000000000, 1000);
  EXPECT_EQ(n.xmin, INT32_MIN);
  EXPECT_EQ(n.xmax, INT32_MAX);
  EXPECT_EQ(n.ymin, INT32_MIN);
  EXPECT_EQ(n.ymax, INT32_MAX);
  // The edges belong to the window: a point lying exactly on xmax and ymin has no region code.
  EXPECT_EQ(OutCode(INT32_MAX, INT32_MIN, n), 0);
}

// With origin (1000, 5000) and divisor 10, x 1015 gives 15 / 10 = 1 and x 985 gives -15 / 10 = -1,
// not -2 as flooring would. Y is mirrored except in the plot kind, where 5025 gives 25 / 10 = 2.
// The dynamic kind adds px to x and takes py from the origin: y 5000 gives (5000 - 40 - 5000) / 10
// = -4.
TEST(PixelTransform, TruncatesTowardZero) {
  struct Case {
    XfKind kind;
    int x, y, px, py;
    gdi::POINT expected;
  };
  const Case cases[] = {
      {XF_NORMAL, 1000, 5000, 0, 0, {0, 0}},   {XF_NORMAL, 1015, 4985, 0, 0, {1, 1}},
      {XF_NORMAL, 995, 5000, 0, 0, {0, 0}},    {XF_NORMAL, 985, 5015, 0, 0, {-1, -1}},
      {XF_PLOT, 1015, 5025, 0, 0, {1, 2}},     {XF_PLOT, 995, 4985, 0, 0, {0, -1}},
      {XF_DYNAMIC, 1000, 5000, 30, 40, {3, -4}}, {XF_DYNAMIC, 980, 5000, 30, 0, {1, 0}},
  };
  for (const Case& c : cases) {
    const PixelTransform xf{c.kind, 1000, 5000, 10, c.px, c.py};
    EXPECT_EQ(TransformPoint(xf, c.x, c.y), c.expected) << c.kind << " " << c.x << "," << c.y;
  }
  // Differences beyond 32 bits do not overflow.
  const PixelTransform wide{XF_NORMAL, INT32_MIN, INT32_MAX, 1, 0, 0};
  // Both differences are 4294967295. Divided by 1 they do not fit a 32-bit pixel and are held at
  // INT32_MAX. Divided by 4 below, the same difference fits again and truncates from
  // 1073741823.75.
  EXPECT_EQ(TransformPoint(wide, INT32_MAX, INT32_MIN), (gdi::POINT{INT32_MAX, INT32_MAX}));
  const PixelTransform half{XF_NORMAL, INT32_MIN, INT32_MAX, 4, 0, 0};
  EXPECT_EQ(TransformPoint(half, INT32_MAX, INT32_MIN).x, 1073741823);
}

// For each divisor the numerators surround the base itself, the multiple at or below it and the
// next multiple. With d = 7 and b = 12345 the multiples are 12341 and 12348, so 12347 must give
// 1763 and 12348 must give 1764. A quotient rounded in floating point could slip to the wrong side
// here.
TEST(PixelTransform, QuotientsNextToWholeNumbersTruncateExactly) {
  // Where a quotient lies just below or above a whole number, at every size of divisor.
  const std::int64_t divisors[] = {1, 2, 3, 7, 10, 316, 1000, 65535, 99991, 1 << 20, 1000000007, INT32_MAX};
  const std::int64_t bases[] = {0, 1, 12345, 987654321, INT32_MAX - 2};
  for (const std::int64_t d : divisors) {
    // The plot kind with a zero origin leaves plain x / d and y / d, so the division is tested
    // alone.
    const PixelTransform xf{XF_PLOT, 0, 0, static_cast<std::int32_t>(d), 0, 0};
    for (const std::int64_t b : bases)
      for (const std::int64_t m : {b, b / d * d, (b / d + 1) * d})
        for (std::int64_t e = -2; e <= 2; ++e) {
          // Held to -INT32_MAX rather than INT32_MIN, because the test also uses -n and that must
          // fit 32 bits.
          const std::int64_t n = std::clamp<std::int64_t>(m + e, -INT32_MAX, INT32_MAX);
          const gdi::POINT want{static_cast<std::int32_t>(n / d), static_cast<std::int32_t>(-n / d)};
          EXPECT_EQ(TransformPoint(xf, static_cast<std::int32_t>(n), static_cast<std::int32_t>(-n)), want) << n << " / " << d;
        }
  }
}

// The expected pixel is worked out in 64 bits and held to the 32-bit range only after the
// division. Holding the difference before dividing would give a different answer for large
// differences and divisors above 1.
TEST(PixelTransform, EveryKindAgreesWithPlainArithmeticAtTheRangeEnds) {
  const std::int32_t values[] = {INT32_MIN, INT32_MIN + 1, -1000001, -1, 0, 1, 999, 1000, 1001, INT32_MAX - 1, INT32_MAX};
  auto hold = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
  for (const XfKind kind : {XF_NORMAL, XF_PLOT, XF_DYNAMIC})
    for (const std::int32_t div : {1, 3, 1000, INT32_MAX})
      for (const std::int32_t org : {INT32_MIN, -7, 0, 1000, INT32_MAX})
        for (const std::int32_t x : values)
          for (const std::int32_t y : values) {
            // Negating INT32_MIN overflows, so that origin is paired with INT32_MAX.
            const std::int32_t mirror = org == INT32_MIN ? INT32_MAX : -org;
            const PixelTransform xf{kind, org, mirror, div, hold(5 - std::int64_t(org)), org / 3};
            const std::int64_t dx = std::int64_t(x) - org + (kind == XF_DYNAMIC ? xf.px : 0);
            const std::int64_t dy = kind == XF_PLOT      ? std::int64_t(y) - xf.orgy
                                    : kind == XF_DYNAMIC ? std::int64_t(xf.orgy) - xf.py - y
                                                         : std::int64_t(xf.orgy) - y;
            const gdi::POINT want{hold(dx / div), hold(dy / div)};
            ASSERT_EQ(TransformPoint(xf, x, y), want) << kind << " " << div << " " << org << " " << x << "," << y;
          }
}

// The transform rewrites the points inside the list and leaves the headers alone, so the dump
// still shows one record of pairs and one point. It has to walk over the record boundary: the last
// point, x 1100, becomes (1100 - 1000) / 10 = 10.
TEST(PixelTransform, ConvertsEveryPointOfScratchList) {
  ScratchList list;
  for (auto r : {Rec(REC_PAIRS, {{1000, 5000}, {1010, 4990}, {1020, 4980}, {1030, 4970}}), Rec(REC_POINT, {{1100, 5000}})})
    for (auto w : r) list.Push(w);
  list.End();
  TransformPoints(list, {XF_NORMAL, 1000, 5000, 10, 0, 0});
  EXPECT_EQ(dumptest::Dump(list), "PR(0,0)(1,1)(2,2)(3,3) P(10,0)");
}

// ClipEnd finds where a segment meets the side named by the region code and reports false if that
// point is not on the window. From (-10, 90) to (10, 120) the line reaches x = 0 at y = 90 + 10 *
// 30 / 20 = 105, above ymax 100, so the left side yields nothing.
TEST(ClipEnd, CrossingsAndFailures) {
  const ClipRect rc{0, 0, 100, 100};
  struct Case {
    int x0, y0, x1, y1, code;
    bool ok;
    int x, y;
  };
  const Case cases[] = {
      {50, 50, 150, 50, OC_RIGHT, true, 100, 50},        // same y: moves to xmax
      {50, 50, -50, 50, OC_LEFT, true, 0, 50},
      {50, 50, 50, 150, OC_TOP, true, 50, 100},
      {50, 50, 50, -150, OC_BOTTOM, true, 50, 0},
      {50, 50, 151, 151, OC_TOP | OC_RIGHT, true, 100, 100},
      {0, 0, 3, 201, OC_TOP, true, 1, 100},              // 100 * 3 / 201 = 1.49 rounds to 1
      {0, 0, 1, 200, OC_TOP, true, 1, 100},              // 0.5 rounds away from zero
      {0, 1, 1, 201, OC_TOP, true, 0, 100},              // 99 / 200 = 0.495 rounds to 0
      {-10, 90, 10, 120, OC_LEFT, false, 0, 0},          // passes outside the corner
      {200, 50, 300, 50, OC_TOP, false, 0, 0},           // code without a crossing on that side
  };
  for (const Case& c : cases) {
    std::int32_t x = -7, y = -7;
    const bool ok = ClipEnd(c.x0, c.y0, c.x1, c.y1, c.code, rc, x, y);
    EXPECT_EQ(ok, c.ok) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    // The coordinates in the failing rows are fillers, so they are compared only where a crossing
    // is expected and found.
    if (ok && c.ok) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
  }
}

TEST(ClipEnd, MulDivRoundsHalvesAwayFromZeroWithoutOverflow) {
  EXPECT_EQ(MulDiv64(5, 1, 2), 3);
  EXPECT_EQ(MulDiv64(-5, 1, 2), -3);
  EXPECT_EQ(MulDiv64(5, -1, 2), -3);
  EXPECT_EQ(MulDiv64(5, 1, -2), -3);
  EXPECT_EQ(MulDiv64(7, 1, 3), 2);
  EXPECT_EQ(MulDiv64(-7, 1, 3), -2);
  // The square of this is about 1.8e19, beyond a signed 64-bit integer, so the product needs a
  // wider intermediate than its operands.
  const std::int64_t big = 4294967295;  // differences of 32-bit coordinates
  EXPECT_EQ(MulDiv64(big, big, big), big);
  // A segment spanning the whole coordinate range still crosses where it should.
  const ClipRect rc{-10, -10, 10, 10};
  std::int32_t x = 0, y = 0;
  ASSERT_TRUE(ClipEnd(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, OC_TOP | OC_RIGHT, rc, x, y));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
}

// Each record type against each edge of the window (0,0)-(100,100).
struct ClipCase {
  // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<std::uint32_t> rec;
  const char* clipped;
};

class ClipRecords : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipRecords, GivesVisiblePieces) {
  EXPECT_EQ(Clipped(GetParam().rec, {0, 0, 100, 100}), GetParam().clipped);
}

// The expected dumps leave out layer 0 and color 7, the defaults of Rec. A polyline is cut into a
// new record whenever it leaves the window. PolylinePassingThrough touches only corners: from
// (-50, 50) to (50, 150) it meets the window at (0, 100) alone, and that piece of zero length is
// kept with both ends equal.
const ClipCase kClipCases[] = {
    {"PointsCopiedWhole", Rec(REC_POINTSET, {{50, 50}, {500, 500}}), "PS(50,50)(500,500)"},
    {"PointOutsideCopiedWhole", Rec(REC_POINT, {{-5, 5}}), "P(-5,5)"},
    {"SegmentInside", Rec(REC_SEGMENT, {{10, 10}, {90, 90}}), "S(10,10)(90,90)"},
    {"SegmentAboveDropped", Rec(REC_SEGMENT, {{-50, 150}, {150, 150}}), ""},
    {"SegmentBelowDropped", Rec(REC_SEGMENT, {{-50, -1}, {150, -1}}), ""},
    {"SegmentOutRight", Rec(REC_SEGMENT, {{50, 20}, {150, 20}}), "S(50,20)(100,20)"},
    {"SegmentOutLeft", Rec(REC_SEGMENT, {{50, 20}, {-150, 20}}), "S(50,20)(0,20)"},
    {"SegmentOutTop", Rec(REC_SEGMENT, {{50, 20}, {50, 220}}), "S(50,20)(50,100)"},
    {"SegmentInFromBottom", Rec(REC_SEGMENT, {{50, -80}, {50, 20}}), "S(50,0)(50,20)"},
    {"SegmentThroughBothSides", Rec(REC_SEGMENT, {{-50, 50}, {150, 50}}), "S(0,50)(100,50)"},
    {"SegmentMissingCorner", Rec(REC_SEGMENT, {{-10, 90}, {10, 120}}), ""},
    {"PairsKeepVisiblePairs",
     Rec(REC_PAIRS, {{-9, 200}, {9, 200}, {10, 10}, {20, 20}, {90, 50}, {110, 50}}, 3, 5),
     "PR:L3:C5(10,10)(20,20)(90,50)(100,50)"},
    {"PairsNoneVisible", Rec(REC_PAIRS, {{-9, 200}, {9, 200}, {200, 0}, {300, 0}}), ""},
    {"PolylineInside", Rec(REC_POLYLINE, {{1, 1}, {2, 2}, {3, 1}}), "PL(1,1)(2,2)(3,1)"},
    {"PolylineLeavesAndReturns", Rec(REC_POLYLINE, {{50, 50}, {150, 50}, {150, 80}, {50, 80}}, 1, 2),
     "PL:L1:C2(50,50)(100,50) PL:L1:C2(100,80)(50,80)"},
    {"PolylineEntersFromLeft", Rec(REC_POLYLINE, {{-50, 50}, {50, 50}, {50, 60}}), "PL(0,50)(50,50)(50,60)"},
    {"PolylineLeavesAtBottom", Rec(REC_POLYLINE, {{50, 50}, {60, 50}, {60, -50}, {70, -50}}), "PL(50,50)(60,50)(60,0)"},
    {"PolylinePassingThrough", Rec(REC_POLYLINE, {{-50, 50}, {50, 150}, {150, 50}, {50, -50}}),
     "PL(0,100)(0,100) PL(100,100)(100,100) PL(100,0)(100,0)"},
    {"PolylineSegmentsCrossingWithoutPointInside", Rec(REC_POLYLINE, {{-10, 20}, {110, 20}, {110, 40}, {-10, 40}}),
     "PL(0,20)(100,20) PL(100,40)(0,40)"},
    {"PolylineOutsideSharingSide", Rec(REC_POLYLINE, {{-10, 20}, {-20, 40}, {-30, 20}}), ""},
};

INSTANTIATE_TEST_SUITE_P(Clipping, ClipRecords, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The highlight flag lives in the header word. A polyline cut in two needs it on both headers, or
// part of a highlighted entity would be drawn as normal.
TEST(ClipRecords, HeaderAndFlagsKeptOnEveryPiece) {
  auto rec = Rec(REC_POLYLINE, {{50, 50}, {150, 50}, {150, 80}, {50, 80}});
  rec[0] |= REC_HILITE;
  EXPECT_EQ(Clipped(rec, {0, 0, 100, 100}), "PL!H(50,50)(100,50) PL!H(100,80)(50,80)");
}

// A block full of polylines that cross the window on every segment clips into more than
// 2048 words: the scratch list grows and keeps every piece.
TEST(ScratchList, ClippedBlockOfCrossingPolylinesNeverOverflows) {
  ListEngine e;
  e.SetEntityID(1, 0);
  // Each line starts where the last one ended, (0, -20)-(1, 20), then (1, 20)-(2, -20), so the
  // engine joins them into polylines. The loop stops when a second block is needed, which leaves
  // the first one full.
  for (int i = 0; e.BlockCount() < 2; ++i) e.DrawLine(i, i % 2 ? 20 : -20, i + 1, i % 2 ? -20 : 20);
  const DisplayBlock& b = *e.FirstBlock();
  // Limits y only. Every segment runs between -20 and 20 and so crosses the band with both ends
  // outside, becoming a piece of its own. A segment costs 2 words within a polyline but 5 words as
  // a piece: header plus two points.
  const ClipRect band{INT32_MIN, 0, INT32_MAX, 10};
  ASSERT_EQ(b.Fit(band), BoxFit::Partly);
  ScratchList out;
  std::size_t segments = 0;
  for (const std::uint32_t* p = b.pData; p < b.pFill; p += RecWords(*p)) {
    if (RecType(*p) == REC_ENTITY) continue;
    ASSERT_EQ(RecType(*p), REC_POLYLINE);
    // A polyline of n points has n - 1 segments, and the total is compared with the number of
    // pieces at the end.
    segments += RecCount(*p) - 1;
    ClipRecord(p, band, out);
  }
  out.End();
  EXPECT_GT(out.size(), 2048u);
  std::size_t pieces = 0;
  out.ForEachRecord([&](std::size_t at) {
    ++pieces;
    // A failure here leaves only the lambda, not the test.
    ASSERT_EQ(RecCount(out[at]), 2u);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(OutCode(Coord(out[at + 1 + 2 * k]), Coord(out[at + 2 + 2 * k]), band), 0);
    }
  });
  EXPECT_EQ(pieces, segments);
}

// Points turn and scale about the centre (100, 200). Offset (10, 0) turned by a quarter becomes
// (0, 10), giving (100, 210). Offset (-10, 5) doubled becomes (-20, 10), giving (80, 210).
TEST(RotateScale, FixedPointRotationAndScaling) {
  struct Case {
    double scal, ang;
    int x, y;
    int ex, ey;
  };
  const double pi = std::acos(-1.0);
  const Case cases[] = {
      {1, 0, 110, 220, 110, 220},      // unchanged
      {1, 0, -90, -80, -90, -80},
      {1, pi / 2, 110, 200, 100, 210},  // counter-clockwise about (100, 200)
      {2, 0, 90, 205, 80, 210},
      {0.5, pi, 120, 200, 90, 200},
  };
  for (const Case& c : cases) {
    const RotateScale r = RotateScale::Make(100, 200, c.scal, c.ang);
    std::int32_t x = c.x, y = c.y;
    r.Apply(x, y);
    EXPECT_EQ(x, c.ex) << c.scal << " " << c.ang;
    EXPECT_EQ(y, c.ey) << c.scal << " " << c.ang;
  }
  const RotateScale id = RotateScale::Make(0, 0, 1, 0);
  // The factors are fixed-point numbers with 16 fraction bits, so 65536 stands for 1.0.
  EXPECT_EQ(id.llScale, 65536);
  EXPECT_EQ(id.llCos, 65536);
  EXPECT_EQ(id.llSin, 0);
}

TEST(RotateScale, ExtremeFactorsStayDefined) {
  // Not a number gives a zero factor; huge ones wrap as the fixed-point form does.
  const RotateScale nan = RotateScale::Make(7, 8, std::nan(""), 0);
  std::int32_t x = 1000, y = -1000;
  nan.Apply(x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  const RotateScale huge = RotateScale::Make(INT32_MAX, INT32_MIN, 1e300, 1);
  x = INT32_MIN, y = INT32_MAX;
  huge.Apply(x, y);  // the sanitizer build checks that no arithmetic here is undefined
}

}  // namespace
