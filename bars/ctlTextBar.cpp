/*
 * Keeps a text style directly in its child controls, with no second copy: getters parse or read a
 * control, setters write it and then announce the property through Changed. Edits made in the
 * controls go through the handlers set up in Wire, which check the typed values and raise Change.
 * The property bag carries the same eight values under the names that Changed announces, so a
 * renamed property has to be renamed in the setter, ReadProperties and WriteProperties together.
 */
#include "bars/ctlTextBar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include "bars/boxValues.h"
#include "bars/entryValues.h"
#include "bars/entryWiring.h"
#include "bars/fontList.h"
#include "bars/lengthBoxes.h"
#include "platform/NumberText.h"

namespace {

using bars::kInsideTop;

// The order of the items is the stored value, as with "Left" 0, "Centre" 1 and "Right" 2. Adding
// the first item to an empty list also selects it.
QComboBox* List(QGroupBox* frame, std::initializer_list<const char*> items) {
  auto* list = new QComboBox(frame);
  for (const char* item : items) list->addItem(item);
  bars::PlaceTwips(list, 45, kInsideTop, 1125, 315);
  return list;
}

// "Times New Roman" 11.25 pt bold, italic for "I".
QFont StyleFont(bool italic) {
  QFont font("Times New Roman");
  font.setPointSizeF(11.25);
  font.setBold(true);
  font.setItalic(italic);
  return font;
}

}  // namespace

ctlTextBar::ctlTextBar(QWidget* parent) : StyleBar(parent, "ctlTextBar", 8295) {
  // Build comes first because the other two use the controls it creates. The defaults go in before
  // Wire connects the handlers, so filling a new bar does not raise Change through them.
  Build();
  InitProperties();
  Wire();
}

void ctlTextBar::Build() {
  // Neighbouring frames overlap by 15 twips: the font frame ends at 2535 and the height frame
  // starts at 2520. The last one ends at 7440 + 855 = 8295, the width given to StyleBar, so
  // widening a frame means moving those after it and that total.
  c_.cboFonts = FontList(bars::CaptionFrame(this, "Font", 0, 2535), 2445);
  c_.txtHeight = bars::BoxInFrame(this, "Height", 2520, 855, 765);
  c_.txtRotation = bars::BoxInFrame(this, "Rotation", 3360, 855, 765);
  c_.txtWidthFactor = bars::BoxInFrame(this, "Width", 4200, 855, 765);
  c_.cmbHorJust = List(bars::CaptionFrame(this, "Horizontal", 5040, 1215), {"Left", "Centre", "Right"});
  c_.cmbVerJust = List(bars::CaptionFrame(this, "Vertical", 6240, 1215), {"Bottom", "Centered", "Top"});
  auto* style = bars::CaptionFrame(this, "Style", 7440, 855);
  c_.chkBold = bars::Toggle(style, "B", 45, StyleFont(false));
  c_.chkItalic = bars::Toggle(style, "I", 435, StyleFont(true));
  Name({{c_.cboFonts, "cboFonts"}, {c_.txtHeight, "txtHeight"}, {c_.txtRotation, "txtRotation"},
        {c_.txtWidthFactor, "txtWidthFactor"}, {c_.cmbHorJust, "cmbHorJust"}, {c_.cmbVerJust, "cmbVerJust"},
        {c_.chkBold, "chkBold"}, {c_.chkItalic, "chkItalic"}});
}

void ctlTextBar::Wire() {
  auto change = [this] { RaiseChange(); };
  connect(c_.cboFonts, &QComboBox::currentIndexChanged, this, change);
  connect(c_.cmbHorJust, &QComboBox::currentIndexChanged, this, change);
  connect(c_.cmbVerJust, &QComboBox::currentIndexChanged, this, change);
  connect(c_.chkBold, &QToolButton::toggled, this, change);
  connect(c_.chkItalic, &QToolButton::toggled, this, change);

  WireLengthBox(c_.txtHeight, "Invalid Height Entered");
  // The handlers outlive this call, so they capture a copy of the pointer, not a reference to the
  // local.
  QLineEdit* rotation = c_.txtRotation;
  // The angle is taken as the box writes it, at the units' precision, also at Enter: the
  // rotation stored and the one a saved drawing gives back to the box are the same.
  const auto normalRotation = [rotation] {
    bars::SetText(rotation, bars::AngleText(bars::AngleOf(bars::TextOf(rotation))));
  };
  bars::WireEntry(rotation, {[rotation] { return bars::NumberRefusal(bars::TextOf(rotation), nullptr, false); },
                             [normalRotation, change] {
                               // The box is rewritten before Change goes out, so listeners find
                               // the text already in its normal form.
                               normalRotation();
                               change();
                             },
                             normalRotation, true});
  QLineEdit* width = c_.txtWidthFactor;
  // Unlike the rotation, an accepted width raises Change without rewriting the text first; only
  // the third handler rewrites it.
  bars::WireEntry(width, {[width] { return bars::NumberRefusal(bars::TextOf(width), "Invalid Width Factor Entered", true); }, change,
                          [width] { bars::SetText(width, numtext::ToText(bars::QuietNumber(bars::TextOf(width)))); },
                          true});
}

std::string ctlTextBar::TextFont() const { return bars::TextOf(c_.cboFonts); }
void ctlTextBar::TextFont(const std::string& value) {
  bars::SelectFace(c_.cboFonts, value);
  Changed("TextFont");
}
double ctlTextBar::TextHeight() const { return bars::TakenLength(c_.txtHeight); }
void ctlTextBar::TextHeight(double value) {
  bars::SetLength(c_.txtHeight, value);
  Changed("TextHeight");
}
double ctlTextBar::TextRotation() const { return bars::AngleOf(bars::TakenText(c_.txtRotation)); }
void ctlTextBar::TextRotation(double value) {
  bars::SetText(c_.txtRotation, bars::AngleText(value));
  Changed("TextRotation");
}
double ctlTextBar::TextWidthFactor() const { return bars::QuietNumber(bars::TakenText(c_.txtWidthFactor)); }
void ctlTextBar::TextWidthFactor(double value) {
  bars::SetText(c_.txtWidthFactor, numtext::ToText(value));
  Changed("WidthFactor");
}
// Gives -1 when nothing is selected.
int16_t ctlTextBar::TextHorJust() const { return static_cast<int16_t>(c_.cmbHorJust->currentIndex()); }
void ctlTextBar::TextHorJust(int16_t value) {
  // Once wired, a different index also raises Change through currentIndexChanged, while setting
  // the current index again does not.
  c_.cmbHorJust->setCurrentIndex(value);
  Changed("HorJust");
}
int16_t ctlTextBar::TextVerJust() const { return static_cast<int16_t>(c_.cmbVerJust->currentIndex()); }
void ctlTextBar::TextVerJust(int16_t value) {
  c_.cmbVerJust->setCurrentIndex(value);
  Changed("VerJust");
}
bool ctlTextBar::TextBold() const { return c_.chkBold->isChecked(); }
void ctlTextBar::TextBold(bool value) {
  // A real switch of the toggle raises Change as well, before Changed announces the property.
  c_.chkBold->setChecked(value);
  Changed("TextBold");
}
bool ctlTextBar::TextItalic() const { return c_.chkItalic->isChecked(); }
void ctlTextBar::TextItalic(bool value) {
  c_.chkItalic->setChecked(value);
  Changed("TextItalic");
}

// These defaults are repeated in ReadProperties and WriteProperties. All three have to agree, or a
// new bar and one restored from an empty bag would differ.
void ctlTextBar::InitProperties() {
  bars::SetLength(c_.txtHeight, 3.5);
  bars::SetText(c_.txtRotation, bars::AngleText(0));
  bars::SelectFace(c_.cboFonts, "Arial");
  bars::SetText(c_.txtWidthFactor, "1");
  c_.cmbHorJust->setCurrentIndex(0);
  c_.cmbVerJust->setCurrentIndex(0);
  c_.chkBold->setChecked(false);
  c_.chkItalic->setChecked(false);
}

// A list index outside the list selects nothing rather than a wrong justification.
void ctlTextBar::ReadProperties(const forms::PropertyBag& bag) {
  // The handlers are already connected here, so a restored justification or toggle that differs
  // from the present one raises Change, just as a user's pick would.
  bars::SetLength(c_.txtHeight, bag.ReadDouble("TextHeight", 3.5));
  bars::SetText(c_.txtRotation, bars::AngleText(bag.ReadDouble("TextRotation", 0)));
  bars::SelectFace(c_.cboFonts, bag.ReadString("TextFont", "Arial"));
  // The width factor travels as text, not as a double, so the bag holds the characters of the box.
  bars::SetText(c_.txtWidthFactor, bag.ReadString("WidthFactor", "1"));
  c_.cmbHorJust->setCurrentIndex(bag.ReadInteger("HorJust", 0));
  c_.cmbVerJust->setCurrentIndex(bag.ReadInteger("VerJust", 0));
  // Any nonzero number counts as on, so a stored -1 checks the button just as 1 does.
  c_.chkBold->setChecked(bag.ReadInteger("TextBold", 0) != 0);
  c_.chkItalic->setChecked(bag.ReadInteger("TextItalic", 0) != 0);
}

void ctlTextBar::WriteProperties(forms::PropertyBag& bag) const {
  bag.WriteProperty("TextHeight", TextHeight(), 3.5);
  bag.WriteProperty("TextRotation", TextRotation(), 0.0);
  bag.WriteProperty("TextFont", TextFont(), std::string("Arial"));
  bag.WriteProperty("WidthFactor", bars::TakenText(c_.txtWidthFactor), std::string("1"));
  bag.WriteProperty("HorJust", TextHorJust(), int16_t{0});
  bag.WriteProperty("VerJust", TextVerJust(), int16_t{0});
  // The toggles are written as 0 or 1, so a -1 that was read comes back out as 1.
  bag.WriteProperty("TextBold", int16_t{TextBold() ? int16_t{1} : int16_t{0}}, int16_t{0});
  bag.WriteProperty("TextItalic", int16_t{TextItalic() ? int16_t{1} : int16_t{0}}, int16_t{0});
}
