#pragma once
// Loading a picture file for the canvas: only a regular file is read (never a FIFO, device
// or directory, which would block or mean nothing), up to a size limit, and decoded by its
// content through Qt's image readers (BMP, JPEG and the others Qt has).
#include <QImage>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace canvas {

// Largest picture file read, and largest decoded picture, in bytes.
inline constexpr std::int64_t kMaxPictureFileBytes = std::int64_t(64) << 20;
inline constexpr int kMaxPictureMegabytes = 256;

// True when something exists under the name (a file, a directory, a FIFO, ...).
bool PictureFileExists(const std::string& path);

// Called with the bytes a picture will take once decoded, before it is decoded; may raise.
using PictureAdmission = std::function<void(std::uint64_t)>;

// Loads the picture; raises error 481 "Invalid picture" (with the reason) when the name is
// not a regular file, is too large, cannot be read or holds no picture.
QImage LoadPictureFile(const std::string& path, const PictureAdmission& admit = {});

// The decoded pictures of one display, shared by every picture entity that names the same
// unchanged file (same file, size and modification time): each is decoded once.
class PictureCache {
 public:
  // The picture of path, from the cache while its file is unchanged, else loaded as
  // LoadPictureFile does (admit sees only pictures that are decoded anew).
  QImage Load(const std::string& path, const PictureAdmission& admit);
  void Clear() { entries_.clear(); }
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
    QImage image;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace canvas
