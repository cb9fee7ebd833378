#include "bars/ctlArrayBars.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "kernel/modMisc.h"
#include "tests/bars/barTests.h"

namespace {

using bartests::Messages;

TEST(ReadCount, WholeTextNumbersRoundToEven) {
  struct Case {
    const char* text;
    std::optional<int32_t> count;
  };
  for (Case c : {Case{"3", 3}, Case{"2.5", 2}, Case{"3.5", 4}, Case{"0.4", 0}, Case{"0.6", 1}, Case{" -2 ", -2},
                 Case{"abc", std::nullopt}, Case{"12abc", std::nullopt}, Case{"", std::nullopt},
                 Case{"1e12", std::nullopt}})
    EXPECT_EQ(bars::ReadCount(c.text), c.count) << c.text;
}

struct Bars : testing::Test {
  QWidget window;
  ctlRArray* rect = nullptr;
  ctlPArray* polar = nullptr;
  void SetUp() override {
    modMisc::MinAngularPrecision = 1;
    // Made in these units: they show their first values in them.
    rect = new ctlRArray(&window);
    polar = new ctlPArray(&window);
    polar->move(0, 40);
    bartests::ShowActive(window, 300, 90);
  }
  // Types text into box, leaves it for target; true when the leave was refused.
  bool Leave(QLineEdit* box, const char* text, QWidget* target) {
    box->setFocus(Qt::MouseFocusReason);
    testsupport::ClearMessages();
    box->setText(text);
    target->setFocus(Qt::MouseFocusReason);
    return box->hasFocus();
  }
};

TEST_F(Bars, NewBarsHoldTheDefaults) {
  EXPECT_EQ(rect->NoX(), 2);
  EXPECT_EQ(rect->NoY(), 2);
  EXPECT_EQ(rect->txtRotation->text(), "0.0");
  EXPECT_EQ(polar->No(), 4);
  EXPECT_TRUE(polar->RotateItems());
}

TEST_F(Bars, CountBoxesRefuseZeroNegativeNoNumberAndTooMany) {
  struct Case {
    QLineEdit* box;
    const char* text;
    bool refused;
    const char* shown;  // after leaving
  };
  for (Case c : {Case{rect->txtNoX, "0", true, "0"}, Case{rect->txtNoX, "0.4", true, "0.4"},
                 Case{rect->txtNoX, "0.6", false, "1"}, Case{rect->txtNoX, "2.7", false, "3"},
                 Case{rect->txtNoX, "-2", true, "-2"}, Case{rect->txtNoX, "abc", true, "abc"},
                 Case{rect->txtNoX, "5001", true, "5001"}, Case{rect->txtNoX, "5000", false, "5000"},
                 Case{rect->txtNoY, "3", true, "3"},  // 5000 x 3 is too many
                 Case{polar->txtNo, "10001", true, "10001"}, Case{polar->txtNo, "10000", false, "10000"}}) {
    const char* message = c.box == rect->txtNoX ? "Input Error: Invalid X Count Entered"
                          : c.box == rect->txtNoY ? "Input Error: Invalid Y Count Entered"
                                                  : "Input Error: Invalid Count Entered";
    EXPECT_EQ(Leave(c.box, c.text, rect->txtRotation), c.refused) << c.text;
    EXPECT_EQ(Messages(), c.refused ? std::vector<std::string>{message} : std::vector<std::string>{}) << c.text;
    EXPECT_EQ(c.box->text().toStdString(), c.shown);
    if (c.refused) c.box->setText("1");
  }
}

TEST_F(Bars, EnterOnlyReportsABadCountAndAnUnleftBadCountReadsOne) {
  rect->txtNoX->setFocus();
  rect->txtNoX->setText("0");
  QTest::keyClick(rect->txtNoX, Qt::Key_Return);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Input Error: Invalid X Count Entered"});
  EXPECT_TRUE(rect->txtNoX->hasFocus());
  EXPECT_EQ(rect->NoX(), 1);  // read by a command before the box is left
  testsupport::ClearMessages();
  rect->txtNoX->setText("3");
  QTest::keyClick(rect->txtNoX, Qt::Key_Return);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(rect->NoX(), 3);
  polar->txtNo->setText("99999999");
  EXPECT_EQ(polar->No(), 1);
}

TEST_F(Bars, RotationAndCheckBoxAndStoredSettings) {
  rect->Rotation(30);
  EXPECT_EQ(rect->txtRotation->text(), "30.0");
  rect->txtRotation->setFocus();
  // Text that is no angle is refused and kept in the box; an angle is normalised.
  rect->txtRotation->setText("x");
  rect->txtNoY->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(rect->txtRotation->text(), "x");
  EXPECT_TRUE(rect->txtRotation->hasFocus());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Input Error: Invalid Value Entered"});
  testsupport::ClearMessages();
  rect->txtRotation->setText("-12");
  rect->txtNoY->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(rect->txtRotation->text(), "-12.0");
  EXPECT_TRUE(Messages().empty());
  QTest::mouseClick(polar->chkRotateItems, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(polar->RotateItems());

  forms::PropertyBag bag;
  rect->NoX(5);
  rect->Rotation(30);
  rect->WriteProperties(bag);
  polar->WriteProperties(bag);
  EXPECT_DOUBLE_EQ(bag.ReadDouble("TextRotation", 0), 30);
  EXPECT_EQ(bag.ReadInteger("RotateItems", 1), 0);
  EXPECT_FALSE(bag.Contains("NoY"));
  modMisc::MinAngularPrecision = 2;
  ctlRArray r;
  ctlPArray p;
  r.ReadProperties(bag);
  p.ReadProperties(bag);
  EXPECT_EQ(r.NoX(), 5);
  EXPECT_EQ(r.txtRotation->text(), "30.00");
  EXPECT_FALSE(p.RotateItems());
  EXPECT_EQ(p.No(), 4);
}

}  // namespace
