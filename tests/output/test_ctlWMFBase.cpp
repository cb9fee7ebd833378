// The metafile control: its mapping from the extents, the export raising Recalc inside an
// open metafile, and the records its drawing members leave, parsed back one by one.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/lineStyles.h"
#include "output/ctlWMFBase.h"
#include "platform/EmfDevice.h"
#include "platform/Error.h"
#include "platform/NumberText.h"
#include "tests/output/flatEllipses.h"
#include "tests/support/emfRecords.h"
#include "tests/support/messages.h"

namespace {

using emftest::Record;
using gdi::emr::CREATEBRUSHINDIRECT;
using gdi::emr::CREATEPEN;
using gdi::emr::LINETO;
using gdi::emr::MOVETOEX;
using gdi::emr::POLYGON;
using gdi::emr::POLYPOLYGON;

struct Host : ctlWMFBaseEvents {
  std::function<void(ctlWMFBase&)> draw;
  ctlWMFBase* wmf = nullptr;
  int recalcs = 0;
  void Recalc() override {
    ++recalcs;
    if (draw) draw(*wmf);
  }
};

class Metafile : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ClearMessages();
    host.wmf = &wmf;
    wmf.SetEvents(&host);
    wmf.CreateLayerTable(1, {1});
    wmf.SetExtents(10, 20, 110, 70);
  }
  // Exports what draw records and returns the records between header and end.
  std::vector<Record> Export(std::function<void(ctlWMFBase&)> draw) {
    host.draw = std::move(draw);
    std::vector<uint8_t> emf;
    EXPECT_TRUE(wmf.ExportFile(emf));
    bytes = emf;
    return emftest::Body(emf);
  }
  static size_t Count(const std::vector<Record>& r, uint32_t type) {
    return size_t(std::count_if(r.begin(), r.end(), [&](const Record& x) { return x.type == type; }));
  }

  ctlWMFBase wmf;
  Host host;
  std::vector<uint8_t> bytes;
};

TEST_F(Metafile, ExtentsMapTopLeftToOriginAtTheGrantedPixelScale) {
  EXPECT_EQ(wmf.TopY(), 70);
  Export([](ctlWMFBase&) {});
  EXPECT_EQ(host.recalcs, 1);
  // 100 mm at 1000 twips a millimetre, 15 twips a pixel, as granted.
  EXPECT_EQ(wmf.picClip()->width(), 6667);
  EXPECT_EQ(wmf.picClip()->height(), 3334);
  EXPECT_DOUBLE_EQ(wmf.PixelScale(), 66.67);
  EXPECT_EQ(wmf.MetaX(10), 0);
  EXPECT_EQ(wmf.MetaY(70), 0);
  EXPECT_EQ(wmf.MetaX(110), 6667);
  EXPECT_EQ(wmf.MetaY(20), 3334);
  EXPECT_EQ(emftest::Description(bytes), "WMF Export");
  EXPECT_FALSE(wmf.picClip()->isVisible());
}

// The mapping rounds as the system's whole-number conversion does, halves and all, and
// raises its overflow error outside the Long range.
TEST_F(Metafile, TheMappingRoundsAsTheWholeNumberConversion) {
  Export([](ctlWMFBase&) {});
  const double k = wmf.PixelScale();
  const double far = 2.1e9 / k;  // near the end of the range on both sides
  std::vector<double> xs{10, 10.5, -1e3, 1e6 / k, far, -far};
  for (int n = -300; n <= 300; ++n) {
    const double half = 10 + (n + 0.5) / k;
    xs.insert(xs.end(), {half, std::nextafter(half, 1e9), std::nextafter(half, -1e9), 10 + n / k});
  }
  for (const double x : xs) {
    SCOPED_TRACE(x);
    EXPECT_EQ(wmf.MetaX(x), numtext::ToInt32((x - 10) * k));
    EXPECT_EQ(wmf.MetaY(x), numtext::ToInt32((70 - x) * k));
  }
  for (const double x : {1e12, -1e12, 2.2e9 / k, std::nan("")}) {
    const auto number = [](auto f) {
      try {
        f();
      } catch (const platform::Error& e) {
        return e.Number();
      }
      return 0;
    };
    EXPECT_EQ(number([&] { wmf.MetaX(x); }), 6);
    EXPECT_EQ(number([&] { wmf.MetaY(x); }), 6);
  }
}

TEST_F(Metafile, ALineIsItsPenMoveAndLineInMappedPoints) {
  const auto r = Export([](ctlWMFBase& w) { w.DrawLineNoExtents(1, 1, 0, 0, 10, 70, 110, 20); });
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0].type, CREATEPEN);
  EXPECT_EQ(r[0].words[1], 0u);         // solid
  EXPECT_EQ(r[0].words[2], 1u);         // width 1
  EXPECT_EQ(r[0].words[4], 0x0000FFu);  // pen 1: red
  EXPECT_EQ(r[2].type, MOVETOEX);
  EXPECT_EQ(r[2].words, (std::vector<uint32_t>{0, 0}));
  EXPECT_EQ(r[3].type, LINETO);
  EXPECT_EQ(r[3].words, (std::vector<uint32_t>{6667, 3334}));
}

TEST_F(Metafile, DashesRepeatInWorldMillimetres) {
  const auto r = Export([](ctlWMFBase& w) { w.DrawLineNoExtents(1, 7, 2, 0, 10, 20, 110, 20); });
  // Style 2 at 10 mm over 100 mm: the kernel's dashes, each a move and a line.
  const auto dashes = modMisc::LineStyleSegments(2, 10, 10, 20, 110, 20);
  ASSERT_FALSE(dashes.empty());
  EXPECT_EQ(Count(r, MOVETOEX), dashes.size());
  EXPECT_EQ(Count(r, LINETO), dashes.size());
  EXPECT_EQ(r[2].Int(0), wmf.MetaX(dashes[0].dblXS));
  EXPECT_EQ(r[3].Int(0), wmf.MetaX(dashes[0].dblXE));
}

TEST_F(Metafile, AFullCircleOfRadiusTenHas161Chords) {
  const auto r = Export([](ctlWMFBase& w) { w.DrawArcNoExtents(1, 7, 0, 0, 60, 45, 70, 45, 70, 45); });
  EXPECT_EQ(Count(r, MOVETOEX), 1u);
  EXPECT_EQ(Count(r, LINETO), 161u);
  int32_t n = 0;
  wmf.GetArcSteps(2 * M_PI * 1, 2 * M_PI, n);
  EXPECT_EQ(n, 36);  // radius 1: the lower bound
}

TEST_F(Metafile, TextIsOnePolyPolygonWithPenAndBrush) {
  const auto r = Export([](ctlWMFBase& w) {
    w.DrawTextNoExtents(1, 3, 0, 20, 30, "", 5, 400, 0, 5, 0, 0, 0, "HH");
  });
  EXPECT_EQ(Count(r, CREATEPEN), 1u);
  EXPECT_EQ(Count(r, CREATEBRUSHINDIRECT), 1u);
  ASSERT_EQ(Count(r, POLYPOLYGON), 1u);
  const Record& poly = *std::find_if(r.begin(), r.end(), [](const Record& x) { return x.type == POLYPOLYGON; });
  EXPECT_EQ(poly.words[4], 2u);  // one contour a letter
  // Starts at x = 20 (after the side bearing), stands on the base line at y = 30, in
  // "Arial" for the empty font name, 5 mm high.
  EXPECT_GE(poly.Int(0), wmf.MetaX(20));
  EXPECT_LT(poly.Int(0), wmf.MetaX(21));
  EXPECT_NEAR(poly.Int(3), wmf.MetaY(30), 2);
  EXPECT_NEAR(poly.Int(3) - poly.Int(1), 5 * wmf.PixelScale(), 0.05 * 5 * wmf.PixelScale());
}

TEST_F(Metafile, SolidsFollowShowSolidsAndPicturesLeaveNoTrace) {
  const std::vector<double> tri{10, 20, 30, 20, 20, 40};
  auto r = Export([&](ctlWMFBase& w) {
    w.DrawSolid(1, 5, 0, tri);
    w.DrawImage(1, 0, 10, 20, 30, 30, "/tmp/picture.bmp");
  });
  ASSERT_EQ(Count(r, POLYGON), 1u);
  EXPECT_EQ(r.size(), 9u);  // pen and brush made and selected, the polygon, both selected back and deleted
  wmf.ShowSolids(false);
  r = Export([&](ctlWMFBase& w) { w.DrawSolid(1, 5, 0, tri); });
  EXPECT_TRUE(r.empty());
}

TEST_F(Metafile, MonochromeRecordsBlackAndGivesThePensBack) {
  wmf.Monochrome(true);
  const auto r = Export([](ctlWMFBase& w) {
    w.DrawLineNoExtents(1, 1, 0, 0, 10, 20, 20, 20);
    w.DrawArcNoExtents(1, 3, 0, 0, 60, 45, 70, 45, 70, 45);
    w.DrawSolid(1, 5, 0, {10, 20, 30, 20, 20, 40});
  });
  for (const Record& x : r) {
    if (x.type == CREATEPEN) { EXPECT_EQ(x.words[4], 0u); }
    if (x.type == CREATEBRUSHINDIRECT) { EXPECT_EQ(x.words[2], 0u); }
  }
  EXPECT_EQ(wmf.Pen(1), 255);
}

TEST_F(Metafile, LayersOffAreNotRecorded) {
  wmf.CreateLayerTable(3, {1, 1, 0, 1});
  const auto r = Export([](ctlWMFBase& w) {
    w.DrawLineNoExtents(1, 1, 0, 2, 10, 20, 20, 20);
    w.DrawLineNoExtents(1, 1, 0, 4, 10, 20, 20, 20);
  });
  EXPECT_EQ(Count(r, LINETO), 1u);
}

// An ellipse with an axis of no length is recorded as the canvas draws it: not at all, and
// without a box; the drawing goes on after it.
TEST_F(Metafile, AnEllipseWithAnAxisOfNoLengthRecordsNothingAndSaysNothing) {
  for (const auto& f : outputtest::kFlatEllipses) {
    testsupport::ClearMessages();
    const auto r = Export([&](ctlWMFBase& w) {
      w.DrawEllipseNoExtents(1, 1, 2, 0, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]);
      w.DrawLineNoExtents(1, 1, 0, 0, 10, 20, 20, 20);
    });
    EXPECT_TRUE(testsupport::Messages().empty()) << f[8] << " " << f[9];
    EXPECT_EQ(Count(r, LINETO), 1u) << "the line alone";
  }
}

TEST_F(Metafile, AMemberErrorIsShownAndTheExportGoesOn) {
  const auto r = Export([](ctlWMFBase& w) {
    w.DrawLineNoExtents(1, 20, 0, 0, 10, 20, 20, 20);  // pen index 20
    w.DrawLineNoExtents(1, 1, 0, 0, 10, 20, 20, 20);
  });
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "ctlWMFBase:DrawLine: Subscript out of range");
  EXPECT_EQ(Count(r, LINETO), 1u);
}

TEST_F(Metafile, AFailedExportSaysSoReturnsNothingAndRestoresThePens) {
  wmf.Monochrome(true);
  wmf.SetExtents(5, 5, 5, 10);  // no width
  std::vector<uint8_t> emf{1};
  EXPECT_FALSE(wmf.ExportFile(emf));
  EXPECT_TRUE(emf.empty());
  EXPECT_EQ(host.recalcs, 0);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "ctlWMFBase:ExportFile: Division by zero");
  EXPECT_EQ(wmf.Pen(1), 255);
  // An error the host raises while drawing fails the export the same way.
  wmf.SetExtents(0, 0, 10, 10);
  host.draw = [](ctlWMFBase&) { throw std::runtime_error("host failed"); };
  EXPECT_FALSE(wmf.ExportFile(emf));
  EXPECT_EQ(wmf.Pen(1), 255);
}

// Extents without size on either side, or turned round, give no picture and say why; none
// gives an empty picture.
TEST_F(Metafile, ExtentsWithoutSizeOrTurnedRoundAreRefusedWithAMessage) {
  struct Case {
    double minX, minY, maxX, maxY;
    const char* message;
  };
  const Case cases[] = {
      {5, 5, 5, 10, "ctlWMFBase:ExportFile: Division by zero"},
      {5, 5, 10, 5, "ctlWMFBase:ExportFile: Division by zero"},
      {5, 5, 5, 5, "ctlWMFBase:ExportFile: Division by zero"},
      {10, 5, 5, 10, "ctlWMFBase:ExportFile: Invalid procedure call or argument"},
      {5, 10, 10, 5, "ctlWMFBase:ExportFile: Invalid procedure call or argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxX - c.minX) + " x " + std::to_string(c.maxY - c.minY));
    testsupport::ClearMessages();
    host.recalcs = 0;
    wmf.SetExtents(c.minX, c.minY, c.maxX, c.maxY);
    std::vector<uint8_t> emf{1};
    EXPECT_FALSE(wmf.ExportFile(emf));
    EXPECT_TRUE(emf.empty());
    EXPECT_EQ(host.recalcs, 0);
    ASSERT_EQ(testsupport::Messages().size(), 1u);
    EXPECT_EQ(testsupport::Messages()[0].prompt, c.message);
  }
}

TEST_F(Metafile, PropertiesPersistOnlyWhatDiffersFromTheDefaults) {
  forms::PropertyBag bag;
  wmf.WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 0u);
  wmf.Pen(7, 123);
  wmf.StyleSegLen(2, 4);
  wmf.Monochrome(true);
  wmf.WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 3u);
  EXPECT_TRUE(bag.Contains("PenColour7"));
  EXPECT_TRUE(bag.Contains("StyleSegLen02"));
  ctlWMFBase other;
  other.ReadProperties(bag);
  EXPECT_EQ(other.Pen(7), 123);
  EXPECT_EQ(other.StyleSegLen(2), 4);
  EXPECT_TRUE(other.Monochrome());
}

}  // namespace
