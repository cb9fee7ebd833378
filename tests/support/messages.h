#pragma once
// What the program said while a test ran: message boxes, beeps, file dialogs and input
// boxes and web addresses, recorded by the hooks that the test main installs. Message boxes answer from a
// queue, else with their first button; file dialogs answer from their own queue, else
// Cancel; input boxes from theirs, else with their default text.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"

namespace testsupport {

std::vector<dialogs::Message>& Messages();
int BeepCount();
void ClearMessages();  // also empties every answer queue, the dialog lists and the beep count
void QueueAnswers(std::vector<int> answers);
void InstallHooks();

std::vector<dialogs::FileDialog>& FileDialogs();
// Paths the next file dialogs answer; std::nullopt answers Cancel.
void QueueFileAnswers(std::vector<std::optional<std::string>> answers);

std::vector<dialogs::InputRequest>& InputBoxes();
// Texts the next input boxes answer ("" is Cancel).
void QueueInputAnswers(std::vector<std::string> answers);

// Addresses given to the web browser (none is opened while a test runs).
std::vector<std::string>& Urls();

}  // namespace testsupport
