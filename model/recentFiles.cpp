#include "model/recentFiles.h"

#include <algorithm>
#include <array>
#include <vector>

#include "kernel/modRegistry.h"

namespace recentFiles {
namespace {

std::string ValueName(int i) { return "File" + std::to_string(i); }

std::string Read(int i) {
  std::string value;
  if (!modRegistry::GetKeyValue(registry::HKEY_CURRENT_USER, RecentKey(), ValueName(i), value)) value.clear();
  return value;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// From the program's version information; fixed, so the registry key never follows the
// name the executable happens to run under.
std::string ApplicationTitle() { return "Kelvaro"; }
std::string CompanyName() { return "Tarvellon Limited"; }
std::string RecentKey() { return "Software\\" + CompanyName() + "\\" + ApplicationTitle() + "\\Recent"; }

void AddRecentFile(const std::string& name) {
  std::array<std::string, 5> values;  // values[i] is "File<i>"; empty when it cannot be read
  std::array<bool, 5> read{};
  for (size_t i = 1; i <= 4; ++i)
    read[i] = modRegistry::GetKeyValue(registry::HKEY_CURRENT_USER, RecentKey(), ValueName(static_cast<int>(i)), values[i]);
  // The last of File4..File1 equal to the name decides how far the others move down;
  // none equal moves all, so the oldest drops out.
  int found = 5;
  for (int i = 4; i >= 1; --i)
    if (read[static_cast<size_t>(i)] && SameName(values[static_cast<size_t>(i)], name)) {
      found = i;
      break;
    }
  if (found == 1) return;
  // One change of the registry: the list is stored whole or not at all.
  std::vector<registry::Setting> settings;
  for (int target = std::min(found, 4); target >= 2; --target)
    settings.push_back({RecentKey(), ValueName(target), values[static_cast<size_t>(target - 1)]});
  settings.push_back({RecentKey(), ValueName(1), name});
  modRegistry::SetKeyValues(settings, registry::HKEY_CURRENT_USER);
}

Menu ReadMenu() {
  Menu menu;
  for (int i = 1; i <= 4; ++i) {
    std::string path = Read(i);
    if (path.empty()) continue;
    MenuItem& item = menu.items[static_cast<size_t>(i - 1)];
    item.visible = true;
    item.caption = "&" + std::to_string(i) + " " + path;
    item.tag = path;
    menu.separatorVisible = true;
  }
  return menu;
}

std::string Caption(const std::string& filename) {
  if (filename.empty()) return ApplicationTitle();
  // The folder ends at the last separator, a backslash or a slash.
  size_t slash = filename.find_last_of("\\/");
  return ApplicationTitle() + " - [" + filename.substr(slash == std::string::npos ? 0 : slash + 1) + "]";
}

}  // namespace recentFiles
