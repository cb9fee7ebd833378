/*
 * Runs the same checks from two places. An entry registered through AddCheckedEntry is kept in
 * entries_ for OK and also hooked to its control's leave step, and both ways end in Check. OK
 * walks entries_ in the order of registration, so a derived constructor decides which bad value is
 * reported first. When none is refused, control passes to accept(), which a derived dialog may
 * override to refuse after all.
 */
#include "dialogs/OkCancelDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "dialogs/formLook.h"
#include "bars/TextBox.h"
#include "bars/barSupport.h"
#include "platform/forms.h"
#include "platform/ui/focusRules.h"
#include "platform/ui/trap.h"

// name is kept as a bare pointer for the error traps, so it must outlive the dialog, as a string
// literal does.
OkCancelDialog::OkCancelDialog(QWidget* parent, const char* name, int widthTwips, int heightTwips)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      name_(name) {
  setObjectName(QString::fromLatin1(name));
  setFixedSize(forms::TwipsToPixels(widthTwips), forms::TwipsToPixels(heightTwips));
  setFont(formlook::NamedFont("MS Sans Serif", 8.25));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdOK->setDefault(true);
  // OK checks every box itself; Cancel must get out past a bad value.
  focusrules::SetCausesValidation(cmdOK, false);
  focusrules::SetCausesValidation(cmdCancel, false);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void OkCancelDialog::PlaceButtons(int okLeft, int cancelLeft, int top, int width, int height) {
  bars::PlaceTwips(cmdOK, okLeft, top, width, height);
  bars::PlaceTwips(cmdCancel, cancelLeft, top, width, height);
}

// Links neighbours pairwise: {a, b} gives a to b, b to OK, OK to Cancel. An empty list leaves just
// the last link.
void OkCancelDialog::TabOrder(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* w : controls) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
  if (previous) setTabOrder(previous, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
}

void OkCancelDialog::AddPositiveEntry(TextBox* box, Reader read, std::string message, Reformat reformat) {
  // The box's own leave step (its number format) is repeated by assigning its text again.
  AddCheckedEntry(
      box->TxtObject(), [box, read] { return read(box->Text()) > 0; },  // also refuses NaN
      std::move(message), [box, reformat] { box->Text(reformat ? reformat(box->Text()) : box->Text()); });
}

void OkCancelDialog::AddCheckedEntry(QWidget* box, Accept accept, std::string message, std::function<void()> leave) {
  entries_.push_back({box, std::move(accept), std::move(message)});
  // The leave handler holds its own copy, because a reference into entries_ would dangle once a
  // later push_back moves the storage.
  CheckedEntry entry = entries_.back();
  focusrules::OnLeave(
      box, [this, entry] { return platform::Trap(name_, "Validate", true, [&] { return Check(entry); }); },
      leave ? std::function<void()>([this, leave] { platform::TrapVoid(name_, "LostFocus", leave); })
            : std::function<void()>());
}

bool OkCancelDialog::Check(const CheckedEntry& entry) const {
  bool ok = false;
  try {
    ok = entry.accept();
  } catch (const std::exception&) {
    ok = false;  // text that cannot be read ("1/0", too large) is refused like no number
  }
  if (ok) return true;
  bars::InputError(entry.message);
  return false;
}

void OkCancelDialog::cmdOK_Click() {
  platform::TrapVoid(name_, "cmdOK_Click", [this] {
    for (const CheckedEntry& entry : entries_) {
      // The first refusal ends the walk, so the user sees one message and lands in the box it is
      // about.
      if (!Check(entry)) {
        entry.box->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
    // Set before the virtual accept(), so an override that refuses must put it back to false.
    blnOkCancel = true;
    accept();
  });
}
