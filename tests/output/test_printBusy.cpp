// A print shows the busy cursor while its page is made and written, and takes it back
// afterwards, also when the print fails; the file dialog before it is not shown busy.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "output/ctlPrint.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printing.h"
#include "tests/support/messages.h"

namespace {

bool Busy() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c != nullptr && c->shape() == Qt::WaitCursor;
}

// Notes whether the cursor was busy when the page was drawn; fails the drawing on request.
struct CursorAtRecalc : ctlPrintEvents {
  std::optional<bool> busy;
  bool fail = false;
  void ClosePreview() override {}
  void Recalc() override {
    busy = Busy();
    if (fail) platform::Raise(platform::ErrNo::Overflow);
  }
  void PrintSetup() override {}
};

std::string PdfPath() {
  return (std::filesystem::temp_directory_path() / ("kv_busy_" + std::to_string(::getpid()) + ".pdf")).string();
}

// Notes whether the cursor was busy when the file dialog was asked, and answers as the
// test hooks do; the hooks are put back at the end of the scope.
struct CursorAtFileDialog {
  std::optional<bool> busy;
  dialogs::FileHook previous = dialogs::SetFileHook([this](const dialogs::FileDialog& d) {
    busy = Busy();
    return previous(d);
  });
  ~CursorAtFileDialog() { dialogs::SetFileHook(previous); }
};

TEST(PrintBusyCursor, ThePageIsMadeUnderTheBusyCursorWhichGoesAfterwards) {
  ASSERT_EQ(printing::ThePrinter().DeviceName(), printing::kPdfPrinter) << "this test expects no printer";
  for (const bool fail : {false, true}) {
    CursorAtFileDialog dialog;
    ctlPrint c;
    CursorAtRecalc log;
    log.fail = fail;
    c.SetEvents(&log);
    const std::string pdf = PdfPath();
    testsupport::QueueFileAnswers({pdf});
    if (fail)
      EXPECT_THROW(c.SendPrint(), platform::Error);
    else
      c.SendPrint();
    ASSERT_TRUE(dialog.busy.has_value()) << fail;
    EXPECT_FALSE(*dialog.busy) << fail;
    ASSERT_TRUE(log.busy.has_value()) << fail;
    EXPECT_TRUE(*log.busy) << fail;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << fail;
    EXPECT_EQ(std::filesystem::exists(pdf), !fail);
    std::error_code ec;
    std::filesystem::remove(pdf, ec);
  }
}

}  // namespace
