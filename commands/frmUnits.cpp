/*
 * Edits the display unit, the precisions and the cursor increments without touching the settings
 * in force. Text that depends on the unit is read or written under a ScopedUnits holding the
 * dialog's own choice for just that step. Choosing a unit of another family rebuilds the precision
 * list and the linear increment, which is why Fill sets the unit before the rest. The entry check
 * and Chosen share LinearIncrement and differ only in the reader they pass.
 */
#include "commands/frmUnits.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

#include "bars/TextBox.h"
#include "bars/barSupport.h"
#include "kernel/modMisc.h"
#include "platform/ui/trap.h"

using unitchoice::ScopedUnits;

namespace {

// The position in this list is the stored DrawingUnit and the argument of FamilyOf, so the order
// must not change.
constexpr const char* kUnitNames[] = {"Millimetres",       "Centimetres",          "Metres",
                                      "Decimal Inches",    "Fractional Inches",    "Decimal Feet / Inches",
                                      "Fractional Feet / Inches"};
constexpr const char* kIncrementMessage = "Invalid Cursor Increment Entered";

// Label and control columns of the frames, in twips.
constexpr int kLabelLeft = 60, kLabelWidth = 1620, kControlLeft = 1680, kControlWidth = 2340, kRowHeight = 330;

// The label ends at 60 + 1620 = 1680, where the combo begins. The combo is returned empty.
QComboBox* NewRow(QGroupBox* frame, const char* caption, int top) {
  auto* label = new QLabel(QString::fromLatin1(caption), frame);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bars::PlaceTwips(label, kLabelLeft, top, kLabelWidth, kRowHeight);
  auto* combo = new QComboBox(frame);
  bars::PlaceTwips(combo, kControlLeft, top, kControlWidth, kRowHeight);
  label->setBuddy(combo);
  return combo;
}

// One box across both columns, 1620 + 2340 = 3960 twips wide; its prefix fills the label column,
// so the entry lines up with the combos.
TextBox* NewEntryRow(QGroupBox* frame, const char* caption, int top) {
  auto* box = new TextBox(frame);
  bars::PlaceTwips(box, kLabelLeft, top, kLabelWidth + kControlWidth, kRowHeight);
  box->PrefixWidth(kLabelWidth);
  box->Prefix(caption);
  return box;
}

// Qt selects the first entry added to an empty combo, so callers set the index they want
// afterwards.
void FillList(QComboBox* combo, const std::vector<std::string>& entries) {
  combo->clear();
  for (const std::string& entry : entries) combo->addItem(QString::fromStdString(entry));
}

// A stored precision beyond the list selects its nearest entry.
void SelectClamped(QComboBox* combo, int index) { combo->setCurrentIndex(std::clamp(index, 0, combo->count() - 1)); }

}  // namespace

frmUnits::frmUnits(QWidget* parent) : OkCancelDialog(parent, "frmUnits", 4230, 3990) {
  setWindowTitle(QStringLiteral("Units Settings"));

  fraLinear = new QGroupBox(QStringLiteral("Linear"), this);
  bars::PlaceTwips(fraLinear, 60, 60, 4110, 1740);
  cmbLinearUnits = NewRow(fraLinear, "Units : ", 300);
  for (const char* name : kUnitNames) cmbLinearUnits->addItem(QString::fromLatin1(name));
  cmbPrecLin = NewRow(fraLinear, "Display Precision : ", 735);
  txtLinCursorRound = NewEntryRow(fraLinear, "Cursor Increment : ", 1170);

  fraAngular = new QGroupBox(QStringLiteral("Angular (Degrees)"), this);
  bars::PlaceTwips(fraAngular, 60, 1890, 4110, 1290);
  cmbPrecAng = NewRow(fraAngular, "Display Precision : ", 300);
  // The list index is the number of decimals: 0 gives "1", 1 gives "0.1", 3 gives "0.001".
  for (int places = 0; places <= 7; ++places)
    cmbPrecAng->addItem(places == 0 ? QStringLiteral("1") : QStringLiteral("0.") + QString(places - 1, u'0') + u'1');
  txtAngCursorRound = NewEntryRow(fraAngular, "Cursor Increment : ", 735);

  PlaceButtons(1575, 2895, 3315, 1215, 375);
  TabOrder({cmbLinearUnits, cmbPrecLin, txtLinCursorRound, cmbPrecAng, txtAngCursorRound});

  // The design lists: metric precisions, nothing chosen yet.
  cmbLinearUnits->setCurrentIndex(-1);
  FillList(cmbPrecLin, unitchoice::PrecisionEntries(unitchoice::Family::Metric));
  cmbPrecLin->setCurrentIndex(-1);
  cmbPrecAng->setCurrentIndex(-1);
  // Connected only now: filling the unit list above already changes its index, and the handler
  // would then use the precision list and increment box before they exist.
  connect(cmbLinearUnits, &QComboBox::currentIndexChanged, this, [this] { cmbLinearUnits_Click(); });

  // The lambda reads the combos at each check, so an entry is judged in the unit selected at that
  // moment.
  AddPositiveEntry(
      txtLinCursorRound,
      [this](const std::string& t) { return LinearIncrement(t, modMisc::ParseDisplayUnitLinear); },
      kIncrementMessage);
  AddPositiveEntry(
      txtAngCursorRound, [](const std::string& t) { return modMisc::GetValueFromDisplayUnitAngular(t); },
      kIncrementMessage);
}

// Runs on every change of the unit index, whether by the user or by Fill.
void frmUnits::cmbLinearUnits_Click() {
  platform::TrapVoid(FormName(), "cmbLinearUnits_Click", [this] {
    int unit = cmbLinearUnits->currentIndex();
    if (unit < 0) return;
    unitchoice::Family family = unitchoice::FamilyOf(unit);
    std::vector<std::string> entries = unitchoice::PrecisionEntries(family);
    // The second entry tells which family's list is showing, so each list needs at least two.
    // Within one family the precision and the increment's text stay as they are, and that text is
    // then read in the new unit.
    if (cmbPrecLin->count() > 1 && cmbPrecLin->itemText(1).toStdString() == entries[1]) return;
    FillList(cmbPrecLin, entries);
    // Another family's precisions do not correspond to the old ones, so the selection and any
    // typed increment give way to that family's defaults.
    cmbPrecLin->setCurrentIndex(unitchoice::RebuildPrecision(family));
    txtLinCursorRound->Text(unitchoice::RebuildIncrement(family));
  });
}

double frmUnits::LinearIncrement(const std::string& text, double (*parse)(std::string_view, bool)) const {
  // With no unit selected (-1) the first one, millimetres, is used.
  ScopedUnits units(std::max(cmbLinearUnits->currentIndex(), 0), static_cast<int16_t>(cmbPrecLin->currentIndex()),
                    static_cast<int16_t>(cmbPrecAng->currentIndex()));
  // The reader gives millimetres and the factor turns them back into display units: in centimetres
  // "0.5" reads as 5 mm, and 5 / 10 = 0.5. Both calls must run under the same scope.
  return parse(text, false) / modMisc::LinearUnitFactor(false);
}

void frmUnits::Fill(const unitchoice::UnitSettings& s) {
  // May run cmbLinearUnits_Click, which would overwrite a precision or increment set earlier.
  SelectClamped(cmbLinearUnits, s.DrawingUnit);
  SelectClamped(cmbPrecLin, s.MinLinearPrecision);
  SelectClamped(cmbPrecAng, s.MinAngularPrecision);
  ScopedUnits units(cmbLinearUnits->currentIndex(), s.MinLinearPrecision, s.MinAngularPrecision);
  // The reverse of LinearIncrement: the setting is in display units but the formatter takes
  // millimetres, so 0.5 cm goes in as 5.
  txtLinCursorRound->Text(
      modMisc::GetDisplayUnitFromValueLinear(s.CursorRoundingLin * modMisc::LinearUnitFactor(false), false));
  // Needs no factor, being in degrees, but still relies on the scope above for its angular
  // precision.
  txtAngCursorRound->Text(modMisc::GetDisplayUnitFromValueAngular(s.CursorRoundingAng));
}

unitchoice::UnitSettings frmUnits::Chosen() const {
  unitchoice::UnitSettings s;
  // The indexes are returned as they stand, so a list with nothing selected gives -1, as before
  // Fill.
  s.DrawingUnit = cmbLinearUnits->currentIndex();
  s.MinLinearPrecision = static_cast<int16_t>(cmbPrecLin->currentIndex());
  s.MinAngularPrecision = static_cast<int16_t>(cmbPrecAng->currentIndex());
  s.CursorRoundingLin = LinearIncrement(txtLinCursorRound->Text(), modMisc::GetValueFromDisplayUnitLinear);
  s.CursorRoundingAng = modMisc::GetValueFromDisplayUnitAngular(txtAngCursorRound->Text());
  return s;
}
