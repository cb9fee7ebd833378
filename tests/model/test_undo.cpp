// The undo and redo log.
#include <gtest/gtest.h>

#include "documentFixture.h"
#include "model/clsJobData.h"
#include "model/documentControls.h"

using modeltest::DocumentTest;

namespace {

// Adds nothing to DocumentTest but a name, so these tests are listed apart from others on the same
// fixture.
class UndoLog : public DocumentTest {};

TEST_F(UndoLog, FirstRecordOpensAStepAndDropsTheRedoHistory) {
  clsJobData doc;
  // An empty redo step is enough to switch redo on. The later count of 0 and the cleared flag
  // therefore show that the undo record dropped it, not that it was never there.
  doc.StartNewRedoCollection();
  EXPECT_TRUE(documentControls::HeldValues().redoEnabled);
  auto line = modeltest::Sample(entLine);
  // No undo step has been started, so this call has to open one itself; the count of 1 below is
  // that step.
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
  // Read after the entity is made, so only the three records below could move it. Recording must
  // not use up a drawing ID.
  int32_t counter = modDrawing::lngNextDrawnID;
  doc.StartNewUndoCollection();
  doc.AddUndoEntity(*line, undoAdded);
  doc.AddUndoEntity(*line, undoChanged);
  doc.AddUndoEntity(*line, undoChanged);  // twice in one step: two records, in order
  EXPECT_EQ(modDrawing::lngNextDrawnID, counter);

  const UndoStep& step = doc.colUndoEntitys.Item(1);
  ASSERT_EQ(step.Count(), 3);
  // An added record carries the ID and the status but not the drawing data: the source has type
  // entLine and colour 3, the record shows 0 and 7.
  const clsDrgEntity& added = *step.Item(1);
  EXPECT_EQ(added.lngDrawnID, line->lngDrawnID);
  EXPECT_EQ(added.intUndoStatus, undoAdded);
  EXPECT_EQ(added.intEntityType, 0);
  EXPECT_EQ(added.intColour, 7);
  const clsDrgEntity& changed = *step.Item(2);
  EXPECT_EQ(changed.intUndoStatus, undoChanged);
  modeltest::ExpectSameMembers(changed, *line);
  // Compares the references, not the contents: two changes of one entity in one step must be two
  // separate objects.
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
  // The copied sub-entities carry the ID of the symbol they belong to, not one of their own.
  for (const EntityRef& sub : record.colSubEntities) {
    EXPECT_EQ(sub->lngDrawnID, symbol->lngDrawnID);
  }
  // Different objects with equal members: the copy goes down into the sub-entities, so a later
  // edit of the symbol's parts cannot reach the record.
  EXPECT_NE(record.colSubEntities.Item(1), symbol->colSubEntities.Item(1));
  modeltest::ExpectSameMembers(*record.colSubEntities.Item(2), *symbol->colSubEntities.Item(2));
}

// An entity that has left the document is recorded as deleted: taken itself when nothing else
// holds it, else copied; either way the record is what AddUndoEntity would record (extents
// cleared), and a holder's entity keeps its own values.
TEST_F(UndoLog, ADeletedEntityIsItsOwnRecordOnlyWhenNothingElseHoldsIt) {
  // Extents and grip get values other than zero, so that clearing them, or failing to carry them
  // over, shows in the checks.
  const auto drawn = [](int16_t type) {
    EntityRef e = modeltest::Sample(type);
    e->dblLeftExtent = 1, e->dblRightExtent = 2, e->dblBottomExtent = 3, e->dblTopExtent = 4;
    e->lngSelectedGrip = 2;
    return e;
  };
  const struct {
    const char* name;
    int16_t type;
    bool held;  // another holder keeps a reference
    bool sub;   // a symbol with a sub-entity
  } cases[] = {
      {"a line nothing holds", entLine, false, false},
      {"a text nothing holds", entText, false, false},
      {"a line held elsewhere", entLine, true, false},
      {"a symbol", entSymbol, false, true},
  };
  enum class Way { One, AllOnUndo, AllOnRedo };
  for (const Way way : {Way::One, Way::AllOnUndo, Way::AllOnRedo})
  for (const auto& c : cases) {
    const bool redo = way == Way::AllOnRedo;
    SCOPED_TRACE(std::string(c.name) + (way == Way::One ? ", alone" : redo ? ", in a batch on the redo log" : ", in a batch on the undo log"));
    EntityRef e = drawn(c.type);
    if (c.sub) e->colSubEntities.Add(drawn(entLine));
    // expected is filled through the copying call and serves as the pattern; doc gets the same
    // entity through the call under test. The pattern has to be made first, because e is moved
    // away afterwards.
    clsJobData expected, doc;
    if (redo)
      expected.AddRedoEntity(*e, undoDeleted);
    else
      expected.AddUndoEntity(*e, undoDeleted);
    // Kept only to compare addresses, since e is empty after the move.
    const clsDrgEntity* object = e.get();
    // A second reference for the held case. Otherwise holder is null and e stays the only owner.
    EntityRef holder = c.held ? e : nullptr;
    const int32_t counter = modDrawing::lngNextDrawnID;
    if (way == Way::One) {
      // Moved, not copied: a reference left behind in e would count as another holder and force a
      // copy in every case.
      doc.AddDeletedEntity(std::move(e));
    } else {
      // The braces copy the reference out of a temporary list, but that list is gone at the end of
      // this statement, so batch is then the only owner unless holder has one.
      std::vector<EntityRef> batch{std::move(e)};
      doc.AddDeletedEntities(batch, redo);
    }
    EXPECT_EQ(counter, modDrawing::lngNextDrawnID);
    platform::Collection<UndoStep>& log = redo ? doc.colRedoEntitys : doc.colUndoEntitys;
    ASSERT_EQ(1, log.Count());
    ASSERT_EQ(1, log.Item(1).Count());
    EXPECT_EQ(0, (redo ? doc.colUndoEntitys : doc.colRedoEntitys).Count());
    const clsDrgEntity& record = *log.Item(1).Item(1);
    const clsDrgEntity& copy = *(redo ? expected.colRedoEntitys : expected.colUndoEntitys).Item(1).Item(1);
    // True for the first two cases only. The held line must be copied, and so must the symbol,
    // although nothing else holds it, because it has a sub-entity.
    EXPECT_EQ(!c.held && !c.sub, &record == object);
    modeltest::ExpectSameMembers(record, copy);
    EXPECT_EQ(undoDeleted, record.intUndoStatus);
    EXPECT_EQ(copy.lngDrawnID, record.lngDrawnID);
    EXPECT_EQ(copy.lngSelectedGrip, record.lngSelectedGrip);
    EXPECT_EQ(copy.GetClipboardString(), record.GetClipboardString());
    for (double v : {record.dblLeftExtent, record.dblRightExtent, record.dblBottomExtent, record.dblTopExtent})
      EXPECT_EQ(0, v);
    if (c.sub) {
      EXPECT_EQ(0, record.colSubEntities.Item(1)->dblLeftExtent);
    }
    // The holder still sees status 0 and left extent 1, so neither the status nor the cleared
    // extents were written into the shared object.
    if (holder) {
      EXPECT_EQ(0, holder->intUndoStatus);
      EXPECT_EQ(1, holder->dblLeftExtent);
    }
  }
}

TEST_F(UndoLog, RedoStepsLeaveTheUndoStackAlone) {
  clsJobData doc;
  auto line = modeltest::Sample(entLine);
  doc.StartNewUndoCollection();
  doc.AddUndoEntity(*line, undoAdded);
  // Leaves two undo steps, the second empty. The redo calls that follow must neither fill it nor
  // remove it, unlike an undo record, which empties the redo log.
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
  // No step was started in other, so the redo log goes from 0 to 1 by the record alone.
  other.AddRedoEntity(*line, undoAdded);
  EXPECT_EQ(other.colRedoEntitys.Count(), 1);
  EXPECT_EQ(other.colUndoEntitys.Count(), 0);
}

}  // namespace
