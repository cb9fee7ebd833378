#include "canvas/markFiler.h"

namespace canvas {

MarkFiler::MarkFiler(File file) : file_(std::move(file)) {
  blocks_.reserve(kBlocks);
  for (std::size_t i = 0; i < kBlocks; ++i) blocks_.push_back(std::make_unique<Mark[]>(kBlock));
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

const std::string* MarkFiler::Caption(std::string_view caption) {
  if (lastCaption_ != nullptr && *lastCaption_ == caption) return lastCaption_;
  for (const std::string& known : captions_)
    if (known == caption) return lastCaption_ = &known;
  return lastCaption_ = &captions_.emplace_back(caption);
}

Mark& MarkFiler::Next() {
  if (used_ == kBlock) Publish();
  Mark& mark = blocks_[filling_ % kBlocks][used_++];
  mark.place = place_;
  return mark;
}

void MarkFiler::Snap(std::int32_t entity, std::int32_t id, double x, double y, std::int32_t type,
                     std::string_view caption, bool entityGroup) {
  const std::string* text = Caption(caption);
  Mark& mark = Next();
  mark.x = x, mark.y = y;
  mark.entity = entity, mark.id = id, mark.type = type;
  mark.colour = 0;
  mark.kind = Mark::kSnap;
  mark.flag = entityGroup;
  mark.caption = text;
}

void MarkFiler::Grip(std::int32_t entity, std::int32_t id, double x, double y, std::int32_t type,
                     std::int16_t colour, bool selectable) {
  Mark& mark = Next();
  mark.x = x, mark.y = y;
  mark.entity = entity, mark.id = id, mark.type = type;
  mark.colour = colour;
  mark.kind = Mark::kGrip;
  mark.flag = selectable;
  mark.caption = nullptr;
}

void MarkFiler::Publish() {
  std::unique_lock<std::mutex> lock(m_);
  counts_[filling_ % kBlocks] = used_;
  published_ = ++filling_;
  used_ = 0;
  more_.notify_one();
  // The next block is free once the thread has filed the one that last used it.
  filed_.wait(lock, [&] { return filling_ - done_ < kBlocks; });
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
      if (done_ == published_) return;
      b = done_ % kBlocks;
      count = counts_[b];
    }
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
