// The entity information text: templates per type, rounding to the display steps, units.
#include <gtest/gtest.h>

#include <memory>

#include "commands/entityInfoText.h"
#include "kernel/units.h"
#include "model/clsDrgEntity.h"
#include "model/entityTypes.h"
#include "tests/app/dialogFixture.h"

namespace {

// Compares the text from entityinfo::Describe with expected strings for a table of entities. The
// fixture's Describe turns a row into a scratch entity and formats it; one test compares whole
// texts, the other looks rows up by name and searches for single lines under other units. Since
// entityinfo::Describe gets only the entity, units and precisions reach it through shared
// settings, which must be in place before the call.
struct Units {
  int32_t unit;
  // p sets the steps of lengths and points: decimals, or with unit 4 fractions, where 2 gives
  // quarters. q sets the decimals of angles.
  int16_t p, q;
};

struct Case {
  const char* name;
  Units units;
  int32_t type;
  double pts[10];  // P1..P5
  double rotation;
  // Null keeps a row out of the full comparison; such rows are searched for one line by name.
  const char* text;
};

// Derived values come from the unrounded points: radius 1.004 gives circumference 6.31 and area
// 3.17, where 1.00 would give 6.28 and 3.14. Type 3001 reads as a circle when P2 equals P3; the
// arc here runs from 350 to 10 degrees, so its sweep is 10 - 350 + 360 = 20.
const Case kCases[] = {
    {"line", {0, 2, 1}, 3003, {0, 0, 30, 40}, 0,
     "Entity : Line\r\nStart Point : 0.00, 0.00\r\nEnd Point : 30.00, 40.00\r\nLength : 50.00mm\r\nAngle : 53.1\xC2\xB0\r\n"},
    {"circle made by the circle command", {0, 2, 1}, 3001, {0, 0, 1.004, 0, 1.004, 0}, 0,
     "Entity : Circle\r\nCentre Point : 0.00, 0.00\r\nRadius Point : 1.00, 0.00\r\nRadius : 1.00mm\r\n"
     "Diameter : 2.00mm\r\nCircumference : 6.31mm\r\nArea : 3.17mm\xC2\xB2\r\n"},
    {"arc over the zero direction", {0, 2, 1}, 3001,
     {0, 0, 9.84807753012208, -1.7364817766693, 9.84807753012208, 1.7364817766693}, 0,
     "Entity : Arc\r\nCentre Point : 0.00, 0.00\r\nStart Point : 9.85, -1.74\r\nEnd Point : 9.85, 1.74\r\n"
     "Radius : 10.00mm\r\nStart Angle : 350.0\xC2\xB0\r\nEnd Angle : 10.0\xC2\xB0\r\nSweep Angle : 20.0\xC2\xB0\r\n"
     "Arc Length : 3.49mm\r\n"},
    {"ellipse with coinciding ends sweeps all round", {0, 1, 0}, 3005, {0, 0, 5, 0, 5, 0, 5, 0, 0, 2}, 0,
     "Entity : Ellipse\r\nCentre Point : 0.0, 0.0\r\nStart Point : 5.0, 0.0\r\nEnd Point : 5.0, 0.0\r\n"
     "Major Axis Point : 5.0, 0.0\r\nMinor Axis Point : 0.0, 2.0\r\nStart Angle : 0\xC2\xB0\r\nEnd Angle : 0\xC2\xB0\r\n"
     "Sweep Angle : 360\xC2\xB0\r\nMajor Axis Angle : 0\xC2\xB0\r\nMajor Axis Length : 5.0mm\r\n"
     "Minor Axis Angle : 90\xC2\xB0\r\nMinor Axis Length : 2.0mm\r\n"},
    {"decimal inches", {3, 2, 1}, 3003, {0, 0, 28.702, 0}, 0, nullptr},
    {"metres", {2, 2, 1}, 3003, {0, 0, 1500, 0}, 0, nullptr},
    {"direction just short of a turn", {0, 2, 1}, 3003, {0, 0, 1000, -0.6981317}, 0, nullptr},
    {"text", {0, 2, 1}, 3014, {1.234, 5.678, 9, 9}, 0, "Entity : Text\r\nInsertion Point : 1.23, 5.68\r\n"},
    {"vertical linear dimension", {0, 2, 1}, 3015, {0, 0, 0, 10, 5, 5}, 270,
     "Entity : Linear Dimension\r\n1st Point : 0.00, 0.00\r\n2nd Point : 0.00, 10.00\r\n"
     "Dimension Line Point : 5.00, 5.00\r\nAlignment : Vertical\r\n"},
    {"aligned linear dimension", {0, 2, 1}, 3015, {0, 0, 10, 10, 5, 5}, -1, nullptr},
    {"rotated linear dimension", {0, 2, 1}, 3015, {0, 0, 10, 10, 5, 5}, 30, nullptr},
    {"angular dimension", {0, 2, 1}, 3017, {0, 0, 1, 0, 0, 1, 2, 2}, 0,
     "Entity : Angular Dimension\r\nStart Point : 1.00, 0.00\r\nCentre Point : 0.00, 0.00\r\n"
     "End Point : 0.00, 1.00\r\nDimension Line Point : 2.00, 2.00\r\n"},
    {"double arrow", {0, 2, 1}, 3019, {1, 2, 3, 4}, 0,
     "Entity : Double Arrow\r\nStart Point : 1.00, 2.00\r\nEnd Point : 3.00, 4.00\r\n"},
    {"rectangle", {0, 2, 1}, 3004, {0, 0, 10, 10}, 0, ""},
    {"symbol", {0, 2, 1}, 3009, {0, 0}, 0, ""},
};

class EntityInfoText : public testsupport::UnitSettingsKept {
 protected:
  static std::string Describe(const Case& c) {
    Units(c.units.unit, c.units.p, c.units.q);
    clsDrgEntity e = clsDrgEntity::Scratch();
    e.intEntityType = c.type;
    // Same order as pts, so that index i means the same coordinate in both.
    double* fields[10] = {&e.dblP1X, &e.dblP1Y, &e.dblP2X, &e.dblP2Y, &e.dblP3X,
                          &e.dblP3Y, &e.dblP4X, &e.dblP4Y, &e.dblP5X, &e.dblP5Y};
    for (int i = 0; i < 10; ++i) *fields[i] = c.pts[i];
    e.dblRotation = c.rotation;
    return entityinfo::Describe(e);
  }
};

TEST_F(EntityInfoText, TemplatesPerType) {
  for (const Case& c : kCases) {
    // Comparing a std::string with a null pointer is undefined, so such rows are skipped.
    if (c.text != nullptr) {
      EXPECT_EQ(c.text, Describe(c)) << c.name;
    }
  }
}

const Case& Named(const char* name) {
  for (const Case& c : kCases)
    if (std::string(c.name) == name) return c;
  // A renamed or mistyped row fails the test here instead of being passed over.
  throw std::runtime_error(name);
}

TEST_F(EntityInfoText, UnitsAndStepsOfTheDrawing) {
  // 28.702 / 25.4 = 1.13 inches.
  EXPECT_NE(std::string::npos, Describe(Named("decimal inches")).find("Length : 1.13\"\r\n"));
  // Copied because kCases is const. 1.13 inches is 4.52 quarters, which rounds to 5 and prints as
  // 1 1/4.
  Case fractional = Named("decimal inches");
  fractional.units = {4, 2, 1};  // quarters
  EXPECT_NE(std::string::npos, Describe(fractional).find("Length : 1 1/4\"\r\n"));
  EXPECT_NE(std::string::npos, Describe(Named("metres")).find("Length : 1.50m\r\n"));
  // Point lines carry no unit name.
  EXPECT_NE(std::string::npos, Describe(Named("metres")).find("End Point : 1.50, 0.00\r\n"));
  // 359.96 degrees rounds up to a whole turn at one decimal.
  EXPECT_NE(std::string::npos, Describe(Named("direction just short of a turn")).find("Angle : 360.0\xC2\xB0\r\n"));
  // Aligned: the direction of the points; rotated: the stored rotation.
  EXPECT_NE(std::string::npos, Describe(Named("aligned linear dimension")).find("Alignment : 45.0\xC2\xB0\r\n"));
  EXPECT_NE(std::string::npos, Describe(Named("rotated linear dimension")).find("Alignment : 30.0\xC2\xB0\r\n"));
  // Whole units at precision 0.
  Case whole = Named("line");
  whole.units = {0, 0, 0};
  whole.pts[2] = 30.4;
  whole.pts[3] = 40.4;
  // The length is the root of 30.4² + 40.4², 50.56, hence 51; the rounded points would give 50.
  EXPECT_EQ("Entity : Line\r\nStart Point : 0, 0\r\nEnd Point : 30, 40\r\nLength : 51mm\r\nAngle : 53\xC2\xB0\r\n",
            Describe(whole));
}

}  // namespace
