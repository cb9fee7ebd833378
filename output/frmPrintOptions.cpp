/*
 * Builds the print options dialog from a fixed layout in twips and keeps its boxes in step with
 * the chosen scaling mode. Each switch of the radio buttons runs optFit_Click, which turns the
 * scale box and the centre box on or off. No choice is copied into a field: the widgets themselves
 * hold the settings.
 */
#include "output/frmPrintOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "bars/barSupport.h"
#include "platform/ui/focusRules.h"

frmPrintOptions::frmPrintOptions(QWidget* parent) : OkCancelDialog(parent, "frmPrintOptions", 3015, 3015) {
  setWindowTitle(QStringLiteral("Print Options"));
  auto* fraScale = new QGroupBox(QStringLiteral("Scale"), this);
  bars::PlaceTwips(fraScale, 120, 120, 2775, 1335);
  // Both radio buttons get this plain widget as their parent, which is what makes them exclude
  // each other.
  auto* group = new QWidget(fraScale);
  bars::PlaceTwips(group, 120, 240, 1455, 975);
  optFitPage_ = new QRadioButton(QStringLiteral("Scale To Fit"), group);
  bars::PlaceTwips(optFitPage_, 120, 120, 1230, 255);
  optActual_ = new QRadioButton(QStringLiteral("Actual Scale"), group);
  bars::PlaceTwips(optActual_, 120, 630, 1335, 255);
  cmbScale = new QComboBox(fraScale);
  cmbScale->setEditable(true);
  for (const char* s : {"100:1", "50:1", "25:1", "20:1", "10:1", "5:1", "2:1", "1:1", "1:2", "1:5", "1:10", "1:20",
                        "1:25", "1:50", "1:100"})
    cmbScale->addItem(QString::fromLatin1(s));
  bars::PlaceTwips(cmbScale, 1560, 840, 975, 315);
  focusrules::SelectAllOnTab(cmbScale);  // as every entry box: a scale the program writes shows from its start
  auto* fraLocation = new QGroupBox(QStringLiteral("Location"), this);
  bars::PlaceTwips(fraLocation, 120, 1560, 2775, 855);
  chkCentrePrint = new QCheckBox(QStringLiteral("Centre On Page"), fraLocation);
  bars::PlaceTwips(chkCentrePrint, 240, 360, 1590, 255);
  PlaceButtons(360, 1680, 2520, 1215, 375);
  TabOrder({optFitPage_, optActual_, cmbScale, chkCentrePrint});
  for (QRadioButton* b : {optFitPage_, optActual_})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      // A change of choice toggles both buttons, one off and one on; acting on the one going on
      // runs optFit_Click once per change.
      if (on) optFit_Click();
    });
  // Checked after the connections are made, so that optFit_Click already runs for this first
  // choice.
  optActual_->setChecked(true);
}

void frmPrintOptions::optFit_Click() {
  const bool fit = optFitPage_->isChecked();
  cmbScale->setEnabled(!fit);
  chkCentrePrint->setEnabled(!fit);
  // Going back to actual scale enables the box again but leaves this tick in place.
  if (fit) chkCentrePrint->setChecked(true);
}
