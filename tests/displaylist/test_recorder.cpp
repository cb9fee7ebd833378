// Recording: how SetColor, SetEntityID and DrawLine calls become records.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "displaylist/ListEngine.h"
#include "tests/displaylist/dump.h"

using namespace vyntra;

namespace {

// One recording call: 'C' SetColor(a), 'E' SetEntityID(a, b), 'L' DrawLine(a, b, c, d).
struct Call {
  char op;
  int a = 0, b = 0, c = 0, d = 0;
};

void Play(ListEngine& e, const std::vector<Call>& calls) {
  for (const Call& k : calls) {
    switch (k.op) {
      case 'C': e.SetColor(static_cast<std::int16_t>(k.a)); break;
      case 'E': ASSERT_TRUE(e.SetEntityID(k.a, static_cast<std::int16_t>(k.b))); break;
      case 'L': ASSERT_TRUE(e.DrawLine(k.a, k.b, k.c, k.d)); break;
    }
  }
}

struct SequenceCase {
  const char* name;
  std::vector<Call> calls;
  const char* dump;
};

const SequenceCase kSequences[] = {
    {"HeaderRewrittenByNextId", {{'E', 5, 1}, {'E', 6, 2}}, "E6:L2"},
    {"SameIdAfterRecordsWritesNewHeader", {{'E', 7}, {'L', 0, 0, 5, 0}, {'E', 7}}, "E7 S(0,0)(5,0) E7"},
    {"ChainBecomesPolyline",
     {{'E', 1}, {'L', 0, 0, 10, 0}, {'L', 10, 0, 10, 10}, {'L', 10, 10, 0, 10}},
     "E1 PL(0,0)(10,0)(10,10)(0,10)"},
    {"SingleLineIsSegment", {{'E', 1}, {'L', 0, 0, 10, 0}}, "E1 S(0,0)(10,0)"},
    {"DetachedDashesArePairs",
     {{'E', 1}, {'L', 0, 0, 1, 0}, {'L', 2, 0, 3, 0}, {'L', 4, 0, 5, 0}},
     "E1 PR(0,0)(1,0)(2,0)(3,0)(4,0)(5,0)"},
    {"ContinuingDashSplitsLastPairOff",
     {{'E', 1}, {'L', 0, 0, 1, 0}, {'L', 2, 0, 3, 0}, {'L', 3, 0, 4, 1}},
     "E1 PR(0,0)(1,0) PL(2,0)(3,0)(4,1)"},
    {"ZeroLengthLinesMakePointSet",
     {{'L', 0, 0, 0, 0}, {'L', 5, 5, 5, 5}, {'L', 9, 9, 9, 9}, {'L', 9, 9, 9, 9}},
     "PS(0,0)(5,5)(9,9)"},
    {"PointOnLastEndAddsNothing", {{'L', 0, 0, 0, 0}, {'L', 0, 0, 0, 0}}, "P(0,0)"},
    {"SegmentFromPointSetTakesLastPoint",
     {{'L', 0, 0, 0, 0}, {'L', 5, 5, 5, 5}, {'L', 5, 5, 12, 5}},
     "PS(0,0) S(5,5)(12,5)"},
    {"SegmentFromPointExtendsIt", {{'L', 0, 0, 0, 0}, {'L', 0, 0, 5, 0}}, "S(0,0)(5,0)"},
    {"DetachedSegmentAfterPoint", {{'L', 0, 0, 0, 0}, {'L', 1, 1, 5, 1}}, "P(0,0) S(1,1)(5,1)"},
    {"PointAfterSegment", {{'L', 0, 0, 5, 0}, {'L', 9, 9, 9, 9}}, "S(0,0)(5,0) P(9,9)"},
    {"PointOnEndAfterSegmentAddsNothing", {{'L', 0, 0, 5, 0}, {'L', 5, 0, 5, 0}}, "S(0,0)(5,0)"},
    {"PointOnEndAfterHeaderIsRecorded", {{'L', 0, 0, 5, 0}, {'E', 2}, {'L', 5, 0, 5, 0}},
     "S(0,0)(5,0) E2 P(5,0)"},
    {"DetachedAfterPolylineBeginsSegment",
     {{'L', 0, 0, 5, 0}, {'L', 5, 0, 6, 0}, {'L', 9, 9, 10, 9}},
     "PL(0,0)(5,0)(6,0) S(9,9)(10,9)"},
    {"SameColourKeepsRecordOpen", {{'E', 1}, {'L', 0, 0, 1, 0}, {'C', 7}, {'L', 1, 0, 2, 0}},
     "E1 PL(0,0)(1,0)(2,0)"},
    {"NewColourClosesRecord", {{'E', 1}, {'L', 0, 0, 1, 0}, {'C', 3}, {'L', 1, 0, 2, 0}},
     "E1 S(0,0)(1,0) S:C3(1,0)(2,0)"},
    {"LayerOnlyChangeKeepsOpenRecord",
     {{'E', 1}, {'L', 0, 0, 1, 0}, {'L', 1, 0, 2, 0}, {'E', 0, 3}, {'L', 2, 0, 3, 0}, {'L', 7, 7, 8, 7}},
     "E1 PL(0,0)(1,0)(2,0)(3,0) S:L3(7,7)(8,7)"},
    {"HeaderTakesColourAndLayer", {{'C', 4}, {'E', 9, 2}, {'L', 0, 0, 1, 1}}, "E9:L2:C4 S:L2:C4(0,0)(1,1)"},
    {"ColourAndLayerKeepLowEightBits", {{'C', 260}, {'E', 9, 257}, {'L', 0, 0, 1, 1}},
     "E9:L1:C4 S:L1:C4(0,0)(1,1)"},
};

class RecordSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RecordSequence, GivesRecords) {
  ListEngine e;
  Play(e, GetParam().calls);
  EXPECT_EQ(dumptest::Dump(e), GetParam().dump);
}

INSTANTIATE_TEST_SUITE_P(Recorder, RecordSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Recorder, HeaderRewriteKeepsOneHeaderInChain) {
  ListEngine e;
  e.SetEntityID(5, 1);
  e.SetEntityID(6, 2);
  ASSERT_NE(e.FirstHeader(), nullptr);
  EXPECT_EQ(e.NextHeader(e.FirstHeader()), nullptr);
  EXPECT_EQ(e.LookupEntity(5), nullptr);
  EXPECT_EQ(e.LookupEntity(6), e.FirstHeader());
  EXPECT_EQ(e.FirstHeader()[ENT_LAYER], 2u);
  EXPECT_EQ(e.m_iMaxLayer, 2);
}

TEST(Recorder, LayerOnlyChangeRaisesMaxLayer) {
  ListEngine e;
  e.SetEntityID(0, 3);
  EXPECT_EQ(e.m_iMaxLayer, 3);
  e.SetEntityID(0, 1);
  EXPECT_EQ(e.m_iMaxLayer, 3);
  EXPECT_EQ(e.m_iLayer, 1);
  e.SetEntityID(0, -4);  // signed comparison
  EXPECT_EQ(e.m_iMaxLayer, 3);
}

TEST(Recorder, BoundingBoxTakesPointsThatStoreNothing) {
  ListEngine e;
  e.DrawLine(0, 0, 5, 0);
  e.DrawLine(5, 0, 5, 0);  // on the last end: nothing stored
  e.DrawLine(-3, 9, -3, 9);
  e.DrawLine(-3, 9, -3, 9);
  const DisplayBlock& b = *e.FirstBlock();
  EXPECT_EQ(b.nMinX, -3);
  EXPECT_EQ(b.nMaxX, 5);
  EXPECT_EQ(b.nMinY, 0);
  EXPECT_EQ(b.nMaxY, 9);
}

TEST(Recorder, RecordClosesAt254Points) {
  ListEngine e;
  e.SetEntityID(1, 0);
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(e.DrawLine(i, 0, i + 1, 0));
  const DisplayBlock& b = *e.FirstBlock();
  const std::uint32_t* first = b.pData + kEntityWords;
  EXPECT_EQ(RecType(first[0]), REC_POLYLINE);
  EXPECT_EQ(RecCount(first[0]), 254u);
  const std::uint32_t* second = first + RecWords(first[0]);
  EXPECT_EQ(RecType(second[0]), REC_POLYLINE);
  EXPECT_EQ(RecCount(second[0]), 48u);
  EXPECT_EQ(Coord(second[1]), 253);  // begins at the 254th point
  EXPECT_EQ(second + RecWords(second[0]), b.pFill);
}

// Words used by the records of a block, checked against its fill and free count.
void ExpectBlockConsistent(const DisplayBlock& b) {
  const std::uint32_t* p = b.pData;
  while (p < b.pFill) p += RecWords(*p);
  EXPECT_EQ(p, b.pFill);
  EXPECT_EQ(b.nBytesLeft, DisplayBlock::kBytes - 4 * (b.pFill - b.pData));
  EXPECT_GE(b.nBytesLeft, 0);
}

TEST(Recorder, ListWithoutEntityContinuesWithHeaderOfIdZero) {
  ListEngine e;
  for (int i = 0; e.BlockCount() < 2; ++i) ASSERT_TRUE(e.DrawLine(i * 10, 0, i * 10 + 5, 0));
  const DisplayBlock* second = e.FirstBlock()->pNext;
  EXPECT_EQ(RecType(second->pData[0]), REC_ENTITY);
  EXPECT_EQ(EntityId(second->pData), 0);
  EXPECT_EQ(e.FirstHeader(), second->pData);
  ExpectBlockConsistent(*e.FirstBlock());
}

TEST(Recorder, PolylineCrossingBlockEndStaysContinuous) {
  ListEngine e;
  e.SetColor(3);
  e.SetEntityID(4, 2);
  int x = 0;
  for (; e.BlockCount() < 2; ++x) ASSERT_TRUE(e.DrawLine(x, 0, x + 1, 0));
  // The block ran out of room in the middle of the second polyline (253 points, one word left).
  const DisplayBlock* first = e.FirstBlock();
  EXPECT_EQ(first->nBytesLeft, 4);
  EXPECT_EQ(dumptest::DumpRecord(first->pFill - 2 * 253 - 1).substr(0, 5), "PL:L2");
  ASSERT_TRUE(e.DrawLine(x, 0, x + 1, 0));
  ASSERT_TRUE(e.DrawLine(x + 1, 0, x + 2, 0));
  const DisplayBlock* second = first->pNext;
  // A continuation header of the entity, then the line carries on from the last end.
  EXPECT_EQ(dumptest::DumpBlock(*second), "E4:L2:C3 PL:L2:C3(" + std::to_string(x) + ",0)(" +
                                              std::to_string(x + 1) + ",0)(" + std::to_string(x + 2) + ",0)");
  const std::uint32_t* head = e.FirstHeader();
  EXPECT_EQ(head[ENT_NEXTBLOCK], second->nNumber);
  EXPECT_EQ(e.NextHeader(head), second->pData);
  EXPECT_EQ(second->pData[ENT_BLOCK], 2u);
  ExpectBlockConsistent(*first);
}

TEST(Recorder, SetEntityIdAfterBlockChangeRewritesContinuationHeader) {
  ListEngine e;
  e.SetEntityID(1, 0);
  int i = 0;
  for (; e.BlockCount() < 2; ++i) ASSERT_TRUE(e.DrawLine(i * 10, 0, i * 10 + 5, 0));
  ASSERT_EQ(e.m_iState, ST_HEADER);
  e.SetEntityID(2, 1);
  const DisplayBlock* second = e.FirstBlock()->pNext;
  EXPECT_EQ(dumptest::DumpBlock(*second), "E2:L1");
  EXPECT_EQ(e.LookupEntity(2), second->pData);
}

TEST(Recorder, RecordThatDoesNotFitGoesToNewBlock) {
  ListEngine e;
  e.SetEntityID(1, 0);
  // Detached segments make pairs records closed at 254 points; the block fills with them.
  int i = 0;
  for (; e.BlockCount() < 3; ++i) ASSERT_TRUE(e.DrawLine(i * 10, 0, i * 10 + 5, 0));
  for (const DisplayBlock* b = e.FirstBlock(); b != nullptr; b = b->pNext) ExpectBlockConsistent(*b);
  EXPECT_EQ(e.Size(), 3 * 4096);
}

// Every line with extent comes back from the records, in order, whatever the calls between.
std::vector<std::array<int, 4>> SegmentsOf(const ListEngine& e) {
  std::vector<std::array<int, 4>> out;
  for (const DisplayBlock* b = e.FirstBlock(); b != nullptr; b = b->pNext)
    for (const std::uint32_t* p = b->pData; p < b->pFill; p += RecWords(*p)) {
      const std::uint32_t n = RecCount(*p);
      auto pt = [&](std::uint32_t k) { return std::array<int, 2>{Coord(p[1 + 2 * k]), Coord(p[2 + 2 * k])}; };
      if (RecType(*p) == REC_SEGMENT || RecType(*p) == REC_PAIRS) {
        for (std::uint32_t k = 0; k + 1 < n; k += 2) out.push_back({pt(k)[0], pt(k)[1], pt(k + 1)[0], pt(k + 1)[1]});
      } else if (RecType(*p) == REC_POLYLINE) {
        for (std::uint32_t k = 0; k + 1 < n; ++k) out.push_back({pt(k)[0], pt(k)[1], pt(k + 1)[0], pt(k + 1)[1]});
      }
    }
  return out;
}

TEST(Recorder, RandomCallsKeepEveryLineAndALawfulLayout) {
  std::mt19937 rng(12345);
  ListEngine e;
  std::vector<std::array<int, 4>> drawn;
  int x = 0, y = 0;
  for (int n = 0; n < 60000; ++n) {
    const int r = static_cast<int>(rng() % 100);
    if (r < 2) {
      e.SetColor(static_cast<std::int16_t>(rng() % 3));
    } else if (r < 5) {
      ASSERT_TRUE(e.SetEntityID(static_cast<std::int32_t>(rng() % 4), static_cast<std::int16_t>(rng() % 3)));
    } else {
      // Mostly continuing lines, some detached, some of zero length.
      int x1 = x, y1 = y;
      if (rng() % 4 == 0) x1 = static_cast<int>(rng() % 50), y1 = static_cast<int>(rng() % 50);
      int x2 = x1, y2 = y1;
      if (rng() % 5 != 0) x2 = static_cast<int>(rng() % 50), y2 = static_cast<int>(rng() % 50);
      ASSERT_TRUE(e.DrawLine(x1, y1, x2, y2));
      if (x1 != x2 || y1 != y2) drawn.push_back({x1, y1, x2, y2});
      x = x2, y = y2;
    }
  }
  EXPECT_EQ(SegmentsOf(e), drawn);
  // The header chain holds every header in block order; every later block starts with one.
  const std::uint32_t* h = e.FirstHeader();
  for (const DisplayBlock* b = e.FirstBlock(); b != nullptr; b = b->pNext) {
    ExpectBlockConsistent(*b);
    if (b != e.FirstBlock()) {
      EXPECT_EQ(RecType(b->pData[0]), REC_ENTITY);
    }
    for (const std::uint32_t* p = b->pData; p < b->pFill; p += RecWords(*p)) {
      EXPECT_LE(RecCount(*p), 254u);
      if (RecType(*p) != REC_ENTITY) continue;
      ASSERT_EQ(p, h);
      EXPECT_EQ(p[ENT_BLOCK], b->nNumber);
      h = e.NextHeader(h);
    }
  }
  EXPECT_EQ(h, nullptr);
  EXPECT_GT(e.BlockCount(), 3);
}

// Polylines recorded in one call and segment by segment give the same words, boxes and
// blocks, from whatever state the calls before left, across record and block ends.
TEST(Recorder, APolylineInOneCallRecordsAsItsLinesInTurn) {
  std::mt19937 rng(777);
  ListEngine bulk, single;
  std::vector<std::int32_t> xs, ys;
  for (int n = 0; n < 3000; ++n) {
    const int r = static_cast<int>(rng() % 100);
    if (r < 5) {
      const auto c = static_cast<std::int16_t>(rng() % 3);
      bulk.SetColor(c);
      single.SetColor(c);
    } else if (r < 12) {
      const auto id = static_cast<std::int32_t>(rng() % 4);
      const auto layer = static_cast<std::int16_t>(rng() % 3);
      ASSERT_TRUE(bulk.SetEntityID(id, layer));
      ASSERT_TRUE(single.SetEntityID(id, layer));
    } else if (r < 30) {
      // A lone line, perhaps of no length, perhaps joining the last end.
      const int x1 = static_cast<int>(rng() % 20), y1 = static_cast<int>(rng() % 20);
      const int x2 = rng() % 3 == 0 ? x1 : static_cast<int>(rng() % 20), y2 = static_cast<int>(rng() % 20);
      ASSERT_TRUE(bulk.DrawLine(x1, y1, x2, y2));
      ASSERT_TRUE(single.DrawLine(x1, y1, x2, y2));
    } else {
      // Short contours mostly, some past a record's 254 points; repeated points among them;
      // some start on the last end.
      const std::size_t count = rng() % 8 == 0 ? rng() % 600 : rng() % 40;
      xs.clear(), ys.clear();
      for (std::size_t i = 0; i < count; ++i) {
        const bool repeat = i > 0 && rng() % 10 == 0;
        xs.push_back(repeat ? xs.back() : static_cast<std::int32_t>(rng() % 1000) - 500);
        ys.push_back(repeat ? ys.back() : static_cast<std::int32_t>(rng() % 1000) - 500);
      }
      if (count > 0 && single.m_bHaveLast && rng() % 3 == 0) xs[0] = single.m_ptLast.x, ys[0] = single.m_ptLast.y;
      ASSERT_TRUE(bulk.DrawPolyline(xs.data(), ys.data(), count));
      for (std::size_t i = 1; i < count; ++i) ASSERT_TRUE(single.DrawLine(xs[i - 1], ys[i - 1], xs[i], ys[i]));
    }
    ASSERT_EQ(bulk.m_iState, single.m_iState) << "call " << n;
  }
  ASSERT_EQ(bulk.BlockCount(), single.BlockCount());
  EXPECT_GT(single.BlockCount(), 20);
  for (const DisplayBlock *a = bulk.FirstBlock(), *b = single.FirstBlock(); a != nullptr; a = a->pNext, b = b->pNext) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::vector<std::uint32_t>(a->pData, a->pFill), std::vector<std::uint32_t>(b->pData, b->pFill));
    EXPECT_EQ(a->nBytesLeft, b->nBytesLeft);
    EXPECT_EQ(std::vector<std::int32_t>({a->nMinX, a->nMaxX, a->nMinY, a->nMaxY}),
              std::vector<std::int32_t>({b->nMinX, b->nMaxX, b->nMinY, b->nMaxY}));
  }
  EXPECT_EQ(bulk.m_ptLast.x, single.m_ptLast.x);
  EXPECT_EQ(bulk.m_ptLast.y, single.m_ptLast.y);
}

}  // namespace
