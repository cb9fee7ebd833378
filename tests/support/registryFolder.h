#pragma once
// A registry folder of a test's own: a fresh folder named by KELVARO_REGISTRY_DIR for as
// long as the object lives, then removed, and the variable put back as it was.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

class OwnRegistryFolder {
 public:
  OwnRegistryFolder() {
    if (const char* value = std::getenv("KELVARO_REGISTRY_DIR")) previous_ = value;
    std::string pattern = (std::filesystem::temp_directory_path() / "kv_registry_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    ::setenv("KELVARO_REGISTRY_DIR", folder_.c_str(), 1);
  }
  ~OwnRegistryFolder() {
    if (previous_)
      ::setenv("KELVARO_REGISTRY_DIR", previous_->c_str(), 1);
    else
      ::unsetenv("KELVARO_REGISTRY_DIR");
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  OwnRegistryFolder(const OwnRegistryFolder&) = delete;
  OwnRegistryFolder& operator=(const OwnRegistryFolder&) = delete;

  const std::string& Path() const { return folder_; }

 private:
  std::optional<std::string> previous_;
  std::string folder_;
};

}  // namespace testsupport
