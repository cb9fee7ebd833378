#pragma once
// What the program said while a test ran: message boxes and beeps, recorded by the
// hooks that the test main installs. Message boxes answer from a queue, else the first button.
#include <vector>

#include "platform/ui/dialogs.h"

namespace testsupport {

std::vector<dialogs::Message>& Messages();
int BeepCount();
void ClearMessages();  // also empties the answer queue and the beep count
void QueueAnswers(std::vector<int> answers);
void InstallHooks();

}  // namespace testsupport
