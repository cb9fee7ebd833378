#pragma once
// Drives a modal dialog from the event loop: once the modal window of type T is up, act runs
// on it (and should close it). A dialog that never comes up fails the test; modal windows
// still open then are closed, so nothing ever blocks. DialogsDuring counts the dialogs a call
// shows, cancelling each.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace testsupport {

template <class T>
void WhenModal(std::function<void(T&)> act) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
    if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
      timer->stop();
      timer->deleteLater();
      act(*dialog);
      return;
    }
    if (++*tries < 300) return;
    timer->stop();
    timer->deleteLater();
    ADD_FAILURE() << "no modal dialog of the expected kind came up";
    while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
  });
  timer->start(5);
}

// Runs call; every modal dialog that comes up meanwhile is counted and cancelled.
inline int DialogsDuring(const std::function<void()>& call) {
  int dialogs = 0;
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [&dialogs] {
    if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++dialogs;
      dlg->reject();
    }
  });
  guard.start(5);
  call();
  return dialogs;
}

}  // namespace testsupport
