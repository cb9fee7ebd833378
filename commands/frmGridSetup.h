#pragma once
// "Grid Settings": grid lines or dots, grid on, and the spacings of the visible grid and
// the snap grid as lengths in the display unit. The caller fills it from the canvas
// (Fill), shows it modally and, when blnOkCancel is True, writes Chosen() back.
#include <cstdint>

#include "dialogs/OkCancelDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class TextBox;

// The canvas's grid settings as the dialog shows them; spacings in millimetres.
struct GridSettings {
  int32_t GridType = 0;  // 0 lines, anything else dots
  bool ShowGrid = false;
  double GridSpaceX = 100, GridSpaceY = 100;
  double SnapSpaceX = 50, SnapSpaceY = 50;
};

class frmGridSetup : public OkCancelDialog {
 public:
  explicit frmGridSetup(QWidget* parent = nullptr);

  QGroupBox* fraOptions;
  QComboBox* cmbGridType;
  QCheckBox* chkGridVisible;
  QGroupBox* fraVisibleGrid;
  TextBox* txtGridXSpace;
  TextBox* txtGridYSpace;
  QGroupBox* fraSnapGrid;
  TextBox* txtSnapXSpace;
  TextBox* txtSnapYSpace;

  void Fill(const GridSettings& settings);
  // GridType 0 or 1; ShowGrid is the "Grid On" box, which the caller gives to the main
  // toolbar's "Grid" button and from there to the canvas's ShowGrid and SnapToGrid.
  GridSettings Chosen() const;
};
