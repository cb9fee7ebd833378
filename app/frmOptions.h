#pragma once
// "Display Settings": the canvas's background colour, snap captions, sheet border and the
// selection limit for grips. It reads the canvas when made and, on OK, checks the limit,
// then writes all four into the canvas and has the drawing redrawn; Cancel writes nothing.
#include <functional>

#include "dialogs/OkCancelDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TextBox;
class ctlDrawing;

class frmOptions : public OkCancelDialog {
 public:
  // redrawAll rebuilds and repaints the whole drawing after OK has written the settings.
  frmOptions(ctlDrawing& canvas, std::function<void()> redrawAll, QWidget* parent = nullptr);

  QGroupBox* fraSettings;
  QComboBox* cmbBackColour;
  QCheckBox* chkShowSnapCaption;
  QCheckBox* chkShowSheetBorder;
  QLabel* lblGrips;
  TextBox* txtGrips;

 protected:
  void accept() override;

 private:
  void Form_Load();
  void cmdOK_Click();

  ctlDrawing& canvas_;
  std::function<void()> redrawAll_;
};
