#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "kernel/modMisc.h"
#include "tests/kernel/planeTesting.h"

using namespace modMisc;

namespace {

using kerneltest::kPi;
constexpr double kDeg = kPi / 180;

void ExpectPieces(const std::vector<clsSegment>& got, const std::vector<clsSegment>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    EXPECT_NEAR(got[i].dblXS, want[i].dblXS, 1e-9);
    EXPECT_NEAR(got[i].dblYS, want[i].dblYS, 1e-9);
    EXPECT_NEAR(got[i].dblXE, want[i].dblXE, 1e-9);
    EXPECT_NEAR(got[i].dblYE, want[i].dblYE, 1e-9);
  }
}

struct LineCase {
  const char* name;
  int16_t style;
  double period, x1, y1, x2, y2;
  std::vector<clsSegment> pieces;
};

TEST(LineStyleSegments, PiecesOfEachStyle) {
  const LineCase cases[] = {
      // 5 / 10 rounds to the even 0: one period of 5.
      {"long-short", 1, 10, 0, 0, 5, 0, {{0, 0, 1.6, 0}, {2.2, 0, 2.8, 0}, {3.4, 0, 5, 0}}},
      // 1.5 rounds to 2: three periods of 5.
      {"dash 0.7", 3, 10, 0, 0, 15, 0,
       {{0, 0, 1.75, 0}, {3.25, 0, 6.75, 0}, {8.25, 0, 11.75, 0}, {13.25, 0, 15, 0}}},
      {"long-short-short, upwards", 4, 10, 0, 0, 0, 10,
       {{0, 0, 0, 1.25}, {0, 1.75, 0, 2.25}, {0, 2.75, 0, 3.25},
        {0, 3.75, 0, 6.25}, {0, 6.75, 0, 7.25}, {0, 7.75, 0, 8.25}, {0, 8.75, 0, 10}}},
      {"half dash, slanted", 2, 10, 1, 1, 4, 5, {{1, 1, 1.75, 2}, {3.25, 4, 4, 5}}},
      // 10 / 4 rounds to the even 2: three periods of 10/3, laid from (10, 0).
      {"half dash, backwards", 2, 4, 10, 0, 0, 0,
       {{10, 0, 10 - 2.5 / 3, 0}, {10 - 7.5 / 3, 0, 10 - 12.5 / 3, 0},
        {10 - 17.5 / 3, 0, 10 - 22.5 / 3, 0}, {2.5 / 3, 0, 0, 0}}},
      {"solid", 0, 10, 1, 2, 30, 40, {{1, 2, 30, 40}}},
      {"unknown style", 7, 10, 1, 2, 30, 40, {{1, 2, 30, 40}}},
      {"negative style", -1, 10, 1, 2, 30, 40, {{1, 2, 30, 40}}},
      // A pattern that cannot be laid draws the line solid rather than nothing.
      {"zero period", 1, 0, 1, 2, 30, 40, {{1, 2, 30, 40}}},
      {"negative period", 4, -10, 1, 2, 30, 40, {{1, 2, 30, 40}}},
      {"period not a number", 2, std::nan(""), 1, 2, 30, 40, {{1, 2, 30, 40}}},
      {"periods beyond counting", 3, 1e-300, 0, 0, 1e300, 0, {{0, 0, 1e300, 0}}},
      {"more periods than can be drawn", 1, 1e-3, 0, 0, 1e4, 0, {{0, 0, 1e4, 0}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPieces(LineStyleSegments(c.style, c.period, c.x1, c.y1, c.x2, c.y2), c.pieces);
  }
}

TEST(LineStyleSegments, HalfDashesCentredOnEveryPeriod) {
  // 100 / 10 gives n = 11 periods of 100/11.
  auto pieces = LineStyleSegments(2, 10, 0, 0, 100, 0);
  ASSERT_EQ(pieces.size(), 12u);
  const double s = 100.0 / 11;
  EXPECT_NEAR(pieces[0].dblXS, 0, 1e-12);
  EXPECT_NEAR(pieces[0].dblXE, 0.25 * s, 1e-12);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_NEAR(pieces[k].dblXS, (k - 0.25) * s, 1e-9);
    EXPECT_NEAR(pieces[k].dblXE, (k + 0.25) * s, 1e-9);
  }
  EXPECT_NEAR(pieces[11].dblXS, 100 - 0.25 * s, 1e-12);
  EXPECT_EQ(pieces[11].dblXE, 100);  // the last piece ends exactly at the end point
}

TEST(LineStyleSegments, LongLinesKeepTheirPattern) {
  // More periods than a 16-bit count holds: 40001.
  for (int16_t style : {1, 2, 3, 4}) {
    SCOPED_TRACE(style);
    auto pieces = LineStyleSegments(style, 10, 0, 5, 400000, 5);
    size_t perPeriod = style == 1 ? 2 : style == 4 ? 3 : 1;
    ASSERT_EQ(pieces.size(), 40001 * perPeriod + 1);
    EXPECT_EQ(pieces.back().dblXE, 400000);
    EXPECT_EQ(pieces.back().dblYE, 5);
    EXPECT_NEAR(pieces[perPeriod * 20000].dblXS + pieces[perPeriod * 20000].dblXE, 2 * 20000 * (400000.0 / 40001), 1e-6);
  }
}

TEST(LineStyleSegments, CountsOfEachStyle) {
  // length 95 / period 10 rounds to 10 (ties to even): n = 11.
  struct Case {
    int16_t style;
    size_t count;
  } cases[] = {{1, 23}, {2, 12}, {3, 12}, {4, 34}, {0, 1}, {5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(LineStyleSegments(c.style, 10, 0, 0, 57, 76).size(), c.count);
  }
}

TEST(ArcStyleSegments, PiecesAcrossAngleZero) {
  // 350 to 10 degrees sweeps 20; arc length 20 / period 10: n = 3.
  const double s = 20 * kDeg / 3;
  const double a = 350 * kDeg;
  auto pieces = ArcStyleSegments(2, 10, 5, 5, a, 10 * kDeg, 57.3, 20);
  ExpectPieces(pieces, {{a, 0, a + 0.25 * s, 0},
                        {a + 0.75 * s, 0, a + 1.25 * s, 0},
                        {a + 1.75 * s, 0, a + 2.25 * s, 0},
                        {10 * kDeg - 0.25 * s, 0, 10 * kDeg, 0}});
  EXPECT_EQ(pieces.back().dblXE, 10 * kDeg);
}

TEST(ArcStyleSegments, FullCircleIsCoveredByTheSweepOfTwoPi) {
  // Equal start and end: a full turn. Length 2π·10 / 10 rounds to 6: n = 7.
  const double start = 1.0;
  auto pieces = ArcStyleSegments(4, 10, 0, 0, start, start, 10, 2 * kPi * 10);
  ASSERT_EQ(pieces.size(), 3u * 7 + 1);
  const double s = 2 * kPi / 7;
  EXPECT_EQ(pieces.front().dblXS, start);
  EXPECT_NEAR(pieces.front().dblXE, start + 0.25 * s, 1e-12);
  EXPECT_NEAR(pieces[3].dblXS, start + 0.75 * s, 1e-12);    // the long dash centred on the first period
  EXPECT_NEAR(pieces[20].dblXE, start + 6.65 * s, 1e-12);   // the last dot
  EXPECT_NEAR(pieces.back().dblXS, start - 0.25 * s, 1e-12);  // measured back from the end angle
  EXPECT_EQ(pieces.back().dblXE, start);
}

TEST(ArcStyleSegments, LongShortPattern) {
  // Quarter arc, length 12 / period 10: n = 2.
  const double s = kPi / 4;
  ExpectPieces(ArcStyleSegments(1, 10, 0, 0, 0, kPi / 2, 7.64, 12),
               {{0, 0, 0.32 * s, 0}, {0.44 * s, 0, 0.56 * s, 0},
                {0.68 * s, 0, 1.32 * s, 0}, {1.44 * s, 0, 1.56 * s, 0},
                {2 * s - 0.32 * s, 0, kPi / 2, 0}});
}

TEST(ArcStyleSegments, SolidWhereNoPatternCanBeLaid) {
  struct Case {
    const char* name;
    int16_t style;
    double period, length;
  } cases[] = {{"solid", 0, 10, 50}, {"unknown style", 9, 10, 50}, {"zero period", 2, 0, 50},
               {"negative period", 3, -1, 50}, {"negative length", 1, 10, -50},
               {"periods beyond counting", 4, 1e-300, 1e300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPieces(ArcStyleSegments(c.style, c.period, 0, 0, 0.5, 0.25, 10, c.length), {{0.5, 0, 0.25, 0}});
  }
}

}  // namespace

namespace {

// One styled line or arc never yields more than 300,001 pieces; one period more and it is
// drawn solid. Just under a million periods (3 million pieces for style 4) is solid too.
TEST(LineStyles, PiecesPerLineAreBounded) {
  for (int16_t style : {1, 2, 3, 4}) {
    SCOPED_TRACE(style);
    const double perPeriod = style == 1 ? 2 : style == 4 ? 3 : 1;
    const double periods = std::floor(300000 / perPeriod);  // the most that are laid
    const size_t most = static_cast<size_t>(periods * perPeriod) + 1;
    EXPECT_EQ(LineStyleSegments(style, 1, 0, 0, periods - 1, 0).size(), most);
    EXPECT_EQ(ArcStyleSegments(style, 1, 0, 0, 0, 1, 10, periods - 1).size(), most);
    ExpectPieces(LineStyleSegments(style, 1, 0, 0, periods, 0), {{0, 0, periods, 0}});
    ExpectPieces(ArcStyleSegments(style, 1, 0, 0, 0, 1, 10, periods), {{0, 0, 1, 0}});
    ExpectPieces(LineStyleSegments(style, 1e-3, 0, 0, 999.998, 0), {{0, 0, 999.998, 0}});
  }
}

}  // namespace

namespace {

// The count without cutting agrees with the cutting: as many pieces, and as many of each
// length, whatever the style, the period and the length (a solid line is one piece).
TEST(LineStyles, PiecesCountedWithoutCuttingThem) {
  struct Case {
    int16_t style;
    double period, length;
  };
  const Case cases[] = {{0, 10, 100}, {7, 10, 100}, {2, 0, 100},  {1, 10, 5},      {1, 10, 100},     {2, 10, 100},
                        {3, 10, 15},  {4, 10, 57},  {4, 3, 1000}, {1, 1, 149998}, {1, 1, 150000}, {3, 0.7, 12345}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.period) + " " + std::to_string(c.length));
    const std::vector<clsSegment> pieces = LineStyleSegments(c.style, c.period, 0, 0, c.length, 0);
    const StylePieceCount count = CountStylePieces(c.style, c.period, c.length);
    EXPECT_EQ(count.pieces, static_cast<int64_t>(pieces.size()));
    // Pieces by their length in billionths of the whole: cut, and as counted.
    std::map<long long, int64_t> cut, counted;
    for (const clsSegment& p : pieces) ++cut[std::llround((p.dblXE - p.dblXS) / c.length * 1e9)];
    for (int k = 0; k < count.kinds; ++k) counted[std::llround(count.kind[k].share * 1e9)] += count.kind[k].count;
    std::erase_if(counted, [](const auto& kind) { return kind.second == 0; });
    EXPECT_EQ(cut, counted);
  }
}

}  // namespace
