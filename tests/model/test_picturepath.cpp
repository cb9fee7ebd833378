// Picture files named by a drawing: where they are looked for and which are read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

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

// The drawing's reader takes its bytes into mapped memory: the same bytes and the same
// refusals as the plain read, for files empty, of one page, of several large pages, and large
// enough to be read in parts on several threads.
TEST_F(PicturePath, MappedReadsGiveWhatPlainReadsGive) {
  const size_t sizes[] = {0,    1, 4095, 4096, 4097, (size_t(2) << 20) - 1, (size_t(5) << 20) + 3, (size_t(17) << 20) + 5,
                          (size_t(41) << 20) + 1};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7919) % 26);
    WriteFile(Path("f.klv"), text);
    safeFile::FileBytes bytes = safeFile::ReadRegularFileBytes(Path("f.klv"), size);
    ASSERT_EQ(bytes.size(), size);
    EXPECT_TRUE(std::string_view(bytes.data(), bytes.size()) == text);
    EXPECT_TRUE(safeFile::ReadRegularFile(Path("f.klv"), size) == text);
    EXPECT_TRUE(safeFile::ReadRegularFile(Path("f.klv"), size + 100) == text);
    if (size > 0) {
      EXPECT_EQ(testsupport::ErrorNumberOf([&] { safeFile::ReadRegularFileBytes(Path("f.klv"), size - 1); }), 75);
    }
    // Moved, the bytes stay where they are and the source is empty.
    const char* where = bytes.data();
    safeFile::FileBytes taken = std::move(bytes);
    EXPECT_EQ(taken.data(), where);
    EXPECT_EQ(bytes.size(), 0u);
  }
  ASSERT_EQ(mkfifo(Path("fifo.klv").c_str(), 0600), 0);
  EXPECT_EQ(testsupport::ErrorNumberOf([&] { safeFile::ReadRegularFileBytes(Path("fifo.klv"), 8); }), 75);
  EXPECT_EQ(testsupport::ErrorNumberOf([&] { safeFile::ReadRegularFileBytes(Path("none.klv"), 8); }), 53);
}

// Growing keeps what was there, across a move of the mapping.
TEST(FileBytes, GrowingKeepsTheBytes) {
  safeFile::FileBytes bytes;
  bytes.resize(10);
  std::memcpy(bytes.data(), "0123456789", 10);
  bytes.resize(size_t(3) << 20);
  bytes.resize(size_t(9) << 20);
  EXPECT_EQ(std::string(bytes.data(), 10), "0123456789");
  bytes.data()[(size_t(9) << 20) - 1] = 'z';
  bytes.resize(4);
  EXPECT_EQ(std::string(bytes.data(), bytes.size()), "0123");
}

}  // namespace
