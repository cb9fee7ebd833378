#pragma once
// Fresh memory about to be written whole: its pages are faulted in with one request instead
// of one fault per page on first touch, which costs far more than the writing itself.
#include <cstddef>

namespace platform {

// Asks the system to make the whole pages within [data, data + bytes) present and writable.
// Only a request: contents are unchanged, and where the system refuses, the pages come one
// fault at a time as before.
void FaultInForWriting(void* data, std::size_t bytes);

}  // namespace platform
