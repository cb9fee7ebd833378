// Arc chords worked out apart from the canvas and handed to it: the canvas records exactly
// what it records working them out itself, and a piece handed out of turn is not taken.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "canvas/arcChords.h"
#include "canvas/canvasMapping.h"
#include "tests/canvas/canvasTesting.h"
#include "tests/canvas/listRecords.h"

using namespace canvastest;

namespace {

struct Arc {
  std::int16_t style;
  double cx, cy, sx, sy, ex, ey;
};

// Solid and dashed arcs and circles, at two drawing scales.
const Arc kArcs[] = {{0, 10, 10, 15, 10, 10, 16},   {2, 30, 10, 38, 12, 38, 12}, {1, 50, 10, 50, 4, 56, 10},
                     {4, -5, 7, 20, 7, 20, 7},      {3, 0, 0, 0.5, 0, -0.5, 0.01}, {0, 1e3, -2e3, 1e3 + 250, -2e3, 1e3, -2e3 + 250}};

class ArcChords : public CanvasTest {
 protected:
  // The arcs' records and extents (each arc's, then the canvas's); with runs, arc i is
  // handed runs[i] (points in xy[i]) and heads[i].
  using Recorded = std::pair<std::vector<std::int32_t>, std::vector<double>>;
  Recorded Record(const std::vector<std::vector<canvas::ChordRun>>* runs,
                  const std::vector<std::vector<std::int32_t>>* xy, const std::vector<canvas::ArcHead>* heads) {
    canvas->InitialiseDisplay();
    canvas::ChordFeed feed;
    std::vector<double> extents;
    for (std::size_t i = 0; i < std::size(kArcs); ++i) {
      const Arc& a = kArcs[i];
      if (runs != nullptr) {
        feed.Set((*runs)[i].data(), (*runs)[i].size(), (*xy)[i].data(), &(*heads)[i]);
        canvas->FeedChords(&feed);
      }
      double l = 0, r = 0, b = 0, t = 0;
      canvas->DrawArc(std::int32_t(i + 1), 3, a.style, 0, a.cx, a.cy, a.sx, a.sy, a.ex, a.ey, l, r, b, t);
      extents.insert(extents.end(), {l, r, b, t});
    }
    canvas->FeedChords(nullptr);
    double l, r, b, t;
    canvas->GetExtents(l, r, b, t);
    extents.insert(extents.end(), {l, r, b, t});
    std::vector<std::int32_t> flat;  // each record: colour, layer, point count, points
    for (const ListLine& l : ListLines(mainList())) {
      flat.insert(flat.end(), {l.colour, l.layer, std::int32_t(l.points.size())});
      for (const gdi::POINT& p : l.points) flat.insert(flat.end(), {p.x, p.y});
    }
    return {flat, extents};
  }
};

}  // namespace

TEST_F(ArcChords, HandedChordsRecordWhatTheCanvasWorksOut) {
  for (double scale : {1.0, 2.5}) {
    canvas->DrgScale(scale);
    const Recorded own = Record(nullptr, nullptr, nullptr);
    ASSERT_FALSE(own.first.empty());
    std::vector<std::vector<canvas::ChordRun>> runs(std::size(kArcs));
    std::vector<std::vector<std::int32_t>> xy(std::size(kArcs));
    std::vector<canvas::ArcHead> heads(std::size(kArcs));
    for (std::size_t i = 0; i < std::size(kArcs); ++i) {
      const Arc& a = kArcs[i];
      ASSERT_TRUE(canvas::PrepareArcChords(canvas->ChordSettings(), a.style, a.cx, a.cy, a.sx, a.sy, a.ex, a.ey,
                                           runs[i], xy[i], heads[i]));
      EXPECT_EQ(a.style > 0, runs[i].size() > 1) << i;
    }
    EXPECT_EQ(own, Record(&runs, &xy, &heads)) << "handed, scale " << scale;

    // Poisoned points and heads under keys that are not the ones asked for (each arc given
    // its neighbour's): nothing of them is taken.
    std::vector<std::vector<canvas::ChordRun>> shifted(runs.begin() + 1, runs.end());
    shifted.push_back(runs.front());
    std::vector<std::vector<std::int32_t>> poisoned(xy.begin() + 1, xy.end());
    poisoned.push_back(xy.front());
    for (auto& p : poisoned) std::fill(p.begin(), p.end(), 77);
    std::vector<canvas::ArcHead> otherHeads(heads.begin() + 1, heads.end());
    otherHeads.push_back(heads.front());
    for (canvas::ArcHead& h : otherHeads) h.a1 = h.a2 = h.sweep = h.r = h.left = h.right = h.bottom = h.top = 77;
    EXPECT_EQ(own, Record(&shifted, &poisoned, &otherHeads)) << "out of turn, scale " << scale;
    EXPECT_TRUE(messages().empty());
  }
}

// What an arc's runs and points take is counted before they are made, as they are then
// made; an arc that would take more than the room given is left to the recording whole.
TEST_F(ArcChords, RunsAndPointsAreCountedBeforeTheyAreMade) {
  for (double scale : {1.0, 2.5}) {
    canvas->DrgScale(scale);
    const canvas::ArcChordSettings s = canvas->ChordSettings();
    for (std::size_t i = 0; i < std::size(kArcs); ++i) {
      SCOPED_TRACE(i);
      const Arc& a = kArcs[i];
      std::vector<canvas::ChordRun> runs;
      std::vector<std::int32_t> xy;
      canvas::ArcHead head{};
      ASSERT_TRUE(canvas::PrepareArcChords(s, a.style, a.cx, a.cy, a.sx, a.sy, a.ex, a.ey, runs, xy, head));
      std::uint64_t chords = 0;
      for (const canvas::ChordRun& run : runs) chords += std::uint64_t(run.n);
      const double length = head.r * head.sweep;
      const canvas::CurvePieces count = canvas::CountCurvePieces(
          s.viewRes, s.drgScale, a.style, s.styleSegLen[a.style] * s.drgScale, length, head.sweep, length);
      EXPECT_EQ(count.pieces, runs.size());
      EXPECT_EQ(count.chords, chords);
      const std::uint64_t bytes = canvas::PreparedBytes(runs.size(), xy.size() / 2);
      std::vector<canvas::ChordRun> moreRuns;
      std::vector<std::int32_t> moreXy;
      EXPECT_FALSE(canvas::PrepareArcChords(s, a.style, a.cx, a.cy, a.sx, a.sy, a.ex, a.ey, moreRuns, moreXy, head,
                                            bytes - 1));
      EXPECT_TRUE(moreRuns.empty() && moreXy.empty());
      EXPECT_TRUE(canvas::PrepareArcChords(s, a.style, a.cx, a.cy, a.sx, a.sy, a.ex, a.ey, moreRuns, moreXy, head,
                                           bytes));
      EXPECT_EQ(moreXy, xy);
    }
  }
}

TEST_F(ArcChords, WhatWouldFailIsLeftToTheRecording) {
  std::vector<canvas::ChordRun> runs;
  std::vector<std::int32_t> xy;
  canvas::ArcHead head{};
  canvas::ArcChordSettings s = canvas->ChordSettings();
  s.viewRes = 100;
  EXPECT_FALSE(canvas::PrepareArcChords(s, 5, 0, 0, 1, 0, 1, 0, runs, xy, head));          // no such style
  EXPECT_FALSE(canvas::PrepareArcChords(s, 2, 0, 0, 1e300, 0, 1e300, 0, runs, xy, head));  // chords past a Long
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(xy.empty());
}

namespace {

struct PointsCase {
  const char* name;
  double cx, cy, r, a0, d;
  std::int32_t n;
  double scale;
};

// Counts about the batches the points are converted in, and values past a Long.
const PointsCase kPoints[] = {
    {"OneChord", 3, 4, 5, 0.25, 0.5, 1, 1000},
    {"NoChordStillItsStart", 3, 4, 5, 0.25, 0.5, 0, 1000},
    {"JustUnderABatch", -7.5, 2, 12, 1, 0.01, 62, 1000},
    {"JustABatch", -7.5, 2, 12, 1, 0.01, 63, 1000},
    {"JustOverABatch", -7.5, 2, 12, 1, 0.01, 64, 1000},
    {"SeveralBatches", 1e3, -2e3, 250, -3, 0.049, 200, 100},
    {"PastALongGivesZero", 2e6, 0, 5e5, 0, 0.1, 70, 1000},
    {"HalvesRoundToEven", 0.0005, 0.0015, 0, 0, 0.3, 5, 1000},
};

class ArcChordPointsTable : public testing::TestWithParam<PointsCase> {};

// Each point as the list takes one value at a time.
TEST_P(ArcChordPointsTable, EachPointInListUnitsAsOneAtATime) {
  const PointsCase& c = GetParam();
  std::vector<std::int32_t> xy(2 * (std::size_t(c.n) + 1));
  canvas::ArcChordPoints(c.cx, c.cy, c.r, c.a0, c.d, c.n, c.scale, xy.data());
  std::vector<std::int32_t> expected(xy.size());
  for (std::int32_t i = 0; i <= c.n; ++i) {
    const double a = i == 0 ? c.a0 : c.a0 + i * c.d;
    expected[std::size_t(i)] = canvas::ListValue(c.cx + c.r * std::cos(a), c.scale);
    expected[std::size_t(c.n + 1 + i)] = canvas::ListValue(c.cy + c.r * std::sin(a), c.scale);
  }
  EXPECT_EQ(xy, expected);
}

INSTANTIATE_TEST_SUITE_P(Points, ArcChordPointsTable, testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
