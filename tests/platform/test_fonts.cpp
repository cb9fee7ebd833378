// The font layer against installed fonts: "Arial" is Liberation Sans (TrueType,
// quadratic outlines); "Nimbus Sans" (CFF, cubic) is used when it is installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/ui/fonts.h"

namespace {

// The entries are 16.16 fixed point, so 0x10000 is 1.0.
constexpr fonts::MAT2 kIdentity{0x10000, 0, 0, 0x10000};

// One line or curve record of a contour, with the type and point count unpacked from their shared
// word.
struct Record {
  int type;
  std::vector<fonts::POINTFX> points;
};
// One closed contour. The start point comes from the polygon header, so a straight contour does
// not repeat it in its records.
struct GlyphPolygon {
  fonts::POINTFX start;
  std::vector<Record> records;
};

// Reads the native layout back into polygons; fails the test on a malformed layout.
std::vector<GlyphPolygon> Native(fonts::TextContext& dc, char32_t ch) {
  fonts::GLYPHMETRICS gm;
  // A call with no buffer only asks for the size in bytes.
  int32_t bytes = fonts::GetGlyphOutline(&dc, ch, fonts::GGO_NATIVE, &gm, 0, nullptr, &kIdentity);
  EXPECT_GT(bytes, 0);
  if (bytes <= 0) return {};
  std::vector<int32_t> w(size_t(bytes) / 4);
  // A buffer one word too short must be refused, not partly filled.
  EXPECT_EQ(fonts::GDI_ERROR, fonts::GetGlyphOutline(&dc, ch, fonts::GGO_NATIVE, &gm, uint32_t(bytes - 4), w.data(),
                                                     &kIdentity));
  EXPECT_EQ(bytes, fonts::GetGlyphOutline(&dc, ch, fonts::GGO_NATIVE, &gm, uint32_t(bytes), w.data(), &kIdentity));
  std::vector<GlyphPolygon> polygons;
  // Each polygon opens with four words: its length in bytes including this header, the type 24,
  // and the start x and y. A length of 44 makes 11 words, so the next polygon starts at i + 11.
  for (size_t i = 0; i < w.size();) {
    EXPECT_EQ(24, w[i + 1]);
    size_t end = i + size_t(w[i]) / 4;
    EXPECT_LE(end, w.size());
    GlyphPolygon poly{{w[i + 2], w[i + 3]}, {}};
    // A record is one word, type in the low half and point count in the high half, followed by two
    // words per point. Three points therefore move j on by 7, which with the four header words
    // gives the 11 words of a plain bar.
    for (size_t j = i + 4; j < end;) {
      Record r{w[j] & 0xFFFF, {}};
      size_t count = uint32_t(w[j]) >> 16;
      for (size_t k = 0; k < count; ++k) r.points.push_back({w[j + 1 + 2 * k], w[j + 2 + 2 * k]});
      poly.records.push_back(r);
      j += 1 + 2 * count;
    }
    polygons.push_back(poly);
    i = end;
  }
  return polygons;
}

class Fonts : public testing::Test {
 protected:
  // A failed assertion here leaves only this helper, so the calling test would still run on. A
  // positive height is the cell height, a negative one the em height.
  void Select(const std::string& face, int32_t height = 100) {
    font = fonts::CreateFontIndirect(fonts::LogicalFont{.height = height, .faceName = face});
    ASSERT_TRUE(font);
    dc.SelectObject(font);
  }
  fonts::TextContext dc;
  fonts::HFONT font;
};

TEST_F(Fonts, ExtentsAreRoundedAdvancesAndTheCellHeight) {
  Select("Arial");
  fonts::Size a, b, ab, empty;
  ASSERT_TRUE(fonts::GetTextExtentPoint32(&dc, "A", &a));
  ASSERT_TRUE(fonts::GetTextExtentPoint32(&dc, "B", &b));
  ASSERT_TRUE(fonts::GetTextExtentPoint32(&dc, "AB", &ab));
  ASSERT_TRUE(fonts::GetTextExtentPoint32(&dc, "", &empty));
  EXPECT_EQ(60, a.cx);  // 1366 of 2048 units on an em of 100 * 2048 / 2288
  EXPECT_EQ(100, a.cy);
  // Holds because each advance is rounded before it is added; rounding the sum instead could
  // differ by a pixel.
  EXPECT_EQ(a.cx + b.cx, ab.cx);
  EXPECT_EQ(0, empty.cx);
  EXPECT_EQ(100, empty.cy);

  // A negative height is the em height.
  Select("Arial", -100);
  ASSERT_TRUE(fonts::GetTextExtentPoint32(&dc, "A", &a));
  // The em is now 100 itself: 1366 * 100 / 2048 is 66.7, rounded to 67, and the cell grows to 2288
  // * 100 / 2048, or 112.
  EXPECT_EQ(67, a.cx);
  EXPECT_EQ(112, a.cy);
}

TEST_F(Fonts, StraightContourIsOneLineRecordClosedImplicitly) {
  Select("Arial");
  auto polygons = Native(dc, U'l');  // a plain bar
  ASSERT_EQ(1u, polygons.size());
  ASSERT_EQ(1u, polygons[0].records.size());
  const Record& r = polygons[0].records[0];
  EXPECT_EQ(fonts::TT_PRIM_LINE, r.type);
  // Four corners need only three points, as the start is in the header and the edge back to it is
  // implied.
  ASSERT_EQ(3u, r.points.size());
  // Four corners of an upright rectangle, each edge along an axis.
  std::vector<fonts::POINTFX> corners{polygons[0].start, r.points[0], r.points[1], r.points[2]};
  // The index wraps, so the implied closing edge from the last corner to the first is checked too.
  for (size_t i = 0; i < 4; ++i) {
    const auto& p = corners[i];
    const auto& q = corners[(i + 1) % 4];
    EXPECT_TRUE(p.x == q.x || p.y == q.y) << i;
  }
}

TEST_F(Fonts, QuadraticContoursEndTheirLastCurveAtTheStart) {
  Select("Arial");
  auto polygons = Native(dc, U'O');
  // The letter has an outer and an inner contour.
  ASSERT_EQ(2u, polygons.size());
  for (const GlyphPolygon& poly : polygons) {
    ASSERT_FALSE(poly.records.empty());
    for (const Record& r : poly.records) {
      EXPECT_EQ(fonts::TT_PRIM_QSPLINE, r.type);
      // The shortest quadratic spline is one control point and one end point.
      EXPECT_GE(r.points.size(), 2u);
    }
    // A closing curve must be written out in full, since its control point could not be implied as
    // a straight edge can.
    const fonts::POINTFX& last = poly.records.back().points.back();
    EXPECT_EQ(poly.start.x, last.x);
    EXPECT_EQ(poly.start.y, last.y);
  }
}

TEST_F(Fonts, GlyphWithoutOutlineAndBadCalls) {
  Select("Arial");
  fonts::GLYPHMETRICS gm;
  // Zero means success with nothing to draw, which is distinct from GDI_ERROR. Native expects a
  // positive size, so it cannot be used for a space.
  EXPECT_EQ(0, fonts::GetGlyphOutline(&dc, U' ', fonts::GGO_NATIVE, &gm, 0, nullptr, &kIdentity));
  // This call and the next two each spoil one argument: the matrix, the format, then the context.
  EXPECT_EQ(fonts::GDI_ERROR, fonts::GetGlyphOutline(&dc, U'A', fonts::GGO_NATIVE, &gm, 0, nullptr, nullptr));
  EXPECT_EQ(fonts::GDI_ERROR, fonts::GetGlyphOutline(&dc, U'A', 1, &gm, 0, nullptr, &kIdentity));
  EXPECT_EQ(fonts::GDI_ERROR, fonts::GetGlyphOutline(nullptr, U'A', fonts::GGO_NATIVE, &gm, 0, nullptr, &kIdentity));
  // Metrics need no buffer, so the result is 0 while gm is still filled; the advance matches the
  // extent of "A" above.
  EXPECT_EQ(0, fonts::GetGlyphOutline(&dc, U'A', fonts::GGO_METRICS, &gm, 0, nullptr, &kIdentity));
  EXPECT_EQ(60, gm.gmCellIncX);
}

TEST_F(Fonts, MatrixTransformsTheOutline) {
  Select("Arial");
  auto plain = Native(dc, U'l');
  // Mirror in x: x' = -x.
  constexpr fonts::MAT2 mirror{-0x10000, 0, 0, 0x10000};
  fonts::GLYPHMETRICS gm;
  int32_t bytes = fonts::GetGlyphOutline(&dc, U'l', fonts::GGO_NATIVE, &gm, 0, nullptr, &mirror);
  std::vector<int32_t> w(size_t(bytes) / 4);
  ASSERT_EQ(bytes, fonts::GetGlyphOutline(&dc, U'l', fonts::GGO_NATIVE, &gm, uint32_t(bytes), w.data(), &mirror));
  // Words 2 and 3 are the first polygon's start point; only x changes sign.
  EXPECT_EQ(-plain[0].start.x, w[2]);
  EXPECT_EQ(plain[0].start.y, w[3]);
}

TEST_F(Fonts, CubicFacesGiveCubicRecords) {
  Select("Nimbus Sans");
  auto polygons = Native(dc, U'O');
  bool cubic = false;
  for (const GlyphPolygon& poly : polygons)
    for (const Record& r : poly.records)
      if (r.type == fonts::TT_PRIM_CSPLINE) {
        cubic = true;
        // Each cubic segment takes two control points and an end point.
        EXPECT_EQ(0u, r.points.size() % 3);
      }
  // Another face may stand in for the requested one, so finding no cubic record skips the test and
  // does not fail it.
  if (!cubic) GTEST_SKIP() << "\"Nimbus Sans\" is not a cubic face here";
}

TEST(FontFamilies, ListsOutlineFamiliesInNameOrder) {
  fonts::TextContext dc;
  std::vector<std::string> names;
  fonts::EnumFontFamilies(&dc, [&](const fonts::LogicalFont& lf, uint32_t type) {
    std::string name = lf.faceName;
    // Names are lowered so that the order and duplicate checks ignore case; the cast is needed
    // because tolower is undefined for negative char values.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    names.push_back(name);
    bool raster = lf.outPrecision == fonts::OUT_STRING_PRECIS;
    EXPECT_EQ(raster ? fonts::RASTER_FONTTYPE : fonts::TRUETYPE_FONTTYPE, type);
    return 1;
  });
  EXPECT_NE(std::find(names.begin(), names.end(), "liberation sans"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "dejavu sans"), names.end());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // Comparing neighbours finds every duplicate only because the list is sorted.
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());

  int calls = 0;
  // Returning 0 stops the enumeration at once, and that 0 becomes its result.
  EXPECT_EQ(0, fonts::EnumFontFamilies(&dc, [&](const fonts::LogicalFont&, uint32_t) { return ++calls == 2 ? 0 : 1; }));
  EXPECT_EQ(2, calls);
}

}  // namespace
