// Redraws of big lists on several threads, each into a band of the device's rows: the
// picture is the one a single thread draws, for every kind of record, pen and window.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "displaylist/ListEngine.h"
#include "displaylist/bandRedraw.h"
#include "platform/runOnThreads.h"
#include "platform/gdi.h"
#include "platform/ui/RasterDevice.h"

namespace {

using vyntra::ListEngine;
using vyntra::RedrawThreads;

// The list area: 0..2000 by 0..1500 list units, shown whole at 10 units per pixel in a
// window of 200 x 150 pixels; records reach past it on every side.
struct View {
  std::string name;
  std::int32_t orgx, orgy, div;
};
const View kViews[] = {{"whole", 0, 1500, 10},   {"in", 700, 1000, 2},      {"out", -3000, 4000, 47},
                       {"panned", -730, 610, 10}, {"corner", 1900, -1400, 3}};

void Polyline(ListEngine& list, const std::vector<std::pair<int, int>>& pts) {
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    list.DrawLine(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second);
}

// The records the canvas makes of its entities: lines (segments), dashed lines (pairs),
// circles and arcs (polylines of chords), text outlines (small closed polylines), points,
// in 20 colours on 4 layers, some highlighted, some erased, past the window too.
void Entities(ListEngine& list, int count) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> at(-300, 2300), len(-400, 400), pick(0, 5), colour(0, 19), layer(0, 3);
  for (int id = 1; id <= count; ++id) {
    list.SetColor(static_cast<std::int16_t>(colour(rng)));
    list.SetEntityID(id, static_cast<std::int16_t>(layer(rng)));
    const int x = at(rng), y = at(rng) * 3 / 4;
    switch (pick(rng)) {
      case 0:
        list.DrawLine(x, y, x + len(rng), y + len(rng));
        break;
      case 1: {  // dashes along a line
        const int dx = len(rng), dy = len(rng);
        for (int k = 0; k < 8; k += 2) list.DrawLine(x + dx * k / 8, y + dy * k / 8, x + dx * (k + 1) / 8, y + dy * (k + 1) / 8);
        break;
      }
      case 2:
      case 3: {  // circle or arc
        const double r = 5 + (rng() % 300), a0 = (rng() % 360) * M_PI / 180, sweep = pick(rng) == 2 ? 2 * M_PI : 2.5;
        std::vector<std::pair<int, int>> pts;
        for (int k = 0; k <= 24; ++k) {
          const double a = a0 + sweep * k / 24;
          pts.emplace_back(x + int(std::lround(r * std::cos(a))), y + int(std::lround(r * std::sin(a))));
        }
        Polyline(list, pts);
        break;
      }
      case 4:  // a glyph outline
        Polyline(list, {{x, y}, {x + 30, y + 80}, {x + 60, y}, {x + 45, y + 40}, {x + 15, y + 40}, {x, y}});
        break;
      default:  // a point
        list.DrawLine(x, y, x, y);
        break;
    }
    if (id % 11 == 0) list.HiliteEntity(id, true);
    if (id % 17 == 0) list.EraseEntity(id);
  }
}

// Lines from the middle of the window at every slope, ending inside and far outside it,
// and lines along and across every row a band may begin on.
void Slopes(ListEngine& list) {
  list.SetEntityID(1, 0);
  for (int k = 0; k < 360; k += 3) {
    const double a = k * M_PI / 180;
    for (const double r : {300.0, 5000.0}) {
      list.SetColor(static_cast<std::int16_t>(k % 20));
      list.DrawLine(1000, 750, 1000 + int(std::lround(r * std::cos(a))), 750 + int(std::lround(r * std::sin(a))));
    }
  }
  for (int y = 0; y <= 1500; y += 10) {
    list.SetColor(static_cast<std::int16_t>(y % 7));
    list.DrawLine(-50, y, 2050, y + 7);
    list.DrawLine(y, -50, y + 3, 1550);
  }
}

struct Case {
  std::string name;
  std::function<void(ListEngine&)> fill;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// How a list is redrawn: which form, with which pen widths and layer map.
struct Form {
  std::string name;
  std::function<bool(ListEngine&, gdi::HDC, const gdi::RECT&, const View&)> draw;
};

const std::int32_t kWidths[20] = {0, 10, 20, 35, 0, 50, 0, 15, 80, 0, 0, 25, 0, 0, 40, 0, 0, 30, 0, 60};
std::uint8_t kHideOdd[4] = {1, 0, 1, 0};

// Two entities of every three in the hash: too many to draw run by run.
void HashTwoThirds(ListEngine& l) {
  l.ClearEntityHash();
  for (std::int32_t id = 1; id <= 12000; ++id)
    if (id % 3 != 0) l.AddEntityHash(id);
}

std::vector<Form> Forms() {
  return {
      {"Hash", [](ListEngine& l, gdi::HDC dc, const gdi::RECT& rc, const View& v) { HashTwoThirds(l); return l.HashRedraw(dc, &rc, v.orgx, v.orgy, v.div, false); }},
      {"HashRubout", [](ListEngine& l, gdi::HDC dc, const gdi::RECT& rc, const View& v) { HashTwoThirds(l); return l.HashRedraw(dc, &rc, v.orgx, v.orgy, v.div, true); }},
      {"HashRuboutWidth",
       [](ListEngine& l, gdi::HDC dc, const gdi::RECT& rc, const View& v) {
         HashTwoThirds(l);
         return l.HashRedrawWidth(dc, &rc, v.orgx, v.orgy, v.div, true, kWidths, 20);
       }},
      {"Layer", [](ListEngine& l, gdi::HDC dc, const gdi::RECT& rc, const View& v) { return l.LayerRedraw(dc, &rc, v.orgx, v.orgy, v.div, nullptr, 0); }},
      {"LayerHidden", [](ListEngine& l, gdi::HDC dc, const gdi::RECT& rc, const View& v) { return l.LayerRedraw(dc, &rc, v.orgx, v.orgy, v.div, kHideOdd, 4); }},
      {"LayerWidth",
       [](ListEngine& l, gdi::HDC dc, const gdi::RECT& rc, const View& v) {
         return l.LayerRedrawWidth(dc, &rc, v.orgx, v.orgy, v.div, kHideOdd, 4, kWidths, 20);
       }},
      {"Complete", [](ListEngine& l, gdi::HDC dc, const gdi::RECT& rc, const View& v) { return l.CompleteRedraw(dc, &rc, v.orgx, v.orgy, v.div); }},
      {"Plot", [](ListEngine& l, gdi::HDC dc, const gdi::RECT& rc, const View& v) { return l.PlotRedraw(dc, &rc, v.orgx, v.orgy - 1500, v.div); }},
  };
}

// A palette of 20 distinct colours, and a background that shows every pixel written.
QImage Picture(ListEngine& list, const Form& form, int w, int h, int threads, const View& view = kViews[0]) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 7 & 0xFF, y * 5 & 0xFF, 77));
  gdi::RasterDevice dev(img);
  gdi::LOGPALETTE lp;
  lp.palNumEntries = 20;
  for (int i = 0; i < 20; ++i) lp.palPalEntry[i] = {gdi::BYTE(i * 12), gdi::BYTE(255 - i * 9), gdi::BYTE(i * 37 % 256), 0};
  gdi::HPALETTE pal = gdi::CreatePalette(&lp);
  gdi::HPALETTE old = gdi::SelectPalette(&dev, pal, 0);
  RedrawThreads::ForceThreads(threads);
  const gdi::RECT rc{0, 0, w, h};
  EXPECT_TRUE(form.draw(list, &dev, rc, view));
  RedrawThreads::ForceThreads(-1);
  EXPECT_TRUE(dev.pen()->stock);
  EXPECT_EQ(gdi::GetROP2(&dev), gdi::R2_COPYPEN);
  gdi::SelectPalette(&dev, old, 0);
  gdi::DeleteObject(pal);
  return img;
}

class BandRedraw : public testing::TestWithParam<Case> {};

TEST_P(BandRedraw, EveryBandCountDrawsTheOneThreadPicture) {
  ListEngine list;
  GetParam().fill(list);
  for (const Form& form : Forms()) {
    for (const QSize size : {QSize(200, 150), QSize(97, 61), QSize(7, 3), QSize(1, 1), QSize(300, 2)}) {
      const QImage one = Picture(list, form, size.width(), size.height(), 1);
      for (int threads = 2; threads <= 5; ++threads)
        EXPECT_EQ(Picture(list, form, size.width(), size.height(), threads), one)
            << form.name << " " << size.width() << "x" << size.height() << " threads " << threads;
    }
    for (const View& view : kViews) {
      const QImage one = Picture(list, form, 200, 150, 1, view);
      for (const int threads : {2, 3, 8})
        EXPECT_EQ(Picture(list, form, 200, 150, threads, view), one) << form.name << " " << view.name << " threads " << threads;
    }
  }
  for (gdi::HPEN pen : list.m_hPens) EXPECT_EQ(pen, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Drawings, BandRedraw,
                         testing::Values(Case{"Entities", [](ListEngine& l) { Entities(l, 3000); }},
                                         Case{"ManyBlocks", [](ListEngine& l) { Entities(l, 12000); }},
                                         Case{"Slopes", Slopes},
                                         Case{"Both", [](ListEngine& l) { Slopes(l); Entities(l, 500); Slopes(l); }}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(BandRedrawRule, RecordsDrawnWithThePenInForceKeepOneThread) {
  // A colour past the pens draws with the pen of the record before it, which may lie in
  // another band: such a list draws on one thread.
  ListEngine list;
  for (int i = 0; i < 40; ++i) {
    list.SetColor(static_cast<std::int16_t>(3 + i % 5));
    list.DrawLine(0, 1400 - i * 30, 2000, 1400 - i * 30);
    list.SetColor(200);
    list.DrawLine(i * 40, 0, i * 40, 100);
  }
  EXPECT_TRUE(list.m_bPenInForce);
  const Form form = Forms()[0];
  const QImage one = Picture(list, form, 200, 150, 1);
  EXPECT_EQ(Picture(list, form, 200, 150, 4), one);
  list.Clear();
  EXPECT_FALSE(list.m_bPenInForce);
}

TEST(BandRedrawRule, ThreadsByListSize) {
  EXPECT_EQ(RedrawThreads::For(10), 1);
  EXPECT_GE(RedrawThreads::For(100000), 1);
  EXPECT_LE(RedrawThreads::For(100000), 4);
  RedrawThreads::ForceThreads(3);
  EXPECT_EQ(RedrawThreads::For(10), 3);
  RedrawThreads::ForceThreads(-1);
  EXPECT_EQ(RedrawThreads::For(10), 1);
}

TEST(BandRedrawRule, AnExceptionOnAThreadReachesTheCaller) {
  std::vector<int> ran(4, 0);
  EXPECT_THROW(platform::RunOnThreads(4,
                                      [&](int i) {
                                        ran[static_cast<std::size_t>(i)] = 1;
                                        if (i == 2) throw std::bad_alloc();
                                      }),
               std::bad_alloc);
  EXPECT_EQ(ran, std::vector<int>(4, 1));
}

}  // namespace
