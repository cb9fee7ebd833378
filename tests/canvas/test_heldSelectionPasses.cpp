// The selection passes a pick holds back: which are dropped, what is left to draw.
#include <gtest/gtest.h>

#include <vector>

#include "canvas/heldSelectionPasses.h"

namespace {

using canvas::HeldSelectionPasses;
using Ids = std::vector<std::int32_t>;

struct Step {
  Ids ids;
  bool hilite;
};

// Passes added in order and what is left to draw: the ids of each pass left, in order.
TEST(HeldSelectionPasses, AHighlightedPassOverEveryHeldOneDropsThem) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<Ids> left;
  } cases[] = {
      {"plain, then highlighted over it", {{{3, 1, 2}, false}, {{1, 2, 3, 4}, true}}, {{1, 2, 3, 4}}},
      {"plain, highlighted part, plain part, highlighted all",
       {{{1, 2, 3}, false}, {{2}, true}, {{2}, false}, {{3, 2, 1}, true}},
       {{3, 2, 1}}},
      {"highlighted, then highlighted over part of it", {{{1, 2}, true}, {{2}, true}}, {{1, 2}, {2}}},
      {"plain over all stays with the rest", {{{1}, true}, {{1, 2}, false}}, {{1}, {1, 2}}},
      {"highlighted missing one held id", {{{1, 5}, false}, {{1, 2}, true}}, {{1, 5}, {1, 2}}},
      {"an empty pass draws nothing", {{{}, false}, {{}, true}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeldSelectionPasses held;
    held.Hold();
    for (const Step& s : c.steps) held.Add(s.ids, s.hilite);
    std::vector<Ids> left;
    for (const auto& p : held.Take().passes) left.push_back(p.ids);
    EXPECT_EQ(c.left, left);
    EXPECT_FALSE(held.Pending());
    EXPECT_TRUE(held.Release());
  }
}

TEST(HeldSelectionPasses, HighlightChangesAreNotedOnlyWhilePassesWait) {
  HeldSelectionPasses held;
  held.Hold();
  held.NoteHilite({1}, false);  // nothing waits: its flags need no restoring
  held.Add({1, 2}, false);
  held.NoteHilite({2}, true);
  held.Add({2}, true);
  const HeldSelectionPasses::Taken taken = held.Take();
  ASSERT_EQ(1u, taken.hilites.size());
  EXPECT_EQ(Ids({2}), taken.hilites[0].ids);
  EXPECT_TRUE(taken.hilites[0].hilite);
  // A wiped picture needs nothing drawn.
  held.Add({4}, false);
  held.Drop();
  EXPECT_FALSE(held.Pending());
  // Holds nest: only the last release ends them.
  held.Hold();
  EXPECT_FALSE(held.Release());
  EXPECT_TRUE(held.Release());
  EXPECT_FALSE(held.Release());
}

}  // namespace
