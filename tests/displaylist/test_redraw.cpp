// Redraw of display lists onto a device context: pens, widths, highlight and rubout,
// collectors, transforms, dynamic slices and the state the device is left in.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "displaylist/ListEngine.h"
#include "platform/TickCount.h"
#include "platform/gdi.h"
#include "platform/ui/RasterDevice.h"
#include "tests/support/RecordingDevice.h"

namespace {

using testsupport::RecordingDevice;
using vyntra::ListEngine;

// Device rectangle 100 x 100 pixels at 10 list units per pixel: the list area runs from
// (0, 0) to (1000, 1000), list y up, pixel y down.
constexpr gdi::RECT kRedrawRect{0, 0, 100, 100};
constexpr std::int32_t kOrgX = 0, kOrgY = 1000, kDiv = 10;

class RedrawTest : public testing::Test {
 protected:
  void TearDown() override { platform::SetTickCountSource({}); }

  // One entity holding one segment.
  void Segment(std::int32_t id, std::int16_t color, std::int32_t x1, std::int32_t y1,
               std::int32_t x2, std::int32_t y2, std::int16_t layer = 0) {
    list.SetColor(color);
    ASSERT_TRUE(list.SetEntityID(id, layer));
    ASSERT_TRUE(list.DrawLine(x1, y1, x2, y2));
  }
  // Detached segments (no entity) until the list holds `blocks` blocks.
  void FillBlocks(int blocks) {
    for (int i = 0; list.BlockCount() < blocks; ++i) ASSERT_TRUE(list.DrawLine(i % 900, 10, i % 900, 500));
  }

  bool Complete(gdi::HDC dc) { return list.CompleteRedraw(dc, &kRedrawRect, kOrgX, kOrgY, kDiv); }

  std::vector<std::string> Polylines() const { return dev.texts("Polyline"); }
  // The pen (as "width idxN") of each drawing call.
  std::vector<std::string> PolylinePens() const {
    std::vector<std::string> out;
    for (const auto& c : dev.drawing())
      out.push_back(std::to_string(c.penWidth) + " " + RecordingDevice::ColorText(c.penColor));
    return out;
  }

  ListEngine list;
  RecordingDevice dev;
};

TEST_F(RedrawTest, CompleteRedrawCreatesOnePenPerColourAndFreesThemAtTheEnd) {
  Segment(1, 3, 100, 900, 200, 900);
  Segment(2, 5, 100, 800, 200, 700);
  Segment(3, 3, 0, 1000, 1000, 0);
  ASSERT_TRUE(Complete(&dev));
  EXPECT_EQ(dev.texts(), (std::vector<std::string>{
                             "SetROP2 13",
                             "CreatePen 0 0 idx3",
                             "SelectObject pen 0 0 idx3",
                             "Polyline (10,10) (20,10)",
                             "CreatePen 0 0 idx5",
                             "SelectObject pen 0 0 idx5",
                             "Polyline (10,20) (20,30)",
                             "SelectObject pen 0 0 idx3",
                             "Polyline (0,0) (100,100)",
                             "SelectObject stockpen 0 0 rgbffffff",
                             "DeleteObject pen 0 0 idx3",
                             "DeleteObject pen 0 0 idx5",
                         }));
}

TEST_F(RedrawTest, PolylinesDrawInOneCallAndPairsOneCallEach) {
  list.SetColor(1);
  list.SetEntityID(1, 0);
  list.DrawLine(0, 1000, 100, 1000);
  list.DrawLine(100, 1000, 100, 900);
  list.DrawLine(100, 900, 0, 900);  // polyline of 4 points
  list.SetEntityID(2, 0);
  list.DrawLine(500, 500, 600, 500);
  list.DrawLine(500, 400, 600, 400);
  list.DrawLine(500, 300, 600, 300);  // three pairs
  ASSERT_TRUE(Complete(&dev));
  EXPECT_EQ(Polylines(), (std::vector<std::string>{"Polyline (0,0) (10,0) (10,10) (0,10)",
                                                   "Polyline (50,50) (60,50)",
                                                   "Polyline (50,60) (60,60)",
                                                   "Polyline (50,70) (60,70)"}));
}

TEST_F(RedrawTest, PointRecordsNeverReachTheDevice) {
  list.SetEntityID(1, 0);
  list.DrawLine(10, 10, 10, 10);  // point
  list.DrawLine(20, 20, 20, 20);  // point set
  list.DrawLine(30, 30, 30, 30);
  ASSERT_TRUE(Complete(&dev));
  EXPECT_TRUE(dev.drawing().empty());
}

TEST_F(RedrawTest, WidthsDivideByDiv32AndColoursBeyondTheTableDrawZeroWide) {
  // Colour 1: 25 units, colour 2: 9 units, colour 3: past the table's 3 entries.
  const std::int32_t widths[] = {0, 25, 9, 1000};
  Segment(1, 1, 0, 1000, 100, 1000);
  Segment(2, 2, 0, 900, 100, 900);
  Segment(3, 3, 0, 800, 100, 800);
  ASSERT_TRUE(list.LayerRedrawWidth(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, nullptr, 0, widths, 3));
  EXPECT_EQ(dev.texts("CreatePen"),
            (std::vector<std::string>{"CreatePen 0 2 idx1", "CreatePen 0 0 idx2", "CreatePen 0 0 idx3"}));
}

TEST_F(RedrawTest, HighlightDrawsInIndex17WithTheWidthOfItsOwnColour) {
  const std::int32_t widths[] = {0, 25, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40};
  Segment(1, 1, 0, 1000, 100, 1000);
  Segment(2, 1, 0, 900, 100, 900);
  Segment(3, 2, 0, 800, 100, 800);
  Segment(4, 17, 0, 700, 100, 700);  // colour 17 shares the highlight pen
  for (std::int32_t id : {1, 2, 3}) list.HiliteEntity(id, true);
  ASSERT_TRUE(list.LayerRedrawWidth(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, nullptr, 0, widths, 18));
  EXPECT_EQ(PolylinePens(), (std::vector<std::string>{"2 idx17", "2 idx17", "0 idx17", "4 idx17"}));
  // The pen is made again only when the width changes; the old one goes once replaced.
  EXPECT_EQ(dev.texts("CreatePen"),
            (std::vector<std::string>{"CreatePen 0 2 idx17", "CreatePen 0 0 idx17", "CreatePen 0 4 idx17"}));
  EXPECT_EQ(dev.texts("DeleteObject").size(), 3u);

  // Cleared again: the entity draws in its own colour.
  list.HiliteEntity(1, false);
  dev.clear();
  ASSERT_TRUE(list.EntityRedraw(1, &dev, &kRedrawRect, kOrgX, kOrgY, kDiv, false));
  EXPECT_EQ(PolylinePens(), (std::vector<std::string>{"0 idx1"}));
}

TEST_F(RedrawTest, RuboutDrawsEverythingInTheBackgroundColour) {
  Segment(1, 1, 0, 1000, 100, 1000);
  Segment(2, 4, 0, 900, 100, 900);
  list.HiliteEntity(2, true);
  list.AddEntityHash(1);
  list.AddEntityHash(2);
  ASSERT_TRUE(list.HashRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, true));
  EXPECT_EQ(dev.texts("CreatePen"), (std::vector<std::string>{"CreatePen 0 0 idx0"}));
  EXPECT_EQ(PolylinePens(), (std::vector<std::string>{"0 idx0", "0 idx0"}));

  // With widths each colour gets its own background pen of its width.
  const std::int32_t widths[] = {0, 25, 0, 0, 30};
  dev.clear();
  ASSERT_TRUE(list.HashRedrawWidth(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, true, widths, 5));
  EXPECT_EQ(PolylinePens(), (std::vector<std::string>{"2 idx0", "3 idx0"}));
}

TEST_F(RedrawTest, ColourAbove127DrawsWithThePenInForce) {
  Segment(1, 200, 0, 1000, 100, 1000);
  Segment(2, 3, 0, 900, 100, 900);
  Segment(3, 200, 0, 800, 100, 800);
  ASSERT_TRUE(Complete(&dev));
  EXPECT_EQ(dev.texts("CreatePen"), (std::vector<std::string>{"CreatePen 0 0 idx3"}));
  const std::string devicePen = RecordingDevice::ColorText(gdi::RGB(0, 0, 0));  // stock black
  EXPECT_EQ(PolylinePens(), (std::vector<std::string>{"0 " + devicePen, "0 idx3", "0 idx3"}));
}

TEST_F(RedrawTest, EntityRedrawOfAnUnknownOrErasedIdFailsWithoutTouchingTheDevice) {
  Segment(5, 1, 0, 1000, 100, 1000);
  list.EraseEntity(5);
  for (std::int32_t id : {4, 5}) {
    EXPECT_FALSE(list.EntityRedraw(id, &dev, &kRedrawRect, kOrgX, kOrgY, kDiv, false)) << id;
    EXPECT_FALSE(list.EntityRedrawWidth(id, &dev, &kRedrawRect, kOrgX, kOrgY, kDiv, false, nullptr, 0)) << id;
  }
  EXPECT_TRUE(dev.calls().empty());
}

TEST_F(RedrawTest, Div32OfZeroOrLessFailsWithoutTouchingTheDevice) {
  Segment(5, 1, 0, 1000, 100, 1000);
  const std::uint8_t map[2] = {1, 1};
  auto* d = &dev;
  const std::vector<std::function<bool(std::int32_t)>> redraws = {
      [&](int div) { return list.CompleteRedraw(d, &kRedrawRect, 0, 0, div); },
      [&](int div) { return list.PlotRedraw(d, &kRedrawRect, 0, 0, div); },
      [&](int div) { return list.EntityRedraw(5, d, &kRedrawRect, 0, 0, div, false); },
      [&](int div) { return list.HashRedraw(d, &kRedrawRect, 0, 0, div, true); },
      [&](int div) { return list.LayerRedraw(d, &kRedrawRect, 0, 0, div, map, 2); },
      [&](int div) { return list.StartDynRedraw(d, &kRedrawRect, 0, 0, div, 0, 0); },
      [&](int div) { return list.EraseDynRedraw(d, &kRedrawRect, 0, 0, div, 0, 0); },
      [&](int div) { return list.ContDynRedrawSR(d, &kRedrawRect, 0, 0, div, 0, 0, 0, 0, 1.0, 0.0); },
  };
  for (std::int32_t div : {0, -10})
    for (size_t i = 0; i < redraws.size(); ++i) EXPECT_FALSE(redraws[i](div)) << i << " div " << div;
  EXPECT_TRUE(dev.calls().empty());
}

TEST_F(RedrawTest, EveryRedrawLeavesItsRasterOpAndTheStockWhitePen) {
  Segment(5, 1, 0, 1000, 100, 1000);
  list.HiliteEntity(5, true);
  list.AddEntityHash(5);
  list.SetUpdateStart();
  const std::uint8_t map[2] = {1, 1};
  const std::int32_t widths[2] = {10, 20};
  auto* d = &dev;
  struct Case {
    const char* name;
    int rop;
    std::function<bool()> run;
  };
  const std::vector<Case> cases = {
      {"Complete", gdi::R2_COPYPEN, [&] { return list.CompleteRedraw(d, &kRedrawRect, 0, 1000, 10); }},
      {"Update", gdi::R2_COPYPEN, [&] { return list.UpdateRedraw(d, &kRedrawRect, 0, 1000, 10); }},
      {"Plot", gdi::R2_COPYPEN, [&] { return list.PlotRedraw(d, &kRedrawRect, 0, 0, 10); }},
      {"Entity", gdi::R2_COPYPEN, [&] { return list.EntityRedraw(5, d, &kRedrawRect, 0, 1000, 10, true); }},
      {"EntityWidth", gdi::R2_COPYPEN,
       [&] { return list.EntityRedrawWidth(5, d, &kRedrawRect, 0, 1000, 10, false, widths, 2); }},
      {"Hash", gdi::R2_COPYPEN, [&] { return list.HashRedraw(d, &kRedrawRect, 0, 1000, 10, false); }},
      {"HashWidth", gdi::R2_COPYPEN,
       [&] { return list.HashRedrawWidth(d, &kRedrawRect, 0, 1000, 10, true, widths, 2); }},
      {"Layer", gdi::R2_COPYPEN, [&] { return list.LayerRedraw(d, &kRedrawRect, 0, 1000, 10, map, 2); }},
      {"LayerUpdate", gdi::R2_COPYPEN,
       [&] { return list.LayerUpdateRedraw(d, &kRedrawRect, 0, 1000, 10, map, 2); }},
      {"LayerWidth", gdi::R2_COPYPEN,
       [&] { return list.LayerRedrawWidth(d, &kRedrawRect, 0, 1000, 10, map, 2, widths, 2); }},
      {"LayerUpdateWidth", gdi::R2_COPYPEN,
       [&] { return list.LayerUpdateRedrawWidth(d, &kRedrawRect, 0, 1000, 10, map, 2, widths, 2); }},
      {"StartDyn", gdi::R2_NOT, [&] { return list.StartDynRedraw(d, &kRedrawRect, 0, 1000, 10, 0, 0); }},
      {"ContDyn", gdi::R2_NOT, [&] { return list.ContDynRedraw(d, &kRedrawRect, 0, 1000, 10, 0, 0); }},
      {"EraseDyn", gdi::R2_NOT, [&] { return list.EraseDynRedraw(d, &kRedrawRect, 0, 1000, 10, 0, 0); }},
      {"StartDynSR", gdi::R2_NOT,
       [&] { return list.StartDynRedrawSR(d, &kRedrawRect, 0, 1000, 10, 0, 0, 0, 0, 1.0, 0.5); }},
      {"EraseDynSR", gdi::R2_NOT,
       [&] { return list.EraseDynRedrawSR(d, &kRedrawRect, 0, 1000, 10, 0, 0, 0, 0, 1.0, 0.5); }},
  };
  for (const Case& c : cases) {
    dev.clear();
    gdi::SetROP2(&dev, gdi::R2_XORPEN);
    EXPECT_TRUE(c.run()) << c.name;
    EXPECT_EQ(gdi::GetROP2(&dev), c.rop) << c.name;
    EXPECT_EQ(dev.pen(), gdi::GetStockObject(gdi::WHITE_PEN)) << c.name;
    EXPECT_EQ(dev.texts("CreatePen").size(), dev.texts("DeleteObject").size()) << c.name;
    for (gdi::HPEN pen : list.m_hPens) EXPECT_EQ(pen, nullptr) << c.name;
  }
}

TEST_F(RedrawTest, EntityRedrawDrawsItsRunsOnly) {
  Segment(5, 1, 0, 1000, 100, 1000);
  list.DrawLine(0, 900, 100, 900);  // a second pair in entity 5
  Segment(6, 2, 0, 800, 100, 800);
  ASSERT_TRUE(list.EntityRedraw(5, &dev, &kRedrawRect, kOrgX, kOrgY, kDiv, false));
  EXPECT_EQ(Polylines(), (std::vector<std::string>{"Polyline (0,0) (10,0)", "Polyline (0,10) (10,10)"}));
}

TEST_F(RedrawTest, EntityRedrawReachesALaterRunOnlyPastErasedEntities) {
  // Runs of 5, 6, 5 in one block: the header of 6 ends the walk of the block unless 6
  // is erased.
  for (bool erased : {false, true}) {
    ListEngine one;
    for (auto [id, y] : {std::pair{5, 1000}, {6, 900}, {5, 800}}) {
      ASSERT_TRUE(one.SetEntityID(id, 0));
      ASSERT_TRUE(one.DrawLine(0, y, 100, y));
    }
    if (erased) one.EraseEntity(6);
    dev.clear();
    ASSERT_TRUE(one.EntityRedraw(5, &dev, &kRedrawRect, kOrgX, kOrgY, kDiv, false));
    std::vector<std::string> drawn = {"Polyline (0,0) (10,0)"};
    if (erased) drawn.push_back("Polyline (0,20) (10,20)");
    EXPECT_EQ(Polylines(), drawn) << erased;
  }
}

TEST_F(RedrawTest, EntityRedrawFollowsTheEntityIntoLaterBlocks) {
  list.SetColor(1);
  list.SetEntityID(9, 0);
  for (int i = 0; list.BlockCount() < 3; ++i) list.DrawLine(i % 900, 10, i % 900, 500);
  const std::size_t all = [&] {
    RecordingDevice probe;
    list.CompleteRedraw(&probe, &kRedrawRect, kOrgX, kOrgY, kDiv);
    return probe.drawing().size();
  }();
  ASSERT_TRUE(list.EntityRedraw(9, &dev, &kRedrawRect, kOrgX, kOrgY, kDiv, false));
  EXPECT_EQ(dev.drawing().size(), all);
}

TEST_F(RedrawTest, HashRedrawDrawsTheEntitiesInTheHash) {
  Segment(1, 1, 0, 1000, 100, 1000);
  Segment(2, 1, 0, 900, 100, 900);
  Segment(3, 1, 0, 800, 100, 800);
  list.AddEntityHash(3);
  list.AddEntityHash(1);
  ASSERT_TRUE(list.HashRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, false));
  EXPECT_EQ(Polylines(), (std::vector<std::string>{"Polyline (0,0) (10,0)", "Polyline (0,20) (10,20)"}));

  list.EraseHash();
  dev.clear();
  ASSERT_TRUE(list.HashRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, false));
  EXPECT_TRUE(dev.drawing().empty());
}

TEST_F(RedrawTest, LayerMapHidesLayersOnlyWhenItCoversTheLayersInUse) {
  Segment(1, 1, 0, 1000, 100, 1000, 0);
  Segment(2, 1, 0, 900, 100, 900, 1);
  Segment(3, 1, 0, 800, 100, 800, 2);
  const std::uint8_t map[3] = {1, 0, 1};  // layer 1 hidden
  struct Case {
    std::int16_t count;
    std::vector<std::string> drawn;
  };
  const std::vector<Case> cases = {
      {3, {"Polyline (0,0) (10,0)", "Polyline (0,20) (10,20)"}},
      // Not greater than the highest layer given: the map is ignored.
      {2, {"Polyline (0,0) (10,0)", "Polyline (0,10) (10,10)", "Polyline (0,20) (10,20)"}},
  };
  for (const Case& c : cases) {
    dev.clear();
    ASSERT_TRUE(list.LayerRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, map, c.count));
    EXPECT_EQ(Polylines(), c.drawn) << c.count;
  }
}

TEST_F(RedrawTest, LayerMapHidesRecordsBegunOnAHiddenLayer) {
  // A layer change without an id: the records begun after it carry the new layer.
  Segment(1, 1, 0, 1000, 100, 1000, 0);
  list.SetEntityID(0, 2);
  list.DrawLine(0, 900, 100, 900);
  list.SetColor(2);
  list.DrawLine(0, 800, 100, 800);
  const std::uint8_t map[3] = {1, 1, 0};
  ASSERT_TRUE(list.LayerRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, map, 3));
  // The pairs record begun on layer 0 stays; the colour-2 segment on layer 2 goes.
  EXPECT_EQ(Polylines(), (std::vector<std::string>{"Polyline (0,0) (10,0)", "Polyline (0,10) (10,10)"}));
}

TEST_F(RedrawTest, UpdateRedrawDrawsFromTheRememberedBlock) {
  ASSERT_TRUE(list.UpdateRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv));  // never set: nothing
  FillBlocks(2);
  EXPECT_TRUE(dev.drawing().empty());
  list.SetUpdateStart();
  list.SetColor(3);
  list.DrawLine(0, 0, 500, 500);
  ASSERT_TRUE(list.UpdateRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv));
  RecordingDevice all;
  ASSERT_TRUE(Complete(&all));
  std::size_t inFirst = 0;
  for (const auto* p = list.FirstBlock()->pData; p < list.FirstBlock()->pFill; p += vyntra::RecWords(*p))
    if (vyntra::RecType(*p) != vyntra::REC_ENTITY) inFirst += vyntra::RecCount(*p) / 2;
  EXPECT_EQ(dev.drawing().size() + inFirst, all.drawing().size());
  EXPECT_EQ(Polylines().back(), "Polyline (0,100) (50,50)");

  list.Clear();
  dev.clear();
  ASSERT_TRUE(list.UpdateRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv));
  EXPECT_TRUE(dev.drawing().empty());
}

// What reaches the pixels, in order: raster operations and each drawing call with its pen.
std::vector<std::string> Drawn(const RecordingDevice& d) {
  std::vector<std::string> out;
  for (const RecordingDevice::Call& c : d.calls())
    if (c.name == "SetROP2")
      out.push_back(c.text);
    else if (c.name == "Polyline")
      out.push_back(c.text + " pen " + std::to_string(c.penStyle) + " " + std::to_string(c.penWidth) + " " +
                    RecordingDevice::ColorText(c.penColor));
  return out;
}

TEST_F(RedrawTest, RedrawSinceAPlaceDrawsWhatHashRedrawDrawsOfTheEntitiesRecordedSince) {
  // Entities of many pens and layers, some crossing the window's edges, a few of them
  // long enough to run over into further blocks.
  auto record = [&](std::int32_t first, int count) {
    std::vector<std::int32_t> ids;
    for (std::int32_t id = first; id < first + count; ++id) {
      list.SetColor(static_cast<std::int16_t>(id % 19));
      list.SetEntityID(id, static_cast<std::int16_t>(id % 3));
      const int lines = id % 7 == 0 ? 300 : 1 + id % 4;
      for (int i = 0; i < lines; ++i)
        list.DrawLine((id * 37 + i * 11) % 1400 - 200, (id * 53 + i * 7) % 1300 - 150, (id * 91) % 1100,
                      (i * 29) % 1000);
      ids.push_back(id);
    }
    return ids;
  };
  const std::int32_t widths[20] = {0, 10, 20, 30, 40, 50, 60, 10, 20, 30, 40, 50, 60, 10, 20, 30, 40, 50, 60, 70};
  struct Case {
    const char* name;
    int before;          // entities recorded before the place
    bool emptyLast;      // the last of them a header without records (the next takes it over)
    bool fullBlock;      // the place at the start of a block
    const std::int32_t* widths;
    gdi::RECT window;
  };
  const gdi::RECT half{20, 10, 70, 60};
  const Case cases[] = {
      {"mid block", 30, false, false, nullptr, kRedrawRect},
      {"with widths", 30, false, false, widths, kRedrawRect},
      {"clipped window", 30, false, false, widths, half},
      {"after an empty header", 12, true, false, nullptr, kRedrawRect},
      {"block start", 0, false, true, nullptr, kRedrawRect},
      {"empty list", 0, false, false, nullptr, kRedrawRect},
  };
  for (const Case& c : cases) {
    list.Clear();
    record(1, c.before);
    // Same pen as the first entity after the place (1000 % 19 == 12 % 19): it takes the header over.
    if (c.emptyLast) list.SetEntityID(500, 1);
    if (c.fullBlock) {
      for (std::int32_t id = 1; list.BlockCount() < 3; ++id) record(id, 1);
      list.TakeBlock();
    }
    const std::int64_t place = list.EndPlace();
    const std::vector<std::int32_t> since = record(1000, 40);
    list.ClearEntityHash();
    for (std::int32_t id : since) list.AddEntityHash(id);
    const std::int32_t nWidths = c.widths ? 20 : 0;
    std::vector<std::string> hash;
    {
      RecordingDevice d;
      ASSERT_TRUE(list.HashRedrawWidth(&d, &c.window, kOrgX, kOrgY, kDiv, false, c.widths, nWidths)) << c.name;
      hash = Drawn(d);
    }
    RecordingDevice d;
    ASSERT_TRUE(list.RedrawSince(place, &d, &c.window, kOrgX, kOrgY, kDiv, c.widths, nWidths)) << c.name;
    EXPECT_GT(hash.size(), 40u) << c.name;
    EXPECT_EQ(Drawn(d), hash) << c.name;
  }
}

TEST_F(RedrawTest, RedrawSinceRefusesAPlaceThatIsNoRecordBoundary) {
  Segment(1, 1, 0, 1000, 100, 1000);
  Segment(2, 1, 0, 900, 100, 900);
  const std::int64_t end = list.EndPlace();
  const std::int64_t block = end >> 32, offset = end & 0xFFFFFFFF;
  const std::int64_t bad[] = {
      (block << 32) | (offset - 1),         // inside the last record
      (block << 32) | (offset + 2),         // past the fill
      (block << 32) | 0xFFFFFFF0,           // far past the block
      ((block + 1) << 32) | 0,              // no such block
      -1,
  };
  for (std::int64_t place : bad) {
    dev.clear();
    EXPECT_FALSE(list.RedrawSince(place, &dev, &kRedrawRect, kOrgX, kOrgY, kDiv, nullptr, 0)) << place;
    EXPECT_TRUE(dev.calls().empty()) << place;
  }
  // The end itself is a place: nothing recorded since, nothing drawn.
  EXPECT_TRUE(list.RedrawSince(end, &dev, &kRedrawRect, kOrgX, kOrgY, kDiv, nullptr, 0));
  EXPECT_TRUE(dev.drawing().empty());
}

TEST_F(RedrawTest, LinesCrossingTheWindowAreClippedToIt) {
  Segment(1, 1, -5000, 500, 5000, 500);   // crosses the whole window
  Segment(2, 1, 3000, 3000, 4000, 4000);  // outside
  ASSERT_TRUE(Complete(&dev));
  EXPECT_EQ(Polylines(), (std::vector<std::string>{"Polyline (0,50) (100,50)"}));
}

TEST_F(RedrawTest, PlotRedrawKeepsYUp) {
  Segment(1, 1, 100, 200, 300, 400);
  const gdi::RECT upper{0, 100, 100, 0};  // top is the upper y
  ASSERT_TRUE(list.PlotRedraw(&dev, &upper, 0, 0, kDiv));
  EXPECT_EQ(Polylines(), (std::vector<std::string>{"Polyline (10,20) (30,40)"}));
}

TEST_F(RedrawTest, DynamicRedrawsShiftByPxPyAndDrawInvert) {
  Segment(1, 1, 0, 1000, 100, 1000);
  ASSERT_TRUE(list.EraseDynRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, 200, -100));
  EXPECT_EQ(dev.texts().front(), "SetROP2 6");
  EXPECT_EQ(Polylines(), (std::vector<std::string>{"Polyline (20,10) (30,10)"}));
  // Scaled by 2 about (0, 1000) before the shift.
  dev.clear();
  ASSERT_TRUE(list.EraseDynRedrawSR(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, 0, 0, 0, 1000, 2.0, 0.0));
  EXPECT_EQ(Polylines(), (std::vector<std::string>{"Polyline (0,0) (20,0)"}));
  // A quarter turn about (0, 1000): (100, 1000) goes to (0, 1100), above the pixel row 0.
  dev.clear();
  ASSERT_TRUE(list.EraseDynRedrawSR(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, 0, 0, 0, 1000, 1.0, std::numbers::pi / 2));
  EXPECT_EQ(Polylines(), (std::vector<std::string>{"Polyline (0,0) (0,-10)"}));
}

// A clock that moves on by `step` each time it is read.
void SteppingClock(std::uint32_t start, std::uint32_t step) {
  auto now = std::make_shared<std::uint32_t>(start);
  platform::SetTickCountSource([now, step] {
    const std::uint32_t t = *now;
    *now += step;
    return t;
  });
}

TEST_F(RedrawTest, DynamicSliceStopsAfter100MsAndEraseDrawsWhatTheStartDrew) {
  FillBlocks(6);
  SteppingClock(1000, 30);  // blocks begin at 30, 60, 90 ms; at 120 ms the slice ends
  ASSERT_TRUE(list.StartDynRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, 0, 0));
  EXPECT_EQ(list.m_pDynMark, list.BlockAt(4));
  const auto started = Polylines();

  dev.clear();
  ASSERT_TRUE(list.EraseDynRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, 0, 0));
  EXPECT_EQ(Polylines(), started);
  EXPECT_EQ(list.m_pDynMark, list.BlockAt(4));

  // Continuation slices draw the rest and end with no mark; a further one draws nothing.
  std::vector<std::string> drawn = started;
  dev.clear();
  ASSERT_TRUE(list.ContDynRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, 0, 0));
  EXPECT_EQ(list.m_pDynMark, nullptr);
  const auto continued = Polylines();
  drawn.insert(drawn.end(), continued.begin(), continued.end());
  dev.clear();
  ASSERT_TRUE(list.ContDynRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, 0, 0));
  EXPECT_TRUE(dev.drawing().empty());

  dev.clear();
  ASSERT_TRUE(list.EraseDynRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, 0, 0));
  EXPECT_EQ(Polylines(), drawn);
}

TEST_F(RedrawTest, DynamicSliceDrawsTheFirstBlockAtOnceAndSurvivesTheClockWrap) {
  FillBlocks(3);
  struct Case {
    std::uint32_t start, step;
    vyntra::DisplayBlock* mark;
  };
  const std::vector<Case> cases = {
      {0, 60, list.BlockAt(2)},       // out of time after the first block
      {0xFFFFFFF0u, 1, nullptr},      // the clock wraps during the slice: all blocks
      {0xFFFFFFC0u, 40, list.BlockAt(3)},
  };
  for (const Case& c : cases) {
    SteppingClock(c.start, c.step);
    ASSERT_TRUE(list.StartDynRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, 0, 0));
    EXPECT_EQ(list.m_pDynMark, c.mark) << c.start << " +" << c.step;
  }
}

TEST_F(RedrawTest, EraseDynRedrawOnANewListDrawsItAll) {
  FillBlocks(3);
  ASSERT_TRUE(list.EraseDynRedraw(&dev, &kRedrawRect, kOrgX, kOrgY, kDiv, 0, 0));
  EXPECT_EQ(list.m_pDynMark, nullptr);
  RecordingDevice all;
  ASSERT_TRUE(Complete(&all));
  EXPECT_EQ(Polylines(), all.texts("Polyline"));
}

TEST(RedrawRaster, InvertRedrawTwiceRestoresTheImage) {
  QImage image(120, 90, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, (x ^ y) & 0xFF));
  const QImage before = image.copy();
  gdi::RasterDevice dev(image);

  ListEngine list;
  list.SetEntityID(1, 0);
  for (int i = 0; i < 40; ++i) list.DrawLine(i * 37 % 1200, i * 53 % 900, i * 91 % 1200, i * 17 % 900);
  list.DrawLine(0, 0, 1190, 890);
  list.DrawLine(1190, 890, 1190, 0);  // polyline, sharing its corner points
  list.DrawLine(1190, 0, 0, 0);
  const gdi::RECT rc{0, 0, 120, 90};
  ASSERT_TRUE(list.StartDynRedraw(&dev, &rc, 0, 900, 10, 0, 0));
  EXPECT_NE(image, before);
  ASSERT_TRUE(list.EraseDynRedraw(&dev, &rc, 0, 900, 10, 0, 0));
  EXPECT_EQ(image, before);
}

}  // namespace
