/*
 * Builds the text that describes one drawing entity, line by line, in the units and precision now
 * set for the drawing. Describe first reads those settings into a Steps, then works out a Derived
 * from the entity's five points, and last picks values by entity type and adds them to a Lines.
 * Distances and directions are measured between the unrounded points and rounded to the display
 * step afterwards. Nothing is kept between calls, so a change of units shows in the next
 * description.
 */
#include "app/entityInfoText.h"

#include <cmath>

#include "kernel/planeGeometry.h"
#include "kernel/units.h"
#include "model/clsDrgEntity.h"
#include "model/entityTypes.h"

namespace entityinfo {
namespace {

// Round to a whole number, an exact half to the even neighbour.
double Round(double v) { return std::nearbyint(v); }

// For these unit codes the precision counts halvings instead of decimal places: precision 3 gives
// a step of 1/8, where the other units get 0.001.
bool Fractional(int32_t unit) { return unit == 4 || unit == 6; }

// The display steps and unit name of the drawing's current unit settings.
struct Steps {
  double F;  // millimetres per display unit
  double s;  // linear step, display units
  double t;  // angular step, degrees
  const char* unitName;

  Steps() {
    const int32_t unit = modMisc::DrawingUnit;
    F = modMisc::LinearUnitFactor(false);
    const int p = modMisc::MinLinearPrecision;
    s = Fractional(unit) ? std::pow(2.0, -p) : std::pow(10.0, -p);
    t = std::pow(10.0, -modMisc::MinAngularPrecision);
    unitName = unit == 0 ? "mm" : unit == 1 ? "cm" : unit == 2 ? "m" : "";
  }
  // Takes and returns millimetres, but rounds to whole display steps. With F = 10 and s = 0.01 a
  // step is 0.1 mm, so 12.34 mm is 123.4 steps and comes back as 12.3 mm.
  double Length(double mm) const { return Round(mm / (F * s)) * F * s; }
  double Angle(double degrees) const { return Round(degrees / t) * t; }
};

struct XY {
  double x, y;
};

// Every value the descriptions pick from, worked out from the five points whatever they hold.
struct Derived {
  XY raw[6];      // P1..P5 at 1..5
  XY rounded[6];  // each coordinate length-rounded
  double theta[6];   // direction from P1 to Pn, degrees, angle-rounded (n = 2..5)
  double delta;      // unrounded sweep, degrees
  double sweep, radius, diameter, circumference, arcLength, area, majorAxis, minorAxis;

  Derived(const clsDrgEntity& e, const Steps& st) {
    raw[1] = {e.dblP1X, e.dblP1Y};
    raw[2] = {e.dblP2X, e.dblP2Y};
    raw[3] = {e.dblP3X, e.dblP3Y};
    raw[4] = {e.dblP4X, e.dblP4Y};
    raw[5] = {e.dblP5X, e.dblP5Y};
    // Slot 0 stands for no point; it is filled so that the rounding loop, which starts at 0, reads
    // set values.
    raw[0] = raw[1];
    for (int n = 0; n <= 5; ++n) rounded[n] = {st.Length(raw[n].x), st.Length(raw[n].y)};
    double direction[6] = {};
    for (int n = 2; n <= 5; ++n) {
      direction[n] = modCalcs::AngleXY(raw[1].x, raw[1].y, raw[n].x, raw[n].y) * modCalcs::RadToDeg();
      theta[n] = st.Angle(direction[n]);
    }
    theta[0] = theta[1] = 0;
    delta = direction[3] - direction[2];
    // The sweep runs from P2 to P3 and must end up positive. From 350 to 10 degrees the difference
    // is -340, which becomes 20; equal directions give 0, which becomes a full 360.
    if (delta <= 0) delta += 360;
    // Rounded from the unrounded difference, so it can differ by a step from the shown angles: at
    // a step of 0.1, 10.04 to 20.06 shows 10.0 and 20.1, but a sweep of 10.0.
    sweep = st.Angle(delta);
    const double r = Distance(1, 2);
    radius = st.Length(r);
    // Doubles the rounded radius so that the two shown figures agree: at a 0.1 mm step a radius of
    // 12.34 shows 12.3 and 24.6, though 24.68 by itself would round to 24.7.
    diameter = 2 * radius;
    circumference = st.Length(2 * modCalcs::Pi() * r);
    arcLength = st.Length(r * delta * modCalcs::DegToRad());
    // Rounds in steps of s square display units but leaves one factor F in the result, because
    // Lines::Area formats it as a length. With F = 10, s = 0.01 and r = 10 mm, 314.159 becomes 314
    // steps and 31.4, which stands for 3.14 square units.
    area = Round(modCalcs::Pi() * r * r / st.F / (st.F * st.s)) * st.F * st.s;
    majorAxis = st.Length(Distance(1, 4));
    minorAxis = st.Length(Distance(1, 5));
  }
  double Distance(int a, int b) const { return modCalcs::Distance(raw[a].x, raw[a].y, raw[b].x, raw[b].y); }
};

// The lines of one description.
class Lines {
 public:
  explicit Lines(const Steps& st) : st_(st) {}
  void Header(const char* text) { Add(text); }
  void Pt(const char* label, const XY& p) {
    Add(std::string(label) + modMisc::GetDisplayUnitFromValueLinear(p.x, false) + ", " +
        modMisc::GetDisplayUnitFromValueLinear(p.y, false));
  }
  void Length(const char* label, double mm) {
    Add(std::string(label) + modMisc::GetDisplayUnitFromValueLinear(mm, false) + st_.unitName);
  }
  void Area(const char* label, double value) {
    Add(std::string(label) + modMisc::GetDisplayUnitFromValueLinear(value, false) + st_.unitName + "\xC2\xB2");
  }
  void Angle(const char* label, double degrees) {
    Add(std::string(label) + modMisc::GetDisplayUnitFromValueAngular(degrees) + "\xC2\xB0");
  }
  std::string text;

 private:
  void Add(const std::string& line) { text += line + "\r\n"; }
  // Held by reference, so the Steps must outlive the Lines; Describe declares it first.
  const Steps& st_;
};

void Circle(Lines& out, const Derived& d) {
  out.Header("Entity : Circle");
  out.Pt("Centre Point : ", d.rounded[1]);
  out.Pt("Radius Point : ", d.rounded[2]);
  out.Length("Radius : ", d.radius);
  out.Length("Diameter : ", d.diameter);
  out.Length("Circumference : ", d.circumference);
  out.Area("Area : ", d.area);
}

void Arc(Lines& out, const Derived& d) {
  out.Header("Entity : Arc");
  out.Pt("Centre Point : ", d.rounded[1]);
  out.Pt("Start Point : ", d.rounded[2]);
  out.Pt("End Point : ", d.rounded[3]);
  out.Length("Radius : ", d.radius);
  out.Angle("Start Angle : ", d.theta[2]);
  out.Angle("End Angle : ", d.theta[3]);
  out.Angle("Sweep Angle : ", d.sweep);
  out.Length("Arc Length : ", d.arcLength);
}

void Ellipse(Lines& out, const Derived& d) {
  out.Header("Entity : Ellipse");
  out.Pt("Centre Point : ", d.rounded[1]);
  out.Pt("Start Point : ", d.rounded[2]);
  out.Pt("End Point : ", d.rounded[3]);
  out.Pt("Major Axis Point : ", d.rounded[4]);
  out.Pt("Minor Axis Point : ", d.rounded[5]);
  out.Angle("Start Angle : ", d.theta[2]);
  out.Angle("End Angle : ", d.theta[3]);
  out.Angle("Sweep Angle : ", d.sweep);
  out.Angle("Major Axis Angle : ", d.theta[4]);
  out.Length("Major Axis Length : ", d.majorAxis);
  out.Angle("Minor Axis Angle : ", d.theta[5]);
  out.Length("Minor Axis Length : ", d.minorAxis);
}

void LinearDimension(Lines& out, const Derived& d, double rotation) {
  out.Header("Entity : Linear Dimension");
  out.Pt("1st Point : ", d.rounded[1]);
  out.Pt("2nd Point : ", d.rounded[2]);
  out.Pt("Dimension Line Point : ", d.rounded[3]);
  // Only these exact rotations get a word. A rotation of -1 means the dimension follows the
  // direction from P1 to P2, which is printed as an angle even when it is 0.
  if (rotation == 0 || rotation == 180)
    out.Header("Alignment : Horizontal");
  else if (rotation == 90 || rotation == 270)
    out.Header("Alignment : Vertical");
  else
    out.Angle("Alignment : ", rotation == -1 ? d.theta[2] : rotation);
}

// The entities described by points alone: the header, then labelled points.
struct PointRow {
  const char* label;
  // Index into Derived::rounded, 1 to 5 for P1 to P5.
  int point;
};
void Points(Lines& out, const Derived& d, const char* header, std::initializer_list<PointRow> rows) {
  out.Header(header);
  for (const PointRow& r : rows) out.Pt(r.label, d.rounded[r.point]);
}

}  // namespace

// An entity type without a case gives an empty string; otherwise each line, the last included,
// ends in a carriage return and line feed.
std::string Describe(const clsDrgEntity& e) {
  const Steps st;
  const Derived d(e, st);
  Lines out(st);
  switch (e.intEntityType) {
    case entArc:
      // Compares the rounded ends, so an arc whose ends fall on the same display step is described
      // as a circle: at a 0.1 mm step, 5.01 and 5.04 both become 5.0.
      if (modCalcs::IsNearlyEqual(
              modCalcs::Distance(d.rounded[2].x, d.rounded[2].y, d.rounded[3].x, d.rounded[3].y), 0, 0.00001))
        Circle(out, d);
      else
        Arc(out, d);
      break;
    case entCircle:
      Circle(out, d);
      break;
    case entLine:
      out.Header("Entity : Line");
      out.Pt("Start Point : ", d.rounded[1]);
      out.Pt("End Point : ", d.rounded[2]);
      // For a line the P1 to P2 distance, held as the radius, is its length.
      out.Length("Length : ", d.radius);
      out.Angle("Angle : ", d.theta[2]);
      break;
    case entEllipse:
      Ellipse(out, d);
      break;
    case entText:
      Points(out, d, "Entity : Text", {{"Insertion Point : ", 1}});
      break;
    case entLinearDim:
      LinearDimension(out, d, e.dblRotation);
      break;
    case entRadialDim:
      Points(out, d, "Entity : Radial Dimension",
             {{"Centre Point : ", 1}, {"Radius Point : ", 2}, {"Dimension Line Point : ", 4}});
      break;
    case entAngularDim:
      Points(out, d, "Entity : Angular Dimension",
             {{"Start Point : ", 2}, {"Centre Point : ", 1}, {"End Point : ", 3}, {"Dimension Line Point : ", 4}});
      break;
    case entLeaderArrow:
      Points(out, d, "Entity : Arrow", {{"Start Point : ", 1}, {"End Point : ", 2}});
      break;
    case entDoubleArrow:
      Points(out, d, "Entity : Double Arrow", {{"Start Point : ", 1}, {"End Point : ", 2}});
      break;
    case entDiameterDim:
      Points(out, d, "Entity : Diameter Dimension",
             {{"Centre Point : ", 1}, {"Radius Point : ", 2}, {"Dimension Line Point : ", 3}});
      break;
    default:
      break;
  }
  return out.text;
}

}  // namespace entityinfo
