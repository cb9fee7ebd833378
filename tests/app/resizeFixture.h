#pragma once
// The shown main window with the commands entered and entities of several kinds drawn, and a
// resize of the window as a user drags its border: the resize and the paints it brings run
// before the next step.
#include <QApplication>
#include <QImage>
#include <vector>

#include "tests/commands/transformFixture.h"

namespace resizetest {

using modDrawing::engine;

class ResizedWindow : public modifytest::ModifyWindow {
 protected:
  // The window grows or shrinks by the pixels given; the canvas follows.
  static void ResizeWindowBy(int dw, int dh) {
    const QSize before = Canvas().size();
    W().resize(W().width() + dw, W().height() + dh);
    QApplication::processEvents();
    ASSERT_NE(before, Canvas().size()) << "the canvas did not follow the window";
  }
  // A drawing of several kinds: a line, a circle, two ellipses, two texts and a linear
  // dimension, in that order.
  static std::vector<EntityRef> SeveralKinds() {
    return {Add(entLine, {10, 10, 40, 20}),
            Add(entArc, {60, 30, 66, 30, 66, 30}),
            Add(entEllipse, {30, 60, 30, 56, 30, 56, 40, 60, 30, 64}),
            Add(entEllipse, {90, 20, 90, 15, 90, 15, 98, 20, 90, 25}),
            Add(entText, {70, 70}),
            Add(entText, {100, 50}),
            Add(entLinearDim, {10, 85, 40, 85, 25, 95})};
  }
  static QImage Shown() { return Access::Buffer(Canvas()).copy(); }
  // What a fresh repaint of the drawing shows now.
  static QImage Repainted() {
    Canvas().Repaint();
    return Shown();
  }
  // What the display rebuilt from the document shows, the same entities selected.
  static QImage Rebuilt() {
    const std::vector<int32_t> ids = Selected();
    modDrawing::RedrawAll();
    auto again = std::make_shared<modMisc::EntityIdCollection>();
    for (int32_t id : ids) again->Add(id);
    Canvas().AddGroupToSelection(again);
    return Repainted();
  }
};

}  // namespace resizetest
