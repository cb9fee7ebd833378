#pragma once
// modStringTable: the fixed texts of the command prompts, the cancel mark and three pieces
// of message-box texts. The main window fills the table once while it loads; afterwards it
// is only read, by index.
#include <array>
#include <string>

namespace modStringTable {

constexpr int StringTableSize = 101;  // slots 0..100
constexpr int PromptCount = 84;       // slots 0..83 hold texts, the rest stay empty

inline std::array<std::string, StringTableSize> strStringTable;

// Writes the prompt texts into slots 0..83 in index order, replacing what they held.
void LoadPrompts();

}  // namespace modStringTable
