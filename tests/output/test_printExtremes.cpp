// Extreme drawings printed to a PDF file (no printer is installed): each either gives a
// page with ink and no message, or one message and no file at all.
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>

#include "output/ctlPrint.h"
#include "platform/ui/printing.h"
#include "tests/output/previewFixture.h"

namespace {

// Picks the set of checks made after printing. A blank page fails under both values: Ink wants a
// dark pixel in the file, Refused wants no file.
enum class Outcome { Ink, Refused };

// A case that gives {} is fitted, centred and at scale 1. Values fill the fields in order, so
// {false, true, 1e-3} is unfitted, centred, at 0.001.
struct Settings {
  bool fit = true, centre = true;
  double scale = 1;
};

// Declared ahead because the case holds a function taking the fixture, while the fixture takes the
// case as its parameter type.
class PrintExtremes;

struct ExtremeCase {
  const char* name;
  std::function<void(PrintExtremes&)> draw;
  Settings settings;
  Outcome outcome;
};

// Named by its name in test listings, not by its bytes.
void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }

// The drawing functions in kCases are not members of the fixture, so the helpers they call must be
// public here.
class PrintExtremes : public previewtest::PreviewTest, public testing::WithParamInterface<ExtremeCase> {
 public:
  using PreviewTest::Add;
  using PreviewTest::AddText;
  // A full ellipse about the origin with half axes a along x and b along y.
  void AddEllipse(double a, double b) {
    auto e = Add(entEllipse, {0, 0, a, 0, a, 0});
    e->dblP4X = a, e->dblP4Y = 0, e->dblP5X = 0, e->dblP5Y = b;
    // Comes after the fourth and fifth points are set, since they carry the two half axes.
    e->DrawMeDrawing(*canvas, 0, 0, 1);
  }
};

// A page of the PDF file holds ink: some pixel far from white.
bool PdfHasInk(const std::string& pdf, const std::string& dir) {
  // With -singlefile the picture is named page.png without a page number, which the load below
  // relies on.
  const std::string cmd = "pdftoppm -r 60 -gray -png -singlefile '" + pdf + "' '" + dir + "/page'";
  // A failed conversion counts as no ink, so an Ink case fails on it.
  if (std::system(cmd.c_str()) != 0) return false;
  const QImage page(QString::fromStdString(dir + "/page.png"));
  // A picture that did not load has height 0, so the loop is skipped and the answer is false. The
  // limit of 200 out of 255 lets thin lines smoothed to grey count as ink.
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 200) return true;
  return false;
}

// Still finite when doubled (2e300), but its square overflows a double to infinity.
constexpr double kFar = 1e300;
using D = PrintExtremes;

// The outcome depends on the settings as well as the drawing: the same far line is refused when
// fitted and gives ink at actual scale. In LongestLineFitted each end is finite, but the length,
// 3.4e308, is beyond the largest double, about 1.8e308.
const ExtremeCase kCases[] = {
    {"FarLineBesideAShortOneFitted",
     [](D& t) { t.Add(entLine, {0, 0, 10, 0}), t.Add(entLine, {-kFar, 0, kFar, 0}); }, {}, Outcome::Refused},
    {"FarLineBesideAShortOneAtActualScale",
     [](D& t) { t.Add(entLine, {0, 0, 10, 0}), t.Add(entLine, {-kFar, 0, kFar, 0}); }, {false, true, 1}, Outcome::Ink},
    {"FarLineBesideAShortOneUncentred",
     [](D& t) { t.Add(entLine, {0, 0, 10, 10}), t.Add(entLine, {-kFar, 5, kFar, 5}); }, {false, false, 1},
     Outcome::Ink},
    {"OnlyFarAwayFitted", [](D& t) { t.Add(entLine, {kFar, kFar, 2 * kFar, kFar}); }, {}, Outcome::Refused},
    {"OnlyFarAwayAtActualScale", [](D& t) { t.Add(entLine, {kFar, kFar, 2 * kFar, kFar}); }, {false, false, 1},
     Outcome::Refused},
    {"LongestLineFitted", [](D& t) { t.Add(entLine, {-1.7e308, 0, 1.7e308, 0}); }, {}, Outcome::Refused},
    {"TinyLineFitted", [](D& t) { t.Add(entLine, {0, 0, 1e-300, 1e-300}); }, {}, Outcome::Refused},
    {"TinyLineAtActualScale", [](D& t) { t.Add(entLine, {0, 0, 1e-300, 1e-300}); }, {false, true, 1},
     Outcome::Refused},
    {"SinglePoint", [](D& t) { t.Add(entLine, {5, 5, 5, 5}); }, {}, Outcome::Refused},
    {"LongLineBesideAShortOneFitted",
     [](D& t) { t.Add(entLine, {0, 0, 10, 0}), t.Add(entLine, {0, 0, 1e30, 1e29}); }, {}, Outcome::Ink},
    {"HugeCircleBesideAShortLine",
     [](D& t) { t.Add(entLine, {0, 0, 10, 0}), t.Add(entCircle, {0, 0, kFar, 0}); }, {false, true, 1},
     Outcome::Ink},
    {"HugeEllipseBesideAShortLine",
     [](D& t) { t.Add(entLine, {0, 0, 10, 10}), t.AddEllipse(1e150, 1e149); },
     {false, false, 1}, Outcome::Ink},
    {"HugeTextFitted", [](D& t) { t.AddText(0, 0, "A", 1e300); }, {}, Outcome::Refused},
    {"HugeTextBesideAShortLine",
     [](D& t) { t.Add(entLine, {0, 0, 10, 0}), t.AddText(-kFar, -kFar, "W", 1e250); }, {false, false, 1},
     Outcome::Ink},
    {"HugeDrawingScale", [](D& t) { t.Add(entLine, {0, 0, 100, 100}); }, {false, true, 1e300}, Outcome::Refused},
    {"TinyDrawingScale", [](D& t) { t.Add(entLine, {0, 0, 100, 100}); }, {false, true, 1e-300}, Outcome::Refused},
    {"OrdinaryAtTinyDrawingScale", [](D& t) { t.Add(entLine, {-1, -1, 1, 1}); }, {false, true, 1e-3}, Outcome::Ink},
};

TEST_P(PrintExtremes, GivesAPageWithInkOrOneMessageAndNoFile) {
  // Without the tool PdfHasInk would return false, and every Ink case would look like a blank
  // page.
  ASSERT_EQ(std::system("command -v pdftoppm >/dev/null"), 0) << "pdftoppm (poppler-utils) is needed";
  ASSERT_EQ(printing::ThePrinter().DeviceName(), printing::kPdfPrinter) << "this test expects no printer";
  const ExtremeCase& c = GetParam();
  c.draw(*this);
  // The settings go into the document before the preview is built from it.
  document->blnFitToPage = c.settings.fit;
  document->blnCentrePrint = c.settings.centre;
  document->dblPrintScale = c.settings.scale;
  // The process id keeps parallel runs apart, and the case name keeps the cases apart.
  const std::string dir =
      std::filesystem::temp_directory_path() / ("kv_extreme_" + std::to_string(::getpid()) + "_" + c.name);
  std::filesystem::create_directories(dir);
  const std::string pdf = dir + "/drawing.pdf";
  // Cleared after drawing, so that only messages from the preview and the print are counted.
  testsupport::ClearMessages();
  // Queued before the click, because the print asks for the file name while the click is being
  // handled.
  testsupport::QueueFileAnswers({pdf});
  {
    frmPreview f(&main, *canvas, document.get());
    f.ctlPrint_()->ButtonClick("Print");
  }
  EXPECT_FALSE(printing::ThePrinter().Printing());
  EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
  if (c.outcome == Outcome::Ink) {
    // The message is only read when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(messages().empty()) << messages().front();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_TRUE(PdfHasInk(pdf, dir));
  } else {
    // Compares the whole list, so a second message fails as well as a missing one.
    EXPECT_EQ(messages(), std::vector<std::string>{ctlPrint::kNothingToPrint});
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
  std::error_code ec;
  // With an error code given, a failed removal does not throw and does not fail the test.
  std::filesystem::remove_all(dir, ec);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Drawings, PrintExtremes, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
