/*
 * Asks the user or the desktop for something, in three stages: an installed hook answers first,
 * then a console line stands in where no window can be shown, and only then does a real Qt dialog
 * or the browser open. Message boxes fall back to the first button, file and input dialogs to a
 * cancel. OpenURL differs in order, as it checks the address before its hook is called. The hooks
 * are process-wide state, read and replaced through the accessors at the top.
 */
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>

#include "platform/Error.h"

namespace dialogs {
namespace {

// A static inside the function is built on first use, so a hook can be installed even during the
// start-up of other static objects. The reference serves both for calling the hook and for
// replacing it.
MessageHook& messageHook() {
  static MessageHook hook;
  return hook;
}

BeepHook& beepHook() {
  static BeepHook hook;
  return hook;
}

FileHook& fileHook() {
  static FileHook hook;
  return hook;
}

InputHook& inputHook() {
  static InputHook hook;
  return hook;
}

UrlHook& urlHook() {
  static UrlHook hook;
  return hook;
}

// The title falls back from the message's own to the application's name and then to a fixed one,
// so a box has a caption even before an application object exists.
QString titleOf(const Message& m) {
  if (!m.title.empty()) return QString::fromStdString(m.title);
  if (qApp && !QApplication::applicationName().isEmpty()) return QApplication::applicationName();
  return QStringLiteral("Kelvaro");
}

// The low three bits choose the buttons: YesNo + Question is 36, and 36 & 7 gives 4, YesNo. The
// values 6 and 7 have no set of their own and get a single Ok.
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
  // The icon is compared as a whole value, not bit by bit: Exclamation, 48, contains the bits of
  // both Critical, 16, and Question, 32.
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
    // A result that is none of the known buttons counts as Cancel.
    default: return Cancel;
  }
}

// A box or dialog asked during long work (under the busy cursor) shows the ordinary pointer
// until it closes.
class PointerWhileAsking {
 public:
  // Qt keeps override cursors on a stack, so the arrow lies over the busy cursor and removing it
  // brings the busy one back. The flag records whether an arrow was pushed, so the destructor pops
  // only its own.
  PointerWhileAsking() : busy_(QGuiApplication::overrideCursor() != nullptr) {
    if (busy_) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  }
  ~PointerWhileAsking() {
    if (busy_) QGuiApplication::restoreOverrideCursor();
  }
  PointerWhileAsking(const PointerWhileAsking&) = delete;
  PointerWhileAsking& operator=(const PointerWhileAsking&) = delete;

 private:
  bool busy_;
};

// Widgets need a QApplication, not just a core or GUI one. On the offscreen platform nobody could
// close a modal dialog, so it counts as having no windows.
bool canShowWindows() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
         QGuiApplication::platformName() != QLatin1String("offscreen");
}

QString appTitle(const std::string& title) {
  Message m;
  m.title = title;
  return titleOf(m);
}

// "Description|*.a;*.b|..." as Qt name filters "Description (*.a *.b)".
QStringList nameFiltersOf(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts are taken in pairs, so a last label without patterns is dropped, and an empty filter,
  // which splits into one empty part, gives an empty list. "Pictures|*.bmp;*.png" becomes
  // "Pictures (*.bmp *.png)", while "Kelvaro Drawing (*.klv)|*.klv" keeps its label as it is.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    QString label = parts[i];
    // Qt reads the patterns from the last brackets; keep a label that already shows them.
    if (!label.endsWith(QLatin1String("(") + patterns + QLatin1String(")")))
      label += QLatin1String(" (") + patterns + QLatin1String(")");
    filters << label;
  }
  return filters;
}

// Qt's suffix takes no "*." or "." in front.
QString suffixOf(const std::string& defaultExt) {
  QString ext = QString::fromStdString(defaultExt);
  while (ext.startsWith(QLatin1Char('*')) || ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
  return ext;
}

// Returns nothing for a cancel, whether it comes from the hook, the lack of a screen or the user;
// showFile turns that into an error.
std::optional<std::string> askFile(const FileDialog& d) {
  if (fileHook()) return fileHook()(d);
  if (!canShowWindows()) {
    std::fprintf(stderr, "%s: no screen for a file dialog, cancelled\n", appTitle(d.title).toUtf8().constData());
    return std::nullopt;
  }
  QFileDialog box(QApplication::activeWindow());
  box.setWindowTitle(!d.title.empty() ? QString::fromStdString(d.title)
                                      : QString::fromLatin1(d.save ? "Save As" : "Open"));
  box.setAcceptMode(d.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // FileMustExist counts only for opening; a save dialog has to accept a name that does not exist
  // yet.
  box.setFileMode(!d.save && (d.flags & FileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Qt asks before overwriting by default, so the question is switched off when the flag is
  // absent.
  if (d.save && !(d.flags & FileOverwritePrompt)) box.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters = nameFiltersOf(d.filter);
  if (!filters.isEmpty()) {
    box.setNameFilters(filters);
    // The index counts from 1, so 2 selects filters[1]. Zero or a number past the end is ignored
    // and leaves Qt's own choice.
    if (d.filterIndex >= 1 && d.filterIndex <= filters.size()) box.selectNameFilter(filters[d.filterIndex - 1]);
  }
  // The folder is set before the name, so that a preset name without a path is selected within it.
  if (!d.initDir.empty()) box.setDirectory(QString::fromStdString(d.initDir));
  if (!d.fileName.empty()) box.selectFile(QString::fromStdString(d.fileName));
  box.setDefaultSuffix(suffixOf(d.defaultExt));
  const PointerWhileAsking pointer;
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
  return box.selectedFiles().front().toStdString();
}

std::string showFile(FileDialog d, bool save) {
  // The function called decides the kind of dialog, whatever the caller left in this field; the
  // hook sees the corrected value.
  d.save = save;
  std::optional<std::string> path = askFile(d);
  // The dereference below relies on Raise not returning.
  if (!path) platform::Raise(platform::ErrNo::Cancel);
  return *path;
}

// A strictly parsed URL; an address without a scheme is a web address. A web address
// needs a host. Invalid when neither holds.
QUrl webUrlOf(const std::string& address) {
  QString text = QString::fromStdString(address);
  QUrl url(text, QUrl::StrictMode);
  if (url.isValid() && url.scheme().isEmpty()) url = QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
  bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
  // Only http and https need a host, so a "mailto:" address can pass. The empty QUrl returned here
  // is invalid, which is what OpenURL tests for.
  if (text.isEmpty() || (web && url.host().isEmpty())) return QUrl();
  return url;
}

}  // namespace

// Must stay in step with buttonsOf: a style without a case here gets Ok, which is right for
// OkOnly, OkCancel and the unused values.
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
  // Placed after the hook and console returns, so the cursor changes only when a box is really
  // shown; it is restored once exec has returned.
  const PointerWhileAsking pointer;
  return answerOf(box.exec());
}

void Beep() {
  if (beepHook()) {
    beepHook()();
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

std::string ShowOpen(FileDialog dialog) { return showFile(std::move(dialog), false); }

std::string ShowSave(FileDialog dialog) { return showFile(std::move(dialog), true); }

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  InputRequest r{prompt, title, defaultText};
  if (inputHook()) return inputHook()(r);
  if (!canShowWindows()) {
    std::fprintf(stderr, "%s: %s (no screen, cancelled)\n", appTitle(title).toUtf8().constData(), prompt.c_str());
    return {};
  }
  bool ok = false;
  QString text = QInputDialog::getText(QApplication::activeWindow(), appTitle(title), QString::fromStdString(prompt),
                                       QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
  // A cancel and an empty line that was accepted both return "", so the caller cannot tell them
  // apart; unlike the file dialogs, a cancel raises nothing.
  return ok ? text.toStdString() : std::string();
}

void OpenURL(const std::string& address) {
  // Checking comes before the hook and the screen test, so a malformed address raises the same
  // error in tests and on the console as it does on a desktop.
  QUrl url = webUrlOf(address);
  if (!url.isValid())
    platform::Raise(platform::ErrNo::InvalidProcedureCall, "Invalid address: " + address);
  if (urlHook()) {
    urlHook()(address);
    return;
  }
  if (!canShowWindows()) {
    std::fprintf(stderr, "%s: no screen to open %s\n", appTitle({}).toUtf8().constData(), address.c_str());
    return;
  }
  if (!QDesktopServices::openUrl(url))
    platform::Raise(platform::ErrNo::InvalidProcedureCall, "Cannot open " + address);
}

// The old hook is returned so that a caller can put it back later. Moving it out leaves the stored
// function in an unspecified state, so the assignment that follows is needed even when the new
// hook is empty.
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

// One hook serves ShowOpen and ShowSave alike; it can tell them apart by the dialog's save field.
FileHook SetFileHook(FileHook hook) {
  FileHook old = std::move(fileHook());
  fileHook() = std::move(hook);
  return old;
}

InputHook SetInputHook(InputHook hook) {
  InputHook old = std::move(inputHook());
  inputHook() = std::move(hook);
  return old;
}

UrlHook SetUrlHook(UrlHook hook) {
  UrlHook old = std::move(urlHook());
  urlHook() = std::move(hook);
  return old;
}

}  // namespace dialogs
