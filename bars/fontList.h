#pragma once
// The face-name list of the text and dimension bars, filled from the kernel's font list.
class QComboBox;
#include <string>

namespace bars {

// Fills an empty list with the installed outline faces, sorted; the fonts are enumerated
// once per run.
void FillFontList(QComboBox* cboFonts);

// Selects a face (matched without case). A face that is not installed is added to the list,
// so that a drawing's font is kept when it is read back.
void SelectFace(QComboBox* cboFonts, const std::string& face);

}  // namespace bars
