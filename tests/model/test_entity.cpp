// The entity record: defaults, ids, keys and copying.
#include <gtest/gtest.h>

#include <climits>

#include "entityFixture.h"
#include "tests/support/errors.h"

using modeltest::ModelTest;

namespace {

// Covers the life of an entity record: its defaults, the id it draws from the shared counter
// modDrawing::lngNextDrawnID, the key built from that id, and what CopyFrom carries over. Ids are
// compared with plain numbers, so a test needs the counter to stand at 1 when it starts. The order
// in which a test creates its entities then decides which id each one holds.
class EntityTest : public ModelTest {};

TEST_F(EntityTest, NewEntityHasTheDefaultsAndTheNextId) {
  clsDrgEntity e;
  EXPECT_EQ(e.lngDrawnID, 1);
  EXPECT_EQ(modDrawing::lngNextDrawnID, 2);
  EXPECT_EQ(e.intEntityType, 0);
  EXPECT_EQ(e.intColour, 7);
  EXPECT_EQ(e.intLineStyle, 0);
  EXPECT_EQ(e.dblHeight, 3.5);
  EXPECT_EQ(e.strFont, "Arial");
  EXPECT_EQ(e.dblWidthFactor, 1.0);
  EXPECT_EQ(e.intHorJust, 0);
  EXPECT_EQ(e.intVerJust, 2);
  EXPECT_TRUE(e.blnLeader1);
  EXPECT_TRUE(e.blnLeader2);
  EXPECT_FALSE(e.blnUseRound);
  EXPECT_EQ(e.dblDimRound, 0.01);
  EXPECT_EQ(e.dblDimExt, 3.0);
  EXPECT_EQ(e.dblDimOff, 3.0);
  EXPECT_EQ(e.dblDimTermLen, 3.0);
  EXPECT_EQ(e.dblDimTextOff, 2.0);
  EXPECT_EQ(e.intDimTextCol, 2);
  EXPECT_EQ(e.intDimTermType, 0);
  EXPECT_EQ(e.colSubEntities.Count(), 0);
  EXPECT_EQ(e.dblLeftExtent, 0);
  EXPECT_EQ(e.dblTopExtent, 0);
  EXPECT_EQ(e.lngSelectedGrip, 0);
  EXPECT_EQ(e.intUndoStatus, 0);
  EXPECT_TRUE(e.strText.empty() && e.strPrefix.empty() && e.strSuffix.empty() && e.strFilename.empty());
}

TEST_F(EntityTest, StandInGivesItsIdBack) {
  auto a = std::make_shared<clsDrgEntity>();
  auto record = clsDrgEntity::NewStandIn(a->lngDrawnID);
  EXPECT_EQ(record->lngDrawnID, 1);
  EXPECT_EQ(modDrawing::lngNextDrawnID, 2);
  auto b = std::make_shared<clsDrgEntity>();
  EXPECT_EQ(b->lngDrawnID, 2);
}

TEST_F(EntityTest, CounterOverflowFailsTheCreationAndKeepsTheCounter) {
  // INT_MAX - 1 is the highest id that can be given out, because the counter must then move on to
  // INT_MAX. One more creation would need INT_MAX + 1, so it fails and leaves the counter where it
  // was.
  modDrawing::lngNextDrawnID = INT_MAX - 1;
  clsDrgEntity last;
  EXPECT_EQ(last.lngDrawnID, INT_MAX - 1);
  EXPECT_EQ(testsupport::ErrorNumberOf([] { clsDrgEntity e; }), platform::ErrNo::Overflow);
  EXPECT_EQ(modDrawing::lngNextDrawnID, INT_MAX);
}

TEST_F(EntityTest, KeysAreEAndTheDecimalId) {
  EXPECT_EQ(EntityKey(7), "E7");
  EXPECT_EQ(EntityKey(1234), "E1234");
  clsDrgEntity e;
  EXPECT_EQ(e.Key(), "E1");
  // Documents and working sets find entities by it, in any letter case.
  EntityCollection col;
  auto shared = std::make_shared<clsDrgEntity>();
  col.Add(shared, shared->Key());
  // The entity e took id 1, so the shared one has the key "E2"; finding it as "e2" shows that
  // letter case is ignored.
  EXPECT_EQ(col.Item("e2"), shared);
}

TEST_F(EntityTest, CopyFromCopiesMembersButKeepsIdentityExtentsAndStatus) {
  auto src = modeltest::Sample(entText);
  src->lngSelectedGrip = 3;
  src->dblLeftExtent = 9;
  src->intUndoStatus = 2;
  clsDrgEntity dst;
  // The target's values differ from the source's, so a wrongly copied member shows: the status
  // must stay 3, not become 2, and the left extent must stay 0, not become 9.
  dst.dblRightExtent = 4;
  dst.intUndoStatus = 3;
  dst.CopyFrom(*src);
  modeltest::ExpectSameMembers(dst, *src);
  EXPECT_EQ(dst.lngSelectedGrip, 3);
  EXPECT_EQ(dst.lngDrawnID, 2);
  EXPECT_EQ(dst.dblLeftExtent, 0);
  EXPECT_EQ(dst.dblRightExtent, 4);
  EXPECT_EQ(dst.intUndoStatus, 3);
}

TEST_F(EntityTest, CopyingNestedSymbolsMakesNewObjectsCarryingTheTargetId) {
  auto inner = std::make_shared<clsDrgEntity>();
  inner->intEntityType = entSymbol;
  inner->colSubEntities.Add(modeltest::Sample(entLine));
  auto outer = std::make_shared<clsDrgEntity>();
  outer->intEntityType = entSymbol;
  outer->colSubEntities.Add(inner);
  outer->colSubEntities.Add(modeltest::Sample(entArc));
  clsDrgEntity target;
  target.colSubEntities.Add(modeltest::Sample(entCircle));  // replaced
  // Read after all the entities above exist, so any id used up by the nested copies would show as
  // a difference.
  int32_t counter = modDrawing::lngNextDrawnID;

  target.CopyFrom(*outer);

  EXPECT_EQ(modDrawing::lngNextDrawnID, counter);
  ASSERT_EQ(target.colSubEntities.Count(), 2);
  const EntityRef& copiedInner = target.colSubEntities.Item(1);
  EXPECT_NE(copiedInner, inner);
  // Nested copies take the target's id at each depth instead of one of their own; the leaf two
  // levels down is checked for the same.
  EXPECT_EQ(copiedInner->lngDrawnID, target.lngDrawnID);
  ASSERT_EQ(copiedInner->colSubEntities.Count(), 1);
  const EntityRef& leaf = copiedInner->colSubEntities.Item(1);
  EXPECT_NE(leaf, inner->colSubEntities.Item(1));
  EXPECT_EQ(leaf->lngDrawnID, target.lngDrawnID);
  modeltest::ExpectSameMembers(*leaf, *inner->colSubEntities.Item(1));
  EXPECT_EQ(target.colSubEntities.Item(2)->intEntityType, entArc);
  // The source is untouched.
  EXPECT_EQ(outer->colSubEntities.Item(1), inner);
  EXPECT_EQ(inner->colSubEntities.Count(), 1);
}

}  // namespace
