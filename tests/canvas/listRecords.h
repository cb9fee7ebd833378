#pragma once
// A display list's geometry as the engine's Export hands it over, in list units, and the
// same split into single segments (a chain of chords comes back as one polyline).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "displaylist/IDisplayList.h"
#include "tests/canvas/listExport.h"

namespace canvastest {

struct ListSegment {
  std::int32_t colour, layer;
  std::int32_t x1, y1, x2, y2;
  bool operator==(const ListSegment&) const = default;
};

// Every record of the list in list units (no transform, nothing clipped).
inline std::vector<ListLine> ListLines(IDisplayList* list) {
  ListExport out;
  if (list == nullptr) return {};
  gdi::RECT all{-1000000000, 1000000000, 1000000000, -1000000000};  // left, top, right, bottom
  EXPECT_EQ(list->Export(&out, &all, 0, 0, 1), com::S_OK);
  return out.lines;
}

// The same lines, point for point, with the same colours and layers; stops at the first
// difference (wrap in ASSERT_NO_FATAL_FAILURE to stop the test there too).
inline void ExpectSameLines(const std::vector<ListLine>& got, const std::vector<ListLine>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    const ListLine &a = got[k], &b = want[k];
    ASSERT_EQ(a.colour, b.colour) << "line " << k;
    ASSERT_EQ(a.layer, b.layer) << "line " << k;
    ASSERT_EQ(a.points.size(), b.points.size()) << "line " << k;
    for (std::size_t j = 0; j < a.points.size(); ++j) {
      ASSERT_EQ(a.points[j].x, b.points[j].x) << "line " << k << " point " << j;
      ASSERT_EQ(a.points[j].y, b.points[j].y) << "line " << k << " point " << j;
    }
  }
}

inline std::vector<ListSegment> ListSegments(IDisplayList* list) {
  std::vector<ListSegment> out;
  for (const ListLine& l : ListLines(list))
    for (size_t i = 1; i < l.points.size(); ++i)
      out.push_back({l.colour, l.layer, l.points[i - 1].x, l.points[i - 1].y, l.points[i].x, l.points[i].y});
  return out;
}

}  // namespace canvastest
