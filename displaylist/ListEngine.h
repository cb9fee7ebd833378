#pragma once
// The display-list engine: geometry as compact records of integer points in a chain of
// 4096-byte blocks, keyed by entity id, colour and layer; a selection set of entity ids;
// search by point, window and crossing box; redraw and export through the scratch list.
// One ListEngine per DisplayList object. Standard library only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "displaylist/IdMap.h"
#include "displaylist/ScratchList.h"
#include "displaylist/runIndex.h"
#include "displaylist/clipping.h"
#include "displaylist/records.h"
#include "platform/gdi.h"

class IDisplayListExport;

namespace vyntra {

// One block of the chain. Records fill the data area from pData up to pFill.
struct DisplayBlock {
  static constexpr int kBytes = 4096;
  static constexpr int kWords = kBytes / 4;

  DisplayBlock() = default;
  DisplayBlock(const DisplayBlock&) = delete;
  DisplayBlock& operator=(const DisplayBlock&) = delete;

  DisplayBlock* pNext = nullptr;
  std::uint32_t* pData = data;
  std::uint32_t* pFill = data;
  std::int16_t nBytesLeft = kBytes;
  std::int32_t nMinX = INT32_MAX;
  std::int32_t nMinY = INT32_MAX;
  std::int32_t nMaxX = INT32_MIN;
  std::int32_t nMaxY = INT32_MIN;
  std::uint32_t nNumber = 0;  // 1-based place in the chain: what entity headers refer to
  std::uint32_t data[kWords];

  // The bounding box has taken in at least one point.
  bool HasBox() const { return nMinX <= nMaxX; }
  void Widen(std::int32_t x, std::int32_t y) {
    if (x < nMinX) nMinX = x;
    if (x > nMaxX) nMaxX = x;
    if (y < nMinY) nMinY = y;
    if (y > nMaxY) nMaxY = y;
  }
  // How the box lies against a window; a block that never took a point meets nothing.
  BoxFit Fit(const ClipRect& rc) const {
    return HasBox() ? FitBox(nMinX, nMinY, nMaxX, nMaxY, rc) : BoxFit::Outside;
  }
  std::uint32_t Offset(const std::uint32_t* p) const { return static_cast<std::uint32_t>(p - data); }
};

// The entity hash: 16 buckets of nodes of 254 ids, in the order added.
struct HashNode {
  static constexpr int kIds = 254;
  HashNode* pNext = nullptr;
  std::int32_t nCount = 0;
  std::int32_t ids[kIds];
};

struct EntityHash {
  static constexpr int kBuckets = 16;
  std::array<HashNode*, kBuckets> head{};
  std::array<HashNode*, kBuckets> tail{};
  // Beside the buckets, made at the first membership test after ids were added: the ids
  // held, for tests in constant time (a box search that fills the hash needs none).
  // Without memory for it, the bucket is scanned.
  mutable IdMap<std::uint8_t> members;
  mutable std::size_t folded = 0;  // ids taken into members
  std::size_t added = 0;           // ids held; an id added twice counts twice

  static int Bucket(std::int32_t nID) { return static_cast<int>(static_cast<std::uint32_t>(nID) & 15u); }
};

// A client callback: (pData, id). For the searches a result of 0 refuses the id; for
// IterateHash the result is ignored.
using SearchFunc = std::int32_t (*)(std::intptr_t pData, std::int32_t nID);

// Test seam: when set, asked before every block and hash-node allocation; false makes
// that allocation fail as if memory had run out.
using AllocGate = bool (*)();
void SetAllocGate(AllocGate gate);
bool AllocAllowed();

// Recorder states.
enum RecorderState : std::int16_t {
  ST_EMPTY = 0,
  ST_HEADER = 1,
  ST_POINT = 2,
  ST_POINTSET = 3,
  ST_SEGMENT = 4,
  ST_PAIRS = 5,
  ST_POLYLINE = 6,
};

class ListEngine {
 public:
  // A new list: empty hash, Reset, one block.
  ListEngine();
  ~ListEngine();
  ListEngine(const ListEngine&) = delete;
  ListEngine& operator=(const ListEngine&) = delete;

  // ---- Block store (blockStore.cpp) ----
  // Frees every block and hash node, resets, takes one new block.
  void Clear();
  // Capacity of the blocks in bytes (held to the 32-bit range).
  std::int32_t Size() const;
  void SetUpdateStart();
  // Adds an empty block at the end of the chain; false when memory runs out.
  bool TakeBlock();
  // Where n words may be written in the current block; counts them as used. The caller
  // has made sure of the room.
  std::uint32_t* Reserve(int n) {
    std::uint32_t* p = m_pLastBlock->pFill;
    if (n > 0) {
      m_pLastBlock->pFill += n;
      m_pLastBlock->nBytesLeft = static_cast<std::int16_t>(m_pLastBlock->nBytesLeft - 4 * n);
    }
    return p;
  }
  // The first entity header of the id whose REC_ERASED bit is clear, or nullptr.
  std::uint32_t* LookupEntity(std::int32_t nID);
  void Reset();
  // Where a walk of `block` goes on after the run of `header` (a header in that block).
  std::uint32_t* SkipRun(const std::uint32_t* header, DisplayBlock* block) const;

  // Block of a 1-based block number (as entity headers store it), or nullptr.
  DisplayBlock* BlockAt(std::uint32_t number) const {
    return number >= 1 && number <= m_blockTable.size() ? m_blockTable[number - 1] : nullptr;
  }
  // The block that holds an entity header.
  DisplayBlock* BlockOfHeader(const std::uint32_t* header) const { return BlockAt(header[ENT_BLOCK]); }
  // The next header of the chain after `header`, or nullptr.
  std::uint32_t* NextHeader(const std::uint32_t* header) const {
    return HeaderAt(header[ENT_NEXTBLOCK], header[ENT_NEXT]);
  }
  // The start of the header chain, or nullptr.
  std::uint32_t* FirstHeader() const { return m_pFirstHeader; }
  DisplayBlock* FirstBlock() const { return m_pFirstBlock; }
  DisplayBlock* LastBlock() const { return m_pLastBlock; }
  std::int32_t BlockCount() const { return m_nBlocks; }
  // A list left without a block by a failed allocation refuses recording, redraw and search.
  bool HasBlock() const { return m_pLastBlock != nullptr; }

  // ---- Recording (recorder.cpp) ----
  void SetColor(std::int16_t iColor);
  // False when a block is needed and cannot be taken (out of memory).
  bool SetEntityID(std::int32_t nID, std::int16_t iLayer);
  bool DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  // DrawLine of each point and the next, in turn (the same records); false at the first
  // that fails.
  bool DrawPolyline(const std::int32_t* xs, const std::int32_t* ys, std::size_t n);
  void WriteEntityHeader(std::int32_t nID, std::int16_t iLayer);

  // ---- Selection set and entity flags (selectionSet.cpp) ----
  void ClearEntityHash();
  // False when a node cannot be allocated; the hash is then unchanged.
  bool AddEntityHash(std::int32_t nID) { return AddEntityHashAll(&nID, 1); }
  // AddEntityHash of each id in turn; false at the first that fails (those before it
  // are added).
  bool AddEntityHashAll(const std::int32_t* ids, std::size_t count);
  void IterateHash(SearchFunc pSearchFunc, std::intptr_t pData) const;
  bool InHash(std::int32_t nID) const;
  // Makes InHash a plain read of the members' table, safe on several threads at once while
  // the hash is left alone. False when the table cannot be had (InHash then walks the hash).
  bool HashMembersReady() const { return m_hash.folded == m_hash.added || FoldMembers(); }
  void HiliteHash(bool bHilite);
  void EraseHash();
  void ToggleHiliteHash();
  void HiliteEntity(std::int32_t nID, bool bHilite);
  void EraseEntity(std::int32_t nID);

  // ---- Entity search (search.cpp) ----
  // False when the list has no block, or an entity found could not be added to the hash.
  bool EntityCrossBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      SearchFunc pSearchFunc, std::intptr_t pData, const std::uint8_t* pLayMap,
                      std::int16_t iLayMap);
  bool EntityWindow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    SearchFunc pSearchFunc, std::intptr_t pData, const std::uint8_t* pLayMap,
                    std::int16_t iLayMap);
  // Stores the id found, or 0, in *pVal. False (and *pVal 0) when the list has no block.
  bool EntitySearch(std::int32_t px, std::int32_t py, std::int32_t tol, SearchFunc pSearchFunc,
                    std::intptr_t pData, const std::uint8_t* pLayMap, std::int16_t iLayMap,
                    std::int32_t* pVal);

  // The layer map in force: the map, when iLayMap exceeds the highest layer given to
  // SetEntityID; nullptr when it is ignored.
  const std::uint8_t* LayerMapInForce(const std::uint8_t* pLayMap, std::int16_t iLayMap) const {
    return pLayMap != nullptr && iLayMap > m_iMaxLayer ? pLayMap : nullptr;
  }

  // The blocks from `from` on that an entity redraw of nID may draw from, in chain order:
  // those holding a header of the id or records of an erased run. False when the
  // indexes cannot serve (then every block from `from` on may draw).
  bool EntityBlocks(std::int32_t nID, const DisplayBlock* from, std::vector<DisplayBlock*>& out);
  // The same for a redraw of the entity hash, from the first block on: the blocks that
  // can give it anything to draw. False when the indexes cannot serve or the hash is so
  // large that walking every block is cheaper.
  bool HashBlocks(std::vector<DisplayBlock*>& out);
  // Finer: the standing headers of the hashed ids in record order, when no record stands
  // outside a standing run (after an erased header or before the first). False when the
  // indexes cannot tell.
  bool HashRuns(std::vector<std::uint32_t*>& out);
  // Every heap byte this list holds: its blocks, tables, indexes and hash.
  std::size_t HeapBytes() const;

  // ---- Redraw (redraw.cpp) ----
  // Each returns true on success; false, having drawn nothing, when the list has no
  // block, when div32 is not greater than 0, or (entity forms) when the entity has no
  // header that is not erased. A layer map of iLayMap bytes is used only when iLayMap
  // exceeds m_iMaxLayer; widths holds nWidths pen widths in list units by colour, and a
  // colour beyond them draws 0 wide.
  bool CompleteRedraw(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                      std::int32_t div32);
  bool UpdateRedraw(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                    std::int32_t div32);
  bool EntityRedraw(std::int32_t nID, gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx,
                    std::int32_t orgy, std::int32_t div32, bool bRubout);
  bool HashRedraw(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                  std::int32_t div32, bool bRubout);
  bool StartDynRedraw(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                      std::int32_t div32, std::int32_t px, std::int32_t py);
  bool ContDynRedraw(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                     std::int32_t div32, std::int32_t px, std::int32_t py);
  bool EraseDynRedraw(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                      std::int32_t div32, std::int32_t px, std::int32_t py);
  bool StartDynRedrawSR(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                        std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox,
                        std::int32_t oy, double scal, double ang);
  bool ContDynRedrawSR(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                       std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox,
                       std::int32_t oy, double scal, double ang);
  bool EraseDynRedrawSR(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                        std::int32_t div32, std::int32_t px, std::int32_t py, std::int32_t ox,
                        std::int32_t oy, double scal, double ang);
  bool PlotRedraw(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                  std::int32_t div32);
  bool LayerRedraw(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                   std::int32_t div32, const std::uint8_t* pLayMap, std::int16_t iLayMap);
  bool LayerUpdateRedraw(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                         std::int32_t div32, const std::uint8_t* pLayMap, std::int16_t iLayMap);
  bool LayerRedrawWidth(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                        std::int32_t div32, const std::uint8_t* pLayMap, std::int16_t iLayMap,
                        const std::int32_t* widths, std::int32_t nWidths);
  bool LayerUpdateRedrawWidth(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx,
                              std::int32_t orgy, std::int32_t div32, const std::uint8_t* pLayMap,
                              std::int16_t iLayMap, const std::int32_t* widths,
                              std::int32_t nWidths);
  bool EntityRedrawWidth(std::int32_t nID, gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx,
                         std::int32_t orgy, std::int32_t div32, bool bRubout,
                         const std::int32_t* widths, std::int32_t nWidths);
  bool HashRedrawWidth(gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                       std::int32_t div32, bool bRubout, const std::int32_t* widths,
                       std::int32_t nWidths);
  // Where the next record goes: the block number in the high half, the word offset in it
  // in the low half (0 for a list without a block).
  std::int64_t EndPlace() const;
  // Draws in copy mode every record written since `place` (an EndPlace taken while no
  // record was open, so that what follows begins with a header or colour) as
  // HashRedrawWidth draws them when their entities are the hash. False, having drawn
  // nothing, for a place that is no record boundary of the list, or as the others.
  bool RedrawSince(std::int64_t place, gdi::HDC hDC, const gdi::RECT* rcDraw, std::int32_t orgx,
                   std::int32_t orgy, std::int32_t div32, const std::int32_t* widths,
                   std::int32_t nWidths);
  // ---- end of Redraw ----

  // ---- Export (export.cpp) ----
  bool Export(IDisplayListExport* pExport, const gdi::RECT* rcDraw, std::int32_t orgx,
              std::int32_t orgy, std::int32_t div32);
  // ---- end of Export ----

  // Recorder and store state, read by tests and the redraw.
  std::int16_t m_iColor = 7;
  std::int32_t m_nID = 0;
  std::int16_t m_iLayer = 0;
  std::int16_t m_iMaxLayer = 0;
  gdi::POINT m_ptLast{};
  bool m_bHaveLast = false;
  std::array<gdi::HPEN, 128> m_hPens{};
  // A colour past the pens was given since the last Clear: its records draw with the pen
  // in force, which depends on every record drawn before them.
  bool m_bPenInForce = false;
  EntityHash m_hash;
  std::uint32_t* m_pOpen = nullptr;
  std::uint32_t* m_pTailHeader = nullptr;
  DisplayBlock* m_pFirstBlock = nullptr;
  DisplayBlock* m_pLastBlock = nullptr;
  std::int32_t m_nBlocks = 0;
  std::uint32_t* m_pFoundHeader = nullptr;
  DisplayBlock* m_pUpdateBlock = nullptr;
  DisplayBlock* m_pDynMark = nullptr;
  std::int16_t m_iState = ST_EMPTY;
  // Searches, flag walks and entity redraws go through the indexes; false walks every
  // block (the plain walks the indexed forms are checked against).
  bool m_bIndexed = true;

 private:
  void FreeBlocks();
  void FreeHashNodes();
  // Flags a header that is not erased; an erase is noted in the run index.
  void FlagHeader(std::uint32_t* h, std::uint32_t set, std::uint32_t clear, std::uint32_t toggle);
  std::uint32_t* HeaderAt(std::uint32_t blockNumber, std::uint32_t offset) const {
    DisplayBlock* b = BlockAt(blockNumber);
    return b != nullptr && offset < DisplayBlock::kWords ? b->data + offset : nullptr;
  }
  // Recorder operations.
  bool OpNew(std::uint32_t type, int count, std::int32_t x1, std::int32_t y1, std::int32_t x2,
             std::int32_t y2);
  void OpSplit(std::uint32_t type, int count, std::int32_t x2, std::int32_t y2);
  // After a recorded line: closes a full record, or takes a block when the room kept is
  // gone. False when that block cannot be taken.
  bool CloseIfFull();
  // The polyline going on from point k - 1: appends the points that join and have length
  // to the open record. Returns where it stopped; ok false when a block was needed and
  // could not be taken.
  std::size_t AppendToPolyline(const std::int32_t* xs, const std::int32_t* ys, std::size_t k, std::size_t n,
                               bool& ok);
  // Entity flagging.
  void FlagHashRuns(std::uint32_t set, std::uint32_t clear, std::uint32_t toggle);
  bool FoldMembers() const;
  void FlagEntityRuns(std::int32_t nID, std::uint32_t set, std::uint32_t clear);
  std::uint32_t* SkipRunIn(const std::uint32_t* h, DisplayBlock* b) const;
  // The ids the hash holds, each once, ascending.
  std::vector<std::int32_t> HashIds() const;
  // The blocks from `from` on holding a header of one of the ids or records of an erased run.
  bool BlocksOf(const std::vector<std::int32_t>& ids, const DisplayBlock* from, std::vector<DisplayBlock*>& out);
  bool BoxSearch(bool window, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 SearchFunc pSearchFunc, std::intptr_t pData, const std::uint8_t* pLayMap,
                 std::int16_t iLayMap);
  // Plain walks over every block: the searches with a client callback on windows, the
  // flag walk of large selections, and lists too long for the indexes.
  bool CrossBoxWalk(const ClipRect& box, SearchFunc pSearchFunc, std::intptr_t pData,
                    const std::uint8_t* map, std::int16_t iLayMap);
  bool WindowWalk(const ClipRect& box, SearchFunc pSearchFunc, std::intptr_t pData,
                  const std::uint8_t* map, std::int16_t iLayMap);
  std::int32_t SearchWalk(std::int32_t px, std::int32_t py, std::int32_t tol, SearchFunc pSearchFunc,
                          std::intptr_t pData, const std::uint8_t* map, std::int16_t iLayMap);
  // The same through the indexes; false when they cannot serve (no memory, a list too
  // long): the caller walks instead, having changed nothing.
  bool CrossBoxIndexed(const ClipRect& box, SearchFunc pSearchFunc, std::intptr_t pData,
                       const std::uint8_t* map, std::int16_t iLayMap, bool& added);
  bool WindowIndexed(const ClipRect& box, const std::uint8_t* map, std::int16_t iLayMap, bool& added);
  bool SearchIndexed(std::int32_t px, std::int32_t py, std::int32_t tol, SearchFunc pSearchFunc,
                     std::intptr_t pData, const std::uint8_t* map, std::int16_t iLayMap, std::int32_t& found);
  bool FlagHashIndexed(std::uint32_t set, std::uint32_t clear, std::uint32_t toggle);
  // The hash holds too many ids for the indexed walks to pay.
  bool LargeHash() const;

  // ---- Indexes (runIndex.cpp) ----
  // Takes every header of the chain but the last into the indexes; false when memory
  // runs out or the list is too long for them.
  bool ExtendIndexes();
  void ClearIndexes();
  void DropIndexes();
  // The runs whose box may meet the box, in record order (the last header's run
  // always); with markInside, those known to lie wholly in it carry kRefInside. False
  // when the indexes cannot serve.
  bool RunsNear(std::int64_t xmin, std::int64_t ymin, std::int64_t xmax, std::int64_t ymax,
                std::vector<Candidate>& out, bool markInside = false);
  // Keeps the run index's erased mark in step with a header just erased.
  void NoteErased(const std::uint32_t* h);
  // Every header of an id that is not erased (the last header of the chain too when it
  // carries the id), in no set order. False when the indexes cannot serve.
  bool HeadersOf(std::int32_t nID, std::vector<std::uint32_t*>& out);
  std::uint32_t* FirstLiveIndexed(std::int32_t nID);
  std::uint32_t* HeaderOfRef(std::uint32_t ref) const {
    return BlockAt(RefBlock(ref))->data + RefOffset(ref);
  }
  std::uint32_t RefOf(const std::uint32_t* h, bool mark, bool markNext = false) const {
    return MakeRef(h[ENT_BLOCK], BlockOfHeader(h)->Offset(h), mark, markNext);
  }
  // Whether the header after h in the chain carries h's id.
  bool SameIdNext(const std::uint32_t* h) const {
    const std::uint32_t* next = NextHeader(h);
    return next != nullptr && EntityId(next) == EntityId(h);
  }
  // Where the run of header h ends: SkipRun in h's own block, read from h alone.
  std::uint32_t* RunEnd(const std::uint32_t* h) const {
    DisplayBlock* b = BlockAt(h[ENT_BLOCK]);
    return h[ENT_NEXTBLOCK] == h[ENT_BLOCK] ? b->data + h[ENT_NEXT] : b->pFill;
  }
  // The header before h in the chain, or nullptr.
  std::uint32_t* PrevHeader(const std::uint32_t* h) const;
  RunBox BoxOfRun(const std::uint32_t* h) const;
  bool BuildGrid();
  void NoteNewRecord();

  // Beside the chain: the blocks by number, and the start of the header chain.
  std::vector<DisplayBlock*> m_blockTable;
  std::uint32_t* m_pFirstHeader = nullptr;
  RunIndexes m_indexes;
};

}  // namespace vyntra
