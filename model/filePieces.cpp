#include "model/filePieces.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>

#include "model/threadHeap.h"
#include "model/xmlNodes.h"

namespace drawingFile {

namespace {

constexpr std::string_view kRoot = "<Kelvaro";
constexpr std::string_view kOpen = "<Entities>";
constexpr std::string_view kClose = "</Entities>";
constexpr std::string_view kEntity = "<Entity";

bool EndsName(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>'; }

// The first Entity start tag in [from, to), or to.
size_t EntityAt(std::string_view bytes, size_t from, size_t to) {
  while (from < to) {
    const size_t at = bytes.find(kEntity, from);
    if (at == std::string_view::npos || at + kEntity.size() >= to) return to;
    if (EndsName(bytes[at + kEntity.size()])) return at;
    from = at + 1;
  }
  return to;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The parser drops the last byte of text that ends a fragment: a piece is to end with a tag,
// then blanks at most, which read as nothing either way.
bool EndsWithTag(const char* begin, const char* end) {
  while (end > begin && IsBlank(end[-1])) --end;
  return end == begin || end[-1] == '>';
}

// A piece's own nodes that the whole file allows at the top of a fragment only.
bool FitsInElement(const pugi::xml_document& piece) {
  for (pugi::xml_node n : piece.children())
    if (n.type() == pugi::node_declaration || n.type() == pugi::node_doctype) return false;
  return true;
}

}  // namespace

std::vector<size_t> FindCuts(std::string_view bytes, size_t pieces) {
  // Only a file that begins with its root as UTF-8 parses the same in pieces as whole.
  if (pieces < 2 || bytes.compare(0, kRoot.size(), kRoot) != 0 || bytes.size() <= kRoot.size() ||
      !EndsName(bytes[kRoot.size()]))
    return {};
  const size_t open = bytes.find(kOpen);
  const size_t close = bytes.rfind(kClose);
  if (open == std::string_view::npos || close == std::string_view::npos || close < open + kOpen.size()) return {};
  const size_t begin = open + kOpen.size();
  std::vector<size_t> cuts{begin};
  for (size_t k = 1; k < pieces; ++k) {
    const size_t target = begin + (close - begin) / pieces * k;
    const size_t at = EntityAt(bytes, std::max(target, cuts.back() + 1), close);
    if (at < close) cuts.push_back(at);
  }
  cuts.push_back(close);
  if (cuts.size() < 3) return {};
  return cuts;
}

bool ParsePieces(char* bytes, size_t size, const std::vector<size_t>& cuts, size_t roomEach, PiecedFile& out) {
  const size_t n = cuts.size() - 1;
  // The rest: everything before the content and from the end tag on.
  out.rest.assign(bytes, cuts.front());
  out.rest.append(bytes + cuts.back(), size - cuts.back());
  out.pieces.clear();
  out.content = ListContent();
  for (size_t k = 0; k < n; ++k) out.pieces.push_back(std::make_unique<pugi::xml_document>());
  out.made = std::make_unique<PieceEntities>(n);

  std::atomic<bool> parsed{true};
  auto parse = [&](size_t k) {
    // The parser takes a zero byte for the end of its text: the whole file's parse would stop
    // there, a piece's would not.
    if (std::memchr(bytes + cuts[k], 0, cuts[k + 1] - cuts[k]) != nullptr ||
        !EndsWithTag(bytes + cuts[k], bytes + cuts[k + 1])) {
      parsed.store(false);
      return false;
    }
    pugi::xml_document& piece = *out.pieces[k];
    const pugi::xml_parse_result r = piece.load_buffer_inplace(bytes + cuts[k], cuts[k + 1] - cuts[k],
                                                               xmlNodes::kParseFlags | pugi::parse_fragment,
                                                               pugi::encoding_utf8);
    if (r && FitsInElement(piece)) return true;
    parsed.store(false);
    return false;
  };
  auto parseAndMake = [&](size_t k) { out.made->Make(k, parse(k) ? out.pieces[k].get() : nullptr); };
  std::vector<std::thread> helpers;
  for (size_t k = 1; k < n; ++k) {
    try {
      helpers.emplace_back([&, k] {
        const model::ThreadHeapRoom room(roomEach);
        parseAndMake(k);
      });
    } catch (const std::system_error&) {
      // No thread to be had: parsed here, its entities read from the nodes later (making
      // them here would wait for the pieces before it, this thread's among them).
      parse(k);
      out.made->Make(k, nullptr);
    }
  }
  parseAndMake(0);
  const bool restWithoutZero = out.rest.find('\0') == std::string::npos;  // before the parse puts its own
  const pugi::xml_parse_result r =
      out.doc.load_buffer_inplace(out.rest.data(), out.rest.size(), xmlNodes::kParseFlags, pugi::encoding_utf8);
  for (std::thread& t : helpers) t.join();
  if (!r || !parsed.load() || !restWithoutZero) return false;
  // The start tag found must be the root's own Entities element, not text that looks like one.
  const pugi::xml_node root = out.doc.first_child();
  for (pugi::xml_node child : root.children())
    if (child.type() == pugi::node_element &&
        child.offset_debug() == static_cast<ptrdiff_t>(cuts.front() - kOpen.size() + 1)) {
      if (child.first_child()) return false;
      out.content.list = child;
      for (const auto& piece : out.pieces) out.content.pieces.push_back(*piece);
      out.content.made = out.made.get();
      return true;
    }
  return false;
}

}  // namespace drawingFile
