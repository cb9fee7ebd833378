// The dialogs' leave steps and checks, driven as a user does in each shown, active dialog:
// Tab, a click into another line edit of the dialog, or the program giving it the focus.
#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "app/frmEnterText.h"
#include "app/frmGridSetup.h"
#include "app/frmOptions.h"
#include "app/frmUnits.h"
#include "bars/TextBox.h"
#include "canvas/ctlDrawing.h"
#include "canvas/frmPageSetup.h"
#include "tests/app/dialogFixture.h"
#include "tests/canvas/canvasAccess.h"
#include "tests/support/focusMoves.h"

namespace {

using testsupport::LeaveCase;

class DialogLeave : public testsupport::UnitSettingsKept {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(canvastest::RegisterVyntra()); }
  void SetUp() override {
    UnitSettingsKept::SetUp();
    Units(0, 2, 1);
  }
  // Shows the dialog and runs each case; other is a line edit of the same dialog.
  static void Run(QWidget& dialog, QLineEdit* other, std::initializer_list<LeaveCase> cases) {
    testsupport::ShowActive(dialog);
    for (const LeaveCase& c : cases) testsupport::ExpectLeaves(c, other);
    dialog.hide();
  }
};

TEST_F(DialogLeave, LeaveStepsAndChecksRunOnRealFocusChanges) {
  frmUnits units;
  Run(units, units.txtAngCursorRound->TxtObject(),
      {LeaveCase{units.txtLinCursorRound->TxtObject(), "2.5", "2.5", nullptr, false},
       LeaveCase{units.txtLinCursorRound->TxtObject(), "0", "0", "Invalid Cursor Increment Entered", true}});

  frmGridSetup grid;
  Run(grid, grid.txtSnapYSpace->TxtObject(),
      {LeaveCase{grid.txtGridXSpace->TxtObject(), "12.5", "12.50", nullptr, false},
       LeaveCase{grid.txtGridYSpace->TxtObject(), "0", "0", "Invalid Grid Spacing Entered", true},
       LeaveCase{grid.txtSnapXSpace->TxtObject(), "-1", "-1", "Invalid Snap Spacing Entered", true}});

  frmEnterText text;
  Run(text, text.txtRotation->TxtObject(),
      {LeaveCase{text.txtHeight->TxtObject(), "3.50", "3.5", nullptr, false},
       LeaveCase{text.txtHeight->TxtObject(), "0", "0", "Invalid Height Entered", true},
       LeaveCase{text.txtWidthFactor->TxtObject(), "2x", "2", nullptr, false}});
  Run(text, text.txtHeight->TxtObject(), {LeaveCase{text.txtRotation->TxtObject(), "45.50", "45.5", nullptr, false}});

  frmPageSetup page;
  Run(page, page.txtXSize, {LeaveCase{page.cmbScale, "0", "0", "Invalid Drawing Scale Entered", true}});

  ctlDrawing canvas;
  frmOptions options(canvas, {});
  auto* other = new QLineEdit(&options);  // the dialog has no other line edit
  other->setGeometry(4, 4, 40, 20);
  Run(options, other,
      {LeaveCase{options.txtGrips->TxtObject(), "12.7", "13", nullptr, false},
       LeaveCase{options.txtGrips->TxtObject(), "x", "x", "Invalid Entity Selection Limit Entered", true}});
}

}  // namespace
