// A save cut off before its rename leaves its temporary file, whose name carries the
// program's mark. The next save of the same drawing removes such files, and only such:
// this user's, of this drawing, carrying the mark, and not locked by a save in progress.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "documentFixture.h"
#include "model/clsJobData.h"
#include "model/safeFile.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMarked = ".d.klv.kelvaro-save.";

class StaleTemporaries : public modeltest::DocumentTest {
 protected:
  // A file (or folder, link or FIFO) named name, last written an hour ago.
  void Old(const std::string& name, const std::string& kind = "file") {
    const std::string p = Path(name);
    if (kind == "folder")
      fs::create_directory(p);
    else if (kind == "link")
      fs::create_symlink(Path("d.klv"), p);
    else if (kind == "fifo")
      ASSERT_EQ(0, ::mkfifo(p.c_str(), 0600)) << name;
    else
      WriteFile(p, std::string(4096, 'x'));
    struct timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW)) << name;
  }
  bool Exists(const std::string& name) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(Path(name), ec));
  }
  // The names in the folder that a save of d.klv gives its temporary files.
  std::vector<std::string> Marked() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(kMarked, 0) == 0) names.push_back(name);
    }
    return names;
  }
  bool Save() {
    clsJobData doc;
    auto e = modeltest::Sample(entLine, 1);
    doc.colDrgEntitys.Add(e, e->Key());
    doc.Filename(Path("d.klv"));
    return doc.SaveJob();
  }
  // Runs a save of d.klv in a child process as the user saver (the tests' own one when
  // that is who runs them); whether it succeeded.
  bool SaveAs(uid_t saver) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (saver != ::geteuid() && (::setgid(saver) != 0 || ::setuid(saver) != 0)) ::_exit(2);
      ::_exit(Save() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
};

TEST_F(StaleTemporaries, TheNextSaveRemovesOnlyThisDrawingsOwnMarkedLeftovers) {
  WriteFile(Path("d.klv"), "old");
  const std::string m = kMarked;
  Old(m + "AbC123");
  WriteFile(Path(m + "zz9XY0"), "a leftover of a moment ago");
  // Kept: names the user or other programs gave their files, another drawing's leftover,
  // names a save does not make, what is not a regular file.
  const std::vector<std::pair<std::string, std::string>> kept = {
      {".d.klv.backup", "file"},   {".d.klv.before", "file"},  {".d.klv.v2copy", "file"},
      {".d.klv.AbC123", "file"},   {".e.klv.kelvaro-save.AbC123", "file"},
      {m + "AbC12", "file"},       {m + "AbC1234", "file"},    {m + "AbC-12", "file"},
      {"d.klv.kelvaro-save.AbC123", "file"},                   {".d.klv.kelvaro-saveXAbC123", "file"},
      {m + "Dir123", "folder"},    {m + "Lnk123", "link"},     {m + "Fif123", "fifo"},
  };
  for (const auto& [name, kind] : kept) Old(name, kind);

  ASSERT_TRUE(Save());
  EXPECT_NE("old", ReadFile(Path("d.klv")));
  EXPECT_FALSE(Exists(m + "AbC123"));
  EXPECT_FALSE(Exists(m + "zz9XY0"));
  for (const auto& [name, kind] : kept) EXPECT_TRUE(Exists(name)) << name;
  // Nothing of the save's own is left: the marked names are the kept ones.
  EXPECT_EQ(6u, Marked().size());
  EXPECT_TRUE(testsupport::Messages().empty());
}

// A first save, with no file yet, removes them too.
TEST_F(StaleTemporaries, AFirstSaveRemovesThem) {
  Old(std::string(kMarked) + "AbC123");
  ASSERT_TRUE(Save());
  EXPECT_TRUE(Marked().empty());
  EXPECT_TRUE(Exists("d.klv"));
}

// Another instance of the program saving the same drawing holds its temporary file's lock:
// a save meanwhile leaves the file, and the other save's rename succeeds after it.
TEST_F(StaleTemporaries, ASaveInProgressElsewhereKeepsItsTemporary) {
  int ready[2], go[2];
  ASSERT_EQ(0, ::pipe(ready));
  ASSERT_EQ(0, ::pipe(go));
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(ready[0]);
    ::close(go[1]);
    try {
      safeFile::WriteAtomically(Path("d.klv"), [&](safeFile::Sink& sink) {
        sink.Write("elsewhere", 9);
        char c = 'r';
        if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) < 0) ::_exit(2);
      });
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(go[0]);
  char c = 0;
  const bool childWriting = ::read(ready[0], &c, 1) == 1;
  const std::vector<std::string> before = Marked();
  const bool saved = childWriting && Save();
  const std::vector<std::string> after = Marked();
  ::close(go[1]);  // lets the other save go on to its rename
  ::close(ready[0]);
  int status = 0;
  ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
  ASSERT_TRUE(childWriting);
  EXPECT_TRUE(saved);
  EXPECT_EQ(1u, before.size());
  EXPECT_EQ(before, after);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "the other save failed";
  EXPECT_EQ("elsewhere", ReadFile(Path("d.klv")));
  EXPECT_TRUE(Marked().empty());
}

// Another user's leftover is never removed, also by a save of a user who could remove it
// (an open folder). A second user needs the tests to run as root: the saver is then root
// itself, and an ordinary user (nobody) saving where root's leftover lies.
TEST_F(StaleTemporaries, AnotherUsersLeftoverIsKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another user can be made by root only";
  ASSERT_EQ(0, ::chmod(folder_.c_str(), 0777));
  const uid_t root = 0, nobody = 65534, other = 12345;
  struct Case {
    uid_t saver, owner;
  };
  for (const Case& c : {Case{root, other}, Case{nobody, root}}) {
    const std::string leftover = std::string(kMarked) + "Usr123";
    Old(leftover);
    ASSERT_EQ(0, ::chmod(Path(leftover).c_str(), 0666));
    ASSERT_EQ(0, ::lchown(Path(leftover).c_str(), c.owner, c.owner));
    EXPECT_TRUE(SaveAs(c.saver)) << c.saver;
    EXPECT_TRUE(Exists(leftover)) << c.saver;
    EXPECT_EQ(std::vector<std::string>{leftover}, Marked()) << c.saver;
    fs::remove(Path(leftover));
    fs::remove(Path("d.klv"));
  }
}

}  // namespace
