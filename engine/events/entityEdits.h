#pragma once
// What the edits of single entities without a command share (double-click edit, the text
// and dimension bars, the pickers): the document, an entity by its id, and the change of
// one entity as one undo step, the document first and the screen after it.
#include <cstdint>
#include <memory>
#include <string_view>

#include "canvas/ctlDrawing.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "entitydraw/placeable.h"
#include "model/clsDrgEntity.h"
#include "model/clsJobData.h"
#include "model/entityTypes.h"

namespace entityEdits {

// The open document; error 91 when there is none.
clsJobData& Document();
// The document's entity with this id, or null.
EntityRef Find(int32_t lngDrawnID);

// Copies of the entities of set, in order, each taking a new id, added at the end of the
// document under its key and recorded as added on the open undo step; unkeyed.
std::shared_ptr<EntityCollection> AddCopies(const EntityCollection& set);

// Dimensions and arrows: 3015 to 3020.
inline bool IsDimensionLike(int32_t type) { return type >= entLinearDim && type <= entDiameterDim; }

// True when write would change a value of e (written into a scratch copy).
template <class Write>
bool WouldChange(const clsDrgEntity& e, Write&& write) {
  clsDrgEntity scratch = clsDrgEntity::Scratch();
  scratch.CopyFrom(e);
  write(scratch);
  return scratch.GetClipboardString() != e.GetClipboardString();
}

// What an edit of one entity came to.
enum class Edit { Unchanged, Changed, Refused };

// Applies write to e when it changes something: one undo step recording e as changed, the
// change, then e rubbed off the canvas, drawn again and (reselect) selected again. Nothing is
// done when no value would change (Unchanged), nor when the change would leave e where the
// canvas cannot draw it whole (Refused): the user has then been told once, as the modify
// commands tell it, by object's procedure.
template <class Write>
Edit ChangeAndRedraw(const EntityRef& e, Write&& write, bool reselect, std::string_view object,
                     std::string_view procedure) {
  if (!WouldChange(*e, write)) return Edit::Unchanged;
  ctlDrawing& canvas = *mainControls::Get().picDrawing;
  if (!placeable::Changed(canvas, *e, write)) {
    placeable::Refuse(procedure, object);
    return Edit::Refused;
  }
  clsJobData& doc = Document();
  doc.StartNewUndoCollection();
  doc.AddUndoEntity(*e, undoChanged);
  write(*e);
  canvas.EraseEntity(e->lngDrawnID);
  e->DrawMeDrawing(canvas, 0, 0, 1, false, false);
  if (reselect) canvas.AddToSelection(e->lngDrawnID);
  return Edit::Changed;
}

}  // namespace entityEdits
