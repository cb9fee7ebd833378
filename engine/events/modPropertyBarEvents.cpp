#include "engine/events/modPropertyBarEvents.h"

#include <exception>
#include <unordered_set>
#include <vector>

#include "bars/ctlColourCombo.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlStyleCombo.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "engine/events/entityEdits.h"
#include "engine/mainControls.h"
#include "engine/selectionChanged.h"
#include "model/entityTypes.h"
#include "platform/ui/dialogs.h"

namespace modPropertyBarEvents {
namespace {

using modDrawing::engine;

const mainControls::Controls& C() { return mainControls::Get(); }

// A step of the restyle: a failure skips it and is not reported.
template <class F>
void Quietly(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

bool IsCurve(int32_t type) { return type >= entArc && type <= entEllipse; }
bool IsText(int32_t type) { return type == entText; }

// Restyles the selection: the entity under construction takes the value at once; a selection
// is changed after the question, in one undo step, then the drawing is redrawn and what
// qualified is selected again. Only the user's own pick in the picker asks about the
// selection: code sets the pickers too (a new drawing, the window's activation), and that
// is no choice of the user's.
void Restyle(const PickerBase& picker, const char* question, int16_t clsDrgEntity::*field,
             bool (*qualifies)(int32_t)) {
  const int16_t value = picker.ListIndex();
  const bool byUser = picker.UserChoice();
  EntityIds selection;
  Quietly([] { C().picDrawing->setFocus(); });
  Quietly([] { C().picDrawing->Repaint(); });
  Quietly([&] { selection = C().picDrawing->GetSelection(); });
  if (engine.objNewEntity) engine.objNewEntity.get()->*field = value;
  if (!byUser || !selection || selection->Count() == 0) return;
  if (dialogs::MsgBox(question, dialogs::YesNo + dialogs::Question) != dialogs::Yes) return;

  const std::unordered_set<int32_t> ids(selection->begin(), selection->end());
  std::vector<EntityRef> qualified;
  Quietly([&] {
    for (const EntityRef& e : entityEdits::Document().colDrgEntitys)
      if (ids.count(e->lngDrawnID) != 0 && qualifies(e->intEntityType)) qualified.push_back(e);
  });
  bool opened = false;
  for (const EntityRef& e : qualified) {
    if (e.get()->*field == value) continue;
    // An entity is changed only once its state before is in the undo step.
    Quietly([&] {
      clsJobData& doc = entityEdits::Document();
      if (!opened) doc.StartNewUndoCollection(), opened = true;
      doc.AddUndoEntity(*e, undoChanged);
      e.get()->*field = value;
    });
  }
  if (!opened) return;  // nothing changed: no undo step and the screen stays as it is
  Quietly([] { C().window->RedrawAll(); });
  Quietly([&] {
    auto again = std::make_shared<modMisc::EntityIdCollection>();
    for (const EntityRef& e : qualified) again->Add(e->lngDrawnID);
    C().picDrawing->AddGroupToSelection(again);
  });
}

// True while the bars are loaded again with an entity's values: what they raise meanwhile
// is no edit.
bool reloading = false;
struct Reloading {
  Reloading() { reloading = true; }
  ~Reloading() { reloading = false; }
};

// Writes the bar into the one selected entity of the handler's types, or into the entity
// under construction; only while the bar is shown. A change the entity cannot be drawn
// with is refused as procedure's, and the bars show the entity's values again.
template <class Write>
void EditSingle(const QWidget* control, bool (*qualifies)(int32_t), const char* procedure, Write write) {
  if (reloading || control == nullptr || control->isHidden()) return;
  if (engine.objNewEntity) {
    if (qualifies(engine.objNewEntity->intEntityType)) write(*engine.objNewEntity);
    return;
  }
  const EntityIds selection = C().picDrawing->GetSelection();
  if (!selection || selection->Count() != 1) return;
  const EntityRef e = entityEdits::Find(selection->Item(1));
  if (!e || !qualifies(e->intEntityType)) return;
  if (entityEdits::ChangeAndRedraw(e, write, true, "modPropertyBarEvents", procedure) != entityEdits::Edit::Refused)
    return;
  const Reloading held;
  modMainEvents::ShowInBars(*e);
}

}  // namespace

// The pickers and bars raise their events also while the main window loads and sets them,
// before it hands its controls over: there is nothing to apply them to yet.

void ApplyColour() {
  if (!mainControls::Available()) return;
  Restyle(*C().cmbColour, kColourQuestion, &clsDrgEntity::intColour, [](int32_t) { return true; });
}

void ApplyLineStyle() {
  if (!mainControls::Available()) return;
  Restyle(*C().cmbStyle, kLineStyleQuestion, &clsDrgEntity::intLineStyle, IsCurve);
}

void ApplyTextBar() {
  if (!mainControls::Available()) return;
  const ::ctlTextBar* bar = C().ctlTextBar;
  EditSingle(bar, IsText, "ApplyTextBar", [bar](clsDrgEntity& e) {
    e.strFont = bar->TextFont();
    e.dblHeight = bar->TextHeight();
    e.intHorJust = bar->TextHorJust();
    e.dblRotation = bar->TextRotation();
    e.intVerJust = bar->TextVerJust();
    e.dblWidthFactor = bar->TextWidthFactor();
    e.blnBold = bar->TextBold();
    e.blnItalic = bar->TextItalic();
  });
}

void ApplyDimensionBar() {
  if (!mainControls::Available()) return;
  const ctlDimBarFull* bar = C().ctlDimBar;
  EditSingle(bar, entityEdits::IsDimensionLike, "ApplyDimensionBar", [bar](clsDrgEntity& e) {
    e.strPrefix = bar->DimPrefix();
    e.strSuffix = bar->DimSuffix();
    e.blnLeader1 = bar->DimLeader1();
    e.blnLeader2 = bar->DimLeader2();
    e.strFont = bar->TextFont();
    e.dblHeight = bar->TextHeight();
    e.dblDimTextOff = bar->DimOffset();
    e.dblDimTermLen = bar->DimTermLen();
    e.dblDimOff = bar->DimLineOff();
    e.dblDimExt = bar->DimLineExt();
    e.blnUseRound = bar->UseDimRounding();
    e.dblDimRound = e.intEntityType == entAngularDim ? bar->DimRoundingAng() : bar->DimRoundingLin();
  });
}

void ApplyTerminator() {
  if (!mainControls::Available()) return;
  const ::ctlTerminatorCombo* picker = C().ctlTerminatorCombo;
  EditSingle(picker, entityEdits::IsDimensionLike, "ApplyTerminator",
             [picker](clsDrgEntity& e) { e.intDimTermType = picker->ListIndex(); });
}

void ApplyDimensionTextColour() {
  if (!mainControls::Available()) return;
  const ctlColourCombo* picker = C().ctlTextColour;
  EditSingle(picker, entityEdits::IsDimensionLike, "ApplyDimensionTextColour",
             [picker](clsDrgEntity& e) { e.intDimTextCol = picker->ListIndex(); });
}

void CoordinateBarSetupSnaps() {
  if (!mainControls::Available()) return;
  const auto& c = C();
  c.picDrawing->SurpressSnaps(c.ctlCoordinateBar->UnitEntry() != kEntrySnap);
}

void DistanceBarSetupSnaps() {
  if (!mainControls::Available()) return;
  const auto& c = C();
  const bool snapEntry = c.ctlDistanceBar->UnitEntry() == kEntrySnap;
  c.picDrawing->EnableSnaps(snapEntry);
  if (engine.lngCommand == modDrawing::cmdTrimExtend) c.picDrawing->SurpressSnaps(!snapEntry);
}

void FactorBarSetupSnaps() {
  if (!mainControls::Available()) return;
  const auto& c = C();
  c.picDrawing->EnableSnaps(c.ctlFactorBar->UnitEntry() == kEntrySnap);
}

}  // namespace modPropertyBarEvents
