// The undo and redo log.
#include <gtest/gtest.h>

#include "documentFixture.h"
#include "model/clsJobData.h"
#include "model/documentControls.h"

using modeltest::DocumentTest;

namespace {

class UndoLog : public DocumentTest {};

TEST_F(UndoLog, FirstRecordOpensAStepAndDropsTheRedoHistory) {
  clsJobData doc;
  doc.StartNewRedoCollection();
  EXPECT_TRUE(documentControls::HeldValues().redoEnabled);
  auto line = modeltest::Sample(entLine);
  doc.AddUndoEntity(*line, undoAdded);
  ASSERT_EQ(doc.colUndoEntitys.Count(), 1);
  EXPECT_EQ(doc.colRedoEntitys.Count(), 0);
  EXPECT_TRUE(documentControls::HeldValues().undoEnabled);
  EXPECT_FALSE(documentControls::HeldValues().redoEnabled);
}

TEST_F(UndoLog, RecordsHoldWhatTheirStatusSays) {
  clsJobData doc;
  auto line = std::make_shared<clsDrgEntity>();
  line->intEntityType = entLine;
  line->intColour = 3;
  int32_t counter = modDrawing::lngNextDrawnID;
  doc.StartNewUndoCollection();
  doc.AddUndoEntity(*line, undoAdded);
  doc.AddUndoEntity(*line, undoChanged);
  doc.AddUndoEntity(*line, undoChanged);  // twice in one step: two records, in order
  EXPECT_EQ(modDrawing::lngNextDrawnID, counter);

  const UndoStep& step = doc.colUndoEntitys.Item(1);
  ASSERT_EQ(step.Count(), 3);
  const clsDrgEntity& added = *step.Item(1);
  EXPECT_EQ(added.lngDrawnID, line->lngDrawnID);
  EXPECT_EQ(added.intUndoStatus, undoAdded);
  EXPECT_EQ(added.intEntityType, 0);
  EXPECT_EQ(added.intColour, 7);
  const clsDrgEntity& changed = *step.Item(2);
  EXPECT_EQ(changed.intUndoStatus, undoChanged);
  modeltest::ExpectSameMembers(changed, *line);
  EXPECT_NE(step.Item(2), step.Item(3));
}

TEST_F(UndoLog, DeletedSymbolIsCopiedWithItsSubEntities) {
  clsJobData doc;
  auto symbol = std::make_shared<clsDrgEntity>();
  symbol->intEntityType = entSymbol;
  symbol->colSubEntities.Add(modeltest::Sample(entLine));
  symbol->colSubEntities.Add(modeltest::Sample(entText));
  doc.AddUndoEntity(*symbol, undoDeleted);
  const clsDrgEntity& record = *doc.colUndoEntitys.Item(1).Item(1);
  ASSERT_EQ(record.colSubEntities.Count(), 2);
  for (const EntityRef& sub : record.colSubEntities) {
    EXPECT_EQ(sub->lngDrawnID, symbol->lngDrawnID);
  }
  EXPECT_NE(record.colSubEntities.Item(1), symbol->colSubEntities.Item(1));
  modeltest::ExpectSameMembers(*record.colSubEntities.Item(2), *symbol->colSubEntities.Item(2));
}

TEST_F(UndoLog, RedoStepsLeaveTheUndoStackAlone) {
  clsJobData doc;
  auto line = modeltest::Sample(entLine);
  doc.StartNewUndoCollection();
  doc.AddUndoEntity(*line, undoAdded);
  doc.StartNewUndoCollection();  // a step with no record stays
  doc.StartNewRedoCollection();
  doc.AddRedoEntity(*line, undoDeleted);
  EXPECT_EQ(doc.colUndoEntitys.Count(), 2);
  EXPECT_EQ(doc.colUndoEntitys.Item(2).Count(), 0);
  EXPECT_TRUE(documentControls::HeldValues().undoEnabled);
  ASSERT_EQ(doc.colRedoEntitys.Count(), 1);
  EXPECT_EQ(doc.colRedoEntitys.Item(1).Item(1)->intUndoStatus, undoDeleted);
  // A redo record on an empty redo stack opens its own step.
  clsJobData other;
  other.AddRedoEntity(*line, undoAdded);
  EXPECT_EQ(other.colRedoEntitys.Count(), 1);
  EXPECT_EQ(other.colUndoEntitys.Count(), 0);
}

}  // namespace
