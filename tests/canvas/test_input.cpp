// Pointer and key input of the canvas with real Qt events: the order of the canvas events,
// rubber bands with angle alignment, snaps to the grid and to registered points, pick and
// box selection, and invert-mode outlines that a second drawing removes.
#include <cstdio>
#include <random>

#include "canvas/canvasInput.h"
#include "tests/canvas/inputTesting.h"

using namespace canvastest;
using canvas::CombineSelection;

namespace {

using Events = std::vector<std::string>;

QImage Noise(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  std::mt19937 rng(7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFFu));
  return img;
}

class Input : public InputTest {};

}  // namespace

TEST(InvertOutlines, DrawingTwiceRestoresEveryPixel) {
  struct Case {
    const char* name;
    std::function<void(QImage&)> draw;
  };
  const std::vector<Case> cases = {
      {"line", [](QImage& i) { canvas::InvertLine(i, 3, 4, 90, 51); }},
      {"dotted line", [](QImage& i) { canvas::InvertLine(i, 90, 4, 3, 51, true); }},
      {"solid box", [](QImage& i) { canvas::InvertRectangle(i, 10, 10, 70, 40); }},
      {"dotted box", [](QImage& i) { canvas::InvertRectangle(i, 70, 40, 10, 10, true); }},
      {"flat box", [](QImage& i) { canvas::InvertRectangle(i, 10, 10, 70, 10, true); }},
      {"box beyond the image", [](QImage& i) { canvas::InvertRectangle(i, -50, -50, 500, 30); }},
      {"circle", [](QImage& i) { canvas::InvertCircle(i, 50, 30, 25); }},
      {"circle of no radius", [](QImage& i) { canvas::InvertCircle(i, 50, 30, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage before = Noise(100, 60);
    QImage img = before;
    c.draw(img);
    EXPECT_NE(img, before);
    c.draw(img);
    EXPECT_EQ(img, before);
  }
  // A box touches each border pixel once: its corners are inverted, not restored.
  QImage img(20, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  canvas::InvertRectangle(img, 2, 2, 10, 8);
  EXPECT_EQ(img.pixel(2, 2), 0xFF000000u);
  EXPECT_EQ(img.pixel(10, 8), 0xFF000000u);
  EXPECT_EQ(img.pixel(5, 5), 0xFFFFFFFFu);
  // Dotted: every other pixel of the walk.
  img.fill(Qt::white);
  canvas::InvertRectangle(img, 2, 2, 10, 8, true);
  EXPECT_EQ(img.pixel(2, 2), 0xFF000000u);
  EXPECT_EQ(img.pixel(3, 2), 0xFFFFFFFFu);
  EXPECT_EQ(img.pixel(4, 2), 0xFF000000u);
}

TEST(CombineSelectionRule, ShiftAddsCtrlTogglesOthersReplace) {
  struct Case {
    std::int16_t shift;
    std::vector<std::int32_t> old, hits, want;
  };
  const std::vector<Case> cases = {
      {0, {1, 2}, {3}, {3}},        {0, {1, 2}, {}, {}},           {1, {1, 2}, {2, 3}, {1, 2, 3}},
      {1, {1, 2}, {}, {1, 2}},      {2, {1, 2}, {2, 3}, {1, 3}},   {2, {1}, {1}, {}},
      {3, {1, 2}, {3}, {3}},        {4, {1}, {2}, {2}},
  };
  for (const Case& c : cases) EXPECT_EQ(CombineSelection(c.old, c.hits, c.shift), c.want) << c.shift;
  std::vector<std::int32_t> hits{4, 5, 4};
  canvas::RemoveNonSelectable(hits, std::vector<double>{4, 9});
  EXPECT_EQ(hits, (std::vector<std::int32_t>{5, 4}));
}

TEST(AngleAlignment, StepsTheDirectionAndKeepsTheDistance) {
  const canvas::AlignRule rule{true, true, 45, 30};
  // 100 px right and 3 px up: 358.28 degrees becomes 360.
  float x = 200, y = 97;
  canvas::AlignToAngle(rule, 1, 100, 100, x, y);
  EXPECT_NEAR(x, 200.045, 0.001);
  EXPECT_NEAR(y, 100, 0.001);
  // Ctrl alone steps by the control angle; both together keep the direction.
  x = 200, y = 50;
  canvas::AlignToAngle(rule, 2, 100, 100, x, y);
  EXPECT_NEAR(std::atan2(y - 100, x - 100) * 180 / M_PI, -30, 1e-3);
  x = 200, y = 50;
  canvas::AlignToAngle(rule, 3, 100, 100, x, y);
  EXPECT_NEAR(x, 200, 1e-3);
  EXPECT_NEAR(y, 50, 1e-3);
  // A step count beyond 16 bits is an overflow.
  const canvas::AlignRule tiny{true, false, 0.001, 30};
  x = 100, y = 200;
  EXPECT_THROW(canvas::AlignToAngle(tiny, 1, 100, 100, x, y), platform::Error);
}

TEST_F(Input, EachInputSequenceRaisesTheEventsInThePlatformsOrder) {
  Move(Px(100, 100));
  EXPECT_EQ(Take(), Events({"FixDynamicPos", "MouseMove"}));

  ClickAt(Px(100, 100));
  EXPECT_EQ(Take(), Events({"FixDynamicPos", "MouseMove", "MouseDown:1", "MouseUp:1", "Click"}));
  EXPECT_TRUE(input.clickHadCollection);

  // Double click: press, release, click, double-click, release (no second click).
  Press(Px(100, 100));
  Release(Px(100, 100));
  QTest::mouseDClick(area(), Qt::LeftButton, Qt::NoModifier, Px(100, 100));
  Release(Px(100, 100));
  EXPECT_EQ(Take(), Events({"MouseDown:1", "MouseUp:1", "Click", "DblClick", "MouseUp:1"}));

  // A right click reports its release and picks nothing.
  Press(Px(100, 100), Qt::RightButton);
  Release(Px(100, 100), Qt::RightButton);
  EXPECT_EQ(Take(), Events({"MouseDown:2", "MouseUp:2"}));

  // Keys with and without text; Delete reports the selection before its key-up; Esc.
  Key(Qt::Key_A, "a");
  EXPECT_EQ(Take(), Events({"KeyDown:65", "KeyPress:97", "KeyUp:65"}));
  Key(Qt::Key_F2);
  EXPECT_EQ(Take(), Events({"KeyDown:113", "KeyUp:113"}));
  Key(Qt::Key_Delete);
  EXPECT_EQ(Take(), Events({"KeyDown:46", "DeletePressed", "KeyUp:46"}));
  Key(Qt::Key_Escape, QString(QChar(27)));
  EXPECT_EQ(Take(), Events({"KeyDown:27", "KeyPress:27", "KeyUp:27"}));
  // Tab stays with the drawing area.
  area()->setFocus();
  Key(Qt::Key_Tab, "\t");
  EXPECT_EQ(Take(), Events({"KeyDown:9", "KeyPress:9", "KeyUp:9"}));
  EXPECT_TRUE(messages().empty());
}

TEST_F(Input, DisplayOnlyKeepsPointerAndKeyPressButStillReportsKeyUp) {
  canvas->DisplayOnly(true);
  Take();
  ClickAt(Px(100, 100));
  Key(Qt::Key_Escape, QString(QChar(27)));
  Key(Qt::Key_Delete);
  EXPECT_EQ(Take(), Events({"KeyDown:27", "KeyUp:27", "KeyDown:46", "DeletePressed", "KeyUp:46"}));
}

TEST_F(Input, RubberLineTakesTwoPointsAndLeavesTheBufferAsItWas) {
  AddLine(1, 7, 0, 0, 150, 400, 150);
  canvas->Repaint();
  canvas->StartDynamicLine();
  const QImage before = buffer();
  ClickAt(Px(50, 50));
  Move(Px(150, 100));
  EXPECT_NE(buffer(), before);
  EXPECT_EQ(buffer().pixel(Px(100, 75)), 0xFF000000u);  // inverted white on the line
  Move(Px(200, 100));
  Take();
  ClickAt(Px(200, 100));
  EXPECT_EQ(Take(), Events({"FixDynamicPos", "MouseMove", "MouseDown:1", "DrawnDynamic2P:50,50,200,100",
                            "MouseUp:1"}));
  EXPECT_EQ(buffer(), before);
  // The band is over: the next click picks again.
  ClickAt(Px(10, 10));
  const Events taken = Take();
  ASSERT_FALSE(taken.empty());
  EXPECT_EQ(taken.back(), "Click");
}

TEST_F(Input, RightReleaseDuringARubberBandActsAsEsc) {
  canvas->StartDynamicBox();
  ClickAt(Px(50, 50));
  Move(Px(80, 90));
  Take();
  Press(Px(80, 90), Qt::RightButton);
  Release(Px(80, 90), Qt::RightButton);
  EXPECT_EQ(Take(), Events({"MouseDown:2", "KeyPress:27"}));
  // The band ended: a left click is a plain click, not a point.
  ClickAt(Px(10, 10));
  EXPECT_EQ(Take(), Events({"FixDynamicPos", "MouseMove", "MouseDown:1", "MouseUp:1", "Click"}));
}

TEST_F(Input, ShiftAlignsTheRubberLineToTheShiftAngle) {
  canvas->AllowShiftAlign(true);
  canvas->ShiftAlignAngle(45);
  canvas->StartDynamicLine(false, 100, 100);
  Move(Px(150, 101.5), Qt::ShiftModifier);
  EXPECT_NEAR(input.lastY, 100, 1e-3);
  EXPECT_NEAR(input.lastX, 150.02, 0.01);
  // Without Shift the cursor stays where it is.
  Move(Px(150, 101.5));
  EXPECT_NEAR(input.lastY, 101.5, 1e-3);
}

// A point taken where a snap is shown is the snap's own; one that Shift-alignment moved off
// the snap is the pointer's, on the aligned direction, as it moves and as it is taken.
TEST_F(Input, AnAlignedPointThatLeftTheSnapIsThePointers) {
  canvas->EnableSnaps(true);
  canvas->AllowShiftAlign(true);
  canvas->ShiftAlignAngle(45);
  canvas->AddSnap(0, 1, 150.3, 101.7, snapEnd, "End");
  canvas->StartDynamicLine(false, 100, 100);
  Move(Px(150.3, 101.7));
  ASSERT_TRUE(input.lastSnap);
  EXPECT_EQ(input.lastX, 150.3);
  EXPECT_EQ(input.lastY, 101.7);
  Move(Px(150.3, 101.7), Qt::ShiftModifier);
  ASSERT_TRUE(input.lastSnap);
  EXPECT_NEAR(input.lastY, 100, 1e-3);
  EXPECT_NEAR(input.lastX, 150.33, 0.01);
  Take();
  ClickAt(Px(150.3, 101.7), Qt::LeftButton, Qt::ShiftModifier);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int taken = 0;
  for (const std::string& e : Take())
    taken += std::sscanf(e.c_str(), "DrawnDynamic2P:%lf,%lf,%lf,%lf", &x1, &y1, &x2, &y2) == 4;
  ASSERT_EQ(taken, 1);
  EXPECT_NEAR(y2, 100, 1e-3);
  EXPECT_NEAR(x2, 150.33, 0.01);
}

TEST_F(Input, SnapsToTheGridAndToRegisteredPoints) {
  canvas->EnableSnaps(true);
  canvas->SnapToGrid(true);
  canvas->SnapSpaceX(50);
  canvas->SnapSpaceY(50);
  // Halves go to the even multiple.
  Move(Px(74.5, 25));
  EXPECT_DOUBLE_EQ(input.lastX, 50);
  EXPECT_DOUBLE_EQ(input.lastY, 0);
  ASSERT_TRUE(input.lastSnap);
  EXPECT_EQ(input.lastSnap->strCaption, "Grid");
  EXPECT_EQ(input.lastPx, 100);

  // A registered end point within 1.5 snap sizes (7.5 px = 3.75 units) wins over the grid.
  AddLine(3, 7, 0, 120, 120, 180, 120);
  canvas->AddSnap(3, 1, 120, 120, snapEnd, "End", true);
  canvas->AddSnap(3, 2, 180, 120, snapEnd, "End", true);
  Move(Px(123, 122));
  EXPECT_DOUBLE_EQ(input.lastX, 120);
  EXPECT_DOUBLE_EQ(input.lastY, 120);
  EXPECT_EQ(input.lastSnap->strCaption, "End");
  EXPECT_EQ(input.lastSnap->lngColour, canvas->SnapColour());
  // Farther than 1.5 snap sizes: the grid again.
  Move(Px(124, 124));
  EXPECT_EQ(input.lastSnap->strCaption, "Grid");
  // The general group is searched with no entity near: the origin.
  canvas->SnapToGrid(false);
  canvas->AddSnap(0, 1, 0, 0, snapEnd, "Origin");
  Move(Px(2, 2));
  ASSERT_TRUE(input.lastSnap);
  EXPECT_EQ(input.lastSnap->strCaption, "Origin");
  Move(Px(200, 200));
  EXPECT_FALSE(input.lastSnap);
  EXPECT_TRUE(messages().empty());
}

TEST_F(Input, ASnapShownTwiceLeavesTheBufferAsItWas) {
  canvas->EnableSnaps(true);
  canvas->AddSnap(0, 1, 100, 100, snapEnd, "End");
  Move(Px(50, 50));
  const QImage before = buffer();
  Move(Px(101, 101));
  EXPECT_NE(buffer(), before);
  Move(Px(50, 50));
  EXPECT_EQ(buffer(), before);
}

TEST_F(Input, PickAddsTogglesAndReplacesByTheModifier) {
  AddLine(1, 7, 0, 50, 50, 150, 50);
  AddLine(2, 7, 0, 50, 100, 150, 100);
  canvas->Repaint();
  Take();
  // Nothing selected before and nothing hit: no SelectionChanged, Click with none.
  ClickAt(Px(100, 200));
  const Events taken = Take();
  ASSERT_FALSE(taken.empty());
  EXPECT_EQ(taken.back(), "Click");
  EXPECT_TRUE(input.selections.empty());

  ClickAt(Px(100, 50));
  EXPECT_EQ(Selection(), std::vector<std::int32_t>{1});
  EXPECT_EQ(input.clicked, std::vector<std::int32_t>{1});
  ClickAt(Px(100, 100), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), (std::vector<std::int32_t>{1, 2}));
  ClickAt(Px(100, 50), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(Selection(), std::vector<std::int32_t>{2});
  // Shift and Ctrl together replace.
  ClickAt(Px(100, 50), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(Selection(), std::vector<std::int32_t>{1});
  ASSERT_FALSE(input.selections.empty());
  EXPECT_EQ(input.selections.back(), std::vector<std::int32_t>{1});
  // The selected line shows in the highlight colour.
  EXPECT_EQ(buffer().pixel(Px(100, 50)), qRgb(191, 191, 191));
  EXPECT_EQ(buffer().pixel(Px(100, 100)), 0xFF000000u);
  // A click on nothing without modifier empties the selection.
  ClickAt(Px(100, 200));
  EXPECT_TRUE(Selection().empty());
  ASSERT_FALSE(input.selections.empty());
  EXPECT_TRUE(input.selections.back().empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(Input, WindowSelectsInsideAndCrossingSelectsAcross) {
  AddLine(1, 7, 0, 50, 50, 100, 50);   // wholly inside the box below
  AddLine(2, 7, 0, 80, 80, 200, 80);   // crosses it
  AddLine(3, 7, 0, 300, 50, 350, 50);  // outside
  canvas->Repaint();
  Take();
  Drag(Px(40, 100), Px(120, 30));  // to the right: window
  EXPECT_EQ(Selection(), std::vector<std::int32_t>{1});
  Events got = Take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "Click"), 0);
  ASSERT_FALSE(input.selections.empty());
  EXPECT_EQ(input.selections.back(), std::vector<std::int32_t>{1});
  Drag(Px(120, 30), Px(40, 100));  // to the left: crossing
  std::vector<std::int32_t> sel = Selection();
  std::sort(sel.begin(), sel.end());
  EXPECT_EQ(sel, (std::vector<std::int32_t>{1, 2}));
  // A drag shorter than 10 pixels is a pick at the last move.
  Drag(Px(325, 50), Px(328, 50));
  EXPECT_EQ(Selection(), std::vector<std::int32_t>{3});
  // Non-selectable ids never enter a box result.
  canvas->SetNonSelectableEntities(std::vector<double>{2});
  Drag(Px(120, 30), Px(40, 100));
  EXPECT_EQ(Selection(), std::vector<std::int32_t>{1});
  EXPECT_TRUE(messages().empty());
}

TEST_F(Input, TheBoxOutlineIsRubbedOutWhenTheBoxEnds) {
  canvas->Repaint();
  const QImage before = buffer();
  Move(Px(40, 100));
  Press(Px(40, 100));
  Move(Px(60, 90), Qt::NoModifier, Qt::LeftButton);
  EXPECT_NE(buffer(), before);
  Move(Px(120, 30), Qt::NoModifier, Qt::LeftButton);
  Release(Px(120, 30));
  EXPECT_EQ(buffer(), before);
}

TEST_F(Input, EscRemovesTheZoomWindowOutlineAndKeepsTheView) {
  canvas->Repaint();
  const auto zoom = view().zoom;
  canvas->StartZoomWindow();
  const QImage before = buffer();
  ClickAt(Px(50, 50));
  Move(Px(150, 120));
  EXPECT_NE(buffer(), before);
  Key(Qt::Key_Escape, QString(QChar(27)));
  EXPECT_EQ(buffer(), before);
  EXPECT_EQ(view().zoom.left, zoom.left);
  EXPECT_EQ(view().zoom.right, zoom.right);
  Take();
  ClickAt(Px(10, 10));
  const Events taken = Take();
  ASSERT_FALSE(taken.empty());
  EXPECT_EQ(taken.back(), "Click");
}

TEST_F(Input, TwoZoomWindowClicksZoomDuringARubberBandWithoutTakingAPoint) {
  canvas->StartDynamicLine();
  canvas->StartZoomWindow();
  ClickAt(Px(100, 50));
  ClickAt(Px(200, 150));
  EXPECT_NEAR(view().zoom.left, 100, 1);
  EXPECT_NEAR(view().zoom.top, 150, 1);
  Events got = Take();
  for (const auto& e : got) EXPECT_EQ(e.find("FirstPoint"), std::string::npos);
  // The band goes on: the next click is its first point.
  QPoint p(400, 300);
  ClickAt(p);
  got = Take();
  EXPECT_NE(std::find_if(got.begin(), got.end(), [](const std::string& e) { return e.rfind("FirstPoint", 0) == 0; }),
            got.end());
}

TEST_F(Input, MiddleDragPansWithTheCursorAndTheClickEndsThePan) {
  canvas->Repaint();
  const auto before = view().zoom;
  const std::size_t views = view().colPreviousViews.size();
  Move(Px(100, 100));
  Press(Px(100, 100), Qt::MiddleButton);
  Move(Px(120, 100), Qt::NoModifier, Qt::MiddleButton);
  Move(Px(140, 100), Qt::NoModifier, Qt::MiddleButton);
  Take();
  Release(Px(140, 100), Qt::MiddleButton);
  EXPECT_TRUE(Take().empty());  // no MouseUp for the end of a pan
  EXPECT_NEAR(view().zoom.left, before.left - 40, 1e-9);  // 80 pixels = 40 units
  EXPECT_EQ(view().colPreviousViews.size(), views + 2);
  Move(Px(140, 100));
  EXPECT_NEAR(input.lastX, 100, 0.5);  // the point stayed under the cursor
}
