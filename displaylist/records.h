#pragma once
// Word layout of display-list records: one header word followed by x, y word pairs.
#include <cstdint>

namespace vyntra {

// Record types (bits 0-3 of the header word).
constexpr std::uint32_t REC_ENTITY = 0;    // entity header, 7 words
constexpr std::uint32_t REC_POINT = 1;     // one point
constexpr std::uint32_t REC_POINTSET = 2;  // isolated points
constexpr std::uint32_t REC_SEGMENT = 3;   // one segment
constexpr std::uint32_t REC_PAIRS = 4;     // independent segments, points 1-2, 3-4 ...
constexpr std::uint32_t REC_POLYLINE = 5;  // one connected line
constexpr std::uint32_t REC_END = 6;       // ends a scratch list; never in a block

// Flag bits of the header word.
constexpr std::uint32_t REC_ERASED = 0x10000000;
constexpr std::uint32_t REC_HILITE = 0x20000000;

constexpr std::uint32_t kTypeMask = 0x0000000F;
constexpr std::uint32_t kCountMask = 0x00000FF0;
constexpr std::uint32_t kLayerMask = 0x000FF000;
constexpr std::uint32_t kColorMask = 0x0FF00000;

inline std::uint32_t RecType(std::uint32_t h) { return h & kTypeMask; }
inline std::uint32_t RecCount(std::uint32_t h) { return (h >> 4) & 0xFF; }
inline std::uint32_t RecLayer(std::uint32_t h) { return (h >> 12) & 0xFF; }
inline std::uint32_t RecColor(std::uint32_t h) { return (h >> 20) & 0xFF; }
inline bool RecErased(std::uint32_t h) { return (h & REC_ERASED) != 0; }
inline bool RecHilite(std::uint32_t h) { return (h & REC_HILITE) != 0; }
// Length of a record in words: the header word and two words per point.
inline std::uint32_t RecWords(std::uint32_t h) { return 1 + 2 * RecCount(h); }

// A header word with no flags. Layer and colour keep their low 8 bits only.
inline std::uint32_t MakeHeader(std::uint32_t type, std::uint32_t count, int layer, int color) {
  return (type & kTypeMask) | ((count & 0xFF) << 4) | ((std::uint32_t(layer) & 0xFF) << 12) |
         ((std::uint32_t(color) & 0xFF) << 20);
}
inline std::uint32_t WithCount(std::uint32_t h, std::uint32_t count) {
  return (h & ~kCountMask) | ((count & 0xFF) << 4);
}
inline std::uint32_t WithType(std::uint32_t h, std::uint32_t type) {
  return (h & ~kTypeMask) | (type & kTypeMask);
}

// Words of an entity header. Block references are 1-based block numbers (0: none) and
// header references are word offsets into that block's data area.
constexpr int kEntityWords = 7;
constexpr int ENT_ID = 1;         // entity id, signed
constexpr int ENT_LAYER = 2;      // layer, 16-bit zero-extended
constexpr int ENT_RESERVED = 3;   // 0
constexpr int ENT_NEXTBLOCK = 4;  // number of the block holding the next header of the chain
constexpr int ENT_NEXT = 5;       // word offset of that header in its block
constexpr int ENT_BLOCK = 6;      // number of the block holding this header

inline std::int32_t EntityId(const std::uint32_t* h) { return static_cast<std::int32_t>(h[ENT_ID]); }

// Point words are stored as unsigned words; these read and write them as signed values.
inline std::int32_t Coord(std::uint32_t w) { return static_cast<std::int32_t>(w); }
inline std::uint32_t Word(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// A layer map shows a layer when its byte is not 0. Layers beyond the map's end are not
// in the table and are treated as shown, never read.
inline bool LayerShown(const std::uint8_t* pLayMap, int iLayMap, std::uint32_t layer) {
  return pLayMap == nullptr || layer >= static_cast<std::uint32_t>(iLayMap > 0 ? iLayMap : 0) ||
         pLayMap[layer] != 0;
}

}  // namespace vyntra
