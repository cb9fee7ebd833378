#include "displaylist/com/module.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <new>

#include "displaylist/com/CDisplayList.h"

namespace vyntra {

namespace {

std::atomic<long> g_locks{0};

// The class object of DisplayList. It lives as long as the library; only LockServer
// keeps the library loaded, so a client may hold it without pinning the library.
class DisplayListFactory final : public com::IClassFactory {
 public:
  com::HRESULT QueryInterface(com::REFIID riid, void** ppv) override {
    if (ppv == nullptr) return com::E_POINTER;
    if (riid == com::IID_IUnknown || riid == com::IID_IClassFactory) {
      *ppv = static_cast<com::IClassFactory*>(this);
      return com::S_OK;
    }
    *ppv = nullptr;
    return com::E_NOINTERFACE;
  }
  com::ULONG AddRef() override { return 2; }
  com::ULONG Release() override { return 1; }

  com::HRESULT CreateInstance(com::IUnknown* pUnkOuter, com::REFIID riid, void** ppv) override {
    if (ppv == nullptr) return com::E_POINTER;
    *ppv = nullptr;
    // An aggregated object hands out its own unknown only.
    if (pUnkOuter != nullptr && !(riid == com::IID_IUnknown)) return com::CLASS_E_NOAGGREGATION;
    CDisplayList* obj = nullptr;
    try {
      obj = new CDisplayList(pUnkOuter);
    } catch (const std::bad_alloc&) {
      return com::E_OUTOFMEMORY;
    } catch (...) {
      return com::E_FAIL;
    }
    com::IUnknown* inner = obj->NonDelegatingUnknown();
    const com::HRESULT hr = inner->QueryInterface(riid, ppv);
    inner->Release();  // the creation reference; a failed query frees the object
    return hr;
  }
  com::HRESULT LockServer(bool fLock) override {
    if (fLock)
      Module::Lock();
    else
      Module::Unlock();
    return com::S_OK;
  }
};

DisplayListFactory g_factory;

}  // namespace

void Module::Lock() { ++g_locks; }
void Module::Unlock() { --g_locks; }
long Module::Count() { return g_locks.load(); }

std::string Module::Path() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&Module::Path), &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code ec;
  std::filesystem::path p = std::filesystem::canonical(info.dli_fname, ec);
  if (ec) p = std::filesystem::absolute(info.dli_fname, ec);
  return ec ? std::string() : p.string();
}

}  // namespace vyntra

#define VYNTRA_EXPORT extern "C" __attribute__((visibility("default")))

VYNTRA_EXPORT com::HRESULT DllCanUnloadNow() { return vyntra::Module::Count() == 0 ? com::S_OK : com::S_FALSE; }

// Only DisplayList has a class object. The proxy/stub class is registered for the
// interfaces' sake, but no call ever crosses an apartment here, so it has none.
VYNTRA_EXPORT com::HRESULT DllGetClassObject(com::REFCLSID rclsid, com::REFIID riid, void** ppv) {
  if (ppv == nullptr) return com::E_POINTER;
  *ppv = nullptr;
  if (!(rclsid == CLSID_DisplayList)) return com::CLASS_E_CLASSNOTAVAILABLE;
  return vyntra::g_factory.QueryInterface(riid, ppv);
}
