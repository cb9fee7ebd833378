#pragma once
// modCalcs: closed-form real roots of quadratics, cubics and quartics, the real cube root
// and a guarded arctangent. Coefficients come highest power first; roots go into the slots.
// A leading coefficient that is zero, or lost in rounding against the other coefficients,
// makes a solver solve the lower degree instead.
#include <cstdint>

namespace modCalcs {

// True with both roots (a double root twice), false with the slots untouched.
bool SolveQuadratic(double a, double b, double c, double& x1, double& x2);
// Count of distinct roots, 0 to 2.
int16_t SolveQuadraticMonic(double a, double b, double c, double& x1, double& x2);
// Real cube root with the sign of x. Traps: "modCalcs:QelCubeRoot: ", 0.
double QelCubeRoot(double x);
// Count of distinct roots, unsorted.
int16_t SolveCubic(double a, double b, double c, double d, double& x1, double& x2, double& x3);
// Count of roots, unsorted; slots past the count are scratch.
int16_t SolveQuartic(double a, double b, double c, double d, double e, double& x1, double& x2,
                     double& x3, double& x4);
// atan(num / den) in (-π/2, π/2) with guarded cases: π for a nearly zero num over den < 0.
double ArcTanSafe(double num, double den);

}  // namespace modCalcs
