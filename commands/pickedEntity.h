#pragma once
// What the pick-driven modify commands share: the one entity a click picked, and the
// pickers' colour and line style for what they make.
#include <initializer_list>

#include "engine/commandSteps.h"
#include "model/clsDrgEntity.h"

namespace pickedEntity {

// The document's entity when the click picked exactly one, else null.
EntityRef One(const commandSteps::EntityIds& colEntities);
// The colour and line style chosen in the main window's pickers.
void TakePickersStyle(clsDrgEntity& e);
// Beep, then the prompts of these indexes.
void Refuse(std::initializer_list<int> prompts);

}  // namespace pickedEntity
