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
#include "bars/entryWiring.h"
#include "engine/commandStart.h"
#include "model/entityTypes.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

// Text that is no number, empty, overflowing, huge and tiny, signed zeros, blanks and commas;
// then sizes and points from a hair to the largest double.
const char* const kAwkwardValues[] = {
    "NaN",    "inf",     "-Infinity", "0x1A",     "--5",    "\xD9\xA5", "",      "1e309",  "1/0",
    "1E+308", "-1E+308", "1E-10",     "1E-20",    "0",      "-0",       "-5",    "-1E-10", "1E+15",
    "123456789012345678901234567890", " 5 ", "1,5", "1 000", "5abc",    "&H10",  "1.5.2",  "1E",
    "3 1/2",  "1E-320",  "1E+6",      "1E+154",   "1E+300", "-1E+300",  "1.7976931348623157E+308",
};

using Clicks = std::vector<std::pair<double, double>>;

// A command brought to the box whose value it takes (start), that box, and the command's
// remaining clicks once the value is typed there.
struct SweepCommand {
  const char* name;
  std::function<void()> start;
  std::function<QLineEdit*()> box;
  Clicks after;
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
  static void ClickAll(const Clicks& clicks) {
    for (auto [x, y] : clicks) Click(x, y);
  }
  // The bar in the mode and the pointer moved, so that the box shows the value offered.
  static QLineEdit* EntryBox(EntryBar& bar, int32_t mode, int box) {
    bar.UnitEntry(mode);
    MoveTo(85, 35);
    return bar.Box(box);
  }
  static ctlCoordinateBar& Coordinates() { return *W().ctlCoordinateBar; }
  static void SelectFirst() {
    auto ids = std::make_shared<modMisc::EntityIdCollection>();
    ASSERT_FALSE(Entities().empty());
    ids->Add(Entities().front()->lngDrawnID);
    Canvas().ClearSelection();
    Canvas().AddGroupToSelection(ids);
  }
  // A draw command's first click, the value, its remaining clicks.
  static SweepCommand Drawn(const char* name, const char* button, std::function<QLineEdit*()> box, Clicks after) {
    return {name, [button] {
              Button(button);
              Click(20, 20);
            },
            box, after};
  }
  // The first line selected, the modify command started and its clicks before the value.
  static SweepCommand Modified(const char* name, int32_t command, Clicks before, std::function<QLineEdit*()> box,
                               Clicks after) {
    return {name, [command, before] {
              SelectFirst();
              modDrawing::StartCommand(command);
              ClickAll(before);
            },
            box, after};
  }
  // Both lines picked for fillet or chamfer, the size typed, the size clicks.
  static SweepCommand Corner(const char* name, const char* key, Clicks after) {
    return {name, [key] {
              Modify(key);
              Click(20, 50);
              Click(50, 20);
            },
            [] { return EntryBox(Distance(), kEntryTyped, 0); }, after};
  }
  static SweepCommand TextBar(const char* name, QLineEdit* ctlTextBar::Controls::*box) {
    return {name, [] {
              TypeTextInNextDialog("Kelvaro");
              Button("Text");
            },
            [box] { return W().ctlTextBar->Children().*box; }, {{40, 30}}};
  }
  static SweepCommand DimBar(const char* name, QLineEdit* ctlDimBarFull::Controls::*box) {
    return {name, [] { Button("Linear Dimension"); }, [box] { return W().ctlDimBar->Children().*box; },
            {{10, 10}, {90, 10}, {60, 30}}};
  }

 public:
  static std::vector<SweepCommand> Commands() {
    auto xy = [](int box) { return [box] { return EntryBox(Coordinates(), kEntryXY, box); }; };
    auto da = [](int box) { return [box] { return EntryBox(Coordinates(), kEntryTyped, box); }; };
    auto distance = [] { return EntryBox(Distance(), kEntryTyped, 0); };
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
        {"Offset", [] {
           Modify("Offset");
           Click(20, 50);
         },
         distance, {{30, 40}}},
        {"Trim Extend", [] {
           Modify("Extend");
           Click(90, 50);
         },
         distance, {{95, 60}}},
        Corner("Fillet", "Fillet", {{60, 58}}),
        Corner("Chamfer", "Chamfer", {{58, 60}, {60, 58}}),
        Modified("Move", modDrawing::cmdMove, {{70, 70}}, xy(0), {{80, 80}}),
        Modified("Copy", modDrawing::cmdCopy, {{70, 70}}, xy(1), {{80, 80}}),
        Modified("Mirror", modDrawing::cmdMirror, {{70, 70}}, xy(0), {{80, 90}}),
        Modified("Mirror, Y", modDrawing::cmdMirror, {{70, 70}}, xy(1), {{80, 90}}),
        Modified("Rotate", modDrawing::cmdRotate, {{60, 60}, {70, 60}}, da(1), {{60, 80}}),
        Modified("Scale", modDrawing::cmdScale, {{10, 70}, {15, 70}},
                 [] { return EntryBox(*W().ctlFactorBar, kEntryTyped, 0); }, {{30, 90}}),
        Modified("Stretch", modDrawing::cmdStretch, {{5, 45}, {15, 55}, {10, 50}}, xy(0), {{20, 60}}),
        Modified("Rectangular array, columns", modDrawing::cmdRectangularArray, {}, array(&ctlRArray::txtNoX),
                 {{60, 60}, {70, 70}}),
        Modified("Rectangular array, rotation", modDrawing::cmdRectangularArray, {}, array(&ctlRArray::txtRotation),
                 {{60, 60}, {70, 70}}),
        Modified("Rectangular array, spacing", modDrawing::cmdRectangularArray, {{60, 60}}, xy(0), {{70, 70}}),
        Modified("Polar array, count", modDrawing::cmdPolarArray, {}, [] { return W().ctlPArray->txtNo; },
                 {{60, 60}, {70, 60}, {60, 70}}),
        Modified("Polar array, angle", modDrawing::cmdPolarArray, {{60, 60}, {70, 60}}, da(1), {{60, 70}}),
        // Paste shows no entry bar, so no typed value reaches its click; a paste carried beyond
        // the canvas is refused in the unplaceable-points tests.
        {"Grip drag", [] {
           SelectFirst();
           Click(100, 50);  // the first line's end grip
         },
         xy(0), {{90, 60}}},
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
  // Every entity's type and points, in order.
  static std::vector<std::vector<double>> Drawing() {
    std::vector<std::vector<double>> out;
    for (const EntityRef& e : Entities()) {
      std::vector<double> row = Pts(*e, 5);
      row.insert(row.begin(), e->intEntityType);
      out.push_back(std::move(row));
    }
    return out;
  }
  static std::string Shown() {
    std::string all;
    for (const dialogs::Message& m : testsupport::Messages()) all += "\n  " + m.prompt;
    return all;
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

// Each value typed into the command's box, Enter pressed there, then the command's clicks.
// A value the box refuses leaves the box's last accepted value to be taken, or the command
// takes none; a value the command refuses at a click makes and changes nothing; Enter and
// each click show at most one box. Whatever was made, the drawing saves and reopens the same.
TEST_P(EntrySweep, EveryAwkwardValueIsTakenOrRefusedWhole) {
  const SweepCommand command = Commands()[GetParam()];
  for (const char* value : kAwkwardValues) {
    SCOPED_TRACE(std::string(command.name) + " \"" + value + "\"");
    NewDrawingHere();
    FreshBars();
    Put(entLine, {10, 50, 100, 50});
    Put(entLine, {50, 10, 50, 100});
    command.start();
    QLineEdit* box = command.box();
    const std::string taken = bars::TakenText(box);
    const std::vector<std::vector<double>> before = Drawing();
    testsupport::ClearMessages();
    TypeAndEnter(box, value);
    const bool refusedAtEntry = !testsupport::Messages().empty() || testsupport::BeepCount() > 0;
    const bool boxKept = bars::TakenText(box) == taken;
    EXPECT_LE(testsupport::Messages().size(), 1u) << "boxes at Enter:" << Shown();
    const size_t boxes = testsupport::Messages().size();
    const int beeps = testsupport::BeepCount();
    for (auto [x, y] : command.after) {
      const size_t shown = testsupport::Messages().size();
      Click(x, y);
      EXPECT_LE(testsupport::Messages().size() - shown, 1u) << "boxes at the click (" << x << ", " << y << "):" << Shown();
    }
    const bool refusedAtClick = testsupport::Messages().size() > boxes || testsupport::BeepCount() > beeps;
    const bool nothingMade = Drawing() == before && Doc().colUndoEntitys.Count() == 0;
    if (refusedAtEntry) {
      EXPECT_TRUE(boxKept || nothingMade) << "a refused entry taken";
    }
    if (refusedAtClick) {
      EXPECT_TRUE(nothingMade) << "something made or changed by a refused click:" << Shown();
    }
    Key(Qt::Key_Escape);
    EXPECT_TRUE(SavesAndReopens());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBox, EntrySweep, ::testing::Range<size_t>(0, EntrySweep::Commands().size()),
                         EntrySweep::TestName);

}  // namespace
}  // namespace commandstest
