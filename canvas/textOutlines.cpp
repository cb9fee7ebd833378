/*
 * Turns a caption into glyph contours placed about an insertion point. LayoutText and TextAdvance
 * ask the cache first for the face's cap height, then for the caption's outline at nominal height
 * 100, and scale the result by size / cap. Inside the cache, FaceOf finds the face and GlyphOf the
 * character; the kernel is called just for a glyph not yet kept, and its answer is copied out of
 * the shared modText buffers. Glyphs are kept without width ratio, size or rotation, so one entry
 * serves them all.
 */
#include "canvas/textOutlines.h"

#include <cmath>

#include "canvas/canvasMapping.h"
#include "kernel/modCalcs.h"
#include "kernel/modText.h"
#include "platform/Error.h"

namespace canvas {

namespace {

// Past this many glyphs the cache starts afresh, so odd texts cannot make it grow for ever.
constexpr std::size_t kMaxGlyphs = 20000;
constexpr double kNominalHeight = 100;

// The lead byte carries the top bits and each following byte six more: U+00E9 gives 0xC0 | 3 and
// 0x80 | 0x29, that is C3 A9.
std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace

double CapHeightOf(const TextOutline& letterA, const std::string& face) {
  double m = 0;
  // With y downwards the highest point has the smallest y: a top at -70 gives a cap height of 70.
  // Starting from 0 makes an empty outline end at 0, which the test below refuses.
  for (double y : letterA.y) m = modCalcs::MinDouble(m, y);
  const double cap = -m;
  if (!(cap > 0) || !std::isfinite(cap))
    platform::Raise(platform::ErrNo::InvalidProcedureCall,
                    "The font \"" + face + "\" has no letter A to take the text height from");
  return cap;
}

GlyphCache::Face& GlyphCache::FaceOf(const std::string& face, std::int32_t weight, std::uint8_t italic) {
  std::string key = face;
  // The separator keeps a name ending in digits apart from the weight: "F1" with 400 and "F" with
  // 1400 would otherwise share a key.
  key += '\0';
  key += std::to_string(weight);
  key += italic != 0 ? "i" : "n";
  auto it = faces_.find(key);
  if (it == faces_.end()) {
    // Clearing ends the life of every Face and Glyph reference handed out before. It is done here
    // and not in GlyphOf, because Outline holds its Face through a whole loop of GlyphOf calls.
    if (glyphs_ > kMaxGlyphs) {
      faces_.clear();
      glyphs_ = 0;
    }
    it = faces_.emplace(std::move(key), Face{face, weight, italic, false, 0, {}}).first;
  }
  return it->second;
}

const GlyphCache::Glyph& GlyphCache::GlyphOf(Face& f, char32_t ch) {
  auto it = f.glyphs.find(ch);
  if (it != f.glyphs.end()) return it->second;
  // The kernel's buffers are shared: never read what an earlier text left in them.
  modText::dblOutlineX.clear();
  modText::dblOutlineY.clear();
  modText::lngOutlineCounts.clear();
  modText::dblOutlineWidth = 0;
  modText::TextToOutlines(f.name, kNominalHeight, f.weight, f.italic, kNominalHeight, &dc_, Utf8(ch));
  Glyph g;
  g.x = modText::dblOutlineX;
  g.y = modText::dblOutlineY;
  g.counts = modText::lngOutlineCounts;
  g.advance = modText::dblOutlineWidth;
  ++glyphs_;
  return f.glyphs.emplace(ch, std::move(g)).first->second;
}

double GlyphCache::CapHeight(const std::string& face, std::int32_t weight, std::uint8_t italic) {
  Face& f = FaceOf(face, weight, italic);
  if (!f.capKnown) {
    const Glyph& a = GlyphOf(f, U'A');
    TextOutline letter;
    letter.y = a.y;
    f.cap = CapHeightOf(letter, face);
    // Set only after CapHeightOf has returned, so a face without a usable A raises the error at
    // each request.
    f.capKnown = true;
  }
  return f.cap;
}

void GlyphCache::Outline(const std::string& face, std::int32_t weight, std::uint8_t italic, double ratio,
                         const std::string& caption, TextOutline& out) {
  out.clear();
  // A ratio the kernel cannot apply gives no outline, as the kernel's own conversion does.
  if (!std::isfinite(ratio)) return;
  Face& f = FaceOf(face, weight, italic);
  double advance = 0;
  for (char32_t ch : fonts::Utf8ToChars(caption)) {
    // The ratio applies to the sum of glyph x and advance: with advances 60 and 50 and ratio 0.5,
    // a point at x 10 of the second glyph lands at 35, and the width is 55.
    const Glyph& g = GlyphOf(f, ch);
    const std::size_t at = out.x.size(), n = g.x.size();
    out.x.resize(at + n);
    double* x = out.x.data() + at;
    if (ratio == 1) {
      for (std::size_t i = 0; i < n; ++i) x[i] = g.x[i] + advance;
    } else {
      for (std::size_t i = 0; i < n; ++i) x[i] = (g.x[i] + advance) * ratio;
    }
    out.y.insert(out.y.end(), g.y.begin(), g.y.end());
    out.counts.insert(out.counts.end(), g.counts.begin(), g.counts.end());
    advance += g.advance;
  }
  out.width = advance * ratio;
  if (!std::isfinite(out.width)) out.clear();
}

double TextAdvance(GlyphCache& cache, const TextPlacement& p, const std::string& caption, TextOutline& out) {
  const double cap = cache.CapHeight(p.face, p.weight, p.italic);
  const double s = p.size / cap;
  const double ratio = Divide(p.widthFactor, p.size);
  cache.Outline(p.face, p.weight, p.italic, ratio, caption, out);
  return out.width * s;
}

double LayoutText(GlyphCache& cache, const TextPlacement& p, const std::string& caption, TextOutline& out) {
  const double cap = cache.CapHeight(p.face, p.weight, p.italic);
  const double s = p.size / cap;
  const double ratio = Divide(p.widthFactor, p.size);
  cache.Outline(p.face, p.weight, p.italic, ratio, caption, out);
  const double w = out.width * s;
  // 1 centres the text on the insertion point, 2 ends it there, and other values start it there.
  const double dx = p.justX == 1 ? -w / 2 : p.justX == 2 ? -w : 0;
  // In the kernel's downward y: half the cap height or all of it down.
  const double dy = p.justY == 1 ? p.size / 2 : p.justY == 2 ? p.size : 0;
  const bool turn = p.rotation != 0;
  const double th = p.rotation * modCalcs::DegToRad();
  const double c = std::cos(th), sn = std::sin(th);
  double* x = out.x.data();
  double* y = out.y.data();
  const std::size_t n = out.x.size();
  if (turn) {
    for (std::size_t i = 0; i < n; ++i) {
      // u and v are the justified point with y already up, so the usual rotation formula turns it
      // counter-clockwise. With cap 70, size 7 and justY 2, the A's top at y -70 gives v = -(-7 +
      // 7) = 0.
      const double u = x[i] * s + dx;
      const double v = -(y[i] * s + dy);
      x[i] = u * c - v * sn;
      y[i] = u * sn + v * c;
    }
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = x[i] * s + dx;
      y[i] = -(y[i] * s + dy);
    }
  }
  // Until here the width was in nominal units; TextAdvance leaves it so in its scratch outline.
  out.width = w;
  return w;
}

bool BlankCaption(const std::string& caption) { return caption.find_first_not_of(' ') == std::string::npos; }

}  // namespace canvas
