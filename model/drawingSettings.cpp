/*
 * Ties each settings element of a drawing file to one member of the controls' or the document's
 * settings through a single table, so that writing and reading follow the same rows. Writing walks
 * the table in order and turns each member into text; reading takes the elements as they come,
 * finds the row by name and converts the text by the row's rule and range. Sizes kept once per
 * unit family are written and read as metric and imperial pairs in the document's part. Two
 * further functions copy the pair member of the current drawing unit to and from the single value
 * the bars show.
 */
#include "model/drawingSettings.h"

#include <array>
#include <cstring>
#include <limits>
#include <string_view>
#include <variant>

#include <pugixml.hpp>

#include "model/entityTypes.h"
#include "model/valueTexts.h"
#include "model/xmlNodes.h"

namespace {

using C = ControlSettings;
using D = DocumentSettings;

// How an element is read back.
enum class Read {
  Sheet,     // "A" and a digit: the last character as a strict integer
  Lenient,   // the leading number
  Positive,  // the leading number, above 0 (scales, spacings and cursor increments divide)
  Strict,    // the whole text is the value
  AsIs,      // text
};

using Target = std::variant<double C::*, int16_t C::*, int32_t C::*, bool C::*, std::string C::*, double D::*,
                            bool D::*>;

// One element: its name, the member it fills and how its text is read. lo and hi are inclusive
// arguments for the integer readers only; number, boolean and text members ignore them.
struct Row {
  const char* name;
  Target target;
  Read read;
  int32_t lo = std::numeric_limits<int32_t>::min();
  int32_t hi = std::numeric_limits<int32_t>::max();
};

constexpr int32_t kPens = entityRanges::kMaxPen;
constexpr int32_t kJust = entityRanges::kMaxJustification;
constexpr int32_t kPrecision = 15;  // rounding steps of 10^-15 and 2^-15 stay above 0

// The settings elements of the Drawing element, in writing order.
const std::array<Row, 52> kRows{{
    {"SheetSize", &C::SheetSize, Read::Sheet, 0, 6},
    {"Orientation", &C::Orientation, Read::Lenient},
    {"SheetScale", &C::DrgScale, Read::Positive},
    {"DrawingUnit", &C::DrawingUnit, Read::Lenient, 0, 6},
    {"MinLinearPrecision", &C::MinLinearPrecision, Read::Lenient, 0, kPrecision},
    {"MinAngularPrecision", &C::MinAngularPrecision, Read::Lenient, 0, kPrecision},
    {"CursorRoundingLin", &C::CursorRoundingLin, Read::Positive},
    {"CursorRoundingAng", &C::CursorRoundingAng, Read::Positive},
    {"ShowGrid", &C::ShowGrid, Read::Strict},
    {"GridSpaceX", &C::GridSpaceX, Read::Positive},
    {"GridSpaceY", &C::GridSpaceY, Read::Positive},
    {"SnapSpaceX", &C::SnapSpaceX, Read::Positive},
    {"SnapSpaceY", &C::SnapSpaceY, Read::Positive},
    {"Colour", &C::Colour, Read::Lenient, 0, kPens},
    {"Style", &C::Style, Read::Lenient, 0, entityRanges::kMaxLineStyle},
    {"TextFont", &C::TextFont, Read::AsIs},
    {"TxtTextHeightM", &D::dblTxtTextHeightM, Read::Lenient},
    {"TxtTextHeightI", &D::dblTxtTextHeightI, Read::Lenient},
    {"TextRotation", &C::TextRotation, Read::Lenient},
    {"TextWidthFactor", &C::TextWidthFactor, Read::Lenient},
    {"TextHorJust", &C::TextHorJust, Read::Lenient, 0, kJust},
    {"TextVerJust", &C::TextVerJust, Read::Lenient, 0, kJust},
    {"TextBold", &C::TextBold, Read::Strict},
    {"TextItalic", &C::TextItalic, Read::Strict},
    {"TextColour", &C::TextColour, Read::Lenient, 0, kPens},
    {"TerminatorCombo", &C::TerminatorCombo, Read::Lenient, 0, entityRanges::kMaxTerminator},
    {"DimTextHeightM", &D::dblDimTextHeightM, Read::Lenient},
    {"DimOffsetM", &D::dblDimOffsetM, Read::Lenient},
    {"DimRoundingLinM", &D::dblDimRoundingLinM, Read::Lenient},
    {"DimLineOffM", &D::dblDimLineOffM, Read::Lenient},
    {"DimLineExtM", &D::dblDimLineExtM, Read::Lenient},
    {"DimTermLenM", &D::dblDimTermLenM, Read::Lenient},
    {"DimTextHeightI", &D::dblDimTextHeightI, Read::Lenient},
    {"DimOffsetI", &D::dblDimOffsetI, Read::Lenient},
    {"DimRoundingLinI", &D::dblDimRoundingLinI, Read::Lenient},
    {"DimLineOffI", &D::dblDimLineOffI, Read::Lenient},
    {"DimLineExtI", &D::dblDimLineExtI, Read::Lenient},
    {"DimTermLenI", &D::dblDimTermLenI, Read::Lenient},
    {"DimTextFont", &C::DimTextFont, Read::AsIs},
    {"UseDimRounding", &C::UseDimRounding, Read::Strict},
    {"DimRoundingAng", &C::DimRoundingAng, Read::Lenient},
    {"DimPrefix", &C::DimPrefix, Read::AsIs},
    {"DimSuffix", &C::DimSuffix, Read::AsIs},
    {"DimLeader1", &C::DimLeader1, Read::Strict},
    {"DimLeader2", &C::DimLeader2, Read::Strict},
    {"PrintScale", &D::dblPrintScale, Read::Strict},
    {"FitToPage", &D::blnFitToPage, Read::Strict},
    {"CentrePrint", &D::blnCentrePrint, Read::Strict},
    {"Trim1stLine", &C::Trim1stLine, Read::Strict, 0, 1},
    {"Trim2ndLine", &C::Trim2ndLine, Read::Strict, 0, 1},
    {"UnitEntry", &C::UnitEntry, Read::Strict},
    {"FUnitEntry", &C::FUnitEntry, Read::Strict},
}};

template <class... F>
struct Visit : F... {
  using F::operator()...;
};
template <class... F>
Visit(F...) -> Visit<F...>;

// The member a row names, in the controls' or the document's part.
template <class S, class M>
auto& MemberOf(S& s, M C::*m) {
  // The class in the member pointer's type picks this overload or the next. A const s gives a
  // const reference, so writing and reading can share both.
  return s.controls.*m;
}
template <class S, class M>
auto& MemberOf(S& s, M D::*m) {
  return s.document.*m;
}

// The sheet size is handled before the visit because its text is not the plain number: a SheetSize
// of 3 is written "A3".
std::string RowText(const DrawingSettings& s, const Row& row) {
  if (row.read == Read::Sheet) return "A" + std::to_string(s.controls.SheetSize);
  // The return type is spelled out because the branches yield different types, a string literal
  // for booleans among them.
  return std::visit([&](auto m) -> std::string {
    const auto& v = MemberOf(s, m);
    using V = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<V, double>) return valueTexts::NumberText(row.name, v);
    else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
    else if constexpr (std::is_same_v<V, std::string>) return v;
    else return std::to_string(v);
  }, row.target);
}

void ReadRow(DrawingSettings& s, const Row& row, std::string_view text) {
  using namespace valueTexts;
  if (row.read == Read::Sheet) {
    // "A4" gives "4". An empty text is passed on unchanged, as size() - 1 would wrap round and
    // substr would throw.
    std::string_view last = text.empty() ? text : text.substr(text.size() - 1);
    s.controls.SheetSize = StrictInteger(row.name, last, row.lo, row.hi);
    return;
  }
  bool strict = row.read == Read::Strict;
  std::visit([&](auto m) {
    auto& v = MemberOf(s, m);
    using V = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<V, double>) {
      v = strict ? StrictNumber(row.name, text) : LenientNumber(row.name, text);
      // Written as !(v > 0) so that a NaN is refused along with 0 and negative numbers. The member
      // has already been assigned by then.
      if (row.read == Read::Positive && !(v > 0)) RaiseBadValue(row.name, text, "not above 0");
    } else if constexpr (std::is_same_v<V, bool>) {
      // Booleans are read strictly whatever the row's rule says.
      v = StrictBoolean(row.name, text);
    } else if constexpr (std::is_same_v<V, std::string>) {
      v = std::string(text);
    } else {
      // The cast checks nothing itself, so the range a narrower member needs has to come from the
      // row's lo and hi.
      v = static_cast<V>(strict ? StrictInteger(row.name, text, row.lo, row.hi)
                                : LenientInteger(row.name, text, row.lo, row.hi));
    }
  }, row.target);
}

// Names are matched exactly, case included. The result points into kRows itself, which lets Read
// tell a row by its address.
const Row* FindRow(const char* name) {
  for (const Row& row : kRows)
    if (std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

}  // namespace

namespace {

// A size the bars show and the document keeps once per unit family.
struct FamilySize {
  // The bar members have no row in kRows, so a size edited in the bars reaches the file only after
  // SizesFromBars has copied it to the document's part.
  double C::*bar;
  double D::*metric;
  double D::*imperial;
};
const FamilySize kFamilySizes[] = {
    {&C::TextHeight, &D::dblTxtTextHeightM, &D::dblTxtTextHeightI},
    {&C::DimTextHeight, &D::dblDimTextHeightM, &D::dblDimTextHeightI},
    {&C::DimOffset, &D::dblDimOffsetM, &D::dblDimOffsetI},
    {&C::DimRoundingLin, &D::dblDimRoundingLinM, &D::dblDimRoundingLinI},
    {&C::DimLineOff, &D::dblDimLineOffM, &D::dblDimLineOffI},
    {&C::DimLineExt, &D::dblDimLineExtM, &D::dblDimLineExtI},
    {&C::DimTermLen, &D::dblDimTermLenM, &D::dblDimTermLenI},
};

// The choice follows DrawingUnit at the moment of the call. To change the unit family, call
// SizesFromBars first, then set the unit, then call SizesToBars; with the unit set first, a metric
// text height of 2.5 would be stored in dblTxtTextHeightI.
double D::*FamilyMember(const DrawingSettings& s, const FamilySize& size) {
  return IsMetricUnit(s.controls.DrawingUnit) ? size.metric : size.imperial;
}

}  // namespace

void SizesToBars(DrawingSettings& s) {
  // Member access and calls bind tighter than .*, so size.bar and FamilyMember(s, size) are
  // evaluated before they are applied to s.
  for (const FamilySize& size : kFamilySizes) s.controls.*size.bar = s.document.*FamilyMember(s, size);
}

void SizesFromBars(DrawingSettings& s) {
  for (const FamilySize& size : kFamilySizes) s.document.*FamilyMember(s, size) = s.controls.*size.bar;
}

namespace drawingSettings {

// Calls put for each row, also when its text is empty. The text is a temporary, so put must copy
// what it wants to keep.
void ForEachElement(const DrawingSettings& s, const std::function<void(const char* name, const std::string& text)>& put) {
  for (const Row& row : kRows) put(row.name, RowText(s, row));
}

// Elements may come in any order; a repeated one overwrites the earlier, an unknown one is skipped
// and a missing one leaves its member as it was. An error leaves the rows already read changed in
// s, so callers should pass a copy they can discard.
void Read(pugi::xml_node drawing, DrawingSettings& s) {
  for (pugi::xml_node child : drawing.children()) {
    if (!xmlNodes::IsElement(child, "Drawing")) continue;
    const Row* row = FindRow(child.name());
    if (!row) continue;
    // The test below knows ShowGrid by its position, index 8 counted from 0, so adding or removing
    // a row before it means changing that index.
    ReadRow(s, *row, xmlNodes::TextOf(child));
    // The grid and snapping to it go together.
    if (row == &kRows[8]) s.controls.SnapToGrid = s.controls.ShowGrid;
  }
}

}  // namespace drawingSettings
