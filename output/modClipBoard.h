#pragma once
// Typed values on the clipboard under the program's private formats: each format is
// registered as "!" and its name; its value travels in a block of a 16-bit type tag, a
// 32-bit byte count and the value bytes (little-endian). Values are gathered in a
// clipboard::Content that the caller sets on the clipboard once, after success.
//
// Everything read back is outside input: a block whose tag, count or length does not fit
// raises an error and yields nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/clsDrgEntity.h"
#include "platform/ui/clipboard.h"

namespace modClipBoard {

// Type tags.
namespace Tag {
constexpr uint16_t Integer = 2;
constexpr uint16_t Long = 3;
constexpr uint16_t Single = 4;
constexpr uint16_t Double = 5;
constexpr uint16_t Currency = 6;
constexpr uint16_t Date = 7;
constexpr uint16_t String = 8;
constexpr uint16_t Boolean = 11;
constexpr uint16_t Byte = 17;
constexpr uint16_t Array = 8192;
constexpr uint16_t ByteArray = 8209;
}  // namespace Tag

// Amount times 10000.
struct Currency {
  int64_t scaled = 0;
  bool operator==(const Currency&) const = default;
};
struct Date {
  double value = 0;
  bool operator==(const Date&) const = default;
};
// A String is UTF-8 here and UTF-16LE in the block.
using Value = std::variant<std::string, std::vector<uint8_t>, uint8_t, int16_t, int32_t, float, double, Currency,
                           Date, bool>;

// The program's formats: the entity count (a Long) and all entity strings, one String
// block each, back to back.
inline constexpr const char* kCountFormat = "Kelvaro";
inline constexpr const char* kEntitiesFormat = "Kelvaro-Entities";

// The block of a value.
std::vector<uint8_t> EncodeBlock(const Value& value);
// The value of a block that starts at `at`; `at` moves past it. Raises
// "modClipBoard::GetClipboardData() - ..." for a block that does not fit.
Value DecodeBlock(const std::vector<uint8_t>& bytes, size_t& at);

// Puts the value into `content` under "!" & strFormatName, replacing an earlier one.
void SetClipboardData(const std::string& strFormatName, const Value& varData, clipboard::Content& content);
// Reads the value under "!" & strFormatName into varData and returns its byte count; 0
// and varData untouched when the clipboard holds no such format. Strings and arrays come
// back as a byte array. Raises for a damaged block.
int32_t GetClipboardData(const std::string& strFormatName, Value& varData);
// The same into a text: a string's text, an array's bytes as UTF-16LE, a number's text.
int32_t GetClipboardData(const std::string& strFormatName, std::string& strData);

// The number of entities the clipboard holds: the count format's value when it is a
// whole number above 0; 0 when absent, damaged or not a number.
int32_t EntityCount();
// The entities' clipboard strings in `content` (the count and the strings).
void WriteEntityViews(const std::vector<std::string_view>& clipboardStrings, clipboard::Content& content);
// The same from strings of their own.
void WriteEntities(const std::vector<std::string>& clipboardStrings, clipboard::Content& content);
// The clipboard's entities as new entities (ids taken in order), all or nothing: a count
// that does not match the strings, a damaged block or a string the entity reader refuses
// raises an error, and then no id is used up. Empty when the clipboard holds none.
std::vector<EntityRef> ReadEntities();

}  // namespace modClipBoard
