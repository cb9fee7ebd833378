#pragma once
// The modify previews' world: the previews' fixture with the factor bar and the two array
// bars handed over too, a working set and a call of a preview at a point.
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "bars/ctlArrayBars.h"
#include "bars/ctlDistanceBar.h"
#include "tests/previews/previewFixture.h"

namespace previewtest {

using Preview = void (*)(double&, double&);

class ModifyPreviewTest : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    factorBar = std::make_unique<ctlFactorBar>();
    rArray = std::make_unique<ctlRArray>();
    pArray = std::make_unique<ctlPArray>();
    mainControls::Controls c = mainControls::Get();
    c.ctlFactorBar = factorBar.get();
    c.ctlRArray = rArray.get();
    c.ctlPArray = pArray.get();
    mainControls::Set(c);
    modMisc::MinLinearPrecision = 2;
  }
  void TearDown() override {
    mainControls::Clear();
    factorBar.reset();
    rArray.reset();
    pArray.reset();
    modMisc::MinLinearPrecision = 2;
    PreviewTest::TearDown();
  }

  // The working set, in this order.
  static void WorkingSet(const std::vector<EntityRef>& entities) {
    engine.colWorkSelection = std::make_shared<EntityCollection>();
    for (const EntityRef& e : entities) engine.colWorkSelection->Add(e);
  }
  // What the preview draws at (x, y).
  std::vector<ListSegment> Run(Preview preview, double x, double y) {
    return Recorded([&] {
      double px = x, py = y;
      preview(px, py);
    });
  }
  // What draw leaves, drawn straight on the canvas.
  std::vector<ListSegment> Want(const std::function<void(ctlDrawing&)>& draw) {
    return Recorded([&] { draw(*canvas); });
  }
  // The same records up to one list unit of rounding in each coordinate (a turned point
  // lands 1e-16 off its exact place).
  static ::testing::AssertionResult Near(const std::vector<ListSegment>& got, const std::vector<ListSegment>& want) {
    if (got.size() != want.size())
      return ::testing::AssertionFailure() << got.size() << " records, want " << want.size();
    for (size_t i = 0; i < got.size(); ++i) {
      const ListSegment& g = got[i];
      const ListSegment& w = want[i];
      const bool near = std::abs(g.x1 - w.x1) <= 1 && std::abs(g.y1 - w.y1) <= 1 && std::abs(g.x2 - w.x2) <= 1 &&
                        std::abs(g.y2 - w.y2) <= 1;
      if (!near || g.colour != w.colour || g.layer != w.layer)
        return ::testing::AssertionFailure() << "record " << i << ": (" << g.x1 << ", " << g.y1 << ")-(" << g.x2 << ", "
                                             << g.y2 << "), want (" << w.x1 << ", " << w.y1 << ")-(" << w.x2 << ", "
                                             << w.y2 << ")";
    }
    return ::testing::AssertionSuccess();
  }
  // A text entity drawn as its copy with these changes.
  static void DrawTextCopy(ctlDrawing& cv, const clsDrgEntity& text, const std::function<void(clsDrgEntity&)>& change) {
    clsDrgEntity copy;
    copy.CopyFrom(text);
    change(copy);
    copy.DrawMeDynamic(cv, 0, 0, 1);
  }
  static EntityRef Line(double x1, double y1, double x2, double y2) { return Make(entLine, {x1, y1, x2, y2}); }
  static EntityRef Text(double x, double y, double rotation = 0) {
    auto t = Make(entText, {x, y});
    t->strText = "Ab";
    t->dblHeight = 5;
    t->dblRotation = rotation;
    return t;
  }
  static EntityRef Linear(double rotation) {
    auto d = Make(entLinearDim, {0, 0, 30, 0, 15, 10});
    d->dblRotation = rotation;
    return d;
  }
  // The linear dimension d drawn with its points and this angle, caption override as given.
  static void DrawLinear(ctlDrawing& cv, const clsDrgEntity& d, const std::vector<double>& p, double angle,
                         const std::string& override_) {
    cv.DrawDynamicLinearDimension(p[0], p[1], p[2], p[3], p[4], p[5], angle, d.blnLeader1, d.blnLeader2, d.dblDimOff,
                                  d.dblDimExt, d.dblDimTermLen, d.dblDimTextOff, d.dblHeight, d.strFont,
                                  d.dblDimRound, d.intDimTermType, d.strPrefix, override_, d.strSuffix, true, true,
                                  true);
  }

  std::unique_ptr<ctlFactorBar> factorBar;
  std::unique_ptr<ctlRArray> rArray;
  std::unique_ptr<ctlPArray> pArray;
};

}  // namespace previewtest
