// Line breaks kept on one line: the ">>" form and the backslash form.
#include <gtest/gtest.h>

#include "kernel/modMisc.h"

namespace {

using modMisc::DecodeLineBreaks;
using modMisc::EncodeLineBreaks;
using modMisc::EscapeNewlines;
using modMisc::UnescapeNewlines;

// Only the CR LF pair counts as a break; a lone CR or LF passes through both forms. The escaped
// form also doubles backslashes, so that the path in the last row does not come back with a break
// in it.
TEST(LineBreakForms, WriteEachLineBreak) {
  struct Case {
    std::string text, encoded, escaped;
  } cases[] = {
      {"a\r\nb", "a>>b", "a\\nb"},
      {"no breaks", "no breaks", "no breaks"},
      {"", "", ""},
      {"\r\n\r\n", ">>>>", "\\n\\n"},
      {"lone\rcr and\nlf", "lone\rcr and\nlf", "lone\rcr and\nlf"},
      {"C:\\new", "C:\\new", "C:\\\\new"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.encoded, EncodeLineBreaks(c.text)) << c.text;
    EXPECT_EQ(c.escaped, EscapeNewlines(c.text)) << c.text;
  }
}

TEST(LineBreakForms, DecodeIsNotQuoted) {
  // Pairs are taken from the left, so the third > stays as text.
  EXPECT_EQ("x\r\n>y", DecodeLineBreaks("x>>>y"));
  EXPECT_EQ("a\r\n\r\nb", DecodeLineBreaks("a>>>>b"));
  // Encoding leaves a typed >> as it is, so decoding turns it into a break: this form can lose
  // text.
  EXPECT_EQ("typed \r\n here", DecodeLineBreaks(EncodeLineBreaks("typed >> here")));
}

// Unescaping must undo escaping exactly, even where the text already holds a backslash before an
// n. The last text has an explicit length to keep its zero byte.
TEST(LineBreakForms, EveryTextSurvivesEscaping) {
  const std::string texts[] = {
      "",
      "plain",
      "two\r\nlines",
      "C:\\new\\folder",
      "\\n",
      "\\\\n",
      "\\",
      "ends with a backslash\\",
      "\\\r\n",
      "\\\\\\",
      "\r\n\r\n",
      "lone\rcr\nlf\n\r",
      "x>>>y",
      "\xC3\xA4\\\xE2\x82\xAC\r\nn",
      std::string("nul\0\\n", 6),
  };
  for (const std::string& t : texts) {
    std::string escaped = EscapeNewlines(t);
    EXPECT_EQ(std::string::npos, escaped.find("\r\n")) << t;
    EXPECT_EQ(t, UnescapeNewlines(escaped)) << escaped;
  }
}

TEST(LineBreakForms, OlderFilesReadAsBefore) {
  // Backslashes written single: "\n" is a line break, any other backslash stays.
  EXPECT_EQ("line 1\r\nline 2", UnescapeNewlines("line 1\\nline 2"));
  EXPECT_EQ("C:\\temp\\x", UnescapeNewlines("C:\\temp\\x"));
  EXPECT_EQ("trailing\\", UnescapeNewlines("trailing\\"));
}

}  // namespace
