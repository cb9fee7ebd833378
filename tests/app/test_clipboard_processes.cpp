// Copy in one running program, Paste in another: two processes on one virtual X server,
// the clipboard between them. The test starts itself under xvfb-run as the reader, which
// starts a second copy of itself as the writer; the writer copies two entities and keeps
// serving the clipboard until the reader closes its input.
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "bars/ctlPromptArea.h"
#include "canvas/ctlDrawing.h"
#include "commands/modMenuCommands.h"
#include "commands/registerCommands.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "engine/events/canvasDispatch.h"
#include "engine/selectionChanged.h"
#include "output/modClipBoard.h"
#include "platform/ui/clipboard.h"
#include "tests/app/mainFixture.h"
#include "tests/support/entities.h"

namespace maintest {
namespace {

using modDrawing::engine;
using Clock = std::chrono::steady_clock;

// readlink writes no terminating zero, so the string is cut to the length it returns; a failed
// call gives an empty string. Both child processes are started from this path, so all roles run
// the same binary.
std::string Self() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  return n > 0 ? std::string(path, size_t(n)) : std::string();
}

// The role chooses one of three runs of the same test: unset or empty is the outer run, "reader"
// the pasting program and "writer" the copying one.
std::string Role() {
  const char* r = std::getenv("KELVARO_CLIP_ROLE");
  return r != nullptr ? r : "";
}

class TwoPrograms : public MainWindowTest {
 protected:
  void SetUp() override {
    if (Role().empty()) return;  // the outer run only starts the inner ones
    // From here on this is a reader or writer, which needs the real window and the real commands:
    // Copy and Paste are triggered from the menu.
    MainWindowTest::SetUp();
    commandSteps::Reset();
    commands::Register();
    modDrawing::ResetEngineState();
    Window();
  }
  void TearDown() override {
    // Mirrors SetUp: the outer run never set the fixture up, so it must not tear it down either.
    if (Role().empty()) return;
    commandSteps::Reset();
    MainWindowTest::TearDown();
  }
  static frmMain& W() { return frmMain::instance(); }

  void Writer() {
    auto a = testsupport::MakeEntity(entLine, {10, 10, 20, 30});
    auto b = testsupport::MakeEntity(entText, {15, 12});
    b->strText = "Shared";
    auto ids = std::make_shared<EntityIdCollection>();
    // The selection goes by lngDrawnID, so each entity is drawn before that id is read.
    for (const EntityRef& e : {a, b}) {
      modMain::objJobData->colDrgEntitys.Add(e, e->Key());
      e->DrawMeDrawing(*W().picDrawing, 0, 0, 1);
      ids->Add(e->lngDrawnID);
    }
    W().picDrawing->AddGroupToSelection(ids);
    W().Menu("mnuCopy")->trigger();
    ASSERT_EQ(modClipBoard::EntityCount(), 2);
    std::printf("ready\n");
    // Standard output is a pipe here and therefore buffered; without the flush the reader would
    // wait for "ready" until its time ran out.
    std::fflush(stdout);
    // Serve the clipboard until the reader closes our input (or a minute passes).
    const auto end = Clock::now() + std::chrono::seconds(60);
    // Under X11 the owner of the clipboard answers each request for its data itself, so this
    // process must stay alive and keep handling events while the reader pastes.
    while (Clock::now() < end) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      pollfd in{STDIN_FILENO, POLLIN, 0};
      if (poll(&in, 1, 10) > 0) {
        char c;
        // poll also reports a closed pipe. read then returns 0 and the writer ends normally; a
        // byte that does arrive is dropped and the loop goes on.
        if (read(STDIN_FILENO, &c, 1) <= 0) return;
      }
    }
  }

  void Reader() {
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KELVARO_CLIP_ROLE", "writer");
    writer.setProcessEnvironment(env);
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QString::fromStdString(Self()), {"--gtest_filter=TwoPrograms.*"});
    ASSERT_TRUE(writer.waitForStarted(10000));
    std::string out;
    const auto end = Clock::now() + std::chrono::seconds(60);
    // Output comes in pieces, so it is collected and searched as a whole; the test framework's own
    // lines come before "ready". The wait also ends when the writer stops early.
    while (out.find("ready") == std::string::npos && Clock::now() < end && writer.state() == QProcess::Running) {
      writer.waitForReadyRead(100);
      out += writer.readAllStandardOutput().toStdString();
    }
    ASSERT_NE(out.find("ready"), std::string::npos) << out;
    // The other program owns the clipboard; this one sees its entities and its text.
    EntityIds none;
    modMainEvents::picDrawing_SelectionChanged(none);
    EXPECT_TRUE(W().Menu("mnuPaste")->isEnabled());
    EXPECT_EQ(modClipBoard::EntityCount(), 2);
    EXPECT_TRUE(clipboard::Metafile().has_value());
    W().Menu("mnuPaste")->trigger();
    EXPECT_EQ(engine.lngCommand, modDrawing::cmdPaste);
    engine.dblCursorX = 100, engine.dblCursorY = 50;
    engine.intLastMouseButton = 1;
    modMainEvents::Drawing_Click(none);
    const EntityCollection& entities = modMain::objJobData->colDrgEntitys;
    ASSERT_EQ(entities.Count(), 2);
    EXPECT_EQ(entities.Item(1)->intEntityType, entLine);
    // The copied group's corner (10, 10) lands on the cursor at (100, 50), a shift of (90, 40).
    // The line's end (20, 30) becomes (110, 70) and the text's x goes from 15 to 105.
    EXPECT_EQ(entities.Item(1)->dblP2X, 110);
    EXPECT_EQ(entities.Item(1)->dblP2Y, 70);
    EXPECT_EQ(entities.Item(2)->strText, "Shared");
    EXPECT_EQ(entities.Item(2)->dblP1X, 105);
    // Closing the pipe is the writer's signal to stop, so it comes after the last use of the
    // clipboard.
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardOutput().toStdString();
  }
};

TEST_F(TwoPrograms, CopyInOnePasteInTheOther) {
  if (Role() == "writer") return Writer();
  if (Role() == "reader") return Reader();
  const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
  if (xvfb.isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
  QProcess reader;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KELVARO_CLIP_ROLE", "reader");
  // The xcb platform makes both programs clients of the virtual server. The writer inherits this
  // setting and the display through the reader's environment.
  env.insert("QT_QPA_PLATFORM", "xcb");
  reader.setProcessEnvironment(env);
  reader.setProcessChannelMode(QProcess::MergedChannels);
  reader.start(xvfb, {"-a", QString::fromStdString(Self()), "--gtest_filter=TwoPrograms.*"});
  ASSERT_TRUE(reader.waitForStarted(10000));
  // Longer than the reader's own waits together: 10 s to start the writer, 60 s for "ready" and 30
  // s for its end.
  ASSERT_TRUE(reader.waitForFinished(120000));
  const std::string log = reader.readAll().toStdString();
  EXPECT_EQ(reader.exitCode(), 0) << log;
  // An exit code of 0 would also come from a run whose filter matched no test, so the log must
  // show that one test passed.
  EXPECT_NE(log.find("[  PASSED  ] 1 test"), std::string::npos) << log;
}

}  // namespace
}  // namespace maintest
