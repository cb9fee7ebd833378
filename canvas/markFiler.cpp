/*
 * Passes marks from one recording thread to one filing thread through a ring of blocks, each used
 * again once filed. Publish hands a block over and picks the next, Work files the blocks in the
 * order published, and Settle waits for the thread to catch up. The mutex guards the shared
 * counters and the failures; a block's marks are read without it.
 */
#include "canvas/markFiler.h"

#include <cstdint>
#include <stdexcept>

namespace canvas {

MarkFiler::MarkFiler(File file) : file_(std::move(file)) {
  blocks_.reserve(kBlocks);
  for (std::size_t i = 0; i < kBlocks; ++i) blocks_.push_back(std::make_unique<Mark[]>(kBlock));
  filling_ = blocks_[0].get();
  failures_.reserve(64);
  thread_ = std::thread([this] { Work(); });
}

MarkFiler::~MarkFiler() {
  Settle();
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  more_.notify_all();
  thread_.join();
}

std::string_view MarkFiler::Caption(std::string_view caption) {
  if (caption.size() > UINT32_MAX) throw std::length_error("snap caption too long");
  if (lastCaption_ != nullptr && *lastCaption_ == caption) return *lastCaption_;
  for (const std::string& known : captions_)
    if (known == caption) return *(lastCaption_ = &known);
  return *(lastCaption_ = &captions_.emplace_back(caption));
}

void MarkFiler::Publish() {
  std::unique_lock<std::mutex> lock(m_);
  counts_[filled_ % kBlocks] = used_;
  published_ = ++filled_;
  used_ = 0;
  more_.notify_one();
  // The next block is free once the thread has filed the one that last used it.
  filed_.wait(lock, [&] { return filled_ - done_ < kBlocks; });
  // With six blocks, the sixth hand-over makes filled_ 6, so block 0 comes next, and the wait
  // above lasts until done_ is at least 1.
  filling_ = blocks_[filled_ % kBlocks].get();
}

std::vector<MarkFiler::Failure> MarkFiler::Settle() {
  if (used_ > 0) Publish();
  std::unique_lock<std::mutex> lock(m_);
  filed_.wait(lock, [&] { return done_ == published_; });
  std::vector<Failure> told;
  told.swap(failures_);
  return told;
}

void MarkFiler::Work() {
  for (;;) {
    std::size_t b, count;
    {
      std::unique_lock<std::mutex> lock(m_);
      more_.wait(lock, [&] { return stop_ || done_ < published_; });
      // Stopping alone does not end the loop: blocks still waiting are filed first.
      if (done_ == published_) return;
      b = done_ % kBlocks;
      count = counts_[b];
    }
    // No lock is needed: Publish cannot give this block out again until done_ has passed it.
    const Mark* marks = blocks_[b].get();
    for (std::size_t i = 0; i < count; ++i) {
      try {
        file_(marks[i]);
      } catch (...) {
        // Kept for the recording thread to tell; lost only when even that takes no memory.
        std::lock_guard<std::mutex> lock(m_);
        try {
          failures_.push_back({marks[i].place, marks[i].kind, std::current_exception()});
        } catch (...) {
        }
      }
    }
    {
      std::lock_guard<std::mutex> lock(m_);
      ++done_;
    }
    filed_.notify_all();
  }
}

}  // namespace canvas
