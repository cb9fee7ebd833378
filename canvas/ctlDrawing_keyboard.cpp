// ctlDrawing: the drawing area's key notifications. Key down and key up for every key,
// key press only for keys that give a character; auto-repeat releases are dropped (X11
// sends release and press pairs). Tab stays with the drawing area.
#include <QKeyEvent>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "platform/ui/keyState.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {

constexpr const char* kObject = "ctlDrawing";

// Qt keys to the platform's virtual-key codes; letters and digits are their capitals.
std::int16_t KeyCodeOf(const QKeyEvent& e) {
  const int k = e.key();
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return static_cast<std::int16_t>(k);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<std::int16_t>(0x70 + (k - Qt::Key_F1));
  struct Pair {
    int qt;
    std::int16_t vk;
  };
  static constexpr Pair table[] = {
      {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},       {Qt::Key_Backtab, 0x09},   {Qt::Key_Clear, 0x0C},
      {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},     {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11},
      {Qt::Key_Alt, 0x12},       {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14},  {Qt::Key_Escape, 0x1B},
      {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},
      {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},
      {Qt::Key_Down, 0x28},      {Qt::Key_Print, 0x2C},     {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},
      {Qt::Key_Help, 0x2F},      {Qt::Key_Asterisk, 0x6A},  {Qt::Key_Plus, 0xBB},      {Qt::Key_Minus, 0xBD},
      {Qt::Key_Comma, 0xBC},     {Qt::Key_Period, 0xBE},    {Qt::Key_Slash, 0xBF},     {Qt::Key_Semicolon, 0xBA},
      {Qt::Key_Equal, 0xBB},     {Qt::Key_NumLock, 0x90},   {Qt::Key_ScrollLock, 0x91},
  };
  for (const Pair& p : table)
    if (p.qt == k) return p.vk;
  return 0;
}

// The character code a key press carries, or 0 when the key gives none.
std::int16_t AsciiOf(const QKeyEvent& e) {
  if (e.key() == Qt::Key_Escape) return 27;
  if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return 13;
  if (e.key() == Qt::Key_Backspace) return 8;
  if (e.key() == Qt::Key_Tab) return 9;
  const QString text = e.text();
  if (text.size() != 1) return 0;
  const char16_t c = text.at(0).unicode();
  if (c == 0x7F || c == 0) return 0;
  // Characters beyond one byte are reported by their Latin-1 code when they have one.
  return c <= 0xFF ? static_cast<std::int16_t>(c) : 0;
}

}  // namespace

bool ctlDrawing::KeyEvent(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Tab and Backtab stay here, never moving the focus.
    auto* e = static_cast<QKeyEvent*>(event);
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) event->accept();
    return false;
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* e = static_cast<QKeyEvent*>(event);
  if (event->type() == QEvent::KeyRelease) {
    if (e->isAutoRepeat()) return true;
    displayArea_KeyUp(KeyCodeOf(*e), keystate::ShiftState(e->modifiers()));
    return true;
  }
  displayArea_KeyDown(KeyCodeOf(*e), keystate::ShiftState(e->modifiers()));
  std::int16_t ascii = AsciiOf(*e);
  if (ascii != 0) displayArea_KeyPress(ascii);
  return true;
}

void ctlDrawing::displayArea_KeyDown(std::int16_t KeyCode, std::int16_t Shift) {
  platform::TrapVoid(kObject, "displayArea_KeyDown", [&] {
    if (events_ != nullptr) events_->KeyDown(KeyCode, Shift);
  });
}

void ctlDrawing::EscapePressed() {
  auto& p = pointer_;
  if (p.blnZoomWindowMode && p.blnBoxDrawn && !p.blnScreenRepainted) DrawBoxOutline(p.sngLastMouseX, p.sngLastMouseY);
  p.blnZoomWindowMode = p.blnBoxTracking = p.blnBoxDrawn = p.blnIgnoreNextClick = false;
  EndDynamics();
}

void ctlDrawing::displayArea_KeyPress(std::int16_t& KeyAscii) {
  if (s_.blnDisplayOnly) return;
  platform::TrapVoid(kObject, "displayArea_KeyPress", [&] {
    if (KeyAscii == 27) EscapePressed();
    if (events_ != nullptr) events_->KeyPress(KeyAscii);
  });
}

void ctlDrawing::displayArea_KeyUp(std::int16_t KeyCode, std::int16_t Shift) {
  platform::TrapVoid(kObject, "displayArea_KeyUp", [&] {
    if (KeyCode == 46) {
      EntityIds ids = GetHashEntities();
      if (events_ != nullptr) events_->DeletePressed(ids);
    }
    if (events_ != nullptr) events_->KeyUp(KeyCode, Shift);
  });
}
