#pragma once
// A widget's name with those of its parents ("frmUnits/QGroupBox/txtBox"), for a failure
// message; a widget without a name goes by its class.
#include <QWidget>
#include <string>

namespace maintest {

inline std::string WidgetPath(const QWidget* w) {
  std::string out;
  for (; w != nullptr; w = w->parentWidget()) {
    const std::string name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
    out = out.empty() ? name : name + "/" + out;
  }
  return out;
}

}  // namespace maintest
