// ctlDrawing: text as stroked glyph outlines, one line per call.
#include "canvas/ctlDrawing.h"
#include "canvas/canvasMapping.h"
#include "canvas/ctlDrawingDraw.h"
#include "kernel/modCalcs.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {

// Lays out captions as glyph outlines and records their contours into display lists, or only
// measures them. The public members pack their font arguments with Placement, and the drawing ones
// pass it to RecordText with the list they write to. The main list gets a pen with colour, entity
// and layer; the two rubber-band lists get none. Layout and list coordinates go into target_.text,
// one buffer shared by all these calls, so an outline is valid only until the next text is laid
// out.
TextPlacement Placement(const std::string& face, double size, int32_t weight, uint8_t italic, double width,
                        double rotation, int16_t justX, int16_t justY) {
  return {face, size, weight, italic, width, rotation, justX, justY};
}

// The box of the first point and of the points of the contours that draw a line, about
// (x, y), as the text is drawn; the outline holds a point.
Extents OutlineBox(const TextOutline& t, double x, double y) {
  Extents box;
  // Starting from a real point avoids a box that wrongly includes 0, 0. That point counts even if
  // its contour has only one point.
  box.Start(x + t.x[0], y + t.y[0]);
  std::size_t at = 0;
  for (const std::int32_t count : t.counts) {
    if (count <= 0) continue;
    // Cut to the points that exist, in case the counts add up to more.
    const std::size_t end = std::min(t.x.size(), at + std::size_t(count));
    if (at >= end) break;
    // A contour of one point adds nothing but is still stepped over. With counts 1 and 3, point 0
    // starts the box and points 1 to 3 widen it.
    for (std::size_t k = at; end - at > 1 && k < end; ++k) box.Add(x + t.x[k], y + t.y[k]);
    at = end;
  }
  return box;
}

}  // namespace

// Records one caption, in world units scaled by dblListScale. A null pen sets neither colour nor
// entity, and a null box leaves the extents alone. When a caption is blank, refused by
// ReserveDisplay or without outline points, box keeps the values it came with.
void ctlDrawing::RecordText(IDisplayList* list, const ListPen* pen, double x, double y, const TextPlacement& p,
                            const std::string& caption, Extents* box) {
  if (BlankCaption(caption)) return;
  if (pen != nullptr) {
    Check(list->SetColor(pen->intColour));
    // Set before any line goes in, so that the contours below are recorded under this entity and
    // layer.
    SetListEntity(list, pen->lngEntID, pen->intLayer);
  }
  // Outlining a text takes memory in proportion to its length: refused before, not after.
  if (!ReserveDisplay(list, caption.size() * kTextBytesPerCharacter)) return;
  TextOutline& t = target_.text;
  LayoutText(target_.glyphs, p, caption, t);
  // A text without outline points draws nothing (never what an earlier text left).
  if (t.x.empty()) return;
  const std::size_t points = t.x.size();
  t.listX.resize(points);
  t.listY.resize(points);
  if (box != nullptr) {
    *box = OutlineBox(t, x, y);
    ModifyExtents(box->left, box->right, box->bottom, box->top);
  }
  // A text reaching past the lists' reach is left out whole, never recorded with its far
  // points at 0.
  const bool fitsX = ListValues(t.x.data(), points, x, v_.dblListScale, t.listX.data());
  const bool fitsY = ListValues(t.y.data(), points, y, v_.dblListScale, t.listY.data());
  if (!(fitsX && fitsY)) {
    ++beyondReach_;
    return;
  }
  const std::int32_t* lx = t.listX.data();
  const std::int32_t* ly = t.listY.data();
  // A contour goes to the list in one call where the list takes polylines.
  ListPolyline contour(list);
  std::size_t at = 0;
  for (const std::int32_t count : t.counts) {
    // Contours lie one after another in the same arrays: counts 4 and 3 use points 0 to 3 and 4 to
    // 6. A count of 0 or less takes no points and leaves the start where it is.
    if (count <= 0) continue;
    const std::size_t end = std::min(points, at + std::size_t(count));
    if (at >= end) break;
    contour.Draw(end - at, lx + at, ly + at);
    at = end;
  }
}

// Measures without recording: no list or extents are touched, but target_.text is overwritten.
// There is no trap here, so errors from the layout reach the caller.
std::optional<Extents> ctlDrawing::TextBox(double dblXPos, double dblYPos, const std::string& mFontName,
                                           double mFontSize, int32_t mFontWeight, uint8_t mFontItalic,
                                           double mFontWidth, double dblRotation, int16_t intJustX, int16_t intJustY,
                                           const std::string& mCaption) {
  if (BlankCaption(mCaption)) return std::nullopt;
  TextOutline& t = target_.text;
  LayoutText(target_.glyphs,
             Placement(mFontName, mFontSize, mFontWeight, mFontItalic, mFontWidth, dblRotation, intJustX, intJustY),
             mCaption, t);
  if (t.x.empty()) return std::nullopt;
  return OutlineBox(t, dblXPos, dblYPos);
}

void ctlDrawing::DrawText(int32_t lngEntID, int16_t intColour, int16_t intLayer, double dblXPos, double dblYPos,
                          const std::string& mFontName, double mFontSize, int32_t mFontWeight, uint8_t mFontItalic,
                          double mFontWidth, double dblRotation, int16_t intJustX, int16_t intJustY,
                          const std::string& mCaption, double& dblLeftExtent, double& dblRightExtent,
                          double& dblBottomExtent, double& dblTopExtent) {
  platform::TrapVoid(kCanvasObject, "DrawText", [&] {
    IDisplayList* list = lists_.objMainList.get();
    if (list == nullptr) return;
    const ListPen pen{lngEntID, intColour, intLayer};
    // Written only once the whole text is recorded.
    Extents box{dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent};
    RecordText(list, &pen, dblXPos, dblYPos,
               Placement(mFontName, mFontSize, mFontWeight, mFontItalic, mFontWidth, dblRotation, intJustX, intJustY),
               mCaption, &box);
    dblLeftExtent = box.left, dblRightExtent = box.right, dblBottomExtent = box.bottom, dblTopExtent = box.top;
  });
}

void ctlDrawing::DrawTextNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLayer, double dblXPos,
                                   double dblYPos, const std::string& mFontName, double mFontSize,
                                   int32_t mFontWeight, uint8_t mFontItalic, double mFontWidth, double dblRotation,
                                   int16_t intJustX, int16_t intJustY, const std::string& mCaption) {
  platform::TrapVoid(kCanvasObject, "DrawTextNoExtents", [&] {
    IDisplayList* list = lists_.objMainList.get();
    if (list == nullptr) return;
    const ListPen pen{lngEntID, intColour, intLayer};
    // Without a box RecordText does not call ModifyExtents, so this text does not widen the
    // drawing's extents.
    RecordText(list, &pen, dblXPos, dblYPos,
               Placement(mFontName, mFontSize, mFontWeight, mFontItalic, mFontWidth, dblRotation, intJustX, intJustY),
               mCaption, nullptr);
  });
}

// Goes to the dynamic list rather than the cursor's own. There is no pen, so the text takes
// whatever colour the list already has, and without a list nothing happens.
void ctlDrawing::DrawDynamicText(double dblXPos, double dblYPos, const std::string& mFontName, double mFontSize,
                                 int32_t mFontWeight, uint8_t mFontItalic, double mFontWidth, double dblRotation,
                                 int16_t intJustX, int16_t intJustY, const std::string& mCaption) {
  platform::TrapVoid(kCanvasObject, "DrawDynamicText", [&] {
    if (IDisplayList* list = RubberList(false))
      RecordText(list, nullptr, dblXPos, dblYPos,
                 Placement(mFontName, mFontSize, mFontWeight, mFontItalic, mFontWidth, dblRotation, intJustX,
                           intJustY),
                 mCaption, nullptr);
  });
}

void ctlDrawing::DrawCursorDynamicText(double dblXPos, double dblYPos, const std::string& mFontName,
                                       double mFontSize, int32_t mFontWeight, uint8_t mFontItalic, double mFontWidth,
                                       double dblRotation, int16_t intJustX, int16_t intJustY,
                                       const std::string& mCaption) {
  platform::TrapVoid(kCanvasObject, "DrawCursorDynamicText", [&] {
    if (IDisplayList* list = RubberList(true))
      RecordText(list, nullptr, dblXPos, dblYPos,
                 Placement(mFontName, mFontSize, mFontWeight, mFontItalic, mFontWidth, dblRotation, intJustX,
                           intJustY),
                 mCaption, nullptr);
  });
}

// Gives the corners of the caption's box from its advance width and font size, not from the
// outline as TextBox does.
void ctlDrawing::GetTextBoxPoints(double dblXPos, double dblYPos, const std::string& mFontName, double mFontSize,
                                  int32_t mFontWeight, uint8_t mFontItalic, double mFontWidth, double dblRotation,
                                  int16_t intJustX, int16_t intJustY, const std::string& mCaption, Point& varBL,
                                  Point& varBR, Point& varTL, Point& varTR) {
  platform::TrapVoid(kCanvasObject, "GetTextBoxPoints", [&] {
    const Point origin{dblXPos, dblYPos, 0};
    // Set first, so an empty caption leaves all four corners on the insertion point.
    varBL = varBR = varTL = varTR = origin;
    if (mCaption.empty()) return;
    const TextPlacement p =
        Placement(mFontName, mFontSize, mFontWeight, mFontItalic, mFontWidth, dblRotation, intJustX, intJustY);
    const double w = TextAdvance(target_.glyphs, p, mCaption, target_.text);
    // 1 centres the box on the insertion point, 2 puts its right or top edge there, and other
    // values its left or bottom edge. At (0, 0) with width 10, size 2, intJustX 1 and intJustY 2,
    // the bottom left is (-5, -2) and the top right (5, 0).
    const double dx = intJustX == 1 ? -w / 2 : intJustX == 2 ? -w : 0;
    const double dy = intJustY == 1 ? -mFontSize / 2 : intJustY == 2 ? -mFontSize : 0;
    const double x = dblXPos + dx, y = dblYPos + dy;
    varBL = {x, y, 0};
    varBR = {x + w, y, 0};
    varTL = {x, y + mFontSize, 0};
    varTR = {x + w, y + mFontSize, 0};
    // Unrotated corners stay exact, without the rounding of a trip through angle and distance.
    if (dblRotation == 0) return;
    // Each corner keeps its distance from the insertion point and turns about it.
    const double turn = dblRotation * modCalcs::DegToRad();
    for (Point* corner : {&varBL, &varBR, &varTL, &varTR})
      *corner = modCalcs::QelPolar(origin, modCalcs::QelAngle(origin, *corner) + turn,
                                   modCalcs::QelDist(origin, *corner));
  });
}
