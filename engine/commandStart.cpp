// The start and the end of a command: what each command sets up, and the idle state the
// end puts back.
#include "engine/commandStart.h"

#include <QCheckBox>

#include "bars/ctlArrayBars.h"
#include "bars/ctlColourCombo.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlPromptArea.h"
#include "bars/ctlStyleCombo.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "engine/commandSteps.h"
#include "engine/commandTable.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "engine/modStringTable.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace modDrawing {

namespace {

using modStringTable::strStringTable;
using mainControls::Controls;

void Prompt(const Controls& c, int index) { c.ctlPromptArea->AddLine(strStringTable[index]); }

// Step 4: the working set, or false when the command cannot start.
bool TakeWorkingSet(const Controls& c, int32_t id) {
  if (NeedsSelection(id)) {
    const EntityIds selection = c.picDrawing->GetSelection();
    if (!selection || selection->Count() == 0) {
      dialogs::Beep();
      return false;
    }
    auto set = std::make_shared<EntityCollection>();
    for (const int32_t entityId : *selection) {
      const EntityRef& e = objJobData->colDrgEntitys.Item("E" + std::to_string(entityId));
      e->lngSelectedGrip = -1;
      set->Add(e, e->Key());
    }
    engine.colWorkSelection = set;
  } else if (id == cmdStretch) {
    engine.colWorkSelection = std::make_shared<EntityCollection>();
  } else if (id == cmdInsertImage) {
    dialogs::FileDialog d;
    d.flags = 4100;
    d.filter = "Bitmap Images (*.bmp)|*.bmp|JPEG Images (*.jpg)|*.jpg";
    d.defaultExt = "*.bmp";
    try {
      engine.strImageFilename = dialogs::ShowOpen(d);
    } catch (const platform::Error& e) {
      if (e.Number() == 32755) return false;  // cancelled: no command, no message
      throw;
    }
  }
  return true;
}

// Step 9: the property bars the command shows.
void ShowBars(const Controls& c, const CommandSetup& s) {
  const bool dims = s.dimBar != DimBar::None;
  if (dims) {
    if (s.dimBar == DimBar::Angular)
      c.ctlDimBar->SetupForAngular();
    else
      c.ctlDimBar->SetupForLinear();
  }
  c.ctlDimBar->setVisible(dims);
  c.ctlTerminatorCombo->setVisible(dims);
  c.ctlTextColour->setVisible(dims);
  if (!dims) c.ctlTextBar->setVisible(false);  // the dimension commands leave it as it is
  c.ctlRArray->setVisible(s.id == cmdRectangularArray);
  c.ctlPArray->setVisible(s.id == cmdPolarArray);
}

// The text bar shown and its settings copied into the text, the canvas repainted, then
// (after `between`) the text on the cursor and the prompt for its point.
template <class Between>
void FollowTextBar(const Controls& c, clsDrgEntity& text, Between between) {
  c.ctlTextBar->setVisible(true);
  text.blnBold = c.ctlTextBar->TextBold();
  text.strFont = c.ctlTextBar->TextFont();
  text.dblHeight = c.ctlTextBar->TextHeight();
  text.intHorJust = c.ctlTextBar->TextHorJust();
  text.blnItalic = c.ctlTextBar->TextItalic();
  text.dblRotation = c.ctlTextBar->TextRotation();
  text.intVerJust = c.ctlTextBar->TextVerJust();
  text.dblWidthFactor = c.ctlTextBar->TextWidthFactor();
  c.picDrawing->Repaint();
  between();
  c.picDrawing->StartDynamics();
  c.picDrawing->ShowDynamics();
  c.picDrawing->DrawDynamic(true);
  Prompt(c, 20);
}

// The text start: the entity, its text dialog, the text bar; false when the dialog was
// cancelled (the command is then cancelled too).
bool StartText(const Controls& c) {
  auto text = std::make_shared<clsDrgEntity>();
  engine.objNewEntity = text;
  text->intEntityType = cmdText;
  text->intColour = c.cmbColour->ListIndex();
  if (!text->SetProperties(*c.picDrawing)) {
    text.reset();  // held by the engine alone, so that the cancel gives its id back
    CancelCommand();
    return false;
  }
  FollowTextBar(c, *text, [] {});
  return true;
}

// Step 10: the canvas's input flags and the entity under construction.
void SetCanvas(const Controls& c, const CommandSetup& s) {
  ctlDrawing& canvas = *c.picDrawing;
  switch (s.flags) {
    case CanvasFlags::Drag:
      canvas.SurpressSnaps(false);
      canvas.DrawDynamic(true);
      break;
    case CanvasFlags::PickAndDrag:
      canvas.EnableWindow(false);
      canvas.SurpressGrips(true);
      canvas.EnableSnaps(true);
      canvas.DrawDynamic(true);
      break;
    case CanvasFlags::PickWithSnaps:
      canvas.EnableWindow(false);
      canvas.SurpressGrips(true);
      canvas.EnableSnaps(true);
      break;
    case CanvasFlags::Pick:
      canvas.EnableWindow(false);
      break;
    case CanvasFlags::Entity: {
      auto entity = std::make_shared<clsDrgEntity>();
      entity->intEntityType = s.id == cmdArc ? cmdCircle : s.id;
      engine.objNewEntity = entity;
      canvas.DrawDynamic(true);
      canvas.SurpessDynLine(true);
      break;
    }
    case CanvasFlags::None:
      break;
  }
}

void StartBody(int32_t id) {
  CancelCommand();
  engine.objAcquiredSnap = nullptr;
  const Controls& c = mainControls::Get();
  if (!TakeWorkingSet(c, id)) return;

  engine.lngCommand = id;
  engine.lngLastCommand = id;
  if (c.window) c.window->HelpContextID(id);
  engine.blnMoveGrip = id == cmdCopy || id == cmdMove;
  engine.blnStretchGrip = false;
  engine.intCommandStep = 0;

  const CommandSetup& s = SetupOf(id);
  if (s.title >= 0) Prompt(c, s.title);
  if (s.firstPrompt >= 0) Prompt(c, s.firstPrompt);
  if (s.prefix != nullptr) {
    c.ctlDimBar->DimPrefix(s.prefix);
    c.ctlDimBar->DimSuffix("");
  }
  if (s.clearSelection) c.picDrawing->ClearSelection();
  ShowBars(c, s);
  if (id == cmdText) {
    if (!StartText(c)) return;
  } else {
    SetCanvas(c, s);
  }
  switch (s.rubber) {
    case Rubber::Line:
      c.picDrawing->StartDynamicLine();
      break;
    case Rubber::Chain:
      c.picDrawing->StartDynamicLine(true);
      break;
    case Rubber::Box:
      c.picDrawing->StartDynamicBox();
      break;
    case Rubber::None:
      break;
  }
  engine.lngSavedUnitEntry = c.ctlCoordinateBar->UnitEntry();
  c.ctlCoordinateBar->UnitEntry(kEntrySnap);
}

// Redraws a highlighted pick of fillet or chamfer plainly.
void DrawPlainly(const Controls& c, const EntityRef& line) {
  c.picDrawing->EraseEntity(line->lngDrawnID);
  line->DrawMeDrawing(*c.picDrawing, 0.0, 0.0, 1.0, false, false);
  c.picDrawing->DrawEntity(line->lngDrawnID);
}

}  // namespace

void StartCommand(int32_t lngCommandID) {
  platform::TrapVoid("modDrawing", "StartCommand", [&] { StartBody(lngCommandID); });
}

void CancelCommand() {
  platform::TrapVoid("modMainEvents", "picDrawing_KeyPress", [] {
    mainControls::Get().ctlPromptArea->ApplendToLine(strStringTable[1]);
    EndCommand();
  });
}

void EndBeforeOutsideEdit() {
  const bool running = engine.lngCommand != cmdNone || engine.intCommandStep != 0 || engine.colWorkSelection ||
                       engine.objNewEntity || engine.objTrimEntity || engine.objFirstLine || engine.objSecondLine;
  if (running) CancelCommand();
}

void DropNewEntity() {
  const EntityRef entity = std::move(engine.objNewEntity);
  engine.objNewEntity = nullptr;
  if (entity && entity.use_count() == 1 && entity->lngDrawnID == lngNextDrawnID - 1) --lngNextDrawnID;
}

void EndCommand() {
  const Controls& c = mainControls::Get();
  ctlDrawing& canvas = *c.picDrawing;
  engine.objAcquiredSnap = nullptr;
  Prompt(c, 0);
  DropNewEntity();
  if (EntityRef trim = std::move(engine.objTrimEntity)) trim->DrawMeDrawing(canvas, 0.0, 0.0, 1.0, false, false);
  engine.objTrimEntity = nullptr;
  canvas.SurpressGrips(false);
  // Enabling repaints the canvas. An enabled canvas is left as it is when nothing ran (it
  // shows what the repaint would: copy and paste end what runs first, mostly nothing) and
  // when the paste ends (its preview is erased exactly below; its click repaints anyway).
  if (!canvas.EnableWindow() || (engine.lngCommand != cmdNone && engine.lngCommand != cmdPaste))
    canvas.EnableWindow(true);
  canvas.EnableSnaps(false);
  c.ctlCoordinateBar->setVisible(false);
  c.ctlDistanceBar->setVisible(false);
  c.ctlFactorBar->setVisible(false);
  c.fraTrim->setVisible(false);
  c.ctlRArray->setVisible(false);
  c.ctlPArray->setVisible(false);
  if (engine.lngCommand != cmdNone) {
    c.ctlTextBar->setVisible(false);
    c.ctlDimBar->setVisible(false);
    c.ctlTerminatorCombo->setVisible(false);
    c.ctlTextColour->setVisible(false);
  }
  if (EntityRef first = std::move(engine.objFirstLine)) DrawPlainly(c, first);
  engine.objFirstLine = nullptr;
  if (EntityRef second = std::move(engine.objSecondLine)) DrawPlainly(c, second);
  engine.objSecondLine = nullptr;
  if (engine.lngSavedUnitEntry >= 0) c.ctlCoordinateBar->UnitEntry(engine.lngSavedUnitEntry);
  engine.lngSavedUnitEntry = -1;
  engine.lngCommand = cmdNone;
  if (c.window) c.window->HelpContextID(cmdNone);
  engine.blnMoveGrip = false;
  engine.blnStretchGrip = false;
  engine.intCommandStep = 0;
  canvas.EndDynamics();
  canvas.DrawDynamic(false);
  canvas.SurpessDynLine(false);
  engine.colWorkSelection = nullptr;
  EntityIds selection = canvas.GetSelection();
  commandSteps::RunSelectionChanged(selection);
}

void StartTextWith(const std::string& strText) {
  CancelCommand();
  const Controls& c = mainControls::Get();
  engine.lngCommand = cmdText;
  engine.lngLastCommand = cmdText;
  if (c.window) c.window->HelpContextID(cmdText);
  Prompt(c, 16);
  c.picDrawing->ClearSelection();
  auto text = std::make_shared<clsDrgEntity>();
  engine.objNewEntity = text;
  text->intEntityType = cmdText;
  text->intColour = c.cmbColour->ListIndex();
  text->strText = strText;
  FollowTextBar(c, *text, [&] {
    engine.lngSavedUnitEntry = c.ctlCoordinateBar->UnitEntry();
    c.ctlCoordinateBar->UnitEntry(kEntrySnap);
  });
}

}  // namespace modDrawing
