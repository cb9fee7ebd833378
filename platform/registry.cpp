#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/fileCalls.h"

namespace registry {
namespace {

namespace fs = std::filesystem;

std::string Fold(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

const char* HiveName(Hive hive) {
  return hive == Hive::ClassesRoot ? "HKEY_CLASSES_ROOT" : "HKEY_CURRENT_USER";
}

// Limits of the platform's registry: a longer key name or a deeper key is refused by the
// calls and skipped as a damaged line in a file.
constexpr size_t kMaxKeyNameChars = 255;
constexpr size_t kMaxKeyLevels = 512;
// A larger hive file is not read (and so never written over).
constexpr off_t kMaxHiveBytes = off_t(64) << 20;

// ---- The tree of one hive ----

struct Node {
  std::string name;
  std::vector<Value> values;                          // in order of creation
  std::unordered_map<std::string, size_t> valueIndex;  // folded name -> place in values
  std::map<std::string, std::unique_ptr<Node>> children;  // by folded name

  Value* FindValue(std::string_view valueName) {
    auto it = valueIndex.find(Fold(valueName));
    return it == valueIndex.end() ? nullptr : &values[it->second];
  }
  void SetValue(std::string_view valueName, std::string data) {
    auto [it, added] = valueIndex.try_emplace(Fold(valueName), values.size());
    if (added) values.push_back(Value{std::string(valueName), std::move(data)});
    else values[it->second].data = std::move(data);
  }
  bool EraseValue(std::string_view valueName) {
    auto it = valueIndex.find(Fold(valueName));
    if (it == valueIndex.end()) return false;
    const size_t at = it->second;
    valueIndex.erase(it);
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [folded, place] : valueIndex)
      if (place > at) --place;
    return true;
  }
  void ClearValues() {
    values.clear();
    valueIndex.clear();
  }
  Node* Child(std::string_view childName) {
    auto it = children.find(Fold(childName));
    return it == children.end() ? nullptr : it->second.get();
  }
  Node& ChildOrNew(std::string_view childName) {
    auto& slot = children[Fold(childName)];
    if (!slot) {
      slot = std::make_unique<Node>();
      slot->name = std::string(childName);
    }
    return *slot;
  }
};

// Characters of a UTF-8 name (bytes that do not continue a character).
size_t CharCount(std::string_view name) {
  size_t n = 0;
  for (char c : name) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Splits a key path at backslashes, dropping empty parts; false for a name that cannot
// be stored (a line break would break the file's lines) or one beyond the key limits.
// levelsAbove: parts already in `parts` that do not count as levels (the hive's name).
bool SplitPath(std::string_view path, std::vector<std::string>& parts, size_t levelsAbove = 0) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.find_first_of("\r\n") != std::string_view::npos || CharCount(part) > kMaxKeyNameChars)
      return false;
    if (!part.empty()) {
      if (parts.size() >= kMaxKeyLevels + levelsAbove) return false;
      parts.emplace_back(part);
    }
    start = end + 1;
  }
  return true;
}

std::string JoinPath(std::string_view base, std::string_view sub) {
  if (base.empty()) return std::string(sub);
  if (sub.empty()) return std::string(base);
  return std::string(base) + "\\" + std::string(sub);
}

Node* Find(Node& root, const std::vector<std::string>& parts) {
  Node* node = &root;
  for (const auto& part : parts)
    if (!(node = node->Child(part))) return nullptr;
  return node;
}

Node& FindOrCreate(Node& root, const std::vector<std::string>& parts) {
  Node* node = &root;
  for (const auto& part : parts) node = &node->ChildOrNew(part);
  return *node;
}

// ---- The hive file: REGEDIT4 text ----

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;  // keeps every value on its own line
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// Reads a quoted string at text[i]; on success i is just past the closing quote.
bool ReadQuoted(std::string_view text, size_t& i, std::string& out) {
  if (i >= text.size() || text[i] != '"') return false;
  for (++i; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      ++i;
      return true;
    }
    if (c == '\\' && i + 1 < text.size()) {
      char e = text[++i];
      out += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
    } else {
      out += c;
    }
  }
  return false;
}

// A value line: @="data" or "name"="data".
bool ParseValueLine(std::string_view line, Value& value) {
  size_t i = 0;
  if (line.empty()) return false;
  if (line[0] == '@') {
    i = 1;
  } else if (!ReadQuoted(line, i, value.name)) {
    return false;
  }
  if (i >= line.size() || line[i] != '=') return false;
  ++i;
  if (!ReadQuoted(line, i, value.data)) return false;
  return line.find_first_not_of(" \t", i) == std::string_view::npos;
}

enum class FileState { Missing, Read, Unreadable };

// Reads the whole hive file. Only a regular file of at most kMaxHiveBytes is read: a
// FIFO would block, a device could be endless. Opened without blocking, then checked.
FileState ReadHiveFile(const fs::path& file, std::string& text) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxHiveBytes) return FileState::Unreadable;
  text.resize(static_cast<size_t>(st.st_size) + 1);
  size_t done = 0;
  for (;;) {
    if (done == text.size()) {
      if (text.size() > static_cast<size_t>(kMaxHiveBytes)) return FileState::Unreadable;  // grew meanwhile
      text.resize(std::min(text.size() * 2, static_cast<size_t>(kMaxHiveBytes) + 1));
    }
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileState::Unreadable;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  text.resize(done);
  return FileState::Read;
}

// Fills root from the hive's text; lines that cannot be read are skipped.
void Parse(Hive hive, std::string_view text, Node& root) {
  const std::string hiveName = Fold(HiveName(hive));
  Node* section = nullptr;  // the key of the current section; null inside an unreadable one
  std::vector<std::string> parts;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      section = nullptr;
      size_t close = line.rfind(']');
      parts.clear();
      if (close == std::string_view::npos || !SplitPath(line.substr(1, close - 1), parts, 1) ||
          parts.empty() || Fold(parts[0]) != hiveName)
        continue;
      parts.erase(parts.begin());
      section = &FindOrCreate(root, parts);
      continue;
    }
    Value value;
    if (!section || !ParseValueLine(line, value)) continue;
    section->SetValue(value.name, std::move(value.data));
  }
}

// Reads the hive file into root; a missing file is an empty hive. Unreadable: the file is
// there but could not be read, or is no regular file of a readable size; a change must
// then not write over it.
FileState Load(Hive hive, const fs::path& file, Node& root) {
  std::string text;
  FileState state = ReadHiveFile(file, text);
  if (state == FileState::Read) Parse(hive, text, root);
  return state;
}

void WriteSection(std::string& out, const Node& node, const std::string& path) {
  out += '[';
  out += path;
  out += "]\n";
  for (const auto& v : node.values) {
    out += v.name.empty() ? std::string("@") : Quote(v.name);
    out += '=';
    out += Quote(v.data);
    out += '\n';
  }
  out += '\n';
}

// Every key below root as its own section, depth first in name order, without recursion.
// The root's own section is written only when it holds values.
std::string ToText(Hive hive, const Node& root) {
  std::string out = "REGEDIT4\n\n";
  std::string path = HiveName(hive);
  if (!root.values.empty()) WriteSection(out, root, path);
  struct Frame {
    const Node* node;
    size_t pathLength;
    std::map<std::string, std::unique_ptr<Node>>::const_iterator next;
  };
  std::vector<Frame> stack{{&root, path.size(), root.children.begin()}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.node->children.end()) {
      stack.pop_back();
      continue;
    }
    const Node& child = *top.next->second;
    ++top.next;
    path.resize(top.pathLength);
    path += '\\';
    path += child.name;
    WriteSection(out, child, path);
    stack.push_back({&child, path.size(), child.children.begin()});
  }
  return out;
}

std::atomic<unsigned long> hiveFileWrites{0};

// Writes the text to a temporary file beside the target and renames it over the target.
// Any failure removes the temporary file, save where a failed rename took the old file
// away (as some shares do): the new one, whole, is then kept beside it rather than
// nothing. Its name ("<hive>.reg.XXXXXX") stays far below the longest name of any share.
bool ReplaceFile(const fs::path& file, const std::string& text) {
  std::string tmpl = file.string() + ".XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = platform::Calls().write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == text.size() && platform::Calls().fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  const bool existed = fs::exists(fs::symlink_status(file, ec));
  bool keep = false;
  if (ok && platform::RenameOver(tmpl.c_str(), file.c_str()) != 0) {
    ok = false;
    keep = existed && !fs::exists(fs::symlink_status(file, ec)) && fs::exists(fs::symlink_status(tmpl, ec));
  }
  if (ok) ++hiveFileWrites;
  else if (!keep) platform::Calls().unlinkat(AT_FDCWD, tmpl.c_str(), 0);
  return ok;
}

// ---- Access to a hive file under its lock ----

// Holds the exclusive advisory lock on the hive's lock file for its lifetime, where the
// file system gives one (a lock that is interrupted for ever counts as none). Some shares give no lock, or let an existing file be opened only
// read-only (an exclusive flock needs no write access): a change then goes on unlocked,
// and two processes changing the hive at one moment may lose one of the two changes (the
// file stays whole: it is only ever replaced by a rename).
class HiveLock {
 public:
  explicit HiveLock(const fs::path& lockFile) {
    fd_ = platform::Calls().open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) fd_ = platform::Calls().open(lockFile.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd_ >= 0) platform::Lock(fd_, LOCK_EX);  // one that never comes: unlocked
  }
  ~HiveLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;

 private:
  int fd_ = -1;
};

// Reads the hive (a missing folder or file is an empty hive) and hands it to fn.
Result Read(Hive hive, const std::function<Result(Node&)>& fn) {
  fs::path folder = Folder();
  fs::path file = folder / HiveFileName(hive);
  Node root;
  // The file is only ever replaced whole by a rename, so reading needs no lock. A file
  // that cannot be read is an empty hive.
  Load(hive, file, root);
  return fn(root);
}

// What a change returns when it left the hive as it was: success, and nothing written.
constexpr Result kUnchanged = -1;

// Reads the hive, lets fn change it and writes it back when fn succeeds.
Result Change(Hive hive, const std::function<Result(Node&)>& fn) {
  fs::path folder = Folder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path file = folder / HiveFileName(hive);
  HiveLock lock(fs::path(file.string() + ".lock"));
  Node root;
  if (Load(hive, file, root) == FileState::Unreadable) return AccessDenied;  // never replace it
  Result result = fn(root);
  if (result == kUnchanged) return Success;
  if (result != Success) return result;
  return ReplaceFile(file, ToText(hive, root)) ? Success : AccessDenied;
}

// The parts of key.path + subkey, or false with the result to return.
bool PathOf(const Key& key, std::string_view subkey, std::vector<std::string>& parts, Result& error) {
  if (!key.open) {
    error = InvalidHandle;
    return false;
  }
  if (!SplitPath(key.path, parts) || !SplitPath(subkey, parts)) {
    error = InvalidName;
    return false;
  }
  return true;
}

}  // namespace

std::string Folder() {
  if (const char* dir = std::getenv("KELVARO_REGISTRY_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return (fs::path(xdg) / "kelvaro" / "registry").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : ".") / ".config" / "kelvaro" / "registry").string();
}

std::string HiveFileName(Hive hive) { return std::string(HiveName(hive)) + ".reg"; }

Result CreateKey(const Key& base, std::string_view subkey, Key& key) {
  std::vector<std::string> parts;
  Result error;
  if (!PathOf(base, subkey, parts, error)) return error;
  Result r = Change(base.hive, [&](Node& root) {
    FindOrCreate(root, parts);
    return Success;
  });
  if (r == Success) key = Key(base.hive, JoinPath(base.path, subkey));
  return r;
}

Result OpenKey(const Key& base, std::string_view subkey, Key& key) {
  std::vector<std::string> parts;
  Result error;
  if (!PathOf(base, subkey, parts, error)) return error;
  Result r = Read(base.hive, [&](Node& root) { return Find(root, parts) ? Success : NotFound; });
  if (r == Success) key = Key(base.hive, JoinPath(base.path, subkey));
  return r;
}

void CloseKey(Key& key) { key.open = false; }

Result SetValue(const Key& key, std::string_view name, std::string_view data) {
  std::vector<std::string> parts;
  Result error;
  if (!PathOf(key, {}, parts, error)) return error;
  return Change(key.hive, [&](Node& root) {
    Node* node = Find(root, parts);
    if (!node) return KeyDeleted;
    node->SetValue(name, std::string(data));
    return Success;
  });
}

Result QueryValue(const Key& key, std::string_view name, std::string& data) {
  std::vector<std::string> parts;
  Result error;
  if (!PathOf(key, {}, parts, error)) return error;
  return Read(key.hive, [&](Node& root) {
    Node* node = Find(root, parts);
    Value* v = node ? node->FindValue(name) : nullptr;
    if (!v) return NotFound;
    data = v->data;
    return Success;
  });
}

Result DeleteValue(const Key& key, std::string_view name) {
  std::vector<std::string> parts;
  Result error;
  if (!PathOf(key, {}, parts, error)) return error;
  return Change(key.hive, [&](Node& root) {
    Node* node = Find(root, parts);
    return node && node->EraseValue(name) ? Success : NotFound;
  });
}

Result SetValue(const Key& base, std::string_view subkey, std::string_view name, std::string_view data) {
  Key key;
  Result r = CreateKey(base, subkey, key);
  return r == Success ? SetValue(key, name, data) : r;
}

Result QueryValue(const Key& base, std::string_view subkey, std::string_view name, std::string& data) {
  Key key;
  Result r = OpenKey(base, subkey, key);
  return r == Success ? QueryValue(key, name, data) : r;
}

Result SetValues(const Key& base, const std::vector<Setting>& settings) {
  std::vector<std::vector<std::string>> paths(settings.size());
  Result error = InvalidHandle;
  if (!base.open) return error;
  for (size_t i = 0; i < settings.size(); ++i)
    if (!PathOf(base, settings[i].subkey, paths[i], error)) return error;
  if (settings.empty()) return Success;
  return Change(base.hive, [&](Node& root) {
    bool changed = false;
    for (size_t i = 0; i < settings.size(); ++i) {
      Node* node = Find(root, paths[i]);
      Value* value = node ? node->FindValue(settings[i].name) : nullptr;
      if (value && value->data == settings[i].data) continue;  // already so
      FindOrCreate(root, paths[i]).SetValue(settings[i].name, settings[i].data);
      changed = true;
    }
    return changed ? Success : kUnchanged;
  });
}

Result DeleteTree(const Key& base, std::string_view subkey) {
  std::vector<std::string> parts;
  Result error;
  if (!PathOf(base, subkey, parts, error)) return error;
  return Change(base.hive, [&](Node& root) {
    Node* node = Find(root, parts);
    if (!node) return NotFound;
    if (subkey.find_first_not_of('\\') == std::string_view::npos) {
      node->ClearValues();
      node->children.clear();
      return Success;
    }
    std::string last = parts.back();
    parts.pop_back();
    Find(root, parts)->children.erase(Fold(last));
    return Success;
  });
}

Result EnumKeys(const Key& key, std::vector<std::string>& names) {
  std::vector<std::string> parts;
  Result error;
  if (!PathOf(key, {}, parts, error)) return error;
  return Read(key.hive, [&](Node& root) {
    Node* node = Find(root, parts);
    if (!node) return KeyDeleted;
    names.clear();
    for (const auto& [folded, child] : node->children) names.push_back(child->name);
    return Success;
  });
}

Result EnumValues(const Key& key, std::vector<Value>& values) {
  std::vector<std::string> parts;
  Result error;
  if (!PathOf(key, {}, parts, error)) return error;
  return Read(key.hive, [&](Node& root) {
    Node* node = Find(root, parts);
    if (!node) return KeyDeleted;
    values = node->values;
    return Success;
  });
}

unsigned long HiveFileWrites() { return hiveFileWrites.load(); }

}  // namespace registry
