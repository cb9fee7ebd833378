#pragma once
// A display list's geometry as the engine's Export hands it over, in list units, and the
// same split into single segments (a chain of chords comes back as one polyline).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "displaylist/IDisplayList.h"

namespace canvastest {

struct ListLine {
  std::int32_t colour, layer;
  std::vector<gdi::POINT> points;
};

struct ListSegment {
  std::int32_t colour, layer;
  std::int32_t x1, y1, x2, y2;
  bool operator==(const ListSegment&) const = default;
};

class ListExport final : public IDisplayListExport {
 public:
  std::vector<ListLine> lines;
  com::HRESULT QueryInterface(const com::IID&, void** ppv) override { return (*ppv = nullptr, com::E_NOINTERFACE); }
  com::ULONG AddRef() override { return 1; }
  com::ULONG Release() override { return 1; }
  com::HRESULT Setup(std::intptr_t) override { return com::E_NOTIMPL; }
  com::HRESULT GetParams(double*, double*, double*) override { return com::E_NOTIMPL; }
  com::HRESULT Open(const char16_t*) override { return com::E_NOTIMPL; }
  com::HRESULT Close() override { return com::E_NOTIMPL; }
  com::HRESULT Abort() override { return com::E_NOTIMPL; }
  com::HRESULT Polyline(std::int32_t colour, std::int32_t layer, std::int32_t n, gdi::POINT* pts) override {
    lines.push_back({colour, layer, {pts, pts + n}});
    return com::S_OK;
  }
};

// Every record of the list in list units (no transform, nothing clipped).
inline std::vector<ListLine> ListLines(IDisplayList* list) {
  ListExport out;
  if (list == nullptr) return {};
  gdi::RECT all{-1000000000, 1000000000, 1000000000, -1000000000};  // left, top, right, bottom
  EXPECT_EQ(list->Export(&out, &all, 0, 0, 1), com::S_OK);
  return out.lines;
}

inline std::vector<ListSegment> ListSegments(IDisplayList* list) {
  std::vector<ListSegment> out;
  for (const ListLine& l : ListLines(list))
    for (size_t i = 1; i < l.points.size(); ++i)
      out.push_back({l.colour, l.layer, l.points[i - 1].x, l.points[i - 1].y, l.points[i].x, l.points[i].y});
  return out;
}

}  // namespace canvastest
