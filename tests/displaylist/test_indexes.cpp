// The indexed searches, selection flag walks and entity redraws against the plain walks
// over every block: two lists get the same random recording, erasing, re-recording and
// flagging, one through its indexes and one walking; every search, callback, redraw
// and record word must come out the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "displaylist/ListEngine.h"
#include "tests/support/RecordingDevice.h"

using namespace vyntra;
using testsupport::RecordingDevice;

namespace {

// Callback log: every (pData, id) asked, in order; refuses ids divisible by 3.
struct Asked {
  std::vector<std::int32_t> ids;
};
std::int32_t Ask(std::intptr_t pData, std::int32_t nID) {
  reinterpret_cast<Asked*>(pData)->ids.push_back(nID);
  return nID % 3 != 0;
}
std::int32_t Collect(std::intptr_t pData, std::int32_t nID) {
  reinterpret_cast<std::vector<std::int32_t>*>(pData)->push_back(nID);
  return 1;
}

std::vector<std::int32_t> HashOf(const ListEngine& e) {
  std::vector<std::int32_t> ids;
  e.IterateHash(&Collect, reinterpret_cast<std::intptr_t>(&ids));
  return ids;
}

// The two chains hold the same record words, block for block.
bool SameRecords(const ListEngine& a, const ListEngine& b) {
  const DisplayBlock* p = a.FirstBlock();
  const DisplayBlock* q = b.FirstBlock();
  for (; p != nullptr && q != nullptr; p = p->pNext, q = q->pNext)
    if (p->pFill - p->pData != q->pFill - q->pData ||
        std::memcmp(p->pData, q->pData, sizeof(std::uint32_t) * (p->pFill - p->pData)) != 0)
      return false;
  return p == nullptr && q == nullptr;
}

std::vector<std::string> EntityDrawing(ListEngine& e, std::int32_t id, bool ok) {
  RecordingDevice dev;
  const gdi::RECT rc{0, 0, 400, 300};
  const bool drawn = e.EntityRedraw(id, &dev, &rc, -2000, 32000, 100, false);
  std::vector<std::string> texts = dev.texts();
  texts.push_back(drawn ? "drawn" : "failed");
  (void)ok;
  return texts;
}

// Drives the same random calls into an indexed list and a walking one.
class Twin {
 public:
  explicit Twin(unsigned seed, int idPool, int extent) : rng_(seed), idPool_(idPool), extent_(extent) {
    walked_.m_bIndexed = false;
  }

  template <class F>
  void Both(F&& f) {
    f(indexed_);
    f(walked_);
  }

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::int32_t Id() { return Pick(1, idPool_); }
  std::int32_t Coord() { return Pick(-extent_ / 10, extent_); }

  // One entity (or, now and then, records with no new header): lines that chain,
  // dashes, points, long polylines that cross block ends, colour changes inside.
  void Record() {
    const int kind = Pick(0, 19);
    if (kind != 0) {
      const std::int32_t id = kind == 1 ? current_ : Id();  // sometimes the same id again
      const auto layer = static_cast<std::int16_t>(Pick(0, 3));
      Both([&](ListEngine& e) { EXPECT_TRUE(e.SetEntityID(id, layer)); });
      current_ = id;
    }
    if (Pick(0, 9) == 0) {
      const auto color = static_cast<std::int16_t>(Pick(0, 3));
      Both([&](ListEngine& e) { e.SetColor(color); });
    }
    const int lines = Pick(0, 9) == 0 ? Pick(20, 400) : Pick(1, 3);
    const int size = Pick(0, 4) == 0 ? extent_ / 4 : extent_ / 200 + 1;
    std::int32_t x = Coord(), y = Coord();
    for (int i = 0; i < lines; ++i) {
      const int how = Pick(0, 9);
      std::int32_t x1 = x, y1 = y;
      if (how == 0) x1 = Coord(), y1 = Coord();          // detached
      const std::int32_t x2 = how == 1 ? x1 : x1 + Pick(-size, size);  // sometimes a point
      const std::int32_t y2 = how == 1 ? y1 : y1 + Pick(-size, size);
      Both([&](ListEngine& e) { EXPECT_TRUE(e.DrawLine(x1, y1, x2, y2)); });
      if (i == lines / 2 && Pick(0, 30) == 0)  // erased while still being recorded
        Both([&](ListEngine& e) { e.EraseEntity(current_); });
      x = x2, y = y2;
    }
  }

  // Flags one entity or the selection, or draws an entity; then every record word
  // must agree.
  void Flag() {
    FlagOnce();
    EXPECT_TRUE(SameRecords(indexed_, walked_)) << "records differ after " << last_;
  }

  void FlagOnce() {
    const std::int32_t id = Id();
    const int what = Pick(0, 7);
    last_ = std::to_string(what) + " id " + std::to_string(id);
    switch (what) {
      case 0: Both([&](ListEngine& e) { e.EraseEntity(id); }); break;
      case 1: {
        const bool on = Pick(0, 1) != 0;
        Both([&](ListEngine& e) { e.HiliteEntity(id, on); });
        break;
      }
      case 2: {
        const int n = Pick(0, 12);
        std::vector<std::int32_t> ids;
        for (int i = 0; i < n; ++i) ids.push_back(Id());
        const bool more = Pick(0, 2) == 0;  // add to the selection held
        Both([&](ListEngine& e) {
          if (!more) e.ClearEntityHash();
          for (std::int32_t i : ids) EXPECT_TRUE(e.AddEntityHash(i));
        });
        break;
      }
      case 3: {
        const bool on = Pick(0, 1) != 0;
        Both([&](ListEngine& e) { e.HiliteHash(on); });
        break;
      }
      case 4: Both([](ListEngine& e) { e.ToggleHiliteHash(); }); break;
      case 5: if (Pick(0, 3) == 0) Both([](ListEngine& e) { e.EraseHash(); }); break;
      default: {
        const bool ok = Pick(0, 1) != 0;
        EXPECT_EQ(EntityDrawing(indexed_, id, ok), EntityDrawing(walked_, id, ok)) << "EntityRedraw " << id;
        break;
      }
    }
  }

  void Search() {
    std::int32_t x1 = Coord(), y1 = Coord();
    const int span = Pick(0, 3) == 0 ? extent_ / 3 : Pick(0, extent_ / 50);
    std::int32_t x2 = x1 + Pick(-span, span), y2 = y1 + Pick(-span, span);
    if (Pick(0, 20) == 0) x1 = y1 = -extent_, x2 = y2 = 2 * extent_;  // everything
    const std::uint8_t map[8] = {1, static_cast<std::uint8_t>(Pick(0, 1)), 1, static_cast<std::uint8_t>(Pick(0, 1)), 1, 1, 1, 1};
    const bool useMap = Pick(0, 2) == 0;
    const bool useCall = Pick(0, 2) == 0;
    const std::uint8_t* pMap = useMap ? map : nullptr;
    const std::int16_t nMap = useMap ? 8 : 0;
    Asked a, b;
    const auto call = useCall ? &Ask : nullptr;
    switch (Pick(0, 2)) {
      case 0:
        EXPECT_EQ(indexed_.EntityCrossBox(x1, y1, x2, y2, call, reinterpret_cast<std::intptr_t>(&a), pMap, nMap),
                  walked_.EntityCrossBox(x1, y1, x2, y2, call, reinterpret_cast<std::intptr_t>(&b), pMap, nMap));
        EXPECT_EQ(HashOf(indexed_), HashOf(walked_)) << "EntityCrossBox";
        break;
      case 1:
        EXPECT_EQ(indexed_.EntityWindow(x1, y1, x2, y2, call, reinterpret_cast<std::intptr_t>(&a), pMap, nMap),
                  walked_.EntityWindow(x1, y1, x2, y2, call, reinterpret_cast<std::intptr_t>(&b), pMap, nMap));
        EXPECT_EQ(HashOf(indexed_), HashOf(walked_)) << "EntityWindow";
        break;
      default: {
        std::int32_t ia = -1, ib = -1;
        const std::int32_t tol = Pick(0, 3) == 0 ? Pick(-extent_ / 50, extent_ / 5) : Pick(0, extent_ / 500);
        EXPECT_TRUE(indexed_.EntitySearch(x1, y1, tol, call, reinterpret_cast<std::intptr_t>(&a), pMap, nMap, &ia));
        EXPECT_TRUE(walked_.EntitySearch(x1, y1, tol, call, reinterpret_cast<std::intptr_t>(&b), pMap, nMap, &ib));
        EXPECT_EQ(ia, ib) << "EntitySearch";
        break;
      }
    }
    EXPECT_EQ(a.ids, b.ids) << "callback";
  }

  void ExpectSameRecords() { EXPECT_TRUE(SameRecords(indexed_, walked_)); }

  ListEngine indexed_, walked_;

 private:
  std::mt19937 rng_;
  int idPool_;
  int extent_;
  std::int32_t current_ = 0;
  std::string last_;
};

// One-segment entities first..first + count - 1 over a square of 10^6, each of reach up
// to `reach` on either axis, recorded alike into every list.
void RecordSegments(std::mt19937& rng, std::initializer_list<ListEngine*> lists, std::int32_t count, int reach,
                    std::int32_t first = 1) {
  std::uniform_int_distribution<int> at(0, 1000000), len(-reach, reach);
  for (std::int32_t id = first; id < first + count; ++id) {
    const int x = at(rng), y = at(rng), dx = len(rng), dy = len(rng);
    for (ListEngine* e : lists) {
      EXPECT_TRUE(e->SetEntityID(id, 0));
      EXPECT_TRUE(e->DrawLine(x, y, x + dx, y + dy));
    }
  }
}

// Many seeds, a few hundred entities each: ids often re-recorded, erased while being
// recorded, lines before the first header now and then.
TEST(IndexedWalks, MatchThePlainWalksOverRandomLists) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Twin t(seed, seed % 2 ? 40 : 400, seed % 3 ? 30000 : 2000000);
    if (seed % 5 == 0)
      t.Both([](ListEngine& e) { EXPECT_TRUE(e.DrawLine(5, 5, 70, 90)); EXPECT_TRUE(e.DrawLine(70, 90, 3, 3)); });
    for (int step = 0; step < 900; ++step) {
      const int what = t.Pick(0, 9);
      if (what < 6)
        t.Record();
      else if (what < 8)
        t.Search();
      else
        t.Flag();
      if (::testing::Test::HasFailure()) return;
    }
    t.ExpectSameRecords();
  }
}

// Lists large enough that the grid is made, then outgrown by later recording and made
// again, with searches, flags and lookups all along.
TEST(IndexedWalks, MatchThePlainWalksAsTheGridIsMadeAgain) {
  for (unsigned seed = 100; seed < 102; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Twin t(seed, 20000, 1000000);
    for (int round = 0; round < 6; ++round) {
      const int entities = round == 0 ? 1500 : 2500;
      for (int i = 0; i < entities; ++i) t.Record();
      for (int i = 0; i < 40; ++i) t.Search();
      for (int i = 0; i < 20; ++i) t.Flag();
      if (::testing::Test::HasFailure()) return;
    }
    t.ExpectSameRecords();
  }
}

// One-segment entities in random order over a square, as most drawings hold them.
TEST(IndexedWalks, PickAndWindowOnOneSegmentEntities) {
  std::mt19937 rng(9);
  std::uniform_int_distribution<int> at(0, 1000000);
  ListEngine a, b;
  b.m_bIndexed = false;
  RecordSegments(rng, {&a, &b}, 20000, 3000);
  for (int i = 0; i < 300; ++i) {
    const int x = at(rng), y = at(rng), r = i % 3 == 0 ? 60000 : 400;
    ASSERT_TRUE(a.EntityWindow(x - r, y - r, x + r, y + r, nullptr, 0, nullptr, 0));
    ASSERT_TRUE(b.EntityWindow(x - r, y - r, x + r, y + r, nullptr, 0, nullptr, 0));
    ASSERT_EQ(HashOf(a), HashOf(b));
    ASSERT_TRUE(a.EntityCrossBox(x - r, y - r, x + r, y + r, nullptr, 0, nullptr, 0));
    ASSERT_TRUE(b.EntityCrossBox(x - r, y - r, x + r, y + r, nullptr, 0, nullptr, 0));
    ASSERT_EQ(HashOf(a), HashOf(b));
    std::int32_t ia = 0, ib = 0;
    a.EntitySearch(x, y, 500, nullptr, 0, nullptr, 0, &ia);
    b.EntitySearch(x, y, 500, nullptr, 0, nullptr, 0, &ib);
    ASSERT_EQ(ia, ib);
  }
}

// The index knows whether a run is erased without reading its header: each way of
// erasing after the index is made must reach it.
TEST(IndexedWalks, ErasingAfterTheIndexIsMadeIsSeenByTheWindow) {
  enum Way { kEntity, kSmallSelection, kLargeSelection };
  for (Way way : {kEntity, kSmallSelection, kLargeSelection}) {
    SCOPED_TRACE("way " + std::to_string(int(way)));
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> at(0, 1000000), id(1, 20000);
    ListEngine a, b;
    b.m_bIndexed = false;
    RecordSegments(rng, {&a, &b}, 20000, 3000);
    auto sameWindows = [&] {
      for (int k = 0; k < 20; ++k) {
        const int x = at(rng), y = at(rng), r = 200000;
        ASSERT_TRUE(a.EntityWindow(x - r, y - r, x + r, y + r, nullptr, 0, nullptr, 0));
        ASSERT_TRUE(b.EntityWindow(x - r, y - r, x + r, y + r, nullptr, 0, nullptr, 0));
        ASSERT_EQ(HashOf(a), HashOf(b));
      }
    };
    sameWindows();  // the index is made
    std::int32_t next = 20001;
    for (int round = 0; round < 3; ++round) {
      std::vector<std::int32_t> ids;
      for (int k = 0; k < (way == kLargeSelection ? 3000 : way == kSmallSelection ? 10 : 60); ++k) ids.push_back(id(rng));
      // Runs recorded since the index was made are erased too, the latest of them included.
      RecordSegments(rng, {&a, &b}, 40, 3000, next);
      for (int k = 0; k < 40; k += 3) ids.push_back(next + k);
      next += 40;
      ids.push_back(next - 1);
      for (ListEngine* e : {&a, &b}) {
        if (way == kEntity) {
          for (std::int32_t i : ids) e->EraseEntity(i);
        } else {
          e->ClearEntityHash();
          for (std::int32_t i : ids) ASSERT_TRUE(e->AddEntityHash(i));
          e->EraseHash();
        }
      }
      sameWindows();
    }
  }
}

// A small drawing, so that every window edge can be tried at every unit: runs that lie
// wholly in the window's inner cells are taken without testing their points, and each
// edge of the window passes every cell border, one unit either side included.
TEST(IndexedWalks, WindowEdgesAtEveryUnit) {
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> at(0, 1200), len(-150, 150);
  ListEngine a, b;
  b.m_bIndexed = false;
  for (std::int32_t id = 1; id <= 900; ++id) {
    const int x = at(rng), y = at(rng), dx = len(rng), dy = len(rng);
    for (ListEngine* e : {&a, &b}) {
      ASSERT_TRUE(e->SetEntityID(id, static_cast<std::int16_t>(id % 3)));
      ASSERT_TRUE(e->DrawLine(x, y, x + dx, y + dy));
      if (id % 7 == 0) {
        ASSERT_TRUE(e->DrawLine(x + dx, y + dy, x, y + dy));  // a second segment
      }
    }
    if (id % 11 == 0) a.EraseEntity(id - 5), b.EraseEntity(id - 5);
  }
  const std::uint8_t map[3] = {1, 1, 0};
  for (int edge = 0; edge < 4; ++edge)
    for (int v = -160; v <= 1360; ++v) {
      std::int32_t box[4] = {200, 150, 1000, 1050};
      box[edge] = v;
      const bool useMap = v % 5 == 0;
      for (ListEngine* e : {&a, &b})
        ASSERT_TRUE(e->EntityWindow(box[0], box[1], box[2], box[3], nullptr, 0, useMap ? map : nullptr, useMap ? 3 : 0));
      ASSERT_EQ(HashOf(a), HashOf(b)) << "edge " << edge << " at " << v;
    }
}

// Candidates come out in the place order of their references, marks, flags and what
// rides above them kept, whatever order they were gathered in: one or many to a block, shuffled, reversed or already sorted.
TEST(SortRefs, PutsReferencesInPlaceOrder) {
  struct Case {
    std::uint32_t blocks, perBlock;
    int order;  // 0 shuffled, 1 reversed, 2 sorted
  };
  const Case cases[] = {{50, 1, 0}, {3000, 1, 0}, {3000, 3, 0}, {400, 80, 0}, {400, 80, 1},
                        {400, 80, 2}, {20000, 1, 1}, {5, 100, 0}, {100000, 1, 0}, {kMaxRefBlock, 1, 0}};
  std::mt19937 rng(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.blocks) + " blocks, " + std::to_string(c.perBlock) + " to a block, order " +
                 std::to_string(c.order));
    std::vector<Candidate> refs;
    for (std::uint32_t b = 1; b <= c.blocks; ++b) {
      if (c.perBlock == 1 && rng() % 3 == 0) continue;  // blocks with none
      for (std::uint32_t k = 0; k < c.perBlock; ++k) {
        std::uint32_t r = MakeRef(b, k * 12 % 1018, rng() % 2 != 0, rng() % 2 != 0);
        if (rng() % 4 == 0) r |= kRefInside;
        refs.push_back(Candidate(rng() & 0xFFFF) << 32 | r);
      }
    }
    auto byPlace = [](Candidate a, Candidate b) { return RefPlace(CandRef(a)) < RefPlace(CandRef(b)); };
    std::vector<Candidate> expected = refs;
    std::sort(expected.begin(), expected.end(), byPlace);
    if (c.order == 0) std::shuffle(refs.begin(), refs.end(), rng);
    if (c.order == 1) std::reverse(refs.begin(), refs.end());
    std::vector<Candidate> scratch;
    SortRefs(refs, scratch);
    EXPECT_EQ(refs, expected);
  }
}

// A search callback may search another list (the canvas's filters do not, but nothing
// forbids it): the outer search keeps its own candidates.
struct Nested {
  ListEngine* other;
  std::vector<std::int32_t> seen;
};
std::int32_t SearchOther(std::intptr_t pData, std::int32_t nID) {
  auto* n = reinterpret_cast<Nested*>(pData);
  std::int32_t found = 0;
  n->other->EntitySearch(nID * 37 % 1000000, nID * 91 % 1000000, 3000, nullptr, 0, nullptr, 0, &found);
  n->seen.push_back(found);
  return 1;
}

TEST(IndexedWalks, ACallbackMaySearchAnotherList) {
  std::mt19937 rng(21);
  ListEngine a, walked, other;
  walked.m_bIndexed = false;
  RecordSegments(rng, {&a, &walked, &other}, 6000, 4000);
  Nested na{&other, {}}, nw{&other, {}};
  ASSERT_TRUE(a.EntityCrossBox(100000, 100000, 400000, 400000, &SearchOther, reinterpret_cast<std::intptr_t>(&na), nullptr, 0));
  ASSERT_TRUE(walked.EntityCrossBox(100000, 100000, 400000, 400000, &SearchOther, reinterpret_cast<std::intptr_t>(&nw), nullptr, 0));
  EXPECT_GT(na.seen.size(), 100u);
  EXPECT_EQ(na.seen, nw.seen);
  EXPECT_EQ(HashOf(a), HashOf(walked));
}

}  // namespace
