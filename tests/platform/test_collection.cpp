#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Collection.h"
#include "platform/Error.h"
#include "tests/support/errors.h"

namespace {

using testsupport::ErrorNumberOf;

using platform::Collection;

std::vector<std::string> Items(const Collection<std::string>& c) { return {c.begin(), c.end()}; }

// "a" keyed "KA", "b" unkeyed, "c" keyed "kc".
class CollectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    col.Add("a", "KA");
    col.Add("b");
    col.Add("c", "kc");
  }
  Collection<std::string> col;
};

TEST_F(CollectionTest, IndexIsOneBasedInOrderOfAdding) {
  EXPECT_EQ(col.Count(), 3);
  EXPECT_EQ(col.Item(1), "a");
  EXPECT_EQ(col.Item(3), "c");
  EXPECT_EQ(Items(col), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CollectionTest, KeysIgnoreCase) {
  EXPECT_EQ(col.Item("ka"), "a");
  EXPECT_EQ(col.Item("KC"), "c");
  EXPECT_TRUE(col.Exists("Ka"));
  EXPECT_FALSE(col.Exists("b"));
  EXPECT_FALSE(col.Exists(""));
  EXPECT_EQ(ErrorNumberOf([&] { col.Add("x", "kA"); }), platform::ErrNo::KeyExists);
  EXPECT_EQ(col.Count(), 3);
}

// Lookup gives what Exists then Item give: the very item, or null where Exists says no.
TEST_F(CollectionTest, LookupIsExistsThenItem) {
  col.Add("long", std::string(40, 'L'));
  col.Add("gone", "kG");
  col.Add("unkeyed");
  col.Remove("kg");  // leaves a hole until a positional call
  const auto& c = col;
  const std::vector<std::string> keys{"ka", "KA", "kb", "KC", "kc", "", "k", "kax", "kg", "KG", std::string(40, 'l'),
                                      std::string(39, 'l'), "unkeyed", "nope"};
  for (const std::string& key : keys) {
    const std::string* found = c.Lookup(key);
    ASSERT_EQ(found != nullptr, c.Exists(key)) << key;
    if (found) {
      EXPECT_EQ(found, &c.Item(key)) << key;
    }
  }
  // Looked up many at once, over more than one batch, each gives what Lookup gives.
  std::vector<std::string> many;
  for (int i = 0; i < 3; ++i) many.insert(many.end(), keys.begin(), keys.end());
  std::vector<const std::string*> each;
  c.LookupEach(
      many.size(), [&](size_t i) { return many[i]; },
      [&](size_t i, const std::string* item) {
        ASSERT_EQ(i, each.size());
        each.push_back(item);
      });
  ASSERT_EQ(each.size(), many.size());
  for (size_t i = 0; i < many.size(); ++i) EXPECT_EQ(each[i], c.Lookup(many[i])) << many[i];
  col.Item(1);  // compacts
  EXPECT_EQ(c.Lookup("kC"), &c.Item("kc"));
  EXPECT_EQ(Collection<int>().Lookup("a"), nullptr);
  int calls = 0;
  Collection<int>().LookupEach(
      2, [](size_t) { return std::string("a"); },
      [&](size_t, const int* item) {
        EXPECT_EQ(item, nullptr);
        ++calls;
      });
  EXPECT_EQ(calls, 2);
}

TEST_F(CollectionTest, MissingKeyOrIndexRaises5) {
  for (long index : {0L, -1L, 4L})
    EXPECT_EQ(ErrorNumberOf([&] { col.Item(index); }), platform::ErrNo::InvalidProcedureCall) << index;
  EXPECT_EQ(ErrorNumberOf([&] { col.Item("nope"); }), platform::ErrNo::InvalidProcedureCall);
  EXPECT_EQ(ErrorNumberOf([&] { col.Remove(4); }), platform::ErrNo::InvalidProcedureCall);
  EXPECT_EQ(ErrorNumberOf([&] { col.Remove("nope"); }), platform::ErrNo::InvalidProcedureCall);
  EXPECT_EQ(ErrorNumberOf([&] { col.Add("x", "", 9); }), platform::ErrNo::InvalidProcedureCall);
  EXPECT_EQ(ErrorNumberOf([&] { col.Add("x", "", "nope"); }), platform::ErrNo::InvalidProcedureCall);
  EXPECT_EQ(ErrorNumberOf([&] { col.Add("x", "", 1, 1); }), platform::ErrNo::InvalidProcedureCall);
  EXPECT_EQ(col.Count(), 3);
}

TEST_F(CollectionTest, AddBeforeOrAfterByIndexOrKey) {
  col.Add("first", "", 1);
  col.Add("afterA", "", {}, "ka");
  col.Add("beforeC", "kbc", "KC");
  col.Add("last", "", {}, col.Count());
  EXPECT_EQ(Items(col), (std::vector<std::string>{"first", "a", "afterA", "b", "beforeC", "c", "last"}));
  EXPECT_EQ(col.Item("KBC"), "beforeC");
}

TEST_F(CollectionTest, RemoveKeepsOrderAndFreesTheKey) {
  col.Remove("KA");
  EXPECT_EQ(Items(col), (std::vector<std::string>{"b", "c"}));
  EXPECT_FALSE(col.Exists("ka"));
  col.Add("a2", "ka");
  EXPECT_EQ(col.Item("KA"), "a2");
  col.Remove(1);
  EXPECT_EQ(Items(col), (std::vector<std::string>{"c", "a2"}));
  EXPECT_EQ(col.Item("kc"), "c");
}

TEST_F(CollectionTest, CopyIsIndependent) {
  Collection<std::string> copy = col;
  copy.Item("ka") = "changed";
  copy.Remove("kc");
  EXPECT_EQ(col.Item("ka"), "a");
  EXPECT_EQ(col.Item("kc"), "c");
  EXPECT_EQ(Items(copy), (std::vector<std::string>{"changed", "b"}));
}

TEST(Collection, SharedItemsStayTheSameObject) {
  Collection<std::shared_ptr<int>> col;
  auto p = std::make_shared<int>(5);
  col.Add(p, "E1");
  *col.Item("e1") = 6;
  EXPECT_EQ(*p, 6);
  for (auto& item : col) EXPECT_EQ(item, p);
}

// Case folds ASCII letters only, over keys of any length.
TEST(Collection, KeysFoldOnlyAsciiLetters) {
  Collection<int> col;
  const std::string longKey(40, 'K');
  col.Add(1, longKey);
  col.Add(2, "\xC3\xA4" "b");  // "äb" in UTF-8
  EXPECT_EQ(col.Item(std::string(40, 'k')), 1);
  EXPECT_FALSE(col.Exists(std::string(39, 'k')));
  EXPECT_EQ(col.Item("\xC3\xA4" "B"), 2);
  EXPECT_FALSE(col.Exists("\xC3\x84" "b"));  // "Äb": not folded
  EXPECT_EQ(ErrorNumberOf([&] { col.Add(3, std::string(40, 'k')); }), platform::ErrNo::KeyExists);
}

// Keys of every length about the in-place limit, with bytes that have the top bit set or are
// NUL, found and told apart after copies, moves and the removal of their neighbours.
TEST(Collection, KeysOfAnyLengthAndByteAreKeptWhole) {
  std::vector<std::string> keys;
  for (size_t n : {1, 2, 6, 7, 8, 9, 15, 16, 17, 40}) {
    keys.push_back("E" + std::string(n - 1, '7'));
    keys.push_back(std::string(n, '\xFF'));
    keys.push_back(std::string(n - 1, 'q') + '\0');
    keys.push_back(std::string(n, '\x80'));
  }
  Collection<int> col;
  for (size_t i = 0; i < keys.size(); ++i) col.Add(int(i), keys[i]);
  EXPECT_EQ(ErrorNumberOf([&] { col.Add(-1, "e777777"); }), platform::ErrNo::KeyExists);
  Collection<int> copy = col;
  Collection<int> moved = std::move(copy);
  for (size_t i = 0; i < keys.size(); i += 2) moved.Remove(keys[i]);
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(col.Item(keys[i]), int(i)) << i;
    EXPECT_EQ(moved.Exists(keys[i]), i % 2 == 1) << i;
    EXPECT_FALSE(col.Exists(keys[i] + "x")) << i;
  }
}

// Adding many at once is adding them one by one: order, keys without case, unkeyed items,
// and a duplicate (within the batch or against an earlier item) raising 457 with the
// items before it added.
TEST(Collection, AddAllIsAddOneByOne) {
  const struct {
    std::vector<std::string> keys;  // of items 0, 1, ...; "" for none
    long added;                     // items added from the batch
    int error;
  } cases[] = {
      {{}, 0, 0},
      {{"E1", "", "e2", "E3", ""}, 5, 0},
      {{"E1", "E2", "e1", "E4"}, 2, platform::ErrNo::KeyExists},
      {{"E1", "held", "E3"}, 1, platform::ErrNo::KeyExists},
  };
  for (const auto& c : cases) {
    Collection<int> one, all;
    one.Add(-1, "HELD");
    all.Add(-1, "HELD");
    std::vector<int> items;
    for (size_t i = 0; i < c.keys.size(); ++i) items.push_back(static_cast<int>(i));
    int oneError = ErrorNumberOf([&] {
      for (int i : items) one.Add(i, c.keys[static_cast<size_t>(i)]);
    });
    int allError = ErrorNumberOf([&] { all.AddAll(items, c.keys); });
    EXPECT_EQ(allError, c.error) << c.keys.size();
    EXPECT_EQ(oneError, c.error);
    ASSERT_EQ(all.Count(), 1 + c.added);
    EXPECT_EQ(std::vector<int>(all.begin(), all.end()), std::vector<int>(one.begin(), one.end()));
    for (long i = 0; i < c.added; ++i) {
      const std::string& key = c.keys[static_cast<size_t>(i)];
      if (key.empty()) continue;
      EXPECT_EQ(all.Item(std::string(1, static_cast<char>(key[0] ^ 0x20)) + key.substr(1)), i);
    }
  }
}

// A large batch into a collection already holding keys: every key is found afterwards.
TEST(Collection, AddAllIndexesEveryKey) {
  Collection<std::unique_ptr<int>> col;
  for (int i = 0; i < 100; ++i) col.Add(std::make_unique<int>(i), "A" + std::to_string(i));
  std::vector<std::unique_ptr<int>> batch;
  std::vector<std::string> keys;
  for (int i = 0; i < 5000; ++i) {
    batch.push_back(std::make_unique<int>(i));
    keys.push_back("B" + std::to_string(i));
  }
  col.AddAll(batch, keys);
  EXPECT_EQ(ErrorNumberOf([&] { col.AddAll(std::vector<std::unique_ptr<int>>(2), std::vector<std::string>(1)); }),
            platform::ErrNo::InvalidProcedureCall);
  EXPECT_EQ(col.Count(), 5100);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(*col.Item("b" + std::to_string(i)), i) << i;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(*col.Item("a" + std::to_string(i)), i) << i;
  EXPECT_EQ(*col.Item(101), 0);
}

// Callers hold references to items while the collection grows and changes around them.
TEST(Collection, ItemsKeepTheirAddressWhileInTheCollection) {
  Collection<std::string> col;
  col.Add("held", "H");
  std::string* held = &col.Item("h");
  for (int i = 0; i < 5000; ++i) col.Add(std::to_string(i), "E" + std::to_string(i));
  col.Add("front", "", 1);
  for (int i = 0; i < 5000; i += 2) col.Remove("e" + std::to_string(i));
  col.Remove(1);
  EXPECT_EQ(&col.Item("H"), held);
  EXPECT_EQ(&col.Item(1), held);
  EXPECT_EQ(col.Count(), 2501);
  for (int i = 1; i < 5000; i += 2) ASSERT_EQ(col.Item("E" + std::to_string(i)), std::to_string(i)) << i;
}

// An item whose move throws on the given move (counting from 1): an add that fails on any
// of its moves leaves the collection as it was, with nothing leaked.
struct MoveThrows {
  static inline int movesLeft = -1;  // moves until one throws; -1 never
  explicit MoveThrows(int v) : value(std::make_unique<int>(v)) {}
  MoveThrows(const MoveThrows& o) : value(std::make_unique<int>(*o.value)) {}
  MoveThrows(MoveThrows&& o) : value(std::move(o.value)) {
    if (movesLeft > 0 && --movesLeft == 0) throw std::runtime_error("move");
  }
  std::unique_ptr<int> value;
};

TEST(Collection, AnAddThatThrowsLeavesNothing) {
  for (int failingMove = 1; failingMove <= 3; ++failingMove) {
    Collection<MoveThrows> col;
    for (int i = 0; i < 6; ++i) col.Add(MoveThrows(i), "K" + std::to_string(i));
    col.Remove("k2");
    MoveThrows::movesLeft = failingMove;
    bool threw = false;
    try {
      col.Add(MoveThrows(9), "K9");
    } catch (const std::runtime_error&) {
      threw = true;
    }
    MoveThrows::movesLeft = -1;
    if (!threw) continue;  // fewer moves than that
    EXPECT_EQ(col.Count(), 5) << failingMove;
    EXPECT_FALSE(col.Exists("k9"));
    col.Add(MoveThrows(7), "K9");
    EXPECT_EQ(*col.Item("k9").value, 7);
    EXPECT_EQ(*col.Item(5).value, 5);
  }
}

TEST(Collection, MovedFromIsEmptyAndUsable) {
  Collection<int> col;
  for (int i = 0; i < 100; ++i) col.Add(i, "E" + std::to_string(i));
  col.Remove(50);
  Collection<int> moved = std::move(col);
  EXPECT_EQ(moved.Count(), 99);
  EXPECT_EQ(moved.Item("e99"), 99);
  EXPECT_EQ(col.Count(), 0);  // NOLINT(bugprone-use-after-move)
  EXPECT_FALSE(col.Exists("e1"));
  col.Add(7, "E1");
  EXPECT_EQ(col.Item("e1"), 7);
}

// Records hold collections that mostly stay empty: such a one is a single pointer.
TEST(Collection, EmptyIsOnePointerAndBehavesEmpty) {
  static_assert(sizeof(Collection<std::shared_ptr<int>>) == sizeof(void*));
  const Collection<int> empty;
  EXPECT_EQ(empty.begin(), empty.end());
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_FALSE(empty.Exists("a"));
  EXPECT_EQ(ErrorNumberOf([&] { empty.Item(1); }), platform::ErrNo::InvalidProcedureCall);
  EXPECT_EQ(ErrorNumberOf([&] { empty.Item("a"); }), platform::ErrNo::InvalidProcedureCall);
  Collection<int> copy = empty;
  EXPECT_EQ(copy.Count(), 0);
  copy.Add(1, "a");
  EXPECT_EQ(Items(Collection<std::string>()), std::vector<std::string>{});
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(copy.Item("A"), 1);
}

// Random adds and removals by key and index, checked against a plain vector after each step.
TEST(Collection, MatchesASimpleModelThroughManyChanges) {
  Collection<int> col;
  std::vector<std::pair<std::string, int>> model;  // folded key ("" for none), item
  std::mt19937 rng(7);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  int next = 0;
  for (int step = 0; step < 3000; ++step) {
    size_t op = pick(6);
    if (model.empty() || op < 2) {  // add at the end, keyed or not
      // Short keys are held in place, long ones apart.
      const bool longKey = pick(4) == 0;
      std::string key = pick(3) ? (longKey ? "A Key Longer Than Fifteen #" : "E") + std::to_string(next) : "";
      col.Add(next, key);
      model.emplace_back(key.empty() ? "" : (longKey ? "a key longer than fifteen #" : "e") + std::to_string(next),
                         next);
    } else if (op == 2) {  // insert before or after a position, given by index or key, keyed or not
      size_t at = pick(model.size());
      const std::string key = pick(2) ? "I" + std::to_string(next) : "";
      const std::string folded = key.empty() ? "" : "i" + std::to_string(next);
      const platform::CollectionPos where = model[at].first.empty() || pick(2)
                                                ? platform::CollectionPos(static_cast<long>(at + 1))
                                                : platform::CollectionPos(model[at].first);
      if (pick(2)) {
        col.Add(next, key, where);
        model.insert(model.begin() + static_cast<long>(at), {folded, next});
      } else {
        col.Add(next, key, {}, where);
        model.insert(model.begin() + static_cast<long>(at + 1), {folded, next});
      }
    } else if (op == 3) {  // remove by index
      size_t at = pick(model.size());
      col.Remove(static_cast<long>(at + 1));
      model.erase(model.begin() + static_cast<long>(at));
    } else {  // remove by key (the last item when the picked one has none)
      size_t at = pick(model.size());
      if (model[at].first.empty()) at = model.size() - 1;
      if (model[at].first.empty()) col.Remove(static_cast<long>(at + 1));
      else col.Remove(model[at].first);
      model.erase(model.begin() + static_cast<long>(at));
    }
    ++next;
    ASSERT_EQ(col.Count(), static_cast<long>(model.size())) << step;
    if (step % 50 == 0 || model.size() < 5) {
      std::vector<int> items(col.begin(), col.end());
      for (size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(items[i], model[i].second) << step;
        if (!model[i].first.empty()) {
          ASSERT_EQ(col.Item(model[i].first), model[i].second) << step;
          ASSERT_EQ(std::as_const(col).Lookup(model[i].first), &col.Item(model[i].first)) << step;
        }
      }
      if (!model.empty()) {
        ASSERT_EQ(col.Item(static_cast<long>(model.size())), model.back().second) << step;
      }
    }
  }
}

}  // namespace
