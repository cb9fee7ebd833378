#pragma once
// The state of the canvas's drawing members: the solids and pictures painted under the
// display lists, and the glyph outlines of its texts with the scratch outline of one text;
// the display's memory budget.
#include <cstdint>
#include <vector>

#include "canvas/clsImage.h"
#include "canvas/clsSolid.h"
#include "canvas/displayBudget.h"
#include "canvas/pictureFile.h"
#include "canvas/textOutlines.h"

namespace canvas {

struct TargetState {
  std::vector<clsSolid> colSolids;
  std::vector<clsImage> colImages;
  GlyphCache glyphs;
  TextOutline text;
  // The decoded pictures behind colImages, and what the display may take in all.
  PictureCache pictures;
  DisplayBudget budget;
};

// The pen, entity id and layer that the main list's records take.
struct ListPen {
  std::int32_t lngEntID = 0;
  std::int16_t intColour = 0;
  std::int16_t intLayer = 0;
};

// A bounding box in world units: left, right, bottom, top.
struct Extents {
  double left = 0, right = 0, bottom = 0, top = 0;
  void Start(double x, double y) {
    left = right = x;
    bottom = top = y;
  }
  void Add(double x, double y);
};

// The caller's four extents as a box, written back when it goes out of scope (also after
// an error: a member that fails keeps what it had written so far).
class ExtentsOut {
 public:
  ExtentsOut(double& l, double& r, double& b, double& t) : box{l, r, b, t}, l_(l), r_(r), b_(b), t_(t) {}
  ~ExtentsOut() { l_ = box.left, r_ = box.right, b_ = box.bottom, t_ = box.top; }
  ExtentsOut(const ExtentsOut&) = delete;
  ExtentsOut& operator=(const ExtentsOut&) = delete;
  Extents box;

 private:
  double &l_, &r_, &b_, &t_;
};

}  // namespace canvas
