#include "app/frmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cctype>
#include <string>

#include "bars/TextBox.h"
#include "bars/barSupport.h"
#include "bars/entryFormat.h"
#include "canvas/ctlDrawing.h"
#include "platform/NumberText.h"
#include "platform/ui/trap.h"

namespace {

// Whether text begins with a number, as the entry box reads it (blanks skipped anywhere).
bool StartsWithNumber(const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  if (i < s.size() && s[i] == '.') ++i;
  return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
}

// The limit as the canvas keeps it: the nearest whole number, within 16 bits. Raises
// (error 6) beyond that range and error 13 for text that holds no number.
std::int16_t GripLimit(const std::string& text) {
  if (!StartsWithNumber(text)) platform::Raise(platform::ErrNo::TypeMismatch);
  return numtext::ToInt16(numtext::Val(text));
}

// A check box with its caption left of the box.
QCheckBox* NewCheck(QWidget* frame, const char* caption, int top) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), frame);
  box->setLayoutDirection(Qt::RightToLeft);
  bars::PlaceTwips(box, 120, top, 2235, 315);
  return box;
}

}  // namespace

frmOptions::frmOptions(ctlDrawing& canvas, std::function<void()> redrawAll, QWidget* parent)
    : OkCancelDialog(parent, "frmOptions", 3735, 2880), canvas_(canvas), redrawAll_(std::move(redrawAll)) {
  setWindowTitle(QStringLiteral("Display Settings"));

  fraSettings = new QGroupBox(QStringLiteral("Settings"), this);
  bars::PlaceTwips(fraSettings, 60, 60, 3615, 2175);
  auto* lblBackColour = new QLabel(QStringLiteral("Background Colour : "), fraSettings);
  lblBackColour->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bars::PlaceTwips(lblBackColour, 60, 300, 1740, 315);
  cmbBackColour = new QComboBox(fraSettings);
  cmbBackColour->addItem(QStringLiteral("Black"));
  cmbBackColour->addItem(QStringLiteral("White"));
  bars::PlaceTwips(cmbBackColour, 1800, 300, 1215, 315);
  lblBackColour->setBuddy(cmbBackColour);
  chkShowSnapCaption = NewCheck(fraSettings, "Show Snap Captions : ", 720);
  chkShowSheetBorder = NewCheck(fraSettings, "Show Sheet Border : ", 1080);
  lblGrips = new QLabel(QStringLiteral("Entity Selection Limit"), fraSettings);
  bars::PlaceTwips(lblGrips, 120, 1440, 2895, 255);
  txtGrips = new TextBox(fraSettings);
  bars::PlaceTwips(txtGrips, 120, 1695, 2415, 285);
  txtGrips->VarType(bars::kEntryLong);
  txtGrips->PrefixWidth(1680);
  txtGrips->PrefixAlign(0);
  txtGrips->Prefix("for Handle Display :");

  PlaceButtons(1080, 2400, 2340, 1215, 375);
  TabOrder({cmbBackColour, chkShowSnapCaption, chkShowSheetBorder, txtGrips->TxtObject()});

  // 0 or less is a limit too (grips never shown); no number, or one beyond 16 bits, is not.
  AddCheckedEntry(
      txtGrips->TxtObject(),
      [this] {
        GripLimit(txtGrips->TxtObject()->text().toStdString());
        return true;
      },
      "Invalid Entity Selection Limit Entered", [this] { txtGrips->Text(txtGrips->Text()); });

  Form_Load();
}

void frmOptions::Form_Load() {
  platform::TrapVoid(FormName(), "Form_Load", [this] {
    cmbBackColour->setCurrentIndex(canvas_.DrawingAreaBackColor() != 0 ? 1 : 0);
    chkShowSnapCaption->setChecked(canvas_.ShowSnapCaption());
    chkShowSheetBorder->setChecked(canvas_.DisplaySheetBorder());
    txtGrips->Text(std::to_string(canvas_.MaxNoGrips()));
  });
}

// OK has checked the limit: every value is read before the first is written.
void frmOptions::accept() {
  cmdOK_Click();
  OkCancelDialog::accept();
}

void frmOptions::cmdOK_Click() {
  platform::TrapVoid(FormName(), "cmdOK_Click", [this] {
    const std::int32_t backColour = cmbBackColour->currentIndex() == 1 ? 1 : 0;
    const bool caption = chkShowSnapCaption->isChecked();
    const bool border = chkShowSheetBorder->isChecked();
    const std::int16_t limit = GripLimit(txtGrips->TxtObject()->text().toStdString());
    canvas_.DrawingAreaBackColor(backColour);
    canvas_.ShowSnapCaption(caption);
    canvas_.DisplaySheetBorder(border);
    canvas_.MaxNoGrips(limit);
    if (redrawAll_) redrawAll_();
  });
}
