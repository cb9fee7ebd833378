#pragma once
// Test helper: readable dumps of display-list records.
//   E<id>          entity header        P, PS, S, PR, PL   point, point set, segment, pairs, polyline
//   :L<n> :C<n>    layer, colour (shown when not 0 and not 7)   !H !E   highlighted, erased
// Records are separated by a blank, blocks by " | ".
#include <string>

#include "displaylist/ListEngine.h"

namespace dumptest {

inline std::string Flags(std::uint32_t h) {
  std::string s;
  if (vyntra::RecLayer(h) != 0) s += ":L" + std::to_string(vyntra::RecLayer(h));
  if (vyntra::RecColor(h) != 7) s += ":C" + std::to_string(vyntra::RecColor(h));
  if (vyntra::RecHilite(h)) s += "!H";
  if (vyntra::RecErased(h)) s += "!E";
  return s;
}

inline std::string DumpRecord(const std::uint32_t* rec) {
  using namespace vyntra;
  static const char* const kNames[] = {"E", "P", "PS", "S", "PR", "PL", "END"};
  const std::uint32_t h = rec[0];
  const std::uint32_t type = RecType(h);
  std::string s = type <= REC_END ? kNames[type] : "?" + std::to_string(type);
  if (type == REC_ENTITY) return s + std::to_string(EntityId(rec)) + Flags(h);
  s += Flags(h);
  for (std::uint32_t i = 0; i < RecCount(h); ++i)
    s += "(" + std::to_string(Coord(rec[1 + 2 * i])) + "," + std::to_string(Coord(rec[2 + 2 * i])) + ")";
  return s;
}

inline std::string DumpBlock(const vyntra::DisplayBlock& b) {
  std::string s;
  for (const std::uint32_t* p = b.pData; p < b.pFill; p += vyntra::RecWords(*p)) {
    if (!s.empty()) s += " ";
    s += DumpRecord(p);
  }
  return s;
}

inline std::string Dump(const vyntra::ListEngine& e) {
  std::string s;
  for (const vyntra::DisplayBlock* b = e.FirstBlock(); b != nullptr; b = b->pNext) {
    if (b != e.FirstBlock()) s += " | ";
    s += DumpBlock(*b);
  }
  return s;
}

inline std::string Dump(const vyntra::ScratchList& list) {
  std::string s;
  list.ForEachRecord([&](std::size_t at) {
    if (!s.empty()) s += " ";
    s += DumpRecord(list.data() + at);
  });
  return s;
}

}  // namespace dumptest
