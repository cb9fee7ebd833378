#pragma once
// The drawing targets' dimension members share this call of the builder: the pens and the
// construction points gathered into small values, so each target passes its arguments once.
#include <array>
#include <cstdint>
#include <string>

#include "draw/DimensionCodes.h"
#include "draw/DrawingTarget.h"
#include "kernel/Point.h"

namespace modDims {

// Entity id, layer and pens handed to the builder.
struct DimPens {
  std::int32_t lngEntID;
  std::int16_t intLayer;
  std::int16_t intDimLineCol;
  std::int16_t intDimTextCol;
};

// The extents the builder writes in final mode.
struct DimExtents {
  double& l;
  double& r;
  double& b;
  double& t;
};

using DimText = const std::string&;

void Linear(DrawingTarget& target, DimDrawMode mode, const DimPens& k, double sx, double sy, double ex, double ey,
            double dx, double dy, double angle, bool show1, bool show2, double off, double ext, double termLen,
            double textOff, double textHgt, DimText font, double round, std::int32_t termType, DimText prefix,
            DimText over, DimText suffix, bool first, bool second, bool text, DimExtents e,
            std::array<Point, 11>& p);

void Radial(DrawingTarget& target, DimDrawMode mode, const DimPens& k, double cx, double cy, double sx, double sy,
            double ex, double ey, double dx, double dy, double off, double ext, double termLen, double textOff,
            double textHgt, DimText font, double round, std::int32_t termType, DimText prefix, DimText over,
            DimText suffix, DimExtents e, std::array<Point, 8>& p);

void Diameter(DrawingTarget& target, DimDrawMode mode, const DimPens& k, double cx, double cy, double sx, double sy,
              double dx, double dy, double ext, double termLen, double textOff, double textHgt, DimText font,
              double round, std::int32_t termType, DimText prefix, DimText over, DimText suffix, DimExtents e,
              std::array<Point, 10>& p);

void Angular(DrawingTarget& target, DimDrawMode mode, const DimPens& k, double cx, double cy, double sx, double sy,
             double ex, double ey, double dx, double dy, bool show1, bool show2, double off, double ext,
             double termLen, double textOff, double textHgt, DimText font, double round, std::int32_t termType,
             DimText prefix, DimText over, DimText suffix, DimExtents e, std::array<Point, 12>& p);

}  // namespace modDims
