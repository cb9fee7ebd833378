#include "model/settingsEdit.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/clsJobData.h"
#include "model/modDrawing.h"

namespace settingsEdit {
namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// The settings elements a save would write; nothing when they cannot be written (a save
// would fail the same way), which counts as a change.
std::optional<Texts> Stored(const clsJobData& document) {
  try {
    Texts texts;
    drawingSettings::ForEachElement(document.FileSettings(), [&](const char* name, const std::string& text) {
      texts.emplace_back(name, text);
    });
    return texts;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void Run(const clsJobData* document, const std::function<void()>& edit) {
  if (document == nullptr) return edit();
  const std::optional<Texts> before = Stored(*document);
  const auto mark = [&] {
    const std::optional<Texts> after = Stored(*document);
    if (!before || !after || *before != *after) modDrawing::blnDrawingChanged = true;
  };
  try {
    edit();
  } catch (...) {
    mark();
    throw;
  }
  mark();
}

}  // namespace settingsEdit
