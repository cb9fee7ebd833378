/*
 * Turns typed values into tagged byte blocks and back, and carries drawing entities over the
 * clipboard as strings. Writing runs from Encode through EncodeBlock into the caller's Content;
 * reading runs through DecodeBlock, and on through ValueText where text is wanted. Entities take
 * two formats, a count and a run of String blocks, and ReadEntities accepts the run only when the
 * two agree. Plain ASCII has short cuts in both directions, which must give the same bytes and
 * text as the general way. Damaged input ends in Fail, and EntityCount turns such an error into 0.
 */
#include "output/modClipBoard.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/modDrawing.h"
#include "platform/Error.h"
#include "platform/bytePieces.h"
#include "platform/NumberText.h"

namespace modClipBoard {

namespace {

constexpr const char* kSetSource = "modClipBoard::SetClipboardData()";
constexpr const char* kGetSource = "modClipBoard::GetClipboardData()";
// A block's tag and count.
constexpr size_t kHead = 6;

// Does not return, so the code after a failed check can rely on the condition without an else
// branch.
[[noreturn]] void Fail(const char* source, const std::string& what) {
  platform::Raise(platform::ErrNo::ObjectError, std::string(source) + " - " + what);
}

template <class T>
void PutLE(std::vector<uint8_t>& out, T v) {
  uint8_t raw[sizeof(T)];
  std::memcpy(raw, &v, sizeof(T));  // the platform is little-endian
  out.insert(out.end(), raw, raw + sizeof(T));
}

// Does no bounds check: the caller must know that sizeof(T) bytes lie at `at`. The copy through
// memcpy allows an odd or unaligned offset, which a block after another one can have.
template <class T>
T GetLE(const std::vector<uint8_t>& in, size_t at) {
  T v;
  std::memcpy(&v, in.data() + at, sizeof(T));
  return v;
}

bool Ascii(std::string_view text) {
  // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass as
  // below 0x80. An empty text counts as ASCII.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The text's UTF-16 units appended to out. Plain ASCII (entity strings mostly) is widened
// byte by byte, which is what the conversion gives it.
void AppendUtf16(std::vector<uint8_t>& out, std::string_view utf8) {
  if (Ascii(utf8)) {
    size_t at = out.size();
    out.resize(at + 2 * utf8.size());
    // Low byte first, then a zero high byte: "A" becomes 41 00.
    for (char c : utf8) out[at++] = static_cast<uint8_t>(c), out[at++] = 0;
    return;
  }
  const QString s = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  out.reserve(out.size() + size_t(s.size()) * 2);
  for (QChar c : s) PutLE<uint16_t>(out, c.unicode());
}

std::vector<uint8_t> Utf16(const std::string& utf8) {
  std::vector<uint8_t> out;
  AppendUtf16(out, utf8);
  return out;
}

std::string FromUtf16(const std::vector<uint8_t>& bytes) {
  if (bytes.size() % 2 != 0) Fail(kGetSource, "Damaged text (an odd number of bytes)");
  // Plain ASCII narrows unit by unit, as the conversion would.
  std::string ascii(bytes.size() / 2, '\0');
  size_t i = 0;
  for (; i < ascii.size(); ++i) {
    const uint16_t unit = GetLE<uint16_t>(bytes, 2 * i);
    if (unit >= 0x80) break;
    ascii[i] = static_cast<char>(unit);
  }
  // Also the way out for an empty text. Otherwise a unit of 0x80 or more was met, and the whole
  // text is converted again from its start.
  if (i == ascii.size()) return ascii;
  QString s;
  s.resize(qsizetype(bytes.size() / 2));
  // Units are copied one by one, so a surrogate pair stays together and becomes one character in
  // the UTF-8 result.
  for (size_t i = 0; i < bytes.size() / 2; ++i) s[qsizetype(i)] = QChar(char16_t(GetLE<uint16_t>(bytes, 2 * i)));
  return s.toStdString();
}

// A string block of plain ASCII at `at` narrowed onto the end of out, as DecodeBlock and
// FromUtf16 would give it, and `at` moved past it. False, with nothing changed, for any
// other block (those take the general way, with its checks).
bool AppendAsciiString(const std::vector<uint8_t>& bytes, size_t& at, std::string& out) {
  if (at > bytes.size() || bytes.size() - at < kHead || GetLE<uint16_t>(bytes, at) != Tag::String) return false;
  const uint32_t n = GetLE<uint32_t>(bytes, at + 2);
  const size_t start = at + kHead;
  if (n > bytes.size() - start || n % 2 != 0) return false;
  const uint8_t* units = bytes.data() + start;
  uint8_t high = 0;
  // Gathers bit 7 of each low byte and all bits of each high byte, so high stays 0 only when each
  // unit is below 0x80. The unit 0x00E9 leaves 0x80 here, and 0x0141 leaves 0x01.
  for (size_t i = 0; i < n; i += 2) high |= uint8_t(units[i] & 0x80) | units[i + 1];
  if (high != 0) return false;
  const size_t from = out.size();
  out.resize(from + n / 2);
  for (size_t i = 0; i < n / 2; ++i) out[from + i] = static_cast<char>(units[2 * i]);
  at = start + n;
  return true;
}

// A value's tag and its bare bytes, still without the head that EncodeBlock puts before them.
struct Encoded {
  uint16_t tag;
  std::vector<uint8_t> bytes;
};

// Picks the tag from the variant's type at compile time. The last branch takes what the others
// leave, which is bool; a new type in Value needs a branch of its own before it.
Encoded Encode(const Value& v) {
  Encoded e{0, {}};
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string>) {
          e.tag = Tag::String, e.bytes = Utf16(x);
        } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
          e.tag = Tag::ByteArray, e.bytes = x;
        } else if constexpr (std::is_same_v<T, uint8_t>) {
          e.tag = Tag::Byte, PutLE(e.bytes, x);
        } else if constexpr (std::is_same_v<T, int16_t>) {
          e.tag = Tag::Integer, PutLE(e.bytes, x);
        } else if constexpr (std::is_same_v<T, int32_t>) {
          e.tag = Tag::Long, PutLE(e.bytes, x);
        } else if constexpr (std::is_same_v<T, float>) {
          e.tag = Tag::Single, PutLE(e.bytes, x);
        } else if constexpr (std::is_same_v<T, double>) {
          e.tag = Tag::Double, PutLE(e.bytes, x);
        } else if constexpr (std::is_same_v<T, Currency>) {
          // The scaled integer travels as it is: an amount of 1.5 is written as 15000, and
          // ValueText divides by 10000 again.
          e.tag = Tag::Currency, PutLE(e.bytes, x.scaled);
        } else if constexpr (std::is_same_v<T, Date>) {
          e.tag = Tag::Date, PutLE(e.bytes, x.value);
        } else {
          e.tag = Tag::Boolean, PutLE<uint16_t>(e.bytes, x ? 0xFFFF : 0);
        }
      },
      v);
  return e;
}

// The value bytes a scalar tag needs, 0 for the byte tags, -1 for an unknown tag.
int ScalarSize(uint16_t tag) {
  switch (tag) {
    case Tag::Byte: return 1;
    case Tag::Integer:
    case Tag::Boolean: return 2;
    case Tag::Long:
    case Tag::Single: return 4;
    case Tag::Double:
    case Tag::Currency:
    case Tag::Date: return 8;
    case Tag::String:
    case Tag::Array:
    case Tag::ByteArray: return 0;
    default: return -1;
  }
}

std::string ValueText(const Value& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        // A byte array is read as UTF-16LE, because DecodeBlock hands strings back in that form;
        // one with an odd number of bytes therefore raises.
        if constexpr (std::is_same_v<T, std::string>) return x;
        else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) return FromUtf16(x);
        else if constexpr (std::is_same_v<T, Currency>) return numtext::ToText(double(x.scaled) / 10000);
        else if constexpr (std::is_same_v<T, Date>) return numtext::ToText(x.value);
        else if constexpr (std::is_same_v<T, bool>) return x ? "True" : "False";
        else return numtext::ToText(double(x));
      },
      v);
}

}  // namespace

std::vector<uint8_t> EncodeBlock(const Value& value) {
  Encoded e = Encode(value);
  // Keeps head and value together within a signed 32-bit size, so the cast of the count below
  // loses nothing.
  if (e.bytes.size() > size_t(std::numeric_limits<int32_t>::max()) - kHead)
    Fail(kSetSource, "Failed to allocate memory in the clipboard");
  std::vector<uint8_t> block;
  block.reserve(kHead + e.bytes.size());
  PutLE<uint16_t>(block, e.tag);
  PutLE<uint32_t>(block, uint32_t(e.bytes.size()));
  block.insert(block.end(), e.bytes.begin(), e.bytes.end());
  return block;
}

Value DecodeBlock(const std::vector<uint8_t>& bytes, size_t& at) {
  // The first test must come first: sizes are unsigned, and with `at` past the end the subtraction
  // would wrap to a huge number.
  if (at > bytes.size() || bytes.size() - at < kHead) Fail(kGetSource, "Damaged Data (a block shorter than its head)");
  const uint16_t tag = GetLE<uint16_t>(bytes, at);
  const uint32_t n = GetLE<uint32_t>(bytes, at + 2);
  const size_t start = at + kHead;
  const int scalar = ScalarSize(tag);
  if (scalar < 0) Fail(kGetSource, "Unsupported Data Type");
  // The count is checked against the block before anything is read.
  if (n > bytes.size() - start) Fail(kGetSource, "Damaged Data (a count beyond the block)");
  // Scalars need their exact size, so a Long with a count of 2 is refused. The byte tags have size
  // 0 here and take any count that fits the block.
  if (scalar > 0 && n != uint32_t(scalar)) Fail(kGetSource, "Damaged Data (a count that does not fit the type)");
  // Moved only after the checks, so a block that raises leaves `at` where it was.
  at = start + n;
  switch (tag) {
    case Tag::Byte: return bytes[start];
    case Tag::Integer: return GetLE<int16_t>(bytes, start);
    // Any value but 0 reads as true, not just the 0xFFFF that Encode writes.
    case Tag::Boolean: return GetLE<uint16_t>(bytes, start) != 0;
    case Tag::Long: return GetLE<int32_t>(bytes, start);
    case Tag::Single: return GetLE<float>(bytes, start);
    case Tag::Double: return GetLE<double>(bytes, start);
    case Tag::Currency: return Currency{GetLE<int64_t>(bytes, start)};
    case Tag::Date: return Date{GetLE<double>(bytes, start)};
    // String, Array and ByteArray all end here as raw bytes; the tag is not passed on, so the
    // caller has to know whether they are text.
    default: return std::vector<uint8_t>(bytes.begin() + ptrdiff_t(start), bytes.begin() + ptrdiff_t(at));
  }
}

void SetClipboardData(const std::string& strFormatName, const Value& varData, clipboard::Content& content) {
  // Only fills content; the clipboard itself is not touched here.
  content.SetFormat("!" + strFormatName, EncodeBlock(varData));
}

int32_t GetClipboardData(const std::string& strFormatName, Value& varData) {
  const std::optional<clipboard::Block> block = clipboard::Get("!" + strFormatName);
  if (!block) return 0;
  size_t at = 0;
  // Decoded into a local first, so a damaged block raises before varData is changed.
  Value v = DecodeBlock(*block, at);
  varData = std::move(v);
  // Decoding started at 0, so `at` is now head plus value: a Long ends at 10 and gives 4.
  return int32_t(at - kHead);
}

int32_t GetClipboardData(const std::string& strFormatName, std::string& strData) {
  Value v;
  const int32_t n = GetClipboardData(strFormatName, v);
  // A count of 0 has two meanings. An empty string's block leaves a byte array in v, and strData
  // is emptied; an absent format leaves v as its default, a std::string, and strData keeps its old
  // text.
  if (n > 0 || std::holds_alternative<std::vector<uint8_t>>(v)) strData = ValueText(v);
  return n;
}

int32_t EntityCount() {
  try {
    std::string text;
    if (GetClipboardData(kCountFormat, text) == 0) return 0;
    const double n = numtext::ParseNumber(text);
    // Written as a negated range so that a NaN, which fails each comparison, also gives 0.
    if (!(n >= 1 && n <= double(std::numeric_limits<int32_t>::max()))) return 0;
    return numtext::ToInt32(n);
  } catch (const std::exception&) {
    return 0;
  }
}

void WriteEntities(const std::vector<std::string>& clipboardStrings, clipboard::Content& content) {
  // The views point into clipboardStrings, which outlives the call.
  WriteEntityViews(std::vector<std::string_view>(clipboardStrings.begin(), clipboardStrings.end()), content);
}

void WriteEntityViews(const std::vector<std::string_view>& clipboardStrings, clipboard::Content& content) {
  // Each string's block, as EncodeBlock makes it, written straight into the one block.
  size_t bytes = 0;
  // Exact for ASCII: "LINE" takes 6 + 8 = 14 bytes. For other valid text it is an upper bound, as
  // UTF-8 never has fewer bytes than UTF-16 has units.
  for (const std::string_view s : clipboardStrings) bytes += kHead + 2 * s.size();
  // Memory a former copy let go of, where there is some: fresh pages cost more than the writing.
  std::vector<uint8_t> all = bytepieces::Take(bytes);
  for (const std::string_view s : clipboardStrings) {
    // Text beyond ASCII needs its real unit count before the head can be written, so it goes
    // through EncodeBlock; so does an ASCII string that is too long, which EncodeBlock then
    // refuses.
    if (!Ascii(s) || s.size() > (size_t(std::numeric_limits<int32_t>::max()) - kHead) / 2) {
      const std::vector<uint8_t> block = EncodeBlock(std::string(s));
      all.insert(all.end(), block.begin(), block.end());
      continue;
    }
    PutLE<uint16_t>(all, Tag::String);
    PutLE<uint32_t>(all, uint32_t(2 * s.size()));
    AppendUtf16(all, s);
  }
  // Both formats are set only after the loop, so a string that raises there leaves content as it
  // was.
  SetClipboardData(kCountFormat, int32_t(clipboardStrings.size()), content);
  // Set directly, since all already consists of whole blocks; SetClipboardData would wrap them in
  // one more head.
  content.SetFormat(std::string("!") + kEntitiesFormat, std::move(all));
}

std::vector<EntityRef> ReadEntities() {
  std::string countText;
  if (GetClipboardData(kCountFormat, countText) == 0) return {};
  const double count = numtext::ParseNumber(countText);
  // Unlike EntityCount, this raises for a negative, fractional or NaN count instead of taking it
  // as none.
  if (!(count >= 0 && count == std::floor(count) && count <= double(std::numeric_limits<int32_t>::max())))
    Fail(kGetSource, "Damaged Data (an entity count of " + countText + ")");
  if (count == 0) return {};
  clipboard::Block foreign;
  const clipboard::Block* all = clipboard::Find(std::string("!") + kEntitiesFormat, foreign);
  if (all == nullptr) Fail(kGetSource, "Damaged Data (no entities beside their count)");
  // Every string is read and checked before any entity is made; they lie one after
  // another in one text.
  std::string joined;
  // End offsets into joined rather than views, because joined may move its memory while it grows.
  std::vector<size_t> ends;
  size_t at = 0;
  while (at < all->size()) {
    // On false neither `at` nor joined has changed, so DecodeBlock starts on the same block.
    // Either way `at` moves by at least a head, which ends the loop.
    if (!AppendAsciiString(*all, at, joined)) {
      Value v = DecodeBlock(*all, at);
      auto* bytes = std::get_if<std::vector<uint8_t>>(&v);
      if (bytes == nullptr) Fail(kGetSource, "Damaged Data (an entity that is not text)");
      joined += FromUtf16(*bytes);
    }
    ends.push_back(joined.size());
  }
  if (double(ends.size()) != count)
    Fail(kGetSource, "Damaged Data (" + std::to_string(ends.size()) + " entities where the count says " +
                         countText + ")");
  // Read once; a string the reader refuses drops what was made and gives the ids back
  // (nothing else holds the new entities yet).
  const int32_t firstId = modDrawing::lngNextDrawnID;
  std::vector<EntityRef> out;
  out.reserve(ends.size());
  try {
    // Each string runs from the former end to its own: "AB" and "CDE" give the ends 2 and 5, so
    // the pieces start at 0 and 2 with lengths 2 and 3.
    for (size_t i = 0, from = 0; i < ends.size(); from = ends[i++]) {
      out.push_back(std::make_shared<clsDrgEntity>());
      out.back()->SetEntityFromClipboardString(std::string_view(joined).substr(from, ends[i] - from));
    }
  } catch (...) {
    // The entities go before the counter is turned back, so that none still holds an id that can
    // be given out again.
    out.clear();
    modDrawing::lngNextDrawnID = firstId;
    throw;
  }
  return out;
}

}  // namespace modClipBoard
