// The plane routines and the line, circle and arc intersections with input from a damaged
// file or a typed value: one call shows at most one message, its own.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kernel/intersections.h"
#include "kernel/planeGeometry.h"
#include "platform/Error.h"
#include "tests/kernel/hostileInput.h"

using namespace modCalcs;
using hostile::kInf;
using hostile::kNaN;
using hostile::Observe;
using hostile::Outcome;

namespace {

// One argument: a point, or a number held in x.
struct Arg {
  Point p;
  bool number = false;
  double n() const { return p[0]; }
};
using Args = std::vector<Arg>;

Arg P(double x, double y) { return Arg{Point{x, y, 0.0}}; }
Arg N(double v) { return Arg{Point{v, 0.0, 0.0}, true}; }

const Point kUnset{-999, -999, -999};

// Equal to the bit, so that a copy of a point that is not a number counts as equal.
bool Same(const Point& a, const Point& b) {
  for (int i = 0; i < 3; ++i)
    if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i])) return false;
  return true;
}

struct Routine {
  const char* name;
  // The message of its trap ("" for a routine without one, which shows nothing).
  std::string prefix;
  Args args;  // ordinary arguments, with which the routine succeeds
  // Runs the routine; true when it gave its failure result.
  std::function<bool(const Args&)> call;
  int raisesOnNotFinite = 0;  // routines without a trap: the error a non-finite input raises
  bool failsWholly = true;    // false: after an error the flags stay as far as they were set
};

std::vector<Routine> Routines() {
  // A segment, a circle (centre, rim) and a quarter arc around the origin; a second circle
  // of the same radius at (8, 0) meets the first at (4, 3) and (4, -3).
  const Arg l1 = P(-10, 3), l2 = P(10, 3), c = P(0, 0), rim = P(5, 0), s = P(5, 0), e = P(0, 5);
  const Arg c2 = P(8, 0), rim2 = P(3, 0);
  const Arg lowerLeftS = P(3, 0), lowerLeftE = P(8, -5), upperLeftS = P(8, 5), upperLeftE = P(3, 0);
  const std::string old = "Error ", snap = "modCalcs:";
  return {
      {"Distance", old + "Distance : ", {N(0), N(0), N(3), N(4)},
       [](const Args& a) { return Distance(a[0].n(), a[1].n(), a[2].n(), a[3].n()) == 0; }},
      {"QelAngle", old + "QelAngle : ", {P(0, 0), P(3, 4)}, [](const Args& a) { return QelAngle(a[0].p, a[1].p) == 0; }},
      {"AngleXY", old + "QelAngle : ", {N(0), N(0), N(3), N(4)},
       [](const Args& a) { return AngleXY(a[0].n(), a[1].n(), a[2].n(), a[3].n()) == 0; }},
      {"QelDist", old + "QelDist : ", {P(0, 0), P(3, 4)}, [](const Args& a) { return QelDist(a[0].p, a[1].p) == 0; }},
      {"QelAddVectors", old + "QelAddVectors : ", {P(1, 2), P(3, 4)},
       [](const Args& a) { return Same(QelAddVectors(a[0].p, a[1].p), Point{}); }},
      {"QelPoint2Line", old + "QelPoint2Line : ", {l1, l2, P(2, 7)},
       [](const Args& a) { return Same(QelPoint2Line(a[0].p, a[1].p, a[2].p), Point{}); }},
      {"QelPerp", old + "QelPerp : ", {l1, l2, P(2, 7)},
       [](const Args& a) {
         Point f = kUnset;
         return !QelPerp(a[0].p, a[1].p, a[2].p, f) && Same(f, a[2].p);
       }},
      {"QelPoint2Line2D", old + "QelPoint2Line2D : ", {N(-10), N(3), N(10), N(3), N(2), N(7)},
       [](const Args& a) {
         double fx = -999, fy = -999;
         QelPoint2Line2D(a[0].n(), a[1].n(), a[2].n(), a[3].n(), a[4].n(), a[5].n(), fx, fy);
         return fy == -999;  // written as far as it got: never both
       }},
      {"QelPerpPntOnLine", old + "QelPerpPntOnLine : ", {l1, l2, P(2, 7)},
       [](const Args& a) { return !QelPerpPntOnLine(a[0].p, a[1].p, a[2].p); }},
      {"QelPntSideLine", old + "QelPntSideLine : ", {l1, l2, P(2, 7)},
       [](const Args& a) { return QelPntSideLine(a[0].p, a[1].p, a[2].p) == 0; }},
      {"QelPolar", old + "QelPolar : ", {P(1, 2), N(0.5), N(3)},
       [](const Args& a) { return Same(QelPolar(a[0].p, a[1].n(), a[2].n()), a[0].p); }},
      {"QelPointInSeg", old + "QelPointInSeg : ", {s, c, e, P(3, 3)},
       [](const Args& a) { return !QelPointInSeg(a[0].p, a[1].p, a[2].p, a[3].p); }},
      {"QelIntLineLine", old + "QelIntLineLine : ", {P(0, 0), P(1, 0), P(5, -5), P(5, 5)},
       [](const Args& a) {
         Point o = kUnset;
         return !QelIntLineLine(a[0].p, a[1].p, a[2].p, a[3].p, o) && Same(o, a[0].p);
       }},
      {"QelIntLineArc", old + "QelIntLineArc : ", {l1, l2, c, N(5)},
       [](const Args& a) {
         Point o1 = kUnset, o2 = kUnset;
         return !QelIntLineArc(a[0].p, a[1].p, a[2].p, a[3].n(), o1, o2);
       }},
      {"QelIntArcArc", old + "QelIntArcArc : ", {c, N(5), c2, N(5)},
       [](const Args& a) {
         Point o1 = kUnset, o2 = kUnset;
         return !QelIntArcArc(a[0].p, a[1].n(), a[2].p, a[3].n(), o1, o2) && Same(o1, a[0].p) && Same(o2, a[0].p);
       }},
      {"QelIntLL", snap + "QelIntLL: ", {N(0), N(0), N(10), N(0), N(5), N(-5), N(5), N(5)},
       [](const Args& a) {
         double x = -999, y = -999;
         return QelIntLL(a[0].n(), a[1].n(), a[2].n(), a[3].n(), a[4].n(), a[5].n(), a[6].n(), a[7].n(), x, y) == 0;
       }},
      {"QelIntSnapCircleCircle", snap + "QelIntSnapCircleCircle: ", {c, rim, c2, rim2},
       [](const Args& a) {
         Point o1 = kUnset, o2 = kUnset;
         return !QelIntSnapCircleCircle(a[0].p, a[1].p, a[2].p, a[3].p, o1, o2);
       }},
      {"QelIntSnapLineCircle", snap + "QelIntSnapLineCircle: ", {l1, l2, c, rim},
       [](const Args& a) {
         Point o1 = kUnset, o2 = kUnset;
         bool f1 = true, f2 = true;
         return !QelIntSnapLineCircle(a[0].p, a[1].p, a[2].p, a[3].p, o1, f1, o2, f2) && !f1 && !f2;
       },
       0, false},
      {"QelIntSnapLineArc", snap + "QelIntSnapLineArc: ", {l1, l2, c, s, e},
       [](const Args& a) {
         Point o1 = kUnset, o2 = kUnset;
         bool f1 = true, f2 = true;
         return !QelIntSnapLineArc(a[0].p, a[1].p, a[2].p, a[3].p, a[4].p, o1, f1, o2, f2) && !f1 && !f2;
       },
       0, false},
      {"QelIntSnapCircleArc", snap + "QelIntSnapCircleArc: ", {c, rim, c2, lowerLeftS, lowerLeftE},
       [](const Args& a) {
         Point o1 = kUnset, o2 = kUnset;
         bool f1 = true, f2 = true;
         return !QelIntSnapCircleArc(a[0].p, a[1].p, a[2].p, a[3].p, a[4].p, o1, f1, o2, f2) && !f1 && !f2;
       },
       0, false},
      {"QelIntSnapArcArc", snap + "QelIntSnapArcArc: ", {c, s, e, c2, upperLeftS, upperLeftE},
       [](const Args& a) {
         Point o1 = kUnset, o2 = kUnset;
         bool f1 = true, f2 = true;
         return !QelIntSnapArcArc(a[0].p, a[1].p, a[2].p, a[3].p, a[4].p, a[5].p, o1, f1, o2, f2) && !f1 && !f2;
       },
       0, false},
      // Without a trap: they show nothing; a few raise one error.
      {"MaxDouble", "", {N(1), N(2)}, [](const Args& a) { return MaxDouble(a[0].n(), a[1].n()) != 2; }},
      {"MinDouble", "", {N(1), N(2)}, [](const Args& a) { return MinDouble(a[0].n(), a[1].n()) != 1; }},
      {"IsNearlyEqual", "", {N(0), N(4e-5), N(1e-4)},
       [](const Args& a) { return !IsNearlyEqual(a[0].n(), a[1].n(), a[2].n()); }},
      {"ArcSin", "", {N(0.5)}, [](const Args& a) { return ArcSin(a[0].n()) == 0; }, platform::ErrNo::InvalidProcedureCall},
      {"ArcCos", "", {N(0.5)}, [](const Args& a) { return ArcCos(a[0].n()) == 0; }, platform::ErrNo::InvalidProcedureCall},
      {"ArrayMax", "", {N(3), N(7), N(-1)}, [](const Args& a) { return ArrayMax({a[0].n(), a[1].n(), a[2].n()}) != 7; }},
      {"ArrayMin", "", {N(3), N(7), N(-1)}, [](const Args& a) { return ArrayMin({a[0].n(), a[1].n(), a[2].n()}) != -1; }},
      {"AngleInRange", "", {N(0), N(Pi()), N(1)},
       [](const Args& a) {
         double a3 = a[2].n();
         return !AngleInRange(a[0].n(), a[1].n(), a3);
       }},
      {"SegmentExtents", "", {P(1, 2), P(3, 4)},
       [](const Args& a) {
         double l, r, b, t;
         SegmentExtents(a[0].p, a[1].p, l, r, b, t);
         return l != 1;
       }},
      {"ArcExtents", "", {c, s, N(5), N(Pi() / 2)},
       [](const Args& a) {
         double l, r, b, t;
         ArcExtents(a[0].p, a[1].p, a[2].n(), a[3].n(), l, r, b, t);
         return t != 5;
       },
       platform::ErrNo::Overflow},
  };
}

std::string Show(const Outcome& out) {
  std::string text = "raised " + std::to_string(out.raised);
  for (const std::string& m : out.messages) text += " / " + m;
  return text;
}

// The argument list with one argument, or one coordinate of a point, set to v.
Args With(Args args, size_t i, int coordinate, double v) {
  args[i].p[size_t(args[i].number ? 0 : coordinate)] = v;
  return args;
}

}  // namespace

TEST(GeometryTraps, OrdinaryArgumentsSucceed) {
  for (const Routine& r : Routines()) {
    SCOPED_TRACE(r.name);
    bool failed = true;
    Outcome out = Observe([&] { failed = r.call(r.args); });
    EXPECT_FALSE(failed);
    EXPECT_TRUE(out.messages.empty() && out.raised == 0) << Show(out);
  }
}

// NaN or an infinity in each argument (each coordinate of a point), and NaN in all: the
// failure result, no message. Before, up to 7 boxes came from one call.
TEST(GeometryTraps, NotFiniteGivesTheFailureResultQuietly) {
  for (const Routine& r : Routines()) {
    SCOPED_TRACE(r.name);
    std::vector<std::pair<std::string, Args>> cases;
    for (double v : {kNaN, kInf, -kInf})
      for (size_t i = 0; i < r.args.size(); ++i)
        for (int k = 0; k < (r.args[i].number ? 1 : 3); ++k)
          cases.emplace_back("argument " + std::to_string(i + 1) + " coordinate " + std::to_string(k) + " = " +
                                 std::to_string(v),
                             With(r.args, i, k, v));
    Args allNaN = r.args;
    for (Arg& a : allNaN) a.p = {kNaN, kNaN, kNaN};
    cases.emplace_back("NaN in every argument", allNaN);
    for (const auto& [what, args] : cases) {
      SCOPED_TRACE(what);
      bool failed = false;
      Outcome out = Observe([&, &args = args] { failed = r.call(args); });
      EXPECT_TRUE(out.messages.empty()) << Show(out);
      if (r.prefix.empty()) {
        EXPECT_TRUE(out.raised == 0 || out.raised == r.raisesOnNotFinite) << Show(out);
      } else {
        EXPECT_EQ(out.raised, 0);
        EXPECT_TRUE(failed);
      }
    }
  }
}

// Finite but huge arguments that overflow on the way: at most the routine's own message,
// once, with its failure result; a routine without a trap shows nothing.
TEST(GeometryTraps, AnOverflowShowsTheRoutinesOwnMessageOnce) {
  int shown = 0;
  for (const Routine& r : Routines()) {
    SCOPED_TRACE(r.name);
    for (double v : {1e308, -1e308}) {
      for (size_t i = 0; i < r.args.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "argument " << i + 1 << " = " << v);
        Args alone = With(With(r.args, i, 0, v), i, 1, v);
        Args opposed = alone;  // the others at the other end of the range
        for (size_t k = 0; k < opposed.size(); ++k)
          if (k != i) opposed = With(With(opposed, k, 0, -v), k, 1, -v);
        for (const Args& args : {alone, opposed}) {
          bool failed = false;
          Outcome out = Observe([&] { failed = r.call(args); });
          ASSERT_LE(out.messages.size(), 1u) << Show(out);
          if (r.prefix.empty()) {
            EXPECT_TRUE(out.messages.empty()) << Show(out);
            continue;
          }
          EXPECT_EQ(out.raised, 0);
          if (out.messages.empty()) continue;
          ++shown;
          EXPECT_EQ(out.messages[0].rfind(r.prefix, 0), 0u) << out.messages[0];
          if (r.failsWholly) {
            EXPECT_TRUE(failed);
          }
        }
      }
    }
  }
  EXPECT_GT(shown, 0);
}

// Random arguments made of ordinary, huge and non-finite coordinates: a routine with a trap
// shows at most its one message and never raises; one without shows nothing.
TEST(GeometryTraps, NoRoutineShowsMoreThanOneMessage) {
  hostile::RandomPoints points(47);
  for (const Routine& r : Routines()) {
    SCOPED_TRACE(r.name);
    for (int n = 0; n < 1000; ++n) {
      Args args = r.args;
      for (Arg& a : args) a.p = a.number ? Point{points.Next()[0], 0, 0} : points.Next();
      Outcome out = Observe([&] { r.call(args); });
      ASSERT_LE(out.messages.size(), 1u) << Show(out);
      if (r.prefix.empty()) {
        ASSERT_TRUE(out.messages.empty()) << Show(out);
      } else {
        ASSERT_EQ(out.raised, 0) << Show(out);
        if (!out.messages.empty()) {
          ASSERT_EQ(out.messages[0].rfind(r.prefix, 0), 0u) << out.messages[0];
        }
      }
    }
  }
}
