/*
 * Keeps typed values under lowercased keys and reads them back in the type of the caller's
 * default. The typed readers all go through ReadProperty, which returns the default, the stored
 * value or a converted number, so the std::get that follows finds the type it asks for. A write is
 * first compared with its default, and an equal one removes the entry.
 */
#include "platform/forms.h"

#include <cmath>
#include <limits>

#include "platform/Error.h"

namespace forms {
namespace {

bool IsNumber(const PropertyValue& v) {
  return std::holds_alternative<std::int16_t>(v) || std::holds_alternative<std::int32_t>(v) ||
         std::holds_alternative<double>(v);
}

double AsDouble(const PropertyValue& v) {
  if (auto* p = std::get_if<std::int16_t>(&v)) return *p;
  if (auto* p = std::get_if<std::int32_t>(&v)) return *p;
  return std::get<double>(v);
}

// A stored number read as def's numeric type; a whole type rounds ties to even and
// raises overflow (6) when the value does not fit.
PropertyValue ConvertNumber(const PropertyValue& stored, const PropertyValue& def) {
  const double d = AsDouble(stored);
  if (std::holds_alternative<double>(def)) return d;
  // Rounding comes before the range check: for a 16-bit default 32767.4 becomes 32767 and fits,
  // while 32767.5 ties to 32768 and overflows.
  const double r = std::nearbyint(d);
  if (std::holds_alternative<std::int16_t>(def)) {
    // Negated so that NaN, which fails both comparisons, also raises overflow instead of reaching
    // the cast, where it would be undefined.
    if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()))
      platform::Raise(platform::ErrNo::Overflow);
    return static_cast<std::int16_t>(r);
  }
  if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
    platform::Raise(platform::ErrNo::Overflow);
  return static_cast<std::int32_t>(r);
}

}  // namespace

std::string PropertyBag::Fold(std::string_view key) {
  std::string s(key);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool PropertyBag::Contains(std::string_view key) const { return values_.count(Fold(key)) != 0; }

PropertyValue PropertyBag::ReadProperty(std::string_view key, const PropertyValue& def) const {
  auto it = values_.find(Fold(key));
  if (it == values_.end()) return def;
  const PropertyValue& v = it->second.value;
  if (v.index() == def.index()) return v;
  if (IsNumber(v) && IsNumber(def)) return ConvertNumber(v, def);
  platform::Raise(platform::ErrNo::TypeMismatch);
}

void PropertyBag::WriteProperty(std::string_view key, const PropertyValue& value, const PropertyValue& def) {
  std::string folded = Fold(key);
  // Variants are equal only when their types match too, so a Long 5 written with an Integer
  // default of 5 is stored.
  if (value == def) {
    values_.erase(folded);
    return;
  }
  // Writing under another casing replaces the same entry, along with its recorded spelling.
  values_[std::move(folded)] = Stored{std::string(key), value};
}

bool PropertyBag::ReadBool(std::string_view key, bool def) const {
  return std::get<bool>(ReadProperty(key, def));
}
std::int16_t PropertyBag::ReadInteger(std::string_view key, std::int16_t def) const {
  return std::get<std::int16_t>(ReadProperty(key, def));
}
std::int32_t PropertyBag::ReadLong(std::string_view key, std::int32_t def) const {
  return std::get<std::int32_t>(ReadProperty(key, def));
}
double PropertyBag::ReadDouble(std::string_view key, double def) const {
  return std::get<double>(ReadProperty(key, def));
}
std::string PropertyBag::ReadString(std::string_view key, const std::string& def) const {
  return std::get<std::string>(ReadProperty(key, def));
}

}  // namespace forms
