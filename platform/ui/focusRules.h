#pragma once
// Focus rules of entry boxes, as the forms toolkit had them:
// - a box selects its whole text when it gets the focus by Tab (or Shift+Tab), never on a
//   click or a move made by the program;
// - leaving a box for a control that asks for validation runs the box's check first; a
//   failed check keeps the focus in the box and skips the leave step;
// - after a passed check (or when no check was asked for) the box's leave step runs;
// - a box that loses the focus because it is hidden (with its bar or window) runs neither;
// - a line edit (or an editable combo box's) without the focus shows its text from the start:
//   a text the program writes does not leave the caret, and the view, at its end.
// Works on line edits, editable combo boxes and any other focusable widget.
#include <functional>

class QWidget;

namespace focusrules {

// Whole-text selection on entering by Tab only. This and OnLeave also give the box the rule
// of showing its text from the start.
void SelectAllOnTab(QWidget* box);

// Whether moving the focus onto w makes the box that loses it check its entry (default true).
void SetCausesValidation(QWidget* w, bool on);
bool CausesValidation(const QWidget* w);

// validate returns false to refuse the leave (the focus stays); either may be empty.
// Handlers run on the user-interface thread and must not throw.
void OnLeave(QWidget* box, std::function<bool()> validate, std::function<void()> leave);

// Selects the whole text of a line edit, editable combo box or multi-line plain text box; a
// line edit's caret goes to the start, so that a long text shows its start.
void SelectAll(QWidget* box);

// True while a box is being checked or its focus given back: nested focus moves (a message
// box taking the focus) are not leaves.
bool Checking();

}  // namespace focusrules
