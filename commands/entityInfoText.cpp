/*
 * Describes one entity as lines of text, driven by tables. Describe reads the unit settings into
 * Steps, works out the measures in Derived, lets TemplateOf choose the rows for the type and has
 * Writer turn them into text. Rows name members of Derived, so a new line of an existing kind
 * needs a table entry and no code. Lengths stay in millimetres up to Writer, already rounded to a
 * whole number of display steps.
 */
#include "commands/entityInfoText.h"

#include <cmath>

#include "kernel/planeGeometry.h"
#include "kernel/units.h"
#include "model/clsDrgEntity.h"
#include "model/entityTypes.h"

namespace entityinfo {
namespace {

// Round to a whole number, an exact half to the even neighbour.
double Round(double v) { return std::nearbyint(v); }

// The unit codes whose linear step halves with each further place of precision, where the others
// divide by ten.
bool Fractional(int32_t unit) { return unit == 4 || unit == 6; }

// The display steps and unit name of the drawing's current unit settings.
struct Steps {
  double F;  // millimetres per display unit
  double s;  // linear step, display units
  double t;  // angular step, degrees
  const char* unitName;

  // Reads the settings once; Describe builds a new Steps for each call, so a changed unit or
  // precision takes effect with the next description.
  Steps() {
    const int32_t unit = modMisc::DrawingUnit;
    F = modMisc::LinearUnitFactor(false);
    const int p = modMisc::MinLinearPrecision;
    // Precision 4 gives a step of 1/16 for a fractional unit and 0.0001 for the others.
    s = Fractional(unit) ? std::pow(2.0, -p) : std::pow(10.0, -p);
    t = std::pow(10.0, -modMisc::MinAngularPrecision);
    unitName = unit == 0 ? "mm" : unit == 1 ? "cm" : unit == 2 ? "m" : "";
  }
  // Rounds in display steps but returns millimetres: with F 10 and s 0.01, 12.34 mm is 123.4
  // steps, becomes 123 and returns as 12.3 mm.
  double Length(double mm) const { return Round(mm / (F * s)) * F * s; }
  double Angle(double degrees) const { return Round(degrees / t) * t; }
};

struct XY {
  double x, y;
};

// Every value the descriptions pick from, worked out from the five points whatever they hold.
struct Derived {
  XY raw[6];  // P1..P5 at 1..5
  XY p1, p2, p3, p4, p5;  // each coordinate length-rounded
  double theta2, theta3, theta4, theta5;  // direction from P1 to Pn, degrees, angle-rounded
  double delta;  // unrounded sweep, degrees
  double sweep, radius, diameter, circumference, arcLength, area, majorAxis, minorAxis;

  // The measures come from the raw points; rounding the points first would carry their rounding
  // errors into lengths and angles.
  Derived(const clsDrgEntity& e, const Steps& st) {
    raw[1] = {e.dblP1X, e.dblP1Y};
    raw[2] = {e.dblP2X, e.dblP2Y};
    raw[3] = {e.dblP3X, e.dblP3Y};
    raw[4] = {e.dblP4X, e.dblP4Y};
    raw[5] = {e.dblP5X, e.dblP5Y};
    // The measures below use indices 1 to 5; this only keeps element 0 from being left unset.
    raw[0] = raw[1];
    XY* rounded[] = {&p1, &p2, &p3, &p4, &p5};
    for (int n = 1; n <= 5; ++n) *rounded[n - 1] = {st.Length(raw[n].x), st.Length(raw[n].y)};
    double* theta[] = {&theta2, &theta3, &theta4, &theta5};
    // The unrounded directions are kept for delta, since a difference of two rounded angles could
    // be a step off.
    double direction[6] = {};
    for (int n = 2; n <= 5; ++n) {
      direction[n] = modCalcs::AngleXY(raw[1].x, raw[1].y, raw[n].x, raw[n].y) * modCalcs::RadToDeg();
      *theta[n - 2] = st.Angle(direction[n]);
    }
    delta = direction[3] - direction[2];
    // Makes the sweep run from P2 to P3 through the turn: 350 to 20 degrees gives -330, hence 30.
    // Equal directions give 360, a full turn, and not 0.
    if (delta <= 0) delta += 360;
    sweep = st.Angle(delta);
    const double r = Distance(1, 2);
    radius = st.Length(r);
    // Twice the rounded radius, so that the two shown figures agree: at a step of 0.01 mm, a
    // radius of 1.234 shows 1.23 and 2.46, where rounding the true diameter would show 2.47.
    diameter = 2 * radius;
    circumference = st.Length(2 * modCalcs::Pi() * r);
    arcLength = st.Length(r * delta * modCalcs::DegToRad());
    // Rounded in square display units but left with one factor F, so that it can be converted like
    // a length. With F 10, s 0.01 and r 10 mm, 314.159 / 10 / 0.1 rounds to 314 steps, giving
    // 31.4, which as millimetres is 3.14 cm.
    area = Round(modCalcs::Pi() * r * r / st.F / (st.F * st.s)) * st.F * st.s;
    majorAxis = st.Length(Distance(1, 4));
    minorAxis = st.Length(Distance(1, 5));
  }
  double Distance(int a, int b) const { return modCalcs::Distance(raw[a].x, raw[a].y, raw[b].x, raw[b].y); }
};

// One line of a description: a header alone, a point, or a value of its kind after the label.
enum class Kind { Header, Point, Length, Area, Angle };
// The kind decides which pointer Writer follows, without a check: point for Point, value for
// Length, Area and Angle, neither for Header. A row with the wrong one set would dereference a
// null member pointer; the helpers below pair them correctly.
struct Row {
  Kind kind;
  const char* label;
  XY Derived::*point = nullptr;
  double Derived::*value = nullptr;
};
using Template = std::initializer_list<Row>;
constexpr Row Header(const char* text) { return {Kind::Header, text}; }
constexpr Row Pt(const char* label, XY Derived::*p) { return {Kind::Point, label, p}; }
constexpr Row Len(const char* label, double Derived::*v) { return {Kind::Length, label, nullptr, v}; }
constexpr Row Ang(const char* label, double Derived::*v) { return {Kind::Angle, label, nullptr, v}; }

// An initializer_list only refers to its rows. They live as long as this namespace-scope object,
// which is why TemplateOf can return references to the tables.
const Template kCircle = {Header("Entity : Circle"),         Pt("Centre Point : ", &Derived::p1),
                          Pt("Radius Point : ", &Derived::p2), Len("Radius : ", &Derived::radius),
                          Len("Diameter : ", &Derived::diameter), Len("Circumference : ", &Derived::circumference),
                          {Kind::Area, "Area : ", nullptr, &Derived::area}};
const Template kArc = {Header("Entity : Arc"),
                       Pt("Centre Point : ", &Derived::p1),
                       Pt("Start Point : ", &Derived::p2),
                       Pt("End Point : ", &Derived::p3),
                       Len("Radius : ", &Derived::radius),
                       Ang("Start Angle : ", &Derived::theta2),
                       Ang("End Angle : ", &Derived::theta3),
                       Ang("Sweep Angle : ", &Derived::sweep),
                       Len("Arc Length : ", &Derived::arcLength)};
// The length reuses radius, which is simply the distance from P1 to P2.
const Template kLine = {Header("Entity : Line"), Pt("Start Point : ", &Derived::p1), Pt("End Point : ", &Derived::p2),
                        Len("Length : ", &Derived::radius), Ang("Angle : ", &Derived::theta2)};
const Template kEllipse = {Header("Entity : Ellipse"),
                           Pt("Centre Point : ", &Derived::p1),
                           Pt("Start Point : ", &Derived::p2),
                           Pt("End Point : ", &Derived::p3),
                           Pt("Major Axis Point : ", &Derived::p4),
                           Pt("Minor Axis Point : ", &Derived::p5),
                           Ang("Start Angle : ", &Derived::theta2),
                           Ang("End Angle : ", &Derived::theta3),
                           Ang("Sweep Angle : ", &Derived::sweep),
                           Ang("Major Axis Angle : ", &Derived::theta4),
                           Len("Major Axis Length : ", &Derived::majorAxis),
                           Ang("Minor Axis Angle : ", &Derived::theta5),
                           Len("Minor Axis Length : ", &Derived::minorAxis)};
const Template kText = {Header("Entity : Text"), Pt("Insertion Point : ", &Derived::p1)};
const Template kLinearDim = {Header("Entity : Linear Dimension"), Pt("1st Point : ", &Derived::p1),
                             Pt("2nd Point : ", &Derived::p2), Pt("Dimension Line Point : ", &Derived::p3)};
// The dimension line point is P4 here and in the angular dimension, but P3 in the linear and
// diameter ones.
const Template kRadialDim = {Header("Entity : Radial Dimension"), Pt("Centre Point : ", &Derived::p1),
                             Pt("Radius Point : ", &Derived::p2), Pt("Dimension Line Point : ", &Derived::p4)};
const Template kAngularDim = {Header("Entity : Angular Dimension"), Pt("Start Point : ", &Derived::p2),
                              Pt("Centre Point : ", &Derived::p1), Pt("End Point : ", &Derived::p3),
                              Pt("Dimension Line Point : ", &Derived::p4)};
const Template kArrow = {Header("Entity : Arrow"), Pt("Start Point : ", &Derived::p1), Pt("End Point : ", &Derived::p2)};
const Template kDoubleArrow = {Header("Entity : Double Arrow"), Pt("Start Point : ", &Derived::p1),
                               Pt("End Point : ", &Derived::p2)};
const Template kDiameterDim = {Header("Entity : Diameter Dimension"), Pt("Centre Point : ", &Derived::p1),
                               Pt("Radius Point : ", &Derived::p2), Pt("Dimension Line Point : ", &Derived::p3)};
const Template kNone = {};

// Writes rows, each line ended by CR LF.
class Writer {
 public:
  Writer(const Derived& d, const Steps& st) : d_(d), st_(st) {}
  void Write(const Template& rows) {
    for (const Row& r : rows) Write(r);
  }
  void Write(const Row& r) {
    switch (r.kind) {
      case Kind::Header:
        Add(r.label);
        break;
      case Kind::Point:
        Add(r.label + Linear((d_.*r.point).x) + ", " + Linear((d_.*r.point).y));
        break;
      case Kind::Length:
        Add(r.label + Linear(d_.*r.value) + st_.unitName);
        break;
      case Kind::Area:
        // The value still holds one factor F (see Derived), so the linear conversion suits it. The
        // bytes added are a superscript two in UTF-8.
        Add(r.label + Linear(d_.*r.value) + st_.unitName + "\xC2\xB2");
        break;
      case Kind::Angle:
        AngleLine(r.label, d_.*r.value);
        break;
    }
  }
  // Public because Describe also writes an angle that is no member of Derived: the stored rotation
  // of a linear dimension.
  void AngleLine(const char* label, double degrees) {
    Add(label + modMisc::GetDisplayUnitFromValueAngular(degrees) + "\xC2\xB0");
  }
  std::string text;

 private:
  static std::string Linear(double mm) { return modMisc::GetDisplayUnitFromValueLinear(mm, false); }
  void Add(const std::string& line) { text += line + "\r\n"; }
  // Only references are kept, so both objects must outlive the Writer, as the locals of Describe
  // do.
  const Derived& d_;
  const Steps& st_;
};

const Template& TemplateOf(int32_t type, const Derived& d) {
  switch (type) {
    case entArc: {
      // Compares the rounded ends, so an arc whose ends show as the same point is described as a
      // circle: at a step of 0.01 mm, ends (10.001, 0) and (10.002, 0.001) both become (10, 0).
      const bool closed = modCalcs::IsNearlyEqual(modCalcs::Distance(d.p2.x, d.p2.y, d.p3.x, d.p3.y), 0, 0.00001);
      return closed ? kCircle : kArc;
    }
    case entCircle:
      return kCircle;
    case entLine:
      return kLine;
    case entEllipse:
      return kEllipse;
    case entText:
      return kText;
    case entLinearDim:
      return kLinearDim;
    case entRadialDim:
      return kRadialDim;
    case entAngularDim:
      return kAngularDim;
    case entLeaderArrow:
      return kArrow;
    case entDoubleArrow:
      return kDoubleArrow;
    case entDiameterDim:
      return kDiameterDim;
    default:
      return kNone;
  }
}

}  // namespace

std::string Describe(const clsDrgEntity& e) {
  const Steps st;
  const Derived d(e, st);
  Writer out(d, st);
  out.Write(TemplateOf(e.intEntityType, d));
  if (e.intEntityType == entLinearDim) {
    // The alignment: the stored rotation compared exactly.
    const double rotation = e.dblRotation;
    // Just these four values get a word. A rotation of -1 means along the measured points and
    // shows the direction from P1 to P2; another value, such as 30, is shown as stored.
    if (rotation == 0 || rotation == 180)
      out.Write(Header("Alignment : Horizontal"));
    else if (rotation == 90 || rotation == 270)
      out.Write(Header("Alignment : Vertical"));
    else
      out.AngleLine("Alignment : ", rotation == -1 ? d.theta2 : rotation);
  }
  return out.text;
}

}  // namespace entityinfo
