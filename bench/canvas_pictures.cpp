// Picture entities naming files: 20 entities through the canvas's DrawImage (one decoded
// picture shared by all that name the same file) beside decoding the file once per entity,
// as each entity did before, alternated in one loop. range(0): how many different files the
// 20 entities name (1: all share one; 20: none shares, the unfavourable case, where the
// canvas pays its file checks for nothing).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "canvas/pictureFile.h"
#include "tests/canvas/canvasAccess.h"

namespace {

constexpr int kEntities = 20;

void DrawImageShared(benchmark::State& state) {
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) return state.SkipWithError("libVyntra.so could not be registered");
  QTemporaryDir dir;
  const int files = int(state.range(0));
  std::vector<std::string> paths;
  for (int i = 0; i < files; ++i) {
    QImage img(1000, 1000, QImage::Format_RGB32);
    img.fill(QColor(i * 10 % 256, 0, 0));
    const QString path = dir.filePath(QString("p%1.png").arg(i));
    img.save(path, "PNG");
    paths.push_back(path.toStdString());
  }
  ctlDrawing canvas;
  canvas.resize(800, 600);
  std::chrono::steady_clock::duration shared{}, each{};
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    canvas.InitialiseDisplay();
    for (int i = 0; i < kEntities; ++i) canvas.DrawImage(i + 1, 0, i * 10.0, 0, 10, -1, paths[size_t(i % files)]);
    auto t1 = std::chrono::steady_clock::now();
    std::vector<QImage> decoded;
    for (int i = 0; i < kEntities; ++i) decoded.push_back(canvas::LoadPictureFile(paths[size_t(i % files)]));
    auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(decoded.data());
    shared += t1 - t0;
    each += t2 - t1;
  }
  benchsupport::ReportSideBySide(state, "canvas", shared, "decodeEach", each);
}
BENCHMARK(DrawImageShared)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
