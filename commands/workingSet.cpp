#include "commands/workingSet.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "bars/ctlPromptArea.h"
#include "canvas/ctlDrawing.h"
#include "commands/placeable.h"
#include "engine/mainControls.h"
#include "engine/modStringTable.h"
#include "engine/redrawScope.h"
#include "entitydraw/chordsAhead.h"
#include "platform/Error.h"

namespace workingSet {

using modDrawing::engine;

ctlDrawing& Canvas() { return *mainControls::Get().picDrawing; }

void Prompt(int index) {
  mainControls::Get().ctlPromptArea->AddLine(modStringTable::strStringTable.at(static_cast<size_t>(index)));
}

EntityCollection& Set() {
  if (!engine.colWorkSelection) platform::Raise(platform::ErrNo::ObjectNotSet);
  return *engine.colWorkSelection;
}

commandSteps::EntityIds Ids() {
  auto ids = std::make_shared<modMisc::EntityIdCollection>();
  for (const EntityRef& e : Set()) ids->Add(e->lngDrawnID);
  return ids;
}

void SelectOnly(const commandSteps::EntityIds& ids) {
  Canvas().ClearSelection();
  Canvas().AddGroupToSelection(ids);
}

void EndPreview() {
  Canvas().DrawDynamic(false);
  Canvas().EndDynamics();
}

void Redraw(clsDrgEntity& e) {
  if (!redrawScope::Deferred()) e.DrawMeDrawing(Canvas(), 0, 0, 1, false, false);
}

void RedrawAndShow(clsDrgEntity& e) {
  if (redrawScope::Deferred()) return;
  Redraw(e);
  Canvas().DrawEntity(e.lngDrawnID);
}

void ChangeAndRedrawEach(const std::function<void(clsDrgEntity&)>& change) {
  if (!redrawScope::OneRepaint::Holding() || redrawScope::Deferred()) {
    for (const EntityRef& e : Set()) {
      change(*e);
      RedrawAndShow(*e);
    }
    return;
  }
  // Every change is made before any entity is drawn: the chords worked out ahead on other
  // threads read the new points. A change that fails leaves those before it changed and
  // drawn, as one by one would. Each drawing shown now would be wiped by the held repaint.
  std::vector<EntityRef> changed;
  changed.reserve(static_cast<std::size_t>(Set().Count()));
  std::exception_ptr failed;
  try {
    for (const EntityRef& e : Set()) {
      change(*e);
      changed.push_back(e);
    }
  } catch (...) {
    failed = std::current_exception();
  }
  ctlDrawing& canvas = Canvas();
  entityDraw::DrawInTurn(canvas, changed, {0, 0, 1}, [](const EntityRef& e) { Redraw(*e); });
  std::vector<std::int32_t> ids;
  ids.reserve(changed.size());
  for (const EntityRef& e : changed) ids.push_back(e->lngDrawnID);
  canvas.DrawEntities(ids);
  if (failed) std::rethrow_exception(failed);
}

bool Refused(std::string_view procedure, const std::function<void(clsDrgEntity&)>& change) {
  if (placeable::All(Canvas(), Set(), change)) return false;
  placeable::Refuse(procedure);
  return true;
}

}  // namespace workingSet
