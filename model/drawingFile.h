#pragma once
// The drawing file (.klv): XML with the root Kelvaro, a Drawing element of settings and an
// Entities element of Entity elements.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "model/clsDrgEntity.h"
#include "model/drawingSettings.h"
#include "model/entityElement.h"
#include "model/safeFile.h"
#include "platform/Error.h"

namespace drawingFile {

// Largest drawing file read.
constexpr size_t kMaxFileBytes = size_t{1} << 30;

// A well-formed XML file whose root is not Kelvaro.
class IncompatibleFile : public platform::Error {
 public:
  IncompatibleFile();
};

// What a drawing file holds.
struct Drawing {
  DrawingSettings settings;
  EntityCollection entities;  // keyed "E" + id, in file order, ids taken in that order
};

// The root with its version and the Drawing element of settings, through any XML output (as
// entityElement::Write takes). Elements of empty text are written empty.
template <class Out>
void WriteSettings(const DrawingSettings& settings, Out& out) {
  out.Open("Kelvaro");
  out.Attribute("Version", "1.0");
  out.Open("Drawing");
  drawingSettings::ForEachElement(settings, [&](const char* name, const std::string& text) {
    out.Open(name);
    if (!text.empty()) out.Text(text);
    out.Close(name);
  });
  out.Close("Drawing");
}

// The whole file through any XML output: the settings, then the entities in order.
template <class Out>
void WriteTo(const DrawingSettings& settings, const EntityCollection& entities, Out& out) {
  WriteSettings(settings, out);
  out.Open("Entities");
  for (const EntityRef& e : entities) entityElement::Write(*e, out);
  out.Close("Entities");
  out.Close("Kelvaro");
}

// Writes the file into sink as WriteTo does with the text writer: UTF-8, no declaration, no
// whitespace. A large drawing's entities are written as text in runs on several threads, a
// few runs ahead of the one written, and the runs go to the sink in order; the first error
// in file order is raised.
void Write(const DrawingSettings& settings, const EntityCollection& entities, safeFile::Sink& sink);

// Given more than 0, the entities are written in runs of that many (on threads however few
// they are), for tests; 0 goes back to the rule.
void ForceRunSize(size_t entities);

// About how many bytes reading a file's bytes takes beyond the bytes themselves: its
// elements and attributes as a document tree, and an entity for each Entity element. One
// linear scan, without parsing.
uint64_t ReadingNeeds(std::string_view bytes);

// Reads a drawing file's bytes (parsed in place, so they are changed) over `base` (the settings a missing element keeps). New
// entities take ids from the counter in file order. Raises IncompatibleFile for another
// root, and a described error for anything else that does not fit; the counter is then
// put back and nothing is returned. A file whose reading would need more memory than the
// process has available is refused (error 7) before it is parsed.
Drawing Read(std::string& bytes, const DrawingSettings& base);

// A large file is parsed in pieces on several threads, one piece per thread reading its
// entities; given 0 or more, files are parsed in that many pieces (0 or 1: whole), for tests
// and comparisons; -1 goes back to the rule.
void ForcePieces(int pieces);

// Starts reading the drawing file at path on a thread of its own: its bytes, its XML and
// its entities, so that ReadFile of the same path takes them instead of reading then (the
// program reads the drawing named on its command line while its window is being made).
// Called from the main thread only.
void ReadAhead(const std::string& path);

// Reads the drawing file at path (a regular file of at most kMaxFileBytes) over base, as
// Read does: the same entities, ids, settings and errors. What was read ahead is waited for
// and taken when it is of this path; otherwise dropped. Called from the main thread only.
Drawing ReadFile(const std::string& path, const DrawingSettings& base);

// Waits for a read ahead that was not taken and drops it, so that a later ReadFile of the
// same path reads the file as it then is. Called from the main thread only.
void DropReadAhead();

}  // namespace drawingFile
