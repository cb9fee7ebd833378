#include "platform/ui/trap.h"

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

void ShowTrap(std::string_view object, std::string_view procedure, const std::exception& e) {
  dialogs::MsgBox(TrapText(object, procedure, e), dialogs::OkOnly);
}

void ShowOldTrap(std::string_view routine, const std::exception& e) {
  dialogs::MsgBox(OldTrapText(routine, e), dialogs::OkOnly);
}

}  // namespace platform
