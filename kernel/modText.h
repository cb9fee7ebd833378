#pragma once
// modText: text as glyph outlines, and the list of installed outline fonts.
//
// TextToOutlines leaves the closed contours of one text in the module arrays, at the
// nominal size of the given height, x to the right from the text's start and y growing
// downwards from the baseline; every call overwrites them. User-interface thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Collection.h"
#include "platform/ui/fonts.h"

class QWidget;

namespace modText {

// Points of all contours of the last converted text, contour after contour.
extern std::vector<double> dblOutlineX;
extern std::vector<double> dblOutlineY;
// Points of each contour (each contour's last point repeats its first).
extern std::vector<int32_t> lngOutlineCounts;
// Advance of the whole last converted text.
extern double dblOutlineWidth;

// One entry per font family, keyed by face name: the character set as a decimal
// number, a colon and the face name. Empty until the first LoadFontList.
extern std::unique_ptr<platform::Collection<std::string>> colFonts;

// Converts a text (UTF-8, one glyph per character) in the given font. x is scaled by
// dblWidth / dblHeight. A failure leaves empty outputs and shows nothing.
void TextToOutlines(const std::string& strFaceName, double dblHeight, int32_t lngWeight, uint8_t bytItalic,
                    double dblWidth, fonts::TextContext* hDC, const std::string& strText);

// Fills colFonts once per run with the installed families that have outlines.
void LoadFontList(QWidget* hWnd);

// --- Steps of the conversion, open for tests -------------------------------------------

// One character's native outline words and the points and contours they make.
struct GlyphData {
  std::vector<int32_t> words;
  int32_t lngPoints = 0;
  int32_t lngContours = 0;
};

// Fetches the outline of one character from the font selected into hDC and counts it;
// false when the character has no glyph data.
bool ReadGlyphOutline(fonts::TextContext* hDC, char32_t lngChar, GlyphData& glyph);
// Counts the points and contours of glyph.words; false when they are no valid outline.
bool CountGlyphOutline(GlyphData& glyph);
// Appends one character's contours (counted by CountGlyphOutline) to the arrays, which
// must have room, from point lngPoint and contour lngContour on, and advances both.
void AppendGlyphContours(const GlyphData& glyph, size_t& lngPoint, size_t& lngContour);

// The font description TextToOutlines creates (character set from colFonts).
fonts::LogicalFont FontDescription(const std::string& strFaceName, double dblHeight, int32_t lngWeight,
                                   uint8_t bytItalic);

// The enumeration callback of LoadFontList: adds an outline family to colFonts.
int FontFamilyCallback(const fonts::LogicalFont& lf, uint32_t lngFontType);

// 16.16 fixed-point numbers.
double FixedToDouble(fonts::FIXED fx);
fonts::FIXED DoubleToFixed(double dbl);
// The identity, built once.
const fonts::MAT2& GlyphMatrix();

}  // namespace modText
