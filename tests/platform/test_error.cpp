#include <gtest/gtest.h>

#include <stdexcept>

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
