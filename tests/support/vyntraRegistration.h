#pragma once
// libVyntra.so of this build registered, once per program, in a fresh registry folder that
// is removed when the program ends.
#include <dlfcn.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/com.h"

namespace testsupport {

// The loaded libVyntra.so (once RegisterVyntra has run).
inline void*& VyntraHandle() {
  static void* handle = nullptr;
  return handle;
}

inline bool RegisterVyntra() {
  static const bool ok = [] {
    char pattern[] = "/tmp/kv_vyntra_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return false;
    static const std::string folder = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    ::setenv("KELVARO_REGISTRY_DIR", pattern, 1);
    const auto exe = std::filesystem::canonical("/proc/self/exe");
    for (auto dir = exe.parent_path(); dir != dir.root_path(); dir = dir.parent_path()) {
      const auto lib = dir / "displaylist" / "libVyntra.so";
      if (!std::filesystem::exists(lib)) continue;
      void* handle = ::dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle == nullptr) return false;
      VyntraHandle() = handle;
      auto reg = reinterpret_cast<com::DllRegisterServerFn>(::dlsym(handle, "DllRegisterServer"));
      return reg != nullptr && reg() == com::S_OK;
    }
    return false;
  }();
  return ok;
}

}  // namespace testsupport
