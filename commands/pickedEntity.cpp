/*
 * Turns a click's ids into one document entity, copies the pickers' list positions into an entity,
 * and answers a bad pick with a beep and prompts.
 */
#include "commands/pickedEntity.h"

#include "bars/ctlColourCombo.h"
#include "bars/ctlStyleCombo.h"
#include "commands/storeEntity.h"
#include "model/clsJobData.h"
#include "platform/ui/dialogs.h"

namespace pickedEntity {

EntityRef One(const commandSteps::EntityIds& colEntities) {
  // Several picks give null just as none does, so callers must test the result.
  if (!colEntities || colEntities->Count() != 1) return nullptr;
  return storeEntity::Document().colDrgEntitys.Item(EntityKey(colEntities->Item(1)));
}

void TakePickersStyle(clsDrgEntity& e) {
  e.intColour = storeEntity::C().cmbColour->ListIndex();
  e.intLineStyle = storeEntity::C().cmbStyle->ListIndex();
}

void Refuse(std::initializer_list<int> prompts) {
  dialogs::Beep();
  for (int index : prompts) storeEntity::Prompt(index);
}

}  // namespace pickedEntity
