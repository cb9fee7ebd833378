// The key and mouse handlers: keys that steer commands, the current point, the right
// button and the paused-over snap that Ctrl turns into a relative origin.
#include "engine/events/keysAndMouse.h"

#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDistanceBar.h"
#include "canvas/ctlDrawing.h"
#include "engine/commandStart.h"
#include "engine/commandSteps.h"
#include "engine/events/pointEvents.h"
#include "engine/events/typedEntry.h"
#include "engine/mainControls.h"
#include "model/clsSnap.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace modMainEvents {

namespace {

using modDrawing::engine;

constexpr int16_t kCtrlAlone = 2;
constexpr int16_t kCtrlBit = 2;

bool IsC(int16_t key) { return key == 67 || key == 99; }

// Closes the line chain with a last segment to its first point, or beeps before one.
void CloseChain() {
  if (engine.intCommandStep > 1) {
    engine.objNewEntity->dblP2X = engine.dblChainStartX;
    engine.objNewEntity->dblP2Y = engine.dblChainStartY;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    SnapRef none;
    picDrawing_DrawnDynamic2P(x1, y1, x2, y2, none);
    modDrawing::EndCommand();
  } else {
    dialogs::Beep();
  }
}

// The current point: the snap's position or the cursor, relative to an acquired snap.
void TakeCurrentPoint(double realX, double realY, const SnapRef& snap) {
  engine.dblCursorX = snap ? snap->dblX : realX;
  engine.dblCursorY = snap ? snap->dblY : realY;
  if (const SnapRef& origin = engine.objAcquiredSnap)
    commandSteps::ApplyCoordinateEntry(0, origin->dblX, origin->dblY, engine.dblCursorX, engine.dblCursorY, snap,
                                       engine.dblCursorX, engine.dblCursorY);
}

// A key or a button that went down on the canvas with Ctrl alone marks Ctrl as held.
void NoteCtrlDown(int16_t Shift) {
  if (Shift == kCtrlAlone) engine.blnCtrlDown = true;
}

}  // namespace

void picDrawing_KeyDown(int16_t& KeyCode, int16_t& Shift) {
  NoteCtrlDown(Shift);
  // The key press of the same stroke follows and acts again: before a segment a stroke of C
  // beeps twice; after one, the key-down has ended the command and the key press finds none.
  if (KeyCode == 67 && engine.lngCommand == modDrawing::cmdLine) {
    int16_t key = 67;
    picDrawing_KeyPress(key);
  }
}

void picDrawing_KeyPress(int16_t& KeyAscii) {
  if (KeyAscii == 27) {
    modDrawing::CancelCommand();  // traps as this handler does
    return;
  }
  platform::TrapVoid("modMainEvents", "picDrawing_KeyPress", [&] {
    if (IsC(KeyAscii) && engine.lngCommand == modDrawing::cmdLine) CloseChain();
    if (KeyAscii == 13 && engine.lngCommand == modDrawing::cmdNone) modDrawing::StartCommand(engine.lngLastCommand);
  });
}

void picDrawing_KeyUp(int16_t& KeyCode, int16_t& /*Shift*/) {
  if (KeyCode == 118 || KeyCode == 119) {
    const mainControls::Controls& c = mainControls::Get();
    const bool f8 = KeyCode == 119;
    if (!c.ctlCoordinateBar->isHidden())
      c.ctlCoordinateBar->UnitEntry(!f8 ? kEntrySnap : c.ctlCoordinateBar->UnitEntry() == kEntryXY ? kEntryTyped
                                                                                                   : kEntryXY);
    for (EntryBar* bar : {static_cast<EntryBar*>(c.ctlDistanceBar), static_cast<EntryBar*>(c.ctlFactorBar)})
      if (!bar->isHidden()) bar->UnitEntry(f8 ? kEntryTyped : kEntrySnap);
  }
  engine.blnCtrlDown = false;
}

void picDrawing_MouseDown(int16_t& Shift) { NoteCtrlDown(Shift); }

void picDrawing_MouseMove(int16_t& /*Button*/, int16_t& Shift, float& /*x*/, float& /*y*/, double& RealX,
                          double& RealY, SnapRef& objSnap) {
  PointerMoved();
  if (engine.blnPointTaken) engine.objLastPointSnap = objSnap;
  engine.blnPointTaken = false;
  if (engine.objLastPointSnap) {
    if (objSnap != engine.objLastPointSnap) engine.objLastPointSnap = nullptr;
    if (objSnap == engine.objPausedSnap) engine.objPausedSnap = nullptr;
  }
  if (engine.objPausedSnap && objSnap != engine.objPausedSnap) {
    if (Shift == kCtrlAlone) {
      ctlCoordinateBar& bar = *mainControls::Get().ctlCoordinateBar;
      if (bar.isHidden()) bar.setVisible(true);
      if (bar.UnitEntry() == kEntrySnap) bar.UnitEntry(kEntryXY);
      engine.objAcquiredSnap = engine.objPausedSnap;
    }
    engine.objPausedSnap = nullptr;
  }
  TakeCurrentPoint(RealX, RealY, objSnap);
}

void picDrawing_MouseUp(int16_t& Button, int16_t& /*Shift*/, float& /*x*/, float& /*y*/, double& RealX,
                        double& RealY, SnapRef& objSnap) {
  TakeCurrentPoint(RealX, RealY, objSnap);
  engine.intLastMouseButton = Button;
  if (Button != 2) return;
  int16_t key = 0;
  if (engine.lngCommand == modDrawing::cmdNone) {
    key = 13;
    picDrawing_KeyPress(key);
  } else if (modDrawing::RightButtonCancels(engine.lngCommand)) {
    key = 27;
    picDrawing_KeyPress(key);
  } else if (engine.lngCommand == modDrawing::cmdPaste) {
    key = 27;
    picDrawing_KeyPress(key);
    mainControls::Get().picDrawing->Repaint();
  }
}

void KeyboardModifiersNow(int16_t Shift) {
  if ((Shift & kCtrlBit) == 0) engine.blnCtrlDown = false;
}

void picDrawing_SnapPausedOver(SnapRef& objSnap) {
  if (modDrawing::IgnoresPausedSnap(engine.lngCommand)) return;
  if (objSnap && objSnap->strCaption != "Grid") engine.objPausedSnap = objSnap;
}

}  // namespace modMainEvents
