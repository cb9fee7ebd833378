// The clipboard form of an entity: 35 fields, each followed by a NUL.
#include <array>
#include <charconv>
#include <variant>
#include <vector>

#include "model/clsDrgEntity.h"
#include "model/entityClipboardText.h"
#include "model/valueTexts.h"
#include "platform/Error.h"

namespace {

using E = clsDrgEntity;

// A whole-number member of any width, read as a 32-bit number within lo..hi.
template <class I>
struct IntField {
  I E::*member;
  int32_t lo, hi;
};
template <class T>
constexpr bool kIsIntField = false;
template <class I>
constexpr bool kIsIntField<IntField<I>> = true;
using Member = std::variant<double E::*, IntField<int8_t>, IntField<int16_t>, bool E::*, platform::SharedText E::*>;

struct Field {
  const char* name;
  Member member;
};

constexpr int32_t kPens = entityRanges::kMaxPen;
constexpr int32_t kJust = entityRanges::kMaxJustification;

// Field order of the clipboard string.
const std::array<Field, 35> kFields{{
    {"P1X", &E::dblP1X},
    {"P1Y", &E::dblP1Y},
    {"P2X", &E::dblP2X},
    {"P2Y", &E::dblP2Y},
    {"P3X", &E::dblP3X},
    {"P3Y", &E::dblP3Y},
    {"P4X", &E::dblP4X},
    {"P4Y", &E::dblP4Y},
    {"P5X", &E::dblP5X},
    {"P5Y", &E::dblP5Y},
    // Any 32-bit number here; checked as a type code once every field is read.
    {"EntityType", IntField<int16_t>{&E::intEntityType, INT32_MIN, INT32_MAX}},
    {"Colour", IntField<int16_t>{&E::intColour, 0, kPens}},
    {"LineStyle", IntField<int16_t>{&E::intLineStyle, 0, entityRanges::kMaxLineStyle}},
    {"Text", &E::strText},
    {"Height", &E::dblHeight},
    {"Bold", &E::blnBold},
    {"Italic", &E::blnItalic},
    {"WidthFactor", &E::dblWidthFactor},
    {"Rotation", &E::dblRotation},
    {"HorJust", IntField<int16_t>{&E::intHorJust, 0, kJust}},
    {"VerJust", IntField<int16_t>{&E::intVerJust, 0, kJust}},
    {"Font", &E::strFont},
    {"FileName", &E::strFilename},
    {"Prefix", &E::strPrefix},
    {"Suffix", &E::strSuffix},
    {"Leader1", &E::blnLeader1},
    {"Leader2", &E::blnLeader2},
    {"DimTextCol", IntField<int8_t>{&E::intDimTextCol, 0, kPens}},
    {"UseRound", &E::blnUseRound},
    {"DimRound", &E::dblDimRound},
    {"DimTermType", IntField<int8_t>{&E::intDimTermType, 0, entityRanges::kMaxTerminator}},
    {"DimExt", &E::dblDimExt},
    {"DimOff", &E::dblDimOff},
    {"DimTermLen", &E::dblDimTermLen},
    {"DimTextOff", &E::dblDimTextOff},
}};

template <class... F>
struct Visit : F... {
  using F::operator()...;
};
template <class... F>
Visit(F...) -> Visit<F...>;

// Appends one field's text to out.
void AppendField(std::string& out, const E& e, const Field& f) {
  const auto whole = [&out](int32_t v) {
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
  };
  std::visit(Visit{[&](double E::*m) { out += valueTexts::NumberText(f.name, e.*m); },
                   [&]<class I>(IntField<I> m) { whole(e.*m.member); },
                   [&](bool E::*m) { out += e.*m ? '1' : '0'; },
                   [&](platform::SharedText E::*m) { out += (e.*m).str(); }},
             f.member);
}

// Reads one field into e, checking it; raises a described error when it does not fit.
void ReadField(E& e, const Field& f, std::string_view text) {
  using namespace valueTexts;
  std::visit(Visit{[&](double E::*m) { e.*m = StrictNumber(f.name, text); },
                   [&]<class I>(IntField<I> m) { e.*m.member = static_cast<I>(StrictInteger(f.name, text, m.lo, m.hi)); },
                   [&](bool E::*m) { e.*m = StrictBoolean(f.name, text); },
                   [&](platform::SharedText E::*m) { e.*m = text; }},
             f.member);
}

void CopyField(E& to, const E& from, const Field& f) {
  std::visit([&](auto m) {
    if constexpr (kIsIntField<decltype(m)>)
      to.*m.member = from.*m.member;
    else
      to.*m = from.*m;
  }, f.member);
}

}  // namespace

void entityClipboard::AppendClipboardString(const clsDrgEntity& entity, std::string& out) {
  for (const Field& f : kFields) {
    AppendField(out, entity, f);
    out += '\0';
  }
}

std::string clsDrgEntity::GetClipboardString() const {
  std::string out;
  entityClipboard::AppendClipboardString(*this, out);
  return out;
}

void clsDrgEntity::SetEntityFromClipboardString(std::string_view strData) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i < strData.size(); ++i) {
    if (strData[i] != '\0') continue;
    pieces.push_back(strData.substr(start, i - start));
    start = i + 1;
  }
  // Exactly the fields, each closed by its NUL, and nothing after the last.
  if (pieces.size() != kFields.size() || start != strData.size())
    platform::Raise(platform::ErrNo::TypeMismatch,
                    "The clipboard entity has " + std::to_string(pieces.size()) + " fields" +
                        (start != strData.size() ? " and an unterminated rest" : "") + ", not " +
                        std::to_string(kFields.size()));

  // Everything is read and checked on a scratch record before this one changes.
  clsDrgEntity read = Scratch();
  for (size_t k = 0; k < kFields.size(); ++k) ReadField(read, kFields[k], pieces[k]);
  // The code as written, not as the narrower member holds it.
  if (!IsEntityType(valueTexts::StrictInteger("EntityType", pieces[10], INT32_MIN, INT32_MAX)))
    valueTexts::RaiseBadValue("EntityType", pieces[10], "not an entity type");
  for (const Field& f : kFields) CopyField(*this, read, f);
}
