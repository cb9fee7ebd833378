// The entity hash (selection set) and the highlight and erase flags of entity records.
#include <algorithm>
#include <new>
#include <vector>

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
  m_hash.members.Clear();
  m_hash.folded = m_hash.added = 0;
}

void ListEngine::ClearEntityHash() { FreeHashNodes(); }

bool ListEngine::AddEntityHashAll(const std::int32_t* ids, std::size_t count) {
  std::size_t added = 0;  // counted here: one counter in memory would chain every add
  bool ok = true;
  for (std::size_t i = 0; i < count; ++i) {
    const int b = EntityHash::Bucket(ids[i]);
    HashNode* n = m_hash.tail[b];
    if (n == nullptr || n->nCount == HashNode::kIds) {
      if (!AllocAllowed() || (n = new (std::nothrow) HashNode) == nullptr) {
        ok = false;
        break;
      }
      (m_hash.tail[b] == nullptr ? m_hash.head[b] : m_hash.tail[b]->pNext) = n;
      m_hash.tail[b] = n;
    }
    n->ids[n->nCount++] = ids[i];
    ++added;
  }
  m_hash.added += added;
  return ok;
}

bool ListEngine::FoldMembers() const {
  try {
    m_hash.members.Clear();
    m_hash.members.Reserve(m_hash.added);
    for (int b = 0; b < EntityHash::kBuckets; ++b)
      for (const HashNode* n = m_hash.head[b]; n != nullptr; n = n->pNext)
        for (int i = 0; i < n->nCount; ++i) m_hash.members[n->ids[i]] = 1;
    m_hash.folded = m_hash.added;
    return true;
  } catch (const std::bad_alloc&) {
    m_hash.members.Clear();
    m_hash.folded = 0;
    return false;
  }
}

bool ListEngine::InHash(std::int32_t nID) const {
  if (m_hash.folded == m_hash.added || FoldMembers()) return m_hash.members.Find(nID) != nullptr;
  for (const HashNode* n = m_hash.head[EntityHash::Bucket(nID)]; n != nullptr; n = n->pNext)
    for (int i = 0; i < n->nCount; ++i)
      if (n->ids[i] == nID) return true;
  return false;
}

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

void ListEngine::FlagHeader(std::uint32_t* h, std::uint32_t set, std::uint32_t clear, std::uint32_t toggle) {
  Flag(*h, set, clear, toggle);
  if ((set & REC_ERASED) != 0) NoteErased(h);
}

void ListEngine::FlagHashRuns(std::uint32_t set, std::uint32_t clear, std::uint32_t toggle) {
  if (m_bIndexed && FlagHashIndexed(set, clear, toggle)) return;
  for (DisplayBlock* b = m_pFirstBlock; b != nullptr; b = b->pNext) {
    std::uint32_t* p = b->pData;
    while (p < b->pFill) {
      const std::uint32_t h = *p;
      if (RecErased(h)) {
        p += RecWords(h);
      } else if (RecType(h) == REC_ENTITY && !InHash(EntityId(p))) {
        p = SkipRun(p, b);
      } else {
        if (RecType(h) == REC_ENTITY)
          FlagHeader(p, set, clear, toggle);
        else
          Flag(*p, set, clear, toggle);
        p += RecWords(h);
      }
    }
  }
}

// The walk above flags, each once: the runs of hashed ids whose header is not erased
// (header and records), the records after an erased header, and the records before the
// first header. The index of headers by id and the note of loose records name them
// all, so a small selection costs its own runs only. Each record's flag depends on
// that record alone, so the order does not matter.
bool ListEngine::FlagHashIndexed(std::uint32_t set, std::uint32_t clear, std::uint32_t toggle) {
  if (LargeHash() || !ExtendIndexes() || m_indexes.loose.lost) return false;
  std::vector<std::uint32_t*> runs;
  try {
    std::vector<std::uint32_t*> ofId;
    for (std::int32_t id : HashIds()) {
      if (!HeadersOf(id, ofId)) return false;
      runs.insert(runs.end(), ofId.begin(), ofId.end());
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto flagRecords = [&](std::uint32_t* p, const std::uint32_t* end) {
    for (; p < end; p += RecWords(*p))
      if (!RecErased(*p)) Flag(*p, set, clear, toggle);
  };
  if (m_indexes.loose.prefix && m_pFirstBlock != nullptr) {
    DisplayBlock* b = m_pFirstBlock;
    const std::uint32_t* end = m_pFirstHeader != nullptr && m_pFirstHeader[ENT_BLOCK] == b->nNumber ? m_pFirstHeader : b->pFill;
    flagRecords(b->pData, end);
  }
  for (std::uint32_t* h : m_indexes.loose.runs) flagRecords(h + RecWords(*h), SkipRun(h, BlockOfHeader(h)));
  for (std::uint32_t* h : runs) {
    if (RecErased(*h)) continue;  // its records, if any stand, are loose ones above
    FlagHeader(h, set, clear, toggle);
    flagRecords(h + RecWords(*h), SkipRun(h, BlockOfHeader(h)));
  }
  return true;
}

// A large selection reaches most blocks anyway: walking them is cheaper. Told from the
// headers written (all but the last are what the indexes would take in), so that the
// indexes are not brought up to date for a walk that does not use them.
bool ListEngine::LargeHash() const {
  const std::size_t indexable = m_indexes.written - (m_pTailHeader != nullptr ? 1 : 0);
  return m_hash.added * 16 > indexable + 64;
}

// The ids held, each once (an id may have been added more than once).
std::vector<std::int32_t> ListEngine::HashIds() const {
  std::vector<std::int32_t> ids;
  for (int b = 0; b < EntityHash::kBuckets; ++b)
    for (const HashNode* n = m_hash.head[b]; n != nullptr; n = n->pNext) ids.insert(ids.end(), n->ids, n->ids + n->nCount);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

bool ListEngine::EntityBlocks(std::int32_t nID, const DisplayBlock* from, std::vector<DisplayBlock*>& out) {
  return BlocksOf({nID}, from, out);
}

// The walk of a hash redraw draws from the blocks holding a run of a hashed id, the
// records after an erased header and those before the first header (in the first block).
bool ListEngine::HashBlocks(std::vector<DisplayBlock*>& out) {
  out.clear();
  if (!m_bIndexed || m_pFirstBlock == nullptr || LargeHash() || !ExtendIndexes()) return false;
  try {
    return BlocksOf(HashIds(), m_pFirstBlock, out);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool ListEngine::HashRuns(std::vector<std::uint32_t*>& out) {
  out.clear();
  if (!m_bIndexed || m_pFirstBlock == nullptr || LargeHash() || !ExtendIndexes()) return false;
  const LooseRecords& loose = m_indexes.loose;
  if (loose.lost || loose.prefix || !loose.runs.empty()) return false;
  try {
    std::vector<std::uint32_t*> ofId;
    for (std::int32_t id : HashIds()) {
      if (!HeadersOf(id, ofId)) return false;
      for (std::uint32_t* h : ofId)
        if (!RecErased(*h)) out.push_back(h);
    }
    // Record order: by block number, then by place in the block.
    std::sort(out.begin(), out.end(), [](const std::uint32_t* a, const std::uint32_t* b) {
      return a[ENT_BLOCK] != b[ENT_BLOCK] ? a[ENT_BLOCK] < b[ENT_BLOCK] : a < b;
    });
    return true;
  } catch (const std::bad_alloc&) {
    out.clear();
    return false;
  }
}

bool ListEngine::BlocksOf(const std::vector<std::int32_t>& ids, const DisplayBlock* from,
                          std::vector<DisplayBlock*>& out) {
  out.clear();
  if (!m_bIndexed || m_indexes.loose.lost) return false;
  try {
    std::vector<std::uint32_t*> headers, ofId;
    for (std::int32_t id : ids) {
      if (!HeadersOf(id, ofId)) return false;
      headers.insert(headers.end(), ofId.begin(), ofId.end());
    }
    std::vector<std::uint32_t> numbers{from->nNumber};
    for (const std::uint32_t* h : headers)
      if (h[ENT_BLOCK] > from->nNumber) numbers.push_back(h[ENT_BLOCK]);
    for (const std::uint32_t* h : m_indexes.loose.runs)
      if (h[ENT_BLOCK] > from->nNumber) numbers.push_back(h[ENT_BLOCK]);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (std::uint32_t n : numbers) out.push_back(BlockAt(n));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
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
    if (!RecErased(*h)) FlagHeader(h, set, clear, 0);
    std::uint32_t* p = h + RecWords(*h);
    for (; p < b->pFill && RecType(*p) != REC_ENTITY; p += RecWords(*p))
      if (!RecErased(*p)) Flag(*p, set, clear, 0);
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
