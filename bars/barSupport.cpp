/*
 * Serves the bars and entry boxes with twip geometry, key codes, fonts and error display.
 * SetControlName leaves a name on a widget as a dynamic property, ControlName finds it again, and
 * Handle passes it to the trap that runs a handler. InputError counts its boxes in one file-wide
 * counter.
 */
#include "bars/barSupport.h"

#include <QFont>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

#include "platform/forms.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace bars {

void PlaceTwips(QWidget* w, long left, long top, long width, long height) {
  w->setGeometry(forms::TwipsToPixels(left), forms::TwipsToPixels(top), forms::TwipsToPixels(width),
                 forms::TwipsToPixels(height));
}

long WidthTwips(const QWidget* w) { return forms::PixelsToTwips(w->width()); }
long HeightTwips(const QWidget* w) { return forms::PixelsToTwips(w->height()); }

int KeyAscii(const QKeyEvent* e) {
  // These keys are matched by code first, because their text is a control character that the test
  // below would turn into 0.
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    default:
      break;
  }
  const QString text = e->text();
  if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127) return 0;  // 127: Delete
  return text.at(0).unicode();
}

namespace {
constexpr const char* kControlName = "kvControlName";
}

void SetControlName(QWidget* control, const char* name) { control->setProperty(kControlName, name); }

std::string ControlName(const QWidget* w) {
  // The search starts at w itself and the nearest name wins; a null w falls through to the
  // default.
  for (; w; w = w->parentWidget()) {
    QVariant name = w->property(kControlName);
    if (name.isValid()) return name.toString().toStdString();
  }
  return "Control";
}

std::string HandlerName(const QWidget* child, const char* event) {
  const std::string name = child->objectName().toStdString();
  return (name.empty() ? std::string("Control") : name) + "_" + event;
}

void Handle(const QWidget* w, const std::string& procedure, const std::function<void()>& body) {
  platform::TrapVoid(ControlName(w), procedure, body);
}

namespace {
long inputErrors = 0;
}  // namespace

void InputError(const std::string& message) {
  // Counted before the box opens, so a box still on screen is included.
  ++inputErrors;
  dialogs::MsgBox(message, dialogs::OkOnly | dialogs::Information, "Input Error");
}

long InputErrorsShown() { return inputErrors; }

QFont CaptionFont() {
  QFont f("Arial");
  f.setPointSizeF(6.75);
  return f;
}

QFont ToggleFont() {
  QFont f("MS Sans Serif");
  f.setPointSizeF(8.25);
  f.setBold(true);
  return f;
}

}  // namespace bars
