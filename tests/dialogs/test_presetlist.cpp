/*
 * Drives the preset list of the text dialogs through its buttons, selection and drag data, then
 * the dialog that picks one entry to insert. An entry is one string with ">>" between its lines;
 * the editor and the dialogs' text use "\r\n" instead, so the expected values check both
 * directions. A click that opens a modal window returns after that window has closed, so its
 * handler, and any queued answer, has to be in place before the click. What one step leaves in the
 * list is often the start of the next step.
 */
#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/frmEditText.h"
#include "dialogs/frmEnterText.h"
#include "dialogs/frmInsertPreset.h"
#include "dialogs/frmPresetText.h"
#include "dialogs/presetList.h"
#include "tests/app/dialogFixture.h"
#include "tests/app/modalDriver.h"

namespace {

using namespace testsupport;

// The three dialogs' lists behave alike; the edit dialog stands for the two with a text.
class PresetList : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessages();
    dlg.chkPresets->setChecked(true);
    dlg.lstPresets->AddItems({"one", "A>>B", "three"});
  }
  PresetListView* List() { return dlg.lstPresets; }
  // The old selection goes first, so the rows given are the whole selection and {} leaves none.
  void Select(std::initializer_list<int> rows) {
    List()->clearSelection();
    for (int row : rows) List()->topLevelItem(row)->setSelected(true);
  }
  // Clicks button and says whether a modal window came up (which is then cancelled).
  static bool OpensNothing(QPushButton* button) {
    bool shown = false;
    // The timer fires inside the modal window's own event loop, while click() below is still
    // waiting; without the reject() that call would not return.
    QTimer::singleShot(50, [&] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        shown = true;
        modal->reject();
      }
    });
    button->click();
    // Waits past the 50 ms of the timer, so that with no modal window the lambda still runs while
    // the local it refers to exists.
    QTest::qWait(80);
    return !shown;
  }
  using Items = std::vector<std::string>;
  frmEditText dlg;
};

TEST_F(PresetList, AddPutsTheEditorsTextEncodedAtTheEnd) {
  WhenModal<frmPresetText>([](frmPresetText& editor) {
    EXPECT_TRUE(editor.UserText().empty());
    QTest::keyClicks(editor.txtUserText, "first");
    // Return makes a second line in the editor, stored as "first>>second".
    QTest::keyClick(editor.txtUserText, Qt::Key_Return);
    QTest::keyClicks(editor.txtUserText, "second");
    editor.cmdOK->click();
  });
  dlg.cmdAdd->click();
  EXPECT_EQ(List()->Items(), (Items{"one", "A>>B", "three", "first>>second"}));

  WhenModal<frmPresetText>([](frmPresetText& editor) {
    QTest::keyClicks(editor.txtUserText, "dropped");
    editor.cmdCancel->click();
  });
  dlg.cmdAdd->click();
  EXPECT_EQ(List()->Items().size(), 4u);
}

TEST_F(PresetList, EditShowsTheLinesAndReplacesTheEntryOnOk) {
  // With two rows selected the first is edited: row 1 changes and "three" stays.
  Select({1, 2});
  WhenModal<frmPresetText>([](frmPresetText& editor) {
    EXPECT_EQ(editor.UserText(), "A\r\nB");  // the first selected entry, decoded
    // A typed ">>" is stored as it stands beside the encoded line break, giving "C>>D>>E".
    editor.UserText("C\r\nD>>E");
    editor.cmdOK->click();
  });
  dlg.cmdEdit->click();
  EXPECT_EQ(List()->Items(), (Items{"one", "C>>D>>E", "three"}));

  WhenModal<frmPresetText>([](frmPresetText& editor) {
    editor.UserText("not taken");
    QTest::keyClick(editor.txtUserText, Qt::Key_Escape);
  });
  dlg.cmdEdit->click();
  EXPECT_EQ(List()->Items(), (Items{"one", "C>>D>>E", "three"}));

  Select({});
  EXPECT_TRUE(OpensNothing(dlg.cmdEdit));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PresetList, DeleteAsksEntryByEntryAndRemovesOnlyTheFirstYes) {
  struct Case {
    std::vector<int> answers;
    Items left;
  };
  // Rows 0 and 2 are selected, so the questions are for "one" and then "three". No, Yes removes
  // "three"; a first Yes removes "one" and ends the asking.
  const Case cases[] = {
      {{dialogs::No, dialogs::No}, {"one", "A>>B", "three"}},
      {{dialogs::No, dialogs::Yes}, {"one", "A>>B"}},
      {{dialogs::Yes}, {"A>>B", "three"}},
  };
  for (const Case& c : cases) {
    List()->clear();
    List()->AddItems({"one", "A>>B", "three"});
    Select({0, 2});
    ClearMessages();
    QueueAnswers(c.answers);
    dlg.cmdDelete->click();
    EXPECT_EQ(List()->Items(), c.left);
    // One message per answer shows that no question follows a Yes; the assert also guards the
    // index 0 below.
    ASSERT_EQ(Messages().size(), c.answers.size());
    EXPECT_EQ(Messages()[0].prompt, "Delete Item");
    EXPECT_EQ(Messages()[0].title, "Preset Text");
    EXPECT_EQ(Messages()[0].style, dialogs::YesNo | dialogs::Question);
  }
}

TEST_F(PresetList, DraggingAPresetDropsItsLinesAtTheDropPoint) {
  // Selected in reverse, yet the drag carries the entry higher in the list, decoded with "\n".
  Select({2, 1});
  std::unique_ptr<QMimeData> data(
      List()->model()->mimeData({List()->indexFromItem(List()->topLevelItem(1)), List()->indexFromItem(List()->topLevelItem(2))}));
  ASSERT_TRUE(data->hasText());
  EXPECT_EQ(data->text(), QStringLiteral("A\nB"));
  Select({});
  // The index of row 0 is passed but nothing is selected, so there is no text: the selection
  // decides, not the indexes.
  std::unique_ptr<QMimeData> none(List()->model()->mimeData({List()->indexFromItem(List()->topLevelItem(0))}));
  EXPECT_FALSE(none->hasText());

  ShowActive(dlg);
  dlg.UserText("startend");
  QTextCursor at = dlg.txtUserText->textCursor();
  // Position 5 lies between "start" and "end". cursorRect is in viewport coordinates, so the
  // events go to the viewport, enter and move before the drop as in a real drag.
  at.setPosition(5);
  const QPoint point = dlg.txtUserText->cursorRect(at).center();
  QWidget* target = dlg.txtUserText->viewport();
  QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_EQ(dlg.UserText(), "startA\r\nBend");
}

TEST_F(PresetList, EnterTextHasTheSameList) {
  frmEnterText enter;
  enter.lstPresets->AddItems({"x>>y"});
  enter.lstPresets->topLevelItem(0)->setSelected(true);
  WhenModal<frmPresetText>([](frmPresetText& editor) {
    EXPECT_EQ(editor.UserText(), "x\r\ny");
    editor.cmdCancel->click();
  });
  enter.cmdEdit->click();
  EXPECT_EQ(enter.cmdDelete->parentWidget(), enter.fraPreset);
}

class InsertPreset : public ::testing::Test {
 protected:
  void SetUp() override { ClearMessages(); }
  frmInsertPreset dlg;
};

TEST_F(InsertPreset, HasItsFrameAndDefaultButton) {
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Insert Text"));
  // The sizes are twips at 15 to the pixel: 497 by 320.
  EXPECT_EQ(dlg.size(), QSize(7455 / 15, 4800 / 15));
  EXPECT_EQ(dlg.fraInsert->title(), QStringLiteral("Insert Text"));
  EXPECT_TRUE(dlg.cmdOK->isDefault());
  EXPECT_FALSE(dlg.blnOkCancel);
  EXPECT_LT(dlg.cmdDelete->geometry().bottom(), dlg.cmdOK->y());
  EXPECT_LT(dlg.cmdOK->geometry().bottom(), dlg.cmdCancel->y());
  EXPECT_LT(dlg.fraInsert->geometry().right(), dlg.cmdAdd->x());
}

TEST_F(InsertPreset, OkOnlyWithASelectedEntryOtherwiseItBeeps) {
  ShowActive(dlg);
  dlg.cmdOK->click();  // empty list
  dlg.lstPresets->AddItems({"first", "two>>lines"});
  dlg.cmdOK->click();  // nothing selected
  // One beep for each refused OK, the empty list and the missing selection.
  EXPECT_EQ(BeepCount(), 2);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_FALSE(dlg.blnOkCancel);

  dlg.lstPresets->topLevelItem(1)->setSelected(true);
  // Focus is on the list, not on OK, so Return has to reach the default button from there.
  dlg.lstPresets->setFocus();
  QTest::keyClick(dlg.lstPresets, Qt::Key_Return);  // Enter answers OK
  EXPECT_TRUE(dlg.blnOkCancel);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.SelectedText(), "two\r\nlines");
}

TEST_F(InsertPreset, CancelTakesNothingButKeepsTheListAsLeft) {
  dlg.lstPresets->AddItems({"first", "second"});
  dlg.lstPresets->topLevelItem(0)->setSelected(true);
  WhenModal<frmInsertPreset>([](frmInsertPreset& d) {
    // The Yes is queued ahead of the Delete click because the question is asked during it. The
    // deletion outlasts the Escape that follows.
    QueueAnswers({dialogs::Yes});
    d.cmdDelete->click();
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  dlg.exec();
  EXPECT_FALSE(dlg.blnOkCancel);
  EXPECT_EQ(dlg.lstPresets->Items(), std::vector<std::string>{"second"});
}

}  // namespace
