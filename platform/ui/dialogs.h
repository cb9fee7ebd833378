#pragma once
// Message boxes and the beep. Every call can be answered by a hook, so that tests
// record the text and choose the answer; nothing modal ever blocks a test.
#include <functional>
#include <string>

namespace dialogs {

// Buttons (low bits) and icon (added) of a message box.
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;

// The button a message box was closed with.
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;

struct Message {
  std::string prompt;
  int style = OkOnly;
  std::string title;  // empty: the application's title
};

// Shows a message box and returns the button chosen.
int MsgBox(const std::string& prompt, int style = OkOnly, const std::string& title = {});
void Beep();

// The first button of a style: what a box answers when nobody can be asked.
int DefaultAnswer(int style);

using MessageHook = std::function<int(const Message&)>;
using BeepHook = std::function<void()>;
// Install a hook (an empty one restores the real dialogs); returns the previous hook.
MessageHook SetMessageHook(MessageHook hook);
BeepHook SetBeepHook(BeepHook hook);

}  // namespace dialogs
