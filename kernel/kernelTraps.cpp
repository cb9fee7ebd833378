/*
 * Keeps a chain of guards for each thread, so that a trapped error goes to the innermost guard and
 * reaches the platform's message only when no guard is active.
 */
#include "kernel/kernelTraps.h"

#include <cmath>

#include "platform/ui/trap.h"

namespace modCalcs {

namespace {
thread_local NestedTraps* innermost = nullptr;
}  // namespace

NestedTraps::NestedTraps() : outer_(innermost) { innermost = this; }

// Guards must end in the reverse order of their creation, because each puts back the one it found.
NestedTraps::~NestedTraps() { innermost = outer_; }

bool NestedTraps::KeepCurrent() {
  if (innermost == nullptr) return false;
  // Later errors are dropped but still count as kept, so they show no message either.
  if (!innermost->first_) innermost->first_ = std::current_exception();
  return true;
}

void ShowOldTrap(std::string_view routine, const std::exception& e) {
  if (!NestedTraps::KeepCurrent()) platform::ShowOldTrap(routine, e);
}

void ShowTrap(std::string_view object, std::string_view procedure, const std::exception& e) {
  if (!NestedTraps::KeepCurrent()) platform::ShowTrap(object, procedure, e);
}

bool AllFinite(std::initializer_list<const Point*> points, std::initializer_list<double> numbers) {
  for (const Point* p : points)
    for (double v : *p)
      if (!std::isfinite(v)) return false;
  for (double v : numbers)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace modCalcs
