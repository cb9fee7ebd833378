#include "canvas/presetTextFile.h"

#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/textEscapes.h"
#include "kernel/xmlHelpers.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"

namespace presetTextFile {
namespace {

constexpr int kPathError = 75;
// Far beyond any list of presets a person keeps; a larger file is not read.
constexpr off_t kMaxBytes = 16 << 20;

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
  if (n.type() != pugi::node_pcdata) return false;
  for (const char* c = n.value(); *c; ++c)
    if (!std::strchr(" \t\r\n", *c)) return false;
  return true;
}

// All the text inside an element, as a document object model gives it.
std::string TextOf(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node n = element.first_child(); n; n = n.next_sibling())
    text += IsText(n) ? std::string(n.value()) : TextOf(n);
  return text;
}

class FileCloser {
 public:
  explicit FileCloser(int fd) : fd_(fd) {}
  ~FileCloser() { ::close(fd_); }
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

 private:
  int fd_;
};

// The content of path; false when no file of that name exists. Opened without blocking and
// checked on the open file, so a pipe or device put in its place is never read.
bool ReadBytes(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    platform::Raise(kPathError, "Cannot open the preset file " + path + ": " + std::strerror(errno));
  }
  FileCloser closer(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) Damaged(path + " is not a regular file");
  if (st.st_size > kMaxBytes) Damaged(path + " is too large");
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) platform::Raise(kPathError, "Cannot read the preset file " + path + ": " + std::strerror(errno));
    if (n == 0) break;  // shrunk while being read
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return true;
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
  pugi::xml_node strings = root.first_child();
  if (strings.type() != pugi::node_element) Damaged("holds no list of strings");

  Loaded loaded;
  for (pugi::xml_node child = strings.first_child(); child; child = child.next_sibling()) {
    if (IsBlankText(child)) continue;  // only ever the list's sole content
    if (child.type() != pugi::node_element) Damaged("holds something other than strings in its list");
    std::string text = TextOf(child);
    if (!text.empty()) loaded.items.push_back(modMisc::EncodeLineBreaks(modMisc::UnescapeNewlines(text)));
  }
  return loaded;
}

Loaded Read(const std::string& path) {
  std::string bytes;
  if (!ReadBytes(path, bytes)) return {};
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
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } out;
  doc.save(out, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.text;
}

void Write(const std::string& path, const std::vector<std::string>& items) {
  if (path.empty()) platform::Raise(kPathError, "No preset file named");
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    platform::Raise(kPathError, "The preset file " + path + " is not a regular file");
  const std::string text = Compose(items);
  QSaveFile file(QString::fromStdString(path));
  auto fail = [&](const char* what) {
    const std::string reason = file.errorString().toStdString();
    file.cancelWriting();
    platform::Raise(kPathError, std::string(what) + " the preset file " + path + ": " + reason);
  };
  // Unbuffered, so that a short write shows at once rather than vanishing in a late flush.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail("Cannot create");
  if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
    fail("Cannot write");
  if (!file.commit()) fail("Cannot save");
}

}  // namespace presetTextFile
