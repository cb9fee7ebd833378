// Picture files named by a drawing: where they are looked for and which are read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "documentFixture.h"
#include "model/picturePath.h"
#include "model/safeFile.h"
#include "tests/support/errors.h"

using modeltest::DocumentTest;

namespace {

class PicturePath : public DocumentTest {};

TEST_F(PicturePath, RelativeNamesAreTakenFromTheDrawingsFolder) {
  EXPECT_EQ(picturePath::Resolve("pics/a.bmp", "/home/u/plans/house.klv"), "/home/u/plans/pics/a.bmp");
  EXPECT_EQ(picturePath::Resolve("/srv/a.jpg", "/home/u/plans/house.klv"), "/srv/a.jpg");
  EXPECT_EQ(picturePath::Resolve("a.bmp", ""), "a.bmp");
  EXPECT_EQ(picturePath::Resolve("", "/home/u/house.klv"), "");
}

TEST_F(PicturePath, OnlyRegularFilesWithinTheLimitAreRead) {
  WriteFile(Path("a.bmp"), "BM123456");
  EXPECT_EQ(picturePath::Read(Path("a.bmp")), "BM123456");
  EXPECT_EQ(safeFile::ReadRegularFile(Path("a.bmp"), 8), "BM123456");
  EXPECT_NE(testsupport::ErrorNumberOf([&] { safeFile::ReadRegularFile(Path("a.bmp"), 7); }), 0);

  ASSERT_EQ(mkfifo(Path("fifo.bmp").c_str(), 0600), 0);
  // A FIFO with no writer would block an ordinary open for ever.
  EXPECT_EQ(testsupport::ErrorNumberOf([&] { picturePath::Read(Path("fifo.bmp")); }), 75);
  EXPECT_EQ(testsupport::ErrorNumberOf([&] { picturePath::Read("/dev/zero"); }), 75);
  EXPECT_EQ(testsupport::ErrorNumberOf([&] { picturePath::Read(folder_); }), 75);
  EXPECT_EQ(testsupport::ErrorNumberOf([&] { picturePath::Read(Path("none.bmp")); }), 53);
}

}  // namespace
