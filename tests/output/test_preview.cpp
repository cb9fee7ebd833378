// The print preview window: its size, the pens it hands the print control, the page it
// draws (text after graphics) and the print settings it stores back into the document.
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "canvas/displayBudget.h"
#include "platform/AvailableMemory.h"

#include "output/ctlPrint.h"
#include "tests/output/previewFixture.h"
#include "tests/support/RecordingDevice.h"

namespace {

using previewtest::PreviewTest;

TEST_F(PreviewTest, OpensAtEightyFivePercentOfTheMainWindow) {
  frmPreview f(&main, *canvas, document.get());
  EXPECT_EQ(f.windowTitle(), "Print Preview");
  EXPECT_EQ(f.size(), QSize(680, 510));
  EXPECT_TRUE(f.ctlPrint_()->ShowOptions());
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(PreviewTest, PensComeFromTheCanvasBlackOnWhitePaper) {
  canvas->Pen07(0xFFFFFF);
  canvas->Pen03(0x123456);
  canvas->PenWidth03(0.7);
  struct Case {
    int32_t back;
    bool weights;
    int32_t pen7;
    double width3;
  };
  for (const Case& k : {Case{0, false, 0, 0.15}, Case{0xFFFFFF, true, 0xFFFFFF, 0.7}}) {
    canvas->DrawingAreaBackColor(k.back);
    canvas->UseLineWeights(k.weights);
    frmPreview f(&main, *canvas, document.get());
    ctlPrint& c = *f.ctlPrint_();
    EXPECT_EQ(c.Pen(7), k.pen7);
    EXPECT_EQ(c.Pen(3), 0x123456);
    EXPECT_EQ(c.Pen(0), 0xFFFFFF);  // the control's own
    EXPECT_EQ(c.Pen(17), 0);        // the window's design value
    EXPECT_EQ(c.PenWidth(3), k.width3);
    EXPECT_EQ(c.PenWidth(0), 0.15);
    EXPECT_EQ(c.PenWidth(19), 0.15);
    EXPECT_EQ(c.UseLineWeights(), k.weights);
  }
}

TEST_F(PreviewTest, TextIsDrawnAfterEveryLine) {
  AddText(50, 50, "Over", 10);
  Add(entLine, {0, 0, 200, 100});
  Add(entCircle, {100, 50, 120, 50});
  frmPreview f(&main, *canvas, document.get());
  testsupport::RecordingDevice dev;
  ctlPrint& c = *f.ctlPrint_();
  c.SetTestDevice(&dev, 10000, 15000);
  c.DrgScale(1);  // raises Recalc
  const auto drawn = dev.drawing();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().name, "PolyPolygon");
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const auto& k) { return k.name == "PolyPolygon"; }), 1);
  EXPECT_GT(drawn.size(), 300u);
  EXPECT_FALSE(c.IgnoreDrawing());
  EXPECT_FALSE(c.IgnoreText());
}

TEST_F(PreviewTest, ThePageShowsTheDrawingFittedAndCentred) {
  Add(entLine, {0, 0, 200, 100});
  frmPreview f(&main, *canvas, document.get());
  f.show();
  QApplication::processEvents();
  ctlPrint& c = *f.ctlPrint_();
  const QImage page = c.PreviewImage();
  ASSERT_FALSE(page.isNull());
  // The line's middle lies on the page's middle, both ends the same way in.
  const QPoint mid(c.GetPageX(100) / 15, c.GetPageY(50) / 15);
  EXPECT_NEAR(mid.x(), page.width() / 2, 2);
  EXPECT_NEAR(mid.y(), page.height() / 2, 2);
  int dark = 255;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) dark = std::min(dark, QColor(page.pixel(mid + QPoint(dx, dy))).lightness());
  EXPECT_EQ(dark, 0);
  EXPECT_EQ(QColor(page.pixel(3, 3)).lightness(), 255);
  EXPECT_EQ(c.GetPageX(0), 0);  // fitted: the width fills the page
}

TEST_F(PreviewTest, PrintSettingsGoBackIntoTheDocumentWithoutMarkingItChanged) {
  document->dblPrintScale = 50;
  document->blnFitToPage = true;
  document->blnCentrePrint = true;
  {
    frmPreview f(&main, *canvas, document.get());
    ctlPrint& c = *f.ctlPrint_();
    EXPECT_EQ(c.DrgScale(), 50);
    c.DrgScale(20);
    c.FitToPage(false);
    c.CentrePrint(false);
    f.Unload();
  }
  EXPECT_EQ(document->dblPrintScale, 20);
  EXPECT_FALSE(document->blnFitToPage);
  EXPECT_FALSE(document->blnCentrePrint);
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
}

TEST_F(PreviewTest, AScaleFromTheFileThatIsNoScalePrintsAtOneToOne) {
  document->dblPrintScale = -3;
  frmPreview f(&main, *canvas, document.get());
  EXPECT_EQ(f.ctlPrint_()->DrgScale(), 1);
}

// Unloaded with its scale untouched, a preview leaves such a scale in the document as the
// file had it (it changes nothing the file holds); another scale chosen replaces it.
TEST_F(PreviewTest, AScaleFromTheFileThatIsNoScaleStaysUnlessAnotherIsChosen) {
  for (const double chosen : {0.0, 1.0, 20.0}) {
    SCOPED_TRACE(chosen);
    document->dblPrintScale = -3;
    frmPreview f(&main, *canvas, document.get());
    if (chosen != 0) f.ctlPrint_()->DrgScale(chosen);
    f.Unload();
    EXPECT_EQ(document->dblPrintScale, chosen == 20 ? 20 : -3);
  }
}

TEST_F(PreviewTest, WithoutADocumentThePageStaysEmpty) {
  frmPreview f(&main, *canvas, nullptr);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt.rfind("frmPreview:Form_Load: ", 0), 0u);
  testsupport::RecordingDevice dev;
  f.ctlPrint_()->SetTestDevice(&dev, 10000, 15000);
  f.ctlPrint_()->DrgScale(2);
  EXPECT_TRUE(dev.drawing().empty());
}

// A page that would cost more than the display's budget (densely dashed circles, each
// hundreds of thousands of pieces, and a long text) is drawn up to it: the pieces are
// counted before they are made, one message names the limit, and the rest is left out.
// Drawing the page again tells nothing more; a print tells its own stop once.
TEST_F(PreviewTest, APageHeldToTheDisplaysBudgetTellsItsStopOnce) {
  Add(entLine, {-100000, -100000, 100000, 100000});  // the extents
  auto circle = [&](double x, double r) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = entCircle;
    e->intLineStyle = 1;
    e->intColour = 7;
    e->dblP1X = x, e->dblP2X = x + r;
    e->lngDrawnID = modDrawing::lngNextDrawnID++;
    document->colDrgEntitys.Add(e, e->Key());
  };
  for (int i = 0; i < 3; ++i) circle(i, 100);    // some thousands of chords each: fit
  for (int i = 0; i < 100; ++i) circle(i, 1e5);  // a million chords each
  AddText(0, 0, std::string(4096, 'W'), 10);  // 24 MB while outlined
  struct Restore {
    ~Restore() { platform::SetAvailableMemoryForTests(0); }
  } restore;
  constexpr std::uint64_t kBudget = std::uint64_t(2) << 20;
  platform::SetAvailableMemoryForTests(2 * kBudget);
  const std::string told = "ctlPrint:DrawArc: " + ctlPrint::PageLimitText(kBudget);

  frmPreview f(&main, *canvas, document.get());
  testsupport::RecordingDevice dev;
  ctlPrint& c = *f.ctlPrint_();
  c.SetTestDevice(&dev, 10000, 15000);
  testsupport::ClearMessages();
  c.DrgScale(1);  // raises Recalc: the page is drawn
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, told);
  EXPECT_TRUE(c.PageBudget().Reached());
  const std::size_t chords = dev.texts("LineTo").size();
  EXPECT_GT(chords, 3 * 9 * 1000u) << "the circles that fit are drawn";
  EXPECT_LT(chords, kBudget / canvas::kChordBytes);
  EXPECT_TRUE(dev.texts("PolyPolygon").empty()) << "the text comes after the stop";

  dev.clear();
  c.DrgScale(1);
  EXPECT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(dev.texts("LineTo").size(), chords);

  const std::string dir = std::filesystem::temp_directory_path() / ("kv_budget_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  testsupport::QueueFileAnswers({dir + "/page.pdf"});
  c.SendPrint();
  ASSERT_EQ(testsupport::Messages().size(), 2u);
  EXPECT_EQ(testsupport::Messages()[1].prompt, told);
  EXPECT_TRUE(std::filesystem::exists(dir + "/page.pdf"));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST_F(PreviewTest, CloseHidesTheWindow) {
  frmPreview f(&main, *canvas, document.get());
  f.show();
  f.ctlPrint_()->ButtonClick("Close");
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
