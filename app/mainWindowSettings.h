#pragma once
// The main window's registry values: its placement under "...\Window" and the canvas's
// display settings under "...\Settings". A value that is missing or cannot be converted is
// reported as absent, so the setting keeps its current value.
#include <cstdint>
#include <optional>
#include <string>

namespace mainWindowSettings {

// "Software\<company>\<title>\Window" and "...\Settings".
std::string WindowKey();
std::string SettingsKey();

// Conversions of a stored text.
std::optional<int32_t> WholeNumber(const std::string& text);  // rounded, ties to even
std::optional<int16_t> WholeNumber16(const std::string& text);
// "0" or "False" false; any other number or "True" true.
std::optional<bool> Truth(const std::string& text);

std::optional<int32_t> ReadWhole(const std::string& key, const std::string& name);
std::optional<int16_t> ReadWhole16(const std::string& key, const std::string& name);
std::optional<bool> ReadTruth(const std::string& key, const std::string& name);
void Write(const std::string& key, const std::string& name, const std::string& value);
// "-1" for true, "0" for false.
std::string TruthText(bool value);

}  // namespace mainWindowSettings
