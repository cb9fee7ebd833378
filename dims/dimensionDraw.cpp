/*
 * Forwards the grouped pens, points and extents of each dimension kind to its builder, spelling
 * them out as the builder's long positional argument list. The wrappers compute and check nothing,
 * so an error raised in a builder passes straight through. The order of arguments is what must be
 * kept: neighbours often share a type, so a swapped pair still compiles. Array slots count from
 * zero, so p[0] receives the builder's varP1.
 */
#include "dims/dimensionDraw.h"

#include "dims/modDims.h"

namespace modDims {

// The flags first, second and text land in the builder's blnDrawFirstArrow, blnDrawSecondArrow and
// blnDrawText; p[10] receives the caption point.
void Linear(DrawingTarget& target, DimDrawMode mode, const DimPens& k, double sx, double sy, double ex, double ey,
            double dx, double dy, double angle, bool show1, bool show2, double off, double ext, double termLen,
            double textOff, double textHgt, DimText font, double round, std::int32_t termType, DimText prefix,
            DimText over, DimText suffix, bool first, bool second, bool text, DimExtents e,
            std::array<Point, 11>& p) {
  // The line colour goes before the layer, although DimPens declares the layer first; both are
  // 16-bit integers.
  DrawLinearDim(target, mode, k.lngEntID, k.intDimLineCol, k.intLayer, sx, sy, ex, ey, dx, dy, angle, show1, show2,
                p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], off, ext, termType, termLen,
                textOff, round, k.intDimTextCol, font, textHgt, prefix, over, suffix, first, second, text, e.l, e.r,
                e.b, e.t);
}

// DimExtents holds references, so the copy taken by value still lets the builder write the
// caller's own extents.
void Radial(DrawingTarget& target, DimDrawMode mode, const DimPens& k, double cx, double cy, double sx, double sy,
            double ex, double ey, double dx, double dy, double off, double ext, double termLen, double textOff,
            double textHgt, DimText font, double round, std::int32_t termType, DimText prefix, DimText over,
            DimText suffix, DimExtents e, std::array<Point, 8>& p) {
  DrawRadialDim(target, mode, k.lngEntID, k.intDimLineCol, k.intLayer, cx, cy, sx, sy, ex, ey, dx, dy, p[0], p[1],
                p[2], p[3], p[4], p[5], p[6], p[7], off, ext, termType, termLen, textOff, round, k.intDimTextCol, font,
                textHgt, prefix, over, suffix, e.l, e.r, e.b, e.t);
}

// There is no gap parameter because the diameter builder takes no dblDimOff, so ext directly
// follows the points.
void Diameter(DrawingTarget& target, DimDrawMode mode, const DimPens& k, double cx, double cy, double sx, double sy,
              double dx, double dy, double ext, double termLen, double textOff, double textHgt, DimText font,
              double round, std::int32_t termType, DimText prefix, DimText over, DimText suffix, DimExtents e,
              std::array<Point, 10>& p) {
  DrawDiameterDim(target, mode, k.lngEntID, k.intDimLineCol, k.intLayer, cx, cy, sx, sy, dx, dy, p[0], p[1], p[2],
                  p[3], p[4], p[5], p[6], p[7], p[8], p[9], ext, termType, termLen, textOff, round, k.intDimTextCol,
                  font, textHgt, prefix, over, suffix, e.l, e.r, e.b, e.t);
}

// Unlike Linear, this has no switches for terminators or caption, only show1 and show2 for the
// extension lines.
void Angular(DrawingTarget& target, DimDrawMode mode, const DimPens& k, double cx, double cy, double sx, double sy,
             double ex, double ey, double dx, double dy, bool show1, bool show2, double off, double ext,
             double termLen, double textOff, double textHgt, DimText font, double round, std::int32_t termType,
             DimText prefix, DimText over, DimText suffix, DimExtents e, std::array<Point, 12>& p) {
  DrawAngularDim(target, mode, k.lngEntID, k.intDimLineCol, k.intLayer, cx, cy, sx, sy, ex, ey, dx, dy, show1, show2,
                 p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], off, ext, termType,
                 termLen, textOff, round, k.intDimTextCol, font, textHgt, prefix, over, suffix, e.l, e.r, e.b, e.t);
}

}  // namespace modDims
