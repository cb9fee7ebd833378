// Line breaks between the program's form (CR LF) and this desktop's (LF).
#include <gtest/gtest.h>

#include "platform/lineBreaks.h"

namespace {

// ToProgram adds a CR only to an LF that has none before it, and ToDesktop drops just the one CR
// directly before an LF. So "\r\r\n" goes to the program unchanged and comes back as "\r\n", while
// a CR with no LF after it survives both ways.
TEST(LineBreaks, EachFormBecomesTheOther) {
  const struct {
    const char* text;
    const char* program;
    const char* desktop;
  } cases[] = {
      {"", "", ""},
      {"one line", "one line", "one line"},
      {"line1\nline2", "line1\r\nline2", "line1\nline2"},
      {"line1\r\nline2", "line1\r\nline2", "line1\nline2"},
      {"\n\nend\n", "\r\n\r\nend\r\n", "\n\nend\n"},
      {"mixed\r\nand\nboth", "mixed\r\nand\r\nboth", "mixed\nand\nboth"},
      {"lone\rCR", "lone\rCR", "lone\rCR"},
      {"CR before\r\r\nbreak", "CR before\r\r\nbreak", "CR before\r\nbreak"},
      {"\xc3\xa4\n\xe4\xb8\xad", "\xc3\xa4\r\n\xe4\xb8\xad", "\xc3\xa4\n\xe4\xb8\xad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lineBreaks::ToProgram(c.text), c.program);
    EXPECT_EQ(lineBreaks::ToDesktop(c.text), c.desktop);
    // The program's form read back gives itself.
    EXPECT_EQ(lineBreaks::ToProgram(lineBreaks::ToProgram(c.text)), c.program);
  }
}

}  // namespace
