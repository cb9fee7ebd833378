#pragma once
// modRegistry: reading and writing text values in the user's registry.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace modRegistry {

// Value types. The registry holds text values only.
constexpr int32_t REG_SZ = 1;

// Reads the value strValueName of the subkey strKeyName below hKeyRoot into strKeyVal.
// False, with strKeyVal empty, when the key or value is missing, the value is longer
// than 1024 bytes, or the registry fails. A trailing NUL of the data is dropped.
bool GetKeyValue(const registry::Key& hKeyRoot, const std::string& strKeyName, const std::string& strValueName,
                 std::string& strKeyVal);

// Creates the subkey when missing and sets the value. A value that cannot be written
// is simply not written, and so is a type other than REG_SZ.
void SetKeyValue(const std::string& strKeyName, const std::string& strValueName, const std::string& strValue,
                 int32_t lngValueType, const registry::Key& hKeyRoot);

// Sets several text values below hKeyRoot as one change, creating the subkeys when
// missing: all of them are written or, when the registry fails, none.
void SetKeyValues(const std::vector<registry::Setting>& settings, const registry::Key& hKeyRoot);

}  // namespace modRegistry
