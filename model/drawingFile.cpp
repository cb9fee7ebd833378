#include "model/drawingFile.h"

#include <cstring>

#include "kernel/xmlHelpers.h"
#include "model/modDrawing.h"
#include "model/xmlNodes.h"

namespace drawingFile {

IncompatibleFile::IncompatibleFile() : platform::Error(platform::ErrNo::ObjectError, "Incompatible File Type") {}

void Build(const DrawingSettings& settings, const EntityCollection& entities, pugi::xml_document& doc) {
  pugi::xml_node root = modMisc::CreateElement(doc, doc, "Kelvaro", "");
  modMisc::CreateAttrib(doc, root, "Version", "1.0");
  pugi::xml_node drawing = modMisc::CreateElement(doc, root, "Drawing", "");
  drawingSettings::Write(settings, doc, drawing);
  pugi::xml_node list = modMisc::CreateElement(doc, root, "Entities", "");
  if (!root || !drawing || !list) platform::Raise(7, "Out of memory");
  for (const EntityRef& e : entities) e->SaveEntity(list);
}

void Serialise(const pugi::xml_document& doc, pugi::xml_writer& writer) {
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
}

namespace {

// Entities as read, in file order, with their keys (taken while each entity is in the cache).
struct Staged {
  std::vector<EntityRef> entities;
  std::vector<std::string> keys;
};

// Reads the entities of a top-level Entities element.
void ReadEntities(pugi::xml_node list, Staged& out) {
  for (pugi::xml_node item : list.children()) {
    if (!xmlNodes::IsElement(item, "Entities") || std::strcmp(item.name(), "Entity") != 0) continue;
    auto entity = std::make_shared<clsDrgEntity>();
    try {
      entity->LoadEntity(item);
    } catch (const platform::Error& e) {
      platform::Raise(e.Number(), "Entity " + std::to_string(out.entities.size() + 1) + ": " + e.Description());
    }
    out.keys.push_back(entity->Key());
    out.entities.push_back(std::move(entity));
  }
}

Drawing ReadDocument(const pugi::xml_document& doc, const DrawingSettings& base) {
  pugi::xml_node root = doc.first_child();
  if (!root) platform::Raise(platform::ErrNo::TypeMismatch, "The file holds no XML element");
  if (root.type() != pugi::node_element)
    platform::Raise(platform::ErrNo::TypeMismatch, "The file does not begin with its root element");
  if (std::strcmp(root.name(), "Kelvaro") != 0) throw IncompatibleFile();

  Drawing drawing{base, {}};
  Staged staged;
  for (pugi::xml_node child : root.children()) {
    if (!xmlNodes::IsElement(child, "Kelvaro")) continue;
    if (std::strcmp(child.name(), "Drawing") == 0) drawingSettings::Read(child, drawing.settings);
    else if (std::strcmp(child.name(), "Entities") == 0) ReadEntities(child, staged);
  }
  // Whatever follows the root element must be as harmless as whitespace.
  for (pugi::xml_node after = root.next_sibling(); after; after = after.next_sibling())
    if (after.type() == pugi::node_element)
      platform::Raise(platform::ErrNo::TypeMismatch, "The file holds a second root element");
  drawing.entities.AddAll(staged.entities, staged.keys);
  return drawing;
}

}  // namespace

Drawing Read(std::string& bytes, const DrawingSettings& base) {
  int32_t counter = modDrawing::lngNextDrawnID;
  try {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer_inplace(bytes.data(), bytes.size(), xmlNodes::kParseFlags, pugi::encoding_auto);
    if (!parsed)
      platform::Raise(platform::ErrNo::TypeMismatch, std::string("The file is not well-formed XML (") +
                                                         parsed.description() + " at byte " +
                                                         std::to_string(parsed.offset) + ")");
    return ReadDocument(doc, base);
  } catch (...) {
    modDrawing::lngNextDrawnID = counter;
    throw;
  }
}

}  // namespace drawingFile
