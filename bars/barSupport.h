#pragma once
// What the bars and entry controls share: twip placement, the character code of a key
// press, the host's stored-setting notice and the "Input Error" box.
#include <functional>
#include <string>
#include <string_view>

class QKeyEvent;
class QWidget;
class QFont;

namespace bars {

// Places w at a twip rectangle of its parent (15 twips to the pixel, truncated).
void PlaceTwips(QWidget* w, long left, long top, long width, long height);
long WidthTwips(const QWidget* w);
long HeightTwips(const QWidget* w);

// The character code a key press types: 13 Enter, 27 Esc, 8 Backspace, else the first
// character of its text; 0 when it types nothing (Delete and other control keys).
int KeyAscii(const QKeyEvent* e);

// A host that keeps a control's stored settings is told which one changed.
class PropertyChangedListener {
 public:
  virtual ~PropertyChangedListener() = default;
  virtual void PropertyChanged(const std::string& key) = 0;
};

// The name a control's error messages give, set on the control and found from any child.
void SetControlName(QWidget* control, const char* name);
std::string ControlName(const QWidget* w);
// A child's name for its handlers: "txtHeight_KeyPress" and the like.
std::string HandlerName(const QWidget* child, const char* event);
// Runs a handler that faces the user: an error shows "Control:Procedure: description".
void Handle(const QWidget* w, const std::string& procedure, const std::function<void()>& body);

// Information box with the OK button titled "Input Error".
void InputError(const std::string& message);
// How many such boxes were shown so far.
long InputErrorsShown();
// The message of a typed value that is no number, where a box has no message of its own.
inline constexpr const char* kInvalidValue = "Invalid Value Entered";

// "Arial" 6.75 pt, the captions of the bars' frames.
QFont CaptionFont();
// "MS Sans Serif" 8.25 pt bold, the lock and leader toggles.
QFont ToggleFont();

}  // namespace bars
