// What the four builders share: the caption rule, the value text through the kernel's
// units, the targets each draw mode needs, and errors that stop a builder.
#include "platform/Error.h"
#include "tests/dims/dimCalls.h"
#include "tests/support/errors.h"

namespace dimtest {
namespace {

class DimFrame : public DimTest {};

// The caption a builder draws with the given parts, or "-" when it draws none.
template <class Args>
std::string CaptionOf(Args a, const std::string& prefix, const std::string& override_,
                      const std::string& suffix) {
  RecordingTarget t;
  t.textExtents = std::array<double, 4>{1, 2, 3, 4};
  a.prefix = prefix;
  a.override_ = override_;
  a.suffix = suffix;
  a.extents = {-5, 5, -3, 3};
  Result r = Draw(t, a);
  for (const Call& c : t.calls())
    if (c.name == "DrawText") return c.strings[1];
  EXPECT_EQ(r.extents, a.extents) << "no caption, no extents written";
  return "-";
}

TEST_F(DimFrame, CaptionIsPrefixOverrideOrValueAndSuffixInEveryBuilder) {
  struct Case {
    const char* prefix;
    const char* override_;
    const char* suffix;
    std::string linear, angular, radial, diameter;
  } cases[] = {
      {"", "", "", "100.00", "90.0\xC2\xB0", "10.00", "20.00"},
      {"R", "", " mm", "R100.00 mm", "R90.0\xC2\xB0 mm", "R10.00 mm", "R20.00 mm"},
      {"<", "typ", ">", "<typ>", "<typ>", "<typ>", "<typ>"},
      {"", " ", "", "-", "-", "-", "-"},      // a blank caption is not drawn
      {"  ", " ", " ", "-", "-", "-", "-"},
      {"", "\t", "", "\t", "\t", "\t", "\t"},  // only spaces count as blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.prefix + "|" + c.override_ + "|" + c.suffix + "]");
    EXPECT_EQ(CaptionOf(LinearArgs{}, c.prefix, c.override_, c.suffix), c.linear);
    EXPECT_EQ(CaptionOf(AngularArgs{}, c.prefix, c.override_, c.suffix), c.angular);
    EXPECT_EQ(CaptionOf(RadialArgs{}, c.prefix, c.override_, c.suffix), c.radial);
    EXPECT_EQ(CaptionOf(DiameterArgs{}, c.prefix, c.override_, c.suffix), c.diameter);
  }
}

TEST_F(DimFrame, ValueTextFollowsTheDrawingUnitAndTheRoundingStep) {
  LinearArgs linear;
  linear.p2 = {100.3, 0, 0};
  linear.round = 0.5;
  EXPECT_EQ(CaptionOf(linear, "", "", ""), "100.5");
  RadialArgs radial;
  radial.s = {10.26, 0, 0};
  radial.round = 0.1;
  EXPECT_EQ(CaptionOf(radial, "", "", ""), "10.3");

  modMisc::DrawingUnit = 3;  // decimal inches
  EXPECT_EQ(CaptionOf(LinearArgs{}, "", "", ""), "3.94\"");
  EXPECT_EQ(CaptionOf(DiameterArgs{}, "", "", ""), "0.79\"");
}

// The print and metafile targets have no rubber-band forms: final mode draws on them, a
// dynamic mode fails as a call of a member the target lacks.
TEST_F(DimFrame, DynamicModesNeedATargetWithRubberBandForms) {
  for (DimDrawMode mode : {DimDrawMode::Final, DimDrawMode::Dynamic, DimDrawMode::CursorDynamic}) {
    SCOPED_TRACE(int(mode));
    const int expected = mode == DimDrawMode::Final ? 0 : 438;
    testsupport::RecordingFinalTarget print;
    LinearArgs linear;
    linear.mode = mode;
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { Draw(print, linear); }), expected);
    AngularArgs angular;
    angular.mode = mode;
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { Draw(print, angular); }), expected);
    RadialArgs radial;
    radial.mode = mode;
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { Draw(print, radial); }), expected);
    DiameterArgs diameter;
    diameter.mode = mode;
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { Draw(print, diameter); }), expected);
    EXPECT_EQ(print.calls().size(), mode == DimDrawMode::Final ? 10u + 10u + 6u + 9u : 0u);
  }
}

// The builders trap nothing: an error in a target call ends the builder there, what was
// drawn stays drawn, and the error reaches the caller.
TEST_F(DimFrame, AnErrorInATargetCallStopsTheBuilderAndReachesTheCaller) {
  target.onCall = [this](const Call&) {
    if (target.calls().size() == 2) platform::Raise(platform::ErrNo::Overflow);
  };
  LinearArgs a;
  Result r;
  try {
    r = Draw(target, a);
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::ErrNo::Overflow);
  }
  EXPECT_EQ(target.calls().size(), 2u);
}

// The arrow-point rules that the canvas's snaps use are the ones the builders draw with.
TEST_F(DimFrame, ArrowPointRulesMatchTheDrawnDimensions) {
  Point a1, a2;
  modDims::LinearDimFeet({0, 0, 0}, {10, 0, 0}, {5, 7, 0}, -1, a1, a2);
  ExpectPoint(a1, 0, 7);
  ExpectPoint(a2, 10, 7);
  modDims::LinearDimFeet({0, 0, 0}, {30, 40, 0}, {10, 60, 0}, 0, a1, a2);
  ExpectPoint(a1, 0, 60);
  ExpectPoint(a2, 30, 60);

  const double k = std::sqrt(50.0);
  struct Case {
    Point d, arrow;
    bool beside;
  } cases[] = {
      {{20, 20, 0}, {k, k}, false},
      {{-20, -20, 0}, {k, k}, false},
      {{-20, 5, 0}, {-20 / std::sqrt(4.25), 5 / std::sqrt(4.25)}, true},
  };
  for (const Case& c : cases) {
    bool beside = !c.beside;
    Point arrow = modDims::RadialDimArrowPoint({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, c.d, beside);
    ExpectPoint(arrow, c.arrow[0], c.arrow[1]);
    EXPECT_EQ(beside, c.beside);
  }

  Point toward, opposite;
  modDims::DiameterDimCirclePoints({0, 0, 0}, {10, 0, 0}, {30, 40, 0}, toward, opposite);
  ExpectPoint(toward, 6, 8);
  ExpectPoint(opposite, -6, -8);
  modDims::AngularDimArcEnds({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {3, 4, 0}, toward, opposite);
  ExpectPoint(toward, 5, 0);
  ExpectPoint(opposite, 0, 5);
}

}  // namespace
}  // namespace dimtest
