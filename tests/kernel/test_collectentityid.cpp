// The selection-set callback, called the way a display list calls it.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/modMisc.h"

namespace {

using SearchFunc = int32_t (*)(std::intptr_t, int32_t);

TEST(CollectEntityID, AppendsEachIdInOrder) {
  modMisc::EntityIdCollection ids;
  SearchFunc callback = &modMisc::CollectEntityID;
  for (int32_t id : {5, 9, 2, 9}) EXPECT_EQ(0, callback(reinterpret_cast<std::intptr_t>(&ids), id));
  EXPECT_EQ((std::vector<int32_t>{5, 9, 2, 9}), std::vector<int32_t>(ids.begin(), ids.end()));
  EXPECT_EQ(0, callback(0, 7));
}

}  // namespace
