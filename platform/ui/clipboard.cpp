#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cctype>

namespace clipboard {

namespace {

QClipboard* Board() { return QGuiApplication::clipboard(); }

QByteArray Bytes(const Block& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())); }

Block FromBytes(const QByteArray& a) { return Block(a.begin(), a.end()); }

}  // namespace

std::string MimeType(const std::string& formatName) {
  // Letters, digits and a few marks pass (lower case); anything else as %XX.
  std::string out = "application/x-kelvaro-format.";
  static const char hex[] = "0123456789ABCDEF";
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

void Content::SetFormat(const std::string& formatName, Block block) { formats_[MimeType(formatName)] = std::move(block); }

void Set(const Content& content) {
  auto* data = new QMimeData();
  for (const auto& [mime, block] : content.Formats()) data->setData(QString::fromStdString(mime), Bytes(block));
  if (content.Metafile()) {
    const QByteArray emf = Bytes(*content.Metafile());  // shared by both names
    data->setData(kEmfMimeType, emf);
    data->setData(kEmfMimeTypeAlias, emf);
  }
  if (content.Text()) data->setText(QString::fromStdString(*content.Text()));
  Board()->setMimeData(data);
}

void Clear() { Board()->clear(); }

std::optional<Block> Get(const std::string& formatName) {
  const QMimeData* data = Board()->mimeData();
  const QString mime = QString::fromStdString(MimeType(formatName));
  if (data == nullptr || !data->hasFormat(mime)) return std::nullopt;
  return FromBytes(data->data(mime));
}

std::optional<Block> Metafile() {
  const QMimeData* data = Board()->mimeData();
  if (data == nullptr) return std::nullopt;
  for (const char* mime : {kEmfMimeType, kEmfMimeTypeAlias})
    if (data->hasFormat(mime)) return FromBytes(data->data(mime));
  return std::nullopt;
}

std::string Text() { return Board()->text().toStdString(); }

}  // namespace clipboard
