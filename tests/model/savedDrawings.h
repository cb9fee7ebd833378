/*
 * Builds a fixed list of named drawings for checking saved output byte by byte. Each entry has a
 * function that adds entities to a document and, where the case needs it, pushes control settings.
 * Those settings are held outside the document, so a caller has to reset them between drawings or
 * one case leaks into the next. Values, their order and the random seed all shape the output, so a
 * change to any of them calls for new expected bytes.
 */
#pragma once
// A table of drawings that together exercise every entity type, every attribute and setting,
// texts that need escaping (markup characters, control characters, UTF-8 and stray bytes,
// blanks at either end, line breaks, a NUL inside), extreme numbers, pictures and the empty
// drawing. savedGolden.h holds the bytes each saves to, as the tree-built file had them.
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "entityFixture.h"
#include "model/clsJobData.h"
#include "model/documentControls.h"

namespace modeltest {

struct SavedDrawing {
  const char* name;
  // Fills a new document and pushes the settings of the controls.
  std::function<void(clsJobData&)> fill;
};

inline void AddTo(clsJobData& doc, const EntityRef& e) { doc.colDrgEntitys.Add(e, e->Key()); }

// A text entity holding text.
inline EntityRef TextOf(const std::string& text) {
  auto e = std::make_shared<clsDrgEntity>();
  e->intEntityType = entText;
  e->strText = text;
  return e;
}

// Every text the escaping rules tell apart.
inline std::vector<std::string> AwkwardTexts() {
  // controls holds the characters 1 to 31; high holds the bytes 0x80 to 0xFF in a row, which is
  // not valid UTF-8.
  std::string controls, high;
  for (int c = 1; c < 32; ++c) controls += static_cast<char>(c);
  for (int c = 0x80; c < 0x100; ++c) high += static_cast<char>(c);
  // The two texts with a NUL inside give their length (12 and 7), since a plain literal would end
  // at the NUL: "before" would lose its tail and the other would be empty. The text with doubled
  // backslashes holds real backslashes before an n, to be kept apart from line breaks.
  return {"a & b < c > d \" e ' f",
          "&amp; &lt; &#38; ]]> <!-- x --> <?pi?>",
          controls,
          "tab\there cr\rlf\nboth\r\nend",
          "\r\n\r\nleading and trailing breaks\r\n",
          "back\\nslash \\\\n",
          "  blanks at both ends  ",
          "   ",
          " ",
          "\xC3\x98 \xC3\xA9t\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80",
          high,
          std::string("before\0after", 12),
          std::string("\0hidden", 7),
          "x"};
}

inline std::vector<double> ExtremeNumbers() {
  const double inf = std::numeric_limits<double>::infinity();
  (void)inf;
  // The values sit at the edges of formatting: signed zero, the smallest and largest doubles with
  // their neighbours, sizes around 15 digits where plain and exponent notation meet, and fractions
  // with no exact binary form.
  return {0.0,
          -0.0,
          std::numeric_limits<double>::denorm_min(),
          -std::numeric_limits<double>::denorm_min(),
          DBL_MIN,
          std::nextafter(DBL_MIN, 0.0),
          DBL_MAX,
          -DBL_MAX,
          std::nextafter(DBL_MAX, 0.0),
          1e15,
          1e14 + 0.5,
          999999999999999.0,
          1e16,
          1e-5,
          1e-4,
          0.0001234,
          0.1 + 0.2,
          1.0 / 3.0,
          -2.0 / 3.0,
          123456789012345678.0,
          0.5,
          -1e-300,
          5e-324 * 3,
          1e308,
          -12.75,
          0.0025,
          2.38125};
}

// A drawing of n entities of every kind, the same for the same seed.
inline void FillMixed(clsJobData& doc, int n, unsigned seed) {
  // The C++ standard fixes this generator's sequence for a seed, so the drawing is the same on
  // every platform. That holds only while the draws below keep their number and order.
  std::mt19937 rng(seed);
  const auto& types = AllTypes();
  const auto texts = AwkwardTexts();
  for (int i = 0; i < n; ++i) {
    const int32_t type = types[rng() % types.size()];
    // Gives a base from -60 to 64.875 in steps of 0.125, all exact in binary.
    auto e = Sample(type, static_cast<double>(rng() % 1000) / 8 - 60);
    // About a quarter of the texts are empty; the second number is drawn only for the others.
    if (type == entText) e->strText = rng() % 4 == 0 ? std::string() : texts[rng() % texts.size()];
    // A symbol gets none, one or two sub-entities. One of them may itself be a symbol, but it
    // stays empty, so nesting ends there.
    if (type == entSymbol)
      for (unsigned k = rng() % 3; k > 0; --k) e->colSubEntities.Add(Sample(types[rng() % types.size()], k));
    AddTo(doc, e);
  }
}

inline const std::vector<SavedDrawing>& SavedDrawings() {
  // Built once and shared by all callers; the functions capture nothing, so each can be run again
  // on another document.
  static const std::vector<SavedDrawing> drawings{
      {"empty", [](clsJobData&) {}},
      {"everyTypeAndSetting",
       [](clsJobData& doc) {
         double base = 1;
         for (int32_t type : AllTypes()) {
           // The base goes up by one per type, so no two entities share their first point: the
           // first has P1X 1.5, the second 2.5.
           auto e = Sample(type, base++);
           if (type == entSymbol) {
             // A symbol inside a symbol, so that sub-entities are written at more than one depth.
             auto inner = Sample(entSymbol, 40);
             inner->colSubEntities.Add(Sample(entEllipse, 41));
             e->colSubEntities.Add(Sample(entText, 42));
             e->colSubEntities.Add(inner);
           }
           AddTo(doc, e);
         }
         // Members not set here keep their defaults, so the drawing covers both changed and
         // untouched settings.
         ControlSettings s;
         s.SheetSize = 2;
         s.Orientation = 1;
         s.DrgScale = 50;
         s.ShowGrid = s.SnapToGrid = true;
         s.GridSpaceX = 2.5;
         s.SnapSpaceY = 0.125;
         s.DrawingUnit = 4;
         s.MinLinearPrecision = 5;
         s.CursorRoundingAng = 15;
         s.Colour = 12;
         s.Style = 3;
         s.TextColour = 19;
         s.TerminatorCombo = 2;
         s.TextFont = " Times \"New\" & <Roman> 'x' ";
         s.TextHeight = 6.35;
         s.TextRotation = -45.5;
         s.TextWidthFactor = 0.75;
         s.TextHorJust = 2;
         s.TextBold = s.TextItalic = true;
         s.DimTextFont = "tab\tcr\rlf\n\x01\x1f\xC3\x98";
         s.DimTextHeight = 4.7625;
         s.UseDimRounding = true;
         s.DimRoundingAng = 1e-300;
         s.DimPrefix = "  ";
         s.DimSuffix = " mm <&> ";
         s.DimLeader1 = false;
         s.Trim1stLine = 0;
         s.UnitEntry = 0;
         documentControls::PushSettings(s);
         doc.dblPrintScale = 2.5;
         doc.blnFitToPage = false;
         doc.dblDimOffsetM = DBL_MAX;
       }},
      {"settingsHiddenByANul",
       [](clsJobData&) {
         ControlSettings s;
         // The explicit lengths keep the NUL and what follows it. The prefix has nothing before
         // its NUL, the suffix has "kept".
         s.DimPrefix = std::string("\0after", 6);
         s.DimSuffix = std::string("kept\0cut", 8);
         s.TextFont = "\xFF\xFE stray bytes";
         documentControls::PushSettings(s);
       }},
      {"texts",
       [](clsJobData& doc) {
         // Each text goes through five members: text and font of a text entity, then prefix,
         // suffix and font of a dimension. The 14 texts give 28 entities, and the empty text after
         // the loop makes 29.
         for (const std::string& t : AwkwardTexts()) {
           auto e = TextOf(t);
           e->strFont = t;
           AddTo(doc, e);
           auto dim = Sample(entRadialDim);
           dim->strPrefix = t;
           dim->strSuffix = t;
           dim->strFont = t;
           AddTo(doc, dim);
         }
         AddTo(doc, TextOf(""));
       }},
      {"numbers",
       [](clsJobData& doc) {
         const auto numbers = ExtremeNumbers();
         // The shifted indexes wrap round, so each number reaches every member set here and
         // neighbours differ. At the last index, 26, P2X takes number 0 and P5Y number 6, since 33
         // % 27 is 6.
         for (size_t i = 0; i < numbers.size(); ++i) {
           auto e = Sample(entEllipse);
           e->dblP1X = numbers[i];
           e->dblP1Y = -numbers[i];
           e->dblP2X = numbers[(i + 1) % numbers.size()];
           e->dblP5Y = numbers[(i + 7) % numbers.size()];
           AddTo(doc, e);
           auto dim = Sample(entLinearDim);
           dim->dblRotation = numbers[i];
           dim->dblDimRound = numbers[(i + 3) % numbers.size()];
           dim->dblHeight = numbers[(i + 5) % numbers.size()];
           AddTo(doc, dim);
         }
         auto odd = Sample(entLine);
         // The limits of a 16-bit integer, far outside the colours and line styles that a paste
         // accepts.
         odd->intColour = std::numeric_limits<int16_t>::min();
         odd->intLineStyle = std::numeric_limits<int16_t>::max();
         AddTo(doc, odd);
         auto text = Sample(entText);
         text->intHorJust = -1;
         text->intVerJust = 32767;
         AddTo(doc, text);
         auto dim = Sample(entDiameterDim);
         dim->intDimTermType = -128;
         dim->intDimTextCol = 127;
         AddTo(doc, dim);
         ControlSettings s;
         s.DrgScale = std::numeric_limits<double>::denorm_min();
         s.GridSpaceX = DBL_MAX;
         // Negative zero equals zero in a comparison, so only the saved text can show whether the
         // sign was kept.
         s.TextRotation = -0.0;
         s.Orientation = std::numeric_limits<int32_t>::min();
         s.UnitEntry = std::numeric_limits<int32_t>::max();
         s.MinLinearPrecision = -1;
         documentControls::PushSettings(s);
       }},
      {"pictures",
       [](clsJobData& doc) {
         for (const char* name : {"plan.bmp", "/abs/path/with space/x.jpg", "  blanks.bmp  ", "pics\\back.bmp",
                                  "a&b<c>\"d\"'e'.bmp", "\xC3\xA9t\xC3\xA9.jpg", ""}) {
           auto e = Sample(entImage);
           e->strFilename = name;
           AddTo(doc, e);
         }
       }},
      {"onlyEmptyTexts",
       [](clsJobData& doc) {
         for (int i = 0; i < 5; ++i) AddTo(doc, TextOf(""));
       }},
      {"symbols",
       [](clsJobData& doc) {
         AddTo(doc, Sample(entSymbol));
         // The only sub-entity is an empty text, a different case from the symbol above, which has
         // none.
         auto ofEmptyText = Sample(entSymbol, 2);
         ofEmptyText->colSubEntities.Add(TextOf(""));
         AddTo(doc, ofEmptyText);
         auto deep = Sample(entSymbol, 3);
         EntityRef at = deep;
         // Each pass adds a line and a new symbol to the current one, then steps down into the new
         // one. After six passes at is the seventh symbol of the chain, and it gets the closing
         // text. next is filled after it was added, so this relies on the collection holding the
         // same shared entity.
         for (int level = 0; level < 6; ++level) {
           auto next = Sample(entSymbol, level);
           at->colSubEntities.Add(Sample(entLine, level));
           at->colSubEntities.Add(next);
           at = next;
         }
         at->colSubEntities.Add(TextOf("deepest & last"));
         AddTo(doc, deep);
       }},
      {"otherTypeCodes",
       [](clsJobData& doc) {
         // A paste refuses the codes 0 and 3006; here such entities are put straight into the
         // document.
         for (int16_t type : {0, 3006, 3007, 3010, 3013, 3021, -1}) AddTo(doc, Sample(type));
       }},
      {"mixed", [](clsJobData& doc) { FillMixed(doc, 150, 7); }},
  };
  return drawings;
}

}  // namespace modeltest
