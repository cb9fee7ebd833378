// Snap markers: their fields, the marker and caption each type draws onto a raster
// surface in exclusive-or mode, and the surface left as it was after a second drawing.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <random>
#include <string>

#include "kernel/modText.h"
#include "model/clsSnap.h"
#include "platform/Error.h"
#include "platform/ui/RasterDevice.h"

namespace {

// Counts the pens and brushes made and freed while it is installed.
struct ObjectCount final : gdi::ObjectObserver {
  int made = 0, freed = 0;
  ObjectCount() { gdi::SetObjectObserver(this); }
  ~ObjectCount() override { gdi::SetObjectObserver(nullptr); }
  void created(gdi::HGDIOBJ) override { ++made; }
  void deleted(gdi::HGDIOBJ) override { ++freed; }
};

class SnapMarker : public ::testing::Test {
 protected:
  SnapMarker() : image_(200, 200, QImage::Format_RGB32), dc_(image_) {
    std::mt19937 noise(7);
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x) image_.setPixel(x, y, noise() | 0xFF000000u);
    original_ = image_.copy();
  }

  static clsSnap Snap(std::int32_t type, std::int16_t size = 5, std::int16_t width = 1, std::string caption = "") {
    clsSnap s;
    s.intType = type;
    s.intSize = size;
    s.intWidth = width;
    s.strCaption = std::move(caption);
    return s;
  }

  // Draws the snap once and returns the box of the pixels it changed (empty when none);
  // every changed pixel must be the old one xor the snap's colour.
  QRect Draw(clsSnap& snap, float x, float y, bool caption = true) {
    const QImage before = image_.copy();
    snap.DrawMe(&dc_, x, y, caption);
    const QRgb pen = qRgb(gdi::GetRValue(snap.lngColour), gdi::GetGValue(snap.lngColour),
                          gdi::GetBValue(snap.lngColour));
    QRect box;
    for (int py = 0; py < image_.height(); ++py)
      for (int px = 0; px < image_.width(); ++px) {
        const QRgb now = image_.pixel(px, py), was = before.pixel(px, py);
        if (now == was) continue;
        EXPECT_EQ((now ^ was) & 0xFFFFFF, pen & 0xFFFFFF) << px << "," << py;
        box |= QRect(px, py, 1, 1);
      }
    return box;
  }
  bool Changed(int x, int y) const { return image_.pixel(x, y) != original_.pixel(x, y); }
  bool Restored() const { return image_ == original_; }

  QImage image_;
  gdi::RasterDevice dc_;
  QImage original_;
};

void ExpectBox(const QRect& box, int left, int top, int right, int bottom, const std::string& what) {
  // The device leaves out the last pixel of an open line, so the far edges may fall one short.
  EXPECT_NEAR(box.left(), left, 1) << what;
  EXPECT_NEAR(box.top(), top, 1) << what;
  EXPECT_NEAR(box.right(), right, 1) << what;
  EXPECT_NEAR(box.bottom(), bottom, 1) << what;
}

}  // namespace

TEST(Snap, NewSnapHasItsDefaults) {
  const clsSnap s;
  EXPECT_EQ(s.lngEntID, 0);
  EXPECT_EQ(s.lngSnapID, 0);
  EXPECT_EQ(s.dblX, 0);
  EXPECT_EQ(s.dblY, 0);
  EXPECT_EQ(s.intType, 0);
  EXPECT_EQ(s.strCaption, "");
  EXPECT_EQ(s.lngColour, 0xFFFF);  // yellow
  EXPECT_EQ(s.intWidth, 3);
  EXPECT_EQ(s.intSize, 5);
}

TEST_F(SnapMarker, EveryTypeDrawnTwiceLeavesTheSurfaceAsItWas) {
  for (std::int32_t type = -1; type <= 10; ++type)
    for (std::int16_t width : {1, 3, 6})
      for (const char* caption : {"", "Quad"}) {
        const std::string what = "type " + std::to_string(type) + " width " + std::to_string(width) + " '" + caption + "'";
        clsSnap snap = Snap(type, 5, width, caption);
        snap.lngColour = 0x3366CC;
        const bool marker = (type >= 1 && type <= 5) || type == 8 || type == 9;
        const QRect box = Draw(snap, 100.4f, 99.6f);
        EXPECT_EQ(!box.isEmpty(), marker || *caption != '\0') << what;
        Draw(snap, 100.4f, 99.6f);
        EXPECT_TRUE(Restored()) << what;
      }
}

// Markers at (100, 100) with half size 5, one pixel wide; y grows downward.
TEST_F(SnapMarker, MarkersHaveTheirShapesAndSizes) {
  struct Case {
    std::int32_t type;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {snapEnd, 95, 95, 105, 105},
      {snapCentre, 94, 94, 106, 106},           // radius 6.25
      {snapIntersection, 95, 95, 105, 105},
      {snapQuadrant, 93, 93, 107, 107},         // 6.75 out, whole pixels
      {snapMiddle, 92, 92, 108, 104},           // apex 7.5 up, base 3.75 down (halves to even)
      {snapPerpendicular, 95, 95, 105, 105},
      {snapTangent, 94, 94, 106, 108},          // the tangent line 7.5 below
  };
  for (const Case& c : cases) {
    clsSnap snap = Snap(c.type);
    const QRect box = Draw(snap, 100, 100);
    ExpectBox(box, c.left, c.top, c.right, c.bottom, "type " + std::to_string(c.type));
    Draw(snap, 100, 100);
  }
  ASSERT_TRUE(Restored());

  // Outlines only: the centres stay; the triangle's apex is up and its base down; the
  // perpendicular sign stands on its foot.
  clsSnap box = Snap(snapEnd), circle = Snap(snapCentre), tri = Snap(snapMiddle), perp = Snap(snapPerpendicular);
  Draw(box, 100, 100);
  EXPECT_FALSE(Changed(100, 100));
  EXPECT_TRUE(Changed(95, 100));
  Draw(box, 100, 100);
  Draw(circle, 100, 100);
  EXPECT_FALSE(Changed(100, 100));
  EXPECT_TRUE(Changed(94, 100) || Changed(106, 100));
  Draw(circle, 100, 100);
  Draw(tri, 100, 100);
  EXPECT_TRUE(Changed(100, 92));
  EXPECT_FALSE(Changed(94, 93));
  EXPECT_TRUE(Changed(94, 104) && Changed(106, 104));
  Draw(tri, 100, 100);
  Draw(perp, 100, 100);
  EXPECT_TRUE(Changed(100, 96));
  EXPECT_FALSE(Changed(96, 96));
  EXPECT_TRUE(Changed(96, 105));
  Draw(perp, 100, 100);
  EXPECT_TRUE(Restored());
}

TEST_F(SnapMarker, SizeAndWidthScaleTheMarker) {
  clsSnap big = Snap(snapEnd, 10, 1);
  ExpectBox(Draw(big, 100, 100), 90, 90, 110, 110, "size 10");
  Draw(big, 100, 100);
  clsSnap thick = Snap(snapEnd, 5, 3);
  const QRect box = Draw(thick, 100, 100);
  ExpectBox(box, 94, 94, 106, 106, "width 3");
  EXPECT_TRUE(Changed(100, 94) && Changed(100, 95) && Changed(100, 96));  // three pixels across the side
  EXPECT_FALSE(Changed(100, 97));
  Draw(thick, 100, 100);
  EXPECT_TRUE(Restored());
}

// With s = 5 the capitals are 17.5 pixels tall on a baseline from (x + 10, y - 10).
TEST_F(SnapMarker, CaptionStandsUpAndRightOfTheMarker) {
  clsSnap snap = Snap(snapEnd, 5, 3, "End");
  clsSnap plain = Snap(snapEnd, 5, 3);
  const QRect markerOnly = Draw(plain, 40, 100);
  Draw(plain, 40, 100);
  const QRect all = Draw(snap, 40, 100);
  Draw(snap, 40, 100);
  ASSERT_TRUE(Restored());

  clsSnap text = Snap(6, 5, 3, "End");  // no marker: the caption alone
  const QRect caption = Draw(text, 40, 100);
  EXPECT_NEAR(caption.left(), 50, 2);   // x + 2s plus the letter's side bearing
  EXPECT_NEAR(caption.bottom(), 90, 1);  // on the baseline
  EXPECT_NEAR(caption.top(), 90 - 17.5, 1);
  EXPECT_EQ(all, markerOnly | caption);
  Draw(text, 40, 100);
  EXPECT_TRUE(Restored());

  // Captions off, or an empty caption: the marker alone.
  EXPECT_EQ(Draw(snap, 40, 100, false), markerOnly);
  Draw(snap, 40, 100, false);
  EXPECT_TRUE(Restored());
}

TEST_F(SnapMarker, CaptionDrawsContoursAndLeavesTheInsides) {
  // s = 20: an "I" 70 pixels tall with a stem several pixels wide.
  clsSnap snap = Snap(0, 20, 1, "I");
  const QRect box = Draw(snap, 10, 150);
  ASSERT_FALSE(box.isEmpty());
  const int row = 150 - 40 - 35;  // half way up the letter
  int first = -1, last = -1, changed = 0;
  for (int x = box.left(); x <= box.right(); ++x)
    if (Changed(x, row)) {
      if (first < 0) first = x;
      last = x;
      ++changed;
    }
  EXPECT_EQ(changed, 2);  // the stem's two sides
  EXPECT_GE(last - first, 4);
  Draw(snap, 10, 150);
  EXPECT_TRUE(Restored());
}

TEST(CaptionScale, CapitalsAreThreeAndAHalfSizesTall) {
  fonts::TextContext text;
  modText::TextToOutlines("Arial", 100, 200, 0, 100, &text, "A");
  double top = 0;
  for (double y : modText::dblOutlineY) top = std::min(top, y);
  ASSERT_LT(top, 0);
  EXPECT_DOUBLE_EQ(*CaptionScale(5, -top) * -top, 17.5);
  EXPECT_FALSE(CaptionScale(5, 0).has_value());  // no outline font: no caption
}

TEST_F(SnapMarker, SurfaceSettingsComeBackAndPensAreFreed) {
  gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 2, gdi::RGB(1, 2, 3));
  gdi::HBRUSH brush = gdi::CreateSolidBrush(gdi::RGB(4, 5, 6));
  gdi::SelectObject(&dc_, pen);
  gdi::SelectObject(&dc_, brush);
  gdi::SetROP2(&dc_, gdi::R2_NOT);
  gdi::SetMapMode(&dc_, gdi::MM_TWIPS);
  {
    ObjectCount count;
    clsSnap snap = Snap(snapCentre, 5, 3, "Cen");
    snap.DrawMe(&dc_, 50, 60, true);
    EXPECT_EQ(count.made, count.freed);
    // A position beyond the 32-bit range fails, and the surface is still put back.
    try {
      snap.DrawMe(&dc_, 3e9f, 60, true);
      FAIL() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::ErrNo::Overflow);
    }
    EXPECT_EQ(count.made, count.freed);
  }
  EXPECT_EQ(dc_.pen(), pen);
  EXPECT_EQ(dc_.brush(), brush);
  EXPECT_EQ(gdi::GetROP2(&dc_), gdi::R2_NOT);
  EXPECT_EQ(gdi::GetMapMode(&dc_), gdi::MM_TWIPS);
  // Drawn in pixels whatever the mapping mode was.
  gdi::SetMapMode(&dc_, gdi::MM_TEXT);
  gdi::SelectObject(&dc_, gdi::GetStockObject(gdi::BLACK_PEN));
  gdi::SelectObject(&dc_, gdi::GetStockObject(gdi::WHITE_BRUSH));
  gdi::DeleteObject(pen);
  gdi::DeleteObject(brush);
  EXPECT_TRUE(Changed(50 + 6, 60) || Changed(50 + 7, 60));
}

TEST(Snap, WithoutASurfaceItIsAnError) {
  clsSnap snap;
  snap.intType = snapEnd;
  try {
    snap.DrawMe(nullptr, 1, 1, true);
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::ErrNo::ObjectNotSet);
  }
}
