/*
 * Converts registry texts to optional numbers and truth values, and writes texts back under the
 * current user's key. Each typed reader fetches the text through Read and passes it to its
 * converter; a failed read and a failed conversion both end as an empty optional.
 */
#include "app/mainWindowSettings.h"

#include <algorithm>
#include <cctype>

#include "kernel/modRegistry.h"
#include "model/recentFiles.h"
#include "platform/NumberText.h"

namespace mainWindowSettings {
namespace {

std::string Base() { return "Software\\" + recentFiles::CompanyName() + "\\" + recentFiles::ApplicationTitle(); }

std::optional<std::string> Read(const std::string& key, const std::string& name) {
  std::string value;
  if (!modRegistry::GetKeyValue(registry::HKEY_CURRENT_USER, key, name, value)) return std::nullopt;
  return value;
}

// The characters go through unsigned char because std::tolower is undefined for negative values.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Strips blanks and tabs at both ends only; a text of nothing else becomes empty.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string WindowKey() { return Base() + "\\Window"; }
std::string SettingsKey() { return Base() + "\\Settings"; }

std::optional<int32_t> WholeNumber(const std::string& text) {
  try {
    return numtext::ToInt32(numtext::ParseNumber(text));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The range check is part of the conversion: "40000" is absent here, above the limit of 32767,
// while WholeNumber accepts it.
std::optional<int16_t> WholeNumber16(const std::string& text) {
  try {
    return numtext::ToInt16(numtext::ParseNumber(text));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The two words are tried before the number, whatever their case: " TRUE " gives true, "0" false,
// "-1" true and "yes" nothing.
std::optional<bool> Truth(const std::string& text) {
  const std::string t = Lower(Trimmed(text));
  if (t == "true") return true;
  if (t == "false") return false;
  try {
    return numtext::ParseNumber(t) != 0.0;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<int32_t> ReadWhole(const std::string& key, const std::string& name) {
  const auto v = Read(key, name);
  return v ? WholeNumber(*v) : std::nullopt;
}

std::optional<int16_t> ReadWhole16(const std::string& key, const std::string& name) {
  const auto v = Read(key, name);
  return v ? WholeNumber16(*v) : std::nullopt;
}

std::optional<bool> ReadTruth(const std::string& key, const std::string& name) {
  const auto v = Read(key, name);
  return v ? Truth(*v) : std::nullopt;
}

void Write(const std::string& key, const std::string& name, const std::string& value) {
  modRegistry::SetKeyValue(key, name, value, modRegistry::REG_SZ, registry::HKEY_CURRENT_USER);
}

// Both texts are numbers that Truth reads back to the same value.
std::string TruthText(bool value) { return value ? "-1" : "0"; }

}  // namespace mainWindowSettings
