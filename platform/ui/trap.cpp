/*
 * Turns a caught exception into text and decides where it goes: a message box, standard error or
 * just a count. Batches, quiet guards and told-once guards link themselves into a chain through
 * outer_ when made and unlink when destroyed, so they must end in reverse order of their making.
 * ShowTrapText consults the batches first, then the quiet guards, then the texts already told.
 */
#include "platform/ui/trap.h"

#include <cstdio>
#include <utility>

#include "platform/Error.h"
#include "platform/ui/dialogs.h"

namespace platform {

std::string TrapText(std::string_view object, std::string_view procedure, const std::exception& e) {
  std::string text(object);
  text += ':';
  text += procedure;
  text += ": ";
  text += DescriptionOf(e);
  return text;
}

std::string OldTrapText(std::string_view routine, const std::exception& e) {
  std::string text = "Error ";
  text += routine;
  text += " : ";
  text += DescriptionOf(e);
  return text;
}

namespace {
TrapBatch* activeBatch = nullptr;
thread_local QuietTraps* activeQuiet = nullptr;
ToldOnce* activeTold = nullptr;

void ToStandardError(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// True when the innermost window's guard has shown the text already; else it is marked shown.
bool ToldBefore(const std::string& text) { return activeTold != nullptr && !activeTold->First(text); }
}  // namespace

QuietTraps::QuietTraps() : outer_(activeQuiet) { activeQuiet = this; }

QuietTraps::~QuietTraps() {
  activeQuiet = outer_;
  // Only the outermost guard sums up: after 4 trapped errors it reports 3 more, the first having
  // been written when it happened.
  if (outer_ == nullptr && trapped_ > 1)
    std::fprintf(stderr, "(%d more errors not shown)\n", trapped_ - 1);
}

ToldOnce::ToldOnce(ToldMessages& told) : outer_(activeTold), told_(told) { activeTold = this; }

ToldOnce::~ToldOnce() { activeTold = outer_; }

TrapBatch::TrapBatch() : outer_(activeBatch) { activeBatch = this; }

TrapBatch::~TrapBatch() { activeBatch = outer_; }

int TrapBatch::Held() const {
  const TrapBatch* outermost = this;
  while (outermost->outer_) outermost = outermost->outer_;
  return outermost->held_;
}

void ShowTrapText(const std::string& text, int style) {
  for (TrapBatch* b = activeBatch; b; b = b->outer_) {
    if (!b->before_) continue;
    // Not again for the errors the hook itself traps.
    struct Restore {
      TrapBatch* b;
      std::function<void()> hook;
      // Runs on a throwing hook too, so the hook is back in place for the next error.
      ~Restore() { b->before_ = std::move(hook); }
    } restore{b, std::exchange(b->before_, nullptr)};
    try {
      restore.hook();
    } catch (const std::exception&) {
      // The error being trapped is told all the same.
    }
  }
  if (activeBatch) {
    TrapBatch* outermost = activeBatch;
    for (TrapBatch* b = activeBatch; b; b = b->outer_) {
      ++b->trapped_;
      outermost = b;
    }
    // The outermost batch decides: its second error raises held_ to 1 and stops here, reaching
    // neither a box nor a quiet guard's count.
    if (outermost->trapped_ > 1) {
      ++outermost->held_;
      return;
    }
  }
  if (activeQuiet != nullptr) {
    QuietTraps* outermost = activeQuiet;
    for (QuietTraps* q = activeQuiet; q; q = q->outer_) {
      ++q->trapped_;
      outermost = q;
    }
    if (outermost->trapped_ == 1) ToStandardError(text);
    return;
  }
  // Quiet guards have returned by now, so a text they wrote is not marked as shown and can still
  // open a box later.
  if (ToldBefore(text)) return ToStandardError(text);
  dialogs::MsgBox(text, style);
}

void ShowTrap(std::string_view object, std::string_view procedure, const std::exception& e) {
  ShowTrapText(TrapText(object, procedure, e));
}

void ShowOldTrap(std::string_view routine, const std::exception& e) {
  ShowTrapText(OldTrapText(routine, e));
}

}  // namespace platform
