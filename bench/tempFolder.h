#pragma once
// A work folder of a benchmark's own under /tmp: made on first use, removed with what is
// in it when the run ends normally, so repeated runs do not fill the disk. Set
// KELVARO_BENCH_KEEP=1 to keep it for a look afterwards.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace benchsupport {

// Whether KELVARO_BENCH_KEEP asks for the work folders to be kept.
inline bool KeepsFolders() {
  const char* keep = std::getenv("KELVARO_BENCH_KEEP");
  return keep != nullptr && *keep != '\0' && *keep != '0';
}

class TempFolder {
 public:
  // prefix names the folder, e.g. "kv_bench_mix"; an empty path when it cannot be made.
  explicit TempFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "_XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    if (path_.empty() || KeepsFolders()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A registry folder of the run's own unless KELVARO_REGISTRY_DIR names one.
inline void OwnRegistryFolder() {
  if (std::getenv("KELVARO_REGISTRY_DIR") != nullptr) return;
  static const TempFolder folder("kelvaro-bench");
  if (!folder.path().empty()) ::setenv("KELVARO_REGISTRY_DIR", folder.path().c_str(), 1);
}

}  // namespace benchsupport
