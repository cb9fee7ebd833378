#include "platform/FreshPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform {

void FaultInForWriting(void* data, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  // Whole pages only: the partial ones at the ends may belong to other memory.
  const std::uintptr_t start = (at + page - 1) / page * page, end = (at + bytes) / page * page;
  if (data != nullptr && end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

}  // namespace platform
