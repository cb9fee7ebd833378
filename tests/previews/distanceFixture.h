#pragma once
// The previews that work with the distance bar: the previews' world with a real distance
// bar handed over beside the coordinate bar, and the annotation dimensions they add, drawn
// as a temporary entity of the sizes the view width gives.
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <ostream>
#include <string>

#include "bars/ctlDistanceBar.h"
#include "kernel/planeGeometry.h"
#include "tests/previews/previewFixture.h"

namespace canvastest {
// Short failure messages: a record as its colour and two ends.
inline void PrintTo(const ListSegment& s, std::ostream* os) {
  *os << s.colour << ":(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}
}  // namespace canvastest

namespace previewtest {

inline Pt Polar(Pt p, double degrees, double d) {
  const double a = degrees * modCalcs::DegToRad();
  return {p.x + d * std::cos(a), p.y + d * std::sin(a)};
}

using PreviewFn = void (*)(double&, double&);

// The same records, each end within two list units (the last digit of the arithmetic that
// reaches a point by another way may differ).
inline ::testing::AssertionResult SameDrawing(const std::vector<ListSegment>& got,
                                              const std::vector<ListSegment>& want) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " records drawn, " << want.size() << " expected";
  auto near = [](std::int32_t a, std::int32_t b) { return std::abs(std::int64_t(a) - b) <= 2; };
  for (size_t i = 0; i < got.size(); ++i) {
    const ListSegment& g = got[i];
    const ListSegment& w = want[i];
    if (g.colour != w.colour || g.layer != w.layer || !near(g.x1, w.x1) || !near(g.y1, w.y1) ||
        !near(g.x2, w.x2) || !near(g.y2, w.y2))
      return ::testing::AssertionFailure() << "record " << i << ": " << ::testing::PrintToString(g) << " drawn, "
                                           << ::testing::PrintToString(w) << " expected";
  }
  return ::testing::AssertionSuccess();
}

class DistancePreviewTest : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    distance = std::make_unique<ctlDistanceBar>();
    mainControls::Controls c = mainControls::Get();
    c.ctlDistanceBar = distance.get();
    mainControls::Set(c);
    SnapMode();  // a new bar's start values leave it in its typed mode
  }
  void TearDown() override {
    mainControls::Clear();
    distance.reset();
    PreviewTest::TearDown();
  }

  // The bar in Snap mode, in typed mode with the box free, or with text typed (locked).
  void SnapMode() { distance->UnitEntry(kEntrySnap); }
  void TypedFree() {
    distance->UnitEntry(kEntryTyped);
    distance->FirstValueLock(false);
  }
  void TypedLocked(const char* text) {
    distance->UnitEntry(kEntryTyped);
    distance->Box(0)->clear();
    QTest::keyClicks(distance->Box(0), text);
    ASSERT_TRUE(distance->FirstValueLock());
  }
  // null: Snap mode; "": typed with the box free; else typed and locked at that text.
  void Mode(const char* typed) {
    if (!typed)
      SnapMode();
    else if (*typed)
      TypedLocked(typed);
    else
      TypedFree();
  }
  std::string BoxText() { return distance->Box(0)->text().toStdString(); }

  // What the preview draws at c.
  std::vector<ListSegment> Run(PreviewFn preview, Pt c) {
    return Recorded([&] {
      double x = c.x, y = c.y;
      preview(x, y);
    });
  }

  // An annotation dimension as the previews make it; text empty: the measured value.
  void Dim(int32_t type, std::vector<double> points, double rotation, const std::string& text) {
    const double w = ViewWidth();
    auto d = Make(type, std::move(points));
    d->dblHeight = w / 75;
    d->dblDimExt = d->dblDimOff = d->dblDimTermLen = w / 105;
    d->dblDimTextOff = w / 160;
    d->strFont = "Verdana";
    d->intDimTermType = 0;
    d->dblRotation = rotation;
    d->strText = text;
    d->DrawMeDynamic(*canvas, 0, 0, 1);
  }

  std::unique_ptr<ctlDistanceBar> distance;
};

}  // namespace previewtest
