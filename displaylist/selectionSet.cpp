// The entity hash (selection set) and the highlight and erase flags of entity records.
#include <new>

#include "displaylist/ListEngine.h"

namespace vyntra {

void ListEngine::FreeHashNodes() {
  for (int b = 0; b < EntityHash::kBuckets; ++b) {
    for (HashNode* n = m_hash.head[b]; n != nullptr;) {
      HashNode* next = n->pNext;
      delete n;
      n = next;
    }
    m_hash.head[b] = m_hash.tail[b] = nullptr;
  }
  m_hash.counts.Clear();
}

void ListEngine::ClearEntityHash() { FreeHashNodes(); }

bool ListEngine::AddEntityHash(std::int32_t nID) {
  const int b = EntityHash::Bucket(nID);
  HashNode* n = m_hash.tail[b];
  try {
    m_hash.counts.Reserve(m_hash.counts.size() + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (n == nullptr || n->nCount == HashNode::kIds) {
    if (!AllocAllowed()) return false;
    auto* node = new (std::nothrow) HashNode;
    if (node == nullptr) return false;
    if (n == nullptr)
      m_hash.head[b] = node;
    else
      n->pNext = node;
    m_hash.tail[b] = n = node;
  }
  n->ids[n->nCount++] = nID;
  ++m_hash.counts[nID];  // room was made above: cannot allocate
  return true;
}

bool ListEngine::InHash(std::int32_t nID) const { return m_hash.counts.Find(nID) != nullptr; }

void ListEngine::IterateHash(SearchFunc pSearchFunc, std::intptr_t pData) const {
  if (pSearchFunc == nullptr) return;
  for (int b = 0; b < EntityHash::kBuckets; ++b)
    for (const HashNode* n = m_hash.head[b]; n != nullptr; n = n->pNext)
      for (int i = 0; i < n->nCount; ++i) pSearchFunc(pData, n->ids[i]);
}

namespace {
inline void Flag(std::uint32_t& h, std::uint32_t set, std::uint32_t clear, std::uint32_t toggle) {
  h = ((h | set) & ~clear) ^ toggle;
}
}  // namespace

void ListEngine::FlagHashRuns(std::uint32_t set, std::uint32_t clear, std::uint32_t toggle) {
  for (DisplayBlock* b = m_pFirstBlock; b != nullptr; b = b->pNext) {
    std::uint32_t* p = b->pData;
    while (p < b->pFill) {
      const std::uint32_t h = *p;
      if (RecErased(h)) {
        p += RecWords(h);
      } else if (RecType(h) == REC_ENTITY && !InHash(EntityId(p))) {
        p = SkipRun(p, b);
      } else {
        Flag(*p, set, clear, toggle);
        p += RecWords(h);
      }
    }
  }
}

void ListEngine::HiliteHash(bool bHilite) {
  FlagHashRuns(bHilite ? REC_HILITE : 0, bHilite ? 0 : REC_HILITE, 0);
}

void ListEngine::EraseHash() { FlagHashRuns(REC_ERASED, 0, 0); }

void ListEngine::ToggleHiliteHash() { FlagHashRuns(0, 0, REC_HILITE); }

void ListEngine::FlagEntityRuns(std::int32_t nID, std::uint32_t set, std::uint32_t clear) {
  std::uint32_t* h = LookupEntity(nID);
  while (h != nullptr) {
    DisplayBlock* b = BlockOfHeader(h);
    if (b == nullptr) return;
    std::uint32_t* p = h;
    do {
      if (!RecErased(*p)) Flag(*p, set, clear, 0);
      p += RecWords(*p);
    } while (p < b->pFill && RecType(*p) != REC_ENTITY);
    if (p < b->pFill) return;  // stopped at the next entity's header
    std::uint32_t* next = NextHeader(h);
    h = next != nullptr && EntityId(next) == nID ? next : nullptr;
  }
}

void ListEngine::HiliteEntity(std::int32_t nID, bool bHilite) {
  FlagEntityRuns(nID, bHilite ? REC_HILITE : 0, bHilite ? 0 : REC_HILITE);
}

void ListEngine::EraseEntity(std::int32_t nID) { FlagEntityRuns(nID, REC_ERASED, 0); }

}  // namespace vyntra
