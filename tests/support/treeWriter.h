#pragma once
// The drawing file built as a document tree and then serialised, as it was written before it
// was streamed: the reference the text writer is held to, byte for byte.
#include <new>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "model/drawingFile.h"

namespace testsupport {

// An XML output (as entityElement::Write takes) that builds a pugixml tree.
class TreeOut {
 public:
  TreeOut() : at_(doc_) {}
  void Open(std::string_view name) { at_ = Made(at_.append_child(std::string(name).c_str())); }
  void Attribute(std::string_view name, std::string_view value) {
    pugi::xml_attribute a = at_.append_attribute(std::string(name).c_str());
    if (!a || !a.set_value(std::string(value).c_str())) throw std::bad_alloc();
  }
  void PlainAttribute(std::string_view name, std::string_view value) { Attribute(name, value); }
  void Text(std::string_view text) {
    if (!at_.text().set(std::string(text).c_str())) throw std::bad_alloc();
  }
  void Close(std::string_view) { at_ = at_.parent(); }

  // The document as the program serialised it: UTF-8, no declaration, no whitespace.
  std::string Serialised() const {
    struct Collect : pugi::xml_writer {
      std::string text;
      void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } out;
    doc_.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.text;
  }
  pugi::xml_document& Doc() { return doc_; }

 private:
  static pugi::xml_node Made(pugi::xml_node n) {
    if (!n) throw std::bad_alloc();
    return n;
  }
  pugi::xml_document doc_;
  pugi::xml_node at_;
};

// The file of a drawing, the tree way.
inline std::string TreeWritten(const DrawingSettings& settings, const EntityCollection& entities) {
  TreeOut out;
  drawingFile::WriteTo(settings, entities, out);
  return out.Serialised();
}

}  // namespace testsupport
