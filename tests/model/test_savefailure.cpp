// Saving writes the whole file or leaves the old one: failures in a child process that
// cannot write the folder, or whose file size is limited like a full disk.
#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "documentFixture.h"
#include "model/clsJobData.h"

using modeltest::DocumentTest;

namespace {

class SaveFailure : public DocumentTest {
 protected:
  // A document with enough entities to need several writes, named for folder_/d.klv,
  // whose old file holds kOld.
  void SetUp() override {
    DocumentTest::SetUp();
    doc_ = std::make_unique<clsJobData>();
    for (int i = 0; i < 2000; ++i) {
      auto e = modeltest::Sample(entLinearDim, i);
      doc_->colDrgEntitys.Add(e, e->Key());
    }
    WriteFile(Path("d.klv"), kOld);
    doc_->Filename(Path("d.klv"));
    modDrawing::blnDrawingChanged = true;
  }

  // Runs SaveJob in a child prepared by `prepare`; the child's exit code says whether the
  // save failed as it should: returned False, showed the SaveJob message, kept the flag.
  template <class F>
  void ExpectFailedSaveInChild(F prepare) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      prepare();
      testsupport::ClearMessages();
      bool saved = doc_->SaveJob();
      bool told = testsupport::Messages().size() == 1 &&
                  testsupport::Messages()[0].prompt.rfind("clsJobData:SaveJob: ", 0) == 0;
      _exit(!saved && told && modDrawing::blnDrawingChanged ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(Path("d.klv")), kOld);
    // No temporary file is left behind.
    std::error_code ec;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
  }

  static inline const std::string kOld = "<Kelvaro Version=\"1.0\"><Drawing/><Entities/></Kelvaro>";
  std::unique_ptr<clsJobData> doc_;
};

TEST_F(SaveFailure, ReadOnlyFolderLeavesTheOldFile) {
  ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);
  ExpectFailedSaveInChild([] {
    // Root writes anywhere; the child gives that up.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
  });
}

TEST_F(SaveFailure, FullDiskLeavesTheOldFile) {
  ExpectFailedSaveInChild([] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
  });
}

TEST_F(SaveFailure, SaveReplacesTheFileKeepingItsMode) {
  ASSERT_EQ(chmod(Path("d.klv").c_str(), 0640), 0);
  EXPECT_TRUE(doc_->SaveJob());
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  struct stat st {};
  ASSERT_EQ(stat(Path("d.klv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_NE(ReadFile(Path("d.klv")), kOld);
}

TEST_F(SaveFailure, FolderAsTargetIsRefused) {
  std::filesystem::create_directory(Path("sub.klv"));
  doc_->Filename(Path("sub.klv"));
  EXPECT_FALSE(doc_->SaveJob());
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_NE(testsupport::Messages()[0].prompt.find("not a regular file"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(Path("sub.klv")));
}

TEST_F(SaveFailure, NumberThatCannotBeReadBackFailsTheSave) {
  auto bad = modeltest::Sample(entLine);
  bad->dblP2X = std::numeric_limits<double>::infinity();
  doc_->colDrgEntitys.Add(bad, bad->Key());
  EXPECT_FALSE(doc_->SaveJob());
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "clsJobData:SaveJob: Point2_x \"Infinity\": not a finite number");
  EXPECT_EQ(ReadFile(Path("d.klv")), kOld);
}

// Names up to the longest a folder takes can be saved: the temporary name fits too.
TEST_F(SaveFailure, LongestFileNamesCanBeSaved) {
  for (size_t length : {247u, 248u, 251u, 255u}) {
    std::string name = std::string(length - 4, 'n') + ".klv";
    doc_->Filename(Path(name));
    modDrawing::blnDrawingChanged = true;
    EXPECT_TRUE(doc_->SaveJob()) << length;
    EXPECT_FALSE(modDrawing::blnDrawingChanged) << length;
    EXPECT_NE(ReadFile(Path(name)).find("<Entities><Entity"), std::string::npos) << length;
    std::filesystem::remove(Path(name));
  }
  EXPECT_TRUE(testsupport::Messages().empty());
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);  // d.klv alone: no temporary file is left
}

// Renaming needs only the folder's permission; a file the user may not write is refused
// all the same, as a user expects of a read-only drawing.
TEST_F(SaveFailure, ReadOnlyFileIsRefusedAndKept) {
  ASSERT_EQ(chmod(Path("d.klv").c_str(), 0444), 0);
  EXPECT_FALSE(doc_->SaveJob());
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt,
            "clsJobData:SaveJob: Cannot write " + Path("d.klv") + ": Permission denied");
  EXPECT_EQ(ReadFile(Path("d.klv")), kOld);
}

TEST_F(SaveFailure, FileOfAnotherUserInAnOpenFolderIsRefused) {
  ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
  ASSERT_EQ(chmod(Path("d.klv").c_str(), 0644), 0);
  ExpectFailedSaveInChild([] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    if (geteuid() == 0) _exit(2);
  });
}

// A save onto a symbolic link writes the file it points to and keeps the link.
TEST_F(SaveFailure, SaveWritesThroughSymbolicLinks) {
  std::filesystem::create_directory(Path("real"));
  struct Case {
    const char* link;
    std::string target;    // as stored in the link
    const char* written;   // the file that must receive the drawing
  };
  const Case cases[] = {
      {"rel.klv", "real/a.klv", "real/a.klv"},
      {"abs.klv", Path("real/b.klv"), "real/b.klv"},
      {"chain.klv", "rel.klv", "real/a.klv"},
      {"real/up.klv", "../d.klv", "d.klv"},
      {"dangling.klv", "real/new.klv", "real/new.klv"},
  };
  WriteFile(Path("real/a.klv"), kOld);
  WriteFile(Path("real/b.klv"), kOld);
  for (const auto& c : cases) std::filesystem::create_symlink(c.target, Path(c.link));
  for (const auto& c : cases) {
    WriteFile(Path(c.written), kOld);
    if (std::string(c.link) == "dangling.klv") std::filesystem::remove(Path(c.written));
    doc_->Filename(Path(c.link));
    EXPECT_TRUE(doc_->SaveJob()) << c.link;
    EXPECT_TRUE(std::filesystem::is_symlink(Path(c.link))) << c.link;
    EXPECT_EQ(std::filesystem::read_symlink(Path(c.link)), c.target) << c.link;
    std::string saved = ReadFile(Path(c.written));
    EXPECT_NE(saved.find("<Entities><Entity"), std::string::npos) << c.link;
    EXPECT_EQ(ReadFile(Path(c.link)), saved) << c.link;
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(SaveFailure, LinkToAReadOnlyFileOrALoopIsRefused) {
  ASSERT_EQ(chmod(Path("d.klv").c_str(), 0444), 0);
  std::filesystem::create_symlink("d.klv", Path("ro.klv"));
  std::filesystem::create_symlink("loop2.klv", Path("loop1.klv"));
  std::filesystem::create_symlink("loop1.klv", Path("loop2.klv"));
  for (const char* name : {"ro.klv", "loop1.klv"}) {
    testsupport::ClearMessages();
    doc_->Filename(Path(name));
    EXPECT_FALSE(doc_->SaveJob()) << name;
    ASSERT_EQ(testsupport::Messages().size(), 1u) << name;
    EXPECT_EQ(testsupport::Messages()[0].prompt.rfind("clsJobData:SaveJob: Cannot", 0), 0u) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(Path(name))) << name;
  }
  EXPECT_EQ(ReadFile(Path("d.klv")), kOld);
}

}  // namespace
