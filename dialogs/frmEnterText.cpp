/*
 * Builds the text style form and carries numbers through its text boxes without losing precision.
 * The constructor creates the controls before it sets the tab order, the entry checks and the font
 * list, since those steps use them. Height and width factor are checked through the base class,
 * while rotation is merely tidied on leaving. ShowNumber and NumberOf work as a pair over shown_,
 * which remembers the exact value behind a displayed text.
 */
#include "dialogs/frmEnterText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <cmath>

#include "bars/TextBox.h"
#include "bars/barSupport.h"
#include "bars/fontList.h"
#include "platform/NumberText.h"
#include "platform/ui/focusRules.h"
#include "platform/ui/trap.h"

namespace {

// The number boxes' column, in twips.
constexpr int kColumnLeft = 3720, kColumnWidth = 3615, kRowHeight = 330, kPrefixWidth = 1380, kSuffixWidth = 780;

// Tab into an option group lands on its ticked option, as the forms toolkit had it.
class TabToTicked : public QObject {
 public:
  explicit TabToTicked(QButtonGroup* group) : QObject(group), group_(group) {}

 protected:
  // Always returns false, so the watched button still handles its own event. Clicks and other
  // focus reasons are left alone, and with nothing ticked the focus stays where Tab put it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    QAbstractButton* ticked = group_->checkedButton();
    // The move is queued because the current focus change is still under way. The ticked button's
    // own FocusIn then finds ticked == watched, which ends the chain.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && ticked && ticked != watched)
      QMetaObject::invokeMethod(ticked, [ticked, reason] { ticked->setFocus(reason); }, Qt::QueuedConnection);
    return false;
  }

 private:
  QButtonGroup* group_;
};

std::array<QRadioButton*, 3> NewOptions(QWidget* frame, std::array<const char*, 3> captions) {
  std::array<QRadioButton*, 3> options{};
  // Both option sets share one frame, and Qt would treat radio buttons with a common parent as a
  // single exclusive set. Separate groups let "Left" and "Top" be ticked together.
  auto* group = new QButtonGroup(frame);
  auto* tab = new TabToTicked(group);
  for (size_t i = 0; i < options.size(); ++i) {
    options[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
    group->addButton(options[i], static_cast<int>(i));
    options[i]->installEventFilter(tab);
  }
  return options;
}

TextBox* NewNumberBox(QWidget* parent, const char* prefix, const char* suffix, int top) {
  auto* box = new TextBox(parent);
  bars::PlaceTwips(box, kColumnLeft, top, kColumnWidth, kRowHeight);
  box->PrefixWidth(kPrefixWidth);
  box->Prefix(prefix);
  if (*suffix) box->SuffixWidth(kSuffixWidth);
  box->Suffix(suffix);
  return box;
}

// Leaving a number box leaves its leading number in general form.
std::string LeadingNumber(const std::string& text) { return numtext::ToText(numtext::Val(text)); }

// A height or width factor must read as a number other than 0.
double NonZero(const std::string& text) { return std::abs(numtext::ParseNumber(text)); }

}  // namespace

frmEnterText::frmEnterText(QWidget* parent) : PresetsTextDialog(parent, "frmEnterText", 7455, 6615, 400) {
  setWindowTitle(QStringLiteral("Enter Text"));
  bars::PlaceTwips(txtUserText, 120, 120, 7215, 1455);

  fraJustification = new QGroupBox(QStringLiteral("Justification"), this);
  bars::PlaceTwips(fraJustification, 120, 1680, 3540, 1695);
  optHorz = NewOptions(fraJustification, {"Left", "Centre", "Right"});
  optVert = NewOptions(fraJustification, {"Bottom", "Centered", "Top"});
  constexpr int kHorzLeft[] = {1140, 1800, 2700}, kHorzWidth[] = {660, 900, 780};
  for (int i = 0; i < 3; ++i) {
    // The array runs bottom to top but the screen top to bottom: i = 0 puts optVert[2], "Top", at
    // 285 and i = 2 puts optVert[0], "Bottom", at 1005.
    bars::PlaceTwips(optVert[static_cast<size_t>(2 - i)], 120, 285 + 360 * i, 1095, 285);
    bars::PlaceTwips(optHorz[static_cast<size_t>(i)], kHorzLeft[i], 1320, kHorzWidth[i], 285);
  }
  AddLines();

  chkItalic = new QCheckBox(QStringLiteral("Italic"), this);
  bars::PlaceTwips(chkItalic, kColumnLeft, 1740, 1215, 285);
  chkBold = new QCheckBox(QStringLiteral("Bold"), this);
  bars::PlaceTwips(chkBold, kColumnLeft + 1380, 1740, 1215, 285);
  txtHeight = NewNumberBox(this, "Height : ", "mm", 2130);
  txtWidthFactor = NewNumberBox(this, "Width Factor : ", "", 2535);
  txtRotation = NewNumberBox(this, "Rotation : ", "degrees", 2940);

  auto* lblFont = new QLabel(QStringLiteral("Font :"), this);
  bars::PlaceTwips(lblFont, kColumnLeft, 3375, kPrefixWidth, kRowHeight);
  lblFont->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cboFonts = new QComboBox(this);
  cboFonts->setEditable(false);
  bars::PlaceTwips(cboFonts, kColumnLeft + kPrefixWidth, 3375, kColumnWidth - kPrefixWidth, kRowHeight);
  lblFont->setBuddy(cboFonts);

  PlacePresets(3870, 1555);
  // The vertical options are passed in reverse to match their order on the screen.
  PresetsTabOrder({txtUserText, optHorz[0], optHorz[1], optHorz[2], optVert[2], optVert[1], optVert[0], chkItalic,
                   chkBold, txtHeight, txtWidthFactor, txtRotation, cboFonts});

  AddPositiveEntry(txtHeight, NonZero, "Invalid Height Entered", LeadingNumber);
  AddPositiveEntry(txtWidthFactor, NonZero, "Invalid Width Factor Entered", LeadingNumber);
  QLineEdit* rotation = txtRotation->TxtObject();
  // Rotation gets no validation function and no place among the OK checks, so zero and negative
  // angles are accepted.
  focusrules::OnLeave(rotation, {}, [this] {
    platform::TrapVoid(FormName(), "txtRotation_LostFocus", [this] { txtRotation->Text(LeadingNumber(txtRotation->Text())); });
  });

  // "Arial" is the initial face; where only a metric twin is installed it is listed as well.
  bars::FillFontList(cboFonts);
  bars::SelectFace(cboFonts, "Arial");
}

// Three grey lines beside the vertical options, sketching lines of text.
void frmEnterText::AddLines() {
  for (int i = 0; i < 3; ++i) {
    auto* line = new QWidget(fraJustification);
    // A plain child widget does not paint its Window colour unless this is on.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    line->setPalette(p);
    // Each line lies 135 twips below the top of its option, near the middle of that option's 285.
    bars::PlaceTwips(line, 1260, 420 + 360 * i, 2160, 30);
  }
}

int frmEnterText::Ticked(const std::array<QRadioButton*, 3>& group) {
  for (size_t i = 0; i < group.size(); ++i)
    if (group[i]->isChecked()) return static_cast<int>(i);
  // Reached when nothing is ticked, so a caller must test for it before using the result as an
  // index.
  return -1;
}

bool frmEnterText::SelectFont(const std::string& face) {
  const QString name = QString::fromStdString(face);
  for (int i = 0; i < cboFonts->count(); ++i) {
    if (cboFonts->itemText(i) == name) {
      cboFonts->setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

void frmEnterText::ShowNumber(TextBox* box, double value) {
  const std::string text = numtext::ToText(value);
  box->Text(text);
  // The text is read back from the box, so that NumberOf compares like with like even if the box
  // alters what it is given. Showing a second number in the same box replaces the first.
  shown_[box] = {box->Text(), value};
}

double frmEnterText::NumberOf(const TextBox* box) const {
  const std::string text = box->Text();
  auto it = shown_.find(box);
  // An untouched text returns the stored value, including digits the display dropped. Any change
  // to the text, also by the leave step, means it is parsed instead.
  if (it != shown_.end() && it->second.text == text) return it->second.value;
  return numtext::ParseNumber(text);
}
