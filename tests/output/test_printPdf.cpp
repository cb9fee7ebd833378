// A drawing printed offscreen to a PDF file (no printer is installed), turned into a
// picture with pdftoppm at the canvas's scale and compared with the canvas's picture.
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "output/ctlPrint.h"
#include "platform/ui/printing.h"
#include "tests/output/previewFixture.h"

namespace {

using previewtest::PreviewTest;

// The box of the pixels that are ink (ink(x, y) true) inside the given rectangle.
template <class Ink>
QRect InkBox(const QImage& img, const QRect& within, Ink ink) {
  QRect box;
  const QRect r = within.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (ink(img, x, y)) box = box.united(QRect(x, y, 1, 1));
  return box;
}

// Which cells of a cols x rows grid over the box hold ink.
template <class Ink>
std::vector<bool> Cells(const QImage& img, const QRect& box, int cols, int rows, Ink ink) {
  std::vector<bool> cells(size_t(cols * rows), false);
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (ink(img, x, y)) {
        const int cx = std::min(cols - 1, (x - box.left()) * cols / box.width());
        const int cy = std::min(rows - 1, (y - box.top()) * rows / box.height());
        cells[size_t(cy * cols + cx)] = true;
      }
  return cells;
}

TEST_F(PreviewTest, APrintedPdfMatchesTheCanvasAtTheSameScale) {
  ASSERT_EQ(std::system("command -v pdftoppm >/dev/null"), 0) << "pdftoppm (poppler-utils) is needed";
  ASSERT_EQ(printing::ThePrinter().DeviceName(), printing::kPdfPrinter) << "this test expects no printer";
  canvas->ShowGrid(false);
  canvas->DisplaySheetBorder(false);
  canvas->DrawingAreaBackColor(0xFFFFFF);
  canvas->Pen07(0);
  Add(entLine, {0, 0, 200, 100});
  Add(entRectangle, {10, 10, 190, 90});
  Add(entCircle, {100, 50, 130, 50});
  Add(entArc, {40, 40, 60, 40, 40, 60});
  AddText(20, 60, "PLAN", 10);
  canvas->ZoomExtents();
  canvas->Repaint();
  QApplication::processEvents();
  const QImage screen = buffer().copy();
  const double ppm = (ListPixel(200, 0).x() - ListPixel(0, 0).x()) / 200.0;
  ASSERT_GT(ppm, 1);
  const QRect extentsPx = QRect(ListPixel(0, 100), ListPixel(200, 0)).adjusted(-4, -4, 4, 4);

  const std::string dir = std::filesystem::temp_directory_path() / ("kv_pdf_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string pdf = dir + "/drawing.pdf";
  testsupport::QueueFileAnswers({pdf});
  double twipsPerMm = 0;
  {
    frmPreview f(&main, *canvas, document.get());
    f.ctlPrint_()->SendPrint();
    twipsPerMm = f.ctlPrint_()->Mapping().scaleX;  // the printer's mapping stays until the next one
  }
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
  ASSERT_GT(twipsPerMm, 0);
  const double dpi = ppm * 1440 / twipsPerMm;
  const std::string cmd = "pdftoppm -r " + std::to_string(dpi) + " -gray -png -singlefile '" + pdf + "' '" + dir + "/page'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const QImage paper(QString::fromStdString(dir + "/page.png"));
  ASSERT_FALSE(paper.isNull());

  const QRgb back = screen.pixel(extentsPx.topLeft() + QPoint(1, 1));
  auto screenInk = [back](const QImage& img, int x, int y) { return img.pixel(x, y) != back; };
  auto paperInk = [](const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 160; };
  const QRect a = InkBox(screen, extentsPx, screenInk);
  const QRect b = InkBox(paper, paper.rect(), paperInk);
  ASSERT_FALSE(a.isEmpty());
  ASSERT_FALSE(b.isEmpty());
  // The same size at the same scale, within a pen's width.
  EXPECT_NEAR(a.width(), b.width(), 4 + 0.02 * a.width());
  EXPECT_NEAR(a.height(), b.height(), 4 + 0.02 * a.height());
  // And the same shapes: the inked cells of a grid over each agree.
  const auto ca = Cells(screen, a, 20, 10, screenInk), cb = Cells(paper, b, 20, 10, paperInk);
  int same = 0;
  for (size_t i = 0; i < ca.size(); ++i) same += ca[i] == cb[i];
  EXPECT_GE(same, int(ca.size() * 95 / 100));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST_F(PreviewTest, CancellingThePdfFileNameWritesNothing) {
  Add(entLine, {0, 0, 200, 100});
  testsupport::QueueFileAnswers({std::nullopt});
  frmPreview f(&main, *canvas, document.get());
  EXPECT_THROW(f.ctlPrint_()->SendPrint(), platform::Error);
  EXPECT_FALSE(printing::ThePrinter().Printing());
}

}  // namespace
