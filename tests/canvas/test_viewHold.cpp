// A view is always one the display list can hold: a drawing wider than the list's range is
// shown about its middle at the widest view there is, by every way to the view, and the
// picture and the pointer's mapping agree on it.
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>

#include "tests/canvas/canvasTesting.h"

using namespace canvastest;

namespace {

// A sheet, and the widest span in world units that the list holds at it (2^31 list units).
struct HoldSheet {
  const char* name;
  std::int32_t size;
  double scale;
};

// A line through the middle of a drawing k / 128 of the list's range long, across or upright,
// about its centre (cx, cy) given in the same fractions.
struct HoldCase {
  int k;
  bool upright;
  double cx, cy;         // fractions of the list's range
  bool movedIn = false;  // so near the edge across the line that the view is moved in
};

class ViewHold : public CanvasTest {
 protected:
  void OnSheet(const HoldSheet& s) {
    canvas->ShowGrid(false);
    canvas->Orientation(2);
    canvas->SheetSize(s.size);
    canvas->DrgScale(s.scale);
    canvas->InitialiseDisplay();
  }
  // The world span of 2^31 list units.
  double Range() { return 2147483648.0 / view().dblListScale; }

  // The case's line recorded and the extents set to it; its ends in world units.
  void Record(const HoldCase& c, double& x1, double& y1, double& x2, double& y2) {
    const double half = c.k / 128.0 * Range() / 2;
    const double cx = c.cx * Range(), cy = c.cy * Range();
    x1 = x2 = std::round(cx);
    y1 = y2 = std::round(cy);
    if (c.upright) {
      y1 = std::round(cy - half), y2 = std::round(cy + half);
    } else {
      x1 = std::round(cx - half), x2 = std::round(cx + half);
    }
    AddLine(1, 7, 0, x1, y1, x2, y2);
    canvas->SetExtents(x1, y1, x2, y2);
  }

  float ShownX(double x, double y) {
    float px = 0, py = 0;
    canvas->GetCursorValuesFromReal(x, y, px, py);
    return px;
  }
  float ShownY(double x, double y) {
    float px = 0, py = 0;
    canvas->GetCursorValuesFromReal(x, y, px, py);
    return py;
  }
  // Ink at the pixel or beside it.
  bool Inked(int x, int y) {
    const QImage& b = buffer();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (b.rect().contains(x + dx, y + dy) && b.pixel(x + dx, y + dy) != paper_) return true;
    return false;
  }

  // The picture against the line's geometry through the pointer's mapping: every pixel of
  // the line as the mapping shows it is inked, and the view holds its middle.
  void ExpectLineShown(double x1, double y1, double x2, double y2, bool upright) {
    const int w = buffer().width(), h = buffer().height();
    int missing = 0, shown = 0;
    if (upright) {
      const int col = int(std::lround(ShownX(x1, y1)));
      ASSERT_GE(col, 0);
      ASSERT_LT(col, w);
      const int from = std::max(0, int(std::ceil(ShownY(x2, y2))) + 2);
      const int to = std::min(h - 1, int(std::floor(ShownY(x1, y1))) - 2);
      for (int r = from; r <= to; ++r, ++shown) missing += Inked(col, r) ? 0 : 1;
    } else {
      const int row = int(std::lround(ShownY(x1, y1)));
      ASSERT_GE(row, 0);
      ASSERT_LT(row, h);
      const int from = std::max(0, int(std::ceil(ShownX(x1, y1))) + 2);
      const int to = std::min(w - 1, int(std::floor(ShownX(x2, y2))) - 2);
      for (int col = from; col <= to; ++col, ++shown) missing += Inked(col, row) ? 0 : 1;
    }
    EXPECT_GT(shown, (upright ? h : w) / 2) << "the line crosses the view";
    EXPECT_EQ(0, missing) << "of " << shown << " pixels of the line as the pointer maps it";
  }
  // A pixel taken to the drawing and back is the same pixel, and the lists draw that point
  // there: the corners and the middle of the canvas.
  void ExpectPixelsMapBack() {
    const int w = buffer().width(), h = buffer().height();
    for (QPoint p : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2), QPoint(w / 2, h / 2)}) {
      double x = 0, y = 0;
      canvas->GetRealValuesFromCursor(float(p.x()), float(p.y()), x, y);
      EXPECT_NEAR(ShownX(x, y), p.x(), 0.01);
      EXPECT_NEAR(ShownY(x, y), p.y(), 0.01);
      if (!canvas->Drawable(x, y)) continue;  // past the reach nothing is drawn
      const QPoint drawn = ListPixel(x, y);
      EXPECT_LE(std::abs(drawn.x() - p.x()), 1) << p.x() << "," << p.y();
      EXPECT_LE(std::abs(drawn.y() - p.y()), 1) << p.x() << "," << p.y();
    }
  }
  // The view holds: its span is within the list's range, and where the drawing asked for
  // more it is the widest there is, about the middle asked for.
  void ExpectHeld(const HoldCase& c, double x1, double y1, double x2, double y2) {
    const auto& z = view().zoom;
    const double span = c.upright ? z.top - z.bottom : z.right - z.left;
    EXPECT_LT(span, Range());
    const double asked = (c.upright ? y2 - y1 : x2 - x1) + 10 * canvas->DrgScale();
    if (asked < Range() * 0.995) {
      EXPECT_DOUBLE_EQ(span, asked) << "a view the list holds is kept as asked";
    } else {
      EXPECT_GT(span, Range() * 0.99) << "the widest view there is";
    }
    // The middle asked for is in the middle of the canvas; across the line, where the view
    // is moved in, on the side of the middle the line lies.
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    const double w = buffer().width(), h = buffer().height();
    if (!c.movedIn || c.upright) EXPECT_NEAR(ShownY(mx, my), h / 2, 2);
    if (!c.movedIn || !c.upright) EXPECT_NEAR(ShownX(mx, my), w / 2, 2);
    if (c.movedIn && c.upright) EXPECT_GT((ShownX(mx, my) - w / 2) * c.cx, 0.25 * w * std::fabs(c.cx));
    if (c.movedIn && !c.upright) EXPECT_LT((ShownY(mx, my) - h / 2) * c.cy, -0.25 * h * std::fabs(c.cy));
  }
  void ExpectAgree(const HoldCase& c, double x1, double y1, double x2, double y2) {
    ExpectLineShown(x1, y1, x2, y2, c.upright);
    ExpectPixelsMapBack();
    ExpectHeld(c, x1, y1, x2, y2);
  }

  void Middle(QEvent::Type type, QPoint p, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(p), canvas->Drawing()->mapToGlobal(QPointF(p)), Qt::MiddleButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(canvas->Drawing(), &e);
  }

  QRgb paper_ = 0;
};

const HoldSheet kHoldSheets[] = {{"A4 at 1:1", 4, 1}, {"A1 at 1:50", 1, 50}, {"A1 at 1:500", 1, 500}};

std::vector<HoldCase> HoldCases() {
  std::vector<HoldCase> out;
  for (int k = 127; k <= 130; ++k)
    for (bool upright : {false, true}) {
      out.push_back({k, upright, 0, 0});
      // Off the origin, along the line and beside it.
      out.push_back({k, upright, upright ? 0.1 : 0.25, upright ? 0.25 : 0.1});
    }
  // Beside the top and bottom of the range (a 40 m line at y = 36.87 m on A4 at 1:1), and
  // beside its left and right: the area the view fills must stay within at the top and left.
  for (double side : {-0.97, 0.97}) {
    for (int k : {127, 130}) out.push_back({k, false, 0, side, side > 0});
    out.push_back({130, true, side, 0, side < 0});
  }
  return out;
}

std::string Name(const HoldSheet& s, const HoldCase& c) {
  return std::string(s.name) + ", " + std::to_string(c.k) + "/128 of the range " + (c.upright ? "upright" : "across") +
         " about " + std::to_string(c.cx) + "," + std::to_string(c.cy);
}

}  // namespace

// Zoom Extents from the full sheet and from a small window gives the same picture, the line
// through the middle lit across the canvas where the pointer's mapping puts it.
TEST_F(ViewHold, ZoomExtentsShowsTheMiddleOfADrawingWiderThanTheListWhereverItCameFrom) {
  for (const HoldSheet& s : kHoldSheets)
    for (const HoldCase& c : HoldCases()) {
      SCOPED_TRACE(Name(s, c));
      OnSheet(s);
      testsupport::ClearMessages();
      paper_ = buffer().pixel(0, 0);
      double x1, y1, x2, y2;
      Record(c, x1, y1, x2, y2);
      canvas->ZoomFullSheet();
      canvas->ZoomExtents();
      ExpectAgree(c, x1, y1, x2, y2);
      const QImage fromSheet = buffer().copy();
      const auto zoom = view().zoom;
      canvas->ZoomWindow(10, 10, 20, 20);
      canvas->ZoomExtents();
      EXPECT_EQ(view().zoom.left, zoom.left);
      EXPECT_EQ(view().zoom.top, zoom.top);
      EXPECT_TRUE(buffer() == fromSheet) << "the same picture from another view";
      EXPECT_TRUE(messages().empty());
    }
}

// Every other way to a view: a window asked for, previous and next, the wheel out about the
// middle, a resize, and a pan to the edge of the list's range.
TEST_F(ViewHold, EveryWayToAViewHoldsItAndThePictureAgreesWithThePointer) {
  struct Way {
    const char* name;
    std::function<void(double, double, double, double)> go;
  };
  const Way ways[] = {
      {"zoom window",
       [this](double x1, double y1, double x2, double y2) {
         canvas->ZoomWindow(std::int32_t(x1) - 5, std::int32_t(y1) - 5, std::int32_t(x2) + 5, std::int32_t(y2) + 5);
       }},
      {"previous and next",
       [this](double, double, double, double) {
         canvas->ZoomExtents();
         canvas->ZoomFullSheet();
         canvas->ZoomPrevious();
         canvas->ZoomPrevious();
         canvas->ZoomNext();
       }},
      {"wheel out from the middle half",
       [this](double x1, double y1, double x2, double y2) {
         const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2, hx = (x2 - x1) / 4 + 5, hy = (y2 - y1) / 4 + 5;
         canvas->ZoomWindow(std::int32_t(mx - hx), std::int32_t(my - hy), std::int32_t(mx + hx), std::int32_t(my + hy));
         canvas->ZoomOutX2();
       }},
      {"resized",
       [this](double, double, double, double) {
         canvas->ZoomExtents();
         canvas->resize(900, 150);
         QApplication::processEvents();
         canvas->Repaint();
       }},
      {"panned",
       [this](double, double, double, double) {
         canvas->ZoomExtents();
         const QPoint from(100, 300), to(400, 300);
         Middle(QEvent::MouseButtonPress, from, Qt::MiddleButton);
         QMouseEvent move(QEvent::MouseMove, QPointF(to), canvas->Drawing()->mapToGlobal(QPointF(to)), Qt::NoButton,
                          Qt::MiddleButton, Qt::NoModifier);
         QApplication::sendEvent(canvas->Drawing(), &move);
         Middle(QEvent::MouseButtonRelease, to, Qt::NoButton);
       }},
  };
  for (const HoldSheet& s : kHoldSheets)
    for (const HoldCase& c : HoldCases())
      for (const Way& way : ways) {
        SCOPED_TRACE(Name(s, c) + ", " + way.name);
        canvas->resize(800, 600);
        QApplication::processEvents();
        OnSheet(s);
        testsupport::ClearMessages();
        paper_ = buffer().pixel(0, 0);
        double x1, y1, x2, y2;
        Record(c, x1, y1, x2, y2);
        canvas->ZoomFullSheet();
        way.go(x1, y1, x2, y2);
        // A view moved in keeps its window through a resize; the line beside the edge it was
        // moved in for may then be off the new shape.
        if (!c.movedIn || std::string(way.name) != "resized") ExpectLineShown(x1, y1, x2, y2, c.upright);
        ExpectPixelsMapBack();
        const auto& z = view().zoom;
        EXPECT_LT(z.right - z.left, Range());
        EXPECT_LT(z.top - z.bottom, Range());
        EXPECT_TRUE(messages().empty());
      }
}

// The held window by itself: a window the list holds is kept to the last bit; a wider one
// is the widest that holds about the same middle; one past the range is moved in whole.
TEST(HeldZoomWindowAlone, KeepsWhatHoldsShrinksAboutTheMiddleAndMovesIn) {
  const double s = 16777216.0 / 297;  // A4 at 1:1
  const double range = 2147483648.0 / s;
  const canvas::ZoomRect small{-100.5, 3, 200, 4.25};
  const canvas::ZoomRect same = canvas::HeldZoomWindow(small, s, 800, 600);
  EXPECT_EQ(same.left, -100.5);
  EXPECT_EQ(same.right, 200);
  EXPECT_EQ(same.bottom, 3);
  EXPECT_EQ(same.top, 4.25);

  const canvas::ZoomRect wide = canvas::HeldZoomWindow({-20005, -1005, 20005, 1005}, s, 800, 600);
  EXPECT_LT(wide.right - wide.left, range);
  EXPECT_GT(wide.right - wide.left, 0.99 * range);
  EXPECT_NEAR(wide.left + wide.right, 0, 1);
  EXPECT_NEAR(wide.bottom + wide.top, 0, 1);
  EXPECT_EQ(wide.left, std::floor(wide.left)) << "whole units";
  EXPECT_NEAR((wide.top - wide.bottom) / (wide.right - wide.left), 2010.0 / 40010, 1e-4) << "the same shape";

  // Beside the reach's edge: moved in, the same size, until the window's right edge and the
  // left edge of the area it fills (the list origin) are within the list's range.
  const canvas::ZoomRect right = canvas::HeldZoomWindow({37900, 0, 38010, 100}, s, 800, 600);
  EXPECT_NEAR(right.right - right.left, 110, 1);
  EXPECT_NEAR(right.top - right.bottom, 100, 1);
  EXPECT_LT(right.right * s, 2147483647.0);
  EXPECT_GT(right.right, 37900);
  const canvas::ZoomRect left = canvas::HeldZoomWindow({-38010, 0, -37900, 100}, s, 800, 600);
  EXPECT_NEAR(left.right - left.left, 110, 1);
  const double shownLeft = (left.left + left.right) / 2 - (left.top - left.bottom) * 800 / 600 / 2;
  EXPECT_GT(shownLeft * s, -2147483648.0);
  EXPECT_LT(left.left, -37700);
}

namespace {

// A window asked for, and the part of the drawing in it the held window must show.
struct HoldShape {
  const char* name;
  canvas::ZoomRect asked;
  canvas::ZoomRect near;  // kept whole in the held window; left > right for none
};

// The area a window fills in sw x sh pixels: the window widened about its middle along the
// axis with pixels to spare.
canvas::ZoomRect Shown(const canvas::ZoomRect& z, double sw, double sh) {
  const double ppu = std::min(sw / std::fabs(z.right - z.left), sh / std::fabs(z.top - z.bottom));
  const double mx = (z.left + z.right) / 2, my = (z.bottom + z.top) / 2;
  return {mx - sw / ppu / 2, my - sh / ppu / 2, mx + sw / ppu / 2, my + sh / ppu / 2};
}

// The window's edges, its spans and the left and top edges of the area it fills (the list
// origin) in list units, each within a Long.
void ExpectListHolds(const canvas::ZoomRect& z, double s, double sw, double sh) {
  const double w = std::fabs(z.right - z.left), h = std::fabs(z.top - z.bottom);
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  const canvas::ZoomRect area = Shown(z, sw, sh);
  for (double v : {z.left, z.right, z.bottom, z.top, area.left, area.top}) {
    EXPECT_LT(v * s + 0.5, 2147483647.0) << v;
    EXPECT_GT(v * s + 0.5, -2147483648.0) << v;
  }
  EXPECT_LT(w * s, 2147483647.0);
  EXPECT_LT(h * s, 2147483647.0);
}

}  // namespace

// Windows of every shape about the list's range on A4 at 1:1 (its reach some 38 m each way),
// in a wide area and a tall one: the held window has no side of no length, the list holds it,
// a window shrunk keeps its shape, and what it shows holds the drawing's part near the origin
// where that was asked for with a part past the reach.
TEST(HeldZoomWindowAlone, EveryShapeIsHeldWithSidesShapeAndTheNearPartShown) {
  const double s = 16777216.0 / 297;
  const double range = 2147483648.0 / s;
  const canvas::ZoomRect none{1, 0, -1, 0};
  const HoldShape shapes[] = {
      // A 100 mm line at the origin and another 1 km away, the window Zoom Extents asks.
      {"flat band reaching 1 km right", {-5, -5, 1000105, 5}, {0, 0, 100, 0}},
      {"flat band reaching 1 km left", {-1000005, -5, 105, 5}, {0, 0, 100, 0}},
      {"upright band reaching 1 km up", {-5, -5, 5, 1000105}, {0, 0, 0, 100}},
      {"upright band reaching 1 km down", {-5, -1000005, 5, 105}, {0, 0, 0, 100}},
      {"flat band 1 km each way", {-1000005, -5, 1000005, 5}, {-50, 0, 50, 0}},
      {"square reaching 1 km up and right", {-5, -5, 1000105, 1000105}, {0, 0, 100, 100}},
      {"flat band off the origin", {19995, 2995, 1000105, 3005}, {20000, 3000, 20100, 3000}},
      {"flat band beyond the reach, none of it within", {999995, -5, 1000105, 5}, none},
      {"no height, wider than the range", {-20000, 7, 20000, 7}, {-100, 7, 100, 7}},
      {"no width, higher than the range", {-3, -20000, -3, 20000}, {-3, -100, -3, 100}},
      {"a point", {3, 3, 3, 3}, {3, 3, 3, 3}},
      {"tiny, at the right edge", {37990.2, 0.1, 37990.6, 0.4}, none},
      {"tiny, at the top edge", {0.1, 37990.2, 0.4, 37990.6}, none},
      {"huge, about the origin", {-1e9, -1e9, 1e9, 1e9}, {-100, -100, 100, 100}},
      {"huge, off the origin", {1e9, 2e9, 3e9, 4e9}, none},
      // Beside the top and bottom of the reach: moved in, the area's top within the range.
      {"beside the top", {-50, 37900, 50, 38010}, none},
      {"beside the bottom", {-50, -38010, 50, -37900}, none},
      {"a 40 m line at y = 36.87 m", {-20005, 36865, 20005, 36875}, {-100, 36870, 100, 36870}},
      {"a 40 m line at y = -36.87 m", {-20005, -36875, 20005, -36865}, {-100, -36870, 100, -36870}},
      {"reversed, wider than the range", {20005, 5, -20005, -5}, {-100, 0, 100, 0}},
  };
  for (const HoldShape& c : shapes)
    for (const QSize px : {QSize(800, 600), QSize(300, 900)}) {
      SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(px.width()) + " x " + std::to_string(px.height()));
      const canvas::ZoomRect held = canvas::HeldZoomWindow(c.asked, s, px.width(), px.height());
      ExpectListHolds(held, s, px.width(), px.height());
      // The same way round as asked.
      EXPECT_EQ(held.right >= held.left, c.asked.right >= c.asked.left);
      EXPECT_EQ(held.top >= held.bottom, c.asked.top >= c.asked.bottom);
      const double w = std::fabs(held.right - held.left), h = std::fabs(held.top - held.bottom);
      const double aw = std::fabs(c.asked.right - c.asked.left), ah = std::fabs(c.asked.top - c.asked.bottom);
      if (aw > range || ah > range) {
        // Shrunk to its own shape, as wide as the list holds (the window or the area it fills
        // spans the range): the shorter side as much shorter as asked, to within the rounding
        // to whole units, and never shorter than one.
        const canvas::ZoomRect area = Shown(held, px.width(), px.height());
        EXPECT_TRUE(std::max(w, h) > 0.98 * range ||
                    std::max(area.right - area.left, area.top - area.bottom) > 1.96 * range);
        const double shorter = std::min(aw, ah) / std::max(aw, ah) * std::max(w, h);
        EXPECT_NEAR(std::min(w, h), std::max(1.0, shorter), shorter < 1 ? 0 : 2) << "the same shape";
      } else if (aw >= 1 && ah >= 1) {
        EXPECT_NEAR(w, aw, 1);
        EXPECT_NEAR(h, ah, 1);
      } else {
        EXPECT_EQ(w, std::max(1.0, std::ceil(aw)));
        EXPECT_EQ(h, std::max(1.0, std::ceil(ah)));
      }
      if (c.near.left <= c.near.right) {
        const canvas::ZoomRect area = Shown(held, px.width(), px.height());
        EXPECT_LE(area.left, c.near.left);
        EXPECT_GE(area.right, c.near.right);
        EXPECT_LE(area.bottom, c.near.bottom);
        EXPECT_GE(area.top, c.near.top);
      }
    }
}
