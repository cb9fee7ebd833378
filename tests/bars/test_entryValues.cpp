// The refusal rule of typed lengths that every length box of the bars uses.
#include "bars/entryValues.h"

#include <gtest/gtest.h>

#include <string>

#include "bars/barSupport.h"
#include "kernel/units.h"

namespace {

// A length where 0 is refused is refused when it shows as 0 in the text the box writes back
// (ten decimal places at most, or 256ths of an inch), not when it is finer than the display
// precision: 0.0035 m at 0.01 and 1/16" at 1/4" show, and are taken. Text that is no length is
// refused with the box's message, or the general one; where 0 is allowed it passes.
TEST(EntryValues, ALengthThatShowsAsZeroIsRefusedWhereZeroIs) {
  const int32_t unit = modMisc::DrawingUnit;
  const int16_t precision = modMisc::MinLinearPrecision;
  constexpr const char* kBox = "Invalid Height Entered";
  struct Case {
    int32_t unit;
    int16_t precision;
    const char* text;
    const char* message;  // of the box; null: the general one
    bool zeroRefused;
    const char* refusal;  // null: taken
  } cases[] = {
      {0, 2, "0", kBox, true, kBox},
      {0, 2, "0.004", kBox, true, nullptr},
      {0, 2, "-0.004", kBox, true, nullptr},
      {0, 2, "1E-10", kBox, true, nullptr},
      {0, 2, "1E-11", kBox, true, kBox},  // writes back as 0.00
      {0, 2, "1E-20", kBox, true, kBox},
      {0, 2, "0.006", kBox, true, nullptr},
      {0, 2, "-2", kBox, true, nullptr},
      {0, 2, "abc", kBox, true, kBox},
      {0, 2, "1E+308", kBox, true, kBox},  // too large to show
      {0, 2, "abc", nullptr, false, bars::kInvalidValue},
      {0, 2, "0", nullptr, false, nullptr},
      {0, 2, "0.004", nullptr, false, nullptr},
      {0, 2, "0", nullptr, true, bars::kInvalidValue},
      {2, 2, "0.0035", kBox, true, nullptr},
      {2, 0, "0.0035", kBox, true, nullptr},
      {2, 2, "0.00", kBox, true, kBox},
      {4, 2, "1/16\"", kBox, true, nullptr},
      {4, 2, "1/8\"", kBox, true, nullptr},
      {4, 0, "1/256\"", kBox, true, nullptr},
      {4, 2, "0.001\"", kBox, true, kBox},  // below 1/256": writes back as 0"
      {6, 2, "1/16\"", kBox, true, nullptr},
      {6, 2, "0'-0\"", kBox, true, kBox},
      {5, 2, "0.0001\"", kBox, true, nullptr},
  };
  for (const Case& c : cases) {
    modMisc::DrawingUnit = c.unit;
    modMisc::MinLinearPrecision = c.precision;
    const char* refusal = bars::LengthRefusal(c.text, false, c.message, c.zeroRefused);
    EXPECT_EQ(std::string(refusal ? refusal : "taken"), std::string(c.refusal ? c.refusal : "taken"))
        << "[" << c.text << "] unit " << c.unit << " precision " << c.precision << " zero refused " << c.zeroRefused;
  }
  modMisc::DrawingUnit = unit;
  modMisc::MinLinearPrecision = precision;
}

}  // namespace
