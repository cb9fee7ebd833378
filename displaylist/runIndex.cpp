// The indexes over entity runs: headers by id and runs by place, taken in lazily up to
// the last header but one, and the records that the flag walks reach whatever the
// selection holds.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "displaylist/ListEngine.h"
#include "displaylist/blockPool.h"

namespace vyntra {

namespace {

using IdEntry = IdIndex::Entry;

bool ByIdThenPlace(const IdEntry& a, const IdEntry& b) {
  return a.id != b.id ? a.id < b.id : RefPlace(a.ref) < RefPlace(b.ref);
}

template <class T>
void Release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

// Room for n more, asked for once, on huge pages when large; a vector that grows by few at
// a time grows by half its size, not by what each call asks.
template <class T>
void ReserveMore(std::vector<T>& v, std::size_t more) {
  if (v.size() + more <= v.capacity()) return;
  v.reserve(std::max(v.size() + more, v.capacity() + v.capacity() / 2));
  AdviseHugePages(v.data(), v.capacity() * sizeof(T));
}

template <class T>
std::vector<T> Sized(std::size_t n) {
  std::vector<T> v;
  ReserveMore(v, n);
  v.resize(n);
  return v;
}

// Merges two sorted levels into one of exactly their size.
std::vector<IdEntry> Merged(const std::vector<IdEntry>& a, const std::vector<IdEntry>& b) {
  std::vector<IdEntry> out = Sized<IdEntry>(a.size() + b.size());
  std::merge(a.begin(), a.end(), b.begin(), b.end(), out.begin(), ByIdThenPlace);
  return out;
}


// The entries of an id in one sorted level.
std::pair<IdEntry*, IdEntry*> RangeOf(std::vector<IdEntry>& level, std::int32_t nID) {
  auto lo = std::lower_bound(level.begin(), level.end(), nID,
                             [](const IdEntry& e, std::int32_t id) { return e.id < id; });
  auto hi = lo;
  while (hi != level.end() && hi->id == nID) ++hi;
  return {level.data() + (lo - level.begin()), level.data() + (hi - level.begin())};
}

constexpr std::size_t kGridFrom = 512;  // runs before a grid is worth making

// The level of a run's box in levels whose finest cell side is c0.
std::size_t LevelFor(std::int64_t c0, const RunBox& b) {
  const std::int64_t size = std::max<std::int64_t>(std::int64_t(b.maxX) - b.minX, std::int64_t(b.maxY) - b.minY);
  std::size_t level = 0;
  for (std::int64_t c = c0; c < size; c *= 2) ++level;
  return level;
}

}  // namespace

void SortRefs(std::vector<Candidate>& refs, std::vector<Candidate>& scratch) {
  auto place = [](Candidate c) { return RefPlace(CandRef(c)); };
  if (refs.size() < 256) {
    std::sort(refs.begin(), refs.end(), [&](Candidate a, Candidate b) { return place(a) < place(b); });
    return;
  }
  // Least significant digit first, over the bits the places use, in as few passes of at
  // most 13 bits as they need (a short list of blocks takes two); one read counts for
  // every pass.
  std::uint32_t all = 0;
  for (Candidate c : refs) all |= place(c);
  const int bits = std::max(1, 32 - __builtin_clz(all | 1u));
  const int passes = (bits + 12) / 13, digit = (bits + passes - 1) / passes;
  const std::uint32_t mask = (1u << digit) - 1;
  thread_local std::array<std::array<std::uint32_t, (1u << 13) + 1>, 3> counts;
  for (int k = 0; k < passes; ++k) std::fill(counts[k].begin(), counts[k].begin() + mask + 2, 0u);
  for (Candidate c : refs)
    for (int k = 0; k < passes; ++k) ++counts[k][((place(c) >> (k * digit)) & mask) + 1];
  scratch.resize(refs.size());
  for (int k = 0; k < passes; ++k) {
    std::uint32_t* count = counts[k].data();
    const int shift = k * digit;
    if (count[((place(refs[0]) >> shift) & mask) + 1] == refs.size()) continue;  // a digit all share
    for (std::uint32_t i = 0; i <= mask; ++i) count[i + 1] += count[i];
    for (Candidate c : refs) scratch[count[(place(c) >> shift) & mask]++] = c;
    refs.swap(scratch);
  }
}

void ListEngine::ClearIndexes() { m_indexes = RunIndexes{}; }

// After running out of memory: the indexes are made again from nothing on the next
// call; the note of loose records stays.
void ListEngine::DropIndexes() {
  m_indexes.ids = IdIndex{};
  m_indexes.space = SpatialIndex{};
  m_indexes.frontier = nullptr;
  m_indexes.headers = 0;
}

RunBox ListEngine::BoxOfRun(const std::uint32_t* h) const {
  RunBox box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  const DisplayBlock* b = BlockOfHeader(h);
  const std::uint32_t* end = SkipRun(h, const_cast<DisplayBlock*>(b));
  for (const std::uint32_t* p = h + RecWords(*h); p < end; p += RecWords(*p)) {
    const std::uint32_t n = RecCount(*p);
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::int32_t x = Coord(p[1 + 2 * i]), y = Coord(p[2 + 2 * i]);
      box.minX = std::min(box.minX, x);
      box.maxX = std::max(box.maxX, x);
      box.minY = std::min(box.minY, y);
      box.maxY = std::max(box.maxY, y);
    }
  }
  return box;
}

std::uint32_t* ListEngine::PrevHeader(const std::uint32_t* h) const {
  if (m_pFirstHeader == nullptr || h == m_pFirstHeader) return nullptr;
  const std::uint32_t firstBlock = m_pFirstHeader[ENT_BLOCK];
  // The header before h is in h's block, or ends the nearest earlier block with one.
  for (std::uint32_t n = h[ENT_BLOCK]; n >= firstBlock && n >= 1; --n) {
    const DisplayBlock* c = BlockAt(n);
    if (c == nullptr) return nullptr;
    std::uint32_t* q = n == firstBlock ? m_pFirstHeader : c->pData;
    if (q >= c->pFill || RecType(*q) != REC_ENTITY || q == h) continue;
    for (std::uint32_t* next = NextHeader(q); next != h; next = NextHeader(q)) {
      if (next == nullptr) return nullptr;
      q = next;
    }
    return q;
  }
  return nullptr;
}

bool ListEngine::ExtendIndexes() {
  if (m_nBlocks > static_cast<std::int32_t>(kMaxRefBlock)) return false;
  RunIndexes& ix = m_indexes;
  try {
    // Every header written but the last is taken in now.
    const std::size_t coming = ix.written - ix.headers - (m_pTailHeader != nullptr ? 1 : 0);
    if (coming > 0) {
      ReserveMore(ix.ids.fresh, coming);
      ReserveMore(ix.space.pending, coming);
    }
    std::uint32_t* h = ix.frontier != nullptr ? NextHeader(ix.frontier) : m_pFirstHeader;
    for (; h != nullptr && h != m_pTailHeader; h = NextHeader(h)) {
      const bool sameAsBefore = ix.frontier != nullptr && EntityId(ix.frontier) == EntityId(h);
      ix.ids.fresh.push_back({EntityId(h), RefOf(h, false)});
      const RunBox box = BoxOfRun(h);
      if (!box.Empty()) {
        try {
          ix.space.pending.push_back({RefOf(h, sameAsBefore, SameIdNext(h)), box});
        } catch (const std::bad_alloc&) {
          ix.ids.fresh.pop_back();
          throw;
        }
      }
      ix.frontier = h;
      ++ix.headers;
    }
    IdIndex& ids = ix.ids;
    if (ids.fresh.size() >= IdIndex::kFresh) {
      std::sort(ids.fresh.begin(), ids.fresh.end(), ByIdThenPlace);
      if (ids.big.empty() && ids.mid.empty()) {
        ids.big.swap(ids.fresh);
        ids.big.shrink_to_fit();
      } else if (ids.fresh.size() * 8 >= ids.big.size()) {
        std::vector<IdEntry> all = Merged(Merged(ids.big, ids.mid), ids.fresh);
        ids.big.swap(all);
        Release(ids.mid);
      } else {
        std::vector<IdEntry> mid = Merged(ids.mid, ids.fresh);
        ids.mid.swap(mid);
        if (ids.mid.size() * 8 >= ids.big.size()) {
          std::vector<IdEntry> all = Merged(ids.big, ids.mid);
          ids.big.swap(all);
          Release(ids.mid);
        }
      }
      Release(ids.fresh);
    }
    // Runs by place: a grid once there are enough runs, made again when the runs taken in
    // since outgrow a thirty-second of it.
    SpatialIndex& sp = ix.space;
    if ((!sp.built && sp.pending.size() >= kGridFrom) ||
        (sp.built && sp.pending.size() > std::max<std::size_t>(4096, sp.gridRuns / 32)))
      BuildGrid();
    return true;
  } catch (const std::bad_alloc&) {
    DropIndexes();
    return false;
  }
}

// ---- Headers by id ----

bool ListEngine::HeadersOf(std::int32_t nID, std::vector<std::uint32_t*>& out) {
  out.clear();
  if (!ExtendIndexes()) return false;
  try {
    IdIndex& ids = m_indexes.ids;
    // An id recorded and erased again and again (undo and redo) gathers erased headers:
    // each is read once, then known by its mark.
    const auto take = [&](IdEntry& e) {
      if (RefMark(e.ref)) return;
      std::uint32_t* h = HeaderOfRef(e.ref);
      if (RecErased(*h))
        e.ref |= 1u;
      else
        out.push_back(h);
    };
    for (std::vector<IdEntry>* level : {&ids.big, &ids.mid}) {
      auto [lo, hi] = RangeOf(*level, nID);
      for (IdEntry* e = lo; e != hi; ++e) take(*e);
    }
    for (IdEntry& e : ids.fresh)
      if (e.id == nID) take(e);
    if (m_pTailHeader != nullptr && EntityId(m_pTailHeader) == nID && !RecErased(*m_pTailHeader))
      out.push_back(m_pTailHeader);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::uint32_t* ListEngine::FirstLiveIndexed(std::int32_t nID) {
  IdIndex& ids = m_indexes.ids;
  std::uint32_t best = UINT32_MAX;
  auto consider = [&](IdEntry& e) {
    if (RefMark(e.ref) || (e.ref | 1u) >= best) return false;
    if (RecErased(HeaderOfRef(e.ref)[0])) {
      e.ref |= 1u;  // erased for good: never read again
      return false;
    }
    best = e.ref | 1u;
    return true;
  };
  for (std::vector<IdEntry>* level : {&ids.big, &ids.mid}) {
    auto [lo, hi] = RangeOf(*level, nID);
    for (IdEntry* e = lo; e != hi && !consider(*e); ++e) {
    }
  }
  for (IdEntry& e : ids.fresh)
    if (e.id == nID) consider(e);
  return best != UINT32_MAX ? HeaderOfRef(best) : nullptr;
}

// ---- Runs by place ----

bool ListEngine::BuildGrid() {
  SpatialIndex& sp = m_indexes.space;
  std::vector<SpatialIndex::Pending> runs;
  if (sp.built) {
    // The levels keep no boxes: take them again from the records, in record order.
    ReserveMore(runs, sp.gridRuns + sp.pending.size());
    const std::uint32_t* before = nullptr;
    for (std::uint32_t* h = m_indexes.frontier != nullptr ? m_pFirstHeader : nullptr; h != nullptr;
         h = NextHeader(h)) {
      const RunBox box = BoxOfRun(h);
      if (!box.Empty())
        runs.push_back({RefOf(h, before != nullptr && EntityId(before) == EntityId(h), SameIdNext(h)), box});
      before = h;
      if (h == m_indexes.frontier) break;
    }
  } else {
    runs.swap(sp.pending);
  }
  Release(sp.pending);
  sp.levels.clear();
  sp.built = true;
  sp.gridRuns = runs.size();
  sp.lastPlace = runs.empty() ? 0 : RefPlace(runs.back().ref);
  if (runs.empty()) return true;

  std::int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
  for (const auto& r : runs) {
    x0 = std::min<std::int64_t>(x0, r.box.minX);
    y0 = std::min<std::int64_t>(y0, r.box.minY);
    x1 = std::max<std::int64_t>(x1, r.box.maxX);
    y1 = std::max<std::int64_t>(y1, r.box.maxY);
  }
  const std::int64_t w = x1 - x0 + 1, hgt = y1 - y0 + 1;
  // About four runs to a cell of the finest level.
  const double cells = std::max<double>(1.0, static_cast<double>(runs.size()) / 4.0);
  auto cellsAt = [&](std::int64_t c) { return (double(w) / double(c) + 1.0) * (double(hgt) / double(c) + 1.0); };
  std::int64_t c0 = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::sqrt(double(w) * double(hgt) / cells)));
  while (cellsAt(c0) > 2.0 * cells + 16.0) c0 *= 2;
  sp.x0 = x0;
  sp.y0 = y0;

  std::vector<std::uint8_t> levelOfRun(runs.size());
  std::size_t top = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    levelOfRun[i] = static_cast<std::uint8_t>(LevelFor(c0, runs[i].box));
    top = std::max<std::size_t>(top, levelOfRun[i]);
  }
  // What the headers say now, by run, against the least id of each block's runs.
  sp.blockBase = Sized<std::int32_t>(m_blockTable.size() + 1);
  std::fill(sp.blockBase.begin(), sp.blockBase.end(), INT32_MAX);
  for (const auto& r : runs) {
    std::int32_t& base = sp.blockBase[RefBlock(r.ref)];
    base = std::min(base, EntityId(HeaderOfRef(r.ref)));
  }
  std::vector<RunInfo> infoOfRun(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::uint32_t* h = HeaderOfRef(runs[i].ref);
    infoOfRun[i] = MakeRunInfo(std::int64_t(EntityId(h)) - sp.blockBase[RefBlock(runs[i].ref)], RecErased(h[0]));
  }
  sp.levels.resize(top + 1);
  for (std::size_t l = 0; l <= top; ++l) {
    SpatialIndex::Level& lv = sp.levels[l];
    lv.cell = c0 << l;
    lv.nx = (w - 1) / lv.cell + 1;
    lv.ny = (hgt - 1) / lv.cell + 1;
  }
  auto cellOf = [&](const SpatialIndex::Level& lv, const RunBox& b) {
    return std::size_t((b.minY - y0) / lv.cell * lv.nx + (b.minX - x0) / lv.cell);
  };
  std::vector<std::size_t> perLevel(top + 1);
  for (std::uint8_t l : levelOfRun) ++perLevel[l];
  for (std::size_t l = 0; l <= top; ++l) {
    if (perLevel[l] == 0) continue;
    SpatialIndex::Level& lv = sp.levels[l];
    lv.start = Sized<std::uint32_t>(std::size_t(lv.nx * lv.ny) + 1);
    std::fill(lv.start.begin(), lv.start.end(), 0u);
    lv.refs = Sized<std::uint32_t>(perLevel[l]);
    lv.info = Sized<RunInfo>(perLevel[l]);
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SpatialIndex::Level& lv = sp.levels[levelOfRun[i]];
    ++lv.start[cellOf(lv, runs[i].box) + 1];
  }
  for (auto& lv : sp.levels)
    for (std::size_t c = 1; c < lv.start.size(); ++c) lv.start[c] += lv.start[c - 1];
  // Filled in record order, so every cell lists its runs in record order.
  std::vector<std::vector<std::uint32_t>> at(top + 1);
  for (std::size_t l = 0; l <= top; ++l)
    if (!sp.levels[l].start.empty()) at[l].assign(sp.levels[l].start.begin(), sp.levels[l].start.end() - 1);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::size_t l = levelOfRun[i];
    SpatialIndex::Level& lv = sp.levels[l];
    const std::uint32_t k = at[l][cellOf(lv, runs[i].box)]++;
    lv.refs[k] = runs[i].ref;
    lv.info[k] = infoOfRun[i];
  }
  return true;
}

bool SpatialIndex::CellOf(const RunBox& box, std::size_t& level, std::size_t& cell) const {
  if (levels.empty() || box.Empty() || box.minX < x0 || box.minY < y0) return false;
  level = LevelFor(levels[0].cell, box);
  if (level >= levels.size() || levels[level].start.empty()) return false;
  const Level& lv = levels[level];
  const std::int64_t cx = (box.minX - x0) / lv.cell, cy = (box.minY - y0) / lv.cell;
  if (cx >= lv.nx || cy >= lv.ny) return false;
  cell = std::size_t(cy * lv.nx + cx);
  return true;
}

void ListEngine::NoteErased(const std::uint32_t* h) {
  SpatialIndex& sp = m_indexes.space;
  std::size_t level = 0, cell = 0;
  if (sp.levels.empty() || h[ENT_BLOCK] > kMaxRefBlock) return;
  // A run recorded after the levels were made is not in them: its box is not needed.
  const std::uint32_t place = RefPlace(RefOf(h, false));
  if (place > sp.lastPlace || !sp.CellOf(BoxOfRun(h), level, cell)) return;
  SpatialIndex::Level& lv = sp.levels[level];
  for (std::uint32_t k = lv.start[cell]; k < lv.start[cell + 1]; ++k)
    if (RefPlace(lv.refs[k]) == place) {
      if (lv.info[k] != 0) lv.info[k] |= 1u;
      return;
    }
}

bool ListEngine::RunsNear(std::int64_t xmin, std::int64_t ymin, std::int64_t xmax, std::int64_t ymax,
                          std::vector<Candidate>& out, bool markInside) {
  out.clear();
  if (!ExtendIndexes()) return false;
  SpatialIndex& sp = m_indexes.space;
  try {
    for (const SpatialIndex::Level& lv : sp.levels) {
      if (lv.refs.empty()) continue;
      // A run lies in the cell of its lower left corner and reaches at most one cell on.
      const std::int64_t left = xmin - sp.x0 - lv.cell, bottom = ymin - sp.y0 - lv.cell;
      const std::int64_t right = xmax - sp.x0, top = ymax - sp.y0;
      if (right < 0 || top < 0) continue;
      const std::int64_t cx0 = left <= 0 ? 0 : left / lv.cell, cy0 = bottom <= 0 ? 0 : bottom / lv.cell;
      const std::int64_t cx1 = std::min(lv.nx - 1, right / lv.cell), cy1 = std::min(lv.ny - 1, top / lv.cell);
      // The runs of cell c lie within [c, c + 2) cells: the cells [i0, i1] on each axis
      // hold only runs wholly in the box.
      const auto firstIn = [&](std::int64_t lo) { return lo <= 0 ? 0 : (lo + lv.cell - 1) / lv.cell; };
      const auto lastIn = [&](std::int64_t hi) { return hi + 1 < 0 ? -1 : (hi + 1) / lv.cell - 2; };
      const std::int64_t ix0 = std::max(cx0, firstIn(xmin - sp.x0)), ix1 = std::min(cx1, lastIn(right));
      const std::int64_t iy0 = firstIn(ymin - sp.y0), iy1 = lastIn(top);
      auto add = [&](std::size_t from, std::size_t to, std::uint32_t flag) {
        const std::size_t first = lv.start[from], last = lv.start[to], at = out.size();
        out.resize(at + (last - first));
        Candidate* o = out.data() + at;
        for (std::size_t k = first; k < last; ++k, ++o) *o = Candidate(lv.info[k]) << 32 | (lv.refs[k] | flag);
      };
      for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
        const std::size_t row = std::size_t(cy * lv.nx);
        if (!markInside || cy < iy0 || cy > iy1 || ix0 > ix1) {
          add(row + cx0, row + cx1 + 1, 0);
          continue;
        }
        add(row + cx0, row + ix0, 0);
        add(row + ix0, row + ix1 + 1, kRefInside);
        add(row + ix1 + 1, row + cx1 + 1, 0);
      }
    }
    for (const SpatialIndex::Pending& p : sp.pending) {
      if (p.box.minX > xmax || p.box.maxX < xmin || p.box.minY > ymax || p.box.maxY < ymin) continue;
      const bool inside = p.box.minX >= xmin && p.box.maxX <= xmax && p.box.minY >= ymin && p.box.maxY <= ymax;
      out.push_back(markInside && inside ? p.ref | kRefInside : p.ref);  // no RunInfo
    }
    if (m_pTailHeader != nullptr) {
      const bool same = m_indexes.frontier != nullptr && EntityId(m_indexes.frontier) == EntityId(m_pTailHeader);
      out.push_back(RefOf(m_pTailHeader, same));
    }
    thread_local std::vector<Candidate> scratch;
    SortRefs(out, scratch);
    return true;
  } catch (const std::bad_alloc&) {
    DropIndexes();
    return false;
  }
}

// ---- Records the flag walks always reach ----

void ListEngine::NoteNewRecord() {
  LooseRecords& loose = m_indexes.loose;
  if (m_pTailHeader == nullptr) {
    loose.prefix = true;
  } else if (RecErased(m_pTailHeader[0]) && (loose.runs.empty() || loose.runs.back() != m_pTailHeader)) {
    try {
      loose.runs.push_back(m_pTailHeader);
    } catch (const std::bad_alloc&) {
      loose.lost = true;
    }
  }
}

std::size_t ListEngine::HeapBytes() const {
  auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
  std::size_t n = std::size_t(m_nBlocks) * sizeof(DisplayBlock) + bytes(m_blockTable);
  const RunIndexes& ix = m_indexes;
  n += bytes(ix.ids.big) + bytes(ix.ids.mid) + bytes(ix.ids.fresh) + bytes(ix.space.pending) + bytes(ix.loose.runs);
  n += ix.space.levels.capacity() * sizeof(SpatialIndex::Level);
  for (const auto& lv : ix.space.levels) n += bytes(lv.start) + bytes(lv.refs) + bytes(lv.info);
  n += bytes(ix.space.blockBase);
  for (int b = 0; b < EntityHash::kBuckets; ++b)
    for (const HashNode* node = m_hash.head[b]; node != nullptr; node = node->pNext) n += sizeof(HashNode);
  n += m_hash.members.Bytes();
  return n;
}

}  // namespace vyntra
