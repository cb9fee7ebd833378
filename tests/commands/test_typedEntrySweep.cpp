// Every value of a list of awkward entries, typed into every box whose value a command takes
// (Enter pressed there, then the command's clicks), leaves a drawing that saves and reopens
// byte for byte the same: nothing that cannot be written ever enters the document.
#include <QLineEdit>
#include <QTest>
#include <cctype>
#include <functional>

#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlTextBar.h"
#include "engine/commandStart.h"
#include "model/entityTypes.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

// Text that is no number, empty, overflowing, huge and tiny, signed zeros, blanks and commas.
const char* const kAwkwardValues[] = {
    "NaN",    "inf",     "-Infinity", "0x1A",     "--5",    "\xD9\xA5", "",      "1e309",  "1/0",
    "1E+308", "-1E+308", "1E-10",     "1E-20",    "0",      "-0",       "-5",    "-1E-10", "1E+15",
    "123456789012345678901234567890", " 5 ", "1,5", "1 000", "5abc",    "&H10",  "1.5.2",  "1E",
    "3 1/2",
};

// A command brought to the box whose value it takes, the value typed there, the command's
// remaining clicks.
struct SweepCommand {
  const char* name;
  std::function<void(const char* value)> run;
};

// One test per command, so that the runner can take them side by side.
class EntrySweep : public ModifyWindow, public ::testing::WithParamInterface<size_t> {
 public:
  // The command's name as a test name: its letters and digits.
  static std::string TestName(const ::testing::TestParamInfo<size_t>& info) {
    std::string name;
    for (char ch : std::string(Commands()[info.param].name))
      if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
  }

 protected:
  // The bar in the mode and the pointer moved, so that the box shows the value offered.
  static QLineEdit* EntryBox(EntryBar& bar, int32_t mode, int box) {
    bar.UnitEntry(mode);
    MoveTo(85, 35);
    return bar.Box(box);
  }
  static ctlCoordinateBar& Coordinates() { return *W().ctlCoordinateBar; }
  static void SelectFirst() {
    auto ids = std::make_shared<modMisc::EntityIdCollection>();
    ids->Add(Entities().front()->lngDrawnID);
    Canvas().ClearSelection();
    Canvas().AddGroupToSelection(ids);
  }
  // A draw command's first click, the value, its remaining clicks.
  static SweepCommand Drawn(const char* name, const char* button, std::function<QLineEdit*()> box,
                            std::vector<std::pair<double, double>> after) {
    return {name, [button, box, after](const char* value) {
              Button(button);
              Click(20, 20);
              TypeAndEnter(box(), value);
              for (auto [x, y] : after) Click(x, y);
            }};
  }
  // The first line selected, the modify command started and its clicks before the value.
  static SweepCommand Modified(const char* name, int32_t command, std::vector<std::pair<double, double>> before,
                               std::function<QLineEdit*()> box, std::vector<std::pair<double, double>> after) {
    return {name, [command, before, box, after](const char* value) {
              SelectFirst();
              modDrawing::StartCommand(command);
              for (auto [x, y] : before) Click(x, y);
              TypeAndEnter(box(), value);
              for (auto [x, y] : after) Click(x, y);
            }};
  }
  // Both lines picked for fillet or chamfer, the size typed, the size clicks.
  static SweepCommand Corner(const char* name, const char* key, std::vector<std::pair<double, double>> after) {
    return {name, [key, after](const char* value) {
              Modify(key);
              Click(20, 50);
              Click(50, 20);
              TypeAndEnter(EntryBox(Distance(), kEntryTyped, 0), value);
              for (auto [x, y] : after) Click(x, y);
            }};
  }
  static SweepCommand TextBar(const char* name, QLineEdit* ctlTextBar::Controls::*box) {
    return {name, [box](const char* value) {
              TypeTextInNextDialog("Kelvaro");
              Button("Text");
              TypeAndEnter(W().ctlTextBar->Children().*box, value);
              Click(40, 30);
            }};
  }
  static SweepCommand DimBar(const char* name, QLineEdit* ctlDimBarFull::Controls::*box) {
    return {name, [box](const char* value) {
              Button("Linear Dimension");
              TypeAndEnter(W().ctlDimBar->Children().*box, value);
              Click(10, 10);
              Click(90, 10);
              Click(60, 30);
            }};
  }

 public:
  static std::vector<SweepCommand> Commands() {
    auto xy = [](int box) { return [box] { return EntryBox(Coordinates(), kEntryXY, box); }; };
    auto da = [](int box) { return [box] { return EntryBox(Coordinates(), kEntryTyped, box); }; };
    auto array = [](QLineEdit* ctlRArray::*box) {
      return [box] { return W().ctlRArray->*box; };
    };
    return {
        Drawn("Line, X", "Line", xy(0), {{40, 30}}),
        Drawn("Line, Y", "Line", xy(1), {{40, 30}}),
        Drawn("Line, distance", "Line", da(0), {{40, 30}}),
        Drawn("Line, angle", "Line", da(1), {{40, 30}}),
        Drawn("Circle, X", "Circle", xy(0), {{40, 30}}),
        Drawn("Arc, second point", "Arc", xy(0), {{30, 20}, {30, 30}}),
        Drawn("Ellipse, second point", "Ellipse", xy(0), {{40, 20}, {30, 25}}),
        TextBar("Text, height", &ctlTextBar::Controls::txtHeight),
        TextBar("Text, rotation", &ctlTextBar::Controls::txtRotation),
        TextBar("Text, width", &ctlTextBar::Controls::txtWidthFactor),
        DimBar("Linear dimension, height", &ctlDimBarFull::Controls::txtHeight),
        DimBar("Linear dimension, gap", &ctlDimBarFull::Controls::txtOffset),
        DimBar("Linear dimension, terminator", &ctlDimBarFull::Controls::txtTermLen),
        {"Offset", [](const char* value) {
           Modify("Offset");
           Click(20, 50);
           TypeAndEnter(EntryBox(Distance(), kEntryTyped, 0), value);
           Click(30, 40);
         }},
        Corner("Fillet", "Fillet", {{60, 58}}),
        Corner("Chamfer", "Chamfer", {{58, 60}, {60, 58}}),
        Modified("Move", modDrawing::cmdMove, {{70, 70}}, xy(0), {{80, 80}}),
        Modified("Copy", modDrawing::cmdCopy, {{70, 70}}, xy(1), {{80, 80}}),
        Modified("Mirror", modDrawing::cmdMirror, {{70, 70}}, xy(0), {{80, 90}}),
        Modified("Rotate", modDrawing::cmdRotate, {{60, 60}, {70, 60}}, da(1), {{60, 80}}),
        Modified("Scale", modDrawing::cmdScale, {{10, 70}, {15, 70}},
                 [] { return EntryBox(*W().ctlFactorBar, kEntryTyped, 0); }, {{30, 90}}),
        Modified("Rectangular array, columns", modDrawing::cmdRectangularArray, {}, array(&ctlRArray::txtNoX),
                 {{60, 60}, {70, 70}}),
        Modified("Rectangular array, rotation", modDrawing::cmdRectangularArray, {}, array(&ctlRArray::txtRotation),
                 {{60, 60}, {70, 70}}),
        Modified("Rectangular array, spacing", modDrawing::cmdRectangularArray, {{60, 60}}, xy(0), {{70, 70}}),
        Modified("Polar array, count", modDrawing::cmdPolarArray, {}, [] { return W().ctlPArray->txtNo; },
                 {{60, 60}, {70, 60}, {60, 70}}),
    };
  }

 protected:
  // The bars as a new window has them: their boxes as set up, the entry bars in Snap.
  static void FreshBars() {
    W().ctlTextBar->InitProperties();
    W().ctlDimBar->InitProperties();
    W().ctlRArray->InitProperties();
    W().ctlPArray->InitProperties();
    for (EntryBar* bar : {static_cast<EntryBar*>(W().ctlCoordinateBar), static_cast<EntryBar*>(W().ctlDistanceBar),
                          static_cast<EntryBar*>(W().ctlFactorBar)})
      bar->UnitEntry(kEntrySnap);
  }
  // Saved, read back and saved again: the two files are the same.
  ::testing::AssertionResult SavesAndReopens() {
    const std::string first = Path("first.klv"), second = Path("second.klv");
    Doc().Filename(first);
    if (!Doc().SaveJob()) return ::testing::AssertionFailure() << "not saved";
    if (!Doc().LoadJob()) return ::testing::AssertionFailure() << "not read back";
    Doc().Filename(second);
    if (!Doc().SaveJob()) return ::testing::AssertionFailure() << "not saved after reading";
    const std::string a = ReadFile(first), b = ReadFile(second);
    if (a != b) {
      size_t at = 0;
      while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
      const size_t from = at > 80 ? at - 80 : 0;
      return ::testing::AssertionFailure() << "the files differ: \n" << a.substr(from, 160) << "\n" << b.substr(from, 160);
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_P(EntrySweep, EveryAwkwardValueLeavesADrawingThatSavesAndReopens) {
  const SweepCommand command = Commands()[GetParam()];
  for (const char* value : kAwkwardValues) {
    NewDrawingHere();
    FreshBars();
    Put(entLine, {10, 50, 100, 50});
    Put(entLine, {50, 10, 50, 100});
    command.run(value);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(SavesAndReopens()) << command.name << " \"" << value << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBox, EntrySweep, ::testing::Range<size_t>(0, EntrySweep::Commands().size()),
                         EntrySweep::TestName);

}  // namespace
}  // namespace commandstest
