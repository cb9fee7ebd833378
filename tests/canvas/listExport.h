#pragma once
// A display list's records as the engine's Export hands them over, in list units (a chain of
// chords comes back as one polyline). Free of the test framework, so benchmarks use it too.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "displaylist/IDisplayList.h"

namespace canvastest {

struct ListLine {
  std::int32_t colour, layer;
  std::vector<gdi::POINT> points;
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

// The list's records in their order, one a line: colour, layer and points (nothing for no list).
inline std::string RecordsText(IDisplayList* list) {
  ListExport out;
  gdi::RECT all{-1000000000, 1000000000, 1000000000, -1000000000};
  if (list != nullptr) list->Export(&out, &all, 0, 0, 1);
  std::ostringstream text;
  for (const ListLine& l : out.lines) {
    text << l.colour << ' ' << l.layer;
    for (const gdi::POINT& p : l.points) text << ' ' << p.x << ',' << p.y;
    text << '\n';
  }
  return text.str();
}

}  // namespace canvastest
