// A save cut off before its rename leaves its temporary file, whose name carries the
// program's mark, the machine's name and the saving process's number. The next save of the
// same drawing removes such files, and only such: this user's, of this drawing, made on
// this machine by a process that is gone, and not locked by a save in progress. How old a
// file is does not matter.
#include <gtest/gtest.h>

#include <sys/file.h>

#include <cstring>
#include <memory>

#include "saveFixture.h"
#include "saveNames.h"
#include "tests/support/cutOffSave.h"
#include "tests/support/shareCalls.h"

namespace {

using modeltest::kMarked;
using modeltest::TemporaryName;
namespace fs = std::filesystem;

class StaleTemporaries : public modeltest::SaveTest {};

TEST_F(StaleTemporaries, TheNextSaveRemovesOnlyThisDrawingsOwnMarkedLeftovers) {
  WriteFile(Path("d.klv"), "old");
  const std::string cut = CutOff();
  ASSERT_FALSE(cut.empty());
  const TemporaryName gone = TemporaryName::Of(cut);
  const std::string alsoGone = TemporaryName{gone.host, gone.pid, "zz9XY0"}.Name();
  Put(alsoGone);
  auto named = [&](std::string host, pid_t pid, std::string unique) { return TemporaryName{host, pid, unique}.Name(); };
  const std::string m = kMarked;
  // Kept: names the user or other programs gave their files, another drawing's leftover,
  // names a save does not make, what is not a regular file, a save's file whose process
  // still runs (another instance, or this one on another thread), one made on another
  // machine, one of the older form that does not say who made it.
  const std::vector<std::pair<std::string, std::string>> kept = {
      {".d.klv.backup", "file"},
      {".d.klv.AbC123", "file"},
      {".e.klv.kelvaro-save." + gone.host + "." + std::to_string(gone.pid) + ".AbC123", "file"},
      {named(gone.host, gone.pid, "AbC12"), "file"},
      {named(gone.host, gone.pid, "AbC1234"), "file"},
      {named(gone.host, gone.pid, "AbC-12"), "file"},
      {m + gone.host + ".0" + std::to_string(gone.pid) + ".AbC123", "file"},
      {m + gone.host + "." + std::to_string(gone.pid) + "x.AbC123", "file"},
      {m + gone.host + "..AbC123", "file"},
      {cut.substr(1), "file"},
      {named(gone.host, ::getppid(), "Run123"), "file"},
      {named(gone.host, ::getpid(), "Own123"), "file"},
      {named(gone.host + "x", gone.pid, "Far123"), "file"},
      {named("x" + gone.host, gone.pid, "Far123"), "file"},
      {m + "AbC123", "file"},
      {named(gone.host, gone.pid, "Dir123"), "folder"},
      {named(gone.host, gone.pid, "Lnk123"), "link"},
      {named(gone.host, gone.pid, "Fif123"), "fifo"},
  };
  for (const auto& [name, kind] : kept) Put(name, kind);

  ASSERT_TRUE(Save());
  EXPECT_NE("old", ReadFile(Path("d.klv")));
  EXPECT_FALSE(Exists(cut));
  EXPECT_FALSE(Exists(alsoGone));
  for (const auto& [name, kind] : kept) EXPECT_TRUE(Exists(name)) << name;
  // Nothing of the save's own is left.
  EXPECT_EQ(kept.size() + 1, Entries().size());
  EXPECT_TRUE(testsupport::Messages().empty());
}

// A first save, with no file yet, removes them too.
TEST_F(StaleTemporaries, AFirstSaveRemovesThem) {
  ASSERT_FALSE(CutOff().empty());
  ASSERT_FALSE(Exists("d.klv"));
  ASSERT_TRUE(Save());
  EXPECT_TRUE(Marked().empty());
  EXPECT_TRUE(Exists("d.klv"));
}

// A drawing's name is shortened in its temporary file's name where the whole would be too
// long; every process shortens it alike, so that a leftover of a process whose number has
// more digits is known too (9999999: more than any process number, so gone).
TEST_F(StaleTemporaries, ALongNamesLeftoverIsKnownWhateverItsProcessNumber) {
  const std::string name = std::string(251, 'n') + ".klv";
  const std::string cut = testsupport::CutOffSave(Path(name));
  ASSERT_FALSE(cut.empty());
  const size_t pidDot = cut.rfind('.', cut.size() - 8);
  const std::string longer = cut.substr(0, pidDot + 1) + "9999999" + cut.substr(cut.size() - 7);
  WriteFile(Path(longer), "cut off");
  ASSERT_TRUE(Exists(longer)) << longer.size();
  safeFile::WriteAtomically(Path(name), [](safeFile::Sink& sink) { sink.Write("saved", 5); });
  EXPECT_EQ(std::vector<std::string>{name}, Entries());
}

// Another instance of the program saving the same drawing: a save meanwhile leaves its
// temporary file, and the other save's rename succeeds after it.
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

// A save of this machine whose process number is another process's, or gone, as a save in
// another process namespace shows it (a sandboxed instance), still holds its file's lock:
// the file is kept while the lock is held, also where its mode denies reading (0200: it
// is then opened write-only for the lock) and whoever runs the tests.
TEST_F(StaleTemporaries, ALockedLeftoverIsKeptWhateverItsMode) {
  testsupport::ShareCalls calls;
  // Opening as the mode allows, also for root.
  auto open = platform::Calls().openat;
  platform::Calls().openat = [open](int dir, const char* name, int flags) {
    struct stat st {};
    const int access = flags & O_ACCMODE;
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        ((access != O_WRONLY && !(st.st_mode & S_IRUSR)) || (access != O_RDONLY && !(st.st_mode & S_IWUSR)))) {
      errno = EACCES;
      return -1;
    }
    return open(dir, name, flags);
  };
  const std::string cut = CutOff();
  ASSERT_FALSE(cut.empty());
  ASSERT_EQ(0, ::chmod(Path(cut).c_str(), 0200));
  {
    const int held = ::open(Path(cut).c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(0, ::flock(held, LOCK_EX));
    EXPECT_TRUE(Save());
    EXPECT_TRUE(Exists(cut));
    ::close(held);
  }
  // Its lock free, it goes as any other leftover.
  EXPECT_TRUE(Save());
  EXPECT_FALSE(Exists(cut));
  EXPECT_EQ(std::vector<std::string>{"d.klv"}, Entries());
}

// Another user's leftover is never removed, whoever runs the tests: the save's user is
// told to be another one than the files' owner.
TEST_F(StaleTemporaries, AnotherUsersLeftoverIsKeptWhoeverSaves) {
  const std::string cut = CutOff();
  ASSERT_FALSE(cut.empty());
  {
    testsupport::ShareCalls calls;
    platform::Calls().user = [] { return ::geteuid() + 1; };
    EXPECT_TRUE(Save());
    EXPECT_EQ(std::vector<std::string>{cut}, Marked());
  }
  // Saved by its owner, it goes.
  EXPECT_TRUE(Save());
  EXPECT_TRUE(Marked().empty());
}

// The same with real users, also by a save of a user who could remove it (an open folder).
// A second user needs the tests to run as root: the saver is then root itself, and an
// ordinary user (nobody) saving where root's leftover lies.
TEST_F(StaleTemporaries, AnotherUsersLeftoverIsKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another user can be made by root only";
  ASSERT_EQ(0, ::chmod(folder_.c_str(), 0777));
  const uid_t root = 0, nobody = 65534, other = 12345;
  struct Case {
    uid_t saver, owner;
  };
  for (const Case& c : {Case{root, other}, Case{nobody, root}}) {
    const std::string leftover = CutOff();
    ASSERT_FALSE(leftover.empty());
    ASSERT_EQ(0, ::chmod(Path(leftover).c_str(), 0666));
    ASSERT_EQ(0, ::lchown(Path(leftover).c_str(), c.owner, c.owner));
    EXPECT_TRUE(SaveAs(c.saver)) << c.saver;
    EXPECT_TRUE(Exists(leftover)) << c.saver;
    EXPECT_EQ(std::vector<std::string>{leftover}, Marked()) << c.saver;
    fs::remove(Path(leftover));
    fs::remove(Path("d.klv"));
  }
}

// Where a share takes the old drawing away and then refuses the rename, the new drawing is
// kept under a visible name of its own (copied where the share refuses renames, renamed
// where the copy cannot be written: a full share), never over another file, and the box
// names it. Once the program that kept it has ended, the next save leaves it: it is no
// leftover.
TEST_F(StaleTemporaries, ACopyNamedToTheUserIsNeverALeftover) {
  struct Case {
    const char* what;
    std::string name;
    bool copyFails;
  };
  const std::vector<Case> cases = {{"renames refused", "d.klv", false},
                                   {"the copy cannot be written", "d.klv", true},
                                   {"a long name", modeltest::NameOfBytes("建筑平面图", 255), false}};
  for (const Case& c : cases) {
    const std::string drawing = Path(c.name);
    WriteFile(drawing, "old");
    int report[2];
    ASSERT_EQ(0, ::pipe(report));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(report[0]);
      testsupport::ShareCalls calls;
      auto refused = std::make_shared<bool>(false);
      auto rename = platform::Calls().rename;
      platform::Calls().rename = [=](const char* from, const char* to) {
        if (c.copyFails && to != drawing) return rename(from, to);
        ::unlink(to);
        *refused = true;
        errno = EIO;
        return -1;
      };
      auto write = platform::Calls().write;
      platform::Calls().write = [=](int fd, const void* data, size_t size) -> ssize_t {
        if (c.copyFails && *refused) {
          errno = ENOSPC;
          return -1;
        }
        return write(fd, data, size);
      };
      std::string error = "saved";
      try {
        safeFile::WriteAtomically(drawing, [](safeFile::Sink& sink) { sink.Write("new and whole", 13); });
      } catch (const std::exception& e) {
        error = e.what();
      }
      ::_exit(::write(report[1], error.data(), error.size()) == static_cast<ssize_t>(error.size()) ? 0 : 1);
    }
    ::close(report[1]);
    std::string error;
    char part[4096];
    for (ssize_t n; (n = ::read(report[0], part, sizeof part)) > 0;) error.append(part, static_cast<size_t>(n));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    std::vector<std::string> others;
    for (const std::string& name : Entries())
      if (name != c.name) others.push_back(name);
    ASSERT_EQ(1u, others.size()) << c.what << ": " << error;
    const std::string kept = others[0];
    EXPECT_FALSE(Exists(c.name)) << c.what;
    EXPECT_EQ("new and whole", ReadFile(Path(kept))) << c.what;
    EXPECT_EQ(0u, kept.rfind(c.name.substr(0, 1), 0)) << kept;
    EXPECT_NE(std::string::npos, kept.find(" (kept ")) << kept;
    EXPECT_EQ(".klv", kept.substr(kept.size() - 4)) << kept;
    EXPECT_LE(kept.size(), 255u) << kept;
    EXPECT_TRUE(modeltest::WholeCharacters(kept)) << kept;
    EXPECT_NE(std::string::npos, error.find("Cannot replace " + drawing)) << error;
    EXPECT_NE(std::string::npos, error.find("kept as " + Path(kept))) << error;
    EXPECT_NE(std::string::npos, error.find(std::strerror(EIO))) << error;

    safeFile::WriteAtomically(drawing, [](safeFile::Sink& sink) { sink.Write("next", 4); });
    EXPECT_EQ("next", ReadFile(drawing)) << c.what;
    EXPECT_EQ("new and whole", ReadFile(Path(kept))) << c.what;
    EXPECT_EQ(2u, Entries().size()) << c.what;
    fs::remove(Path(kept));
    fs::remove(drawing);
  }
}

}  // namespace
