// Creating display lists by class id, as the canvas does on every pointer move:
// 10,000 CoCreateInstance + Release in a row, against a registered libVyntra.so.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/tempFolder.h"
#include "displaylist/IDisplayList.h"
#include "platform/com.h"

namespace fs = std::filesystem;

namespace {

// Registers the library of this build in a fresh registry folder, once.
bool Registered() {
  static const bool ok = [] {
    static const benchsupport::TempFolder folder("kv_bench");
    if (folder.path().empty()) return false;
    ::setenv("KELVARO_REGISTRY_DIR", folder.path().c_str(), 1);
    const fs::path lib = fs::canonical("/proc/self/exe").parent_path().parent_path() / "displaylist" / "libVyntra.so";
    void* handle = ::dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return false;
    auto reg = reinterpret_cast<com::DllRegisterServerFn>(::dlsym(handle, "DllRegisterServer"));
    return reg != nullptr && reg() == com::S_OK;
  }();
  return ok;
}

void CreateDisplayLists(benchmark::State& state) {
  if (!Registered()) {
    state.SkipWithError("libVyntra.so could not be registered");
    return;
  }
  constexpr int kLists = 10000;
  for (auto _ : state) {
    for (int i = 0; i < kLists; ++i) {
      IDisplayList* list = nullptr;
      if (com::CoCreateInstance(CLSID_DisplayList, nullptr, com::CLSCTX_INPROC_SERVER, IID_IDisplayList,
                                reinterpret_cast<void**>(&list)) != com::S_OK) {
        state.SkipWithError("creation failed");
        return;
      }
      list->Release();
    }
  }
  state.SetItemsProcessed(state.iterations() * kLists);
}

}  // namespace

BENCHMARK(CreateDisplayLists)->Unit(benchmark::kMillisecond);
