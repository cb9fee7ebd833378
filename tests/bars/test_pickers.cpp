/*
 * Plays mouse and key events at the colour, line style and terminator pickers and checks the
 * chosen index, the open or closed height and the Click calls that result. Positions and heights
 * are in twips, and At turns them into pixels for the events. A closed picker is 315 high and each
 * list row adds 250, so the row under y follows from (y - 315) / 250. Colour rows count from one,
 * style and terminator rows from zero.
 */
#include <QTest>
#include <QToolButton>
#include <vector>

#include <gtest/gtest.h>

#include "bars/ctlColourCombo.h"
#include "bars/ctlStyleCombo.h"
#include "platform/forms.h"

namespace {

// Counts the calls, so a test can tell a choice that raised Click from one that was ignored.
struct Clicks : PickerEvents {
  int count = 0;
  void Click() override { ++count; }
};

// Pixel at y twips from the control's top, x in the middle.
QPoint At(const QWidget* w, long yTwips) { return QPoint(w->width() / 2, forms::TwipsToPixels(yTwips)); }

struct ColourPicker : testing::Test {
  ctlColourCombo picker;
  Clicks clicks;
  void SetUp() override {
    picker.SetEvents(&clicks);
    // Fifteen rows make the open height 315 + 15 * 250 = 4065; the reds run from 10 to 150 and so
    // fit a byte.
    for (int k = 1; k <= 15; ++k) picker.AddItem(gdi::RGB(static_cast<gdi::BYTE>(k * 10), 0, 0));
    picker.show();
  }
};

TEST_F(ColourPicker, StartsAtSevenAndOpensToAllRows) {
  ctlColourCombo fresh;
  EXPECT_EQ(fresh.ListIndex(), 7);
  EXPECT_EQ(fresh.ListCount(), 0);
  EXPECT_EQ(picker.Height(), 315);
  QTest::mousePress(picker.Swatch(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(picker.Height(), 4065);
  // The release that ends the opening click lies on the swatch, so it must neither pick a row nor
  // close the list. The next press closes it.
  QTest::mouseRelease(picker.Swatch(), Qt::LeftButton, {}, QPoint(5, 5));  // above the list: nothing
  EXPECT_EQ(picker.Height(), 4065);
  EXPECT_EQ(clicks.count, 0);
  QTest::mousePress(picker.ArrowButton(), Qt::LeftButton);
  EXPECT_EQ(picker.Height(), 315);
}

TEST_F(ColourPicker, ARowPicksItsColourAndClosesTheList) {
  struct Case {
    long y;
    int16_t index;
  };
  // Both edges of a row are tried: 555 gives 240 / 250, still row 1, while 570 gives 255 / 250,
  // row 2. The repeated rows also show that picking the current colour again raises Click.
  for (Case c : {Case{315, 1}, Case{555, 1}, Case{570, 2}, Case{814 - 4, 2}, Case{3900, 15}}) {
    QTest::mouseClick(picker.Swatch(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(picker.IsOpen());
    const int before = clicks.count;
    QTest::mouseClick(&picker, Qt::LeftButton, {}, At(&picker, c.y));
    EXPECT_EQ(picker.ListIndex(), c.index) << c.y;
    EXPECT_EQ(clicks.count, before + 1);
    EXPECT_FALSE(picker.IsOpen());
  }
}

TEST_F(ColourPicker, ADragFromTheSwatchPicksButNeverBelowTheLastRow) {
  QTest::mousePress(picker.Swatch(), Qt::LeftButton, {}, QPoint(5, 5));
  // One press and release on the swatch, without a second click: 830 - 315 = 515 lies in the third
  // row.
  QTest::mouseRelease(picker.Swatch(), Qt::LeftButton, {}, At(&picker, 830));
  EXPECT_EQ(picker.ListIndex(), 3);
  QTest::mousePress(picker.Swatch(), Qt::LeftButton, {}, QPoint(5, 5));
  // This is 30 twips past the fifteenth row, so the index and the count stay as they were.
  QTest::mouseRelease(picker.Swatch(), Qt::LeftButton, {}, At(&picker, 315 + 250 * 15 + 30));
  EXPECT_EQ(picker.ListIndex(), 3);  // no sixteenth colour
  EXPECT_EQ(clicks.count, 1);
}

TEST_F(ColourPicker, CodeAssignmentsRaiseClickEvenUnchangedAndIgnoreIndexesWithoutAColour) {
  // The index starts at 7, so even the first of these assignments changes nothing, yet it counts.
  picker.ListIndex(7);
  picker.ListIndex(7);
  EXPECT_EQ(clicks.count, 2);
  for (int16_t bad : {int16_t{0}, int16_t{-1}, int16_t{16}}) picker.ListIndex(bad);
  EXPECT_EQ(picker.ListIndex(), 7);
  EXPECT_EQ(clicks.count, 2);
  picker.Clear();
  picker.AddItem(gdi::RGB(1, 2, 3));
  picker.ListIndex(2);  // beyond the new list
  // Clearing the colours leaves the index alone: it is still 7 with one colour in the list.
  EXPECT_EQ(picker.ListIndex(), 7);
}

// Click tells the user's pick from an assignment by code, also one made inside the Click of
// a pick.
TEST_F(ColourPicker, UserChoiceTellsAPickFromAnAssignment) {
  struct Origins : PickerEvents {
    ctlColourCombo* picker = nullptr;
    std::vector<bool> seen;
    void Click() override {
      seen.push_back(picker->UserChoice());
      // The assignment calls Click again before it returns. That inner call records false as the
      // third entry, and the size is then 3, so it doesn't recurse; back in the pick, the flag
      // must read true again.
      if (seen.size() == 2) {
        picker->ListIndex(9);
        seen.push_back(picker->UserChoice());
      }
    }
  } origins;
  origins.picker = &picker;
  picker.SetEvents(&origins);
  picker.ListIndex(3);
  QTest::mouseClick(picker.ArrowButton(), Qt::LeftButton);
  QTest::mouseClick(&picker, Qt::LeftButton, {}, At(&picker, 570));
  EXPECT_EQ((std::vector<bool>{false, true, false, true}), origins.seen);
  EXPECT_EQ(9, picker.ListIndex());
  EXPECT_FALSE(picker.UserChoice());
}

TEST_F(ColourPicker, EscClosesWithoutClickOtherKeysDoNothing) {
  QTest::mouseClick(picker.ArrowButton(), Qt::LeftButton);
  ASSERT_TRUE(picker.IsOpen());
  QTest::keyClick(picker.ArrowButton(), Qt::Key_Down);
  EXPECT_TRUE(picker.IsOpen());
  QTest::keyClick(picker.ArrowButton(), Qt::Key_Escape);
  EXPECT_FALSE(picker.IsOpen());
  // Closing a closed list must change neither the height nor the count.
  picker.CloseUp();
  EXPECT_EQ(picker.Height(), 315);
  EXPECT_EQ(clicks.count, 0);
}

TEST(StylePicker, RowsCountFromZeroAndTheListHasFiveOrThree) {
  ctlStyleCombo style;
  ctlTerminatorCombo term;
  Clicks clicks;
  style.SetEvents(&clicks);
  style.show();
  term.show();
  QTest::mouseClick(style.ArrowButton(), Qt::LeftButton);
  EXPECT_EQ(style.Height(), 1565);
  // 1320 - 315 = 1005, which is four full rows down, so index 4 is the fifth style.
  QTest::mouseClick(&style, Qt::LeftButton, {}, At(&style, 1320));
  EXPECT_EQ(style.ListIndex(), 4);
  QTest::mouseClick(term.Swatch(), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(term.Height(), 1065);
  QTest::mouseClick(&term, Qt::LeftButton, {}, At(&term, 320));
  EXPECT_EQ(term.ListIndex(), 0);

  style.ListIndex(5);
  term.ListIndex(3);
  EXPECT_EQ(style.ListIndex(), 4);
  EXPECT_EQ(term.ListIndex(), 0);
  style.ListIndex(4);
  // One Click from the mouse pick and one from assigning the unchanged 4; the refused 5 raised
  // none.
  EXPECT_EQ(clicks.count, 2);
}

TEST(StylePicker, PicturesHaveTheirSizesAndDashes) {
  auto styles = bars::LineStylePictures();
  ASSERT_EQ(styles.size(), 5u);
  for (const QImage& img : styles) EXPECT_EQ(img.size(), QSize(150, 15));
  // Samples row 7, the middle of a picture 15 pixels high, so a dash reads as true and a gap as
  // false.
  auto isOn = [](const QImage& img, int x) { return img.pixelColor(x, 7) == Qt::black; };
  EXPECT_TRUE(isOn(styles[0], 149));
  EXPECT_TRUE(isOn(styles[1], 22));
  EXPECT_FALSE(isOn(styles[1], 23));
  EXPECT_TRUE(isOn(styles[1], 25));
  EXPECT_FALSE(isOn(styles[2], 6));
  EXPECT_TRUE(isOn(styles[2], 12));
  EXPECT_EQ(styles[3].pixelColor(8, 8), QColor(192, 192, 192));
  EXPECT_TRUE(isOn(styles[4], 32));
  EXPECT_FALSE(isOn(styles[4], 37));
  auto terms = bars::TerminatorPictures();
  ASSERT_EQ(terms.size(), 3u);
  for (const QImage& img : terms) EXPECT_EQ(img.size(), QSize(73, 15));
  EXPECT_EQ(terms[0].pixelColor(21, 7), Qt::black);   // the arrowhead's base
  EXPECT_EQ(terms[1].pixelColor(42, 1), Qt::black);   // the tick's end
  EXPECT_EQ(terms[2].pixelColor(36, 2), Qt::black);   // the circle's top
}

}  // namespace
