#pragma once
// What the bar tests share: a window shown and active, a recorder of Change events and
// stored-setting notices, and the message boxes shown as "title: text".
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bars/StyleBar.h"
#include "kernel/modMisc.h"
#include "tests/support/messages.h"

namespace bartests {

struct Recorder : StyleBarEvents, bars::PropertyChangedListener {
  int count = 0;
  std::vector<std::string> keys;
  void Change() override { ++count; }
  void PropertyChanged(const std::string& key) override { keys.push_back(key); }
};

inline std::vector<std::string> Messages() {
  std::vector<std::string> out;
  for (auto& m : testsupport::Messages()) out.push_back(m.title + ": " + m.prompt);
  return out;
}

inline void ShowActive(QWidget& window, int w, int h) {
  window.resize(w, h);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Every unit, at the precision the units dialog proposes for it and at 0, with lengths its
// boxes show as they are (3.5, 7 mm), finer (2.38125 mm) and only as 0 (0.05 mm in 256ths
// of an inch): check(mm) for each, that unit and precision set; millimetres at two places
// after.
template <class Check>
void ForEachUnitAndLength(Check&& check) {
  const int16_t proposed[] = {2, 2, 2, 2, 4, 2, 4};
  for (int32_t unit = 0; unit <= 6; ++unit)
    for (int16_t precision : {proposed[unit], int16_t{0}})
      for (double mm : {3.5, 7.0, 2.38125, 0.05}) {
        SCOPED_TRACE("unit " + std::to_string(unit) + " precision " + std::to_string(precision) + ", " +
                     std::to_string(mm) + " mm");
        modMisc::DrawingUnit = unit;
        modMisc::MinLinearPrecision = precision;
        check(mm);
      }
  modMisc::DrawingUnit = 0;
  modMisc::MinLinearPrecision = 2;
}

// A style bar in an active window, Change events counted from the last Focus.
template <class Bar>
struct StyleBarTest : testing::Test {
  QWidget window;
  Bar* bar = nullptr;
  const typename Bar::Controls* c = nullptr;
  Recorder changes;
  // In millimetres with two decimals and the given angular places.
  void Create(int w, int16_t angularPlaces) {
    modMisc::DrawingUnit = 0;
    modMisc::MinLinearPrecision = 2;
    modMisc::MinAngularPrecision = angularPlaces;
    bar = new Bar(&window);
    c = &bar->Children();
    bar->SetEvents(&changes);
    bar->SetPropertyListener(&changes);
    ShowActive(window, w, 60);
  }
  // Focus first (leaving the last box may raise its own Change), then count from zero.
  void Focus(QWidget* box) {
    box->setFocus(Qt::MouseFocusReason);
    changes.count = 0;
    testsupport::ClearMessages();
  }
  // Typed over the box's whole text as the keyboard types it, then Enter.
  void TypeAndEnter(QWidget* box, const char* text) {
    Focus(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
};

}  // namespace bartests
