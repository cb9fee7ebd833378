/*
 * Adds attributes and elements to a pugixml tree, checking the arguments before the tree is
 * touched, so a failed check leaves the document as it was. The checks raise platform errors, as
 * does a pugixml call that reports failure. Both public functions catch these at their own
 * boundary and turn them into a message box, so a caller can tell a failed check only by the empty
 * handle it gets back.
 */
#include "kernel/xmlHelpers.h"

#include <exception>

#include "platform/Error.h"
#include "platform/ui/dialogs.h"

namespace modMisc {
namespace {

void ShowFailure(const char* procedure, const std::exception& e) {
  dialogs::MsgBox(std::string("basMisc:") + procedure + ":" + platform::DescriptionOf(e), dialogs::OkOnly);
}

// Takes an unsigned char because a UTF-8 byte from 0x80 up would be negative in a signed char and
// fail the last test.
bool IsNameStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

// Digits, "-" and "." may follow but not lead: "a2" passes CheckName, "2a" does not.
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Names as the document would accept them; any character beyond ASCII is let through.
void CheckName(const std::string& name) {
  bool valid = !name.empty() && IsNameStart(static_cast<unsigned char>(name[0]));
  for (char c : name) valid = valid && IsNameChar(static_cast<unsigned char>(c));
  if (!valid) platform::Raise(platform::ErrNo::InvalidProcedureCall, "\"" + name + "\" is not a valid XML name");
}

void CheckNode(const pugi::xml_document& doc, const pugi::xml_node& node, bool documentAllowed) {
  // Tested first so that an empty handle gives its own error rather than the one for a wrong node
  // type.
  if (!node) platform::Raise(platform::ErrNo::ObjectNotSet);
  bool element = node.type() == pugi::node_element;
  bool document = documentAllowed && node.type() == pugi::node_document;
  if (!element && !document) platform::Raise(platform::ErrNo::InvalidProcedureCall, "The node cannot take this child");
  if (node.root() != doc) platform::Raise(platform::ErrNo::InvalidProcedureCall, "The node belongs to another document");
}

// A document holds one top-level element; a second would make the file unreadable.
void CheckSecondRoot(const pugi::xml_node& parent) {
  // Only elements count, so a declaration or comment at the top level does not block the first
  // element.
  auto isElement = [](pugi::xml_node n) { return n.type() == pugi::node_element; };
  if (parent.type() == pugi::node_document && parent.find_child(isElement))
    platform::Raise(platform::ErrNo::InvalidProcedureCall, "The document already has its top-level element");
}

// Strips spaces only; tabs and line breaks at the ends stay.
std::string TrimBlanks(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

[[noreturn]] void OutOfMemory() { platform::Raise(7, "Out of memory"); }

}  // namespace

pugi::xml_attribute CreateAttrib(pugi::xml_document& objDoc, pugi::xml_node objNode, const std::string& strName,
                                 const std::string& strValue) {
  // Declared outside the try so that the handle survives a failure in set_value and is still
  // returned.
  pugi::xml_attribute attribute;
  try {
    CheckName(strName);
    CheckNode(objDoc, objNode, false);
    attribute = objNode.attribute(strName.c_str());
    // append_attribute does not look for duplicates, so the lookup must come first.
    if (!attribute) attribute = objNode.append_attribute(strName.c_str());
    if (!attribute || !attribute.set_value(TrimBlanks(strValue).c_str())) OutOfMemory();
  } catch (const std::exception& e) {
    ShowFailure("CreateAttrib", e);
  }
  return attribute;
}

pugi::xml_node CreateElement(pugi::xml_document& objDoc, pugi::xml_node objParent, const std::string& strName,
                             const std::string& strText) {
  pugi::xml_node element;
  try {
    CheckName(strName);
    CheckNode(objDoc, objParent, true);
    CheckSecondRoot(objParent);
    element = objParent.append_child(strName.c_str());
    if (!element) OutOfMemory();
    // An empty text adds no text node. If set fails, the new element stays in the tree and is
    // returned.
    if (!strText.empty() && !element.text().set(strText.c_str())) OutOfMemory();
  } catch (const std::exception& e) {
    ShowFailure("CreateElement", e);
  }
  return element;
}

}  // namespace modMisc
