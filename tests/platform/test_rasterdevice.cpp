#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <barrier>
#include <thread>
#include <vector>

#include "platform/gdi.h"
#include "platform/ui/RasterDevice.h"

using namespace gdi;

namespace {

QImage Noise(int w, int h, unsigned seed) {
  QImage img(w, h, QImage::Format_RGB32);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFF));
  return img;
}

// Pixels of the image that are not white.
std::vector<QPoint> Inked(const QImage& img) {
  std::vector<QPoint> out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != 0xFFFFFFFFu) out.emplace_back(x, y);
  return out;
}

QImage White(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// Draws a mix of polylines (thin and wide, in and out of the image), a polygon and a
// two-contour PolyPolygon.
void DrawScene(HDC dc, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> coord(-60, 260);
  for (int width : {0, 1, 4}) {
    HPEN pen = CreatePen(PS_SOLID, width, RGB(200, 40, 90));
    HGDIOBJ old = SelectObject(dc, pen);
    for (int k = 0; k < 40; ++k) {
      std::vector<POINT> pts(2 + k % 5);
      for (POINT& p : pts) p = {coord(rng), coord(rng)};
      Polyline(dc, pts.data(), int(pts.size()));
    }
    MoveToEx(dc, -1000000, 5, nullptr);
    LineTo(dc, 1000000, 150);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  const POINT tri[] = {{10, 10}, {150, 40}, {60, 180}};
  Polygon(dc, tri, 3);
  const POINT rings[] = {{20, 20}, {180, 20}, {180, 180}, {20, 180}, {60, 60}, {140, 60}, {140, 140}, {60, 140}};
  const int counts[] = {4, 4};
  PolyPolygon(dc, rings, counts, 2);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

}  // namespace

class RopTwice : public ::testing::TestWithParam<int> {};

TEST_P(RopTwice, DrawingTwiceRestoresEveryPixel) {
  QImage img = Noise(200, 200, 7);
  const QImage before = img.copy();
  RasterDevice dc(img);
  SetROP2(&dc, GetParam());
  DrawScene(&dc, 11);
  EXPECT_NE(img, before);
  DrawScene(&dc, 11);
  EXPECT_EQ(img, before);
}

INSTANTIATE_TEST_SUITE_P(InvertAndXor, RopTwice, ::testing::Values(R2_NOT, R2_XORPEN));

TEST(RasterDevice, PolylineTouchesSharedVerticesOnceAndLeavesOutTheLastPixel) {
  QImage img = White(20, 20);
  RasterDevice dc(img);
  SetROP2(&dc, R2_NOT);
  const POINT pts[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}, {2, 2}};
  Polyline(&dc, pts, 5);
  // Every pixel of the square's outline is inverted exactly once (black), corners too.
  for (int i = 2; i <= 10; ++i) {
    EXPECT_EQ(img.pixel(i, 2), 0xFF000000u) << i;
    EXPECT_EQ(img.pixel(i, 10), 0xFF000000u) << i;
    EXPECT_EQ(img.pixel(2, i), 0xFF000000u) << i;
    EXPECT_EQ(img.pixel(10, i), 0xFF000000u) << i;
  }
  EXPECT_EQ(Inked(img).size(), 32u);

  QImage open = White(20, 20);
  RasterDevice dc2(open);
  const POINT seg[] = {{3, 4}, {8, 4}};
  Polyline(&dc2, seg, 2);
  EXPECT_EQ(Inked(open), (std::vector<QPoint>{{3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}));
}

TEST(RasterDevice, PalettePensTakeTheSelectedPalettesEntry) {
  LOGPALETTE lp;
  lp.palNumEntries = 3;
  lp.palPalEntry[0] = {1, 2, 3, 0};
  lp.palPalEntry[1] = {0x10, 0x20, 0x30, 0};
  lp.palPalEntry[2] = {0xFF, 0x80, 0x00, 0};
  HPALETTE pal = CreatePalette(&lp);
  ASSERT_NE(pal, nullptr);

  struct Case {
    COLORREF color;
    QRgb expected;
  };
  const Case cases[] = {
      {PALETTEINDEX(2), qRgb(0xFF, 0x80, 0x00)},
      {PALETTEINDEX(1), qRgb(0x10, 0x20, 0x30)},
      {PALETTEINDEX(9), qRgb(1, 2, 3)},          // past the end: entry 0
      {RGB(0x11, 0x22, 0x33), qRgb(0x11, 0x22, 0x33)},  // red in the low byte
  };
  for (const Case& c : cases) {
    QImage img = White(8, 8);
    RasterDevice dc(img);
    HPALETTE old = SelectPalette(&dc, pal, 1);
    RealizePalette(&dc);
    HPEN pen = CreatePen(PS_SOLID, 0, c.color);
    SelectObject(&dc, pen);
    MoveToEx(&dc, 0, 1, nullptr);
    LineTo(&dc, 4, 1);
    EXPECT_EQ(img.pixel(2, 1), c.expected) << std::hex << c.color;
    SelectObject(&dc, GetStockObject(WHITE_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    SelectPalette(&dc, old, 0);
  }
  EXPECT_TRUE(DeleteObject(pal));
}

TEST(RasterDevice, ClippedLinesMatchTheUnclippedPicture) {
  // Lines drawn into a small image must give the same pixels as the middle of a large
  // image that holds them whole.
  const int size = 50, margin = 400;
  struct Line {
    POINT a, b;
  };
  const Line lines[] = {
      {{-300, -10}, {345, 60}},  {{25, -300}, {30, 349}},   {{-1, -1}, {50, 50}},
      {{49, 0}, {-350, 17}},     {{70, 70}, {-70, -70}},    {{10, 60}, {60, 10}},
      {{-5, 25}, {5, 25}},       {{0, 49}, {49, 49}},        {{300, -300}, {-300, 300}},
  };
  auto check = [&](const Line& l) {
    QImage small = White(size, size);
    QImage large = White(size + 2 * margin, size + 2 * margin);
    RasterDevice ds(small), dl(large);
    const POINT ps[] = {l.a, l.b};
    const POINT pl[] = {{l.a.x + margin, l.a.y + margin}, {l.b.x + margin, l.b.y + margin}};
    Polyline(&ds, ps, 2);
    Polyline(&dl, pl, 2);
    EXPECT_EQ(small, large.copy(margin, margin, size, size))
        << "(" << l.a.x << "," << l.a.y << ")-(" << l.b.x << "," << l.b.y << ")";
  };
  for (const Line& l : lines) check(l);
  // Short and long lines in every direction, inside, across an edge and outside.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> at(-20, 70), step(-4, 4);
  for (int i = 0; i < 600; ++i) {
    const POINT a{at(rng), at(rng)};
    const POINT b = i % 2 == 0 ? POINT{a.x + step(rng), a.y + step(rng)} : POINT{at(rng), at(rng)};
    check({a, b});
  }
}

TEST(RasterDevice, RowBandsDrawExactlyTheirRowsOfTheWholePicture) {
  // Thin and wide lines, polygons and fills at every raster operation, drawn band by band
  // into row bands of any count and height, give the picture of the whole device.
  for (const int rop : {R2_COPYPEN, R2_NOT, R2_XORPEN, R2_MERGEPEN}) {
    for (const QSize size : {QSize(200, 200), QSize(37, 5), QSize(3, 1)}) {
      QImage whole = Noise(size.width(), size.height(), 3);
      RasterDevice dw(whole);
      SetROP2(&dw, rop);
      DrawScene(&dw, 21);
      for (int bands = 1; bands <= 5; ++bands) {
        QImage banded = Noise(size.width(), size.height(), 3);
        RasterDevice db(banded);
        SetROP2(&db, rop);
        for (int i = 0; i < bands; ++i) {
          std::unique_ptr<Device> band = db.newRowBand(size.height() * i / bands, size.height() * (i + 1) / bands);
          if (band == nullptr) continue;  // an empty band
          EXPECT_EQ(GetROP2(band.get()), rop);
          DrawScene(band.get(), 21);
        }
        EXPECT_EQ(banded, whole) << "rop " << rop << " " << size.width() << "x" << size.height() << " bands " << bands;
      }
    }
  }
}

TEST(RasterDevice, RowsOfTheirOwnDrawExactlyTheirRowsOfTheWholePicture) {
  // Each band's pixels are an allocation of exactly its rows (what lies before or after it
  // is no pixel of it), drawn with the scene of the whole picture, bands of bands too.
  for (const int rop : {R2_COPYPEN, R2_NOT, R2_XORPEN}) {
    for (const QSize size : {QSize(200, 200), QSize(37, 5)}) {
      QImage whole = Noise(size.width(), size.height(), 5);
      RasterDevice dw(whole);
      SetROP2(&dw, rop);
      DrawScene(&dw, 23);
      for (int bands = 1; bands <= 4; ++bands) {
        for (int i = 0; i < bands; ++i) {
          const int top = size.height() * i / bands, bottom = size.height() * (i + 1) / bands;
          if (top == bottom) continue;
          const QImage before = Noise(size.width(), size.height(), 5).copy(0, top, size.width(), bottom - top);
          const std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[std::size_t(size.width()) * (bottom - top)]);
          QImage rows(reinterpret_cast<uchar*>(pixels.get()), size.width(), bottom - top, size.width() * 4,
                      QImage::Format_RGB32);
          for (int y = 0; y < rows.height(); ++y)
            std::copy_n(before.constScanLine(y), size.width() * 4, rows.scanLine(y));
          std::unique_ptr<Device> band = RasterDevice::OverRows(rows, top, size.height());
          ASSERT_NE(band, nullptr);
          EXPECT_EQ(GetDeviceCaps(band.get(), VERTRES), size.height());
          SetROP2(band.get(), rop);
          std::unique_ptr<Device> lower = band->newRowBand((top + bottom) / 2, bottom + 50);
          if (lower == nullptr) {
            DrawScene(band.get(), 23);
          } else {  // the band's upper rows by itself, its lower ones by a band of it
            std::unique_ptr<Device> upper = band->newRowBand(top - 50, (top + bottom) / 2);
            if (upper != nullptr) DrawScene(upper.get(), 23);
            DrawScene(lower.get(), 23);
          }
          EXPECT_EQ(rows, whole.copy(0, top, size.width(), bottom - top))
              << "rop " << rop << " " << size.width() << "x" << size.height() << " rows " << top << " to " << bottom;
        }
      }
    }
  }
  QImage rows = White(10, 4);
  EXPECT_EQ(RasterDevice::OverRows(rows, 7, 10), nullptr);  // beyond the picture
  EXPECT_EQ(RasterDevice::OverRows(rows, -1, 10), nullptr);
  EXPECT_NE(RasterDevice::OverRows(rows, 6, 10), nullptr);
}

TEST(RasterDevice, ARowBandStartsWithTheDevicesPenAndRowsCutToTheImage) {
  QImage img = White(20, 10);
  RasterDevice dev(img);
  HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
  SelectObject(&dev, red);
  EXPECT_EQ(dev.newRowBand(10, 20), nullptr);
  EXPECT_EQ(dev.newRowBand(4, 4), nullptr);
  std::unique_ptr<Device> band = dev.newRowBand(-5, 3);
  ASSERT_NE(band, nullptr);
  EXPECT_NE(band->pen(), red);  // its own copy, freed with the band
  const POINT across[] = {{0, 0}, {0, 9}};
  Polyline(band.get(), across, 2);
  EXPECT_EQ(img.pixel(0, 2), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(0, 3), qRgb(255, 255, 255));
  band.reset();
  SelectObject(&dev, GetStockObject(BLACK_PEN));
  EXPECT_EQ(DeleteObject(red), 1);
}

TEST(RasterDevice, ExtremeCoordinatesAreClippedSafely) {
  QImage img = White(30, 30);
  RasterDevice dc(img);
  const POINT pts[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}, {15, 15}};
  EXPECT_TRUE(Polyline(&dc, pts, 4));
  HPEN wide = CreatePen(PS_SOLID, 5, RGB(0, 0, 0));
  SelectObject(&dc, wide);
  EXPECT_TRUE(Polyline(&dc, pts, 4));
  SelectObject(&dc, GetStockObject(BLACK_PEN));
  DeleteObject(wide);
}

TEST(RasterDevice, FarEndsGiveThePixelsOfTheWholeLine) {
  // Lines from far outside, with ends at every distance up to the 32-bit range (the short
  // ones in 64-bit arithmetic, the far ones in 128): in each column the pixel of the whole
  // line, row b0 + floor((2 i nb + n) / 2n) at step i, and none elsewhere.
  const int w = 40, h = 30;
  const std::int64_t reaches[] = {1000, (std::int64_t(1) << 30) - 3, std::int64_t(1) << 30, 2000000000};
  for (const std::int64_t far : reaches)
    for (const int slope : {1, 7, -5}) {
      const POINT a{static_cast<LONG>(-far), static_cast<LONG>(15 - far * slope / 8)};
      const POINT b{static_cast<LONG>(far), static_cast<LONG>(15 + far * slope / 8)};
      QImage img = White(w, h);
      RasterDevice dc(img);
      const POINT pts[] = {a, b};
      Polyline(&dc, pts, 2);
      const __int128 n = std::int64_t(b.x) - a.x, nb = std::int64_t(b.y) - a.y;
      for (int x = 0; x < w; ++x) {
        const __int128 i = x - std::int64_t(a.x), num = 2 * i * (nb < 0 ? -nb : nb) + n;
        const std::int64_t k = static_cast<std::int64_t>(num / (2 * n));
        const std::int64_t y = nb < 0 ? a.y - k : a.y + k;
        for (int row = 0; row < h; ++row)
          EXPECT_EQ(img.pixel(x, row) == qRgb(0, 0, 0), row == y) << far << " slope " << slope << " at " << x << "," << row;
      }
    }
}

TEST(RasterDevice, WidePensAndTwips) {
  QImage img = White(40, 40);
  RasterDevice dc(img, 96);
  HPEN pen = CreatePen(PS_SOLID, 5, RGB(0, 0, 0));
  SelectObject(&dc, pen);
  MoveToEx(&dc, 5, 20, nullptr);
  LineTo(&dc, 35, 20);
  for (int y = 18; y <= 22; ++y) EXPECT_EQ(img.pixel(20, y), 0xFF000000u) << y;
  EXPECT_EQ(img.pixel(20, 16), 0xFFFFFFFFu);
  EXPECT_EQ(img.pixel(20, 24), 0xFFFFFFFFu);

  // Twips: 1440 per inch, y up. At 96 dpi one inch right and down is pixel (96, 96);
  // pen widths are twips too.
  QImage page = White(200, 200);
  RasterDevice pd(page, 96);
  EXPECT_EQ(SetMapMode(&pd, MM_TWIPS), MM_TEXT);
  HPEN thin = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
  SelectObject(&pd, thin);
  MoveToEx(&pd, 0, -1440, nullptr);
  LineTo(&pd, 1440, -1440);
  EXPECT_EQ(page.pixel(50, 96), 0xFF000000u);
  EXPECT_EQ(page.pixel(96, 96), 0xFFFFFFFFu);
  EXPECT_EQ(GetDeviceCaps(&pd, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(&pd, HORZRES), 200);
  SelectObject(&dc, GetStockObject(WHITE_PEN));
  SelectObject(&pd, GetStockObject(WHITE_PEN));
  DeleteObject(pen);
  DeleteObject(thin);
}

TEST(RasterDevice, PolygonFillsWithTheBrushAndOutlinesWithThePen) {
  QImage img = White(30, 30);
  RasterDevice dc(img);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(&dc, brush);
  SelectObject(&dc, GetStockObject(NULL_PEN));
  // Alternate fill: the inner square of two nested ones stays empty.
  const POINT rings[] = {{2, 2}, {28, 2}, {28, 28}, {2, 28}, {10, 10}, {20, 10}, {20, 20}, {10, 20}};
  const int counts[] = {4, 4};
  PolyPolygon(&dc, rings, counts, 2);
  EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(15, 15), 0xFFFFFFFFu);
  SelectObject(&dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}

TEST(GdiObjects, ASelectedObjectOutlivesItsDelete) {
  QImage img = White(10, 10);
  {
    RasterDevice dc(img);
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    SelectObject(&dc, pen);
    EXPECT_FALSE(DeleteObject(pen));  // selected: refused, freed when let go
    MoveToEx(&dc, 0, 0, nullptr);
    LineTo(&dc, 5, 0);
    EXPECT_EQ(img.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(SelectObject(&dc, GetStockObject(WHITE_PEN)), nullptr);
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_PEN)));  // stock: no effect
  }
  EXPECT_EQ(MulDiv(7, 3, 2), 11);   // 10.5 away from zero
  EXPECT_EQ(MulDiv(-7, 3, 2), -11);
  EXPECT_EQ(MulDiv(1 << 30, 8, 16), 1 << 29);  // 64-bit product
  EXPECT_EQ(MulDiv(5, 5, 0), -1);
}

// Devices on several threads at once (a redraw in bands beside the window's own drawing)
// select the shared stock pens and brushes: nothing of a stock object is ever written, so
// none is counted while devices on every thread hold it, nor after they let go.
TEST(GdiObjects, StockObjectsAreNeverCountedWhateverTheThreadsDo) {
  const std::vector<int> stock = {WHITE_PEN, BLACK_PEN, NULL_PEN, WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, DEFAULT_PALETTE};
  auto expectUncounted = [&stock](const char* when) {
    for (int which : stock) EXPECT_EQ(GetStockObject(which)->selections, 0) << "stock object " << which << when;
  };
  constexpr int kThreads = 4;
  // Each thread holds a device with stock objects selected until the count was read, then
  // selects them often enough to meet the others.
  std::barrier holding(kThreads + 1);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&holding, t] {
      QImage img = White(4, 4);
      {
        RasterDevice dc(img);  // the stock black pen, white brush and palette
        SelectObject(&dc, GetStockObject(t % 2 != 0 ? WHITE_PEN : NULL_PEN));
        SelectObject(&dc, GetStockObject(t % 2 != 0 ? BLACK_BRUSH : NULL_BRUSH));
        RasterDevice defaults(img);
        holding.arrive_and_wait();
        holding.arrive_and_wait();
      }
      for (int i = 0; i < 2000; ++i) {
        RasterDevice dc(img);
        for (int k = 0; k < 200; ++k) {
          SelectObject(&dc, GetStockObject(k % 2 != 0 ? WHITE_PEN : NULL_PEN));
          SelectObject(&dc, GetStockObject(k % 3 != 0 ? BLACK_BRUSH : NULL_BRUSH));
        }
      }
    });
  holding.arrive_and_wait();
  expectUncounted(" while devices hold it");
  holding.arrive_and_wait();
  for (std::thread& t : threads) t.join();
  expectUncounted(" after the devices let go");
}
