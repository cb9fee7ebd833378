#include "app/modMain.h"

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <cctype>

#include "app/appInfo.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/startWarmUp.h"
#include "commands/modDrawingCommands.h"
#include "commands/registerCommands.h"
#include "canvas/ctlDrawing.h"
#include "kernel/modRegistry.h"
#include "model/clsJobData.h"
#include "model/drawingFile.h"
#include "model/modDrawing.h"
#include "platform/ui/trap.h"
#include "previews/registerPreviews.h"

namespace modMain {

std::string ProgramFolder() {
  QString dir = QCoreApplication::applicationDirPath();
  if (dir.isEmpty()) dir = QDir::currentPath();
  return QDir::toNativeSeparators(QDir::cleanPath(dir)).toStdString();
}

std::string ProgramPath() {
  QString path = QCoreApplication::applicationFilePath();
  if (path.isEmpty()) return ProgramFolder() + "/Kelvaro";
  return QDir::toNativeSeparators(QDir::cleanPath(path)).toStdString();
}

std::string CommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) line += ' ';
    line += arguments[i];
  }
  return line;
}

bool NamesDrawing(const std::string& commandLine) {
  if (commandLine.size() < 4) return false;
  std::string tail = commandLine.substr(commandLine.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::toupper(c); });
  return tail == ".KLV";
}

void ReadAhead(const std::string& commandLine) {
  if (NamesDrawing(commandLine)) drawingFile::ReadAhead(commandLine);
}

void RegisterFileType() {
  platform::TrapVoid("modMain", "RegisterFileType", [] {
    const std::string program = ProgramPath();
    // One change of the registry: one rewrite of the hive file.
    modRegistry::SetKeyValues({{"KLVDef", "", appinfo::Title() + " Drawing"},
                               {"KLVDef\\Shell", "", ""},
                               {"KLVDef\\Shell\\Open\\command", "", "\"" + program + "\" %1"},
                               {"KLVDef\\DefaultIcon", "", program + ",0"},
                               {".klv", "", "KLVDef"}},
                              registry::HKEY_CLASSES_ROOT);
  });
}

namespace {

// True once the window system shows the window. Its first exposure paints it whole.
bool Exposed(const QWidget& window) { return window.windowHandle() && window.windowHandle()->isExposed(); }

// Paints a window just shown, unless its exposure already did: a second painting would first
// wait for the window system to take the first.
void PaintShown(QWidget& window) {
  if (!Exposed(window)) window.repaint();
}

// Waits (a second at most) until the window system shows the window, then puts it on the
// screen whole at once: while a drawing loads, the canvas shows its background, not the pixels
// left on the screen before (the splash's). What the first exposure painted is put again as it is.
void PaintOnceShown(QWidget& window) {
  QElapsedTimer waited;
  waited.start();
  while (!Exposed(window) && waited.elapsed() < 1000) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(2);
  }
  QBackingStore* store = window.backingStore();
  if (Exposed(window) && store != nullptr)
    store->flush(QRegion(window.rect()), window.windowHandle());
  else
    window.repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The window follows what happens in the scope once, at its end (or at a pass of the event
// loop within it, a message box's, for the canvas): the menus follow the selection, and the
// canvas's paints reach the screen. Until then the screen shows what it showed.
class WindowFollowsAtEnd {
 public:
  explicit WindowFollowsAtEnd(frmMain& window) : window_(window) {
    window_.HoldSelectionChanges(true);
    window_.picDrawing->PutOffShowing(true);
  }
  ~WindowFollowsAtEnd() {
    window_.HoldSelectionChanges(false);
    window_.picDrawing->PutOffShowing(false);
  }
  WindowFollowsAtEnd(const WindowFollowsAtEnd&) = delete;
  WindowFollowsAtEnd& operator=(const WindowFollowsAtEnd&) = delete;

 private:
  frmMain& window_;
};

}  // namespace

void Main(const std::string& commandLine) {
  std::unique_ptr<frmSplash> splash;
  const std::jthread warmUp = startwarmup::Start();
  platform::TrapVoid("modMain", "Main", [&] {
    previews::Register();  // before the main window: a row enables its command's items
    commands::Register();
    splash = std::make_unique<frmSplash>();
    splash->show();
    PaintShown(*splash);
    QCoreApplication::processEvents();

    frmMain::instance();  // the document commands reach the window through its controls
    modDrawing::NewDrawing();
    frmMain::instance().show();

    if (!commandLine.empty() && NamesDrawing(commandLine)) {
      // The splash goes first: a message about the file must not open hidden under it.
      splash.reset();
      PaintOnceShown(frmMain::instance());
      // The screen shows the new drawing's empty canvas until the drawing is there. Anything
      // that asked the window system meanwhile (a paint shown at once, the clipboard for the
      // Paste item) would first wait for it to take the window's first picture: the window
      // follows at the open's end, and the drawing is read and recorded meanwhile.
      const WindowFollowsAtEnd follows(frmMain::instance());
      modDrawing::OpenNamedDrawing(commandLine, false);
    }
    modDrawing::blnDrawingChanged = false;
  });
  // Where start-up stopped before the open took what was read ahead, a later open of the
  // same file must read it afresh.
  drawingFile::DropReadAhead();
  splash.reset();
  // Nothing on screen needs the file type: each value it writes replaces a registry file on
  // disk, so it is written once the drawing named on the command line is painted.
  RegisterFileType();
}

void ReleaseGlobals() {
  modDrawing::engine.objNewEntity = nullptr;
  try {
    objJobData.reset();
  } catch (...) {
  }
}

}  // namespace modMain
