#pragma once
// The chords of a drawing's arcs and circles worked out on other threads while one thread
// records the entities in order: the recording copies them into the list instead of working
// them out, so the records are the ones it would make itself.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "canvas/arcChords.h"
#include "entitydraw/clsDrgEntity_draw.h"

namespace entityDraw {

class ChordsAhead {
 public:
  // Gives the next of the entities in drawing order, called once for each, on one thread at
  // a time: the threads take the entities a chunk at a time as they go, so that no list of
  // them all is made.
  using Next = std::function<const clsDrgEntity*()>;
  // Starts the threads over `count` entities (drawn with t); they must not change until the
  // object is gone, but for what drawing each one in its turn changes of it.
  ChordsAhead(std::size_t count, Next next, const Transform& t, const canvas::ArcChordSettings& s, int threads);
  ~ChordsAhead();
  ChordsAhead(const ChordsAhead&) = delete;
  ChordsAhead& operator=(const ChordsAhead&) = delete;

  // The chords of entity i, asked for in increasing order; waits until they are worked out.
  canvas::ChordFeed& Feed(std::size_t i);
  // Entity i's ArcWork when it is an arc worked out with its chords; else nullptr. Asked
  // for after Feed(i).
  const ArcWork* Arc(std::size_t i) const;

  // The threads a drawing of `entities` entities gets: none for a few thousand, else up to
  // four (three below six cores), fewer on fewer cores. ForceThreads(n >= 0) sets the number for every drawing
  // (0: the recording works every chord out itself); -1 goes back to the rule.
  static int ThreadsFor(std::size_t entities);
  static void ForceThreads(int n);

 private:
  // A few slots, each holding one chunk of entities at a time and kept for the next, so
  // that what is worked out ahead stays small and needs no fresh memory.
  struct Slot {
    std::vector<const clsDrgEntity*> entities;  // of the chunk it holds
    std::vector<canvas::ChordRun> runs;
    std::vector<std::int32_t> xy;
    std::vector<std::size_t> begin;  // entity j of the chunk: runs begin[j] .. begin[j + 1]
    std::vector<std::optional<ArcWork>> arcs;            // entity j's, an arc
    std::vector<std::optional<canvas::ArcHead>> heads;  // entity j's, an arc or circle
    std::size_t chunk = SIZE_MAX;    // the chunk it holds, once worked out
  };
  void Work();
  void Fill(Slot& slot);

  const std::size_t count_;
  Next source_;  // called under m_
  const Transform t_;
  const canvas::ArcChordSettings s_;
  const std::size_t chunks_;
  std::vector<Slot> slots_;  // chunk c in slot c % size

  std::mutex m_;
  std::condition_variable ahead_, done_;
  std::size_t next_ = 0;      // the next chunk a thread takes
  std::size_t consumed_ = 0;  // the chunk being recorded
  bool stop_ = false;

  std::size_t current_ = SIZE_MAX;  // the chunk the feed reads (recording thread only)
  canvas::ChordFeed feed_;
  std::vector<std::thread> threads_;
};

// Draws each entity in turn through draw; a large set's arc and circle chords (under t)
// are worked out on other threads ahead, as the open does, giving the same records.
void DrawInTurn(ctlDrawing& canvas, const std::vector<std::shared_ptr<clsDrgEntity>>& entities, const Transform& t,
                const std::function<void(const std::shared_ptr<clsDrgEntity>&)>& draw);

}  // namespace entityDraw
