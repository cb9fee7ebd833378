// Every box the program fills, in the dialogs and the bars, shows its value whole or from its
// start: a line edit shows the part of its text around its caret, and a value too long for
// the box must not be read by its end ("1000.00" for 21000.00). What fits is measured in the
// style's own contents rectangle, as the line edit lays out its text.
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frmOptions.h"
#include "bars/TextBox.h"
#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlTextBar.h"
#include "canvas/frmPageSetup.h"
#include "commands/frmGridSetup.h"
#include "commands/frmUnits.h"
#include "dialogs/frmEnterText.h"
#include "mainFixture.h"
#include "output/ctlPrint.h"
#include "output/frmPreview.h"
#include "output/frmPrintOptions.h"
#include "tests/app/dialogFixture.h"
#include "tests/app/modalDriver.h"
#include "widgetPath.h"

namespace maintest {
namespace {

// The line edit's own margin between its contents rectangle and its text, each side.
constexpr int kTextMargin = 2;

// The room the style gives the text of the box, in pixels.
int TextRoom(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.contentsRect();
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (edit.isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  return contents.marginsRemoved(edit.textMargins()).width() - 2 * kTextMargin;
}

// What is wrong with what the box shows (nothing: its whole text fits, or it is shown from its
// start). A box with the focus shows what its user's caret shows.
std::string ShownFault(const QLineEdit& edit) {
  if (edit.hasFocus()) return {};
  const QString text = edit.displayText();
  const QFontMetrics fm(edit.font());
  const int need = fm.horizontalAdvance(text) + 1;  // the text and the caret after it
  const int room = TextRoom(edit);
  if (need <= room || edit.cursorPosition() == 0) return {};
  return WidgetPath(&edit) + " \"" + text.toStdString() + "\" needs " + std::to_string(need) + " pixels, has " +
         std::to_string(room) + ", caret at " + std::to_string(edit.cursorPosition());
}

// Every fault of the line edits (an editable combo box's among them) shown in root.
std::vector<std::string> ShownFaults(const QWidget& root) {
  std::vector<std::string> out;
  for (const QLineEdit* edit : root.findChildren<const QLineEdit*>())
    if (edit->isVisibleTo(&root))
      if (std::string fault = ShownFault(*edit); !fault.empty()) out.push_back(fault);
  return out;
}

class BoxesShowFromStart : public MainWindowTest {
 protected:
  testsupport::UnitsKept units_;
};

TEST_F(BoxesShowFromStart, EveryBoxTheProgramFills) {
  frmMain& main = Window();
  // A case fills a window or bar through the program's own steps, at a precision, and gives
  // what to look at; null when it looked itself (a modal dialog).
  struct Case {
    const char* name;
    int16_t places;
    std::function<void(const std::function<void(QWidget&)>&)> run;
  };
  auto shown = [](auto dialog) {
    return [dialog](const std::function<void(QWidget&)>& look) {
      const std::unique_ptr<QWidget> w = dialog();
      w->show();
      look(*w);
    };
  };
  auto pageSetup = [&](bool orientation, int32_t size, double scale) {
    return shown([=]() -> std::unique_ptr<QWidget> {
      std::unique_ptr<frmPageSetup> d = orientation ? std::make_unique<frmPageSetupO>() : std::make_unique<frmPageSetup>();
      d->Fill({2, size, scale});
      return d;
    });
  };
  auto bar = [&](QWidget* shownBar, std::function<void()> fill) {
    return [&main, shownBar, fill](const std::function<void(QWidget&)>& look) {
      main.resize(1100, 850);
      main.show();
      shownBar->setVisible(true);
      fill();
      look(*shownBar);
      shownBar->setVisible(false);
    };
  };
  constexpr double kFar = 1234567.123456;
  const Case cases[] = {
      {"Page Setup, A3 landscape at 1:50", 2, pageSetup(true, 3, 50)},
      {"Page Setup, A0 at 1:1000", 2, pageSetup(false, 0, 1000)},
      {"Page Setup with orientation, A0 at 1:1000", 2, pageSetup(true, 0, 1000)},
      {"Page Setup, A3 at precision 0.000001", 6, pageSetup(true, 3, 1)},
      {"Page Setup, A0 at 1:1000 at precision 0.000001", 6, pageSetup(true, 0, 1000)},
      {"Units at precision 0.000001", 6, shown([] {
         auto d = std::make_unique<frmUnits>();
         d->Fill({0, 6, 6, 1000.5, 359.5});
         return d;
       })},
      {"Grid Setup at precision 0.000001", 6, shown([] {
         auto d = std::make_unique<frmGridSetup>();
         d->Fill({0, true, kFar, kFar, kFar, kFar});
         return d;
       })},
      {"Display Settings", 2, shown([&] { return std::make_unique<frmOptions>(*main.picDrawing, [] {}); })},
      {"Enter Text", 6, shown([] {
         auto d = std::make_unique<frmEnterText>();
         for (TextBox* box : {d->txtHeight, d->txtWidthFactor, d->txtRotation}) d->ShowNumber(box, kFar);
         return d;
       })},
      {"Print Options at 1:1234.5678", 2,
       [&](const std::function<void(QWidget&)>& look) {
         frmPreview preview(&main, *main.picDrawing, modMain::objJobData.get());
         ctlPrint& print = *preview.ctlPrint_();
         print.DrgScale(1234.5678);
         testsupport::WhenModal<frmPrintOptions>([&](frmPrintOptions& d) {
           look(d);
           d.reject();
         });
         print.SetupOptions();
       }},
      {"coordinate bar, X and Y", 6, bar(main.ctlCoordinateBar, [&] { main.ctlCoordinateBar->SetValuesUsingXY(kFar, -kFar); })},
      {"coordinate bar, distance and angle", 6,
       bar(main.ctlCoordinateBar, [&] { main.ctlCoordinateBar->SetValuesUsingAngle(kFar, 359.123456); })},
      {"distance bar", 6, bar(main.ctlDistanceBar, [&] { main.ctlDistanceBar->SetValues(kFar); })},
      {"factor bar", 6, bar(main.ctlFactorBar, [&] { main.ctlFactorBar->SetValues(kFar); })},
      {"text bar", 6, bar(main.ctlTextBar, [&] {
         main.ctlTextBar->TextHeight(kFar);
         main.ctlTextBar->TextRotation(359.123456);
         main.ctlTextBar->TextWidthFactor(kFar);
       })},
      {"dimension bar", 6, bar(main.ctlDimBar, [&] {
         ctlDimBarFull& d = *main.ctlDimBar;
         d.TextHeight(kFar);
         d.DimOffset(kFar);
         d.DimTermLen(kFar);
         d.DimLineOff(kFar);
         d.DimLineExt(kFar);
         d.DimPrefix("a prefix longer than its box");
         d.DimSuffix("a suffix longer than its box");
       })},
      {"rectangular array bar", 6, bar(main.ctlRArray, [&] {
         main.ctlRArray->NoX(2000000000);
         main.ctlRArray->NoY(-2000000000);
         main.ctlRArray->Rotation(-359.123456);
       })},
      {"polar array bar", 6, bar(main.ctlPArray, [&] { main.ctlPArray->No(-2000000000); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::UnitsKept::Units(0, c.places, c.places);  // millimetres
    int looked = 0;
    c.run([&](QWidget& w) {
      ++looked;
      for (const std::string& fault : ShownFaults(w)) ADD_FAILURE() << fault;
    });
    EXPECT_EQ(looked, 1);
  }
}

}  // namespace
}  // namespace maintest
