// clsDrgEntity previews: the outline alone, into the canvas's dynamic or cursor-dynamic
// list. The two differ only in the canvas members they call, so one walk serves both.
#include "canvas/ctlDrawing.h"
#include "kernel/modCalcs.h"
#include "entitydraw/clsDrgEntity_draw.h"
#include "platform/ui/trap.h"

namespace entityDraw {

namespace {

// The canvas members of one rubber-band list, and the procedure named by its trap.
struct PreviewMembers {
  const char* procedure;
  // The types are taken from the DrawDynamic members, so each DrawCursorDynamic twin must have
  // exactly the same signature or kCursorDynamic will not compile. Overloading one of the named
  // members would break the decltype as well.
  decltype(&ctlDrawing::DrawDynamicLine) line;
  decltype(&ctlDrawing::DrawDynamicArc) arc;
  decltype(&ctlDrawing::DrawDynamicEllipse) ellipse;
  decltype(&ctlDrawing::DrawDynamicText) text;
  decltype(&ctlDrawing::DrawDynamicLinearDimension) linear;
  decltype(&ctlDrawing::DrawDynamicRadialDimension) radial;
  decltype(&ctlDrawing::DrawDynamicAngularDimension) angular;
  decltype(&ctlDrawing::DrawDynamicDiameterDimension) diameter;
};

// Filled by position. The compiler catches a misplaced entry only where the signatures differ, so
// the order has to be kept by hand against PreviewMembers.
constexpr PreviewMembers kDynamic{"DrawMeDynamic",
                                  &ctlDrawing::DrawDynamicLine,
                                  &ctlDrawing::DrawDynamicArc,
                                  &ctlDrawing::DrawDynamicEllipse,
                                  &ctlDrawing::DrawDynamicText,
                                  &ctlDrawing::DrawDynamicLinearDimension,
                                  &ctlDrawing::DrawDynamicRadialDimension,
                                  &ctlDrawing::DrawDynamicAngularDimension,
                                  &ctlDrawing::DrawDynamicDiameterDimension};

constexpr PreviewMembers kCursorDynamic{"DrawMeCursorDynamic",
                                        &ctlDrawing::DrawCursorDynamicLine,
                                        &ctlDrawing::DrawCursorDynamicArc,
                                        &ctlDrawing::DrawCursorDynamicEllipse,
                                        &ctlDrawing::DrawCursorDynamicText,
                                        &ctlDrawing::DrawCursorDynamicLinearDimension,
                                        &ctlDrawing::DrawCursorDynamicRadialDimension,
                                        &ctlDrawing::DrawCursorDynamicAngularDimension,
                                        &ctlDrawing::DrawCursorDynamicDiameterDimension};

// Draws four separate lines round two opposite corners given in entity coordinates; t is applied
// to each end as it is drawn.
void Box(ctlDrawing& cv, const PreviewMembers& m, const Transform& t, double x1, double y1, double x2, double y2) {
  const double x[4] = {x1, x2, x2, x1}, y[4] = {y1, y1, y2, y2};
  for (int i = 0; i < 4; ++i) {
    // After the last corner the index returns to 0, so the fourth line closes the box.
    const int j = (i + 1) % 4;
    (cv.*m.line)(t.X(x[i]), t.Y(y[i]), t.X(x[j]), t.Y(y[j]));
  }
}

// Takes the same DimArgs as the final drawing, so a preview has the same geometry and text. The
// preview members receive no ID, pen or extents.
void Dimension(ctlDrawing& cv, const PreviewMembers& m, const clsDrgEntity& e, const Transform& t) {
  const DimArgs d = DimArgsOf(e, t);
  const Point &c = d.p[0], &s = d.p[1], &en = d.p[2];
  switch (e.intEntityType) {
    case entRadialDim:
      return (cv.*m.radial)(c[0], c[1], s[0], s[1], en[0], en[1], d.dim[0], d.dim[1], d.off, d.ext, d.termLen,
                            d.textOff, d.textHeight, d.font, d.round, d.termType, d.prefix, d.override, d.suffix);
    case entAngularDim:
      return (cv.*m.angular)(c[0], c[1], s[0], s[1], en[0], en[1], d.dim[0], d.dim[1], d.show1, d.show2, d.off,
                             d.ext, d.termLen, d.textOff, d.textHeight, d.font, d.round, d.termType, d.prefix,
                             d.override, d.suffix);
    case entDiameterDim:
      return (cv.*m.diameter)(c[0], c[1], s[0], s[1], d.dim[0], d.dim[1], d.ext, d.termLen, d.textOff,
                              d.textHeight, d.font, d.round, d.termType, d.prefix, d.override, d.suffix);
    default:  // linear dimension and arrows
      // Arrows need no branch of their own: DimArgsOf has already turned off their text and
      // leaders and set which terminators show. The outer brackets are needed because a call binds
      // tighter than the .* operator.
      return (cv.*m.linear)(c[0], c[1], s[0], s[1], d.dim[0], d.dim[1], d.angle, d.show1, d.show2, d.off, d.ext,
                            d.termLen, d.textOff, d.textHeight, d.font, d.round, d.termType, d.prefix, d.override,
                            d.suffix, d.firstArrow, d.secondArrow, d.text);
  }
}

// Walks one entity, and for a symbol its sub-entities, calling the list's members through m.
// Neither snaps nor grips are set and no extents are written back.
void Preview(ctlDrawing& cv, const PreviewMembers& m, clsDrgEntity& e, const Transform& t, int depth) {
  // The returns inside the lambda must all agree on void, so a canvas member that returned a value
  // could not be called in this form.
  platform::TrapVoid("clsDrgEntity", m.procedure, [&] {
    switch (e.intEntityType) {
      case entArc:
        return (cv.*m.arc)(t.X(e.dblP1X), t.Y(e.dblP1Y), t.X(e.dblP2X), t.Y(e.dblP2Y), t.X(e.dblP3X), t.Y(e.dblP3Y));
      case entCircle:
        // P2 is passed as both start and end, which makes the arc a full circle.
        return (cv.*m.arc)(t.X(e.dblP1X), t.Y(e.dblP1Y), t.X(e.dblP2X), t.Y(e.dblP2Y), t.X(e.dblP2X), t.Y(e.dblP2Y));
      case entLine: return (cv.*m.line)(t.X(e.dblP1X), t.Y(e.dblP1Y), t.X(e.dblP2X), t.Y(e.dblP2Y));
      case entRectangle: return Box(cv, m, t, e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y);
      case entEllipse:
        return (cv.*m.ellipse)(t.X(e.dblP1X), t.Y(e.dblP1Y), t.X(e.dblP2X), t.Y(e.dblP2Y), t.X(e.dblP3X),
                               t.Y(e.dblP3Y), t.X(e.dblP4X), t.Y(e.dblP4Y), t.X(e.dblP5X), t.Y(e.dblP5Y));
      case entImage:
        // Only the frame of the picture is previewed, so its file is not needed. The corners are
        // sorted first: P1 at (8, 1) and P2 at (2, 5) become the box from (2, 1) to (8, 5).
        return Box(cv, m, t, modCalcs::ArrayMin({e.dblP1X, e.dblP2X}), modCalcs::ArrayMin({e.dblP1Y, e.dblP2Y}),
                   modCalcs::ArrayMax({e.dblP1X, e.dblP2X}), modCalcs::ArrayMax({e.dblP1Y, e.dblP2Y}));
      case entSymbol: {
        // Stands before the loop so that the depth is checked at each level before any sub-entity
        // is visited.
        CheckSymbolDepth(depth);
        // Sub-entities are stored relative to the insertion point, so that point joins the offset
        // while the scale stays the same. With an x offset of 10 and P1X of 4, the parts are drawn
        // with an offset of 14.
        const Transform inner{t.xOff + e.dblP1X, t.yOff + e.dblP1Y, t.scale};
        // Calls Preview itself, so each sub-entity gets its own trap and stays in the same
        // rubber-band list, as m is handed on.
        for (const EntityRef& sub : e.colSubEntities) Preview(cv, m, *sub, inner, depth + 1);
        return;
      }
      case entText: {
        if (e.strText.empty()) return;
        const TextValues v = TextValuesOf(e, t.scale);
        // Both the starting point and the line walk take the scale, as the font values above do,
        // so lines keep their spacing relative to the text size.
        ForEachTextLine(e, t.P(e.dblP1X, e.dblP1Y), t.scale, [&](const Point& at, const std::string& caption) {
          (cv.*m.text)(at[0], at[1], v.font, v.size, v.weight, v.italic, v.width, e.dblRotation, e.intHorJust,
                       e.intVerJust, caption);
        });
        return;
      }
      // These types are listed by name because Dimension treats whatever it does not recognise as
      // linear; sending the default there would preview unknown types as linear dimensions.
      case entLinearDim:
      case entRadialDim:
      case entAngularDim:
      case entLeaderArrow:
      case entDoubleArrow:
      case entDiameterDim: return Dimension(cv, m, e, t);
      default: return;  // no other type is previewed
    }
  });
}

}  // namespace

}  // namespace entityDraw

// This and DrawMeDynamic choose the member table and start at depth 0; the walk is otherwise the
// same, so a new entity type needs adding only in Preview.
void clsDrgEntity::DrawMeCursorDynamic(ctlDrawing& picDrawing, double dblXOff, double dblYOff, double dblScale) {
  entityDraw::Preview(picDrawing, entityDraw::kCursorDynamic, *this, {dblXOff, dblYOff, dblScale}, 0);
}

void clsDrgEntity::DrawMeDynamic(ctlDrawing& picDrawing, double dblXOff, double dblYOff, double dblScale) {
  entityDraw::Preview(picDrawing, entityDraw::kDynamic, *this, {dblXOff, dblYOff, dblScale}, 0);
}
