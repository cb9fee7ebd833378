// The PDF file device: what a painter draws on it is what a PDF rasteriser shows, at the
// place of the page layout; a dropped file leaves nothing; a file that cannot be made fails.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/PdfFile.h"

namespace {

constexpr int kPdfDpi = 1200;
constexpr int kRasterDpi = 50;

QPageLayout A4() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 72, 36, 36), QPageLayout::Point);
}

class PdfFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::system("command -v pdftoppm >/dev/null"), 0) << "pdftoppm (poppler-utils) is needed";
    dir_ = std::filesystem::temp_directory_path() /
           ("kv_pdffile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path() const { return (dir_ / "page.pdf").string(); }

  // The page as pdftoppm draws it at kRasterDpi.
  QImage Raster() const {
    const std::string base = (dir_ / "raster").string();
    const std::string cmd = "pdftoppm -r " + std::to_string(kRasterDpi) + " -png -singlefile '" + Path() + "' '" +
                            base + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    return QImage(QString::fromStdString(base + ".png")).convertToFormat(QImage::Format_RGB32);
  }

  // The raster pixel of a device point (device pixels from the paint rectangle's corner).
  static QPoint At(double x, double y) {
    const QRectF paint = A4().paintRect(QPageLayout::Point);
    return QPoint(int((paint.left() + x * 72 / kPdfDpi) * kRasterDpi / 72),
                  int((paint.top() + y * 72 / kPdfDpi) * kRasterDpi / 72));
  }

  std::filesystem::path dir_;
};

bool Near(QRgb c, QRgb want) {
  return std::abs(qRed(c) - qRed(want)) < 40 && std::abs(qGreen(c) - qGreen(want)) < 40 &&
         std::abs(qBlue(c) - qBlue(want)) < 40;
}

TEST_F(PdfFileTest, StrokesFillsAndPicturesLandWhereThePainterPutThem) {
  {
    printing::PdfFile pdf(Path(), A4(), kPdfDpi, false);
    EXPECT_EQ(pdf.width(), A4().paintRectPixels(kPdfDpi).width());
    EXPECT_EQ(pdf.logicalDpiX(), kPdfDpi);
    QPainter p;
    ASSERT_TRUE(p.begin(&pdf));
    // Twips with y up, as the page device maps them.
    p.setTransform(QTransform::fromScale(kPdfDpi / 1440.0, -kPdfDpi / 1440.0));
    p.setPen(QPen(QColor(255, 0, 0), 60, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(1440, -1440), QPointF(2880, -1440), QPointF(2880, -2880)}));
    // A square with a square hole, filled even-odd.
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(QRectF(1440, -7200, 2880, 2880));
    ring.addRect(QRectF(2160, -6480, 1440, 1440));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    p.drawPath(ring);
    // A cosmetic pen of a fraction of a unit still draws.
    QPen hair(QColor(0, 128, 0));
    hair.setCosmetic(true);
    hair.setWidthF(1);
    p.setPen(hair);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(7200.5, -1440.25), QPointF(7200.5, -7200.75)}));
    // A picture, upright, its left half opaque green and its right half transparent.
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(0, 0, qRgba(0, 200, 0, 255));
    picture.setPixel(0, 1, qRgba(0, 200, 0, 255));
    p.resetTransform();
    p.drawImage(QRectF(6000, 9000, 2400, 2400), picture);
    ASSERT_TRUE(p.end());
  }
  const QImage page = Raster();
  ASSERT_FALSE(page.isNull());
  const double px = kPdfDpi / 1440.0;  // device pixels a twip
  EXPECT_TRUE(Near(page.pixel(At(2160 * px, 1440 * px)), qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(page.pixel(At(2880 * px, 2160 * px)), qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(page.pixel(At(1440 * px, 2880 * px)), qRgb(255, 255, 255)));
  EXPECT_TRUE(Near(page.pixel(At(1800 * px, 4680 * px)), qRgb(0, 0, 255)));
  EXPECT_TRUE(Near(page.pixel(At(2880 * px, 5760 * px)), qRgb(255, 255, 255))) << "the hole stays open";
  EXPECT_TRUE(Near(page.pixel(At(7200 * px, 4000 * px)), qRgb(0, 128, 0)));
  EXPECT_TRUE(Near(page.pixel(At(6600, 9600)), qRgb(0, 200, 0)));
  EXPECT_TRUE(Near(page.pixel(At(6600, 10800)), qRgb(0, 200, 0)));
  EXPECT_TRUE(Near(page.pixel(At(7800, 9600)), qRgb(255, 255, 255))) << "transparent stays paper";
}

TEST_F(PdfFileTest, ALongDrawingComesOutWholeAndGrayPrintsGray) {
  {
    printing::PdfFile pdf(Path(), A4(), kPdfDpi, true);
    QPainter p(&pdf);
    p.setPen(QPen(QColor(255, 0, 0), 12));
    // Far more content than one piece: every line must arrive, the first and the last.
    for (int i = 0; i < 200000; ++i) p.drawLine(QPointF(1000, 1000 + i % 5), QPointF(1200.25, 1000 + i % 5));
    p.drawLine(QPointF(3000, 3000), QPointF(6000, 3000));
    ASSERT_TRUE(p.end());
  }
  const QImage page = Raster();
  ASSERT_FALSE(page.isNull());
  const QRgb first = page.pixel(At(1100, 1002)), last = page.pixel(At(4500, 3000));
  EXPECT_LT(qGray(first), 200);
  EXPECT_LT(qGray(last), 200);
  EXPECT_EQ(qRed(last), qGreen(last)) << "gray";
  EXPECT_EQ(qGreen(last), qBlue(last)) << "gray";
}

TEST_F(PdfFileTest, ADroppedFileLeavesNothingAndAnUnwritablePlaceFails) {
  {
    printing::PdfFile pdf(Path(), A4(), kPdfDpi, false);
    QPainter p(&pdf);
    p.drawLine(0, 0, 100, 100);
    pdf.abort();
    EXPECT_TRUE(p.end());
  }
  EXPECT_FALSE(std::filesystem::exists(Path()));
  printing::PdfFile nowhere((dir_ / "missing" / "page.pdf").string(), A4(), kPdfDpi, false);
  QPainter p;
  EXPECT_FALSE(p.begin(&nowhere));
}

}  // namespace
