// Recording through the canvas's drawing members beside the engine alone: 100,000 lines
// through DrawLine (pen, id, conversion to list units) against the engine's own SetColor,
// SetEntityID and DrawLine of the same segments into a list of the same kind, alternated
// in one loop; the same against bare DrawLine calls (the unfavourable case); and DrawText
// of a 10-character caption once its glyphs are outlined (beside the engine recording the
// same segments), and on a fresh canvas.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "canvas/textOutlines.h"
#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "tests/canvas/canvasAccess.h"

namespace {

constexpr int kLines = 100000;

QApplication& App() { return benchsupport::OffscreenApp(); }

struct Segment {
  double x1, y1, x2, y2;
};

std::vector<Segment> Segments(bool shuffled) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> at(0, 290);
  std::vector<Segment> out;
  for (int i = 0; i < kLines; ++i) {
    if (shuffled) {
      out.push_back({at(rng), at(rng) * 0.7, at(rng), at(rng) * 0.7});
    } else {
      const double y = (i % 1000) * 0.2, x = (i / 1000) * 2.9;
      out.push_back({x, y, x + 2.5, y});
    }
  }
  return out;
}

std::unique_ptr<ctlDrawing> Canvas() {
  App();
  if (!canvastest::RegisterVyntra()) return nullptr;
  auto c = std::make_unique<ctlDrawing>();
  c->resize(1200, 900);
  c->InitialiseDisplay();
  return c;
}

// range(0): 0 ordered, 1 random; range(1): engine side with pen and id (0) or bare DrawLine (1).
void DrawLineRatio(benchmark::State& state) {
  auto canvas = Canvas();
  if (!canvas) return state.SkipWithError("libVyntra.so could not be registered");
  const auto segs = Segments(state.range(0) != 0);
  const bool bare = state.range(1) != 0;
  std::vector<std::array<std::int32_t, 4>> listUnits;
  for (const Segment& s : segs)
    listUnits.push_back({ctlDrawingTestAccess::L(*canvas, s.x1), ctlDrawingTestAccess::L(*canvas, s.y1),
                         ctlDrawingTestAccess::L(*canvas, s.x2), ctlDrawingTestAccess::L(*canvas, s.y2)});
  std::chrono::steady_clock::duration canvasTime{}, engineTime{};
  for (auto _ : state) {
    canvas->InitialiseDisplay();
    auto t0 = std::chrono::steady_clock::now();
    double l, r, b, t;
    std::int32_t id = 1;
    for (const Segment& s : segs) canvas->DrawLine(id++, 7, 0, 0, s.x1, s.y1, s.x2, s.y2, l, r, b, t);
    auto t1 = std::chrono::steady_clock::now();
    canvas::DisplayListRef list = canvas::CreateDisplayList();
    list->Clear();
    auto t2 = std::chrono::steady_clock::now();
    id = 1;
    for (const auto& p : listUnits) {
      if (!bare) {
        list->SetColor(7);
        list->SetEntityID(id++, 0);
      }
      list->DrawLine(p[0], p[1], p[2], p[3]);
    }
    auto t3 = std::chrono::steady_clock::now();
    canvasTime += t1 - t0;
    engineTime += t3 - t2;
  }
  benchsupport::ReportSideBySide(state, "canvas", canvasTime, "engine", engineTime, "ms", 1e3);
}

// range(0): 0 the glyphs already outlined, 1 a fresh canvas each time (first text).
void DrawText10(benchmark::State& state) {
  auto canvas = Canvas();
  if (!canvas) return state.SkipWithError("libVyntra.so could not be registered");
  const bool cold = state.range(0) != 0;
  double l, r, b, t;
  canvas->DrawText(1, 7, 0, 10, 10, "Arial", 3.5, 400, 0, 3.5, 30, 1, 1, "Kelvaro 12", l, r, b, t);
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      canvas = Canvas();
      state.ResumeTiming();
    }
    canvas->DrawText(1, 7, 0, 10, 10, "Arial", 3.5, 400, 0, 3.5, 30, 1, 1, "Kelvaro 12", l, r, b, t);
  }
  state.counters["nproc"] = std::thread::hardware_concurrency();
}

// DrawText once its glyphs are outlined against the engine alone recording the segments
// it records (pen, id and DrawLine calls of the same list-unit points), alternated in one
// loop; both lists grow, so both take fresh memory as a drawing does.
void DrawText10Ratio(benchmark::State& state) {
  auto canvas = Canvas();
  if (!canvas) return state.SkipWithError("libVyntra.so could not be registered");
  const canvas::TextPlacement p{"Arial", 3.5, 400, 0, 3.5, 30, 1, 1};
  const std::string caption = "Kelvaro 12";
  const double x = 10, y = 10;
  double l, r, b, t;
  auto draw = [&] {
    canvas->DrawText(1, 7, 0, x, y, p.face, p.size, p.weight, p.italic, p.widthFactor, p.rotation, p.justX, p.justY,
                     caption, l, r, b, t);
  };
  draw();
  canvas::GlyphCache cache;
  canvas::TextOutline out;
  canvas::LayoutText(cache, p, caption, out);
  std::vector<std::array<std::int32_t, 4>> segs;
  std::size_t at = 0;
  for (const std::int32_t count : out.counts) {
    for (std::size_t k = at + 1; k < at + std::size_t(count); ++k)
      segs.push_back({ctlDrawingTestAccess::L(*canvas, x + out.x[k - 1]), ctlDrawingTestAccess::L(*canvas, y + out.y[k - 1]),
                      ctlDrawingTestAccess::L(*canvas, x + out.x[k]), ctlDrawingTestAccess::L(*canvas, y + out.y[k])});
    at += std::size_t(count);
  }
  canvas::DisplayListRef list = canvas::CreateDisplayList();
  list->Clear();
  std::chrono::steady_clock::duration canvasTime{}, engineTime{};
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    draw();
    auto t1 = std::chrono::steady_clock::now();
    list->SetColor(7);
    list->SetEntityID(1, 0);
    for (const auto& s : segs) list->DrawLine(s[0], s[1], s[2], s[3]);
    auto t2 = std::chrono::steady_clock::now();
    canvasTime += t1 - t0;
    engineTime += t2 - t1;
  }
  benchsupport::ReportSideBySide(state, "canvas", canvasTime, "engine", engineTime, "us", 1e6);
  state.counters["segments"] = double(segs.size());
}

}  // namespace

BENCHMARK(DrawText10Ratio)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawLineRatio)->ArgNames({"random", "bare"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
// The layout alone (outline, scale, justification, rotation), without recording.
void LayoutText10(benchmark::State& state) {
  App();
  canvas::GlyphCache cache;
  canvas::TextOutline out;
  const canvas::TextPlacement p{"Arial", 3.5, 400, 0, 3.5, 30, 1, 1};
  canvas::LayoutText(cache, p, "Kelvaro 12", out);
  for (auto _ : state) benchmark::DoNotOptimize(canvas::LayoutText(cache, p, "Kelvaro 12", out));
  state.counters["points"] = double(out.x.size());
}

BENCHMARK(LayoutText10)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawText10)->ArgName("first")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
