// Drawings kept one by one and taken off again, last in first out: a drawing kept after
// others were taken off (in the memory they leave) takes off exactly its own pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "canvas/areaDevice.h"
#include "canvas/keptSwap.h"
#include "platform/ui/RasterDevice.h"

namespace {

using canvas::AreaDevice;
using canvas::KeptDrawing;
using canvas::KeptStack;
using canvas::PixelArea;

QImage Scene(int width = 240, int height = 160) {
  QImage img(width, height, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255));
  return img;
}

struct Segment {
  int x1, y1, x2, y2;
};

void Stroke(gdi::Device& dc, const Segment& s) {
  gdi::MoveToEx(&dc, s.x1, s.y1, nullptr);
  gdi::LineTo(&dc, s.x2, s.y2);
}

// Draws s as entity id, kept on the stack, as the canvas draws an entity just recorded.
void DrawKept(KeptStack& stack, QImage& buffer, gdi::Device& like, std::int32_t id, const Segment& s) {
  stack.Recorded(id);
  KeptDrawing* kept = stack.Push(id);
  ASSERT_NE(kept, nullptr);
  AreaDevice device(buffer, {0, 0, buffer.width(), buffer.height()}, like, &kept->pixels);
  kept->pixels.Start(buffer);
  Stroke(device, s);
  kept->pixels.Seal();
  stack.Sealed();
}

// Takes off the drawing on top, as the canvas does when its entity goes.
bool TakeOff(KeptStack& stack, QImage& buffer) {
  KeptDrawing* top = stack.Top();
  if (top == nullptr || !top->pixels.Unchanged(buffer)) return false;
  top->pixels.Restore(buffer);
  stack.Pop();
  return true;
}

// A step of a case: draw a segment kept, take off the top, mark the buffer by a stroke
// kept by nobody where an earlier drawing was, or note a repaint of the picture.
struct KeptStep {
  enum Kind { Draw, Off, Mark, Repaint } kind;
  Segment s{};
};

struct KeptCase {
  std::string name;
  std::vector<KeptStep> steps;
  std::vector<Segment> left;  // the drawings the picture holds at the end, in order
  std::vector<Segment> marks;
};

TEST(KeptDrawings, TakingOffADrawingKeptInTheRoomOfAnotherPutsBackOnlyItsPixels) {
  const Segment a{10, 10, 200, 40}, b{20, 120, 90, 60}, c{150, 150, 160, 20}, mark{5, 30, 220, 12};
  const std::vector<KeptCase> cases = {
      {"after one taken off", {{KeptStep::Draw, a}, {KeptStep::Off}, {KeptStep::Mark, mark}, {KeptStep::Draw, b}, {KeptStep::Off}}, {}, {mark}},
      {"a short one in a long one's room", {{KeptStep::Draw, a}, {KeptStep::Off}, {KeptStep::Draw, c}, {KeptStep::Off}, {KeptStep::Draw, b}}, {b}, {}},
      {"after one of a repaint's picture",
       {{KeptStep::Draw, a}, {KeptStep::Repaint}, {KeptStep::Off}, {KeptStep::Mark, mark}, {KeptStep::Draw, b}, {KeptStep::Repaint}, {KeptStep::Draw, c},
        {KeptStep::Off}},
       {b},
       {mark}},
      {"two deep", {{KeptStep::Draw, a}, {KeptStep::Draw, b}, {KeptStep::Off}, {KeptStep::Draw, c}, {KeptStep::Off}, {KeptStep::Off}}, {}, {}},
  };
  for (const KeptCase& k : cases) {
    QImage buffer = Scene();
    gdi::RasterDevice like(buffer);
    gdi::SetROP2(&like, gdi::R2_XORPEN);
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 3, gdi::RGB(64, 128, 255));
    gdi::SelectObject(&like, pen);
    KeptStack stack;
    for (const KeptStep& step : k.steps) {
      switch (step.kind) {
        case KeptStep::Draw:
          DrawKept(stack, buffer, like, std::int32_t(&step - k.steps.data()) + 1, step.s);
          break;
        case KeptStep::Off:
          EXPECT_TRUE(TakeOff(stack, buffer)) << k.name;
          break;
        case KeptStep::Mark:
          Stroke(like, step.s);
          break;
        case KeptStep::Repaint:
          stack.Repainted(true);
          break;
      }
    }
    // The same strokes drawn straight onto the scene, none taken off.
    QImage expected = Scene();
    gdi::RasterDevice straight(expected);
    gdi::SetROP2(&straight, gdi::R2_XORPEN);
    gdi::SelectObject(&straight, pen);
    for (const Segment& s : k.marks) Stroke(straight, s);
    for (const Segment& s : k.left) Stroke(straight, s);
    EXPECT_TRUE(buffer == expected) << k.name;
    gdi::DeleteObject(pen);
  }
}

// Drawings kept past the cap on their memory: the oldest go first, those that stay come off
// again exactly, last in first out, and a drawing of the last repaint's picture that went
// spoils what came since it. Once forgotten, whether taken off first or still on the buffer
// (any other change forgets them), as many are kept again as before, and come off exactly.
TEST(KeptDrawings, PastTheCapTheOldestGoAndTheRestComeOffExactly) {
  enum class Forgotten { AfterTakingOff, ByAnotherChange };
  const std::vector<std::pair<std::string, Forgotten>> ways = {
      {"forgotten after everything was taken off", Forgotten::AfterTakingOff},
      {"forgotten by another change, everything still on", Forgotten::ByAnotherChange},
  };
  for (const auto& [name, way] : ways) {
    QImage buffer(1200, 1200, QImage::Format_RGB32);
    buffer.fill(qRgb(20, 40, 60));
    gdi::RasterDevice like(buffer);
    gdi::SetROP2(&like, gdi::R2_XORPEN);
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 3, gdi::RGB(64, 128, 255));
    gdi::SelectObject(&like, pen);
    // Long slanted strokes, each over tiles of its own across the buffer.
    const auto segment = [](int i) { return Segment{2 * i % 1100, 0, 1199 - 3 * i % 1100, 1199}; };
    KeptStack stack;
    std::int32_t id = 0;
    std::size_t kept[2] = {};
    for (int round = 0; round < 2; ++round) {
      const QImage before = buffer.copy();
      constexpr int kDrawn = 400;
      for (int i = 0; i < kDrawn; ++i) {
        DrawKept(stack, buffer, like, ++id, segment(i));
        if (i == 0) stack.Repainted(true);
      }
      kept[round] = stack.Count();
      ASSERT_LT(0U, kept[round]) << name;
      ASSERT_GT(std::size_t(kDrawn), kept[round]) << name << ": the cap was not reached";
      // The drawing in the repaint's picture went: nothing since the repaint can be told.
      EXPECT_FALSE(stack.SinceRepaint().has_value()) << name;
      if (round == 1 || way == Forgotten::AfterTakingOff) {
        for (std::size_t k = 0; k < kept[round]; ++k) ASSERT_TRUE(TakeOff(stack, buffer)) << name << " " << k;
        EXPECT_EQ(0U, stack.Count()) << name;
        // What stays drawn is exactly the drawings that went, oldest first.
        QImage expected = before.copy();
        gdi::RasterDevice straight(expected);
        gdi::SetROP2(&straight, gdi::R2_XORPEN);
        gdi::SelectObject(&straight, pen);
        for (std::size_t i = 0; i < kDrawn - kept[round]; ++i) Stroke(straight, segment(int(i)));
        EXPECT_TRUE(buffer == expected) << name << " " << round;
      }
      if (round == 1) break;
      if (way == Forgotten::ByAnotherChange) {
        // Another entity recorded before the last was drawn: nothing kept is told any more.
        stack.Recorded(++id);
        stack.Recorded(++id);
        EXPECT_EQ(nullptr, stack.Push(id)) << name;
      } else {
        stack.Forget();
      }
      ASSERT_EQ(0U, stack.Count()) << name;
      ASSERT_EQ(nullptr, stack.Top()) << name;
    }
    EXPECT_EQ(kept[0], kept[1]) << name;
    gdi::DeleteObject(pen);
  }
}

// A drawing kept on a buffer whose edge tiles are cut, then one pixel of the buffer set by
// someone else: the drawing comes off only while every pixel of its tiles is as it left
// them, and what comes off (and goes on again on a copy) is exactly its own.
TEST(KeptDrawings, ComesOffOnlyWhileEveryPixelOfItsTilesIsAsItLeftThem) {
  struct Poke {
    int x, y;
  };
  struct PokeCase {
    std::string name;
    Segment s;
    std::vector<Poke> pokes;  // pixels inverted after the drawing
    bool off;
  };
  const Segment across{3, 5, 247, 166}, edge{200, 168, 249, 150};
  const std::vector<PokeCase> cases = {
      {"untouched", across, {}, true},
      {"untouched, on the cut edge tiles", edge, {}, true},
      {"a pixel it drew", across, {{3, 5}}, false},
      {"a pixel of its tile it left as it was", across, {{14, 2}}, false},
      {"a pixel of a cut edge tile it left as it was", edge, {{193, 161}}, false},
      {"a pixel of no tile of it", edge, {{2, 2}}, true},
  };
  for (const PokeCase& k : cases) {
    const QImage scene = Scene(250, 170);
    QImage buffer = scene.copy();
    gdi::RasterDevice like(buffer);
    gdi::SetROP2(&like, gdi::R2_XORPEN);
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 3, gdi::RGB(64, 128, 255));
    gdi::SelectObject(&like, pen);
    KeptStack stack;
    DrawKept(stack, buffer, like, 1, k.s);
    const QImage drawn = buffer.copy();
    const canvas::KeptPixels& kept = stack.Top()->pixels;
    // On a copy of the picture without the drawing, it goes on and comes off again.
    QImage copy = scene.copy();
    EXPECT_TRUE(kept.PutOn(copy)) << k.name;
    EXPECT_TRUE(copy == drawn) << k.name;
    EXPECT_TRUE(kept.TakeOff(buffer, copy)) << k.name;
    EXPECT_TRUE(copy == scene) << k.name;
    QImage expected = scene;
    for (const Poke& p : k.pokes) {
      buffer.setPixel(p.x, p.y, ~buffer.pixel(p.x, p.y));
      expected.setPixel(p.x, p.y, ~expected.pixel(p.x, p.y));
    }
    EXPECT_EQ(TakeOff(stack, buffer), k.off) << k.name;
    if (k.off) {
      EXPECT_TRUE(buffer == expected) << k.name;
    }
    gdi::DeleteObject(pen);
  }
}

// The XOR pen of these cases, 3 pixels wide, in dc while it lives.
class XorPen {
 public:
  explicit XorPen(gdi::Device& dc) : pen_(gdi::CreatePen(gdi::PS_SOLID, 3, gdi::RGB(64, 128, 255))) {
    gdi::SetROP2(&dc, gdi::R2_XORPEN);
    gdi::SelectObject(&dc, pen_);
  }
  ~XorPen() { gdi::DeleteObject(pen_); }
  XorPen(const XorPen&) = delete;
  XorPen& operator=(const XorPen&) = delete;

 private:
  gdi::HPEN pen_;
};

// A repaint's picture with one of its drawings taken off since and two drawn over it: in
// the swap, the buffer is that picture again when every drawing fits; after it, the buffer
// is exactly as before, however far the swap went.
TEST(KeptDrawings, TheSwapShowsTheRepaintsPictureAndLeavesTheBufferAsItWas) {
  struct SwapCase {
    std::string name;
    std::vector<std::array<int, 2>> pokes;  // pixels inverted after the drawings
    std::int64_t view;           // of the swap; the drawings' is 0
    bool done;
  };
  const Segment off{30, 150, 230, 100}, a{10, 10, 200, 130}, b{20, 120, 180, 20};
  const std::vector<SwapCase> cases = {
      {"every drawing fits", {}, 0, true},
      {"the lower drawing changed", {{10, 10}}, 0, false},
      {"the top drawing changed", {{180, 20}}, 0, false},
      {"under the one taken off", {{30, 150}}, 0, false},
      {"another view", {}, 1, false},
  };
  for (const SwapCase& k : cases) {
    QImage buffer = Scene();
    gdi::RasterDevice like(buffer);
    const XorPen pen(like);
    KeptStack stack;
    DrawKept(stack, buffer, like, 1, off);
    stack.Repainted(true);
    ASSERT_TRUE(TakeOff(stack, buffer)) << k.name;
    DrawKept(stack, buffer, like, 2, a);
    DrawKept(stack, buffer, like, 3, b);
    for (const auto [x, y] : k.pokes) buffer.setPixel(x, y, ~buffer.pixel(x, y));
    const QImage before = buffer.copy();
    QImage repainted = Scene();
    gdi::RasterDevice straight(repainted);
    const XorPen samePen(straight);
    Stroke(straight, off);
    const auto since = stack.SinceRepaint();
    ASSERT_TRUE(since && since->size() == 2 && stack.TakenOff().size() == 1) << k.name;
    {
      const canvas::KeptSwap swap(buffer, *since, stack.TakenOff(), {k.view, 0, 0, 0, 0});
      EXPECT_EQ(swap.Done(), k.done) << k.name;
      if (k.done) {
        EXPECT_TRUE(buffer == repainted) << k.name;
      }
    }
    EXPECT_TRUE(buffer == before) << k.name;
  }
}

}  // namespace
