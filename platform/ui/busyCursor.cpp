#include "platform/ui/busyCursor.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace platform {

BusyCursor::BusyCursor() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  set_ = true;
}

BusyCursor::~BusyCursor() {
  if (set_) QGuiApplication::restoreOverrideCursor();
}

void PaintPendingNow() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  // Requests of one connection are carried out in order: a repaint sent after the dialog
  // was taken down reaches the part of the window it uncovered.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->isMinimized()) w->repaint();
}

}  // namespace platform
