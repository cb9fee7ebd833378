/*
 * Drives a canvas with synthetic mouse and keyboard input and records what it reports back. The
 * fixture sends Qt events to the drawing area, the canvas raises its own events, and the log keeps
 * them as text in order, with the latest arguments in separate fields. A test typically clicks or
 * drags at a pixel computed from a world point, then takes the log and compares it. Qt events are
 * delivered synchronously, so whatever the canvas raises while handling one is logged before the
 * helper returns.
 */
#pragma once
// Pointer and key input for the canvas tests: a listener that logs every event with its
// arguments, and a canvas zoomed to 2 pixels per world unit ((0, 0) at the bottom left of
// the 800 x 600 area) driven by real Qt mouse and key events.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <sstream>

#include "model/clsGrip.h"
#include "model/clsSnap.h"
#include "tests/canvas/canvasTesting.h"

namespace canvastest {

// Arguments arrive by reference, but the handlers here leave them unchanged, so logging doesn't
// steer the canvas.
class InputLog : public ctlDrawingEvents {
 public:
  std::vector<std::string> events;
  std::vector<std::vector<std::int32_t>> selections;  // every SelectionChanged, in order
  std::vector<std::int32_t> clicked;                  // the last Click's ids
  // Tells a Click without a collection from one with an empty collection, since `clicked` is empty
  // in both cases.
  bool clickHadCollection = false;
  // Shared pointers, so the grips stay valid after the canvas lets go of its collection.
  std::vector<std::shared_ptr<clsGrip>> grips;        // the last GripSelected
  double lastX = 0, lastY = 0;                        // the last MouseMove's world point
  float lastPx = 0, lastPy = 0;
  SnapRef lastSnap;
  // Empty unless a test sets it; lets the test act in the middle of a DrawDynamics event.
  std::function<void(float, float, double, double)> onDrawDynamics;

  // A null collection gives an empty vector.
  static std::vector<std::int32_t> Ids(const EntityIds& ids) {
    std::vector<std::int32_t> out;
    if (ids)
      for (std::int32_t id : *ids) out.push_back(id);
    return out;
  }
  void Click(EntityIds& c) override {
    events.push_back("Click");
    clicked = Ids(c);
    clickHadCollection = bool(c);
  }
  void DblClick(EntityIds&) override { events.push_back("DblClick"); }
  void DeletePressed(EntityIds&) override { events.push_back("DeletePressed"); }
  void SelectionChanged(EntityIds& c) override {
    events.push_back("SelectionChanged");
    selections.push_back(Ids(c));
  }
  void KeyPress(std::int16_t& k) override { events.push_back("KeyPress:" + std::to_string(k)); }
  void KeyUp(std::int16_t& k, std::int16_t&) override { events.push_back("KeyUp:" + std::to_string(k)); }
  void KeyDown(std::int16_t& k, std::int16_t&) override { events.push_back("KeyDown:" + std::to_string(k)); }
  // The stream writes up to six significant digits and no trailing zeros: 10 and 20.5 appear as
  // "10,20.5", where std::to_string would give "10.000000,20.500000".
  void DrawnDynamic2P(double& x1, double& y1, double& x2, double& y2, SnapRef&) override {
    std::ostringstream s;
    s << "DrawnDynamic2P:" << x1 << "," << y1 << "," << x2 << "," << y2;
    events.push_back(s.str());
  }
  void FirstPointSelected(double& x, double& y, SnapRef&) override {
    std::ostringstream s;
    s << "FirstPointSelected:" << x << "," << y;
    events.push_back(s.str());
  }
  void MouseDown(std::int16_t& b, std::int16_t&, float&, float&, double&, double&, SnapRef&) override {
    events.push_back("MouseDown:" + std::to_string(b));
  }
  void MouseUp(std::int16_t& b, std::int16_t&, float&, float&, double&, double&, SnapRef&) override {
    events.push_back("MouseUp:" + std::to_string(b));
  }
  void MouseMove(std::int16_t&, std::int16_t&, float& x, float& y, double& rx, double& ry, SnapRef& s) override {
    events.push_back("MouseMove");
    lastPx = x, lastPy = y, lastX = rx, lastY = ry, lastSnap = s;
  }
  // Dereferences the collection unchecked, so the event must carry one, even if empty. Earlier
  // grips are dropped first.
  void GripSelected(std::shared_ptr<GripCollection>& g) override {
    events.push_back("GripSelected");
    grips.clear();
    for (const auto& grip : *g) grips.push_back(grip);
  }
  void DrawDynamics(float& x, float& y, double& rx, double& ry, SnapRef&) override {
    events.push_back("DrawDynamics");
    // Calling an empty std::function throws, hence the test.
    if (onDrawDynamics) onDrawDynamics(x, y, rx, ry);
  }
  // Does nothing on purpose: repaints stay out of the log, so expected sequences hold input events
  // alone.
  void DisplayPainted() override {}
  void SnapCalc(double&, double&, EntityIds&, bool&, std::int32_t&, std::string&, double&, double&) override {
    events.push_back("SnapCalc");
  }
  void FixDynamicPos(double&, double&) override { events.push_back("FixDynamicPos"); }
  void SnapPausedOver(SnapRef&) override { events.push_back("SnapPausedOver"); }
};

class InputTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // Replaces the base fixture's log. The base TearDown destroys the canvas before `input` goes,
    // so the sink outlives its user.
    canvas->SetEventSink(&input);
    // 400 x 300 units fill 800 x 600 pixels, which gives the factor 2 and the height 600 that Px
    // has built in: world (100, 50) is pixel (200, 500). Change them together.
    canvas->ZoomWindow(0, 0, 400, 300);
    testsupport::ClearMessages();
  }
  QWidget* area() { return canvas->Drawing(); }
  // The pixel of a world point and back.
  QPoint Px(double x, double y) { return {int(std::lround(x * 2)), int(std::lround(600 - y * 2))}; }

  // Built by hand because QTest::mouseMove takes neither modifiers nor held buttons, and a drag
  // needs both.
  void Move(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), area()->mapToGlobal(QPointF(p)), Qt::NoButton, held, mods);
    QApplication::sendEvent(area(), &e);
  }
  void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mousePress(area(), b, mods, p);
  }
  void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseRelease(area(), b, mods, p);
  }
  // Moves first, so the canvas knows the pointer's place before the press.
  void ClickAt(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Move(p, mods);
    Press(p, b, mods);
    Release(p, b, mods);
  }
  // Makes a single jump with the left button held; no points between are sent.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Move(from, mods);
    Press(from, Qt::LeftButton, mods);
    Move(to, mods, Qt::LeftButton);
    Release(to, Qt::LeftButton, mods);
  }
  // Sends press and release without modifiers; pass `text` for keys that type a character.
  void Key(Qt::Key k, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(area(), &down);
    QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(area(), &up);
  }
  std::vector<std::int32_t> Selection() { return InputLog::Ids(canvas->GetSelection()); }
  // Hands over the events and leaves the log empty, so the next call returns just what came since.
  // The other fields, such as `selections`, keep their contents.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(input.events);
    return out;
  }

  InputLog input;
};

}  // namespace canvastest
