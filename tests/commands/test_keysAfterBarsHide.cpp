// The canvas's keys act at once after a command ends while the focus is in an entry box of
// its bar: the bar hides with the box, and the keyboard goes to the canvas's drawing area,
// not to the canvas control around it, which handles no key. Each key here goes where the
// keyboard sends it, to the focus widget.
#include <QLineEdit>

#include <functional>
#include <string>

#include "bars/ctlDistanceBar.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

struct At {
  double x, y;
};

class KeysAfterBarsHide : public ModifyWindow {
 protected:
  static void Modify(const std::string& key) { W().ClickButton(W().tlbModify, key); }
  // A key where the user types it: at the focus widget, or nowhere when there is none.
  static bool AtFocus(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return false;
    QTest::keyClick(focus, key);
    return true;
  }
  static std::string FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return "no widget";
    return std::string(focus->metaObject()->className()) + " " + focus->objectName().toStdString();
  }
};

// Every command that shows an entry bar, its box given the focus by F8 or by a click into it,
// ended by Esc in the box, by another command from the toolbar, or by a menu item that
// cancels first (New also sets the pickers, which hand the focus to the canvas). Then Enter at the focus repeats the last command and Esc there ends it.
TEST_F(KeysAfterBarsHide, EnterAndEscActAtOnceAfterTheBarHid) {
  struct Command {
    const char* name;
    std::function<void()> start;
    std::vector<At> clicks;
    bool f8;  // F8 puts the focus into the bar's first box (the coordinate bar's)
  };
  const auto drawn = [](const char* key) { return [key] { Button(key); }; };
  const auto onTheLine = [](const char* key) { return [key] { Click(60, 50), Modify(key); }; };
  const std::vector<Command> commands = {
      {"line", drawn("Line"), {{0, 0}}, true},
      {"circle", drawn("Circle"), {{0, 0}}, true},
      {"move", onTheLine("Move"), {{0, 0}}, true},
      {"rotate", onTheLine("Rotate"), {{0, 0}, {10, 0}}, true},
      {"scale", onTheLine("Scale"), {{0, 0}, {10, 0}}, false},
      {"offset", [] { Modify("Offset"); }, {{60, 50}}, false},
  };
  struct IntoBox {
    const char* name;
    bool f8;
    std::function<void()> run;
  };
  const IntoBox intoBox[] = {
      {"F8", true, [] { AtFocus(Qt::Key_F8); }},
      {"a click into the box", false,
       [] {
         for (QWidget* bar : {static_cast<QWidget*>(W().ctlCoordinateBar), static_cast<QWidget*>(W().ctlDistanceBar),
                              static_cast<QWidget*>(W().ctlFactorBar)})
           if (bar->isVisible())
             for (QLineEdit* box : bar->findChildren<QLineEdit*>())
               if (box->isVisible() && box->isEnabled()) {
                 QTest::mouseClick(box, Qt::LeftButton);
                 return;
               }
       }},
  };
  struct Ending {
    const char* name;
    std::function<void()> run;
  };
  const Ending endings[] = {
      {"Esc in the box", [] { AtFocus(Qt::Key_Escape); }},
      {"another command, then Esc", [] { Button("Circle"), AtFocus(Qt::Key_Escape); }},
      {"Select All from the menu", [] { W().Menu("mnuSelectAll")->trigger(); }},
      {"New from the menu",
       [] {
         modDrawing::blnDrawingChanged = false;
         W().Menu("mnuNew")->trigger();
       }},
  };

  for (const Command& command : commands)
    for (const IntoBox& into : intoBox)
      for (const Ending& ending : endings) {
        if (into.f8 && !command.f8) continue;
        SCOPED_TRACE(std::string(command.name) + ", focus put in its box by " + into.name + ", ended by " +
                     ending.name);
        NewDrawingHere();
        Add(entLine, {20, 40, 100, 60});
        Canvas().ClearSelection();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        W().ctlCoordinateBar->UnitEntry(kEntrySnap);
        testsupport::ClearMessages();

        command.start();
        for (const At& p : command.clicks) Click(p.x, p.y);
        ASSERT_NE(modDrawing::cmdNone, engine.lngCommand);
        into.run();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << "the focus is on " << FocusName();

        ending.run();
        ASSERT_EQ(modDrawing::cmdNone, engine.lngCommand) << "the command still runs";
        EXPECT_EQ(Area(), QApplication::focusWidget()) << "the focus is on " << FocusName();

        // Enter repeats the last command, Esc ends it, both at the focus as the user types them.
        const int32_t last = engine.lngLastCommand;
        EXPECT_TRUE(AtFocus(Qt::Key_Return)) << "no widget has the focus";
        EXPECT_EQ(last, engine.lngCommand) << "Enter repeated no command; the focus is on " << FocusName();
        EXPECT_TRUE(AtFocus(Qt::Key_Escape)) << "no widget has the focus";
        EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand) << "Esc ended no command; the focus is on " << FocusName();
        Key(Qt::Key_Escape);
      }
  W().ctlCoordinateBar->UnitEntry(kEntrySnap);
}

}  // namespace
}  // namespace modifytest
