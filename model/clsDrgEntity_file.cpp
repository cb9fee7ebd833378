// Reading an entity's element of the drawing file: one Entity element of attributes; a
// symbol nests its sub-entities in a child Entities element. entityElement.h writes it.
#include <array>
#include <cstring>
#include <string_view>

#include "kernel/textEscapes.h"
#include "model/clsDrgEntity.h"
#include "model/entityElement.h"
#include "model/valueTexts.h"
#include "model/xmlNodes.h"
#include "platform/Error.h"

namespace {

using namespace entityElement;

// Equal C strings, compared inline (never reading past either end).
bool SameName(const char* a, const char* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return false;
    if (*a == 0) return true;
  }
}

// The names grouped by their first letter; a lookup compares the few of its group.
class NameIndex {
 public:
  NameIndex() {
    int n = 0;
    for (int c = 0; c < 256; ++c) {
      begin_[c] = static_cast<int8_t>(n);
      for (int a = 0; a < kAttrCount; ++a)
        if (static_cast<uint8_t>(kNames[a][0]) == c && !(a >= aPoint1_x && a <= aPoint5_y))  // points apart
          order_[n++] = static_cast<int8_t>(a);
    }
    begin_[256] = static_cast<int8_t>(n);
  }
  int Find(const char* name) const {
    const uint8_t c = static_cast<uint8_t>(name[0]);
    for (int i = begin_[c]; i < begin_[c + 1]; ++i)
      if (SameName(name, kNames[order_[i]].data())) return order_[i];
    return kAttrCount;
  }

 private:
  std::array<int8_t, 257> begin_{};
  std::array<int8_t, kAttrCount> order_{};
};

// The attribute of a name, or kAttrCount for a name the entity does not know.
int AttrOf(const char* name) {
  if (name[0] == 'P' && name[1] == 'o' && name[2] == 'i' && name[3] == 'n' && name[4] == 't' && name[5] >= '1' &&
      name[5] <= '5' && name[6] == '_' && (name[7] == 'x' || name[7] == 'y') && name[8] == 0)
    return aPoint1_x + (name[5] - '1') * 2 + (name[7] == 'y');
  static const NameIndex index;
  return index.Find(name);
}

// Reads attributes by the rules of the file: strict forms, checked ranges.
class AttributeReader {
 public:
  explicit AttributeReader(pugi::xml_node element) {
    // first/next takes fewer calls into pugixml per attribute than its iterator.
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
      int id = AttrOf(a.name());
      if (id == kAttrCount) continue;
      found_[id] = a.value();
      has_ |= uint64_t{1} << id;
    }
  }
  bool Has(int a) const { return (has_ >> a) & 1; }
  void Number(int a, double& member) const {
    if (Has(a)) member = valueTexts::StrictNumber(kNames[a], found_[a]);
  }
  template <class I>
  void Integer(int a, I& member, int32_t lo, int32_t hi) const {
    if (Has(a)) member = static_cast<I>(valueTexts::StrictInteger(kNames[a], found_[a], lo, hi));
  }
  void Boolean(int a, bool& member) const {
    if (Has(a)) member = valueTexts::StrictBoolean(kNames[a], found_[a]);
  }
  template <class S>
  void Text(int a, S& member) const {
    if (Has(a)) member = found_[a];
  }
  void Points(E& e, int first, int last) const {
    for (int a = first; a <= last; ++a) Number(a, e.*kPoints[a - aPoint1_x]);
  }
  const char* Raw(int a) const { return Has(a) ? found_[a] : nullptr; }

 private:
  static_assert(kAttrCount <= 64);
  uint64_t has_ = 0;
  // Only the entries marked in has_ are set: clearing the whole array cost more than the rest.
  std::array<const char*, kAttrCount> found_;
};

constexpr int32_t kPens = entityRanges::kMaxPen;
constexpr int32_t kJust = entityRanges::kMaxJustification;

}  // namespace

void clsDrgEntity::LoadEntity(pugi::xml_node objXMLSubItem) { LoadEntityAt(objXMLSubItem, 0); }

void clsDrgEntity::LoadEntityAt(pugi::xml_node item, int depth) {
  AttributeReader r(item);
  if (!r.Has(aEntityType)) platform::Raise(platform::ErrNo::TypeMismatch, "An Entity element has no EntityType");
  int32_t type = valueTexts::StrictInteger(kNames[aEntityType], r.Raw(aEntityType), INT32_MIN, INT32_MAX);
  if (!IsEntityType(type)) valueTexts::RaiseBadValue("EntityType", r.Raw(aEntityType), "not an entity type");
  intEntityType = type;
  r.Integer(aColour, intColour, 0, kPens);
  r.Integer(aLineStyle, intLineStyle, 0, entityRanges::kMaxLineStyle);
  r.Points(*this, aPoint1_x, aPoint1_y);

  if (intEntityType == entSymbol) {
    if (depth >= entityRanges::kMaxSymbolDepth)
      platform::Raise(platform::ErrNo::TypeMismatch,
                      "Symbols nest deeper than " + std::to_string(entityRanges::kMaxSymbolDepth) + " levels");
    for (pugi::xml_node list : item.children()) {
      if (!xmlNodes::IsElement(list, "Entity") || std::strcmp(list.name(), "Entities") != 0) continue;
      for (pugi::xml_node child : list.children()) {
        if (!xmlNodes::IsElement(child, "Entities") || std::strcmp(child.name(), "Entity") != 0) continue;
        EntityRef sub = NewStandIn(lngDrawnID);
        sub->LoadEntityAt(child, depth + 1);
        colSubEntities.Add(std::move(sub));
      }
    }
    return;
  }
  r.Points(*this, aPoint2_x, aPoint5_y);
  r.Text(aFileName, strFilename);
  r.Text(aPrefix, strPrefix);
  r.Text(aSuffix, strSuffix);
  r.Boolean(aLeader1, blnLeader1);
  r.Boolean(aLeader2, blnLeader2);
  r.Number(aDimExt, dblDimExt);
  r.Number(aDimOff, dblDimOff);
  r.Number(aDimRound, dblDimRound);
  r.Boolean(aUseRound, blnUseRound);
  r.Number(aDimTermLen, dblDimTermLen);
  r.Integer(aDimTermType, intDimTermType, 0, entityRanges::kMaxTerminator);
  r.Integer(aDimTextCol, intDimTextCol, 0, kPens);
  r.Number(aDimTextOff, dblDimTextOff);
  if (r.Has(aText)) strText = modMisc::UnescapeNewlines(r.Raw(aText));
  r.Number(aHeight, dblHeight);
  r.Text(aFont, strFont);
  r.Boolean(aBold, blnBold);
  r.Boolean(aItalic, blnItalic);
  r.Integer(aHorJust, intHorJust, 0, kJust);
  r.Integer(aVerJust, intVerJust, 0, kJust);
  r.Number(aRotation, dblRotation);
  r.Number(aWidthFactor, dblWidthFactor);
}
