/*
 * Exercises the file, input and message dialogs without opening windows. Tests queue answers, call
 * the dialog functions and read the recorded requests back, while the last test removes the hooks
 * to see what the functions do alone. The expected record counts hold only if the records start
 * empty for each test.
 */
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "tests/support/messages.h"

namespace {

dialogs::FileDialog DrawingDialog(int flags) {
  dialogs::FileDialog d;
  d.filter = "Kelvaro Drawing (*.klv)|*.klv";
  d.defaultExt = "*.klv";
  d.fileName = "plan.klv";
  d.flags = flags;
  return d;
}

TEST(FileDialog, CancelRaises32755) {
  // The single nullopt is used up by ShowOpen, which reports it as a raised error and not as an
  // empty path.
  testsupport::QueueFileAnswers({std::nullopt});
  try {
    dialogs::ShowOpen(DrawingDialog(dialogs::FileMustExist | dialogs::FileHideReadOnly));
    FAIL() << "no error raised";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::ErrNo::Cancel);
  }
  // Nothing queued answers Cancel as well.
  try {
    dialogs::ShowSave(DrawingDialog(dialogs::FileOverwritePrompt));
    FAIL() << "no error raised";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::ErrNo::Cancel);
  }
}

TEST(FileDialog, ReturnsTheChosenPathAndRecordsTheRequest) {
  testsupport::QueueFileAnswers({"/tmp/a.klv", "/tmp/b.klv"});
  // The flags are plain numbers here because the test only checks that they are recorded
  // unchanged.
  EXPECT_EQ(dialogs::ShowOpen(DrawingDialog(4100)), "/tmp/a.klv");
  EXPECT_EQ(dialogs::ShowSave(DrawingDialog(6)), "/tmp/b.klv");
  const auto& asked = testsupport::FileDialogs();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_FALSE(asked[0].save);
  EXPECT_EQ(asked[0].flags, 4100);
  EXPECT_TRUE(asked[1].save);
  EXPECT_EQ(asked[1].flags, 6);
  EXPECT_EQ(asked[1].fileName, "plan.klv");
  EXPECT_EQ(asked[1].filter, "Kelvaro Drawing (*.klv)|*.klv");
}

TEST(InputBox, AnswersFromTheQueueElseTheDefault) {
  // Two answers serve three boxes: the queued empty string is returned as it is, and only the
  // third box, with the queue used up, falls back to "preset".
  testsupport::QueueInputAnswers({"typed", ""});
  EXPECT_EQ(dialogs::InputBox("Name:", "Title", "preset"), "typed");
  EXPECT_EQ(dialogs::InputBox("Name:"), "");  // Cancel
  EXPECT_EQ(dialogs::InputBox("Again:", "", "preset"), "preset");
  ASSERT_EQ(testsupport::InputBoxes().size(), 3u);
  EXPECT_EQ(testsupport::InputBoxes()[0].prompt, "Name:");
  EXPECT_EQ(testsupport::InputBoxes()[0].title, "Title");
  EXPECT_EQ(testsupport::InputBoxes()[2].defaultText, "preset");
}

TEST(Dialogs, WithoutHooksNothingModalIsShown) {
  // Each setter hands back the hook it replaces, which is kept so that it can be restored below.
  auto file = dialogs::SetFileHook({});
  auto input = dialogs::SetInputHook({});
  auto message = dialogs::SetMessageHook({});
  int fileError = 0;
  try {
    dialogs::ShowOpen(DrawingDialog(0));
  } catch (const platform::Error& e) {
    fileError = e.Number();
  }
  std::string text = dialogs::InputBox("Name:", "", "preset");
  int answer = dialogs::MsgBox("Save?", dialogs::YesNoCancel);
  // The hooks are process-wide, so they go back before the results are judged.
  dialogs::SetFileHook(file);
  dialogs::SetInputHook(input);
  dialogs::SetMessageHook(message);

  EXPECT_EQ(fileError, platform::ErrNo::Cancel);
  // With no hook the default text is not used, unlike the case of a hook with an empty queue.
  EXPECT_EQ(text, "");
  EXPECT_EQ(answer, dialogs::Yes);
}

}  // namespace
