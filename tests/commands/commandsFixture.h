#pragma once
// The real main window offscreen with the previews and the command completions entered, its
// canvas driven by mouse and key events at drawing coordinates.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "bars/ctlColourCombo.h"
#include "bars/ctlPromptArea.h"
#include "bars/ctlStyleCombo.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
#include "dialogs/TextEntryDialog.h"
#include "commands/registerCommands.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "model/clsJobData.h"
#include "model/clsSnap.h"
#include "previews/registerPreviews.h"
#include "tests/app/mainFixture.h"
#include "tests/app/modalDriver.h"
#include "tests/canvas/canvasAccess.h"

namespace commandstest {

using modDrawing::engine;

class CommandsWindow : public maintest::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    commandSteps::Reset();
    modDrawing::ResetEngineState();
    previews::Register();
    commands::Register();
    Window();
    W().resize(1100, 850);
    W().show();
    QApplication::processEvents();
    View();
    testsupport::ClearMessages();
  }
  // The box gets the focus as a click into it gives it and its text is replaced by typing (as
  // the keyboard types it, letters beyond ASCII too).
  static void TypeOver(QLineEdit* box, const char* text) {
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    for (QChar ch : QString::fromUtf8(text)) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(box, &key);
    }
  }
  // Typed over, then Enter pressed in it.
  static void TypeAndEnter(QLineEdit* box, const char* text) {
    TypeOver(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // One snap step per millimetre, so that a click lands on whole millimetres, and the
  // drawing's corner in view.
  static void View() {
    Canvas().SnapSpaceX(1);
    Canvas().SnapSpaceY(1);
    Canvas().SnapToGrid(true);
    Canvas().ZoomWindow(-10, -10, 150, 110);
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    commandSteps::Reset();
    modDrawing::ResetEngineState();
  }

  static frmMain& W() { return frmMain::instance(); }
  // A fresh drawing in the same window.
  static void NewDrawingHere() {
    modDrawing::blnDrawingChanged = false;
    modDrawing::NewDrawing();
    View();
  }
  // The next text dialog takes this text and OK.
  static void TypeTextInNextDialog(const std::string& text) {
    testsupport::WhenModal<TextEntryDialog>([text](TextEntryDialog& d) {
      d.txtUserText->setPlainText(QString::fromStdString(text));
      d.cmdOK->click();
    });
  }
  static ctlDrawing& Canvas() { return *W().picDrawing; }
  static clsJobData& Doc() { return *modMain::objJobData; }
  static QWidget* Area() { return Canvas().Drawing(); }

  static QPoint Px(double x, double y) {
    float px = 0, py = 0;
    Canvas().GetCursorValuesFromReal(x, y, px, py);
    return QPoint(int(std::lround(px)), int(std::lround(py)));
  }
  // A move ends at (x, y) even when the pointer stood there already.
  static void MoveTo(double x, double y) {
    QTest::mouseMove(Area(), Px(x, y) + QPoint(3, 3));
    QTest::mouseMove(Area(), Px(x, y));
  }
  // As a user clicks: the pointer goes there first.
  static void Click(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    MoveTo(x, y);
    QTest::mouseClick(Area(), button, Qt::NoModifier, Px(x, y));
  }
  // Ctrl goes down or up on the widget, as the keyboard reports it there: the event carries
  // the state before the key, which the event's modifiers() turn into the state after it.
  static void CtrlKey(QWidget* on, bool down) {
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control,
                down ? Qt::NoModifier : Qt::ControlModifier);
    QApplication::sendEvent(on, &e);
  }
  // A click with Ctrl held, as a user makes it: the pointer goes there, Ctrl goes down on the
  // canvas, the click carries it, Ctrl comes up.
  static void CtrlClick(double x, double y) {
    MoveTo(x, y);
    CtrlKey(Area(), true);
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::ControlModifier, Px(x, y));
    CtrlKey(Area(), false);
  }
  // The largest x the canvas can draw (to 0.001 mm).
  static double DrawableEdge() {
    double lo = 0, hi = 1e12;
    while (hi - lo > 0.001) {
      const double mid = (lo + hi) / 2;
      (Canvas().Drawable(mid, 0) ? lo : hi) = mid;
    }
    return lo;
  }
  static void Key(Qt::Key key) { QTest::keyClick(Area(), key); }
  static void Button(const std::string& key) { W().ClickButton(W().tlbDraw, key); }
  // A line, or a circle about (cx, cy) through (x, y), drawn by its command as a user does.
  static void DrawnBy(const std::string& command, double x1, double y1, double x2, double y2) {
    Button(command);
    Click(x1, y1);
    Click(x2, y2);
    Key(Qt::Key_Escape);
  }
  // The line and the circle across it that the preview tests draw over.
  static void LineAndCircle() {
    DrawnBy("Line", 20, 20, 60, 40);
    DrawnBy("Circle", 40, 30, 50, 30);
  }

  // The prompt area's lines that hold text, oldest first; the last n of them.
  static std::vector<std::string> LastPrompts(size_t n) {
    std::vector<std::string> all;
    const bars::PromptLines& lines = W().ctlPromptArea->Lines();
    for (int i = 0; i < bars::PromptLines::kLines; ++i)
      if (!lines.Line(i).empty()) all.push_back(lines.Line(i));
    if (all.size() > n) all.erase(all.begin(), all.end() - static_cast<long>(n));
    return all;
  }

  static std::vector<EntityRef> Entities() {
    std::vector<EntityRef> out;
    for (const EntityRef& e : Doc().colDrgEntitys) out.push_back(e);
    return out;
  }
  // The drawing's last entity. Where there is none (a command that stored nothing), a failure
  // and a blank entity kept for the run, so that the checks on it fail rather than crash (made
  // only then: an entity made takes a drawn id).
  static EntityRef LastEntity() {
    const std::vector<EntityRef> all = Entities();
    if (!all.empty()) return all.back();
    ADD_FAILURE() << "no entity in the drawing";
    static const EntityRef blank = std::make_shared<clsDrgEntity>();
    return blank;
  }
  static std::vector<int32_t> Ids() {
    std::vector<int32_t> out;
    for (const EntityRef& e : Doc().colDrgEntitys) out.push_back(e->lngDrawnID);
    return out;
  }
  // The ids the canvas finds in the box.
  static std::vector<int32_t> OnCanvas(double x1, double y1, double x2, double y2) {
    std::vector<int32_t> out;
    if (const EntityIds ids = Canvas().FindEntity(x1, y1, x2, y2, false))
      for (int32_t id : *ids) out.push_back(id);
    return out;
  }
  static int SnapsOf(int32_t id) {
    int n = 0;
    auto& store = *Access::Marks(Canvas()).colSnapGroups;
    for (int32_t group : store.GroupIds())
      store.ForEach(group, [&](const auto& record) { n += store.Make(record).lngEntID == id ? 1 : 0; });
    return n;
  }
  static int GripsOf(int32_t id) {
    int n = 0;
    for (const canvas::GripRecord& g : Access::Marks(Canvas()).colEntityGrips) n += g.lngEntID == id ? 1 : 0;
    return n;
  }
  // The entity's points P1 .. as x, y pairs, up to the count given, within a hair.
  static void ExpectPoints(const clsDrgEntity& e, const std::vector<double>& points) {
    const double got[] = {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y, e.dblP4X, e.dblP4Y, e.dblP5X, e.dblP5Y};
    for (size_t i = 0; i < points.size() && i < 10; ++i) EXPECT_NEAR(points[i], got[i], 1e-5) << "coordinate " << i;
  }
  // The statuses and ids of the records of the top undo (or redo) step.
  static std::vector<std::pair<int32_t, int32_t>> TopStep(bool redo = false) {
    std::vector<std::pair<int32_t, int32_t>> out;
    auto& stack = redo ? Doc().colRedoEntitys : Doc().colUndoEntitys;
    if (stack.Count() == 0) return out;
    for (const EntityRef& r : stack.Item(stack.Count())) out.emplace_back(r->intUndoStatus, r->lngDrawnID);
    return out;
  }
};

}  // namespace commandstest
