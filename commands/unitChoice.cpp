/*
 * Derives the units dialog's precision list and its starting choice from a unit's family, and
 * reads or swaps modMisc's unit settings. An entry's index in the list is the precision itself, so
 * the order of the entries matters. The settings are shared globals: CurrentUnitSettings copies
 * them out, while ScopedUnits overwrites three of them for its lifetime and leaves the cursor
 * roundings alone.
 */
#include "commands/unitChoice.h"

#include "kernel/modMisc.h"

namespace unitchoice {
namespace {
constexpr const char* kInchMark = "\"";
}  // namespace

Family FamilyOf(int unit) {
  if (unit == 4 || unit == 6) return Family::FractionalInch;
  if (unit == 3 || unit == 5) return Family::DecimalInch;
  return Family::Metric;
}

std::vector<std::string> PrecisionEntries(Family family) {
  std::vector<std::string> entries;
  for (int n = 0; n <= 8; ++n) {
    std::string entry;
    if (family == Family::FractionalInch) {
      // n = 4 gives 1/16 and n = 8 gives 1/256.
      entry = n == 0 ? "1" : "1/" + std::to_string(1 << n);
    } else {
      // n = 3 puts two zeros before the 1, giving 0.001.
      entry = n == 0 ? "1" : "0." + std::string(n - 1, '0') + "1";
    }
    if (family != Family::Metric) entry += kInchMark;
    entries.push_back(entry);
  }
  return entries;
}

int RebuildPrecision(Family family) { return family == Family::FractionalInch ? 4 : 2; }

std::string RebuildIncrement(Family family) { return PrecisionEntries(family)[RebuildPrecision(family)]; }

UnitSettings CurrentUnitSettings() {
  return {modMisc::DrawingUnit, modMisc::MinLinearPrecision, modMisc::MinAngularPrecision, modMisc::CursorRoundingLin,
          modMisc::CursorRoundingAng};
}

ScopedUnits::ScopedUnits(int32_t unit, int16_t linearPrecision, int16_t angularPrecision)
    : unit_(modMisc::DrawingUnit), linear_(modMisc::MinLinearPrecision), angular_(modMisc::MinAngularPrecision) {
  modMisc::DrawingUnit = unit;
  modMisc::MinLinearPrecision = linearPrecision;
  modMisc::MinAngularPrecision = angularPrecision;
}

// Runs when an exception unwinds too; nested scopes must end in reverse order, since each restores
// what it found.
ScopedUnits::~ScopedUnits() {
  modMisc::DrawingUnit = unit_;
  modMisc::MinLinearPrecision = linear_;
  modMisc::MinAngularPrecision = angular_;
}

}  // namespace unitchoice
