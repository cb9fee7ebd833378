// A polyline's points taken in bulk: the run up to a repeated point, and the copy into word
// pairs with the box over the points and the one before them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "displaylist/pointRun.h"

using namespace vyntra;

namespace {

struct RunCase {
  const char* name;
  std::vector<std::int32_t> xs, ys;  // point -1 first
  std::size_t limit;
  std::size_t run;
};

// Points 0, 1, ... with a repeat of point at - 1 at point at, among ten.
RunCase RepeatAt(const char* name, std::size_t at) {
  RunCase c{name, {}, {}, 10, at};
  for (int i = -1; i < 10; ++i) {
    c.xs.push_back(i * 7 - 20);
    c.ys.push_back(i * -3);
  }
  c.xs[at + 1] = c.xs[at], c.ys[at + 1] = c.ys[at];
  return c;
}

const RunCase kRuns[] = {
    RepeatAt("FirstRepeatsTheOneBefore", 0),
    RepeatAt("RepeatInFirstFour", 2),
    RepeatAt("RepeatAtStartOfSecondFour", 4),
    RepeatAt("RepeatAtEndOfSecondFour", 7),
    RepeatAt("RepeatInTail", 9),
    {"NoRepeat", {0, 1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0, 0}, 6, 6},
    {"SameXOtherYIsNoRepeat", {5, 5, 5, 5, 5, 5}, {0, 1, 2, 3, 4, 5}, 5, 5},
    {"SameYOtherXIsNoRepeat", {0, 1, 2, 3, 4, 5}, {9, 9, 9, 9, 9, 9}, 5, 5},
    {"LimitBeforeRepeat", {0, 1, 2, 3, 4, 5, 6, 7, 7}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 5, 5},
    {"NothingAsked", {0, 1}, {0, 1}, 0, 0},
    {"ExtremesDiffer", {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
     {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}, 5, 5},
};

class PointRunRepeats : public testing::TestWithParam<RunCase> {};

TEST_P(PointRunRepeats, StopsAtTheFirstRepeatedPoint) {
  const RunCase& c = GetParam();
  EXPECT_EQ(RunWithoutRepeats(c.xs.data() + 1, c.ys.data() + 1, c.limit), c.run);
}

INSTANTIATE_TEST_SUITE_P(Runs, PointRunRepeats, testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

struct CopyCase {
  const char* name;
  std::vector<std::int32_t> xs, ys;  // point -1 first
  std::int32_t box[4];               // minX, maxX, minY, maxY before
};

const CopyCase kCopies[] = {
    {"OnePoint", {3, -4}, {5, 6}, {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}},
    {"ThreePoints", {0, 9, -9, 2}, {1, -1, 8, -8}, {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}},
    {"FourLanesAndTail",
     {0, 100, -5, 7, 3, -200, 8, 9, 10, 11, 12, 300},
     {0, -7, 50, 2, -60, 4, 5, 6, 70, 8, 9, -1},
     {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}},
    {"BoxAlreadyWider", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {-50, 50, -60, 60}},
    {"PointBeforeWidens", {-1000, 2, 3, 4, 5, 6}, {1000, 2, 3, 4, 5, 6}, {0, 10, 0, 10}},
    {"Extremes", {INT32_MIN, INT32_MAX, 0, -1, 1, INT32_MIN + 1, INT32_MAX - 1, 0},
     {0, INT32_MIN, INT32_MAX, 5, -5, 6, -6, INT32_MAX},
     {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}},
};

class PointRunCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(PointRunCopy, WritesWordPairsAndWidensOverEveryPoint) {
  const CopyCase& c = GetParam();
  const std::size_t n = c.xs.size() - 1;
  std::vector<std::uint32_t> out(2 * n + 2, 0xDEADBEEF);
  std::int32_t minX = c.box[0], maxX = c.box[1], minY = c.box[2], maxY = c.box[3];
  CopyWidening(c.xs.data() + 1, c.ys.data() + 1, n, out.data(), minX, maxX, minY, maxY);
  std::vector<std::uint32_t> expected;
  for (std::size_t i = 1; i <= n; ++i) {
    expected.push_back(static_cast<std::uint32_t>(c.xs[i]));
    expected.push_back(static_cast<std::uint32_t>(c.ys[i]));
  }
  expected.push_back(0xDEADBEEF), expected.push_back(0xDEADBEEF);  // nothing written past the points
  EXPECT_EQ(out, expected);
  EXPECT_EQ(minX, std::min(c.box[0], *std::min_element(c.xs.begin(), c.xs.end())));
  EXPECT_EQ(maxX, std::max(c.box[1], *std::max_element(c.xs.begin(), c.xs.end())));
  EXPECT_EQ(minY, std::min(c.box[2], *std::min_element(c.ys.begin(), c.ys.end())));
  EXPECT_EQ(maxY, std::max(c.box[3], *std::max_element(c.ys.begin(), c.ys.end())));
}

INSTANTIATE_TEST_SUITE_P(Copies, PointRunCopy, testing::ValuesIn(kCopies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
