/*
 * Exercises a registry of two hives, each kept as a text file in a folder that an environment
 * variable chooses. Tests of the fixture point that variable at a fresh temporary folder, change
 * keys and values through the registry calls, then check both what the calls return and what the
 * hive file holds. Hand-written hive files probe the reader, forked children probe locking and
 * permissions, and replaced entries of `platform::Calls()` imitate file systems that refuse a
 * lock, write, sync or rename. Whatever a test changes in the environment has to be put back,
 * because the tests of one process share it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "tests/support/shareCalls.h"

namespace {

namespace fs = std::filesystem;
using namespace registry;

// Three levels deep. Tests set values here without making the upper levels first, so they also
// rely on SetValue creating missing keys.
const char* const kApp = "Software\\Tarvellon Limited\\Kelvaro";

// Each test gets its own registry folder.
class RegistryTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's inside the buffer it is given, so the template lives in a mutable
  // string and dir_ is taken from it only afterwards.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kvreg.XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    // Copied into a string before setenv, because the pointer from getenv may no longer be valid
    // once the variable changes.
    if (const char* old = std::getenv("KELVARO_REGISTRY_DIR")) old_ = old;
    setenv("KELVARO_REGISTRY_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (old_.empty()) unsetenv("KELVARO_REGISTRY_DIR");
    else setenv("KELVARO_REGISTRY_DIR", old_.c_str(), 1);
    // The error_code overload reports a failed removal without throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Reads the hive file directly, past the registry calls, so a test sees what is really on disk.
  // A file that is missing or can't be opened gives an empty string.
  std::string FileText(Hive hive) const {
    std::ifstream in(dir_ / HiveFileName(hive));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
  // the statement, before a registry call can read the file. Binary mode keeps the line ends as
  // given.
  void WriteFile(Hive hive, const std::string& text) const {
    std::ofstream(dir_ / HiveFileName(hive), std::ios::binary) << text;
  }
  std::string Query(Hive hive, std::string_view path, std::string_view name) const {
    std::string data = "<none>";
    QueryValue(hive, path, name, data);
    return data;
  }

  fs::path dir_;
  // The folder variable's value from before the test. TearDown unsets the variable when this is
  // empty.
  std::string old_;
};

TEST_F(RegistryTest, ValuesSurviveAReloadFromTheFile) {
  Key key;
  ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, std::string(kApp) + "\\Window", key), Success);
  ASSERT_EQ(SetValue(key, "Top", "120"), Success);
  ASSERT_EQ(SetValue(key, "", "default"), Success);
  ASSERT_EQ(SetValue(key, "Path", "C:\\Dir\\\"quoted\"\nsecond line"), Success);
  ASSERT_EQ(SetValue(HKEY_CLASSES_ROOT, ".klv", "", "KLVDef"), Success);
  CloseKey(key);

  // In the file a backslash is doubled, a quote gets a backslash before it, and a line feed
  // becomes the two characters \n. A value with a line feed thus still takes one line, which the
  // line-by-line format needs.
  EXPECT_NE(FileText(HKEY_CURRENT_USER).find("\"Path\"=\"C:\\\\Dir\\\\\\\"quoted\\\"\\nsecond line\""),
            std::string::npos)
      << FileText(HKEY_CURRENT_USER);
  // The value with the empty name is the key's default and is written as @ without quotes.
  EXPECT_NE(FileText(HKEY_CURRENT_USER).find("@=\"default\""), std::string::npos);

  // Move the files to another folder: the values come from disk, nothing else.
  fs::path moved = dir_ / "moved";
  // Made inside dir_, so TearDown removes it too and the renames stay within one file system.
  fs::create_directory(moved);
  for (Hive h : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT}) fs::rename(dir_ / HiveFileName(h), moved / HiveFileName(h));
  std::string window = std::string(kApp) + "\\Window";
  // With the files gone from the current folder the value must be gone as well; an answer kept in
  // memory would show up here.
  EXPECT_EQ(Query(HKEY_CURRENT_USER, window, "Top"), "<none>");
  setenv("KELVARO_REGISTRY_DIR", moved.c_str(), 1);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, window, "Top"), "120");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, window, ""), "default");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, window, "Path"), "C:\\Dir\\\"quoted\"\nsecond line");
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, ".klv", ""), "KLVDef");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, ".klv", ""), "<none>");  // hives are apart
}

// The second write spells each part of the path and the value name in another case. It must reach
// the same key and value: one value remains, with the name from the first write and the data from
// the second.
TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  ASSERT_EQ(SetValue(HKEY_CURRENT_USER, std::string(kApp) + "\\Settings", "BackColour", "1"), Success);
  ASSERT_EQ(SetValue(HKEY_CURRENT_USER, "SOFTWARE\\tarvellon limited\\KELVARO\\settings", "BACKCOLOUR", "2"), Success);

  Key key;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "software\\TARVELLON LIMITED", key), Success);
  std::vector<std::string> keys;
  ASSERT_EQ(EnumKeys(key, keys), Success);
  EXPECT_EQ(keys, std::vector<std::string>{"Kelvaro"});

  Key settings;
  // Opened relative to `key`, which was itself opened with another spelling, so case is ignored
  // for paths below a handle as well.
  ASSERT_EQ(OpenKey(key, "kelvaro\\SETTINGS", settings), Success);
  std::vector<Value> values;
  ASSERT_EQ(EnumValues(settings, values), Success);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].name, "BackColour");
  EXPECT_EQ(values[0].data, "2");
}

// Subkeys come back sorted without regard to case, values in the order they were first set. By
// bytes "C" would come before "a", so the expected a, b, C tells the two sort orders apart; "Zed"
// staying ahead of "Alpha" shows that values aren't sorted.
TEST_F(RegistryTest, EnumerationOrder) {
  Key key;
  ASSERT_EQ(CreateKey(HKEY_CLASSES_ROOT, "CLSID", key), Success);
  // The four-argument form takes a subkey, so this makes three subkeys with a default value each,
  // while the next loop sets values on `key` itself.
  for (const char* sub : {"b", "C", "a"}) ASSERT_EQ(SetValue(key, sub, "", sub), Success);
  for (const char* name : {"Zed", "Alpha", ""}) ASSERT_EQ(SetValue(key, name, "x"), Success);
  std::vector<std::string> keys;
  std::vector<Value> values;
  ASSERT_EQ(EnumKeys(key, keys), Success);
  ASSERT_EQ(EnumValues(key, values), Success);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "C"}));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].name, "Zed");
  EXPECT_EQ(values[2].name, "");
}

TEST_F(RegistryTest, DeleteTreeRemovesTheKeyAndAllBelowIt) {
  ASSERT_EQ(SetValue(HKEY_CLASSES_ROOT, "LUMIVAR.VYNDL\\CLSID", "", "{id}"), Success);
  ASSERT_EQ(SetValue(HKEY_CLASSES_ROOT, "LUMIVAR.VYNDL\\CurVer\\Deep", "v", "1"), Success);
  ASSERT_EQ(SetValue(HKEY_CLASSES_ROOT, "LUMIVAR.VYNDL", "", "DisplayList Class"), Success);
  ASSERT_EQ(SetValue(HKEY_CLASSES_ROOT, "Other", "", "stays"), Success);

  Key key;
  // Removes one branch in another spelling. The key below it goes too, but its sibling CLSID and
  // the parent must stay.
  EXPECT_EQ(DeleteTree(HKEY_CLASSES_ROOT, "lumivar.vyndl\\CURVER"), Success);
  EXPECT_EQ(OpenKey(HKEY_CLASSES_ROOT, "LUMIVAR.VYNDL\\CurVer\\Deep", key), NotFound);
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "LUMIVAR.VYNDL\\CLSID", ""), "{id}");

  EXPECT_EQ(DeleteTree(HKEY_CLASSES_ROOT, "LUMIVAR.VYNDL"), Success);
  EXPECT_EQ(OpenKey(HKEY_CLASSES_ROOT, "LUMIVAR.VYNDL", key), NotFound);
  // Deleting a tree that is already gone is reported as NotFound, not as success.
  EXPECT_EQ(DeleteTree(HKEY_CLASSES_ROOT, "LUMIVAR.VYNDL"), NotFound);
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "Other", ""), "stays");

  // An empty subkey empties the key itself but keeps it.
  ASSERT_EQ(OpenKey(HKEY_CLASSES_ROOT, "Other", key), Success);
  EXPECT_EQ(DeleteTree(key, ""), Success);
  std::vector<Value> values;
  // Success here, rather than KeyDeleted, shows that the handle still refers to an existing key.
  EXPECT_EQ(EnumValues(key, values), Success);
  EXPECT_TRUE(values.empty());
}

TEST_F(RegistryTest, FailureResults) {
  Key key;
  // A failed query must not touch its output. The fixture's Query depends on this.
  std::string data = "kept";
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Missing", key), NotFound);
  ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "K", key), Success);
  EXPECT_EQ(QueryValue(key, "nope", data), NotFound);
  EXPECT_EQ(data, "kept");
  EXPECT_EQ(DeleteValue(key, "nope"), NotFound);
  ASSERT_EQ(SetValue(key, "v", "1"), Success);
  EXPECT_EQ(DeleteValue(key, "V"), Success);
  EXPECT_EQ(QueryValue(key, "v", data), NotFound);

  // The failed call must leave `key` open on K, since the KeyDeleted check below works through
  // that same handle.
  EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, "Bad\nName", key), InvalidName);
  ASSERT_EQ(DeleteTree(HKEY_CURRENT_USER, "K"), Success);
  // A handle whose key was deleted elsewhere gives KeyDeleted, and the write must not bring the
  // key back. Once the handle is closed the answer becomes InvalidHandle.
  EXPECT_EQ(SetValue(key, "v", "1"), KeyDeleted);
  CloseKey(key);
  EXPECT_EQ(SetValue(key, "v", "1"), InvalidHandle);
  EXPECT_EQ(QueryValue(key, "v", data), InvalidHandle);

  // A folder that cannot be made: the change is reported as failed.
  std::ofstream(dir_ / "plainfile") << "x";
  // A folder below a regular file can't be created even by root, so this fails whichever user runs
  // the test; permission bits alone wouldn't stop root.
  setenv("KELVARO_REGISTRY_DIR", (dir_ / "plainfile" / "sub").c_str(), 1);
  EXPECT_EQ(SetValue(HKEY_CURRENT_USER, "K", "v", "1"), AccessDenied);
  // Reading through the same impossible folder counts as an empty hive, so the result is NotFound
  // and not an access error.
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "K", key), NotFound);
}

// Three processes each add 40 values with distinct names to one key, so 120 must remain. A change
// rewrites the hive file, so two processes that read the same old state without a lock would drop
// each other's values.
TEST_F(RegistryTest, ConcurrentProcessesLoseNoWrites) {
  constexpr int kProcesses = 3;
  constexpr int kWrites = 40;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      for (int i = 0; i < kWrites; ++i) {
        std::string name = "P" + std::to_string(p) + "_" + std::to_string(i);
        // The comparison adds 1 for each write that didn't succeed.
        failures += SetValue(HKEY_CURRENT_USER, kApp, name, std::to_string(i)) != Success;
      }
      // _exit ends the child here. Returning would carry on into the test framework, and TearDown
      // in the child would delete the folder the others are still using. The count is reduced to 0
      // or 1 because an exit status keeps only its low 8 bits.
      _exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Key key;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, kApp, key), Success);
  std::vector<Value> values;
  ASSERT_EQ(EnumValues(key, values), Success);
  EXPECT_EQ(values.size(), static_cast<size_t>(kProcesses * kWrites));
  for (int p = 0; p < kProcesses; ++p)
    for (int i = 0; i < kWrites; ++i)
      EXPECT_EQ(Query(HKEY_CURRENT_USER, kApp, "P" + std::to_string(p) + "_" + std::to_string(i)), std::to_string(i));
}

TEST_F(RegistryTest, ADamagedFileKeepsItsGoodLines) {
  // A bad value line is dropped alone: "@" after the garbage still belongs to Good. A bad header,
  // whether for another hive or without its closing bracket, drops the values under it until the
  // next good header, so C and D are lost while E is kept. CRLF and LF line ends are mixed on
  // purpose, and the dword line is valid in form but of a type that isn't kept.
  WriteFile(HKEY_CURRENT_USER,
            "REGEDIT4\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Good]\r\n"
            "\"A\"=\"1\"\r\n"
            "\"Broken=\"2\r\n"
            "garbage \x01\x02\xff line\n"
            "\"Dword\"=dword:00000001\n"
            "\"B\"=\"two\" trailing\n"
            "@=\"def\"\n"
            "[HKEY_CLASSES_ROOT\\WrongHive]\n"
            "\"C\"=\"lost\"\n"
            "[HKEY_CURRENT_USER\\Unclosed\n"
            "\"D\"=\"lost\"\n"
            "[HKEY_CURRENT_USER\\Good\\Sub]\n"
            "\"E\"=\"5\"\n"
            "\"F\"=\"unterminated\n");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Good", "A"), "1");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Good", ""), "def");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Good\\Sub", "E"), "5");
  // C and D are looked up under Good because values after a rejected header must not fall to the
  // last key that was read well.
  for (const char* name : {"Broken", "Dword", "B", "C", "D", "F"})
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Good", name), "<none>") << name;
  Key key;
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "WrongHive", key), NotFound);

  // The next change rewrites the file with the good lines only.
  ASSERT_EQ(SetValue(HKEY_CURRENT_USER, "Good", "G", "7"), Success);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Good", "A"), "1");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Good\\Sub", "E"), "5");
  // The dropped lines are absent from the rewritten file as well as from the answers.
  EXPECT_EQ(FileText(HKEY_CURRENT_USER).find("lost"), std::string::npos);
}

TEST_F(RegistryTest, AnUnreadableFileIsNeverWrittenOver) {
  WriteFile(HKEY_CURRENT_USER, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Kept]\n\"A\"=\"1\"\n");
  const std::string before = FileText(HKEY_CURRENT_USER);
  // Root reads any file, so the change is tried by an ordinary user who owns the folder
  // and may write, but not read, the hive file.
  const fs::path file = dir_ / HiveFileName(HKEY_CURRENT_USER);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Order matters: the files are handed over while still root, and the group changes before the
    // user, because after setuid the process may no longer do either. Exit code 2 means the setup
    // failed, 1 that the registry gave the wrong result.
    if (geteuid() == 0) {
      const uid_t nobody = 65534;
      if (chown(dir_.c_str(), nobody, nobody) != 0 || chown(file.c_str(), nobody, nobody) != 0 ||
          setgid(nobody) != 0 || setuid(nobody) != 0)
        _exit(2);
    }
    // Write-only for the owner. If the registry took the failed read for an empty hive, its change
    // would replace the old keys, so it has to refuse instead.
    if (chmod(file.c_str(), 0200) != 0) _exit(2);
    _exit(SetValue(HKEY_CURRENT_USER, "Other", "B", "2") == AccessDenied ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Makes the file readable again, which FileText needs when the test runs as an ordinary user.
  chmod(file.c_str(), 0600);
  EXPECT_EQ(FileText(HKEY_CURRENT_USER), before);
}

// A key path of `levels` parts named `name`, joined by backslashes.
std::string DeepPath(size_t levels, const std::string& name = "k") {
  std::string path;
  // Reserves one separator more than needed: 3 levels of "k" reserve 6 bytes and k\k\k uses 5.
  path.reserve(levels * (name.size() + 1));
  for (size_t i = 0; i < levels; ++i) path += (i ? "\\" : "") + name;
  return path;
}

TEST_F(RegistryTest, KeysBeyondThePlatformLimitsAreDamagedLines) {
  // The name limit counts characters, not bytes: both names have 255 characters, but the accented
  // one takes twice the space and must still be accepted.
  const std::string name255(255, 'n'), accented255 = [] {
    std::string s;
    for (int i = 0; i < 255; ++i) s += "\xc3\xa9";  // 255 characters in 510 bytes
    return s;
  }();
  // 200,000 levels in one section header (400 KB): skipped with its values, never built.
  WriteFile(HKEY_CURRENT_USER, "REGEDIT4\n\n"
                               "[HKEY_CURRENT_USER\\" + DeepPath(200000) + "]\n\"Deep\"=\"lost\"\n"
                               "[HKEY_CURRENT_USER\\" + DeepPath(512, "d") + "]\n\"At\"=\"512\"\n"
                               "[HKEY_CURRENT_USER\\" + DeepPath(513, "e") + "]\n\"Past\"=\"lost\"\n"
                               "[HKEY_CURRENT_USER\\Names\\" + name255 + "]\n\"Long\"=\"255\"\n"
                               "[HKEY_CURRENT_USER\\Names\\" + accented255 + "]\n\"Wide\"=\"255\"\n"
                               "[HKEY_CURRENT_USER\\Names\\" + name255 + "x]\n\"Longer\"=\"lost\"\n"
                               "[HKEY_CURRENT_USER\\Good]\n\"A\"=\"1\"\n");
  Key key;
  // A path that is too deep leaves no part of itself behind: not even its first level exists.
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "k", key), NotFound);
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "e", key), NotFound);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, DeepPath(512, "d"), "At"), "512");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Names\\" + name255, "Long"), "255");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Names\\" + accented255, "Wide"), "255");
  std::vector<std::string> names;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "Names", key), Success);
  ASSERT_EQ(EnumKeys(key, names), Success);
  // The 255-character name and the accented one; the name with the extra x is missing.
  EXPECT_EQ(names.size(), 2u);

  // A change keeps what was readable, the deepest key included, and drops the rest.
  ASSERT_EQ(SetValue(HKEY_CURRENT_USER, "Good", "B", "2"), Success);
  const std::string text = FileText(HKEY_CURRENT_USER);
  EXPECT_EQ(text.find("lost"), std::string::npos);
  EXPECT_EQ(text.find("\\k\\k"), std::string::npos);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, DeepPath(512, "d"), "At"), "512");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Good", "A"), "1");

  // The calls hold keys to the same limits.
  EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, DeepPath(513), key), InvalidName);
  EXPECT_EQ(SetValue(HKEY_CURRENT_USER, "Names\\" + name255 + "x", "v", "1"), InvalidName);
  // Sets up a base of 300 levels, so the limit can be checked for a path relative to a handle.
  ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, DeepPath(300), key), Success);
  // `key` is both base and output. The refusal must leave it at level 300, because the next call
  // adds 212 to it and reaches exactly 512.
  EXPECT_EQ(CreateKey(key, DeepPath(213), key), InvalidName);  // 513 levels in all
  EXPECT_EQ(CreateKey(key, DeepPath(212), key), Success);
  EXPECT_EQ(SetValue(key, "v", "1"), Success);
}

TEST_F(RegistryTest, ManyValuesInOneKey) {
  // 100,000 values (2 MB): each read and looked up by its folded name, not against all others.
  constexpr int kValues = 100000;
  std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Wide]\n";
  for (int i = 0; i < kValues; ++i) text += "\"Value" + std::to_string(i) + "\"=\"" + std::to_string(i) + "\"\n";
  // Goes to the entry at index 7, found without regard to case.
  text += "\"value7\"=\"again\"\n";  // a repeated name replaces the data and keeps its place and spelling
  WriteFile(HKEY_CURRENT_USER, text);

  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Wide", "VALUE99999"), "99999");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Wide", "Value7"), "again");
  Key key;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "Wide", key), Success);
  ASSERT_EQ(DeleteValue(key, "value50000"), Success);
  ASSERT_EQ(SetValue(key, "VALUE60000", "changed"), Success);
  ASSERT_EQ(SetValue(key, "New", "last"), Success);

  // One value was deleted and one added, so the count is 100,000 again. Without Value50000 the
  // later ones move down by one: index 50000 holds Value50001, and Value60000 is at 59999. New is
  // at the end.
  std::vector<Value> values;
  ASSERT_EQ(EnumValues(key, values), Success);
  ASSERT_EQ(values.size(), static_cast<size_t>(kValues));
  EXPECT_EQ(values[7].name, "Value7");
  EXPECT_EQ(values[7].data, "again");
  EXPECT_EQ(values[50000].name, "Value50001");
  EXPECT_EQ(values[59999].data, "changed");
  EXPECT_EQ(values.back().name, "New");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Wide", "value50000"), "<none>");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Wide", "value99999"), "99999");
}

// Runs the calls in a child that an alarm ends, so that a call that blocks fails the test
// instead of hanging it.
int InChild(const std::function<int()>& calls) {
  pid_t pid = fork();
  if (pid == 0) {
    alarm(30);
    _exit(calls());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

TEST_F(RegistryTest, OnlyARegularFileOfBoundedSizeIsAHive) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
      {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"file above 64 MB",
       [](const fs::path& f) {
         std::ofstream(f) << "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"1\"\n";
         // One byte over 64 MB (67,108,864 + 1). The text at the start is a good hive with K in
         // it, so the size alone is the reason to reject it.
         fs::resize_file(f, (64u << 20) + 1);  // sparse
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left. For a symbolic link remove_all deletes the link and not
    // its target.
    for (Hive h : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT}) fs::remove_all(dir_ / HiveFileName(h));
    const fs::path file = dir_ / HiveFileName(HKEY_CURRENT_USER);
    c.make(file);
    // symlink_status looks at the link itself, so a link replaced by a regular file would be
    // noticed below.
    const auto type = fs::symlink_status(file).type();
    // Stays 0 for anything but a regular file, which skips the size check at the end of the loop.
    const auto size = fs::is_regular_file(file) ? fs::file_size(file) : 0;
    // Reads treat such a hive as empty, while changes are refused so that it isn't replaced. The
    // code from 1 to 5 tells which call went wrong.
    EXPECT_EQ(InChild([] {
                Key key;
                std::string data;
                std::vector<std::string> keys;
                if (OpenKey(HKEY_CURRENT_USER, "K", key) != NotFound) return 1;
                if (QueryValue(HKEY_CURRENT_USER, "K", "v", data) != NotFound) return 2;
                if (EnumKeys(HKEY_CURRENT_USER, keys) != Success || !keys.empty()) return 3;
                if (SetValue(HKEY_CURRENT_USER, "K", "v", "2") != AccessDenied) return 4;
                if (DeleteTree(HKEY_CURRENT_USER, "") != AccessDenied) return 5;
                return 0;
              }),
              0);
    EXPECT_EQ(fs::symlink_status(file).type(), type);  // never written over
    if (size) {
      EXPECT_EQ(fs::file_size(file), size);
    }
  }
  if (fs::is_symlink(dir_ / HiveFileName(HKEY_CURRENT_USER))) fs::remove(dir_ / HiveFileName(HKEY_CURRENT_USER));
}

// A batch leaves the same file as the same values set one by one (each creating its key),
// and replaces the hive file once, or not at all when nothing changes.
TEST_F(RegistryTest, ABatchLeavesWhatSingleWritesLeave) {
  const std::string before =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Old]\n\"File1\"=\"a.klv\"\n\"File2\"=\"b.klv\"\n@=\"d\"\n";
  struct Case {
    const char* name;
    std::string base;
    std::vector<Setting> settings;
    // How many times the batch is expected to replace the hive file: 1 if at least one value
    // differs, 0 if none does.
    unsigned long writes;
  };
  // In the second case File2 becomes x and then z, so z must win, and the other spellings must not
  // add entries. In the third, File1 already has its data but File3 is new, which is enough for
  // one write.
  const Case cases[] = {
      {"new keys and values", "Software", {{"New\\Deep", "A", "1"}, {"New", "", "top"}, {"", "B", "2"}}, 1},
      {"overwrites in order", "Software", {{"old", "file2", "x"}, {"Old", "File1", "y"}, {"Old", "FILE2", "z"}}, 1},
      {"some already so", "Software\\Old", {{"", "File1", "a.klv"}, {"", "File3", "c.klv"}}, 1},
      {"all already so", "", {{"Software\\Old", "File2", "b.klv"}, {"Software\\Old", "", "d"}}, 0},
  };
  auto text = [](const fs::path& folder) {
    std::ifstream in(folder / HiveFileName(HKEY_CURRENT_USER));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path one = dir_ / "one", batch = dir_ / "batch";
    for (const fs::path& d : {one, batch}) {
      fs::remove_all(d);
      fs::create_directory(d);
      std::ofstream(d / HiveFileName(HKEY_CURRENT_USER), std::ios::binary) << before;
    }
    setenv("KELVARO_REGISTRY_DIR", one.c_str(), 1);
    // The reference result: the same settings in the same order, each as a change of its own.
    for (const Setting& v : c.settings)
      ASSERT_EQ(SetValue(Key(HKEY_CURRENT_USER, c.base), v.subkey, v.name, v.data), Success);
    const std::string expected = text(one);
    // Must hold for the last case too, where no value changes: single writes still rewrite the
    // file in the registry's own layout. Finding `before` untouched in the batch folder therefore
    // means that the batch wrote nothing.
    ASSERT_NE(expected, before);

    setenv("KELVARO_REGISTRY_DIR", batch.c_str(), 1);
    // The counter runs on across cases, so the difference is compared.
    const unsigned long writes = HiveFileWrites();
    ASSERT_EQ(SetValues(Key(HKEY_CURRENT_USER, c.base), c.settings), Success);
    EXPECT_EQ(HiveFileWrites() - writes, c.writes);
    EXPECT_EQ(text(batch), c.writes ? expected : before);
  }
}

// A batch that fails stores none of its values and leaves the old file as it was.
TEST_F(RegistryTest, AFailedBatchStoresNothing) {
  const std::string before = "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"old\"\n\n";
  WriteFile(HKEY_CURRENT_USER, before);
  // The bad name stands between two good entries, so neither the one before it nor the one after
  // it may reach the file.
  const std::vector<Setting> badName = {{"K", "v", "new"}, {"Bad\nName", "w", "1"}, {"K2", "", "x"}};
  EXPECT_EQ(SetValues(HKEY_CURRENT_USER, badName), InvalidName);
  Key closed(HKEY_CURRENT_USER, "K");
  CloseKey(closed);
  EXPECT_EQ(SetValues(closed, {{"", "v", "new"}}), InvalidHandle);
  // An empty batch still checks its handle. On an open one it succeeds without touching the file.
  EXPECT_EQ(SetValues(closed, {}), InvalidHandle);
  EXPECT_EQ(FileText(HKEY_CURRENT_USER), before);
  EXPECT_EQ(SetValues(HKEY_CURRENT_USER, {}), Success);
  EXPECT_EQ(FileText(HKEY_CURRENT_USER), before);

  // The hive file cannot be replaced (its folder is read-only): the error single writes
  // give, and the old file whole, with no temporary file left beside it.
  const fs::path file = dir_ / HiveFileName(HKEY_CURRENT_USER);
  // The child can't create the lock file once the folder is read-only, so it is made beforehand.
  // chmod sets the mode because the umask would narrow it, and the child may run as another user.
  std::ofstream(file.string() + ".lock") << "";
  chmod((file.string() + ".lock").c_str(), 0666);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0) {
      const uid_t nobody = 65534;
      if (chown(dir_.c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
    }
    if (chmod(dir_.c_str(), 0555) != 0) _exit(2);
    const std::vector<Setting> batch = {{"K", "v", "new"}, {"K2", "", "x"}};
    const bool single = SetValue(HKEY_CURRENT_USER, "K", "v", "new") == AccessDenied;
    _exit(single && SetValues(HKEY_CURRENT_USER, batch) == AccessDenied ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Restored before the asserts below, which may end the test early; TearDown needs a writable
  // folder to empty it.
  chmod(dir_.c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FileText(HKEY_CURRENT_USER), before);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 2u);  // the hive and its lock file
}

// Where the file system gives no lock (flock failing with each errno of such systems), or
// lets the lock file, once made, be opened only read-only, or cannot open it at all, the
// hive is changed unlocked: every change stored, nothing left beside the hive.
TEST_F(RegistryTest, ChangesWhereNoLockCanBeTaken) {
  using testsupport::ShareCalls;
  // Each entry pairs a name for failure messages with the function that puts its imitation in
  // place.
  std::vector<std::pair<std::string, std::function<void()>>> systems;
  // `err` is captured by value because the function runs only after this loop has ended.
  for (int err : testsupport::kNoLockErrnos)
    systems.emplace_back(std::string("flock: ") + std::strerror(err), [err] { ShareCalls::FlockFails(err); });
  systems.emplace_back("an existing file opens read-only", [] { ShareCalls::LikeGvfs(); });
  systems.emplace_back("an open file cannot be renamed", [] { ShareCalls::LikeSmbnetfs(); });
  systems.emplace_back("no lock file", [] {
    platform::Calls().open = [](const char*, int, mode_t) {
      errno = EACCES;
      return -1;
    };
  });
  for (const auto& [system, make] : systems) {
    // The folder goes as well as the files, so the first change of each round has to create it
    // again.
    fs::remove_all(dir_);
    ShareCalls calls;
    make();
    Key key;
    EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, kApp, key), Success) << system;
    EXPECT_EQ(SetValue(key, "a", "1"), Success) << system;
    EXPECT_EQ(SetValues(key, {{"", "b", "2"}, {"Sub", "c", "3"}}), Success) << system;
    EXPECT_EQ(DeleteValue(key, "a"), Success) << system;
    EXPECT_EQ(Query(HKEY_CURRENT_USER, kApp, "a"), "<none>") << system;
    EXPECT_EQ(Query(HKEY_CURRENT_USER, kApp, "b"), "2") << system;
    EXPECT_EQ(Query(HKEY_CURRENT_USER, std::string(kApp) + "\\Sub", "c"), "3") << system;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename();
      // The lock file may stay, but a temporary file from the rewrite would have another name and
      // fail here.
      EXPECT_TRUE(name == HiveFileName(HKEY_CURRENT_USER) || name == HiveFileName(HKEY_CURRENT_USER) + ".lock")
          << system << ": " << name;
    }
  }
}

// The lock file opened read-only still gives its lock: an exclusive flock needs no write
// access. A change waits for a lock another process holds.
TEST_F(RegistryTest, AReadOnlyLockFileStillLocks) {
  // Makes the lock file with the real calls, so that it already exists when the imitated system
  // opens it.
  ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kApp, "v", "0"), Success);
  const std::string lockFile = (dir_ / HiveFileName(HKEY_CURRENT_USER)).string() + ".lock";
  testsupport::ShareCalls calls;
  testsupport::ShareCalls::LikeGvfs();
  int waited = -1;
  // Keeps the entry in place now for the wrapper to call. The local name hides the system
  // function, hence ::flock inside the wrapper.
  auto flock = platform::Calls().flock;
  // flock locks belong to an open file description, so a second open in this process conflicts
  // just as another process would. The wrapper takes the lock that way, records the error of a try
  // with LOCK_NB, releases the lock by closing, and only then makes the real request. `waited`
  // would stay -1 if the registry never asked for a lock.
  platform::Calls().flock = [&](int fd, int operation) {
    // Another process holds the lock for now: a try without waiting fails.
    const int other = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    const bool held = other >= 0 && ::flock(other, LOCK_EX) == 0;
    waited = flock(fd, operation | LOCK_NB) != 0 ? errno : 0;
    if (other >= 0) ::close(other);
    return held ? flock(fd, operation) : -1;
  };
  EXPECT_EQ(SetValue(HKEY_CURRENT_USER, kApp, "v", "1"), Success);
  EXPECT_EQ(waited, EWOULDBLOCK);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kApp, "v"), "1");
}

// A rename that fails after taking the old hive away (as some shares do) keeps the new one,
// whole, beside its name rather than nothing; one that leaves the old hive leaves nothing.
TEST_F(RegistryTest, AFailedReplaceKeepsTheNewHiveWhereTheOldIsGone) {
  ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kApp, "v", "old"), Success);
  Key key;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, kApp, key), Success);
  const std::string hive = HiveFileName(HKEY_CURRENT_USER);
  testsupport::ShareCalls calls;
  // First kind of failure: the old hive is still there, so the new text has no further use and its
  // temporary file must go.
  platform::Calls().rename = [](const char*, const char*) {
    errno = EXDEV;
    return -1;
  };
  EXPECT_EQ(SetValue(key, "v", "new"), AccessDenied);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kApp, "v"), "old");
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 2u);  // the hive and its lock file

  // Second kind: the target is removed before the error, so the temporary file is the sole copy of
  // the settings and must stay.
  platform::Calls().rename = [](const char*, const char* to) {
    ::unlink(to);
    errno = EIO;
    return -1;
  };
  EXPECT_EQ(SetValue(key, "v", "new"), AccessDenied);
  std::vector<std::string> kept;
  // rfind from position 0 tests for a prefix. Files named after the hive plus a dot count, except
  // the lock file.
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind(hive + ".", 0) == 0 && e.path().filename() != hive + ".lock")
      kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0]);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"v\"=\"new\""), std::string::npos) << text.str();
}

// A settings write that fails (a full share: a write refused or writing nothing, a failed
// sync, a refused rename) removes its temporary file, whether or not the hive was there:
// the old hive whole, nothing beside it.
TEST_F(RegistryTest, AFailedWriteLeavesNothingBesideTheHive) {
  using testsupport::ShareCalls;
  const std::vector<std::pair<std::string, std::function<void()>>> failures = {
      {"write refused", [] {
         platform::Calls().write = [](int, const void*, size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         };
       }},
      {"nothing written", ShareCalls::WritesNothing},
      {"sync refused", [] {
         platform::Calls().fsync = [](int) {
           errno = ENOSPC;
           return -1;
         };
       }},
      {"rename refused", [] {
         platform::Calls().rename = [](const char*, const char*) {
           errno = ENOSPC;
           return -1;
         };
       }},
  };
  for (const auto& [failure, make] : failures) {
    // Each failure is run twice, as the first write ever and as a write over an existing hive.
    for (bool existed : {false, true}) {
      fs::remove_all(dir_);
      if (existed) {
        // Made before the calls are replaced, since this write has to succeed.
        ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kApp, "v", "old"), Success);
      }
      const std::string where = failure + (existed ? " over a hive" : " with no hive yet");
      {
        // Lives only in this block: the next round begins with a write that must succeed.
        ShareCalls calls;
        make();
        EXPECT_EQ(SetValue(HKEY_CURRENT_USER, kApp, "v", "new"), AccessDenied) << where;
      }
      EXPECT_EQ(Query(HKEY_CURRENT_USER, kApp, "v"), existed ? "old" : "<none>") << where;
      for (const auto& e : fs::directory_iterator(dir_)) {
        const std::string name = e.path().filename();
        // Without an earlier hive, the hive's own name must not appear either: a failed first
        // write leaves at most the lock file.
        EXPECT_TRUE((existed && name == HiveFileName(HKEY_CURRENT_USER)) || name == HiveFileName(HKEY_CURRENT_USER) + ".lock")
            << where << ": " << name;
      }
    }
  }
}

// A lock that never comes (interrupted for ever, or never free) is tried a bounded number of
// times and the change then goes on as where there are no locks: stored, nothing left.
TEST_F(RegistryTest, ALockThatNeverComesIsDoneWithout) {
  for (int err : {EINTR, EWOULDBLOCK}) {
    fs::remove_all(dir_);
    testsupport::ShareCalls calls;
    // FlockNeverComes hands back a counter of tries, read after both changes. Staying below
    // kForEver shows that the registry gave up by itself.
    auto tries = testsupport::ShareCalls::FlockNeverComes(err);
    EXPECT_EQ(SetValue(HKEY_CURRENT_USER, kApp, "v", "1"), Success) << err;
    EXPECT_EQ(SetValues(HKEY_CURRENT_USER, {{kApp, "w", "2"}}), Success) << err;
    EXPECT_LT(*tries, testsupport::ShareCalls::kForEver) << err;
    EXPECT_EQ(Query(HKEY_CURRENT_USER, kApp, "v"), "1");
    EXPECT_EQ(Query(HKEY_CURRENT_USER, kApp, "w"), "2");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 2u) << err;  // the hive and its lock file
  }
}

// A lock call that a signal interrupts is tried again: the change is made under the lock.
TEST_F(RegistryTest, ALockInterruptedOnceIsTakenAgain) {
  testsupport::ShareCalls calls;
  testsupport::ShareCalls::FlockInterruptedOnce();
  // Wraps the entry in place now, to look at the lock at the moment the hive is replaced, when it
  // matters most.
  auto rename = platform::Calls().rename;
  std::vector<int> seen;  // at each write of the hive
  const std::string lockFile = (dir_ / (HiveFileName(HKEY_CURRENT_USER) + ".lock")).string();
  platform::Calls().rename = [&](const char* from, const char* to) {
    seen.push_back(testsupport::ShareCalls::LockHeldElsewhere(lockFile.c_str()));
    return rename(from, to);
  };
  EXPECT_EQ(SetValue(HKEY_CURRENT_USER, kApp, "v", "1"), Success);
  // Two empty lists would compare equal below, so at least one rename must have been seen.
  ASSERT_FALSE(seen.empty());
  // EWOULDBLOCK in each entry means that a second attempt on the lock was refused during each
  // rename, whatever their number.
  EXPECT_EQ(seen, std::vector<int>(seen.size(), EWOULDBLOCK));
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kApp, "v"), "1");
}

// Uses no fixture, because it sets and removes the folder variable itself and creates no files.
TEST(RegistryFolder, ComesFromTheEnvironment) {
  struct Saved {
    const char* name;
    // Tells an unset variable from one set to an empty string, so that each is put back as it was.
    bool had;
    std::string value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"KELVARO_REGISTRY_DIR", "XDG_CONFIG_HOME", "HOME"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v != nullptr, v ? v : ""});
  }

  // All three are set at first and then removed in order of precedence, so each check shows which
  // one takes over. The first is used as it stands; the other two get a path added below them.
  setenv("KELVARO_REGISTRY_DIR", "/r", 1);
  setenv("XDG_CONFIG_HOME", "/x", 1);
  setenv("HOME", "/h", 1);
  EXPECT_EQ(Folder(), "/r");
  unsetenv("KELVARO_REGISTRY_DIR");
  EXPECT_EQ(Folder(), "/x/kelvaro/registry");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(Folder(), "/h/.config/kelvaro/registry");

  for (const auto& s : saved) {
    if (s.had) setenv(s.name, s.value.c_str(), 1);
    else unsetenv(s.name);
  }
}

}  // namespace
