#pragma once
// Picture files named by image entities. A drawing file names them, so the names are
// outside input: relative names are taken from the drawing's folder and only regular files
// of bounded size are read.
#include <cstddef>
#include <string>

namespace picturePath {

// Largest picture file read.
constexpr size_t kMaxPictureBytes = size_t{256} << 20;

// The path of the picture strFilename names for a drawing stored at drawingFile: an
// absolute name as it is, a relative one in the drawing's folder (in the working folder
// while the drawing has no file).
std::string Resolve(const std::string& strFilename, const std::string& drawingFile);

// The bytes of the picture file: only a regular file up to kMaxPictureBytes; else a
// described error (53 when it does not exist).
std::string Read(const std::string& path);

}  // namespace picturePath
