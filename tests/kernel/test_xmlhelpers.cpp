// Attributes and elements added to pugixml documents, and the failures they show.
#include <gtest/gtest.h>

#include <sstream>

#include "kernel/modMisc.h"
#include "platform/Error.h"
#include "tests/support/messages.h"

namespace {

using modMisc::CreateAttrib;
using modMisc::CreateElement;

// Raw output without a declaration has no indentation or line breaks, so a test can compare the
// whole document with one literal.
std::string Xml(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

TEST(CreateAttrib, TrimsBlanksAndReplacesByName) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Kelvaro");
  // The blanks at both ends go, but on the "Text" attribute below only the leading blank does: the
  // tab at its end stays and is saved as &#09;, and the double blank inside is untouched.
  pugi::xml_attribute a = CreateAttrib(doc, root, "Scale", "  12.5 ");
  EXPECT_STREQ("Scale", a.name());
  EXPECT_STREQ("12.5", a.value());
  CreateAttrib(doc, root, "Text", " a  b\t");
  CreateAttrib(doc, root, "scale", "7");  // another name: names are exact
  // Setting "Scale" again leaves one attribute of that name, still ahead of "Text", with 50 in
  // place of 12.5.
  CreateAttrib(doc, root, "Scale", "50");
  EXPECT_EQ("<Kelvaro Scale=\"50\" Text=\"a  b&#09;\" scale=\"7\"/>", Xml(doc));
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(CreateElement, AppendsWithTextUnchanged) {
  pugi::xml_document doc;
  // The document is passed as its own parent here, which is how the root element is made.
  pugi::xml_node root = CreateElement(doc, doc, "Kelvaro", "");
  pugi::xml_node first = CreateElement(doc, root, "String1", "  two  blanks  ");
  CreateElement(doc, root, "String2", "");
  EXPECT_EQ(root, first.parent());
  EXPECT_EQ("<Kelvaro><String1>  two  blanks  </String1><String2/></Kelvaro>", Xml(doc));

  pugi::xml_document back;
  // Parsing the saved text again shows that the outer blanks survive a full save and load, not
  // just the write.
  ASSERT_TRUE(back.load_string(Xml(doc).c_str()));
  EXPECT_STREQ("  two  blanks  ", back.child("Kelvaro").child("String1").text().get());
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(XmlHelpers, FailuresShowTheirMessageAndMakeNothing) {
  pugi::xml_document doc, other;
  pugi::xml_node root = doc.append_child("Kelvaro");
  pugi::xml_node foreign = other.append_child("Other");
  const std::string notSet = platform::StandardDescription(platform::ErrNo::ObjectNotSet);
  struct Case {
    const char* name;
    pugi::xml_node node;
    std::string attribute, element;  // the names tried
    std::string description;         // empty: any
  } cases[] = {
      {"no node", pugi::xml_node(), "A", "E", notSet},
      {"another document", foreign, "A", "E", ""},
      {"invalid name", root, "1st", "a b", ""},
      {"empty name", root, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages pile up across calls, so each case starts from none; index 0 is then the
    // attribute's message and index 1 the element's.
    testsupport::ClearMessages();
    EXPECT_FALSE(CreateAttrib(doc, c.node, c.attribute, "1"));
    EXPECT_FALSE(CreateElement(doc, c.node, c.element, "x"));
    ASSERT_EQ(2u, testsupport::Messages().size());
    const std::string& attrib = testsupport::Messages()[0].prompt;
    const std::string& element = testsupport::Messages()[1].prompt;
    // A result of 0 from rfind with start position 0 means that the prompt begins with this
    // prefix.
    EXPECT_EQ(0u, attrib.rfind("basMisc:CreateAttrib:", 0)) << attrib;
    EXPECT_EQ(0u, element.rfind("basMisc:CreateElement:", 0)) << element;
    // sizeof counts the closing NUL, so the index is 21, the first character after the
    // 21-character prefix: no blank may follow the colon.
    EXPECT_NE(' ', attrib[sizeof("basMisc:CreateAttrib:") - 1]);
    if (!c.description.empty()) {
      EXPECT_EQ("basMisc:CreateAttrib:" + c.description, attrib);
    }
    EXPECT_EQ(dialogs::OkOnly, testsupport::Messages()[0].style);
  }
  EXPECT_EQ("<Kelvaro/>", Xml(doc));
  EXPECT_EQ("<Other/>", Xml(other));

  // The document itself takes one element but no attributes.
  testsupport::ClearMessages();
  EXPECT_FALSE(CreateAttrib(doc, doc, "A", "1"));
  // The document already has its root "Kelvaro", so a second element at the top level is refused.
  EXPECT_FALSE(CreateElement(doc, doc, "Second", ""));
  ASSERT_EQ(2u, testsupport::Messages().size());
  EXPECT_EQ(0u, testsupport::Messages()[1].prompt.rfind("basMisc:CreateElement:", 0));
  EXPECT_EQ("<Kelvaro/>", Xml(doc));
}

}  // namespace
