#pragma once
// How a change of many entities reaches the canvas. Few changed entities are rubbed out and
// drawn again one by one; a larger share of the drawing is shown by one rebuild of the whole
// display from the document, which gives the same picture for less work.

namespace redrawScope {

// True when `changed` entities of a drawing of `drawing` entities are redrawn one by one.
bool FewChanges(long changed, long drawing);

// True when taking `removed` entities out of a drawing of `drawing` entities is shown by one
// rebuild of the display from what stays: they are not few and at least half the drawing, so
// that the rebuild draws no more than rubbing them out would draw.
bool RemovalRebuilds(long removed, long drawing);

// Tests choose the way for the changes that follow: OneByOne, Rebuild, or back to the rule.
enum class Way { Rule, OneByOne, Rebuild };
void Force(Way way);

// True while a Rebuild is open: the working set is changed without being drawn entity by
// entity, since the rebuild draws it.
bool Deferred();

// Opened around a change of the working set that would rub the set out and draw it again
// entity by entity. When the set is not few, the entities' redraws wait and the display is
// rebuilt once when it closes, also after an error (the changed entities keep their new
// points and must be shown where they are).
class Rebuild {
 public:
  Rebuild(long changed, long drawing);
  ~Rebuild();
  Rebuild(const Rebuild&) = delete;
  Rebuild& operator=(const Rebuild&) = delete;
  // True when this change rebuilds, so the set is not rubbed out before it.
  bool Active() const { return active_; }

 private:
  bool active_ = false;
  bool outer_ = false;  // the Deferred state before this one: the outer rebuild draws
};

// Opened around the last step of a command whose end repaints the canvas, when its working set
// is not few (the rule above): the canvas's repaints and selection redraws inside wait, and the
// canvas is repainted once as it closes. The rebuild's repaint and the re-selection drawn
// before the end's repaint would be wiped by it.
class OneRepaint {
 public:
  // True while one is open and holds the canvas's painting: what is drawn meanwhile is shown
  // by its repaint.
  static bool Holding();

  OneRepaint(long changed, long drawing);
  ~OneRepaint();
  OneRepaint(const OneRepaint&) = delete;
  OneRepaint& operator=(const OneRepaint&) = delete;

 private:
  bool active_ = false;
};

}  // namespace redrawScope
