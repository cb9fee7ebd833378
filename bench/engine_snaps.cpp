// The intersection snap search of one mouse move over a drawing of 100,000 entities (50,000
// cells each holding a line that crosses a circle), side by side with the plain way: the
// same search over the entities found by walking the whole document for the snap box.
// search_ms is the engine's answer to the canvas's SnapCalc (the entities near the cursor
// come from the display list's search); move_ms the whole mouse move around it.
//
// Arg: pixels per 10-unit cell. 20 shows a part of the drawing (a few entities in the snap
// box); 4 shows all of it at once, so the box holds about a hundred entities and some five
// thousand pairs (the unfavourable case).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>

#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawingEvents.h"
#include "engine/events/snapSearch.h"
#include "model/clsDrgEntity.h"
#include "model/entityTypes.h"
#include "tests/canvas/canvasAccess.h"

namespace {

constexpr int kWidth = 1200, kHeight = 900;
constexpr int kCells = 50000;
constexpr double kCell = 10;

// Answers the canvas's SnapCalc with the engine's search over the document.
struct Sink : ctlDrawingEvents {
  EntityCollection* doc = nullptr;
  long listed = 0;
  long found = 0;
  std::chrono::steady_clock::duration spent{};
  void SnapCalc(double& x, double& y, EntityIds& ids, bool& blnFound, std::int32_t& intSnapType,
                std::string& strCaption, double& xi, double& yi) override {
    const auto t0 = std::chrono::steady_clock::now();
    const snapSearch::Answer a = snapSearch::Search(x, y, *ids, *doc, nullptr);
    spent += std::chrono::steady_clock::now() - t0;
    listed += ids->Count();
    blnFound = a.blnFound;
    intSnapType = a.intSnapType;
    if (a.blnFound) strCaption = a.strCaption, xi = a.point[0], yi = a.point[1], ++found;
  }
};

struct Scene {
  std::unique_ptr<ctlDrawing> canvas;
  EntityCollection doc;
  Sink sink;
  int cols = 0;
};

EntityRef Make(int32_t type, double x1, double y1, double x2, double y2) {
  auto e = std::make_shared<clsDrgEntity>();
  e->intEntityType = type;
  e->dblP1X = x1, e->dblP1Y = y1, e->dblP2X = x2, e->dblP2Y = y2;
  return e;
}

Scene& TheScene() {
  static std::unique_ptr<Scene> scene = [] {
    benchsupport::OffscreenApp();
    auto s = std::make_unique<Scene>();
    if (!canvastest::RegisterVyntra()) return s;
    s->canvas = std::make_unique<ctlDrawing>();
    s->canvas->resize(kWidth, kHeight);
    s->canvas->show();
    QApplication::processEvents();
    s->canvas->InitialiseDisplay();
    s->cols = static_cast<int>(std::ceil(std::sqrt(double(kCells))));
    for (int i = 0; i < kCells; ++i) {
      const double x = (i % s->cols) * kCell, y = (i / s->cols) * kCell;
      for (EntityRef e : {Make(entLine, x + 1, y + 1, x + 9, y + 7), Make(entCircle, x + 5, y + 4, x + 8, y + 4)}) {
        s->doc.Add(e, e->Key());
        e->DrawMeDrawing(*s->canvas, 0, 0, 1);
      }
    }
    s->sink.doc = &s->doc;
    s->canvas->SetEventSink(&s->sink);
    s->canvas->UseIntersectionSnap(true);
    s->canvas->EnableSnaps(true);
    return s;
  }();
  return *scene;
}

void Send(ctlDrawing& c, QPointF p) {
  QWidget* area = c.Drawing();
  QMouseEvent e(QEvent::MouseMove, p, area->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(area, &e);
}

// The entities whose drawn box meets the square of half-size h around (x, y), found by
// walking the whole document, followed by the canvas's 0.
modMisc::EntityIdCollection WalkDocument(const EntityCollection& doc, double x, double y, double h) {
  modMisc::EntityIdCollection ids;
  for (const EntityRef& e : doc)
    if (e->dblRightExtent >= x - h && e->dblLeftExtent <= x + h && e->dblTopExtent >= y - h &&
        e->dblBottomExtent <= y + h)
      ids.Add(e->lngDrawnID);
  ids.Add(0);
  return ids;
}

void BM_IntersectionSnapMove(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.canvas) {
    state.SkipWithError("libVyntra.so is not built");
    return;
  }
  ctlDrawing& c = *s.canvas;
  const double pixelsPerUnit = double(state.range(0)) / kCell;
  c.ZoomWindow(0, 0, static_cast<std::int32_t>(kWidth / pixelsPerUnit),
               static_cast<std::int32_t>(kHeight / pixelsPerUnit));
  const double half = 3.0 * c.SnapSize() / pixelsPerUnit;
  const double drawn = s.cols * kCell * pixelsPerUnit;  // pixels the drawing covers
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> px(10, std::min<double>(kWidth, drawn) - 10),
      py(10, std::min<double>(kHeight, drawn) - 10);
  s.sink.listed = s.sink.found = 0;
  s.sink.spent = {};
  std::chrono::steady_clock::duration move{}, walk{};
  long walked = 0;
  for (auto _ : state) {
    const double x = px(rng), y = py(rng);
    auto t0 = std::chrono::steady_clock::now();
    Send(c, QPointF(x, y));
    auto t1 = std::chrono::steady_clock::now();
    double RealX = 0, RealY = 0;
    c.GetRealValuesFromCursor(float(x), float(y), RealX, RealY);
    const modMisc::EntityIdCollection ids = WalkDocument(s.doc, RealX, RealY, half);
    const snapSearch::Answer a = snapSearch::Search(RealX, RealY, ids, s.doc, nullptr);
    benchmark::DoNotOptimize(a);
    auto t2 = std::chrono::steady_clock::now();
    walked += ids.Count();
    move += t1 - t0;
    walk += t2 - t1;
  }
  // The search as the engine answers the canvas (its entities from the display list's
  // search) beside the plain way (the whole document walked for the same box).
  benchsupport::ReportSideBySide(state, "search", s.sink.spent, "walk", walk);
  const double n = double(state.iterations());
  state.counters["move_ms"] = benchsupport::Seconds(move) * 1000 / n;
  state.counters["listed"] = double(s.sink.listed) / n;
  state.counters["walked"] = double(walked) / n;
  state.counters["found"] = double(s.sink.found) / n;
}

BENCHMARK(BM_IntersectionSnapMove)->Arg(20)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
