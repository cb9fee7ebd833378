/*
 * Records what the dialog hooks are given and answers them from queues. Once InstallHooks has run,
 * each hooked call is added to its list or count, and message boxes, file dialogs and input boxes
 * take the next queued answer or a fallback. Lists and queues are static, so they carry over from
 * one test to the next until ClearMessages empties them.
 */
#include "tests/support/messages.h"

#include <deque>

namespace testsupport {
namespace {
std::deque<int>& answers() {
  static std::deque<int> q;
  return q;
}
std::deque<std::optional<std::string>>& fileAnswers() {
  static std::deque<std::optional<std::string>> q;
  return q;
}
std::deque<std::string>& inputAnswers() {
  static std::deque<std::string> q;
  return q;
}
int& beeps() {
  static int n = 0;
  return n;
}

// The next queued answer, or the fallback when the queue is empty.
template <class T>
T next(std::deque<T>& queue, T fallback) {
  // With 6 and 7 queued, three calls give 6, 7 and then the fallback.
  if (queue.empty()) return fallback;
  T a = std::move(queue.front());
  queue.pop_front();
  return a;
}
}  // namespace

std::vector<dialogs::Message>& Messages() {
  static std::vector<dialogs::Message> list;
  return list;
}

std::vector<dialogs::FileDialog>& FileDialogs() {
  static std::vector<dialogs::FileDialog> list;
  return list;
}

std::vector<dialogs::InputRequest>& InputBoxes() {
  static std::vector<dialogs::InputRequest> list;
  return list;
}

std::vector<std::string>& Urls() {
  static std::vector<std::string> list;
  return list;
}

int BeepCount() { return beeps(); }

// Call this before queueing answers, since those already queued are lost.
void ClearMessages() {
  Messages().clear();
  FileDialogs().clear();
  InputBoxes().clear();
  Urls().clear();
  answers().clear();
  fileAnswers().clear();
  inputAnswers().clear();
  beeps() = 0;
}

// Replaces the answers still waiting instead of adding to them.
void QueueAnswers(std::vector<int> list) { answers().assign(list.begin(), list.end()); }

void QueueFileAnswers(std::vector<std::optional<std::string>> list) {
  fileAnswers().assign(list.begin(), list.end());
}

void QueueInputAnswers(std::vector<std::string> list) { inputAnswers().assign(list.begin(), list.end()); }

void InstallHooks() {
  dialogs::SetMessageHook([](const dialogs::Message& m) {
    Messages().push_back(m);
    return next(answers(), dialogs::DefaultAnswer(m.style));
  });
  dialogs::SetBeepHook([] { ++beeps(); });
  dialogs::SetFileHook([](const dialogs::FileDialog& d) {
    FileDialogs().push_back(d);
    // T is named here because std::nullopt would deduce a type other than the queue's.
    return next<std::optional<std::string>>(fileAnswers(), std::nullopt);
  });
  dialogs::SetInputHook([](const dialogs::InputRequest& r) {
    InputBoxes().push_back(r);
    return next(inputAnswers(), r.defaultText);
  });
  dialogs::SetUrlHook([](const std::string& address) { Urls().push_back(address); });
}

}  // namespace testsupport
