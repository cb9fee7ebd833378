#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/ui/trap.h"
#include "tests/support/messages.h"

using namespace platform;

TEST(Error, CarriesNumberAndStandardDescription) {
  try {
    Raise(ErrNo::TypeMismatch);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_EQ(NumberOf(e), 13);
    EXPECT_EQ(DescriptionOf(e), "Type mismatch");
  }
  EXPECT_EQ(NumberOf(std::runtime_error("x")), ErrNo::InvalidProcedureCall);
}

TEST(Trap, ShowsObjectProcedureAndDescriptionAndReturnsFallback) {
  int r = Trap("modCalcs", "QelIntLL", -1, []() -> int { Raise(ErrNo::DivisionByZero); });
  EXPECT_EQ(r, -1);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "modCalcs:QelIntLL: Division by zero");
  EXPECT_EQ(testsupport::Messages()[0].style, dialogs::OkOnly);
}

TEST(Trap, OlderFormAndNoMessageWithoutError) {
  double r = TrapOld("QelAngle", 0.0, []() -> double { throw std::runtime_error("bad"); });
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(Trap("a", "b", 0, [] { return 7; }), 7);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "Error QelAngle : bad");
}

TEST(Trap, BatchShowsTheFirstErrorAndCountsTheRest) {
  auto fail = [](const char* what) { TrapVoid("o", what, [what] { throw std::runtime_error(what); }); };
  {
    TrapBatch outer;
    fail("a");
    {
      TrapBatch inner;
      fail("b");
      TrapOld("c", 0, []() -> int { throw std::runtime_error("c"); });
      EXPECT_EQ(inner.Trapped(), 2);
      EXPECT_EQ(inner.Held(), 2);
    }
    fail("d");
    EXPECT_EQ(outer.Trapped(), 4);
    EXPECT_EQ(outer.Held(), 3);
  }
  // An inner batch that trapped first shows its first error; once every batch has ended
  // each trap shows its own box again.
  {
    TrapBatch outer;
    {
      TrapBatch inner;
      fail("e");
    }
    fail("f");
    EXPECT_EQ(outer.Held(), 1);
  }
  fail("g");
  fail("h");
  std::vector<std::string> prompts;
  for (const auto& m : testsupport::Messages()) prompts.push_back(m.prompt);
  EXPECT_EQ(prompts, (std::vector<std::string>{"o:a: a", "o:e: e", "o:g: g", "o:h: h"}));
}

// A preview's guard: no trapped error opens a box while it stands, nested or inside a batch
// (the batch still counts them); afterwards each trap shows its box again.
TEST(Trap, QuietTrapsOpenNoBox) {
  auto fail = [](const char* what) { TrapVoid("o", what, [what] { throw std::runtime_error(what); }); };
  {
    QuietTraps quiet;
    fail("a");
    {
      QuietTraps inner;
      TrapOld("b", 0, []() -> int { throw std::runtime_error("b"); });
      EXPECT_EQ(inner.Trapped(), 1);
    }
    TrapBatch batch;
    fail("c");
    fail("d");
    EXPECT_EQ(batch.Trapped(), 2);
    EXPECT_EQ(quiet.Trapped(), 3);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
  fail("e");
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "o:e: e");
}

// A window's told messages: drawn again, the window shows none of the boxes it showed, and
// one fault shared by many entities is one box; another window, or none, shows its own.
TEST(Trap, AWindowDrawnAgainRepeatsNoBox) {
  auto fail = [](const char* what) { TrapVoid("o", what, [what] { throw std::runtime_error(what); }); };
  ToldMessages window, other;
  for (int redraw = 0; redraw < 4; ++redraw) {
    const ToldOnce once(window);
    for (int entity = 0; entity < 10; ++entity) fail(entity % 2 ? "odd" : "even");
  }
  {
    const ToldOnce once(other);
    fail("odd");
  }
  fail("odd");
  std::vector<std::string> prompts;
  for (const auto& m : testsupport::Messages()) prompts.push_back(m.prompt);
  EXPECT_EQ(prompts, (std::vector<std::string>{"o:even: even", "o:odd: odd", "o:odd: odd", "o:odd: odd"}));
}

// Errors of work done elsewhere that came first are trapped by the batch's hook before each
// error trapped here: the first of them is the one shown, all are counted, and the hook is
// not called again for the errors it traps itself.
TEST(Trap, BatchHookTrapsTheErrorsThatCameFirst) {
  auto fail = [](const char* what) { TrapVoid("o", what, [what] { throw std::runtime_error(what); }); };
  std::vector<const char*> elsewhere{"early", "earlier too"};
  int calls = 0;
  {
    TrapBatch batch;
    batch.Before([&] {
      ++calls;
      for (const char* what : elsewhere) fail(what);
      elsewhere.clear();
    });
    fail("here");
    fail("later");
    EXPECT_EQ(batch.Trapped(), 4);
    EXPECT_EQ(batch.Held(), 3);
  }
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "o:early: early");
}
