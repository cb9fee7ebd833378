#pragma once
// The preset-text file: the strings of the text dialogs' preset lists, kept only where a
// caller names a file. An XML document without a declaration whose first node is its root:
//   <PresetText Version="1.0"><Strings><String1>...</String1>...</Strings></PresetText>
// each string with its line breaks written as backslash n. Items go in and out in the
// lists' own form, a line break shown as ">>".
#include <string>
#include <vector>

namespace presetTextFile {

struct Loaded {
  std::vector<std::string> items;  // in the lists' form
  // False when the file is not a preset file: it must not be replaced by the list.
  bool writable = true;
};

// Reads the presets of path. A missing file gives an empty list and no message. A file whose
// root element is not "PresetText" shows "Incompatible File Type" ("Error Loading Presets")
// and gives an empty list that is not to be written back. A file that is not a regular file
// of a sensible size, not well-formed XML, does not begin with its root element, has no
// string list or holds anything but elements in that list raises a described error: then
// nothing is loaded.
Loaded Read(const std::string& path);

// Replaces path by a preset file of items. The document goes to a temporary file in the same
// folder which is then renamed over path, so a failed write raises a described error and
// leaves the old file whole.
void Write(const std::string& path, const std::vector<std::string>& items);

// The document Write puts on disk.
std::string Compose(const std::vector<std::string>& items);
// The presets of a document's text, as Read takes them (bytes: the file's content).
Loaded Parse(const std::string& bytes);

}  // namespace presetTextFile
