// One mouse move with the intersection snap on, through the main window (the canvas's snap
// search, the engine's answer to its SnapCalc, the marker), near curves lying on each other:
//  - BM_EllipsesSnapMove, arg scene: 0 80 copies of one ellipse at one place (what Copy or
//    Paste in place, an array or a mirror leave); 1 40 copies and 40 copies of a slightly
//    moved one (two crossings a pair: every chord is looked at); 2 a
//    40-item polar array of ellipses at its centre, where all of them meet; 3 40 copies;
//    4 80 ellipses, each a hair from the last, so that no two pairs are alike and each pair's
//    chords are all looked at (the unfavourable case); 5 2,000 such (a search cut short by
//    its time);
//    arg command: 0 none, 1 the Circle command before its centre, 2 the Circle command with
//    its centre placed (rubber circle and perpendicular and tangent points too);
//  - BM_MixSnapMove, arg n: the thirds mix of bench/mixDrawings.py (lines, circles, arcs) of
//    n entities zoomed to its extents, the cursor on its densest spot.
// The goal: one move at most 30 ms (max_ms is the slowest move of the run, first3_ms the first
// three moves after the open, which wait for the snaps to be filed).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "bench/inputScene.h"
#include "bench/mixDrawings.h"
#include "bench/sideBySide.h"
#include "bench/tempFolder.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "model/clsJobData.h"
#include "tests/canvas/canvasAccess.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kPi = std::numbers::pi;

struct Ellipse {
  double cx, cy, ax, ay, bx, by;  // centre, axis point, minor-axis point
};

// The whole ellipse of semi-axes a and b about (cx, cy), its axis turned by t.
Ellipse Turned(double cx, double cy, double a, double b, double t) {
  return {cx, cy, cx + a * std::cos(t), cy + a * std::sin(t), cx - b * std::sin(t), cy + b * std::cos(t)};
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

// A drawing file of whole ellipses (start and end at the axis point).
std::string Write(const std::string& name, const std::vector<Ellipse>& ellipses) {
  static const benchsupport::TempFolder folder("kv_bench_ellipses");
  const std::string path = folder.path() + "/" + name + ".klv";
  std::ofstream out(path);
  out << "<Kelvaro Version=\"1.0\"><Drawing><SheetSize>A3</SheetSize></Drawing><Entities>";
  for (const Ellipse& e : ellipses) {
    auto point = [&](int k, double x, double y) {
      out << " Point" << k << "_x=\"" << Number(x) << "\" Point" << k << "_y=\"" << Number(y) << "\"";
    };
    out << "<Entity EntityType=\"3005\"";
    point(1, e.cx, e.cy);
    out << " Colour=\"7\" LineStyle=\"0\"";
    point(2, e.ax, e.ay);
    point(3, e.ax, e.ay);
    point(4, e.ax, e.ay);
    point(5, e.bx, e.by);
    out << "/>";
  }
  out << "</Entities></Kelvaro>";
  return out ? path : std::string();
}

struct Scene {
  std::string path;
  double x, y;  // the cursor's spot (world)
};

Scene MakeScene(int which) {
  std::vector<Ellipse> e;
  switch (which) {
    case 0:
    case 3:
      for (int i = 0; i < (which == 0 ? 80 : 40); ++i) e.push_back(Turned(200, 150, 100, 50, 0.3));
      break;
    case 1:
      for (int i = 0; i < 40; ++i) e.push_back(Turned(200, 150, 100, 50, 0.3));
      for (int i = 0; i < 40; ++i) e.push_back(Turned(200.2, 150.1, 100, 50, 0.3));
      break;
    case 2:
      // Each item's axis runs from the array's centre (200, 150) through the item's centre.
      for (int i = 0; i < 40; ++i) {
        const double a = 2 * kPi * i / 40;
        e.push_back(Turned(200 + 60 * std::cos(a), 150 + 60 * std::sin(a), 60, 25, a));
      }
      return {Write("polar40", e), 200, 150};
    default:
      // Each a hair from the last: no two pairs alike.
      for (int i = 0; i < (which == 4 ? 80 : 2000); ++i) e.push_back(Turned(200 + 0.005 * i, 150, 100, 50, 0.3));
      break;
  }
  // Near the axis point of the first, where copies find their first crossings.
  const Ellipse& f = e.front();
  const double t = 0.02;
  const double x = f.cx + (f.ax - f.cx) * std::cos(t) + (f.bx - f.cx) * std::sin(t);
  const double y = f.cy + (f.ay - f.cy) * std::cos(t) + (f.by - f.cy) * std::sin(t);
  return {Write("scene" + std::to_string(which), e), x, y};
}

frmMain* Window() {
  static benchsupport::Sides sides = benchsupport::StartSides();
  return sides.window;
}

void Open(frmMain& w, const std::string& path) {
  modDrawing::blnDrawingChanged = false;
  modDrawing::NewDrawing();
  modDrawing::OpenNamedDrawing(path, false);
  w.picDrawing->ZoomExtents();
  w.picDrawing->EnableSnaps(true);
  w.picDrawing->UseIntersectionSnap(true);
  QApplication::processEvents();
}

// Moves around the spot (world x, y), a few pixels each way, timing each move.
void Moves(benchmark::State& state, ctlDrawing& c, double x, double y) {
  float px = 0, py = 0;
  c.GetCursorValuesFromReal(x, y, px, py);
  // The first moves after an open wait for the snaps being filed on another thread: timed
  // apart.
  const auto w0 = Clock::now();
  for (int i = 0; i < 3; ++i) benchsupport::Send(c, QEvent::MouseMove, QPointF(px + i, py));
  state.counters["first3_ms"] = benchsupport::Seconds(Clock::now() - w0) * 1000;
  Clock::duration all{}, slowest{};
  int k = 0, crossings = 0;
  for (auto _ : state) {
    ++k;
    const QPointF p(px + (k % 5) - 2, py + (k * 3 % 5) - 2);
    const auto t0 = Clock::now();
    benchsupport::Send(c, QEvent::MouseMove, p);
    const auto spent = Clock::now() - t0;
    all += spent;
    slowest = std::max(slowest, spent);
    const SnapRef& shown = Access::Marks(c).objShownSnap;
    crossings += shown && shown->strCaption == "Int";
  }
  const double n = double(state.iterations());
  state.counters["move_ms"] = benchsupport::Seconds(all) * 1000 / n;
  state.counters["max_ms"] = benchsupport::Seconds(slowest) * 1000;
  state.counters["int_shown"] = crossings / n;  // the moves that show a crossing
}

void BM_EllipsesSnapMove(benchmark::State& state) {
  frmMain* w = Window();
  if (w == nullptr) return state.SkipWithError("the display-list component could not be registered");
  const Scene scene = MakeScene(static_cast<int>(state.range(0)));
  if (scene.path.empty()) return state.SkipWithError("the drawing could not be written");
  Open(*w, scene.path);
  ctlDrawing& c = *w->picDrawing;
  const int command = static_cast<int>(state.range(1));
  if (command > 0) {
    modDrawing::StartCommand(modDrawing::cmdCircle);
    if (command == 2) {  // the centre placed away from the ellipses
      float px = 0, py = 0;
      c.GetCursorValuesFromReal(200, 40, px, py);
      benchsupport::Send(c, QEvent::MouseButtonPress, QPointF(px, py), Qt::LeftButton, Qt::LeftButton);
      benchsupport::Send(c, QEvent::MouseButtonRelease, QPointF(px, py), Qt::LeftButton);
    }
  }
  Moves(state, c, scene.x, scene.y);
  state.counters["entities"] = double(modDrawing::objJobData->colDrgEntitys.Count());
  state.counters["step"] = modDrawing::engine.intCommandStep;
  modDrawing::CancelCommand();
}
BENCHMARK(BM_EllipsesSnapMove)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 1})
    ->Args({3, 2})
    ->Args({4, 0})
    ->Args({5, 0})
    ->Unit(benchmark::kMillisecond);

// The centre of the square, of the snap search's size, that meets the most entity extents.
void DensestSpot(ctlDrawing& c, const EntityCollection& doc, double& x, double& y) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  c.GetRealValuesFromCursor(0, 0, x0, y0);
  c.GetRealValuesFromCursor(100, 0, x1, y1);
  const double cell = 2 * 3.0 * c.SnapSize() * (x1 - x0) / 100;  // the search's square
  double left = HUGE_VAL, bottom = HUGE_VAL, right = -HUGE_VAL, top = -HUGE_VAL;
  for (const EntityRef& e : doc) {
    left = std::min(left, e->dblLeftExtent), right = std::max(right, e->dblRightExtent);
    bottom = std::min(bottom, e->dblBottomExtent), top = std::max(top, e->dblTopExtent);
  }
  const int cols = static_cast<int>((right - left) / cell) + 1, rows = static_cast<int>((top - bottom) / cell) + 1;
  std::vector<int> count(static_cast<size_t>(cols) * rows, 0);
  for (const EntityRef& e : doc) {
    const int i0 = static_cast<int>((e->dblLeftExtent - left) / cell), i1 = static_cast<int>((e->dblRightExtent - left) / cell);
    const int j0 = static_cast<int>((e->dblBottomExtent - bottom) / cell), j1 = static_cast<int>((e->dblTopExtent - bottom) / cell);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) ++count[static_cast<size_t>(j) * cols + i];
  }
  const size_t best = static_cast<size_t>(std::max_element(count.begin(), count.end()) - count.begin());
  x = left + (double(best % cols) + 0.5) * cell;
  y = bottom + (double(best / cols) + 0.5) * cell;
}

void BM_MixSnapMove(benchmark::State& state) {
  frmMain* w = Window();
  if (w == nullptr) return state.SkipWithError("the display-list component could not be registered");
  const std::string base = benchsupport::MixDrawing(static_cast<int>(state.range(0)), false);
  if (base.empty()) return state.SkipWithError(benchsupport::kMixFailed);
  Open(*w, base + ".klv");
  double x = 0, y = 0;
  DensestSpot(*w->picDrawing, modDrawing::objJobData->colDrgEntitys, x, y);
  Moves(state, *w->picDrawing, x, y);
  state.counters["entities"] = double(modDrawing::objJobData->colDrgEntitys.Count());
}
BENCHMARK(BM_MixSnapMove)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
