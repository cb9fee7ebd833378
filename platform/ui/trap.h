#pragma once
// Error traps of the procedures that face the user: the error is shown in a message box
// with the OK button and the procedure returns its default result.
#include <exception>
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
