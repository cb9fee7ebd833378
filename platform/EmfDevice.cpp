#include "platform/EmfDevice.h"

#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

constexpr int kStockBlackPen = BLACK_PEN;
constexpr int kStockWhitePen = WHITE_PEN;
constexpr int kStockNullPen = NULL_PEN;

// The stock index of a stock object, by its kind and values.
DWORD StockIndex(const GdiObject& obj) {
  if (obj.kind == ObjectKind::Pen) {
    const auto& p = static_cast<const Pen&>(obj);
    if (p.style == PS_NULL) return kStockNullPen;
    return (p.color & 0x00FFFFFF) == RGB(255, 255, 255) ? kStockWhitePen : kStockBlackPen;
  }
  const auto& b = static_cast<const Brush&>(obj);
  if (b.style == BS_NULL) return NULL_BRUSH;
  return (b.color & 0x00FFFFFF) == 0 ? BLACK_BRUSH : WHITE_BRUSH;
}

void Store32(std::vector<BYTE>& bytes, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = BYTE(v >> (8 * i));
}

}  // namespace

EmfDevice::EmfDevice(const Reference& reference, const RECT& frame, const std::u16string& description)
    : ref_(reference) {
  // The description ends in two NULs; its bytes are padded to whole 32-bit words.
  std::u16string text = description;
  text.push_back(u'\0');
  text.push_back(u'\0');
  const DWORD textBytes = DWORD(text.size() * 2);
  const DWORD padded = (textBytes + 3) & ~DWORD(3);
  Begin(emr::HEADER, kEmfHeaderSize + padded);
  for (int i = 0; i < 4; ++i) Put32(0);  // bounds, set at Close
  Put32(DWORD(frame.left));
  Put32(DWORD(frame.top));
  Put32(DWORD(frame.right));
  Put32(DWORD(frame.bottom));
  Put32(kEmfSignature);
  Put32(kEmfVersion);
  Put32(0);                 // bytes, set at Close
  Put32(0);                 // records, set at Close
  Put32(0);                 // handles (16 bits) and reserved, set at Close
  Put32(DWORD(text.size()));  // description length in characters
  Put32(kEmfHeaderSize);    // description offset
  Put32(0);                 // palette entries
  Put32(DWORD(ref_.widthPx));
  Put32(DWORD(ref_.heightPx));
  Put32(DWORD(ref_.widthMm));
  Put32(DWORD(ref_.heightMm));
  Put32(0);  // pixel format size
  Put32(0);  // pixel format offset
  Put32(0);  // not OpenGL
  Put32(DWORD(ref_.widthMm * 1000));
  Put32(DWORD(ref_.heightMm * 1000));
  std::vector<BYTE> textRecord(padded, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    textRecord[2 * i] = BYTE(text[i] & 0xFF);
    textRecord[2 * i + 1] = BYTE(text[i] >> 8);
  }
  Append(textRecord.data(), textRecord.size());
}

EmfDevice::~EmfDevice() {
  // The base lets go of what is selected; nothing more to write.
}

int EmfDevice::getDeviceCaps(int index) const {
  switch (index) {
    case HORZSIZE: return ref_.widthMm;
    case VERTSIZE: return ref_.heightMm;
    case HORZRES: return ref_.widthPx;
    case VERTRES: return ref_.heightPx;
    case BITSPIXEL: return 32;
    case LOGPIXELSX: return ref_.dpiX;
    case LOGPIXELSY: return ref_.dpiY;
    default: return 0;
  }
}

void EmfDevice::Begin(DWORD type, DWORD size) {
  const DWORD head[2] = {type, size};
  Append(head, sizeof head);
  ++records_;
}

// Bytes as they lie in memory (the platform is little-endian). They fill pieces that are
// never moved once made (a large metafile is not copied as it grows); a piece is at least
// twice its predecessor, up to kMaxPiece, and the one after it is made ready meanwhile.
void EmfDevice::Append(const void* data, size_t n) {
  const auto* from = static_cast<const BYTE*>(data);
  while (n > 0) {
    if (pieces_.empty() || pieces_.back().size() == pieces_.back().capacity()) {
      const size_t last = pieces_.empty() ? 0 : pieces_.back().capacity();
      const size_t want = std::clamp(2 * last, kFirstPiece, kMaxPiece);
      pieces_.push_back(bytepieces::Take(want, std::min(2 * want, kMaxPiece)));
    }
    std::vector<BYTE>& piece = pieces_.back();
    const size_t take = std::min(n, piece.capacity() - piece.size());
    piece.insert(piece.end(), from, from + take);
    from += take, n -= take, size_ += take;
  }
}

void EmfDevice::Put32(DWORD v) { Append(&v, 4); }

void EmfDevice::PutPoint(POINT p) {
  const DWORD xy[2] = {DWORD(p.x), DWORD(p.y)};
  Append(xy, sizeof xy);
}

// A record of one point (move, line), written in one piece.
void EmfDevice::PointRecord(DWORD type, POINT p) {
  const DWORD record[4] = {type, 16, DWORD(p.x), DWORD(p.y)};
  Append(record, sizeof record);
  ++records_;
}

// Points as POINTL pairs, all at once (a POINT is two 32-bit words, x then y).
void EmfDevice::PutPoints(const POINT* pts, size_t count) {
  static_assert(sizeof(POINT) == 8);
  Append(pts, count * sizeof(POINT));
}

// The inclusive box of the points (logical units), as polygon records carry it. The
// mapping to the device is monotonic on each axis, so the box's corners widen the
// picture's bounds as all the points would.
void EmfDevice::PutBounds(const POINT* pts, int count) {
  LONG l = pts[0].x, t = pts[0].y, r = l, b = t;
  for (int i = 1; i < count; ++i) {
    l = std::min(l, pts[i].x), r = std::max(r, pts[i].x);
    t = std::min(t, pts[i].y), b = std::max(b, pts[i].y);
  }
  if (count > 0) {
    Widen(toDevice({l, t}));
    Widen(toDevice({r, b}));
  }
  Put32(DWORD(l));
  Put32(DWORD(t));
  Put32(DWORD(r));
  Put32(DWORD(b));
}

void EmfDevice::Widen(POINT p) {
  if (!drawn_) {
    bounds_ = {p.x, p.y, p.x, p.y};
    drawn_ = true;
    return;
  }
  bounds_.left = std::min(bounds_.left, p.x), bounds_.right = std::max(bounds_.right, p.x);
  bounds_.top = std::min(bounds_.top, p.y), bounds_.bottom = std::max(bounds_.bottom, p.y);
}

DWORD EmfDevice::HandleOf(HGDIOBJ obj) {
  if (obj->stock) return kStockObjectFlag | StockIndex(*obj);
  auto found = handles_.find(obj);
  if (found != handles_.end()) return found->second;
  DWORD index = nextHandle_;
  if (!freeHandles_.empty()) {
    index = freeHandles_.back();
    freeHandles_.pop_back();
  } else {
    ++nextHandle_;
  }
  handles_[obj] = index;
  if (obj->kind == ObjectKind::Pen) {
    const auto& p = static_cast<const Pen&>(*obj);
    Begin(emr::CREATEPEN, 28);
    Put32(index);
    Put32(DWORD(p.style));
    Put32(DWORD(p.width));
    Put32(0);
    Put32(resolveColor(p.color));
  } else {
    const auto& b = static_cast<const Brush&>(*obj);
    Begin(emr::CREATEBRUSHINDIRECT, 24);
    Put32(index);
    Put32(b.style);
    Put32(resolveColor(b.color));
    Put32(0);  // hatch
  }
  return index;
}

void EmfDevice::Forget(HGDIOBJ obj) {
  auto found = handles_.find(obj);
  if (found == handles_.end()) return;
  Begin(emr::DELETEOBJECT, 12);
  Put32(found->second);
  freeHandles_.push_back(found->second);
  handles_.erase(found);
}

HGDIOBJ EmfDevice::selectObject(HGDIOBJ obj) {
  if (closed_ || obj == nullptr || obj->kind == ObjectKind::Palette) return Device::selectObject(obj);
  HGDIOBJ current = obj->kind == ObjectKind::Pen ? static_cast<HGDIOBJ>(pen()) : static_cast<HGDIOBJ>(brush());
  if (current == obj) return Device::selectObject(obj);
  const DWORD handle = HandleOf(obj);  // writes the creation first
  Begin(emr::SELECTOBJECT, 12);
  Put32(handle);
  // Compare before the base may free the replaced object.
  const bool created = handles_.count(current) != 0;
  if (created) Forget(current);
  return Device::selectObject(obj);
}

int EmfDevice::setRop2(int rop) {
  const int old = Device::setRop2(rop);
  if (old != 0 && !closed_) {
    Begin(emr::SETROP2, 12);
    Put32(DWORD(rop));
  }
  return old;
}

int EmfDevice::setMapMode(int mode) {
  const int old = Device::setMapMode(mode);
  if (old != 0 && !closed_) {
    Begin(emr::SETMAPMODE, 12);
    Put32(DWORD(mode));
  }
  return old;
}

bool EmfDevice::moveTo(LONG x, LONG y, POINT* previous) {
  if (closed_) return false;
  PointRecord(emr::MOVETOEX, {x, y});
  return Device::moveTo(x, y, previous);
}

bool EmfDevice::lineTo(LONG x, LONG y) {
  if (closed_) return false;
  Widen(toDevice(position()));
  Widen(toDevice({x, y}));
  PointRecord(emr::LINETO, {x, y});
  currentPosition() = {x, y};
  return true;
}

bool EmfDevice::polyline(const POINT* pts, int count) {
  if (closed_ || count < 2) return false;
  Begin(emr::POLYLINE, 28 + 8 * DWORD(count));
  PutBounds(pts, count);
  Put32(DWORD(count));
  PutPoints(pts, size_t(count));
  return true;
}

bool EmfDevice::polygon(const POINT* pts, int count) {
  if (closed_ || count < 2) return false;
  Begin(emr::POLYGON, 28 + 8 * DWORD(count));
  PutBounds(pts, count);
  Put32(DWORD(count));
  PutPoints(pts, size_t(count));
  return true;
}

bool EmfDevice::polyPolygon(const POINT* pts, const int* counts, int polygons) {
  if (closed_ || polygons <= 0) return false;
  DWORD total = 0;
  for (int i = 0; i < polygons; ++i) total += DWORD(counts[i]);
  Begin(emr::POLYPOLYGON, 32 + 4 * DWORD(polygons) + 8 * total);
  PutBounds(pts, int(total));
  Put32(DWORD(polygons));
  Put32(total);
  for (int i = 0; i < polygons; ++i) Put32(DWORD(counts[i]));
  PutPoints(pts, total);
  return true;
}

std::vector<std::vector<BYTE>> EmfDevice::ClosePieces() {
  if (closed_) return {};
  // Back to the stock objects, so that nothing created stays in the table.
  selectObject(GetStockObject(BLACK_PEN));
  selectObject(GetStockObject(WHITE_BRUSH));
  Begin(emr::END_OF_FILE, 20);
  Put32(0);   // palette entries
  Put32(16);  // their offset
  Put32(20);  // this record's size
  closed_ = true;
  // Totals: bounds (inclusive; empty when nothing was drawn), bytes, records, handles. The
  // header lies whole in the first piece.
  const RECT b = drawn_ ? bounds_ : RECT{0, 0, -1, -1};
  std::vector<BYTE>& head = pieces_.front();
  Store32(head, 8, DWORD(b.left));
  Store32(head, 12, DWORD(b.top));
  Store32(head, 16, DWORD(b.right));
  Store32(head, 20, DWORD(b.bottom));
  Store32(head, 48, DWORD(size_));
  Store32(head, 52, records_);
  Store32(head, 56, nextHandle_ & 0xFFFF);
  return std::move(pieces_);
}

std::vector<BYTE> EmfDevice::Close() { return bytepieces::Joined(ClosePieces()); }

}  // namespace gdi
