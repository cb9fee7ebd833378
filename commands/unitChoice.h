#pragma once
// What the units dialog knows of the unit families, and the unit settings it is filled
// from and gives back.
#include <cstdint>
#include <string>
#include <vector>

namespace unitchoice {

enum class Family { Metric, DecimalInch, FractionalInch };

// 0..2 metric, 3 and 5 decimal inch, 4 and 6 fractional inch.
Family FamilyOf(int unit);
// The nine precision entries of a family, index = precision.
std::vector<std::string> PrecisionEntries(Family family);
// The precision selected and the increment text written when the list is rebuilt.
int RebuildPrecision(Family family);
std::string RebuildIncrement(Family family);

// The unit settings (modMisc's) as the units dialog shows them.
struct UnitSettings {
  int32_t DrawingUnit = 0;
  int16_t MinLinearPrecision = 2;
  int16_t MinAngularPrecision = 1;
  double CursorRoundingLin = 1.0;  // display units
  double CursorRoundingAng = 1.0;  // degrees
};
UnitSettings CurrentUnitSettings();

// Sets modMisc's unit and precisions for a while (the formatters and readers use them) and
// puts the old ones back.
class ScopedUnits {
 public:
  ScopedUnits(int32_t unit, int16_t linearPrecision, int16_t angularPrecision);
  ~ScopedUnits();
  ScopedUnits(const ScopedUnits&) = delete;
  ScopedUnits& operator=(const ScopedUnits&) = delete;

 private:
  int32_t unit_;
  int16_t linear_, angular_;
};

}  // namespace unitchoice
