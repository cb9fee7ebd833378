#pragma once
// Indexes over the entity runs of a list, beside the block chain: entity headers by id,
// and runs by place. Both take in every header of the chain but the last one (which
// may still be rewritten), on the first search or lookup that needs them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vyntra {

// A reference to an entity header: its block number, its word offset in the block and
// two mark bits below them; a search may set the top bit on its own copies. References
// compare in record order by their place (the block and offset). Indexes serve lists of
// up to kMaxRefBlock blocks (2 GB); longer lists are walked.
constexpr std::uint32_t kMaxRefBlock = (1u << 19) - 1;
constexpr std::uint32_t kRefInside = 0x80000000u;
inline std::uint32_t MakeRef(std::uint32_t block, std::uint32_t offset, bool mark, bool markNext = false) {
  return block << 12 | offset << 2 | (markNext ? 2u : 0u) | (mark ? 1u : 0u);
}
inline std::uint32_t RefBlock(std::uint32_t r) { return (r & ~kRefInside) >> 12; }
inline std::uint32_t RefOffset(std::uint32_t r) { return (r >> 2) & 1023u; }
inline std::uint32_t RefPlace(std::uint32_t r) { return (r & ~kRefInside) >> 2; }
inline bool RefMark(std::uint32_t r) { return (r & 1u) != 0; }
inline bool RefMarkNext(std::uint32_t r) { return (r & 2u) != 0; }
// Set by RunsNear on a run whose box lies wholly in the box searched.
inline bool RefInside(std::uint32_t r) { return (r & kRefInside) != 0; }

// Headers by id. Each level is sorted by id, then by place; the mark of an entry says
// that the header is known to be erased (for good).
struct IdIndex {
  struct Entry {
    std::int32_t id;
    std::uint32_t ref;
  };
  std::vector<Entry> big;    // the bulk
  std::vector<Entry> mid;    // merged into big when it reaches an eighth of it
  std::vector<Entry> fresh;  // the newest, unsorted; merged into mid at kFresh entries
  static constexpr std::size_t kFresh = 256;
};

// Bounding box of the records of a run (erased ones included).
struct RunBox {
  std::int32_t minX, minY, maxX, maxY;
  bool Empty() const { return minX > maxX; }
};

// What the index knows of a run's header, in a byte beside its reference: its id less
// the base id of its block (the least id of the block's runs), and whether it is erased;
// 0 when the id is too far from the base. Headers keep their ids; the erase walks keep
// the mark. The runs of a block mostly come from entities recorded one after another,
// whose ids are near.
using RunInfo = std::uint8_t;
constexpr std::int64_t kRunInfoSpan = 127;  // ids base .. base + 126 are known
inline RunInfo MakeRunInfo(std::int64_t delta, bool erased) {
  return delta >= 0 && delta < kRunInfoSpan ? static_cast<RunInfo>((delta + 1) << 1 | (erased ? 1 : 0)) : 0;
}
inline bool RunInfoErased(RunInfo info) { return (info & 1u) != 0; }
inline std::int32_t RunInfoDelta(RunInfo info) { return static_cast<std::int32_t>(info >> 1) - 1; }

// A candidate of a search: a run's reference in the low word and its RunInfo (or 0)
// above it.
using Candidate = std::uint64_t;
inline std::uint32_t CandRef(Candidate c) { return static_cast<std::uint32_t>(c); }
inline RunInfo CandInfo(Candidate c) { return static_cast<RunInfo>(c >> 32); }

// Runs by place: a grid per size class over the drawing's extent. A run goes into the
// finest level whose cells are at least as wide as the run, in the cell of its lower
// left corner, so a search looks one cell further left and down. Each cell lists its
// runs in record order. The marks of a reference say that the header before it, and the
// one after it, in the chain carry the same id (headers keep their ids, and a run is
// taken in only once the header after it is written).
struct SpatialIndex {
  struct Level {
    std::int64_t cell = 0;  // cell side in list units
    std::int64_t nx = 0, ny = 0;
    std::vector<std::uint32_t> start;  // nx * ny + 1 offsets into refs
    std::vector<std::uint32_t> refs;
    std::vector<RunInfo> info;  // of each of refs
  };
  struct Pending {
    std::uint32_t ref;
    RunBox box;
  };
  bool built = false;
  std::int64_t x0 = 0, y0 = 0;   // lower left corner of the extent
  std::size_t gridRuns = 0;      // runs in the levels
  std::uint32_t lastPlace = 0;   // the place of the last run in the levels (record order)
  std::vector<Level> levels;
  std::vector<Pending> pending;  // runs taken in since the levels were made
  std::vector<std::int32_t> blockBase;  // by block number: the least id of its runs in the levels

  // The level and cell a run of this box goes in; false when the levels hold no such cell.
  bool CellOf(const RunBox& box, std::size_t& level, std::size_t& cell) const;
};

// Non-erased records whose header is erased (recorded into an entity after it was
// erased) or that come before the first header: the flag walks reach them whatever
// the selection holds.
struct LooseRecords {
  std::vector<std::uint32_t*> runs;  // headers of erased runs that hold such records
  bool prefix = false;               // records before the first header
  bool lost = false;                 // a run could not be noted: walk the list
};

struct RunIndexes {
  IdIndex ids;
  SpatialIndex space;
  LooseRecords loose;
  std::uint32_t* frontier = nullptr;  // the last header taken in
  std::size_t headers = 0;            // headers taken in
  std::size_t written = 0;            // headers written into the chain
};

// Sorts candidates in place by the place of their reference (record order); no two
// share a place.
void SortRefs(std::vector<Candidate>& cands, std::vector<Candidate>& scratch);

}  // namespace vyntra
