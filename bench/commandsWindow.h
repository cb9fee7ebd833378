#pragma once
// The main window of a command benchmark: offscreen, a registry folder of its own, the
// display-list component registered, the previews and commands entered, 1400 by 1100 pixels
// and shown; made once. Null when the component could not be registered.
#include <QApplication>

#include "app/frmMain.h"
#include "bench/offscreenApp.h"
#include "bench/tempFolder.h"
#include "commands/registerCommands.h"
#include "previews/registerPreviews.h"
#include "tests/canvas/canvasAccess.h"

namespace benchsupport {

inline frmMain* CommandsWindow() {
  static frmMain* w = []() -> frmMain* {
    OffscreenApp();
    OwnRegistryFolder();
    if (!canvastest::RegisterVyntra()) return nullptr;
    previews::Register();
    commands::Register();
    frmMain& out = frmMain::instance();
    out.resize(1400, 1100);
    out.show();
    QApplication::processEvents();
    return &out;
  }();
  return w;
}

}  // namespace benchsupport
