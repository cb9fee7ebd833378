#include "bars/ctlPromptArea.h"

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

void PromptLines::AddLine(const std::string& strText) {
  const int n = LastUsed();
  if (n == kLines - 1) {
    std::move(lines_.begin() + 1, lines_.end(), lines_.begin());
    lines_.back() = strText;
  } else {
    lines_[static_cast<size_t>(n + 1)] = strText;
  }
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

void ctlPromptArea::AddLine(const std::string& strText) {
  lines_.AddLine(strText);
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

// Texts into the labels, each sized to its text (one line, cut off at the frame's edge).
void ctlPromptArea::Show() {
  for (int i = 0; i < bars::PromptLines::kLines; ++i) {
    QLabel* label = lblPrompt[static_cast<size_t>(i)];
    label->setText(QString::fromUtf8(lines_.Line(i).c_str()));
    label->resize(label->sizeHint().width(), forms::TwipsToPixels(kLineHeight));
  }
}

void ctlPromptArea::resizeEvent(QResizeEvent*) { Layout(); }

void ctlPromptArea::Layout() {
  if (layingOut_) return;
  layingOut_ = true;
  Show();
  const int hidden = bars::PromptLines::kLines - lines_.NoLines();
  for (int i = 0; i < bars::PromptLines::kLines; ++i) {
    QLabel* label = lblPrompt[static_cast<size_t>(i)];
    label->move(forms::TwipsToPixels(kLineLeft), forms::TwipsToPixels(kFirstTop + kLineStep * (i - hidden)));
    label->setVisible(lines_.Visible(i));
  }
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
