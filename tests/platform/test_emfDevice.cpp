// The enhanced-metafile device: every drawing call and object selection becomes its
// record, in order, with the published layout; the header carries the totals.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/EmfDevice.h"
#include "tests/support/emfRecords.h"

namespace {

using namespace gdi;

EmfDevice::Reference Screen() {
  EmfDevice::Reference r;
  r.widthMm = 320, r.heightMm = 240, r.widthPx = 1280, r.heightPx = 960;
  return r;
}

TEST(EmfDevice, HeaderCarriesFrameDescriptionReferenceAndTotals) {
  EmfDevice dc(Screen(), RECT{0, 0, 2500, 1250}, u"WMF Export");
  EXPECT_EQ(GetDeviceCaps(&dc, HORZSIZE), 320);
  EXPECT_EQ(GetDeviceCaps(&dc, VERTRES), 960);
  const std::vector<BYTE> bytes = dc.Close();
  const auto records = emftest::Parse(bytes);
  ASSERT_EQ(records.size(), 2u);
  const emftest::Record& h = records[0];
  // Bounds empty (nothing drawn), frame as given, signature, version.
  EXPECT_EQ(h.Int(0), 0);
  EXPECT_EQ(h.Int(2), -1);
  EXPECT_EQ(h.Int(6), 2500);
  EXPECT_EQ(h.Int(7), 1250);
  EXPECT_EQ(emftest::Word(bytes, 40), kEmfSignature);
  EXPECT_EQ(emftest::Word(bytes, 44), kEmfVersion);
  EXPECT_EQ(emftest::Word(bytes, 72), 1280u);  // device pixels
  EXPECT_EQ(emftest::Word(bytes, 80), 320u);   // device millimetres
  EXPECT_EQ(emftest::Description(bytes), "WMF Export");
  EXPECT_EQ(records[1].words, (std::vector<uint32_t>{0, 16, 20}));
}

TEST(EmfDevice, PenAndBrushAreCreatedSelectedAndDeletedAroundTheirDrawing) {
  EmfDevice dc(Screen(), RECT{0, 0, 100, 100}, u"x");
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(&dc, pen);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(&dc, brush);
  MoveToEx(&dc, 1, 2, nullptr);
  LineTo(&dc, 30, -4);
  const POINT tri[] = {{0, 0}, {10, 0}, {5, 8}};
  Polygon(&dc, tri, 3);
  const POINT two[] = {{0, 0}, {4, 0}, {4, 4}, {20, 20}, {24, 20}, {24, 24}, {20, 24}};
  const int counts[] = {3, 4};
  PolyPolygon(&dc, two, counts, 2);
  SelectObject(&dc, oldBrush);
  DeleteObject(brush);
  SelectObject(&dc, oldPen);
  DeleteObject(pen);
  const std::vector<BYTE> bytes = dc.Close();
  const auto r = emftest::Body(bytes);
  using W = std::vector<uint32_t>;
  struct Expect {
    uint32_t type;
    W words;
  };
  const std::vector<Expect> expected = {
      {emr::CREATEPEN, W{1, PS_SOLID, 1, 0, 0x0000FF}},
      {emr::SELECTOBJECT, W{1}},
      {emr::CREATEBRUSHINDIRECT, W{2, BS_SOLID, 0xFF0000, 0}},
      {emr::SELECTOBJECT, W{2}},
      {emr::MOVETOEX, W{1, 2}},
      {emr::LINETO, W{30, uint32_t(-4)}},
      {emr::POLYGON, W{0, 0, 10, 8, 3, 0, 0, 10, 0, 5, 8}},
      {emr::POLYPOLYGON, W{0, 0, 24, 24, 2, 7, 3, 4, 0, 0, 4, 0, 4, 4, 20, 20, 24, 20, 24, 24, 20, 24}},
      {emr::SELECTOBJECT, W{kStockObjectFlag | WHITE_BRUSH}},
      {emr::DELETEOBJECT, W{2}},
      {emr::SELECTOBJECT, W{kStockObjectFlag | BLACK_PEN}},
      {emr::DELETEOBJECT, W{1}},
  };
  ASSERT_EQ(r.size(), expected.size());
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].type, expected[i].type) << "record " << i;
    EXPECT_EQ(r[i].words, expected[i].words) << "record " << i;
  }
  // Bounds: everything drawn, inclusive; three handles (the metafile and two objects).
  const auto all = emftest::Parse(bytes);
  EXPECT_EQ(all[0].Int(0), 0);
  EXPECT_EQ(all[0].Int(1), -4);
  EXPECT_EQ(all[0].Int(2), 30);
  EXPECT_EQ(all[0].Int(3), 24);
  EXPECT_EQ(emftest::Word(bytes, 56) & 0xFFFF, 3u);
}

TEST(EmfDevice, ObjectsStillSelectedAtTheEndAreDeletedAndHandlesReused) {
  EmfDevice dc(Screen(), RECT{0, 0, 1, 1}, u"x");
  for (int i = 0; i < 3; ++i) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(&dc, pen);
    LineTo(&dc, i, i);
    SelectObject(&dc, old);
    DeleteObject(pen);
  }
  HPEN left = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  SelectObject(&dc, left);
  const std::vector<BYTE> bytes = dc.Close();
  const auto r = emftest::Body(bytes);
  // Every pen took handle 1 again; the last one is deleted by the close.
  for (const auto& rec : r)
    if (rec.type == emr::CREATEPEN) { EXPECT_EQ(rec.words[0], 1u); }
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r.back().type, emr::DELETEOBJECT);
  EXPECT_EQ(emftest::Word(bytes, 56) & 0xFFFF, 2u);
  EXPECT_FALSE(LineTo(&dc, 5, 5));  // closed
  DeleteObject(left);
}

// Enough records to fill several of the device's pieces, polygons crossing their borders:
// every record comes back in order, the header counts all bytes and records, and the
// pieces hold the same bytes as the single block.
TEST(EmfDevice, LargeMetafileSpanningPiecesKeepsEveryRecord) {
  auto draw = [](EmfDevice& dc) {
    for (LONG i = 0; i < 60000; ++i) {
      MoveToEx(&dc, i, -i, nullptr);
      LineTo(&dc, i + 1, 2 * i);
      if (i % 1000 == 0) {
        std::vector<POINT> ring(size_t(300 + i % 7));
        for (size_t k = 0; k < ring.size(); ++k) ring[k] = {LONG(k), i};
        Polygon(&dc, ring.data(), int(ring.size()));
      }
    }
  };
  EmfDevice whole(Screen(), RECT{0, 0, 10, 10}, u"x"), pieced(Screen(), RECT{0, 0, 10, 10}, u"x");
  draw(whole);
  // Memory kept or made ready for the first writer would give the second fewer pieces.
  while (bytepieces::Take(0).capacity() > 0) continue;
  draw(pieced);
  const std::vector<BYTE> bytes = whole.Close();
  const bytepieces::Pieces pieces = pieced.ClosePieces();
  EXPECT_GT(pieces.size(), 2u);
  EXPECT_EQ(bytepieces::Joined(pieces), bytes);
  EXPECT_EQ(emftest::Word(bytes, 48), bytes.size());
  const auto r = emftest::Body(bytes);
  ASSERT_EQ(r.size(), 2u * 60000 + 60);
  EXPECT_EQ(emftest::Word(bytes, 52), r.size() + 2);
  size_t at = 0;
  for (LONG i = 0; i < 60000; ++i) {
    EXPECT_EQ(r[at].type, emr::MOVETOEX);
    EXPECT_EQ(r[at].words, (std::vector<uint32_t>{uint32_t(i), uint32_t(-i)}));
    EXPECT_EQ(r[at + 1].type, emr::LINETO);
    EXPECT_EQ(r[at + 1].words, (std::vector<uint32_t>{uint32_t(i + 1), uint32_t(2 * i)}));
    at += 2;
    if (i % 1000 == 0) {
      ASSERT_EQ(r[at].type, emr::POLYGON);
      EXPECT_EQ(r[at].words[4], uint32_t(300 + i % 7));
      EXPECT_EQ(r[at].words.back(), uint32_t(i));
      ++at;
    }
  }
}

// The header's bounds are in device pixels: under twips mapping (y turned over, halves
// rounded away from zero) they are the box of every point drawn, mapped.
TEST(EmfDevice, BoundsUnderTwipsMappingAreTheBoxOfThePointsMapped) {
  const std::vector<std::vector<POINT>> shapes = {
      {{7, -7}, {-8, 8}, {1447, -1447}},
      {{-22, 30}, {15, -15}, {-7, 1500}, {0, 0}},
      {{1440, 1440}, {-1440, -1439}},
  };
  EmfDevice dc(Screen(), RECT{0, 0, 10, 10}, u"x");
  SetMapMode(&dc, MM_TWIPS);
  RECT expected{};
  bool first = true;
  for (const auto& shape : shapes) {
    Polygon(&dc, shape.data(), int(shape.size()));
    const int counts[] = {int(shape.size())};
    PolyPolygon(&dc, shape.data(), counts, 1);
    Polyline(&dc, shape.data(), int(shape.size()));
    for (const POINT& p : shape) {
      const POINT d = dc.toDevice(p);
      if (first) expected = {d.x, d.y, d.x, d.y}, first = false;
      expected.left = std::min(expected.left, d.x), expected.right = std::max(expected.right, d.x);
      expected.top = std::min(expected.top, d.y), expected.bottom = std::max(expected.bottom, d.y);
    }
  }
  const auto all = emftest::Parse(dc.Close());
  EXPECT_EQ(all[0].Int(0), expected.left);
  EXPECT_EQ(all[0].Int(1), expected.top);
  EXPECT_EQ(all[0].Int(2), expected.right);
  EXPECT_EQ(all[0].Int(3), expected.bottom);
  EXPECT_EQ(expected.top, -1500 * 96 / 1440);  // the highest point, turned over
}

}  // namespace
