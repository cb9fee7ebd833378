// The block chain: taking blocks, reserving words, entity lookup, Clear and Reset.
#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "displaylist/ListEngine.h"

namespace vyntra {

namespace {

AllocGate g_allocGate = nullptr;

// Freed blocks are kept for reuse by the lists of the same thread, up to a limit: the
// canvas makes and drops a list on every mouse move, and fresh memory costs a page fault
// per page on first touch.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kPooledBlocks = 0;  // the sanitizer sees every freed block
#else
constexpr std::size_t kPooledBlocks = 4096;
#endif
thread_local bool t_poolGone = false;  // the pool of this thread has been destroyed

struct BlockPool {
  std::vector<DisplayBlock*> blocks;
  ~BlockPool() {
    for (DisplayBlock* b : blocks) delete b;
    t_poolGone = true;
  }
};

BlockPool* Pool() {
  if (t_poolGone) return nullptr;
  thread_local BlockPool pool;
  return &pool;
}

DisplayBlock* NewBlock() {
  BlockPool* pool = Pool();
  if (pool != nullptr && !pool->blocks.empty()) {
    DisplayBlock* b = pool->blocks.back();
    pool->blocks.pop_back();
    return new (b) DisplayBlock;  // fields as a new block's
  }
  return new (std::nothrow) DisplayBlock;
}

void FreeBlock(DisplayBlock* b) {
  BlockPool* pool = Pool();
  if (pool != nullptr && pool->blocks.size() < kPooledBlocks) {
    try {
      pool->blocks.push_back(b);
      return;
    } catch (const std::bad_alloc&) {
    }
  }
  delete b;
}

}  // namespace

void SetAllocGate(AllocGate gate) { g_allocGate = gate; }

bool AllocAllowed() { return g_allocGate == nullptr || g_allocGate(); }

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
    DisplayBlock* next = b->pNext;
    FreeBlock(b);
    b = next;
  }
  m_pFirstBlock = m_pLastBlock = nullptr;
  m_blockTable.clear();
  m_runBoxes.clear();
  m_pFirstHeader = nullptr;
  ClearIndex();
}

void ListEngine::Clear() {
  FreeBlocks();
  Reset();
  ClearEntityHash();
  TakeBlock();
}

std::int32_t ListEngine::Size() const {
  const std::int64_t bytes = std::int64_t(m_nBlocks) * DisplayBlock::kBytes;
  return static_cast<std::int32_t>(std::min<std::int64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
}

void ListEngine::SetUpdateStart() { m_pUpdateBlock = m_pLastBlock; }

bool ListEngine::TakeBlock() {
  if (!AllocAllowed()) return false;
  DisplayBlock* block = NewBlock();
  if (block == nullptr) return false;
  try {
    m_blockTable.push_back(block);
  } catch (const std::bad_alloc&) {
    FreeBlock(block);
    return false;
  }
  ++m_nBlocks;
  block->nNumber = static_cast<std::uint32_t>(m_blockTable.size());
  if (m_pFirstBlock == nullptr)
    m_pFirstBlock = block;
  else
    m_pLastBlock->pNext = block;
  m_pLastBlock = block;
  return true;
}

std::uint32_t* ListEngine::Reserve(int n) {
  std::uint32_t* p = m_pLastBlock->pFill;
  if (n > 0) {
    m_pLastBlock->pFill += n;
    m_pLastBlock->nBytesLeft = static_cast<std::int16_t>(m_pLastBlock->nBytesLeft - 4 * n);
  }
  return p;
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

std::uint32_t* ListEngine::HeaderAt(std::uint32_t blockNumber, std::uint32_t offset) const {
  DisplayBlock* b = BlockAt(blockNumber);
  return b != nullptr && offset < DisplayBlock::kWords ? b->data + offset : nullptr;
}

std::uint32_t* ListEngine::NextHeader(const std::uint32_t* header) const {
  return HeaderAt(header[ENT_NEXTBLOCK], header[ENT_NEXT]);
}

std::uint32_t* ListEngine::SkipRun(const std::uint32_t* header, DisplayBlock* block) const {
  if (header[ENT_NEXTBLOCK] == block->nNumber) return block->data + header[ENT_NEXT];
  return block->pFill;
}

// ---- Entity lookup ----
// Every header but the chain's last is indexed by id, lazily, on the first lookup that
// needs it: recording stays free of the index's cost.

void ListEngine::ClearIndex() {
  m_index.clear();
  m_indexById.Clear();
  m_pIndexedHeader = nullptr;
}

bool ListEngine::ExtendIndex() {
  try {
    std::uint32_t* h = m_pIndexedHeader != nullptr ? NextHeader(m_pIndexedHeader) : m_pFirstHeader;
    for (; h != nullptr && h != m_pTailHeader; h = NextHeader(h)) {
      m_index.push_back({h[ENT_BLOCK], BlockOfHeader(h)->Offset(h), 0});
      IdChain* chain = nullptr;
      try {
        chain = &m_indexById[EntityId(h)];
      } catch (const std::bad_alloc&) {
        m_index.pop_back();
        throw;
      }
      const auto entry = static_cast<std::uint32_t>(m_index.size());
      if (chain->last != 0) m_index[chain->last - 1].next = entry;
      // A chain whose start has moved past every entry (all erased) starts again here.
      if (chain->first == 0) chain->first = entry;
      chain->last = entry;
      m_pIndexedHeader = h;
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::uint32_t* ListEngine::FindIndexed(std::int32_t nID) {
  IdChain* chain = m_indexById.Find(nID);
  if (chain == nullptr) return nullptr;
  // Erased headers stay erased: the chain's start moves past them for good.
  while (chain->first != 0) {
    const IndexEntry& e = m_index[chain->first - 1];
    std::uint32_t* h = HeaderAt(e.block, e.offset);
    if (!RecErased(h[0])) return h;
    chain->first = e.next;
  }
  return nullptr;
}

std::uint32_t* ListEngine::LookupEntity(std::int32_t nID) {
  if (m_pFoundHeader != nullptr && EntityId(m_pFoundHeader) == nID && !RecErased(m_pFoundHeader[0]))
    return m_pFoundHeader;
  std::uint32_t* found = nullptr;
  if (ExtendIndex()) {
    found = FindIndexed(nID);
  } else {
    // No memory for the index: walk the chain it covers.
    for (std::uint32_t* h = m_pFirstHeader; h != nullptr && h != m_pTailHeader; h = NextHeader(h))
      if (EntityId(h) == nID && !RecErased(h[0])) {
        found = h;
        break;
      }
  }
  if (found == nullptr && m_pTailHeader != nullptr && EntityId(m_pTailHeader) == nID &&
      !RecErased(m_pTailHeader[0]))
    found = m_pTailHeader;
  if (found != nullptr) m_pFoundHeader = found;
  return found;
}

}  // namespace vyntra
