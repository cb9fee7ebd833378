#pragma once
// An owning reference to a DisplayList object: released when replaced, reset or destroyed.
#include <utility>

#include "displaylist/IDisplayList.h"

namespace canvas {

class DisplayListRef {
 public:
  DisplayListRef() = default;
  // Takes over a reference the caller owns.
  explicit DisplayListRef(IDisplayList* owned) : p_(owned) {}
  DisplayListRef(const DisplayListRef& o) : p_(o.p_) {
    if (p_ != nullptr) p_->AddRef();
  }
  DisplayListRef(DisplayListRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  DisplayListRef& operator=(DisplayListRef o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~DisplayListRef() { reset(); }

  void reset() { com::SafeRelease(p_); }
  IDisplayList* get() const { return p_; }
  IDisplayList* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  IDisplayList* p_ = nullptr;
};

// A new DisplayList by its class id; error 429 with the platform's words when the class
// cannot be created (the library is not registered).
DisplayListRef CreateDisplayList();

}  // namespace canvas
