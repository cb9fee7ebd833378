#pragma once
// How the style bars' boxes and editable lists take an entry: Enter and the check on leaving
// run the same test; a passed test applies the entry; leaving then writes the text back in
// its normal form; Tab selects the whole text.
#include <functional>

class QWidget;

namespace bars {

struct EntryRules {
  std::function<bool()> check;      // shows its own message and returns false on a bad entry
  std::function<void()> accepted;   // after a passed check (the bar's Change)
  std::function<void()> normalise;  // on leaving, after the check
  bool refuseLeave = true;          // a failed check keeps the focus in the box
};

// box: a line edit or an editable combo box.
void WireEntry(QWidget* box, EntryRules rules);

}  // namespace bars
