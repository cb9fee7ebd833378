// Delete, Undo and Redo of a whole large drawing through the real main window: each paints the
// canvas once, and leaves what a redraw of everything gives.
#include <QApplication>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/canvas/canvasAccess.h"
#include "tests/commands/commandsFixture.h"
#include "tests/support/entities.h"
#include "tests/support/machineMemory.h"

namespace commandstest {
namespace {

using Access = ctlDrawingTestAccess;

// Hands every event of the canvas on to the window, counting the paints it is told of.
class PaintCountingHost final : public ctlDrawingEvents {
 public:
  explicit PaintCountingHost(ctlDrawing& canvas) : canvas_(canvas), host_(Access::Events(canvas)) {
    Access::Events(canvas) = this;
  }
  ~PaintCountingHost() override { Access::Events(canvas_) = host_; }
  PaintCountingHost(const PaintCountingHost&) = delete;
  PaintCountingHost& operator=(const PaintCountingHost&) = delete;
  int paints = 0;

  void Recalc() override { host_->Recalc(); }
  void Click(EntityIds& c) override { host_->Click(c); }
  void DblClick(EntityIds& c) override { host_->DblClick(c); }
  void DeletePressed(EntityIds& c) override { host_->DeletePressed(c); }
  void SelectionChanged(EntityIds& c) override { host_->SelectionChanged(c); }
  void KeyPress(std::int16_t& k) override { host_->KeyPress(k); }
  void KeyUp(std::int16_t& k, std::int16_t& s) override { host_->KeyUp(k, s); }
  void KeyDown(std::int16_t& k, std::int16_t& s) override { host_->KeyDown(k, s); }
  void DrawnDynamic2P(double& x1, double& y1, double& x2, double& y2, SnapRef& s) override {
    host_->DrawnDynamic2P(x1, y1, x2, y2, s);
  }
  void FirstPointSelected(double& x, double& y, SnapRef& s) override { host_->FirstPointSelected(x, y, s); }
  void MouseDown(std::int16_t& b, std::int16_t& s, float& x, float& y, double& rx, double& ry, SnapRef& o) override {
    host_->MouseDown(b, s, x, y, rx, ry, o);
  }
  void MouseUp(std::int16_t& b, std::int16_t& s, float& x, float& y, double& rx, double& ry, SnapRef& o) override {
    host_->MouseUp(b, s, x, y, rx, ry, o);
  }
  void MouseMove(std::int16_t& b, std::int16_t& s, float& x, float& y, double& rx, double& ry, SnapRef& o) override {
    host_->MouseMove(b, s, x, y, rx, ry, o);
  }
  void GripSelected(std::shared_ptr<GripCollection>& g) override { host_->GripSelected(g); }
  void DrawDynamics(float& x, float& y, double& rx, double& ry, SnapRef& o) override {
    host_->DrawDynamics(x, y, rx, ry, o);
  }
  void DisplayPainted() override {
    ++paints;
    host_->DisplayPainted();
  }
  void SnapCalc(double& x, double& y, EntityIds& c, bool& found, std::int32_t& type, std::string& caption, double& xi,
                double& yi) override {
    host_->SnapCalc(x, y, c, found, type, caption, xi, yi);
  }
  void FixDynamicPos(double& x, double& y) override { host_->FixDynamicPos(x, y); }
  void SnapPausedOver(SnapRef& s) override { host_->SnapPausedOver(s); }
  void AcceptPoint(bool& accept) override { host_->AcceptPoint(accept); }

 private:
  ctlDrawing& canvas_;
  ctlDrawingEvents* host_;
};

class LargeStepRepaints : public CommandsWindow {
 protected:
  static int Differ(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
  // The canvas against a full redraw of everything.
  static void ExpectAsRedrawn(const std::string& step) {
    const QImage shown = Access::Buffer(Canvas()).copy();
    QImage& buffer = Access::Buffer(Canvas());
    buffer.setPixel(0, 0, ~buffer.pixel(0, 0));
    modDrawing::RedrawAll();
    EXPECT_EQ(0, Differ(shown, Access::Buffer(Canvas()))) << step;
  }
  // What the canvas shows and holds: its picture, extents, snaps (group, entity, point, type)
  // and grips (entity, grip, point, type) in the stores' order; then the picture of everything
  // selected (the highlight of every entity, drawn from the list's records).
  using Mark = std::tuple<int32_t, int32_t, double, double, int32_t>;
  struct Held {
    QImage picture, selected;
    double extents[4] = {};
    std::vector<Mark> snaps, grips;
    std::vector<double> entityBoxes;  // each entity's four extents, in drawing order
  };

  static Held HeldNow() {
    Held h;
    QApplication::processEvents();
    h.picture = Access::Buffer(Canvas()).copy();
    Canvas().GetExtents(h.extents[0], h.extents[1], h.extents[2], h.extents[3]);
    const auto& store = *Access::Marks(Canvas()).colSnapGroups;
    for (const int32_t group : store.GroupIds())
      store.ForEach(group, [&](const auto& record) {
        const clsSnap snap = store.Make(record);
        h.snaps.emplace_back(group, snap.lngEntID, snap.dblX, snap.dblY, snap.intType);
      });
    for (const canvas::GripRecord& g : Access::Marks(Canvas()).colEntityGrips)
      h.grips.emplace_back(g.lngEntID, g.lngGripID, g.dblX, g.dblY, g.intType);
    for (const EntityRef& e : Doc().colDrgEntitys)
      h.entityBoxes.insert(h.entityBoxes.end(), {e->dblLeftExtent, e->dblRightExtent, e->dblBottomExtent, e->dblTopExtent});
    W().Menu("mnuSelectAll")->trigger();
    QApplication::processEvents();
    h.selected = Access::Buffer(Canvas()).copy();
    Canvas().ClearSelection();
    QApplication::processEvents();
    return h;
  }
};

// The whole drawing selected and deleted, undone and redone: one paint each, with the grid
// and sheet border shown or not.
TEST_F(LargeStepRepaints, DeleteUndoAndRedoOfTheWholeDrawingPaintOnce) {
  for (const long count : {1000L, 2000L, 20000L}) {
    for (const bool grid : {false, true}) {
      SCOPED_TRACE(std::to_string(count) + (grid ? " with grid" : " bare"));
      NewDrawingHere();
      Canvas().ShowGrid(grid);
      Canvas().DisplaySheetBorder(grid);
      for (long i = 0; i < count; ++i) {
        auto e = std::make_shared<clsDrgEntity>();
        e->intEntityType = entLine;
        e->dblP1X = 10.0 + double(i % 40), e->dblP1Y = 10.0 + 0.01 * double(i / 40);
        e->dblP2X = 12.0 + double(i % 40), e->dblP2Y = 30.0;
        Doc().colDrgEntitys.Add(e, e->Key());
      }
      modDrawing::RedrawAll();
      W().Menu("mnuSelectAll")->trigger();
      QApplication::processEvents();
      ASSERT_EQ(count, Doc().colDrgEntitys.Count());
      const QImage drawn = Access::Buffer(Canvas()).copy();
      struct Step {
        const char* name;
        void (*run)();
        long left;
      } steps[] = {
          {"delete", [] { Key(Qt::Key_Delete); }, 0},
          {"undo", [] { W().Menu("mnuUndo")->trigger(); }, count},
          {"redo", [] { W().Menu("mnuRedo")->trigger(); }, 0},
      };
      for (const Step& s : steps) {
        int paints = 0;
        {
          PaintCountingHost host(Canvas());
          s.run();
          QApplication::processEvents();
          paints = host.paints;
        }
        EXPECT_EQ(s.left, Doc().colDrgEntitys.Count()) << s.name;
        EXPECT_EQ(1, paints) << s.name;
        ExpectAsRedrawn(s.name);
      }
      EXPECT_NE(0, Differ(drawn, Access::Buffer(Canvas())));
      Canvas().ShowGrid(false);
      Canvas().DisplaySheetBorder(false);
    }
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

// Undo of a Delete of every entity shows the display the Delete set aside, where nothing has
// changed it since, and leaves what a redraw of everything gives; where something has (the
// list's order, the display, the sheet), the display is drawn afresh.
TEST_F(LargeStepRepaints, UndoOfDeletingEverythingShowsTheDisplaySetAsideWhereItStillHolds) {
  enum class Between { Nothing, Zoom, RedoUndo, MovedFirst, LineDrawnAndUndone, Redraw, Scale };
  // What the display holds besides the entities' lines: a picture (read again from its file),
  // or not all of the drawing, its budget stopping it.
  enum class Display { Whole, WithPicture, StoppedByBudget };
  const struct {
    const char* name;
    Between between;
    bool takenBack;
    int count = 400;
    Display display = Display::Whole;
  } cases[] = {
      {"nothing between", Between::Nothing, true},
      {"a zoom between", Between::Zoom, true},
      {"a redo and an undo between", Between::RedoUndo, true},
      {"an entity moved before the delete", Between::MovedFirst, false},
      {"a line drawn and undone between", Between::LineDrawnAndUndone, false},
      {"a redraw between", Between::Redraw, false},
      {"the scale changed between", Between::Scale, false},
      // Large enough for the chords worked out and the snaps and grips filed on other threads.
      {"nothing between, 1,000", Between::Nothing, true, 1000},
      {"nothing between, 2,000", Between::Nothing, true, 2000},
      {"nothing between, 20,000", Between::Nothing, true, 20000},
      {"a redo and an undo between, 20,000", Between::RedoUndo, true, 20000},
      {"a line drawn and undone between, 20,000", Between::LineDrawnAndUndone, false, 20000},
      {"nothing between, a picture among them", Between::Nothing, false, 400, Display::WithPicture},
      {"nothing between, the budget stopped the display", Between::Nothing, false, 400, Display::StoppedByBudget},
  };
  // A red picture 40 mm square, in the middle of the entities.
  const std::string picture = Path("aside.bmp");
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(picture), "BMP"));
  const auto redPixels = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 0, 0);
    return n;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A display of 256 KB: the drawing's texts alone pass it.
    std::optional<testsupport::MachineMemory> small;
    if (c.display == Display::StoppedByBudget) small.emplace(24 * testsupport::kGB, std::uint64_t(512) << 10);
    NewDrawingHere();
    // Lines, arcs, circles and texts in colours, crossing each other.
    for (int i = 0; i < c.count; ++i) {
      const double x = 10.0 + 3.0 * (i % 20), y = 10.0 + 3.0 * (i / 20);
      EntityRef e;
      switch (i % 4) {
        case 0: e = testsupport::MakeEntity(entLine, {x, y, x + 9, y + 7}); break;
        case 1: e = testsupport::MakeEntity(entArc, {x, y, x + 4, y, x, y + 4}); break;
        case 2: e = testsupport::MakeEntity(entCircle, {x, y, x + 2.5, y}); break;
        default:
          e = testsupport::MakeEntity(entText, {x, y});
          e->strText = "T" + std::to_string(i);
          break;
      }
      e->intColour = int16_t(1 + i % 6);
      Doc().colDrgEntitys.Add(e, e->Key());
    }
    if (c.display == Display::WithPicture) {
      EntityRef e = testsupport::MakeEntity(entImage, {30, 30, 70, 70});
      e->strFilename = picture;
      Doc().colDrgEntitys.Add(e, e->Key());
    }
    const int count = Doc().colDrgEntitys.Count();
    modDrawing::RedrawAll();
    EXPECT_EQ(c.display == Display::StoppedByBudget, Canvas().DisplayMemory().Reached());
    // What a rebuild stopped by the budget tells: the first box and a count.
    const std::size_t told = testsupport::Messages().size();
    EXPECT_EQ(c.display == Display::StoppedByBudget ? 2U : 0U, told);
    testsupport::ClearMessages();
    const std::vector<int32_t> ids = Ids();
    if (c.between == Between::MovedFirst) {
      // Its records now come after those of the entities it crosses.
      Canvas().AddToSelection(ids[5]);
      W().Menu("mnuMove")->trigger();
      Click(20, 20);
      Click(21, 21);
      ASSERT_EQ(count, Doc().colDrgEntitys.Count());
    }
    const canvas::DisplayListRef before = Access::Lists(Canvas()).objMainList;
    W().Menu("mnuSelectAll")->trigger();
    Key(Qt::Key_Delete);
    ASSERT_EQ(0, Doc().colDrgEntitys.Count());
    switch (c.between) {
      case Between::Zoom: Canvas().ZoomWindow(0, 0, 60, 40); break;
      case Between::RedoUndo:
        W().Menu("mnuUndo")->trigger();
        W().Menu("mnuRedo")->trigger();
        break;
      case Between::LineDrawnAndUndone:
        DrawnBy("Line", 15, 15, 40, 30);
        ASSERT_EQ(1, Doc().colDrgEntitys.Count());
        W().Menu("mnuUndo")->trigger();
        break;
      case Between::Redraw: modDrawing::RedrawAll(); break;
      case Between::Scale:
        Canvas().DrgScale(2);
        modDrawing::RedrawAll();
        break;
      default: break;
    }
    int paints = 0;
    {
      PaintCountingHost host(Canvas());
      W().Menu("mnuUndo")->trigger();
      QApplication::processEvents();
      paints = host.paints;
    }
    EXPECT_EQ(1, paints);
    ASSERT_EQ(count, Doc().colDrgEntitys.Count());
    EXPECT_EQ(Ids(), ids);
    EXPECT_EQ(c.takenBack, Access::Lists(Canvas()).objMainList.get() == before.get());
    // The rebuild stopped by the budget says so again; nothing else is told.
    EXPECT_EQ(told, testsupport::Messages().size());
    testsupport::ClearMessages();
    const Held shown = HeldNow();
    if (c.display == Display::WithPicture) {
      EXPECT_LT(1000, redPixels(shown.picture));
    }
    Access::Buffer(Canvas()).fill(0);
    modDrawing::RedrawAll();
    const Held redrawn = HeldNow();
    EXPECT_EQ(0, Differ(shown.picture, redrawn.picture));
    EXPECT_EQ(0, Differ(shown.selected, redrawn.selected));
    EXPECT_NE(0, Differ(shown.picture, shown.selected));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(shown.extents[k], redrawn.extents[k]) << k;
    EXPECT_EQ(shown.snaps.size(), redrawn.snaps.size());
    EXPECT_TRUE(shown.snaps == redrawn.snaps);
    EXPECT_EQ(shown.grips.size(), redrawn.grips.size());
    EXPECT_TRUE(shown.grips == redrawn.grips);
    EXPECT_TRUE(shown.entityBoxes == redrawn.entityBoxes);
    if (c.display != Display::StoppedByBudget) {
      EXPECT_GE(shown.snaps.size(), size_t(count));
      EXPECT_GE(shown.grips.size(), size_t(count));
    }
    if (c.display == Display::StoppedByBudget) testsupport::ClearMessages();
    EXPECT_TRUE(testsupport::Messages().empty());
    if (c.between == Between::Scale) Canvas().DrgScale(1);
  }
}

}  // namespace
}  // namespace commandstest
