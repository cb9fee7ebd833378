/*
 * Turns logical font descriptions into sized FreeType fonts and measures text with them. A
 * description goes through MatchFace, where fontconfig picks a file, then OpenFace, which loads
 * it; CreateFontIndirect adds an FT_Size for the requested height and width. Faces and matches sit
 * in static maps without a lock. Fonts on one face share its glyph slot and active size, so a
 * glyph has to be loaded right before its advance or outline is read. Family enumeration asks
 * fontconfig alone and opens no face.
 */
#include "platform/ui/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <utility>

#include "platform/ui/fontFace.h"

namespace fonts {
namespace {

constexpr int32_t kDefaultCellHeight = 16;

// A failed start is remembered as null, so OpenFace gives up at once on later calls.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

FcConfig* Config() {
  static FcConfig* config = [] {
    FcInit();
    return FcConfigGetCurrent();
  }();
  return config;
}

// Makes the keys under which names compare without regard to case. The lambda takes unsigned char
// because std::tolower is undefined for most negative values, which UTF-8 bytes can give as plain
// char.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Faces are opened once per file and index and kept to the end of the run.
const FaceEntry* OpenFace(const std::string& file, int index) {
  static std::map<std::pair<std::string, int>, FaceEntry> faces;
  auto key = std::make_pair(file, index);
  if (auto it = faces.find(key); it != faces.end()) return &it->second;
  FT_Library lib = Library();
  if (!lib) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.c_str(), index, &face) != 0) return nullptr;
  // Sizes and outlines here need scalable glyphs. The face is released by hand because no entry
  // holds it yet.
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return nullptr;
  }
  FaceEntry entry;
  entry.face = face;
  // The first charmap of each kind wins; either may stay null, which GlyphIndex allows for.
  for (int i = 0; i < face->num_charmaps; ++i) {
    FT_CharMap map = face->charmaps[i];
    if (map->encoding == FT_ENCODING_UNICODE && !entry.unicodeMap) entry.unicodeMap = map;
    if (map->encoding == FT_ENCODING_MS_SYMBOL && !entry.symbolMap) entry.symbolMap = map;
  }
  // Map nodes do not move on later inserts, so fonts and the match cache can keep this pointer.
  return &faces.emplace(key, entry).first->second;
}

// The face file fontconfig chooses for a description; matches are cached.
const FaceEntry* MatchFace(const LogicalFont& lf) {
  struct Key {
    std::string face;
    int32_t weight;
    bool italic;
    auto operator<=>(const Key&) const = default;
  };
  static std::map<Key, const FaceEntry*> matches;
  Key key{Lower(lf.faceName), lf.weight, lf.italic != 0};
  if (auto it = matches.find(key); it != matches.end()) return it->second;

  const FaceEntry* entry = nullptr;
  FcPattern* pattern = FcPatternCreate();
  if (!lf.faceName.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(lf.faceName.c_str()));
  // FW_DONTCARE becomes 400; other weights are forced into 1 to 1000, so 1200 asks for 1000.
  int32_t weight = lf.weight == FW_DONTCARE ? FW_NORMAL : std::clamp(lf.weight, 1, 1000);
  FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(weight));
  FcPatternAddInteger(pattern, FC_SLANT, lf.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // Both substitutions have to run before FcFontMatch, which expects a pattern completed by the
  // configuration's rules and the defaults.
  FcConfigSubstitute(Config(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(Config(), pattern, &result)) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // The file string belongs to match, so the face is opened before that pattern is destroyed.
      entry = OpenFace(reinterpret_cast<const char*>(file), index);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  // A null result is cached too: a description that failed once is not looked up again.
  matches.emplace(std::move(key), entry);
  return entry;
}

// Height of the character cell in font units: the Windows ascent and descent of the
// OS/2 table where the face has them, else the face's own ascender and descender.
double CellUnits(FT_Face face) {
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    if (os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
      return double(os2->usWinAscent) + double(os2->usWinDescent);
  }
  double units = double(face->ascender) - double(face->descender);
  // The em size stands in when the difference is not positive, as CreateFontIndirect divides by
  // this result.
  return units > 0 ? units : double(face->units_per_EM);
}

// Zero means unknown, and CreateFontIndirect then ignores the requested width.
double AverageWidthUnits(FT_Face face) {
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    if (os2->version != 0xFFFF && os2->xAvgCharWidth > 0) return os2->xAvgCharWidth;
  }
  return 0;
}

// Empty only when no outline font is installed at all.
const Font* DefaultFont() {
  static HFONT font = CreateFontIndirect(LogicalFont{});
  return font.get();
}

}  // namespace

void LoadConfiguration() { FcInit(); }

Font::~Font() {
  // Only the size is released; the face stays in OpenFace's cache for other fonts.
  if (size_) FT_Done_Size(size_);
}

// Tries the Unicode map, then the symbol map; 0 is the missing glyph. In the symbol map 'A' is
// looked up as 0x41 first and then as 0xF041.
FT_UInt Font::GlyphIndex(char32_t ch) const {
  FT_Face face = entry_->face;
  FT_UInt index = 0;
  if (entry_->unicodeMap && FT_Set_Charmap(face, entry_->unicodeMap) == 0)
    index = FT_Get_Char_Index(face, ch);
  if (index == 0 && entry_->symbolMap && FT_Set_Charmap(face, entry_->symbolMap) == 0) {
    index = FT_Get_Char_Index(face, ch);
    // Symbol fonts keep their characters at U+F000 and up.
    if (index == 0 && ch < 0x100) index = FT_Get_Char_Index(face, 0xF000 + ch);
  }
  if (index == 0 && !entry_->unicodeMap && !entry_->symbolMap && face->charmap)
    index = FT_Get_Char_Index(face, ch);
  return index;
}

bool Font::LoadGlyph(char32_t ch) const {
  // Another font on the same face may have left its own size active, so this one is put back
  // before each load.
  if (FT_Activate_Size(size_) != 0) return false;
  return FT_Load_Glyph(entry_->face, GlyphIndex(ch), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
}

int32_t Font::LoadedAdvance() const {
  // The advance is in 16.16 pixels: 425984 / 65536 = 6.5, which nearbyint takes to the even 6 in
  // the default rounding mode.
  return static_cast<int32_t>(std::nearbyint(entry_->face->glyph->linearHoriAdvance / 65536.0));
}

HFONT CreateFontIndirect(const LogicalFont& lf) {
  const FaceEntry* entry = MatchFace(lf);
  if (!entry) return {};
  FT_Face face = entry->face;
  double upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  double cellUnits = CellUnits(face);

  int64_t height = lf.height == 0 ? kDefaultCellHeight : lf.height;
  // With 1000 units per em and a cell of 1250 units, height 20 gives an em of 20 * 1000 / 1250 =
  // 16. Height -16 asks for that em directly, and the cell computed below is again 20.
  double em = height > 0 ? double(height) * upem / cellUnits : -double(height);
  double emX = em;
  if (lf.width != 0) {
    if (double avg = AverageWidthUnits(face); avg > 0) emX = std::abs(double(lf.width)) * upem / avg;
  }
  // FreeType takes sizes in 1/64 units and refuses very large ones.
  constexpr double kMaxEm = 16000;
  if (em > kMaxEm || emX > kMaxEm) return {};
  // At least 1/64 unit is kept, because FreeType reads a zero width or height as "same as the
  // other one".
  auto to26_6 = [](double v) { return std::max<FT_F26Dot6>(1, FT_F26Dot6(std::lround(v * 64))); };

  FT_Size size = nullptr;
  if (FT_New_Size(face, &size) != 0) return {};
  // At 72 dpi a point is a pixel, so em sizes pass as device units. FT_Set_Char_Size changes the
  // face's active size, hence the activation first.
  if (FT_Activate_Size(size) != 0 || FT_Set_Char_Size(face, to26_6(emX), to26_6(em), 72, 72) != 0) {
    FT_Done_Size(size);
    return {};
  }
  int32_t cell = height > 0 ? int32_t(height) : int32_t(std::nearbyint(cellUnits * em / upem));
  return std::make_shared<const Font>(entry, size, cell);
}

void DeleteObject(HFONT& font) { font.reset(); }

HFONT TextContext::SelectObject(HFONT font) {
  std::swap(font_, font);
  return font;
}

const Font* FontOf(TextContext* dc) {
  if (!dc) return nullptr;
  if (dc->SelectedFont()) return dc->SelectedFont().get();
  return DefaultFont();
}

std::u32string Utf8ToChars(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toStdU32String();
}

bool GetTextExtentPoint32(TextContext* dc, std::u32string_view text, Size* size) {
  const Font* font = FontOf(dc);
  if (!font || !size) return false;
  // Summed in 64 bits and clamped at the end, so a long text cannot wrap. Empty text gives width 0
  // with the full cell height; a glyph that fails to load leaves *size untouched.
  int64_t width = 0;
  for (char32_t ch : text) {
    if (!font->LoadGlyph(ch)) return false;
    width += font->LoadedAdvance();
  }
  size->cx = static_cast<int32_t>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
  size->cy = font->CellHeight();
  return true;
}

bool GetTextExtentPoint32(TextContext* dc, std::string_view utf8, Size* size) {
  // The temporary string lives until the call returns, so the view on it stays valid.
  return GetTextExtentPoint32(dc, std::u32string_view(Utf8ToChars(utf8)), size);
}

int EnumFontFamilies(TextContext* /*dc*/, const FontFamilyProc& proc) {
  struct Family {
    std::string name;
    bool outline = false;
    bool symbol = false;
  };
  std::map<std::string, Family> families;  // by lower-case name

  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, FC_SYMBOL, nullptr);
  FcFontSet* set = FcFontList(Config(), pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcPattern* font = set->fonts[i];
      FcBool outline = FcFalse, symbol = FcFalse;
      FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
      FcPatternGetBool(font, FC_SYMBOL, 0, &symbol);
      FcChar8* name = nullptr;
      for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        std::string text(reinterpret_cast<const char*>(name));
        // A font can carry several family names, and each gets an entry. Names differing only in
        // case merge under the first spelling, and one outline face makes the whole family an
        // outline family.
        Family& family = families[Lower(text)];
        if (family.name.empty()) family.name = text;
        family.outline = family.outline || outline;
        family.symbol = family.symbol || symbol;
      }
    }
    FcFontSetDestroy(set);
  }

  int result = 1;
  for (const auto& [key, family] : families) {
    LogicalFont lf;
    lf.faceName = family.name;
    lf.weight = FW_NORMAL;
    lf.charSet = family.symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
    lf.outPrecision = family.outline ? OUT_STROKE_PRECIS : OUT_STRING_PRECIS;
    result = proc(lf, family.outline ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE);
    if (result == 0) break;
  }
  return result;
}

}  // namespace fonts
