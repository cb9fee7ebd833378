// The page device: twips with y up onto a painter, chords gathered and thinned without a
// visible change, the painter's state restored between members.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/ui/PageDevice.h"

namespace {

constexpr int kDpi = 96;  // 15 twips a pixel

QImage Blank() {
  QImage img(400, 400, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

int Ink(const QImage& a) { return Differing(a, Blank()); }

// The ink pixels of a that lie farther than one pixel from every ink pixel of b.
int Strays(const QImage& a, const QImage& b) {
  const QRgb white = qRgb(255, 255, 255);
  int n = 0;
  // The outermost rows and columns are left out so that every neighbour read from b lies inside
  // the picture.
  for (int y = 1; y + 1 < a.height(); ++y)
    for (int x = 1; x + 1 < a.width(); ++x) {
      if (a.pixel(x, y) == white) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = b.pixel(x + dx, y + dy) != white;
      n += !near;
    }
  return n;
}

// A circle of 360 chords about (3000, -3000) twips, radius r twips, through the device.
void Chords(gdi::HDC dc, double r) {
  const double pi = 3.141592653589793;
  // The centre is pixel (200, 200), and the largest radius used, 2400 twips, is 160 pixels, so the
  // circle stays inside the picture. Step 360 returns to this starting point and closes it.
  gdi::MoveToEx(dc, int(std::lround(3000 + r)), -3000, nullptr);
  for (int i = 1; i <= 360; ++i)
    gdi::LineTo(dc, int(std::lround(3000 + r * std::cos(i * pi / 180))), int(std::lround(-3000 + r * std::sin(i * pi / 180))));
}

TEST(PageDevice, TwipsWithYUpLandOnThePixels) {
  QImage img = Blank();
  {
    // The device goes first and the painter second when this block ends, so chords still gathered
    // can be drawn before the pixels are read.
    QPainter p(&img);
    gdi::PageDevice dev(p, kDpi, kDpi);
    gdi::SetMapMode(&dev, gdi::MM_TWIPS);
    // At 15 twips a pixel this line runs along row 100 from column 10 to column 100; the checks
    // look on it, one row above it and left of its start.
    gdi::MoveToEx(&dev, 150, -1500, nullptr);
    gdi::LineTo(&dev, 1500, -1500);
  }
  EXPECT_EQ(QColor(img.pixel(50, 100)).lightness(), 0);
  EXPECT_EQ(QColor(img.pixel(50, 99)).lightness(), 255);
  EXPECT_EQ(QColor(img.pixel(5, 100)).lightness(), 255);
}

TEST(PageDevice, ThinnedChordsDrawTheCurveTheFullChainDraws) {
  // These are radii of 2, 20 and 160 pixels. At 30 twips a chord is only about half a twip long,
  // so many rounded points repeat; at 2400 it is about 42 twips, nearly 3 pixels.
  for (double r : {30.0, 300.0, 2400.0}) {
    QImage thinned = Blank(), full = Blank();
    {
      QPainter p(&thinned);
      gdi::PageDevice dev(p, kDpi, kDpi);
      gdi::SetMapMode(&dev, gdi::MM_TWIPS);
      Chords(&dev, r);
    }
    {
      QPainter p(&full);
      p.setTransform(QTransform::fromScale(kDpi / 1440.0, -kDpi / 1440.0));
      QPen pen(Qt::black);
      // Without this the width of 1 would be scaled by the transform to a fifteenth of a pixel.
      pen.setCosmetic(true);
      pen.setWidthF(1);
      p.setPen(pen);
      QPolygonF poly;
      const double pi = 3.141592653589793;
      for (int i = 0; i <= 360; ++i)
        poly << QPointF(std::lround(3000 + r * std::cos(i * pi / 180)), std::lround(-3000 + r * std::sin(i * pi / 180)));
      p.drawPolyline(poly);
    }
    // Two blank pictures would have no strays either, so the reference must hold ink for the
    // comparison to mean anything.
    EXPECT_GT(Ink(full), 0);
    // Within a pixel of each other, both ways.
    EXPECT_EQ(Strays(thinned, full), 0) << r;
    EXPECT_EQ(Strays(full, thinned), 0) << r;
  }
}

TEST(PageDevice, PenAndMappingChangesBetweenCallsAreHonoured) {
  QImage img = Blank();
  {
    QPainter p(&img);
    gdi::PageDevice dev(p, kDpi, kDpi);
    gdi::SetMapMode(&dev, gdi::MM_TWIPS);
    gdi::HPEN red = gdi::CreatePen(gdi::PS_SOLID, 1, gdi::RGB(255, 0, 0));
    gdi::HGDIOBJ old = gdi::SelectObject(&dev, red);
    gdi::MoveToEx(&dev, 0, -300, nullptr);
    gdi::LineTo(&dev, 3000, -300);
    gdi::SelectObject(&dev, old);
    gdi::DeleteObject(red);
    // The red line must already be settled in twips at row 20. The next one is in pixels at row
    // 300; read as twips with y up, its 300 would lie above the picture.
    gdi::SetMapMode(&dev, gdi::MM_TEXT);  // pixels, y down
    gdi::MoveToEx(&dev, 0, 300, nullptr);
    gdi::LineTo(&dev, 200, 300);
  }
  EXPECT_EQ(img.pixel(100, 20), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(100, 300), qRgb(0, 0, 0));
}

TEST(PageDevice, APolygonIsFilledWithTheBrush) {
  QImage img = Blank();
  {
    QPainter p(&img);
    gdi::PageDevice dev(p, kDpi, kDpi);
    gdi::SetMapMode(&dev, gdi::MM_TWIPS);
    gdi::HBRUSH b = gdi::CreateSolidBrush(gdi::RGB(0, 0, 255));
    gdi::HGDIOBJ old = gdi::SelectObject(&dev, b);
    const gdi::POINT pts[] = {{150, -150}, {1500, -150}, {1500, -1500}, {150, -1500}};
    gdi::Polygon(&dev, pts, 4);
    gdi::SelectObject(&dev, old);
    gdi::DeleteObject(b);
  }
  EXPECT_EQ(img.pixel(50, 50), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(150, 150), qRgb(255, 255, 255));
}

// Contours through the device with a solid brush, in twips with y up.
QImage Filled(const std::vector<gdi::POINT>& pts, const std::vector<int>& counts) {
  QImage img = Blank();
  QPainter p(&img);
  {
    gdi::PageDevice dev(p, kDpi, kDpi);
    gdi::SetMapMode(&dev, gdi::MM_TWIPS);
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, gdi::RGB(0, 0, 0));
    gdi::HBRUSH b = gdi::CreateSolidBrush(gdi::RGB(0, 0, 0));
    gdi::HGDIOBJ oldPen = gdi::SelectObject(&dev, pen), oldBrush = gdi::SelectObject(&dev, b);
    gdi::PolyPolygon(&dev, pts.data(), counts.data(), int(counts.size()));
    gdi::SelectObject(&dev, oldBrush);
    gdi::SelectObject(&dev, oldPen);
    gdi::DeleteObject(b);
    gdi::DeleteObject(pen);
  }
  // The painter shares this scope with img and would still be active on it at the return, so it is
  // ended first; the device is already gone with its block.
  p.end();
  return img;
}

// Each edge of a contour walked in steps of one twip, every point twice.
std::vector<gdi::POINT> Walked(const std::vector<gdi::POINT>& corners) {
  std::vector<gdi::POINT> out;
  for (size_t i = 0; i + 1 < corners.size(); ++i) {
    const gdi::POINT a = corners[i], b = corners[i + 1];
    // The longer side sets the number of steps, so no step exceeds one twip either way. Equal
    // corners give 0 steps and the division by n is never reached. Each edge leaves out its end,
    // which the next edge starts with; the last corner is added once after the loop, so corners
    // must not be empty.
    const int n = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    for (int k = 0; k < n; ++k) {
      const gdi::POINT q{a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n};
      out.push_back(q);
      out.push_back(q);
    }
  }
  out.push_back(corners.back());
  return out;
}

TEST(PageDevice, RepeatedAndInLinePointsOfAnOutlineChangeNothing) {
  // A frame with a hole and a spike that goes out and comes back along the same line.
  const std::vector<gdi::POINT> outer = {{300, -300}, {4500, -300}, {4500, -4500}, {300, -4500}, {300, -300}};
  // The spike runs from (3000, -3000) to (5400, -3000) and back, leaving the frame's right edge at
  // pixel 300 and ending at pixel 360. Its tip is in line with its neighbours, so thinning that
  // ignored the turn would lose it.
  const std::vector<gdi::POINT> inner = {{1500, -1500}, {3000, -1500}, {3000, -3000}, {5400, -3000},
                                         {3000, -3000}, {1500, -3000}, {1500, -1500}};
  std::vector<gdi::POINT> plain = outer, walked = Walked(outer);
  plain.insert(plain.end(), inner.begin(), inner.end());
  const std::vector<gdi::POINT> walkedInner = Walked(inner);
  walked.insert(walked.end(), walkedInner.begin(), walkedInner.end());
  const QImage fromCorners = Filled(plain, {int(outer.size()), int(inner.size())});
  // By now walked holds both contours, so the outer count is what remains after taking off the
  // inner one.
  const QImage fromWalk = Filled(walked, {int(walked.size() - walkedInner.size()), int(walkedInner.size())});
  EXPECT_EQ(Differing(fromCorners, fromWalk), 0);
  EXPECT_EQ(fromWalk.pixel(40, 40), qRgb(0, 0, 0));
  EXPECT_EQ(fromWalk.pixel(150, 150), qRgb(255, 255, 255)) << "the hole stays open";
  EXPECT_EQ(fromWalk.pixel(330, 200), qRgb(0, 0, 0)) << "the spike is drawn";
}

}  // namespace
