// The property bars and pickers on the shown main window, in the commands that show them:
// every control is the widget under its own centre (nothing of the window lies over it),
// and a click that the window system delivers at that point reaches it.
#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <string>
#include <vector>

#include "bars/PickerBase.h"
#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlTextBar.h"
#include "commands/modDrawingCommands.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

// The widget's name with those of its parents, for a failure message.
std::string WidgetPath(const QWidget* w) {
  if (w == nullptr) return "nothing";
  std::string out;
  for (; w != nullptr; w = w->parentWidget()) {
    const std::string name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
    out = out.empty() ? name : name + "/" + out;
  }
  return out;
}

QPoint GlobalCentre(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// Whether the widget's centre lies inside every one of its parents: a control beyond the
// edge of a narrower bar (the value boxes in Snap mode) or of the window is cut off, not shown.
bool CentreShown(const QWidget* w) {
  const QPoint global = GlobalCentre(w);
  for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
    if (!p->rect().contains(p->mapFromGlobal(global))) return false;
  return true;
}

// The shown controls a user clicks in a bar or picker: buttons, boxes, lists and the swatch.
std::vector<QWidget*> ControlsOf(QWidget* bar) {
  std::vector<QWidget*> out;
  for (QWidget* d : bar->findChildren<QWidget*>())
    if (d->isVisible() && CentreShown(d) &&
        (qobject_cast<QAbstractButton*>(d) || qobject_cast<QLineEdit*>(d) || qobject_cast<QComboBox*>(d)))
      out.push_back(d);
  if (auto* picker = dynamic_cast<PickerBase*>(bar)) out.push_back(picker->Swatch());
  return out;
}

::testing::AssertionResult UnderItsCentre(const QWidget* control) {
  QWidget* hit = QApplication::widgetAt(GlobalCentre(control));
  if (hit == control || control->isAncestorOf(hit)) return ::testing::AssertionSuccess();
  const QPoint at = GlobalCentre(control);
  return ::testing::AssertionFailure() << WidgetPath(control) << " at " << at.x() << ", " << at.y() << " lies under "
                                       << WidgetPath(hit);
}

class BarReach : public ModifyWindow {
 protected:
  void SetUp() override {
    ModifyWindow::SetUp();
    // The whole window on the screen, where the window system finds what lies at a point.
    W().move(0, 0);
    W().resize(790, 560);
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    View();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    Distance().UnitEntry(kEntrySnap);
    W().ctlFactorBar->UnitEntry(kEntrySnap);
  }

  static std::vector<QWidget*> BarsAndPickers() {
    frmMain& w = W();
    return {w.ctlCoordinateBar, w.ctlDistanceBar, w.ctlFactorBar, w.fraTrim,   w.ctlTextBar,
            w.ctlDimBar,        w.ctlRArray,      w.ctlPArray,    w.cmbColour, w.cmbStyle,
            w.ctlTextColour,    w.ctlTerminatorCombo};
  }

  // Every control of every shown bar and picker, in each mode of the shown entry bars, and
  // the open list of each shown picker.
  static void ExpectAllReachable(const std::string& where, const std::vector<QWidget*>& shown) {
    SCOPED_TRACE(where);
    for (QWidget* bar : shown) EXPECT_TRUE(bar->isVisible()) << WidgetPath(bar) << " is shown";
    for (QWidget* bar : BarsAndPickers()) {
      if (!bar->isVisible()) continue;
      auto* entry = dynamic_cast<EntryBar*>(bar);
      const int32_t before = entry != nullptr ? entry->UnitEntry() : 0;
      for (int32_t mode : {kEntrySnap, kEntryXY, kEntryTyped}) {
        if (entry != nullptr) entry->UnitEntry(mode);
        for (QWidget* control : ControlsOf(bar)) EXPECT_TRUE(UnderItsCentre(control)) << "mode " << mode;
        if (entry == nullptr) break;
      }
      if (entry != nullptr) entry->UnitEntry(before);
      if (auto* picker = dynamic_cast<PickerBase*>(bar)) ExpectOpenListReachable(*picker);
    }
    // The bars of the top row leave the main toolbar's buttons free, in every mode.
    for (QToolButton* button : W().tlbMain->findChildren<QToolButton*>())
      if (button->isVisible() && CentreShown(button)) {
        EXPECT_TRUE(UnderItsCentre(button));
      }
  }

  static void ExpectOpenListReachable(PickerBase& picker) {
    ClickOnScreen(picker.ArrowButton());
    EXPECT_TRUE(picker.IsOpen()) << WidgetPath(&picker);
    // The middle of the last row.
    const QPoint lastRow(picker.width() / 2, picker.height() - forms::TwipsToPixels(PickerBase::kRowHeight) / 2);
    QWidget* hit = QApplication::widgetAt(picker.mapToGlobal(lastRow));
    EXPECT_TRUE(hit == &picker || picker.isAncestorOf(hit)) << WidgetPath(&picker) << "'s list lies under " << WidgetPath(hit);
    picker.CloseUp();
  }

  // A left click as the window system delivers it: at the control's centre on the main
  // window, to whatever widget lies there.
  static void ClickOnScreen(const QWidget* control) {
    QWindow* window = W().windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(GlobalCentre(control)));
    QApplication::processEvents();
  }
};

TEST_F(BarReach, EveryBarAndPickerInTheCommandsThatShowThem) {
  ExpectAllReachable("no command", {W().cmbColour, W().cmbStyle});

  Button("Line");
  Click(10, 10);
  ExpectAllReachable("line after its first point", {W().ctlCoordinateBar});
  Key(Qt::Key_Escape);

  const EntityRef horizontal = Put(entLine, {0, 50, 100, 50});
  const EntityRef vertical = Put(entLine, {50, 0, 50, 100});
  Modify("Fillet");
  Click(20, 50);
  Click(50, 20);
  ExpectAllReachable("fillet after both picks", {W().ctlDistanceBar, W().fraTrim});
  Key(Qt::Key_Escape);

  Modify("Offset");
  Click(20, 50);
  ExpectAllReachable("offset after its pick", {W().ctlDistanceBar});
  Key(Qt::Key_Escape);

  const struct {
    const char* key;
    int points;  // given before the bars are looked at
    std::vector<QWidget*> shown;
  } transforms[] = {
      {"Rotate", 2, {W().ctlCoordinateBar}},
      {"Scale", 2, {W().ctlFactorBar}},
      {"Rectangular Array", 1, {W().ctlRArray, W().ctlCoordinateBar}},
      {"Polar Array", 1, {W().ctlPArray, W().ctlCoordinateBar}},
  };
  for (const auto& t : transforms) {
    Canvas().AddToSelection(horizontal->lngDrawnID);
    Modify(t.key);
    for (int i = 0; i < t.points; ++i) Click(60 + 10 * i, 60);
    ExpectAllReachable(std::string(t.key) + " after " + std::to_string(t.points) + " point(s)", t.shown);
    Key(Qt::Key_Escape);
    Canvas().ClearSelection();
  }

  TypeTextInNextDialog("Kelvaro");
  Button("Text");
  ExpectAllReachable("text", {W().ctlTextBar});
  Key(Qt::Key_Escape);

  for (const char* dimension : {"Linear Dimension", "Angular Dimension"}) {
    Button(dimension);
    ExpectAllReachable(dimension, {W().ctlDimBar, W().ctlTerminatorCombo, W().ctlTextColour});
    Key(Qt::Key_Escape);
  }
  (void)vertical;
}

// The faults a new user met: in a line after its first point the coordinate bar's modes,
// boxes and locks did nothing on a click; in a fillet the radius box could not be reached.
TEST_F(BarReach, ClicksOnTheBarsOfLineAndFilletWork) {
  ctlCoordinateBar& coordinates = *W().ctlCoordinateBar;
  Button("Line");
  Click(10, 10);
  ClickOnScreen(coordinates.ModeButton(kEntryXY));
  EXPECT_EQ(kEntryXY, coordinates.UnitEntry());
  ClickOnScreen(coordinates.Box(1));
  EXPECT_EQ(coordinates.Box(1), QApplication::focusWidget());
  ClickOnScreen(coordinates.LockToggle(0));
  EXPECT_TRUE(coordinates.FirstValueLock());
  ClickOnScreen(coordinates.ModeButton(kEntryTyped));
  EXPECT_EQ(kEntryTyped, coordinates.UnitEntry());
  Key(Qt::Key_Escape);

  Put(entLine, {0, 50, 100, 50});
  Put(entLine, {50, 0, 50, 100});
  Modify("Fillet");
  Click(20, 50);
  Click(50, 20);
  ClickOnScreen(Distance().ModeButton(kEntryTyped));
  EXPECT_EQ(kEntryTyped, Distance().UnitEntry());
  ClickOnScreen(Distance().Box(0));
  ASSERT_EQ(Distance().Box(0), QApplication::focusWidget());
  QTest::keyClicks(Distance().Box(0), "5");
  EXPECT_TRUE(Distance().FirstValueLock()) << "typing a radius locks it";
  const bool trim = W().chkTrim1->isChecked();
  ClickOnScreen(W().chkTrim1);
  EXPECT_NE(trim, W().chkTrim1->isChecked());
}

}  // namespace
}  // namespace commandstest
