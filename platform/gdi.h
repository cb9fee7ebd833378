#pragma once
// The drawing device layer: device contexts, pens, brushes and logical palettes with
// the GDI names. An HDC is a pointer to an abstract Device; the free functions forward
// to it. Standard library only, so the display-list engine draws without Qt.
//
// Objects are plain values on the heap behind a handle. A selected object is never
// freed under a device: DeleteObject of a selected object fails and the object goes
// when the last device lets go of it. Stock objects are never freed, and devices on
// every thread select them: they are not counted, so nothing of them is ever written.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "platform/TickCount.h"

namespace gdi {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using BOOL = int;
using COLORREF = std::uint32_t;  // 0x00BBGGRR, or a palette index with the flag byte 0x01

struct POINT {
  LONG x = 0;
  LONG y = 0;
  bool operator==(const POINT&) const = default;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

// Colours.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr COLORREF kPaletteIndexFlag = 0x01000000;
constexpr COLORREF PALETTEINDEX(WORD index) { return kPaletteIndexFlag | index; }
constexpr bool IsPaletteIndex(COLORREF c) { return (c & 0xFF000000) == kPaletteIndexFlag; }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

// Binary raster operations: how a pen or brush colour P combines with the screen D.
constexpr int R2_BLACK = 1;        // 0
constexpr int R2_NOTMERGEPEN = 2;  // ~(P | D)
constexpr int R2_MASKNOTPEN = 3;   // ~P & D
constexpr int R2_NOTCOPYPEN = 4;   // ~P
constexpr int R2_MASKPENNOT = 5;   // P & ~D
constexpr int R2_NOT = 6;          // ~D
constexpr int R2_XORPEN = 7;       // P ^ D
constexpr int R2_NOTMASKPEN = 8;   // ~(P & D)
constexpr int R2_MASKPEN = 9;      // P & D
constexpr int R2_NOTXORPEN = 10;   // ~(P ^ D)
constexpr int R2_NOP = 11;         // D
constexpr int R2_MERGENOTPEN = 12; // ~P | D
constexpr int R2_COPYPEN = 13;     // P
constexpr int R2_MERGEPENNOT = 14; // P | ~D
constexpr int R2_MERGEPEN = 15;    // P | D
constexpr int R2_WHITE = 16;       // 1

// Applies a raster operation to 32-bit pixels (all bits; callers mask what they keep).
constexpr std::uint32_t ApplyRop2(int rop, std::uint32_t p, std::uint32_t d) {
  switch (rop) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(p | d);
    case R2_MASKNOTPEN: return ~p & d;
    case R2_NOTCOPYPEN: return ~p;
    case R2_MASKPENNOT: return p & ~d;
    case R2_NOT: return ~d;
    case R2_XORPEN: return p ^ d;
    case R2_NOTMASKPEN: return ~(p & d);
    case R2_MASKPEN: return p & d;
    case R2_NOTXORPEN: return ~(p ^ d);
    case R2_NOP: return d;
    case R2_MERGENOTPEN: return ~p | d;
    case R2_COPYPEN: return p;
    case R2_MERGEPENNOT: return p | ~d;
    case R2_MERGEPEN: return p | d;
    case R2_WHITE: return 0xFFFFFFFFu;
    default: return d;
  }
}

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int DEFAULT_PALETTE = 15;

// Mapping modes.
constexpr int MM_TEXT = 1;   // logical unit = pixel, y down
constexpr int MM_TWIPS = 6;  // logical unit = 1/1440 inch, y up

// Device capabilities.
constexpr int HORZSIZE = 4;     // width in millimetres
constexpr int VERTSIZE = 6;     // height in millimetres
constexpr int HORZRES = 8;      // width in pixels
constexpr int VERTRES = 10;     // height in pixels
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSX = 88;  // pixels per logical inch
constexpr int LOGPIXELSY = 90;

constexpr int kTwipsPerInch = 1440;

// Palettes.
struct PALETTEENTRY {
  BYTE peRed = 0;
  BYTE peGreen = 0;
  BYTE peBlue = 0;
  BYTE peFlags = 0;
};
constexpr WORD kMaxPaletteEntries = 256;
struct LOGPALETTE {
  WORD palVersion = 0x300;
  WORD palNumEntries = 0;
  std::array<PALETTEENTRY, kMaxPaletteEntries> palPalEntry{};
};

// ---- GDI objects -------------------------------------------------------------------

enum class ObjectKind { Pen, Brush, Palette };

struct GdiObject {
  explicit GdiObject(ObjectKind k, bool isStock = false) : kind(k), stock(isStock) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  const ObjectKind kind;
  const bool stock;
  int selections = 0;          // devices that hold it selected; 0 for a stock object
  bool deletePending = false;  // DeleteObject came while it was selected
};

struct Pen : GdiObject {
  Pen(int s, int w, COLORREF c, bool isStock = false)
      : GdiObject(ObjectKind::Pen, isStock), style(s), width(w), color(c) {}
  int style;
  int width;  // logical units; 0 and 1 draw one pixel
  COLORREF color;
};

struct Brush : GdiObject {
  Brush(UINT s, COLORREF c, bool isStock = false)
      : GdiObject(ObjectKind::Brush, isStock), style(s), color(c) {}
  UINT style;
  COLORREF color;
};

struct Palette : GdiObject {
  explicit Palette(bool isStock = false) : GdiObject(ObjectKind::Palette, isStock) {}
  WORD version = 0x300;
  WORD count = 0;
  std::array<PALETTEENTRY, kMaxPaletteEntries> entries{};
};

using HGDIOBJ = GdiObject*;
using HPEN = Pen*;
using HBRUSH = Brush*;
using HPALETTE = Palette*;

// Watches objects being made and freed (tests log pen creation through it).
class ObjectObserver {
 public:
  virtual ~ObjectObserver() = default;
  virtual void created(HGDIOBJ obj) = 0;
  virtual void deleted(HGDIOBJ obj) = 0;
};

namespace detail {
inline ObjectObserver*& Observer() {
  static ObjectObserver* observer = nullptr;
  return observer;
}
inline GdiObject* Created(GdiObject* obj) {
  if (Observer() != nullptr) Observer()->created(obj);
  return obj;
}
inline void Free(GdiObject* obj) {
  if (Observer() != nullptr) Observer()->deleted(obj);
  delete obj;
}
inline void Release(GdiObject* obj) {
  if (obj == nullptr || obj->stock) return;
  --obj->selections;
  if (obj->selections <= 0 && obj->deletePending) Free(obj);
}
inline void Hold(GdiObject* obj) {
  if (obj != nullptr && !obj->stock) ++obj->selections;
}
}  // namespace detail

// Installs an observer (nullptr removes it); returns the previous one.
inline ObjectObserver* SetObjectObserver(ObjectObserver* observer) {
  return std::exchange(detail::Observer(), observer);
}

// Stock objects are never freed. Each shared library that draws has its own copies, so
// tell a stock object by its `stock` flag and values, not by its address.
inline HGDIOBJ GetStockObject(int which) {
  static Pen whitePen(PS_SOLID, 0, RGB(255, 255, 255), true);
  static Pen blackPen(PS_SOLID, 0, RGB(0, 0, 0), true);
  static Pen nullPen(PS_NULL, 0, 0, true);
  static Brush whiteBrush(BS_SOLID, RGB(255, 255, 255), true);
  static Brush blackBrush(BS_SOLID, RGB(0, 0, 0), true);
  static Brush nullBrush(BS_NULL, 0, true);
  static Palette defaultPalette(true);
  switch (which) {
    case WHITE_PEN: return &whitePen;
    case BLACK_PEN: return &blackPen;
    case NULL_PEN: return &nullPen;
    case WHITE_BRUSH: return &whiteBrush;
    case BLACK_BRUSH: return &blackBrush;
    case NULL_BRUSH: return &nullBrush;
    case DEFAULT_PALETTE: return &defaultPalette;
    default: return nullptr;
  }
}

// ---- The device ----------------------------------------------------------------------

inline BOOL DeleteObject(HGDIOBJ obj);

// A device context. The base keeps the state (selected objects, raster operation,
// mapping mode, current position); a concrete device draws. All coordinates given to
// the drawing members are logical; toDevice() maps them to pixels.
class Device {
 public:
  Device()
      : pen_(static_cast<HPEN>(GetStockObject(BLACK_PEN))),
        brush_(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))),
        palette_(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE))) {
    detail::Hold(pen_);
    detail::Hold(brush_);
    detail::Hold(palette_);
  }
  virtual ~Device() {
    if (penCopy_ != nullptr) DeleteObject(penCopy_);  // while selected, it goes just below
    detail::Release(pen_);
    detail::Release(brush_);
    detail::Release(palette_);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // State. Each returns what was in force before (0 or nullptr on failure).
  virtual int setRop2(int rop) {
    if (rop < R2_BLACK || rop > R2_WHITE) return 0;
    return std::exchange(rop2_, rop);
  }
  virtual int getRop2() const { return rop2_; }

  virtual HGDIOBJ selectObject(HGDIOBJ obj) {
    if (obj == nullptr) return nullptr;
    switch (obj->kind) {
      case ObjectKind::Pen: return swap(pen_, static_cast<HPEN>(obj));
      case ObjectKind::Brush: return swap(brush_, static_cast<HBRUSH>(obj));
      case ObjectKind::Palette: return nullptr;  // palettes go through selectPalette
    }
    return nullptr;
  }
  virtual HPALETTE selectPalette(HPALETTE pal, bool /*forceBackground*/) {
    if (pal == nullptr) return nullptr;
    return swap(palette_, pal);
  }
  // Maps the selected palette's entries; returns how many.
  virtual UINT realizePalette() { return palette_->count; }

  virtual int setMapMode(int mode) {
    if (mode != MM_TEXT && mode != MM_TWIPS) return 0;
    return std::exchange(mapMode_, mode);
  }
  virtual int getMapMode() const { return mapMode_; }

  virtual int getDeviceCaps(int index) const = 0;

  virtual bool moveTo(LONG x, LONG y, POINT* previous) {
    if (previous != nullptr) *previous = pos_;
    pos_ = {x, y};
    return true;
  }
  // A device over rows [top, bottom) of this one's pixels that draws there exactly what
  // this one would, so that several can draw one picture on several threads. It starts
  // with this one's state and its own copy of the pen. Make and free it on this one's
  // thread, select only objects of its own into it and never a stock object; nullptr
  // when the device cannot share its rows.
  virtual std::unique_ptr<Device> newRowBand(int /*top*/, int /*bottom*/) { return nullptr; }

  // Drawing. lineTo draws from the current position and moves it.
  virtual bool lineTo(LONG x, LONG y) = 0;
  virtual bool polyline(const POINT* pts, int count) = 0;
  virtual bool polygon(const POINT* pts, int count) = 0;
  // Alternate (even-odd) fill over all polygons at once.
  virtual bool polyPolygon(const POINT* pts, const int* counts, int polygons) = 0;

  HPEN pen() const { return pen_; }
  HBRUSH brush() const { return brush_; }
  HPALETTE palette() const { return palette_; }
  POINT position() const { return pos_; }

  // The RGB value a colour stands for on this device now: a palette index takes the
  // selected palette's entry (entry 0 past its end, black without entries).
  COLORREF resolveColor(COLORREF c) const {
    if (!IsPaletteIndex(c)) return c & 0x00FFFFFF;
    if (palette_->count == 0) return 0;
    WORD i = WORD(c & 0xFFFF);
    if (i >= palette_->count) i = 0;
    const PALETTEENTRY& e = palette_->entries[i];
    return RGB(e.peRed, e.peGreen, e.peBlue);
  }

  // Logical to device coordinates under the mapping mode (rounded to nearest).
  POINT toDevice(POINT p) const {
    if (mapMode_ != MM_TWIPS) return p;
    return {scale(p.x, getDeviceCaps(LOGPIXELSX)), scale(-std::int64_t(p.y), getDeviceCaps(LOGPIXELSY))};
  }
  // Pen width in pixels (at least 1).
  int penPixels(const Pen& p) const {
    LONG w = p.width;
    if (mapMode_ == MM_TWIPS) w = scale(w, getDeviceCaps(LOGPIXELSX));
    return std::max<LONG>(w, 1);
  }

 protected:
  POINT& currentPosition() { return pos_; }
  // Takes the state of another device: raster operation, mapping mode, position, brush
  // and palette, and a copy of its pen that this device frees when it ends.
  void copyStateOf(const Device& other);

 private:
  template <class T>
  static T* swap(T*& slot, T* obj) {
    T* old = slot;
    detail::Hold(obj);
    slot = obj;
    // An object deleted while selected goes now: its handle is not handed back.
    const bool freed = old->deletePending && old->selections <= 1 && !old->stock;
    detail::Release(old);
    return freed ? nullptr : old;
  }
  static LONG scale(std::int64_t v, int perInch) {
    std::int64_t num = v * perInch;
    std::int64_t q = (num >= 0 ? num + kTwipsPerInch / 2 : num - kTwipsPerInch / 2) / kTwipsPerInch;
    return LONG(std::clamp<std::int64_t>(q, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
  }

  HPEN pen_;
  HBRUSH brush_;
  HPALETTE palette_;
  int rop2_ = R2_COPYPEN;
  int mapMode_ = MM_TEXT;
  POINT pos_{};
  HPEN penCopy_ = nullptr;  // the pen copyStateOf made
};

using HDC = Device*;

// ---- Free functions with the GDI names ---------------------------------------------------

inline HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_NULL) return nullptr;
  return static_cast<HPEN>(detail::Created(new Pen(style, std::max(width, 0), color)));
}
inline HBRUSH CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(detail::Created(new Brush(BS_SOLID, color)));
}
inline HPALETTE CreatePalette(const LOGPALETTE* lp) {
  if (lp == nullptr || lp->palNumEntries == 0 || lp->palNumEntries > kMaxPaletteEntries) return nullptr;
  auto* pal = new Palette();
  pal->version = lp->palVersion;
  pal->count = lp->palNumEntries;
  std::copy_n(lp->palPalEntry.begin(), lp->palNumEntries, pal->entries.begin());
  return static_cast<HPALETTE>(detail::Created(pal));
}

// Frees a created object. Fails for a selected object (freed once no device holds it),
// succeeds without effect for a stock object.
inline BOOL DeleteObject(HGDIOBJ obj) {
  if (obj == nullptr) return 0;
  if (obj->stock) return 1;
  if (obj->selections > 0) {
    obj->deletePending = true;
    return 0;
  }
  detail::Free(obj);
  return 1;
}

inline void Device::copyStateOf(const Device& other) {
  rop2_ = other.rop2_;
  mapMode_ = other.mapMode_;
  pos_ = other.pos_;
  selectObject(other.brush_);
  selectPalette(other.palette_, false);
  HPEN copy = CreatePen(other.pen_->style, other.pen_->width, other.pen_->color);
  if (copy == nullptr) return;
  selectObject(copy);
  if (penCopy_ != nullptr) DeleteObject(penCopy_);
  penCopy_ = copy;
}

inline HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) { return dc ? dc->selectObject(obj) : nullptr; }
inline HPALETTE SelectPalette(HDC dc, HPALETTE pal, BOOL forceBackground) {
  return dc ? dc->selectPalette(pal, forceBackground != 0) : nullptr;
}
inline UINT RealizePalette(HDC dc) { return dc ? dc->realizePalette() : 0; }
inline int SetROP2(HDC dc, int rop) { return dc ? dc->setRop2(rop) : 0; }
inline int GetROP2(HDC dc) { return dc ? dc->getRop2() : 0; }
inline int SetMapMode(HDC dc, int mode) { return dc ? dc->setMapMode(mode) : 0; }
inline int GetMapMode(HDC dc) { return dc ? dc->getMapMode() : 0; }
inline int GetDeviceCaps(HDC dc, int index) { return dc ? dc->getDeviceCaps(index) : 0; }
inline BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) { return dc && dc->moveTo(x, y, previous); }
inline BOOL LineTo(HDC dc, int x, int y) { return dc && dc->lineTo(x, y); }
inline BOOL Polyline(HDC dc, const POINT* pts, int count) {
  return dc && pts && count >= 2 && dc->polyline(pts, count);
}
inline BOOL Polygon(HDC dc, const POINT* pts, int count) {
  return dc && pts && count >= 2 && dc->polygon(pts, count);
}
inline BOOL PolyPolygon(HDC dc, const POINT* pts, const int* counts, int polygons) {
  if (!dc || !pts || !counts || polygons <= 0) return 0;
  for (int i = 0; i < polygons; ++i)
    if (counts[i] < 2) return 0;
  return dc->polyPolygon(pts, counts, polygons);
}

// a * b / c with a 64-bit product, rounded to nearest with halves away from zero;
// -1 when c is 0 or the result does not fit.
inline int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t num = std::int64_t(a) * b;
  std::int64_t den = c;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  std::int64_t q = (num >= 0 ? num + den / 2 : num - den / 2) / den;
  if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
  return int(q);
}

// Milliseconds since an arbitrary start, wrapping at 2^32; tests replace the clock with
// platform::SetTickCountSource.
inline DWORD GetTickCount() { return ::platform::GetTickCount(); }

}  // namespace gdi
