#pragma once
// Shared by the canvas's drawing-member files.
#include <cstddef>
#include <cstdint>

#include "displaylist/IDisplayList.h"
#include "platform/com.h"

namespace canvas {

inline constexpr const char* kCanvasObject = "ctlDrawing";

// A failed display-list call becomes an error of the member (out of memory: error 7).
void Check(com::HRESULT hr);

// The bytes of one block of a display list: its Size is its blocks times this.
inline constexpr std::uint64_t kListBlockBytes = 4096;

// What a list's blocks take, in bytes (0 for no list). Its Size stops at 2 GB; past that its
// end place names its last block, and so how many blocks it holds.
std::uint64_t ListBytes(IDisplayList* list);

// Points recorded into a list as lines from each to the next: in one call where the list
// takes polylines (the same records as line by line, without a call per line).
class ListPolyline {
 public:
  explicit ListPolyline(IDisplayList* list);
  ~ListPolyline();
  ListPolyline(const ListPolyline&) = delete;
  ListPolyline& operator=(const ListPolyline&) = delete;
  // Raises as Check at the first line that fails.
  void Draw(std::size_t points, const std::int32_t* xs, const std::int32_t* ys);

 private:
  IDisplayList* list_;
  IDisplayListPolyline* bulk_ = nullptr;
};

}  // namespace canvas
