// One million short segments into a 1920x1080 RGB32 image: the raster device's own
// one-pixel rasterizer against QPainter::drawLines, in copy and in invert mode.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLine>
#include <QPainter>
#include <random>
#include <vector>

#include "platform/gdi.h"
#include "platform/ui/RasterDevice.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kSegments = 1000000;

// Built once from a fixed seed and shared, so both benchmarks draw the same segments. An end lies
// up to 40 pixels from its start on each axis and may fall outside the image: a start at x = 1919
// can end at 1959.
const std::vector<QLine>& Segments() {
  static const std::vector<QLine> lines = [] {
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), d(-40, 40);
    std::vector<QLine> out;
    out.reserve(kSegments);
    for (int i = 0; i < kSegments; ++i) {
      const int x0 = x(rng), y0 = y(rng);
      out.emplace_back(x0, y0, x0 + d(rng), y0 + d(rng));
    }
    return out;
  }();
  return lines;
}

void DeviceSegments(benchmark::State& state) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  gdi::RasterDevice dc(img);
  gdi::SetROP2(&dc, int(state.range(0)));
  gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 0, gdi::RGB(0, 0, 128));
  gdi::SelectObject(&dc, pen);
  // Fetched before the loop, so that building the list on the first call is not timed.
  const auto& lines = Segments();
  for (auto _ : state) {
    for (const QLine& l : lines) {
      const gdi::POINT pts[2] = {{l.x1(), l.y1()}, {l.x2(), l.y2()}};
      // One call per segment, so the cost of a call is part of the time; QPainter below gets the
      // whole list at once.
      gdi::Polyline(&dc, pts, 2);
    }
    benchmark::ClobberMemory();
  }
  // A pen must not be deleted while it is selected into a device, so a stock pen takes its place
  // first.
  gdi::SelectObject(&dc, gdi::GetStockObject(gdi::WHITE_PEN));
  gdi::DeleteObject(pen);
  state.SetItemsProcessed(state.iterations() * kSegments);
}

void QPainterDrawLines(benchmark::State& state) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  const auto& lines = Segments();
  for (auto _ : state) {
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Inverts what is already there and ignores the pen colour, as R2_NOT does; a pixel crossed
    // twice gets its old colour back.
    if (state.range(0) == gdi::R2_NOT) painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(QColor(0, 0, 128), 0));
    painter.drawLines(lines.data(), int(lines.size()));
    painter.end();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}

}  // namespace

BENCHMARK(DeviceSegments)->Arg(gdi::R2_COPYPEN)->Arg(gdi::R2_NOT)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterDrawLines)->Arg(gdi::R2_COPYPEN)->Arg(gdi::R2_NOT)->Unit(benchmark::kMillisecond);
