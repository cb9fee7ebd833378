// Display-list redraw into a 1920x1080 RGB32 image through the raster device, side by
// side with plain QPainter::drawLines of the same segments into the same image.
//
// The drawing: 100,000 entities of 10 connected segments each (about 1M segments), laid
// out row by row as a drawing is built up, so neighbouring entities share blocks.
// Full extent: the whole drawing in the image. 10% view: a window over a tenth of the
// drawing's area (each side about 0.316 of the whole), centred.
// LayerRedrawNoDevice: the same walk with no device, the engine's own share.
// Dynamic: StartDynRedraw + EraseDynRedraw of a 50,000-segment rubber-band list.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLine>
#include <QPainter>
#include <memory>
#include <random>
#include <vector>

#include "displaylist/ListEngine.h"
#include "platform/gdi.h"
#include "platform/ui/RasterDevice.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kEntities = 100000, kSegmentsPerEntity = 10;
constexpr std::int32_t kFullDiv = 1000;  // list units per pixel at full extent
constexpr std::int32_t kViewDiv = 316;   // 10% of the area in view
constexpr gdi::RECT kRect{0, 0, kWidth, kHeight};

// Entity polylines in list units, y up, over (0, 0)-(1920000, 1080000).
using Chain = std::vector<gdi::POINT>;

std::vector<Chain> MakeChains(int entities) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> jitter(0, 8000), step(-12000, 12000);
  // Cells of 40 x 40 pixels, filled row by row; about 19 entities per cell.
  const int cols = kWidth / 40, rows = kHeight / 40, cells = cols * rows;
  std::vector<Chain> out(entities);
  for (int i = 0; i < entities; ++i) {
    const int cell = static_cast<int>(std::int64_t(i) * cells / entities);
    std::int32_t x = (cell % cols) * 40000 + 16000 + jitter(rng);
    std::int32_t y = kHeight * 1000 - ((cell / cols) * 40000 + 16000 + jitter(rng));
    out[i].push_back({x, y});
    for (int s = 0; s < kSegmentsPerEntity; ++s) {
      x = std::clamp(x + step(rng), 0, kWidth * 1000 - 1);
      y = std::clamp(y + step(rng), 0, kHeight * 1000 - 1);
      out[i].push_back({x, y});
    }
  }
  return out;
}

std::unique_ptr<vyntra::ListEngine> MakeList(const std::vector<Chain>& chains) {
  auto list = std::make_unique<vyntra::ListEngine>();
  int id = 1;
  for (const Chain& c : chains) {
    list->SetColor(static_cast<std::int16_t>(1 + id % 15));
    list->SetEntityID(id++, 0);
    for (size_t i = 1; i < c.size(); ++i) list->DrawLine(c[i - 1].x, c[i - 1].y, c[i].x, c[i].y);
  }
  return list;
}

const std::vector<Chain>& Drawing() {
  static const std::vector<Chain> chains = MakeChains(kEntities);
  return chains;
}

const vyntra::ListEngine& DrawingList() {
  static const std::unique_ptr<vyntra::ListEngine> list = MakeList(Drawing());
  return *list;
}

// The view: list coordinates of pixel (0, 0) for a centred window at div32.
struct View {
  std::int32_t orgx, orgy, div32;
};
View ViewAt(std::int32_t div32) {
  const std::int32_t cx = kWidth * 1000 / 2, cy = kHeight * 1000 / 2;
  return {cx - kWidth / 2 * div32, cy + kHeight / 2 * div32, div32};
}

// The same segments as pixels under a view, for QPainter.
std::vector<QLine> Lines(const View& v) {
  std::vector<QLine> out;
  out.reserve(std::size_t(kEntities) * kSegmentsPerEntity);
  for (const Chain& c : Drawing())
    for (size_t i = 1; i < c.size(); ++i)
      out.emplace_back((c[i - 1].x - v.orgx) / v.div32, (v.orgy - c[i - 1].y) / v.div32,
                       (c[i].x - v.orgx) / v.div32, (v.orgy - c[i].y) / v.div32);
  return out;
}

gdi::HPALETTE Palette() {
  gdi::LOGPALETTE lp;
  lp.palNumEntries = 20;
  for (int i = 0; i < 20; ++i) lp.palPalEntry[i] = {gdi::BYTE(i * 12), gdi::BYTE(255 - i * 12), 64, 0};
  static gdi::HPALETTE pal = gdi::CreatePalette(&lp);
  return pal;
}

void LayerRedraw(benchmark::State& state) {
  const View v = ViewAt(static_cast<std::int32_t>(state.range(0)));
  auto& list = const_cast<vyntra::ListEngine&>(DrawingList());
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  gdi::RasterDevice dc(img);
  gdi::SelectPalette(&dc, Palette(), 0);
  gdi::RealizePalette(&dc);
  const std::uint8_t layers[2] = {1, 1};
  for (auto _ : state) {
    list.LayerRedraw(&dc, &kRect, v.orgx, v.orgy, v.div32, layers, 2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kEntities * kSegmentsPerEntity);
}

// The walk alone: collecting, clipping and transforming, with no device to draw on.
void LayerRedrawNoDevice(benchmark::State& state) {
  const View v = ViewAt(static_cast<std::int32_t>(state.range(0)));
  auto& list = const_cast<vyntra::ListEngine&>(DrawingList());
  const std::uint8_t layers[2] = {1, 1};
  for (auto _ : state) {
    list.LayerRedraw(nullptr, &kRect, v.orgx, v.orgy, v.div32, layers, 2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kEntities * kSegmentsPerEntity);
}

void QtDrawLines(benchmark::State& state) {
  const std::vector<QLine> lines = Lines(ViewAt(static_cast<std::int32_t>(state.range(0))));
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  for (auto _ : state) {
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 128), 0));
    painter.drawLines(lines.data(), int(lines.size()));
    painter.end();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kEntities * kSegmentsPerEntity);
}

void DynRedraw(benchmark::State& state) {
  static const auto list = MakeList(MakeChains(50000 / kSegmentsPerEntity));
  const View v = ViewAt(kFullDiv);
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  gdi::RasterDevice dc(img);
  for (auto _ : state) {
    list->StartDynRedraw(&dc, &kRect, v.orgx, v.orgy, v.div32, 0, 0);
    if (list->m_pDynMark != nullptr) state.SkipWithError("the slice cut in");
    list->EraseDynRedraw(&dc, &kRect, v.orgx, v.orgy, v.div32, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 50000);
}

}  // namespace

BENCHMARK(LayerRedraw)->Arg(kFullDiv)->Arg(kViewDiv)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerRedrawNoDevice)->Arg(kFullDiv)->Arg(kViewDiv)->Unit(benchmark::kMillisecond);
BENCHMARK(QtDrawLines)->Arg(kFullDiv)->Arg(kViewDiv)->Unit(benchmark::kMillisecond);
BENCHMARK(DynRedraw)->Unit(benchmark::kMillisecond);
