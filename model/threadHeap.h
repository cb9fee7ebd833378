#pragma once
// Room made ahead in the heap of the calling thread. A thread other than the main one takes
// its memory from a heap of its own, which the C library grows by the few pages each request
// needs, and each fresh page costs a fault on first touch. A thread about to make many small
// records has the room they will take granted in a few large steps, and its pages faulted in
// by a helper thread while it works: what it makes next then mostly lands in pages already
// there.
#include <atomic>
#include <cstddef>
#include <thread>

namespace model {

// A thread's heap is grown in place up to 64 MB; room beyond it would be a heap of its own,
// given back to the system as soon as it is empty.
inline constexpr std::size_t kMostReserved = std::size_t{48} << 20;

class ThreadHeapRoom {
 public:
  // Grows this thread's heap by about `bytes` (at most kMostReserved) and gives the memory
  // back to the heap at once: nothing stays allocated. Its pages are then faulted in on a
  // helper thread, without their contents being changed. Without effect where room or a
  // thread cannot be had, or where it is turned off.
  explicit ThreadHeapRoom(std::size_t bytes);
  // Stops the faulting in and waits for the helper.
  ~ThreadHeapRoom();
  ThreadHeapRoom(const ThreadHeapRoom&) = delete;
  ThreadHeapRoom& operator=(const ThreadHeapRoom&) = delete;

  // Turns the room making on (the default) or off, for comparisons.
  static void Enable(bool on);

 private:
  std::atomic<bool> stop_{false};
  std::thread helper_;
};

}  // namespace model
