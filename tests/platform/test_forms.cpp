/*
 * Checks how a PropertyBag stores values beside their defaults, matches keys and converts numbers
 * on reading. Writers pass the default with the value, so a bag holds only what differs from it,
 * and readers must supply the same default to get the value back.
 */
#include "platform/forms.h"

#include <gtest/gtest.h>

#include "platform/Error.h"

using forms::PropertyBag;

TEST(PropertyBag, AbsentKeysGiveTheDefaultAndDefaultsAreNotStored) {
  PropertyBag bag;
  EXPECT_EQ(bag.ReadLong("PenColour3", 255), 255);
  bag.WriteProperty("PenColour3", std::int32_t{255}, std::int32_t{255});
  EXPECT_EQ(bag.Count(), 0u);
  bag.WriteProperty("PenColour3", std::int32_t{7}, std::int32_t{255});
  EXPECT_EQ(bag.Count(), 1u);
  // Writing the default again forgets the earlier value.
  bag.WriteProperty("pencolour3", std::int32_t{255}, std::int32_t{255});
  // The entry goes although the key was written in another case, so removal matches keys as
  // reading does.
  EXPECT_EQ(bag.Count(), 0u);
}

TEST(PropertyBag, KeysMatchWithoutCase) {
  PropertyBag bag;
  bag.WriteProperty("ShowGrid", true, false);
  bag.WriteProperty("DrgScale", 50.0, 1.0);
  bag.WriteProperty("Name", std::string("a b"), std::string());
  EXPECT_TRUE(bag.ReadBool("SHOWGRID", false));
  EXPECT_DOUBLE_EQ(bag.ReadDouble("drgscale", 1.0), 50.0);
  EXPECT_EQ(bag.ReadString("NAME", ""), "a b");
  EXPECT_TRUE(bag.Contains("showgrid"));
}

TEST(PropertyBag, NumbersConvertToTheReadTypeWithOverflowChecked) {
  PropertyBag bag;
  bag.WriteProperty("A", 2.5, 0.0);
  bag.WriteProperty("B", std::int32_t{70000}, std::int32_t{0});
  EXPECT_EQ(bag.ReadLong("A", 0), 2);  // ties to even
  EXPECT_EQ(bag.ReadInteger("A", 0), 2);
  EXPECT_DOUBLE_EQ(bag.ReadDouble("B", 0), 70000.0);
  try {
    // 70000 is beyond ReadInteger's range, though ReadDouble has just returned the same entry.
    bag.ReadInteger("B", 0);
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::ErrNo::Overflow);
  }
  bag.WriteProperty("T", std::string("x"), std::string());
  // Text that is not a number raises an error; the default covers only absent keys.
  EXPECT_THROW(bag.ReadLong("T", 0), platform::Error);
}
