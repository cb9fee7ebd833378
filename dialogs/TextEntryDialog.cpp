/*
 * Puts a second gate behind OK and folds a panel by resizing the window. A click on OK runs the
 * base class's entry checks, then arrives in the accept() override here, which closes the dialog
 * only when there is text. For the presets panel, PlacePresets works out two bottom edges and
 * stores them, and LayoutPresets picks one of them by the toggle's state. A derived constructor
 * therefore has to call PlacePresets before the toggle can give a sensible height.
 */
#include "dialogs/TextEntryDialog.h"

#include <QEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/presetList.h"
#include "bars/barSupport.h"
#include "platform/forms.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace {
constexpr int kLeft = 120, kButtonWidth = 1215, kButtonHeight = 375;
}

TextEntryDialog::TextEntryDialog(QWidget* parent, const char* name, int widthTwips, int heightTwips)
    : OkCancelDialog(parent, name, widthTwips, heightTwips) {
  // The height of 0 is provisional: derived constructors place the box again. The width leaves
  // kLeft free on both sides, 7455 - 240 = 7215.
  txtUserText = textdialogs::NewTextBox(this, kLeft, kLeft, widthTwips - 2 * kLeft, 0);
  cmdOK->setDefault(false);
  // A push button in a QDialog is auto-default from the start, and the dialog could make it the
  // default again, so clearing the default alone is not enough.
  cmdOK->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);
}

std::string TextEntryDialog::UserText() const { return textdialogs::FromWidget(txtUserText->toPlainText()); }

void TextEntryDialog::UserText(const std::string& text) { txtUserText->setPlainText(textdialogs::ToWidget(text)); }

void TextEntryDialog::accept() {
  platform::TrapVoid(FormName(), "cmdOK_Click", [this] {
    if (txtUserText->toPlainText().isEmpty()) {
      // cmdOK_Click has already set the flag to true by now, so a refusal has to take it back.
      // Only a wholly empty text is refused; a single space passes.
      blnOkCancel = false;
      txtUserText->setFocus(Qt::OtherFocusReason);
      dialogs::Beep();
      return;
    }
    blnOkCancel = true;
    QDialog::accept();
  });
}

void TextEntryDialog::changeEvent(QEvent* event) {
  OkCancelDialog::changeEvent(event);
  // The event comes on losing activation as well, hence the second test. Returning from a modal
  // box also selects the text again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) txtUserText->selectAll();
}

PresetsTextDialog::PresetsTextDialog(QWidget* parent, const char* name, int widthTwips, int heightTwips,
                                     int marginTwips)
    : TextEntryDialog(parent, name, widthTwips, heightTwips), margin_(marginTwips) {
  chkPresets = new QPushButton(QStringLiteral("Presets  >>"), this);
  chkPresets->setCheckable(true);
  chkPresets->setAutoDefault(false);
  fraPreset = new QGroupBox(QStringLiteral("Drag && Drop String into Text Window"), this);
  lstPresets = new PresetListView(fraPreset);
  // Places count from the frame's corner: at width 7455 the buttons start at 6000 and end at 7095,
  // 120 short of the frame's 7215.
  auto* buttons = new PresetButtons(fraPreset, lstPresets, widthTwips - 2 * kLeft - 1215, 240, 1095, name);
  cmdAdd = buttons->cmdAdd;
  cmdEdit = buttons->cmdEdit;
  cmdDelete = buttons->cmdDelete;
  connect(chkPresets, &QPushButton::toggled, this,
          [this] { platform::TrapVoid(FormName(), "chkPresets_Click", [this] { LayoutPresets(); }); });
}

void PresetsTextDialog::PlacePresets(int rowTop, int frameHeight) {
  const long width = forms::PixelsToTwips(this->width());
  toggleBottom_ = rowTop + kButtonHeight;
  // One pixel below the folded window's edge, so that nothing of the frame shows when folded. With
  // rowTop 1920 and margin 500 the toggle ends at 2295 and the cut is at 2795.
  const long frameTop = toggleBottom_ + margin_ + forms::TwipsPerPixel;
  frameBottom_ = frameTop + frameHeight;
  bars::PlaceTwips(chkPresets, kLeft, rowTop, kButtonWidth, kButtonHeight);
  PlaceButtons(width - kLeft - 2 * kButtonWidth - 105, width - kLeft - kButtonWidth, rowTop, kButtonWidth,
               kButtonHeight);
  bars::PlaceTwips(fraPreset, kLeft, frameTop, width - 2 * kLeft, frameHeight);
  bars::PlaceTwips(lstPresets, 120, 240, width - 2 * kLeft - 1215 - 240, frameHeight - 360);
  LayoutPresets();
}

void PresetsTextDialog::PresetsTabOrder(std::initializer_list<QWidget*> controls) {
  std::vector<QWidget*> order(controls);
  order.push_back(chkPresets);
  QWidget* previous = nullptr;
  for (QWidget* w : order) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
  // previous is never null here, since the toggle is always in the list. The links must be made
  // front to back, because each one builds on the chain before it.
  setTabOrder(previous, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  setTabOrder(cmdCancel, lstPresets);
  setTabOrder(lstPresets, cmdAdd);
  setTabOrder(cmdAdd, cmdEdit);
  setTabOrder(cmdEdit, cmdDelete);
}

void PresetsTextDialog::LayoutPresets() {
  const bool open = chkPresets->isChecked();
  chkPresets->setText(open ? QStringLiteral("Presets  <<") : QStringLiteral("Presets  >>"));
  // Folding neither hides nor moves the panel; the window just ends above it.
  setFixedSize(width(), forms::TwipsToPixels((open ? frameBottom_ : toggleBottom_) + margin_));
}
