#pragma once
// Ellipses with an axis of no length, as the print and metafile targets get them: centre,
// start, end, axis point, minor-axis point (x, y each).

namespace outputtest {

inline constexpr double kFlatEllipses[][10] = {
    {40, 60, 70, 60, 70, 60, 70, 60, 55, 60},  // the minor point on the axis
    {40, 60, 40, 60, 40, 60, 70, 60, 40, 60},  // ... on the centre
    {40, 60, 40, 60, 40, 60, 40, 60, 40, 60},  // everything in one place
    {40, 60, 45, 60, 45, 60, 40, 60, 40, 70},  // the axis point on the centre
    {20, 30, 30, 31, 10, 29, 40, 40, 30, 35},  // an arc, the minor point on a sloping axis
};

}  // namespace outputtest
