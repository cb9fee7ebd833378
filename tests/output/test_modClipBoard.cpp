// The private clipboard formats: the value blocks byte by byte, reading back, and
// payloads from outside refused whole.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "model/entityTypes.h"
#include "model/modDrawing.h"
#include "output/modClipBoard.h"
#include "platform/Error.h"
#include "platform/ui/clipboard.h"

namespace {

using Bytes = std::vector<uint8_t>;
using modClipBoard::Value;

// Takes the block's bytes as they are and adds just the "!" in front of the name, so a test can
// place bytes that the module's own encoder would not produce.
void Put(const std::string& name, const Bytes& block) {
  clipboard::Content c;
  c.SetFormat("!" + name, block);
  clipboard::Set(c);
}

// The count and the entities lie under two formats, and nothing here checks that they agree. The
// refusal cases rely on that to pair a good block with a bad one.
void PutEntities(const Bytes& count, const Bytes& entities) {
  clipboard::Content c;
  c.SetFormat("!Kelvaro", count);
  c.SetFormat("!Kelvaro-Entities", entities);
  clipboard::Set(c);
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The line runs from x to x + 5, so LineString(2) ends at x 7, the value the entity test reads
// back.
std::string LineString(double x) {
  clsDrgEntity e = clsDrgEntity::Scratch();
  e.intEntityType = entLine;
  e.dblP1X = x;
  e.dblP2X = x + 5;
  return e.GetClipboardString();
}

// The clipboard is shared by the whole process, so it is cleared before a test starts; otherwise
// formats set by one test could satisfy the next.
class ClipBoard : public ::testing::Test {
 protected:
  void SetUp() override { clipboard::Clear(); }
};

TEST_F(ClipBoard, BlocksAreTagCountAndValueBytes) {
  struct Case {
    Value value;
    Bytes block;
  };
  // A block is a two-byte tag, a four-byte count of value bytes and then the value, low byte
  // first. The Long 3 is thus 3 0, then 4 0 0 0, then 3 0 0 0. The count is in bytes, so "AB" has
  // 4, and an empty text is a bare head of six bytes.
  const std::vector<Case> cases = {
      {int32_t(3), {3, 0, 4, 0, 0, 0, 3, 0, 0, 0}},
      {std::string("AB"), {8, 0, 4, 0, 0, 0, 0x41, 0, 0x42, 0}},
      {true, {11, 0, 2, 0, 0, 0, 0xFF, 0xFF}},
      {false, {11, 0, 2, 0, 0, 0, 0, 0}},
      {uint8_t(7), {17, 0, 1, 0, 0, 0, 7}},
      {int16_t(-2), {2, 0, 2, 0, 0, 0, 0xFE, 0xFF}},
      {1.0, {5, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {modClipBoard::Currency{10000}, {6, 0, 8, 0, 0, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0}},
      {Bytes{1, 2}, {0x11, 0x20, 2, 0, 0, 0, 1, 2}},
      {std::string(), {8, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modClipBoard::EncodeBlock(c.value), c.block);
    // DecodeBlock moves this offset past the block it has read, which is how blocks laid end to
    // end can be read in turn. Ending at the block's size shows that nothing was left over.
    size_t at = 0;
    const Value back = modClipBoard::DecodeBlock(c.block, at);
    EXPECT_EQ(at, c.block.size());
    // "AB" decodes to four bytes held as Bytes. A variant holding another alternative compares
    // unequal, so the sizes are compared for texts instead of the values.
    if (const auto* s = std::get_if<std::string>(&c.value))  // texts come back as their bytes
      EXPECT_EQ(std::get<Bytes>(back).size(), s->size() * 2);
    else
      EXPECT_EQ(back, c.value);
  }
}

// Texts travel as UTF-16 units, alone or as entity strings, and come back as they went;
// a byte that is no UTF-8 comes back as the replacement character.
TEST_F(ClipBoard, TextsTravelAsUtf16UnitsAndComeBackTheSame) {
  struct Case {
    std::string text;
    Bytes units;
    std::string back;
  };
  // The explicit length 3 keeps the NUL inside the text, where a plain literal would end. The
  // four-byte character becomes a surrogate pair, D83D DE00, so its count is 4. In the last case
  // back differs from text, as the lone FF turns into U+FFFD.
  const std::vector<Case> cases = {
      {std::string("A\0b", 3), {0x41, 0, 0, 0, 0x62, 0}, std::string("A\0b", 3)},
      {"\xC3\xA9", {0xE9, 0}, "\xC3\xA9"},
      {"a\xE4\xB8\xAD", {0x61, 0, 0x2D, 0x4E}, "a\xE4\xB8\xAD"},
      {"\xF0\x9F\x98\x80", {0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
      {"x\xFF", {0x78, 0, 0xFD, 0xFF}, "x\xEF\xBF\xBD"},
  };
  Bytes entities;
  std::vector<std::string> texts;
  for (const Case& c : cases) {
    // One byte is enough for the count, since the longest units here are 6 bytes.
    const Bytes block = Cat({{8, 0, uint8_t(c.units.size()), 0, 0, 0}, c.units});
    EXPECT_EQ(modClipBoard::EncodeBlock(c.text), block);
    // Entity strings follow one another as whole blocks with nothing between them, so the expected
    // format is the plain sum of the blocks.
    entities = Cat({entities, block});
    texts.push_back(c.text);
    clipboard::Content content;
    modClipBoard::SetClipboardData("Name", c.text, content);
    clipboard::Set(content);
    std::string back;
    // The result is the number of value bytes on the clipboard, not the length of the text: "A\0b"
    // gives 6 for three characters.
    EXPECT_EQ(modClipBoard::GetClipboardData("Name", back), int32_t(c.units.size()));
    EXPECT_EQ(back, c.back);
  }
  clipboard::Content content;
  modClipBoard::WriteEntities(texts, content);
  EXPECT_EQ(content.Formats().at(clipboard::MimeType("!Kelvaro-Entities")), entities);
  // Seen where they lie in one text, the strings give the same block.
  std::string joined;
  // The joined text must be complete before views are taken into it, as a later append could move
  // its storage and leave them dangling.
  for (const std::string& t : texts) joined += t;
  std::vector<std::string_view> views;
  // The step adds the length of the current text and then moves i on, so the views start at 0, 3,
  // 5, 9 and 13.
  for (size_t i = 0, at = 0; i < texts.size(); at += texts[i++].size()) views.emplace_back(joined.data() + at, texts[i].size());
  clipboard::Content viewed;
  modClipBoard::WriteEntityViews(views, viewed);
  EXPECT_EQ(viewed.Formats().at(clipboard::MimeType("!Kelvaro-Entities")), entities);
}

TEST_F(ClipBoard, ReadsBackIntoATextAndLeavesAnAbsentFormatAlone) {
  clipboard::Content c;
  modClipBoard::SetClipboardData("Kelvaro", int32_t(3), c);
  modClipBoard::SetClipboardData("Name", std::string("AB\xC3\xA9"), c);
  clipboard::Set(c);
  std::string text = "kept";
  // A Long is turned into decimal text, while the result still counts its four stored bytes.
  EXPECT_EQ(modClipBoard::GetClipboardData("Kelvaro", text), 4);
  EXPECT_EQ(text, "3");
  EXPECT_EQ(modClipBoard::GetClipboardData("name", text), 6);  // names compare without case
  EXPECT_EQ(text, "AB\xC3\xA9");
  // Set again so that the check below shows an absent format leaves the text untouched, not merely
  // that it returns 0.
  text = "kept";
  EXPECT_EQ(modClipBoard::GetClipboardData("Never", text), 0);
  EXPECT_EQ(text, "kept");
  // The format travels under "!" and the name.
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(
      QString::fromStdString(clipboard::MimeType("!Kelvaro"))));
}

TEST_F(ClipBoard, EntitiesTravelWholeUnderOneFormatAndTakeNewIds) {
  clipboard::Content c;
  modClipBoard::WriteEntities({LineString(1), LineString(2)}, c);
  clipboard::Set(c);
  EXPECT_EQ(modClipBoard::EntityCount(), 2);
  // Taken before reading, because ReadEntities gives out ids from this counter, in the order of
  // the entities.
  const int32_t next = modDrawing::lngNextDrawnID;
  const auto entities = modClipBoard::ReadEntities();
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_EQ(entities[0]->dblP1X, 1);
  EXPECT_EQ(entities[1]->dblP2X, 7);
  EXPECT_EQ(entities[0]->lngDrawnID, next);
  EXPECT_EQ(entities[1]->lngDrawnID, next + 1);
}

// Texts of every kind between plain ones come back as they went: ASCII, letters beyond it
// (one whose low byte is ASCII), a NUL-free mix, and an array block carrying the units.
TEST_F(ClipBoard, EntityTextsOfEveryKindComeBackAsTheyWent) {
  auto textString = [](const std::string& text) {
    clsDrgEntity e = clsDrgEntity::Scratch();
    e.intEntityType = entText;
    e.strText = text;
    return e.GetClipboardString();
  };
  // The second text starts with U+0141, whose low byte 41 alone would pass for "A". The literals
  // are split because a "d" or "B" straight after a hex escape would be read as part of it.
  const std::vector<std::string> texts = {"Room 12", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "A\xE2\x82\xAC" "B", "", "~"};
  std::vector<std::string> strings;
  for (const std::string& t : texts) strings.push_back(textString(t));
  clipboard::Content c;
  modClipBoard::WriteEntities(strings, c);
  // The last goes as a byte array of the same units, which the reader takes as text too.
  Bytes block = c.Formats().at(clipboard::MimeType("!Kelvaro-Entities"));
  const Bytes last = modClipBoard::EncodeBlock(strings.back());
  Bytes asArray = last;
  // The tag is stored low byte first. Count and value bytes stay as they were, so the block keeps
  // its length.
  asArray[0] = uint8_t(modClipBoard::Tag::ByteArray & 0xFF), asArray[1] = uint8_t(modClipBoard::Tag::ByteArray >> 8);
  // The last string's block is at the end, so cutting off its encoded size removes exactly that
  // block before the retagged one takes its place.
  block.resize(block.size() - last.size());
  block = Cat({block, asArray});
  PutEntities(modClipBoard::EncodeBlock(int32_t(texts.size())), block);
  const auto entities = modClipBoard::ReadEntities();
  ASSERT_EQ(entities.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(entities[i]->strText.str(), texts[i]) << i;
}

TEST_F(ClipBoard, HostilePayloadsAreRefusedWholeAndUseNoIds) {
  const Bytes one = modClipBoard::EncodeBlock(int32_t(1));
  const Bytes two = modClipBoard::EncodeBlock(int32_t(2));
  const Bytes line = modClipBoard::EncodeBlock(LineString(1));
  Bytes longCount = line;
  // Text counts are even, so the low byte cannot be FF already and this does raise the count.
  longCount[2] = 0xFF;  // a count beyond the block
  Bytes oddText = modClipBoard::EncodeBlock(std::string("A"));
  // Count and bytes still agree at 1, so the block itself is well formed; what is left is half a
  // UTF-16 unit.
  oddText[2] = 1, oddText.pop_back();
  std::string badColour = LineString(1);
  // Fields are separated by NULs, so the search matches a whole field of 7. LineString(1) ends at
  // 6; with LineString(2) the end at 7 could match instead. The literals are split because "\07"
  // would be a single octal escape.
  badColour.replace(badColour.find(std::string("\0" "7\0", 3)), 3, std::string("\0" "99\0", 4));
  struct Case {
    const char* what;
    Bytes count, entities;
  };
  const std::vector<Case> cases = {
      {"a count beyond its block", {3, 0, 4, 0, 0, 0, 1}, line},
      {"an unknown tag", {99, 0, 4, 0, 0, 0, 1, 0, 0, 0}, line},
      {"a Long of two bytes", {3, 0, 2, 0, 0, 0, 1, 0}, line},
      {"a short head", {3, 0}, line},
      {"more entities than the count", one, Cat({line, line})},
      {"fewer entities than the count", two, line},
      {"an entity count beyond its block", one, longCount},
      {"an entity of an odd byte count", one, oddText},
      {"an entity that is a number", one, one},
      {"a field out of range", one, modClipBoard::EncodeBlock(badColour)},
      {"an entity short of fields", one, modClipBoard::EncodeBlock(std::string("1\0" "2\0", 4))},
      {"a negative count", modClipBoard::EncodeBlock(int32_t(-1)), line},
      {"a fractional count", modClipBoard::EncodeBlock(1.5), line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutEntities(c.count, c.entities);
    // Compared after the throw to show that a refusal takes no ids. This matters where a good
    // entity comes before the fault, as with two lines under a count of one: numbering them while
    // reading would move the counter.
    const int32_t next = modDrawing::lngNextDrawnID;
    EXPECT_THROW(modClipBoard::ReadEntities(), platform::Error);
    EXPECT_EQ(modDrawing::lngNextDrawnID, next);
  }
  // The count alone, as Paste's enabling reads it, is 0 when it cannot be read.
  PutEntities({3, 0, 4, 0, 0, 0, 1}, line);
  // Unlike ReadEntities, which throws on this same payload, EntityCount answers 0.
  EXPECT_EQ(modClipBoard::EntityCount(), 0);
  PutEntities(modClipBoard::EncodeBlock(int32_t(-5)), line);
  EXPECT_EQ(modClipBoard::EntityCount(), 0);
  Put("Kelvaro", modClipBoard::EncodeBlock(std::string("x")));
  EXPECT_EQ(modClipBoard::EntityCount(), 0);
}

TEST_F(ClipBoard, AnEmptyClipboardHoldsNoEntities) {
  EXPECT_EQ(modClipBoard::EntityCount(), 0);
  EXPECT_TRUE(modClipBoard::ReadEntities().empty());
  // A count of 0 without any entities format is a valid empty payload and does not throw.
  Put("Kelvaro", modClipBoard::EncodeBlock(int32_t(0)));
  EXPECT_TRUE(modClipBoard::ReadEntities().empty());
}

}  // namespace
