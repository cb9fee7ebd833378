// Offset preview: the distance each entity type takes from the effective point and leaves
// in dblOffsetDist, the copy drawn on the cursor's side, the typed distance and its
// aligned dimension, and inward offsets that leave no curve.
#include <cmath>
#include <functional>

#include "previews/offsetPreview.h"
#include "tests/previews/distanceFixture.h"

namespace previewtest {
namespace {

using modDynamics::DynamicOffset;

class OffsetPreview : public DistancePreviewTest {
 protected:
  // Replaces the entity in engine.objNewEntity, which DynamicOffset reads as its source, so it has
  // to come before Run.
  void Pick(int32_t type, std::vector<double> points) { engine.objNewEntity = Make(type, std::move(points)); }
  // All ten coordinates as one list, so a single comparison before and after the call shows
  // whether the preview wrote to its source.
  std::vector<double> Points() {
    const clsDrgEntity& e = *engine.objNewEntity;
    return {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y, e.dblP4X, e.dblP4Y, e.dblP5X, e.dblP5Y};
  }
};

// A row gives the source points, the entry mode and the cursor, and expects the stored distance,
// the copy and the dimension. The first table must fill in copy for every row, because its loop
// calls it without a check; calling an empty std::function throws.
struct OffsetCase {
  const char* name;
  int32_t type;
  std::vector<double> points;
  const char* typed;  // null: Snap mode; "": typed, box free; else typed and locked
  Pt c;
  double dist;                              // dblOffsetDist after the call
  std::function<void(ctlDrawing&)> copy;    // null: nothing drawn
  std::vector<double> dimension;            // P1, P2 of the annotation; empty: none
};

const std::vector<double> kLine{0, 0, 100, 0};
const std::vector<double> kCircle{0, 0, 10, 0};
const std::vector<double> kArc{0, 0, 10, 0, 0, 10};
// Start and end coincide, which here means the whole circle and not an arc of no length.
const std::vector<double> kFullArc{0, 0, 10, 0, 10, 0};
// P5 gives the half minor axis of 10 against a half major axis of 20. The copies keep this ratio
// of 2 to 1.
const std::vector<double> kEllipse{0, 0, 20, 0, 20, 0, 20, 0, 0, 10};
const std::vector<double> kUpright{0, 0, 0, 20, 0, 20, 0, 20, -10, 0};  // major axis along +y

// The coordinates are captured by value, because the returned function runs long after this call
// has ended.
std::function<void(ctlDrawing&)> Line(double x1, double y1, double x2, double y2) {
  return [=](ctlDrawing& cv) { cv.DrawDynamicLine(x1, y1, x2, y2); };
}
// The centre stays at the origin, as in all the circle and arc sources; an offset changes only the
// radius.
std::function<void(ctlDrawing&)> Arc(double sx, double sy, double ex, double ey) {
  return [=](ctlDrawing& cv) { cv.DrawDynamicArc(0, 0, sx, sy, ex, ey); };
}
// The first three points are those of the source. Only the two axis ends move to the offset
// ellipse.
std::function<void(ctlDrawing&)> Ellipse(const std::vector<double>& e, double mx, double my, double nx, double ny) {
  return [=](ctlDrawing& cv) { cv.DrawDynamicEllipse(e[0], e[1], e[2], e[3], e[4], e[5], mx, my, nx, ny); };
}

TEST_F(OffsetPreview, EachTypeByTheCursorAndTheTypedDistance) {
  // For an arc only the start carries the new radius: from (-9, 12), at distance 15, it moves to
  // (15, 0), while the end (0, 10) just gives the direction. An ellipse is scaled as a whole: the
  // upright one through (30, 0) grows its half minor axis from 10 to 30, so its half major axis
  // goes from 20 to 60 and the distance is 40. Inside, an ellipse stores a negative distance,
  // while a circle stores a positive one on both sides.
  const OffsetCase cases[] = {
      // Lines: the perpendicular distance, the side of the cursor.
      {"line, left: through the point", entLine, kLine, nullptr, {30, 7}, 7, Line(0, 7, 100, 7), {}},
      {"line, right", entLine, kLine, nullptr, {30, -7}, 7, Line(0, -7, 100, -7), {}},
      {"line, on it: no distance", entLine, kLine, nullptr, {30, 0}, 0, Line(0, 0, 100, 0), {}},
      {"line, beyond its end: the unbounded line", entLine, kLine, nullptr, {130, 4}, 4, Line(0, 4, 100, 4), {}},
      {"line, typed 5 on the cursor's side", entLine, kLine, "5", {30, 40}, 5, Line(0, 5, 100, 5), {30, 0, 30, 5}},
      {"line, typed -5: away from the cursor", entLine, kLine, "-5", {30, 40}, -5, Line(0, -5, 100, -5),
       {30, 0, 30, -5}},
      {"line, typed 0: no dimension", entLine, kLine, "0", {30, 40}, 0, Line(0, 0, 100, 0), {}},
      {"line, free: rounded and offered", entLine, kLine, "", {30, 12.34}, 12, Line(0, 12, 100, 12),
       {30, 0, 30, 12}},
      // Circles and arcs: the radius difference, never negative; the sweep kept.
      {"circle, inside", entCircle, kCircle, nullptr, {0, 4}, 6, Arc(4, 0, 4, 0), {}},
      {"circle, outside", entCircle, kCircle, nullptr, {0, 13}, 3, Arc(13, 0, 13, 0), {}},
      {"circle, on it", entCircle, kCircle, nullptr, {6, 8}, 0, Arc(10, 0, 10, 0), {}},
      {"arc, outside: its sweep on the new radius", entArc, kArc, nullptr, {-9, 12}, 5, Arc(15, 0, 0, 10), {}},
      {"full-circle arc stays full", entArc, kFullArc, nullptr, {0, 4}, 6, Arc(4, 0, 10, 0), {}},
      {"circle, typed 2 inside", entCircle, kCircle, "2", {0, 4}, 2, Arc(8, 0, 8, 0), {0, 10, 0, 8}},
      {"arc, typed 2 outside", entArc, kArc, "2", {0, 30}, 2, Arc(12, 0, 0, 10), {0, 10, 0, 12}},
      // Ellipses: the major-axis change to the similar ellipse through the point.
      {"ellipse, outside", entEllipse, kEllipse, nullptr, {0, 15}, 10, Ellipse(kEllipse, 30, 0, 0, 15), {}},
      {"ellipse, inside: negative", entEllipse, kEllipse, nullptr, {10, 0}, -10, Ellipse(kEllipse, 10, 0, 0, 5),
       {}},
      {"upright ellipse, inside", entEllipse, kUpright, nullptr, {0, 10}, -10, Ellipse(kUpright, 0, 10, -5, 0),
       {}},
      {"upright ellipse, outside", entEllipse, kUpright, nullptr, {30, 0}, 40, Ellipse(kUpright, 0, 60, -30, 0),
       {}},
      // A typed distance goes to the point's side, as for a circle.
      {"ellipse, typed 4 outside", entEllipse, kEllipse, "4", {0, 15}, 4, Ellipse(kEllipse, 24, 0, 0, 12),
       {20, 0, 24, 0}},
      {"ellipse, typed 4 inside: inwards", entEllipse, kEllipse, "4", {5, 0}, -4, Ellipse(kEllipse, 16, 0, 0, 8),
       {20, 0, 16, 0}},
      {"ellipse, typed -4 inside: outwards", entEllipse, kEllipse, "-4", {5, 0}, 4,
       Ellipse(kEllipse, 24, 0, 0, 12), {20, 0, 24, 0}},
      {"ellipse, free inside: the distance offered, taken inwards", entEllipse, kEllipse, "", {10, 0}, -10,
       Ellipse(kEllipse, 10, 0, 0, 5), {20, 0, 10, 0}},
  };
  for (const OffsetCase& c : cases) {
    Pick(c.type, c.points);
    const auto before = Points();
    Mode(c.typed);
    const std::string textBefore = BoxText();
    const auto drawn = Run(DynamicOffset, c.c);
    EXPECT_NEAR(engine.dblOffsetDist, c.dist, 1e-9) << c.name;
    EXPECT_EQ(Points(), before) << c.name;  // the copy the command holds is only read
    // In Snap mode the distance comes from the cursor alone, so the box must keep its text.
    if (!c.typed) {
      EXPECT_EQ(BoxText(), textBefore) << c.name;
    } else if (!*c.typed) {
      // The box is offered the distance without its sign: for the ellipse with the cursor at (10,
      // 0) it holds 10 while dblOffsetDist is -10.
      EXPECT_EQ(distance->FirstValue(), std::abs(c.dist)) << c.name;  // offered towards the point
    }
    // Recorded after the run, because the caption is read from the box, and in the free mode the
    // run itself has just put the rounded value there.
    const auto want = Recorded([&] {
      c.copy(*canvas);
      if (!c.dimension.empty()) {
        const auto& d = c.dimension;
        // The third point repeats the second, so the dimension line passes through the end of the
        // measured distance. The angle -1 stands for an aligned dimension.
        Dim(entLinearDim, {d[0], d[1], d[2], d[3], d[2], d[3]}, -1, distance->GetFirstValueDimText());
      }
    });
    EXPECT_TRUE(SameDrawing(drawn, want)) << c.name;
    // Guards against a match of two empty drawings, since every row of this table has a copy to
    // show.
    EXPECT_FALSE(drawn.empty()) << c.name;
  }
}

TEST_F(OffsetPreview, AnOffsetThatLeavesNoCurveDrawsNothing) {
  // The distance is still stored when nothing can be drawn. A cursor at the centre gives |0 - 10|
  // = 10 and leaves radius 0; a typed 15 leaves 10 - 15 = -5; the ellipse with -25 leaves 20 - 25
  // = -5. The flat ellipse has its P5 on the major axis, so there is no similar ellipse through
  // the cursor and the distance is 0.
  const OffsetCase cases[] = {
      {"circle, cursor at the centre", entCircle, kCircle, nullptr, {0, 0}, 10, nullptr, {}},
      {"circle, typed past the centre", entCircle, kCircle, "15", {0, 4}, 15, nullptr, {}},
      {"arc, typed to the centre", entArc, kArc, "10", {3, 3}, 10, nullptr, {}},
      {"ellipse, cursor at the centre", entEllipse, kEllipse, nullptr, {0, 0}, -20, nullptr, {}},
      {"ellipse, typed past the centre", entEllipse, kEllipse, "-25", {30, 0}, -25, nullptr, {}},
      {"flat ellipse", entEllipse, {0, 0, 20, 0, 20, 0, 20, 0, 10, 0}, nullptr, {5, 5}, 0, nullptr, {}},
  };
  for (const OffsetCase& c : cases) {
    Pick(c.type, c.points);
    Mode(c.typed);
    // Empty means the dimension is left out too, also in the rows with a typed distance.
    EXPECT_TRUE(Run(DynamicOffset, c.c).empty()) << c.name;
    EXPECT_NEAR(engine.dblOffsetDist, c.dist, 1e-9) << c.name;
  }
}

// No Pick comes first, so there is no source entity. The call has to raise instead of returning
// quietly with nothing drawn.
TEST_F(OffsetPreview, WithoutAPickedCopyItRaises) {
  double x = 1, y = 2;
  EXPECT_THROW(DynamicOffset(x, y), platform::Error);
}

}  // namespace
}  // namespace previewtest
