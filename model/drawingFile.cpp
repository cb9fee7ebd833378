#include "model/drawingFile.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "model/fileEntities.h"
#include "model/filePieces.h"
#include "model/modDrawing.h"
#include "model/safeFile.h"
#include "model/threadHeap.h"
#include "model/xmlNodes.h"
#include "model/xmlText.h"
#include "platform/AvailableMemory.h"
#include "platform/runOnThreads.h"

namespace drawingFile {

IncompatibleFile::IncompatibleFile() : platform::Error(platform::ErrNo::ObjectError, "Incompatible File Type") {}

namespace {

// Entities a run takes, and about the bytes an entity's element takes.
constexpr size_t kRunEntities = 1024;
constexpr size_t kEntityTextBytes = 200;
std::atomic<size_t> forcedRun{0};

// The text of the entities [from, to) into text (a buffer of an earlier run, reused).
std::string RunText(EntityCollection::const_iterator from, EntityCollection::const_iterator to, size_t count,
                    std::string text) {
  text.clear();
  text.reserve(count * kEntityTextBytes);
  xmlText::Writer out(text);
  for (; from != to; ++from) entityElement::Write(**from, out);
  return text;
}

}  // namespace

void Write(const DrawingSettings& settings, const EntityCollection& entities, safeFile::Sink& sink) {
  std::string text;
  xmlText::Writer out(text);
  WriteSettings(settings, out);
  out.Open("Entities");
  const auto put = [&](const std::string& bytes) { sink.Write(bytes.data(), bytes.size()); };
  const size_t forced = forcedRun.load();
  const size_t run = forced > 0 ? forced : kRunEntities;
  if (forced == 0 && static_cast<size_t>(entities.Count()) <= run) {
    for (const EntityRef& e : entities) entityElement::Write(*e, out);
  } else {
    // Each run's text is made on a thread of its own; the text so far goes first. The buffers
    // written are handed to later runs, so that the memory taken stays that of the runs ahead.
    auto next = entities.begin();
    const auto end = entities.end();
    const size_t ahead = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8);
    std::vector<std::string> written;
    platform::InOrder<std::string>(
        ahead,
        [&]() -> std::function<std::string()> {
          if (next == end) return {};
          const auto from = next;
          size_t count = 0;
          for (; next != end && count < run; ++next) ++count;
          auto buffer = std::make_shared<std::string>();
          if (!written.empty()) {
            *buffer = std::move(written.back());
            written.pop_back();
          }
          return [from, to = next, count, buffer] { return RunText(from, to, count, std::move(*buffer)); };
        },
        [&](std::string& runText) {
          if (!runText.empty()) {
            out.BeginContent();
            if (!text.empty()) put(text);
            text.clear();
            put(runText);
          }
          written.push_back(std::move(runText));
        });
  }
  out.Close("Entities");
  out.Close("Kelvaro");
  put(text);
}

void ForceRunSize(size_t entities) { forcedRun.store(entities); }

namespace {

// A parsed file: whole, or in pieces (the content of its Entities element parsed apart).
struct ParsedFile {
  pugi::xml_document whole;
  PiecedFile pieced;
  bool inPieces = false;

  const pugi::xml_document& Doc() const { return inPieces ? pieced.doc : whole; }
  const ListContent* Apart() const { return inPieces ? &pieced.content : nullptr; }
};

// The document of a parsed file over base; its entities read now, or taken from early
// (read on another thread, from id 1 on).
Drawing ReadDocument(const ParsedFile& file, const DrawingSettings& base, RootEntities* early = nullptr) {
  pugi::xml_node root = file.Doc().first_child();
  if (!root) platform::Raise(platform::ErrNo::TypeMismatch, "The file holds no XML element");
  if (root.type() != pugi::node_element)
    platform::Raise(platform::ErrNo::TypeMismatch, "The file does not begin with its root element");
  if (std::strcmp(root.name(), "Kelvaro") != 0) throw IncompatibleFile();

  const int32_t firstId = modDrawing::lngNextDrawnID;
  RootEntities now;
  if (early == nullptr || !Renumber(*early, firstId)) {
    now = ReadRootEntities(root, firstId, file.Apart());
    early = &now;
  }
  Drawing drawing{base, {}};
  // Settings and entities fail in file order: the first node that does not fit is reported.
  for (pugi::xml_node child : root.children()) {
    if (child == early->failedAt) std::rethrow_exception(early->failure);
    if (!xmlNodes::IsElement(child, "Kelvaro")) continue;
    if (std::strcmp(child.name(), "Drawing") == 0) drawingSettings::Read(child, drawing.settings);
  }
  // Whatever follows the root element must be as harmless as whitespace.
  for (pugi::xml_node after = root.next_sibling(); after; after = after.next_sibling())
    if (after.type() == pugi::node_element)
      platform::Raise(platform::ErrNo::TypeMismatch, "The file holds a second root element");
  drawing.entities = std::move(early->entities);
  modDrawing::lngNextDrawnID = firstId + static_cast<int32_t>(drawing.entities.Count());
  return drawing;
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// What one node and one attribute of the document tree take.
constexpr uint64_t kNodeBytes = 64;
constexpr uint64_t kAttributeBytes = 40;

// The elements, attributes and Entity elements of a file's bytes.
struct NodeCounts {
  uint64_t elements = 0, attributes = 0, entities = 0;
  uint64_t Tree() const { return elements * kNodeBytes + attributes * kAttributeBytes; }
  uint64_t Needs() const { return Tree() + entities * kEntityBytes; }
};

// Where a scan of bytes stopped: at `at` (at or past the end of its run; a comment or tag may
// carry it beyond), inside a tag or not, within quotes or not.
struct ScanEnd {
  size_t at = 0;
  bool inTag = false;
  char quote = 0;
  bool Plain(size_t pos) const { return at == pos && !inTag && quote == 0; }
};

// Adds the nodes that begin in [from, to) of bytes to counts, scanning from `from` in the state
// given (by default outside any tag).
ScanEnd ScanNodes(std::string_view bytes, size_t from, size_t to, NodeCounts& counts, ScanEnd state = {}) {
  uint64_t &elements = counts.elements, &attributes = counts.attributes, &entities = counts.entities;
  static constexpr std::string_view kEntity = "Entity";
  bool inTag = state.inTag;
  char quote = state.quote;
  const size_t n = bytes.size();
  size_t i = from;
  for (; i < to; ++i) {
    const char c = bytes[i];
    if (inTag) {
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '=') {
        ++attributes;
      } else if (c == '>') {
        inTag = false;
      }
    } else if (c == '<' && bytes.compare(i, 4, "<!--") == 0) {
      // A comment holds no nodes that count; nor does a character-data section.
      const size_t end = bytes.find("-->", i + 4);
      i = end == std::string_view::npos ? n : end + 2;
    } else if (c == '<' && bytes.compare(i, 9, "<![CDATA[") == 0) {
      const size_t end = bytes.find("]]>", i + 9);
      i = end == std::string_view::npos ? n : end + 2;
    } else if (c == '<' && i + 1 < n && bytes[i + 1] != '/' && bytes[i + 1] != '?' && bytes[i + 1] != '!') {
      ++elements;
      inTag = true;
      if (bytes.compare(i + 1, kEntity.size(), kEntity) == 0 &&
          (i + 1 + kEntity.size() >= n || !IsNameChar(bytes[i + 1 + kEntity.size()])))
        ++entities;
    }
  }
  return {i, inTag, quote};
}

// The scan of a large file is shared by threads, each counting a run that begins at a '<' as
// though outside any tag. A run's count holds where the run before it ended just there outside
// any tag, as the one scan would have; from the first run that does not, the rest is scanned
// again from where the scan before it stopped.
NodeCounts CountNodes(std::string_view bytes) {
  constexpr size_t kRunBytes = size_t(4) << 20;
  constexpr unsigned kMostRuns = 8;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t runs = std::min<size_t>({cores, kMostRuns, bytes.size() / kRunBytes});
  NodeCounts counts;
  if (runs < 2) {
    ScanNodes(bytes, 0, bytes.size(), counts);
    return counts;
  }
  std::vector<size_t> starts{0};
  for (size_t k = 1; k < runs; ++k) {
    const size_t at = bytes.find('<', std::max(bytes.size() / runs * k, starts.back() + 1));
    if (at == std::string_view::npos) break;
    starts.push_back(at);
  }
  starts.push_back(bytes.size());
  const size_t n = starts.size() - 1;
  std::vector<NodeCounts> each(n);
  std::vector<ScanEnd> ends(n);
  auto scan = [&](size_t k) { ends[k] = ScanNodes(bytes, starts[k], starts[k + 1], each[k]); };
  platform::RunOnThreads(static_cast<int>(n), [&](int k) { scan(static_cast<size_t>(k)); });
  for (size_t k = 0; k < n; ++k) {
    counts.elements += each[k].elements;
    counts.attributes += each[k].attributes;
    counts.entities += each[k].entities;
    if (k + 1 < n && !ends[k].Plain(starts[k + 1])) {
      // The next run did not begin where the scan would have: go on from where it stopped.
      ScanNodes(bytes, ends[k].at, bytes.size(), counts, ends[k]);
      return counts;
    }
  }
  return counts;
}

// What reading bytes holds; raises where the memory available is less than it needs.
NodeCounts RefuseWithoutMemory(std::string_view bytes) {
  const NodeCounts counts = CountNodes(bytes);
  const uint64_t need = counts.Needs();
  const uint64_t have = platform::AvailableMemory();
  if (need > have)
    platform::Raise(platform::kOutOfMemory, "Not enough memory to open this drawing: reading it needs about " +
                                                platform::MegabytesText(need) + ", and " +
                                                platform::MegabytesText(have) + " are available");
  return counts;
}

}  // namespace

uint64_t ReadingNeeds(std::string_view bytes) { return CountNodes(bytes).Needs(); }

namespace {

std::atomic<int> forcedPieces{-1};

// The pieces a file of this many entities is parsed in: one per thread that reads its entities.
size_t PiecesFor(uint64_t entities) {
  const int forced = forcedPieces.load();
  return forced >= 0 ? size_t(forced) : ReadingThreads(size_t(entities));
}

// A thread's share of the tree where `parsing` threads make it, and of the entities where
// `making` threads make them.
uint64_t ShareOf(const NodeCounts& counts, uint64_t parsing, uint64_t making) {
  return counts.Tree() / parsing + counts.entities / making * kEntityHeapBytes;
}

// Makes room in the thread's heap for what it is to make.
void MakeRoom(std::optional<model::ThreadHeapRoom>* room, uint64_t bytes) {
  if (room != nullptr) room->emplace(size_t(std::min<uint64_t>(bytes, model::kMostReserved)));
}

// Parses a file's bytes whole, in place, into doc.
void ParseWhole(char* bytes, size_t size, pugi::xml_document& doc) {
  pugi::xml_parse_result parsed = doc.load_buffer_inplace(bytes, size, xmlNodes::kParseFlags, pugi::encoding_auto);
  if (!parsed)
    platform::Raise(platform::ErrNo::TypeMismatch, std::string("The file is not well-formed XML (") +
                                                       parsed.description() + " at byte " +
                                                       std::to_string(parsed.offset) + ")");
}

// Parses a file's bytes in place into doc, once the memory check lets it.
void Parse(char* bytes, size_t size, pugi::xml_document& doc) {
  RefuseWithoutMemory(std::string_view(bytes, size));
  ParseWhole(bytes, size, doc);
}

// Parses the bytes of the file at path as Parse does; a large file in pieces on threads. Where
// the pieces do not parse as the whole file would, the file's bytes are read again and parsed
// whole, so that a file is refused with the same error either way. Given room, that is first
// made in the thread's heap for its share of the tree and of the entities.
void ParseFile(const std::string& path, safeFile::FileBytes& bytes, ParsedFile& file,
               std::optional<model::ThreadHeapRoom>* room = nullptr) {
  const NodeCounts counts = RefuseWithoutMemory(std::string_view(bytes.data(), bytes.size()));
  const std::vector<size_t> cuts = FindCuts(std::string_view(bytes.data(), bytes.size()), PiecesFor(counts.entities));
  if (!cuts.empty()) {
    // Each piece's thread makes its piece's tree and entities.
    const uint64_t pieces = cuts.size() - 1;
    const uint64_t share = ShareOf(counts, pieces, pieces);
    MakeRoom(room, share);
    if (ParsePieces(bytes.data(), bytes.size(), cuts, size_t(share), file.pieced)) {
      file.inPieces = true;
      return;
    }
    file.pieced.made.reset();
    file.pieced.pieces.clear();
    file.pieced.doc.reset();
    std::string().swap(file.pieced.rest);
    bytes = safeFile::FileBytes();
    bytes = safeFile::ReadRegularFileBytes(path, kMaxFileBytes);
    const NodeCounts again = RefuseWithoutMemory(std::string_view(bytes.data(), bytes.size()));
    MakeRoom(room, ShareOf(again, 1, ReadingThreads(size_t(again.entities))));
  } else {
    MakeRoom(room, ShareOf(counts, 1, ReadingThreads(size_t(counts.entities))));
  }
  ParseWhole(bytes.data(), bytes.size(), file.whole);
}

// Runs body; on failure the document's id counter is put back before the error goes on.
template <class Body>
Drawing KeepingCounter(Body&& body) {
  const int32_t counter = modDrawing::lngNextDrawnID;
  try {
    return body();
  } catch (...) {
    modDrawing::lngNextDrawnID = counter;
    throw;
  }
}

// A file read ahead: everything that needs nothing of the document, or the failure that
// stopped it before its entities.
struct Ahead {
  std::string path;
  safeFile::FileBytes bytes;
  ParsedFile file;
  RootEntities early;
  std::exception_ptr failure;
};

std::unique_ptr<Ahead> ReadAheadNow(const std::string& path) {
  auto ahead = std::make_unique<Ahead>();
  ahead->path = path;
  try {
    // Room made in this thread's heap, kept while the tree and its share of the entities are made.
    std::optional<model::ThreadHeapRoom> room;
    ahead->bytes = safeFile::ReadRegularFileBytes(path, kMaxFileBytes);
    ParseFile(path, ahead->bytes, ahead->file, &room);
    const pugi::xml_node root = ahead->file.Doc().first_child();
    if (root.type() == pugi::node_element && std::strcmp(root.name(), "Kelvaro") == 0)
      ahead->early = ReadRootEntities(root, 1, ahead->file.Apart());
  } catch (...) {
    ahead->failure = std::current_exception();
  }
  return ahead;
}

std::future<std::unique_ptr<Ahead>>& Pending() {
  static std::future<std::unique_ptr<Ahead>> pending;
  return pending;
}

// The file's tree was made on the reading thread, in memory that thread's allocator keeps:
// given back, so that it does not stay on top of what the drawing takes next. That is done on
// a thread of its own while the drawing is drawn; DropReadAhead and the next ReadFile wait
// for it.
void GiveBack(std::unique_ptr<Ahead> ahead) {
  try {
    Pending() = std::async(std::launch::async, [done = std::move(ahead)]() mutable {
      done.reset();
      ::malloc_trim(0);
      return std::unique_ptr<Ahead>();
    });
  } catch (const std::system_error&) {
    // No thread to be had: given back here, with the task that held it.
    ::malloc_trim(0);
  }
}

// Reads a file over base; parse parses its bytes into the file given.
template <class ParseInto>
Drawing ReadParsed(const DrawingSettings& base, ParseInto&& parse) {
  return KeepingCounter([&] {
    std::optional<Drawing> drawing;
    {
      ParsedFile file;
      parse(file);
      drawing.emplace(ReadDocument(file, base));
    }
    // The tree's pages lie below the entities made from it, where the heap cannot shrink:
    // hand them back now rather than keep them for as long as the drawing is open.
    malloc_trim(0);
    return std::move(*drawing);
  });
}

}  // namespace

Drawing Read(std::string& bytes, const DrawingSettings& base) {
  return ReadParsed(base, [&](ParsedFile& file) { Parse(bytes.data(), bytes.size(), file.whole); });
}

void ForcePieces(int pieces) { forcedPieces.store(pieces); }

void ReadAhead(const std::string& path) {
  try {
    Pending() = std::async(std::launch::async, ReadAheadNow, path);
  } catch (const std::system_error&) {
    // No thread to be had: ReadFile reads the file itself.
  }
}

Drawing ReadFile(const std::string& path, const DrawingSettings& base) {
  std::unique_ptr<Ahead> ahead;
  if (Pending().valid()) ahead = Pending().get();
  if (!ahead || ahead->path != path) {
    ahead.reset();
    safeFile::FileBytes bytes = safeFile::ReadRegularFileBytes(path, kMaxFileBytes);
    return ReadParsed(base, [&](ParsedFile& file) { ParseFile(path, bytes, file); });
  }
  if (ahead->failure) std::rethrow_exception(ahead->failure);
  Drawing drawing = KeepingCounter([&] { return ReadDocument(ahead->file, base, &ahead->early); });
  GiveBack(std::move(ahead));
  return drawing;
}

void DropReadAhead() {
  if (!Pending().valid()) return;
  Pending().wait();
  Pending() = {};
  ::malloc_trim(0);
}

}  // namespace drawingFile
