#pragma once
// Error traps of the geometry routines. A routine that answers for everything it calls runs
// it under a NestedTraps guard: the traps beneath then show nothing and keep the first error
// for the routine, which reports it once. So one call shows at most one message, its own.
#include <exception>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "kernel/Point.h"

namespace modCalcs {

class NestedTraps {
 public:
  NestedTraps();
  ~NestedTraps();
  NestedTraps(const NestedTraps&) = delete;
  NestedTraps& operator=(const NestedTraps&) = delete;

  bool Failed() const { return first_ != nullptr; }
  // Raises the first error trapped beneath since the guard began, if any.
  void RaiseFirst() const {
    if (first_) std::rethrow_exception(first_);
  }
  // Called inside a handler: keeps the error being handled for the innermost guard of this
  // thread; false when no guard is active.
  static bool KeepCurrent();

 private:
  NestedTraps* outer_;
  std::exception_ptr first_;
};

// The message of a trapped error ("Error Routine : ..." / "Object:Procedure: ..."), or the
// error kept for the guarding routine.
void ShowOldTrap(std::string_view routine, const std::exception& e);
void ShowTrap(std::string_view object, std::string_view procedure, const std::exception& e);

// Runs body with the traps of the routines it calls held: the first of their errors counts
// as body's own. Any error is handed to show and gives fallback.
template <class R, class F, class Show>
R Trapped(R fallback, F&& body, Show show) {
  try {
    NestedTraps nested;
    R result = std::forward<F>(body)();
    nested.RaiseFirst();
    return result;
  } catch (const std::exception& e) {
    show(e);
    return fallback;
  }
}

// As platform::TrapOld, holding the traps beneath: one call shows at most this one message
// (kept instead while an outer guard is active).
template <class R, class F>
R TrapOld(std::string_view routine, R fallback, F&& body) {
  return Trapped(fallback, std::forward<F>(body), [&](const std::exception& e) { ShowOldTrap(routine, e); });
}

// As platform::Trap, holding the traps beneath likewise.
template <class R, class F>
R Trap(std::string_view object, std::string_view procedure, R fallback, F&& body) {
  return Trapped(fallback, std::forward<F>(body), [&](const std::exception& e) { ShowTrap(object, procedure, e); });
}

// Every coordinate of the points (x, y and z) and every number is finite. The geometry
// routines check their inputs with it once, on entry: input that is no number fails there,
// quietly, instead of in every step.
bool AllFinite(std::initializer_list<const Point*> points, std::initializer_list<double> numbers = {});

}  // namespace modCalcs
