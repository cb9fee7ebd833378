// The canvas's text dialogs with the real dialogs, offscreen, and their preset file.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "dialogs/frmEditText.h"
#include "dialogs/frmEnterText.h"
#include "dialogs/frmInsertPreset.h"
#include "dialogs/presetList.h"
#include "bars/TextBox.h"
#include "canvas/presetTextFile.h"
#include "tests/app/modalDriver.h"
#include "tests/canvas/canvasTesting.h"

using testsupport::DialogsDuring;
using testsupport::WhenModal;

namespace {

namespace fs = std::filesystem;

// The nine values of EnterText.
struct TextValues {
  // The line break is CRLF in the caller's text and a bare line feed in the edit box; EnterText
  // converts both ways, so tests compare against "First\nSecond" in the dialog and CRLF
  // afterwards.
  std::string text = "First\r\nSecond";
  double height = 0.1 + 0.2;  // no short decimal form: must come back as it went in
  double rotation = -12.5;
  std::int16_t horJust = 2;
  std::int16_t verJust = 1;
  bool bold = true;
  bool italic = false;
  double widthFactor = 0.75;
  // With a name that matches no installed face the dialog starts on Arial, and OK then replaces
  // this name by the one chosen in the box.
  std::string font = "no such face";

  // Passes the members themselves, so the call writes its results into this object; tests copy the
  // object first when they need the old values. An empty presetFile stands for no preset file.
  bool Enter(ctlDrawing& canvas, const std::string& presetFile = {}) {
    return canvas.EnterText(text, height, rotation, horJust, verJust, bold, italic, widthFactor, font, presetFile);
  }
  // Compares member by member and gives the doubles no tolerance, so a single field changed by a
  // refused or cancelled call is enough to make the comparison fail.
  bool operator==(const TextValues&) const = default;
};

// Gives each test a temporary folder of its own and a path in it for the preset file. GoogleTest
// builds a new fixture for each test, so neither the folder nor its contents carry over to the
// next one.
class TextEntry : public canvastest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // mkdtemp writes the unique suffix over the six X characters, so this has to be a writable
    // array and not a pointer to a literal.
    char tmpl[] = "/tmp/kvtextentryXXXXXX";
    dir_ = ::mkdtemp(tmpl);
    // Only the name is formed here. The file does not exist until a test or a closing dialog
    // writes it, which the missing-file test relies on.
    path = (dir_ / "presets.xml").string();
  }
  void TearDown() override {
    fs::remove_all(dir_);
    CanvasTest::TearDown();
  }

  // Binary mode keeps the bytes exactly as given, and the temporary stream is closed at the end of
  // the statement, so the file is complete before the canvas reads it.
  void Put(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
  // Returns the raw bytes. A file that cannot be opened also gives an empty string, so a test that
  // cares whether the file exists must ask fs::exists.
  std::string Content() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Goes through presetTextFile's own reader and so compares the list items, not the way they are
  // laid out in the file.
  std::vector<std::string> Stored() const { return presetTextFile::Read(path).items; }

  fs::path dir_;
  std::string path;
};

// ---- EditText ----

TEST_F(TextEntry, EditTextWithoutPresetFileHidesTheToggleAndForgetsThePanel) {
  struct Way {
    const char* name;
    std::function<void(frmEditText&)> act;
    // Both the result expected from EditText and whether the new text replaces the old one.
    bool taken;
  };
  const Way ways[] = {
      {"OK", [](frmEditText& dlg) { dlg.cmdOK->click(); }, true},
      {"Cancel", [](frmEditText& dlg) { dlg.cmdCancel->click(); }, false},
      {"close box", [](frmEditText& dlg) { dlg.close(); }, false},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Set to true before each way, so that the false expected at the end must come from the call.
    canvas->PresetsOpen(true);
    std::string text = "old";
    // The handler has to be set up before EditText is called, because that call returns only once
    // its dialog is closed; for the same reason the handler must end by closing it.
    WhenModal<frmEditText>([&](frmEditText& dlg) {
      EXPECT_FALSE(dlg.chkPresets->isVisible());
      EXPECT_FALSE(dlg.chkPresets->isChecked());
      EXPECT_EQ(dlg.txtUserText->toPlainText(), QStringLiteral("old"));
      dlg.txtUserText->setPlainText(QStringLiteral("new\ntext"));
      way.act(dlg);
    });
    EXPECT_EQ(canvas->EditText(text), way.taken);
    EXPECT_EQ(text, way.taken ? "new\r\ntext" : "old");
    EXPECT_FALSE(canvas->PresetsOpen());
  }
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_TRUE(messages().empty());
}

TEST_F(TextEntry, MissingPresetFileIsCreatedWithTheListEvenAfterCancel) {
  canvas->PresetsOpen(true);
  std::string text = "kept";
  WhenModal<frmEditText>([](frmEditText& dlg) {
    EXPECT_TRUE(dlg.chkPresets->isVisible());
    EXPECT_TRUE(dlg.chkPresets->isChecked());  // unfolded as it was left
    EXPECT_EQ(dlg.lstPresets->topLevelItemCount(), 0);
    dlg.lstPresets->AddItems({"Two>>lines", "One line"});
    dlg.chkPresets->click();  // folded
    dlg.cmdCancel->click();
  });
  EXPECT_FALSE(canvas->EditText(text, path));
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"Two>>lines", "One line"}));
  // The click on the toggle folded the panel, and that state is kept although the dialog was
  // cancelled.
  EXPECT_FALSE(canvas->PresetsOpen());
  EXPECT_TRUE(messages().empty());

  // The next dialog opens folded, with the stored list.
  WhenModal<frmEditText>([](frmEditText& dlg) {
    EXPECT_FALSE(dlg.chkPresets->isChecked());
    EXPECT_EQ(dlg.lstPresets->Items(), (std::vector<std::string>{"Two>>lines", "One line"}));
    dlg.chkPresets->click();  // unfolded
    dlg.txtUserText->setPlainText(QStringLiteral("changed"));
    dlg.cmdOK->click();
  });
  EXPECT_TRUE(canvas->EditText(text, path));
  EXPECT_EQ(text, "changed");
  EXPECT_TRUE(canvas->PresetsOpen());
}

// ---- EnterText ----

TEST_F(TextEntry, EnterTextShowsTheNineValuesAndTakesThemBackOnOk) {
  TextValues v;
  std::string face;
  WhenModal<frmEnterText>([&](frmEnterText& dlg) {
    EXPECT_EQ(dlg.txtUserText->toPlainText(), QStringLiteral("First\nSecond"));
    EXPECT_EQ(dlg.txtRotation->Text(), "-12.5");
    // Ticked gives the index of the checked button, which is the justification value itself: 2 is
    // the third button, and the click on optHorz[0] below comes back as 0.
    EXPECT_EQ(frmEnterText::Ticked(dlg.optHorz), 2);
    EXPECT_EQ(frmEnterText::Ticked(dlg.optVert), 1);
    EXPECT_TRUE(dlg.chkBold->isChecked());
    EXPECT_FALSE(dlg.chkItalic->isChecked());
    EXPECT_EQ(dlg.txtWidthFactor->Text(), "0.75");
    EXPECT_EQ(dlg.cboFonts->currentText(), QStringLiteral("Arial"));  // unknown face: the initial one
    EXPECT_FALSE(dlg.chkPresets->isVisible());
    // Height left as shown; everything else changed.
    dlg.txtUserText->setPlainText(QStringLiteral("A\nB\nC"));
    dlg.txtRotation->Text("90");
    dlg.optHorz[0]->click();
    dlg.optVert[2]->click();
    dlg.chkBold->click();
    dlg.chkItalic->click();
    dlg.txtWidthFactor->Text("1.5");
    dlg.cboFonts->setCurrentIndex(dlg.cboFonts->count() - 1);
    // The installed faces differ between machines, so the expected name is read from the box.
    face = dlg.cboFonts->currentText().toStdString();
    dlg.cmdOK->click();
  });
  ASSERT_TRUE(v.Enter(*canvas));
  EXPECT_EQ(v.text, "A\r\nB\r\nC");
  // Compared exactly: 0.1 + 0.2 is 0.30000000000000004 as a double, so a height read back from a
  // shortened text such as 0.3 would fail here.
  EXPECT_EQ(v.height, 0.1 + 0.2);
  EXPECT_EQ(v.rotation, 90);
  EXPECT_EQ(v.horJust, 0);
  EXPECT_EQ(v.verJust, 2);
  EXPECT_FALSE(v.bold);
  EXPECT_TRUE(v.italic);
  EXPECT_EQ(v.widthFactor, 1.5);
  EXPECT_EQ(v.font, face);
  EXPECT_FALSE(canvas->PresetsOpen());
  EXPECT_TRUE(messages().empty());
}

TEST_F(TextEntry, EnterTextFontIsChosenOnlyByItsExactName) {
  TextValues v;
  std::string face;
  WhenModal<frmEnterText>([&](frmEnterText& dlg) {
    // Looks for the first face other than Arial. Arial is also the fallback for an unknown name,
    // so with it a match and a miss would look the same.
    for (int i = 0; i < dlg.cboFonts->count() && face.empty(); ++i)
      if (dlg.cboFonts->itemText(i) != QStringLiteral("Arial")) face = dlg.cboFonts->itemText(i).toStdString();
    dlg.cmdCancel->click();
  });
  v.Enter(*canvas);
  // The skip returns from the function it stands in, so it waits until the dialog is closed;
  // inside the handler it would leave only the lambda.
  if (face.empty()) GTEST_SKIP() << "only one face installed";
  // Makes a spelling that differs in case alone: "Some Face" becomes "some face", and a name
  // already in lower case is raised to upper case instead.
  std::string otherCase = QString::fromStdString(face).toLower().toStdString();
  if (otherCase == face) otherCase = QString::fromStdString(face).toUpper().toStdString();
  const std::string names[] = {face, otherCase};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    TextValues w;
    w.font = name;
    WhenModal<frmEnterText>([](frmEnterText& dlg) { dlg.cmdOK->click(); });
    ASSERT_TRUE(w.Enter(*canvas));
    EXPECT_EQ(w.font, name == face ? face : "Arial");
  }
}

TEST_F(TextEntry, EnterTextCancelTakesNothingButWritesThePresetsAndThePanelState) {
  presetTextFile::Write(path, {"Stored"});
  // Starts folded, so the one click on the toggle ends in a state that differs from the first.
  canvas->PresetsOpen(false);
  TextValues v;
  const TextValues before = v;
  WhenModal<frmEnterText>([](frmEnterText& dlg) {
    EXPECT_TRUE(dlg.chkPresets->isVisible());
    EXPECT_FALSE(dlg.chkPresets->isChecked());
    EXPECT_EQ(dlg.lstPresets->Items(), std::vector<std::string>{"Stored"});
    dlg.txtUserText->setPlainText(QStringLiteral("typed"));
    dlg.optHorz[0]->click();
    dlg.txtHeight->Text("9");
    dlg.lstPresets->AddItem("Added");
    dlg.chkPresets->click();
    dlg.cmdCancel->click();
  });
  EXPECT_FALSE(v.Enter(*canvas, path));
  EXPECT_TRUE(v == before);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"Stored", "Added"}));
  EXPECT_TRUE(canvas->PresetsOpen());
}

TEST_F(TextEntry, EnterTextJustificationOutsideTheOptionsIsRefusedBeforeAnyDialog) {
  // Both justifications run from 0 to 2, one value for each option button. Each pair puts one of
  // them a single step outside and leaves the other at a valid 0.
  const std::pair<std::int16_t, std::int16_t> bad[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 3}};
  presetTextFile::Write(path, {"Stored"});
  const std::string file = Content();
  canvas->PresetsOpen(true);
  for (const auto& [hor, ver] : bad) {
    SCOPED_TRACE(testing::Message() << hor << "," << ver);
    // The whole message list is compared below, so a message left from the previous pair would
    // break the comparison.
    testsupport::ClearMessages();
    TextValues v;
    v.horJust = hor;
    v.verJust = ver;
    const TextValues before = v;
    // Starts as true so that the false expected below must have been returned by the call.
    bool result = true;
    EXPECT_EQ(DialogsDuring([&] { result = v.Enter(*canvas, path); }), 0);
    EXPECT_FALSE(result);
    EXPECT_TRUE(v == before);
    EXPECT_EQ(messages(), std::vector<std::string>{"ctlDrawing:EnterText: Subscript out of range"});
    EXPECT_EQ(Content(), file);
    EXPECT_TRUE(canvas->PresetsOpen());
  }
}

TEST_F(TextEntry, EnterTextStopsTakingAtABoxWithoutANumber) {
  canvas->PresetsOpen(true);
  TextValues v;
  const TextValues before = v;
  WhenModal<frmEnterText>([](frmEnterText& dlg) {
    dlg.txtUserText->setPlainText(QStringLiteral("taken"));
    dlg.txtRotation->Text("abc");  // the rotation box has no check of its own
    dlg.optHorz[0]->click();
    // A valid number, yet the height must stay as it was, because the failing rotation box ends
    // the taking first.
    dlg.txtHeight->Text("7");
    dlg.chkBold->click();
    // Folds the panel, but the state is still true at the end: the mismatch stops the call before
    // it updates the state or writes the file.
    dlg.chkPresets->click();
    dlg.lstPresets->AddItem("never stored");
    dlg.cmdOK->click();
  });
  EXPECT_FALSE(v.Enter(*canvas, path));
  EXPECT_EQ(messages(), std::vector<std::string>{"ctlDrawing:EnterText: Type mismatch"});
  EXPECT_EQ(v.text, "taken");  // before the box: taken
  TextValues rest = v;  // from the box on: untouched
  // With the old text put back into the copy, one comparison covers the other eight values.
  rest.text = before.text;
  EXPECT_TRUE(rest == before);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(canvas->PresetsOpen());
}

// ---- InsertPresetText ----

TEST_F(TextEntry, InsertPresetTextWithoutPresetFileShowsNothing) {
  canvas->PresetsOpen(true);
  std::string text = "unchanged";
  bool result = true;
  EXPECT_EQ(DialogsDuring([&] { result = canvas->InsertPresetText(text); }), 0);
  EXPECT_FALSE(result);
  EXPECT_EQ(text, "unchanged");
  // EditText and EnterText set the state to false when they get no preset file; this member
  // returns before touching it.
  EXPECT_TRUE(canvas->PresetsOpen());
  EXPECT_TRUE(messages().empty());
}

TEST_F(TextEntry, InsertPresetTextGivesTheChosenPresetAndKeepsTheListsChanges) {
  presetTextFile::Write(path, {"One", "Two>>lines"});
  for (const bool open : {false, true}) {
    canvas->PresetsOpen(open);
    std::string text = "before";
    WhenModal<frmInsertPreset>([](frmInsertPreset& dlg) {
      EXPECT_EQ(dlg.lstPresets->Items(), (std::vector<std::string>{"One", "Two>>lines"}));
      dlg.lstPresets->topLevelItem(1)->setSelected(true);
      dlg.cmdOK->click();
    });
    EXPECT_TRUE(canvas->InsertPresetText(text, path));
    // The mark ">>" in a stored preset stands for a line break and becomes CRLF in the text handed
    // out.
    EXPECT_EQ(text, "Two\r\nlines");
    EXPECT_EQ(canvas->PresetsOpen(), open);
  }

  std::string text = "before";
  WhenModal<frmInsertPreset>([](frmInsertPreset& dlg) {
    // Deleting a tree item also takes it out of its tree, so this removes "One" from the list that
    // is stored on closing.
    delete dlg.lstPresets->topLevelItem(0);
    dlg.lstPresets->AddItem("Three");
    dlg.cmdCancel->click();
  });
  EXPECT_FALSE(canvas->InsertPresetText(text, path));
  EXPECT_EQ(text, "before");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"Two>>lines", "Three"}));
  EXPECT_TRUE(messages().empty());
}

// ---- The preset file's failures, for the three members ----

// One of the three members, called with a preset file, and how its dialog is closed with OK.
struct Member {
  const char* name;
  // Returns the member's own result and hands the text out through the last argument, so the loops
  // below can treat the three alike.
  std::function<bool(ctlDrawing&, const std::string&, std::string&)> call;
  std::function<void()> driveOk;  // to be set up before the call
};

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Member>& Members() {
  static const std::vector<Member> members = {
      {"EnterText",
       [](ctlDrawing& c, const std::string& file, std::string& text) {
         TextValues v;
         const bool ok = v.Enter(c, file);
         // Copied whatever the result is: after a refused call the caller's text holds the default
         // of TextValues, not what it held before.
         text = v.text;
         return ok;
       },
       [] {
         WhenModal<frmEnterText>([](frmEnterText& dlg) {
           dlg.txtUserText->setPlainText(QStringLiteral("OK text"));
           dlg.cmdOK->click();
         });
       }},
      {"EditText", [](ctlDrawing& c, const std::string& file, std::string& text) { return c.EditText(text, file); },
       [] {
         WhenModal<frmEditText>([](frmEditText& dlg) {
           dlg.txtUserText->setPlainText(QStringLiteral("OK text"));
           dlg.cmdOK->click();
         });
       }},
      {"InsertPresetText",
       [](ctlDrawing& c, const std::string& file, std::string& text) { return c.InsertPresetText(text, file); },
       [] {
         WhenModal<frmInsertPreset>([](frmInsertPreset& dlg) {
           // The text comes from the selected preset here, so the handler adds one and selects it.
           // Counting from the end finds it whether the list was empty or not.
           dlg.lstPresets->AddItem("OK text");
           dlg.lstPresets->topLevelItem(dlg.lstPresets->topLevelItemCount() - 1)->setSelected(true);
           dlg.cmdOK->click();
         });
       }},
  };
  return members;
}

TEST_F(TextEntry, DamagedPresetFileShowsNoDialogAndIsLeftAlone) {
  // No XML, an empty file, and a PresetText root whose Strings is empty, absent or mixed with
  // loose text. Each ends in a message, not in an empty list.
  const std::string damaged[] = {"not xml at all", "", "<?xml version=\"1.0\"?><PresetText><Strings/></PresetText>",
                                 "<PresetText/>", "<PresetText><Strings>text<String1>a</String1></Strings></PresetText>"};
  for (const Member& m : Members()) {
    for (const std::string& bytes : damaged) {
      SCOPED_TRACE(std::string(m.name) + " / " + bytes);
      testsupport::ClearMessages();
      Put(bytes);
      canvas->PresetsOpen(true);
      std::string text = "as it was";
      bool result = true;
      EXPECT_EQ(DialogsDuring([&] { result = m.call(*canvas, path, text); }), 0);
      EXPECT_FALSE(result);
      EXPECT_EQ(Content(), bytes);
      EXPECT_TRUE(canvas->PresetsOpen());
      ASSERT_EQ(messages().size(), 1u);
      // Searching backwards from position 0 can match only at the very start, so this tests the
      // prefix and leaves the rest of the message open.
      EXPECT_EQ(messages()[0].rfind("ctlDrawing:" + std::string(m.name) + ": The preset file ", 0), 0u)
          << messages()[0];
    }
  }
}

TEST_F(TextEntry, IncompatiblePresetFileOpensAnEmptyListAndIsNotReplaced) {
  // Well-formed XML with a different root. Unlike a damaged file it still lets the dialog open,
  // with an empty list, and the write on closing is left out so that these bytes survive.
  const std::string other = "<Drawing><Strings><String1>a</String1></Strings></Drawing>";
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    testsupport::ClearMessages();
    Put(other);
    m.driveOk();
    std::string text;
    EXPECT_TRUE(m.call(*canvas, path, text));
    EXPECT_EQ(text, "OK text");
    EXPECT_EQ(Content(), other);
    ASSERT_EQ(testsupport::Messages().size(), 1u);
    const dialogs::Message& shown = testsupport::Messages()[0];
    EXPECT_EQ(shown.prompt, "Incompatible File Type");
    EXPECT_EQ(shown.title, "Error Loading Presets");
    EXPECT_EQ(shown.style, dialogs::OkOnly | dialogs::Critical);
  }
}

TEST_F(TextEntry, UnwritablePresetFileKeepsTheTakenValuesAndThePanelState) {
  // The folder itself is missing, so the dialog opens as for a file not yet there and the failure
  // comes only when the list is written on closing.
  const std::string unwritable = (dir_ / "no such folder" / "presets.xml").string();
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    testsupport::ClearMessages();
    m.driveOk();
    std::string text;
    // The result is true in spite of the failed write: the values are taken before it, and the
    // failure shows only as a message.
    EXPECT_TRUE(m.call(*canvas, unwritable, text));
    EXPECT_EQ(text, "OK text");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("ctlDrawing:" + std::string(m.name) + ": Cannot create a file in ", 0), 0u)
        << messages()[0];
    EXPECT_FALSE(fs::exists(unwritable));
  }
  // Not updated after the failed write: a dialog folded on closing leaves it True.
  canvas->PresetsOpen(true);
  WhenModal<frmEditText>([](frmEditText& dlg) {
    dlg.chkPresets->click();
    dlg.cmdOK->click();
  });
  std::string text = "x";
  EXPECT_TRUE(canvas->EditText(text, unwritable));
  EXPECT_TRUE(canvas->PresetsOpen());
}

}  // namespace
