// Entities drawing onto the output targets: the calls DrawMePrinting makes for each type,
// and DrawMeClipboardWMF making the same ones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/clsDrgEntity.h"
#include "model/modDrawing.h"
#include "platform/Error.h"
#include "tests/model/entityFixture.h"
#include "tests/support/RecordingTarget.h"
#include "tests/support/messages.h"

namespace {

using testsupport::RecordingFinalTarget;

// Takes up to ten numbers for P1 to P5 in x, y order; missing ones stay at their defaults. The
// extents -1, 2, -3, 4 are easy to spot as the last four numbers of the calls expected below.
EntityRef Make(int32_t type, std::vector<double> pts) {
  auto e = std::make_shared<clsDrgEntity>();
  e->intEntityType = type;
  double* p[10] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y, &e->dblP3X,
                   &e->dblP3Y, &e->dblP4X, &e->dblP4Y, &e->dblP5X, &e->dblP5Y};
  for (size_t i = 0; i < pts.size(); ++i) *p[i] = pts[i];
  e->intColour = 3;
  e->intLineStyle = 2;
  e->lngDrawnID = 42;
  e->dblLeftExtent = -1, e->dblRightExtent = 2, e->dblBottomExtent = -3, e->dblTopExtent = 4;
  return e;
}

// Draws onto a fresh recorder, so the texts returned come from this one drawing.
std::vector<std::string> Printed(clsDrgEntity& e, double xOff = 0, double yOff = 0, double scale = 1) {
  RecordingFinalTarget t;
  e.DrawMePrinting(t, xOff, yOff, scale);
  return t.texts();
}

class OutputDrawTest : public modeltest::ModelTest {
 protected:
  // Clears the messages after the base class has set up, so that a test counts only those from its
  // own drawing.
  void SetUp() override {
    ModelTest::SetUp();
    testsupport::ClearMessages();
  }
};

// The calls are compared as text, name and arguments together, so their order and number matter
// too.
struct Case {
  const char* name;
  int32_t type;
  std::vector<double> pts;
  std::vector<std::string> calls;
};

TEST_F(OutputDrawTest, EachTypeMakesItsCallsOnLayerZeroWithTheEntitysExtents) {
  // The first number is 1 although the entities carry id 42. The arc goes out with its end at (3,
  // 3), which is not on its circle of radius 10: printing does not correct it. Circles use their
  // one point as both start and end, and a type that draws nothing expects an empty list.
  const std::vector<Case> cases = {
      {"line", entLine, {5, 5, 15, 5}, {"DrawLine(1, 3, 2, 0, 5, 5, 15, 5, -1, 2, -3, 4)"}},
      {"arc as stored", entArc, {0, 0, 10, 0, 3, 3}, {"DrawArc(1, 3, 2, 0, 0, 0, 10, 0, 3, 3, -1, 2, -3, 4)"}},
      {"circle: start and end the same", entCircle, {1, 1, 4, 1},
       {"DrawArc(1, 3, 2, 0, 1, 1, 4, 1, 4, 1, -1, 2, -3, 4)"}},
      {"rectangle from its upper right corner", entRectangle, {10, 8, 2, 1},
       {"DrawLine(1, 3, 2, 0, 10, 8, 2, 8, -1, 2, -3, 4)", "DrawLine(1, 3, 2, 0, 2, 8, 2, 1, -1, 2, -3, 4)",
        "DrawLine(1, 3, 2, 0, 2, 1, 10, 1, -1, 2, -3, 4)", "DrawLine(1, 3, 2, 0, 10, 1, 10, 8, -1, 2, -3, 4)"}},
      {"ellipse", entEllipse, {0, 0, 5, 0, 5, 0, 5, 0, 0, 2},
       {"DrawEllipse(1, 3, 2, 0, 0, 0, 5, 0, 5, 0, 5, 0, 0, 2, -1, 2, -3, 4)"}},
      {"type outside the table", 3006, {1, 2, 3, 4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = Make(c.type, c.pts);
    EXPECT_EQ(Printed(*e), c.calls);
    // The extents are handed to the target but must not be changed by it, or printing would alter
    // the entity.
    EXPECT_EQ(e->dblLeftExtent, -1);
    EXPECT_EQ(e->dblTopExtent, 4);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(OutputDrawTest, OffsetsAreAddedBeforeTheScale) {
  auto e = Make(entLine, {5, 5, 15, 5});
  // x = 5 becomes (5 + 10) * 2 = 30 and x = 15 becomes 50; y has no offset and is only doubled,
  // from 5 to 10. Scaling first would give 20 and 40 for x.
  EXPECT_EQ(Printed(*e, 10, 0, 2), std::vector<std::string>{"DrawLine(1, 3, 2, 0, 30, 10, 50, 10, -1, 2, -3, 4)"});
}

TEST_F(OutputDrawTest, PictureGoesFromItsLowerLeftCornerWithPositiveSides) {
  // The corners are given the wrong way round, upper right first, so that plain subtraction would
  // give negative sides.
  auto e = Make(entImage, {10, 20, 4, 5});
  e->strFilename = "/pictures/plan.bmp";
  RecordingFinalTarget t;
  e->DrawMePrinting(t, 0, 0, 2);
  ASSERT_EQ(t.calls().size(), 1u);
  EXPECT_EQ(t.calls()[0].name, "DrawImage");
  // The lower left corner (4, 5) doubled is (8, 10); the sides of 6 and 15 become 12 and 30.
  EXPECT_EQ(t.calls()[0].numbers, (std::vector<double>{1, 0, 8, 10, 12, 30}));
  EXPECT_EQ(t.calls()[0].strings, std::vector<std::string>{"/pictures/plan.bmp"});
}

TEST_F(OutputDrawTest, TextLinesSplitAtCarriageReturnLineFeedOnly) {
  auto e = Make(entText, {10, 20});
  // Holds one full line break and one lone line feed; the second must stay inside its string, so
  // two calls are expected, not three.
  e->strText = "one\r\ntwo\nstill two";
  e->dblHeight = 2;
  e->dblWidthFactor = 0.5;
  e->blnBold = true;
  e->intHorJust = 1, e->intVerJust = 2;
  RecordingFinalTarget t;
  e->DrawMePrinting(t, 0, 0, 2);
  ASSERT_EQ(t.calls().size(), 2u);
  // Make sets no font, yet the entity holds Arial once it has been drawn.
  EXPECT_EQ(e->strFont, "Arial");
  const auto& second = t.calls()[1];
  EXPECT_EQ(second.strings, (std::vector<std::string>{"Arial", "two\nstill two"}));
  // The second line stands 1.5 x height x scale straight below the first.
  EXPECT_NEAR(second.numbers[3], 20, 1e-9);
  EXPECT_NEAR(second.numbers[4], 40 - 6, 1e-9);
  // Height 2 times scale 2 gives 4, and the width factor of 0.5 then makes the width 2.
  EXPECT_EQ(second.numbers[5], 4);    // size
  EXPECT_EQ(second.numbers[6], 700);  // bold
  EXPECT_EQ(second.numbers[8], 2);    // width = size x width factor
}

TEST_F(OutputDrawTest, EmptyTextDrawsNothingAndKeepsAnEmptyFont) {
  auto e = Make(entText, {1, 1});
  e->strText = "";
  e->strFont = "";
  EXPECT_TRUE(Printed(*e).empty());
  // With no line to draw the font is not filled in either, so printing an empty text leaves the
  // entity as it was.
  EXPECT_EQ(e->strFont, "");
}

TEST_F(OutputDrawTest, DimensionsAndArrowsGoToTheirMembers) {
  auto lin = Make(entLinearDim, {0, 0, 10, 0, 5, 5});
  lin->blnUseRound = false;
  // A stored rounding of 0.5 with the flag off: the 0 expected below can only come from the flag.
  lin->dblDimRound = 0.5;
  lin->intDimTextCol = 4;
  lin->strFont = "Arial";
  RecordingFinalTarget t;
  lin->DrawMePrinting(t, 0, 0, 1);
  ASSERT_EQ(t.names(), std::vector<std::string>{"DrawLinearDimension"});
  EXPECT_EQ(t.calls()[0].numbers[0], 1);   // id 1 for a linear dimension
  EXPECT_EQ(t.calls()[0].numbers[18], 0);  // rounding off: 0

  auto arrow = Make(entDoubleArrow, {0, 0, 10, 0});
  t.clear();
  arrow->DrawMePrinting(t, 0, 0, 1);
  ASSERT_EQ(t.calls().size(), 1u);
  const auto& a = t.calls()[0];
  EXPECT_EQ(a.numbers[0], 42);  // arrows pass their own id
  EXPECT_EQ(a.numbers[8], -1);  // aligned
  EXPECT_EQ(a.numbers[16], 7);  // text pen 7
  EXPECT_EQ(a.strings, (std::vector<std::string>{"Arial", "", "", ""}));
  // The three flags are counted from the back, where the last four numbers are the extents: the
  // flags stand just before them.
  const size_t n = a.numbers.size();
  EXPECT_EQ(a.numbers[n - 7], 1);  // first arrow
  EXPECT_EQ(a.numbers[n - 6], 1);  // second arrow on a double arrow
  EXPECT_EQ(a.numbers[n - 5], 0);  // no text

  // The radius is 10 but the third point is only 3 from the centre. Drawing on the canvas would
  // move it out to the arc; printing passes it as it is.
  auto radial = Make(entRadialDim, {0, 0, 10, 0, 0, 3, 7, 7});
  t.clear();
  radial->DrawMePrinting(t, 0, 0, 1);
  ASSERT_EQ(t.names(), std::vector<std::string>{"DrawRadialDimension"});
  EXPECT_EQ(t.calls()[0].numbers[0], 42);
  EXPECT_EQ(t.calls()[0].numbers[6], 0);  // the end as stored, not moved onto the circle
  EXPECT_EQ(t.calls()[0].numbers[7], 3);
}

TEST_F(OutputDrawTest, SymbolsAddTheirInsertionPointsAndScaleOnce) {
  auto inner = Make(entSymbol, {1, 2});
  inner->colSubEntities.Add(Make(entLine, {0, 0, 1, 0}));
  auto outer = Make(entSymbol, {10, 20});
  outer->colSubEntities.Add(inner);
  // Both insertion points add up before the single scaling: x = (10 + 1 + 0) * 2 = 22 and y = (20
  // + 2) * 2 = 44. Scaling at each level would enlarge the inner part twice.
  EXPECT_EQ(Printed(*outer, 0, 0, 2), std::vector<std::string>{"DrawLine(1, 3, 2, 0, 22, 44, 24, 44, -1, 2, -3, 4)"});
  EXPECT_EQ(inner->colSubEntities.Item(1)->lngDrawnID, 42);  // members keep their ids
}

TEST_F(OutputDrawTest, AFailingMemberIsReportedAndTheSymbolGoesOn) {
  auto sym = Make(entSymbol, {0, 0});
  sym->colSubEntities.Add(Make(entLine, {0, 0, 1, 0}));
  sym->colSubEntities.Add(Make(entLine, {0, 0, 2, 0}));
  RecordingFinalTarget t;
  int calls = 0;
  // Raises on the first call alone, so the first line fails and the second can go through.
  t.onCall = [&](const auto&) {
    if (++calls == 1) platform::Raise(platform::ErrNo::Overflow);
  };
  sym->DrawMePrinting(t, 0, 0, 1);
  // The recorder notes a call before the hook raises, so the failed one counts as well. The second
  // shows that the symbol went on.
  EXPECT_EQ(t.calls().size(), 2u);
  // One message, from the failing line: the symbol does not report the same error again.
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "clsDrgEntity:DrawMePrinting: Overflow");
}

TEST_F(OutputDrawTest, TheTwinsMakeTheSameCallsAndDifferInTheirTrapText) {
  std::vector<EntityRef> all;
  for (int32_t type : {entArc, entCircle, entLine, entRectangle, entEllipse, entImage, entText, entLinearDim,
                       entRadialDim, entAngularDim, entLeaderArrow, entDoubleArrow, entDiameterDim})
    all.push_back(Make(type, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Positions 5 and 6 in the list of types are the picture and the text. Without its text the
  // latter would make no call and fail the check for an empty result below.
  all[5]->strFilename = "/pictures/plan.bmp";
  all[6]->strText = "a\r\nb";
  for (const EntityRef& e : all) {
    RecordingFinalTarget print, wmf;
    e->DrawMePrinting(print, 1, 2, 3);
    e->DrawMeClipboardWMF(wmf, 1, 2, 3);
    EXPECT_EQ(print.texts(), wmf.texts()) << e->intEntityType;
    // Two empty recordings would be equal, so each type must also have drawn something.
    EXPECT_FALSE(print.texts().empty());
  }
  auto bad = Make(entLine, {0, 0, 1, 0});
  RecordingFinalTarget t;
  // Raises on every call, but a line makes just one, hence the single message. It names
  // DrawMeClipboardWMF, where the printing twin names itself.
  t.onCall = [](const auto&) { platform::Raise(platform::ErrNo::DivisionByZero); };
  bad->DrawMeClipboardWMF(t, 0, 0, 1);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "clsDrgEntity:DrawMeClipboardWMF: Division by zero");
}

}  // namespace
