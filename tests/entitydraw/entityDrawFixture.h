#pragma once
// Entities drawing themselves into a real canvas shown offscreen: the main and rubber-band
// lists read back through the engine's export, the snaps and grips the canvas keeps, and
// the same geometry drawn through the canvas's members directly for comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/clsDrgEntity.h"
#include "model/clsGrip.h"
#include "model/clsSnap.h"
#include "model/modDrawing.h"
#include "tests/canvas/canvasTesting.h"
#include "tests/canvas/listRecords.h"

namespace entitydrawtest {

using canvastest::ListSegment;

// A drawing coordinate as the canvas member draws it at offset (1, 2) and scale 2.
inline double X(double x) { return (x + 1) * 2; }
inline double Y(double y) { return (y + 2) * 2; }

inline bool Near(double a, double b) { return std::abs(a - b) <= 1e-9 * (1 + std::abs(a) + std::abs(b)); }

struct SnapRec {
  std::string group;  // "E0" general, "E<id>" the entity's
  int id;
  double x, y;
  int type;
  std::string caption;
  bool operator==(const SnapRec& o) const {
    return group == o.group && id == o.id && Near(x, o.x) && Near(y, o.y) && type == o.type && caption == o.caption;
  }
};
inline std::ostream& operator<<(std::ostream& os, const SnapRec& s) {
  return os << s.group << " #" << s.id << " (" << s.x << ", " << s.y << ") " << s.type << " " << s.caption;
}

struct GripRec {
  int id;
  double x, y;
  int type, pen;
  bool operator==(const GripRec& o) const {
    return id == o.id && Near(x, o.x) && Near(y, o.y) && type == o.type && pen == o.pen;
  }
};
inline std::ostream& operator<<(std::ostream& os, const GripRec& g) {
  return os << "#" << g.id << " (" << g.x << ", " << g.y << ") " << g.type << " pen " << g.pen;
}

struct Box {
  double l, r, b, t;
};
inline Box ExtentsOf(const clsDrgEntity& e) { return {e.dblLeftExtent, e.dblRightExtent, e.dblBottomExtent, e.dblTopExtent}; }
inline void ExpectBox(const Box& got, const Box& want) {
  EXPECT_NEAR(got.l, want.l, 1e-9);
  EXPECT_NEAR(got.r, want.r, 1e-9);
  EXPECT_NEAR(got.b, want.b, 1e-9);
  EXPECT_NEAR(got.t, want.t, 1e-9);
}

class EntityDrawTest : public canvastest::CanvasTest {
 protected:
  void SetUp() override {
    modDrawing::lngNextDrawnID = 40;
    CanvasTest::SetUp();
  }

  static EntityRef Make(int32_t type) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = type;
    return e;
  }

  // The snaps of entity id the canvas keeps: the general group "E0", then the entity's own,
  // each in registration order.
  std::vector<SnapRec> Snaps(int32_t id) {
    std::vector<SnapRec> out;
    auto& groups = Access::Marks(*canvas).colSnapGroups;
    if (!groups) return out;
    for (std::int32_t group : {0, id}) {
      const std::string key = "E" + std::to_string(group);
      groups->ForEach(group, [&](const canvas::SnapRecord& s) {
        if (s.lngEntID == id) out.push_back({key, s.lngSnapID, s.dblX, s.dblY, groups->Type(s), groups->Caption(s)});
      });
    }
    return out;
  }
  std::vector<GripRec> Grips() {
    std::vector<GripRec> out;
    for (const canvas::GripRecord& g : Access::Marks(*canvas).colEntityGrips) {
      EXPECT_TRUE(g.blnSelectable);
      out.push_back({g.lngGripID, g.dblX, g.dblY, g.intType, g.intColour});
    }
    return out;
  }

  std::vector<ListSegment> Main() { return canvastest::ListSegments(mainList()); }
  std::vector<ListSegment> Dynamic() {
    return canvastest::ListSegments(Access::Lists(*canvas).objDynamicList.get());
  }
  std::vector<ListSegment> CursorDynamic() {
    return canvastest::ListSegments(Access::Lists(*canvas).objCursorDynamicList.get());
  }

  // The main list's records of draw run on a fresh display; the display is fresh after too.
  template <class F>
  std::vector<ListSegment> Direct(F&& draw) {
    canvas->InitialiseDisplay();
    draw(*canvas);
    auto out = Main();
    canvas->InitialiseDisplay();
    return out;
  }
};

}  // namespace entitydrawtest
