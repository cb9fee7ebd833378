#pragma once
// Shared pieces of the intersection snap routines (circles, arcs and ellipses).
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "kernel/Point.h"
#include "kernel/kernelTraps.h"

namespace modCalcs {

// The point's direction from the centre lies inside the sweep from s to e, or the arc is
// whole (start and end nearly coincide). Serves circular and elliptic arcs alike.
bool OnArc(const Point& c, const Point& s, const Point& e, const Point& p);

// Runs a snap body that sets its result as it goes. Inputs that are not finite give false
// quietly. The traps beneath are held: an error, theirs or the body's, is shown once as
// "modCalcs:<name>: ..." and what was set before it stays.
template <class F>
bool SnapTrap(std::string_view name, std::initializer_list<const Point*> inputs, F&& body) {
  bool result = false;
  if (!AllFinite(inputs)) return result;
  try {
    NestedTraps held;
    body(result, held);
    held.RaiseFirst();
  } catch (const std::exception& e) {
    ShowTrap("modCalcs", name, e);
  }
  return result;
}

using SnapCandidate = std::pair<const Point*, bool*>;

// Flags each of the first n candidates that passes the test, and the result with it. An
// error held during a test ends the flagging before that candidate's flag.
template <class Test>
void FlagCandidates(int32_t n, std::initializer_list<SnapCandidate> candidates, bool& result,
                    const NestedTraps& held, Test passes) {
  for (const SnapCandidate& cand : candidates) {
    if (n-- <= 0) break;
    bool passed = passes(*cand.first);
    held.RaiseFirst();
    if (passed) result = *cand.second = true;
  }
}

}  // namespace modCalcs
