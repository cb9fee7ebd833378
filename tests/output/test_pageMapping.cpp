// The print control's page mapping, chord counts and pen widths, without a widget.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "output/pageMapping.h"
#include "platform/Error.h"
#include "tests/support/errors.h"

namespace {

using printPage::Inputs;
using printPage::Mapping;

// The default surface of 10000 by 15000 puts the page's middle at 5000, 7500, which the tests
// below count on.
Inputs FitInputs(double minX, double minY, double maxX, double maxY, double W = 10000, double H = 15000) {
  Inputs in;
  in.fitToPage = true;
  in.minX = minX, in.minY = minY, in.maxX = maxX, in.maxY = maxY;
  in.surfaceWidth = W, in.surfaceHeight = H;
  return in;
}

TEST(PageMapping, FitCentresTheExtentsWithEqualMargins) {
  Mapping m;
  // The width allows 10000 / 400 = 25 and the height 15000 / 100 = 150, and the smaller is used
  // for both axes. The drawing is then 2500 high, leaving 6250 above and below. Page y grows
  // downwards, so drawing y 0 lands at 15000 - 6250 = 8750.
  printPage::Calc(FitInputs(0, 0, 400, 100), m);
  EXPECT_FLOAT_EQ(m.scaleX, 25);
  EXPECT_FLOAT_EQ(m.scaleY, 25);
  EXPECT_FLOAT_EQ(m.offsetX, 0);
  EXPECT_FLOAT_EQ(m.offsetY, 8750);
  EXPECT_EQ(printPage::PageX(m, 0), 0);
  EXPECT_EQ(printPage::PageY(m, 0), 8750);
  EXPECT_EQ(printPage::PageX(m, 400), 10000);
  EXPECT_EQ(printPage::PageY(m, 100), 6250);
}

TEST(PageMapping, FitBeforeAnyExtentsKeepsTheMapping) {
  // Filled with odd values beforehand, since Calc must leave them alone when the extents are all
  // zero. A single point elsewhere, such as 5, 5 in the next test, does get a mapping.
  Mapping m{3, 3, 7, 9};
  printPage::Calc(FitInputs(0, 0, 0, 0), m);
  EXPECT_FLOAT_EQ(m.scaleX, 3);
  EXPECT_FLOAT_EQ(m.offsetY, 9);
}

TEST(PageMapping, FitOfExtentsWithoutWidthOrHeightDoesNotDivideByZero) {
  struct Case {
    double minX, minY, maxX, maxY, scale;
  };
  // The side without length is left out of the choice: 10000 / 400 = 25 and 15000 / 300 = 50. With
  // neither side to go by, the scale is 1440 / 25.4, the twips in a millimetre.
  const Case cases[] = {
      {0, 50, 400, 50, 25},    // a horizontal line: the width alone
      {10, 0, 10, 300, 50},    // a vertical line: the height alone
      {5, 5, 5, 5, 1440 / 25.4},  // one point: 1:1, centred
  };
  for (const Case& c : cases) {
    Mapping m;
    printPage::Calc(FitInputs(c.minX, c.minY, c.maxX, c.maxY), m);
    EXPECT_NEAR(m.scaleX, c.scale, 1e-3);
    EXPECT_TRUE(std::isfinite(m.offsetX) && std::isfinite(m.offsetY));
    // The extents' middle lands on the page's middle.
    EXPECT_NEAR(printPage::PageX(m, (c.minX + c.maxX) / 2), 5000, 1);
    EXPECT_NEAR(printPage::PageY(m, (c.minY + c.maxY) / 2), 7500, 1);
  }
}

TEST(PageMapping, ActualScaleOnThePrinterWithoutCentringStartsAtTheBottomLeft) {
  Inputs in;
  in.fitToPage = false, in.centre = false, in.onPrinter = true, in.drgScale = 50;
  in.printerWidth = 11000, in.printerHeight = 16000;
  Mapping m;
  printPage::Calc(in, m);
  EXPECT_EQ(printPage::PageX(m, 0), 0);
  EXPECT_EQ(printPage::PageY(m, 0), 16000);
  // 1000 mm at 1:50 is 20 mm on paper, and 20 * 1440 / 25.4 = 1133.9 rounds to 1134.
  EXPECT_EQ(printPage::PageX(m, 1000), 1134);
}

TEST(PageMapping, ActualScaleOnThePreviewIsThePageReducedWithItsOrigin90TwipsUp) {
  Inputs in;
  in.fitToPage = false, in.centre = false, in.drgScale = 1;
  in.surfaceWidth = 5500, in.surfaceHeight = 8000, in.printerWidth = 11000, in.printerHeight = 16000;
  Mapping m;
  printPage::Calc(in, m);
  // The preview is 5500 wide for a page of 11000, so the scale is half of the printed one.
  EXPECT_NEAR(m.scaleX, 1440 / 25.4 / 2, 1e-4);
  EXPECT_EQ(printPage::PageY(m, 0), 8000 - 90);
  EXPECT_EQ(printPage::PageX(m, 0), 0);
}

TEST(PageMapping, AScaleThatIsNotAScalePrintsAtOneToOne) {
  for (double s : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_EQ(printPage::UsableScale(s), 1) << s;
  // A scale below 1, which enlarges, is still a scale and is kept.
  EXPECT_EQ(printPage::UsableScale(0.5), 0.5);
}

TEST(PageMapping, PageCoordinatesOutsideTheLongRangeOverflow) {
  Mapping m{1e6f, 1e6f, 0, 0};
  // 1e6 * 1e6 is 1e12, far above the largest Long, 2147483647. It must raise Overflow and not wrap
  // to some place on the page.
  EXPECT_EQ(testsupport::ErrorNumberOf([&] { printPage::PageX(m, 1e6); }), platform::ErrNo::Overflow);
  const Mapping one{1, 1, 0, 0};
  EXPECT_EQ(printPage::PageX(one, 2.5), 2);  // halves to even
  EXPECT_EQ(printPage::PageX(one, 3.5), 4);
}

TEST(PageMapping, ArcChords) {
  struct Case {
    double length, sweep;
    int32_t n;
  };
  const double pi = 3.141592653589793;
  const Case cases[] = {
      {2 * pi * 10, 2 * pi, 360},  // a full circle of radius 10
      {0.003, 0.3, 9},             // a tiny arc: at least 9
      {10 * 0.349, 0.349, 90},     // 20 degrees: k = 1
      {pi * 10, pi, 180},          // a half circle: k = 2
  };
  for (const Case& c : cases) {
    int32_t n = 0;
    // The count comes back through n and the angle of one chord as the result. Sweeps are in
    // radians, so a full circle in 360 chords and a half circle in 180 both step by one degree.
    const double step = printPage::ArcSteps(256, c.length, c.sweep, n);
    EXPECT_EQ(n, c.n) << c.length;
    EXPECT_DOUBLE_EQ(step, c.sweep / c.n);
  }
}

TEST(PageMapping, PenWidthsAreMillimetresWhateverThePrinter) {
  EXPECT_EQ(printPage::PenTwips(0.5), 28);
  // 0.15 mm is 8.504 twips, just over the half, so it rounds up to 9, while 0.5 mm is 28.35 and
  // rounds down. A width of 0 still gives a pen of 1 twip.
  EXPECT_EQ(printPage::PenTwips(0.15), 9);
  EXPECT_EQ(printPage::PenTwips(0), 1);
  EXPECT_EQ(printPage::PenTwips(25.4), 1440);
}

}  // namespace
