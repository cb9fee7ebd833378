// The redraw of the whole drawing: every entity of the document draws itself onto the main
// window's canvas, a failing one is reported and the others are drawn all the same.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <limits>

#include "canvas/displayBudget.h"
#include "entitydraw/chordsAhead.h"
#include "platform/AvailableMemory.h"

#include "tests/app/mainFixture.h"
#include "tests/canvas/listRecords.h"

namespace maintest {
namespace {

using Redraw = MainWindowTest;

TEST_F(Redraw, EveryEntityOfTheDocumentDrawsItself) {
  frmMain& w = Window();
  ctlDrawing& cv = *w.picDrawing;
  auto add = [](int32_t type, double x1, double y1, double x2, double y2, double x3 = 0, double y3 = 0) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = type;
    e->dblP1X = x1, e->dblP1Y = y1, e->dblP2X = x2, e->dblP2Y = y2, e->dblP3X = x3, e->dblP3Y = y3;
    modMain::objJobData->colDrgEntitys.Add(e, e->Key());
    return e;
  };
  auto line = add(entLine, 0, 0, 100, 50);
  auto broken = add(entLine, 0, 0, std::numeric_limits<double>::infinity(), 0);  // cannot be drawn
  auto arc = add(entArc, 0, 0, 10, 0, 0, 30);       // its end moves onto the circle
  testsupport::ClearMessages();

  modDrawing::RedrawAll();

  EXPECT_EQ(Prompts(), std::vector<std::string>{"clsDrgEntity:DrawMeDrawing: Overflow"});
  EXPECT_EQ(line->dblRightExtent, 100);
  EXPECT_EQ(line->dblTopExtent, 50);
  EXPECT_NEAR(arc->dblP3Y, 10, 1e-12);
  EXPECT_NEAR(arc->dblTopExtent, 10, 0.01);
  const auto& groups = *ctlDrawingTestAccess::Marks(cv).colSnapGroups;
  EXPECT_EQ(groups.Count(0), 2);  // the origin and the arc's centre
  EXPECT_EQ(groups.Count(line->lngDrawnID), 3);
  EXPECT_FALSE(groups.Exists(broken->lngDrawnID));
  EXPECT_EQ(ctlDrawingTestAccess::Marks(cv).colEntityGrips.size(), 6u);
  EXPECT_FALSE(canvastest::ListSegments(ctlDrawingTestAccess::Lists(cv).objMainList.get()).empty());

  // Without a document: the display is set up all the same, with the origin's snap alone.
  modMain::objJobData.reset();
  modDrawing::RedrawAll();
  EXPECT_EQ(ctlDrawingTestAccess::Marks(cv).colSnapGroups->Count(0), 1);
  EXPECT_TRUE(ctlDrawingTestAccess::Marks(cv).colEntityGrips.empty());
  EXPECT_TRUE(canvastest::ListSegments(ctlDrawingTestAccess::Lists(cv).objMainList.get()).empty());
}

// A drawing of many entities that cannot be drawn: one box for the first failure and one
// word at the end, on every full redraw; a failure outside a redraw keeps its own box.
TEST_F(Redraw, ManyFailuresShowTheFirstBoxAndACount) {
  frmMain& w = Window();
  for (int i = 0; i < 1000; ++i) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = entCircle;
    e->dblP1X = i, e->dblP2X = i + 1e300;
    modMain::objJobData->colDrgEntitys.Add(e, e->Key());
  }
  auto line = std::make_shared<clsDrgEntity>();
  line->intEntityType = entLine;
  line->dblP2X = 10;
  modMain::objJobData->colDrgEntitys.Add(line, line->Key());
  for (int redraw = 0; redraw < 2; ++redraw) {
    testsupport::ClearMessages();
    modDrawing::RedrawAll();
    const std::vector<std::string> prompts = Prompts();
    ASSERT_EQ(prompts.size(), 2u) << redraw;
    EXPECT_EQ(prompts[0], "Error Distance : Overflow");
    EXPECT_EQ(prompts[1], "1000 entities could not be drawn.");
    EXPECT_EQ(line->dblRightExtent, 10);  // what can be drawn is drawn
  }
  testsupport::ClearMessages();
  auto& first = *modMain::objJobData->colDrgEntitys.Item(1);
  first.DrawMeDrawing(*w.picDrawing, 0, 0, 1, false, false);
  first.DrawMeDrawing(*w.picDrawing, 0, 0, 1, false, false);
  EXPECT_GE(Prompts().size(), 2u);
  EXPECT_EQ(modDrawing::NotDrawnText(1), "1 entity could not be drawn.");
}

// On a machine with little memory (a child process told so), a drawing whose display would
// pass its budget is drawn up to it, names the limit once, and stays whole: nothing of it
// is lost or cut, and it can still be saved. The child's peak memory stays near the budget.
TEST_F(Redraw, DisplayMemoryBudgetStopsDrawingAndKeepsTheDocument) {
  struct Case {
    const char* name;
    int entities;
    char kept;  // a letter whose long run must come back from the saved file
    std::function<void(clsDrgEntity&, int)> make;
    int threads = -1;  // that work out chords ahead; -1: as the drawing's size says
  };
  const Case cases[] = {
      {"a text of 1 MiB", 1, 'W',
       [](clsDrgEntity& e, int) {
         e.intEntityType = entText;
         e.strText = std::string(1 << 20, 'W');
       }},
      {"a dimension with a prefix of 100k characters", 1, 'M',
       [](clsDrgEntity& e, int) {
         e.intEntityType = entLinearDim;
         e.dblP2X = 100, e.dblP3X = 50, e.dblP3Y = 20;
         e.strPrefix = std::string(100000, 'M');
       }},
      {"100 densely dashed circles", 100, 0,
       [](clsDrgEntity& e, int i) {
         e.intEntityType = entCircle;
         e.intLineStyle = 2;
         e.dblP1X = i;
         e.dblP2X = i + 450000;  // just under the cap of dash pieces
       }},
      // 27 MB of chords each, and their chords worked out ahead on other threads.
      {"10,000 dashed circles of radius 100 m", 10000, 0,
       [](clsDrgEntity& e, int i) {
         e.intEntityType = entCircle;
         e.intLineStyle = 1;
         e.dblP1X = i;
         e.dblP2X = i + 100000;
       },
       3},
  };
  constexpr uint64_t kAvailable = uint64_t(160) << 20;  // a budget of 80 MB
  // Far below what the same drawings take unbounded (744 MB for the circles, gigabytes for
  // the texts); AddressSanitizer keeps up to 256 MB of freed blocks in quarantine besides.
#if defined(__SANITIZE_ADDRESS__)
  constexpr long kGrowthBoundMB = 300 + 320;
#else
  constexpr long kGrowthBoundMB = 300;
#endif
  for (const Case& c : cases) {
    Window();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      platform::SetAvailableMemoryForTests(kAvailable);
      entityDraw::ChordsAhead::ForceThreads(c.threads);
      // A sheet whose reach (608 m) holds the circles of 450 m whole: a figure beyond it is
      // not drawn at all. Their chords and dash pieces are as many on any sheet.
      Window().picDrawing->DisplayUnits(1 << 22);
      Window().picDrawing->SheetSize(0);
      EntityCollection& all = modMain::objJobData->colDrgEntitys;
      for (int i = 0; i < c.entities; ++i) {
        auto e = std::make_shared<clsDrgEntity>();
        c.make(*e, i);
        all.Add(e, e->Key());
      }
      rusage before{};
      getrusage(RUSAGE_SELF, &before);
      testsupport::ClearMessages();
      modDrawing::RedrawAll();
      rusage after{};
      getrusage(RUSAGE_SELF, &after);
      const long grewMB = (after.ru_maxrss - before.ru_maxrss) / 1024;
      const std::vector<std::string> prompts = Prompts();
      // The first box names the limit; a count follows when more failures were held back.
      bool ok = !prompts.empty() && prompts.size() <= 2 &&
                prompts[0].find(canvas::DisplayLimitText(kAvailable / 2)) != std::string::npos;
      const std::string said = " could not be drawn: the drawing's display reached its memory limit of 80 MB.";
      if (prompts.size() == 2 || c.entities > 1)
        ok = ok && prompts.size() == 2 && prompts[1].size() > said.size() &&
             prompts[1].compare(prompts[1].size() - said.size(), said.size(), said) == 0 &&
             (c.entities == 1 || (std::stoi(prompts[1]) > c.entities / 2 && std::stoi(prompts[1]) < c.entities));
      ok = ok && grewMB < kGrowthBoundMB && all.Count() == c.entities;
      // The document is whole and can be saved, texts uncut.
      modMain::objJobData->Filename(Path("budget.klv"));
      testsupport::ClearMessages();
      ok = ok && modMain::objJobData->SaveJob() && testsupport::Messages().empty();
      const std::string saved = ReadFile(Path("budget.klv"));
      ok = ok && (c.kept == 0 || saved.find(std::string(100000, c.kept)) != std::string::npos);
      if (!ok) {
        std::fprintf(stderr, "%s: grew %ld MB, %zu prompts\n", c.name, grewMB, prompts.size());
        for (const auto& p : prompts) std::fprintf(stderr, "  %s\n", p.substr(0, 200).c_str());
      }
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.name;
  }
}

}  // namespace
}  // namespace maintest
