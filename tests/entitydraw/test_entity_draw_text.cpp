// Pictures, symbols and texts drawing themselves onto the canvas, and the box of a text's
// first line.
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "tests/canvas/forwardingList.h"
#include "tests/entitydraw/entityDrawFixture.h"

namespace entitydrawtest {
namespace {

// Draws pictures, symbols and texts with DrawMeDrawing and checks the main list, snaps, grips,
// extents and messages that result. For most tests the expected list comes from Direct, which runs
// plain canvas calls with coordinates worked out by hand. The fixture gives each test a temporary
// folder and makes it the picture folder, against which relative file names are resolved. Tests
// that draw repeatedly on the canvas call InitialiseDisplay between cases, so that records and
// images do not mix. The last test compares two kinds of list with each other instead, taking a
// snapshot after each text.
class TextDraw : public EntityDrawTest {
 protected:
  void SetUp() override {
    EntityDrawTest::SetUp();
    // A writable array, because mkdtemp replaces the six X in place with the name it made.
    char pattern[] = "/tmp/kv_entitydraw_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // Takes the path of a drawing and uses its folder; plan.klv itself is never created.
    clsDrgEntity::PictureFolderOf(folder_ + "/plan.klv");
  }
  void TearDown() override {
    // The setting is static and outlives the test, so it is reset before the folder it names is
    // removed.
    clsDrgEntity::PictureFolderOf("");
    std::filesystem::remove_all(folder_);
    EntityDrawTest::TearDown();
  }
  std::vector<clsImage>& Images() { return Access::Target(*canvas).colImages; }

  // An image from the upper right corner (10, 8) to the lower left (2, 4), style 3.
  EntityRef Image(const std::string& file) {
    auto e = Make(entImage);
    e->dblP1X = 10, e->dblP1Y = 8, e->dblP2X = 2, e->dblP2Y = 4;
    // Must not show in the outline: ExpectOutline draws its lines with 7, 0, 0.
    e->intLineStyle = 3;
    e->strFilename = file;
    return e;
  }
  // The outline, snaps and grips every picture gets, whether its file loads or not.
  void ExpectOutline(const clsDrgEntity& e) {
    // List, snaps and grips are copied before Direct draws, so the expected lines cannot mix with
    // them.
    const auto drawn = Main();
    const auto snaps = Snaps(e.lngDrawnID);
    const auto grips = Grips();
    const auto direct = Direct([&](ctlDrawing& cv) {
      const double x[] = {2, 10, 10, 2}, y[] = {4, 4, 8, 8};
      // The remainder closes the box: for i = 3 the line runs from (2, 8) back to corner 0 at (2,
      // 4).
      for (int i = 0; i < 4; ++i)
        cv.DrawLineNoExtents(e.lngDrawnID, 7, 0, 0, x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4]);
    });
    EXPECT_EQ(drawn, direct);
    ExpectBox(ExtentsOf(e), {2, 10, 4, 8});
    const std::string g = e.Key();
    // The corners run anticlockwise from P1 at (10, 8); then come the middles of the right, left,
    // upper and lower sides. The right one is at (10, (8 + 4) / 2) = (10, 6).
    EXPECT_EQ(snaps,
              (std::vector<SnapRec>{{g, 1, 10, 8, 1, "End"}, {g, 2, 2, 8, 1, "End"}, {g, 3, 2, 4, 1, "End"},
                                    {g, 4, 10, 4, 1, "End"}, {g, 5, 10, 6, 5, "Mid"}, {g, 6, 2, 6, 5, "Mid"},
                                    {g, 7, 6, 8, 5, "Mid"}, {g, 8, 6, 4, 5, "Mid"}}));
    // P1 gets the grip with 6 and 1, like the insertion point of a symbol or text; the other
    // corners get 7 and 5.
    EXPECT_EQ(grips,
              (std::vector<GripRec>{{1, 10, 8, 6, 1}, {2, 2, 8, 7, 5}, {3, 2, 4, 7, 5}, {4, 10, 4, 7, 5}}));
  }
  std::string folder_;
};

TEST_F(TextDraw, PictureFileValidMissingUnloadableOrNotARegularFile) {
  QImage picture(4, 2, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder_ + "/good.png"), "PNG"));
  std::ofstream(folder_ + "/bad.bmp") << "not a picture";
  ASSERT_EQ(::mkfifo((folder_ + "/pipe.bmp").c_str(), 0600), 0);  // would block a plain open
  std::filesystem::create_directory(folder_ + "/dir.bmp");

  struct Case {
    std::string file;
    bool shown;
    std::string message;  // "" for none
  };
  // A name without a file is passed over in silence, while a path that exists but gives no picture
  // is reported.
  const std::vector<Case> cases{
      {"good.png", true, ""},                  // relative: from the drawing's folder
      {folder_ + "/good.png", true, ""},       // absolute
      {"missing.png", false, ""},              // quietly skipped
      {"bad.bmp", false, "ctlDrawing:DrawImage: Invalid picture (no picture could be read from the file)"},
      {"pipe.bmp", false, "ctlDrawing:DrawImage: Invalid picture (not a regular file)"},
      {"dir.bmp", false, "ctlDrawing:DrawImage: Invalid picture (not a regular file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    canvas->InitialiseDisplay();
    testsupport::ClearMessages();
    auto e = Image(c.file);
    e->DrawMeDrawing(*canvas, 0, 0, 1);
    // Stops the test on a wrong count, since element 0 is read next.
    ASSERT_EQ(Images().size(), c.shown ? 1u : 0u);
    if (c.shown) {  // at the lower left corner with a positive size
      EXPECT_EQ(Images()[0].lngEntID, e->lngDrawnID);
      EXPECT_EQ(Images()[0].dblX, 2);
      EXPECT_EQ(Images()[0].dblY, 4);
      // The size comes from the points, 10 - 2 and 8 - 4, not from the 4 by 2 pixels of the file.
      EXPECT_EQ(Images()[0].dblWidth, 8);
      EXPECT_EQ(Images()[0].dblHeight, 4);
    }
    EXPECT_EQ(messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    ExpectOutline(*e);
  }
}

TEST_F(TextDraw, PictureIsPlacedTransformed) {
  QImage picture(2, 2, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder_ + "/p.png"), "PNG"));
  auto e = Image("p.png");
  e->DrawMeDrawing(*canvas, 1, 2, 3);
  ASSERT_EQ(Images().size(), 1u);
  // The offset is added before scaling: (2 + 1) * 3 = 9 and (4 + 2) * 3 = 18. Sizes are only
  // scaled, so the width is 8 * 3 = 24 and the right edge 9 + 24 = 33.
  EXPECT_EQ(Images()[0].dblX, 9);
  EXPECT_EQ(Images()[0].dblY, 18);
  EXPECT_EQ(Images()[0].dblWidth, 24);
  EXPECT_EQ(Images()[0].dblHeight, 12);
  ExpectBox(ExtentsOf(*e), {9, 33, 18, 30});
}

// A symbol at (10, 5) holding a line from (0, 0) to (2, 0) and a circle about (1, 1).
EntityRef Symbol() {
  auto s = std::make_shared<clsDrgEntity>();
  s->intEntityType = entSymbol;
  s->dblP1X = 10, s->dblP1Y = 5;
  auto line = clsDrgEntity::NewStandIn(s->lngDrawnID);
  line->intEntityType = entLine;
  line->dblP2X = 2;
  line->intColour = 3;
  auto circle = clsDrgEntity::NewStandIn(s->lngDrawnID);
  circle->intEntityType = entCircle;
  circle->dblP1X = circle->dblP1Y = 1;
  circle->dblP2X = 2, circle->dblP2Y = 1;
  // The order matters to the test below, which takes the line as Item(1) and the circle as
  // Item(2).
  s->colSubEntities.Add(line);
  s->colSubEntities.Add(circle);
  return s;
}

TEST_F(TextDraw, SymbolDrawsItsSubEntitiesAtItsInsertionPoint) {
  auto s = Symbol();
  auto& subs = s->colSubEntities;
  subs.Item(1)->lngDrawnID = 999;  // takes the symbol's id again
  const int32_t id = s->lngDrawnID;
  Box line{}, circle{};
  const auto direct = Direct([&](ctlDrawing& cv) {
    // A part's points are shifted by the insertion point and the offset: the line starts at (0 +
    // 10 + 1, 0 + 5 + 1) = (11, 6) and ends at x = 2 + 11 = 13.
    cv.DrawLine(id, 3, 0, 0, 11, 6, 13, 6, line.l, line.r, line.b, line.t);
    // A circle is an arc whose start and end are the same point, here (13, 7).
    cv.DrawArc(id, 7, 0, 0, 12, 7, 13, 7, 13, 7, circle.l, circle.r, circle.b, circle.t);
  });
  s->DrawMeDrawing(*canvas, 1, 1, 1, false, true);  // the highlight does not reach the parts
  EXPECT_EQ(Main(), direct);
  EXPECT_EQ(subs.Item(1)->lngDrawnID, id);
  ExpectBox(ExtentsOf(*subs.Item(1)), line);
  ExpectBox(ExtentsOf(*subs.Item(2)), circle);
  // The circle about (12, 7) with radius 1 spans 11 to 13 and 6 to 8, which takes in the line and
  // the insertion point.
  ExpectBox(ExtentsOf(*s), {11, 13, 6, 8});  // the parts and the insertion point
  const std::string g = EntityKey(id);
  // The circle's centre and the insertion point go to the shared group E0, the rest to the
  // symbol's own. Numbers restart with each part, and the centre uses up the circle's 1, so its
  // quadrants begin at 2.
  EXPECT_EQ(Snaps(id), (std::vector<SnapRec>{{"E0", 1, 12, 7, 2, "Cen"},
                                             {"E0", 1, 11, 6, 1, "Ins"},
                                             {g, 1, 11, 6, 1, "End"},
                                             {g, 2, 13, 6, 1, "End"},
                                             {g, 3, 12, 6, 5, "Mid"},
                                             {g, 2, 13, 7, 4, "Quad"},
                                             {g, 3, 12, 8, 4, "Quad"},
                                             {g, 4, 11, 7, 4, "Quad"},
                                             {g, 5, 12, 6, 4, "Quad"}}));
  EXPECT_EQ(Grips(), (std::vector<GripRec>{{1, 11, 6, 6, 1}}));  // none of the parts'
}

TEST_F(TextDraw, EmptySymbolHasItsInsertionSnapAndMoveGrip) {
  auto s = Make(entSymbol);
  s->dblP1X = 3;
  s->DrawMeDrawing(*canvas, 0, 0, 1);
  EXPECT_TRUE(Main().empty());
  // The symbol's own marks do not depend on its having parts.
  EXPECT_EQ(Snaps(s->lngDrawnID), (std::vector<SnapRec>{{"E0", 1, 3, 0, 1, "Ins"}}));
  EXPECT_EQ(Grips(), (std::vector<GripRec>{{1, 3, 0, 6, 1}}));
}

TEST_F(TextDraw, HostileSymbolNestingStopsAtTheLoadersDepth) {
  // Nested far deeper than a drawing file may hold: each level a line and the next symbol.
  auto top = Make(entSymbol);
  clsDrgEntity* level = top.get();
  for (int i = 0; i < 200; ++i) {
    auto line = clsDrgEntity::NewStandIn(top->lngDrawnID);
    line->intEntityType = entLine;
    line->dblP2X = 1;
    auto inner = clsDrgEntity::NewStandIn(top->lngDrawnID);
    inner->intEntityType = entSymbol;
    level->colSubEntities.Add(line);
    level->colSubEntities.Add(inner);
    // The collection keeps inner alive after the shared pointer goes out of scope, so the raw
    // pointer stays usable in the next round.
    level = inner.get();
  }
  top->DrawMeDrawing(*canvas, 0, 0, 1);
  // Each level adds one line ahead of its inner symbol, so the number of records equals the number
  // of levels drawn. Lines drawn before the limit is met stay in the list.
  EXPECT_EQ(Main().size(), size_t(entityRanges::kMaxSymbolDepth));  // the lines of the allowed levels
  // One report for the whole nest. The 32 is written out here and below, so a change of
  // kMaxSymbolDepth must be followed in both texts.
  EXPECT_EQ(messages(), std::vector<std::string>{"clsDrgEntity:DrawMeDrawing: Symbols nest deeper than 32 levels"});
  testsupport::ClearMessages();
  top->DrawMeDynamic(*canvas, 0, 0, 1);
  EXPECT_EQ(messages(), std::vector<std::string>{"clsDrgEntity:DrawMeDynamic: Symbols nest deeper than 32 levels"});
}

struct TextLine {
  double x, y;
  std::string caption;
};
struct TextCase {
  const char* name;
  std::string text;
  double rotation;
  std::vector<TextLine> lines;  // the lines that draw something
};

TEST_F(TextDraw, TextLinesStepDownFromTheInsertionPoint) {
  // A line steps down by 1.5 heights, 3 for height 2, and the step turns with the text: at 90
  // degrees (0, -3) becomes (3, 0). An empty line draws nothing but still takes its step, so "cd"
  // after an empty first line is at -3.
  const std::vector<TextCase> cases{
      {"one line", "Ab", 0, {{0, 0, "Ab"}}},
      {"two lines", "Ab\r\ncd", 0, {{0, 0, "Ab"}, {0, -3, "cd"}}},
      {"two lines turned 90", "Ab\r\ncd", 90, {{0, 0, "Ab"}, {3, 0, "cd"}}},
      {"an empty last line", "Ab\r\n", 0, {{0, 0, "Ab"}}},
      {"an empty first line", "\r\ncd", 0, {{0, -3, "cd"}}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = Make(entText);
    e->strText = c.text;
    e->dblHeight = 2, e->dblRotation = c.rotation;
    e->strFont = "";
    e->blnBold = e->blnItalic = true;
    e->intHorJust = 1, e->intVerJust = 0;
    e->dblWidthFactor = 0.5;
    e->intColour = 4;
    Box want{};
    bool first = true;
    const auto direct = Direct([&](ctlDrawing& cv) {
      for (const TextLine& line : c.lines) {
        Box b{};
        // Bold becomes weight 700, and the width is the height times the factor, 2 * 0.5 = 1.
        cv.DrawText(e->lngDrawnID, 4, 0, line.x, line.y, "Arial", 2, 700, 1, 1, c.rotation, 1, 0, line.caption, b.l,
                    b.r, b.b, b.t);
        // The first box is taken as it is, because a union with the zeroed start value would
        // stretch it to the origin.
        want = first ? b : Box{std::min(want.l, b.l), std::max(want.r, b.r), std::min(want.b, b.b), std::max(want.t, b.t)};
        first = false;
      }
    });
    e->DrawMeDrawing(*canvas, 0, 0, 1);
    EXPECT_EQ(Main(), direct);
    ASSERT_FALSE(direct.empty());
    ExpectBox(ExtentsOf(*e), want);
    EXPECT_EQ(e->strFont, "Arial");
    // One snap and one grip at the insertion point, however many lines there are and even if the
    // first is empty.
    EXPECT_EQ(Snaps(e->lngDrawnID), (std::vector<SnapRec>{{e->Key(), 1, 0, 0, 1, "Ins"}}));
    EXPECT_EQ(Grips(), (std::vector<GripRec>{{1, 0, 0, 6, 1}}));
    canvas->InitialiseDisplay();
  }
}

TEST_F(TextDraw, EmptyTextDrawsAndRegistersNothing) {
  auto e = Make(entText);
  // A marker: without text the drawing ends before the extents are reset, so 5 must survive.
  e->dblLeftExtent = 5;
  e->strFont = "";
  e->DrawMeDrawing(*canvas, 0, 0, 1);
  EXPECT_TRUE(Main().empty());
  EXPECT_TRUE(Snaps(e->lngDrawnID).empty());
  EXPECT_TRUE(Grips().empty());
  EXPECT_EQ(e->dblLeftExtent, 5);
  EXPECT_EQ(e->strFont, "");
}

TEST_F(TextDraw, TextBoxPointsOfTheFirstLineTransformed) {
  auto e = Make(entText);
  e->strText = "Wide\r\nx";
  e->dblP1X = 1, e->dblP1Y = 2;
  e->dblHeight = 3, e->dblRotation = 30, e->intHorJust = 2;
  Point bl{9, 9, 9}, br = bl, tl = bl, tr = bl;
  e->GetTextBoxPoints(*canvas, 1, 1, 2, bl, br, tl, tr);
  Point wbl{}, wbr{}, wtl{}, wtr{};
  // The insertion point is ((1 + 1) * 2, (2 + 1) * 2) = (4, 6) and the height 3 * 2 = 6, while the
  // turn of 30 stays unscaled. Only "Wide" is measured.
  canvas->GetTextBoxPoints(4, 6, "Arial", 6, 400, 0, 6, 30, 2, 2, "Wide", wbl, wbr, wtl, wtr);
  EXPECT_EQ(bl, wbl);
  EXPECT_EQ(br, wbr);
  EXPECT_EQ(tl, wtl);
  EXPECT_EQ(tr, wtr);
  // Rules out a match of two collapsed boxes: four letters of height 6 must come out wider than 6.
  EXPECT_GT(std::hypot(br[0] - bl[0], br[1] - bl[1]), 6);

  for (int32_t type : {entLine, entText}) {  // another type, or an empty text: untouched
    auto other = Make(type);
    // The nines are filler that would show if a call wrote to its outputs.
    Point p{9, 9, 9}, q = p, r = p, s = p;
    other->GetTextBoxPoints(*canvas, 0, 0, 1, p, q, r, s);
    EXPECT_EQ(p, (Point{9, 9, 9}));
    EXPECT_EQ(s, (Point{9, 9, 9}));
  }
}

// The list after one text; it still holds the texts before it, as they share one list.
struct Recorded {
  std::vector<canvastest::ListLine> lines;
  std::int32_t size = 0;
};

// Texts give the same records whether each contour goes to the list in one call or line by
// line: faces, sizes down to where points coincide, turns, justification, weight and slant,
// several lines, one after another in one list.
TEST_F(TextDraw, TextsRecordTheSameWhetherContoursGoInOneCallOrLineByLine) {
  struct Case {
    const char* text;
    const char* font;
    double height, width, rotation;
    bool bold, italic;
    std::int16_t jx, jy;
  };
  const Case cases[] = {
      {"Kelvaro 1234567890", "Arial", 3.5, 1, 0, false, false, 0, 0},
      {"Wall W1 & @", "Times New Roman", 5, 1, 30, true, true, 1, 1},
      {"x=12.5;", "Courier New", 2, 0.5, 0, false, true, 2, 2},
      {"\xc3\xa9\xc3\xa0\xc3\xbc \xc3\x86\xc3\x98", "DejaVu Sans", 10, 2, -135, true, false, 1, 2},
      {"First\r\nSecond line\r\n\r\nlast", "Arial", 3, 1, 90, false, false, 0, 1},
      {"tiny dots... gq", "Arial", 0.002, 1, 0, false, false, 0, 0},
      {"@O&", "Liberation Serif", 4000, 1, 7.5, true, false, 2, 0},
  };
  auto drawAll = [&](bool lineByLine) {
    canvas->InitialiseDisplay();
    // Keeps the real list alive while the canvas holds the wrapper, which is given a bare pointer.
    canvas::DisplayListRef real = Access::Lists(*canvas).objMainList;
    if (lineByLine) Access::Lists(*canvas).objMainList = canvas::DisplayListRef(new canvastest::LineByLineList(real.get()));
    std::vector<Recorded> out;
    for (const Case& c : cases) {
      auto e = Make(entText);
      // Ids and colours follow the place in the table, 50 to 56 and 1 to 7, so that both runs use
      // the same values whatever id a new entity carries.
      e->lngDrawnID = 50 + static_cast<int32_t>(out.size());
      e->strText = c.text, e->strFont = c.font;
      e->dblP1X = 20, e->dblP1Y = -7;
      e->dblHeight = c.height, e->dblWidthFactor = c.width, e->dblRotation = c.rotation;
      e->blnBold = c.bold, e->blnItalic = c.italic;
      e->intHorJust = c.jx, e->intVerJust = c.jy;
      e->intColour = static_cast<int16_t>(1 + out.size());
      e->DrawMeDrawing(*canvas, 0, 0, 1);
      Recorded r;
      r.lines = canvastest::ListLines(mainList());
      EXPECT_EQ(mainList()->Size(&r.size), com::S_OK);
      out.push_back(std::move(r));
    }
    return out;
  };
  const std::vector<Recorded> bulk = drawAll(false), single = drawAll(true);
  ASSERT_EQ(bulk.size(), single.size());
  for (std::size_t i = 0; i < bulk.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    // The list must grow with each text, even the tiny one, or two equal but empty results would
    // pass.
    EXPECT_GT(bulk[i].lines.size(), i == 0 ? 0u : bulk[i - 1].lines.size());
    EXPECT_EQ(bulk[i].size, single[i].size);
    // Ends at the first difference, since later snapshots contain the same lines and would repeat
    // it.
    ASSERT_NO_FATAL_FAILURE(canvastest::ExpectSameLines(bulk[i].lines, single[i].lines));
  }
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace entitydrawtest
