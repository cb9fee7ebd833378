#pragma once
// The drawing of the input benchmarks: a canvas showing world (0, 0)-(width, height) at 1
// pixel per unit, n short lines in a square block of 3-unit cells from the origin (id i in
// cell i), each with two snaps and two grips, so the density near the origin is the same
// whatever n; and Qt mouse events sent to its drawing area.
#include <QApplication>
#include <QMouseEvent>
#include <cmath>

#include "model/clsGrip.h"
#include "model/clsSnap.h"
#include "tests/canvas/canvasAccess.h"

namespace benchsupport {

struct SceneShape {
  int cols = 0;
  double cell = 3;
};

inline SceneShape FillScene(ctlDrawing& c, int n, int width, int height) {
  c.InitialiseDisplay();
  c.ZoomWindow(0, 0, width, height);
  IDisplayList* list = Access::Lists(c).objMainList.get();
  SceneShape shape;
  shape.cols = static_cast<int>(std::ceil(std::sqrt(double(n))));
  for (int i = 0; i < n; ++i) {
    const double x = (i % shape.cols) * shape.cell, y = (i / shape.cols) * shape.cell;
    const double x2 = x + shape.cell * 0.6, y2 = y + shape.cell * 0.3;
    list->SetColor(7);
    list->SetEntityID(i + 1, 0);
    list->DrawLine(Access::L(c, x), Access::L(c, y), Access::L(c, x2), Access::L(c, y2));
    c.AddSnap(i + 1, 1, x, y, snapEnd, "End", true);
    c.AddSnap(i + 1, 2, x2, y2, snapEnd, "End", true);
    c.AddGrip(i + 1, 1, x, y, gripPoint, 5);
    c.AddGrip(i + 1, 2, x2, y2, gripPoint, 5);
  }
  c.Repaint();
  return shape;
}

inline void Send(ctlDrawing& c, QEvent::Type type, QPointF p, Qt::MouseButton b = Qt::NoButton,
                 Qt::MouseButtons held = Qt::NoButton) {
  QWidget* area = c.Drawing();
  QMouseEvent e(type, p, area->mapToGlobal(p), b, held, Qt::NoModifier);
  QApplication::sendEvent(area, &e);
}

}  // namespace benchsupport
