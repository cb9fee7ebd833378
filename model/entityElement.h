#pragma once
// The Entity element of an entity in the drawing file: its attributes by type, in the file's
// order. Written through any XML output that has Open, Attribute (a text, escaped),
// PlainAttribute (a number or Boolean) and Close: the file's text writer, or a document tree.
#include <array>
#include <charconv>
#include <string_view>

#include "kernel/textEscapes.h"
#include "model/clsDrgEntity.h"
#include "model/valueTexts.h"

namespace entityElement {

// The attributes an Entity element may carry.
enum Attr {
  aEntityType, aPoint1_x, aPoint1_y, aPoint2_x, aPoint2_y, aPoint3_x, aPoint3_y, aPoint4_x, aPoint4_y,
  aPoint5_x, aPoint5_y, aColour, aLineStyle, aFileName, aText, aHeight, aFont, aBold, aItalic, aHorJust,
  aVerJust, aRotation, aWidthFactor, aPrefix, aSuffix, aLeader1, aLeader2, aDimExt, aDimOff, aUseRound,
  aDimRound, aDimTermLen, aDimTermType, aDimTextCol, aDimTextOff, kAttrCount
};

// Views of literals, so each is NUL-terminated too.
inline constexpr std::array<std::string_view, kAttrCount> kNames{
    "EntityType", "Point1_x", "Point1_y", "Point2_x", "Point2_y", "Point3_x", "Point3_y", "Point4_x",
    "Point4_y", "Point5_x", "Point5_y", "Colour", "LineStyle", "FileName", "Text", "Height", "Font",
    "Bold", "Italic", "HorJust", "VerJust", "Rotation", "WidthFactor", "Prefix", "Suffix", "Leader1",
    "Leader2", "DimExt", "DimOff", "UseRound", "DimRound", "DimTermLen", "DimTermType", "DimTextCol",
    "DimTextOff"};

using E = clsDrgEntity;
inline double E::*const kPoints[10] = {&E::dblP1X, &E::dblP1Y, &E::dblP2X, &E::dblP2Y, &E::dblP3X,
                                       &E::dblP3Y, &E::dblP4X, &E::dblP4Y, &E::dblP5X, &E::dblP5Y};

// The highest point attribute each type writes, after Point2_y.
inline int LastPoint(int32_t type) {
  switch (type) {
    case entArc: case entLinearDim: case entDiameterDim: return aPoint3_y;
    case entRadialDim: case entAngularDim: return aPoint4_y;
    case entEllipse: return aPoint5_y;
    default: return aPoint2_y;
  }
}

// Writes attributes in order onto the element just opened; values are written as they are
// (no blanks trimmed). A number that is not finite raises a described error.
template <class Out>
class AttributeWriter {
 public:
  explicit AttributeWriter(Out& out) : out_(out) {}
  void Text(int a, std::string_view value) { out_.Attribute(kNames[a], value); }
  void Number(int a, double value) { out_.PlainAttribute(kNames[a], valueTexts::NumberText(kNames[a], value)); }
  void Integer(int a, int32_t value) {
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out_.PlainAttribute(kNames[a], std::string_view(buf, static_cast<size_t>(end - buf)));
  }
  void Boolean(int a, bool value) { out_.PlainAttribute(kNames[a], value ? "True" : "False"); }
  void Points(const E& e, int first, int last) {
    for (int a = first; a <= last; ++a) Number(a, e.*kPoints[a - aPoint1_x]);
  }

 private:
  Out& out_;
};

template <class W>
void WriteDimensionRest(W& w, const E& e) {
  w.Number(aRotation, e.dblRotation);
  w.Text(aPrefix, e.strPrefix);
  w.Text(aSuffix, e.strSuffix);
  w.Boolean(aLeader1, e.blnLeader1);
  w.Boolean(aLeader2, e.blnLeader2);
  w.Number(aDimExt, e.dblDimExt);
  w.Number(aDimOff, e.dblDimOff);
  w.Boolean(aUseRound, e.blnUseRound);
  w.Number(aDimRound, e.dblDimRound);
  w.Integer(aDimTextCol, e.intDimTextCol);
  w.Number(aDimTextOff, e.dblDimTextOff);
  w.Number(aHeight, e.dblHeight);
  w.Text(aFont, e.strFont);
}

template <class W>
void WriteText(W& w, const E& e) {
  w.Text(aText, modMisc::EscapeNewlines(e.strText));
  w.Number(aHeight, e.dblHeight);
  w.Text(aFont, e.strFont);
  w.Boolean(aBold, e.blnBold);
  w.Boolean(aItalic, e.blnItalic);
  w.Integer(aHorJust, e.intHorJust);
  w.Integer(aVerJust, e.intVerJust);
  w.Number(aRotation, e.dblRotation);
  w.Number(aWidthFactor, e.dblWidthFactor);
}

// Writes e's Entity element (a text without text writes none; a symbol nests its
// sub-entities in an Entities element).
template <class Out>
void Write(const E& e, Out& out) {
  const int32_t type = e.intEntityType;
  if (type == entText && e.strText.empty()) return;
  out.Open("Entity");
  AttributeWriter<Out> w(out);
  w.Integer(aEntityType, type);
  w.Points(e, aPoint1_x, aPoint1_y);
  if (type == entSymbol) {
    out.Open("Entities");
    for (const EntityRef& sub : e.colSubEntities) Write(*sub, out);
    out.Close("Entities");
    out.Close("Entity");
    return;
  }
  w.Integer(aColour, e.intColour);
  if (type >= entArc && type <= entEllipse) w.Integer(aLineStyle, e.intLineStyle);
  if (type == entText) {
    WriteText(w, e);
  } else {
    w.Points(e, aPoint2_x, aPoint2_y);
    if (type == entImage) w.Text(aFileName, e.strFilename);
    w.Points(e, aPoint3_x, LastPoint(type));
    if (type >= entLinearDim && type <= entDiameterDim) {
      w.Number(aDimTermLen, e.dblDimTermLen);
      w.Integer(aDimTermType, e.intDimTermType);
      if (type != entLeaderArrow && type != entDoubleArrow) WriteDimensionRest(w, e);
    }
  }
  out.Close("Entity");
}

}  // namespace entityElement
