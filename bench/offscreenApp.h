#pragma once
// The application object of a benchmark that builds widgets: offscreen, and a message box
// printed instead of waiting for an answer.
#include <stdlib.h>

#include <QApplication>
#include <cstdio>

#include "platform/ui/dialogs.h"

namespace benchsupport {

inline QApplication& OffscreenApp() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto* a = new QApplication(argc, argv);
    dialogs::SetMessageHook([](const dialogs::Message& m) {
      std::fprintf(stderr, "message: %s\n", m.prompt.c_str());
      return dialogs::DefaultAnswer(m.style);
    });
    return a;
  }();
  return *app;
}

}  // namespace benchsupport
