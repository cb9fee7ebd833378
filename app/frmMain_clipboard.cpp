// frmMain: the metafile control's Recalc, which Copy raises while the metafile is open.
#include "app/frmMain.h"
#include "canvas/ctlDrawing.h"
#include "engine/engineState.h"
#include "platform/ui/trap.h"

void frmMain::ctlWMFBase_Recalc() {
  const auto ids = picDrawing->GetSelection();
  if (!ids || !modDrawing::objJobData) return;
  const EntityCollection& entities = modDrawing::objJobData->colDrgEntitys;
  const int32_t count = ids->Count();
  // Each entity traps its own failure, so the others are copied all the same; one box tells
  // the first, whatever the number of entities that could not be drawn.
  const platform::TrapBatch batch;
  for (int32_t i = 1; i <= count; ++i) {
    const std::string key = EntityKey(ids->Item(i));
    if (entities.Exists(key)) entities.Item(key)->DrawMeClipboardWMF(*ctlWMFBase, 0, 0, 1.0);
  }
}
