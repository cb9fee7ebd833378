// Glyph outlines in the native polygon/curve record layout, made from FreeType contours.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/ui/fontFace.h"
#include "platform/ui/fonts.h"

namespace fonts {
namespace {

// Writes the records of one outline. Record words keep their type in the low and
// their point count in the high 16 bits.
class NativeWriter {
 public:
  explicit NativeWriter(std::vector<int32_t>& words) : words_(words) {}

  // False when a coordinate does not fit 16.16 or the contour is malformed.
  bool Contour(const FT_Outline& o, int first, int last) {
    auto tag = [&](int i) { return FT_CURVE_TAG(o.tags[i]); };
    POINTFX start{};
    int from = first, to = last;
    if (tag(first) == FT_CURVE_TAG_ON) {
      if (!Fixed(o.points[first], start)) return false;
      from = first + 1;
    } else if (tag(last) == FT_CURVE_TAG_ON) {
      if (!Fixed(o.points[last], start)) return false;
      to = last - 1;
    } else if (tag(first) == FT_CURVE_TAG_CONIC && tag(last) == FT_CURVE_TAG_CONIC) {
      // Both ends off the curve: the contour starts at the midpoint between them.
      POINTFX a{}, b{};
      if (!Fixed(o.points[first], a) || !Fixed(o.points[last], b)) return false;
      start = {Mid(a.x, b.x), Mid(a.y, b.y)};
    } else {
      return false;
    }

    header_ = words_.size();
    words_.insert(words_.end(), {0, int32_t(TT_POLYGON_TYPE), start.x, start.y});
    record_ = 0;
    recordType_ = 0;
    pending_.clear();
    pendingKind_ = Pending::None;

    for (int i = from; i <= to; ++i) {
      POINTFX p{};
      if (!Fixed(o.points[i], p) || !Point(p, tag(i), false)) return false;
    }
    // Back to the start: a curve still open ends there; a straight closing edge is implied.
    if (!Point(start, FT_CURVE_TAG_ON, true)) return false;
    words_[header_] = int32_t((words_.size() - header_) * 4);
    return true;
  }

 private:
  static FIXED Mid(FIXED a, FIXED b) { return FIXED((int64_t(a) + b) / 2); }

  // 26.6 device units to 16.16.
  static bool Fixed(const FT_Vector& v, POINTFX& out) {
    constexpr long kLimit = std::numeric_limits<int32_t>::max() / 1024;
    if (v.x > kLimit || v.x < -kLimit || v.y > kLimit || v.y < -kLimit) return false;
    out = {FIXED(v.x * 1024), FIXED(v.y * 1024)};
    return true;
  }

  bool Point(POINTFX p, int tag, bool closing) {
    if (tag == FT_CURVE_TAG_CONIC) {
      if (pendingKind_ == Pending::Cubic) return false;
      pendingKind_ = Pending::Conic;
      pending_.push_back(p);
      return true;
    }
    if (tag == FT_CURVE_TAG_CUBIC) {
      if (pendingKind_ == Pending::Conic || pending_.size() == 2) return false;
      pendingKind_ = Pending::Cubic;
      pending_.push_back(p);
      return true;
    }
    // An on-curve point ends whatever was pending.
    if (pendingKind_ == Pending::Conic) {
      pending_.push_back(p);
      Record(TT_PRIM_QSPLINE, false);  // every on-curve point ends its spline record
    } else if (pendingKind_ == Pending::Cubic) {
      if (pending_.size() != 2) return false;
      pending_.push_back(p);
      Record(TT_PRIM_CSPLINE, true);
    } else if (!closing) {
      pending_.push_back(p);
      Record(TT_PRIM_LINE, true);
    }
    pending_.clear();
    pendingKind_ = Pending::None;
    return true;
  }

  // Adds the pending points as a record of this type, extending the record before
  // when it has the same type and may be extended.
  void Record(uint16_t type, bool extend) {
    constexpr uint32_t kMaxCount = 0xFFFF;
    if (!(extend && recordType_ == type && RecordCount() + pending_.size() <= kMaxCount)) {
      record_ = words_.size();
      recordType_ = type;
      words_.push_back(type);
    }
    uint32_t count = RecordCount() + uint32_t(pending_.size());
    words_[record_] = int32_t(uint32_t(type) | (count << 16));
    for (const POINTFX& q : pending_) words_.insert(words_.end(), {q.x, q.y});
  }

  uint32_t RecordCount() const { return uint32_t(words_[record_]) >> 16; }

  std::vector<int32_t>& words_;
  size_t header_ = 0;
  size_t record_ = 0;
  uint16_t recordType_ = 0;
  // Off-curve points waiting for the on-curve point that ends their segment.
  enum class Pending { None, Conic, Cubic };
  std::vector<POINTFX> pending_;
  Pending pendingKind_ = Pending::None;
};

bool NativeOutline(const FT_Outline& o, std::vector<int32_t>& words) {
  NativeWriter writer(words);
  int first = 0;
  for (int c = 0; c < o.n_contours; ++c) {
    int last = o.contours[c];
    if (last < first || last >= o.n_points) return false;
    if (!writer.Contour(o, first, last)) return false;
    first = last + 1;
  }
  return true;
}

void Metrics(const FT_GlyphSlot slot, int32_t advance, const MAT2& mat, GLYPHMETRICS& gm) {
  FT_BBox box{};
  FT_Outline_Get_CBox(&slot->outline, &box);
  auto floorPx = [](FT_Pos v) { return int32_t(std::floor(v / 64.0)); };
  auto ceilPx = [](FT_Pos v) { return int32_t(std::ceil(v / 64.0)); };
  gm.gmptGlyphOriginX = floorPx(box.xMin);
  gm.gmptGlyphOriginY = ceilPx(box.yMax);
  gm.gmBlackBoxX = uint32_t(std::max(1, ceilPx(box.xMax) - floorPx(box.xMin)));
  gm.gmBlackBoxY = uint32_t(std::max(1, ceilPx(box.yMax) - floorPx(box.yMin)));
  gm.gmCellIncX = int16_t(std::lround(advance * (mat.eM11 / 65536.0)));
  gm.gmCellIncY = int16_t(std::lround(advance * (mat.eM12 / 65536.0)));
}

}  // namespace

int32_t GetGlyphOutline(TextContext* dc, char32_t ch, uint32_t format, GLYPHMETRICS* gm,
                        uint32_t bufferSize, void* buffer, const MAT2* mat) {
  const Font* font = FontOf(dc);
  if (!font || !mat || !gm) return GDI_ERROR;
  if (format != GGO_NATIVE && format != GGO_METRICS) return GDI_ERROR;
  if (!font->LoadGlyph(ch)) return GDI_ERROR;
  FT_GlyphSlot slot = font->Face()->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return GDI_ERROR;

  FT_Matrix m{mat->eM11, mat->eM21, mat->eM12, mat->eM22};
  FT_Outline_Transform(&slot->outline, &m);
  *gm = {};
  Metrics(slot, font->LoadedAdvance(), *mat, *gm);
  if (format == GGO_METRICS) return 0;

  std::vector<int32_t> words;
  if (!NativeOutline(slot->outline, words)) return GDI_ERROR;
  size_t bytes = words.size() * sizeof(int32_t);
  if (bytes > size_t(std::numeric_limits<int32_t>::max())) return GDI_ERROR;
  if (bufferSize == 0 || !buffer) return int32_t(bytes);
  if (bufferSize < bytes) return GDI_ERROR;
  std::memcpy(buffer, words.data(), bytes);
  return int32_t(bytes);
}

}  // namespace fonts
