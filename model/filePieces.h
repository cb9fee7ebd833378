#pragma once
// A large drawing file parsed in pieces on several threads: the content of its Entities element
// cut at Entity start tags, each piece parsed on a thread of its own, and the rest of the file
// (the settings, and the Entities element left empty) parsed apart.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "model/fileEntities.h"

namespace drawingFile {

// Where bytes may be cut into at most `pieces` pieces: the start of the Entities element's
// content, the Entity start tags between, and its end tag. Empty where the file does not
// begin with its root element or holds no plain <Entities> start tag followed by an end tag,
// or where fewer than two pieces come of it.
std::vector<size_t> FindCuts(std::string_view bytes, size_t pieces);

// A file parsed in pieces: the rest of the file (doc, parsed in place in rest), the pieces'
// documents in file order, the entities made from them, and, once they parse, the element they
// belong in with their nodes.
struct PiecedFile {
  std::string rest;
  pugi::xml_document doc;
  std::vector<std::unique_ptr<pugi::xml_document>> pieces;
  std::unique_ptr<PieceEntities> made;
  ListContent content;
};

// Parses bytes in place at cuts, the pieces on threads (each making room for about roomEach
// bytes in its heap), each piece's entities made on its thread after its parse (see
// PieceEntities). False where the rest or any piece does not parse, or
// where a piece holds what its place in the whole file would not allow: the bytes are then
// changed and the file is to be parsed whole from fresh bytes, for the whole file's error.
bool ParsePieces(char* bytes, size_t size, const std::vector<size_t>& cuts, size_t roomEach, PiecedFile& out);

}  // namespace drawingFile
