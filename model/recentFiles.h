#pragma once
// The list of the four most recent drawing files in the user's registry, and what the main
// window shows of it and of the open file's name.
#include <array>
#include <string>

namespace recentFiles {

// The program's title and maker, which name the registry key and the caption.
std::string ApplicationTitle();  // "Kelvaro"
std::string CompanyName();       // "Tarvellon Limited"
// "Software\<company>\<title>\Recent".
std::string RecentKey();

// Puts name at the top of "File1".."File4" (names compared without letter case); a name
// already in "File1" writes nothing. Values that cannot be read count as empty.
void AddRecentFile(const std::string& name);

struct MenuItem {
  bool visible = false;
  std::string caption;  // "&1 " and the path
  std::string tag;      // the path opened when the item is chosen
};
struct Menu {
  bool separatorVisible = false;
  std::array<MenuItem, 4> items;
};
// The recent-file menu items as the registry now holds them.
Menu ReadMenu();

// The main window's caption for a file name: the title alone, or the title, " - [", the
// name without its folder and "]".
std::string Caption(const std::string& filename);

}  // namespace recentFiles
