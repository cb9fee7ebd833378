#pragma once
// Error traps of the procedures that face the user: the error is shown in a message box
// with the OK button and the procedure returns its default result.
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

// "Object:Procedure: " followed by the description.
std::string TrapText(std::string_view object, std::string_view procedure, const std::exception& e);
// The older form of the geometry routines: "Error " + routine + " : " + description.
std::string OldTrapText(std::string_view routine, const std::exception& e);

void ShowTrap(std::string_view object, std::string_view procedure, const std::exception& e);
void ShowOldTrap(std::string_view routine, const std::exception& e);

// One redraw or one command that may trap many errors: while a batch stands, the first
// trapped error is shown as usual and the later ones are counted without a box, so that the
// caller can say once at the end what could not be done. Batches nest: an inner one counts
// into the outer ones, and only the first error of the outermost is shown. User interface
// thread only.
class TrapBatch {
 public:
  TrapBatch();
  ~TrapBatch();
  TrapBatch(const TrapBatch&) = delete;
  TrapBatch& operator=(const TrapBatch&) = delete;

  // Errors trapped while this batch stood, shown or not.
  int Trapped() const { return trapped_; }
  // Errors of the outermost batch not shown in a box.
  int Held() const;
  // Called before each error trapped while this batch stands is counted: to trap first the
  // errors of work handed to another thread that came before it.
  void Before(std::function<void()> hook) { before_ = std::move(hook); }

 private:
  friend void ShowTrapText(const std::string& text, int style);
  TrapBatch* outer_;
  int trapped_ = 0;
  int held_ = 0;
  std::function<void()> before_;
};

// A preview's traps: while one stands on this thread, no trapped error opens a box (nothing
// drawn for a preview or on a pointer move may): the first message is written to standard
// error, the others are counted there when the guard ends. Guards nest into the outermost.
class QuietTraps {
 public:
  QuietTraps();
  ~QuietTraps();
  QuietTraps(const QuietTraps&) = delete;
  QuietTraps& operator=(const QuietTraps&) = delete;

  // Errors trapped while this guard stood.
  int Trapped() const { return trapped_; }

 private:
  friend void ShowTrapText(const std::string& text, int style);
  QuietTraps* outer_;
  int trapped_ = 0;
};

// The messages a window has shown: while a ToldOnce over them stands, a message the window
// showed already is written to standard error, not shown again, so that a window drawn again
// repeats none of its boxes. The window empties the set when it takes another drawing.
using ToldMessages = std::set<std::string>;
class ToldOnce {
 public:
  explicit ToldOnce(ToldMessages& told);
  ~ToldOnce();
  ToldOnce(const ToldOnce&) = delete;
  ToldOnce& operator=(const ToldOnce&) = delete;

  // False when the window showed the text already; else it counts as shown from now on.
  bool First(const std::string& text) { return told_.insert(text).second; }

 private:
  ToldOnce* outer_;
  ToldMessages& told_;
};

// Shows a trapped error's text in a box with the style (dialogs' buttons and icon), unless a
// batch holds it back, a preview's guard stands or the window showed it already.
void ShowTrapText(const std::string& text, int style = 0);

// Runs body; on any error shows "Object:Procedure: description" and returns fallback.
template <class R, class F>
R Trap(std::string_view object, std::string_view procedure, R fallback, F&& body) {
  try {
    return std::forward<F>(body)();
  } catch (const std::exception& e) {
    ShowTrap(object, procedure, e);
    return fallback;
  }
}

template <class F>
void TrapVoid(std::string_view object, std::string_view procedure, F&& body) {
  try {
    std::forward<F>(body)();
  } catch (const std::exception& e) {
    ShowTrap(object, procedure, e);
  }
}

// Runs body; on any error shows "Error Routine : description" and returns fallback.
template <class R, class F>
R TrapOld(std::string_view routine, R fallback, F&& body) {
  try {
    return std::forward<F>(body)();
  } catch (const std::exception& e) {
    ShowOldTrap(routine, e);
    return fallback;
  }
}

}  // namespace platform
