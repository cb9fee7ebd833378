#pragma once
// The entities of a parsed drawing file, read on several threads, in file order.
#include <cstddef>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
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

// The entities of the pieces an Entities element's content is parsed in, each piece's made on
// its own thread straight after its parse, ids from 1 on in file order: a piece waits only
// for the pieces before it to count their Entity elements. Where a piece does not parse, holds
// a node that may not stand there or an entity that fails, nothing is kept, and the entities
// are read from the nodes as before, which gives a failure its place and message.
class PieceEntities {
 public:
  explicit PieceEntities(size_t pieces);
  // On piece k's own thread once it is parsed: its entities made, or given up where it did
  // not parse (piece null). Once for each piece.
  void Make(size_t k, const pugi::xml_document* piece);
  // The entities of all pieces in file order, ids from 1 on; none where any piece gave up or
  // they were taken before.
  std::optional<RootEntities> Take();

 private:
  static constexpr int64_t kPending = -1, kGivenUp = -2;
  // Publishes piece k's count (or kGivenUp); the Entity elements before piece k, or kGivenUp.
  int64_t Count(size_t k, int64_t count);

  std::mutex mutex_;
  std::condition_variable counted_;
  std::vector<int64_t> counts_;
  std::vector<std::vector<EntityRef>> entities_;
  std::vector<std::vector<std::string>> keys_;
  std::vector<char> made_;
};

// The content of one of the root's Entities elements parsed apart from it: the element (left
// empty), the document nodes of the pieces its content was parsed in, in file order, and
// where given, their entities made as they were parsed.
struct ListContent {
  pugi::xml_node list;
  std::vector<pugi::xml_node> pieces;
  PieceEntities* made = nullptr;
};

// Reads the entities under root as one thread reading them in file order would: the same
// records, ids from firstId on (error 6 where they would pass the largest 32-bit value),
// and the first failure in file order. Each thread counts its ids itself, so the calling
// thread's counter is left as it was. Where given, apart holds the content of its element;
// entities made from its pieces already are taken where that list is the root's only one.
RootEntities ReadRootEntities(pugi::xml_node root, int32_t firstId, const ListContent* apart = nullptr);

// Gives read entities the ids from firstId on (a symbol's sub-entities carry their symbol's
// id) and the keys to match. False, with nothing changed, where the ids would pass the
// counter's limit or the reading failed (it is then read again with the ids it is to take).
bool Renumber(RootEntities& read, int32_t firstId);

}  // namespace drawingFile
