/*
 * Reads and writes text values through the platform's registry calls. GetKeyValue tells its caller
 * about failure by its result, while the two writers return nothing and run under TrapVoid.
 */
#include "kernel/modRegistry.h"

#include "platform/ui/trap.h"

namespace modRegistry {
namespace {

constexpr size_t kBufferBytes = 1024;

}  // namespace

bool GetKeyValue(const registry::Key& hKeyRoot, const std::string& strKeyName, const std::string& strValueName,
                 std::string& strKeyVal) {
  registry::Key key;
  std::string data;
  registry::Result result = registry::OpenKey(hKeyRoot, strKeyName, key);
  if (result == registry::Success) {
    result = registry::QueryValue(key, strValueName, data);
    // The key is closed whether or not the query worked, and its result is judged only afterwards.
    registry::CloseKey(key);
  }
  if (result != registry::Success || data.size() > kBufferBytes) {
    strKeyVal.clear();
    return false;
  }
  // One NUL at most is dropped, after the size check: 1024 bytes including the NUL pass, 1025
  // fail.
  if (!data.empty() && data.back() == '\0') data.pop_back();
  strKeyVal = data;
  return true;
}

void SetKeyValue(const std::string& strKeyName, const std::string& strValueName, const std::string& strValue,
                 int32_t lngValueType, const registry::Key& hKeyRoot) {
  platform::TrapVoid("modRegistry", "SetKeyValue", [&] {
    if (lngValueType != REG_SZ) return;
    registry::Key key;
    if (registry::CreateKey(hKeyRoot, strKeyName, key) != registry::Success) return;
    registry::SetValue(key, strValueName, strValue);
    registry::CloseKey(key);
  });
}

void SetKeyValues(const std::vector<registry::Setting>& settings, const registry::Key& hKeyRoot) {
  platform::TrapVoid("modRegistry", "SetKeyValues", [&] { registry::SetValues(hKeyRoot, settings); });
}

}  // namespace modRegistry
