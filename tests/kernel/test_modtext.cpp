// Text outlines against the installed "Arial" (Liberation Sans), and the outline walk
// on hand-made glyph data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "kernel/modText.h"
#include "tests/support/messages.h"

namespace {

// A copy of what one conversion leaves in modText's variables. The next call overwrites those, so
// two texts can only be compared through copies. x and y run in parallel, and counts holds the
// number of points of each contour in turn.
struct Outlines {
  std::vector<double> x, y;
  std::vector<int32_t> counts;
  double width = 0;
};

// The height is fixed at 100, so a width of 100 leaves x unstretched and 150 stretches it by 1.5.
Outlines Convert(const std::string& text, double width = 100, const std::string& face = "Arial") {
  fonts::TextContext dc;
  modText::TextToOutlines(face, 100, fonts::FW_NORMAL, 0, width, &dc, text);
  return {modText::dblOutlineX, modText::dblOutlineY, modText::lngOutlineCounts, modText::dblOutlineWidth};
}

// The outlines of b placed after those of a, b shifted right by dx.
Outlines Join(const Outlines& a, const Outlines& b, double dx) {
  Outlines r = a;
  for (double x : b.x) r.x.push_back(x + dx);
  r.y.insert(r.y.end(), b.y.begin(), b.y.end());
  // Counts are lengths, not indices into the arrays, so they are appended unshifted. The width of
  // the result stays that of a.
  r.counts.insert(r.counts.end(), b.counts.begin(), b.counts.end());
  return r;
}

void ExpectSameOutlines(const Outlines& expected, const Outlines& actual) {
  // The sizes must match before the loop indexes both sides. A failing ASSERT leaves only this
  // helper, and the caller carries on. Widths are not compared here.
  ASSERT_EQ(expected.counts, actual.counts);
  ASSERT_EQ(expected.x.size(), actual.x.size());
  for (size_t i = 0; i < expected.x.size(); ++i) {
    ASSERT_NEAR(expected.x[i], actual.x[i], 1e-9) << "point " << i;
    ASSERT_NEAR(expected.y[i], actual.y[i], 1e-9) << "point " << i;
  }
}

// Every contour closed, the counts covering the arrays exactly.
void ExpectClosedContours(const Outlines& o) {
  ASSERT_EQ(o.x.size(), o.y.size());
  // The int64_t start value makes the sum run in 64 bits.
  ASSERT_EQ(size_t(std::accumulate(o.counts.begin(), o.counts.end(), int64_t(0))), o.x.size());
  size_t first = 0;
  for (int32_t n : o.counts) {
    // At least two points keep last above first, so the closing point is a separate entry that
    // repeats the starting one. The comparison below is exact because closing must return to the
    // same coordinates, not merely near them.
    ASSERT_GE(n, 2);
    size_t last = first + size_t(n) - 1;
    EXPECT_EQ(o.x[first], o.x[last]);
    EXPECT_EQ(o.y[first], o.y[last]);
    first = last + 1;
  }
}

TEST(TextToOutlines, LettersFollowEachOtherByTheirAdvance) {
  Outlines a = Convert("A"), b = Convert("B"), ab = Convert("AB");
  ASSERT_FALSE(a.counts.empty());
  ASSERT_FALSE(b.counts.empty());
  ExpectClosedContours(ab);
  EXPECT_GT(a.width, 50);
  ExpectSameOutlines(Join(a, b, a.width), ab);
  EXPECT_DOUBLE_EQ(a.width + b.width, ab.width);

  // The letters stand on the baseline: y grows downwards, so they lie at y <= 0.
  for (double y : a.y) EXPECT_LE(y, 0);
  EXPECT_LT(*std::min_element(a.y.begin(), a.y.end()), -50);
}

TEST(TextToOutlines, SpacesAddOnlyTheirAdvance) {
  Outlines a = Convert("A"), b = Convert("B"), space = Convert(" ");
  EXPECT_TRUE(space.x.empty());
  EXPECT_TRUE(space.counts.empty());
  EXPECT_GT(space.width, 0);

  // B starts after the advances of both A and the space, while the space itself leaves neither
  // points nor a contour count.
  ExpectSameOutlines(Join(a, b, a.width + space.width), Convert("A B"));

  Outlines spaces = Convert("   ");
  EXPECT_TRUE(spaces.x.empty() && spaces.y.empty() && spaces.counts.empty());
  EXPECT_DOUBLE_EQ(3 * space.width, spaces.width);
}

TEST(TextToOutlines, WidthScalesXOnly) {
  Outlines plain = Convert("AB"), wide = Convert("AB", 150);
  ASSERT_EQ(plain.counts, wide.counts);
  for (size_t i = 0; i < plain.x.size(); ++i) {
    // 150 / 100 gives the factor 1.5 for x and for the advance; y must stay identical to the last
    // bit.
    EXPECT_DOUBLE_EQ(plain.x[i] * 1.5, wide.x[i]);
    EXPECT_EQ(plain.y[i], wide.y[i]);
  }
  EXPECT_DOUBLE_EQ(plain.width * 1.5, wide.width);
}

TEST(TextToOutlines, HeightIsTheCellHeight) {
  // Liberation Sans: cell 1854 + 434 units, capitals 1409 units high.
  Outlines small = Convert("A");
  // The height of 100 spans the whole cell of 2288 units, so a capital reaches 1409 * 100 / 2288,
  // about 61.6, above the baseline.
  EXPECT_NEAR(-1409.0 * 100 / 2288, *std::min_element(small.y.begin(), small.y.end()), 0.05);

  fonts::TextContext dc;
  // Height and width are doubled together, which keeps their ratio at 1, so both directions grow
  // by 2.
  modText::TextToOutlines("Arial", 200, fonts::FW_NORMAL, 0, 200, &dc, "A");
  ASSERT_EQ(small.counts, modText::lngOutlineCounts);
  for (size_t i = 0; i < small.y.size(); ++i) EXPECT_NEAR(2 * small.y[i], modText::dblOutlineY[i], 0.05);
  EXPECT_NEAR(2 * small.width, modText::dblOutlineWidth, 1);
}

TEST(TextToOutlines, OneGlyphPerCharacterOfUtf8) {
  // "Ä" is two bytes but one character.
  Outlines umlaut = Convert("\xC3\x84"), a = Convert("A");
  // The dots add contours but no advance. Taking the two bytes as two characters would show up as
  // a different width.
  EXPECT_GT(umlaut.counts.size(), a.counts.size());
  EXPECT_DOUBLE_EQ(a.width, umlaut.width);
}

TEST(TextToOutlines, FailureLeavesEmptyOutputsAndNoMessage) {
  fonts::TextContext dc;
  // Cases that leave out width and text get 100 and "AB" from the member defaults.
  struct Case {
    const char* name;
    double height;
    fonts::TextContext* dc;
    double width = 100;
    const char* text = "AB";
  } cases[] = {{"no context", 100, nullptr},
               {"zero height", 0, &dc},
               {"height beyond 32 bits", 1e300, &dc},
               // The width-to-height ratio overflows: no infinite points.
               {"ratio overflowing", 0.3, &dc, 1e308},
               {"points overflowing", 100, &dc, 1.5e308},
               {"width not a number", 100, &dc, std::nan("")},
               {"spaces of infinite width", 100, &dc, std::numeric_limits<double>::infinity(), "  "}};
  // 1e308 / 0.3 already exceeds the largest double, about 1.8e308. 1.5e308 / 100 is still finite
  // and overflows only when multiplied by a coordinate beyond about 120, which "AB" reaches in its
  // second letter. The spaces have no points, so there only the width can reveal the infinity.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fills the output variables first, so that finding them empty afterwards proves the failing
    // call cleared them.
    ASSERT_FALSE(Convert("AB").x.empty());
    modText::TextToOutlines("Arial", c.height, fonts::FW_NORMAL, 0, c.width, c.dc, c.text);
    EXPECT_TRUE(modText::dblOutlineX.empty());
    EXPECT_TRUE(modText::dblOutlineY.empty());
    EXPECT_TRUE(modText::lngOutlineCounts.empty());
    EXPECT_EQ(0, modText::dblOutlineWidth);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
  // The context shared by the failing cases must not be left holding a font that the conversion
  // selected.
  EXPECT_FALSE(dc.SelectedFont());
}

TEST(TextToOutlines, SelectsThePreviousFontBack) {
  fonts::TextContext dc;
  fonts::HFONT mine = fonts::CreateFontIndirect(fonts::LogicalFont{.height = 30, .faceName = "DejaVu Sans"});
  dc.SelectObject(mine);
  modText::TextToOutlines("Arial", 100, fonts::FW_NORMAL, 0, 100, &dc, "A");
  EXPECT_EQ(mine, dc.SelectedFont());
}

// --- The outline walk on hand-made glyph data -------------------------------------

int32_t Fx(double v) { return int32_t(std::lround(v * 65536)); }

// One polygon starting at (sx, sy) with the given records (type, points).
std::vector<int32_t> Polygon(double sx, double sy,
                             std::vector<std::pair<int, std::vector<std::pair<double, double>>>> records) {
  // Four header words: the size in bytes, filled in at the end once the records are known, the
  // type 24, and the start point in 16.16 fixed point.
  std::vector<int32_t> w{0, 24, Fx(sx), Fx(sy)};
  for (auto& [type, pts] : records) {
    // The type sits in the low 16 bits and the number of points in the high 16: a type 1 record
    // with three points starts with 0x30001.
    w.push_back(int32_t(type | (int32_t(pts.size()) << 16)));
    for (auto [x, y] : pts) w.insert(w.end(), {Fx(x), Fx(y)});
  }
  // Four bytes per word, header included: one record of three points makes 4 + 1 + 6 = 11 words,
  // so 44.
  w[0] = int32_t(w.size() * 4);
  return w;
}

// Runs the two passes in the order they need: counting sets lngPoints and lngContours, the outputs
// are sized from these, and only then are the contours written. The cursors p and c must end
// exactly at the counted sizes, so the passes have to agree.
Outlines Walk(const std::vector<int32_t>& words) {
  modText::GlyphData glyph{words};
  EXPECT_TRUE(modText::CountGlyphOutline(glyph));
  modText::dblOutlineX.assign(size_t(glyph.lngPoints), -1);
  modText::dblOutlineY.assign(size_t(glyph.lngPoints), -1);
  modText::lngOutlineCounts.assign(size_t(glyph.lngContours), -1);
  size_t p = 0, c = 0;
  modText::AppendGlyphContours(glyph, p, c);
  EXPECT_EQ(size_t(glyph.lngPoints), p);
  EXPECT_EQ(size_t(glyph.lngContours), c);
  return {modText::dblOutlineX, modText::dblOutlineY, modText::lngOutlineCounts, 0};
}

TEST(GlyphOutlineWalk, PointCountsPerRecord) {
  struct Case {
    const char* name;
    std::vector<int32_t> words;
    std::vector<int32_t> counts;
  } cases[] = {
      {"lines only", Polygon(0, 0, {{1, {{1, 0}, {1, 1}, {0, 1}}}}), {5}},
      {"quadratic, three points", Polygon(0, 0, {{2, {{1, 0}, {2, 1}, {2, 2}}}}), {20}},
      {"cubic, six points", Polygon(0, 0, {{3, {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 3}, {0, 3}}}}), {20}},
      {"line after a curve", Polygon(0, 0, {{2, {{1, 0}, {1, 1}}}, {1, {{0, 1}}}}), {12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outlines o = Walk(c.words);
    EXPECT_EQ(c.counts, o.counts);
    ExpectClosedContours(o);
  }

  // Two polygons make two contours, one after the other.
  auto two = Polygon(0, 0, {{1, {{1, 0}, {0, 1}}}});
  auto second = Polygon(5, 5, {{2, {{6, 5}, {6, 6}}}});
  two.insert(two.end(), second.begin(), second.end());
  Outlines o = Walk(two);
  EXPECT_EQ((std::vector<int32_t>{4, 11}), o.counts);
  // Index 4 is the first point after the four of the first polygon, so the second one begins at
  // its own start and not where the first ended.
  EXPECT_EQ(5, o.x[4]);
}

TEST(GlyphOutlineWalk, QuadraticSegmentsThroughImpliedMidpoints) {
  // Start (0,0); controls (4,0) and (4,4), end (0,4): two segments meeting at (4,2).
  Outlines o = Walk(Polygon(0, 0, {{2, {{4, 0}, {4, 4}, {0, 4}}}}));
  ASSERT_EQ(20, o.counts[0]);
  auto bez = [](double p0, double p1, double p2, double t) {
    return (1 - t) * (1 - t) * p0 + 2 * t * (1 - t) * p1 + t * t * p2;
  };
  // Only t = 0 to 0.9 is produced; the segment's end point at t = 1 is not among the points.
  for (int k = 0; k < 10; ++k) {
    double t = k / 10.0;
    EXPECT_NEAR(bez(0, 4, 4, t), o.x[k], 1e-9) << k;
    EXPECT_NEAR(bez(0, 0, 2, t), o.y[k], 1e-9) << k;
  }
  // The second segment starts from the first one's point at 0.9, not from (4, 2).
  double sx = bez(0, 4, 4, 0.9), sy = bez(0, 0, 2, 0.9);
  // That start is (3.96, 1.62). Index 9 is shared: it is the last point of the first segment and
  // the k = 0 point of this one, which runs on to index 18.
  for (int k = 0; k < 10; ++k) {
    double t = k / 10.0;
    EXPECT_NEAR(bez(sx, 4, 0, t), o.x[9 + k], 1e-9) << k;
    EXPECT_NEAR(bez(sy, 4, 4, t), o.y[9 + k], 1e-9) << k;
  }
  // Index 19 is the closing point, back at the start (0, 0).
  EXPECT_EQ(0, o.x[19]);
  EXPECT_EQ(0, o.y[19]);
}

TEST(GlyphOutlineWalk, CubicSegmentByForwardDifferences) {
  Outlines o = Walk(Polygon(0, 0, {{3, {{0, 3}, {3, 3}, {3, 0}}}}));
  // One segment: the start, nine further points and the closing point.
  ASSERT_EQ(11, o.counts[0]);
  auto bez = [](double p0, double p1, double p2, double p3, double t) {
    double s = 1 - t;
    return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
  };
  for (int k = 0; k < 10; ++k) {
    double t = k / 10.0;
    EXPECT_NEAR(bez(0, 0, 3, 3, t), o.x[k], 1e-9) << k;
    EXPECT_NEAR(bez(0, 3, 3, 0, t), o.y[k], 1e-9) << k;
  }
}

TEST(GlyphOutlineWalk, RejectsWhatIsNoOutline) {
  auto wrongType = Polygon(0, 0, {{1, {{1, 0}}}});
  wrongType[1] = 25;
  auto tooLong = Polygon(0, 0, {{1, {{1, 0}}}});
  // Claims two words more than the vector holds.
  tooLong[0] += 8;
  auto pointsPastEnd = Polygon(0, 0, {{1, {{1, 0}}}});
  // Word 4 is the first record's header, right after the four words of the polygon header. It now
  // announces five points where one follows.
  pointsPastEnd[4] = int32_t(1 | (5 << 16));
  // Three words are too few for the four of a polygon header, although the size word says 16
  // bytes.
  auto shortHeader = std::vector<int32_t>{16, 24, 0};
  for (const auto& words : {wrongType, tooLong, pointsPastEnd, shortHeader}) {
    modText::GlyphData glyph{words};
    EXPECT_FALSE(modText::CountGlyphOutline(glyph));
  }
}

TEST(FixedPoint, ConvertsBothWays) {
  struct Case {
    double value;
    int32_t fixed;
  } cases[] = {{1, 0x10000}, {0, 0}, {-0.5, -0x8000}, {-1.25, -0x14000}, {0.99999999, 0x10000}, {1.5, 0x18000}};
  // 0.99999999 * 65536 is about 65535.9993, so reaching 0x10000 shows rounding rather than
  // truncation. The way back may be off by half a step, about 7.6e-6, hence the tolerance of 1e-5.
  for (const Case& c : cases) {
    EXPECT_EQ(c.fixed, modText::DoubleToFixed(c.value)) << c.value;
    EXPECT_NEAR(c.value, modText::FixedToDouble(c.fixed), 1e-5) << c.value;
  }
  // The signed 16.16 format ends just below 32768.
  EXPECT_THROW(modText::DoubleToFixed(40000), platform::Error);
  const fonts::MAT2& m = modText::GlyphMatrix();
  // The identity matrix in 16.16: glyphs come out neither scaled nor turned.
  EXPECT_EQ((std::array<int32_t, 4>{0x10000, 0, 0, 0x10000}), (std::array<int32_t, 4>{m.eM11, m.eM12, m.eM21, m.eM22}));
}

// --- The font list ------------------------------------------------------------------

class FontList : public testing::Test {
 protected:
  // colFonts outlives a single test, so it is dropped before and after each one; otherwise a list
  // filled elsewhere would keep LoadFontList from building its own.
  void SetUp() override { modText::colFonts.reset(); }
  void TearDown() override { modText::colFonts.reset(); }
};

TEST_F(FontList, ListsOutlineFamiliesOnce) {
  modText::LoadFontList(nullptr);
  ASSERT_TRUE(modText::colFonts);
  ASSERT_TRUE(modText::colFonts->Exists("liberation sans"));
  // An entry is the character set number, a colon and the face name, stored under the face name.
  // Lookups ignore case, as the line above shows.
  EXPECT_EQ("0:Liberation Sans", modText::colFonts->Item("Liberation Sans"));

  // A second call keeps the list as it is.
  long count = modText::colFonts->Count();
  // The removed family serves as a marker: a reload would bring it back and restore the old count.
  modText::colFonts->Remove("Liberation Sans");
  modText::LoadFontList(nullptr);
  EXPECT_EQ(count - 1, modText::colFonts->Count());
}

TEST_F(FontList, AnEmptyListIsFilled) {
  // A list that exists but is empty counts as not loaded, just like a missing one.
  modText::colFonts = std::make_unique<platform::Collection<std::string>>();
  modText::LoadFontList(nullptr);
  EXPECT_GT(modText::colFonts->Count(), 0);
}

TEST_F(FontList, SkipsRasterFontsAndRepeatedFaces) {
  fonts::LogicalFont raster{.charSet = 0, .outPrecision = fonts::OUT_STRING_PRECIS, .faceName = "Fixed"};
  fonts::LogicalFont outline{.charSet = 2, .outPrecision = fonts::OUT_STROKE_PRECIS, .faceName = "Symbolic"};
  fonts::LogicalFont again = outline;
  again.charSet = 0;
  // Length 13 covers the NUL and the text behind it. Cut at the NUL and compared without case, the
  // name equals "Symbolic" and so repeats a face already listed.
  again.faceName = std::string("SYMBOLIC\0junk", 13);
  // The callback returns 1 for the skipped fonts too, not just for the one it adds. SetUp left no
  // list, so it also has to create one.
  for (const auto& lf : {raster, outline, again})
    EXPECT_EQ(1, modText::FontFamilyCallback(lf, fonts::TRUETYPE_FONTTYPE));
  ASSERT_EQ(1, modText::colFonts->Count());
  // The first entry stays: the repeat with character set 0 does not replace the 2.
  EXPECT_EQ("2:Symbolic", modText::colFonts->Item(1));
}

TEST_F(FontList, FontTakesItsCharacterSetFromTheList) {
  EXPECT_EQ(0, modText::FontDescription("Symbolic", 100, 400, 0).charSet);  // no list yet
  modText::colFonts = std::make_unique<platform::Collection<std::string>>();
  // The collection takes the value first and the key second.
  modText::colFonts->Add("2:Symbolic", "Symbolic");
  fonts::LogicalFont lf = modText::FontDescription("symbolic", 100.5, 700, 1);
  EXPECT_EQ(2, lf.charSet);
  EXPECT_EQ(100, lf.height);  // ties to even
  EXPECT_EQ(700, lf.weight);
  // The italic argument 1 turns into 255, not 1.
  EXPECT_EQ(255, lf.italic);
  EXPECT_EQ(0, lf.width);
  EXPECT_EQ("symbolic", lf.faceName);
  // A face missing from the list falls back to character set 0, as it does when there is no list
  // at all.
  EXPECT_EQ(0, modText::FontDescription("Other", 101.5, 400, 0).charSet);
  // 101.5 goes up to the even 102, whereas 100.5 above went down to 100.
  EXPECT_EQ(102, modText::FontDescription("Other", 101.5, 400, 0).height);
}

}  // namespace
