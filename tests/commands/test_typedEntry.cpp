// Typed values through the real main window: text that is no number, an empty box or a value
// that overflows is refused when Enter is pressed in its box and again by the click that would
// take it; nothing is made of it and the command still waits for its point.
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "bars/ctlCoordinateBar.h"
#include "engine/commandStart.h"
#include "model/entityTypes.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

// How a command is brought to the point that takes the typed value, and the box it is typed into.
struct Waiting {
  const char* name;
  std::function<void()> start;
  std::function<QLineEdit*()> box;
  int32_t step;  // the command's step while it waits
};

class TypedEntry : public ModifyWindow {
 protected:
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const dialogs::Message& m : testsupport::Messages()) out.push_back(m.title + ": " + m.prompt);
    return out;
  }
  // The bar in its typed mode and the pointer moved, so that the box shows the value offered.
  static QLineEdit* CoordinateX() {
    W().ctlCoordinateBar->UnitEntry(kEntryXY);
    MoveTo(85, 35);
    return W().ctlCoordinateBar->Box(0);
  }
  static QLineEdit* DistanceBox() {
    Distance().UnitEntry(kEntryTyped);
    MoveTo(85, 35);
    return Distance().Box(0);
  }
  // Line and circle from their first point, offset of a line picked at (50, 80).
  static std::vector<Waiting> Commands() {
    return {
        {"Line", [] { Button("Line"), Click(20, 20); }, CoordinateX, 1},
        {"Circle", [] { Button("Circle"), Click(60, 60); }, CoordinateX, 1},
        {"Offset", [] { Put(entLine, {10, 80, 100, 80}), Modify("Offset"), Click(50, 80); }, DistanceBox, 1},
    };
  }
};

TEST_F(TypedEntry, AValueThatIsNoNumberIsRefusedAndMakesNothing) {
  const char* const values[] = {"NaN", "inf", "-Infinity", "0x1A", "--5", "\xD9\xA5", "", "1e309", "1/0", "1,5"};
  const std::vector<std::string> refused{"Input Error: Invalid Value Entered"};
  for (const Waiting& w : Commands())
    for (const char* value : values) {
      const std::string what = std::string(w.name) + " \"" + value + "\"";
      NewDrawingHere();
      w.start();
      const size_t before = Entities().size();
      ASSERT_EQ(w.step, engine.intCommandStep) << what;
      testsupport::ClearMessages();
      TypeAndEnter(w.box(), value);
      EXPECT_EQ(refused, Shown()) << what << " on Enter";
      testsupport::ClearMessages();
      Click(90, 40);
      EXPECT_EQ(refused, Shown()) << what << " on the click, once";
      EXPECT_EQ(before, Entities().size()) << what;
      EXPECT_EQ(w.step, engine.intCommandStep) << what;
      Key(Qt::Key_Escape);
    }
}

// A readable value is taken as before: the typed offset, radius or distance.
TEST_F(TypedEntry, ANumberIsTakenByTheClick) {
  const std::vector<Waiting> commands = Commands();
  const struct {
    const Waiting* waiting;
    const char* value;
    std::vector<double> points;  // of the entity made
  } cases[] = {
      {&commands[0], "15", {20, 20, 35, 40}},
      {&commands[1], " -7.5 ", {60, 60, 52.5, 40}},
      {&commands[2], "5", {10, 75, 100, 75}},
  };
  for (const auto& c : cases) {
    NewDrawingHere();
    c.waiting->start();
    const size_t before = Entities().size();
    testsupport::ClearMessages();
    TypeAndEnter(c.waiting->box(), c.value);
    Click(90, 40);
    EXPECT_TRUE(Shown().empty()) << c.waiting->name;
    ASSERT_EQ(before + 1, Entities().size()) << c.waiting->name;
    ExpectPoints(*Entities().back(), c.points);
    Key(Qt::Key_Escape);
  }
}

}  // namespace
}  // namespace commandstest
