#pragma once
// Inside of the font layer: a font object is a FreeType size on a shared, cached face.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/ui/fonts.h"

namespace fonts {

// One loaded face file, kept for the whole run and shared by every font on it.
struct FaceEntry {
  FT_Face face = nullptr;
  FT_CharMap unicodeMap = nullptr;
  FT_CharMap symbolMap = nullptr;
};

class Font {
 public:
  Font(const FaceEntry* entry, FT_Size size, int32_t cellHeight)
      : entry_(entry), size_(size), cellHeight_(cellHeight) {}
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int32_t CellHeight() const { return cellHeight_; }
  FT_Face Face() const { return entry_->face; }

  // Loads the glyph of a character, unhinted, at this font's size into the face's
  // glyph slot. A character the face lacks gives its missing-glyph shape.
  bool LoadGlyph(char32_t ch) const;
  // Advance of the glyph last loaded, rounded to whole device units.
  int32_t LoadedAdvance() const;

 private:
  FT_UInt GlyphIndex(char32_t ch) const;

  const FaceEntry* entry_;
  FT_Size size_;
  int32_t cellHeight_;
};

// The font a context draws with: the selected one, else the default font.
const Font* FontOf(TextContext* dc);

}  // namespace fonts
