// SharedText: reads and compares as the text it holds; empty holds nothing; equal texts set
// one after another share one copy; copies stay valid whatever happens to the original.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/SharedText.h"

namespace {

using platform::SharedText;

// Read and View exist for their parameter types: handing them a SharedText compiles only while it
// converts implicitly to both std::string and std::string_view.
std::string Read(const std::string& s) { return s; }
std::string_view View(std::string_view s) { return s; }

TEST(SharedText, ReadsAsTheTextItHolds) {
  SharedText t = "Arial";
  EXPECT_EQ(Read(t), "Arial");
  EXPECT_EQ(View(t), "Arial");
  EXPECT_EQ(t.size(), 5u);
  EXPECT_EQ(t[1], 'r');
  EXPECT_EQ(t.substr(1, 2), "ri");
  EXPECT_EQ(t.find("ia"), 2u);
  EXPECT_STREQ(t.c_str(), "Arial");
  EXPECT_TRUE(t == "Arial" && t == std::string("Arial") && std::string("Arial") == t);
  EXPECT_FALSE(t == "arial");
  EXPECT_EQ("[" + t + "]", "[Arial]");
  // The handle must stay one pointer wide, so a length or any other extra data member breaks this
  // check.
  EXPECT_EQ(sizeof(SharedText), sizeof(void*));
}

TEST(SharedText, EmptyHoldsNothingWhateverItWasSetFrom) {
  for (SharedText t : {SharedText(), SharedText(""), SharedText(std::string()), SharedText(std::string_view())}) {
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.str(), "");
    EXPECT_TRUE(t.SharesWith(SharedText()));
  }
  SharedText t = "x";
  t = std::string();
  EXPECT_TRUE(t.empty());
}

TEST(SharedText, EqualTextsSetInTurnShareOneCopy) {
  std::vector<SharedText> fonts;
  for (int i = 0; i < 100; ++i) {
    // Each round builds a fresh std::string, so the sharing checked below has to come from equal
    // content and not from copying a handle.
    fonts.emplace_back(std::string("Verdana"));
    SharedText other = "text " + std::to_string(i);  // texts between them do not break the sharing
    EXPECT_EQ(other, "text " + std::to_string(i));
  }
  for (const SharedText& f : fonts) EXPECT_TRUE(f.SharesWith(fonts.front()));
  EXPECT_EQ(fonts.back(), "Verdana");
}

TEST(SharedText, CopiesOutliveTheOriginalAndAssignmentReplacesOnlyItsTarget) {
  SharedText copy;
  {
    SharedText original = std::string(100, 'a');
    copy = original;
    // Reassigning the original must not write through to the text that copy shares; the closing
    // brace then destroys the original altogether.
    original = "b";
    EXPECT_EQ(original, "b");
  }
  EXPECT_EQ(copy, std::string(100, 'a'));
  SharedText moved = std::move(copy);
  EXPECT_EQ(moved.size(), 100u);
  // An assignment that let go of the old text before taking the new one would lose it here.
  moved = moved;  // self-assignment keeps the text
  EXPECT_EQ(moved.size(), 100u);
}

TEST(SharedText, CopiesMadeAndDroppedOnSeveralThreads) {
  const SharedText shared = "shared across threads";
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        SharedText a = shared;
        // Setting from text runs alongside the plain copies of shared, so both ways of gaining and
        // dropping a holder overlap across the four threads.
        SharedText b = std::string("shared across threads");
        EXPECT_EQ(a, b);
      }
    });
  // The lambdas use shared by reference, and destroying a thread that is still joinable terminates
  // the program.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(shared, "shared across threads");
}

}  // namespace
