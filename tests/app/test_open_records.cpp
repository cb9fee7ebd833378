// What an open leaves behind, for a drawing with every entity type: the main list's records
// in order, every snap group, the grips, the entities' extents and the canvas's extents and
// view. Compared line by line with a reference taken from the open as it was first built, so
// that work on the open's speed cannot change what it makes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "canvas/ctlDrawing.h"
#include "entitydraw/chordsAhead.h"
#include "model/drawingFile.h"
#include "platform/AvailableMemory.h"
#include "mainFixture.h"
#include "tests/canvas/listExport.h"

#ifndef KELVARO_TEST_DATA
#error "KELVARO_TEST_DATA names the folder of the reference files"
#endif

namespace maintest {
namespace {

// One of each type, several with dashes, colours, rotation and justification; a symbol
// holding a line, an arc and a nested symbol; a picture whose file is missing.
constexpr const char* kDrawing = R"(<Kelvaro Version="1.0"><Drawing><SheetSize>A3</SheetSize><Orientation>1</Orientation><SheetScale>1</SheetScale></Drawing><Entities>
<Entity EntityType="3001" Point1_x="10" Point1_y="10" Colour="1" LineStyle="0" Point2_x="15" Point2_y="10" Point3_x="10" Point3_y="16"/>
<Entity EntityType="3001" Point1_x="30" Point1_y="10" Colour="2" LineStyle="2" Point2_x="38" Point2_y="12" Point3_x="38" Point3_y="12"/>
<Entity EntityType="3001" Point1_x="50" Point1_y="10" Colour="3" LineStyle="0" Point2_x="50" Point2_y="4" Point3_x="56" Point3_y="10"/>
<Entity EntityType="3002" Point1_x="70" Point1_y="10" Colour="4" LineStyle="1" Point2_x="77.5" Point2_y="10" Point3_x="77.5" Point3_y="10"/>
<Entity EntityType="3003" Point1_x="0" Point1_y="30" Colour="7" LineStyle="0" Point2_x="40.25" Point2_y="45.5"/>
<Entity EntityType="3003" Point1_x="50" Point1_y="30" Colour="5" LineStyle="3" Point2_x="90" Point2_y="31"/>
<Entity EntityType="3004" Point1_x="100" Point1_y="30" Colour="6" LineStyle="4" Point2_x="130" Point2_y="50"/>
<Entity EntityType="3005" Point1_x="150" Point1_y="40" Colour="8" LineStyle="0" Point2_x="170" Point2_y="40" Point3_x="150" Point3_y="48" Point4_x="0" Point4_y="0" Point5_x="0" Point5_y="0"/>
<Entity EntityType="3008" Point1_x="180" Point1_y="30" Colour="9" Point2_x="200" Point2_y="45" FileName="missing picture.bmp"/>
<Entity EntityType="3009" Point1_x="210" Point1_y="30"><Entities>
  <Entity EntityType="3003" Point1_x="0" Point1_y="0" Colour="10" LineStyle="0" Point2_x="10" Point2_y="5"/>
  <Entity EntityType="3001" Point1_x="5" Point1_y="5" Colour="11" LineStyle="0" Point2_x="9" Point2_y="5" Point3_x="5" Point3_y="9"/>
  <Entity EntityType="3009" Point1_x="3" Point1_y="-4"><Entities>
    <Entity EntityType="3004" Point1_x="0" Point1_y="0" Colour="12" LineStyle="0" Point2_x="4" Point2_y="3"/>
  </Entities></Entity>
</Entities></Entity>
<Entity EntityType="3014" Point1_x="0" Point1_y="70" Colour="7" Text="Plan 1:50" Height="5" Font="Arial" Bold="False" Italic="False" HorJust="0" VerJust="0" Rotation="0" WidthFactor="1"/>
<Entity EntityType="3014" Point1_x="60" Point1_y="70" Colour="3" Text="two&#13;&#10;lines" Height="3.5" Font="Arial" Bold="True" Italic="True" HorJust="1" VerJust="1" Rotation="30" WidthFactor="0.8"/>
<Entity EntityType="3015" Point1_x="0" Point1_y="100" Colour="2" Point2_x="40" Point2_y="100" Point3_x="20" Point3_y="110" DimTermLen="3" DimTermType="0" Rotation="0" Prefix="" Suffix="" Leader1="True" Leader2="True" DimExt="3" DimOff="3" UseRound="False" DimRound="0.01" DimTextCol="2" DimTextOff="2" Height="3.5" Font="Arial"/>
<Entity EntityType="3015" Point1_x="50" Point1_y="100" Colour="4" Point2_x="80" Point2_y="120" Point3_x="60" Point3_y="125" DimTermLen="2.5" DimTermType="1" Rotation="-1" Prefix="L=" Suffix=" mm" Leader1="False" Leader2="True" DimExt="2" DimOff="1.5" UseRound="True" DimRound="0.5" DimTextCol="5" DimTextOff="1" Height="2.5" Font="Arial"/>
<Entity EntityType="3016" Point1_x="120" Point1_y="100" Colour="2" Point2_x="130" Point2_y="100" Point3_x="140" Point3_y="110" Point4_x="0" Point4_y="0" DimTermLen="3" DimTermType="2" Rotation="0" Prefix="R" Suffix="" Leader1="True" Leader2="True" DimExt="3" DimOff="3" UseRound="False" DimRound="0.01" DimTextCol="2" DimTextOff="2" Height="3.5" Font="Arial"/>
<Entity EntityType="3017" Point1_x="160" Point1_y="100" Colour="2" Point2_x="180" Point2_y="100" Point3_x="170" Point3_y="115" Point4_x="185" Point4_y="110" DimTermLen="3" DimTermType="0" Rotation="0" Prefix="" Suffix="" Leader1="True" Leader2="True" DimExt="3" DimOff="3" UseRound="False" DimRound="0.01" DimTextCol="2" DimTextOff="2" Height="3.5" Font="Arial"/>
<Entity EntityType="3018" Point1_x="0" Point1_y="140" Colour="6" Point2_x="20" Point2_y="150" DimTermLen="3" DimTermType="0"/>
<Entity EntityType="3019" Point1_x="40" Point1_y="140" Colour="6" Point2_x="70" Point2_y="145" DimTermLen="4" DimTermType="1"/>
<Entity EntityType="3020" Point1_x="100" Point1_y="140" Colour="2" Point2_x="110" Point2_y="140" Point3_x="120" Point3_y="150" DimTermLen="3" DimTermType="0" Rotation="0" Prefix="" Suffix="" Leader1="True" Leader2="True" DimExt="3" DimOff="3" UseRound="False" DimRound="0.01" DimTextCol="2" DimTextOff="2" Height="3.5" Font="Arial"/>
</Entities></Kelvaro>)";

// Doubles in full, so that the last bit counts.
std::string D(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// Everything the open leaves, one item a line.
std::string OpenedState(ctlDrawing& cv) {
  std::ostringstream out;
  auto& lists = ctlDrawingTestAccess::Lists(cv);
  canvastest::ListExport records;
  gdi::RECT all{-1000000000, 1000000000, 1000000000, -1000000000};
  if (lists.objMainList) lists.objMainList->Export(&records, &all, 0, 0, 1);
  for (const canvastest::ListLine& l : records.lines) {
    out << "record " << l.colour << ' ' << l.layer;
    for (const gdi::POINT& p : l.points) out << ' ' << p.x << ',' << p.y;
    out << '\n';
  }
  auto& marks = ctlDrawingTestAccess::Marks(cv);
  if (marks.colSnapGroups)
    for (std::int32_t group : marks.colSnapGroups->GroupIds())
      marks.colSnapGroups->ForEach(group, [&](const canvas::SnapRecord& r) {
        const clsSnap s = marks.colSnapGroups->Make(r);
        out << "snap " << group << ' ' << s.lngEntID << ' ' << s.lngSnapID << ' ' << D(s.dblX) << ' ' << D(s.dblY)
            << ' ' << s.intType << ' ' << s.strCaption << ' ' << s.lngColour << ' ' << s.intWidth << ' ' << s.intSize
            << '\n';
      });
  for (const canvas::GripRecord& g : marks.colEntityGrips)
    out << "grip " << g.lngEntID << ' ' << g.lngGripID << ' ' << D(g.dblX) << ' ' << D(g.dblY) << ' ' << g.intType
        << ' ' << g.intColour << ' ' << g.blnSelectable << '\n';
  for (const EntityRef& e : modMain::objJobData->colDrgEntitys)
    out << "entity " << e->lngDrawnID << ' ' << e->intEntityType << ' ' << D(e->dblLeftExtent) << ' '
        << D(e->dblRightExtent) << ' ' << D(e->dblBottomExtent) << ' ' << D(e->dblTopExtent) << '\n';
  const canvas::ViewState& v = ctlDrawingTestAccess::View(cv);
  out << "extents " << D(v.dblExtentMinX) << ' ' << D(v.dblExtentMinY) << ' ' << D(v.dblExtentMaxX) << ' '
      << D(v.dblExtentMaxY) << '\n';
  out << "zoom " << D(v.zoom.left) << ' ' << D(v.zoom.bottom) << ' ' << D(v.zoom.right) << ' '
      << D(v.zoom.top) << '\n';
  return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class OpenRecords : public MainWindowTest {
 protected:
  // What opening path leaves in a window made for it; ahead: the file is read ahead from the
  // command line while the window is made, as start-up does.
  std::string OpenInNewWindow(const std::string& path, bool ahead) {
    frmMain::destroy();
    modMain::objJobData.reset();
    if (ahead) modMain::ReadAhead(path);
    frmMain& w = Window();
    w.show();
    modDrawing::OpenNamedDrawing(path, false);
    drawingFile::DropReadAhead();
    return OpenedState(*w.picDrawing);
  }
};

TEST_F(OpenRecords, EveryTypeLeavesTheReferenceRecordsSnapsGripsAndExtents) {
  const std::string path = Path("every type.klv");
  std::ofstream(path, std::ios::binary) << kDrawing;
  frmMain& w = Window();
  w.show();
  modDrawing::OpenNamedDrawing(path, false);
  ASSERT_EQ(19, modMain::objJobData->colDrgEntitys.Count());
  const std::string actual = OpenedState(*w.picDrawing);

  const std::string reference = std::string(KELVARO_TEST_DATA) + "/open_every_type.txt";
  std::ifstream in(reference, std::ios::binary);
  ASSERT_TRUE(in.good()) << "no reference file " << reference;
  std::stringstream expected;
  expected << in.rdbuf();
  const std::vector<std::string> want = Lines(expected.str()), got = Lines(actual);
  for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i)
    ASSERT_EQ(want[i], got[i]) << "line " << i + 1 << " of " << reference;
  ASSERT_EQ(want.size(), got.size());
  // The reference holds each kind of item.
  for (const char* kind : {"record ", "snap ", "grip ", "entity ", "extents ", "zoom "})
    EXPECT_NE(std::string::npos, actual.find(kind)) << kind;

  // Opened a second time, the same again: nothing is left from the first open.
  modDrawing::OpenNamedDrawing(path, false);
  const std::vector<std::string> again = Lines(OpenedState(*w.picDrawing));
  // Ids go on from the first open; compare counts of each kind.
  EXPECT_EQ(got.size(), again.size());
}

// Read ahead while the window is made (entities shared over several threads), the drawing
// leaves what reading it then leaves; a file that fails shows the same message.
TEST_F(OpenRecords, ReadingAheadLeavesWhatReadingThenLeaves) {
  std::string body = kDrawing;
  const std::size_t from = body.find("<Entities>") + 10, to = body.rfind("</Entities>");
  // The arcs, circles, lines and ellipses: enough of them for several threads, quickly drawn.
  const std::string entities = body.substr(from, body.find("<Entity EntityType=\"3008\"") - from);
  std::string many;
  for (int i = 0; i < 2100; ++i) many += entities;
  body.replace(from, to - from, many);
  const std::string path = Path("many.klv");
  std::ofstream(path, std::ios::binary) << body;
  const std::string then = OpenInNewWindow(path, false);
  EXPECT_EQ(8L * 2100, modMain::objJobData->colDrgEntitys.Count());
  const std::string ahead = OpenInNewWindow(path, true);
  EXPECT_EQ(8L * 2100, modMain::objJobData->colDrgEntitys.Count());
  EXPECT_TRUE(then == ahead) << "the open read ahead differs";

  const std::string bad = Path("bad.klv");
  body.replace(body.rfind("Point1_x=\"0\""), 12, "Point1_x=\"z\"");
  std::ofstream(bad, std::ios::binary) << body;
  std::vector<std::string> messages[2];
  for (bool readAhead : {false, true}) {
    testsupport::ClearMessages();
    OpenInNewWindow(bad, readAhead);
    EXPECT_EQ(0L, modMain::objJobData->colDrgEntitys.Count());
    for (const auto& m : testsupport::Messages()) messages[readAhead].push_back(m.prompt);
  }
  ASSERT_EQ(1u, messages[0].size());
  EXPECT_EQ(messages[0], messages[1]);
}

// Arc and circle chords worked out on other threads (one, three, or as many as the rule
// gives), and snaps and grips filed on another, leave exactly what one thread doing it all
// leaves: records and their order, the list's size, snaps, grips, extents, and the messages
// of entities that fail; also when the display's budget stops the drawing halfway.
TEST_F(OpenRecords, ChordsWorkedOutOnThreadsLeaveWhatOneThreadLeaves) {
  std::string body = kDrawing;
  const std::size_t from = body.find("<Entities>") + 10, to = body.rfind("</Entities>");
  // Every type once, then the arcs, circles, lines, ellipses, pictures and symbols many times,
  // with arcs whose end is moved onto their circle: from inside it, from the centre, dashed
  // round the whole circle, and of radius zero.
  const std::string geometry =
      body.substr(from, body.find("<Entity EntityType=\"3014\"") - from) +
      R"(<Entity EntityType="3001" Point1_x="5" Point1_y="5" Colour="1" LineStyle="1" Point2_x="12.5" Point2_y="9" Point3_x="4" Point3_y="3.25"/>
<Entity EntityType="3001" Point1_x="5" Point1_y="5" Colour="1" LineStyle="0" Point2_x="8" Point2_y="1" Point3_x="5" Point3_y="5"/>
<Entity EntityType="3001" Point1_x="-3" Point1_y="7" Colour="2" LineStyle="3" Point2_x="-3" Point2_y="2.5" Point3_x="-3" Point3_y="2.5"/>
<Entity EntityType="3001" Point1_x="20" Point1_y="20" Colour="3" LineStyle="0" Point2_x="20" Point2_y="20" Point3_x="25" Point3_y="21"/>
)";
  std::string many = body.substr(from, to - from);
  for (int i = 0; i < 420; ++i) {
    many += geometry;
    if (i == 150)  // a circle too big for its geometry: the recording tells it
      many += R"(<Entity EntityType="3002" Point1_x="0" Point1_y="0" Colour="1" LineStyle="0" Point2_x="1e300" Point2_y="0" Point3_x="1e300" Point3_y="0"/>)";
    if (i == 300)  // and an arc
      many += R"(<Entity EntityType="3001" Point1_x="0" Point1_y="0" Colour="1" LineStyle="0" Point2_x="1e300" Point2_y="0" Point3_x="0" Point3_y="1e300"/>)";
  }
  body.replace(from, to - from, many);
  const std::string path = Path("threads.klv");
  std::ofstream(path, std::ios::binary) << body;

  struct Case {
    int threads;
    bool budget;  // drawn again with the display's budget half the list the drawing makes
    std::string state;
    std::vector<std::string> messages;
  };
  // The one-thread case of each budget first: the others are compared with it.
  std::vector<Case> cases{{0, false, {}, {}}, {1, false, {}, {}}, {3, false, {}, {}}, {-1, false, {}, {}},
                          {0, true, {}, {}},  {1, true, {}, {}},  {-1, true, {}, {}}};
  std::int32_t whole = 0;
  for (Case& c : cases) {
    entityDraw::ChordsAhead::ForceThreads(c.threads);
    testsupport::ClearMessages();
    c.state = OpenInNewWindow(path, false);
    if (c.budget) {  // drawn again on a machine that gives the display half the list
      platform::SetAvailableMemoryForTests(std::uint64_t(whole));
      testsupport::ClearMessages();
      modDrawing::RedrawAll();
      platform::SetAvailableMemoryForTests(0);
      c.state = OpenedState(*Window().picDrawing);
    }
    std::int32_t size = 0;
    if (IDisplayList* list = ctlDrawingTestAccess::Lists(*Window().picDrawing).objMainList.get()) list->Size(&size);
    if (!c.budget) whole = std::max(whole, size);
    c.state += "size " + std::to_string(size) + '\n';
    for (const auto& m : testsupport::Messages()) c.messages.push_back(m.prompt);
  }
  entityDraw::ChordsAhead::ForceThreads(-1);
  ASSERT_EQ(19L + 14 * 420 + 2, modMain::objJobData->colDrgEntitys.Count()) << testing::PrintToString(cases[0].messages);
  EXPECT_GT(entityDraw::ChordsAhead::ThreadsFor(std::size_t(19 + 14 * 420)), 0) << "the drawing is big enough for threads";
  for (const Case* one : {&cases[0], &cases[4]}) {
    EXPECT_FALSE(one->messages.empty()) << "the failing entities are told";
    const std::vector<std::string> want = Lines(one->state);
    for (const Case& c : cases) {
      if (c.budget != one->budget || &c == one) continue;
      const std::vector<std::string> got = Lines(c.state);
      ASSERT_EQ(want.size(), got.size()) << c.threads << " threads, budget " << c.budget;
      for (std::size_t i = 0; i < want.size(); ++i)
        ASSERT_EQ(want[i], got[i]) << "line " << i + 1 << ", " << c.threads << " threads, budget " << c.budget;
      EXPECT_EQ(one->messages, c.messages) << c.threads << " threads, budget " << c.budget;
    }
  }
  // The budget stopped the drawing: fewer records, and the limit is named.
  EXPECT_LT(Lines(cases[4].state).size(), Lines(cases[0].state).size());
  ASSERT_FALSE(cases[4].messages.empty());
  EXPECT_NE(std::string::npos, cases[4].messages.back().find("memory limit")) << cases[4].messages.back();
}

}  // namespace
}  // namespace maintest
