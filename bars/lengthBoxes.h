#pragma once
// The length boxes of the style bars (heights, gap, terminator length, extension-line offset
// and extension, the linear rounding step), and the values the entry bars keep for a typed
// entry they write back. A length the program writes is kept as it is
// while the box shows the text written for it in the current unit and precision: a value
// finer than its text (3.5 mm in metres, or in 256ths of an inch) is neither refused nor
// changed when it is read or the box is left. Text the user typed is read as it stands.
#include <string>

class QWidget;

namespace bars {

// Writes the length (millimetres; rounding units with roundingStep) into a line edit or an
// editable combo box in the display unit, and keeps it.
void SetLength(QWidget* box, double value, bool roundingStep = false);

// The length the box shows: the kept one, else its text read quietly (false when the text is
// no length).
bool BoxLength(const QWidget* box, bool roundingStep, double& value);

// The length the bar takes from the text the box takes (TakenText): the kept one, else that
// text read (an unreadable text is reported and gives 0).
double TakenLength(const QWidget* box, bool roundingStep = false);

// The box's message (see LengthRefusal): a kept length is refused only when it is not finite,
// or 0 where 0 is refused.
const char* LengthBoxRefusal(const QWidget* box, bool roundingStep, const char* message, bool zeroRefused);

// Leaving: a typed length is written back in the display form; a kept one stays as it is.
void NormaliseLength(QWidget* box, bool roundingStep = false);

// Any value (a length, an angle, a factor) shown as text: the box shows the text and keeps
// the value as it is while that text stands, so a value finer than its text is not cut to it.
void ShowKept(QWidget* box, double value, const std::string& text);
// The value kept for the box's text as it stands (false once the text was changed).
bool KeptValue(const QWidget* box, double& value);
// Text written without a value to keep: read as it stands.
void ShowPlain(QWidget* box, const std::string& text);

}  // namespace bars
