#pragma once
// Fonts over FreeType and fontconfig: logical font descriptions, font objects, a small
// text context that holds the selected font, text extents, glyph outlines in the native
// polygon/curve record layout, and the list of installed font families.
//
// User-interface thread only: the FreeType library and the face cache are shared state.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fonts {

// Weights.
constexpr int32_t FW_DONTCARE = 0;
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;

// Character sets.
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t SYMBOL_CHARSET = 2;

// Output precisions, as the family enumeration reports them.
constexpr uint8_t OUT_DEFAULT_PRECIS = 0;
constexpr uint8_t OUT_STRING_PRECIS = 1;  // a raster (bitmap-only) font
constexpr uint8_t OUT_STROKE_PRECIS = 3;  // an outline font

// Font types of the family enumeration.
constexpr uint32_t RASTER_FONTTYPE = 0x0001;
constexpr uint32_t TRUETYPE_FONTTYPE = 0x0004;

// Reads the installed fonts' configuration now rather than at the first font asked for.
// Unlike the rest, callable on any thread: fontconfig reads it once, for whoever asks first.
void LoadConfiguration();

struct LogicalFont {
  int32_t height = 0;  // > 0 cell height (ascent + descent), < 0 em height, 0 a default size
  int32_t width = 0;   // average character width; 0 keeps the face's proportions
  int32_t escapement = 0;   // not applied: callers turn the outlines themselves
  int32_t orientation = 0;  // not applied
  int32_t weight = FW_DONTCARE;  // 100 .. 900; 0 is normal
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = ANSI_CHARSET;
  uint8_t outPrecision = OUT_DEFAULT_PRECIS;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  std::string faceName;  // UTF-8; resolved through fontconfig ("Arial" may give Liberation Sans)
};

class Font;
using HFONT = std::shared_ptr<const Font>;

// Creates a font from its description; empty when no outline face can be loaded.
HFONT CreateFontIndirect(const LogicalFont& lf);
// Drops the caller's handle (a font still selected into a context lives on there).
void DeleteObject(HFONT& font);

// Holds the selected font, as a device context does. Without a selected font a
// default one serves.
class TextContext {
 public:
  // Selects a font and returns the one selected before (empty for the default).
  HFONT SelectObject(HFONT font);
  const HFONT& SelectedFont() const { return font_; }

 private:
  HFONT font_;
};

struct Size {
  int32_t cx = 0;
  int32_t cy = 0;
};

// Width (sum of the rounded advances of the characters, no kerning) and cell height of
// a text in the selected font, in device units.
bool GetTextExtentPoint32(TextContext* dc, std::u32string_view text, Size* size);
bool GetTextExtentPoint32(TextContext* dc, std::string_view utf8, Size* size);

// The characters of a UTF-8 text; a malformed sequence gives U+FFFD.
std::u32string Utf8ToChars(std::string_view utf8);

// --- Glyph outlines ---------------------------------------------------------------

// 16.16 fixed-point numbers, 32-bit signed: v stands for v / 65536.
using FIXED = int32_t;

struct POINTFX {
  FIXED x;
  FIXED y;
};

// Transformation applied to a glyph: x' = eM11 x + eM21 y, y' = eM12 x + eM22 y.
struct MAT2 {
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
};

struct GLYPHMETRICS {
  uint32_t gmBlackBoxX = 0;
  uint32_t gmBlackBoxY = 0;
  int32_t gmptGlyphOriginX = 0;  // left of the black box
  int32_t gmptGlyphOriginY = 0;  // top of the black box, y up
  int16_t gmCellIncX = 0;
  int16_t gmCellIncY = 0;
};

// Formats of GetGlyphOutline.
constexpr uint32_t GGO_METRICS = 0;
constexpr uint32_t GGO_NATIVE = 2;

constexpr int32_t GDI_ERROR = -1;

// Native outline layout, little-endian 32-bit words, device units as 16.16, y up.
// A glyph is a series of polygons. Each polygon starts with a header
//   cb (byte length of the polygon, header included), dwType = TT_POLYGON_TYPE,
//   pfxStart (x, y)
// followed by curve records up to cb bytes. A curve record is one word, the record
// type in its low 16 bits and its point count in its high 16 bits, then the points:
//   TT_PRIM_LINE     straight lines through each point in turn;
//   TT_PRIM_QSPLINE  quadratic B-spline: every point but the last is a control point,
//                    on-curve points between two controls are their midpoints, the
//                    last point is on the curve;
//   TT_PRIM_CSPLINE  cubic Bezier segments, three points each (two controls, the end).
// Each record starts where the one before ended (the first at pfxStart). The polygon
// closes with a straight line back to pfxStart when its last point is elsewhere.
constexpr uint32_t TT_POLYGON_TYPE = 24;
constexpr uint16_t TT_PRIM_LINE = 1;
constexpr uint16_t TT_PRIM_QSPLINE = 2;
constexpr uint16_t TT_PRIM_CSPLINE = 3;

// The glyph of one character in the selected font. With GGO_NATIVE and no buffer
// (bufferSize 0) returns the bytes needed; with a buffer fills it and returns the bytes
// written. 0 for a glyph without outline (a space), GDI_ERROR on failure (no font,
// a buffer too small, an unknown format, no matrix). GGO_METRICS fills only *gm.
int32_t GetGlyphOutline(TextContext* dc, char32_t ch, uint32_t format, GLYPHMETRICS* gm,
                        uint32_t bufferSize, void* buffer, const MAT2* mat);

// --- Font families ------------------------------------------------------------------

// Called once per installed family with a description of one of its faces
// (faceName, charSet, outPrecision, weight, italic) and the font type; a zero result
// stops the enumeration. A bitmap-only family comes as RASTER_FONTTYPE with
// OUT_STRING_PRECIS; an outline family as TRUETYPE_FONTTYPE with OUT_STROKE_PRECIS.
using FontFamilyProc = std::function<int(const LogicalFont& lf, uint32_t fontType)>;

// Enumerates every family, in name order; returns the last result of the callback
// (1 when there was no family).
int EnumFontFamilies(TextContext* dc, const FontFamilyProc& proc);

}  // namespace fonts
