// Saving and loading the document as a drawing file.
#include <exception>

#include "model/clsJobData.h"
#include "model/documentControls.h"
#include "model/drawingFile.h"
#include "model/modDrawing.h"
#include "model/safeFile.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace {

// The text of prompt 29 of the command engine's table.
constexpr const char* kIncompatibleFileType = "Incompatible File Type";

}  // namespace

bool clsJobData::SaveJob() {
  return platform::Trap("clsJobData", "SaveJob", false, [&] {
    const DrawingSettings settings = FileSettings();
    static_cast<DocumentSettings&>(*this) = settings.document;

    safeFile::WriteAtomically(strFilename_,
                              [&](safeFile::Sink& sink) { drawingFile::Write(settings, colDrgEntitys, sink); });
    modDrawing::blnDrawingChanged = false;
    return true;
  });
}

DrawingSettings clsJobData::FileSettings() const {
  DrawingSettings settings = CurrentSettings();
  // The bars' current sizes belong to the set of the current unit family.
  SizesFromBars(settings);
  return settings;
}

bool clsJobData::LoadJob() {
  int32_t counter = modDrawing::lngNextDrawnID;
  try {
    drawingFile::Drawing drawing = drawingFile::ReadFile(strFilename_, CurrentSettings());
    // The bars show the sizes of the unit family the file sets.
    SizesToBars(drawing.settings);
    // Nothing of this document or the controls has changed up to here.
    colDrgEntitys = std::move(drawing.entities);
    static_cast<DocumentSettings&>(*this) = drawing.settings.document;
    documentControls::PushSettings(drawing.settings.controls);
    return true;
  } catch (const drawingFile::IncompatibleFile&) {
    modDrawing::lngNextDrawnID = counter;
    dialogs::MsgBox(kIncompatibleFileType, dialogs::OkOnly | dialogs::Critical);
  } catch (const std::exception& e) {
    modDrawing::lngNextDrawnID = counter;
    platform::ShowTrap("clsJobData", "LoadJob", e);
  }
  return false;
}
