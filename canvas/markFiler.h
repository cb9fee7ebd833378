#pragma once
// The snaps and grips a big redraw registers, filed into their stores by another thread in
// the order they come, while the recording thread goes on with the display list. The
// recording thread only copies each mark into a block; full blocks go to the filing thread,
// a few at a time, so that what waits stays small. The stores end up as filing the marks
// one by one leaves them; a mark that cannot be filed is kept as a failure, in order, for
// the recording thread to tell.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "canvas/literalCaption.h"

namespace canvas {

// One snap or grip as registered.
struct Mark {
  enum Kind : std::uint8_t { kSnap, kGrip };
  double x, y;
  std::int32_t entity, id, type;
  std::int16_t colour;          // a grip's pen
  Kind kind;
  bool flag;                    // a grip: selectable; a snap: in the entity's own group
  const char* captionText;      // a snap's caption: a literal, or a text the filer keeps
  std::uint32_t captionSize;
  std::uint32_t place;          // the redraw's entity it came with

  std::string_view Caption() const { return {captionText, captionSize}; }
};

class MarkFiler {
 public:
  struct Failure {
    std::uint32_t place;
    Mark::Kind kind;
    std::exception_ptr error;
  };
  using File = std::function<void(const Mark&)>;

  // Starts the filing thread, which calls file for each mark in turn; throws when no thread
  // (or no memory for the blocks) can be had.
  explicit MarkFiler(File file);
  // Files what is left and ends the thread.
  ~MarkFiler();
  MarkFiler(const MarkFiler&) = delete;
  MarkFiler& operator=(const MarkFiler&) = delete;

  // The redraw's entity the marks from now on come with.
  void Place(std::uint32_t place) { place_ = place; }
  // The caption is kept by the filer until it ends.
  void Snap(std::int32_t entity, std::int32_t id, double x, double y, std::int32_t type, std::string_view caption,
            bool entityGroup) {
    PutSnap(entity, id, x, y, type, Caption(caption), entityGroup);
  }
  // A literal caption is kept where it is.
  void Snap(std::int32_t entity, std::int32_t id, double x, double y, std::int32_t type, LiteralCaption caption,
            bool entityGroup) {
    PutSnap(entity, id, x, y, type, std::string_view(caption), entityGroup);
  }
  void Grip(std::int32_t entity, std::int32_t id, double x, double y, std::int32_t type, std::int16_t colour,
            bool selectable) {
    Put({x, y, entity, id, type, colour, Mark::kGrip, selectable, nullptr, 0, 0});
  }

  // Waits until every mark so far is filed (the thread then waits for more and touches no
  // store); hands over the failures not handed over before, in order.
  std::vector<Failure> Settle();

 private:
  static constexpr std::size_t kBlock = 2048;  // marks handed over in one go
  static constexpr std::size_t kBlocks = 6;    // blocks filled ahead of the filing at most

  // The mark into the block being filled, with the redraw's entity it came with.
  void Put(Mark mark) {
    if (used_ == kBlock) Publish();
    mark.place = place_;
    filling_[used_++] = mark;
  }
  void PutSnap(std::int32_t entity, std::int32_t id, double x, double y, std::int32_t type, std::string_view caption,
               bool entityGroup) {
    Put({x, y, entity, id, type, 0, Mark::kSnap, entityGroup, caption.data(),
         static_cast<std::uint32_t>(caption.size()), 0});
  }
  // Hands the block being filled to the thread and waits for a free one.
  void Publish();
  void Work();
  std::string_view Caption(std::string_view caption);

  const File file_;
  std::vector<std::unique_ptr<Mark[]>> blocks_;
  std::size_t counts_[kBlocks] = {};

  // The recording thread's side.
  std::size_t filled_ = 0;   // blocks handed over (counted from the start)
  Mark* filling_;            // the block being filled, the one after them
  std::size_t used_ = 0;     // marks in it
  std::uint32_t place_ = 0;
  std::deque<std::string> captions_;  // never move: the marks point at them
  const std::string* lastCaption_ = nullptr;

  std::mutex m_;
  std::condition_variable more_, filed_;
  std::size_t published_ = 0;  // blocks handed over
  std::size_t done_ = 0;       // blocks filed
  bool stop_ = false;
  std::vector<Failure> failures_;
  std::thread thread_;
};

}  // namespace canvas
