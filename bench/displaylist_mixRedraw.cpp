// The engine's layer redraw of the list the program makes of a drawing of the mix
// generator's mixes (lines, circles and arcs in thirds, or a tenth of them texts): the
// drawing is opened once in the main window, its main list exported and recorded record by
// record into an engine list, which is then redrawn into an image of the canvas's size
// through the raster device. One thread against several in bands, side by side in one loop, with the
// whole drawing in view (the open's first paint) and a tenth of it in view.
// Arguments: entities, texts in the mix, view (0: whole, 1: a tenth of the area), threads
// of the banded side (-1: the rule's).
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include "app/frmMain.h"
#include "bench/mixDrawings.h"
#include "bench/offscreenApp.h"
#include "bench/listPalette.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
#include "displaylist/ListEngine.h"
#include "displaylist/bandRedraw.h"
#include "platform/ui/RasterDevice.h"
#include "tests/canvas/canvasAccess.h"
#include "tests/canvas/listExport.h"

namespace {

constexpr int kWidth = 1280, kHeight = 640;
constexpr gdi::RECT kRect{0, 0, kWidth, kHeight};

struct Recorded {
  std::unique_ptr<vyntra::ListEngine> list;
  std::int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
};

// The main list of the opened drawing, one entity per exported polyline.
Recorded Record(const std::vector<canvastest::ListLine>& lines) {
  Recorded r;
  r.list = std::make_unique<vyntra::ListEngine>();
  std::int32_t id = 0;
  for (const canvastest::ListLine& l : lines) {
    r.list->SetColor(static_cast<std::int16_t>(l.colour));
    r.list->SetEntityID(++id, static_cast<std::int16_t>(l.layer));
    for (std::size_t i = 1; i < l.points.size(); ++i)
      r.list->DrawLine(l.points[i - 1].x, l.points[i - 1].y, l.points[i].x, l.points[i].y);
    for (const gdi::POINT& p : l.points) {
      r.minX = std::min(r.minX, p.x), r.maxX = std::max(r.maxX, p.x);
      r.minY = std::min(r.minY, p.y), r.maxY = std::max(r.maxY, p.y);
    }
  }
  return r;
}

// The recorded list of a mix, made on first use.
Recorded* MixList(int entities, bool texts) {
  static std::map<std::pair<int, bool>, Recorded> made;
  auto at = made.find({entities, texts});
  if (at != made.end()) return &at->second;
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) return nullptr;
  const std::string base = benchsupport::MixDrawing(entities, texts);
  if (base.empty()) return nullptr;
  if (!frmMain::exists()) frmMain::instance();
  modDrawing::NewDrawing();
  modDrawing::OpenNamedDrawing(base + ".klv", false);
  canvastest::ListExport out;
  gdi::RECT all{-1000000000, 1000000000, 1000000000, -1000000000};
  IDisplayList* list = ctlDrawingTestAccess::Lists(*frmMain::instance().picDrawing).objMainList.get();
  if (list != nullptr) list->Export(&out, &all, 0, 0, 1);
  modDrawing::NewDrawing();
  if (out.lines.empty()) return nullptr;
  return &made.emplace(std::make_pair(entities, texts), Record(out.lines)).first->second;
}

struct View {
  std::int32_t orgx, orgy, div32;
};

// The extents fitted to the image, or the middle tenth of their area.
View ViewOf(const Recorded& r, bool tenth) {
  const std::int64_t w = std::int64_t(r.maxX) - r.minX + 1, h = std::int64_t(r.maxY) - r.minY + 1;
  std::int64_t div = std::max((w + kWidth - 1) / kWidth, (h + kHeight - 1) / kHeight);
  if (tenth) div = std::max<std::int64_t>(1, div * 316 / 1000);
  const std::int64_t cx = (std::int64_t(r.minX) + r.maxX) / 2, cy = (std::int64_t(r.minY) + r.maxY) / 2;
  return {std::int32_t(cx - div * kWidth / 2), std::int32_t(cy + div * kHeight / 2), std::int32_t(div)};
}

void BM_MixLayerRedraw(benchmark::State& state) {
  Recorded* r = MixList(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (r == nullptr) {
    state.SkipWithError("the mix could not be opened");
    return;
  }
  const View v = ViewOf(*r, state.range(2) != 0);
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  gdi::RasterDevice dc(img);
  gdi::SelectPalette(&dc, benchsupport::ListPalette(), 0);
  gdi::RealizePalette(&dc);
  const std::uint8_t layers[2] = {1, 1};
  auto draw = [&](int threads) {
    img.fill(Qt::white);
    vyntra::RedrawThreads::ForceThreads(threads);
    const auto t0 = std::chrono::steady_clock::now();
    r->list->LayerRedraw(&dc, &kRect, v.orgx, v.orgy, v.div32, layers, 2);
    benchmark::ClobberMemory();
    return std::chrono::steady_clock::now() - t0;
  };
  const int threads = static_cast<int>(state.range(3));
  std::chrono::steady_clock::duration one{}, rule{};
  for (auto _ : state) {
    one += draw(1);
    rule += draw(threads);
  }
  benchsupport::ReportSideBySide(state, "bands", rule, "one", one);
  vyntra::RedrawThreads::ForceThreads(threads);
  state.counters["threads"] = vyntra::RedrawThreads::For(r->list->BlockCount());
  vyntra::RedrawThreads::ForceThreads(-1);
  state.counters["blocks"] = r->list->BlockCount();
}
BENCHMARK(BM_MixLayerRedraw)
    ->ArgsProduct({{100000, 300000}, {0, 1}, {0, 1}, {-1, 8}})
    ->ArgNames({"entities", "texts", "tenth", "threads"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
