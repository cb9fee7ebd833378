// Export of a display list's visible geometry to an IDisplayListExport client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displaylist/IDisplayList.h"
#include "displaylist/ListEngine.h"

namespace {

using vyntra::ListEngine;

// A client that logs every call as text: "c<colour> l<layer> (x,y) (x,y)".
class ExportLog : public IDisplayListExport {
 public:
  com::HRESULT QueryInterface(com::REFIID, void**) override { return other("QueryInterface"); }
  com::ULONG AddRef() override { return other("AddRef"), 1; }
  com::ULONG Release() override { return other("Release"), 1; }
  com::HRESULT Setup(std::intptr_t) override { return other("Setup"); }
  com::HRESULT GetParams(double*, double*, double*) override { return other("GetParams"); }
  com::HRESULT Open(const char16_t*) override { return other("Open"); }
  com::HRESULT Close() override { return other("Close"); }
  com::HRESULT Abort() override { return other("Abort"); }
  com::HRESULT Polyline(std::int32_t nColor, std::int32_t nLayer, std::int32_t nCount,
                        gdi::POINT* points) override {
    std::string s = "c" + std::to_string(nColor) + " l" + std::to_string(nLayer);
    for (int i = 0; i < nCount; ++i)
      s += " (" + std::to_string(points[i].x) + "," + std::to_string(points[i].y) + ")";
    lines.push_back(s);
    return com::S_OK;
  }

  std::vector<std::string> lines;
  std::vector<std::string> others;  // calls the list should never make

 private:
  com::HRESULT other(const char* name) {
    others.emplace_back(name);
    return com::E_NOTIMPL;
  }
};

class ExportTest : public testing::Test {
 protected:
  // Client rectangle 100 x 100 units, y up, at 10 list units per client unit.
  bool Export(const gdi::RECT& rc = {0, 100, 100, 0}, std::int32_t orgx = 0, std::int32_t orgy = 0,
              std::int32_t div32 = 10) {
    return list.Export(&client, &rc, orgx, orgy, div32);
  }

  ListEngine list;
  ExportLog client;
};

TEST_F(ExportTest, NothingToHandOverStillSucceeds) {
  EXPECT_TRUE(Export());
  list.SetEntityID(1, 0);
  list.DrawLine(5000, 5000, 6000, 6000);  // outside the rectangle
  EXPECT_TRUE(Export());
  EXPECT_TRUE(client.lines.empty());
  EXPECT_TRUE(client.others.empty());
}

TEST_F(ExportTest, EachPairAndEachPolylineIsOneCallWithColourAndLayerInClientUnits) {
  list.SetColor(4);
  list.SetEntityID(1, 3);
  list.DrawLine(0, 0, 100, 0);
  list.DrawLine(0, 100, 100, 100);
  list.DrawLine(0, 200, 100, 200);  // a pairs record of three pairs
  list.SetColor(9);
  list.SetEntityID(2, 5);
  list.DrawLine(500, 500, 600, 500);
  list.DrawLine(600, 500, 600, 655);  // a polyline
  list.DrawLine(300, 300, 300, 300);  // a point: no call
  ASSERT_TRUE(Export());
  EXPECT_EQ(client.lines, (std::vector<std::string>{"c4 l3 (0,0) (10,0)", "c4 l3 (0,10) (10,10)",
                                                     "c4 l3 (0,20) (10,20)",
                                                     "c9 l5 (50,50) (60,50) (60,65)"}));
  EXPECT_TRUE(client.others.empty());
}

TEST_F(ExportTest, APolylineLeavingAndReenteringGivesOneCallPerVisiblePiece) {
  list.SetEntityID(1, 0);
  list.DrawLine(100, 500, 500, 500);
  list.DrawLine(500, 500, 500, 2000);  // leaves through the top
  list.DrawLine(500, 2000, 700, 2000);
  list.DrawLine(700, 2000, 700, 500);  // comes back
  list.DrawLine(700, 500, 900, 500);
  ASSERT_TRUE(Export());
  EXPECT_EQ(client.lines, (std::vector<std::string>{"c7 l0 (10,50) (50,50) (50,100)",
                                                     "c7 l0 (70,100) (70,50) (90,50)"}));
}

TEST_F(ExportTest, ErasedRecordsAreLeftOutAndHighlightedOnesKeepTheirColour) {
  list.SetColor(2);
  list.SetEntityID(1, 0);
  list.DrawLine(0, 0, 100, 0);
  list.SetEntityID(2, 0);
  list.DrawLine(0, 100, 100, 100);
  list.EraseEntity(1);
  list.HiliteEntity(2, true);
  ASSERT_TRUE(Export());
  EXPECT_EQ(client.lines, (std::vector<std::string>{"c2 l0 (0,10) (10,10)"}));
}

TEST_F(ExportTest, TheWindowIsOneListUnitWiderThanTheRectangle) {
  // With orgx 1000, orgy 2000 and div32 1, the rectangle (0, 10, 10, 0) spans x 999 to
  // 1011 and y 1999 to 2011.
  struct Case {
    std::int32_t x1, y1, x2, y2;
    std::string exported;
  };
  const std::vector<Case> cases = {
      {999, 1999, 1011, 2011, "c7 l0 (-1,-1) (11,11)"},  // on the window's edges: whole
      {998, 2005, 1005, 2005, "c7 l0 (-1,5) (5,5)"},     // clipped at xmin
      {1005, 2012, 1005, 2005, "c7 l0 (5,11) (5,5)"},    // clipped at ymax
      {1012, 2005, 1020, 2005, ""},                      // beyond xmax
  };
  const gdi::RECT rc{0, 10, 10, 0};
  for (const Case& c : cases) {
    ListEngine one;
    one.DrawLine(c.x1, c.y1, c.x2, c.y2);
    ExportLog log;
    ASSERT_TRUE(one.Export(&log, &rc, 1000, 2000, 1));
    EXPECT_EQ(log.lines.empty() ? "" : log.lines[0], c.exported);
  }
  // With top below bottom the window is empty.
  list.DrawLine(1005, 2005, 1006, 2006);
  const gdi::RECT upsideDown{0, 0, 10, 10};
  ASSERT_TRUE(list.Export(&client, &upsideDown, 1000, 2000, 1));
  EXPECT_TRUE(client.lines.empty());
}

TEST_F(ExportTest, Div32OfZeroOrLessFailsWithoutACall) {
  list.DrawLine(0, 0, 100, 100);
  for (std::int32_t div : {0, -1}) EXPECT_FALSE(Export({0, 100, 100, 0}, 0, 0, div)) << div;
  EXPECT_TRUE(client.lines.empty());
}

}  // namespace
