#pragma once
// Error traps of the procedures that face the user: the error is shown in a message box
// with the OK button and the procedure returns its default result.
#include <exception>
#include <functional>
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
  friend void ShowTrapText(const std::string& text);
  TrapBatch* outer_;
  int trapped_ = 0;
  int held_ = 0;
  std::function<void()> before_;
};

// Shows a trapped error's text in a box, unless a batch holds it back.
void ShowTrapText(const std::string& text);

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
