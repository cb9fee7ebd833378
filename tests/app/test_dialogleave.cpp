// The dialogs' leave steps and checks, driven as a user does in each shown, active dialog:
// Tab, a click into another text box of the dialog, or the program giving it the focus.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

#include "dialogs/frmEnterText.h"
#include "commands/frmGridSetup.h"
#include "app/frmOptions.h"
#include "commands/frmUnits.h"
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
  // Shows the dialog and runs each case; other is another text box of the same dialog.
  static void Run(QWidget& dialog, QWidget* other, std::initializer_list<LeaveCase> cases) {
    testsupport::ShowActive(dialog);
    for (const LeaveCase& c : cases) testsupport::ExpectLeaves(c, other);
    dialog.hide();
  }
};

TEST_F(DialogLeave, LeaveStepsAndChecksRunOnRealFocusChanges) {
  // Each dialog holds valid values first: leaving a box that holds none is refused.
  frmUnits units;
  units.Fill({0, 2, 1, 1, 1});
  Run(units, units.txtAngCursorRound->TxtObject(),
      {LeaveCase{units.txtLinCursorRound->TxtObject(), "2.5", "2.5", nullptr, false},
       LeaveCase{units.txtLinCursorRound->TxtObject(), "0", "0", "Invalid Cursor Increment Entered", true}});

  frmGridSetup grid;
  grid.Fill({0, true, 10, 10, 5, 5});
  Run(grid, grid.txtSnapYSpace->TxtObject(),
      {LeaveCase{grid.txtGridXSpace->TxtObject(), "12.5", "12.50", nullptr, false},
       LeaveCase{grid.txtGridYSpace->TxtObject(), "0", "0", "Invalid Grid Spacing Entered", true},
       LeaveCase{grid.txtSnapXSpace->TxtObject(), "-1", "-1", "Invalid Snap Spacing Entered", true}});

  frmEnterText text;
  for (TextBox* box : {text.txtHeight, text.txtWidthFactor, text.txtRotation}) text.ShowNumber(box, 1);
  Run(text, text.txtUserText,
      {LeaveCase{text.txtHeight->TxtObject(), "3.50", "3.5", nullptr, false},
       LeaveCase{text.txtHeight->TxtObject(), "0", "0", "Invalid Height Entered", true},
       LeaveCase{text.txtWidthFactor->TxtObject(), "2.50", "2.5", nullptr, false},
       LeaveCase{text.txtWidthFactor->TxtObject(), "2x", "2x", "Invalid Width Factor Entered", true},
       LeaveCase{text.txtRotation->TxtObject(), "45.50", "45.5", nullptr, false}});

  frmPageSetup page;
  page.Fill({});
  Run(page, page.txtXSize, {LeaveCase{page.cmbScale, "0:1", "0:1", "Invalid Drawing Scale Entered", true}});

  ctlDrawing canvas;
  frmOptions options(canvas, {});
  auto* other = new QLineEdit(&options);  // the dialog has no other line edit
  other->setGeometry(4, 4, 40, 20);
  Run(options, other,
      {LeaveCase{options.txtGrips->TxtObject(), "12.7", "13", nullptr, false},
       LeaveCase{options.txtGrips->TxtObject(), "x", "x", "Invalid Entity Selection Limit Entered", true}});
}

}  // namespace
