// The commands that place entities at a click end their preview first: an entity shown while
// a preview stands on the screen takes the whole preview off and puts it back, so placing
// the copies under it costs copies x preview.
#include <QCheckBox>

#include "tests/canvas/canvasAccess.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

class PlacingUnderPreview : public ModifyWindow {
 protected:
  static std::int64_t ShownUnderPreview() { return Access::Lists(Canvas()).shownUnderPreview; }
  static void LastClick(double x, double y, bool ctrl) {
    MoveTo(x, y);
    QTest::mouseClick(Area(), Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, Px(x, y));
  }
};

TEST_F(PlacingUnderPreview, NoCommandPlacesItsEntitiesWhileItsPreviewIsShown) {
  const struct {
    const char* name;
    const char* button;
    std::vector<std::pair<double, double>> clicks;  // before the last
    std::pair<double, double> last;
    bool ctrl;
    long made;         // entities made from the 6 selected
    bool itemsTurned;  // the polar array's "rotate items"
  } cases[] = {
      {"polar array, items turned", "Polar Array", {{60, 60}, {70, 60}}, {60, 90}, false, 6 * 5, true},
      {"polar array, items moved", "Polar Array", {{60, 60}, {70, 60}}, {60, 90}, false, 6 * 5, false},
      {"rectangular array", "Rectangular Array", {{60, 60}}, {90, 90}, false, 6 * 3, false},
      {"copy", "Copy", {{60, 60}}, {60, 90}, false, 6, false},
      {"mirror", "Mirror", {{60, 60}}, {60, 90}, false, 6, false},
      {"rotate with Ctrl", "Rotate", {{60, 60}, {70, 60}}, {60, 90}, true, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewDrawingHere();
    // A drawing large enough that even the polar array's 30 copies are few: shown one by
    // one, not all at once.
    for (int i = 0; i < 300; ++i) Add(entLine, {150.0 + 0.2 * i, 150, 150.0 + 0.2 * i, 160});
    std::vector<EntityRef> set;
    for (int i = 0; i < 6; ++i) set.push_back(Add(entLine, {10, 10.0 + 4 * i, 30, 12.0 + 4 * i}));
    Select(set);
    W().ctlPArray->No(6);
    W().ctlPArray->chkRotateItems->setChecked(c.itemsTurned);
    W().ctlRArray->NoX(2);
    W().ctlRArray->NoY(2);
    W().ctlRArray->Rotation(0);
    W().ClickButton(W().tlbModify, c.button);
    for (const auto& [x, y] : c.clicks) Click(x, y);
    const auto [x, y] = c.last;
    MoveTo(x, y);  // the preview stands on the screen
    const long before = Doc().colDrgEntitys.Count();
    const std::int64_t shown = ShownUnderPreview();
    LastClick(x, y, c.ctrl);
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
    EXPECT_EQ(before + c.made, Doc().colDrgEntitys.Count());
    EXPECT_EQ(shown, ShownUnderPreview()) << "entities shown while the preview stood";
    // What the canvas shows is what a repaint shows: the preview left no trace.
    QApplication::processEvents();
    const QImage after = Access::Buffer(Canvas()).copy();
    Canvas().Repaint();
    EXPECT_TRUE(after == Access::Buffer(Canvas()));
  }
}

}  // namespace
}  // namespace modifytest
