/*
 * Builds the dimension style bar and links its boxes to the style's values. Build makes the
 * widgets, InitProperties fills them and Wire connects them; the getters read the values back from
 * the widgets. Typed edits pass through entry rules on their way to RaiseChange, while property
 * setters write the widget and call Changed with the property's name. Two lists for the rounding
 * step, linear and angular, share one place, and the drawing unit decides what the linear one
 * offers.
 */
#include "bars/ctlDimBarFull.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include "bars/boxValues.h"
#include "bars/entryValues.h"
#include "bars/entryWiring.h"
#include "bars/fontList.h"
#include "bars/lengthBoxes.h"
#include "kernel/modMisc.h"

namespace {

using bars::kInsideTop;
// Indexed in step with kFractions by SetupLinearRounding, so both need at least nine entries.
const char* const kSteps[] = {"1",     "0.1",     "0.01",     "0.001",     "0.0001",
                              "0.00001", "0.000001", "0.0000001", "0.00000001"};
const char* const kFractions[] = {"1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128", "1/256"};

enum class UnitFamily { Metric, DecimalInch, FractionalInch };

UnitFamily Family() {
  // The unit is read at each call and nothing here watches it, so the linear list keeps its old
  // items until SetupLinearRounding runs again.
  switch (modMisc::DrawingUnit) {
    case 3:
    case 5:
      return UnitFamily::DecimalInch;
    case 4:
    case 6:
      return UnitFamily::FractionalInch;
    default:
      return UnitFamily::Metric;
  }
}

QComboBox* StepList(QGroupBox* frame) {
  auto* list = new QComboBox(frame);
  list->setEditable(true);
  // Without NoInsert, Enter would add the typed step to the list's items.
  list->setInsertPolicy(QComboBox::NoInsert);
  // The angular list keeps these eight items; SetupLinearRounding replaces those of the linear
  // list with nine.
  for (int i = 0; i < 8; ++i) list->addItem(kSteps[i]);
  bars::PlaceTwips(list, 450, kInsideTop, 975, 315);
  return list;
}

}  // namespace

ctlDimBarFull::ctlDimBarFull(QWidget* parent) : StyleBar(parent, "ctlDimBarFull", 13335) {
  Build();
  // Filled before Wire connects the signals, so the starting values reach no handler of this
  // class.
  InitProperties();
  Wire();
}

void ctlDimBarFull::Build() {
  bars::CaptionFrame(this, "Text Colour", 0, 975);
  c_.cboFonts = FontList(bars::CaptionFrame(this, "Font", 960, 2295), 2205);
  c_.txtHeight = bars::BoxInFrame(this, "Height", 3240, 735, 660);
  c_.txtOffset = bars::BoxInFrame(this, "Gap", 3960, 735, 660);
  auto* rounding = bars::CaptionFrame(this, "Rounding", 4680, 1455);
  c_.chkUseRound = new QCheckBox(rounding);
  bars::PlaceTwips(c_.chkUseRound, 120, 240, 255, 255);
  c_.cmbPrecLin = StepList(rounding);
  c_.cmbPrecAng = StepList(rounding);
  // Both lists stand on the same spot, so one of them has to be hidden.
  c_.cmbPrecAng->hide();
  bars::CaptionFrame(this, "Terminator", 6120, 1095);
  c_.txtTermLen = bars::BoxInFrame(this, "Length", 7200, 735, 660);
  c_.txtLineOff = bars::BoxInFrame(this, "Offset", 7920, 735, 660);
  c_.txtLineExt = bars::BoxInFrame(this, "Extension", 8640, 735, 660);
  c_.txtPrefix = bars::BoxInFrame(this, "Prefix", 9360, 1575, 1455);
  c_.txtSuffix = bars::BoxInFrame(this, "Suffix", 10920, 1575, 1455);
  auto* leaders = bars::CaptionFrame(this, "Leaders", 12480, 855);
  c_.chkLeader1 = bars::Toggle(leaders, "1", 45, bars::ToggleFont());
  c_.chkLeader2 = bars::Toggle(leaders, "2", 405, bars::ToggleFont());
  Name({{c_.cboFonts, "cboFonts"}, {c_.txtHeight, "txtHeight"}, {c_.txtOffset, "txtOffset"},
        {c_.chkUseRound, "chkUseRound"}, {c_.cmbPrecLin, "cmbPrecLin"}, {c_.cmbPrecAng, "cmbPrecAng"},
        {c_.txtTermLen, "txtTermLen"}, {c_.txtLineOff, "txtLineOff"}, {c_.txtLineExt, "txtLineExt"},
        {c_.txtPrefix, "txtPrefix"}, {c_.txtSuffix, "txtSuffix"}, {c_.chkLeader1, "chkLeader1"},
        {c_.chkLeader2, "chkLeader2"}});
}

void ctlDimBarFull::Wire() {
  // These signals also fire when the program changes the widget, so a setter such as DimLeader1
  // reaches RaiseChange too, but only when the state really changes.
  connect(c_.cboFonts, &QComboBox::currentIndexChanged, this, [this] { RaiseChange(); });
  connect(c_.chkLeader1, &QToolButton::toggled, this, [this] { RaiseChange(); });
  connect(c_.chkLeader2, &QToolButton::toggled, this, [this] { RaiseChange(); });
  connect(c_.chkUseRound, &QCheckBox::toggled, this, [this] {
    // The lists are switched first, so that a host told of the change finds them in their new
    // state.
    ApplyRoundingState();
    RaiseChange();
  });

  auto change = [this] { RaiseChange(); };
  WireLengthBox(c_.txtHeight, "Invalid Height Entered");
  WireLengthBox(c_.txtTermLen, "Invalid Terminator Length Entered");
  WireLengthBox(c_.txtOffset, nullptr);
  WireLengthBox(c_.txtLineOff, nullptr);
  WireLengthBox(c_.txtLineExt, nullptr);
  // Prefix and suffix are free text: nothing is refused or rewritten, edits are only passed on.
  for (QLineEdit* box : {c_.txtPrefix, c_.txtSuffix}) bars::WireEntry(box, {nullptr, change, nullptr, true});

  // A rounding step must be positive; a bad one is reported but the focus may go.
  // The linear step is a length box: a typed step the list would write back as 0 is refused,
  // the one the program wrote is taken as it is.
  auto stepList = [&](QComboBox* list, bool linear) {
    constexpr const char* kRefused = "Invalid Rounding Entered";
    // These rules outlive this call, so the lambdas in them copy list and linear instead of
    // referring to them.
    bars::EntryRules rules;
    rules.refusal = [list, linear]() -> const char* {
      double step = 0;
      // For the angle, 0 and -0.1 are refused and 0.5 passes; step is compared only after
      // TryNumber succeeds.
      if (!linear) return bars::TryNumber(bars::TextOf(list), step) && step > 0 ? nullptr : kRefused;
      if (const char* message = bars::LengthBoxRefusal(list, true, kRefused, true)) return message;
      return bars::BoxLength(list, true, step) && step > 0 ? nullptr : kRefused;
    };
    rules.accepted = change;
    rules.normalise = [list, linear] {
      if (linear) bars::NormaliseLength(list, true);
      else bars::SetText(list, bars::AngleText(bars::AngleOf(bars::TextOf(list))));
    };
    rules.refuseLeave = false;
    // Picking an item gets the same check as typing one. activated is emitted for the user's
    // choice only, so a list filled or set by the program shows no error from here.
    connect(list, &QComboBox::activated, this, [rules] {
      if (const char* message = rules.refusal()) bars::InputError(message);
      else rules.accepted();
    });
    bars::WireEntry(list, rules);
  };
  stepList(c_.cmbPrecLin, true);
  stepList(c_.cmbPrecAng, false);
}

void ctlDimBarFull::ApplyRoundingState() {
  const bool on = c_.chkUseRound->isChecked();
  // Both lists are switched, the hidden one too, so SetupForLinear and SetupForAngular only need
  // to change which one is seen.
  c_.cmbPrecLin->setEnabled(on);
  c_.cmbPrecAng->setEnabled(on);
}

std::string ctlDimBarFull::TextFont() const { return bars::TextOf(c_.cboFonts); }
void ctlDimBarFull::TextFont(const std::string& New_TextFont) {
  bars::SelectFace(c_.cboFonts, New_TextFont);
  Changed("TextFont");
}

// Makes the getter and setter of one length property. #Name turns the property's name into the key
// given to Changed, which is also its key in the property bag, so renaming a property here changes
// what is reported.
#define KV_LENGTH_PROPERTY(Name, box)                                                    \
  double ctlDimBarFull::Name() const { return bars::TakenLength(c_.box); }               \
  void ctlDimBarFull::Name(double value) {                                               \
    bars::SetLength(c_.box, value);                                                      \
    Changed(#Name);                                                                      \
  }
KV_LENGTH_PROPERTY(TextHeight, txtHeight)
KV_LENGTH_PROPERTY(DimOffset, txtOffset)
KV_LENGTH_PROPERTY(DimTermLen, txtTermLen)
KV_LENGTH_PROPERTY(DimLineOff, txtLineOff)
KV_LENGTH_PROPERTY(DimLineExt, txtLineExt)
#undef KV_LENGTH_PROPERTY

std::string ctlDimBarFull::DimPrefix() const { return bars::TextOf(c_.txtPrefix); }
void ctlDimBarFull::DimPrefix(const std::string& value) {
  bars::SetText(c_.txtPrefix, value);
  Changed("DimPrefix");
}
std::string ctlDimBarFull::DimSuffix() const { return bars::TextOf(c_.txtSuffix); }
void ctlDimBarFull::DimSuffix(const std::string& value) {
  bars::SetText(c_.txtSuffix, value);
  Changed("DimSuffix");
}
bool ctlDimBarFull::DimLeader1() const { return c_.chkLeader1->isChecked(); }
void ctlDimBarFull::DimLeader1(bool value) {
  c_.chkLeader1->setChecked(value);
  Changed("DimLeader1");
}
bool ctlDimBarFull::DimLeader2() const { return c_.chkLeader2->isChecked(); }
void ctlDimBarFull::DimLeader2(bool value) {
  c_.chkLeader2->setChecked(value);
  Changed("DimLeader2");
}
bool ctlDimBarFull::UseDimRounding() const { return c_.chkUseRound->isChecked(); }
void ctlDimBarFull::UseDimRounding(bool value) {
  c_.chkUseRound->setChecked(value);
  Changed("UseDimRounding");
}

double ctlDimBarFull::DimRoundingLin() const { return bars::TakenLength(c_.cmbPrecLin, true); }

// A step that shows as zero at the display precision becomes 1/256 inch in the fractional
// units and 0.01 rounding units in the others.
void ctlDimBarFull::DimRoundingLin(double value) {
  // The value is printed and read back, so the test sees what the box would show and not the raw
  // number: a tiny step that is not 0 itself can still count as 0.
  if (bars::LengthOf(bars::LengthText(value, true), true) == 0)
    value = Family() == UnitFamily::FractionalInch ? 25.0 / 256 : 0.01;
  bars::SetLength(c_.cmbPrecLin, value, true);
  Changed("DimRoundingLin");
}

double ctlDimBarFull::DimRoundingAng() const { return bars::AngleOf(bars::TakenText(c_.cmbPrecAng)); }
void ctlDimBarFull::DimRoundingAng(double value) {
  bars::SetText(c_.cmbPrecAng, bars::AngleText(value));
  Changed("DimRoundingAng");
}

void ctlDimBarFull::SetupLinearRounding() {
  // Read before clear, which empties the edit field; adding the first item then puts that item's
  // text there, so the step is written back at the end.
  double kept = bars::TakenLength(c_.cmbPrecLin, true);
  c_.cmbPrecLin->clear();
  const UnitFamily family = Family();
  for (int i = 0; i < 9; ++i) {
    QString item = family == UnitFamily::FractionalInch ? kFractions[i] : kSteps[i];
    // The third item is thus 0.01 in metric units, 0.01" in decimal inches and 1/4" in fractional
    // ones.
    if (family != UnitFamily::Metric) item += '"';
    c_.cmbPrecLin->addItem(item);
  }
  // A step of 0 gets a starting value. In fractional units that is 25 / 16 = 1.5625, which is 1/16
  // inch and coarser than the 1/256 inch that DimRoundingLin falls back to.
  if (kept == 0) {
    switch (family) {
      case UnitFamily::Metric:
        kept = 0.01;
        break;
      case UnitFamily::DecimalInch:
        kept = bars::LengthOf("0.01\"", true);
        break;
      case UnitFamily::FractionalInch:
        kept = 25.0 / 16;
        break;
    }
  }
  bars::SetLength(c_.cmbPrecLin, kept, true);
}

void ctlDimBarFull::SetupForLinear() {
  // Only visibility changes: each list keeps its step, and WriteProperties stores both, whichever
  // is shown.
  c_.cmbPrecLin->show();
  c_.cmbPrecAng->hide();
}

void ctlDimBarFull::SetupForAngular() {
  c_.cmbPrecAng->show();
  c_.cmbPrecLin->hide();
}

void ctlDimBarFull::InitProperties() {
  // Written straight to the widgets, so Changed is not called from here. The same defaults stand
  // in ReadProperties and WriteProperties, and the three must agree.
  c_.txtPrefix->clear();
  c_.txtSuffix->clear();
  c_.chkLeader1->setChecked(true);
  c_.chkLeader2->setChecked(true);
  bars::SetLength(c_.txtHeight, 3.5);
  bars::SelectFace(c_.cboFonts, "Arial");
  bars::SetLength(c_.txtOffset, 2);
  bars::SetLength(c_.txtTermLen, 3);
  bars::SetLength(c_.txtLineOff, 3);
  bars::SetLength(c_.txtLineExt, 3);
  bars::SetLength(c_.cmbPrecLin, 0.01, true);
  bars::SetText(c_.cmbPrecAng, bars::AngleText(0.1));
  c_.chkUseRound->setChecked(false);
  // setChecked emits nothing when the box already has that state, and no handler is connected yet
  // during construction, so the lists are switched here by hand.
  ApplyRoundingState();
}

void ctlDimBarFull::ReadProperties(const forms::PropertyBag& bag) {
  bars::SetLength(c_.txtHeight, bag.ReadDouble("TextHeight", 3.5));
  bars::SetLength(c_.txtOffset, bag.ReadDouble("DimOffset", 2));
  bars::SetLength(c_.txtTermLen, bag.ReadDouble("DimTermLen", 3));
  bars::SetLength(c_.txtLineOff, bag.ReadDouble("DimLineOff", 3));
  bars::SetLength(c_.txtLineExt, bag.ReadDouble("DimLineExt", 3));
  bars::SelectFace(c_.cboFonts, bag.ReadString("TextFont", "Arial"));
  bars::SetText(c_.txtPrefix, bag.ReadString("DimPrefix", ""));
  bars::SetText(c_.txtSuffix, bag.ReadString("DimSuffix", ""));
  c_.chkLeader1->setChecked(bag.ReadInteger("DimLeader1", 1) != 0);
  c_.chkLeader2->setChecked(bag.ReadInteger("DimLeader2", 1) != 0);
  bars::SetLength(c_.cmbPrecLin, bag.ReadDouble("DimRoundingLin", 0.01), true);
  bars::SetText(c_.cmbPrecAng, bars::AngleText(bag.ReadDouble("DimRoundingAng", 0.1)));
  // Once Wire has run, a stored state that differs from the current one sets off the toggled
  // handler, so loading can reach RaiseChange.
  c_.chkUseRound->setChecked(bag.ReadInteger("UseDimRounding", 0) != 0);
  ApplyRoundingState();
}

void ctlDimBarFull::WriteProperties(forms::PropertyBag& bag) const {
  bag.WriteProperty("TextHeight", TextHeight(), 3.5);
  bag.WriteProperty("TextFont", TextFont(), std::string("Arial"));
  bag.WriteProperty("DimPrefix", DimPrefix(), std::string());
  bag.WriteProperty("DimSuffix", DimSuffix(), std::string());
  // Flags are stored as 16-bit 1 or 0; ReadProperties takes any nonzero number as set.
  bag.WriteProperty("DimLeader1", int16_t{DimLeader1() ? int16_t{1} : int16_t{0}}, int16_t{1});
  bag.WriteProperty("DimLeader2", int16_t{DimLeader2() ? int16_t{1} : int16_t{0}}, int16_t{1});
  bag.WriteProperty("DimOffset", DimOffset(), 2.0);
  bag.WriteProperty("DimTermLen", DimTermLen(), 3.0);
  bag.WriteProperty("DimLineOff", DimLineOff(), 3.0);
  bag.WriteProperty("DimLineExt", DimLineExt(), 3.0);
  bag.WriteProperty("DimRoundingLin", DimRoundingLin(), 0.01);
  bag.WriteProperty("DimRoundingAng", DimRoundingAng(), 0.1);
  bag.WriteProperty("UseDimRounding", int16_t{UseDimRounding() ? int16_t{1} : int16_t{0}}, int16_t{0});
}
