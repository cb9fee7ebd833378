#pragma once
// Text as the canvas draws it: glyph outlines from the kernel's TextToOutlines, kept per
// face, weight, italic flag and character, laid out along a line, sized by the cap height
// of the letter A, justified and turned about the insertion point. Free of any widget.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/fonts.h"

namespace canvas {

// One text's contours in the kernel's layout: x to the right from the start of the text,
// y downwards from the baseline; each contour ends on its first point.
struct TextOutline {
  std::vector<double> x, y;
  std::vector<std::int32_t> counts;
  double width = 0;  // advance of the whole text
  std::vector<std::int32_t> listX, listY;  // the points in list units, filled by the canvas
  void clear() {
    x.clear();
    y.clear();
    counts.clear();
    width = 0;
  }
};

// The cap height (at nominal height 100) from the outline of the letter A: the height of
// its highest point above the baseline. Error 5 when the A gave no point above the
// baseline (a face without the letter), so no size is ever infinite or not a number.
double CapHeightOf(const TextOutline& letterA, const std::string& face);

// Outlines at nominal height 100, outlined once per face, weight, italic and character.
class GlyphCache {
 public:
  // The cap height of the face (see CapHeightOf).
  double CapHeight(const std::string& face, std::int32_t weight, std::uint8_t italic);
  // The caption's outline with every x and the advance multiplied by ratio, as
  // TextToOutlines gives it with nominal width ratio x 100.
  void Outline(const std::string& face, std::int32_t weight, std::uint8_t italic, double ratio,
               const std::string& caption, TextOutline& out);
  std::size_t GlyphCount() const { return glyphs_; }

 private:
  struct Glyph {
    std::vector<double> x, y;
    std::vector<std::int32_t> counts;
    double advance = 0;
  };
  struct Face {
    std::string name;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    bool capKnown = false;
    double cap = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
  };
  Face& FaceOf(const std::string& face, std::int32_t weight, std::uint8_t italic);
  const Glyph& GlyphOf(Face& f, char32_t ch);
  void Convert(const Face& f, const std::string& text, TextOutline& out);

  std::unordered_map<std::string, Face> faces_;
  std::size_t glyphs_ = 0;
  fonts::TextContext dc_;
};

// How one line of text is placed.
struct TextPlacement {
  std::string face;
  double size = 0;  // cap height in world units
  std::int32_t weight = 400;
  std::uint8_t italic = 0;
  double widthFactor = 0;  // size keeps the face's proportions
  double rotation = 0;     // degrees, counter-clockwise
  std::int16_t justX = 0, justY = 0;
};

// Lays out the caption: scaled so that the A's cap line lies size above the baseline,
// justified, and turned about the insertion point. out receives offsets from the
// insertion point with y up (x right, y up). Returns W, the scaled advance width.
// Error 11 (or 6) for a size of 0.
double LayoutText(GlyphCache& cache, const TextPlacement& p, const std::string& caption, TextOutline& out);

// The caption's scaled advance width W alone (the steps before justification).
double TextAdvance(GlyphCache& cache, const TextPlacement& p, const std::string& caption, TextOutline& scratch);

// True when the caption is empty or holds only spaces.
bool BlankCaption(const std::string& caption);

}  // namespace canvas
