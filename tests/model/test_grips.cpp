// Grips: their fields, the calls DrawMe makes on a grip list, and the records a real
// DisplayList (libVyntra.so, registered in a temporary registry) keeps of them.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>
#include <vector>

#include "displaylist/IDisplayList.h"
#include "model/clsGrip.h"
#include "platform/Error.h"
#include "platform/ui/RasterDevice.h"
#include "tests/support/vyntraRegistration.h"

using namespace com;

namespace {

// Checks what a grip's DrawMe sends to a display list, against two kinds of list. RecordingList
// stores the calls and strokes, so exact order, coordinates and error behaviour can be compared.
// The GripList tests use a real DisplayList made through COM and read its contents back through
// Export into Polylines. In both, DrawMe sets the pen, then the entity id, then sends the strokes,
// and the later steps rely on the earlier ones.
struct Segment {
  std::int32_t x1, y1, x2, y2;
  bool operator==(const Segment&) const = default;
};

// A grip list that records the three calls grips make and can fail the n-th DrawLine.
class RecordingList final : public IDisplayList {
 public:
  // Holds the calls in order as text. A DrawLine appears by name only, since its coordinates go
  // into lines.
  std::vector<std::string> calls;
  std::vector<Segment> lines;
  // At -1 it never equals the number of stored lines, so nothing fails unless a test sets it.
  int failDrawLineAt = -1;  // 0-based index of the DrawLine that fails out of memory

  HRESULT SetColor(std::int16_t c) override { return Log("SetColor " + std::to_string(c)); }
  HRESULT SetEntityID(std::int32_t id, std::int16_t layer) override {
    return Log("SetEntityID " + std::to_string(id) + " " + std::to_string(layer));
  }
  HRESULT DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    // The number of lines stored so far is the index of the incoming one. A failing call stores
    // nothing, so the count stays put and a further DrawLine would fail as well.
    if (int(lines.size()) == failDrawLineAt) return E_OUTOFMEMORY;
    lines.push_back({x1, y1, x2, y2});
    return Log("DrawLine");
  }

  // COM requires the out pointer to be null when the interface is refused, so it is cleared before
  // the error is returned.
  HRESULT QueryInterface(REFIID, void** ppv) override { return (*ppv = nullptr, E_NOINTERFACE); }
  // The tests keep this list on the stack, so the reference count is a constant and Release
  // destroys nothing.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  // From here to Export each method answers E_NOTIMPL: a grip can only use SetColor, SetEntityID
  // and DrawLine on this list.
  HRESULT GetTypeInfoCount(std::uint32_t*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(std::uint32_t, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, const BSTR_CHAR* const*, std::uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, std::uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*, std::uint32_t*) override {
    return E_NOTIMPL;
  }
  HRESULT Size(std::int32_t*) override { return E_NOTIMPL; }
  HRESULT Clear() override { return E_NOTIMPL; }
  HRESULT SetUpdateStart() override { return E_NOTIMPL; }
  HRESULT HiliteEntity(std::int32_t, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT EraseEntity(std::int32_t) override { return E_NOTIMPL; }
  HRESULT CompleteRedraw(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT UpdateRedraw(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT EntityRedraw(std::int32_t, std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t,
                       VARIANT_BOOL) override {
    return E_NOTIMPL;
  }
  HRESULT HashRedraw(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t, VARIANT_BOOL) override {
    return E_NOTIMPL;
  }
  HRESULT StartDynRedraw(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT ContDynRedraw(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                        std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT EraseDynRedraw(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT StartDynRedrawSR(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                           std::int32_t, std::int32_t, std::int32_t, double, double) override {
    return E_NOTIMPL;
  }
  HRESULT ContDynRedrawSR(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                          std::int32_t, std::int32_t, std::int32_t, double, double) override {
    return E_NOTIMPL;
  }
  HRESULT EraseDynRedrawSR(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                           std::int32_t, std::int32_t, std::int32_t, double, double) override {
    return E_NOTIMPL;
  }
  HRESULT ClearEntityHash() override { return E_NOTIMPL; }
  HRESULT AddEntityHash(std::int32_t) override { return E_NOTIMPL; }
  HRESULT HiliteHash(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT ToggleHiliteHash() override { return E_NOTIMPL; }
  HRESULT EraseHash() override { return E_NOTIMPL; }
  HRESULT PlotRedraw(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT IterateHash(std::intptr_t, std::intptr_t) override { return E_NOTIMPL; }
  HRESULT EntitySearch(std::int32_t, std::int32_t, std::int32_t, std::intptr_t, std::intptr_t, std::uint8_t*,
                       std::int16_t, std::int32_t*) override {
    return E_NOTIMPL;
  }
  HRESULT EntityCrossBox(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::intptr_t, std::intptr_t,
                         std::uint8_t*, std::int16_t) override {
    return E_NOTIMPL;
  }
  HRESULT EntityWindow(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::intptr_t, std::intptr_t,
                       std::uint8_t*, std::int16_t) override {
    return E_NOTIMPL;
  }
  HRESULT LayerRedraw(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t, std::uint8_t*,
                      std::int16_t) override {
    return E_NOTIMPL;
  }
  HRESULT LayerUpdateRedraw(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t, std::uint8_t*,
                            std::int16_t) override {
    return E_NOTIMPL;
  }
  HRESULT LayerRedrawWidth(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t, std::uint8_t*,
                           std::int16_t, std::int32_t*, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT LayerUpdateRedrawWidth(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t,
                                 std::uint8_t*, std::int16_t, std::int32_t*, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT EntityRedrawWidth(std::int32_t, std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t,
                            VARIANT_BOOL, std::int32_t*, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT HashRedrawWidth(std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t, VARIANT_BOOL,
                          std::int32_t*, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT Export(IDisplayListExport*, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t) override {
    return E_NOTIMPL;
  }

 private:
  // Returns S_OK so that an override can record its call and answer it in one statement.
  HRESULT Log(std::string call) {
    calls.push_back(std::move(call));
    return S_OK;
  }
};

// Draws a fresh grip of the given type on a fresh list and returns its strokes in the order sent.
// The result is empty for a type without a symbol, and an error from DrawMe passes through to the
// caller.
std::vector<Segment> Strokes(std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t s) {
  clsGrip grip;
  grip.intType = type;
  RecordingList list;
  grip.DrawMe(&list, x, y, s, 1);
  return list.lines;
}

}  // namespace

TEST(Grip, NewGripHasItsDefaults) {
  const clsGrip g;
  EXPECT_EQ(g.lngDrawnID, 0);
  EXPECT_EQ(g.lngEntID, 0);
  EXPECT_EQ(g.lngGripID, 0);
  EXPECT_EQ(g.dblX, 0);
  EXPECT_EQ(g.dblY, 0);
  EXPECT_EQ(g.intType, 0);
  EXPECT_EQ(g.intColour, 2);
  EXPECT_EQ(g.intDrawnColour, 2);
  EXPECT_FALSE(g.blnSelectable);
}

TEST(Grip, DrawMeSetsPenAndEntityBeforeTheStrokes) {
  clsGrip g;
  g.lngDrawnID = 4;
  g.intType = gripMove;
  g.intColour = 1;
  RecordingList list;
  // The pen passed in, 2, differs from the grip's own colour, 1. DrawMe must use the argument and
  // note it in intDrawnColour while intColour stays as it was.
  g.DrawMe(&list, 0, 0, 10, 2);
  EXPECT_EQ(g.intDrawnColour, 2);
  EXPECT_EQ(g.intColour, 1);
  const std::vector<std::string> expected = {"SetColor 2", "SetEntityID 4 0", "DrawLine", "DrawLine", "DrawLine",
                                             "DrawLine"};
  EXPECT_EQ(list.calls, expected);
}

// Every symbol at (1000, 2000) with half size 10; halves round to the even neighbour.
TEST(Grip, SymbolsAreSentStrokeByStroke) {
  struct Case {
    std::int32_t type;
    std::vector<Segment> strokes;
  };
  // Around the same centre the square reaches 10 units out, gripMove 13 and gripPoint 7. The types
  // 0, 8 and -1 have no symbol and must give no strokes and no error.
  const Case cases[] = {
      {gripSquare, {{990, 1990, 990, 2010}, {990, 2010, 1010, 2010}, {1010, 2010, 1010, 1990}, {1010, 1990, 990, 1990}}},
      {gripMove, {{987, 1987, 987, 2013}, {987, 2013, 1013, 2013}, {1013, 2013, 1013, 1987}, {1013, 1987, 987, 1987}}},
      {gripPoint, {{993, 1993, 993, 2007}, {993, 2007, 1007, 2007}, {1007, 2007, 1007, 1993}, {1007, 1993, 993, 1993}}},
      {gripCross, {{990, 1990, 1010, 2010}, {990, 2010, 1010, 1990}}},
      // d = 12.5: 987.5 -> 988, 1012.5 -> 1012, 2012.5 -> 2012, 1987.5 -> 1988
      {gripDiamond, {{988, 2000, 1000, 2012}, {1000, 2012, 1012, 2000}, {988, 2000, 1000, 1988}, {1000, 1988, 1012, 2000}}},
      // apex 15 above (y up), base 7.5 below: 1992.5 -> 1992
      {gripTriangle, {{985, 1992, 1000, 2015}, {1015, 1992, 1000, 2015}, {985, 1992, 1015, 1992}}},
      {0, {}},
      {8, {}},
      {-1, {}},
  };
  // Segments are compared member by member and in sequence, so a stroke drawn backwards or out of
  // turn fails even if the picture would look the same.
  for (const Case& c : cases) EXPECT_EQ(Strokes(c.type, 1000, 2000, 10), c.strokes) << "type " << c.type;
}

// The number of chords rises with the size, from 36 at size 0 to 196 at size 1, and is 360 both at
// size 2 and at a thousand million.
TEST(Grip, CircleChordCountFollowsTheSize) {
  struct Case {
    std::int32_t size;
    size_t chords;
  };
  for (const Case c : {Case{0, 36}, Case{1, 196}, Case{2, 360}, Case{1000000000, 360}}) {
    // The largest circle has a radius of 1250000000, which around the origin still fits the 32-bit
    // limit of 2147483647.
    const std::int32_t x = c.size == 1000000000 ? 0 : 500, y = c.size == 1000000000 ? 0 : -300;
    const std::vector<Segment> s = Strokes(gripCircle, x, y, c.size);
    // Has to stop the test on failure, because front() and back() below are invalid on an empty
    // vector.
    ASSERT_EQ(s.size(), c.chords) << c.size;
    const double r = 1.25 * c.size;
    // For size 2 the radius is 2.5, so the start is 502.5 and rounds to 502; for size 1 it is
    // 501.25 and rounds to 501.
    EXPECT_EQ(s.front().x1, std::nearbyint(x + r)) << c.size;  // starts on the +x axis, halves to even
    EXPECT_EQ(s.front().y1, y);
    EXPECT_EQ(s.back().x2, s.front().x1);  // and closes there
    EXPECT_EQ(s.back().y2, s.front().y1);
    for (size_t i = 0; i < s.size(); ++i) {
      if (i > 0) {
        // Each chord must begin at the rounded point where the last one ended; otherwise rounding
        // could leave gaps in the ring.
        EXPECT_EQ(s[i].x1, s[i - 1].x2);
        EXPECT_EQ(s[i].y1, s[i - 1].y2);
      }
      // Rounding moves x and y by at most 0.5 each, so a vertex can be off the true circle by at
      // most the square root of 0.5, about 0.707.
      EXPECT_NEAR(std::hypot(s[i].x1 - x, double(s[i].y1) - y), r, 0.71) << c.size << " chord " << i;
    }
  }
}

TEST(Grip, AFailingListStopsTheSymbolAndLeavesWhatWasSent) {
  clsGrip g;
  g.intType = gripSquare;
  RecordingList list;
  // Index 2 is the third of the square's four strokes, so exactly two are stored before the
  // failure.
  list.failDrawLineAt = 2;
  try {
    g.DrawMe(&list, 0, 0, 5, 3);
    // Reached only if DrawMe returns normally; the list's E_OUTOFMEMORY has to arrive here as a
    // platform::Error with number 7.
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 7);
    EXPECT_EQ(e.Description(), "Out of memory");
  }
  EXPECT_EQ(list.lines.size(), 2u);
  // The drawn colour is already noted although the symbol is incomplete, so it tells which pen was
  // used last, not that the drawing succeeded.
  EXPECT_EQ(g.intDrawnColour, 3);
}

TEST(Grip, OverflowAndMissingListAreErrors) {
  clsGrip g;
  g.intType = gripSquare;
  RecordingList list;
  try {
    // The right edge would be 2147483000 + 1000 = 2147484000, which is 353 past the limit.
    g.DrawMe(&list, 2147483000, 0, 1000, 1);
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::ErrNo::Overflow);
  }
  // The left edge alone would fit, yet it was not sent: the corners are worked out before the
  // first stroke, so an overflow leaves no partial square.
  EXPECT_TRUE(list.lines.empty());

  g.intType = gripCircle;  // the circle's right-most vertex lies past 2^31 - 1
  // With a radius of 1250 that vertex would lie at 2147484250.
  EXPECT_THROW(g.DrawMe(&list, 2147483000, 0, 1000, 1), platform::Error);

  try {
    // The missing list is reported as an error, but pen 4 is noted in the grip first, as the check
    // below shows.
    g.DrawMe(nullptr, 0, 0, 5, 4);
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::ErrNo::ObjectNotSet);
  }
  EXPECT_EQ(g.intDrawnColour, 4);
}

// ---- A real grip list -------------------------------------------------------------------

namespace {

using testsupport::RegisterVyntra;

// The list's geometry as Export hands it over: one polyline per record, in list units.
class Polylines final : public IDisplayListExport {
 public:
  // Two lines are equal only if pen, layer and the points in their order all agree.
  struct Line {
    std::int32_t colour, layer;
    std::vector<gdi::POINT> points;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> lines;

  HRESULT QueryInterface(REFIID, void** ppv) override { return (*ppv = nullptr, E_NOINTERFACE); }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  // This method and the four after it answer E_NOTIMPL, yet the tests expect Export to return
  // S_OK, so it must not depend on their success.
  HRESULT Setup(std::intptr_t) override { return E_NOTIMPL; }
  HRESULT GetParams(double*, double*, double*) override { return E_NOTIMPL; }
  HRESULT Open(const char16_t*) override { return E_NOTIMPL; }
  HRESULT Close() override { return E_NOTIMPL; }
  HRESULT Abort() override { return E_NOTIMPL; }
  // Here n counts points, not strokes. They are copied into the vector, so a stored line does not
  // depend on the caller's buffer after the call.
  HRESULT Polyline(std::int32_t colour, std::int32_t layer, std::int32_t n, gdi::POINT* pts) override {
    lines.push_back({colour, layer, {pts, pts + n}});
    return S_OK;
  }
};

// Gives each test its own new DisplayList, so ids and pens set in one test do not reach another.
class GripList : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration has to come first, because CoCreateInstance finds the class through the
    // registry.
    ASSERT_TRUE(RegisterVyntra());
    ASSERT_EQ(CoCreateInstance(CLSID_DisplayList, nullptr, CLSCTX_INPROC_SERVER, IID_IDisplayList,
                               reinterpret_cast<void**>(&list_)),
              S_OK);
  }
  // Gives back the one reference that CoCreateInstance handed out.
  void TearDown() override { SafeRelease(list_); }

  std::vector<Polylines::Line> Exported() {
    Polylines out;
    gdi::RECT all{-100000, 100000, 100000, -100000};  // y up: top is the high edge
    // EXPECT rather than ASSERT, since GoogleTest's fatal checks cannot be used in a function that
    // returns a value. With these arguments the points come back in the units they were drawn in.
    EXPECT_EQ(list_->Export(&out, &all, 0, 0, 1), S_OK);
    return out.lines;
  }
  // Whether the list finds an entity of this id to redraw.
  bool HasEntity(std::int32_t id) {
    // Only a surface to draw on: the answer comes from the returned HRESULT, and the pixels are
    // not looked at. The image is declared before the device that uses it, so it is destroyed
    // after it.
    QImage img(50, 50, QImage::Format_RGB32);
    gdi::RasterDevice dc(img);
    gdi::RECT rc{0, 0, 50, 50};
    // The cast to gdi::HDC comes before the one to an integer, so that the number holds the
    // address as the handle type sees it.
    return list_->EntityRedraw(id, reinterpret_cast<std::intptr_t>(static_cast<gdi::HDC>(&dc)), &rc, 0, 0, 1, 0) ==
           S_OK;
  }

  IDisplayList* list_ = nullptr;
};

}  // namespace

TEST_F(GripList, EachGripIsAnEntityOfItsOwnInItsPenOnLayerZero) {
  struct Case {
    std::int32_t type;
    std::int16_t pen;
    std::vector<std::vector<gdi::POINT>> lines;  // connected strokes make one polyline
  };
  // A stroke joins the current polyline only if it starts where the last one ended. The square's
  // four strokes become one line of five points; the diamond's third stroke goes back to (88, 200)
  // and starts a second line; no two of the triangle's strokes connect in the order sent, so it
  // gives three.
  const Case cases[] = {
      {gripSquare, 3, {{{90, 190}, {90, 210}, {110, 210}, {110, 190}, {90, 190}}}},
      {gripMove, 1, {{{87, 187}, {87, 213}, {113, 213}, {113, 187}, {87, 187}}}},
      {gripPoint, 5, {{{93, 193}, {93, 207}, {107, 207}, {107, 193}, {93, 193}}}},
      {gripCross, 4, {{{90, 190}, {110, 210}}, {{90, 210}, {110, 190}}}},
      {gripDiamond, 6, {{{88, 200}, {100, 212}, {112, 200}}, {{88, 200}, {100, 188}, {112, 200}}}},
      {gripTriangle, 2, {{{85, 192}, {100, 215}}, {{115, 192}, {100, 215}}, {{85, 192}, {115, 192}}}},
  };
  std::int32_t id = 0;
  for (const Case& c : cases) {
    // Empties the list so that Exported returns the strokes of this one grip.
    ASSERT_EQ(list_->Clear(), S_OK);
    clsGrip g;
    g.lngDrawnID = ++id;
    g.intType = c.type;
    g.DrawMe(list_, 100, 200, 10, c.pen);
    std::vector<Polylines::Line> expected;
    for (const auto& pts : c.lines) expected.push_back({c.pen, 0, pts});
    EXPECT_EQ(Exported(), expected) << "type " << c.type;
    EXPECT_TRUE(HasEntity(id)) << "type " << c.type;
    // The ids in use run from 1 to 6, so id + 100 was never recorded; this proves that HasEntity
    // can also say no.
    EXPECT_FALSE(HasEntity(id + 100));
  }
}

TEST_F(GripList, GripsFollowEachOtherAndCanBeRecordedAgainInAnotherPen) {
  clsGrip a, b;
  a.lngDrawnID = 1;
  a.intType = gripMove;
  b.lngDrawnID = 2;
  b.intType = gripPoint;
  a.DrawMe(list_, 0, 0, 10, 1);
  b.DrawMe(list_, 50, 0, 10, 5);
  // The hover's highlight: b erased and recorded again in the highlight pen.
  ASSERT_EQ(list_->EraseEntity(2), S_OK);
  // The same id is used again after the erase, this time with pen 2 in place of 5.
  b.DrawMe(list_, 50, 0, 10, 2);
  EXPECT_EQ(b.intDrawnColour, 2);
  const std::vector<Polylines::Line> lines = Exported();
  // Two lines and not three: the erased record of b is no longer exported.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].colour, 1);
  // The first corner of gripMove lies 13 units from its centre at the origin.
  EXPECT_EQ(lines[0].points.front(), (gdi::POINT{-13, -13}));
  EXPECT_EQ(lines[1].colour, 2);
  // The first corner of gripPoint lies 7 units from its centre: 50 - 7 = 43 and 0 - 7 = -7.
  EXPECT_EQ(lines[1].points.front(), (gdi::POINT{43, -7}));
}

TEST_F(GripList, AGripWithoutSymbolStillStartsItsEntityAndPen) {
  clsGrip g;
  g.lngDrawnID = 9;
  // The type is still 0, so no stroke follows, but the pen and the entity id are sent all the
  // same.
  g.DrawMe(list_, 100, 100, 5, 4);
  EXPECT_EQ(g.intDrawnColour, 4);
  EXPECT_TRUE(Exported().empty());
  // An entity without any geometry is still found by its id, although Export has nothing to hand
  // over for it.
  EXPECT_TRUE(HasEntity(9));
  // The pen stays set for what comes next.
  ASSERT_EQ(list_->DrawLine(0, 0, 10, 0), S_OK);
  const std::vector<Polylines::Line> lines = Exported();
  ASSERT_EQ(lines.size(), 1u);
  // This line was drawn straight on the list without a SetColor, so pen 4 can only come from the
  // grip before it.
  EXPECT_EQ(lines[0].colour, 4);
}

TEST_F(GripList, CircleGripIsOneClosedRing) {
  clsGrip g;
  g.lngDrawnID = 1;
  g.intType = gripCircle;
  g.DrawMe(list_, 1000, 1000, 40, 3);  // radius 50, 360 chords
  // Long polylines come in pieces, each starting where the last one ended.
  const std::vector<Polylines::Line> lines = Exported();
  // Stops here if nothing came back, because the ring would stay empty and front() and back() on
  // it would be invalid.
  ASSERT_FALSE(lines.empty());
  std::vector<gdi::POINT> ring;
  for (const Polylines::Line& l : lines) {
    EXPECT_EQ(l.colour, 3);
    if (!ring.empty()) {
      EXPECT_EQ(l.points.front(), ring.back());
    }
    // Later pieces leave out their first point, which is already the ring's last one; keeping it
    // would put the joint in twice.
    ring.insert(ring.end(), l.points.begin() + (ring.empty() ? 0 : 1), l.points.end());
  }
  EXPECT_EQ(ring.front(), (gdi::POINT{1050, 1000}));
  EXPECT_EQ(ring.back(), ring.front());
  // Keeping all 360 chords would give 361 points; the looser bound asks only that the ring stays
  // finely divided.
  EXPECT_GT(ring.size(), 300u);
  // The same tolerance as for the recorded circle: half a unit of rounding in each direction.
  for (const gdi::POINT& p : ring) EXPECT_NEAR(std::hypot(p.x - 1000.0, p.y - 1000.0), 50, 0.71);
}
