/*
 * Builds a fixed-size dialog around one read-only text box and carries text between that box and
 * the caller. The constructor lays everything out in twips, the two Data overloads convert through
 * the textdialogs helpers, and the key handler works with the button settings so that a key press
 * cannot end the dialog by accident.
 */
#include "commands/frmEntityInfo.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/formLook.h"
#include "dialogs/presetList.h"
#include "bars/barSupport.h"
#include "platform/forms.h"

frmEntityInfo::frmEntityInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmEntityInfo"));
  setWindowTitle(QStringLiteral("Entity Information"));
  setFixedSize(forms::TwipsToPixels(4695), forms::TwipsToPixels(3855));
  setFont(formlook::NamedFont("MS Sans Serif", 8.25));

  fraDetails = new QGroupBox(QStringLiteral("Details"), this);
  bars::PlaceTwips(fraDetails, 60, 60, 4575, 3135);
  txtData = textdialogs::NewTextBox(fraDetails, 120, 240, 4335, 2775);
  txtData->setReadOnly(true);
  // Stands in the box until the caller sets the real text with Data.
  txtData->setPlainText(QStringLiteral("Text1"));
  cmdClose = new QPushButton(QStringLiteral("Close"), this);
  bars::PlaceTwips(cmdClose, 3420, 3315, 1215, 375);
  // Neither default nor cancel button: Enter and Esc close nothing.
  cmdClose->setAutoDefault(false);
  cmdClose->setDefault(false);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
  setTabOrder(txtData, cmdClose);
}

std::string frmEntityInfo::Data() const { return textdialogs::FromWidget(txtData->toPlainText()); }
void frmEntityInfo::Data(const std::string& text) { txtData->setPlainText(textdialogs::ToWidget(text)); }

// QDialog would reject on Esc and click a default button on Enter. Accepting the event here stops
// both, and stops it going on to a parent.
void frmEntityInfo::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}
