#include "tests/support/messages.h"

#include <deque>

namespace testsupport {
namespace {
std::deque<int>& answers() {
  static std::deque<int> q;
  return q;
}
int& beeps() {
  static int n = 0;
  return n;
}
}  // namespace

std::vector<dialogs::Message>& Messages() {
  static std::vector<dialogs::Message> list;
  return list;
}

int BeepCount() { return beeps(); }

void ClearMessages() {
  Messages().clear();
  answers().clear();
  beeps() = 0;
}

void QueueAnswers(std::vector<int> list) { answers().assign(list.begin(), list.end()); }

void InstallHooks() {
  dialogs::SetMessageHook([](const dialogs::Message& m) {
    Messages().push_back(m);
    if (answers().empty()) return dialogs::DefaultAnswer(m.style);
    int a = answers().front();
    answers().pop_front();
    return a;
  });
  dialogs::SetBeepHook([] { ++beeps(); });
}

}  // namespace testsupport
