/*
 * Supplies entities whose members are easy to tell from those of a new one, and the check that two
 * entities agree. A test typically makes a sample, sends it through a text or file form and hands
 * both ends to the comparison. A member added to the entity has to be added to both the sample and
 * the comparison, or its loss goes unnoticed.
 */
#pragma once
// Entities for the model tests: one of every type with every member away from its default,
// and a field-by-field comparison of the members a persistent form carries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/clsDrgEntity.h"
#include "model/modDrawing.h"

namespace modeltest {

// Starts every test with a new drawing's id counter.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { modDrawing::lngNextDrawnID = 1; }
};

// An entity of the given type whose members all differ from the creation defaults.
inline EntityRef Sample(int32_t type, double base = 1) {
  auto e = std::make_shared<clsDrgEntity>();
  e->intEntityType = type;
  e->dblP1X = base + 0.5;
  e->dblP1Y = -base - 0.25;
  e->dblP2X = base * 10 + 0.125;
  e->dblP2Y = 1e-7 * base;
  // This has exactly 15 significant digits, as many as the clipboard string keeps, so it still
  // compares equal after a round trip.
  e->dblP3X = 123456789.123456;
  e->dblP3Y = -0.1;
  e->dblP4X = 1e20;
  e->dblP4Y = 2.5;
  e->dblP5X = -3.75;
  e->dblP5Y = -1e-300;
  e->intColour = 12;
  e->intLineStyle = 3;
  // Mixes a real line break with a backslash followed by n, which must stay distinct. It holds no
  // NUL, because that ends a clipboard field.
  e->strText = "  two\r\nlines \\n tab\there \x01\x1f end  ";
  e->dblHeight = 5.25;
  e->blnBold = true;
  e->blnItalic = true;
  e->dblWidthFactor = 0.8;
  e->dblRotation = -1;
  e->intHorJust = 2;
  e->intVerJust = 1;
  e->strFont = " Liberation Sans ";
  e->strFilename = "pics/plan \"a\" & <b>.bmp";
  e->strPrefix = " R";
  e->strSuffix = "mm ";
  // A new entity has both leaders on, so false is the value that shows whether they are carried.
  e->blnLeader1 = false;
  e->blnLeader2 = false;
  e->intDimTextCol = 19;
  e->blnUseRound = true;
  e->dblDimRound = 0.0025;
  e->intDimTermType = 2;
  e->dblDimExt = 1.5;
  e->dblDimOff = 0.75;
  e->dblDimTermLen = 4.5;
  e->dblDimTextOff = 1.25;
  return e;
}

inline const std::vector<int32_t>& AllTypes() {
  // The order matters: it sets the base each type gets in the saved drawings and which type a
  // given random number picks.
  static const std::vector<int32_t> types{entArc,       entCircle,    entLine,        entRectangle,  entEllipse,
                                          entImage,     entSymbol,    entText,        entLinearDim,  entRadialDim,
                                          entAngularDim, entLeaderArrow, entDoubleArrow, entDiameterDim};
  return types;
}

// The members every persistent form and CopyFrom carry.
inline void ExpectSameMembers(const clsDrgEntity& a, const clsDrgEntity& b) {
  EXPECT_EQ(a.intEntityType, b.intEntityType);
  EXPECT_EQ(a.dblP1X, b.dblP1X);
  EXPECT_EQ(a.dblP1Y, b.dblP1Y);
  EXPECT_EQ(a.dblP2X, b.dblP2X);
  EXPECT_EQ(a.dblP2Y, b.dblP2Y);
  EXPECT_EQ(a.dblP3X, b.dblP3X);
  EXPECT_EQ(a.dblP3Y, b.dblP3Y);
  EXPECT_EQ(a.dblP4X, b.dblP4X);
  EXPECT_EQ(a.dblP4Y, b.dblP4Y);
  EXPECT_EQ(a.dblP5X, b.dblP5X);
  EXPECT_EQ(a.dblP5Y, b.dblP5Y);
  EXPECT_EQ(a.intColour, b.intColour);
  EXPECT_EQ(a.intLineStyle, b.intLineStyle);
  EXPECT_EQ(a.strText, b.strText);
  EXPECT_EQ(a.dblHeight, b.dblHeight);
  EXPECT_EQ(a.blnBold, b.blnBold);
  EXPECT_EQ(a.blnItalic, b.blnItalic);
  EXPECT_EQ(a.dblWidthFactor, b.dblWidthFactor);
  EXPECT_EQ(a.dblRotation, b.dblRotation);
  EXPECT_EQ(a.intHorJust, b.intHorJust);
  EXPECT_EQ(a.intVerJust, b.intVerJust);
  EXPECT_EQ(a.strFont, b.strFont);
  EXPECT_EQ(a.strFilename, b.strFilename);
  EXPECT_EQ(a.strPrefix, b.strPrefix);
  EXPECT_EQ(a.strSuffix, b.strSuffix);
  EXPECT_EQ(a.blnLeader1, b.blnLeader1);
  EXPECT_EQ(a.blnLeader2, b.blnLeader2);
  EXPECT_EQ(a.intDimTextCol, b.intDimTextCol);
  EXPECT_EQ(a.blnUseRound, b.blnUseRound);
  EXPECT_EQ(a.dblDimRound, b.dblDimRound);
  EXPECT_EQ(a.intDimTermType, b.intDimTermType);
  EXPECT_EQ(a.dblDimExt, b.dblDimExt);
  EXPECT_EQ(a.dblDimOff, b.dblDimOff);
  EXPECT_EQ(a.dblDimTermLen, b.dblDimTermLen);
  EXPECT_EQ(a.dblDimTextOff, b.dblDimTextOff);
}

}  // namespace modeltest
