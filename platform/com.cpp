/*
 * Turns a class id into a live class factory and creates objects through it. Factory answers from
 * a per-class cache while the registry's hive file is unchanged; otherwise it reads the library
 * path again and, if the path is new, loads the library and asks it for a factory. Libraries are
 * cached by path and factories by class id, and a cached factory must be released before its
 * library is closed. The caches have no locks, so calls must come from one thread.
 */
#include "platform/com.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/registry.h"

namespace com {

// ---- GUID text -------------------------------------------------------------------------

std::string FormatGuid(const GUID& g) {
  // The text has 38 characters, 39 with the closing null.
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.Data1),
                unsigned(g.Data2), unsigned(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return buf;
}

// ---- Creation --------------------------------------------------------------------------

namespace {

struct Library {
  void* handle = nullptr;
  DllGetClassObjectFn getClassObject = nullptr;
  DllCanUnloadNowFn canUnloadNow = nullptr;
};

// What a class id resolved to, and the state of the hive file it was read from; while
// that file is unchanged the registry need not be read again.
struct HiveStamp {
  // Device and inode reveal a file replaced by another, even one of equal size and time.
  dev_t dev = 0;
  ino_t ino = 0;
  // No real file has size -1, so a default stamp matches none and forces a fresh registry read.
  off_t size = -1;
  timespec mtime{};
  bool operator==(const HiveStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

struct CachedClass {
  std::string path;
  HiveStamp stamp;
  IClassFactory* factory = nullptr;  // kept referenced
};

struct KeyLess {
  bool operator()(const GUID& a, const GUID& b) const {
    // Compares raw bytes, which works because GUID has no padding. The order is not numeric on a
    // little-endian machine, but the map needs only a consistent one.
    return std::memcmp(&a, &b, sizeof(GUID)) < 0;
  }
};

// One user-interface thread makes every call (the apartment rule), so no locks.
std::map<std::string, Library>& Libraries() {
  static std::map<std::string, Library> libs;
  return libs;
}
std::map<GUID, CachedClass, KeyLess>& Classes() {
  static std::map<GUID, CachedClass, KeyLess> classes;
  return classes;
}

std::optional<HiveStamp> StampOfClassesRoot() {
  struct stat st {};
  const std::string file = registry::Folder() + "/" + registry::HiveFileName(registry::HKEY_CLASSES_ROOT);
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return HiveStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// The InprocServer32 path of a class, checked: REGDB_E_CLASSNOTREG or CO_E_DLLNOTFOUND.
HRESULT ServerPath(REFCLSID rclsid, std::string& path) {
  const std::string key = "CLSID\\" + FormatGuid(rclsid) + "\\InprocServer32";
  if (registry::QueryValue(registry::HKEY_CLASSES_ROOT, key, "", path) != registry::Success || path.empty())
    return REGDB_E_CLASSNOTREG;
  std::error_code ec;
  const std::filesystem::path p(path);
  // The error-code overload reports a missing or unreadable path as false instead of throwing.
  if (!p.is_absolute() || !std::filesystem::is_regular_file(p, ec)) return CO_E_DLLNOTFOUND;
  return S_OK;
}

HRESULT Load(const std::string& path, Library*& lib) {
  auto& libs = Libraries();
  auto it = libs.find(path);
  if (it == libs.end()) {
    // RTLD_NOW makes unresolved symbols fail here, not in a later call. RTLD_LOCAL keeps the
    // library's symbols, whose export names every server shares, out of the lookup for others.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return CO_E_DLLNOTFOUND;
    Library l;
    l.handle = handle;
    l.getClassObject = reinterpret_cast<DllGetClassObjectFn>(::dlsym(handle, "DllGetClassObject"));
    l.canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(::dlsym(handle, "DllCanUnloadNow"));
    if (l.getClassObject == nullptr) {
      ::dlclose(handle);
      return CO_E_ERRORINDLL;
    }
    it = libs.emplace(path, l).first;
  }
  // Map nodes do not move, so the pointer stays valid until this entry is erased.
  lib = &it->second;
  return S_OK;
}

void Forget(const GUID& clsid) {
  auto& classes = Classes();
  auto it = classes.find(clsid);
  if (it == classes.end()) return;
  SafeRelease(it->second.factory);
  classes.erase(it);
}

// The kept factory of a class, loading its library and asking it on first use.
HRESULT Factory(REFCLSID rclsid, IClassFactory*& factory) {
  auto& classes = Classes();
  // Taken before the registry is read: if the file changes in between, the older stamp fails to
  // match next time and the path is read again.
  const std::optional<HiveStamp> stamp = StampOfClassesRoot();
  auto it = classes.find(rclsid);
  if (it != classes.end() && stamp && it->second.stamp == *stamp) {
    factory = it->second.factory;
    return S_OK;
  }
  std::string path;
  HRESULT hr = ServerPath(rclsid, path);
  if (Failed(hr)) {
    Forget(rclsid);
    return hr;
  }
  // The hive changed but not this class's path, so the factory stays and only the stamp is
  // renewed.
  if (it != classes.end() && it->second.path == path) {
    it->second.stamp = stamp.value_or(HiveStamp{});
    factory = it->second.factory;
    return S_OK;
  }
  Forget(rclsid);
  Library* lib = nullptr;
  if (Failed(hr = Load(path, lib))) return hr;
  IClassFactory* created = nullptr;
  hr = lib->getClassObject(rclsid, IID_IClassFactory, reinterpret_cast<void**>(&created));
  // A failure here caches no factory but leaves the library loaded, so the next call goes straight
  // to asking it again.
  if (Failed(hr)) return hr;
  if (created == nullptr) return E_UNEXPECTED;
  classes[rclsid] = CachedClass{path, stamp.value_or(HiveStamp{}), created};
  factory = created;
  return S_OK;
}

}  // namespace

HRESULT CoGetClassObject(REFCLSID rclsid, std::uint32_t /*dwClsContext*/, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  IClassFactory* factory = nullptr;
  const HRESULT hr = Factory(rclsid, factory);
  // QueryInterface gives the caller a reference of its own, apart from the cached one.
  return Failed(hr) ? hr : factory->QueryInterface(riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, std::uint32_t /*dwClsContext*/, REFIID riid,
                         void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  IClassFactory* factory = nullptr;
  const HRESULT hr = Factory(rclsid, factory);
  return Failed(hr) ? hr : factory->CreateInstance(pUnkOuter, riid, ppv);
}

void CoFreeUnusedLibraries() {
  auto& libs = Libraries();
  auto& classes = Classes();
  for (auto lib = libs.begin(); lib != libs.end();) {
    // A library without the export, or one answering anything but S_OK, stays loaded along with
    // its factories.
    if (lib->second.canUnloadNow == nullptr || lib->second.canUnloadNow() != S_OK) {
      ++lib;
      continue;
    }
    // One library may serve several classes, so the whole cache is searched. Their factories must
    // go first, since Release runs code inside the library about to be closed.
    for (auto c = classes.begin(); c != classes.end();) {
      if (c->second.path == lib->first) {
        SafeRelease(c->second.factory);
        c = classes.erase(c);
      } else {
        ++c;
      }
    }
    ::dlclose(lib->second.handle);
    lib = libs.erase(lib);
  }
}

}  // namespace com
