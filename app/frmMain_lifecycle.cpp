// The load, activation and shut-down steps, and the registry values they read and write.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputEvent>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <QToolBar>

#include "app/frmMain.h"

#include "app/mainWindowSettings.h"
#include "commands/modDrawingCommands.h"
#include "app/modMain.h"
#include "bars/ctlColourCombo.h"
#include "bars/ctlStyleCombo.h"
#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "engine/engineState.h"
#include "engine/events/keysAndMouse.h"
#include "engine/modStringTable.h"
#include "model/modDrawing.h"
#include "platform/NumberText.h"
#include "platform/forms.h"
#include "platform/ui/keyState.h"
#include "platform/ui/trap.h"

namespace mws = mainWindowSettings;

namespace {

QRect ScreenRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

long Twips(int pixels) { return forms::PixelsToTwips(pixels); }
int Pixels(long twips) { return forms::TwipsToPixels(twips); }

}  // namespace

void frmMain::Form_Load() {
  platform::TrapVoid("frmMain", "Form_Load", [&] {
    HandOverControls();
    modDrawing::engine.objNewEntity = nullptr;
    modDrawing::engine.blnCtrlDown = false;
    modStringTable::LoadPrompts();
    modDrawing::blnDrawingChanged = false;
    ReadWindowPlacement();
    ReadDisplaySettings();
    FillColourPickers();
    ctlTextColour->ListIndex(6);
    modMouse::HookMouseWheel(this);
  });
  loaded_ = true;
}

void frmMain::ReadWindowPlacement() {
  const std::string key = mws::WindowKey();
  const QRect screen = ScreenRect();
  long top = Twips(screen.y()) + (Twips(screen.height()) - Twips(height())) / 2;
  long left = Twips(screen.x()) + (Twips(screen.width()) - Twips(width())) / 2;
  if (auto v = mws::ReadWhole(key, "Top")) top = *v;
  if (auto v = mws::ReadWhole(key, "Left")) left = *v;
  move(Pixels(left), Pixels(top));
  long w = Twips(width());
  long h = Twips(height());
  if (auto v = mws::ReadWhole(key, "Width")) w = *v;
  if (auto v = mws::ReadWhole(key, "Height")) h = *v;
  resize(std::max(1, Pixels(w)), std::max(1, Pixels(h)));
  if (auto v = mws::ReadWhole(key, "Window")) {
    if (*v == 2) setWindowState(Qt::WindowMaximized);
    else if (*v == 1) setWindowState(Qt::WindowMinimized);
    else setWindowState(Qt::WindowNoState);
  }
}

void frmMain::ReadDisplaySettings() {
  const std::string key = mws::SettingsKey();
  if (auto v = mws::ReadWhole(key, "BackColour")) picDrawing->DrawingAreaBackColor(*v);
  if (auto v = mws::ReadTruth(key, "ShowSnapCaption")) picDrawing->ShowSnapCaption(*v);
  if (auto v = mws::ReadTruth(key, "DisplaySheetBorder")) picDrawing->DisplaySheetBorder(*v);
  if (auto v = mws::ReadWhole16(key, "MaxNoHandles")) picDrawing->MaxNoGrips(*v);
  if (auto v = mws::ReadTruth(key, "GridType")) picDrawing->GridType(*v ? -1 : 0);
}

void frmMain::FillColourPickers() {
  cmbColour->Clear();
  ctlTextColour->Clear();
  const std::int32_t pens[] = {picDrawing->Pen01(), picDrawing->Pen02(), picDrawing->Pen03(), picDrawing->Pen04(),
                               picDrawing->Pen05(), picDrawing->Pen06(), picDrawing->Pen07(), picDrawing->Pen08(),
                               picDrawing->Pen09(), picDrawing->Pen10(), picDrawing->Pen11(), picDrawing->Pen12(),
                               picDrawing->Pen13(), picDrawing->Pen14(), picDrawing->Pen15()};
  for (int k = 1; k <= 15 && picDrawing->NoColoursInUse() > k - 1; ++k) {
    cmbColour->AddItem(static_cast<gdi::COLORREF>(pens[k - 1]));
    ctlTextColour->AddItem(static_cast<gdi::COLORREF>(pens[k - 1]));
  }
}

void frmMain::WriteSettings() {
  const std::string window = mws::WindowKey();
  if (isMaximized()) {
    mws::Write(window, "Window", "2");
  } else if (!isMinimized()) {
    mws::Write(window, "Top", numtext::ToText(Twips(y())));
    mws::Write(window, "Left", numtext::ToText(Twips(x())));
    mws::Write(window, "Width", numtext::ToText(Twips(width())));
    mws::Write(window, "Height", numtext::ToText(Twips(height())));
    mws::Write(window, "Window", "0");
  }
  const std::string settings = mws::SettingsKey();
  mws::Write(settings, "BackColour", numtext::ToText(picDrawing->DrawingAreaBackColor()));
  mws::Write(settings, "ShowSnapCaption", mws::TruthText(picDrawing->ShowSnapCaption()));
  mws::Write(settings, "DisplaySheetBorder", mws::TruthText(picDrawing->DisplaySheetBorder()));
  mws::Write(settings, "MaxNoHandles", numtext::ToText(picDrawing->MaxNoGrips()));
  mws::Write(settings, "GridType", numtext::ToText(picDrawing->GridType()));
}

void frmMain::Form_Activate() {
  platform::TrapVoid("frmMain", "Form_Activate", [&] {
    GridButtonPressed(picDrawing->SnapToGrid());
    cmbStyle->ListIndex(cmbStyle->ListIndex());
    cmbColour->ListIndex(cmbColour->ListIndex());
  });
}

bool frmMain::Form_Unload() {
  if (unloaded_) return true;
  bool mayClose = true;
  try {
    if (!modDrawing::SaveIfChanged()) return false;
    WriteSettings();
    modMouse::UnhookMouseWheel();
    modMain::ReleaseGlobals();
  } catch (const std::exception& e) {
    platform::ShowTrap("frmMain", "Form_Unload", e);
  }
  unloaded_ = true;
  return mayClose;
}

void frmMain::closeEvent(QCloseEvent* event) {
  if (Form_Unload())
    event->accept();
  else
    event->ignore();
}

namespace {

// How long after a dialog closed the focus leaving every window of the program is taken
// back: the window manager's last word on the dialog's focus comes within this time.
constexpr qint64 kTakeBackMs = 1000;

// When the last dialog closed (not valid: none yet).
QElapsedTimer& DialogClosedAt() {
  static QElapsedTimer closed;
  return closed;
}

// Whether the keyboard was the program's (the window's, or a dialog's over it) when the
// last dialog came: only then is it taken back.
bool& KeyboardWasOurs() {
  static bool ours = false;
  return ours;
}

// After a dialog closed: the window active again and its focus on a widget the user sees, so
// that its shortcuts act at once. A window manager that gives the focus to the window under
// the pointer may leave no window of the program active when a dialog goes; another dialog or
// window of the program that is active keeps the focus.
void TakeBackKeyboard(frmMain& window) {
  if (!window.isVisible() || QApplication::activeModalWidget() != nullptr) return;
  if (!KeyboardWasOurs() || !DialogClosedAt().isValid() || DialogClosedAt().elapsed() > kTakeBackMs) return;
  const QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != &window) return;
  if (active == nullptr) window.activateWindow();
  // A box hidden or disabled meanwhile must not keep the keys (a text box takes Ctrl+Z for
  // its own text): the canvas takes them. No focus at all leaves the shortcuts to the window.
  const QWidget* focus = window.focusWidget();
  if (focus != nullptr && (!focus->isVisible() || !focus->isEnabled()))
    window.picDrawing->Drawing()->setFocus(Qt::OtherFocusReason);
}

}  // namespace

bool frmMain::event(QEvent* e) {
  // The activation step runs when the window is first shown and when one of the program's
  // own dialogs has closed. A message box closing, or another application handing the focus
  // back, is no such activation: the pickers' re-assignment would ask the restyle question
  // of a selection again after every answer to it.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) ModifiersSeen(nullptr);
  if (e->type() == QEvent::WindowActivate && loaded_ && !unloaded_ && (!activatedOnce_ || dialogClosed_)) {
    activatedOnce_ = true;
    dialogClosed_ = false;
    Form_Activate();
  }
  return QMainWindow::event(e);
}

void frmMain::ModifiersSeen(const QInputEvent* input) {
  modMainEvents::KeyboardModifiersNow(input != nullptr ? keystate::ShiftState(input->modifiers())
                                                       : keystate::ShiftStateNow());
}

bool frmMain::eventFilter(QObject* watched, QEvent* e) {
  // The canvas hears a key's release only while it has the focus: every mouse event, in any
  // of the program's windows, and every focus change of the canvas tell the engine which
  // modifier keys are really held.
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      ModifiersSeen(static_cast<const QInputEvent*>(e));
      break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && picDrawing != nullptr && picDrawing->isAncestorOf(w))
        ModifiersSeen(nullptr);
      break;
    default:
      break;
  }
  if (e->type() == QEvent::Show) {
    const auto* dialog = qobject_cast<const QDialog*>(watched);
    if (dialog != nullptr && dialog->isWindow()) {
      const QWidget* active = QApplication::activeWindow();
      KeyboardWasOurs() = active == this || (active != nullptr && qobject_cast<const QDialog*>(active) != nullptr &&
                                             KeyboardWasOurs());
    }
  }
  if (e->type() == QEvent::Hide) {
    const auto* dialog = qobject_cast<const QDialog*>(watched);
    if (dialog != nullptr && dialog->isWindow()) {
      if (qobject_cast<const QMessageBox*>(watched) == nullptr) dialogClosed_ = true;
      // Once the dialog's own handling is over, and again when the window manager moves the
      // focus off the program soon after.
      if (!property("kvFocusWatched").toBool()) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { TakeBackKeyboard(*this); });
        setProperty("kvFocusWatched", true);
      }
      DialogClosedAt().start();
      QMetaObject::invokeMethod(this, [this] { TakeBackKeyboard(*this); }, Qt::QueuedConnection);
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

void frmMain::changeEvent(QEvent* e) { QMainWindow::changeEvent(e); }
