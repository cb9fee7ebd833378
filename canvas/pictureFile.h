#pragma once
// Loading a picture file for the canvas: only a regular file is read (never a FIFO, device
// or directory, which would block or mean nothing), up to a size limit, and decoded by its
// content through Qt's image readers (BMP, JPEG and the others Qt has).
#include <QImage>
#include <cstdint>
#include <string>

namespace canvas {

// Largest picture file read, and largest decoded picture, in bytes.
inline constexpr std::int64_t kMaxPictureFileBytes = std::int64_t(64) << 20;
inline constexpr int kMaxPictureMegabytes = 256;

// True when something exists under the name (a file, a directory, a FIFO, ...).
bool PictureFileExists(const std::string& path);

// Loads the picture; raises error 481 "Invalid picture" (with the reason) when the name is
// not a regular file, is too large, cannot be read or holds no picture.
QImage LoadPictureFile(const std::string& path);

}  // namespace canvas
