/*
 * Turns a list of preset strings into an XML document and back. Read fetches the bytes and gives
 * them to Parse, which checks the document's shape as it takes the strings; Write gives Compose's
 * text to an atomic file write. Line breaks are converted in opposite orders on the two ways, so
 * that a composed document can be parsed again. No state is kept between calls; a caller must look
 * at Loaded::writable before writing a list back.
 */
#include "canvas/presetTextFile.h"

#include <cstring>
#include <pugixml.hpp>

#include "kernel/textEscapes.h"
#include "kernel/xmlHelpers.h"
#include "model/safeFile.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"

namespace presetTextFile {
namespace {

// Far beyond any list of presets a person keeps; a larger file is not read.
constexpr size_t kMaxBytes = 16 << 20;

// Declarations, comments and the like are kept as nodes so that a file beginning with one
// is refused; whitespace is kept only as the sole content of an element (a preset of blanks).
constexpr unsigned kParseFlags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single |
                                 pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi |
                                 pugi::parse_doctype;

[[noreturn]] void Damaged(const std::string& why) {
  platform::Raise(platform::ErrNo::TypeMismatch, "The preset file " + why);
}

bool IsText(pugi::xml_node n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

bool IsBlankText(pugi::xml_node n) {
  // Blanks in a CDATA section do not count, so in the list they are refused, not skipped.
  if (n.type() != pugi::node_pcdata) return false;
  for (const char* c = n.value(); *c; ++c)
    if (!std::strchr(" \t\r\n", *c)) return false;
  return true;
}

// All the text inside an element, as a document object model gives it.
std::string TextOf(pugi::xml_node element) {
  // Text in nested elements is joined in document order; a comment has no children, so it adds an
  // empty string.
  std::string text;
  for (pugi::xml_node n = element.first_child(); n; n = n.next_sibling())
    text += IsText(n) ? std::string(n.value()) : TextOf(n);
  return text;
}

pugi::xml_node Made(pugi::xml_node node) {
  if (!node) platform::Raise(platform::ErrNo::InvalidProcedureCall, "The preset list could not be built");
  return node;
}

}  // namespace

Loaded Parse(const std::string& bytes) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), kParseFlags, pugi::encoding_auto);
  if (!parsed)
    Damaged(std::string("is not well-formed XML (") + parsed.description() + " at byte " +
            std::to_string(parsed.offset) + ")");
  pugi::xml_node root = doc.first_child();
  if (root.type() != pugi::node_element) Damaged("does not begin with its root element");
  for (pugi::xml_node after = root.next_sibling(); after; after = after.next_sibling())
    if (after.type() == pugi::node_element || IsText(after)) Damaged("holds more than one root element");
  if (std::strcmp(root.name(), "PresetText") != 0) {
    dialogs::MsgBox("Incompatible File Type", dialogs::OkOnly | dialogs::Critical, "Error Loading Presets");
    return {{}, false};
  }
  // The list is taken by position, not by name, and any further children of the root are ignored.
  pugi::xml_node strings = root.first_child();
  if (strings.type() != pugi::node_element) Damaged("holds no list of strings");

  Loaded loaded;
  for (pugi::xml_node child = strings.first_child(); child; child = child.next_sibling()) {
    if (IsBlankText(child)) continue;  // only ever the list's sole content
    if (child.type() != pugi::node_element) Damaged("holds something other than strings in its list");
    std::string text = TextOf(child);
    // A stored backslash n becomes a real line break, then the list's sign: a\nb gives a>>b. Empty
    // strings are dropped, and the elements' names are not looked at, so document order decides.
    if (!text.empty()) loaded.items.push_back(modMisc::EncodeLineBreaks(modMisc::UnescapeNewlines(text)));
  }
  return loaded;
}

Loaded Read(const std::string& path) {
  std::string bytes;
  try {
    bytes = safeFile::ReadRegularFile(path, kMaxBytes);  // never blocks on a pipe or device
  } catch (const platform::Error& e) {
    // The empty result is still writable, so the list can create the file later; other errors go
    // on to the caller.
    if (e.Number() == platform::ErrNo::FileNotFound) return {};
    throw;
  }
  return Parse(bytes);
}

std::string Compose(const std::vector<std::string>& items) {
  pugi::xml_document doc;
  pugi::xml_node root = Made(modMisc::CreateElement(doc, doc, "PresetText", ""));
  if (!modMisc::CreateAttrib(doc, root, "Version", "1.0"))
    platform::Raise(platform::ErrNo::InvalidProcedureCall, "The preset list could not be built");
  pugi::xml_node strings = Made(modMisc::CreateElement(doc, root, "Strings", ""));
  for (size_t i = 0; i < items.size(); ++i)
    Made(modMisc::CreateElement(doc, strings, "String" + std::to_string(i + 1),
                                modMisc::EscapeNewlines(modMisc::DecodeLineBreaks(items[i]))));
  struct Collect : pugi::xml_writer {
    std::string text;
    // pugixml may call this several times for one document, so each piece is appended.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } out;
  // A declaration would become the first node and make Parse refuse the document.
  doc.save(out, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.text;
}

void Write(const std::string& path, const std::vector<std::string>& items) {
  // Composed in full before the file is touched, so a failure here leaves path as it was.
  const std::string text = Compose(items);
  safeFile::WriteAtomically(path, [&](safeFile::Sink& sink) { sink.Write(text.data(), text.size()); });
}

}  // namespace presetTextFile
