// Drawing several entities at once leaves the picture that drawing each in turn leaves:
// overlapping pens, texts, line weights, hidden layers, a selection kept highlighted, and
// a solid among them; and so does drawing them from where their records begin.
#include <cstring>
#include <random>

#include "tests/canvas/inputTesting.h"

using namespace canvastest;

namespace {

using Ids = std::vector<std::int32_t>;

struct Case {
  const char* name;
  bool weights = false, hiddenLayer = false, selection = false, solid = false;
};

class DrawEntities : public InputTest, public ::testing::WithParamInterface<Case> {
 protected:
  // Lines, arcs and texts crossing each other in many pens over three layers, ids from
  // `first`; every one is recorded, none drawn.
  Ids Record(std::int32_t first, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> x(40, 360), y(30, 270);
    Ids ids;
    double l = 0, r = 0, b = 0, t = 0;
    for (std::int32_t id = first; id < first + 40; ++id) {
      const auto pen = static_cast<std::int16_t>(1 + id % 15), layer = static_cast<std::int16_t>(id % 3);
      const double x1 = x(rng), y1 = y(rng);
      if (id % 5 == 3)
        canvas->DrawText(id, pen, layer, x1, y1, "Arial", 6, 400, 0, 0, 15.0 * (id % 4), 0, 0, "Ab 12", l, r, b, t);
      else if (id % 5 == 4)
        canvas->DrawArc(id, pen, 0, layer, x1, y1, x1 + 20, y1, x1 - 20, y1 + 1, l, r, b, t);
      else
        canvas->DrawLine(id, pen, 0, layer, x1, y1, x(rng), y(rng), l, r, b, t);
      ids.push_back(id);
    }
    return ids;
  }
  static int Differ(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
};

TEST_P(DrawEntities, LeaveThePictureThatDrawingEachInTurnLeaves) {
  const Case& c = GetParam();
  if (c.weights) canvas->PenWidth07(1.5), canvas->PenWidth03(2.5), canvas->UseLineWeights(true);
  if (c.hiddenLayer) canvas->CreateLayerTable(3, {1, 0, 1});
  const Ids old = Record(1, 5);
  canvas->Repaint();
  if (c.selection) {
    auto chosen = std::make_shared<EntityIdCollection>();
    for (std::int32_t id : {2, 7, 11}) chosen->Add(id);
    canvas->AddGroupToSelection(chosen);
  }
  const std::int64_t place = canvas->MainListEnd();
  const Ids added = Record(100, 9);
  if (c.solid) canvas->DrawSolid(added[4], 4, 0, {100, 100, 200, 100, 150, 200});
  const QImage before = buffer().copy();
  const Ids selected = Selection();

  for (std::int32_t id : added) canvas->DrawEntity(id);
  const QImage eachInTurn = buffer().copy();
  std::memcpy(buffer().bits(), before.constBits(), size_t(before.sizeInBytes()));
  canvas->DrawEntities(added);

  EXPECT_EQ(Differ(buffer(), eachInTurn), 0);
  EXPECT_GT(Differ(buffer(), before), 0);
  EXPECT_EQ(Selection(), selected);

  // Drawn from where their records begin: the same picture.
  EXPECT_NE(place, 0);
  std::memcpy(buffer().bits(), before.constBits(), size_t(before.sizeInBytes()));
  canvas->DrawEntitiesSince(place, added);
  EXPECT_EQ(Differ(buffer(), eachInTurn), 0);
  EXPECT_EQ(Selection(), selected);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DrawEntities,
                         ::testing::Values(Case{"plain"}, Case{"weights", true}, Case{"hiddenLayer", false, true},
                                           Case{"selection", false, false, true},
                                           Case{"solid", false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
