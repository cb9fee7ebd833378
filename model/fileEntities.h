#pragma once
// The entities of a parsed drawing file, read on several threads, in file order.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include <pugixml.hpp>

#include "model/clsDrgEntity.h"

namespace drawingFile {

// About what one entity read from an element takes at most: the record, its shared block and
// its place in the collection.
inline constexpr uint64_t kEntityBytes = sizeof(clsDrgEntity) + 160;
// What the record and its shared block of a plain entity take in the heap of the thread that
// reads it.
inline constexpr uint64_t kEntityHeapBytes = sizeof(clsDrgEntity) + 32;

// The threads, the calling one among them, that read this many entities.
size_t ReadingThreads(size_t entities);

// What the Entity elements of the root's Entities elements hold.
struct RootEntities {
  EntityCollection entities;  // keyed "E" + id, in file order
  int32_t firstId = 1;        // the ids are firstId, firstId + 1, ... in file order
  // The root's child (an Entities element or a stray node) holding the first node, in file
  // order, that does not fit, and its error; the entities are then left empty.
  pugi::xml_node failedAt;
  std::exception_ptr failure;
};

// The content of one of the root's Entities elements parsed apart from it: the element (left
// empty) and the document nodes of the pieces its content was parsed in, in file order.
struct ListContent {
  pugi::xml_node list;
  std::vector<pugi::xml_node> pieces;
};

// Reads the entities under root as one thread reading them in file order would: the same
// records, ids from firstId on (error 6 where they would pass the largest 32-bit value),
// and the first failure in file order. Each thread counts its ids itself, so the calling
// thread's counter is left as it was. Where given, apart holds the content of its element.
RootEntities ReadRootEntities(pugi::xml_node root, int32_t firstId, const ListContent* apart = nullptr);

// Gives read entities the ids from firstId on (a symbol's sub-entities carry their symbol's
// id) and the keys to match. False, with nothing changed, where the ids would pass the
// counter's limit or the reading failed (it is then read again with the ids it is to take).
bool Renumber(RootEntities& read, int32_t firstId);

}  // namespace drawingFile
