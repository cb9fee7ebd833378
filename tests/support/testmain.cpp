// Test main: one QApplication (offscreen unless told otherwise), recording dialog hooks,
// a fresh message list before every test, and the clipboard put back as it was after
// every test.
#include <QApplication>
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/clipboardKept.h"
#include "tests/support/messages.h"

namespace {
class ClearMessagesListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { testsupport::ClearMessages(); }
};
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleMock(&argc, argv);
  QApplication app(argc, argv);
  testsupport::InstallHooks();
  testing::UnitTest::GetInstance()->listeners().Append(new ClearMessagesListener);
  testing::UnitTest::GetInstance()->listeners().Append(new testsupport::ClipboardKept);
  return RUN_ALL_TESTS();
}
