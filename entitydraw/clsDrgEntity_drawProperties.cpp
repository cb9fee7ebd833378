// The entity's own property editor, on the canvas's text dialog.
#include "canvas/ctlDrawing.h"
#include "model/clsDrgEntity.h"
#include "model/entityTypes.h"

bool clsDrgEntity::SetProperties(ctlDrawing& picDrawing) {
  if (intEntityType != entText) return false;
  std::string text = strText;
  const bool confirmed = picDrawing.EditText(text);
  strText = text;
  return confirmed;
}
