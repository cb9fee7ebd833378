// clsDrgEntity drawing onto the output targets (the print control and the metafile
// control): one routine on the drawing protocol, with the two methods as its twins.
#include "draw/DrawingTarget.h"
#include "kernel/modCalcs.h"
#include "entitydraw/clsDrgEntity_draw.h"
#include "platform/ui/trap.h"

namespace entityDraw {
namespace {

// Sends an entity to a print or metafile target, without the snaps and grips of the canvas
// drawing. Both public methods enter DrawOutput at depth 0, which sets a trap under the method's
// name and runs DrawBody. DrawBody picks the target call by entity type, passing texts to
// DrawTextLines and whatever it does not list to DrawDimensionOutput. A symbol leads back into
// DrawOutput for each sub-entity, with a shifted transform and a depth one greater. The extents
// arguments are filled from local copies, so the entity's own extents are not exposed to the
// target.
constexpr int32_t kOtherID = 1;
constexpr int16_t kArrowTextPen = 7;

// The extents handed on: copies of the entity's, which no output target writes.
struct Extents {
  explicit Extents(const clsDrgEntity& e)
      : l(e.dblLeftExtent), r(e.dblRightExtent), b(e.dblBottomExtent), t(e.dblTopExtent) {}
  double l, r, b, t;
};

// Declared ahead because DrawBody and DrawOutput call each other for symbols.
void DrawOutput(DrawingTarget& target, clsDrgEntity& e, const Transform& t, const char* method, int depth);

void DrawTextLines(DrawingTarget& target, clsDrgEntity& e, const Transform& t) {
  if (e.strText.empty()) return;
  const TextValues v = TextValuesOf(e, t.scale);
  // Lives outside the lambda, so the lines of one text share this single copy.
  Extents x(e);
  ForEachTextLine(e, t.P(e.dblP1X, e.dblP1Y), t.scale, [&](const Point& at, const std::string& caption) {
    target.DrawText(kOtherID, e.intColour, 0, at[0], at[1], v.font, v.size, v.weight, v.italic, v.width,
                    e.dblRotation, e.intHorJust, e.intVerJust, caption, x.l, x.r, x.b, x.t);
  });
}

void DrawDimensionOutput(DrawingTarget& target, clsDrgEntity& e, const Transform& t) {
  const int32_t type = e.intEntityType;
  const bool arrow = type == entLeaderArrow || type == entDoubleArrow;
  // Arrows, radial and diameter dimensions go out under their own drawn ID; linear and angular
  // dimensions use the common one.
  const int32_t id = arrow || type == entRadialDim || type == entDiameterDim ? e.lngDrawnID : kOtherID;
  const int16_t textPen = arrow ? kArrowTextPen : e.intDimTextCol;
  const DimArgs d = DimArgsOf(e, t);
  // References into d, which therefore has to stay in scope until the target call is done.
  const Point &c = d.p[0], &s = d.p[1], &en = d.p[2];
  Extents x(e);
  switch (type) {
    case entLinearDim:
    case entLeaderArrow:
    case entDoubleArrow:
      target.DrawLinearDimension(id, 0, c[0], c[1], s[0], s[1], d.dim[0], d.dim[1], d.angle, d.show1, d.show2, d.off,
                                 d.ext, d.termLen, d.textOff, d.textHeight, textPen, e.intColour, d.font, d.round,
                                 d.termType, d.prefix, d.override, d.suffix, d.firstArrow, d.secondArrow, d.text, x.l,
                                 x.r, x.b, x.t);
      return;
    case entRadialDim:
      target.DrawRadialDimension(id, 0, c[0], c[1], s[0], s[1], en[0], en[1], d.dim[0], d.dim[1], d.off, d.ext,
                                 d.termLen, d.textOff, d.textHeight, textPen, e.intColour, d.font, d.round, d.termType,
                                 d.prefix, d.override, d.suffix, x.l, x.r, x.b, x.t);
      return;
    case entAngularDim:
      target.DrawAngularDimension(id, 0, c[0], c[1], s[0], s[1], en[0], en[1], d.dim[0], d.dim[1], d.show1, d.show2,
                                  d.off, d.ext, d.termLen, d.textOff, d.textHeight, textPen, e.intColour, d.font,
                                  d.round, d.termType, d.prefix, d.override, d.suffix, x.l, x.r, x.b, x.t);
      return;
    case entDiameterDim:
      target.DrawDiameterDimension(id, 0, c[0], c[1], s[0], s[1], d.dim[0], d.dim[1], d.ext, d.termLen, d.textOff,
                                   d.textHeight, textPen, e.intColour, d.font, d.round, d.termType, d.prefix,
                                   d.override, d.suffix, x.l, x.r, x.b, x.t);
      return;
    // Reached by any type that DrawBody does not list and that is no dimension or arrow either;
    // nothing is drawn for it.
    default: return;
  }
}

void DrawBody(DrawingTarget& target, clsDrgEntity& e, const Transform& t, const char* method, int depth) {
  Extents x(e);
  switch (e.intEntityType) {
    case entArc:
    case entCircle: {
      // A circle goes as the arc from its point round to the same point.
      const Point end = e.intEntityType == entCircle ? t.P(e.dblP2X, e.dblP2Y) : t.P(e.dblP3X, e.dblP3Y);
      target.DrawArc(kOtherID, e.intColour, e.intLineStyle, 0, t.X(e.dblP1X), t.Y(e.dblP1Y), t.X(e.dblP2X),
                     t.Y(e.dblP2Y), end[0], end[1], x.l, x.r, x.b, x.t);
      return;
    }
    case entLine:
      target.DrawLine(kOtherID, e.intColour, e.intLineStyle, 0, t.X(e.dblP1X), t.Y(e.dblP1Y), t.X(e.dblP2X),
                      t.Y(e.dblP2Y), x.l, x.r, x.b, x.t);
      return;
    case entRectangle: {
      // The first corner is repeated at the end so that i + 1 needs no wrap: the last edge, i = 3,
      // runs from (P1X, P2Y) back to P1.
      const double cx[5] = {e.dblP1X, e.dblP2X, e.dblP2X, e.dblP1X, e.dblP1X};
      const double cy[5] = {e.dblP1Y, e.dblP1Y, e.dblP2Y, e.dblP2Y, e.dblP1Y};
      for (int i = 0; i < 4; ++i)
        target.DrawLine(kOtherID, e.intColour, e.intLineStyle, 0, t.X(cx[i]), t.Y(cy[i]), t.X(cx[i + 1]),
                        t.Y(cy[i + 1]), x.l, x.r, x.b, x.t);
      return;
    }
    case entEllipse:
      target.DrawEllipse(kOtherID, e.intColour, e.intLineStyle, 0, t.X(e.dblP1X), t.Y(e.dblP1Y), t.X(e.dblP2X),
                         t.Y(e.dblP2Y), t.X(e.dblP3X), t.Y(e.dblP3Y), t.X(e.dblP4X), t.Y(e.dblP4Y), t.X(e.dblP5X),
                         t.Y(e.dblP5Y), x.l, x.r, x.b, x.t);
      return;
    case entImage: {
      // P1 and P2 may be any two opposite corners, while the target takes the low corner and a
      // size. P1 at (8, 1) and P2 at (2, 5) with scale 2 give the corner (2, 1), put through t,
      // and a size of 12 by 8. The size takes the scale alone, because an offset cancels out of a
      // difference.
      const double xmin = modCalcs::ArrayMin({e.dblP1X, e.dblP2X}), xmax = modCalcs::ArrayMax({e.dblP1X, e.dblP2X});
      const double ymin = modCalcs::ArrayMin({e.dblP1Y, e.dblP2Y}), ymax = modCalcs::ArrayMax({e.dblP1Y, e.dblP2Y});
      target.DrawImage(kOtherID, 0, t.X(xmin), t.Y(ymin), (xmax - xmin) * t.scale, (ymax - ymin) * t.scale,
                       PicturePathOf(e));
      return;
    }
    case entSymbol: {
      // Checked before going down a level, since symbols may contain symbols and the recursion has
      // no other bound here.
      CheckSymbolDepth(depth);
      // The insertion point is added to the offset unscaled and the scale is passed on as it is,
      // so nested symbols add up: an x offset of 100, a symbol at 20 and another inside it at 5
      // give 125 for the innermost parts.
      const Transform inner{t.xOff + e.dblP1X, t.yOff + e.dblP1Y, t.scale};
      // Goes through DrawOutput and not DrawBody, so that every sub-entity has a trap of its own.
      for (const EntityRef& sub : e.colSubEntities) DrawOutput(target, *sub, inner, method, depth + 1);
      return;
    }
    case entText: return DrawTextLines(target, e, t);
    default: return DrawDimensionOutput(target, e, t);
  }
}

void DrawOutput(DrawingTarget& target, clsDrgEntity& e, const Transform& t, const char* method, int depth) {
  // The name serves the trap alone; it has no influence on what is drawn.
  platform::TrapVoid("clsDrgEntity", method, [&] { DrawBody(target, e, t, method, depth); });
}

}  // namespace
}  // namespace entityDraw

// Differs from DrawMeClipboardWMF only in the name given to the trap, so a change to the drawing
// itself belongs in DrawBody, where both receive it.
void clsDrgEntity::DrawMePrinting(DrawingTarget& picDrawing, double dblXOff, double dblYOff, double dblScale) {
  entityDraw::DrawOutput(picDrawing, *this, {dblXOff, dblYOff, dblScale}, "DrawMePrinting", 0);
}

void clsDrgEntity::DrawMeClipboardWMF(DrawingTarget& picDrawing, double dblXOff, double dblYOff, double dblScale) {
  entityDraw::DrawOutput(picDrawing, *this, {dblXOff, dblYOff, dblScale}, "DrawMeClipboardWMF", 0);
}
