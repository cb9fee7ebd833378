/*
 * Sorts an element's children into those to take, whitespace to skip and strays that raise an
 * error, and separately joins an element's own text.
 */
#include "model/xmlNodes.h"

#include "platform/Error.h"

namespace xmlNodes {
namespace {

bool IsBlank(const char* text) {
  for (; *text; ++text)
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
  return true;
}

const char* KindName(pugi::xml_node_type type) {
  switch (type) {
    case pugi::node_comment: return "a comment";
    case pugi::node_pi: return "a processing instruction";
    case pugi::node_declaration: return "a declaration";
    case pugi::node_doctype: return "a document type";
    // Non-blank text and CDATA both end up here.
    default: return "text";
  }
}

}  // namespace

bool IsElement(pugi::xml_node child, std::string_view parent) {
  pugi::xml_node_type type = child.type();
  if (type == pugi::node_element) return true;
  // Whitespace in a CDATA section has another node type, so it is refused rather than skipped.
  if (type == pugi::node_pcdata && IsBlank(child.value())) return false;
  platform::Raise(platform::ErrNo::TypeMismatch,
                  std::string("The element ") + std::string(parent) + " holds " + KindName(type) +
                      " where only elements may stand");
}

std::string TextOf(pugi::xml_node element) {
  pugi::xml_node first = element.first_child();
  // The usual case: one text child or none.
  if (!first) return {};
  if (!first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
    return first.value();
  std::string text;
  // A comment kept by the parser splits the text around it: "12", a comment, "34" gives "1234".
  // Text inside nested elements is left out.
  for (pugi::xml_node n : element.children())
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
  return text;
}

}  // namespace xmlNodes
