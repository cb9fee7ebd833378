// Text as outlines: justification, rotation and width against the outline boxes and the
// text box, blank captions, extents, and the mended cases (no outline points, no letter A,
// a size of 0).
#include <cmath>

#include "canvas/textOutlines.h"
#include "kernel/modText.h"
#include "platform/Error.h"
#include "tests/canvas/canvasTesting.h"
#include "tests/canvas/listRecords.h"

using namespace canvastest;

namespace {

struct Box {
  double l = 1, r = 2, b = 3, t = 4;
};

class CanvasText : public CanvasTest {
 protected:
  Box Draw(const std::string& caption, double size = 3.5, double width = 3.5, double rotation = 0,
           std::int16_t jx = 0, std::int16_t jy = 0, double x = 100, double y = 50) {
    Box e;
    canvas->DrawText(9, 4, 2, x, y, "Arial", size, 400, 0, width, rotation, jx, jy, caption, e.l, e.r, e.b, e.t);
    return e;
  }
  std::array<Point, 4> Corners(const std::string& caption, double rotation = 0, std::int16_t jx = 0,
                               std::int16_t jy = 0) {
    std::array<Point, 4> c;
    canvas->GetTextBoxPoints(100, 50, "Arial", 3.5, 400, 0, 3.5, rotation, jx, jy, caption, c[0], c[1], c[2], c[3]);
    return c;
  }
};

}  // namespace

TEST_F(CanvasText, CapHeightAndVerticalJustification) {
  const Box bottom = Draw("A");
  EXPECT_NEAR(bottom.t, 53.5, 1e-9);  // the A's top lies the size above the baseline
  EXPECT_NEAR(bottom.b, 50, 1e-9);
  const Box centred = Draw("A", 3.5, 3.5, 0, 0, 1);
  EXPECT_NEAR(centred.t, 51.75, 1e-9);
  const Box top = Draw("A", 3.5, 3.5, 0, 0, 2);
  EXPECT_NEAR(top.t, 50, 1e-9);
  EXPECT_NEAR(top.b, 46.5, 1e-9);
  // Each call replaced the caller's extents; the drawing extents hold all three.
  EXPECT_NEAR(view().dblExtentMaxY, 53.5, 1e-9);
  EXPECT_NEAR(view().dblExtentMinY, 46.5, 1e-9);
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasText, RecordsAreTheOutlineSegmentsUnderPenAndLayer) {
  Draw("Ab");
  const auto segs = ListSegments(mainList());
  ASSERT_FALSE(segs.empty());
  for (const auto& s : segs) {
    EXPECT_EQ(s.colour, 4);
    EXPECT_EQ(s.layer, 2);
  }
  // Every segment lies in the drawn box.
  const Box e = Draw("Ab");
  for (const auto& s : segs) {
    EXPECT_GE(s.x1, L(e.l) - 1);
    EXPECT_LE(s.x1, L(e.r) + 1);
    EXPECT_GE(s.y1, L(e.b) - 1);
    EXPECT_LE(s.y1, L(e.t) + 1);
  }
}

TEST_F(CanvasText, HorizontalJustificationMovesByTheAdvanceWidth) {
  const auto box = Corners("HELLO");
  const double w = box[1][0] - box[0][0];
  EXPECT_GT(w, 5);
  EXPECT_NEAR(box[2][1] - box[0][1], 3.5, 1e-12);
  const Box left = Draw("HELLO"), centre = Draw("HELLO", 3.5, 3.5, 0, 1), right = Draw("HELLO", 3.5, 3.5, 0, 2);
  EXPECT_NEAR(left.l - centre.l, w / 2, 1e-9);
  EXPECT_NEAR(left.l - right.l, w, 1e-9);
  EXPECT_NEAR(Corners("HELLO", 0, 2)[1][0], 100, 1e-9);
  // A trailing space moves a right-justified text one space's advance to the left.
  const Box spaced = Draw("HELLO ", 3.5, 3.5, 0, 2);
  const double space = Corners("HELLO ")[1][0] - box[1][0];
  EXPECT_GT(space, 0.5);
  EXPECT_NEAR(right.r - spaced.r, space, 1e-9);
  // Width factor twice the size: twice as wide, as high as before.
  const Box wide = Draw("HELLO", 3.5, 7);
  EXPECT_NEAR((wide.r - wide.l) / (left.r - left.l), 2, 1e-9);
  EXPECT_NEAR(wide.t, left.t, 1e-12);
}

TEST_F(CanvasText, RotationTurnsAboutTheJustifiedAnchor) {
  // Letters without overshoot, so the ink box is the cap box across.
  const Box upright = Draw("HELL");
  const Box turned = Draw("HELL", 3.5, 3.5, 90);
  // The baseline runs up from the insertion point, the glyphs to its left.
  EXPECT_NEAR(turned.b - 50, upright.l - 100, 1e-9);
  EXPECT_NEAR(turned.t - 50, upright.r - 100, 1e-9);
  EXPECT_NEAR(turned.r, 100, 1e-9);
  EXPECT_NEAR(turned.l, 100 - 3.5, 1e-9);
  // The text box turns the same way: bottom right straight above the insertion point.
  const auto box = Corners("HELLO", 90);
  const double w = Corners("HELLO")[1][0] - 100;
  EXPECT_NEAR(box[1][0], 100, 1e-9);
  EXPECT_NEAR(box[1][1], 50 + w, 1e-9);
  EXPECT_NEAR(box[2][0], 100 - 3.5, 1e-9);
  // Centred both ways and turned by 30 degrees: the box's centre stays on the point.
  const auto c = Corners("HELLO", 30, 1, 1);
  EXPECT_NEAR((c[0][0] + c[3][0]) / 2, 100, 1e-9);
  EXPECT_NEAR((c[0][1] + c[3][1]) / 2, 50, 1e-9);
}

TEST_F(CanvasText, BlankCaptionsDrawNothing) {
  for (const std::string caption : {"", "   "}) {
    const Box e = Draw(caption);
    EXPECT_EQ((std::array{e.l, e.r, e.b, e.t}), (std::array{1.0, 2.0, 3.0, 4.0}));
  }
  EXPECT_TRUE(ListSegments(mainList()).empty());
  EXPECT_EQ(view().dblExtentMaxX, 0);
  for (const Point& p : Corners("")) EXPECT_EQ(p, (Point{100, 50, 0}));
  // Rubber-band text without its list: nothing.
  canvas->DrawDynamicText(0, 0, "Arial", 3.5, 400, 0, 3.5, 0, 0, 0, "X");
  canvas->DrawCursorDynamicText(0, 0, "Arial", 3.5, 400, 0, 3.5, 0, 0, 0, "X");
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasText, ATextWithoutOutlinePointsNeverRedrawsTheLastOne) {
  Draw("A");
  const size_t first = ListSegments(mainList()).size();
  ASSERT_GT(first, 0u);
  // A no-break space has an advance but no outline.
  const Box e = Draw("\xC2\xA0");
  EXPECT_EQ(ListSegments(mainList()).size(), first);
  EXPECT_EQ((std::array{e.l, e.r, e.b, e.t}), (std::array{1.0, 2.0, 3.0, 4.0}));
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasText, SizeZeroAndAFaceWithoutTheLetterAAreReportedErrors) {
  Draw("A", 0, 2.5);
  EXPECT_EQ(messages(), std::vector<std::string>{"ctlDrawing:DrawText: Division by zero"});
  EXPECT_TRUE(ListSegments(mainList()).empty());

  canvas::TextOutline none;
  testsupport::ClearMessages();
  try {
    canvas::CapHeightOf(none, "Symbols");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 5);
    EXPECT_EQ(e.Description(), "The font \"Symbols\" has no letter A to take the text height from");
  }
}

TEST(GlyphCache, KeepsOneOutlinePerFaceWeightItalicAndCharacter) {
  canvas::GlyphCache cache;
  canvas::TextOutline a, b;
  cache.Outline("Arial", 400, 0, 1, "AAB", a);
  EXPECT_EQ(cache.GlyphCount(), 2u);
  cache.Outline("Arial", 700, 0, 1, "A", b);
  cache.Outline("Arial", 400, 1, 1, "A", b);
  EXPECT_EQ(cache.GlyphCount(), 4u);
  // The same as the kernel's own conversion of the whole text.
  cache.Outline("Arial", 400, 0, 2, "AB A", a);
  fonts::TextContext dc;
  modText::TextToOutlines("Arial", 100, 400, 0, 200, &dc, "AB A");
  ASSERT_EQ(a.x.size(), modText::dblOutlineX.size());
  for (size_t i = 0; i < a.x.size(); ++i) {
    EXPECT_NEAR(a.x[i], modText::dblOutlineX[i], 1e-9);
    EXPECT_EQ(a.y[i], modText::dblOutlineY[i]);
  }
  EXPECT_EQ(a.counts, modText::lngOutlineCounts);
  EXPECT_NEAR(a.width, modText::dblOutlineWidth, 1e-9);
}
