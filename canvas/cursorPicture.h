#pragma once
// The cursor-dynamic list of a large drag shown from a picture of its own: the list is drawn
// once in invert mode into a mask of what can come into the drawing area while the cursor
// stays in it, and each later draw of it inverts the buffer's pixels under the mask moved
// by the whole pixels between the two offsets. A move then costs what two
// passes over the window cost, whatever the list holds. Drawing it twice at the same offset
// still restores the screen.
//
// Whether a list is drawn so is decided at its first draw, by its size, and kept for the
// list's life, so that a list is never drawn one way and rubbed out the other. A picture
// is made again when the view changes or records were added to the list since.
//
// The first picture of a list is made on a thread of its own, so that the draw that starts
// it returns at once having drawn nothing; the draw after it, which would take that one
// off, waits for the picture and draws nothing either. The thread reads the list: its owner
// (CursorDynamicList) reaches the list only after AwaitMaking.
#include <QImage>
#include <cstdint>
#include <future>
#include <memory>

#include "canvas/DisplayListRef.h"
#include "platform/gdi.h"

namespace canvas {

// What places a list's records on the buffer: the drawing area and its list origin.
struct ListView {
  gdi::RECT area{};
  std::int32_t orgX = 0, orgY = 0, div = 1;
  bool operator==(const ListView& o) const {
    return area.left == o.area.left && area.top == o.area.top && area.right == o.area.right &&
           area.bottom == o.area.bottom && orgX == o.orgX && orgY == o.orgY && div == o.div;
  }
};

class CursorPicture {
 public:
  // Lists of at least this many bytes are drawn from a picture.
  static constexpr std::int32_t kMinListBytes = 1 << 18;

  // Draws `list` in invert mode at the offset (px, py) in list units onto the buffer, from
  // the picture when the list is drawn so; false, having drawn nothing, when it is not (the
  // caller draws it through the list). The first draw of a large list makes the picture,
  // of the whole list, so that the moves after it only move the picture.
  bool Draw(const DisplayListRef& list, QImage& buffer, const ListView& view, std::int32_t px, std::int32_t py);
  // Lets the picture and the list go (the dynamics ended or the list was replaced).
  void Forget();
  // Waits for the picture being made on its thread, if one is: from then on nothing reads
  // the list until the next Draw.
  void AwaitMaking();

  CursorPicture() = default;
  CursorPicture(const CursorPicture&) = delete;
  CursorPicture& operator=(const CursorPicture&) = delete;
  ~CursorPicture() { AwaitMaking(); }

 private:
  // How the list is drawn, decided at its first draw.
  enum class Way { Undecided, ThroughList, FromPicture };

  // Places the mask for the view at the offset (px, py); false when it cannot be.
  bool Place(const ListView& view, std::int32_t px, std::int32_t py);
  // Draws the list into the mask placed; reads only the list and this picture.
  bool DrawListIntoMask();
  bool Make(const ListView& view, std::int32_t px, std::int32_t py);
  void InvertUnderMask(QImage& buffer, std::int32_t px, std::int32_t py) const;
  // Where the list's records end now: it grows with every record added.
  std::int64_t RecordsEnd() const;

  DisplayListRef list_;
  Way way_ = Way::Undecided;
  ListView view_;
  std::int64_t endPictured_ = -1;       // RecordsEnd() when the mask was drawn
  std::int32_t baseX_ = 0, baseY_ = 0;  // the offset the mask was drawn at
  // Where the mask lies: its pixel (0, 0) is area pixel (left_, top_) at the base offset.
  std::int64_t left_ = 0, top_ = 0, maskW_ = 0, maskH_ = 0;
  std::unique_ptr<std::uint8_t[]> mask_;  // 1 where the list inverts a pixel
  std::size_t maskCells_ = 0;
  // The first picture while its thread makes it: true once made, false when it could not be.
  std::future<bool> making_;
  // The first draw started the picture and drew nothing: the draw that takes it off draws
  // nothing either.
  bool firstDrawShowedNothing_ = false;
};

}  // namespace canvas
