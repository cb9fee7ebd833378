// The start and the end of every command on the real main window: prompts, bars, canvas
// flags, rubber band, working set, the entity under construction, and the end undoing it.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "dialogs/frmEditText.h"
#include "engineFixture.h"
#include "tests/app/modalDriver.h"

namespace enginetest {
namespace {

using CanvasAccess = ::ctlDrawingTestAccess;

// Each bar has its own bit, so a set of bars is a single number: kDim with kRArray would be 3. The
// test compares the whole number, so a bar shown in excess fails a row just as a missing one does.
enum Bars : unsigned { kNone = 0, kDim = 1, kRArray = 2, kPArray = 4 };
// kLine and kChain both mean a rubber line; blnRubberContinue tells them apart.
enum Rub { kNoRubber, kLine, kChain, kBox };

// All six members are bool and are filled by position, both in the table and in CanvasFlags(). A
// change of order here must be made there too, because swapped values would still compile.
struct Flags {
  bool surpressSnaps, drawDynamic, enableWindow, surpressGrips, enableSnaps, surpessDynLine;
};
// Shared by the commands without engine handling and by two dimension commands, 3015 and 3017,
// which also draw nothing dynamically while they wait for the first point.
constexpr Flags kIdle{true, false, true, false, false, false};

// One row holds what must be true between StartCommand() and the Esc that ends the command. The
// state after the end is the same for all rows, so it stands in the test and not here.
struct StartCase {
  int32_t id;
  // The oldest prompt comes first. Empty means that the start writes nothing of its own, so the
  // cancel line and kSelect are the last two lines.
  std::vector<std::string> prompts;  // after the cancel line and kSelect
  unsigned bars;
  Flags flags;
  Rub rubber;
  // This is the type at the start, which need not equal the command: 3001 begins with an entity of
  // type 3002.
  int32_t entityType;  // 0: none
  // 0 and -1 differ: 2005 starts with a working set that exists and is empty, while the drawing
  // commands have a null one.
  int workingSet;      // entities in the working set, -1 absent
};

const StartCase kCases[] = {
    {2001, {"Copy Entities ", "Give Reference Point : "}, kNone, {false, true, true, false, false, false}, kLine, 0, 2},
    {2002, {"Rotate Entities ", "Give Point To Rotate About : "}, kNone, {true, true, false, true, true, false},
     kNoRubber, 0, 2},
    {2003, {"Scale Entities ", "Give Reference Point : "}, kNone, {true, false, false, true, true, false}, kNoRubber,
     0, 2},
    {2004, {"Mirror Entities ", "Give First Point For Mirror Line : "}, kNone, {false, true, true, false, false, false},
     kLine, 0, 2},
    {2005, {"Stretch Entities ", "Give first point of box to Stretch : "}, kNone, {true, true, false, true, true, false},
     kNoRubber, 0, 0},
    {2007, {"Move Entities ", "Give Reference Point : "}, kNone, {false, true, true, false, false, false}, kLine, 0, 2},
    {2008, {"Rectangular Array ", "Give Reference Point : "}, kRArray, {false, true, true, false, false, false}, kLine,
     0, 2},
    {2009, {"Polar Array ", "Give Centre Point of Array : "}, kPArray, {false, true, true, false, false, false}, kLine,
     0, 2},
    {2010, {"Trim/Extend ", "Give Arc/Line to Trim/Extend : "}, kNone, {true, false, false, false, false, false},
     kNoRubber, 0, -1},
    {3001, {"Draw Arc ", "Give Centre Point : "}, kNone, {true, true, true, false, false, true}, kChain, 3002, -1},
    {3002, {"Draw Circle ", "Give Centre Point : "}, kNone, {true, true, true, false, false, true}, kChain, 3002, -1},
    {3003, {"Draw Line ", "Give Start Point : "}, kNone, {true, true, true, false, false, true}, kChain, 3003, -1},
    {3004, {"Draw rectangle ", "Give Start Point : "}, kNone, {true, true, true, false, false, true}, kChain, 3004, -1},
    {3005, {"Draw Ellipse ", "Give Centre Point : "}, kNone, {true, true, true, false, false, true}, kChain, 3005, -1},
    {3010, {"Draw Fillet ", "Give First Line To Fillet : "}, kNone, {true, false, false, false, false, false},
     kNoRubber, 0, -1},
    {3011, {"Draw Chamfer ", "Give First Line To Chamfer : "}, kNone, {true, false, false, false, false, false},
     kNoRubber, 0, -1},
    {3013, {"Offset Entity ", "Give Line/Arc/Circle/Ellipse to Offset : "}, kNone,
     {true, false, false, false, false, false}, kNoRubber, 0, -1},
    {3015, {"Draw Linear Dimension ", "Give First Point : "}, kDim, kIdle, kChain, 0, -1},
    {3016, {"Draw Radial Dimension ", "Give Arc/Circle : "}, kDim, {true, false, false, false, false, false},
     kNoRubber, 0, -1},
    {3017, {"Draw Angular Dimension ", "Give First Point : "}, kDim, kIdle, kChain, 0, -1},
    {3018, {"Draw Arrow ", "Give Arrow Point : "}, kDim, {true, true, true, false, false, true}, kLine, 3018, -1},
    {3019, {"Draw Double Arrow ", "Give Arrow Point : "}, kDim, {true, true, true, false, false, true}, kLine, 3019,
     -1},
    {3020, {"Draw Diameter Dimension ", "Give Arc/Circle : "}, kDim, {true, false, false, false, false, false},
     kNoRubber, 0, -1},
    {3006, {}, kNone, kIdle, kNoRubber, 0, -1},
    {3007, {}, kNone, kIdle, kNoRubber, 0, -1},
    {3009, {}, kNone, kIdle, kNoRubber, 0, -1},
    {3021, {}, kNone, kIdle, kNoRubber, 0, -1},
    {3022, {}, kNone, kIdle, kNoRubber, 0, -1},
    {2006, {}, kNone, kIdle, kNoRubber, 0, -1},
};

class CommandStart : public EngineWindow {
 protected:
  // The getters are listed in the member order of Flags, on which the positional initialisation
  // depends.
  static Flags CanvasFlags() {
    ctlDrawing& c = Canvas();
    return {c.SurpressSnaps(), c.DrawDynamic(), c.EnableWindow(), c.SurpressGrips(), c.EnableSnaps(),
            c.SurpessDynLine()};
  }
  // The box is asked first, so it wins if the line flag is set as well. blnRubberContinue counts
  // only while a rubber line is on.
  static Rub Rubber() {
    const auto& p = CanvasAccess::Pointer(Canvas());
    if (p.blnRubberBox) return kBox;
    if (p.blnRubberLine) return p.blnRubberContinue ? kChain : kLine;
    return kNoRubber;
  }
  // Builds the Bars mask from what is visible now. It also checks on each call that the three
  // dimension controls agree, so it reports a failure of its own even where the mask is as
  // expected.
  static unsigned BarsShown() {
    frmMain& w = W();
    unsigned b = 0;
    const bool dim = Shown(w.ctlDimBar);
    // The dimension bar alone sets kDim. The terminator and text colour controls have no bit, and
    // a stray one is noticed only through these two checks.
    EXPECT_EQ(dim, Shown(w.ctlTerminatorCombo));
    EXPECT_EQ(dim, Shown(w.ctlTextColour));
    if (dim) b |= kDim;
    if (Shown(w.ctlRArray)) b |= kRArray;
    if (Shown(w.ctlPArray)) b |= kPArray;
    return b;
  }
};

// Compares member by member so that a failure names the flag. The checks are not fatal, so one run
// shows all flags that differ.
void ExpectFlags(const Flags& want, const Flags& got) {
  EXPECT_EQ(want.surpressSnaps, got.surpressSnaps);
  EXPECT_EQ(want.drawDynamic, got.drawDynamic);
  EXPECT_EQ(want.enableWindow, got.enableWindow);
  EXPECT_EQ(want.surpressGrips, got.surpressGrips);
  EXPECT_EQ(want.enableSnaps, got.enableSnaps);
  EXPECT_EQ(want.surpessDynLine, got.surpessDynLine);
}

// Each row goes through the same steps: a clean engine, two selected lines, a known bar mode and
// prompt, the start with its checks, then Esc with its checks. The end is compared with fixed idle
// values, so anything a start sets and the end forgets shows up here.
TEST_F(CommandStart, EachCommandsStartStateAndTheEndUndoingIt) {
  for (const StartCase& c : kCases) {
    SCOPED_TRACE(c.id);
    Fresh();
    // Takes back what the previous row left in the engine, such as lngLastCommand, which an end
    // keeps.
    modDrawing::ResetEngineState();
    Window();
    // Without a selection the commands that need one would beep and stay idle. The ids are kept in
    // order for the comparison with the working set.
    const std::vector<int32_t> ids = SelectLines(2);
    // After the reset the saved mode is 0, and an end restores it as snap entry. This Esc uses
    // that up; otherwise the cancel inside StartCommand() would overwrite the kEntryXY set next,
    // and the saved mode would be wrong.
    Key(27);  // past the first end, which puts the bar into snap entry
    W().ctlCoordinateBar->UnitEntry(kEntryXY);
    Canvas().SurpressSnaps(true);  // it follows the coordinate bar, not the start
    // Shown beforehand so that the check for a hidden text bar below has something to prove.
    W().ctlTextBar->setVisible(true);
    W().ctlPromptArea->AddLine("Before ");

    modDrawing::StartCommand(c.id);

    // The start first cancels, which adds the mark to the line already there: "Before " and "
    // **Cancel**" give two spaces. A row with two prompts thus compares four lines, a row without
    // prompts two.
    std::vector<std::string> want{"Before  **Cancel**", kSelect};
    want.insert(want.end(), c.prompts.begin(), c.prompts.end());
    EXPECT_EQ(want, LastPrompts(want.size()));
    EXPECT_EQ(c.id, engine.lngCommand);
    EXPECT_EQ(c.id, engine.lngLastCommand);
    EXPECT_EQ(c.id, W().HelpContextID());
    EXPECT_EQ(0, engine.intCommandStep);
    // Only copy and move set this flag.
    EXPECT_EQ(c.id == 2001 || c.id == 2007, engine.blnMoveGrip);
    EXPECT_EQ(c.bars, BarsShown());
    // The dimension commands leave the text bar alone, but the cancel's end of a command runs
    // the selection change, which hides it.
    EXPECT_FALSE(Shown(W().ctlTextBar));
    // The start puts the coordinate bar into snap entry, whose SetupSnaps allows snaps.
    Flags flags = c.flags;
    // The table's value for this flag is therefore not what is compared: 2002 lists true, and
    // false is expected.
    flags.surpressSnaps = false;
    ExpectFlags(flags, CanvasFlags());
    EXPECT_EQ(c.rubber, Rubber());
    // No entity reads as 0, the table's value for none, so the null pointer is never followed.
    EXPECT_EQ(c.entityType, engine.objNewEntity ? engine.objNewEntity->intEntityType : 0);
    if (c.workingSet < 0) {
      EXPECT_EQ(nullptr, engine.colWorkSelection);
    } else {
      // Fatal checks, because the loop below would otherwise follow a null pointer or read past
      // the end of ids. A failure here leaves the whole test, so the rows after it do not run.
      ASSERT_NE(nullptr, engine.colWorkSelection);
      ASSERT_EQ(c.workingSet, engine.colWorkSelection->Count());
      for (int i = 0; i < c.workingSet; ++i) {
        // The collection counts from 1 and ids from 0.
        const EntityRef& e = engine.colWorkSelection->Item(i + 1);
        EXPECT_EQ(ids[static_cast<size_t>(i)], e->lngDrawnID);
        // No grip is picked on an entity that enters the working set as a whole.
        EXPECT_EQ(-1, e->lngSelectedGrip);
        // Position and key must lead to the same entity, so the set has to be filled with each
        // entity's own Key().
        EXPECT_EQ(e, engine.colWorkSelection->Item(e->Key()));
      }
    }
    // The other commands clear the selection at their start. 2005 is one of them: it needs no
    // selection and begins with 0 selected, although it has a working set.
    const bool keepsSelection = modDrawing::NeedsSelection(c.id) || modDrawing::HasNoEngineHandling(c.id);
    EXPECT_EQ(keepsSelection ? 2 : 0, Canvas().GetSelection()->Count());
    // The coordinate bar's mode is saved and the bar put into snap entry.
    EXPECT_EQ(kEntryXY, engine.lngSavedUnitEntry);
    EXPECT_EQ(kEntrySnap, W().ctlCoordinateBar->UnitEntry());
    EXPECT_TRUE(testsupport::Messages().empty());

    // Esc adds its mark to the last line written. For 3003 that is "Give Start Point :
    // **Cancel**"; for a row without prompts it is kSelect that gets the mark, followed by a new
    // kSelect.
    Key(27);
    EXPECT_EQ((std::vector<std::string>{want.back() + " **Cancel**", kSelect}), LastPrompts(2));
    EXPECT_EQ(0, engine.lngCommand);
    // The end clears the running command but keeps the last one, which Enter needs to repeat it.
    EXPECT_EQ(c.id, engine.lngLastCommand);
    EXPECT_EQ(0, W().HelpContextID());
    EXPECT_EQ(kNone, BarsShown());
    EXPECT_FALSE(Shown(W().ctlCoordinateBar));
    // The first flag is compared with itself and so left open, since it follows the coordinate
    // bar. The other five must be back at their idle values.
    ExpectFlags({Canvas().SurpressSnaps(), false, true, false, false, false}, CanvasFlags());
    EXPECT_EQ(kNoRubber, Rubber());
    EXPECT_EQ(nullptr, engine.objNewEntity);
    EXPECT_EQ(nullptr, engine.colWorkSelection);
    // -1 says that no mode is saved, so a further end leaves the bar as it is. The mode itself has
    // gone back to the bar.
    EXPECT_EQ(-1, engine.lngSavedUnitEntry);
    EXPECT_EQ(kEntryXY, W().ctlCoordinateBar->UnitEntry());
    EXPECT_FALSE(engine.blnMoveGrip);
  }
}

TEST_F(CommandStart, FirstStartAfterProgramStartPutsTheBarIntoSnapEntry) {
  // The saved mode starts at 0, so the first cancel restores snap entry.
  W().ctlCoordinateBar->UnitEntry(kEntryTyped);
  // The cancel inside the start comes before the saving. It turns kEntryTyped into snap entry, and
  // that is what gets saved, so the typed mode is lost and the Esc below cannot bring it back.
  modDrawing::StartCommand(3003);
  EXPECT_EQ(kEntrySnap, engine.lngSavedUnitEntry);
  Key(27);
  EXPECT_EQ(kEntrySnap, W().ctlCoordinateBar->UnitEntry());
}

TEST_F(CommandStart, SelectionCommandsBeepOnAnEmptySelection) {
  // Gives the engine a last command, so that the loop can show that a refused start does not
  // replace it. The first refused start also has to end this one.
  modDrawing::StartCommand(3003);
  // 2005 is not in the list because it does not need a selection.
  for (int32_t id : {2001, 2002, 2003, 2004, 2007, 2008, 2009}) {
    SCOPED_TRACE(id);
    // The beeps are counted anew for each id, so the expected number stays 1.
    testsupport::ClearMessages();
    modDrawing::StartCommand(id);
    EXPECT_EQ(1, testsupport::BeepCount());
    EXPECT_EQ(0, engine.lngCommand);
    EXPECT_EQ(3003, engine.lngLastCommand);
    EXPECT_EQ(0, W().HelpContextID());
    EXPECT_EQ(nullptr, engine.colWorkSelection);
    EXPECT_EQ(kSelect, LastPrompts(1)[0]);
  }
  // Enter repeats the command started before the attempts.
  Key(13);
  EXPECT_EQ(3003, engine.lngCommand);
}

TEST_F(CommandStart, DimensionPrefixes) {
  // The order matters: a start with a prefix comes before each one without, so 3015 has to clear
  // the "R" that 3016 left on the bar.
  const std::pair<int32_t, const char*> cases[] = {
      {3016, "R"}, {3015, ""}, {3020, "\xc3\x98"}, {3017, ""}};
  // Set once, so only the first start has a suffix to clear; the later ones must leave it empty.
  W().ctlDimBar->DimSuffix("mm");
  for (const auto& [id, prefix] : cases) {
    SCOPED_TRACE(id);
    modDrawing::StartCommand(id);
    EXPECT_EQ(prefix, W().ctlDimBar->DimPrefix());
    EXPECT_EQ("", W().ctlDimBar->DimSuffix());
    Key(27);
    EXPECT_EQ(prefix, W().ctlDimBar->DimPrefix());  // kept after the end
  }
}

TEST_F(CommandStart, ImageAsksForAPictureAndACancelStartsNothing) {
  // The answer has to be queued before the start, which asks for the file while it runs. An empty
  // optional stands for a cancelled dialog.
  testsupport::QueueFileAnswers({std::nullopt});
  modDrawing::StartCommand(3008);
  EXPECT_EQ(0, engine.lngCommand);
  EXPECT_TRUE(testsupport::Messages().empty());
  ASSERT_EQ(1u, testsupport::FileDialogs().size());
  EXPECT_EQ(4100, testsupport::FileDialogs()[0].flags);
  EXPECT_EQ("Bitmap Images (*.bmp)|*.bmp|JPEG Images (*.jpg)|*.jpg", testsupport::FileDialogs()[0].filter);
  EXPECT_EQ("*.bmp", testsupport::FileDialogs()[0].defaultExt);

  // With a file name the same command goes on to run and drags a box for the picture.
  testsupport::QueueFileAnswers({std::string("/tmp/picture.bmp")});
  modDrawing::StartCommand(3008);
  EXPECT_EQ(3008, engine.lngCommand);
  EXPECT_EQ("/tmp/picture.bmp", engine.strImageFilename);
  EXPECT_EQ("Draw Image ", LastPrompts(1)[0]);
  EXPECT_EQ(kBox, Rubber());
}

TEST_F(CommandStart, TextStartThroughTheDialog) {
  // The start copies these settings into the new text entity. Each is given a value that the
  // checks below can recognise.
  W().cmbColour->ListIndex(3);
  W().ctlTextBar->TextFont("Verdana");
  W().ctlTextBar->TextHeight(7);
  W().ctlTextBar->TextBold(true);
  W().ctlTextBar->TextRotation(30);
  // Must be in place before StartCommand(), which does not return until the dialog is closed.
  testsupport::WhenModal<frmEditText>([](frmEditText& d) {
    d.UserText("Hello");
    d.cmdOK->click();
  });
  modDrawing::StartCommand(3014);
  EXPECT_EQ(3014, engine.lngCommand);
  ASSERT_NE(nullptr, engine.objNewEntity);
  // Borrowed from the engine and valid only while objNewEntity holds the entity. The second start
  // below releases it, so t must not be used after that.
  const clsDrgEntity& t = *engine.objNewEntity;
  EXPECT_EQ(3014, t.intEntityType);
  EXPECT_EQ("Hello", t.strText);
  EXPECT_EQ(3, t.intColour);
  EXPECT_EQ("Verdana", t.strFont);
  EXPECT_DOUBLE_EQ(7, t.dblHeight);
  EXPECT_TRUE(t.blnBold);
  EXPECT_DOUBLE_EQ(30, t.dblRotation);
  EXPECT_TRUE(Shown(W().ctlTextBar));
  EXPECT_TRUE(Canvas().DrawDynamic());
  // The dialog opens between the second and the third prompt. That is why the cancelled start
  // below has its mark on "Give Text : " and never reaches the point prompt.
  EXPECT_EQ((std::vector<std::string>{"Draw Text ", "Give Text : ", "Give Text Point : "}), LastPrompts(3));

  // Cancel: the mark after "Give Text : ", the end, the entity released; Enter asks again.
  testsupport::WhenModal<frmEditText>([](frmEditText& d) { d.cmdCancel->click(); });
  modDrawing::StartCommand(3014);
  EXPECT_EQ(0, engine.lngCommand);
  EXPECT_EQ(3014, engine.lngLastCommand);
  EXPECT_EQ(nullptr, engine.objNewEntity);
  EXPECT_FALSE(Shown(W().ctlTextBar));
  EXPECT_EQ((std::vector<std::string>{"Draw Text ", "Give Text :  **Cancel**", kSelect}), LastPrompts(3));
  // The cancelled start still counts as the last command, so Enter opens the dialog once more.
  EXPECT_EQ(1, testsupport::DialogsDuring([] { Key(13); }));
  EXPECT_EQ(0, engine.lngCommand);
}

TEST_F(CommandStart, EndRedrawsAndReleasesThePicksOfTrimFilletAndChamfer) {
  // Puts a level line ending at x 50 into the document but does not draw it. The right extent of
  // 50 checked at the end therefore shows that the end of the command drew it.
  auto line = [](double y) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = entLine;
    e->dblP1Y = e->dblP2Y = y;
    e->dblP2X = 50;
    modMain::objJobData->colDrgEntitys.Add(e, e->Key());
    return e;
  };
  modDrawing::StartCommand(3010);
  // The picks are set directly instead of through clicks, since only their release is tested.
  engine.objFirstLine = line(10);
  engine.objSecondLine = line(20);
  engine.objTrimEntity = line(30);
  std::weak_ptr<clsDrgEntity> first = engine.objFirstLine;
  modDrawing::StartCommand(3003);  // another command cancels the fillet
  EXPECT_EQ(nullptr, engine.objFirstLine);
  EXPECT_EQ(nullptr, engine.objSecondLine);
  EXPECT_EQ(nullptr, engine.objTrimEntity);
  // Drawn plainly again: each is on the canvas with its box.
  for (const EntityRef& e : modMain::objJobData->colDrgEntitys) EXPECT_DOUBLE_EQ(50, e->dblRightExtent);
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(CommandStart, StartWithIdZeroStaysIdle) {
  // The bars are shown and the mode changed first, so that the checks below see the end at work
  // and not the state the window opened with.
  W().ctlDimBar->setVisible(true);
  W().ctlRArray->setVisible(true);
  W().ctlCoordinateBar->UnitEntry(kEntryXY);
  Key(13);  // nothing started since program start: command 0
  EXPECT_EQ(0, engine.lngCommand);
  EXPECT_FALSE(Shown(W().ctlDimBar));
  EXPECT_FALSE(Shown(W().ctlRArray));
  // The saved mode is still the 0 of the program start, so the end puts snap entry in place of
  // kEntryXY.
  EXPECT_EQ(kEntrySnap, W().ctlCoordinateBar->UnitEntry());
  EXPECT_EQ(kEntrySnap, engine.lngSavedUnitEntry);
  EXPECT_EQ(kSelect, LastPrompts(1)[0]);
}

TEST_F(CommandStart, AnErrorInTheStartIsShownAndTheRestSkipped) {
  SelectLines(1);
  // The selection names an entity the document does not hold.
  auto ghost = std::make_shared<EntityIdCollection>();
  // This id belongs to no entity, so Move fails while it gathers its working set from the
  // selection.
  ghost->Add(99999);
  Canvas().AddGroupToSelection(ghost);
  modDrawing::StartCommand(2007);
  ASSERT_EQ(1u, testsupport::Messages().size());
  // rfind with position 0 finds the prefix only at the very start of the text. What follows the
  // prefix is left open.
  EXPECT_EQ(0u, testsupport::Messages()[0].prompt.rfind("modDrawing:StartCommand: ", 0));
  // The error is caught inside StartCommand(), and the engine is idle afterwards, not half
  // started.
  EXPECT_EQ(0, engine.lngCommand);
}

TEST_F(CommandStart, PropertyEditorOnlyForTexts) {
  clsDrgEntity line;
  line.intEntityType = entLine;
  // Other types return false without opening a dialog.
  EXPECT_EQ(0, testsupport::DialogsDuring([&] { EXPECT_FALSE(line.SetProperties(Canvas())); }));
  clsDrgEntity text;
  text.intEntityType = entText;
  text.strText = "kept";
  // Changes the text before cancelling, so the check shows that an edit is dropped and not merely
  // that nothing was typed.
  testsupport::WhenModal<frmEditText>([](frmEditText& d) {
    d.UserText("changed");
    d.cmdCancel->click();
  });
  EXPECT_FALSE(text.SetProperties(Canvas()));
  EXPECT_EQ("kept", text.strText);
}

}  // namespace
}  // namespace enginetest
