/*
 * Fills a combo box with face names from the kernel's list and selects one by name, adding it
 * first if absent.
 */
#include "bars/fontList.h"

#include <QComboBox>

#include "kernel/modText.h"

namespace bars {

void FillFontList(QComboBox* cboFonts) {
  modText::LoadFontList(cboFonts);
  if (cboFonts->count() > 0 || !modText::colFonts) return;
  for (const std::string& item : *modText::colFonts) {
    // An item without a colon is kept whole, since npos + 1 is 0.
    const std::string face = item.substr(item.find(':') + 1);
    cboFonts->addItem(QString::fromUtf8(face.c_str()));
  }
  cboFonts->model()->sort(0);
}

void SelectFace(QComboBox* cboFonts, const std::string& face) {
  const QString name = QString::fromUtf8(face.c_str());
  int index = cboFonts->findText(name, Qt::MatchFixedString);
  if (index < 0 && !name.isEmpty()) {
    cboFonts->addItem(name);
    cboFonts->model()->sort(0);
    // Sorting moves rows, so the index is looked up again.
    index = cboFonts->findText(name, Qt::MatchFixedString);
  }
  cboFonts->setCurrentIndex(index);
}

}  // namespace bars
