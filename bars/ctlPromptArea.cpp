#include "bars/ctlPromptArea.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <algorithm>

namespace bars {

void PromptLines::NoLines(int16_t n) { noLines_ = std::clamp<int16_t>(n, 1, kLines); }

// The bottom-most line that is hidden or holds text, searching upward; -1 when every line
// shows and all are empty.
int PromptLines::LastUsed() const {
  for (int i = kLines - 1; i >= 0; --i)
    if (!Visible(i) || !lines_[static_cast<size_t>(i)].empty()) return i;
  return -1;
}

bool PromptLines::AddLine(const std::string& strText) {
  const int n = LastUsed();
  if (n == kLines - 1) {
    std::move(lines_.begin() + 1, lines_.end(), lines_.begin());
    lines_.back() = strText;
    return true;
  }
  lines_[static_cast<size_t>(n + 1)] = strText;
  return false;
}

void PromptLines::ApplendToLine(const std::string& strText) {
  const int n = LastUsed();
  if (n >= 0 && Visible(n) && !lines_[static_cast<size_t>(n)].empty())
    lines_[static_cast<size_t>(n)] += strText;
  else
    lines_[static_cast<size_t>(n + 1)] = strText;
}

void PromptLines::Clear() { lines_.fill(std::string()); }

}  // namespace bars

namespace {
constexpr long kLineLeft = 120;
constexpr long kFirstTop = 120;
constexpr long kLineStep = 240;
constexpr long kLineHeight = 195;  // one line of the dialog font
constexpr long kBottomMargin = 90;
}  // namespace

ctlPromptArea::ctlPromptArea(QWidget* parent) : QWidget(parent) {
  fraPrompt = new QFrame(this);
  fraPrompt->setFrameShape(QFrame::Box);
  QFont font = this->font();
  font.setPixelSize(forms::TwipsToPixels(kLineHeight) - 2);
  for (int i = 0; i < bars::PromptLines::kLines; ++i) {
    auto* label = new QLabel(fraPrompt);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    lblPrompt[static_cast<size_t>(i)] = label;
  }
  resize(forms::TwipsToPixels(6000), forms::TwipsToPixels(885));
  Layout();
}

void ctlPromptArea::NoLines(int16_t n) {
  lines_.NoLines(n);
  if (host_) host_->PropertyChanged("NoLines");
  Layout();
}

// A scroll moves the labels up with their lines, so that only the new line's label takes a
// new text (a new text is most of what a prompt costs).
void ctlPromptArea::AddLine(const std::string& strText) {
  if (lines_.AddLine(strText)) {
    std::rotate(lblPrompt.begin(), lblPrompt.begin() + 1, lblPrompt.end());
    Place();
  }
  Show();
}

void ctlPromptArea::ApplendToLine(const std::string& strText) {
  lines_.ApplendToLine(strText);
  Show();
}

void ctlPromptArea::Clear() {
  lines_.Clear();
  Show();
}

// The width a label holding `text` asks for; each text is laid out once while the font and
// style stay. An empty label's width is its own (one never given a text asks for more).
int ctlPromptArea::TextWidth(QLabel* label, const QString& text) {
  if (text.isEmpty()) return label->sizeHint().width();
  for (const auto& [known, width] : widths_)
    if (known == text) return width;
  constexpr size_t kKept = 32;
  if (widths_.size() == kKept) widths_.erase(widths_.begin());
  widths_.emplace_back(text, label->sizeHint().width());
  return widths_.back().second;
}

void ctlPromptArea::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) widths_.clear();
  QWidget::changeEvent(e);
}

// Texts into the labels, each sized to its text (one line, cut off at the frame's edge);
// a label that holds its text already is left alone.
void ctlPromptArea::Show() {
  for (int i = 0; i < bars::PromptLines::kLines; ++i) {
    QLabel* label = lblPrompt[static_cast<size_t>(i)];
    const QString text = QString::fromStdString(lines_.Line(i));
    if (label->text() != text) label->setText(text);
    const QSize size(TextWidth(label, text), forms::TwipsToPixels(kLineHeight));
    if (label->size() != size) label->resize(size);
  }
}

// Each label at its line's place, shown when its line is.
void ctlPromptArea::Place() {
  const int hidden = bars::PromptLines::kLines - lines_.NoLines();
  for (int i = 0; i < bars::PromptLines::kLines; ++i) {
    QLabel* label = lblPrompt[static_cast<size_t>(i)];
    label->move(forms::TwipsToPixels(kLineLeft), forms::TwipsToPixels(kFirstTop + kLineStep * (i - hidden)));
    label->setVisible(lines_.Visible(i));
  }
}

void ctlPromptArea::resizeEvent(QResizeEvent*) { Layout(); }

void ctlPromptArea::Layout() {
  if (layingOut_) return;
  layingOut_ = true;
  Show();
  Place();
  const int hidden = bars::PromptLines::kLines - lines_.NoLines();
  const long frameHeight = kFirstTop + kLineStep * (bars::PromptLines::kLines - 1 - hidden) + kLineHeight + kBottomMargin;
  bars::PlaceTwips(fraPrompt, 0, 0, bars::WidthTwips(this), frameHeight);
  resize(width(), forms::TwipsToPixels(frameHeight));
  layingOut_ = false;
}

// A stored count outside 1 to 10 is held to that range.
void ctlPromptArea::ReadProperties(const forms::PropertyBag& bag) {
  lines_.NoLines(bag.ReadInteger("NoLines", 3));
  Layout();
}

void ctlPromptArea::WriteProperties(forms::PropertyBag& bag) const {
  bag.WriteProperty("NoLines", lines_.NoLines(), int16_t{3});
}
