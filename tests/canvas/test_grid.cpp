// Grid strokes, density, start lines and palette colours, without a widget.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "canvas/canvasGrid.h"

using namespace canvas;

namespace {

// One grid stroke as its two end points in world units, kept so the tests can check single strokes
// by index.
struct Stroke {
  double x1, y1, x2, y2;
};

// Collects the strokes in the order ForEachGridStroke hands them out; the tests rely on that order
// when they index the result.
std::vector<Stroke> Strokes(const GridSpec& g) {
  std::vector<Stroke> out;
  ForEachGridStroke(g, [&](double x1, double y1, double x2, double y2) { out.push_back({x1, y1, x2, y2}); });
  return out;
}

// A view of the given world rectangle at ppu pixels per unit.
DisplayRect View(double left, double bottom, double width, double height, double ppu = 1) {
  // Width and height are in world units, so ppu changes only the pixel size; right and top are
  // derived here to agree with them.
  DisplayRect v;
  v.pixelsPerUnit = ppu;
  v.left = left;
  v.bottom = bottom;
  v.width = width;
  v.height = height;
  v.right = left + width;
  v.top = bottom + height;
  return v;
}

}  // namespace

TEST(GridStart, LargestMultipleNotAboveTheEdge) {
  struct Case {
    double edge, spacing, start;
  };
  // Negative edges round down, not toward zero: -25 at spacing 10 gives -30, where truncation
  // would give -20. An edge already on a multiple stays put.
  const Case cases[] = {{-25, 10, -30}, {20, 10, 20}, {0, 10, 0}, {-0.5, 1, -1}, {7.5, 2.5, 7.5},
                        {1e12 + 5, 10, 1e12}, {-1e12 - 5, 10, -1e12 - 10}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(GridStart(c.edge, c.spacing), c.start) << c.edge;
}

TEST(GridStrokes, LinesCoverTheViewFromTheFirstLineLeftOfIt) {
  const auto s = Strokes({View(-25, 0, 100, 40), 10, 10, 0});
  // Columns -30 .. 70 (11), rows 0 .. 40 (5).
  ASSERT_EQ(s.size(), 16u);
  EXPECT_DOUBLE_EQ(s.front().x1, -30);
  EXPECT_DOUBLE_EQ(s.front().y1, 0);
  EXPECT_DOUBLE_EQ(s.front().y2, 40);
  // Columns fill indexes 0 to 10, so the rows start at 11. Rows span the view's own edges, -25 to
  // 75, not the first column at -30.
  EXPECT_DOUBLE_EQ(s[10].x1, 70);
  EXPECT_DOUBLE_EQ(s[11].y1, 0);
  EXPECT_DOUBLE_EQ(s[11].x1, -25);
  EXPECT_DOUBLE_EQ(s[11].x2, 75);
  EXPECT_DOUBLE_EQ(s.back().y1, 40);
}

TEST(GridStrokes, DotsAreTwoPixelStrokesOnEveryPoint) {
  const auto s = Strokes({View(0, 0, 20, 10, 4), 10, 10, 1});
  ASSERT_EQ(s.size(), 3u * 2u);
  // At 4 pixels per unit a pixel is 0.25 units, so a two-pixel dot reaches 0.25 to either side of
  // its point.
  EXPECT_DOUBLE_EQ(s[0].x1, -0.25);
  EXPECT_DOUBLE_EQ(s[0].x2, 0.25);
  EXPECT_DOUBLE_EQ(s[0].y1, 0);
  EXPECT_DOUBLE_EQ(s[0].y2, 0);
  EXPECT_DOUBLE_EQ(s[1].y1, 10);  // rows inside each column
  EXPECT_DOUBLE_EQ(s[2].x1, 9.75);
}

TEST(GridStrokes, DensityLimitAndSpacingsWithoutAGrid) {
  // 2490 / 10 is 249 spacings and still shows; 250 on either axis hides the grid.
  EXPECT_TRUE(GridVisible({View(0, 0, 2490, 100), 10, 10, 0}));
  EXPECT_FALSE(GridVisible({View(0, 0, 2500, 100), 10, 10, 0}));
  EXPECT_FALSE(GridVisible({View(0, 0, 100, 2500), 10, 10, 0}));
  for (double bad : {0.0, -10.0, std::nan("")}) {
    EXPECT_FALSE(GridVisible({View(0, 0, 100, 100), bad, 10, 0})) << bad;
    EXPECT_FALSE(GridVisible({View(0, 0, 100, 100), 10, bad, 1})) << bad;
    EXPECT_TRUE(Strokes({View(0, 0, 100, 100), bad, 10, 0}).empty()) << bad;
  }
}

TEST(GridStrokes, AViewFarFromTheOriginCostsWhatOneNearItDoes) {
  const auto near = Strokes({View(5, 5, 1000, 800), 10, 10, 0});
  // Both views start 5 past a multiple of 10, so the stroke counts must match exactly.
  const auto far = Strokes({View(1e13 + 5, -1e13 + 5, 1000, 800), 10, 10, 0});
  EXPECT_EQ(far.size(), near.size());
  // A spacing lost in the rounding of a huge coordinate still ends.
  EXPECT_LE(Strokes({View(1e20, 1e20, 100, 100), 1, 1, 0}).size(), 2u * 103u);
}

TEST(GridPalette, ColoursByGridTypeAndBackground) {
  struct Case {
    std::int32_t type, back;
    gdi::COLORREF grid, border;
  };
  // The grid differs from the border only for type 0 on backgrounds 0 and 1.
  const Case cases[] = {{0, 0, 0x444444, 0xFFFFFF}, {0, 1, 0xE0E0E0, 0x000000}, {0, 2, 0, 0},
                        {1, 0, 0xFFFFFF, 0xFFFFFF}, {1, 1, 0, 0},                {5, 2, 0, 0}};
  for (const Case& c : cases) {
    const GridColours g = GridPaletteColours(c.type, c.back);
    EXPECT_EQ(g.grid, c.grid) << c.type << "/" << c.back;
    EXPECT_EQ(g.border, c.border) << c.type << "/" << c.back;
  }
}
