/*
 * Gives the modify commands their working set and one path from a changed entity to the screen.
 * Refused tries a change on copies first; ChangeAndShow then makes it for real, and the set-wide
 * helpers feed it their entities. An entity is recorded in the canvas's main list before it is
 * shown, because showing works from that record. The set belongs to the engine's state and is read
 * anew on each call.
 */
#include "commands/workingSet.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "bars/ctlPromptArea.h"
#include "canvas/ctlDrawing.h"
#include "engine/events/entityEdits.h"
#include "engine/mainControls.h"
#include "engine/modStringTable.h"
#include "engine/redrawScope.h"
#include "entitydraw/chordsAhead.h"
#include "entitydraw/placeable.h"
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

void ChangeAndShow(const std::vector<EntityRef>& entities, const std::function<void(clsDrgEntity&)>& change) {
  const long drawing = entityEdits::Document().colDrgEntitys.Count();
  // With a rebuild pending the changes are still made in this loop, and RedrawAndShow returns
  // without drawing. A change that throws here leaves at once, with the earlier entities already
  // dealt with.
  if (redrawScope::Deferred() ||
      (!redrawScope::OneRepaint::Holding() && redrawScope::FewChanges(long(entities.size()), drawing))) {
    for (const EntityRef& e : entities) {
      if (change) change(*e);
      RedrawAndShow(*e);
    }
    return;
  }
  std::vector<EntityRef> changed;
  changed.reserve(entities.size());
  std::exception_ptr failed;
  try {
    for (const EntityRef& e : entities) {
      if (change) change(*e);
      changed.push_back(e);
    }
  } catch (...) {
    // Held back until the entities already changed are drawn, so that the display matches them.
    // The one whose change threw is not in the list, as it is added only after its change returns.
    failed = std::current_exception();
  }
  ctlDrawing& canvas = Canvas();
  // Their records are the list's last: drawn from there on, not looked up.
  const std::int64_t place = canvas.MainListEnd();
  // The end of the list was read before this call, since the drawing appends the records that
  // DrawEntitiesSince starts from.
  entityDraw::DrawInTurn(canvas, changed, {0, 0, 1}, [](const EntityRef& e) { Redraw(*e); });
  std::vector<std::int32_t> ids;
  ids.reserve(changed.size());
  for (const EntityRef& e : changed) ids.push_back(e->lngDrawnID);
  canvas.DrawEntitiesSince(place, ids);
  if (failed) std::rethrow_exception(failed);
}

void ChangeAndRedrawEach(const std::function<void(clsDrgEntity&)>& change) {
  std::vector<EntityRef> set;
  set.reserve(static_cast<std::size_t>(Set().Count()));
  // The references are shared, not the entities copied, so the change acts on the set's own
  // members.
  for (const EntityRef& e : Set()) set.push_back(e);
  ChangeAndShow(set, change);
}

void AddChangedCopies(const std::vector<std::function<void(clsDrgEntity&)>>& changes) {
  std::vector<EntityRef> copies;
  copies.reserve(changes.size() * static_cast<std::size_t>(Set().Count()));
  std::exception_ptr failed;
  try {
    for (const auto& change : changes) {
      const std::shared_ptr<EntityCollection> set = entityEdits::AddCopies(Set());
      for (const EntityRef& copy : *set) {
        change(*copy);
        copies.push_back(copy);
      }
    }
  } catch (...) {
    failed = std::current_exception();
  }
  // The copies were changed as they were made, so no change is passed and this only draws them. A
  // failure above still comes through here first, to show the copies finished before it.
  ChangeAndShow(copies);
  if (failed) std::rethrow_exception(failed);
}

// Both tests are handed the same change, and the command makes it again afterwards, so it must
// give the same result each time and touch nothing but the entity passed to it.
bool Refused(std::string_view procedure, const std::function<void(clsDrgEntity&)>& change) {
  if (!placeable::All(Canvas(), Set(), change)) {
    placeable::Refuse(procedure);
    return true;
  }
  // An ellipse left with an axis of no length, as the Ellipse command refuses one.
  if (!placeable::FlattensAny(Set(), change)) return false;
  placeable::Refuse(procedure, "modDrawingModify", platform::ErrNo::DivisionByZero);
  return true;
}

}  // namespace workingSet
