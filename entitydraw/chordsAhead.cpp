#include "entitydraw/chordsAhead.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "canvas/ctlDrawing.h"

namespace entityDraw {

namespace {

constexpr std::size_t kChunk = 256;           // entities a thread works out in one go
constexpr std::size_t kFewEntities = 4096;    // below this, one thread does all
// What one slot's chunk may hold worked out ahead, and at most this share of the display's
// budget over all slots: a densely dashed circle can take hundreds of megabytes of chords,
// and such curves are left to the recording, which counts them against the budget first.
constexpr std::uint64_t kSlotBytes = std::uint64_t(16) << 20;
constexpr std::uint64_t kShareOfBudget = 8;
std::atomic<int> forcedThreads{-1};

// Entity e's runs and ArcHead as the canvas's DrawArc works them out for DrawArc /
// DrawCircle; nothing for other types or where that drawing would raise or might show a
// message. An arc's ArcWork goes to `arc`.
void PrepareEntity(const clsDrgEntity& e, const Transform& t, const canvas::ArcChordSettings& s,
                   std::vector<canvas::ChordRun>& runs, std::vector<std::int32_t>& xy, std::optional<ArcWork>& arc,
                   std::optional<canvas::ArcHead>& head, std::uint64_t room) {
  if (!canvas::WellInRange({e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y, t.xOff, t.yOff, t.scale}))
    return;
  try {
    canvas::ArcHead h{};
    bool prepared = false;
    if (e.intEntityType == entCircle) {
      const double sx = t.X(e.dblP2X), sy = t.Y(e.dblP2Y);
      prepared = canvas::PrepareArcChords(s, e.intLineStyle, t.X(e.dblP1X), t.Y(e.dblP1Y), sx, sy, sx, sy, runs, xy, h,
                                          room);
    } else if (e.intEntityType == entArc) {
      const Point end = EndOnCircle(e);
      arc = ArcWork{end, SweptQuadrants(e, end, Radius(e))};
      prepared = canvas::PrepareArcChords(s, e.intLineStyle, t.X(e.dblP1X), t.Y(e.dblP1Y), t.X(e.dblP2X),
                                          t.Y(e.dblP2Y), t.X(end[0]), t.Y(end[1]), runs, xy, h, room);
    }
    if (prepared) head = h;
  } catch (...) {
    // A point that does not transform: left to the drawing, which tells it.
  }
}

}  // namespace

int ChordsAhead::ThreadsFor(std::size_t entities) {
  const int forced = forcedThreads.load();
  if (forced >= 0) return forced;
  if (entities < kFewEntities) return 0;
  // The recording makes its records in about the time four threads take for the chords; from
  // six cores on there is a core for the fourth beside those and the filing of snaps and grips.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, cores >= 6 ? 4 : 3);
}

void ChordsAhead::ForceThreads(int n) { forcedThreads.store(n); }

ChordsAhead::ChordsAhead(std::size_t count, Next next, const Transform& t, const canvas::ArcChordSettings& s,
                         int threads)
    : count_(count),
      source_(std::move(next)),
      t_(t),
      s_(s),
      chunks_((count + kChunk - 1) / kChunk),
      slots_(std::size_t(std::max(threads, 1)) + 2) {
  // Threads the system will not give are done without: the recording works out the rest.
  try {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
  } catch (const std::exception&) {
  }
}

ChordsAhead::~ChordsAhead() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  ahead_.notify_all();
  for (std::thread& th : threads_) th.join();
}

void ChordsAhead::Work() {
  for (;;) {
    std::size_t c;
    {
      // Chunk c goes into the slot of chunk c - slots, which must have been recorded.
      std::unique_lock<std::mutex> lock(m_);
      ahead_.wait(lock, [&] { return stop_ || next_ >= chunks_ || next_ < consumed_ + slots_.size(); });
      if (stop_ || next_ >= chunks_) return;
      c = next_++;
      // The chunks are taken in order: this one's entities are the next ones.
      Slot& slot = slots_[c % slots_.size()];
      slot.entities.clear();
      const std::size_t n = std::min(kChunk, count_ - c * kChunk);
      try {
        slot.entities.reserve(n);
        for (std::size_t k = 0; k < n; ++k) slot.entities.push_back(source_());
      } catch (...) {
        // Out of memory: the entities not taken are skipped over, the chunk left to the recording.
        for (std::size_t k = slot.entities.size(); k < n; ++k) source_();
        slot.entities.clear();
      }
    }
    Slot& slot = slots_[c % slots_.size()];
    try {
      Fill(slot);
    } catch (...) {  // out of memory: the recording works this chunk's chords out itself
      slot.begin.clear();
      slot.arcs.clear();
      slot.heads.clear();
    }
    {
      std::lock_guard<std::mutex> lock(m_);
      slot.chunk = c;
    }
    done_.notify_all();
  }
}

void ChordsAhead::Fill(Slot& slot) {
  slot.runs.clear();
  slot.xy.clear();
  slot.begin.clear();
  slot.arcs.clear();
  slot.heads.clear();
  if (slot.entities.empty()) return;  // not taken: left to the recording
  const std::uint64_t allowance = std::min(kSlotBytes, s_.displayLimit / (kShareOfBudget * slots_.size()));
  for (const clsDrgEntity* e : slot.entities) {
    slot.begin.push_back(slot.runs.size());
    slot.arcs.emplace_back();
    slot.heads.emplace_back();
    const std::uint64_t held = canvas::PreparedBytes(slot.runs.size(), slot.xy.size() / 2);
    PrepareEntity(*e, t_, s_, slot.runs, slot.xy, slot.arcs.back(), slot.heads.back(),
                  held < allowance ? allowance - held : 0);
  }
  slot.begin.push_back(slot.runs.size());
}

canvas::ChordFeed& ChordsAhead::Feed(std::size_t i) {
  const std::size_t c = i / kChunk;
  if (threads_.empty() || c >= chunks_ || (current_ != SIZE_MAX && c < current_)) {
    feed_.Set(nullptr, 0, nullptr);
    return feed_;
  }
  const Slot& slot = slots_[c % slots_.size()];
  if (c != current_) {
    std::unique_lock<std::mutex> lock(m_);
    consumed_ = c;  // the slots of the chunks before it may be filled again
    ahead_.notify_all();
    done_.wait(lock, [&] { return slot.chunk == c; });
    current_ = c;
  }
  const std::size_t j = i - c * kChunk;
  if (j + 1 >= slot.begin.size()) {
    feed_.Set(nullptr, 0, nullptr);
    return feed_;
  }
  feed_.Set(slot.runs.data() + slot.begin[j], slot.begin[j + 1] - slot.begin[j], slot.xy.data(),
            slot.heads[j] ? &*slot.heads[j] : nullptr);
  return feed_;
}

const ArcWork* ChordsAhead::Arc(std::size_t i) const {
  const std::size_t c = i / kChunk;
  if (threads_.empty() || c != current_) return nullptr;
  const Slot& slot = slots_[c % slots_.size()];
  const std::size_t j = i - c * kChunk;
  return j < slot.arcs.size() && slot.arcs[j] ? &*slot.arcs[j] : nullptr;
}

void DrawInTurn(ctlDrawing& canvas, const std::vector<std::shared_ptr<clsDrgEntity>>& entities, const Transform& t,
                const std::function<void(const std::shared_ptr<clsDrgEntity>&)>& draw) {
  std::optional<ChordsAhead> ahead;
  if (const int threads = ChordsAhead::ThreadsFor(entities.size()); threads > 0) {
    try {
      ahead.emplace(entities.size(), [at = entities.begin()]() mutable { return (at++)->get(); }, t,
                    canvas.ChordSettings(), threads);
    } catch (const std::exception&) {
      ahead.reset();  // no memory for it: every chord is worked out in turn
    }
  }
  struct Unfeed {
    ctlDrawing& canvas;
    ~Unfeed() { canvas.FeedChords(nullptr); }
  } unfeed{canvas};
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (ahead && canvas.DisplayMemory().Reached()) {  // nothing more is recorded
      canvas.FeedChords(nullptr);
      ahead.reset();
    }
    if (ahead) canvas.FeedChords(&ahead->Feed(i));
    draw(entities[i]);
  }
}

}  // namespace entityDraw
