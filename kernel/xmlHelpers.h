#pragma once
// Adding attributes and elements to an XML document. Both show their own failures
// ("basMisc:CreateAttrib:" or "basMisc:CreateElement:" and the description) and then
// return what they made so far: an empty attribute or node when nothing was made.
#include <string>

#include <pugixml.hpp>

namespace modMisc {

// Sets the attribute strName of objNode (an element of objDoc) to strValue without
// its leading and trailing blanks, replacing an attribute of that name.
pugi::xml_attribute CreateAttrib(pugi::xml_document& objDoc, pugi::xml_node objNode, const std::string& strName,
                                 const std::string& strValue);

// Appends an element strName holding strText unchanged to objParent (an element of
// objDoc, or objDoc itself).
pugi::xml_node CreateElement(pugi::xml_document& objDoc, pugi::xml_node objParent, const std::string& strName,
                             const std::string& strText);

}  // namespace modMisc
