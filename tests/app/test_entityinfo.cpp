// "Entity Information": a read-only text that only "Close" or the close box end.
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "commands/frmEntityInfo.h"
#include "tests/app/dialogFixture.h"
#include "tests/app/modalDriver.h"

using namespace testsupport;

// Checks the dialog's initial look, the text going in and out through Data, and which input ends
// it. The first two tests call the dialog directly. The last one runs exec, which blocks, so its
// steps are handed to WhenModal first and report back through a captured flag.
TEST(EntityInfo, HasItsCaptionSizeAndReadOnlyText) {
  frmEntityInfo dlg;
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Entity Information"));
  EXPECT_EQ(dlg.size(), QSize(313, 257));  // 4695 x 3855 twips
  EXPECT_EQ(dlg.fraDetails->title(), QStringLiteral("Details"));
  EXPECT_EQ(dlg.txtData->toPlainText(), QStringLiteral("Text1"));
  EXPECT_TRUE(dlg.txtData->isReadOnly());
  EXPECT_EQ(dlg.txtData->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(dlg.cmdClose->text(), QStringLiteral("Close"));
  // An auto-default button would take Enter in a QDialog, which the last test rules out.
  EXPECT_FALSE(dlg.cmdClose->isDefault());
  EXPECT_FALSE(dlg.cmdClose->autoDefault());
}

TEST(EntityInfo, ShowsTheLinesItIsGiven) {
  frmEntityInfo dlg;
  const std::string text = "Entity Type : Line\r\nColour : 7\r\n";
  dlg.Data(text);
  // The box holds bare \n line ends, yet Data() gives back the \r\n of the input.
  EXPECT_EQ(dlg.txtData->toPlainText(), QStringLiteral("Entity Type : Line\nColour : 7\n"));
  EXPECT_EQ(dlg.Data(), text);
  ShowActive(dlg);
  QTest::keyClicks(dlg.txtData, "x");  // read-only
  EXPECT_EQ(dlg.Data(), text);
}

TEST(EntityInfo, EnterAndEscDoNothingOnlyCloseEndsIt) {
  for (bool byCloseBox : {false, true}) {
    // Starts false so that the test fails if the modal steps never run.
    bool stayed = false;
    WhenModal<frmEntityInfo>([&](frmEntityInfo& dlg) {
      for (QWidget* w : {static_cast<QWidget*>(dlg.txtData), static_cast<QWidget*>(dlg.cmdClose)}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Enter);
        QTest::keyClick(w, Qt::Key_Escape);
      }
      // Read before closing, since the dialog is hidden afterwards either way.
      stayed = dlg.isVisible();
      if (byCloseBox)
        dlg.close();
      else
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton);
    });
    frmEntityInfo dlg;
    dlg.exec();
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(dlg.isVisible());
  }
}
