/*
 * Builds the sheet settings dialog and turns its texts into numbers and back. Fill puts the
 * settings into the size list, the orientation buttons and the scale box; their change signals
 * then write the paper size boxes, and from those the effective size boxes. Chosen reads the
 * widgets again, so the displayed text is the only store of the scale. The scale is parsed in two
 * ways: strictly for OK and Chosen, where a bad text raises, and leniently while typing, where it
 * only leaves the effective sizes alone.
 */
#include "canvas/frmPageSetup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <utility>
#include <vector>

#include "bars/barSupport.h"
#include "canvas/canvasMapping.h"
#include "kernel/modMisc.h"
#include "platform/Error.h"
#include "platform/NumberText.h"
#include "platform/ui/focusRules.h"

namespace pagesetup {

namespace {

constexpr int kInvalidPropertyValue = 380;
constexpr int kLastSheet = 6;
constexpr const char* kScaleMessage = "Invalid Drawing Scale Entered";

// Empty parts are kept and there is at least one part: "1:50" gives 1 and 50, "1:" gives 1 and an
// empty text, and "5" gives the one part 5.
std::vector<std::string> SplitAtColons(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const auto colon = text.find(':', start);
    parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) return parts;
    start = colon + 1;
  }
}

std::string LengthText(double mm) { return modMisc::GetDisplayUnitFromValueLinear(mm, false); }
double LengthValue(const QLineEdit* box) {
  return modMisc::GetValueFromDisplayUnitLinear(box->text().toStdString(), false);
}

}  // namespace

std::string ScaleText(double drgScale) {
  // The larger side gets the number and the other is 1, so 0.5 reads 2:1 and not 1:0.5.
  if (drgScale >= 1) return "1:" + numtext::ToText(drgScale);
  return numtext::ToText(1 / drgScale) + ":1";
}

double ScaleFromText(const std::string& text) {
  const std::vector<std::string> parts = SplitAtColons(text);
  if (parts.size() < 2) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  const double paper = numtext::ParseNumber(parts[0]);
  const double drawn = numtext::ParseNumber(parts[1]);
  // Drawn over paper, so 1:50 gives 50 and 2:1 gives 0.5; a zero paper part gives infinity, or NaN
  // for 0:0, and isfinite catches both.
  const double scale = drawn / paper;
  // A sheet needs a positive scale: 0:5, 1:0, -1:50 have none.
  if (!(std::isfinite(scale) && scale > 0)) platform::Raise(kInvalidPropertyValue, "Invalid property value");
  return scale;
}

bool EffectiveFactor(const std::string& text, double& factor) {
  try {
    // The colon test also guarantees a second part for parts[1] below. factor is written only on
    // success, so a caller's value survives a false.
    if (text.find(':') == std::string::npos || numtext::Val(text) == 0) return false;
    const std::vector<std::string> parts = SplitAtColons(text);
    if (numtext::Val(parts.front()) == 0 || numtext::Val(parts.back()) == 0) return false;
    factor = numtext::ParseNumber(parts[1]) / numtext::ParseNumber(parts[0]);
    return true;
  } catch (const std::exception&) {
    return false;  // not a number as a whole, or beyond a double
  }
}

}  // namespace pagesetup

namespace {

// A right-aligned caption, a locked number box and its "mm" label on one row.
struct SizeRow {
  QLabel* caption;
  QLineEdit* box;
  QLabel* unit;
};

QLabel* NewLabel(QWidget* parent, const char* text, int left, int top, int width, Qt::Alignment align) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setAlignment(align | Qt::AlignVCenter);
  bars::PlaceTwips(label, left, top, width, 255);
  return label;
}

// Tab selects the whole text; leaving writes it again in the display unit's form.
SizeRow NewSizeRow(QWidget* frame, const char* caption, int captionWidth, int boxLeft, int top) {
  SizeRow row;
  row.caption = NewLabel(frame, caption, 120, top + 30, captionWidth, Qt::AlignRight);
  row.box = new QLineEdit(frame);
  row.box->setReadOnly(true);
  bars::PlaceTwips(row.box, boxLeft, top, 735, 285);
  row.unit = NewLabel(frame, "mm", boxLeft + 840, top + 30, 375, Qt::AlignLeft);
  QLineEdit* box = row.box;
  focusrules::SelectAllOnTab(box);
  focusrules::OnLeave(box, {}, [box] {
    box->setText(QString::fromStdString(pagesetup::LengthText(pagesetup::LengthValue(box))));
  });
  return row;
}

}  // namespace

frmPageSetup::frmPageSetup(QWidget* parent, const char* name, bool withOrientation)
    : OkCancelDialog(parent, name, 7125, withOrientation ? 3120 : 2880) {
  setWindowTitle(QStringLiteral("Settings"));
  // Without the orientation rows everything below them moves up.
  const int up = withOrientation ? 0 : 240;

  fraSheet = new QGroupBox(QStringLiteral("Drawing Sheet Settings"), this);
  bars::PlaceTwips(fraSheet, 120, 120, 6870, 2415 - up);

  fraSize = new QGroupBox(QStringLiteral("Size"), fraSheet);
  bars::PlaceTwips(fraSize, 120, 240, 3150, 2055 - up);
  lblShtSize = NewLabel(fraSize, "Sheet Size", 120, 360, 1095, Qt::AlignRight);
  cmbSize = new QComboBox(fraSize);
  for (const char* size : {"A0", "A1", "A2", "A3", "A4", "A5", "A6"}) cmbSize->addItem(QString::fromLatin1(size));
  // Qt selects the first item added to an empty list. Clearing that lets Fill select A0 (code 0)
  // as a real change; with index 0 already current no signal would come, and without orientation
  // buttons the size boxes would stay empty.
  cmbSize->setCurrentIndex(-1);
  bars::PlaceTwips(cmbSize, 1320, 360, 975, 315);
  lblShtSize->setBuddy(cmbSize);
  if (withOrientation) {
    // The shared parent makes the two buttons one exclusive group in Qt, so checking one unchecks
    // the other.
    Frame1 = new QWidget(fraSize);
    bars::PlaceTwips(Frame1, 240, 720, 2415, 495);
    optLandscape = new QRadioButton(QStringLiteral("Landscape"), Frame1);
    bars::PlaceTwips(optLandscape, 120, 120, 1215, 255);
    optPortrait = new QRadioButton(QStringLiteral("Portrait"), Frame1);
    bars::PlaceTwips(optPortrait, 1440, 120, 930, 255);
  }
  const SizeRow x = NewSizeRow(fraSize, "Horizontal Size (X) : ", 1695, 1815, 1200 - up);
  const SizeRow y = NewSizeRow(fraSize, "Vertical Size (Y) : ", 1695, 1815, 1560 - up);
  Label1 = x.caption, txtXSize = x.box, Label4 = x.unit;
  Label2 = y.caption, txtYSize = y.box, Label5 = y.unit;

  fraScale = new QGroupBox(QStringLiteral("Scale"), fraSheet);
  bars::PlaceTwips(fraScale, 3375, 240, 3375, 2055 - up);
  Label3 = NewLabel(fraScale, "Sheet Scale", 480, 360, 975, Qt::AlignRight);
  cmbScale = new QComboBox(fraScale);
  cmbScale->setEditable(true);
  // A typed scale such as 1:75 is used from the edit text and does not join the list.
  cmbScale->setInsertPolicy(QComboBox::NoInsert);
  cmbScale->setCompleter(nullptr);  // what is typed stays as typed ("5" is not "50:1")
  for (const char* scale : {"100:1", "50:1", "25:1", "20:1", "10:1", "5:1", "2:1", "1:1", "1:2", "1:5", "1:10",
                            "1:20", "1:25", "1:50", "1:100"})
    cmbScale->addItem(QString::fromLatin1(scale));
  cmbScale->setCurrentIndex(-1);
  // A text without a colon gives no factor, so when Fill sets the size first, the effective boxes
  // wait for the real scale.
  cmbScale->setEditText(QStringLiteral("cmbScale"));
  bars::PlaceTwips(cmbScale, 1680, 360, 975, 315);
  Label3->setBuddy(cmbScale);
  const SizeRow ex = NewSizeRow(fraScale, "Effective Hor Size (X) : ", 1920, 2040, 1200 - up);
  const SizeRow ey = NewSizeRow(fraScale, "Effective Ver Size (Y) : ", 1920, 2040, 1560 - up);
  Label9 = ex.caption, txtEXSize = ex.box, Label7 = ex.unit;
  Label8 = ey.caption, txtEYSize = ey.box, Label6 = ey.unit;

  PlaceButtons(3960, 5280, 2640 - up, 1215, 375);
  if (withOrientation)
    TabOrder({cmbSize, optLandscape, optPortrait, txtXSize, txtYSize, cmbScale, txtEXSize, txtEYSize});
  else
    TabOrder({cmbSize, txtXSize, txtYSize, cmbScale, txtEXSize, txtEYSize});

  // Selections and texts set by the program run the same handlers as the user's.
  connect(cmbSize, &QComboBox::currentIndexChanged, this, [this] { cmbSize_Click(); });
  if (withOrientation) {
    // A change of choice toggles both buttons; acting only on the one switched on runs the handler
    // once.
    for (QRadioButton* option : {optLandscape, optPortrait})
      connect(option, &QRadioButton::toggled, this, [this](bool on) {
        if (on) cmbSize_Click();
      });
  }
  // Connected after all boxes exist, as the handler reads and writes them, and after the initial
  // texts, which would otherwise run it early.
  connect(cmbScale, &QComboBox::currentTextChanged, this, [this] { UpdateEffectiveSize(); });

  // A scale the sheet cannot take is refused here rather than half applied.
  AddCheckedEntry(
      cmbScale, [this] { return pagesetup::ScaleFromText(cmbScale->currentText().toStdString()) > 0; },
      pagesetup::kScaleMessage);
}

void frmPageSetup::Fill(const pagesetup::PageSettings& s) {
  // Kept for the dialog without buttons, whose Chosen must hand the caller's orientation back
  // unchanged.
  filledOrientation_ = s.Orientation;
  if (HasOrientation()) (s.Orientation == 1 ? optPortrait : optLandscape)->setChecked(true);
  // Checked here because Qt takes an index outside the list as no selection, which would quietly
  // turn a wrong code into -1.
  if (s.SheetSize < -1 || s.SheetSize > pagesetup::kLastSheet)
    platform::Raise(pagesetup::kInvalidPropertyValue, "Invalid property value");
  cmbSize->setCurrentIndex(s.SheetSize);
  cmbScale->setEditText(QString::fromStdString(pagesetup::ScaleText(s.DrgScale)));
}

pagesetup::PageSettings frmPageSetup::Chosen() const {
  pagesetup::PageSettings s;
  // With buttons the result is 1 or 2 whatever Fill was given: an orientation of 0 checks
  // Landscape and comes back as 2.
  s.Orientation = !HasOrientation() ? filledOrientation_ : optPortrait->isChecked() ? 1 : 2;
  s.SheetSize = cmbSize->currentIndex();
  s.DrgScale = pagesetup::ScaleFromText(cmbScale->currentText().toStdString());
  return s;
}

void frmPageSetup::cmbSize_Click() {
  // The long side goes across unless the dialog offers Portrait and Landscape is not chosen.
  const bool portrait = HasOrientation() && !optLandscape->isChecked();
  // A code with no paper leaves the last sizes standing; the effective ones are still refreshed
  // below.
  if (auto paper = canvas::SheetPaper(cmbSize->currentIndex(), portrait ? 1 : 2)) {
    txtXSize->setText(QString::fromStdString(pagesetup::LengthText(paper->width)));
    txtYSize->setText(QString::fromStdString(pagesetup::LengthText(paper->height)));
  }
  UpdateEffectiveSize();
}

void frmPageSetup::UpdateEffectiveSize() {
  double f = 0;
  // A half-typed scale such as 5 leaves the previous effective sizes on show.
  if (!pagesetup::EffectiveFactor(cmbScale->currentText().toStdString(), f)) return;
  // For paper 297 by 210 at 1:50 the factor is 50, giving 14850 by 10500 when the display unit is
  // the millimetre.
  txtEXSize->setText(QString::fromStdString(pagesetup::LengthText(pagesetup::LengthValue(txtXSize) * f)));
  txtEYSize->setText(QString::fromStdString(pagesetup::LengthText(f * pagesetup::LengthValue(txtYSize))));
}
