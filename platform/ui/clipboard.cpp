/*
 * Puts content on the system clipboard and reads it back through Qt, with a short way for content
 * this program wrote itself. Set wraps a Content in one mime-data object that Qt then owns, and
 * retrieveData turns its blocks into Qt bytes on request. Find and Metafile first test whether the
 * clipboard still holds such an object and use its blocks directly; otherwise they fetch bytes by
 * MIME type. Writing and reading both pass format names through MimeType, so a name leads to the
 * same key on either side.
 */
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cctype>

#include "platform/lineBreaks.h"

namespace clipboard {

namespace {

QClipboard* Board() { return QGuiApplication::clipboard(); }

QByteArray Bytes(const Block& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())); }

Block FromBytes(const QByteArray& a) { return Block(a.begin(), a.end()); }

QByteArray JoinBytes(const bytepieces::Pieces& pieces) {
  QByteArray out;
  // Reserving the summed size first keeps the appends from reallocating while a large metafile is
  // joined.
  out.reserve(qsizetype(bytepieces::Size(pieces)));
  for (const Block& piece : pieces) out.append(reinterpret_cast<const char*>(piece.data()), qsizetype(piece.size()));
  return out;
}

bool IsMetafileType(const QString& mime) {
  return mime == QLatin1String(kEmfMimeType) || mime == QLatin1String(kEmfMimeTypeAlias);
}

// Blocks of a format this large go to the next writer when the content is let go of.
constexpr std::size_t kGivenBackFrom = std::size_t(64) << 10;

// What one write puts on the clipboard. The blocks stay as they are and become Qt's bytes
// only when a reader asks for them (another program, mostly): a copy of a large selection
// is not copied once more for nothing. Readers in this program take the blocks.
class ContentData : public QMimeData {
 public:
  // Text is converted here rather than on request, since setText lets QMimeData list and serve it;
  // the overrides below fall back to the base class for it.
  explicit ContentData(Content content) : content_(std::move(content)) {
    if (content_.Text()) setText(QString::fromStdString(lineBreaks::ToDesktop(*content_.Text())));
  }
  // The metafile's memory serves the next one.
  ~ContentData() override {
    // Metafile pieces are handed on whatever their size; only the format blocks have to reach
    // 65536 bytes of capacity.
    bytepieces::Pieces pieces;
    if (content_.MetafilePieces()) pieces = std::move(*content_.MetafilePieces());
    for (auto& [mime, block] : content_.Formats())
      if (block.capacity() >= kGivenBackFrom) pieces.push_back(std::move(block));
    bytepieces::GiveBack(std::move(pieces));
  }
  const Content& content() const { return content_; }

  QStringList formats() const override {
    QStringList out = QMimeData::formats();
    for (const auto& [mime, block] : content_.Formats()) out << QString::fromStdString(mime);
    if (content_.MetafilePieces()) out << kEmfMimeType << kEmfMimeTypeAlias;
    return out;
  }
  bool hasFormat(const QString& mime) const override {
    // Both metafile names stand for the same pieces, which are kept apart from the format map, so
    // Find would not see them.
    if (IsMetafileType(mime)) return content_.MetafilePieces().has_value();
    return Find(mime) != nullptr || QMimeData::hasFormat(mime);
  }

 protected:
  QVariant retrieveData(const QString& mime, QMetaType type) const override {
    if (IsMetafileType(mime) && content_.MetafilePieces()) return JoinBytes(*content_.MetafilePieces());
    if (const Block* block = Find(mime)) return Bytes(*block);
    return QMimeData::retrieveData(mime, type);
  }

 private:
  const Block* Find(const QString& mime) const {
    const auto found = content_.Formats().find(mime.toStdString());
    return found == content_.Formats().end() ? nullptr : &found->second;
  }

  Content content_;
};

}  // namespace

// The name "My Fmt" ends as "my%20fmt": letters are lowered and the space, 0x20, gives the digits
// 2 and 0. A "%" is itself escaped to "%25", so a name cannot imitate another's escape.
std::string MimeType(const std::string& formatName) {
  // Letters, digits and a few marks pass (lower case); anything else as %XX.
  std::string out = "application/x-kelvaro-format.";
  static const char hex[] = "0123456789ABCDEF";
  // The byte has to be unsigned: a negative char would be out of range for isalnum and would index
  // before the start of hex.
  for (unsigned char c : formatName) {
    if (std::isalnum(c) != 0 || c == '!' || c == '-' || c == '_' || c == '.') {
      out += char(std::tolower(c));
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A fresh list drops earlier pieces, and push_back moves the block in where an initializer list
// would copy it.
void Content::SetMetafile(Block emf) {
  metafile_.emplace();
  metafile_->push_back(std::move(emf));
}

void Content::SetFormat(const std::string& formatName, Block block) { formats_[MimeType(formatName)] = std::move(block); }

void Set(Content content) { Board()->setMimeData(new ContentData(std::move(content))); }

void Clear() { Board()->clear(); }

const Block* Find(const std::string& formatName, Block& foreign) {
  const QMimeData* data = Board()->mimeData();
  const std::string mime = MimeType(formatName);
  // Own content is answered here for good: a format it lacks gives nullptr, and foreign stays
  // untouched.
  if (const auto* own = dynamic_cast<const ContentData*>(data)) {
    const auto found = own->content().Formats().find(mime);
    return found == own->content().Formats().end() ? nullptr : &found->second;
  }
  const QString qmime = QString::fromStdString(mime);
  if (data == nullptr || !data->hasFormat(qmime)) return nullptr;
  foreign = FromBytes(data->data(qmime));
  return &foreign;
}

std::optional<Block> Get(const std::string& formatName) {
  Block foreign;
  const Block* found = Find(formatName, foreign);
  if (found == nullptr) return std::nullopt;
  // The local block can be moved out, but a block found in own content still belongs to the
  // clipboard and is copied.
  if (found == &foreign) return foreign;
  return *found;
}

std::optional<Block> Metafile() {
  const QMimeData* data = Board()->mimeData();
  if (const auto* own = dynamic_cast<const ContentData*>(data)) {
    if (!own->content().MetafilePieces()) return std::nullopt;
    return bytepieces::Joined(*own->content().MetafilePieces());
  }
  if (data == nullptr) return std::nullopt;
  for (const char* mime : {kEmfMimeType, kEmfMimeTypeAlias})
    if (data->hasFormat(mime)) return FromBytes(data->data(mime));
  return std::nullopt;
}

std::string Text() { return lineBreaks::ToProgram(Board()->text().toStdString()); }

}  // namespace clipboard
