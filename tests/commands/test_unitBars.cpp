// Text and dimensions in every display unit through the real main window, the unit chosen in
// Settings > Units at the precision the dialog proposes, at 1/4" in the fractional units and
// at the coarsest it offers: the bars' own sizes (3.5 mm in metres, 1/8" at 1/4") place a text
// by one click and a linear dimension by three with no box; a small height typed finer than
// the display precision is shown, stored and given back by the saved drawing alike; a height
// typed as 0 is refused with one box and nothing is placed.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "bars/ctlDimBarFull.h"
#include "bars/ctlTextBar.h"
#include "commands/modDrawingCommands.h"
#include "kernel/units.h"
#include "model/entityTypes.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

// The sizes a new drawing gives the bars, in millimetres, by unit family.
struct FamilySizes {
  double text, dimText, gap, termLen, lineOff, lineExt;
};
constexpr FamilySizes kMetricSizes{3.5, 3.5, 2, 3, 3, 3};
constexpr FamilySizes kImperialSizes{3.175, 3.175, 2.38125, 3.175, 3.175, 3.175};  // 1/8", 3/32"

struct UnitRow {
  int32_t unit;
  const char* name;
  std::vector<int> precisions;  // list indexes of the units dialog; -1: the one it proposes
  const char* small;            // a height typed finer than the proposed precision
  double smallMm;
};

const UnitRow kUnitRows[] = {
    {0, "Millimetres", {-1, 0}, "0.035", 0.035},
    {1, "Centimetres", {-1, 0}, "0.0035", 0.035},
    {2, "Metres", {-1, 0}, "0.0035", 3.5},
    {3, "Decimal Inches", {-1, 0}, "0.0625\"", 1.5875},
    {4, "Fractional Inches", {-1, 2, 0}, "1/16\"", 1.5875},
    {5, "Decimal Feet / Inches", {-1, 0}, "0.0625\"", 1.5875},
    {6, "Fractional Feet / Inches", {-1, 2, 0}, "1/16\"", 1.5875},
};

constexpr const char* kZeroHeight = "Input Error: Invalid Height Entered";

class UnitBars : public ModifyWindow {
 protected:
  void SetUp() override {
    ModifyWindow::SetUp();
    unit_ = modMisc::DrawingUnit;
    linear_ = modMisc::MinLinearPrecision;
    roundLin_ = modMisc::CursorRoundingLin;
  }
  void TearDown() override {
    modMisc::DrawingUnit = unit_;
    modMisc::MinLinearPrecision = linear_;
    modMisc::CursorRoundingLin = roundLin_;
    ModifyWindow::TearDown();
  }

  // A new drawing, then Settings > Units: the unit chosen, the precision left as the dialog
  // proposes it or chosen, OK.
  static void NewDrawingIn(const UnitRow& row, int precision) {
    NewDrawingHere();
    ChooseUnits(row.unit, precision);
    ASSERT_EQ(row.unit, modMisc::DrawingUnit);
    testsupport::ClearMessages();
  }
  static std::string Trace(const UnitRow& row, int precision) {
    return std::string(row.name) + (precision < 0 ? " at the proposed precision" : " at list index " + std::to_string(precision));
  }
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const dialogs::Message& m : testsupport::Messages()) out.push_back(m.title + ": " + m.prompt);
    return out;
  }
  static QLineEdit* TextHeightBox() { return W().ctlTextBar->Children().txtHeight; }
  static QLineEdit* DimHeightBox() { return W().ctlDimBar->Children().txtHeight; }

  // Draw > Text with GATE; the height typed into the text bar first when one is given.
  static void StartText(const char* height = nullptr) {
    TypeTextInNextDialog("GATE");
    Button("Text");
    if (height) TypeAndEnter(TextHeightBox(), height);
  }
  static void StartLinearDimension(const char* height = nullptr) {
    Button("Linear Dimension");
    if (height) TypeAndEnter(DimHeightBox(), height);
  }
  static void PlaceText() { Click(40, 30); }
  static void PlaceLinearDimension() {
    Click(10, 10);
    Click(110, 10);
    Click(60, 30);
  }
  // The one entity of this type.
  static EntityRef Only(int32_t type) {
    EntityRef found;
    int n = 0;
    for (const EntityRef& e : Entities())
      if (e->intEntityType == type) found = e, ++n;
    return n == 1 ? found : EntityRef();
  }

 private:
  int32_t unit_ = 0;
  int16_t linear_ = 2;
  double roundLin_ = 1;
};

TEST_F(UnitBars, TheBarsOwnSizesPlaceTextAndDimensionWithoutABox) {
  for (const UnitRow& row : kUnitRows)
    for (int precision : row.precisions) {
      SCOPED_TRACE(Trace(row, precision));
      NewDrawingIn(row, precision);
      const FamilySizes& want = row.unit <= 2 ? kMetricSizes : kImperialSizes;

      StartText();
      PlaceText();
      EXPECT_EQ(std::vector<std::string>{}, Shown()) << "text";
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
      if (const EntityRef text = Only(entText)) EXPECT_DOUBLE_EQ(want.text, text->dblHeight);
      else ADD_FAILURE() << "no text placed";

      StartLinearDimension();
      PlaceLinearDimension();
      EXPECT_EQ(std::vector<std::string>{}, Shown()) << "dimension";
      const EntityRef dim = Only(entLinearDim);
      if (!dim) {
        ADD_FAILURE() << "no dimension placed";
        Key(Qt::Key_Escape);
        continue;
      }
      ExpectPoints(*dim, {10, 10, 110, 10, 60, 30});
      EXPECT_DOUBLE_EQ(want.dimText, dim->dblHeight);
      EXPECT_DOUBLE_EQ(want.gap, dim->dblDimTextOff);
      EXPECT_DOUBLE_EQ(want.termLen, dim->dblDimTermLen);
      EXPECT_DOUBLE_EQ(want.lineOff, dim->dblDimOff);
      EXPECT_DOUBLE_EQ(want.lineExt, dim->dblDimExt);
      Key(Qt::Key_Escape);
    }
}

// The typed height is taken as typed: the bar shows it, the text and the dimension store it
// (never 0), and the saved drawing reopened gives the bars the same text and value.
TEST_F(UnitBars, ASmallTypedHeightIsShownStoredAndReopenedAlike) {
  const std::string path = Path("units.klv");
  for (const UnitRow& row : kUnitRows)
    for (int precision : row.precisions) {
      SCOPED_TRACE(Trace(row, precision));
      NewDrawingIn(row, precision);

      StartText(row.small);
      const std::string textShown = TextHeightBox()->text().toStdString();
      PlaceText();
      StartLinearDimension(row.small);
      const std::string dimShown = DimHeightBox()->text().toStdString();
      PlaceLinearDimension();
      Key(Qt::Key_Escape);
      EXPECT_EQ(std::vector<std::string>{}, Shown());
      const EntityRef text = Only(entText), dim = Only(entLinearDim);
      if (!text || !dim) {
        ADD_FAILURE() << "not placed";
        continue;
      }
      for (double height : {text->dblHeight, dim->dblHeight}) {
        EXPECT_NEAR(row.smallMm, height, row.smallMm * 1e-12);
        EXPECT_NE(0, height);
      }
      // What the bars show reads back as what was stored.
      EXPECT_DOUBLE_EQ(text->dblHeight, modMisc::ParseDisplayUnitLinear(textShown, false)) << textShown;
      EXPECT_DOUBLE_EQ(dim->dblHeight, modMisc::ParseDisplayUnitLinear(dimShown, false)) << dimShown;
      const double textHeight = text->dblHeight, dimHeight = dim->dblHeight;

      Doc().Filename(path);
      EXPECT_TRUE(Doc().SaveJob());
      NewDrawingHere();
      modDrawing::OpenNamedDrawing(path, false);
      EXPECT_EQ(row.unit, modMisc::DrawingUnit);
      EXPECT_EQ(textShown, TextHeightBox()->text().toStdString());
      EXPECT_EQ(dimShown, DimHeightBox()->text().toStdString());
      EXPECT_DOUBLE_EQ(textHeight, W().ctlTextBar->TextHeight());
      EXPECT_DOUBLE_EQ(dimHeight, W().ctlDimBar->TextHeight());
      const EntityRef textBack = Only(entText), dimBack = Only(entLinearDim);
      if (!textBack || !dimBack) {
        ADD_FAILURE() << "not read back";
        continue;
      }
      EXPECT_DOUBLE_EQ(textHeight, textBack->dblHeight);
      EXPECT_DOUBLE_EQ(dimHeight, dimBack->dblHeight);

      // Placed again from the reopened bars: the same heights.
      StartText();
      PlaceText();
      StartLinearDimension();
      PlaceLinearDimension();
      Key(Qt::Key_Escape);
      EXPECT_EQ(std::vector<std::string>{}, Shown());
      std::vector<double> heights;
      for (const EntityRef& e : Entities()) heights.push_back(e->dblHeight);
      EXPECT_EQ((std::vector<double>{textHeight, dimHeight, textHeight, dimHeight}), heights);
    }
}

// A height typed as 0 is refused with one box at Enter and one at each click that would take
// it; nothing is placed and the command waits for its point.
TEST_F(UnitBars, AHeightTypedAsZeroGivesOneBoxAndPlacesNothing) {
  for (const UnitRow& row : kUnitRows) {
    SCOPED_TRACE(row.name);
    NewDrawingIn(row, -1);
    StartText("0");
    EXPECT_EQ(std::vector<std::string>{kZeroHeight}, Shown()) << "text, Enter";
    testsupport::ClearMessages();
    PlaceText();
    EXPECT_EQ(std::vector<std::string>{kZeroHeight}, Shown()) << "text, click";
    EXPECT_EQ(modDrawing::cmdText, engine.lngCommand);
    Key(Qt::Key_Escape);

    testsupport::ClearMessages();
    StartLinearDimension("0");
    EXPECT_EQ(std::vector<std::string>{kZeroHeight}, Shown()) << "dimension, Enter";
    testsupport::ClearMessages();
    Click(10, 10);
    EXPECT_EQ(std::vector<std::string>{kZeroHeight}, Shown()) << "dimension, click";
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Entities().empty());
  }
}

}  // namespace
}  // namespace commandstest
