// Registry helpers, each test on its own registry folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "kernel/modRegistry.h"
#include "tests/support/messages.h"
#include "tests/support/registryFolder.h"

namespace {

using modRegistry::GetKeyValue;
using modRegistry::REG_SZ;
using modRegistry::SetKeyValue;
using registry::HKEY_CLASSES_ROOT;
using registry::HKEY_CURRENT_USER;

const std::string kKey = "Software\\Tarvellon Limited\\Kelvaro\\Recent";

class ModRegistry : public testing::Test {
 protected:
  const testsupport::OwnRegistryFolder registry_;
  // Built after registry_, because members are initialised in declaration order and this one reads
  // the path from it.
  const std::string folder_ = registry_.Path();
};

TEST_F(ModRegistry, WrittenValuesReadBack) {
  // The last entry has 1024 characters, the longest text shown here to read back; the next test
  // uses 1025 and fails. The others cover empty text, outer blanks and multi-byte UTF-8.
  const std::string values[] = {"C:\\Drawings\\plan.klv", "", "  blanks kept  ", "\xC3\xA4\xE2\x82\xAC",
                                std::string(1024, 'x')};
  for (const std::string& value : values) {
    SetKeyValue(kKey, "File1", value, REG_SZ, HKEY_CURRENT_USER);
    // Seeded so that a read which left its output untouched would not pass for the empty value.
    std::string read = "stale";
    // Written as "File1" and read as "file1": value names match whatever their case.
    EXPECT_TRUE(GetKeyValue(HKEY_CURRENT_USER, kKey, "file1", read));
    EXPECT_EQ(value, read);
  }
  // The hives are apart.
  std::string read;
  EXPECT_FALSE(GetKeyValue(HKEY_CLASSES_ROOT, kKey, "File1", read));
  // An empty value name addresses the key's default value, and reading through ".KLV" shows that
  // key names ignore case as well.
  SetKeyValue(".klv", "", "KLVDef", REG_SZ, HKEY_CLASSES_ROOT);
  EXPECT_TRUE(GetKeyValue(HKEY_CLASSES_ROOT, ".KLV", "", read));
  EXPECT_EQ("KLVDef", read);
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(ModRegistry, MissingOrTooLongGivesFalseAndEmptyText) {
  SetKeyValue(kKey, "Long", std::string(1025, 'x'), REG_SZ, HKEY_CURRENT_USER);
  SetKeyValue(kKey, "Short", "x", REG_SZ, HKEY_CURRENT_USER);
  struct Case {
    std::string key, value;
  } cases[] = {{kKey, "Missing"}, {kKey + "\\Nowhere", "File1"}, {kKey, "Long"}};
  for (const Case& c : cases) {
    std::string read = "stale";
    EXPECT_FALSE(GetKeyValue(HKEY_CURRENT_USER, c.key, c.value, read)) << c.value;
    EXPECT_EQ("", read);
  }
}

TEST_F(ModRegistry, TrailingNulIsDropped) {
  // The explicit length 4 keeps the NUL in the string; without it the constructor would stop after
  // "abc". Going through registry::SetValue stores the text without SetKeyValue touching it.
  registry::SetValue(HKEY_CURRENT_USER, kKey, "Nul", std::string("abc\0", 4));
  std::string read;
  ASSERT_TRUE(GetKeyValue(HKEY_CURRENT_USER, kKey, "Nul", read));
  EXPECT_EQ("abc", read);
}

TEST_F(ModRegistry, UnwritableValueIsNotWrittenAndNotReported) {
  // A line break in a key name is refused by the registry; another type is not kept.
  SetKeyValue("Bad\nKey", "Value", "x", REG_SZ, HKEY_CURRENT_USER);
  SetKeyValue(kKey, "Number", "1", 4, HKEY_CURRENT_USER);
  std::string read;
  EXPECT_FALSE(GetKeyValue(HKEY_CURRENT_USER, "Bad\nKey", "Value", read));
  EXPECT_FALSE(GetKeyValue(HKEY_CURRENT_USER, kKey, "Number", read));
  EXPECT_TRUE(testsupport::Messages().empty());
}

}  // namespace
