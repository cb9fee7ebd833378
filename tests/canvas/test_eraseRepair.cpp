// Erasing one entity repairs only the pixels it covered: what is left on the screen is
// what a repaint of the whole drawing gives, with line weights, a highlighted selection
// with its grips, hidden layers and entities running off the area; and entities just drawn
// go last first by putting back what they went over.
#include <QTemporaryDir>
#include <functional>
#include <random>

#include "tests/canvas/inputTesting.h"

using namespace canvastest;

namespace {

class EraseRepair : public InputTest {
 protected:
  // Crossing lines of many pens and three layers, some running off the 400 x 300 view.
  void Scene() {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> x(60, 340), y(40, 260), far(-100, 500);
    for (int i = 1; i <= 80; ++i) {
      const bool off = i % 10 == 0;
      const double x1 = off ? far(rng) : x(rng), y1 = y(rng), x2 = x(rng), y2 = off ? far(rng) : y(rng);
      AddLine(i, static_cast<std::int16_t>(1 + i % 15), static_cast<std::int16_t>(i % 3), x1, y1, x2, y2);
      canvas->AddGrip(i, 1, x1, y1, gripPoint, 5);
      canvas->AddGrip(i, 2, x2, y2, gripPoint, 5);
    }
    canvas->PenWidth07(1.5);  // 3 pixels at 2 pixels per unit
    canvas->PenWidth03(2.5);
    canvas->PenWidth12(1);
  }
  // Records and draws a line as the program does.
  void DrawnLine(std::int32_t id, std::int16_t pen, double x1, double y1, double x2, double y2) {
    double l = 0, r = 0, b = 0, t = 0;
    canvas->DrawLine(id, pen, 0, 0, x1, y1, x2, y2, l, r, b, t);
    canvas->DrawEntity(id);
  }
  // Pixels where two pictures differ.
  static int Differ(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
};

}  // namespace

TEST_F(EraseRepair, ErasingOneEntityLeavesWhatARepaintOfEverythingGives) {
  struct Case {
    const char* name;
    bool weights;
    std::vector<std::int32_t> layers;  // the layer table, when given
    std::vector<std::int32_t> selected;
  };
  const std::vector<Case> cases = {
      {"plain", false, {}, {}},
      {"line weights", true, {}, {}},
      {"selection with grips", false, {}, {4, 5, 9, 33}},
      {"weights and selection", true, {}, {4, 7, 50}},
      {"a hidden layer", false, {1, 0, 1}, {}},
  };
  for (const Case& c : cases) {
    canvas->InitialiseDisplay();
    canvas->UseLineWeights(c.weights);
    Scene();
    if (!c.layers.empty()) canvas->CreateLayerTable(static_cast<std::int16_t>(c.layers.size()), c.layers);
    canvas->Repaint();
    if (!c.selected.empty()) {
      auto ids = std::make_shared<EntityIdCollection>();
      for (std::int32_t id : c.selected) ids->Add(id);
      canvas->AddGroupToSelection(ids);
    }
    // Selected and not, on each layer, running off the view, and one erased twice.
    for (std::int32_t id : {4, 7, 12, 30, 31, 50, 3, 3}) {
      canvas->EraseEntity(id);
      const QImage erased = buffer().copy();
      canvas->Repaint();
      EXPECT_EQ(Differ(erased, buffer()), 0) << c.name << ", entity " << id;
    }
  }
  EXPECT_TRUE(messages().empty());
}

// With a solid or a picture in the drawing an erase redraws the whole list over them; the
// grid and the sheet border under the rubbed-out line come back as a repaint shows them.
TEST_F(EraseRepair, ErasingBesideSolidsOrPicturesKeepsTheGridAndBorderUnderIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  const QString file = dir.filePath("under.bmp");
  ASSERT_TRUE(picture.save(file, "BMP"));
  struct Case {
    const char* name;
    std::function<void()> add;
  };
  const std::vector<Case> cases = {
      {"a solid", [&] { canvas->DrawSolid(500, 3, 0, {10, 10, 40, 10, 40, 30}); }},
      {"a picture", [&] { canvas->DrawImage(501, 0, 10, 10, 30, 20, file.toStdString()); }},
  };
  for (const std::int32_t gridType : {0, 1}) {
    for (const Case& c : cases) {
      canvas->InitialiseDisplay();
      canvas->ShowSolids(true);
      canvas->GridSpaceX(10);
      canvas->GridSpaceY(10);
      canvas->GridType(gridType);
      canvas->ShowGrid(true);
      canvas->DisplaySheetBorder(true);
      Scene();
      c.add();
      canvas->Repaint();
      for (std::int32_t id : {4, 7, 30, 50}) {
        canvas->EraseEntity(id);
        const QImage erased = buffer().copy();
        canvas->Repaint();
        EXPECT_EQ(Differ(erased, buffer()), 0) << c.name << ", grid type " << gridType << ", entity " << id;
      }
    }
  }
  canvas->ShowGrid(false);
  canvas->DisplaySheetBorder(false);
  EXPECT_TRUE(messages().empty());
}

// The entity drawn last is taken off by putting back what it went over, unless something
// changed there since; then its place is mended as for any other entity.
TEST_F(EraseRepair, TheEntityJustDrawnGoesAsItCameUnlessSomethingChangedUnderIt) {
  constexpr std::int32_t kNew = 200;
  QPoint on, last;  // the first and the last pixel the new line sets, in reading order
  const auto drawNew = [&] { DrawnLine(kNew, 7, 50, 30, 350, 270); };  // 3 pixels wide with weights
  struct Case {
    const char* name;
    std::function<void()> between;
    bool putBack;
  };
  const std::vector<Case> cases = {
      {"nothing between", [] {}, true},
      {"the selection cleared", [&] { canvas->ClearSelection(); }, true},
      {"a line drawn along it", [&] { DrawnLine(kNew + 1, 7, 100, 70, 300, 230); }, false},
      {"a line recorded along it, not drawn yet",
       [&] {
         double l = 0, r = 0, b = 0, t = 0;
         canvas->DrawLine(kNew + 1, 5, 0, 0, 100, 70, 300, 230, l, r, b, t);
       },
       false},
      {"a line under it selected", [&] { canvas->AddToSelection(7); }, false},
      {"a line under it erased", [&] { canvas->EraseEntity(12); }, false},
      {"a pixel on it changed", [&] { buffer().setPixel(last, qRgb(1, 2, 3)); }, false},
      {"everything repainted", [&] { canvas->Repaint(); }, false},
  };
  for (const bool weights : {false, true}) {
    for (const Case& c : cases) {
      canvas->InitialiseDisplay();
      canvas->UseLineWeights(weights);
      Scene();
      canvas->Repaint();
      // Pixels the new line sets, found by drawing it once.
      const QImage without = buffer().copy();
      drawNew();
      on = last = QPoint(-1, -1);
      for (int y = 0; y < without.height(); ++y)
        for (int x = 0; x < without.width(); ++x)
          if (without.pixel(x, y) != buffer().pixel(x, y)) (on.x() < 0 ? on : last) = {x, y};
      ASSERT_GE(last.x(), 0);
      canvas->EraseEntity(kNew);
      // A stray pixel there before it is drawn again: a put-back brings it back, a rubout
      // and repair leave what a repaint gives.
      const QRgb stray = qRgb(9, 8, 7);
      buffer().setPixel(on, stray);
      drawNew();
      c.between();
      canvas->EraseEntity(kNew);
      const QImage erased = buffer().copy();
      canvas->Repaint();
      EXPECT_EQ(erased.pixel(on) == stray, c.putBack) << c.name << (weights ? ", line weights" : "");
      EXPECT_EQ(Differ(erased, buffer()), c.putBack ? 1 : 0) << c.name << (weights ? ", line weights" : "");
    }
  }
  EXPECT_TRUE(messages().empty());
}

// Entities drawn one after another go again, last first, each by putting back what it went
// over; any other change forgets them all and their places are mended. Each erase leaves
// what a repaint gives. A step: 'd' draws the next line of the chain, 'e' erases the line
// drawn last that is still there, 'f' erases the first of them, 'x' runs the case's change.
TEST_F(EraseRepair, EntitiesJustDrawnGoLastFirstAsTheyCame) {
  struct Line {
    double x1, y1, x2, y2;
  };
  // Crossing each other and the scene; the second and third overlap the first along a part.
  const std::vector<Line> chain = {{50, 30, 350, 270}, {100, 70, 300, 230}, {60, 250, 340, 40}};
  struct Case {
    const char* name;
    std::string steps;
    std::function<void()> change;
    std::vector<std::size_t> kept;  // drawings kept after each erase
  };
  const auto nothing = [] {};
  const std::vector<Case> cases = {
      {"one", "de", nothing, {0}},
      {"two overlapping", "ddee", nothing, {1, 0}},
      {"three", "dddeee", nothing, {2, 1, 0}},
      {"drawn again between", "ddedee", nothing, {1, 1, 0}},
      {"the first erased first", "dddfee", nothing, {0, 0, 0}},
      {"a line under them erased", "dddxeee", [&] { canvas->EraseEntity(12); }, {0, 0, 0}},
      {"another drawn over them, one beneath erased first", "dddxeee",
       [&] { DrawnLine(300, 5, 40, 150, 360, 150); }, {0, 0, 0}},
      {"a line under them selected", "dddxeee", [&] { canvas->AddToSelection(7); }, {0, 0, 0}},
      {"a pixel of the last one changed", "dddxeee", [&] { buffer().setPixel(ListPixel(60, 250), qRgb(1, 2, 3)); },
       {0, 0, 0}},
      {"the view moved", "dddxeee", [&] { canvas->ZoomWindow(-10, -10, 390, 290); }, {0, 0, 0}},
      {"everything repainted", "dddxeee", [&] { canvas->Repaint(); }, {0, 0, 0}},
      {"their layer hidden", "dddxeee",
       [&] {
         // The repaint shows them not, keeping one or not: against one that keeps nothing.
         canvas->CreateLayerTable(3, {0, 1, 1});
         canvas->Repaint();
         const QImage kept = buffer().copy();
         canvas->DrawEntities({7, 8});  // forgets what is kept
         canvas->Repaint();
         EXPECT_EQ(Differ(kept, buffer()), 0) << "repainted with their layer hidden";
       },
       {0, 0, 0}},
      {"grips shown", "dddxeee",
       [&] {
         auto ids = std::make_shared<EntityIdCollection>();
         for (std::int32_t id : {4, 9, 33}) ids->Add(id);
         canvas->AddGroupToSelection(ids);
       },
       {0, 0, 0}},
  };
  const auto run = [&](const Case& c, bool weights, std::size_t upTo, std::vector<std::size_t>& kept) {
    canvas->InitialiseDisplay();
    canvas->ZoomWindow(0, 0, 400, 300);
    canvas->UseLineWeights(weights);
    canvas->CreateLayerTable(3, {1, 1, 1});
    Scene();
    canvas->Repaint();
    std::vector<std::int32_t> drawn;
    std::int32_t next = 200;
    for (char step : c.steps) {
      if (step == 'd') {
        const Line& l = chain[std::size_t(next - 200) % chain.size()];
        DrawnLine(next, static_cast<std::int16_t>(3 + next % 5), l.x1, l.y1, l.x2, l.y2);
        drawn.push_back(next++);
      } else if (step == 'x') {
        c.change();
      } else {
        const auto which = step == 'e' ? drawn.end() - 1 : drawn.begin();
        canvas->EraseEntity(*which);
        drawn.erase(which);
        kept.push_back(Access::KeptDrawings(*canvas));
        if (kept.size() == upTo) return;
      }
    }
  };
  for (const bool weights : {false, true}) {
    for (const Case& c : cases) {
      const std::string name = std::string(c.name) + (weights ? ", line weights" : "");
      std::vector<std::size_t> kept;
      run(c, weights, 0, kept);
      EXPECT_EQ(kept, c.kept) << name;
      for (std::size_t k = 1; k <= c.kept.size(); ++k) {
        std::vector<std::size_t> ignored;
        run(c, weights, k, ignored);
        const QImage erased = buffer().copy();
        canvas->Repaint();
        EXPECT_EQ(Differ(erased, buffer()), 0) << name << ", erase " << k;
      }
    }
  }
  EXPECT_TRUE(messages().empty());
}
