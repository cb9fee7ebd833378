#pragma once
// The bytes the C library's heap has handed out and not had back, over every thread's heap
// and the chunks mapped on their own. mallinfo2 reads the main thread's heap alone, and a
// drawing's records are made on the reading threads.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace benchsupport {

inline double HeapInUse() {
  char* text = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  if (out == nullptr) return 0;
  malloc_info(0, out);
  std::fclose(out);
  const std::string info(text, size);
  std::free(text);
  // Each heap: its memory from the system less its free chunks (the top one among them).
  const auto number = [&](std::size_t from, const char* tag) -> double {
    const std::size_t at = info.find(tag, from);
    if (at == std::string::npos) return 0;
    const std::size_t value = info.find("size=\"", at);
    return value == std::string::npos ? 0 : std::strtod(info.c_str() + value + 6, nullptr);
  };
  double inUse = 0;
  for (std::size_t heap = info.find("<heap nr="); heap != std::string::npos; heap = info.find("<heap nr=", heap + 1))
    inUse += number(heap, "<system type=\"current\"") - number(heap, "<total type=\"fast\"") -
             number(heap, "<total type=\"rest\"");
  const std::size_t totals = info.rfind("</heap>");
  return inUse + (totals == std::string::npos ? 0 : number(totals, "<total type=\"mmap\""));
}

}  // namespace benchsupport
