// The block chain: taking blocks, reserving words, entity lookup, Clear and Reset.
#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "displaylist/ListEngine.h"
#include "displaylist/blockPool.h"

namespace vyntra {

namespace {

// Shared by all lists. Null means no gate is set, and AllocAllowed then lets the request through.
AllocGate g_allocGate = nullptr;

}  // namespace

void SetAllocGate(AllocGate gate) { g_allocGate = gate; }

bool AllocAllowed() { return g_allocGate == nullptr || g_allocGate(); }

// Reset comes first because TakeBlock reads m_pFirstBlock and m_pLastBlock to link the block in.
ListEngine::ListEngine() {
  Reset();
  TakeBlock();
}

ListEngine::~ListEngine() {
  FreeBlocks();
  FreeHashNodes();
}

void ListEngine::FreeBlocks() {
  for (DisplayBlock* b = m_pFirstBlock; b != nullptr;) {
    // Read before FreeBlock takes the block back.
    DisplayBlock* next = b->pNext;
    FreeBlock(b);
    b = next;
  }
  m_pFirstBlock = m_pLastBlock = nullptr;
  // The swap gives up the table's memory too; clear() would keep its capacity.
  std::vector<DisplayBlock*>().swap(m_blockTable);
  m_pFirstHeader = nullptr;
  ClearIndexes();
}

// FreeBlocks must run before Reset, which nulls m_pFirstBlock and would lose the chain still to be
// freed.
void ListEngine::Clear() {
  FreeBlocks();
  m_bPenInForce = false;
  Reset();
  ClearEntityHash();
  TakeBlock();
}

// Counts whole blocks, full or not. The 64-bit product lets a huge list report the 32-bit maximum,
// not a wrapped value.
std::int32_t ListEngine::Size() const {
  const std::int64_t bytes = std::int64_t(m_nBlocks) * DisplayBlock::kBytes;
  return static_cast<std::int32_t>(std::min<std::int64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
}

void ListEngine::SetUpdateStart() { m_pUpdateBlock = m_pLastBlock; }

bool ListEngine::TakeBlock() {
  if (!AllocAllowed()) return false;
  DisplayBlock* block = NewBlock();
  if (block == nullptr) return false;
  // The table entry comes before any link: if the table cannot grow, the block goes back and the
  // chain and count stay as they were.
  try {
    m_blockTable.push_back(block);
  } catch (const std::bad_alloc&) {
    FreeBlock(block);
    return false;
  }
  ++m_nBlocks;
  // Taken after the push, so numbers start at 1 and block n sits at m_blockTable[n - 1].
  block->nNumber = static_cast<std::uint32_t>(m_blockTable.size());
  if (m_pFirstBlock == nullptr)
    m_pFirstBlock = block;
  else
    m_pLastBlock->pNext = block;
  m_pLastBlock = block;
  return true;
}

void ListEngine::Reset() {
  m_iColor = 7;
  m_nID = 0;
  m_iLayer = 0;
  m_iMaxLayer = 0;
  m_ptLast = {};
  m_bHaveLast = false;
  m_pOpen = nullptr;
  m_pTailHeader = nullptr;
  m_pFirstBlock = nullptr;
  m_pLastBlock = nullptr;
  m_nBlocks = 0;
  m_pFoundHeader = nullptr;
  m_pUpdateBlock = nullptr;
  m_pDynMark = nullptr;
  m_iState = ST_EMPTY;
}

// Ends at the next header when that lies in this same block, otherwise at the block's fill point.
std::uint32_t* ListEngine::SkipRun(const std::uint32_t* header, DisplayBlock* block) const {
  if (header[ENT_NEXTBLOCK] == block->nNumber) return block->data + header[ENT_NEXT];
  return block->pFill;
}

// ---- Entity lookup ----
// Every header but the chain's last is indexed by id, on the first lookup that needs it:
// recording stays free of the index's cost.

std::uint32_t* ListEngine::LookupEntity(std::int32_t nID) {
  // The last hit is tried first, unless it has been erased since.
  if (m_pFoundHeader != nullptr && EntityId(m_pFoundHeader) == nID && !RecErased(m_pFoundHeader[0]))
    return m_pFoundHeader;
  std::uint32_t* found = nullptr;
  if (ExtendIndexes()) {
    found = FirstLiveIndexed(nID);
  } else {
    // No memory for the index: walk the chain it covers.
    for (std::uint32_t* h = m_pFirstHeader; h != nullptr && h != m_pTailHeader; h = NextHeader(h))
      if (EntityId(h) == nID && !RecErased(h[0])) {
        found = h;
        break;
      }
  }
  // The index leaves out the chain's last header, so that one is tested on its own.
  if (found == nullptr && m_pTailHeader != nullptr && EntityId(m_pTailHeader) == nID &&
      !RecErased(m_pTailHeader[0]))
    found = m_pTailHeader;
  if (found != nullptr) m_pFoundHeader = found;
  return found;
}

}  // namespace vyntra
