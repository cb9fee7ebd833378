#include "bars/ctlDimBarFull.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>

#include <gtest/gtest.h>

#include "bars/entryWiring.h"
#include "kernel/modMisc.h"
#include "kernel/modText.h"
#include "tests/bars/barTests.h"

namespace {

using bartests::Messages;

struct DimBar : bartests::StyleBarTest<ctlDimBarFull> {
  void SetUp() override { Create(900, 2); }
};

TEST_F(DimBar, NewBarHoldsTheDefaults) {
  EXPECT_EQ(c->txtHeight->text(), "3.50");
  EXPECT_DOUBLE_EQ(bar->TextHeight(), 3.5);
  EXPECT_DOUBLE_EQ(bar->DimOffset(), 2);
  EXPECT_DOUBLE_EQ(bar->DimTermLen(), 3);
  EXPECT_TRUE(bar->DimLeader1());
  EXPECT_TRUE(bar->DimLeader2());
  EXPECT_FALSE(bar->UseDimRounding());
  EXPECT_FALSE(c->cmbPrecLin->isEnabled());
  EXPECT_DOUBLE_EQ(bar->DimRoundingLin(), 0.01);
  EXPECT_DOUBLE_EQ(bar->DimRoundingAng(), 0.1);
  EXPECT_EQ(bar->TextFont(), "Arial");
  EXPECT_EQ(bars::WidthTwips(c->txtPrefix), 1455);
}

TEST_F(DimBar, EnterChecksTheHeightAndTerminatorLength) {
  struct Case {
    QLineEdit* box;
    const char* text;
    int changes;
    const char* message;
  };
  for (Case k : {Case{c->txtHeight, "0", 0, "Input Error: Invalid Height Entered"}, Case{c->txtHeight, "-2", 1, nullptr},
                 Case{c->txtTermLen, "0", 0, "Input Error: Invalid Terminator Length Entered"},
                 Case{c->txtOffset, "0", 1, nullptr}, Case{c->txtPrefix, "", 1, nullptr}}) {
    Focus(k.box);
    k.box->setText(k.text);
    QTest::keyClick(k.box, Qt::Key_Return);
    EXPECT_EQ(changes.count, k.changes) << k.text;
    EXPECT_EQ(Messages(), k.message ? std::vector<std::string>{k.message} : std::vector<std::string>{});
    k.box->setText("1");
  }
}

// A typed length the box refuses is never read as the bar's value: the last one set stays.
TEST_F(DimBar, ARefusedLengthLeavesTheLastTakenValue) {
  struct Case {
    QLineEdit* box;
    const char* typed;
    double (ctlDimBarFull::*value)() const;
  };
  for (Case k : {Case{c->txtHeight, "1E-20", &ctlDimBarFull::TextHeight}, Case{c->txtTermLen, "1E-20", &ctlDimBarFull::DimTermLen},
                 Case{c->txtTermLen, "0", &ctlDimBarFull::DimTermLen}, Case{c->txtOffset, "inf", &ctlDimBarFull::DimOffset},
                 Case{c->txtLineExt, "--5", &ctlDimBarFull::DimLineExt}}) {
    bar->TextHeight(4);
    bar->DimTermLen(4);
    bar->DimOffset(4);
    bar->DimLineExt(4);
    TypeAndEnter(k.box, k.typed);
    EXPECT_DOUBLE_EQ((bar->*k.value)(), 4) << k.typed;
    k.box->setText("1");
  }
}

TEST_F(DimBar, ABadHeightKeepsTheFocusABadRoundingLetsItGo) {
  c->txtHeight->setFocus();
  c->txtHeight->setText("0");
  c->txtLineOff->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(c->txtHeight->hasFocus());
  c->txtHeight->setText("5");
  c->txtLineOff->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(c->txtLineOff->hasFocus());
  EXPECT_EQ(c->txtHeight->text(), "5.00");

  bar->UseDimRounding(true);
  Focus(c->cmbPrecLin);
  c->cmbPrecLin->setEditText("0");
  c->txtLineOff->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Input Error: Invalid Rounding Entered"});
  EXPECT_TRUE(c->txtLineOff->hasFocus());
  EXPECT_EQ(c->cmbPrecLin->currentText(), "0.00");
  EXPECT_EQ(changes.count, 0);
}

// A length the program wrote (a new drawing's sizes, a selected dimension's) reads back as
// written in every unit and precision, also one its box can only show as 0 (0.05 mm in
// 256ths of an inch); the click's check finds nothing in it; going through the boxes, leaving
// each, changes no length and shows no box.
TEST_F(DimBar, ALengthTheProgramWroteIsKeptAsItIsInEveryUnit) {
  struct Length {
    std::function<double(const ctlDimBarFull&)> get;
    std::function<void(ctlDimBarFull&, double)> set;
  };
  const Length lengths[] = {
      {[](const ctlDimBarFull& b) { return b.TextHeight(); }, [](ctlDimBarFull& b, double v) { b.TextHeight(v); }},
      {[](const ctlDimBarFull& b) { return b.DimOffset(); }, [](ctlDimBarFull& b, double v) { b.DimOffset(v); }},
      {[](const ctlDimBarFull& b) { return b.DimTermLen(); }, [](ctlDimBarFull& b, double v) { b.DimTermLen(v); }},
      {[](const ctlDimBarFull& b) { return b.DimLineOff(); }, [](ctlDimBarFull& b, double v) { b.DimLineOff(v); }},
      {[](const ctlDimBarFull& b) { return b.DimLineExt(); }, [](ctlDimBarFull& b, double v) { b.DimLineExt(v); }}};
  bartests::ForEachUnitAndLength([&](double mm) {
    for (const Length& l : lengths) l.set(*bar, mm);
    for (const Length& l : lengths) EXPECT_DOUBLE_EQ(mm, l.get(*bar));
    EXPECT_EQ(bars::EntryRefusal(bar), "");
    Focus(c->txtHeight);
    for (QWidget* next : {c->txtOffset, c->txtTermLen, c->txtLineOff, c->txtLineExt, c->txtPrefix}) {
      next->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(next->hasFocus());
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    for (const Length& l : lengths) EXPECT_DOUBLE_EQ(mm, l.get(*bar));
  });
  // Shown in the display form, ten decimals at most at every precision, and kept as written.
  modMisc::DrawingUnit = 3;
  modMisc::MinLinearPrecision = 0;
  bar->TextHeight(2.5);
  EXPECT_EQ(c->txtHeight->text().toStdString(), "0.0984251969\"");
  EXPECT_DOUBLE_EQ(2.5, bar->TextHeight());
  modMisc::DrawingUnit = 0;
  modMisc::MinLinearPrecision = 2;
}

TEST_F(DimBar, LinearStepFallsBackWhenItShowsAsZero) {
  bar->DimRoundingLin(0.5);
  EXPECT_DOUBLE_EQ(bar->DimRoundingLin(), 0.5);
  bar->DimRoundingLin(1e-12);
  EXPECT_DOUBLE_EQ(bar->DimRoundingLin(), 0.01);
  modMisc::DrawingUnit = 4;
  modMisc::MinLinearPrecision = 4;
  bar->DimRoundingLin(1e-9);
  EXPECT_DOUBLE_EQ(bar->DimRoundingLin(), 25.0 / 256);
  EXPECT_EQ(changes.keys.back(), "DimRoundingLin");
}

TEST_F(DimBar, RoundingListFollowsTheUnitFamily) {
  modMisc::DrawingUnit = 4;
  modMisc::MinLinearPrecision = 4;
  c->cmbPrecLin->setEditText("");
  bar->SetupLinearRounding();
  ASSERT_EQ(c->cmbPrecLin->count(), 9);
  EXPECT_EQ(c->cmbPrecLin->itemText(0), "1\"");
  EXPECT_EQ(c->cmbPrecLin->itemText(8), "1/256\"");
  EXPECT_DOUBLE_EQ(bar->DimRoundingLin(), 25.0 / 16);

  modMisc::DrawingUnit = 3;
  modMisc::MinLinearPrecision = 2;
  c->cmbPrecLin->setEditText("0");
  bar->SetupLinearRounding();
  EXPECT_EQ(c->cmbPrecLin->itemText(1), "0.1\"");
  EXPECT_DOUBLE_EQ(bar->DimRoundingLin(), 0.25);
  c->cmbPrecLin->setCurrentIndex(1);
  EXPECT_DOUBLE_EQ(bar->DimRoundingLin(), 2.5);  // 0.1 inch at 25 to the inch

  modMisc::DrawingUnit = 0;
  bar->SetupLinearRounding();
  EXPECT_EQ(c->cmbPrecLin->itemText(8), "0.00000001");
  EXPECT_DOUBLE_EQ(bar->DimRoundingLin(), 0.1);  // the text is read in the new unit
}

TEST_F(DimBar, CheckBoxesRaiseChangeAndRoundingEnablesTheLists) {
  bar->UseDimRounding(true);
  EXPECT_TRUE(c->cmbPrecAng->isEnabled());
  QTest::mouseClick(c->chkUseRound, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_FALSE(bar->UseDimRounding());
  EXPECT_FALSE(c->cmbPrecLin->isEnabled());
  EXPECT_EQ(changes.count, 2);
  bar->DimLeader1(false);
  QTest::mouseClick(c->chkLeader2, Qt::LeftButton);
  EXPECT_FALSE(bar->DimLeader2());
  EXPECT_EQ(changes.count, 4);
  bar->SetupForAngular();
  bar->SetupForLinear();
  EXPECT_TRUE(c->cmbPrecLin->isVisible());
  EXPECT_FALSE(c->cmbPrecAng->isVisible());
  EXPECT_EQ(c->cmbPrecLin->currentText(), "0.01");
}

TEST_F(DimBar, StoredSettingsRoundTripAndSkipDefaults) {
  forms::PropertyBag bag;
  bar->WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 0u);
  bar->TextHeight(5);
  bar->DimPrefix("R");
  bar->DimLeader2(false);
  bar->DimRoundingAng(0.01);
  bar->UseDimRounding(true);
  bar->TextFont("NoSuchFace");
  bar->WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 6u);
  EXPECT_EQ(bag.ReadInteger("DimLeader2", 1), 0);

  modMisc::DrawingUnit = 3;  // read back in inches
  ctlDimBarFull copy;
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.Children().txtHeight->text(), "0.1968503937\"");
  EXPECT_NEAR(copy.TextHeight(), 5, 1e-9);
  EXPECT_EQ(copy.DimPrefix(), "R");
  EXPECT_FALSE(copy.DimLeader2());
  EXPECT_DOUBLE_EQ(copy.DimRoundingAng(), 0.01);
  EXPECT_TRUE(copy.Children().cmbPrecAng->isEnabled());
  EXPECT_EQ(copy.TextFont(), "NoSuchFace");
  ASSERT_TRUE(modText::colFonts);
  EXPECT_EQ(copy.Children().cboFonts->count() - 1, bar->Children().cboFonts->count() - 1);
}

}  // namespace
