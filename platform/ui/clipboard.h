#pragma once
// The system clipboard with registered formats. A format name maps to a private MIME type
// (names compare without case, as registered formats do); a format's value is a block of
// bytes. What one write puts there is gathered in a Content and set at once, as one
// mime-data object, so that a failed write leaves the clipboard as it was.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytePieces.h"

namespace clipboard {

using Block = std::vector<uint8_t>;

// The MIME type that carries a registered format name.
std::string MimeType(const std::string& formatName);
// The MIME types of an enhanced metafile.
inline constexpr const char* kEmfMimeType = "image/x-emf";
inline constexpr const char* kEmfMimeTypeAlias = "image/emf";

class Content {
 public:
  // Replaces an earlier value of the same format.
  void SetFormat(const std::string& formatName, Block block);
  void SetMetafile(Block emf);
  // A metafile in pieces, joined only when a reader asks for it.
  void SetMetafile(std::vector<Block> pieces) { metafile_ = std::move(pieces); }
  // Line breaks as the program's texts hold them; other programs are given this desktop's.
  void SetText(const std::string& utf8) { text_ = utf8; }
  const std::map<std::string, Block>& Formats() const { return formats_; }
  std::map<std::string, Block>& Formats() { return formats_; }
  // The metafile's pieces (none when it holds no metafile).
  const std::optional<std::vector<Block>>& MetafilePieces() const { return metafile_; }
  std::optional<std::vector<Block>>& MetafilePieces() { return metafile_; }
  const std::optional<std::string>& Text() const { return text_; }

 private:
  std::map<std::string, Block> formats_;  // by MIME type
  std::optional<std::vector<Block>> metafile_;
  std::optional<std::string> text_;
};

// Replaces what the clipboard holds with the content, at once. The blocks are kept as
// they are (move a large content in).
void Set(Content content);
// Empties the clipboard.
void Clear();
// The block of a format, or nothing when the clipboard holds none.
std::optional<Block> Get(const std::string& formatName);
// The block of a format where it lies (this program's own content is not copied; another
// program's is read into `foreign`), or nullptr when the clipboard holds none. Valid until
// the clipboard is next written.
const Block* Find(const std::string& formatName, Block& foreign);
// The enhanced metafile on the clipboard, or nothing.
std::optional<Block> Metafile();
// The clipboard's plain text (UTF-8), empty when it holds none, its line breaks as the
// program's texts hold them (CR LF).
std::string Text();

}  // namespace clipboard
