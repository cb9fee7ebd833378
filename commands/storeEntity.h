#pragma once
// What the completions share: the main window's controls, the prompt area, the entity
// under construction, and storing an entity in the document and on the canvas.
#include <initializer_list>

#include "engine/commandSteps.h"
#include "engine/mainControls.h"
#include "model/clsDrgEntity.h"

class clsJobData;

namespace storeEntity {

const mainControls::Controls& C();
// The open document; error 91 when there is none.
clsJobData& Document();
// Adds prompt index of the prompt table to the prompt area.
void Prompt(int index);
// A beep, then the prompts of these indexes: a pick or point refused.
void Refuse(std::initializer_list<int> prompts);

// The pickers' colour and (withStyle) line style.
void PickersStyle(clsDrgEntity& e, bool withStyle = true);
// The document's entity when the click picked exactly one, else null.
EntityRef PickedOne(const commandSteps::EntityIds& colEntities);

// The entity under construction; error 91 when no command made one.
EntityRef NewEntity();
// The entity under construction, held here, after the command has ended.
EntityRef TakeAndEnd();

// At the end of the document, with an undo step of its own (one record: added); the
// drawing is marked changed.
void Record(const EntityRef& entity);
// Drawn into the canvas's main list (offset 0, scale 1, not highlighted) and shown.
void Show(const EntityRef& entity);
// Both.
void Store(const EntityRef& entity);

}  // namespace storeEntity
