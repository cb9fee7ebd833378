/*
 * Shows the grid type, its visibility and four spacings, and hands them back as one GridSettings.
 * Spacings are millimetres outside the dialog and display-unit text inside it: Fill formats them,
 * the entry checks watch the edits, and Chosen parses the boxes again. The widgets are the only
 * state, so a spacing nobody edited also comes back as its text reads, rounded to the display
 * precision.
 */
#include "commands/frmGridSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "bars/TextBox.h"
#include "bars/barSupport.h"
#include "kernel/modMisc.h"

namespace {

// Used for reformatting and for Chosen; the entry check has its own reader below.
double ReadLength(const std::string& text) { return modMisc::GetValueFromDisplayUnitLinear(text, false); }
// The check's reader raises instead of opening its own box: the dialog says "Input Error".
double CheckLength(const std::string& text) { return modMisc::ParseDisplayUnitLinear(text, false); }
// The inverse of ReadLength, up to the rounding of the display precision.
std::string LengthText(double mm) { return modMisc::GetDisplayUnitFromValueLinear(mm, false); }

// A spacing box of a grid frame, its caption before it.
TextBox* NewSpacing(QGroupBox* frame, const char* caption, int top) {
  // The caption is part of the box: of its 1905 twips the prefix takes 900, which leaves 1005 for
  // the number.
  auto* box = new TextBox(frame);
  bars::PlaceTwips(box, 60, top, 1905, 330);
  box->PrefixWidth(900);
  box->Prefix(caption);
  return box;
}

}  // namespace

frmGridSetup::frmGridSetup(QWidget* parent) : OkCancelDialog(parent, "frmGridSetup", 4455, 2895) {
  setWindowTitle(QStringLiteral("Grid Settings"));

  fraOptions = new QGroupBox(QStringLiteral("Options"), this);
  bars::PlaceTwips(fraOptions, 60, 60, 4335, 780);
  auto* lblGridType = new QLabel(QStringLiteral("Grid Type : "), fraOptions);
  lblGridType->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bars::PlaceTwips(lblGridType, 60, 300, 1020, 330);
  cmbGridType = new QComboBox(fraOptions);
  cmbGridType->addItem(QStringLiteral("Lines"));
  cmbGridType->addItem(QStringLiteral("Dots"));
  bars::PlaceTwips(cmbGridType, 1080, 300, 1350, 330);
  lblGridType->setBuddy(cmbGridType);
  chkGridVisible = new QCheckBox(QStringLiteral("Grid On"), fraOptions);
  bars::PlaceTwips(chkGridVisible, 2760, 300, 1350, 330);

  fraVisibleGrid = new QGroupBox(QStringLiteral("Visible Grid"), this);
  bars::PlaceTwips(fraVisibleGrid, 60, 900, 2100, 1260);
  txtGridXSpace = NewSpacing(fraVisibleGrid, "X Space : ", 300);
  txtGridYSpace = NewSpacing(fraVisibleGrid, "Y Space : ", 735);

  fraSnapGrid = new QGroupBox(QStringLiteral("Snap Grid"), this);
  // The left frame ends at 60 + 2100 = 2160, so this one leaves a gap of 135, and its right edge
  // at 4395 meets that of the Options frame (60 + 4335).
  bars::PlaceTwips(fraSnapGrid, 2295, 900, 2100, 1260);
  txtSnapXSpace = NewSpacing(fraSnapGrid, "X Space : ", 300);
  txtSnapYSpace = NewSpacing(fraSnapGrid, "Y Space : ", 735);

  PlaceButtons(1905, 3180, 2295, 1215, 375);
  TabOrder({cmbGridType, chkGridVisible, txtGridXSpace, txtGridYSpace, txtSnapXSpace, txtSnapYSpace});

  // Each spacing must be above zero and always shows the display unit and precision.
  auto reformat = [](const std::string& t) { return LengthText(ReadLength(t)); };
  // Both pairs share the check and the reformatting; only the message differs, so that the user
  // learns which grid is meant.
  for (TextBox* box : {txtGridXSpace, txtGridYSpace})
    AddPositiveEntry(box, CheckLength, "Invalid Grid Spacing Entered", reformat);
  for (TextBox* box : {txtSnapXSpace, txtSnapYSpace})
    AddPositiveEntry(box, CheckLength, "Invalid Snap Spacing Entered", reformat);
}

void frmGridSetup::Fill(const GridSettings& s) {
  // Any type but 0 selects Dots, so a stored 2 comes back from Chosen as 1.
  cmbGridType->setCurrentIndex(s.GridType == 0 ? 0 : 1);
  chkGridVisible->setChecked(s.ShowGrid);
  txtGridXSpace->Text(LengthText(s.GridSpaceX));
  txtGridYSpace->Text(LengthText(s.GridSpaceY));
  txtSnapXSpace->Text(LengthText(s.SnapSpaceX));
  txtSnapYSpace->Text(LengthText(s.SnapSpaceY));
}

GridSettings frmGridSetup::Chosen() const {
  GridSettings s;
  s.GridType = cmbGridType->currentIndex() == 0 ? 0 : 1;
  s.ShowGrid = chkGridVisible->isChecked();
  // Read in the display unit in force now, which should still be the one Fill wrote the text in.
  s.GridSpaceX = ReadLength(txtGridXSpace->Text());
  s.GridSpaceY = ReadLength(txtGridYSpace->Text());
  s.SnapSpaceX = ReadLength(txtSnapXSpace->Text());
  s.SnapSpaceY = ReadLength(txtSnapYSpace->Text());
  return s;
}
