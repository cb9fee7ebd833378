#pragma once
// The cursor-dynamic list (the preview that hangs on the cursor) with the picture a large
// one is drawn from. The picture's thread reads the list while it makes the first picture,
// so the list is reached only through members that wait for that thread first: nothing
// records into it, reads it, replaces it or lets it go while the thread reads it.
#include <QImage>
#include <cstdint>

#include "canvas/DisplayListRef.h"
#include "canvas/cursorPicture.h"

namespace canvas {

class CursorDynamicList {
 public:
  CursorDynamicList() = default;
  CursorDynamicList(const CursorDynamicList&) = delete;
  CursorDynamicList& operator=(const CursorDynamicList&) = delete;

  // A new list, or none; the picture goes with the list it was made of.
  CursorDynamicList& operator=(DisplayListRef list);
  // No list, none parked and no picture.
  void reset();
  // The list, once no picture of it is being made; nullptr when there is none.
  IDisplayList* get();
  IDisplayList* operator->() { return get(); }
  explicit operator bool() const { return bool(list_); }

  // While a zoom window is chosen the list is parked: off the screen, and no list.
  void Park();
  // The parked list comes back unless another took its place; it stays parked as well
  // until reset.
  void Unpark();
  bool Parked() const { return bool(parked_); }

  // The list and the parked one, shared, for a rebuild of the whole display to put back
  // afterwards with Restore; the picture is let go, the view may change meanwhile.
  struct Kept {
    DisplayListRef list, parked;
  };
  Kept Keep();
  void Restore(Kept kept);

  // Draws the list in invert mode at the offset (px, py) onto the buffer from its picture;
  // false, having drawn nothing, when it is drawn through the list (see CursorPicture).
  bool DrawFromPicture(QImage& buffer, const ListView& view, std::int32_t px, std::int32_t py);

 private:
  DisplayListRef list_;
  DisplayListRef parked_;
  CursorPicture picture_;
};

}  // namespace canvas
