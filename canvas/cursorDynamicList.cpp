/*
 * Keeps the live and the parked list in step with the picture drawn from the live one. The list
 * references change only after AwaitMaking, or after Forget, which waits as well.
 */
#include "canvas/cursorDynamicList.h"

namespace canvas {

CursorDynamicList& CursorDynamicList::operator=(DisplayListRef list) {
  picture_.AwaitMaking();
  // Assigning the same list again keeps its finished picture.
  if (list.get() != list_.get()) picture_.Forget();
  list_ = std::move(list);
  return *this;
}

void CursorDynamicList::reset() {
  picture_.Forget();
  list_.reset();
  parked_.reset();
}

IDisplayList* CursorDynamicList::get() {
  picture_.AwaitMaking();
  return list_.get();
}

void CursorDynamicList::Park() {
  picture_.AwaitMaking();
  // The picture is not forgotten here, so the same list can go on using it once unparked.
  parked_ = list_;
  list_.reset();
}

void CursorDynamicList::Unpark() {
  picture_.AwaitMaking();
  if (!list_) list_ = parked_;
}

CursorDynamicList::Kept CursorDynamicList::Keep() {
  picture_.AwaitMaking();
  return {list_, parked_};
}

void CursorDynamicList::Restore(Kept kept) {
  // Drops the present lists and picture first, so the next draw decides afresh how the restored
  // list is drawn.
  reset();
  list_ = std::move(kept.list);
  parked_ = std::move(kept.parked);
}

bool CursorDynamicList::DrawFromPicture(QImage& buffer, const ListView& view, std::int32_t px, std::int32_t py) {
  return picture_.Draw(list_, buffer, view, px, py);
}

}  // namespace canvas
