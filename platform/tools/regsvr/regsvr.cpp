// regsvr <library>     calls the library's DllRegisterServer
// regsvr -u <library>  calls its DllUnregisterServer
// Prints one line; exit status 0 on success, 1 on failure, 2 on wrong usage.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/com.h"

int main(int argc, char** argv) {
  const bool unregister = argc == 3 && std::string(argv[1]) == "-u";
  if (!(argc == 2 && argv[1][0] != '-') && !unregister) {
    std::fprintf(stderr, "usage: regsvr [-u] <library>\n");
    return 2;
  }
  // An absolute path, so that the loader does not search for a bare file name and the
  // library registers the file it was loaded from.
  std::error_code ec;
  const std::string path = std::filesystem::absolute(argv[argc - 1], ec).string();
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";

  void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "regsvr: cannot load %s: %s\n", path.c_str(), ::dlerror());
    return 1;
  }
  auto fn = reinterpret_cast<com::DllRegisterServerFn>(::dlsym(lib, entry));
  if (fn == nullptr) {
    std::fprintf(stderr, "regsvr: %s has no %s\n", path.c_str(), entry);
    ::dlclose(lib);
    return 1;
  }
  const com::HRESULT hr = fn();
  ::dlclose(lib);
  if (com::Failed(hr)) {
    std::fprintf(stderr, "regsvr: %s in %s failed: 0x%08X\n", entry, path.c_str(), unsigned(hr));
    return 1;
  }
  std::printf("regsvr: %s in %s succeeded.\n", entry, path.c_str());
  return 0;
}
