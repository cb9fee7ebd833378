#pragma once
// Reading and writing the style bars' boxes in the display unit, and their captioned frames.
#include <string>

class QComboBox;
class QFont;
class QToolButton;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace bars {

std::string TextOf(const QLineEdit* box);
std::string TextOf(const QComboBox* list);
void SetText(QLineEdit* box, const std::string& text);
void SetText(QComboBox* list, const std::string& text);

// Lengths in millimetres (rounding steps with roundingStep), angles in degrees, through the
// kernel's unit routines (which report an unreadable text themselves and give 0).
double LengthOf(const std::string& text, bool roundingStep = false);
std::string LengthText(double value, bool roundingStep = false);
double AngleOf(const std::string& text);
std::string AngleText(double value);

// A frame 525 twips high at the top of the bar with its caption in "Arial" 6.75 pt.
QGroupBox* CaptionFrame(QWidget* bar, const char* caption, long left, long width);
// Controls stand this far below the top of their frame.
constexpr long kInsideTop = 180;
// A text box 285 twips high in a new captioned frame, 45 twips in from its left.
QLineEdit* BoxInFrame(QWidget* bar, const char* caption, long left, long frameWidth, long boxWidth);
// A check box drawn as a toggle button, 375 x 300 twips.
QToolButton* Toggle(QWidget* frame, const char* caption, long left, const QFont& font);

}  // namespace bars
