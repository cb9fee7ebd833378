#pragma once
// Walking the nodes of a drawing file as read from outside.
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace xmlNodes {

// How drawing files are parsed: whitespace-only texts are kept (so texts read back
// unchanged and stray nodes can be told apart), line ends are left as written, and
// comments, processing instructions, declarations and document types are kept so that
// a file where they stand in the wrong place can be refused.
constexpr unsigned kParseFlags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata |
                                 pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration |
                                 pugi::parse_doctype;

// True for an element child; false for whitespace between elements; anything else (a
// comment, a processing instruction, other text) among the children of `parent` raises
// a described error.
bool IsElement(pugi::xml_node child, std::string_view parent);

// The text content of an element: its text and CDATA children joined.
std::string TextOf(pugi::xml_node element);

}  // namespace xmlNodes
