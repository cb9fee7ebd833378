// Cut, Copy and Paste of the Edit menu through the real main window: what Copy leaves on
// the clipboard, Paste enabled by it, the paste command and its placing click, the text
// path, and clipboards that are refused.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "bars/ctlPromptArea.h"
#include "canvas/ctlDrawing.h"
#include "commands/modMenuCommands.h"
#include "commands/registerCommands.h"
#include "engine/commandSteps.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "engine/events/canvasDispatch.h"
#include "engine/events/keysAndMouse.h"
#include "engine/modStringTable.h"
#include "engine/selectionChanged.h"
#include "entitydraw/chordsAhead.h"
#include "output/ctlWMFBase.h"
#include "output/modClipBoard.h"
#include "platform/ui/clipboard.h"
#include "tests/app/mainFixture.h"
#include "tests/canvas/canvasAccess.h"
#include "tests/canvas/listExport.h"
#include "tests/support/emfRecords.h"
#include "tests/support/entities.h"

namespace maintest {
namespace {

using modDrawing::engine;

class Clipboard : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    commandSteps::Reset();
    commands::Register();
    modDrawing::ResetEngineState();
    clipboard::Clear();
    Window();
    testsupport::ClearMessages();
  }
  void TearDown() override {
    commandSteps::Reset();
    modDrawing::ResetEngineState();
    MainWindowTest::TearDown();
  }

  static frmMain& W() { return frmMain::instance(); }
  static ctlDrawing& Canvas() { return *W().picDrawing; }
  static EntityRef Add(int32_t type, std::initializer_list<double> xy, const std::string& text = "") {
    const EntityRef e = testsupport::MakeEntity(type, xy);
    e->strText = text;
    modMain::objJobData->colDrgEntitys.Add(e, e->Key());
    e->DrawMeDrawing(Canvas(), 0, 0, 1);
    return e;
  }
  static void Select(std::initializer_list<EntityRef> entities) {
    Canvas().ClearSelection();
    auto ids = std::make_shared<EntityIdCollection>();
    for (const EntityRef& e : entities) ids->Add(e->lngDrawnID);
    Canvas().AddGroupToSelection(ids);
  }
  static void Trigger(const char* item) { W().Menu(item)->trigger(); }
  static bool Enabled(const char* item) { return W().Menu(item)->isEnabled(); }
  static int Entities() { return modMain::objJobData->colDrgEntitys.Count(); }
  static std::string LastPrompt() {
    const bars::PromptLines& lines = W().ctlPromptArea->Lines();
    for (int i = bars::PromptLines::kLines - 1; i >= 0; --i)
      if (!lines.Line(i).empty()) return lines.Line(i);
    return "";
  }
  static void ClickAt(double x, double y) {
    engine.dblCursorX = x, engine.dblCursorY = y;
    engine.intLastMouseButton = 1;
    EntityIds none;
    modMainEvents::Drawing_Click(none);
  }
  static void RunSelectionChanged() {
    EntityIds ids = Canvas().GetSelection();
    modMainEvents::picDrawing_SelectionChanged(ids);
  }
};

TEST_F(Clipboard, CopyOfOneLinePutsPictureCountAndEntityButNoText) {
  const EntityRef line = Add(entLine, {0, 0, 100, 0});
  Select({line});
  ASSERT_TRUE(Enabled("mnuCopy"));
  ASSERT_TRUE(Enabled("mnuCut"));
  Trigger("mnuCopy");
  EXPECT_TRUE(testsupport::Messages().empty());
  EXPECT_EQ(modClipBoard::EntityCount(), 1);
  EXPECT_TRUE(clipboard::Text().empty());
  const auto emf = clipboard::Metafile();
  ASSERT_TRUE(emf);
  // One line: its pen, a move and a line across the picture's full width.
  const auto records = emftest::Body(*emf);
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[3].type, gdi::emr::LINETO);
  EXPECT_EQ(records[3].Int(0), W().ctlWMFBase->picClip()->width());
  EXPECT_TRUE(Enabled("mnuPaste"));
  // Copy changes neither the drawing nor the selection.
  EXPECT_EQ(Entities(), 1);
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  EXPECT_EQ(Canvas().GetSelection()->Count(), 1);
}

// The picture's frame holds every selected entity, whichever comes first and whatever
// its width or height: the header's bounds (every point drawn, in pixels) lie inside the
// frame (hundredths of a millimetre on the reference device), which spans the picture box.
TEST_F(Clipboard, TheCopiedPictureFramesEverySelectedEntity) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, std::vector<double>>> entities;  // type, points
  };
  const std::vector<Case> cases = {
      {"vertical line, then circle", {{entLine, {50, 0, 50, 100}}, {entCircle, {100, 0, 110, 0}}}},
      {"horizontal line, then text", {{entLine, {0, 50, 100, 50}}, {entText, {20, 0}}}},
      {"circle, then vertical line", {{entCircle, {100, 0, 110, 0}}, {entLine, {50, 0, 50, 100}}}},
      {"a lone point", {{entLine, {5, 5, 5, 5}}}},
      {"a lone point far out, where 0.01 mm is lost", {{entLine, {1e15, 1e15, 1e15, 1e15}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    modDrawing::blnDrawingChanged = false;
    modDrawing::NewDrawing();
    auto ids = std::make_shared<EntityIdCollection>();
    for (const auto& [type, points] : c.entities) {
      const EntityRef e = testsupport::MakeEntity(type, {});
      double* fields[] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y};
      for (size_t i = 0; i < points.size(); ++i) *fields[i] = points[i];
      e->strText = "Abc";
      e->dblHeight = 5;
      modMain::objJobData->colDrgEntitys.Add(e, e->Key());
      e->DrawMeDrawing(Canvas(), 0, 0, 1);
      ids->Add(e->lngDrawnID);
    }
    Canvas().ClearSelection();
    Canvas().AddGroupToSelection(ids);
    clipboard::Clear();
    testsupport::ClearMessages();
    Trigger("mnuCopy");
    for (const auto& m : testsupport::Messages()) ADD_FAILURE() << m.prompt;
    const auto emf = clipboard::Metafile();
    ASSERT_TRUE(emf);
    const auto records = emftest::Parse(*emf);
    ASSERT_GT(records.size(), 2u);
    const emftest::Record& header = records.front();
    const int32_t bl = header.Int(0), bt = header.Int(1), br = header.Int(2), bb = header.Int(3);
    const double devW = header.Int(16), devH = header.Int(17), mmW = header.Int(18), mmH = header.Int(19);
    // The frame in reference pixels.
    const double fl = header.Int(4) * devW / (mmW * 100), ft = header.Int(5) * devH / (mmH * 100);
    const double fr = header.Int(6) * devW / (mmW * 100), fb = header.Int(7) * devH / (mmH * 100);
    const QWidget* box = W().ctlWMFBase->picClip();
    EXPECT_NEAR(fl, 0, 0.5);
    EXPECT_NEAR(ft, 0, 0.5);
    EXPECT_NEAR(fr, box->width(), 0.5);
    EXPECT_NEAR(fb, box->height(), 0.5);
    EXPECT_GE(bl, fl - 0.5) << "bounds " << bl << ' ' << bt << ' ' << br << ' ' << bb;
    EXPECT_GE(bt, ft - 0.5) << "bounds " << bl << ' ' << bt << ' ' << br << ' ' << bb;
    EXPECT_LE(br, fr + 0.5) << "bounds " << bl << ' ' << bt << ' ' << br << ' ' << bb;
    EXPECT_LE(bb, fb + 0.5) << "bounds " << bl << ' ' << bt << ' ' << br << ' ' << bb;
    EXPECT_LT(bl, br + 1);  // something was drawn
  }
}

// Copy on a screen of real size (as a monitor reports its millimetres), then Paste: walls of
// plans at 1:50, long lines at 1:1 and selections of every shape (no width, no height,
// slender both ways, tiny) are copied whole at one scale both ways: 1000 twips a millimetre
// unless the longer side would pass the largest picture side, every side at least a pixel,
// every point drawn inside the frame. Paste brings them back.
TEST_F(Clipboard, WideSelectionsCopyAndPasteOnAScreenOfRealSize) {
  struct Screen {
    const char* name;
    gdi::EmfDevice::Reference ref;
  };
  const Screen screens[] = {{"1600 x 1000, 406 mm", {406, 254, 1600, 1000, 96, 96}},
                            {"1600 x 1000 at 100 dpi", {406, 254, 1600, 1000, 100, 100}},
                            {"3840 x 2160, 1210 mm", {1210, 680, 3840, 2160, 96, 96}}};
  struct Case {
    const char* name;
    int32_t sheet;  // 0 A0 .. 6 A6
    double scale;
    std::vector<std::pair<int32_t, std::vector<double>>> entities;  // type, points
    double width, height;  // the selection's size in millimetres
  };
  const int32_t A3 = 3;
  const Case cases[] = {
      {"a 1 m line, A3 at 1:1", A3, 1, {{entLine, {0, 0, 1000, 0}}}, 1000, 0},
      {"a 10 m wall and a door arc of 900 mm, A3 at 1:50",
       A3,
       50,
       {{entLine, {0, 0, 10000, 0}}, {entArc, {5000, 0, 5900, 0, 5000, 900}}},
       10000,
       900},
      {"a 10 m wall standing, A3 at 1:50", A3, 50, {{entLine, {0, 0, 0, 10000}}}, 0, 10000},
      {"a 100 m line, A0 at 1:1", 0, 1, {{entLine, {-50000, 20, 50000, 20}}}, 100000, 0},
      {"a 1 m line standing", A3, 50, {{entLine, {0, 0, 0, 1000}}}, 0, 1000},
      {"a column of lines 2.98 m tall",
       A3,
       50,
       {{entLine, {0, 0, 0, 1000}}, {entLine, {0, 1000, 0, 2000}}, {entLine, {0, 2000, 0, 2980}}},
       0,
       2980},
      {"a 490 mm line standing", A3, 50, {{entLine, {0, 0, 0, 490}}}, 0, 490},
      {"a 600 mm line standing", A3, 50, {{entLine, {0, 0, 0, 600}}}, 0, 600},
      {"a 660 mm line standing", A3, 50, {{entLine, {0, 0, 0, 660}}}, 0, 660},
      {"a 600 mm line lying", A3, 50, {{entLine, {0, 0, 600, 0}}}, 600, 0},
      {"a 1 m line slanted by 1 mm", A3, 50, {{entLine, {0, 0, 1, 1000}}}, 1, 1000},
      {"a 1 m line lying, slanted by 1 mm", A3, 50, {{entLine, {0, 0, 1000, 1}}}, 1000, 1},
      {"slender 1:2100 standing", A3, 50, {{entLine, {0, 0, 10, 21000}}}, 10, 21000},
      {"slender 1:2100 lying", A3, 50, {{entLine, {0, 0, 21000, 10}}}, 21000, 10},
      {"a square of 100 mm",
       A3,
       1,
       {{entLine, {0, 0, 100, 0}}, {entLine, {100, 0, 100, 100}}, {entLine, {100, 100, 0, 100}},
        {entLine, {0, 100, 0, 0}}},
       100,
       100},
      {"a tiny line", A3, 1, {{entLine, {0, 0, 0.125, 0.0625}}}, 0.125, 0.0625},
      {"a lone point", A3, 1, {{entLine, {5, 5, 5, 5}}}, 0, 0},
  };
  struct Restore {
    ~Restore() { ctlWMFBase::ReferenceForTests(std::nullopt); }
  } restore;
  for (const Screen& screen : screens)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(screen.name) + ", " + c.name);
      ctlWMFBase::ReferenceForTests(screen.ref);
      modDrawing::blnDrawingChanged = false;
      modDrawing::NewDrawing();
      Canvas().SheetSize(c.sheet);
      Canvas().DrgScale(c.scale);
      auto ids = std::make_shared<EntityIdCollection>();
      for (const auto& [type, points] : c.entities) {
        const EntityRef e = testsupport::MakeEntity(type, {});
        double* fields[] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y, &e->dblP3X, &e->dblP3Y};
        for (size_t i = 0; i < points.size(); ++i) *fields[i] = points[i];
        modMain::objJobData->colDrgEntitys.Add(e, e->Key());
        e->DrawMeDrawing(Canvas(), 0, 0, 1);
        ids->Add(e->lngDrawnID);
      }
      Canvas().ClearSelection();
      Canvas().AddGroupToSelection(ids);
      testsupport::ClearMessages();
      Trigger("mnuCopy");
      EXPECT_TRUE(testsupport::Messages().empty()) << (testsupport::Messages().empty() ? "" : testsupport::Messages()[0].prompt);
      EXPECT_EQ(modClipBoard::EntityCount(), int(c.entities.size()));
      EXPECT_TRUE(Enabled("mnuPaste"));
      const auto emf = clipboard::Metafile();
      ASSERT_TRUE(emf);
      const auto records = emftest::Parse(*emf);
      ASSERT_GT(records.size(), 2u);
      const emftest::Record& header = records.front();
      const int32_t bl = header.Int(0), bt = header.Int(1), br = header.Int(2), bb = header.Int(3);
      const double devW = header.Int(16), devH = header.Int(17), mmW = header.Int(18), mmH = header.Int(19);
      EXPECT_EQ(devW, screen.ref.widthPx);
      EXPECT_EQ(mmW, screen.ref.widthMm);
      const double fr = header.Int(6) * devW / (mmW * 100), fb = header.Int(7) * devH / (mmH * 100);
      const QWidget* box = W().ctlWMFBase->picClip();
      EXPECT_LE(box->width(), ctlWMFBase::kLargestPictureSide);
      EXPECT_LE(box->height(), ctlWMFBase::kLargestPictureSide);
      EXPECT_NEAR(fr, box->width(), 0.5);
      EXPECT_NEAR(fb, box->height(), 0.5);
      EXPECT_GE(bl, -1);
      EXPECT_GE(bt, -1);
      EXPECT_LE(br, fr + 1) << "bounds " << bl << ' ' << bt << ' ' << br << ' ' << bb;
      EXPECT_LE(bb, fb + 1) << "bounds " << bl << ' ' << bt << ' ' << br << ' ' << bb;
      // The scale: 1000 twips a millimetre, less where the longer side (a side of no size
      // copied as 0.01 mm) would pass the largest side; the same both ways.
      const double longer = std::max({c.width, c.height, 0.01});
      const double pixelsPerMm =
          std::min(1000.0 / forms::TwipsPerPixel, ctlWMFBase::kLargestPictureSide / longer);
      const double wantW = c.width * pixelsPerMm, wantH = c.height * pixelsPerMm;
      // Whole pixels: the longer side rounded sets the scale, the shorter is rounded too.
      const auto within = [](double want) { return 0.01 * want + 1; };
      // The frame: each side at its length at that scale, at least a pixel.
      EXPECT_NEAR(fr, std::max(wantW, 1.0), within(wantW));
      EXPECT_NEAR(fb, std::max(wantH, 1.0), within(wantH));
      EXPECT_GE(std::min(fr, fb), 0.9) << "an empty frame";
      // What was drawn spans the selection.
      EXPECT_LE(bl, br);
      EXPECT_LE(bt, bb);
      EXPECT_NEAR(br - bl, wantW, within(wantW)) << "bounds " << bl << ' ' << bt << ' ' << br << ' ' << bb;
      EXPECT_NEAR(bb - bt, wantH, within(wantH)) << "bounds " << bl << ' ' << bt << ' ' << br << ' ' << bb;

      Trigger("mnuPaste");
      ASSERT_EQ(engine.lngCommand, modDrawing::cmdPaste);
      ClickAt(c.entities[0].second[0] + 10, c.entities[0].second[1] + 10);  // beside the original
      for (const auto& m : testsupport::Messages()) ADD_FAILURE() << m.prompt;
      ASSERT_EQ(Entities(), int(2 * c.entities.size()));
      const EntityRef first = modMain::objJobData->colDrgEntitys.Item(long(c.entities.size()) + 1);
      EXPECT_EQ(first->dblP2X - first->dblP1X, c.entities[0].second[2] - c.entities[0].second[0]);
      EXPECT_EQ(first->dblP2Y - first->dblP1Y, c.entities[0].second[3] - c.entities[0].second[1]);
    }
}

TEST_F(Clipboard, OneTextTravelsAsTextTooButATextWithALineDoesNot) {
  const EntityRef text = Add(entText, {10, 10}, "Hello");
  const EntityRef line = Add(entLine, {0, 0, 10, 10});
  Select({text});
  Trigger("mnuCopy");
  EXPECT_EQ(clipboard::Text(), "Hello");
  Select({text, line});
  Trigger("mnuCopy");
  EXPECT_EQ(clipboard::Text(), "");
  EXPECT_EQ(modClipBoard::EntityCount(), 2);
}

TEST_F(Clipboard, CopyWithNothingSelectedOnlyBeeps) {
  modMenuCommands::CopyToClipboard();
  EXPECT_EQ(testsupport::BeepCount(), 1);
  EXPECT_EQ(modClipBoard::EntityCount(), 0);
}

TEST_F(Clipboard, PasteHangsTheEntitiesOnTheCursorAndTheClickPlacesThemInOneUndoStep) {
  const EntityRef a = Add(entLine, {10, 10, 20, 30});
  const EntityRef b = Add(entArc, {15, 10, 20, 10, 20, 10});
  Select({a, b});
  Trigger("mnuCopy");
  const int32_t nextID = modDrawing::lngNextDrawnID;
  const int undoSteps = modMain::objJobData->colUndoEntitys.Count();

  Trigger("mnuPaste");
  EXPECT_EQ(engine.lngCommand, modDrawing::cmdPaste);
  EXPECT_EQ(modDrawing::lngNextDrawnID, nextID);  // the preview used no ids
  EXPECT_EQ(W().HelpContextID(), modDrawing::cmdPaste);
  EXPECT_EQ(LastPrompt(), modStringTable::strStringTable[53]);
  EXPECT_EQ(Canvas().GetSelection()->Count(), 0);
  EXPECT_EQ(Entities(), 2);

  ClickAt(100, 50);
  EXPECT_EQ(engine.lngCommand, 0);
  ASSERT_EQ(Entities(), 4);
  const EntityRef pa = modMain::objJobData->colDrgEntitys.Item(3);
  const EntityRef pb = modMain::objJobData->colDrgEntitys.Item(4);
  EXPECT_EQ(pa->lngDrawnID, nextID);
  EXPECT_EQ(pb->lngDrawnID, nextID + 1);
  EXPECT_EQ(pa->Key(), "E" + std::to_string(nextID));
  // Every point of every entity moved by (90, 40).
  EXPECT_EQ(pa->dblP1X, 100);
  EXPECT_EQ(pa->dblP1Y, 50);
  EXPECT_EQ(pa->dblP2X, 110);
  EXPECT_EQ(pa->dblP2Y, 70);
  EXPECT_EQ(pb->dblP1X, 105);
  EXPECT_EQ(pb->dblP3Y, 50);
  EXPECT_EQ(pb->dblP5X, 90);
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  // One undo step records both as added.
  ASSERT_EQ(modMain::objJobData->colUndoEntitys.Count(), undoSteps + 1);
  const UndoStep& step = modMain::objJobData->colUndoEntitys.Item(undoSteps + 1);
  ASSERT_EQ(step.Count(), 2);
  EXPECT_EQ(step.Item(1)->lngDrawnID, nextID);
  EXPECT_EQ(step.Item(1)->intUndoStatus, 1);
  EXPECT_EQ(step.Item(2)->lngDrawnID, nextID + 1);
  // Undo takes both away at once.
  modMenuCommands::Undo();
  EXPECT_EQ(Entities(), 2);
  EXPECT_FALSE(modMain::objJobData->colDrgEntitys.Exists(pa->Key()));
  // The clipboard still holds them: a second paste places a second copy.
  Trigger("mnuPaste");
  ClickAt(0, 0);
  EXPECT_EQ(Entities(), 4);
}

// What the canvas shows after each step is what a repaint shows: Copy changes nothing on
// it, Esc during the paste takes the preview away exactly, and the click's picture holds
// the pasted entities, also where they cross what was drawn.
TEST_F(Clipboard, CopyPasteAndItsClickLeaveTheCanvasAsARepaintShowsIt) {
  const EntityRef a = Add(entLine, {10, 10, 20, 30});
  const EntityRef b = Add(entArc, {15, 10, 20, 10, 20, 10});
  const EntityRef t = Add(entText, {12, 12}, "Room");
  t->dblHeight = 3;
  Select({a, b, t});
  Canvas().Repaint();
  auto shown = [] { return Access::Buffer(Canvas()).copy(); };
  auto repainted = [&] {
    Canvas().Repaint();
    return shown();
  };
  const QImage before = shown();
  Trigger("mnuCopy");
  EXPECT_EQ(shown(), before);

  Trigger("mnuPaste");
  modDrawing::CancelCommand();
  const QImage afterEsc = shown();
  EXPECT_EQ(afterEsc, repainted());

  Trigger("mnuPaste");
  ClickAt(40, 30);
  ASSERT_EQ(Entities(), 6);
  const QImage afterClick = shown();
  EXPECT_NE(afterClick, afterEsc);
  EXPECT_EQ(afterClick, repainted());

  // Pasted across what is drawn: the pasted entities lie over it, as in a repaint.
  Trigger("mnuPaste");
  ClickAt(11, 11);
  ASSERT_EQ(Entities(), 9);
  const QImage overlapping = shown();
  EXPECT_NE(overlapping, afterClick);
  EXPECT_EQ(overlapping, repainted());
}

// A paste's arc and circle chords worked out on other threads leave the preview and the
// placed entities exactly as working each out in turn does: records in order, extents and
// the picture. Arcs and circles of every line style, between lines and texts.
TEST_F(Clipboard, ChordsWorkedOutOnThreadsLeaveThePasteAsWorkedOutInTurn) {
  auto records = [](IDisplayList* list) { return canvastest::RecordsText(list); };
  struct Case {
    int threads;
    std::string preview, placed, extents;
    QImage picture;
  };
  std::vector<Case> cases{{0, {}, {}, {}, {}}, {1, {}, {}, {}, {}}, {3, {}, {}, {}, {}}};
  for (Case& c : cases) {
    entityDraw::ChordsAhead::ForceThreads(c.threads);
    modDrawing::blnDrawingChanged = false;
    modDrawing::NewDrawing();
    std::vector<EntityRef> all;
    for (int i = 0; i < 700; ++i) {
      const double x = (i % 40) * 7.3, y = (i / 40) * 6.1;
      const int16_t style = int16_t(i % 5);
      EntityRef e;
      switch (i % 5) {
        case 0: e = Add(entArc, {x, y, x + 2.5, y + 0.5, x - 1, y + 2}); break;
        case 1: e = Add(entCircle, {x, y, x + 1.75, y, x + 1.75, y}); break;
        case 2: e = Add(entArc, {x, y, x, y - 3, x + 3, y}); break;
        case 3: e = Add(entLine, {x, y, x + 4, y + 1}); break;
        default: e = Add(entText, {x, y}, "R" + std::to_string(i)); break;
      }
      e->intLineStyle = e->intEntityType == entText ? 0 : style;
      all.push_back(e);
    }
    Canvas().ClearSelection();
    auto ids = std::make_shared<EntityIdCollection>();
    for (const EntityRef& e : all) ids->Add(e->lngDrawnID);
    Canvas().AddGroupToSelection(ids);
    Trigger("mnuCopy");
    Trigger("mnuPaste");
    c.preview = records(Access::Lists(Canvas()).objCursorDynamicList.get());
    ClickAt(3.25, 4.5);
    ASSERT_EQ(Entities(), 1400);
    c.placed = records(Access::Lists(Canvas()).objMainList.get());
    std::ostringstream extents;
    for (const EntityRef& e : modMain::objJobData->colDrgEntitys)
      extents << e->dblLeftExtent << ' ' << e->dblRightExtent << ' ' << e->dblBottomExtent << ' ' << e->dblTopExtent
              << '\n';
    c.extents = extents.str();
    c.picture = Access::Buffer(Canvas()).copy();
  }
  entityDraw::ChordsAhead::ForceThreads(-1);
  ASSERT_FALSE(cases[0].preview.empty());
  for (size_t i = 1; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].threads);
    EXPECT_TRUE(cases[i].preview == cases[0].preview) << "the preview's records differ";
    EXPECT_TRUE(cases[i].placed == cases[0].placed) << "the placed records differ";
    EXPECT_EQ(cases[i].extents, cases[0].extents);
    EXPECT_EQ(cases[i].picture, cases[0].picture);
  }
}

TEST_F(Clipboard, ARightClickEndsThePasteWithoutAddingAnything) {
  const EntityRef a = Add(entLine, {10, 10, 20, 30});
  Select({a});
  Trigger("mnuCopy");
  Trigger("mnuPaste");
  int16_t button = 2, shift = 0;
  float x = 0, y = 0;
  double rx = 5, ry = 5;
  SnapRef snap;
  modMainEvents::picDrawing_MouseUp(button, shift, x, y, rx, ry, snap);
  EXPECT_EQ(engine.lngCommand, 0);
  EXPECT_EQ(Entities(), 1);
}

TEST_F(Clipboard, PasteEnabledByTheClipboardsContents) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {"empty", [] { clipboard::Clear(); }, false},
      {"text", [] { QGuiApplication::clipboard()->setText("x"); }, true},
      {"entities",
       [] {
         clipboard::Content c;
         modClipBoard::WriteEntities({testsupport::MakeEntity(entLine, {0, 0, 1, 1})->GetClipboardString()}, c);
         clipboard::Set(c);
       },
       true},
      {"a zero count",
       [] {
         clipboard::Content c;
         modClipBoard::SetClipboardData("Kelvaro", int32_t(0), c);
         clipboard::Set(c);
       },
       false},
      {"a damaged count",
       [] {
         clipboard::Content c;
         c.SetFormat("!Kelvaro", {3, 0, 200, 0, 0, 0, 1});
         clipboard::Set(c);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    W().EnableMenuItem("mnuPaste", !c.enabled);
    c.fill();
    RunSelectionChanged();
    EXPECT_EQ(Enabled("mnuPaste"), c.enabled);
  }
}

TEST_F(Clipboard, AHostileClipboardIsRefusedWithoutChange) {
  Add(entLine, {0, 0, 1, 1});
  clipboard::Content c;
  modClipBoard::SetClipboardData("Kelvaro", int32_t(2), c);  // two announced, one there
  c.SetFormat("!Kelvaro-Entities",
              modClipBoard::EncodeBlock(testsupport::MakeEntity(entLine, {0, 0, 1, 1})->GetClipboardString()));
  c.SetText("also text");
  clipboard::Set(c);
  const int32_t nextID = modDrawing::lngNextDrawnID;
  W().EnableMenuItem("mnuPaste", true);
  Trigger("mnuPaste");
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_NE(testsupport::Messages()[0].prompt.find("modClipBoard::GetClipboardData() - Damaged Data"),
            std::string::npos);
  EXPECT_EQ(engine.lngCommand, 0);
  EXPECT_EQ(Entities(), 1);
  EXPECT_EQ(modDrawing::lngNextDrawnID, nextID);
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  // A clipboard damaged between Paste and the click adds nothing either.
  const EntityRef a = Add(entLine, {10, 10, 20, 30});
  Select({a});
  Trigger("mnuCopy");
  Trigger("mnuPaste");
  clipboard::Set(c);
  testsupport::ClearMessages();
  ClickAt(5, 5);
  EXPECT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(Entities(), 2);
  EXPECT_EQ(engine.lngCommand, 0);
}

TEST_F(Clipboard, TextFromAnotherProgramStartsTheTextCommand) {
  QGuiApplication::clipboard()->setText("From elsewhere");
  W().EnableMenuItem("mnuPaste", true);
  Trigger("mnuPaste");
  EXPECT_EQ(engine.lngCommand, modDrawing::cmdText);
  ASSERT_TRUE(engine.objNewEntity);
  EXPECT_EQ(engine.objNewEntity->strText, "From elsewhere");
  EXPECT_EQ(engine.objNewEntity->intEntityType, entText);
  EXPECT_EQ(LastPrompt(), "Give Text Point : ");
  EXPECT_EQ(W().HelpContextID(), modDrawing::cmdText);
}

// Text comes from other programs with this desktop's line breaks (LF) and goes to them so;
// the program's texts hold CR LF, as a text typed into the text dialogs does.
TEST_F(Clipboard, LineBreaksCrossTheClipboardInEachSidesForm) {
  const struct {
    const char* given;
    const char* held;
  } pasted[] = {{"line1\nline2", "line1\r\nline2"},
                {"line1\r\nline2", "line1\r\nline2"},
                {"a\n\nb\n", "a\r\n\r\nb\r\n"},
                {"one line", "one line"}};
  for (const auto& p : pasted) {
    SCOPED_TRACE(p.given);
    modDrawing::CancelCommand();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(p.given));
    W().EnableMenuItem("mnuPaste", true);
    Trigger("mnuPaste");
    ASSERT_EQ(engine.lngCommand, modDrawing::cmdText);
    ASSERT_TRUE(engine.objNewEntity);
    EXPECT_EQ(engine.objNewEntity->strText, p.held);
  }
  modDrawing::CancelCommand();
  // Copy of a two-line text: other programs read LF; Paste gives the text back as it was.
  const EntityRef text = Add(entText, {10, 10}, "line1\r\nline2");
  Select({text});
  Trigger("mnuCopy");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "line1\nline2");
  EXPECT_EQ(clipboard::Text(), "line1\r\nline2");
}

TEST_F(Clipboard, PasteOfAnEmptyClipboardOnlyEndsTheCommand) {
  W().EnableMenuItem("mnuPaste", true);
  Trigger("mnuPaste");
  EXPECT_EQ(engine.lngCommand, 0);
  EXPECT_EQ(LastPrompt(), modStringTable::strStringTable[0]);
  EXPECT_EQ(Entities(), 0);
}

TEST_F(Clipboard, ATextHoldingANulIsNotCopiedAndCutThenDeletesNothing) {
  const EntityRef line = Add(entLine, {0, 0, 5, 5});
  Select({line});
  Trigger("mnuCopy");
  const EntityRef text = Add(entText, {10, 10}, std::string("a\0b", 3));
  Select({text});
  Trigger("mnuCut");
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_NE(testsupport::Messages()[0].prompt.find("NUL"), std::string::npos);
  EXPECT_EQ(Entities(), 2);
  // The clipboard keeps what it held.
  const auto back = modClipBoard::ReadEntities();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->intEntityType, entLine);
}

// An entity that cannot be drawn into the picture (here a circle, the metafile's chord rule
// given no number) tells its error once; the others are copied all the same, but the copy
// failed: Cut deletes nothing.
TEST_F(Clipboard, ACopyThatCouldNotDrawAnEntityIsNotWholeAndCutThenDeletesNothing) {
  ctlWMFBase& wmf = *W().ctlWMFBase;
  const double viewRes = wmf.ViewRes();
  wmf.ViewRes(std::numeric_limits<double>::quiet_NaN());
  const EntityRef circle = Add(entArc, {20, 20, 30, 20, 30, 20});
  const EntityRef line = Add(entLine, {0, 0, 5, 5});
  Select({circle, line});
  Trigger("mnuCut");
  wmf.ViewRes(viewRes);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "ctlWMFBase:DrawArc: Overflow");
  EXPECT_EQ(Entities(), 2);
  EXPECT_EQ(modClipBoard::EntityCount(), 2);
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  // A whole copy cuts.
  testsupport::ClearMessages();
  Trigger("mnuCut");
  EXPECT_TRUE(testsupport::Messages().empty());
  EXPECT_EQ(Entities(), 0);
}

TEST_F(Clipboard, APastedPictureNamingAPipeIsNotOpened) {
  // Opening a pipe with no writer would block the program for good.
  const std::string pipe = Path("picture.bmp");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto picture = testsupport::MakeEntity(entImage, {0, 0, 10, 10});
  picture->strFilename = pipe;
  clipboard::Content c;
  modClipBoard::WriteEntities({picture->GetClipboardString()}, c);
  clipboard::Set(c);
  W().EnableMenuItem("mnuPaste", true);
  Trigger("mnuPaste");
  ClickAt(50, 50);
  ASSERT_EQ(Entities(), 1);
  EXPECT_EQ(modMain::objJobData->colDrgEntitys.Item(1)->strFilename, pipe);
}

TEST_F(Clipboard, CutCopiesThenDeletesTheSelection) {
  const EntityRef a = Add(entLine, {0, 0, 5, 5});
  Add(entLine, {1, 1, 6, 6});
  Select({a});
  Trigger("mnuCut");
  EXPECT_EQ(Entities(), 1);
  EXPECT_EQ(modClipBoard::EntityCount(), 1);
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
}

}  // namespace
}  // namespace maintest
