#pragma once
// Message boxes, the beep, file dialogs, the input box and the web browser. Every call
// can be answered by a hook, so that tests record what was asked and choose the answer;
// nothing modal ever blocks a test.
#include <functional>
#include <optional>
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

// File dialog flags.
constexpr int FileOverwritePrompt = 2;  // ask before replacing an existing file (save)
constexpr int FileHideReadOnly = 4;     // no read-only box (ours never has one)
constexpr int FileMustExist = 4096;     // only an existing file can be chosen (open)

struct FileDialog {
  bool save = false;          // a save dialog, else an open dialog
  std::string title;          // empty: "Open" or "Save As"
  std::string filter;         // "Kelvaro Drawing (*.klv)|*.klv|All Files (*.*)|*.*"
  int filterIndex = 1;        // 1-based filter shown first
  std::string initDir;        // folder shown first; empty: the current folder
  std::string fileName;       // name preset in the dialog
  std::string defaultExt;     // "klv" (or "*.klv"), added to a name typed without one
  int flags = 0;
};

// Shows an open or save dialog and returns the chosen path; Cancel raises error 32755.
std::string ShowOpen(FileDialog dialog);
std::string ShowSave(FileDialog dialog);

struct InputRequest {
  std::string prompt;
  std::string title;  // empty: the application's title
  std::string defaultText;
};

// Asks for a line of text; returns it, or "" on Cancel.
std::string InputBox(const std::string& prompt, const std::string& title = {},
                     const std::string& defaultText = {});

// A file hook returns the chosen path, or nothing for Cancel.
using FileHook = std::function<std::optional<std::string>(const FileDialog&)>;
// An input hook returns the text entered ("" for Cancel).
using InputHook = std::function<std::string(const InputRequest&)>;
FileHook SetFileHook(FileHook hook);
InputHook SetInputHook(InputHook hook);

// Opens an address in the user's web browser through the desktop's URL handler; an
// address without a scheme ("www.example.com") is taken as a web address. An empty or
// malformed address, or one the desktop refuses, raises error 5. Without a screen the
// address is only written to the console.
void OpenURL(const std::string& address);

// A URL hook is called in place of the browser; it may raise to stand for a failure.
using UrlHook = std::function<void(const std::string&)>;
UrlHook SetUrlHook(UrlHook hook);

}  // namespace dialogs
