// 100,000 mixed entities (70% lines, 10% arcs, 10% circles, 5% texts, 5% linear dimensions)
// drawn through DrawMeDrawing onto the canvas, beside the same geometry sent through the
// canvas's members directly, alternated in one loop on a freshly initialised display.
// range(0): 0 entities grouped by type, 1 types and places shuffled (the unfavourable case).
// range(1): 0 the direct side also registers the same snaps and grips (the same work);
//           1 the direct side calls the drawing members alone (registration counted against
//           the entities).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "kernel/modCalcs.h"
#include "model/clsDrgEntity.h"
#include "tests/canvas/canvasAccess.h"

namespace {

// A multiple of 20 keeps the mix exact: 5,000 rounds of the kinds below give 70,000 lines, 10,000
// arcs, 10,000 circles, 5,000 texts and 5,000 dimensions.
constexpr int kEntities = 100000;

// The fixed seed gives the same geometry on each call, and the shuffle draws from the generator
// only after the last entity is made, so both orders hold the same entities and differ in sequence
// alone.
std::vector<EntityRef> Entities(bool shuffled) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> at(0, 280), len(1, 12), turn(0, 6.283);
  std::vector<EntityRef> out;
  for (int i = 0; i < kEntities; ++i) {
    auto e = std::make_shared<clsDrgEntity>();
    const int kind = i % 20;  // 14 lines, 2 arcs, 2 circles, 1 text, 1 dimension in each 20
    // The declarators are evaluated left to right, so reordering them changes the scene. Half a
    // turn at most is added to a, which keeps an arc's sweep below about 3.14 radians.
    const double x = at(rng), y = at(rng) * 0.7, r = len(rng), a = turn(rng), b = a + turn(rng) / 2;
    e->dblP1X = x, e->dblP1Y = y;
    e->dblP2X = x + r * std::cos(a), e->dblP2Y = y + r * std::sin(a);
    e->intColour = int16_t(1 + i % 15);
    if (kind < 14) {
      e->intEntityType = entLine;
    } else if (kind < 16) {
      e->intEntityType = entArc;
      // The same r and centre as the second point, so an arc runs about P1 from P2 to P3.
      e->dblP3X = x + r * std::cos(b), e->dblP3Y = y + r * std::sin(b);
    } else if (kind < 18) {
      e->intEntityType = entCircle;
    } else if (kind == 18) {
      e->intEntityType = entText;
      // Texts occur at i = 18, 38, 58 and so on, so only five strings arise: A18, A38, A58, A78
      // and A98.
      e->strText = "A" + std::to_string(i % 100);
    } else {
      e->intEntityType = entLinearDim;
      e->dblP3X = x, e->dblP3Y = y + 5;
      e->dblRotation = -1;
    }
    out.push_back(std::move(e));
  }
  if (shuffled) {
    std::shuffle(out.begin(), out.end(), rng);
  } else {
    // Stable, so within a type the entities keep the order they were made in.
    std::stable_sort(out.begin(), out.end(), [](const EntityRef& p, const EntityRef& q) {
      return p->intEntityType < q->intEntityType;
    });
  }
  return out;
}

// The same geometry through the canvas's members: what each entity hands over.
void Direct(ctlDrawing& cv, const clsDrgEntity& e, bool registration) {
  // The drawing calls need these four arguments; nothing here reads them afterwards.
  double l, r, b, t;
  const int32_t id = e.lngDrawnID;
  // Does nothing in the bare case, so the switch below serves both. Only the centre snap passes
  // false for own.
  auto snap = [&](int32_t n, double x, double y, int32_t type, const char* caption, bool own = true) {
    if (registration) cv.AddSnap(id, n, x, y, type, caption, own);
  };
  // A move grip is sent as 6 and 1, a point grip as 7 and 5.
  auto grip = [&](int32_t n, double x, double y, bool move) {
    if (registration) cv.AddGrip(id, n, x, y, move ? 6 : 7, move ? 1 : 5, true);
  };
  switch (e.intEntityType) {
    case entLine: {
      const double mx = (e.dblP1X + e.dblP2X) * 0.5, my = (e.dblP1Y + e.dblP2Y) * 0.5;
      cv.DrawLine(id, e.intColour, 0, 0, e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, l, r, b, t);
      snap(1, e.dblP1X, e.dblP1Y, 1, "End");
      snap(2, e.dblP2X, e.dblP2Y, 1, "End");
      snap(3, mx, my, 5, "Mid");
      grip(1, e.dblP1X, e.dblP1Y, false);
      grip(2, e.dblP2X, e.dblP2Y, false);
      grip(3, mx, my, true);
      break;
    }
    case entArc:
    case entCircle: {
      const bool arc = e.intEntityType == entArc;
      // A circle has no third point of its own: its start is passed again as its end.
      const double ex = arc ? e.dblP3X : e.dblP2X, ey = arc ? e.dblP3Y : e.dblP2Y;
      const double rad = std::hypot(e.dblP2X - e.dblP1X, e.dblP2Y - e.dblP1Y);
      cv.DrawArc(id, e.intColour, 0, 0, e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, ex, ey, l, r, b, t);
      snap(1, e.dblP1X, e.dblP1Y, 2, "Cen", false);
      if (arc) {
        snap(2, e.dblP2X, e.dblP2Y, 1, "End");
        snap(3, ex, ey, 1, "End");
      }
      // Offsets from the centre in the order right, top, left, bottom.
      const double qx[] = {rad, 0, -rad, 0}, qy[] = {0, rad, 0, -rad};
      // The snap number follows the quadrant, not the count registered: an arc that contains only
      // its top point (i = 1) registers number 5, while a circle uses 2 to 5.
      for (int i = 0; i < 4; ++i)
        if (!arc || modCalcs::QelPointInSeg({e.dblP2X, e.dblP2Y, 0}, {e.dblP1X, e.dblP1Y, 0}, {ex, ey, 0},
                                            {e.dblP1X + qx[i], e.dblP1Y + qy[i], 0}))
          snap((arc ? 4 : 2) + i, e.dblP1X + qx[i], e.dblP1Y + qy[i], 4, "Quad");
      grip(1, e.dblP1X, e.dblP1Y, true);
      grip(2, e.dblP2X, e.dblP2Y, false);
      if (arc) grip(3, ex, ey, false);
      break;
    }
    case entText:
      cv.DrawText(id, e.intColour, 0, e.dblP1X, e.dblP1Y, e.strFont, e.dblHeight, 400, 0, e.dblHeight, 0, 0, 2,
                  e.strText, l, r, b, t);
      snap(1, e.dblP1X, e.dblP1Y, 1, "Ins");
      grip(1, e.dblP1X, e.dblP1Y, true);
      break;
    case entLinearDim: {
      cv.DrawLinearDimension(id, 0, e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y, -1, true, true, 3, 3,
                             3, 2, 3.5, 2, e.intColour, e.strFont, 0, 0, "", "", "", true, true, true, l, r, b, t);
      // The arrow points serve only the snaps, so the bare case does not pay for working them out.
      if (registration) {
        Point p{}, q{};
        cv.GetLinearDimensionArrowPoints(e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y, -1, p, q);
        snap(1, p[0], p[1], 1, "End");
        snap(2, q[0], q[1], 1, "End");
      }
      grip(1, e.dblP1X, e.dblP1Y, false);
      grip(2, e.dblP2X, e.dblP2Y, false);
      grip(3, e.dblP3X, e.dblP3Y, false);
      break;
    }
    default: break;
  }
}

// The application object has to exist before the canvas, which is a widget. An untimed pass over
// the entities precedes the loop, so first-draw work falls outside both sums.
void DrawMixedEntities(benchmark::State& state) {
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) return state.SkipWithError("libVyntra.so could not be registered");
  ctlDrawing canvas;
  canvas.resize(1200, 900);
  canvas.InitialiseDisplay();
  const auto entities = Entities(state.range(0) != 0);
  const bool registration = state.range(1) == 0;
  for (const EntityRef& e : entities) e->DrawMeDrawing(canvas, 0, 0, 1);  // the arcs' ends settle, glyphs outlined
  std::chrono::steady_clock::duration entityTime{}, directTime{};
  for (auto _ : state) {
    // Each side starts from a newly initialised display, and both resets stay outside the clock
    // readings.
    canvas.InitialiseDisplay();
    const auto t0 = std::chrono::steady_clock::now();
    for (const EntityRef& e : entities) e->DrawMeDrawing(canvas, 0, 0, 1);
    const auto t1 = std::chrono::steady_clock::now();
    canvas.InitialiseDisplay();
    const auto t2 = std::chrono::steady_clock::now();
    for (const EntityRef& e : entities) Direct(canvas, *e, registration);
    const auto t3 = std::chrono::steady_clock::now();
    // Summed by hand because the benchmark's own time spans both sides and the resets.
    entityTime += t1 - t0;
    directTime += t3 - t2;
  }
  benchsupport::ReportSideBySide(state, "entity", entityTime, "direct", directTime);
  // Uses the entity side's sum alone: 4 iterations make 400,000 entities divided by its seconds.
  state.counters["entities_per_s"] =
      kEntities * double(state.iterations()) / benchsupport::Seconds(entityTime);
}

}  // namespace

// The product gives four runs, each order with and without registration on the direct side.
BENCHMARK(DrawMixedEntities)
    ->ArgNames({"shuffled", "bare"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->UseRealTime();
