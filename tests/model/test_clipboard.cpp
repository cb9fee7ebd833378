// The clipboard string of an entity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entityFixture.h"
#include "model/entityClipboardText.h"
#include "tests/support/errors.h"

using modeltest::ModelTest;

namespace {

class ClipboardTest : public ModelTest {};

// Each NUL ends a field, so empty fields are kept and Split undoes Join. Characters after the last
// NUL are dropped.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == '\0') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  return out;
}

std::string Join(const std::vector<std::string>& fields) {
  std::string s;
  // The NUL is added as a character; as the string literal "\0" it would count as empty and add
  // nothing.
  for (const auto& f : fields) s += f + '\0';
  return s;
}

TEST_F(ClipboardTest, LineGivesTheFieldsInOrder) {
  clsDrgEntity line;
  line.intEntityType = entLine;
  line.dblP1X = 1;
  line.dblP1Y = 2;
  line.dblP2X = 3;
  line.dblP2Y = 4;
  // The ten coordinates come first, then the type at index 10 (3003, a line), colour and line
  // style. The rest are a new entity's defaults. The indexes used by the refusal cases below count
  // along this list.
  std::vector<std::string> expected{"1", "2", "3", "4", "0", "0", "0", "0", "0", "0", "3003", "7",
                                    "0", "", "3.5", "0", "0", "1", "0", "0", "2", "Arial", "", "",
                                    "", "1", "1", "2", "0", "0.01", "0", "3", "3", "3", "2"};
  std::string s = line.GetClipboardString();
  EXPECT_EQ(s, Join(expected));
  // The last field has its NUL too, so 35 fields give 35 of them, not 34.
  EXPECT_EQ(std::count(s.begin(), s.end(), '\0'), 35);
}

TEST_F(ClipboardTest, EveryTypeRoundTripsFieldByField) {
  for (int32_t type : modeltest::AllTypes()) {
    SCOPED_TRACE(type);
    auto src = modeltest::Sample(type);
    // These three are moved off their defaults so that the checks at the end can tell "not
    // carried" from "carried as zero".
    src->lngSelectedGrip = 4;
    src->intUndoStatus = 3;
    src->dblTopExtent = 8;
    auto dst = std::make_shared<clsDrgEntity>();
    int32_t id = dst->lngDrawnID;
    dst->SetEntityFromClipboardString(src->GetClipboardString());
    // Appending must leave what the string already holds and add exactly what GetClipboardString
    // returns.
    std::string after = "kept";  // appended after what the text holds
    entityClipboard::AppendClipboardString(*src, after);
    EXPECT_EQ(after, "kept" + src->GetClipboardString());
    modeltest::ExpectSameMembers(*dst, *src);
    // Id, held grip, extents, undo status and sub-entities are not carried.
    EXPECT_EQ(dst->lngDrawnID, id);
    EXPECT_EQ(dst->lngSelectedGrip, 0);
    EXPECT_EQ(dst->intUndoStatus, 0);
    EXPECT_EQ(dst->dblTopExtent, 0);
  }
}

TEST_F(ClipboardTest, NumbersKeepFifteenDigitsWithAPoint) {
  clsDrgEntity e;
  e.intEntityType = entLine;
  // One third is cut to 15 significant digits, so a number that needs more doesn't come back
  // exactly. Small numbers switch to an exponent of at least two digits.
  e.dblP1X = 1.0 / 3.0;
  e.dblP1Y = -12.75;
  e.dblP2X = 0.00001;
  auto fields = Split(e.GetClipboardString());
  EXPECT_EQ(fields[0], "0.333333333333333");
  EXPECT_EQ(fields[1], "-12.75");
  EXPECT_EQ(fields[2], "1E-05");
}

TEST_F(ClipboardTest, SymbolTravelsWithoutItsSubEntities) {
  auto symbol = modeltest::Sample(entSymbol);
  symbol->colSubEntities.Add(modeltest::Sample(entLine));
  auto pasted = std::make_shared<clsDrgEntity>();
  pasted->SetEntityFromClipboardString(symbol->GetClipboardString());
  EXPECT_EQ(pasted->intEntityType, entSymbol);
  EXPECT_EQ(pasted->dblP1X, symbol->dblP1X);
  EXPECT_EQ(pasted->colSubEntities.Count(), 0);
}

TEST_F(ClipboardTest, NonFiniteNumbersAreNotWritten) {
  clsDrgEntity e;
  e.intEntityType = entLine;
  e.dblP2Y = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(testsupport::ErrorNumberOf([&] { (void)e.GetClipboardString(); }), platform::ErrNo::TypeMismatch);
}

// A field index and the text put there: each case must be refused whole.
struct Hostile {
  const char* name;
  int field;  // -1: the string is given whole
  std::string text;
};

TEST_F(ClipboardTest, HostileStringsAreRefusedWithoutChange) {
  // A valid string is the starting point, so a case that changes one field can only be refused
  // because of that field.
  auto good = modeltest::Sample(entLinearDim);
  std::vector<std::string> fields = Split(good->GetClipboardString());
  const std::string valid = Join(fields);
  std::vector<std::string> shortFields(fields.begin(), fields.end() - 1);
  std::vector<std::string> longFields = fields;
  longFields.push_back("extra");

  // 68539 is 3003 + 65536 and -62535 is 3001 - 65536. Cut to 16 bits they would become valid type
  // codes, so the range has to be checked before the number is narrowed. The first five cases
  // break the form of the string itself: the number of fields, the closing NUL or text after it.
  const std::vector<Hostile> cases{
      {"empty", -1, ""},
      {"34 fields", -1, Join(shortFields)},
      {"36 fields", -1, Join(longFields)},
      {"unterminated last field", -1, valid.substr(0, valid.size() - 1)},
      {"text after the last NUL", -1, valid + "x"},
      {"type 0", 10, "0"},
      {"unknown type", 10, "3006"},
      {"type text", 10, "line"},
      {"type beyond 32 bits", 10, "99999999999"},
      {"type a line's code plus 65536", 10, "68539"},
      {"type an arc's code minus 65536", 10, "-62535"},
      {"colour 20", 11, "20"},
      {"colour -1", 11, "-1"},
      {"line style 5", 12, "5"},
      {"horizontal justification 3", 19, "3"},
      {"vertical justification -1", 20, "-1"},
      {"dimension text colour 40000", 27, "40000"},
      {"terminator 3", 30, "3"},
      {"NaN", 0, "NaN"},
      {"infinity", 1, "Infinity"},
      {"huge number", 2, "1E+999"},
      {"number with comma", 3, "1,5"},
      {"empty number", 4, ""},
      {"number with text", 5, "12abc"},
      {"flag text", 15, "yes"},
      {"flag empty", 25, ""},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    std::string data = c.text;
    if (c.field >= 0) {
      auto changed = fields;
      changed[static_cast<size_t>(c.field)] = c.text;
      data = Join(changed);
    }
    // Two equal samples: one takes the refused string, the other shows what it must still hold. A
    // reader that stored fields before checking them all would fail here on the cases with a late
    // bad field.
    auto target = modeltest::Sample(entArc, 7);
    auto before = modeltest::Sample(entArc, 7);
    int err = testsupport::ErrorNumberOf([&] { target->SetEntityFromClipboardString(data); });
    // Any error number will do; the cases don't fix which one.
    EXPECT_NE(err, 0);
    modeltest::ExpectSameMembers(*target, *before);
  }
}

TEST_F(ClipboardTest, LenientFormsThatStillMeanTheValueAreRead) {
  auto e = modeltest::Sample(entText);
  auto fields = Split(e->GetClipboardString());
  // The indexes are bold (15), italic (16), colour (11) and the first X (0), where 2.5E+3 must be
  // read as 2500.
  fields[15] = "-1";     // any non-zero number is True
  fields[16] = "0";
  fields[11] = "12.0";   // a whole number written as a decimal
  fields[0] = "2.5E+3";
  auto dst = std::make_shared<clsDrgEntity>();
  dst->SetEntityFromClipboardString(Join(fields));
  EXPECT_TRUE(dst->blnBold);
  EXPECT_FALSE(dst->blnItalic);
  EXPECT_EQ(dst->intColour, 12);
  EXPECT_EQ(dst->dblP1X, 2500);
}

}  // namespace
