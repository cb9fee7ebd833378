#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace dialogs {
namespace {

MessageHook& messageHook() {
  static MessageHook hook;
  return hook;
}

BeepHook& beepHook() {
  static BeepHook hook;
  return hook;
}

QString titleOf(const Message& m) {
  if (!m.title.empty()) return QString::fromStdString(m.title);
  if (qApp && !QApplication::applicationName().isEmpty()) return QApplication::applicationName();
  return QStringLiteral("Kelvaro");
}

QMessageBox::StandardButtons buttonsOf(int style) {
  switch (style & 7) {
    case OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case YesNo: return QMessageBox::Yes | QMessageBox::No;
    case RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
  }
}

QMessageBox::Icon iconOf(int style) {
  switch (style & 0x70) {
    case Critical: return QMessageBox::Critical;
    case Question: return QMessageBox::Question;
    case Exclamation: return QMessageBox::Warning;
    case Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

int answerOf(int button) {
  switch (button) {
    case QMessageBox::Ok: return Ok;
    case QMessageBox::Cancel: return Cancel;
    case QMessageBox::Abort: return Abort;
    case QMessageBox::Retry: return Retry;
    case QMessageBox::Ignore: return Ignore;
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    default: return Cancel;
  }
}

bool canShowWindows() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
         QGuiApplication::platformName() != QLatin1String("offscreen");
}

}  // namespace

int DefaultAnswer(int style) {
  switch (style & 7) {
    case AbortRetryIgnore: return Abort;
    case YesNoCancel:
    case YesNo: return Yes;
    case RetryCancel: return Retry;
    default: return Ok;
  }
}

int MsgBox(const std::string& prompt, int style, const std::string& title) {
  Message m{prompt, style, title};
  if (messageHook()) return messageHook()(m);
  if (!canShowWindows()) {
    // No screen to ask on: say it on the console and take the first button.
    std::fprintf(stderr, "%s: %s\n", titleOf(m).toUtf8().constData(), prompt.c_str());
    return DefaultAnswer(style);
  }
  QMessageBox box(iconOf(style), titleOf(m), QString::fromStdString(prompt), buttonsOf(style));
  return answerOf(box.exec());
}

void Beep() {
  if (beepHook()) {
    beepHook()();
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

MessageHook SetMessageHook(MessageHook hook) {
  MessageHook old = std::move(messageHook());
  messageHook() = std::move(hook);
  return old;
}

BeepHook SetBeepHook(BeepHook hook) {
  BeepHook old = std::move(beepHook());
  beepHook() = std::move(hook);
  return old;
}

}  // namespace dialogs
