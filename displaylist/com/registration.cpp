// DllRegisterServer and DllUnregisterServer: the interfaces' proxy/stub keys, the
// class's keys and the type library's keys, all under HKEY_CLASSES_ROOT.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "displaylist/IDisplayList.h"
#include "displaylist/com/module.h"
#include "platform/registry.h"

namespace vyntra {
namespace {

using com::HRESULT;
using registry::HKEY_CLASSES_ROOT;

// Expand replaces a marker only when it is the whole value; inside a longer text it would be
// written out as it stands.
constexpr const char* kModule = "%MODULE%";        // the library file
constexpr const char* kModuleDir = "%MODULEDIR%";  // its folder
// Has to name the same id as CLSID_DisplayList, which DllGetClassObject compares against;
// otherwise clients would find the library but get no class object.
constexpr const char* kClassKey = "CLSID\\{439A6242-364D-4a4c-80CF-A48382A5748B}";
constexpr const char* kClassId = "{439A6242-364D-4a4c-80CF-A48382A5748B}";
constexpr const char* kClassName = "DisplayList Class";

// ForceRemove empties the key before it is written, so no stale subkeys survive. NoRemove keeps a
// key from being deleted on unregistration. None writes in place and deletes on removal.
enum class Mark { None, ForceRemove, NoRemove };

// One key: its path, default value (none: nullopt), one named value, and its mark.
struct KeyEntry {
  std::string path;
  // nullopt creates the key without touching its default value, whereas an empty string would set
  // one.
  std::optional<std::string> defaultValue;
  const char* valueName = nullptr;
  // Must not be null when valueName is set, since Write turns it into a std::string.
  const char* value = nullptr;
  Mark mark = Mark::None;
};

// Order matters: the class key is ForceRemove, so it has to precede its subkeys or writing it
// would wipe them. CLSID itself is NoRemove because all registered classes share it.
std::vector<KeyEntry> ClassScript() {
  const std::string cls = kClassKey;
  return {
      {"LUMIVAR.VYNDL.3", kClassName},
      {"LUMIVAR.VYNDL.3\\CLSID", kClassId},
      {"LUMIVAR.VYNDL", kClassName},
      {"LUMIVAR.VYNDL\\CLSID", kClassId},
      {"LUMIVAR.VYNDL\\CurVer", "LUMIVAR.VYNDL.3"},
      {"CLSID", std::nullopt, nullptr, nullptr, Mark::NoRemove},
      {cls, kClassName, nullptr, nullptr, Mark::ForceRemove},
      {cls + "\\ProgID", "LUMIVAR.VYNDL.3"},
      {cls + "\\VersionIndependentProgID", "LUMIVAR.VYNDL"},
      {cls + "\\Programmable", std::nullopt, nullptr, nullptr, Mark::ForceRemove},
      {cls + "\\InprocServer32", kModule, "ThreadingModel", "Apartment"},
      {cls + "\\TypeLib", "{4C656CAB-883E-4134-822B-3E058FCE32E7}"},
  };
}

// The merged proxy/stub: both interfaces, and its class (whose id is that of
// IDisplayListExport).
std::vector<KeyEntry> ProxyStubKeys() {
  const std::string ps = com::FormatGuid(IID_IDisplayListExport);
  const std::string list = "Interface\\" + com::FormatGuid(IID_IDisplayList);
  const std::string exp = "Interface\\" + ps;
  return {
      {list, "IDisplayList"},
      {list + "\\ProxyStubClsid32", ps},
      {list + "\\NumMethods", "42"},
      {exp, "IDisplayListExport"},
      {exp + "\\ProxyStubClsid32", ps},
      {exp + "\\NumMethods", "9"},
      {"CLSID\\" + ps, "PSFactoryBuffer"},
      {"CLSID\\" + ps + "\\InprocServer32", kModule, "ThreadingModel", "Both"},
  };
}

std::string TypeLibKey() { return "TypeLib\\" + com::FormatGuid(LIBID_Vyntra); }

// The type library lives in this file: its id, version 3.0 and locale 0x409 point here.
std::vector<KeyEntry> TypeLibKeys() {
  // Entries start at the version, not at the library id, so that removing them leaves other
  // versions of the library registered.
  const std::string ver = TypeLibKey() + "\\3.0";
  return {
      {ver, "Lumivar 3.0 Type Library"},
      {ver + "\\FLAGS", "0"},
      {ver + "\\409\\linux", kModule},
      {ver + "\\HELPDIR", kModuleDir},
  };
}

// With the module at /opt/app/liblist.so, the folder marker becomes /opt/app.
std::string Expand(const std::string& t, const std::string& module) {
  if (t == kModule) return module;
  if (t == kModuleDir) return std::filesystem::path(module).parent_path().string();
  return t;
}

// Stops at the first failure and leaves the keys already written in place; a repeated registration
// writes over them.
HRESULT Write(const std::vector<KeyEntry>& keys, const std::string& module) {
  for (const KeyEntry& k : keys) {
    if (k.mark == Mark::ForceRemove) {
      const registry::Result r = registry::DeleteTree(HKEY_CLASSES_ROOT, k.path);
      // NotFound is the normal case on a first registration.
      if (r != registry::Success && r != registry::NotFound) return com::HResultFromError(r);
    }
    registry::Result r;
    if (k.defaultValue) {
      r = registry::SetValue(HKEY_CLASSES_ROOT, k.path, "", Expand(*k.defaultValue, module));
    } else {
      registry::Key key;
      r = registry::CreateKey(HKEY_CLASSES_ROOT, k.path, key);
    }
    if (r == registry::Success && k.valueName != nullptr)
      r = registry::SetValue(HKEY_CLASSES_ROOT, k.path, k.valueName, Expand(k.value, module));
    if (r != registry::Success) return com::HResultFromError(r);
  }
  return com::S_OK;
}

// Deletes every key not marked NoRemove, with what lies below it; a key already gone
// is no failure.
HRESULT Remove(const std::vector<KeyEntry>& keys) {
  HRESULT first = com::S_OK;
  // Runs backwards so that subkeys go before the parents listed ahead of them.
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
    if (k->mark == Mark::NoRemove) continue;
    const registry::Result r = registry::DeleteTree(HKEY_CLASSES_ROOT, k->path);
    // Only the first error is kept, and the loop goes on to remove as much as it can.
    if (r != registry::Success && r != registry::NotFound && first == com::S_OK) first = com::HResultFromError(r);
  }
  return first;
}

// Takes away the library id's key once no version is left under it.
HRESULT RemoveEmptyTypeLibKey() {
  registry::Key key;
  if (registry::OpenKey(HKEY_CLASSES_ROOT, TypeLibKey(), key) != registry::Success) return com::S_OK;
  std::vector<std::string> names;
  // A remaining subkey means another version is still registered, so the id stays.
  if (registry::EnumKeys(key, names) != registry::Success || !names.empty()) return com::S_OK;
  const registry::Result r = registry::DeleteTree(HKEY_CLASSES_ROOT, TypeLibKey());
  return r == registry::Success || r == registry::NotFound ? com::S_OK : com::HResultFromError(r);
}

}  // namespace
}  // namespace vyntra

#define VYNTRA_EXPORT extern "C" __attribute__((visibility("default")))

VYNTRA_EXPORT com::HRESULT DllRegisterServer() {
  using namespace vyntra;
  // No exception may leave through the C entry point. Building the key lists allocates, and
  // whatever is thrown is reported as out of memory.
  try {
    const std::string module = Module::Path();
    // Without a path there is nothing to put under InprocServer32, so this fails before any key is
    // written.
    if (module.empty()) return com::E_UNEXPECTED;
    com::HRESULT hr = Write(ProxyStubKeys(), module);
    if (com::Succeeded(hr)) hr = Write(ClassScript(), module);
    if (com::Succeeded(hr)) hr = Write(TypeLibKeys(), module);
    return hr;
  } catch (...) {
    return com::E_OUTOFMEMORY;
  }
}

VYNTRA_EXPORT com::HRESULT DllUnregisterServer() {
  using namespace vyntra;
  try {
    com::HRESULT hr = Remove(ProxyStubKeys());
    const com::HRESULT script = Remove(ClassScript());
    const com::HRESULT typelib = Remove(TypeLibKeys());
    // Has to follow the removal of the type library keys, or version 3.0 would still be found
    // under the id.
    const com::HRESULT libKey = RemoveEmptyTypeLibKey();
    // All four steps have run by now; the result is the first failure in their order.
    for (com::HRESULT h : {script, typelib, libKey})
      if (com::Succeeded(hr)) hr = h;
    return hr;
  } catch (...) {
    return com::E_OUTOFMEMORY;
  }
}
