#pragma once
// ctlPromptArea: the command prompts, a stack of ten lines of which the bottom NoLines show;
// hidden lines keep the older prompts. No events, no input.
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bars/barSupport.h"
#include "platform/forms.h"

class QFrame;
class QLabel;

namespace bars {

// The ten lines and how many of them show, without the widgets.
class PromptLines {
 public:
  static constexpr int kLines = 10;

  int16_t NoLines() const { return noLines_; }
  void NoLines(int16_t n);  // held to 1 .. 10
  bool Visible(int i) const { return i >= kLines - noLines_; }
  const std::string& Line(int i) const { return lines_.at(static_cast<size_t>(i)); }

  // True when every line moved up one to make room.
  bool AddLine(const std::string& strText);
  void ApplendToLine(const std::string& strText);
  void Clear();

 private:
  int LastUsed() const;
  std::array<std::string, kLines> lines_;
  int16_t noLines_ = 3;
};

}  // namespace bars

class ctlPromptArea : public QWidget {
 public:
  explicit ctlPromptArea(QWidget* parent = nullptr);

  void SetPropertyListener(bars::PropertyChangedListener* host) { host_ = host; }

  int16_t NoLines() const { return lines_.NoLines(); }
  void NoLines(int16_t n);
  void AddLine(const std::string& strText);
  void ApplendToLine(const std::string& strText);
  void Clear();

  const bars::PromptLines& Lines() const { return lines_; }
  QLabel* Label(int i) const { return lblPrompt.at(static_cast<size_t>(i)); }
  long Height() const { return bars::HeightTwips(this); }

  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent* e) override;

 private:
  int TextWidth(QLabel* label, const QString& text);
  void Show();
  void Place();
  void Layout();

  bars::PromptLines lines_;
  QFrame* fraPrompt;
  std::array<QLabel*, bars::PromptLines::kLines> lblPrompt{};
  bool layingOut_ = false;
  // The widths of texts laid out lately (the labels share one font); a few prompts recur.
  std::vector<std::pair<QString, int>> widths_;
  bars::PropertyChangedListener* host_ = nullptr;
};
