// Recording: SetColor, SetEntityID and DrawLine merge consecutive lines into compact
// records through a small state machine.
#include <algorithm>

#include "displaylist/ListEngine.h"
#include "displaylist/pointRun.h"

namespace vyntra {

namespace {

enum Op : std::uint8_t { OP_NONE, OP_NEW, OP_APPEND_END, OP_APPEND_SEGMENT, OP_SPLIT, OP_SPLIT_OR_NEW };

struct Entry {
  Op op;
  std::uint8_t type;
  std::uint8_t count;
  std::uint8_t next;
};

// By state, then input class: 0 isolated point, 1 point on the last end, 2 detached
// segment, 3 continuing segment.
constexpr Entry kTable[7][4] = {
    // ST_EMPTY
    {{OP_NEW, REC_POINT, 1, ST_POINT}, {OP_NEW, REC_POINT, 1, ST_POINT},
     {OP_NEW, REC_SEGMENT, 2, ST_SEGMENT}, {OP_NEW, REC_SEGMENT, 2, ST_SEGMENT}},
    // ST_HEADER
    {{OP_NEW, REC_POINT, 1, ST_POINT}, {OP_NEW, REC_POINT, 1, ST_POINT},
     {OP_NEW, REC_SEGMENT, 2, ST_SEGMENT}, {OP_NEW, REC_SEGMENT, 2, ST_SEGMENT}},
    // ST_POINT
    {{OP_APPEND_END, REC_POINTSET, 0, ST_POINTSET}, {OP_NONE, 0, 0, ST_POINT},
     {OP_NEW, REC_SEGMENT, 2, ST_SEGMENT}, {OP_APPEND_END, REC_SEGMENT, 0, ST_SEGMENT}},
    // ST_POINTSET
    {{OP_APPEND_END, REC_POINTSET, 0, ST_POINTSET}, {OP_NONE, 0, 0, ST_POINTSET},
     {OP_NEW, REC_SEGMENT, 2, ST_SEGMENT}, {OP_SPLIT_OR_NEW, REC_SEGMENT, 2, ST_SEGMENT}},
    // ST_SEGMENT
    {{OP_NEW, REC_POINT, 1, ST_POINT}, {OP_NONE, 0, 0, ST_SEGMENT},
     {OP_APPEND_SEGMENT, REC_PAIRS, 2, ST_PAIRS}, {OP_APPEND_END, REC_POLYLINE, 0, ST_POLYLINE}},
    // ST_PAIRS
    {{OP_NEW, REC_POINT, 1, ST_POINT}, {OP_NONE, 0, 0, ST_PAIRS},
     {OP_APPEND_SEGMENT, REC_PAIRS, 2, ST_PAIRS}, {OP_SPLIT, REC_POLYLINE, 3, ST_POLYLINE}},
    // ST_POLYLINE
    {{OP_NEW, REC_POINT, 1, ST_POINT}, {OP_NONE, 0, 0, ST_POLYLINE},
     {OP_NEW, REC_SEGMENT, 2, ST_SEGMENT}, {OP_APPEND_END, REC_POLYLINE, 0, ST_POLYLINE}},
};

// Words kept free after each call, by state, so that appends need no check of their own.
constexpr int kRoom[7] = {3, 3, 2, 2, 4, 4, 2};

constexpr int kMaxPoints = 254;  // a record closes at this many points

}  // namespace

void ListEngine::SetColor(std::int16_t iColor) {
  if (iColor == m_iColor) return;
  m_iState = ST_EMPTY;
  m_iColor = iColor;
  if ((iColor & 0xFF) >= static_cast<int>(m_hPens.size())) m_bPenInForce = true;
}

bool ListEngine::SetEntityID(std::int32_t nID, std::int16_t iLayer) {
  if (!HasBlock()) return false;
  if (nID == 0) {
    m_iLayer = iLayer;
    m_iMaxLayer = std::max(m_iMaxLayer, iLayer);
    return true;
  }
  if (m_iState == ST_HEADER) {
    // Nothing recorded since the last header: take it over for the new entity.
    m_pOpen[0] = MakeHeader(REC_ENTITY, 3, iLayer, m_iColor);
    m_pOpen[ENT_ID] = Word(nID);
    m_pOpen[ENT_LAYER] = static_cast<std::uint16_t>(iLayer);
    m_nID = nID;
    m_iLayer = iLayer;
    m_iMaxLayer = std::max(m_iMaxLayer, iLayer);
    return true;
  }
  if (m_pLastBlock->nBytesLeft < 4 * kEntityWords && !TakeBlock()) {
    m_iState = ST_EMPTY;
    return false;
  }
  WriteEntityHeader(nID, iLayer);
  return true;
}

void ListEngine::WriteEntityHeader(std::int32_t nID, std::int16_t iLayer) {
  std::uint32_t* p = Reserve(kEntityWords);
  p[0] = MakeHeader(REC_ENTITY, 3, iLayer, m_iColor);
  p[ENT_ID] = Word(nID);
  p[ENT_LAYER] = static_cast<std::uint16_t>(iLayer);
  p[ENT_RESERVED] = 0;
  p[ENT_NEXTBLOCK] = 0;
  p[ENT_NEXT] = 0;
  p[ENT_BLOCK] = m_pLastBlock->nNumber;
  m_nID = nID;
  m_iLayer = iLayer;
  m_iMaxLayer = std::max(m_iMaxLayer, iLayer);
  m_pOpen = p;
  m_iState = ST_HEADER;
  if (m_pTailHeader != nullptr) {
    m_pTailHeader[ENT_NEXTBLOCK] = m_pLastBlock->nNumber;
    m_pTailHeader[ENT_NEXT] = m_pLastBlock->Offset(p);
  } else {
    m_pFirstHeader = p;
  }
  m_pTailHeader = p;
  ++m_indexes.written;
}

bool ListEngine::OpNew(std::uint32_t type, int count, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2) {
  if (m_pLastBlock->nBytesLeft < 8 * count + 4) {
    if (!TakeBlock()) return false;
    WriteEntityHeader(m_nID, m_iLayer);  // continuation header, even for id 0
  }
  NoteNewRecord();
  std::uint32_t* p = Reserve(2 * count + 1);
  p[0] = MakeHeader(type, count, m_iLayer, m_iColor);
  p[1] = Word(x1);
  p[2] = Word(y1);
  if (count == 2) {
    p[3] = Word(x2);
    p[4] = Word(y2);
  }
  m_pOpen = p;
  return true;
}

void ListEngine::OpSplit(std::uint32_t type, int count, std::int32_t x2, std::int32_t y2) {
  NoteNewRecord();
  const int moved = 2 * (count - 1);
  std::uint32_t* end = Reserve(3);  // the old fill position
  std::copy_backward(end - moved, end, end + 1);
  std::uint32_t* h = end - moved;
  *h = MakeHeader(type, count, m_iLayer, m_iColor);
  end[1] = Word(x2);
  end[2] = Word(y2);
  m_pOpen[0] = WithCount(m_pOpen[0], RecCount(m_pOpen[0]) - (count - 1));
  m_pOpen = h;
}

bool ListEngine::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (!HasBlock()) return false;
  const bool joins = m_bHaveLast && x1 == m_ptLast.x && y1 == m_ptLast.y;
  const bool hasLength = x1 != x2 || y1 != y2;
  if (m_iState == ST_POLYLINE && joins && hasLength) {
    // A polyline going on (the commonest call): its end point is appended to the open
    // record, which holds fewer than kMaxPoints points and has room kept for it.
    std::uint32_t* p = Reserve(2);
    p[0] = Word(x2);
    p[1] = Word(y2);
    m_pOpen[0] = WithCount(m_pOpen[0], RecCount(m_pOpen[0]) + 1);
  } else {
    const Entry& e = kTable[m_iState][(joins ? 1 : 0) | (hasLength ? 2 : 0)];
    Op op = e.op;
    if (op == OP_SPLIT_OR_NEW) op = m_pLastBlock->nBytesLeft >= 12 ? OP_SPLIT : OP_NEW;
    switch (op) {
      case OP_NONE:
        break;
      case OP_NEW:
        if (!OpNew(e.type, e.count, x1, y1, x2, y2)) {
          m_iState = ST_EMPTY;
          return false;
        }
        break;
      case OP_APPEND_END: {
        std::uint32_t* p = Reserve(2);
        p[0] = Word(x2);
        p[1] = Word(y2);
        m_pOpen[0] = WithType(WithCount(m_pOpen[0], RecCount(m_pOpen[0]) + 1), e.type);
        break;
      }
      case OP_APPEND_SEGMENT: {
        std::uint32_t* p = Reserve(4);
        p[0] = Word(x1);
        p[1] = Word(y1);
        p[2] = Word(x2);
        p[3] = Word(y2);
        m_pOpen[0] = WithType(WithCount(m_pOpen[0], RecCount(m_pOpen[0]) + 2), e.type);
        break;
      }
      case OP_SPLIT:
        OpSplit(e.type, e.count, x2, y2);
        break;
      case OP_SPLIT_OR_NEW:
        break;  // resolved above
    }
    if (op != OP_NONE) m_iState = e.next;
  }
  DisplayBlock* b = m_pLastBlock;
  b->Widen(x1, y1);
  b->Widen(x2, y2);
  m_ptLast = {x2, y2};
  m_bHaveLast = true;
  return CloseIfFull();
}

bool ListEngine::CloseIfFull() {
  if (m_pOpen != nullptr && static_cast<int>(RecCount(m_pOpen[0])) >= kMaxPoints) {
    m_iState = ST_EMPTY;
  } else if (m_pLastBlock->nBytesLeft < 4 * kRoom[m_iState]) {
    m_iState = ST_EMPTY;
    if (!TakeBlock()) return false;  // the line stands; the next call checks its own room
    WriteEntityHeader(m_nID, m_iLayer);
  }
  return true;
}

std::size_t ListEngine::AppendToPolyline(const std::int32_t* xs, const std::int32_t* ys, std::size_t k,
                                         std::size_t n, bool& ok) {
  ok = true;
  if (m_iState != ST_POLYLINE || !m_bHaveLast || !HasBlock() || m_pOpen == nullptr) return k;
  if (k >= n || xs[k - 1] != m_ptLast.x || ys[k - 1] != m_ptLast.y) return k;
  // DrawLine's commonest step for a run of points at once: the points that fit before the
  // record or the block is full, up to the first that repeats the one before it.
  DisplayBlock* b = m_pLastBlock;
  const int count = static_cast<int>(RecCount(m_pOpen[0]));
  const int left = b->nBytesLeft;
  const int keep = 4 * kRoom[ST_POLYLINE];
  const std::size_t toFull = std::size_t(std::min(kMaxPoints - count, left >= keep ? (left - keep) / 8 + 1 : 1));
  const std::size_t limit = std::min(n - k, toFull);
  const std::size_t m = RunWithoutRepeats(xs + k, ys + k, limit);
  if (m == 0) return k;
  CopyWidening(xs + k, ys + k, m, Reserve(static_cast<int>(2 * m)), b->nMinX, b->nMaxX, b->nMinY, b->nMaxY);
  m_pOpen[0] = WithCount(m_pOpen[0], static_cast<std::uint32_t>(count) + static_cast<std::uint32_t>(m));
  m_ptLast = {xs[k + m - 1], ys[k + m - 1]};
  if (m == toFull) ok = CloseIfFull();
  return k + m;
}

bool ListEngine::DrawPolyline(const std::int32_t* xs, const std::int32_t* ys, std::size_t n) {
  std::size_t k = 1;
  while (k < n) {
    bool ok = true;
    const std::size_t next = AppendToPolyline(xs, ys, k, n, ok);
    if (!ok) return false;
    if (next != k) {
      k = next;
      continue;
    }
    if (!DrawLine(xs[k - 1], ys[k - 1], xs[k], ys[k])) return false;
    ++k;
  }
  return true;
}

}  // namespace vyntra
