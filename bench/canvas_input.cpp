// Mouse moves on the canvas through real Qt events, side by side with the engine's own
// calls for the same work:
// - snap search and grip hover of one move over 100,000 entities (each with two snaps and
//   two grips, 10 selected) against the engine's crossing search of the same snap box;
// - one move with a rubber line running over 1,000 and over 100,000 entities, with no
//   selection and with a tenth of the drawing selected (the cost must not grow with the
//   drawing);
// - a window selection of 10,000 of 100,000 entities shown highlighted and cleared again,
//   against EntityWindow + HiliteHash + HashRedraw + ClearEntityHash on the same list;
// - a grip drag of a 10,000-segment cursor-dynamic list per move against the engine's
//   EraseDynRedraw + StartDynRedraw of that list.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QMouseEvent>
#include <cstdio>
#include <memory>
#include <random>

#include "bench/inputScene.h"
#include "bench/offscreenApp.h"

namespace {

constexpr int kWidth = 1200, kHeight = 900;

QApplication& App() { return benchsupport::OffscreenApp(); }

// A canvas with the input drawing of n entities (bench/inputScene.h).
struct Scene {
  std::unique_ptr<ctlDrawing> canvas;
  IDisplayList* list = nullptr;
  int n = 0;
  int cols = 0;
  double cell = 0;
};

std::unique_ptr<Scene> MakeScene(int n) {
  App();
  if (!canvastest::RegisterVyntra()) return nullptr;
  auto s = std::make_unique<Scene>();
  s->n = n;
  s->canvas = std::make_unique<ctlDrawing>();
  s->canvas->resize(kWidth, kHeight);
  s->canvas->show();
  QApplication::processEvents();
  const benchsupport::SceneShape shape = benchsupport::FillScene(*s->canvas, n, kWidth, kHeight);
  s->list = Access::Lists(*s->canvas).objMainList.get();
  s->cols = shape.cols;
  s->cell = shape.cell;
  return s;
}

using benchsupport::Send;

Scene& Big() {
  static std::unique_ptr<Scene> s = MakeScene(100000);
  return *s;
}
Scene& Small() {
  static std::unique_ptr<Scene> s = MakeScene(1000);
  return *s;
}

void BM_SnapAndHoverMove(benchmark::State& state) {
  Scene& s = Big();
  ctlDrawing& c = *s.canvas;
  c.EnableSnaps(true);
  auto ten = std::make_shared<EntityIdCollection>();
  for (int i = 1; i <= 10; ++i) ten->Add(i * 997);
  c.ClearSelection();
  c.AddGroupToSelection(ten);
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> px(20, kWidth - 20), py(20, kHeight - 20);
  for (auto _ : state) Send(c, QEvent::MouseMove, QPointF(px(rng), py(rng)));
  c.EnableSnaps(false);
  c.ClearSelection();
}

// The engine alone: the crossing search of the same 6 snap sizes box at the same points.
void BM_EngineSnapBoxSearch(benchmark::State& state) {
  Scene& s = Big();
  ctlDrawing& c = *s.canvas;
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> px(20, kWidth - 20), py(20, kHeight - 20);
  std::uint8_t none[1] = {0};
  const double h = 3 * c.SnapSize();
  for (auto _ : state) {
    const double x = px(rng), y = kHeight - py(rng);
    s.list->EntityCrossBox(Access::L(c, x - h), Access::L(c, y - h), Access::L(c, x + h), Access::L(c, y + h), 0, 0,
                           none, 0);
  }
  s.list->ClearEntityHash();
}

// Arg 0: the drawing's size; arg 1: 1 when every tenth entity is selected while the band
// runs (a selection that grows with the drawing: the unfavourable case).
void BM_RubberLineMove(benchmark::State& state) {
  Scene& s = state.range(0) == 1000 ? Small() : Big();
  ctlDrawing& c = *s.canvas;
  c.ClearSelection();
  if (state.range(1) != 0) {
    auto tenth = std::make_shared<EntityIdCollection>();
    for (int id = 10; id <= s.n; id += 10) tenth->Add(id);
    c.AddGroupToSelection(tenth);
  }
  c.StartDynamicLine(false, 50, 50);
  int k = 0;
  for (auto _ : state) {
    ++k;
    // Inside the populated block of either drawing (world 10..90).
    Send(c, QEvent::MouseMove, QPointF(10 + (k % 80), kHeight - 10 - (k * 7 % 80)));
  }
  c.EndDynamics();
  state.counters["selected"] = double(c.GetSelection()->Count());
  c.ClearSelection();
}

void BM_WindowSelectHighlightClear(benchmark::State& state) {
  Scene& s = Big();
  ctlDrawing& c = *s.canvas;
  c.MaxNoGrips(100);
  // A window over the lower tenth of the rows: 10% of the entities.
  const double top = kHeight - 0.1 * (s.n / s.cols) * s.cell;
  long selected = 0;
  for (auto _ : state) {
    Send(c, QEvent::MouseMove, QPointF(-1, kHeight + 1));
    Send(c, QEvent::MouseButtonPress, QPointF(-1, kHeight + 1), Qt::LeftButton, Qt::LeftButton);
    Send(c, QEvent::MouseMove, QPointF(kWidth + 1, top), Qt::NoButton, Qt::LeftButton);
    Send(c, QEvent::MouseButtonRelease, QPointF(kWidth + 1, top), Qt::LeftButton);
    selected = c.GetSelection()->Count();
    c.ClearSelection();
  }
  state.counters["selected"] = double(selected);
}

void BM_EngineWindowHighlightClear(benchmark::State& state) {
  Scene& s = Big();
  ctlDrawing& c = *s.canvas;
  const auto& v = Access::View(c);
  const auto& o = v.origin;
  const double top = 0.1 * (s.n / s.cols) * s.cell;
  std::uint8_t none[1] = {0};
  const std::intptr_t dc = Access::DC(c);
  gdi::RECT rc = v.rcDrawArea;
  for (auto _ : state) {
    s.list->EntityWindow(Access::L(c, -1), Access::L(c, -1), Access::L(c, kWidth + 1), Access::L(c, top), 0, 0, none,
                         0);
    s.list->HiliteHash(com::VARIANT_TRUE);
    s.list->HashRedraw(dc, &rc, o.orgX, o.orgY, o.div, com::VARIANT_FALSE);
    s.list->HiliteHash(com::VARIANT_FALSE);
    s.list->HashRedraw(dc, &rc, o.orgX, o.orgY, o.div, com::VARIANT_FALSE);
    s.list->ClearEntityHash();
  }
}

// A cursor-dynamic list of 10,000 segments dragged along.
void BM_CursorDynamicDrag(benchmark::State& state) {
  Scene& s = Small();
  ctlDrawing& c = *s.canvas;
  c.StartDynamics();
  for (int i = 0; i < 10000; ++i) c.DrawCursorDynamicLine(i % 100, i / 100, i % 100 + 3, i / 100 + 2);
  c.ShowDynamics();
  int k = 0;
  for (auto _ : state) {
    ++k;
    Send(c, QEvent::MouseMove, QPointF(300 + (k % 400), 200 + (k % 300)));
  }
  c.EndDynamics();
}

void BM_EngineDynRedrawPair(benchmark::State& state) {
  Scene& s = Small();
  ctlDrawing& c = *s.canvas;
  c.StartDynamics();
  for (int i = 0; i < 10000; ++i) c.DrawCursorDynamicLine(i % 100, i / 100, i % 100 + 3, i / 100 + 2);
  IDisplayList* list = Access::Lists(c).objCursorDynamicList.get();
  const auto& v = Access::View(c);
  const auto& o = v.origin;
  gdi::RECT rc = v.rcDrawArea;
  const std::intptr_t dc = Access::DC(c);
  int k = 0, px = Access::L(c, 300), py = Access::L(c, 300);
  list->StartDynRedraw(dc, &rc, o.orgX, o.orgY, o.div, px, py);
  for (auto _ : state) {
    ++k;
    const int nx = Access::L(c, 300 + (k % 400)), ny = Access::L(c, 700 - (k % 300));
    list->EraseDynRedraw(dc, &rc, o.orgX, o.orgY, o.div, nx, ny);
    list->StartDynRedraw(dc, &rc, o.orgX, o.orgY, o.div, px, py);
    px = nx, py = ny;
  }
  c.EndDynamics();
}

}  // namespace

BENCHMARK(BM_SnapAndHoverMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSnapBoxSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberLineMove)->ArgsProduct({{1000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowSelectHighlightClear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineWindowHighlightClear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CursorDynamicDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDynRedrawPair)->Unit(benchmark::kMillisecond);
