/*
 * Builds a text entry control from one edit, single- or multi-line, between a prefix and a suffix
 * caption, and drives both kinds through the same txtBox interface. Typed text is left in the box
 * until the focus leaves or code assigns Text; then it is rewritten in the format set by VarType,
 * Accuracy and BlankIfEmpty. Property setters change the widgets or state_ and report the bag's
 * key to the host. Layout places the parts and enforces the least size, and ReadProperties and
 * WriteProperties carry the settings from and to the bag.
 */
#include "bars/TextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

#include "bars/entryEdit.h"
#include "bars/entryFormat.h"
#include "platform/ui/focusRules.h"

namespace {

constexpr long kMinHeight = 285;
constexpr long kMinInner = 150;
constexpr long kLabelHeight = 255;
constexpr long kLabelTop = 30;
constexpr long kSuffixGap = 105;

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// Colours in the bag are 0x00BBGGRR.
int32_t ColourValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
// Red is the low byte, so 0x00FF0000 is pure blue; the top byte is ignored.
QColor ColourOf(int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

QColor Role(const QWidget* w, QPalette::ColorRole role) { return w->palette().color(role); }
void SetRole(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

Qt::Alignment AlignmentOf(int16_t align) {
  switch (align) {
    case 0:
      return Qt::AlignLeft;
    case 2:
      return Qt::AlignHCenter;
    // 1 and any unknown value align right, and PrefixAlign reads both back as 1.
    default:
      return Qt::AlignRight;
  }
}

// Top of a caption by its justification: 0 top, 1 centre, 2 bottom; else unchanged.
long CaptionTop(int32_t just, long innerHeight, long bottomLabelHeight, long centreLabelHeight, long current) {
  switch (just) {
    case 0:
      return kLabelTop;
    case 1:
      // Example: height 495 and label 255 give 120 + 30 = 150 when centred and 240 + 30 = 270 at
      // the bottom.
      return std::lround((innerHeight - centreLabelHeight) * 0.5) + kLabelTop;
    case 2:
      return innerHeight - bottomLabelHeight + kLabelTop;
    default:
      return current;
  }
}

}  // namespace

TextBoxBase::TextBoxBase(QWidget* parent, bool multiLine) : QWidget(parent), multiLine_(multiLine) {
  auto changed = [this] {
    if (events_) bars::Handle(this, "txtBox_Change", [this] { events_->Change(); });
  };
  txtBox = multiLine ? bars::MakeMultiLineEdit(this, changed) : bars::MakeLineEdit(this, changed);
  QWidget* inner = txtBox->Widget();
  lblPrefix = new QLabel(this);
  lblSuffix = new QLabel(this);
  lblPrefix->setAlignment(AlignmentOf(1) | Qt::AlignTop);
  for (QLabel* label : {lblPrefix, lblSuffix}) {
    label->setAutoFillBackground(true);
    SetRole(label, QPalette::WindowText, QApplication::palette().color(QPalette::ButtonText));
    SetRole(label, QPalette::Window, QApplication::palette().color(QPalette::Button));
  }
  bars::SetControlName(this, multiLine ? "TextBoxM" : "TextBox");
  inner->setObjectName("txtBox");
  setFocusProxy(inner);
  inner->installEventFilter(this);
  // A scrolling edit receives mouse events on its viewport rather than on itself, so the filter
  // has to watch both the widget, for keys, and the click target, for releases.
  if (txtBox->ClickTarget() != inner) txtBox->ClickTarget()->installEventFilter(this);
  focusrules::SelectAllOnTab(inner);
  focusrules::OnLeave(inner, {}, [this] { bars::Handle(this, "txtBox_LostFocus", [this] { Reformat(); }); });
  resize(forms::TwipsToPixels(975), forms::TwipsToPixels(kMinHeight));
  // The control is still hidden, so Qt has not yet delivered the resize event; the parts are
  // placed directly.
  Layout();
}

std::string TextBoxBase::Formatted(const std::string& raw) const {
  return bars::FormatEntry(raw, state_.varType, state_.accuracy, state_.blankIfEmpty);
}

// A box that loses the focus because the control is being destroyed must not reach back into it.
TextBoxBase::~TextBoxBase() { focusrules::OnLeave(Inner(), {}, {}); }

QWidget* TextBoxBase::Inner() const { return txtBox->Widget(); }
// The cast is unchecked: it is right only if the base was built with multiLine false here and true
// for TextBoxM, since that flag chooses the edit.
QLineEdit* TextBox::TxtObject() const { return static_cast<QLineEdit*>(Inner()); }
QPlainTextEdit* TextBoxM::TxtObject() const { return static_cast<QPlainTextEdit*>(Inner()); }

void TextBoxBase::Reformat() { txtBox->SetText(Q(Formatted(S(txtBox->Text())))); }

// The text is formatted on the way out and the box is left alone, so during typing the result can
// differ from what is shown.
std::string TextBoxBase::Text() const { return Formatted(S(txtBox->Text())); }

void TextBoxBase::Text(const std::string& value) {
  // Reformat works on the box's own text, so the value goes in first. VarType, Accuracy and
  // BlankIfEmpty apply as they are now; set them before the text.
  txtBox->SetText(Q(value));
  Reformat();
  txtBox->Select(0, 0);  // a text box's assignment leaves the caret at the start
  Changed("Text");
}

void TextBoxBase::Changed(const char* key) {
  if (host_) host_->PropertyChanged(key);
}

// This setter, like Accuracy and BlankIfEmpty, does not rewrite the box. Text() uses the new
// setting at once; the shown text follows at the next Reformat.
void TextBoxBase::VarType(int32_t value) {
  state_.varType = value;
  Changed("VarType");
}
void TextBoxBase::Accuracy(int16_t value) {
  state_.accuracy = value;
  Changed("Accuracy");
}
void TextBoxBase::BlankIfEmpty(bool value) {
  state_.blankIfEmpty = value;
  Changed("BlankIfEmpty");
}

bool TextBoxBase::Enabled() const { return Inner()->isEnabled(); }
void TextBoxBase::Enabled(bool value) {
  Inner()->setEnabled(value);
  lblPrefix->setEnabled(value);
  lblSuffix->setEnabled(value);
  Changed("Enabled");
}
bool TextBoxBase::Locked() const { return txtBox->ReadOnly(); }
void TextBoxBase::Locked(bool value) {
  txtBox->SetReadOnly(value);
  Changed("Locked");
}
int32_t TextBoxBase::MaxLength() const { return txtBox->MaxLength(); }
void TextBoxBase::MaxLength(int32_t value) {
  txtBox->SetMaxLength(value);
  Changed("MaxLength");
}
int32_t TextBoxBase::SelStart() const { return txtBox->SelStart(); }
// Moves the caret and drops any selection, so a caller sets SelStart first and then SelLength: 2
// and then 3 selects the three characters from position 2.
void TextBoxBase::SelStart(int32_t value) {
  txtBox->Select(value, 0);
  Changed("SelStart");
}
int32_t TextBoxBase::SelLength() const { return txtBox->SelLength(); }
void TextBoxBase::SelLength(int32_t value) {
  txtBox->Select(SelStart(), value);
  Changed("SelLength");
}
QFont TextBoxBase::Font() const { return Inner()->font(); }
void TextBoxBase::Font(const QFont& value) {
  Inner()->setFont(value);
  Changed("Font");
}
QColor TextBoxBase::ForeColor() const { return Role(Inner(), QPalette::Text); }
void TextBoxBase::ForeColor(const QColor& value) {
  SetRole(Inner(), QPalette::Text, value);
  Changed("ForeColor");
}
QColor TextBoxBase::BackColor() const { return Role(Inner(), QPalette::Base); }
void TextBoxBase::BackColor(const QColor& value) {
  SetRole(Inner(), QPalette::Base, value);
  Changed("BackColor");
}

std::string TextBoxBase::Prefix() const { return S(lblPrefix->text()); }
void TextBoxBase::Prefix(const std::string& value) {
  lblPrefix->setText(Q(value));
  Changed("Prefix");
}
int16_t TextBoxBase::PrefixAlign() const {
  const Qt::Alignment a = lblPrefix->alignment() & Qt::AlignHorizontal_Mask;
  return a == Qt::AlignLeft ? 0 : (a == Qt::AlignHCenter ? 2 : 1);
}
void TextBoxBase::PrefixAlign(int16_t value) {
  lblPrefix->setAlignment(AlignmentOf(value) | Qt::AlignTop);
  Changed("PrefixAlign");
}
QFont TextBoxBase::PrefixFont() const { return lblPrefix->font(); }
void TextBoxBase::PrefixFont(const QFont& value) {
  lblPrefix->setFont(value);
  Changed("PrefixFont");
}
QColor TextBoxBase::PrefixForeColor() const { return Role(lblPrefix, QPalette::WindowText); }
void TextBoxBase::PrefixForeColor(const QColor& value) {
  SetRole(lblPrefix, QPalette::WindowText, value);
  Changed("PrefixForeColor");
}
QColor TextBoxBase::PrefixBackColor() const { return Role(lblPrefix, QPalette::Window); }
void TextBoxBase::PrefixBackColor(const QColor& value) {
  SetRole(lblPrefix, QPalette::Window, value);
  Changed("PrefixBackColor");
}
std::string TextBoxBase::Suffix() const { return S(lblSuffix->text()); }
void TextBoxBase::Suffix(const std::string& value) {
  lblSuffix->setText(Q(value));
  // The suffix label is sized to its text, so new text can move its centred top; the prefix label
  // gets its size from PrefixWidth and a fixed height and needs no layout.
  Layout();
  Changed("Suffix");
}
QFont TextBoxBase::SuffixFont() const { return lblSuffix->font(); }
void TextBoxBase::SuffixFont(const QFont& value) {
  lblSuffix->setFont(value);
  Layout();
  Changed("SuffixFont");
}
QColor TextBoxBase::SuffixForeColor() const { return Role(lblSuffix, QPalette::WindowText); }
void TextBoxBase::SuffixForeColor(const QColor& value) {
  SetRole(lblSuffix, QPalette::WindowText, value);
  Changed("SuffixForeColor");
}
QColor TextBoxBase::SuffixBackColor() const { return Role(lblSuffix, QPalette::Window); }
void TextBoxBase::SuffixBackColor(const QColor& value) {
  SetRole(lblSuffix, QPalette::Window, value);
  Changed("SuffixBackColor");
}

void TextBoxBase::PrefixTxtJust(int32_t value) {
  state_.prefixTxtJust = value;
  Changed("PrefixTxtJust");
  Layout();
}
void TextBoxBase::SuffixTxtJust(int32_t value) {
  state_.suffixTxtJust = value;
  Changed("SuffixTxtJust");
  Layout();
}

// A width that leaves the inner box less than 150 twips is cut back; a negative width is 0.
void TextBoxBase::PrefixWidth(int32_t value) {
  const long width = bars::WidthTwips(this);
  // Example: 975 wide with a suffix of 300, a wish of 700 needs 1150 and is cut to 975 - 150 - 300
  // = 525, which leaves the edit exactly 150.
  if (width < value + state_.suffixWidth + kMinInner) value = static_cast<int32_t>(width - kMinInner - state_.suffixWidth);
  state_.prefixWidth = std::max(value, 0);
  Changed("PrefixWidth");
  Layout();
}
void TextBoxBase::SuffixWidth(int32_t value) {
  const long width = bars::WidthTwips(this);
  if (width < value + state_.prefixWidth + kMinInner) value = static_cast<int32_t>(width - kMinInner - state_.prefixWidth);
  state_.suffixWidth = std::max(value, 0);
  Changed("SuffixWidth");
  Layout();
}

void TextBoxBase::Hilight() { txtBox->Select(0, static_cast<int>(txtBox->Text().size())); }

void TextBoxBase::resizeEvent(QResizeEvent*) { Layout(); }

void TextBoxBase::Layout() {
  // The resize below can call resizeEvent at once, which calls Layout again; the flag stops that
  // recursion.
  if (layingOut_) return;
  layingOut_ = true;
  long width = bars::WidthTwips(this);
  long height = std::max(bars::HeightTwips(this), kMinHeight);
  // The width setters cut a caption to fit, but widths read from the bag are not cut; here the
  // control grows instead. Captions of 600 and 500 ask for a width of 1250.
  width = std::max<long>(width, state_.prefixWidth + state_.suffixWidth + kMinInner);
  resize(forms::TwipsToPixels(width), forms::TwipsToPixels(height));
  height = bars::HeightTwips(this);
  width = bars::WidthTwips(this);

  const long innerWidth = width - state_.prefixWidth - state_.suffixWidth;
  bars::PlaceTwips(Inner(), state_.prefixWidth, 0, innerWidth, height);

  const long prefixTop = CaptionTop(state_.prefixTxtJust, height, kLabelHeight, kLabelHeight,
                                    forms::PixelsToTwips(lblPrefix->y()));
  bars::PlaceTwips(lblPrefix, 0, prefixTop, state_.prefixWidth, kLabelHeight);

  // Must come before the height is read, since the centred top depends on the height the text and
  // font now need. The bottom position uses the fixed 255 instead.
  lblSuffix->adjustSize();
  const long suffixHeight = bars::HeightTwips(lblSuffix);
  const long suffixTop = CaptionTop(state_.suffixTxtJust, height, kLabelHeight, suffixHeight,
                                    forms::PixelsToTwips(lblSuffix->y()));
  lblSuffix->move(forms::TwipsToPixels(state_.prefixWidth + innerWidth + kSuffixGap), forms::TwipsToPixels(suffixTop));
  layingOut_ = false;
}

bool TextBoxBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Inner() && watched != txtBox->ClickTarget()) return false;
  if (event->type() == QEvent::MouseButtonRelease) {
    if (events_) bars::Handle(this, "txtBox_Click", [this] { events_->Click(); });
  } else if (event->type() == QEvent::KeyPress && events_ && !multiLine_ && !replacing_) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = bars::KeyAscii(key);
    // Code 0, and codes that do not fit the host's int16_t, go to the edit without asking the
    // host.
    if (code == 0 || code > 0x7FFF) return false;
    int16_t ascii = static_cast<int16_t>(code);
    bars::Handle(this, "txtBox_KeyPress", [&] { events_->KeyPress(ascii); });
    // The host may rewrite the character: 0 swallows the key, an unchanged value lets the original
    // event go on to the edit.
    if (ascii == 0) return true;
    if (ascii != code) {
      // The host's key goes to the box as typed: it is not handed to the host again.
      const QString text(QChar(static_cast<char16_t>(ascii)));
      // Example: a host that turns 44, a comma, into 46 makes the box receive a full stop. 13 gets
      // a real Return key code, as edits recognise Return by its key and not by its text.
      QKeyEvent replaced(QEvent::KeyPress, ascii == 13 ? int(Qt::Key_Return) : 0, key->modifiers(), text);
      // sendEvent delivers before it returns, so the flag is up only for this one key and the
      // event may live on the stack.
      replacing_ = true;
      QCoreApplication::sendEvent(Inner(), &replaced);
      replacing_ = false;
      return true;
    }
  }
  return false;
}

QFont TextBoxBase::ContainerFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

void TextBoxBase::ReadProperties(const forms::PropertyBag& bag) {
  const QPalette system = QApplication::palette();
  const QFont container = ContainerFont();
  auto font = [&](const char* key) {
    QFont f = container;
    const std::string text = bag.ReadString(key, "");
    // A font with no stored text means the container's font, which is how WriteProperties records
    // a font equal to it.
    if (!text.empty()) f.fromString(Q(text));
    return f;
  };
  auto colour = [&](const char* key, QPalette::ColorRole role) {
    return ColourOf(bag.ReadLong(key, ColourValue(system.color(role))));
  };
  // The state and widgets are set directly and not through the setters, so loading sends no
  // PropertyChanged, and the text is shown as stored, without Reformat.
  state_.accuracy = bag.ReadInteger("Accuracy", -1);
  state_.blankIfEmpty = bag.ReadBool("BlankIfEmpty", false);
  state_.varType = bag.ReadLong("VarType", 0);
  txtBox->SetText(Q(bag.ReadString("Text", "")));
  Inner()->setEnabled(bag.ReadBool("Enabled", true));
  txtBox->SetReadOnly(bag.ReadBool("Locked", false));
  txtBox->SetMaxLength(bag.ReadLong("MaxLength", 0));
  // The text must be in the box by now, as a selection can only cover characters that exist.
  txtBox->Select(bag.ReadLong("SelStart", 0), bag.ReadLong("SelLength", 0));
  Inner()->setFont(font("Font"));
  SetRole(Inner(), QPalette::Text, colour("ForeColor", QPalette::Text));
  SetRole(Inner(), QPalette::Base, colour("BackColor", QPalette::Base));
  lblPrefix->setText(Q(bag.ReadString("Prefix", "")));
  lblPrefix->setAlignment(AlignmentOf(bag.ReadInteger("PrefixAlign", 1)) | Qt::AlignTop);
  state_.prefixTxtJust = bag.ReadLong("PrefixTxtJust", 1);
  // Negative widths become 0 as in the setter; too large ones are left for Layout, which widens
  // the control.
  state_.prefixWidth = std::max<int32_t>(bag.ReadLong("PrefixWidth", 0), 0);
  lblPrefix->setFont(font("PrefixFont"));
  SetRole(lblPrefix, QPalette::WindowText, colour("PrefixForeColor", QPalette::ButtonText));
  SetRole(lblPrefix, QPalette::Window, colour("PrefixBackColor", QPalette::Button));
  lblSuffix->setText(Q(bag.ReadString("Suffix", "")));
  state_.suffixTxtJust = bag.ReadLong("SuffixTxtJust", 1);
  state_.suffixWidth = std::max<int32_t>(bag.ReadLong("SuffixWidth", 0), 0);
  lblSuffix->setFont(font("SuffixFont"));
  SetRole(lblSuffix, QPalette::WindowText, colour("SuffixForeColor", QPalette::ButtonText));
  SetRole(lblSuffix, QPalette::Window, colour("SuffixBackColor", QPalette::Button));
  // One layout at the end, once the widths, the captions and the suffix font that it measures are
  // all in place.
  Layout();
}

void TextBoxBase::WriteProperties(forms::PropertyBag& bag) const {
  const QPalette system = QApplication::palette();
  const QFont container = ContainerFont();
  auto font = [&](const char* key, const QFont& f) {
    bag.WriteProperty(key, f == container ? std::string() : S(f.toString()), std::string());
  };
  auto colour = [&](const char* key, const QColor& c, QPalette::ColorRole role) {
    bag.WriteProperty(key, ColourValue(c), ColourValue(system.color(role)));
  };
  // Each default here repeats the one ReadProperties uses for the same key; change the two
  // together to keep saving and loading in step.
  bag.WriteProperty("Accuracy", state_.accuracy, int16_t{-1});
  bag.WriteProperty("BlankIfEmpty", state_.blankIfEmpty, false);
  bag.WriteProperty("VarType", state_.varType, int32_t{0});
  // The box's own text is stored, not the formatted result of Text(), matching the unformatted
  // load.
  bag.WriteProperty("Text", S(txtBox->Text()), std::string());
  bag.WriteProperty("Enabled", Inner()->isEnabled(), true);
  bag.WriteProperty("Locked", txtBox->ReadOnly(), false);
  bag.WriteProperty("MaxLength", MaxLength(), int32_t{0});
  bag.WriteProperty("SelLength", SelLength(), int32_t{0});
  bag.WriteProperty("SelStart", SelStart(), int32_t{0});
  font("Font", Inner()->font());
  colour("ForeColor", ForeColor(), QPalette::Text);
  colour("BackColor", BackColor(), QPalette::Base);
  bag.WriteProperty("Prefix", Prefix(), std::string());
  bag.WriteProperty("PrefixAlign", PrefixAlign(), int16_t{1});
  bag.WriteProperty("PrefixTxtJust", state_.prefixTxtJust, int32_t{1});
  bag.WriteProperty("PrefixWidth", state_.prefixWidth, int32_t{0});
  font("PrefixFont", lblPrefix->font());
  colour("PrefixForeColor", PrefixForeColor(), QPalette::ButtonText);
  colour("PrefixBackColor", PrefixBackColor(), QPalette::Button);
  bag.WriteProperty("Suffix", Suffix(), std::string());
  bag.WriteProperty("SuffixTxtJust", state_.suffixTxtJust, int32_t{1});
  bag.WriteProperty("SuffixWidth", state_.suffixWidth, int32_t{0});
  font("SuffixFont", lblSuffix->font());
  colour("SuffixForeColor", SuffixForeColor(), QPalette::ButtonText);
  colour("SuffixBackColor", SuffixBackColor(), QPalette::Button);
}
