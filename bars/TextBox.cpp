#include "bars/TextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "bars/entryFormat.h"
#include "platform/ui/focusRules.h"

namespace {

constexpr long kMinHeight = 285;
constexpr long kMinInner = 150;
constexpr long kLabelHeight = 255;
constexpr long kLabelTop = 30;
constexpr long kSuffixGap = 105;
constexpr int kNoLimit = 32767;  // the line edit's own maximum

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// Colours in the bag are 0x00BBGGRR.
int32_t ColourValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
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
      return std::lround((innerHeight - centreLabelHeight) * 0.5) + kLabelTop;
    case 2:
      return innerHeight - bottomLabelHeight + kLabelTop;
    default:
      return current;
  }
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QWidget(parent) {
  txtBox = new QLineEdit(this);
  lblPrefix = new QLabel(this);
  lblSuffix = new QLabel(this);
  lblPrefix->setAlignment(AlignmentOf(1) | Qt::AlignTop);
  for (QLabel* label : {lblPrefix, lblSuffix}) {
    label->setAutoFillBackground(true);
    SetRole(label, QPalette::WindowText, QApplication::palette().color(QPalette::ButtonText));
    SetRole(label, QPalette::Window, QApplication::palette().color(QPalette::Button));
  }
  bars::SetControlName(this, "TextBox");
  txtBox->setObjectName("txtBox");
  setFocusProxy(txtBox);
  txtBox->installEventFilter(this);
  focusrules::SelectAllOnTab(txtBox);
  focusrules::OnLeave(txtBox, {}, [this] { bars::Handle(this, "txtBox_LostFocus", [this] { Reformat(); }); });
  connect(txtBox, &QLineEdit::textChanged, this, [this] {
    if (events_) bars::Handle(this, "txtBox_Change", [this] { events_->Change(); });
  });
  resize(forms::TwipsToPixels(975), forms::TwipsToPixels(kMinHeight));
  Layout();
}

std::string TextBox::Formatted(const std::string& raw) const {
  return bars::FormatEntry(raw, state_.varType, state_.accuracy, state_.blankIfEmpty);
}

void TextBox::Reformat() { txtBox->setText(Q(Formatted(S(txtBox->text())))); }

std::string TextBox::Text() const { return Formatted(S(txtBox->text())); }

void TextBox::Text(const std::string& value) {
  txtBox->setText(Q(value));
  Reformat();
  txtBox->setCursorPosition(0);  // a text box's assignment leaves the caret at the start
  Changed("Text");
}

void TextBox::Changed(const char* key) {
  if (host_) host_->PropertyChanged(key);
}

void TextBox::VarType(int32_t value) {
  state_.varType = value;
  Changed("VarType");
}
void TextBox::Accuracy(int16_t value) {
  state_.accuracy = value;
  Changed("Accuracy");
}
void TextBox::BlankIfEmpty(bool value) {
  state_.blankIfEmpty = value;
  Changed("BlankIfEmpty");
}

bool TextBox::Enabled() const { return txtBox->isEnabled(); }
void TextBox::Enabled(bool value) {
  txtBox->setEnabled(value);
  lblPrefix->setEnabled(value);
  lblSuffix->setEnabled(value);
  Changed("Enabled");
}
bool TextBox::Locked() const { return txtBox->isReadOnly(); }
void TextBox::Locked(bool value) {
  txtBox->setReadOnly(value);
  Changed("Locked");
}
int32_t TextBox::MaxLength() const {
  const int m = txtBox->maxLength();
  return m >= kNoLimit ? 0 : m;
}
void TextBox::MaxLength(int32_t value) {
  txtBox->setMaxLength(value > 0 && value < kNoLimit ? value : kNoLimit);
  Changed("MaxLength");
}
int32_t TextBox::SelStart() const {
  return txtBox->hasSelectedText() ? txtBox->selectionStart() : txtBox->cursorPosition();
}
void TextBox::SelStart(int32_t value) {
  txtBox->setCursorPosition(std::clamp<int32_t>(value, 0, static_cast<int32_t>(txtBox->text().size())));
  Changed("SelStart");
}
int32_t TextBox::SelLength() const { return static_cast<int32_t>(txtBox->selectedText().size()); }
void TextBox::SelLength(int32_t value) {
  const int start = SelStart();
  const int length = std::clamp<int32_t>(value, 0, static_cast<int32_t>(txtBox->text().size()) - start);
  txtBox->setSelection(start, length);
  Changed("SelLength");
}
QFont TextBox::Font() const { return txtBox->font(); }
void TextBox::Font(const QFont& value) {
  txtBox->setFont(value);
  Changed("Font");
}
QColor TextBox::ForeColor() const { return Role(txtBox, QPalette::Text); }
void TextBox::ForeColor(const QColor& value) {
  SetRole(txtBox, QPalette::Text, value);
  Changed("ForeColor");
}
QColor TextBox::BackColor() const { return Role(txtBox, QPalette::Base); }
void TextBox::BackColor(const QColor& value) {
  SetRole(txtBox, QPalette::Base, value);
  Changed("BackColor");
}

std::string TextBox::Prefix() const { return S(lblPrefix->text()); }
void TextBox::Prefix(const std::string& value) {
  lblPrefix->setText(Q(value));
  Changed("Prefix");
}
int16_t TextBox::PrefixAlign() const {
  const Qt::Alignment a = lblPrefix->alignment() & Qt::AlignHorizontal_Mask;
  return a == Qt::AlignLeft ? 0 : (a == Qt::AlignHCenter ? 2 : 1);
}
void TextBox::PrefixAlign(int16_t value) {
  lblPrefix->setAlignment(AlignmentOf(value) | Qt::AlignTop);
  Changed("PrefixAlign");
}
QFont TextBox::PrefixFont() const { return lblPrefix->font(); }
void TextBox::PrefixFont(const QFont& value) {
  lblPrefix->setFont(value);
  Changed("PrefixFont");
}
QColor TextBox::PrefixForeColor() const { return Role(lblPrefix, QPalette::WindowText); }
void TextBox::PrefixForeColor(const QColor& value) {
  SetRole(lblPrefix, QPalette::WindowText, value);
  Changed("PrefixForeColor");
}
QColor TextBox::PrefixBackColor() const { return Role(lblPrefix, QPalette::Window); }
void TextBox::PrefixBackColor(const QColor& value) {
  SetRole(lblPrefix, QPalette::Window, value);
  Changed("PrefixBackColor");
}
std::string TextBox::Suffix() const { return S(lblSuffix->text()); }
void TextBox::Suffix(const std::string& value) {
  lblSuffix->setText(Q(value));
  Layout();
  Changed("Suffix");
}
QFont TextBox::SuffixFont() const { return lblSuffix->font(); }
void TextBox::SuffixFont(const QFont& value) {
  lblSuffix->setFont(value);
  Layout();
  Changed("SuffixFont");
}
QColor TextBox::SuffixForeColor() const { return Role(lblSuffix, QPalette::WindowText); }
void TextBox::SuffixForeColor(const QColor& value) {
  SetRole(lblSuffix, QPalette::WindowText, value);
  Changed("SuffixForeColor");
}
QColor TextBox::SuffixBackColor() const { return Role(lblSuffix, QPalette::Window); }
void TextBox::SuffixBackColor(const QColor& value) {
  SetRole(lblSuffix, QPalette::Window, value);
  Changed("SuffixBackColor");
}

void TextBox::PrefixTxtJust(int32_t value) {
  state_.prefixTxtJust = value;
  Changed("PrefixTxtJust");
  Layout();
}
void TextBox::SuffixTxtJust(int32_t value) {
  state_.suffixTxtJust = value;
  Changed("SuffixTxtJust");
  Layout();
}

// A width that leaves the inner box less than 150 twips is cut back; a negative width is 0.
void TextBox::PrefixWidth(int32_t value) {
  const long width = bars::WidthTwips(this);
  if (width < value + state_.suffixWidth + kMinInner) value = static_cast<int32_t>(width - kMinInner - state_.suffixWidth);
  state_.prefixWidth = std::max(value, 0);
  Changed("PrefixWidth");
  Layout();
}
void TextBox::SuffixWidth(int32_t value) {
  const long width = bars::WidthTwips(this);
  if (width < value + state_.prefixWidth + kMinInner) value = static_cast<int32_t>(width - kMinInner - state_.prefixWidth);
  state_.suffixWidth = std::max(value, 0);
  Changed("SuffixWidth");
  Layout();
}

void TextBox::Hilight() { txtBox->setSelection(0, static_cast<int>(txtBox->text().size())); }

void TextBox::resizeEvent(QResizeEvent*) { Layout(); }

void TextBox::Layout() {
  if (layingOut_) return;
  layingOut_ = true;
  long width = bars::WidthTwips(this);
  long height = std::max(bars::HeightTwips(this), kMinHeight);
  width = std::max<long>(width, state_.prefixWidth + state_.suffixWidth + kMinInner);
  resize(forms::TwipsToPixels(width), forms::TwipsToPixels(height));
  height = bars::HeightTwips(this);
  width = bars::WidthTwips(this);

  const long innerWidth = width - state_.prefixWidth - state_.suffixWidth;
  bars::PlaceTwips(txtBox, state_.prefixWidth, 0, innerWidth, height);

  const long prefixTop = CaptionTop(state_.prefixTxtJust, height, kLabelHeight, kLabelHeight,
                                    forms::PixelsToTwips(lblPrefix->y()));
  bars::PlaceTwips(lblPrefix, 0, prefixTop, state_.prefixWidth, kLabelHeight);

  lblSuffix->adjustSize();
  const long suffixHeight = bars::HeightTwips(lblSuffix);
  const long suffixTop = CaptionTop(state_.suffixTxtJust, height, kLabelHeight, suffixHeight,
                                    forms::PixelsToTwips(lblSuffix->y()));
  lblSuffix->move(forms::TwipsToPixels(state_.prefixWidth + innerWidth + kSuffixGap), forms::TwipsToPixels(suffixTop));
  layingOut_ = false;
}

bool TextBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != txtBox) return false;
  if (event->type() == QEvent::MouseButtonRelease) {
    if (events_) bars::Handle(this, "txtBox_Click", [this] { events_->Click(); });
  } else if (event->type() == QEvent::KeyPress && events_) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = bars::KeyAscii(key);
    if (code == 0 || code > 0x7FFF) return false;
    int16_t ascii = static_cast<int16_t>(code);
    bars::Handle(this, "txtBox_KeyPress", [&] { events_->KeyPress(ascii); });
    if (ascii == 0) return true;
    if (ascii != code) {
      const QString text(QChar(static_cast<char16_t>(ascii)));
      QKeyEvent replaced(QEvent::KeyPress, ascii == 13 ? int(Qt::Key_Return) : 0, key->modifiers(), text);
      QCoreApplication::sendEvent(txtBox, &replaced);
      return true;
    }
  }
  return false;
}

QFont TextBox::ContainerFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

void TextBox::ReadProperties(const forms::PropertyBag& bag) {
  const QPalette system = QApplication::palette();
  const QFont container = ContainerFont();
  auto font = [&](const char* key) {
    QFont f = container;
    const std::string text = bag.ReadString(key, "");
    if (!text.empty()) f.fromString(Q(text));
    return f;
  };
  auto colour = [&](const char* key, QPalette::ColorRole role) {
    return ColourOf(bag.ReadLong(key, ColourValue(system.color(role))));
  };
  state_.accuracy = bag.ReadInteger("Accuracy", -1);
  state_.blankIfEmpty = bag.ReadBool("BlankIfEmpty", false);
  state_.varType = bag.ReadLong("VarType", 0);
  txtBox->setText(Q(bag.ReadString("Text", "")));
  txtBox->setEnabled(bag.ReadBool("Enabled", true));
  txtBox->setReadOnly(bag.ReadBool("Locked", false));
  const int32_t maxLength = bag.ReadLong("MaxLength", 0);
  txtBox->setMaxLength(maxLength > 0 && maxLength < kNoLimit ? maxLength : kNoLimit);
  txtBox->setCursorPosition(std::clamp<int32_t>(bag.ReadLong("SelStart", 0), 0, static_cast<int32_t>(txtBox->text().size())));
  const int32_t selLength = bag.ReadLong("SelLength", 0);
  if (selLength > 0) txtBox->setSelection(txtBox->cursorPosition(), selLength);
  txtBox->setFont(font("Font"));
  SetRole(txtBox, QPalette::Text, colour("ForeColor", QPalette::Text));
  SetRole(txtBox, QPalette::Base, colour("BackColor", QPalette::Base));
  lblPrefix->setText(Q(bag.ReadString("Prefix", "")));
  lblPrefix->setAlignment(AlignmentOf(bag.ReadInteger("PrefixAlign", 1)) | Qt::AlignTop);
  state_.prefixTxtJust = bag.ReadLong("PrefixTxtJust", 1);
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
  Layout();
}

void TextBox::WriteProperties(forms::PropertyBag& bag) const {
  const QPalette system = QApplication::palette();
  const QFont container = ContainerFont();
  auto font = [&](const char* key, const QFont& f) {
    bag.WriteProperty(key, f == container ? std::string() : S(f.toString()), std::string());
  };
  auto colour = [&](const char* key, const QColor& c, QPalette::ColorRole role) {
    bag.WriteProperty(key, ColourValue(c), ColourValue(system.color(role)));
  };
  bag.WriteProperty("Accuracy", state_.accuracy, int16_t{-1});
  bag.WriteProperty("BlankIfEmpty", state_.blankIfEmpty, false);
  bag.WriteProperty("VarType", state_.varType, int32_t{0});
  bag.WriteProperty("Text", S(txtBox->text()), std::string());
  bag.WriteProperty("Enabled", txtBox->isEnabled(), true);
  bag.WriteProperty("Locked", txtBox->isReadOnly(), false);
  bag.WriteProperty("MaxLength", MaxLength(), int32_t{0});
  bag.WriteProperty("SelLength", SelLength(), int32_t{0});
  bag.WriteProperty("SelStart", SelStart(), int32_t{0});
  font("Font", txtBox->font());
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
