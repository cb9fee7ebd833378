#pragma once
// What the previews of the modify commands share: the walk over the working set with its
// two limits, and which dynamic member of the canvas draws each entity type with which
// arguments once the member's transform has moved its points.
#include <cstdint>

#include "model/clsDrgEntity.h"

class ctlDrawing;

namespace modDynamics {

// At most this many entities are drawn per walk; every entity counts, drawn or not.
inline constexpr int32_t kPreviewEntityLimit = 2000;
// Texts and dimensions are drawn only while the working set holds at most this many.
inline constexpr long kPreviewDetailLimit = 500;

// A member's transform of the defining points, and what it changes besides.
class PreviewTransform {
 public:
  virtual ~PreviewTransform() = default;
  virtual void Map(double x, double y, double& newX, double& newY) const = 0;
  // The linear dimension's angle after the transform (the original's own by default).
  virtual double DimAngle(const clsDrgEntity& e) const { return e.dblRotation; }
  // Changes on the copy of a text besides its insertion point (rotation, justification...);
  // false when the text is not drawn.
  virtual bool AdjustText(clsDrgEntity& /*copy*/, const clsDrgEntity& /*original*/) const { return true; }
};

// Where a member departs from the common scheme.
struct PreviewStyle {
  bool arrowForm = true;      // arrows as a dimension with terminators, else a plain line
  bool blankOverride = true;  // linear, radial, diameter captions hide the value (" ")
  bool swapEnds = false;      // arcs, ellipses, radial and angular dimensions from P3' to P2'
};

// The entity budget of one walk (or of several walks that share it).
class PreviewCounter {
 public:
  void Reset() { count_ = 0; }
  // Counts one entity; false once the budget is spent (that entity is not drawn).
  bool Take() { return ++count_ <= kPreviewEntityLimit; }
  // True once the budget is used up: a further walk draws nothing.
  bool Spent() const { return count_ >= kPreviewEntityLimit; }

 private:
  int32_t count_ = 0;
};

// Draws every entity of set, in order and within counter's budget, transformed.
void DrawTransformedSet(ctlDrawing& canvas, const EntityCollection& set, const PreviewTransform& transform,
                        const PreviewStyle& style, PreviewCounter& counter);
// One entity transformed; texts and dimensions only when detailed.
void DrawTransformedEntity(ctlDrawing& canvas, const clsDrgEntity& e, const PreviewTransform& transform,
                           const PreviewStyle& style, bool detailed);
// An arrow (3018) or double arrow (3019) as a dimension on its own line from (x1, y1) to
// (x2, y2) with the dimension point (dimX, dimY): its terminators, no text.
void DrawArrowForm(ctlDrawing& canvas, const clsDrgEntity& e, double x1, double y1, double x2, double y2,
                   double dimX, double dimY);

// The shapes of a call that the modify previews share. The canvas of the main window
// (previewSupport.cpp).
ctlDrawing& PreviewCanvas();
// The annotation dimensions to (x, y) from the acquired snap (base angle 0), else from the
// base point with dblBaseAngle.
void EntryDimensionsFromBase(double dblBaseAngle, double x, double y);
// The rubber line from the base point to (x, y), then those annotation dimensions.
void RubberLineAndEntryDimensions(double dblBaseAngle, double x, double y);

}  // namespace modDynamics
