// A save cut off before its rename leaves its temporary file; the next save of the same
// drawing removes such files, and only such: this user's, of this drawing, named as a save
// names them and older than the running program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "documentFixture.h"
#include "model/clsJobData.h"

namespace {

namespace fs = std::filesystem;

class StaleTemporaries : public modeltest::DocumentTest {
 protected:
  // A file (or folder, or link) named name, last written an hour ago.
  void Old(const std::string& name, const std::string& kind = "file") {
    const std::string p = Path(name);
    if (kind == "folder")
      fs::create_directory(p);
    else if (kind == "link")
      fs::create_symlink(Path("d.klv"), p);
    else
      WriteFile(p, std::string(4096, 'x'));
    struct timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW)) << name;
  }
  bool Exists(const std::string& name) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(Path(name), ec));
  }
  bool Save() {
    clsJobData doc;
    auto e = modeltest::Sample(entLine, 1);
    doc.colDrgEntitys.Add(e, e->Key());
    doc.Filename(Path("d.klv"));
    return doc.SaveJob();
  }
};

TEST_F(StaleTemporaries, TheNextSaveRemovesOnlyThisDrawingsOwnStaleOnes) {
  WriteFile(Path("d.klv"), "old");
  Old(".d.klv.AbC123");
  Old(".d.klv.zz9XY0");
  // Kept: another drawing's, names a save does not make, not regular files.
  Old(".e.klv.AbC123");
  Old(".d.klv.AbC12");
  Old(".d.klv.AbC1234");
  Old(".d.klv.AbC-12");
  Old("d.klv.AbC123");
  Old(".d.klvXAbC123");
  Old(".d.klv.Dir123", "folder");
  Old(".d.klv.Lnk123", "link");
  // Kept: written since this program started (a save in progress elsewhere).
  WriteFile(Path(".d.klv.New123"), "new");
  // Kept: another user's.
  Old(".d.klv.Usr123");
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    ASSERT_EQ(0, ::lchown(Path(".d.klv.Usr123").c_str(), 12345, 12345));
  }

  ASSERT_TRUE(Save());
  EXPECT_NE("old", ReadFile(Path("d.klv")));
  EXPECT_FALSE(Exists(".d.klv.AbC123"));
  EXPECT_FALSE(Exists(".d.klv.zz9XY0"));
  for (const char* kept : {".e.klv.AbC123", ".d.klv.AbC12", ".d.klv.AbC1234", ".d.klv.AbC-12", "d.klv.AbC123",
                           ".d.klvXAbC123", ".d.klv.Dir123", ".d.klv.Lnk123", ".d.klv.New123"})
    EXPECT_TRUE(Exists(kept)) << kept;
  if (asRoot) {
    EXPECT_TRUE(Exists(".d.klv.Usr123"));
  }
  // Nothing of the save's own is left.
  int temporaries = 0;
  for (const auto& entry : fs::directory_iterator(folder_))
    temporaries += entry.path().filename().string().rfind(".d.klv.", 0) == 0 ? 1 : 0;
  EXPECT_EQ(asRoot ? 7 : 6, temporaries);
  EXPECT_TRUE(testsupport::Messages().empty());
}

// A first save, with no file yet, removes them too.
TEST_F(StaleTemporaries, AFirstSaveRemovesThem) {
  Old(".d.klv.AbC123");
  ASSERT_TRUE(Save());
  EXPECT_FALSE(Exists(".d.klv.AbC123"));
  EXPECT_TRUE(Exists("d.klv"));
}

}  // namespace
