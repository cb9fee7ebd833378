// Erasing one entity repairs only the pixels it covered: what is left on the screen is
// what a repaint of the whole drawing gives, with line weights, a highlighted selection
// with its grips, hidden layers and entities running off the area.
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
