/*
 * Checks that a list of preset texts survives being written as XML and read back, and what happens
 * when either step cannot be done. Each test has a temporary folder of its own, where the fixture
 * puts raw text and reads raw bytes, so the file's form can be checked apart from the reader. A
 * missing file reads as an empty list, another root gives a message and a list marked not
 * writable, and a damaged file raises an error. A write that fails must leave the old file whole
 * and nothing beside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "canvas/presetTextFile.h"
#include "platform/Error.h"
#include "tests/support/cutOffSave.h"
#include "tests/support/errors.h"
#include "tests/support/messages.h"

namespace {

namespace fs = std::filesystem;
using presetTextFile::Loaded;

class PresetFile : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ClearMessages();
    // mkdtemp fills in the X's in place, so the name must be a writable array, not a pointer to a
    // literal.
    char tmpl[] = "/tmp/kvpresetXXXXXX";
    dir_ = ::mkdtemp(tmpl);
    path_ = (dir_ / "presets.xml").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The stream is a temporary and closes at the end of the statement, so the text is in the file
  // when Put returns.
  void Put(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
  std::string Content() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The folder is listed in no fixed order; sort the names when there can be more than one.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(PresetFile, ItemsComeBackAsTheyWereWritten) {
  // In an item >> stands for a line break, which the file stores as a backslash and an n. The path
  // therefore tests that a backslash before an n in the text itself is not taken for a break, and
  // the lone return that it is escaped, since an XML parser turns a bare one into a line feed.
  const std::vector<std::string> items = {
      "Two>>lines",       "  blanks around  ", " ",          "<tag> & \"quoted\" 'apostrophe'",
      "tab\there",        "C:\\new\\table",    "Ünïcödé ≥ 1", "a>>>>b",
      "]]> and &amp;",    "lone\rreturn",      "last>>",
  };
  presetTextFile::Write(path_, items);
  Loaded back = presetTextFile::Read(path_);
  EXPECT_TRUE(back.writable);
  EXPECT_EQ(back.items, items);
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(PresetFile, WrittenWithoutDeclarationRootFirstAndNumberedStrings) {
  presetTextFile::Write(path_, {"A>>B", "C"});
  const std::string text = Content();
  // Searching backwards from position 0 tests the start of the text: nothing, not even an XML
  // declaration, may stand before the root.
  EXPECT_EQ(text.rfind("<PresetText Version=\"1.0\">", 0), 0u) << text;

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  pugi::xml_node strings = doc.child("PresetText").first_child();
  EXPECT_STREQ(strings.name(), "Strings");
  EXPECT_STREQ(strings.child_value("String1"), "A\\nB");
  EXPECT_STREQ(strings.child_value("String2"), "C");
  EXPECT_FALSE(strings.child("String3"));
}

TEST_F(PresetFile, ReplacingKeepsTheFilesPermissions) {
  presetTextFile::Write(path_, {"a"});
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  presetTextFile::Write(path_, {"b"});
  EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(presetTextFile::Read(path_).items, std::vector<std::string>{"b"});
}

TEST_F(PresetFile, ReadingSkipsEmptyStringsAndIgnoresTheirNames) {
  Put("<PresetText Version=\"9\">\n <Strings>\n  <String1>one\\ntwo</String1>\n  <Empty/>\n"
      "  <String3></String3>\n  <Anything>three</Anything>\n </Strings>\n <Later>x</Later>\n</PresetText>\n");
  Loaded loaded = presetTextFile::Read(path_);
  EXPECT_EQ(loaded.items, (std::vector<std::string>{"one>>two", "three"}));
  // Names are given anew on writing: "three" came from Anything and becomes String2, with no gap
  // for the strings skipped.
  presetTextFile::Write(path_, loaded.items);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(path_.c_str()));
  EXPECT_STREQ(doc.first_child().first_child().child_value("String2"), "three");
}

TEST_F(PresetFile, MissingFileIsAnEmptyListAndIsCreatedOnWriting) {
  Loaded loaded = presetTextFile::Read(path_);
  EXPECT_TRUE(loaded.items.empty());
  EXPECT_TRUE(loaded.writable);
  EXPECT_TRUE(testsupport::Messages().empty());
  presetTextFile::Write(path_, {});
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_TRUE(presetTextFile::Read(path_).items.empty());
}

// The root's name is compared with its case. The caller gets a message instead of an error, and
// writable is false so that it can tell not to replace a file of another kind.
TEST_F(PresetFile, AnotherRootIsIncompatibleAndNotToBeReplaced) {
  for (const char* text : {"<Drawing><Strings><S>a</S></Strings></Drawing>", "<presettext><Strings/></presettext>"}) {
    SCOPED_TRACE(text);
    testsupport::ClearMessages();
    Put(text);
    Loaded loaded = presetTextFile::Read(path_);
    EXPECT_TRUE(loaded.items.empty());
    EXPECT_FALSE(loaded.writable);
    ASSERT_EQ(testsupport::Messages().size(), 1u);
    EXPECT_EQ(testsupport::Messages()[0].prompt, "Incompatible File Type");
    EXPECT_EQ(testsupport::Messages()[0].title, "Error Loading Presets");
    EXPECT_EQ(testsupport::Messages()[0].style, dialogs::OkOnly | dialogs::Critical);
  }
}

TEST_F(PresetFile, DamagedFilesAreRefusedWhole) {
  // The root must come first, stand alone and hold a Strings element; loose text and comments are
  // refused, while white space between elements is accepted in
  // ReadingSkipsEmptyStringsAndIgnoresTheirNames. One fault refuses the whole file, even when a
  // good string comes before it.
  const char* cases[] = {
      "",
      "plain text, not a document",
      "<?xml version=\"1.0\"?><PresetText><Strings><S>a</S></Strings></PresetText>",
      "<!-- note --><PresetText><Strings><S>a</S></Strings></PresetText>",
      "<!DOCTYPE PresetText [<!ENTITY e \"x\">]><PresetText><Strings><S>&e;</S></Strings></PresetText>",
      "<PresetText><Strings><S>a</S>",
      "<PresetText/>",
      "<PresetText>words<Strings/></PresetText>",
      "<PresetText><Strings><S>a</S>loose text</Strings></PresetText>",
      "<PresetText><Strings><S>a</S><!-- c --></Strings></PresetText>",
      "<PresetText><Strings><S>a</S></Strings></PresetText><PresetText/>",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    Put(text);
    try {
      presetTextFile::Read(path_);
      ADD_FAILURE() << "read";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::ErrNo::TypeMismatch);
      EXPECT_EQ(e.Description().rfind("The preset file ", 0), 0u) << e.Description();
    }
    EXPECT_EQ(Content(), text);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(PresetFile, OnlyRegularFilesOfSensibleSizeAreRead) {
  fs::create_directory(path_);
  EXPECT_NE(testsupport::ErrorNumberOf([&] { presetTextFile::Read(path_); }), 0);
  EXPECT_NE(testsupport::ErrorNumberOf([&] { presetTextFile::Write(path_, {"a"}); }), 0);
  EXPECT_TRUE(fs::is_directory(path_));
  // Deletes only an empty folder, so it would throw if the refused Write had left a file inside.
  fs::remove(path_);

  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);  // would block a plain open
  EXPECT_NE(testsupport::ErrorNumberOf([&] { presetTextFile::Read(path_); }), 0);
  fs::remove(path_);

  Put("<PresetText><Strings/></PresetText>");
  fs::resize_file(path_, 64u << 20);
  EXPECT_NE(testsupport::ErrorNumberOf([&] { presetTextFile::Read(path_); }), 0);
}

TEST_F(PresetFile, FailedWriteLeavesTheOldFileWhole) {
  presetTextFile::Write(path_, {"kept"});
  const std::string before = Content();

  // A file-size limit makes the write fail part way, whoever runs the test.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Passing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write return an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // The 200 texts of 20 characters make 4000 bytes even before their tags, far over 256. Only the
  // soft limit is lowered, so it can be raised again without privileges.
  small.rlim_cur = 256;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  int number = testsupport::ErrorNumberOf(
      [&] { presetTextFile::Write(path_, std::vector<std::string>(200, "a longer preset text")); });
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(number, 75);
  EXPECT_EQ(Content(), before);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"presets.xml"});
  EXPECT_NE(testsupport::ErrorNumberOf([&] { presetTextFile::Write((dir_ / "no/such/folder.xml").string(), {}); }),
            0);
}

// Written as the drawing is: the user's files named like a temporary one are kept, and only
// a leftover of an earlier write, known by the mark in its name and made on this machine by
// a process that is gone, is removed.
TEST_F(PresetFile, WritingRemovesOnlyItsOwnLeftovers) {
  // Both start as a temporary file's name does but lack its mark.
  const std::vector<std::string> kept = {".presets.xml.backup", ".presets.xml.AbC123"};
  for (const std::string& name : kept) std::ofstream(dir_ / name) << "mine";
  const std::string leftover = testsupport::CutOffSave(path_);
  ASSERT_NE(leftover.find(".presets.xml.kelvaro-save."), std::string::npos) << leftover;
  presetTextFile::Write(path_, {"a"});
  std::vector<std::string> entries = FolderEntries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{".presets.xml.AbC123", ".presets.xml.backup", "presets.xml"}));
}

}  // namespace
