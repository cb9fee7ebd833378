#pragma once
// Shared by the dimension builder tests: the builders' arguments with plain defaults, calls
// that collect the construction points, and call-by-call checks of what a target received.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dims/modDims.h"
#include "kernel/modMisc.h"
#include "tests/support/RecordingTarget.h"
#include "tests/support/messages.h"

namespace dimtest {

using testsupport::RecordingTarget;
using Call = RecordingTarget::Call;

constexpr double kTol = 1e-9;
// What a point output holds before the builder runs; an output left alone keeps it.
constexpr Point kUnset{-999, -999, 0};

// Style values and caption parts common to the four builders.
struct Style {
  DimDrawMode mode = DimDrawMode::Final;
  int32_t id = 5;
  int16_t lineCol = 3;
  int16_t layer = 2;
  double off = 2, ext = 3;
  int32_t termType = DimTermClosedArrow;
  double termLen = 4, textOff = 1, round = 0;
  int16_t textCol = 6;
  std::string font = "Arial";
  double textHgt = 2.5;
  std::string prefix, override_, suffix;
  std::array<double, 4> extents{0, 0, 0, 0};
};

struct LinearArgs : Style {
  Point p1{0, 0, 0}, p2{100, 0, 0}, d{50, 20, 0};
  double angle = -1;
  bool show1 = true, show2 = true, arrow1 = true, arrow2 = true, text = true;
};

struct AngularArgs : Style {
  Point c{0, 0, 0}, x{10, 0, 0}, y{0, 10, 0}, d{20, 20, 0};
  bool show1 = true, show2 = true;
};

struct RadialArgs : Style {
  Point c{0, 0, 0}, s{10, 0, 0}, e{0, 10, 0}, d{20, 20, 0};
};

struct DiameterArgs : Style {
  Point c{0, 0, 0}, s{10, 0, 0}, d{30, 40, 0};
};

// Construction points p[1] .. p[n] and the extents after the call.
struct Result {
  std::array<Point, 13> p;
  std::array<double, 4> extents;
  Result() { p.fill(kUnset); }
};

inline Result Draw(DrawingTarget& t, const LinearArgs& a) {
  Result r;
  r.extents = a.extents;
  auto& p = r.p;
  auto& x = r.extents;
  modDims::DrawLinearDim(t, a.mode, a.id, a.lineCol, a.layer, a.p1[0], a.p1[1], a.p2[0], a.p2[1],
                         a.d[0], a.d[1], a.angle, a.show1, a.show2, p[1], p[2], p[3], p[4], p[5],
                         p[6], p[7], p[8], p[9], p[10], p[11], a.off, a.ext, a.termType,
                         a.termLen, a.textOff, a.round, a.textCol, a.font, a.textHgt, a.prefix,
                         a.override_, a.suffix, a.arrow1, a.arrow2, a.text, x[0], x[1], x[2],
                         x[3]);
  return r;
}

inline Result Draw(DrawingTarget& t, const AngularArgs& a) {
  Result r;
  r.extents = a.extents;
  auto& p = r.p;
  auto& x = r.extents;
  modDims::DrawAngularDim(t, a.mode, a.id, a.lineCol, a.layer, a.c[0], a.c[1], a.x[0], a.x[1],
                          a.y[0], a.y[1], a.d[0], a.d[1], a.show1, a.show2, p[1], p[2], p[3], p[4],
                          p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], a.off, a.ext,
                          a.termType, a.termLen, a.textOff, a.round, a.textCol, a.font, a.textHgt,
                          a.prefix, a.override_, a.suffix, x[0], x[1], x[2], x[3]);
  return r;
}

inline Result Draw(DrawingTarget& t, const RadialArgs& a) {
  Result r;
  r.extents = a.extents;
  auto& p = r.p;
  auto& x = r.extents;
  modDims::DrawRadialDim(t, a.mode, a.id, a.lineCol, a.layer, a.c[0], a.c[1], a.s[0], a.s[1],
                         a.e[0], a.e[1], a.d[0], a.d[1], p[1], p[2], p[3], p[4], p[5], p[6], p[7],
                         p[8], a.off, a.ext, a.termType, a.termLen, a.textOff, a.round, a.textCol,
                         a.font, a.textHgt, a.prefix, a.override_, a.suffix, x[0], x[1], x[2],
                         x[3]);
  return r;
}

inline Result Draw(DrawingTarget& t, const DiameterArgs& a) {
  Result r;
  r.extents = a.extents;
  auto& p = r.p;
  auto& x = r.extents;
  modDims::DrawDiameterDim(t, a.mode, a.id, a.lineCol, a.layer, a.c[0], a.c[1], a.s[0], a.s[1],
                           a.d[0], a.d[1], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9],
                           p[10], a.ext, a.termType, a.termLen, a.textOff, a.round, a.textCol,
                           a.font, a.textHgt, a.prefix, a.override_, a.suffix, x[0], x[1], x[2],
                           x[3]);
  return r;
}

// One expected target call: its member name, numbers and texts (Call layout of the
// recording target).
struct Expected {
  std::string name;
  std::vector<double> numbers;
  std::vector<std::string> strings;
};

// Final-mode calls as a builder issues them with a given style.
inline Expected Line(const Style& s, Point a, Point b) {
  return {"DrawLineNoExtents", {double(s.id), double(s.lineCol), 0, double(s.layer), a[0], a[1], b[0], b[1]}, {}};
}
inline Expected Arc(const Style& s, Point c, Point a, Point b) {
  return {"DrawArcNoExtents",
          {double(s.id), double(s.lineCol), 0, double(s.layer), c[0], c[1], a[0], a[1], b[0], b[1]},
          {}};
}
inline Expected Text(const Style& s, Point at, double rotation, int justX, int justY,
                     const std::string& caption) {
  return {"DrawText",
          {double(s.id), double(s.textCol), double(s.layer), at[0], at[1], s.textHgt, 400, 0,
           s.textHgt, rotation, double(justX), double(justY), s.extents[0], s.extents[1],
           s.extents[2], s.extents[3]},
          {s.font, caption}};
}
// The three lines of a closed arrowhead: tip, first corner, second corner, tip.
inline std::vector<Expected> Head(const Style& s, Point tip, Point first, Point second) {
  return {Line(s, tip, first), Line(s, first, second), Line(s, second, tip)};
}

inline std::vector<Expected> Join(std::initializer_list<std::vector<Expected>> parts) {
  std::vector<Expected> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The same calls as the dynamic (or cursor-dynamic) forms receive them: no id, pen, line
// style, layer or extents.
inline std::vector<Expected> AsDynamic(const std::vector<Expected>& finalCalls, DimDrawMode mode) {
  std::string prefix = mode == DimDrawMode::Dynamic ? "DrawDynamic" : "DrawCursorDynamic";
  std::vector<Expected> out;
  for (const Expected& e : finalCalls) {
    Expected d;
    d.strings = e.strings;
    if (e.name == "DrawLineNoExtents" || e.name == "DrawArcNoExtents") {
      d.name = prefix + (e.name == "DrawLineNoExtents" ? "Line" : "Arc");
      d.numbers.assign(e.numbers.begin() + 4, e.numbers.end());
    } else {
      d.name = prefix + "Text";
      d.numbers.assign(e.numbers.begin() + 3, e.numbers.begin() + 12);
    }
    out.push_back(d);
  }
  return out;
}

inline std::string Describe(const std::vector<Call>& calls) {
  std::string out;
  for (const Call& c : calls) out += "  " + c.text + "\n";
  return out;
}

// Checks one call: name, texts, and numbers to kTol.
inline void ExpectCall(const Call& call, const Expected& expected) {
  SCOPED_TRACE(call.text);
  EXPECT_EQ(call.name, expected.name);
  ASSERT_EQ(call.numbers.size(), expected.numbers.size());
  for (size_t k = 0; k < call.numbers.size(); ++k)
    EXPECT_NEAR(call.numbers[k], expected.numbers[k], kTol) << "argument " << k;
  EXPECT_EQ(call.strings, expected.strings);
}

// Checks the target's calls one by one.
inline void ExpectCalls(const RecordingTarget& target, const std::vector<Expected>& expected) {
  const auto& calls = target.calls();
  ASSERT_EQ(calls.size(), expected.size()) << "calls:\n" << Describe(calls);
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE("call " + std::to_string(i));
    ExpectCall(calls[i], expected[i]);
  }
}

// The dimension drawn in final mode issues `calls(a)`; drawn in the dynamic and
// cursor-dynamic modes it issues the same strokes through the rubber-band forms, returns the
// same points and writes no extents; in an unknown mode it issues nothing and returns the
// same points.
template <class Args>
void ExpectEveryDrawMode(Args a, std::vector<Expected> (*calls)(const Args&)) {
  RecordingTarget finalTarget;
  a.mode = DimDrawMode::Final;
  Result final = Draw(finalTarget, a);
  ExpectCalls(finalTarget, calls(a));
  for (DimDrawMode mode : {DimDrawMode::Dynamic, DimDrawMode::CursorDynamic}) {
    SCOPED_TRACE(int(mode));
    RecordingTarget t;
    t.textExtents = std::array<double, 4>{1, 2, 3, 4};
    a.mode = mode;
    Result r = Draw(t, a);
    ExpectCalls(t, AsDynamic(calls(a), mode));
    EXPECT_EQ(r.p, final.p);
    EXPECT_EQ(r.extents, a.extents);
  }
  RecordingTarget none;
  a.mode = static_cast<DimDrawMode>(3);
  EXPECT_EQ(Draw(none, a).p, final.p);
  EXPECT_TRUE(none.calls().empty());
}

inline void ExpectPoint(const Point& actual, double x, double y) {
  EXPECT_NEAR(actual[0], x, kTol);
  EXPECT_NEAR(actual[1], y, kTol);
  EXPECT_EQ(actual[2], 0);
}

// Every dimension test starts from a new drawing's units and an empty message record.
class DimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modMisc::DrawingUnit = 0;
    modMisc::MinLinearPrecision = 2;
    modMisc::MinAngularPrecision = 1;
    testsupport::ClearMessages();
  }
  void TearDown() override { EXPECT_TRUE(testsupport::Messages().empty()) << "a message box was shown"; }

  RecordingTarget target;
};

}  // namespace dimtest
