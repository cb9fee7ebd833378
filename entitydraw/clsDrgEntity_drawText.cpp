// clsDrgEntity drawing onto the canvas: pictures, symbols and texts, and the box of a
// text's first line.
#include <cmath>

#include "canvas/ctlDrawing.h"
#include "kernel/modCalcs.h"
#include "entitydraw/clsDrgEntity_draw.h"
#include "entitydraw/drawnTextBox.h"
#include "model/picturePath.h"
#include "platform/ui/trap.h"

namespace {

std::string& DrawingFile() {
  static std::string file;
  return file;
}

}  // namespace

void clsDrgEntity::PictureFolderOf(const std::string& drawingFile) { DrawingFile() = drawingFile; }

namespace entityDraw {

std::string PicturePathOf(const clsDrgEntity& e) { return picturePath::Resolve(e.strFilename, DrawingFile()); }

void DrawImage(const Frame& f) {
  const clsDrgEntity& e = f.e;
  const double xmin = modCalcs::ArrayMin({e.dblP1X, e.dblP2X}), xmax = modCalcs::ArrayMax({e.dblP1X, e.dblP2X});
  const double ymin = modCalcs::ArrayMin({e.dblP1Y, e.dblP2Y}), ymax = modCalcs::ArrayMax({e.dblP1Y, e.dblP2Y});
  // The name comes from a drawing file: a relative one is read from the drawing's folder,
  // and the canvas reads only a regular file of bounded size (a missing one is skipped).
  f.canvas.DrawImage(e.lngDrawnID, 0, f.t.X(xmin), f.t.Y(ymin), (xmax - xmin) * f.t.scale,
                     (ymax - ymin) * f.t.scale, PicturePathOf(e));
  const double x[4] = {xmin, xmax, xmax, xmin};
  const double y[4] = {ymin, ymin, ymax, ymax};
  DrawOutline(f, x, y, 0);  // solid whatever the line style
  BoxSnaps(f);
  if (!f.grips) return;
  f.Grip(1, e.dblP1X, e.dblP1Y, true);
  f.Grip(2, e.dblP2X, e.dblP1Y, false);
  f.Grip(3, e.dblP2X, e.dblP2Y, false);
  f.Grip(4, e.dblP1X, e.dblP2Y, false);
}

void DrawSymbol(const Frame& f) {
  clsDrgEntity& e = f.e;
  CheckSymbolDepth(f.depth);
  const Transform inner{f.t.xOff + e.dblP1X, f.t.yOff + e.dblP1Y, f.t.scale};
  // The symbol's extents cover its insertion point and what its sub-entities drew, so that
  // the drawing's extents and the clipboard's box include it.
  Coverage box;
  box.l = box.r = f.t.X(e.dblP1X);
  box.b = box.t = f.t.Y(e.dblP1Y);
  box.Take();
  for (const EntityRef& sub : e.colSubEntities) {
    sub->lngDrawnID = e.lngDrawnID;
    const double old[4] = {sub->dblLeftExtent, sub->dblRightExtent, sub->dblBottomExtent, sub->dblTopExtent};
    sub->dblLeftExtent = box.l, sub->dblRightExtent = box.r, sub->dblBottomExtent = box.b, sub->dblTopExtent = box.t;
    DrawEntity(f.canvas, *sub, inner, true, false, f.depth + 1);
    box.l = sub->dblLeftExtent, box.r = sub->dblRightExtent, box.b = sub->dblBottomExtent, box.t = sub->dblTopExtent;
    if (std::isnan(box.l)) {  // drew nothing: its extents stay as they were
      sub->dblLeftExtent = old[0], sub->dblRightExtent = old[1], sub->dblBottomExtent = old[2],
      sub->dblTopExtent = old[3];
    }
    box.Take();
  }
  box.WriteTo(e);
  f.Snap(1, e.dblP1X, e.dblP1Y, kSnapEnd, "Ins", false);
  if (f.grips) f.Grip(1, e.dblP1X, e.dblP1Y, true);
}

void DrawText(const Frame& f) {
  clsDrgEntity& e = f.e;
  if (e.strText.empty()) return;
  const TextValues v = TextValuesOf(e, f.t.scale);
  Coverage box;
  ForEachTextLine(e, f.t.P(e.dblP1X, e.dblP1Y), f.t.scale, [&](const Point& at, const std::string& caption) {
    f.canvas.DrawText(e.lngDrawnID, f.pen, 0, at[0], at[1], v.font, v.size, v.weight, v.italic, v.width,
                      e.dblRotation, e.intHorJust, e.intVerJust, caption, box.l, box.r, box.b, box.t);
    box.Take();
  });
  box.WriteTo(e);
  f.Snap(1, e.dblP1X, e.dblP1Y, kSnapEnd, "Ins");
  if (f.grips) f.Grip(1, e.dblP1X, e.dblP1Y, true);
}

std::optional<canvas::Extents> DrawnTextBox(ctlDrawing& canvas, const clsDrgEntity& e) {
  if (e.strText.empty()) return std::nullopt;
  clsDrgEntity font = clsDrgEntity::Scratch();  // TextValuesOf names the font it takes
  font.strFont = e.strFont;
  font.dblHeight = e.dblHeight;
  font.dblWidthFactor = e.dblWidthFactor;
  font.blnBold = e.blnBold;
  font.blnItalic = e.blnItalic;
  const TextValues v = TextValuesOf(font, 1);
  std::optional<canvas::Extents> all;
  ForEachTextLine(e, {e.dblP1X, e.dblP1Y, 0}, 1, [&](const Point& at, const std::string& caption) {
    const auto line = canvas.TextBox(at[0], at[1], v.font, v.size, v.weight, v.italic, v.width, e.dblRotation,
                                     e.intHorJust, e.intVerJust, caption);
    if (!line) return;
    if (!all) {
      all = line;
    } else {
      all->Add(line->left, line->bottom);
      all->Add(line->right, line->top);
    }
  });
  return all;
}

}  // namespace entityDraw

void clsDrgEntity::GetTextBoxPoints(ctlDrawing& picDrawing, double dblXOff, double dblYOff, double dblScale,
                                    Point& varBL, Point& varBR, Point& varTL, Point& varTR) {
  platform::TrapVoid("clsDrgEntity", "GetTextBoxPoints", [&] {
    if (intEntityType != entText || strText.empty()) return;
    const entityDraw::TextValues v = entityDraw::TextValuesOf(*this, dblScale);
    const entityDraw::Transform t{dblXOff, dblYOff, dblScale};
    const std::string first = strText.substr(0, strText.find("\r\n"));
    picDrawing.GetTextBoxPoints(t.X(dblP1X), t.Y(dblP1Y), v.font, v.size, v.weight, v.italic, v.width,
                                dblRotation, intHorJust, intVerJust, first, varBL, varBR, varTL, varTR);
  });
}
