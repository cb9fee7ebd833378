// Trim/extend preview: the line from its fixed end to the effective point's foot, the arc
// with its moving end at the point's direction (trim inside the sweep, extension outside,
// a full circle opened), the typed change of length with its annotation dimension, the
// engine state left as the pick wrote it, and trims that leave no sweep.
#include <functional>

#include "previews/trimPreview.h"
#include "tests/previews/distanceFixture.h"

namespace previewtest {
namespace {

using modDynamics::DynamicTrimExtend;

constexpr double kR = 10;

Pt At(double degrees) { return Polar({0, 0}, degrees, kR); }
double Rad(double degrees) { return degrees * modCalcs::DegToRad(); }
// The point of the circle at the direction of P3 (90 degrees) turned by a (radians).
Pt AtRad(double radians) { return {kR * std::cos(radians), kR * std::sin(radians)}; }

class TrimPreview : public DistancePreviewTest {
 public:  // the case tables call these
  // The line P1-P2 picked near the end that moves (1: P1, 2: P2).
  void PickLine(Pt p1, Pt p2, int16_t end) {
    engine.objTrimEntity = Make(entLine, {p1.x, p1.y, p2.x, p2.y});
    engine.intTrimEnd = end;
    engine.varCmdPoint1 = end == 1 ? Point{p1.x, p1.y, 0} : Point{p2.x, p2.y, 0};
    engine.varCmdPoint2 = end == 1 ? Point{p2.x, p2.y, 0} : Point{p1.x, p1.y, 0};
  }
  // The arc about the origin from start to end, radius kR, picked near the end that moves;
  // a full circle always moves its end.
  void PickArc(Pt start, Pt end, int16_t moving) {
    engine.objTrimEntity = Make(entArc, {0, 0, start.x, start.y, end.x, end.y});
    engine.varArcCentre = {0, 0, 0};
    engine.intTrimEnd = moving;
    const Point s{start.x, start.y, 0}, e{end.x, end.y, 0};
    engine.varCmdPoint1 = moving == 1 ? s : e;
    engine.varCmdPoint2 = moving == 1 ? e : s;
  }
  void QuarterArc(int16_t moving) { PickArc(At(0), At(90), moving); }
  void FullCircle() { PickArc(At(0), At(0), 2); }

  // What the pick left, which the preview must not change.
  std::vector<double> PickState() {
    const clsDrgEntity& e = *engine.objTrimEntity;
    return {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y, engine.varCmdPoint1[0],
            engine.varCmdPoint1[1], engine.varCmdPoint2[0], engine.varCmdPoint2[1], engine.varArcCentre[0],
            engine.varArcCentre[1], double(engine.intTrimEnd)};
  }
  double G() { return ViewWidth() / 15; }
  void LinearNote(Pt m, Pt f, Pt q) {
    Dim(entLinearDim, {m.x, m.y, f.x, f.y, q.x, q.y}, -1, distance->GetFirstValueDimText());
  }
  void AngularNote(Pt from, Pt to, Pt x) {
    const Pt p4 = Polar({0, 0}, std::atan2(x.y, x.x) / modCalcs::DegToRad(), kR + G());
    Dim(entAngularDim, {0, 0, from.x, from.y, to.x, to.y, p4.x, p4.y}, 0, distance->GetFirstValueDimText());
  }
};

struct TrimCase {
  const char* name;
  std::function<void(TrimPreview&)> pick;
  const char* typed;
  Pt c;
  std::function<void(TrimPreview&, ctlDrawing&)> want;  // null: nothing drawn
};

void LineTo(ctlDrawing& cv, Pt s, Pt f) { cv.DrawDynamicLine(s.x, s.y, f.x, f.y); }
void ArcOf(ctlDrawing& cv, Pt s, Pt e) { cv.DrawDynamicArc(0, 0, s.x, s.y, e.x, e.y); }

TEST_F(TrimPreview, LinesAndArcsInEveryCase) {
  auto line = [](int16_t end) { return [end](TrimPreview& t) { t.PickLine({0, 0}, {100, 0}, end); }; };
  auto quarter = [](int16_t end) { return [end](TrimPreview& t) { t.QuarterArc(end); }; };
  auto full = [](TrimPreview& t) { t.FullCircle(); };
  const Pt o{0, 0};
  const TrimCase cases[] = {
      // Lines in Snap mode: from the fixed end to the foot.
      {"line, extended", line(2), nullptr, {150, 30}, [o](TrimPreview&, ctlDrawing& cv) { LineTo(cv, o, {150, 0}); }},
      {"line, trimmed", line(2), nullptr, {40, -5}, [o](TrimPreview&, ctlDrawing& cv) { LineTo(cv, o, {40, 0}); }},
      {"line, past the fixed end", line(2), nullptr, {-20, 7},
       [o](TrimPreview&, ctlDrawing& cv) { LineTo(cv, o, {-20, 0}); }},
      {"line, foot at the moving end", line(2), nullptr, {100, 5},
       [o](TrimPreview&, ctlDrawing& cv) { LineTo(cv, o, {100, 0}); }},
      {"line, first end moves", line(1), nullptr, {-30, 2},
       [](TrimPreview&, ctlDrawing& cv) { LineTo(cv, {100, 0}, {-30, 0}); }},
      // Lines typed: the change of length from the moving end, its dimension beside the line.
      {"line, typed 10 lengthens", line(2), "10", {40, -5},
       [o](TrimPreview& t, ctlDrawing& cv) {
         t.LinearNote({100, 0}, {110, 0}, {105, -t.G()});
         LineTo(cv, o, {110, 0});
       }},
      {"line, typed -10 shortens", line(2), "-10", {150, 5},
       [o](TrimPreview& t, ctlDrawing& cv) {
         t.LinearNote({100, 0}, {90, 0}, {95, -t.G()});
         LineTo(cv, o, {90, 0});
       }},
      {"line, free: the rounded change", line(2), "", {107.6, 3},
       [o](TrimPreview& t, ctlDrawing& cv) {
         t.LinearNote({100, 0}, {108, 0}, {104, -t.G()});
         LineTo(cv, o, {108, 0});
       }},
      {"line, typed 0: the picked line, no dimension", line(2), "0", {150, 5},
       [o](TrimPreview&, ctlDrawing& cv) { LineTo(cv, o, {100, 0}); }},
      // Arcs in Snap mode.
      {"arc end, inside: trimmed", quarter(2), nullptr, Polar(o, 45, 4),
       [](TrimPreview&, ctlDrawing& cv) { ArcOf(cv, At(0), At(45)); }},
      {"arc end, outside: extended", quarter(2), nullptr, Polar(o, 120, 30),
       [](TrimPreview&, ctlDrawing& cv) { ArcOf(cv, At(0), At(120)); }},
      {"arc end, at the end itself: a whole turn, the picked arc", quarter(2), nullptr, {0, 5},
       [](TrimPreview&, ctlDrawing& cv) { ArcOf(cv, At(0), At(90)); }},
      {"arc end, cursor at the centre: direction 0", quarter(2), nullptr, o,
       [](TrimPreview&, ctlDrawing& cv) { ArcOf(cv, At(0), At(0)); }},
      {"arc start, outside: extended back", quarter(1), nullptr, Polar(o, 300, 3),
       [](TrimPreview&, ctlDrawing& cv) { ArcOf(cv, At(300), At(90)); }},
      {"arc start, inside: trimmed", quarter(1), nullptr, Polar(o, 45, 20),
       [](TrimPreview&, ctlDrawing& cv) { ArcOf(cv, At(45), At(90)); }},
      {"full circle opened to the direction", full, nullptr, Polar(o, 90, 2),
       [](TrimPreview&, ctlDrawing& cv) { ArcOf(cv, At(0), At(90)); }},
      {"full circle, at its start: whole", full, nullptr, {20, 0},
       [](TrimPreview&, ctlDrawing& cv) { ArcOf(cv, At(0), At(0)); }},
      // Arcs typed: an arc length along the circle, the angular dimension over the change.
      {"arc end, typed -5 shortens", quarter(2), "-5", Polar(o, 150, 5),
       [](TrimPreview& t, ctlDrawing& cv) {
         const Pt x = AtRad(Rad(90) - 0.5);
         t.AngularNote(x, At(90), x);
         ArcOf(cv, At(0), x);
       }},
      {"arc end, typed 5 lengthens", quarter(2), "5", Polar(o, 45, 5),
       [](TrimPreview& t, ctlDrawing& cv) {
         const Pt x = AtRad(Rad(90) + 0.5);
         t.AngularNote(At(90), x, x);
         ArcOf(cv, At(0), x);
       }},
      {"arc start, typed 5 lengthens", quarter(1), "5", Polar(o, 45, 5),
       [](TrimPreview& t, ctlDrawing& cv) {
         const Pt x = AtRad(-0.5);
         t.AngularNote(x, At(0), x);
         ArcOf(cv, x, At(90));
       }},
      {"arc start, typed -5 shortens", quarter(1), "-5", Polar(o, 300, 5),
       [](TrimPreview& t, ctlDrawing& cv) {
         const Pt x = AtRad(0.5);
         t.AngularNote(At(0), x, x);
         ArcOf(cv, x, At(90));
       }},
      {"arc end, free: the rounded arc length", quarter(2), "", Polar(o, 45, 5),
       [](TrimPreview& t, ctlDrawing& cv) {
         const Pt x = AtRad(Rad(90) - 0.8);
         t.AngularNote(x, At(90), x);
         ArcOf(cv, At(0), x);
       }},
      {"arc, typed 0: the picked arc, no dimension", quarter(2), "0", Polar(o, 45, 5),
       [](TrimPreview&, ctlDrawing& cv) { ArcOf(cv, At(0), At(90)); }},
      {"full circle, typed -5: removed clockwise from the start", full, "-5", Polar(o, 90, 5),
       [](TrimPreview& t, ctlDrawing& cv) {
         const Pt x = AtRad(-0.5);
         t.AngularNote(x, At(0), x);
         ArcOf(cv, At(0), x);
       }},
  };
  for (const TrimCase& c : cases) {
    c.pick(*this);
    Mode(c.typed);
    const std::string textBefore = BoxText();
    const auto before = PickState();
    const auto drawn = Run(DynamicTrimExtend, c.c);
    EXPECT_EQ(PickState(), before) << c.name;
    if (!c.typed) {
      EXPECT_EQ(BoxText(), textBefore) << c.name;
    }
    EXPECT_TRUE(SameDrawing(drawn, Recorded([&] { c.want(*this, *canvas); }))) << c.name;
    EXPECT_FALSE(drawn.empty()) << c.name;
  }
  // The free box was offered the rounded change.
  QuarterArc(2);
  TypedFree();
  Run(DynamicTrimExtend, Polar(o, 45, 5));
  EXPECT_EQ(distance->FirstValue(), -8);
}

TEST_F(TrimPreview, ATrimThatLeavesNoSweepDrawsNothing) {
  const TrimCase cases[] = {
      {"arc end, typed past the start", [](TrimPreview& t) { t.QuarterArc(2); }, "-20", {5, 5}, nullptr},
      {"arc start, typed to the end", [](TrimPreview& t) { t.QuarterArc(1); }, "-15.7079632679", {5, 5}, nullptr},
      {"full circle, typed all of it", [](TrimPreview& t) { t.FullCircle(); }, "-62.8318530718", {5, 5}, nullptr},
      {"arc of no radius", [](TrimPreview& t) { t.PickArc({0, 0}, {0, 0}, 2); }, nullptr, {5, 5}, nullptr},
  };
  for (const TrimCase& c : cases) {
    c.pick(*this);
    Mode(c.typed);
    EXPECT_TRUE(Run(DynamicTrimExtend, c.c).empty()) << c.name;
  }
}

TEST_F(TrimPreview, WithoutAPickedEntityItRaises) {
  double x = 1, y = 2;
  EXPECT_THROW(DynamicTrimExtend(x, y), platform::Error);
}

}  // namespace
}  // namespace previewtest
