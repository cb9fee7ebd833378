// The picture a highlighted pass left: which pixels changed since, and when it says nothing;
// what it puts back, whether it is kept in runs of one colour or as pixels.
#include <gtest/gtest.h>

#include <QImage>

#include "canvas/passPicture.h"

namespace {

using canvas::PassPicture;
using canvas::PixelArea;

// View and rect are the same in every key made here, so keys differ only in their ids unless a
// test changes a member afterwards. The rect spans the 40 x 30 pixels of the pictures below.
PassPicture::Key KeyOf(std::vector<std::int32_t> ids) {
  PassPicture::Key key;
  key.ids = std::move(ids);
  key.view = {1, 2, 3, 0, 4};
  key.rect = {0, 0, 40, 30};
  return key;
}

// Row 7 is white, then red from x = 3 to 29, then white again; every other row is one colour, so
// the picture has few and long runs.
QImage Picture() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(0xFFFFFF);
  for (int x = 3; x < 30; ++x) image.setPixel(x, 7, 0xFF0000);
  return image;
}

// Right and bottom lie one past the last changed pixel. For the changes (2,4), (20,4) and (11,12)
// the smallest x and y give 2 and 4, the largest give 20 + 1 = 21 and 12 + 1 = 13.
TEST(PassPicture, ThePixelsChangedSinceAreFoundAsOneArea) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> changed;  // pixels set black after the picture was kept
    PixelArea expected;
  } cases[] = {
      {"nothing changed", {}, {}},
      {"one pixel", {{5, 9}}, {5, 9, 6, 10}},
      {"the corners", {{0, 0}, {39, 29}}, {0, 0, 40, 30}},
      {"two apart on one row and one below", {{2, 4}, {20, 4}, {11, 12}}, {2, 4, 21, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PassPicture kept;
    QImage image = Picture();
    kept.Keep(image, KeyOf({1, 2, 3}));
    for (const auto& [x, y] : c.changed) image.setPixel(x, y, 0);
    const std::optional<PixelArea> area = kept.Changed(image, KeyOf({1, 2, 3}));
    // No value would mean that nothing can be said; an empty area means that nothing changed. The
    // coordinates are compared only when a changed area is expected.
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(c.expected.Empty(), area->Empty());
    if (!c.expected.Empty()) {
      EXPECT_EQ(c.expected.left, area->left);
      EXPECT_EQ(c.expected.top, area->top);
      EXPECT_EQ(c.expected.right, area->right);
      EXPECT_EQ(c.expected.bottom, area->bottom);
    }
  }
}

// Walks the size of a only, so b must be at least as large.
bool SamePixels(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

TEST(PassPicture, PutsBackEveryPixelAndFindsNoChangeInPicturesOfLongAndOfShortRuns) {
  QImage noise(40, 30, QImage::Format_RGB32);
  // Neighbours in a row differ by 7919, and the largest value, 39 * 7919 + 29 * 104729 = 3345982,
  // is below the mask, so no two neighbours become equal.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) noise.setPixel(x, y, std::uint32_t(x * 7919 + y * 104729) & 0xFFFFFF);
  QImage stripes(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) stripes.setPixel(x, y, (x + y) % 2 == 0 ? 0xFFFFFF : 0x000000);
  QImage plain(40, 30, QImage::Format_RGB32);
  plain.fill(0x102030);
  QImage halves = noise.copy();
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 40; ++x) halves.setPixel(x, y, 0x102030);
  const struct {
    const char* name;
    QImage picture;
  } cases[] = {
      {"one colour", plain},
      {"a line over the background", Picture()},
      {"every pixel unlike the one before", noise},
      {"two colours by turns", stripes},
      {"one colour above, every pixel unlike the one before below", halves},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PassPicture kept;
    kept.Keep(c.picture, KeyOf({1}));
    const std::optional<PixelArea> same = kept.Changed(c.picture, KeyOf({1}));
    ASSERT_TRUE(same.has_value());
    EXPECT_TRUE(same->Empty());
    QImage buffer = c.picture.copy();
    // None of the pictures holds this grey, so a pixel that PutBack left out would show in the
    // comparison.
    buffer.fill(0x808080);
    ASSERT_TRUE(kept.PutBack(buffer, KeyOf({1})));
    EXPECT_TRUE(SamePixels(buffer, c.picture));
    // Putting back does not use up the kept picture: it still finds this last pixel, and no other,
    // as changed.
    buffer.setPixel(39, 29, 0x808080);
    const std::optional<PixelArea> one = kept.Changed(buffer, KeyOf({1}));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->left, 39);
    EXPECT_EQ(one->top, 29);
    EXPECT_EQ(one->right, 40);
    EXPECT_EQ(one->bottom, 30);
  }
}

TEST(PassPicture, SaysNothingForAnotherPassABufferOfAnotherSizeOrOnceForgotten) {
  PassPicture kept;
  const QImage image = Picture();
  EXPECT_FALSE(kept.Changed(image, KeyOf({1, 2, 3}))) << "nothing kept yet";
  kept.Keep(image, KeyOf({1, 2, 3}));
  EXPECT_FALSE(kept.Changed(image, KeyOf({1, 2}))) << "another selection";
  PassPicture::Key moved = KeyOf({1, 2, 3});
  moved.view[0] = 9;
  EXPECT_FALSE(kept.Changed(image, moved)) << "another view";
  PassPicture::Key recoloured = KeyOf({1, 2, 3});
  recoloured.colours[17] = 0x00FF00;
  EXPECT_FALSE(kept.Changed(image, recoloured)) << "another palette";
  // The key is the same here; the size of the buffer itself decides.
  EXPECT_FALSE(kept.Changed(image.copy(0, 0, 40, 29), KeyOf({1, 2, 3}))) << "another size";
  // The refusals above did not drop the kept picture.
  EXPECT_TRUE(kept.Changed(image, KeyOf({1, 2, 3})));
  kept.Forget();
  EXPECT_FALSE(kept.Changed(image, KeyOf({1, 2, 3}))) << "forgotten";
}

}  // namespace

namespace {

TEST(ListedIds, EveryListedIdMustBeAmongTheGiven) {
  canvas::ListedIds listed;
  EXPECT_TRUE(listed.Within({})) << "nothing listed";
  // 7 is noted twice and counts once, so a single Drop takes it out below.
  for (std::int32_t id : {3, 7, 7, 12}) listed.Note(id);
  EXPECT_EQ(3u, listed.Count());
  const struct {
    const char* name;
    std::vector<std::int32_t> sorted;
    bool within;
  } cases[] = {
      {"the same", {3, 7, 12}, true},
      {"more besides", {1, 3, 7, 7, 12, 40}, true},
      {"one missing", {3, 12}, false},
      {"none", {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.within, listed.Within(c.sorted)) << c.name;
  listed.Drop(7);
  listed.Drop(99);  // never listed
  EXPECT_TRUE(listed.Within({3, 12}));
  listed.Note(-1);  // an id it cannot hold: unsure until cleared
  // Even a list that holds -1 gets no yes, and Clear takes away the doubt along with the ids.
  EXPECT_FALSE(listed.Within({-1, 3, 12}));
  listed.Clear();
  EXPECT_TRUE(listed.Within({}));
}

}  // namespace
