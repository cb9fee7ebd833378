/*
 * Builds picture paths by joining text alone, without touching the disk; only reading opens the
 * file.
 */
#include "model/picturePath.h"

#include "model/safeFile.h"

namespace picturePath {

std::string Resolve(const std::string& strFilename, const std::string& drawingFile) {
  if (strFilename.empty() || strFilename[0] == '/') return strFilename;
  size_t slash = drawingFile.find_last_of('/');
  if (slash == std::string::npos) return strFilename;
  // Keeps the slash: "/a/b.drg" with "p.png" gives "/a/p.png".
  return drawingFile.substr(0, slash + 1) + strFilename;
}

std::string Read(const std::string& path) { return safeFile::ReadRegularFile(path, kMaxPictureBytes); }

}  // namespace picturePath
