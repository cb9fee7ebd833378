#include "bars/ctlPromptArea.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using bars::PromptLines;

// Takes the hidden lines too, so a comparison shows what scrolled out of view as well as what is
// on display.
std::vector<std::string> All(const PromptLines& p) {
  std::vector<std::string> out;
  for (int i = 0; i < PromptLines::kLines; ++i) out.push_back(p.Line(i));
  return out;
}

TEST(PromptLines, FillsDownwardThenScrollsIntoTheHiddenLines) {
  PromptLines p;
  for (const char* t : {"1", "2", "3", "4"}) p.AddLine(t);
  EXPECT_EQ(All(p), (std::vector<std::string>{"", "", "", "", "", "", "1", "2", "3", "4"}));
  p.NoLines(5);
  EXPECT_TRUE(p.Visible(6));
  EXPECT_FALSE(p.Visible(4));
  // Fourteen texts have now been added and ten fit, which leaves "5" to "14".
  for (int i = 5; i <= 14; ++i) p.AddLine(std::to_string(i));
  EXPECT_EQ(p.Line(0), "5");  // "1" .. "4" dropped off the top
  EXPECT_EQ(p.Line(9), "14");
}

TEST(PromptLines, EmptyTextsAndAppendsFollowTheLastUsedLine) {
  PromptLines p;
  p.AddLine("");
  p.AddLine("a");
  EXPECT_EQ(p.Line(7), "a");
  p.AddLine("b");
  p.AddLine("c");
  p.AddLine("");  // scrolls, bottom line empty
  EXPECT_EQ(p.Line(8), "c");
  EXPECT_EQ(p.Line(9), "");
  // The bottom line is empty after the scroll, so "d" fills it and "c" stays at 8 instead of
  // moving up.
  p.AddLine("d");
  EXPECT_EQ(p.Line(9), "d");
  EXPECT_EQ(p.Line(8), "c");
  p.ApplendToLine(" **Cancel**");
  EXPECT_EQ(p.Line(9), "d **Cancel**");

  p.Clear();
  p.NoLines(10);
  EXPECT_EQ(All(p), std::vector<std::string>(10));
  p.NoLines(3);
  p.AddLine("Select Command or Item(s) to Modify ");
  p.ApplendToLine(" **Cancel**");
  // The append joins the last line with text, not the bottom one. Both parts bring their own
  // space, hence two in the result.
  EXPECT_EQ(p.Line(7), "Select Command or Item(s) to Modify  **Cancel**");
  EXPECT_EQ(p.Line(8), "");

  PromptLines q;
  // With no line used yet, an append goes to the first visible line: 7 of ten with three visible,
  // 0 with all ten.
  q.ApplendToLine("x");
  q.AddLine("y");
  EXPECT_EQ(q.Line(7), "x");
  EXPECT_EQ(q.Line(8), "y");
  PromptLines ten;
  ten.NoLines(10);
  ten.ApplendToLine("top");
  EXPECT_EQ(ten.Line(0), "top");
}

TEST(PromptLines, CountIsHeldToOneToTen) {
  PromptLines p;
  for (auto [given, held] : {std::pair<int16_t, int16_t>{0, 1}, {-4, 1}, {11, 10}, {7, 7}}) {
    p.NoLines(given);
    EXPECT_EQ(p.NoLines(), held);
  }
}

TEST(PromptArea, ShowsTheBottomLinesAndSizesItself) {
  ctlPromptArea area;
  area.show();
  // The height is 165 + 240 per visible line: 885 for three, 2565 for ten.
  EXPECT_EQ(area.Height(), 885);
  area.AddLine("Draw Line ");
  area.AddLine("Give Start Point : ");
  EXPECT_EQ(area.Label(7)->text(), "Draw Line ");
  EXPECT_TRUE(area.Label(7)->isVisible());
  EXPECT_FALSE(area.Label(6)->isVisible());
  EXPECT_EQ(area.Label(7)->y(), forms::TwipsToPixels(120));
  EXPECT_EQ(area.Label(8)->y(), forms::TwipsToPixels(360));
  area.NoLines(10);
  EXPECT_EQ(area.Height(), 2565);
  EXPECT_TRUE(area.Label(0)->isVisible());

  forms::PropertyBag bag;
  area.WriteProperties(bag);
  EXPECT_EQ(bag.ReadInteger("NoLines", 3), 10);
  ctlPromptArea other;
  // Replaces the stored 10 with a count out of range, to show that reading holds it to ten as the
  // setter does.
  bag.WriteProperty("NoLines", int16_t{40}, int16_t{3});
  other.ReadProperties(bag);
  EXPECT_EQ(other.NoLines(), 10);
}

// Whatever went before, each label shows its line at its line's place, sized to its text.
void ExpectLabelsFollowTheLines(const ctlPromptArea& area) {
  const int hidden = PromptLines::kLines - area.NoLines();
  for (int i = 0; i < PromptLines::kLines; ++i) {
    SCOPED_TRACE(i);
    const QLabel* label = area.Label(i);
    EXPECT_EQ(label->text().toStdString(), area.Lines().Line(i));
    EXPECT_EQ(label->size(), QSize(label->sizeHint().width(), forms::TwipsToPixels(195)));
    EXPECT_EQ(label->pos(), QPoint(forms::TwipsToPixels(120), forms::TwipsToPixels(120 + 240 * (i - hidden))));
    EXPECT_EQ(label->isVisible(), area.Lines().Visible(i));
  }
}

TEST(PromptArea, LabelsFollowTheLinesThroughScrollsAppendsAndCounts) {
  ctlPromptArea area;
  area.show();
  struct Step {
    char what;  // a: add, p: append, n: count, c: clear
    const char* text;
    int16_t count;
  };
  // The order matters: the steps fill the area, append, scroll, add an empty line and refill it,
  // shrink and widen the count around a Clear, and put a long text between short ones so that
  // label widths must change both ways.
  const Step steps[] = {
      {'a', "Draw Line ", 0},          {'a', "Give Start Point : ", 0}, {'a', "Give Next Point : ", 0},
      {'p', " **Cancel**", 0},         {'a', "Command: ", 0},           {'n', "", 5},
      {'a', "", 0},                    {'a', "Command: ", 0},           {'p', " **Cancel**", 0},
      {'a', "Command: ", 0},           {'n', "", 2},                    {'a', "Draw Line ", 0},
      {'a', "a much longer line of prompt text than the others", 0},    {'c', "", 0},
      {'a', "Command: ", 0},           {'n', "", 10},                   {'a', "Draw Circle ", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(1, s.what) + s.text);
    if (s.what == 'a') area.AddLine(s.text);
    if (s.what == 'p') area.ApplendToLine(s.text);
    if (s.what == 'n') area.NoLines(s.count);
    if (s.what == 'c') area.Clear();
    ExpectLabelsFollowTheLines(area);
  }
  // Long and short texts take turns, so every scroll hands a label a text of another width than it
  // had.
  for (int i = 0; i < 25; ++i) area.AddLine(i % 2 ? "Command: " : "Give Next Point : " + std::to_string(i));
  ExpectLabelsFollowTheLines(area);
}

}  // namespace
