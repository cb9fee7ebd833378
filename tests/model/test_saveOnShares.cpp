// Saving where the file system refuses what a save only adds for safety, as network shares
// do: no lock, no mode, no rename or removal of an open file. The save goes on without it:
// the drawing whole at its name, nothing left beside it, and an error that stops a save
// names its cause.
#include <gtest/gtest.h>

#include <sys/file.h>

#include <cstring>
#include <functional>

#include "saveFixture.h"
#include "saveNames.h"
#include "tests/support/shareCalls.h"

namespace {

using testsupport::ShareCalls;
namespace fs = std::filesystem;

class SaveOnShares : public modeltest::SaveTest {
 protected:
  // A save of text over name; the error's text, "" when it succeeded.
  std::string Write(const std::string& text, const std::string& name = "d.klv") {
    try {
      safeFile::WriteAtomically(Path(name), [&](safeFile::Sink& sink) { sink.Write(text.data(), text.size()); });
      return "";
    } catch (const std::exception& e) {
      return e.what()[0] ? e.what() : "failed";
    }
  }
  void ExpectSavedAlone(const std::string& text) {
    EXPECT_EQ("", Write(text));
    EXPECT_EQ(text, ReadFile(Path("d.klv")));
    EXPECT_EQ(std::vector<std::string>{"d.klv"}, Entries());
  }
};

// Every errno with which flock fails where there are no locks: the save goes on unlocked,
// and a leftover of a gone process goes all the same (its maker decides).
TEST_F(SaveOnShares, SavesWhereFlockFails) {
  for (int err : testsupport::kNoLockErrnos) {
    WriteFile(Path("d.klv"), "old");
    const std::string cut = CutOff();
    ASSERT_FALSE(cut.empty());
    ShareCalls calls;
    ShareCalls::FlockFails(err);
    ExpectSavedAlone(std::string("saved unlocked ") + std::strerror(err));
    ExpectSavedAlone("and again");
  }
}

// smbnetfs: an open file can be neither renamed nor removed, and the failed rename has
// removed the drawing already. The rename is tried again with the file closed; a failed
// save, and the removal of a leftover, close the file before removing it.
TEST_F(SaveOnShares, SavesWhereAnOpenFileCannotBeRenamedOrRemoved) {
  WriteFile(Path("d.klv"), "old");
  const std::string cut = CutOff();
  ASSERT_FALSE(cut.empty());
  ShareCalls calls;
  ShareCalls::LikeSmbnetfs();
  ExpectSavedAlone("first");
  ExpectSavedAlone("second");

  // A save that fails part way leaves nothing of its own.
  try {
    safeFile::WriteAtomically(Path("d.klv"), [](safeFile::Sink& sink) {
      sink.Write("part", 4);
      throw std::runtime_error("cut");
    });
    ADD_FAILURE() << "the save did not fail";
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ("second", ReadFile(Path("d.klv")));
  EXPECT_EQ(std::vector<std::string>{"d.klv"}, Entries());
}

// A rename that fails with the old file in place leaves it, and nothing else, also where an
// open file cannot be removed.
TEST_F(SaveOnShares, AFailedRenameLeavesTheOldDrawingAlone) {
  WriteFile(Path("d.klv"), "old");
  ShareCalls calls;
  ShareCalls::LikeSmbnetfs();
  platform::Calls().rename = [](const char*, const char*) {
    errno = EXDEV;
    return -1;
  };
  const std::string error = Write("new");
  EXPECT_NE(std::string::npos, error.find(std::strerror(EXDEV))) << error;
  EXPECT_EQ("old", ReadFile(Path("d.klv")));
  EXPECT_EQ(std::vector<std::string>{"d.klv"}, Entries());
}

// gvfs: no mode can be set (the server sets it). The save goes on; any other failure to set
// the mode stops it, named.
TEST_F(SaveOnShares, SavesWhereNoModeCanBeSet) {
  WriteFile(Path("d.klv"), "old");
  ShareCalls calls;
  ShareCalls::LikeGvfs();
  ExpectSavedAlone("saved without a mode");
  platform::Calls().fchmod = [](int, mode_t) {
    errno = EIO;
    return -1;
  };
  const std::string error = Write("new");
  EXPECT_NE(std::string::npos, error.find("Cannot set the mode of")) << error;
  EXPECT_NE(std::string::npos, error.find(std::strerror(EIO))) << error;
  EXPECT_EQ("saved without a mode", ReadFile(Path("d.klv")));
  EXPECT_EQ(std::vector<std::string>{"d.klv"}, Entries());
}

// The temporary file stays locked up to its rename: another process finds its lock held.
TEST_F(SaveOnShares, TheLockIsHeldThroughTheRename) {
  for (const bool interrupted : {false, true}) {
    SCOPED_TRACE(interrupted ? "each lock interrupted once" : "locked at once");
    ShareCalls calls;
    if (interrupted) ShareCalls::FlockInterruptedOnce();
    auto rename = platform::Calls().rename;
    int seen = -1;
    platform::Calls().rename = [&](const char* from, const char* to) {
      seen = ShareCalls::LockHeldElsewhere(from);
      return rename(from, to);
    };
    ExpectSavedAlone("locked");
    EXPECT_EQ(EWOULDBLOCK, seen);
  }
}

// A save in another process namespace may take a fresh temporary file for a leftover and
// remove it before this save locks it: this save then makes another one.
TEST_F(SaveOnShares, AFreshTemporaryRemovedBeforeItsLockIsGivenUp) {
  ShareCalls calls;
  auto flock = platform::Calls().flock;
  int removed = 0;
  platform::Calls().flock = [&](int fd, int operation) {
    char target[4096] = {};
    const std::string open = "/proc/self/fd/" + std::to_string(fd);
    if (removed == 0 && ::readlink(open.c_str(), target, sizeof target - 1) > 0 && ::unlink(target) == 0) ++removed;
    return flock(fd, operation);
  };
  ExpectSavedAlone("made again");
  EXPECT_EQ(1, removed);
}

// A leftover whose name comes to name another file between its check and its removal (made
// anew) is not removed: only the file checked would be.
TEST_F(SaveOnShares, ALeftoverMadeAnewMeanwhileIsKept) {
  const std::string cut = CutOff();
  ASSERT_FALSE(cut.empty());
  const std::string path = Path(cut);
  ShareCalls calls;
  auto flock = platform::Calls().flock;
  bool replaced = false;
  platform::Calls().flock = [&](int fd, int operation) {
    if (!replaced && testsupport::OpenHere(path)) {
      ::unlink(path.c_str());
      WriteFile(path, "made anew");
      replaced = true;
    }
    return flock(fd, operation);
  };
  EXPECT_EQ("", Write("saved"));
  EXPECT_TRUE(replaced);
  EXPECT_EQ("made anew", ReadFile(path));
}

// A replace refused because another machine or program has the drawing open (a share
// answers the rename over it with EEXIST or EBUSY): one box says the drawing is in use and
// how to save it; the old drawing whole, nothing left, the drawing still marked changed.
TEST_F(SaveOnShares, ADrawingInUseElsewhereSaysSo) {
  for (int err : {EEXIST, EBUSY}) {
    WriteFile(Path("d.klv"), "old");
    ShareCalls calls;
    ShareCalls::LikeSmbnetfs();  // the rename is tried again closed: still refused
    platform::Calls().rename = [err](const char*, const char*) {
      errno = err;
      return -1;
    };
    testsupport::ClearMessages();
    modDrawing::blnDrawingChanged = true;
    EXPECT_FALSE(Save()) << err;
    ASSERT_EQ(1u, Prompts().size()) << err;
    const std::string box = Prompts()[0];
    EXPECT_EQ(0u, box.rfind("clsJobData:SaveJob: ", 0)) << box;
    for (const char* words : {"in use", "once it is closed there", "under another name"})
      EXPECT_NE(std::string::npos, box.find(words)) << box;
    EXPECT_EQ(std::string::npos, box.find(std::strerror(err))) << box;
    EXPECT_TRUE(modDrawing::blnDrawingChanged);
    EXPECT_EQ("old", ReadFile(Path("d.klv")));
    EXPECT_EQ(std::vector<std::string>{"d.klv"}, Entries());
  }
  // Refused so where there is no drawing yet, it is no drawing in use.
  fs::remove(Path("d.klv"));
  ShareCalls calls;
  platform::Calls().rename = [](const char*, const char*) {
    errno = EEXIST;
    return -1;
  };
  const std::string error = Write("new");
  EXPECT_EQ(std::string::npos, error.find("in use")) << error;
  EXPECT_TRUE(Entries().empty());
}

// A temporary file's name never passes 255 bytes (what SMB takes) nor cuts a character
// apart, whatever the file system reports as its longest name: a drawing name of up to 255
// bytes, of umlauts or CJK characters, saves, with nothing left.
TEST_F(SaveOnShares, ALongNameSavesWhateverTheLongestNameReported) {
  for (long reported : {4096L, 1024L, 255L, 100L, -1L}) {
    for (const std::string& name : modeltest::LongNames()) {
      ShareCalls calls;
      platform::Calls().longestName = [reported](const char*) { return reported; };
      std::vector<std::string> made;
      auto rename = platform::Calls().rename;
      platform::Calls().rename = [&](const char* from, const char* to) {
        made.push_back(fs::path(from).filename());
        return rename(from, to);
      };
      const std::string where = std::to_string(reported) + ": " + name;
      EXPECT_EQ("", Write("saved", name)) << where;
      EXPECT_EQ("saved", ReadFile(Path(name))) << where;
      EXPECT_EQ(std::vector<std::string>{name}, Entries()) << where;
      ASSERT_EQ(1u, made.size()) << where;
      EXPECT_LE(made[0].size(), 255u) << made[0];
      EXPECT_TRUE(modeltest::WholeCharacters(made[0])) << made[0];
      fs::remove(Path(name));
    }
  }
}

// A lock that never comes (interrupted for ever, or never free): the save tries a bounded
// number of times, then fails naming the cause, leaving nothing of its tries; a leftover
// whose lock cannot be learned is left as it is.
TEST_F(SaveOnShares, ALockThatNeverComesFailsTheSaveAndLeavesNothing) {
  for (int err : {EINTR, EWOULDBLOCK}) {
    WriteFile(Path("d.klv"), "old");
    const std::string cut = CutOff();
    ASSERT_FALSE(cut.empty());
    ShareCalls calls;
    auto tries = ShareCalls::FlockNeverComes(err);
    const std::string error = Write("new");
    EXPECT_LT(*tries, ShareCalls::kForEver) << err;
    EXPECT_NE(std::string::npos, error.find(std::strerror(err))) << error;
    EXPECT_EQ("old", ReadFile(Path("d.klv")));
    EXPECT_EQ((std::vector<std::string>{cut, "d.klv"}), Entries());
    fs::remove(Path(cut));
  }
}

// A write refused, a write that writes nothing, or a sync that reports the write failed fails
// the save: the old drawing whole (or none), nothing left beside it, the cause named.
TEST_F(SaveOnShares, AWriteOrSyncThatFailsFailsTheSaveAndLeavesNothing) {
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
           errno = EIO;
           return -1;
         };
       }},
  };
  for (const auto& [failure, make] : failures)
    for (const bool existed : {true, false}) {
      SCOPED_TRACE(failure + (existed ? " over a drawing" : " with no drawing yet"));
      fs::remove(Path("d.klv"));
      if (existed) WriteFile(Path("d.klv"), "old");
      std::string error;
      {
        ShareCalls calls;
        make();
        error = Write(std::string(100000, 'x'));
      }
      EXPECT_NE(std::string::npos, error.find("Cannot write")) << error;
      EXPECT_EQ(existed ? std::vector<std::string>{"d.klv"} : std::vector<std::string>{}, Entries());
      if (existed) {
        EXPECT_EQ("old", ReadFile(Path("d.klv")));
      }
    }
}

}  // namespace
