/*
 * Turns text into polygon outlines and keeps the list of fonts. TextToOutlines runs Convert, which
 * selects a font, reads and counts the glyphs, sizes the shared arrays from the totals and lets
 * AppendGlyphContours fill them. The counting and the filling walk must agree on the points of
 * each record, because the filling writes by index without a check. The results are namespace
 * variables, so each call replaces those of the one before. LoadFontList fills colFonts, from
 * which FontDescription takes a character set.
 */
#include "kernel/modText.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/Error.h"
#include "platform/NumberText.h"

namespace modText {

// The contours lie one after another in the two coordinate arrays, and lngOutlineCounts gives the
// length of each: with counts 5 and 4, the second contour starts at index 5.
std::vector<double> dblOutlineX;
std::vector<double> dblOutlineY;
std::vector<int32_t> lngOutlineCounts;
double dblOutlineWidth = 0;
// Entries have the form "charSet:name" with the name as key. The pointer is null until the fonts
// are first listed.
std::unique_ptr<platform::Collection<std::string>> colFonts;

namespace {

constexpr int kFlattenPoints = 10;  // points per curve segment

void ClearOutlines() {
  dblOutlineX.clear();
  dblOutlineY.clear();
  lngOutlineCounts.clear();
  dblOutlineWidth = 0;
}

// Writes B(0), B(0.1) .. B(0.9) of a quadratic Bezier segment from index p on.
void FlattenQuadratic(double x0, double y0, double x1, double y1, double x2, double y2, size_t p) {
  constexpr double t = 1.0 / kFlattenPoints;
  double ax = x0 - 2 * x1 + x2, ay = y0 - 2 * y1 + y2;
  // Forward differences: after this setup each point costs only additions. For x values 0, 0, 100
  // the first step is 1 and ddx is 2, which gives 0, 1, 4, 9 and so on up to 81.
  double dx = 2 * t * (x1 - x0) + t * t * ax, dy = 2 * t * (y1 - y0) + t * t * ay;
  double ddx = 2 * t * t * ax, ddy = 2 * t * t * ay;
  double x = x0, y = y0;
  for (int k = 0; k < kFlattenPoints; ++k) {
    dblOutlineX[p + k] = x;
    dblOutlineY[p + k] = y;
    x += dx;
    y += dy;
    dx += ddx;
    dy += ddy;
  }
}

// Writes B(0), B(0.1) .. B(0.9) of a cubic Bezier segment from index p on.
void FlattenCubic(const double (&px)[4], const double (&py)[4], size_t p) {
  constexpr double t = 1.0 / kFlattenPoints;
  double d1[2], d2[2], d3[2], v[2];
  const double* c[2] = {px, py};
  for (int i = 0; i < 2; ++i) {
    const double* q = c[i];
    double a = -q[0] + 3 * q[1] - 3 * q[2] + q[3];
    double b = 3 * (q[0] - 2 * q[1] + q[2]);
    double cc = 3 * (q[1] - q[0]);
    // First, second and third differences of the cubic a t³ + b t² + cc t + q[0]. Control values
    // 0, 0, 0, 1000 give 1, 6 and 6, and so the points 0, 1, 8, 27.
    d1[i] = cc * t + b * t * t + a * t * t * t;
    d2[i] = 2 * b * t * t + 6 * a * t * t * t;
    d3[i] = 6 * a * t * t * t;
    v[i] = q[0];
  }
  for (int k = 0; k < kFlattenPoints; ++k) {
    dblOutlineX[p + k] = v[0];
    dblOutlineY[p + k] = v[1];
    for (int i = 0; i < 2; ++i) {
      // The order matters: each value takes the difference of the current step before that
      // difference is itself advanced.
      v[i] += d1[i];
      d1[i] += d2[i];
      d2[i] += d3[i];
    }
  }
}

// Reading a curve record word: the type in the lowest 4 bits, the point count in the high 16.
int RecordType(int32_t word) { return word & 0xF; }
// The cast to unsigned comes before the shift, so a count with its top bit set does not turn
// negative.
uint32_t RecordPoints(int32_t word) { return uint32_t(word) >> 16; }
uint32_t RecordLow16(int32_t word) { return uint32_t(word) & 0xFFFF; }

// Keeps the font selected while a conversion runs, and puts the previous one back.
class SelectedFont {
 public:
  SelectedFont(fonts::TextContext* dc, fonts::HFONT font) : dc_(dc), font_(std::move(font)) {
    previous_ = dc_->SelectObject(font_);
  }
  ~SelectedFont() {
    // The previous font goes back first, so the context never holds a deleted font. As a
    // destructor this also runs when the conversion raises an error.
    dc_->SelectObject(previous_);
    fonts::DeleteObject(font_);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  fonts::TextContext* dc_;
  fonts::HFONT font_;
  fonts::HFONT previous_;
};

void Convert(const std::string& strFaceName, double dblHeight, int32_t lngWeight, uint8_t bytItalic,
             double dblWidth, fonts::TextContext* hDC, const std::string& strText) {
  if (!hDC) platform::Raise(platform::ErrNo::ObjectNotSet);
  fonts::HFONT font = fonts::CreateFontIndirect(FontDescription(strFaceName, dblHeight, lngWeight, bytItalic));
  if (!font) platform::Raise(platform::ErrNo::InvalidProcedureCall, "No font for \"" + strFaceName + "\"");
  SelectedFont selected(hDC, font);

  std::u32string chars = fonts::Utf8ToChars(strText);

  // First pass: the glyphs of every character but the spaces, and their totals.
  std::vector<std::optional<GlyphData>> glyphs;
  int64_t points = 0, contours = 0;
  for (char32_t ch : chars) {
    if (ch == U' ') continue;
    GlyphData glyph;
    if (ReadGlyphOutline(hDC, ch, glyph)) {
      points += glyph.lngPoints;
      contours += glyph.lngContours;
      glyphs.emplace_back(std::move(glyph));
    } else {
      // A character without an outline still gets an empty entry, because the second pass steps
      // through glyphs once for every character that is not a space.
      glyphs.emplace_back();
    }
  }
  dblOutlineX.assign(size_t(points), 0.0);
  dblOutlineY.assign(size_t(points), 0.0);
  lngOutlineCounts.assign(size_t(contours), 0);

  // Second pass: place the contours at the running advance, y downwards.
  int64_t advance = 0;
  size_t next = 0, point = 0, contour = 0;
  for (char32_t ch : chars) {
    if (ch != U' ') {
      const auto& glyph = glyphs[next++];
      if (glyph) {
        // Only the points just appended are shifted and flipped; those of earlier glyphs already
        // have their final place.
        size_t first = point;
        AppendGlyphContours(*glyph, point, contour);
        for (size_t i = first; i < point; ++i) {
          dblOutlineX[i] += double(advance);
          dblOutlineY[i] = -dblOutlineY[i];
        }
      }
    }
    // Spaces come through here too: they add no contour but still move the advance.
    fonts::Size size;
    if (!fonts::GetTextExtentPoint32(hDC, std::u32string_view(&ch, 1), &size))
      platform::Raise(platform::ErrNo::InvalidProcedureCall, "No text extent");
    advance += size.cx;
  }

  if (dblHeight == 0) platform::Raise(platform::ErrNo::DivisionByZero);
  // A width-to-height ratio that overflows (or is no number) fails like any other input.
  const double factor = dblWidth / dblHeight;
  auto finite = [](double v) {
    if (!std::isfinite(v)) platform::Raise(platform::ErrNo::Overflow);
    return v;
  };
  // Only x is scaled, as the height is already in the font. A width of 5 for a height of 10 gives
  // 0.5, so an advance of 40 becomes an outline width of 20.
  if (factor != 1) {
    for (double& x : dblOutlineX) x = finite(x * factor);
  }
  dblOutlineWidth = finite(double(advance) * factor);
}

}  // namespace

fonts::LogicalFont FontDescription(const std::string& strFaceName, double dblHeight, int32_t lngWeight,
                                   uint8_t bytItalic) {
  fonts::LogicalFont lf;
  lf.height = numtext::ToInt32(dblHeight);
  lf.weight = lngWeight;
  lf.italic = bytItalic != 0 ? 255 : 0;
  if (colFonts && colFonts->Exists(strFaceName)) {
    const std::string& entry = colFonts->Item(strFaceName);
    // The digits before the colon are the character set, so "238:Name" gives 238. A face that is
    // not listed keeps the default of LogicalFont.
    lf.charSet = static_cast<uint8_t>(numtext::Val(entry.substr(0, entry.find(':'))));
  }
  lf.faceName = strFaceName;
  return lf;
}

void TextToOutlines(const std::string& strFaceName, double dblHeight, int32_t lngWeight, uint8_t bytItalic,
                    double dblWidth, fonts::TextContext* hDC, const std::string& strText) {
  try {
    Convert(strFaceName, dblHeight, lngWeight, bytItalic, dblWidth, hDC, strText);
  } catch (const std::exception&) {
    // Reported to nobody; empty outputs keep a caller from drawing an earlier text.
    ClearOutlines();
  }
}

bool ReadGlyphOutline(fonts::TextContext* hDC, char32_t lngChar, GlyphData& glyph) {
  fonts::GLYPHMETRICS gm;
  // The first call has no buffer and only asks for the size; the second fills the words. The size
  // is rounded up to whole words, so 10 bytes take 3.
  int32_t bytes = fonts::GetGlyphOutline(hDC, lngChar, fonts::GGO_NATIVE, &gm, 0, nullptr, &GlyphMatrix());
  if (bytes <= 0) return false;
  glyph.words.assign((size_t(bytes) + 3) / 4, 0);
  if (fonts::GetGlyphOutline(hDC, lngChar, fonts::GGO_NATIVE, &gm, uint32_t(bytes), glyph.words.data(),
                             &GlyphMatrix()) <= 0)
    return false;
  return CountGlyphOutline(glyph);
}

// Checks the record structure while counting, and sets the totals only on success.
// AppendGlyphContours relies on this check and repeats none of it.
bool CountGlyphOutline(GlyphData& glyph) {
  const std::vector<int32_t>& w = glyph.words;
  const size_t n = w.size();
  int64_t points = 0, contours = 0;
  size_t i = 0;
  while (i < n) {
    if (n - i < 4 || w[i + 1] != int32_t(fonts::TT_POLYGON_TYPE)) return false;
    // A contour starts with four words: its size in bytes, its type, and the start x and y. The
    // minimum of 16 bytes also ensures that the loop moves forward.
    if (w[i] < 16 || size_t(w[i]) / 4 > n - i) return false;
    const size_t end = i + size_t(w[i]) / 4;
    points += 1;  // the start point
    for (size_t j = i + 4; j < end;) {
      const uint32_t m = RecordPoints(w[j]);
      switch (RecordType(w[j])) {
        case fonts::TT_PRIM_LINE: points += m; break;
        case fonts::TT_PRIM_QSPLINE:
          // m is unsigned, so m - 1 would wrap to a huge count for an empty record.
          if (m == 0) return false;
          // m points make m - 1 segments. Each steps back one point and writes ten, a gain of
          // nine, so m = 3 adds 18.
          points += 9 * int64_t(m - 1);
          break;
        case fonts::TT_PRIM_CSPLINE: points += 9 * int64_t(m / 3); break;
        default:
          j += 1 + RecordLow16(w[j]);
          continue;
      }
      j += 1 + 2 * size_t(m);
      if (j > end) return false;
    }
    points += 1;  // the closing point
    contours += 1;
    i = end;
  }
  // The totals are summed in 64 bits and must fit the 32-bit field of GlyphData.
  if (points > std::numeric_limits<int32_t>::max()) return false;
  glyph.lngPoints = int32_t(points);
  glyph.lngContours = int32_t(contours);
  return true;
}

// Needs words that CountGlyphOutline has accepted and output arrays with room from lngPoint and
// lngContour on. Both indexes are moved past what was written, ready for the next glyph.
void AppendGlyphContours(const GlyphData& glyph, size_t& lngPoint, size_t& lngContour) {
  const std::vector<int32_t>& w = glyph.words;
  size_t& p = lngPoint;
  auto put = [&](double x, double y) {
    dblOutlineX[p] = x;
    dblOutlineY[p] = y;
    ++p;
  };
  size_t i = 0;
  while (i < w.size()) {
    const size_t end = i + size_t(w[i]) / 4;
    const double startX = FixedToDouble(w[i + 2]), startY = FixedToDouble(w[i + 3]);
    const size_t s = p;
    put(startX, startY);
    for (size_t j = i + 4; j < end;) {
      const uint32_t m = RecordPoints(w[j]);
      auto qx = [&](uint32_t k) { return FixedToDouble(w[j + 1 + 2 * k]); };
      auto qy = [&](uint32_t k) { return FixedToDouble(w[j + 2 + 2 * k]); };
      switch (RecordType(w[j])) {
        case fonts::TT_PRIM_LINE:
          for (uint32_t k = 0; k < m; ++k) put(qx(k), qy(k));
          break;
        case fonts::TT_PRIM_QSPLINE:
          for (uint32_t k = 0; k + 1 < m; ++k) {
            const bool last = k + 2 == m;
            // Between two neighbouring control points the curve passes through their midpoint,
            // which the record leaves out: controls at 10 and 20 meet at 15. Only the last segment
            // ends at a stored point.
            const double ex = last ? qx(k + 1) : (qx(k) + qx(k + 1)) / 2;
            const double ey = last ? qy(k + 1) : (qy(k) + qy(k + 1)) / 2;
            --p;  // each segment starts at the last point written
            FlattenQuadratic(dblOutlineX[p], dblOutlineY[p], qx(k), qy(k), ex, ey, p);
            p += kFlattenPoints;
          }
          break;
        case fonts::TT_PRIM_CSPLINE:
          // Points left over after the last full group of three are ignored, which matches the m /
          // 3 of the count.
          for (uint32_t k = 0; k + 3 <= m; k += 3) {
            --p;
            const double px[4] = {dblOutlineX[p], qx(k), qx(k + 1), qx(k + 2)};
            const double py[4] = {dblOutlineY[p], qy(k), qy(k + 1), qy(k + 2)};
            FlattenCubic(px, py, p);
            p += kFlattenPoints;
          }
          break;
        default:
          j += 1 + RecordLow16(w[j]);
          continue;
      }
      j += 1 + 2 * size_t(m);
    }
    // The start point is repeated to close the contour, so a single line record of 3 points gives
    // a count of 5.
    put(startX, startY);
    lngOutlineCounts[lngContour++] = int32_t(p - s);
    i = end;
  }
}

void LoadFontList(QWidget* /*hWnd: the enumeration needs no window here*/) {
  if (!colFonts) {
    colFonts = std::make_unique<platform::Collection<std::string>>();
  } else if (colFonts->Count() > 0) {
    // A filled list is not read again, while an empty one is tried anew on the next call.
    return;
  }
  fonts::TextContext dc;
  fonts::EnumFontFamilies(&dc, FontFamilyCallback);
}

int FontFamilyCallback(const fonts::LogicalFont& lf, uint32_t /*lngFontType*/) {
  std::string name = lf.faceName.substr(0, lf.faceName.find('\0'));
  // Returning 1 asks the enumeration to go on, so a skipped font does not end the listing.
  if (lf.outPrecision == fonts::OUT_STRING_PRECIS) return 1;  // a raster font
  if (!colFonts) colFonts = std::make_unique<platform::Collection<std::string>>();
  // A face reported twice keeps its first entry.
  if (!name.empty() && !colFonts->Exists(name)) colFonts->Add(std::to_string(lf.charSet) + ":" + name, name);
  return 1;
}

double FixedToDouble(fonts::FIXED fx) { return fx / 65536.0; }

fonts::FIXED DoubleToFixed(double dbl) {
  // 16.16 fixed point: 1.5 becomes 98304, and 0.1 becomes 6553.6, rounded to 6554.
  const double v = std::nearbyint(dbl * 65536.0);
  // The test is written in negated form so that NaN, which fails every comparison, raises the
  // error too.
  if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()))
    platform::Raise(platform::ErrNo::Overflow);
  return fonts::FIXED(v);
}

const fonts::MAT2& GlyphMatrix() {
  // The identity matrix, so glyph outlines come back neither scaled nor turned. It is built once,
  // on first use.
  static const fonts::MAT2 matrix{DoubleToFixed(1), DoubleToFixed(0), DoubleToFixed(0), DoubleToFixed(1)};
  return matrix;
}

}  // namespace modText
