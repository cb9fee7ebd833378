#pragma once
// What reusable controls take from the forms toolkit: twips and the property bag.
//
// A property bag is the store a host keeps for one control: typed values under text keys
// matched without regard to (ASCII) case. Reading an absent key gives the default named with
// the read; writing a value equal to the default named with the write stores nothing (and
// forgets an earlier value), so a host keeps only what differs from the defaults.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace forms {

constexpr int TwipsPerPixel = 15;
// Twips to whole pixels, truncated as the toolkit's own conversion does.
constexpr int TwipsToPixels(long twips) { return static_cast<int>(twips / TwipsPerPixel); }
constexpr long PixelsToTwips(int pixels) { return static_cast<long>(pixels) * TwipsPerPixel; }

// One stored value: Boolean, Integer (16-bit), Long (32-bit), Double or text.
using PropertyValue = std::variant<bool, std::int16_t, std::int32_t, double, std::string>;

class PropertyBag {
 public:
  // The stored value, or def when the key is absent. A stored value of another numeric type
  // is converted to def's type (as the toolkit's variants are); text and Boolean are not.
  PropertyValue ReadProperty(std::string_view key, const PropertyValue& def) const;
  void WriteProperty(std::string_view key, const PropertyValue& value, const PropertyValue& def);

  bool ReadBool(std::string_view key, bool def) const;
  std::int16_t ReadInteger(std::string_view key, std::int16_t def) const;
  std::int32_t ReadLong(std::string_view key, std::int32_t def) const;
  double ReadDouble(std::string_view key, double def) const;
  std::string ReadString(std::string_view key, const std::string& def) const;

  bool Contains(std::string_view key) const;
  size_t Count() const { return values_.size(); }
  void Clear() { values_.clear(); }

 private:
  struct Stored {
    std::string key;  // as written
    PropertyValue value;
  };
  static std::string Fold(std::string_view key);
  std::map<std::string, Stored> values_;  // by folded key
};

}  // namespace forms
