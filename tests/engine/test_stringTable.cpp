/*
 * Checks the global prompt table after loading: the exact texts of chosen slots, which slots are
 * filled, and what a second load overwrites. The fixture empties and reloads the table before each
 * test, so the cases read the shared array directly and can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/modStringTable.h"

namespace {

using modStringTable::strStringTable;

class StringTable : public testing::Test {
 protected:
  void SetUp() override {
    // Loading does not clear the whole array, so text left in slot 90 by the reload test would
    // otherwise still be there when the check for empty slots runs.
    strStringTable.fill({});
    modStringTable::LoadPrompts();
  }
};

TEST_F(StringTable, SlotsHoldTheirTextsExactly) {
  struct Case {
    int index;
    const char* text;
  };
  // Blanks, case and punctuation that callers and message boxes rely on.
  const Case cases[] = {
      {0, "Select Command or Item(s) to Modify "},
      {1, " **Cancel**"},
      {3, "Give Start Point : "},
      {14, "Draw rectangle "},
      {26, "Function Not Yet Implemented"},
      {27, "File"},
      {28, "Does Not Exist"},
      {29, "Incompatible File Type"},
      {48, "Selected Entity is not an Line, try again "},
      {53, "Give  Point : "},
      {62, "Selected Entity is not a Line/Arc/Circle, try again "},
      {82, "Selected Entity is not a Line/Arc/Circle/Ellipse, try again "},
      {83, "Invalid Reference Point to Scale, try again."},
  };
  for (const Case& c : cases) EXPECT_EQ(strStringTable[c.index], c.text) << "slot " << c.index;
}

TEST_F(StringTable, PromptSlotsAreFilledAndTheRestStayEmpty) {
  ASSERT_EQ(strStringTable.size(), 101u);
  for (int i = 0; i < modStringTable::PromptCount; ++i) EXPECT_FALSE(strStringTable[i].empty()) << "slot " << i;
  for (int i = modStringTable::PromptCount; i < modStringTable::StringTableSize; ++i)
    EXPECT_TRUE(strStringTable[i].empty()) << "slot " << i;
}

TEST_F(StringTable, CancelMarkAppendedToAPromptLeavesTwoBlanks) {
  // Slot 3 ends in one blank and slot 1 begins with one.
  EXPECT_EQ(strStringTable[3] + strStringTable[1], "Give Start Point :  **Cancel**");
}

TEST_F(StringTable, LoadingAgainReplacesWhatTheSlotsHeld) {
  strStringTable[0] = "changed";
  // Slot 90 lies beyond the prompts, so a load must keep its text.
  strStringTable[90] = "left alone";
  modStringTable::LoadPrompts();
  EXPECT_EQ(strStringTable[0], "Select Command or Item(s) to Modify ");
  EXPECT_EQ(strStringTable[90], "left alone");
}

}  // namespace
