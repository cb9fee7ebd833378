#pragma once
// How the style bars' boxes and editable lists take an entry: Enter and the check on leaving
// run the same test; a passed test applies the entry; leaving then writes the text back in
// its normal form; Tab selects the whole text.
#include <functional>
#include <string>

class QWidget;

namespace bars {

struct EntryRules {
  // The message of a bad entry ("Input Error"), null when the entry is good.
  std::function<const char*()> refusal;
  std::function<void()> accepted;   // after a passed check (the bar's Change)
  std::function<void()> normalise;  // on leaving, after the check
  bool refuseLeave = true;          // a failed check keeps the focus in the box
};

// box: a line edit or an editable combo box.
void WireEntry(QWidget* box, EntryRules rules);

// The message of the first shown and enabled box of the bar whose entry its rules refuse
// (a value that must not be taken), empty when there is none.
std::string EntryRefusal(const QWidget* bar);

// The text a box's value is read from: its own while its rules pass it, else the last text
// the program set or its check passed, so that a refused entry is never taken as a value.
std::string TakenText(const QWidget* box);

}  // namespace bars
