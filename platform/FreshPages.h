#pragma once
// Fresh memory about to be written: its pages are faulted in with one request instead of one
// fault per page on first touch, which costs far more than the writing itself. Header-only,
// so that the display-list library can use it too.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform {

// Asks the system to make the whole pages within [data, data + bytes) present and writable.
// Only a request: contents are unchanged, and where the system refuses (false), the pages
// come one fault at a time as before.
inline bool FaultInForWriting(void* data, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  // Whole pages only: the partial ones at the ends may belong to other memory.
  const std::uintptr_t start = (at + page - 1) / page * page, end = (at + bytes) / page * page;
  if (data == nullptr || end <= start) return true;
  return ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE) == 0;
}

}  // namespace platform
