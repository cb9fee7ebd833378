#include "model/clsJobData.h"

#include "model/documentControls.h"
#include "model/modDrawing.h"
#include "model/recentFiles.h"
#include "platform/ui/trap.h"

clsJobData::clsJobData() {
  platform::TrapVoid("clsJobData", "Class_Initialize", [&] {
    // The controls take the values of a new drawing, the bars the sizes of its (metric)
    // unit family; the document's own members start at theirs. What a new drawing does not
    // set (the sheet's orientation among them) stays as the controls have it.
    DrawingSettings fresh;
    SizesToBars(fresh);
    static_cast<DocumentSettings&>(*this) = fresh.document;
    documentControls::PushNewDrawing(fresh.controls);
    modDrawing::lngNextDrawnID = 1;
  });
  documentControls::EnableUndo(false);
  documentControls::EnableRedo(false);
}

void clsJobData::Filename(const std::string& vData) {
  platform::TrapVoid("clsJobData", "Let:FileName", [&] {
    strFilename_ = vData;
    if (!vData.empty()) recentFiles::AddRecentFile(vData);
    documentControls::ShowRecentFiles(recentFiles::ReadMenu());
    documentControls::ShowCaption(recentFiles::Caption(strFilename_));
  });
}

std::string clsJobData::Filename() const { return strFilename_; }

DrawingSettings clsJobData::CurrentSettings() const {
  return DrawingSettings{documentControls::ReadBackSettings(), *this};
}
