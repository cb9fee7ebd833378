// Entity search: crossing box, window and nearest entity to a point.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "displaylist/ListEngine.h"

namespace vyntra {

namespace {

ClipRect BoxOf(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool Inside(const std::uint32_t* pt, const ClipRect& box) { return OutCode(Coord(pt[0]), Coord(pt[1]), box) == 0; }

// The search box of EntitySearch, in 64 bits so that a wide tolerance cannot overflow.
struct WideBox {
  std::int64_t xmin, ymin, xmax, ymax;
};

inline int OutCode(std::int64_t x, std::int64_t y, const WideBox& box) {
  return (y > box.ymax ? OC_TOP : 0) | (y < box.ymin ? OC_BOTTOM : 0) | (x > box.xmax ? OC_RIGHT : 0) |
         (x < box.xmin ? OC_LEFT : 0);
}

// Calls test(p, a, q, b) for each segment (p, q) of a line record whose ends' region codes
// a and b share no bit (the others lie wholly beyond one side of the box), until one gives
// true. Point records have no segments.
template <class Box, class Test>
bool AnySegment(const std::uint32_t* rec, const Box& box, Test&& test) {
  const std::uint32_t n = RecCount(rec[0]);
  const std::uint32_t* pts = rec + 1;
  auto code = [&](const std::uint32_t* pt) { return OutCode(Coord(pt[0]), Coord(pt[1]), box); };
  switch (RecType(rec[0])) {
    case REC_SEGMENT:
    case REC_PAIRS:
      for (std::uint32_t i = 0; i + 1 < n; i += 2) {
        const std::uint32_t* p = pts + 2 * i;
        const int a = code(p), b = code(p + 2);
        if ((a & b) == 0 && test(p, a, p + 2, b)) return true;
      }
      return false;
    case REC_POLYLINE: {
      int a = code(pts);
      for (std::uint32_t i = 1; i < n; ++i) {
        const std::uint32_t* q = pts + 2 * i;
        const int b = code(q);
        if ((a & b) == 0 && test(q - 2, a, q, b)) return true;
        a = b;
      }
      return false;
    }
    default:
      return false;
  }
}

bool IsPointRecord(std::uint32_t h) { return RecType(h) == REC_POINT || RecType(h) == REC_POINTSET; }

// Every point of the record lies in the box.
bool WindowTest(const std::uint32_t* rec, const ClipRect& box) {
  const std::uint32_t n = RecCount(rec[0]);
  for (std::uint32_t i = 0; i < n; ++i)
    if (!Inside(rec + 1 + 2 * i, box)) return false;
  return true;
}

bool CrossTest(const std::uint32_t* rec, const ClipRect& box) {
  if (IsPointRecord(rec[0])) return RecCount(rec[0]) > 0 && WindowTest(rec, box);
  // A segment reaches into the box when each end outside it gives a crossing.
  return AnySegment(rec, box, [&](const std::uint32_t* p, int a, const std::uint32_t* q, int b) {
    if ((a | b) == 0) return true;
    const std::int32_t x0 = Coord(p[0]), y0 = Coord(p[1]), x1 = Coord(q[0]), y1 = Coord(q[1]);
    std::int32_t x = 0, y = 0;
    return (a == 0 || ClipEnd(x0, y0, x1, y1, a, box, x, y)) && (b == 0 || ClipEnd(x0, y0, x1, y1, b, box, x, y));
  });
}

// The gap between (px, py) and the line of a segment whose bounding box meets B, measured
// across the line's main direction; -1 when the line passes B by.
std::int64_t SegmentDistance(const std::uint32_t* p, const std::uint32_t* q, const WideBox& B,
                             std::int64_t px, std::int64_t py) {
  const std::int64_t x0 = Coord(p[0]), y0 = Coord(p[1]), x1 = Coord(q[0]), y1 = Coord(q[1]);
  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) return -1;
  // The line's value at an edge of the box: base + (edge - from) * num / den, truncated.
  auto at = [](std::int64_t base, std::int64_t edge, std::int64_t from, std::int64_t num, std::int64_t den) {
    return base + static_cast<std::int64_t>(static_cast<__int128>(edge - from) * num / den);
  };
  std::int64_t a, b, lo, hi, mid;
  if (std::llabs(dx) > std::llabs(dy)) {
    a = at(y0, B.xmin, x0, dy, dx);
    b = at(y0, B.xmax, x0, dy, dx);
    lo = B.ymin, hi = B.ymax, mid = py;
  } else {
    a = at(x0, B.ymin, y0, dx, dy);
    b = at(x0, B.ymax, y0, dx, dy);
    lo = B.xmin, hi = B.xmax, mid = px;
  }
  if (!((lo <= a && a <= hi) || (lo <= b && b <= hi))) return -1;
  return std::llabs(((a + b) >> 1) - mid);
}

// The smallest distance over the record's segments; -1 when none qualifies (point records).
std::int64_t RecordDistance(const std::uint32_t* rec, const WideBox& B, std::int64_t px, std::int64_t py) {
  std::int64_t best = -1;
  AnySegment(rec, B, [&](const std::uint32_t* p, int, const std::uint32_t* q, int) {
    const std::int64_t d = SegmentDistance(p, q, B, px, py);
    if (d >= 0 && (best < 0 || d < best)) best = d;
    return false;
  });
  return best;
}

// Where a walk of block b goes on after the run of h; the fill position when h is not in b.
std::uint32_t* SkipRunFrom(const ListEngine& list, const std::uint32_t* h, DisplayBlock* b) {
  return h >= b->data && h < b->pFill ? list.SkipRun(h, b) : b->pFill;
}

// The walk of EntityWindow: the candidate entity and its two marks, ok (no record has
// failed) and any (a record passed).
struct WindowState {
  ListEngine& list;
  const ClipRect& box;
  const std::uint8_t* map;
  std::int16_t iLayMap;
  SearchFunc pSearchFunc;
  std::intptr_t pData;
  const std::uint32_t* cand = nullptr;
  std::int32_t candId = 0;
  bool ok = true, any = false, added = true;

  bool Shown(std::uint32_t w) const { return LayerShown(map, iLayMap, RecLayer(w)); }
  void Drop() {
    cand = nullptr;
    ok = true;
    any = false;
  }
  // At a change of entity: the callback is asked first, then the marks decide.
  void Settle() {
    if (cand != nullptr && (pSearchFunc == nullptr || pSearchFunc(pData, candId) != 0) && ok && any)
      added = list.AddEntityHash(candId) && added;
    Drop();
  }
  // After the last block: only a candidate that passed is offered.
  void Finish() {
    if (cand != nullptr && ok && any && (pSearchFunc == nullptr || pSearchFunc(pData, candId) != 0))
      added = list.AddEntityHash(candId) && added;
    Drop();
  }
  // A block whose box misses the window. Every point of it lies outside, so a run of the
  // candidate here with a record on a shown layer fails it; runs holding none (a bare
  // continuation header left by the line that filled the block before) change nothing.
  void Outside(DisplayBlock* b) {
    if (cand == nullptr) return;
    const std::uint32_t* p = b->pData;
    bool fails = false;
    while (!fails && p < b->pFill && RecType(*p) == REC_ENTITY && EntityId(p) == candId) {
      const std::uint32_t* end = list.SkipRun(p, b);
      fails = RecErased(*p) || !Shown(*p);
      for (const std::uint32_t* r = p + RecWords(*p); !fails && r < end; r += RecWords(*r))
        fails = !RecErased(*r) && Shown(*r);
      p = end;
    }
    if (fails)
      Drop();
    else if (p < b->pFill)
      Settle();  // the entity ended before this block, or in its empty runs here
    // otherwise it may go on in the next block
  }
  // The records of a block that meets the window, from p up to end.
  void Walk(DisplayBlock* b, std::uint32_t* p, const std::uint32_t* end) {
    while (p < end) {
      const std::uint32_t w = *p;
      if (RecType(w) == REC_ENTITY) {
        const std::int32_t id = EntityId(p);
        if (cand != nullptr && candId != id) Settle();
        if (RecErased(w) || !Shown(w)) {
          Drop();
          p = list.SkipRun(p, b);
          continue;
        }
        cand = p;  // a continuation header carries the candidate on, with its marks
        candId = id;
        p += RecWords(w);
        continue;
      }
      if (cand == nullptr || RecErased(w) || !Shown(w)) {
        p += RecWords(w);
      } else if (ok && WindowTest(p, box)) {
        any = true;
        p += RecWords(w);
      } else {
        ok = false;
        p = SkipRunFrom(list, cand, b);
      }
    }
  }
};

}  // namespace

std::uint32_t* ListEngine::SkipRunIn(const std::uint32_t* h, DisplayBlock* b) const {
  return SkipRunFrom(*this, h, b);
}

// ---- Plain walks over every block ----

bool ListEngine::CrossBoxWalk(const ClipRect& box, SearchFunc pSearchFunc, std::intptr_t pData,
                              const std::uint8_t* map, std::int16_t iLayMap) {
  bool haveLast = false;
  std::int32_t lastId = 0;
  for (DisplayBlock* b = m_pFirstBlock; b != nullptr; b = b->pNext) {
    if (b->Fit(box) == BoxFit::Outside) continue;
    const std::uint32_t* h = nullptr;
    std::uint32_t* p = b->pData;
    while (p < b->pFill) {
      const std::uint32_t w = *p;
      if (RecType(w) == REC_ENTITY) {
        if (RecErased(w) || !LayerShown(map, iLayMap, RecLayer(w)) || (haveLast && EntityId(p) == lastId)) {
          h = nullptr;
          p = SkipRun(p, b);
        } else {
          h = p;
          p += RecWords(w);
        }
        continue;
      }
      if (h == nullptr || RecErased(w) || !LayerShown(map, iLayMap, RecLayer(w)) || !CrossTest(p, box)) {
        p += RecWords(w);
        continue;
      }
      const std::int32_t id = EntityId(h);
      if ((pSearchFunc == nullptr || pSearchFunc(pData, id) != 0) && !AddEntityHash(id)) return false;
      haveLast = true;
      lastId = id;
      p = SkipRunIn(h, b);
      h = nullptr;
    }
  }
  return true;
}

bool ListEngine::WindowWalk(const ClipRect& box, SearchFunc pSearchFunc, std::intptr_t pData,
                            const std::uint8_t* map, std::int16_t iLayMap) {
  WindowState st{*this, box, map, iLayMap, pSearchFunc, pData};
  for (DisplayBlock* b = m_pFirstBlock; b != nullptr && st.added; b = b->pNext) {
    if (b->Fit(box) == BoxFit::Outside)
      st.Outside(b);
    else
      st.Walk(b, b->pData, b->pFill);
  }
  if (st.added) st.Finish();
  return st.added;
}

std::int32_t ListEngine::SearchWalk(std::int32_t px, std::int32_t py, std::int32_t tol, SearchFunc pSearchFunc,
                                    std::intptr_t pData, const std::uint8_t* map, std::int16_t iLayMap) {
  const WideBox box{std::int64_t(px) - tol, std::int64_t(py) - tol, std::int64_t(px) + tol, std::int64_t(py) + tol};
  const std::uint32_t* best = nullptr;
  std::int64_t bestDistance = 2147483647;
  for (DisplayBlock* b = m_pFirstBlock; b != nullptr; b = b->pNext) {
    if (!b->HasBox() || b->nMinX > box.xmax || b->nMaxX < box.xmin || b->nMinY > box.ymax || b->nMaxY < box.ymin)
      continue;
    const std::uint32_t* h = nullptr;
    std::uint32_t* p = b->pData;
    while (p < b->pFill) {
      const std::uint32_t w = *p;
      if (RecType(w) == REC_ENTITY) {
        if (RecErased(w) || !LayerShown(map, iLayMap, RecLayer(w))) {
          h = nullptr;
          p = SkipRun(p, b);
        } else {
          h = p;
          p += RecWords(w);
        }
        continue;
      }
      p += RecWords(w);
      if (h == nullptr || RecErased(w) || !LayerShown(map, iLayMap, RecLayer(w))) continue;
      const std::int64_t d = RecordDistance(p - RecWords(w), box, px, py);
      if (d < 0 || d > bestDistance) continue;
      if (pSearchFunc != nullptr && (best == nullptr || EntityId(best) != EntityId(h)) &&
          pSearchFunc(pData, EntityId(h)) == 0)
        continue;
      best = h;
      bestDistance = d;
    }
  }
  return best != nullptr ? EntityId(best) : 0;
}

// ---- The same through the index of runs by place ----
// Only runs whose box meets the search box can be found, and the index names every one
// of them (and a few more), in record order: the per-run steps of the walks above, over
// those runs alone, give the same finds in the same order.

namespace {

// The headers of candidate runs, in the order given (all, or the positions listed),
// read ahead in batches: the header and the last word needed of a one-segment run (the
// header and its record; for a run marked inside, up to insideLast) of one batch are
// read as loads that do not wait on one another, and those of the next batch hinted.
// The runs of a drawing recorded in random order lie one to a block, each a cache miss,
// so many are kept on their way at once. The hints are non-temporal: plain ones (and
// hints in place of the loads) measured slower.
class HeaderReader {
 public:
  HeaderReader(const ListEngine& list, const std::vector<Candidate>& cands,
               const std::vector<std::uint32_t>* order = nullptr, std::uint32_t insideLast = kEntityWords + 4)
      : list_(list), cands_(cands), order_(order), insideLast_(insideLast) {}

  std::size_t size() const { return order_ != nullptr ? order_->size() : cands_.size(); }
  // The header of the j-th run, asked for in increasing j.
  std::uint32_t* operator[](std::size_t j) {
    if (j % kBatch == 0) Advance(j);
    return ring_[j % kRing];
  }

 private:
  static constexpr std::size_t kBatch = 32;
  static constexpr std::size_t kRing = 2 * kBatch;

  // The header and the last word needed of the j-th run.
  std::pair<std::uint32_t*, const std::uint32_t*> Words(std::size_t j) const {
    const std::uint32_t r = CandRef(cands_[order_ != nullptr ? (*order_)[j] : j]);
    std::uint32_t* h = list_.BlockAt(RefBlock(r))->data + RefOffset(r);
    const std::uint32_t last = RefInside(r) ? insideLast_ : kEntityWords + 4;
    return {h, h + std::min<std::uint32_t>(last, DisplayBlock::kWords - 1 - RefOffset(r))};
  }
  void Advance(std::size_t j) {
    const std::size_t end = std::min(size(), j + kBatch);
    std::uint32_t sum = 0;
    for (std::size_t k = j; k < end; ++k) {
      const auto [h, last] = j == 0 ? Words(k) : std::pair{ring_[k % kRing], lasts_[k % kBatch]};
      ring_[k % kRing] = h;
      sum += *h + *last;
    }
    __asm__ volatile("" : : "r"(sum));  // keep the loads
    const std::size_t next = std::min(size(), end + kBatch);
    for (std::size_t k = end; k < next; ++k) {
      const auto [h, last] = Words(k);
      ring_[k % kRing] = h;
      lasts_[k % kBatch] = last;
      __builtin_prefetch(h, 0, 0);
      __builtin_prefetch(last, 0, 0);
    }
  }

  const ListEngine& list_;
  const std::vector<Candidate>& cands_;
  const std::vector<std::uint32_t>* order_;
  std::uint32_t insideLast_;
  std::array<std::uint32_t*, kRing> ring_{};
  std::array<const std::uint32_t*, kBatch> lasts_{};
};

// The verdict on a run alone in its stretch, kept in place of its candidate: the id, and
// whether it is added.
constexpr Candidate kVerdict = Candidate(1) << 63;
constexpr Candidate kVerdictAdds = Candidate(1) << 62;
inline Candidate Verdict(std::int32_t id, bool adds) {
  return kVerdict | (adds ? kVerdictAdds : 0) | static_cast<std::uint32_t>(id);
}

}  // namespace

bool ListEngine::CrossBoxIndexed(const ClipRect& box, SearchFunc pSearchFunc, std::intptr_t pData,
                                 const std::uint8_t* map, std::int16_t iLayMap, bool& added) {
  std::vector<Candidate> cands;  // the search's own: a callback may search another list
  if (!RunsNear(box.xmin, box.ymin, box.xmax, box.ymax, cands)) return false;
  added = true;
  bool haveLast = false;
  std::int32_t lastId = 0;
  HeaderReader headers(*this, cands);
  for (std::size_t i = 0; i < cands.size(); ++i) {
    const std::uint32_t* h = headers[i];
    if (RecErased(*h) || !LayerShown(map, iLayMap, RecLayer(*h)) || (haveLast && EntityId(h) == lastId)) continue;
    const std::uint32_t* end = RunEnd(h);
    for (const std::uint32_t* p = h + RecWords(*h); p < end; p += RecWords(*p)) {
      if (RecErased(*p) || !LayerShown(map, iLayMap, RecLayer(*p)) || !CrossTest(p, box)) continue;
      const std::int32_t id = EntityId(h);
      if ((pSearchFunc == nullptr || pSearchFunc(pData, id) != 0) && !AddEntityHash(id)) {
        added = false;
        return true;
      }
      haveLast = true;
      lastId = id;
      break;
    }
  }
  return true;
}

bool ListEngine::SearchIndexed(std::int32_t px, std::int32_t py, std::int32_t tol, SearchFunc pSearchFunc,
                               std::intptr_t pData, const std::uint8_t* map, std::int16_t iLayMap,
                               std::int32_t& found) {
  // A negative tolerance turns the box inside out: blocks spanning it are still walked,
  // which no index by place can tell.
  if (tol < 0) return false;
  const WideBox box{std::int64_t(px) - tol, std::int64_t(py) - tol, std::int64_t(px) + tol, std::int64_t(py) + tol};
  std::vector<Candidate> cands;  // the search's own: a callback may search another list
  if (!RunsNear(box.xmin, box.ymin, box.xmax, box.ymax, cands)) return false;
  const std::uint32_t* best = nullptr;
  std::int64_t bestDistance = 2147483647;
  HeaderReader headers(*this, cands);
  for (std::size_t i = 0; i < cands.size(); ++i) {
    const std::uint32_t* h = headers[i];
    if (RecErased(*h) || !LayerShown(map, iLayMap, RecLayer(*h))) continue;
    const std::uint32_t* end = RunEnd(h);
    for (const std::uint32_t* p = h + RecWords(*h); p < end; p += RecWords(*p)) {
      if (RecErased(*p) || !LayerShown(map, iLayMap, RecLayer(*p))) continue;
      const std::int64_t d = RecordDistance(p, box, px, py);
      if (d < 0 || d > bestDistance) continue;
      if (pSearchFunc != nullptr && (best == nullptr || EntityId(best) != EntityId(h)) &&
          pSearchFunc(pData, EntityId(h)) == 0)
        continue;
      best = h;
      bestDistance = d;
    }
  }
  found = best != nullptr ? EntityId(best) : 0;
  return true;
}

namespace {

// The verdict on each candidate run alone in its stretch, put in place of it. A run marked
// inside needs no point read, and with every layer shown no record read either: records
// are erased only with their header (a header once erased stays so), so a standing header
// means standing records, and an indexed run holds a point. Its header is not read either
// when the index knows it (bases: the index's base ids by block). The branches of the
// first pass go the same way for most runs but not all, so its choices are made without
// them.
void JudgeLoneRuns(const ListEngine& list, const std::vector<std::int32_t>& bases, std::vector<Candidate>& cands,
                   const ClipRect& box, const std::uint8_t* map, std::int16_t iLayMap) {
  const std::size_t n = cands.size();
  std::vector<std::uint32_t> reads(n);  // the runs to read, by position
  std::size_t nReads = 0;
  const std::uint32_t lastBase = bases.empty() ? 0 : static_cast<std::uint32_t>(bases.size() - 1);
  for (std::size_t k = 0; k < n; ++k) {
    const Candidate cand = cands[k];
    const std::uint32_t r = CandRef(cand);
    const RunInfo info = CandInfo(cand);
    const bool lone = !RefMark(r) && !RefMarkNext(r);
    const bool known = lone && RefInside(r) && info != 0 && map == nullptr;
    reads[nReads] = static_cast<std::uint32_t>(k);
    nReads += lone && !known ? 1 : 0;
    const std::int32_t base = bases.empty() ? 0 : bases[std::min(RefBlock(r), lastBase)];
    const Candidate v = Verdict(base + RunInfoDelta(info), !RunInfoErased(info));
    cands[k] = known ? v : cand;
  }
  reads.resize(nReads);

  HeaderReader headers(list, cands, &reads, map == nullptr ? ENT_ID : kEntityWords);
  for (std::size_t j = 0; j < headers.size(); ++j) {
    const std::uint32_t* h = headers[j];
    Candidate& cand = cands[reads[j]];
    const std::uint32_t c = CandRef(cand);
    const std::int32_t id = EntityId(h);
    const bool inside = RefInside(c);  // every point lies in the window
    if (RecErased(*h) || !LayerShown(map, iLayMap, RecLayer(*h)) || (map == nullptr && inside)) {
      cand = Verdict(id, !RecErased(*h) && LayerShown(map, iLayMap, RecLayer(*h)));
      continue;
    }
    const std::uint32_t* end =
        h[ENT_NEXTBLOCK] == h[ENT_BLOCK] ? h - RefOffset(c) + h[ENT_NEXT] : list.BlockAt(RefBlock(c))->pFill;
    bool ok = true, any = false;
    for (const std::uint32_t* p = h + RecWords(*h); ok && !(inside && any) && p < end; p += RecWords(*p)) {
      if (RecErased(*p) || !LayerShown(map, iLayMap, RecLayer(*p))) continue;
      ok = inside || WindowTest(p, box);
      any = true;
    }
    cand = Verdict(id, ok && any);
  }
}

}  // namespace

// Whether an entity is added depends on every run of its stretch of consecutive headers
// with one id (the walk settles it at the next header of another id), so each stretch
// that holds a candidate run is walked whole, from a fresh state as the walk has there.
// Runs alone in their stretch are judged first, each on its own; then the verdicts and
// the stretches are taken in record order.
bool ListEngine::WindowIndexed(const ClipRect& box, const std::uint8_t* map, std::int16_t iLayMap, bool& added) {
  std::vector<Candidate> cands;  // the search's own: a callback may search another list
  if (!RunsNear(box.xmin, box.ymin, box.xmax, box.ymax, cands, true)) return false;
  added = true;
  const std::size_t n = cands.size();
  JudgeLoneRuns(*this, m_indexes.space.blockBase, cands, box, map, iLayMap);

  // The ids added, gathered between stretches and added together.
  std::vector<std::int32_t> adds(n);
  std::size_t nAdds = 0;
  auto addGathered = [&] {
    added = AddEntityHashAll(adds.data(), nAdds);
    nAdds = 0;
  };
  std::uint32_t done = 0;  // place of the last header of the stretch walked, + 1
  for (std::size_t i = 0; i < n && added; ++i) {
    const Candidate cand = cands[i];
    if ((cand & kVerdict) != 0) {
      adds[nAdds] = static_cast<std::int32_t>(static_cast<std::uint32_t>(cand));
      nAdds += (cand & kVerdictAdds) != 0 ? 1 : 0;
      continue;
    }
    const std::uint32_t c = CandRef(cand);
    if (RefPlace(c) < done) continue;
    addGathered();
    if (!added) break;
    std::uint32_t* h = HeaderOfRef(c);
    const std::int32_t id = EntityId(h);
    std::uint32_t* first = h;
    if (RefMark(c))
      for (std::uint32_t* p = PrevHeader(first); p != nullptr && EntityId(p) == id; p = PrevHeader(first)) first = p;
    std::uint32_t* last = h;
    for (std::uint32_t* n = NextHeader(last); n != nullptr && EntityId(n) == id; n = NextHeader(last)) last = n;
    const std::uint32_t* after = NextHeader(last);
    done = RefPlace(RefOf(last, false)) + 1;

    WindowState st{*this, box, map, iLayMap, nullptr, 0};
    for (std::uint32_t n = first[ENT_BLOCK]; n <= last[ENT_BLOCK] && st.added; ++n) {
      DisplayBlock* b = BlockAt(n);
      if (b->Fit(box) == BoxFit::Outside) {
        st.Outside(b);
        continue;
      }
      std::uint32_t* from = n == first[ENT_BLOCK] ? first : b->pData;
      const std::uint32_t* to = after != nullptr && after[ENT_BLOCK] == n ? after : b->pFill;
      st.Walk(b, from, to);
    }
    if (st.added) st.Finish();
    added = st.added;
  }
  if (added) addGathered();
  return true;
}

// ---- The searches ----

// The two box searches: empty the hash, then fill it.
bool ListEngine::BoxSearch(bool window, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           SearchFunc pSearchFunc, std::intptr_t pData, const std::uint8_t* pLayMap,
                           std::int16_t iLayMap) {
  ClearEntityHash();
  if (!HasBlock()) return false;
  const ClipRect box = BoxOf(x1, y1, x2, y2);
  const std::uint8_t* map = LayerMapInForce(pLayMap, iLayMap);
  bool added = true;
  if (!window) {
    if (m_bIndexed && CrossBoxIndexed(box, pSearchFunc, pData, map, iLayMap, added)) return added;
    return CrossBoxWalk(box, pSearchFunc, pData, map, iLayMap);
  }
  // A client callback is asked about every entity the walk meets, found or not: only
  // the walk of every block asks it the same questions.
  if (m_bIndexed && pSearchFunc == nullptr && WindowIndexed(box, map, iLayMap, added)) return added;
  return WindowWalk(box, pSearchFunc, pData, map, iLayMap);
}

bool ListEngine::EntityCrossBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                SearchFunc pSearchFunc, std::intptr_t pData, const std::uint8_t* pLayMap,
                                std::int16_t iLayMap) {
  return BoxSearch(false, x1, y1, x2, y2, pSearchFunc, pData, pLayMap, iLayMap);
}

bool ListEngine::EntityWindow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                              SearchFunc pSearchFunc, std::intptr_t pData, const std::uint8_t* pLayMap,
                              std::int16_t iLayMap) {
  return BoxSearch(true, x1, y1, x2, y2, pSearchFunc, pData, pLayMap, iLayMap);
}

bool ListEngine::EntitySearch(std::int32_t px, std::int32_t py, std::int32_t tol, SearchFunc pSearchFunc,
                              std::intptr_t pData, const std::uint8_t* pLayMap, std::int16_t iLayMap,
                              std::int32_t* pVal) {
  *pVal = 0;
  if (!HasBlock()) return false;
  const std::uint8_t* map = LayerMapInForce(pLayMap, iLayMap);
  std::int32_t found = 0;
  if (!(m_bIndexed && SearchIndexed(px, py, tol, pSearchFunc, pData, map, iLayMap, found)))
    found = SearchWalk(px, py, tol, pSearchFunc, pData, map, iLayMap);
  *pVal = found;
  return true;
}

}  // namespace vyntra
