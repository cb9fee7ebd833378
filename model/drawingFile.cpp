#include "model/drawingFile.h"

#include <malloc.h>

#include <cstring>
#include <optional>

#include "kernel/xmlHelpers.h"
#include "model/modDrawing.h"
#include "model/xmlNodes.h"
#include "platform/AvailableMemory.h"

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

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// What one node and one attribute of the document tree take, and one entity read from an
// element (the record, its shared block and its place in the collection).
constexpr uint64_t kNodeBytes = 64;
constexpr uint64_t kAttributeBytes = 40;
constexpr uint64_t kEntityBytes = sizeof(clsDrgEntity) + 160;

void RefuseWithoutMemory(std::string_view bytes) {
  const uint64_t need = ReadingNeeds(bytes);
  const uint64_t have = platform::AvailableMemory();
  if (need > have)
    platform::Raise(platform::kOutOfMemory, "Not enough memory to open this drawing: reading it needs about " +
                                                platform::MegabytesText(need) + ", and " +
                                                platform::MegabytesText(have) + " are available");
}

}  // namespace

uint64_t ReadingNeeds(std::string_view bytes) {
  uint64_t elements = 0, attributes = 0, entities = 0;
  static constexpr std::string_view kEntity = "Entity";
  bool inTag = false;
  char quote = 0;
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = bytes[i];
    if (inTag) {
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '=') {
        ++attributes;
      } else if (c == '>') {
        inTag = false;
      }
    } else if (c == '<' && bytes.compare(i, 4, "<!--") == 0) {
      // A comment holds no nodes that count; nor does a character-data section.
      const size_t end = bytes.find("-->", i + 4);
      i = end == std::string_view::npos ? n : end + 2;
    } else if (c == '<' && bytes.compare(i, 9, "<![CDATA[") == 0) {
      const size_t end = bytes.find("]]>", i + 9);
      i = end == std::string_view::npos ? n : end + 2;
    } else if (c == '<' && i + 1 < n && bytes[i + 1] != '/' && bytes[i + 1] != '?' && bytes[i + 1] != '!') {
      ++elements;
      inTag = true;
      if (bytes.compare(i + 1, kEntity.size(), kEntity) == 0 &&
          (i + 1 + kEntity.size() >= n || !IsNameChar(bytes[i + 1 + kEntity.size()])))
        ++entities;
    }
  }
  return elements * kNodeBytes + attributes * kAttributeBytes + entities * kEntityBytes;
}

Drawing Read(std::string& bytes, const DrawingSettings& base) {
  int32_t counter = modDrawing::lngNextDrawnID;
  try {
    RefuseWithoutMemory(bytes);
    std::optional<Drawing> drawing;
    {
      pugi::xml_document doc;
      pugi::xml_parse_result parsed =
          doc.load_buffer_inplace(bytes.data(), bytes.size(), xmlNodes::kParseFlags, pugi::encoding_auto);
      if (!parsed)
        platform::Raise(platform::ErrNo::TypeMismatch, std::string("The file is not well-formed XML (") +
                                                           parsed.description() + " at byte " +
                                                           std::to_string(parsed.offset) + ")");
      drawing.emplace(ReadDocument(doc, base));
    }
    // The tree's pages lie below the entities made from it, where the heap cannot shrink:
    // hand them back now rather than keep them for as long as the drawing is open.
    malloc_trim(0);
    return std::move(*drawing);
  } catch (...) {
    modDrawing::lngNextDrawnID = counter;
    throw;
  }
}

}  // namespace drawingFile
