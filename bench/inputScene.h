#pragma once
// The drawing of the input benchmarks: a canvas showing world (0, 0)-(width, height) at 1
// pixel per unit, n short lines in a square block of 3-unit cells from the origin (id i in
// cell i), each with two snaps and two grips, so the density near the origin is the same
// whatever n; Qt mouse events sent to its drawing area; and the main window beside a bare
// canvas of the same size, for the benchmarks that compare the two.
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/frmMain.h"
#include "bench/offscreenApp.h"
#include "bench/tempFolder.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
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

// The main window and a bare canvas of the same size.
struct Sides {
  frmMain* window = nullptr;
  std::unique_ptr<ctlDrawing> bare;
  int width = 0, height = 0;
};

// The offscreen application with a registry folder of its own unless one is named, the
// display-list component registered and prepare run; then the main window of a new drawing,
// 1400 by 1100 pixels, and a bare canvas of its canvas's size, both shown. No window when
// the component could not be registered.
inline Sides StartSides(const std::function<void()>& prepare = {}) {
  Sides s;
  OffscreenApp();
  OwnRegistryFolder();
  if (!canvastest::RegisterVyntra()) return s;
  if (prepare) prepare();
  // The window first: a new drawing reaches the canvas through the controls it hands over.
  s.window = &frmMain::instance();
  modDrawing::NewDrawing();
  s.window->resize(1400, 1100);
  s.window->show();
  QApplication::processEvents();
  s.width = s.window->picDrawing->width();
  s.height = s.window->picDrawing->height();
  s.bare = std::make_unique<ctlDrawing>();
  s.bare->resize(s.width, s.height);
  s.bare->show();
  QApplication::processEvents();
  return s;
}

// False, with the benchmark skipped, when the sides have no main window.
inline bool Ready(const Sides& s, benchmark::State& state) {
  if (s.window != nullptr) return true;
  state.SkipWithError("the display-list component could not be registered");
  return false;
}

}  // namespace benchsupport
