#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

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

// ---- The tree of one hive ----

struct Node {
  std::string name;
  std::vector<Value> values;
  std::map<std::string, std::unique_ptr<Node>> children;  // by folded name

  Value* FindValue(std::string_view valueName) {
    std::string folded = Fold(valueName);
    for (auto& v : values)
      if (Fold(v.name) == folded) return &v;
    return nullptr;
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

// Splits a key path at backslashes, dropping empty parts; false for a name that cannot
// be stored (a line break would break the file's lines).
bool SplitPath(std::string_view path, std::vector<std::string>& parts) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.find_first_of("\r\n") != std::string_view::npos) return false;
    if (!part.empty()) parts.emplace_back(part);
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

// Reads the hive file into root; a missing file is an empty hive. False when the file is
// there but cannot be read: a change must then not write over it.
bool Load(Hive hive, const fs::path& file, Node& root) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::error_code ec;
    return !fs::exists(file, ec) && !ec;
  }
  const std::string hiveName = Fold(HiveName(hive));
  Node* section = nullptr;  // the key of the current section; null inside an unreadable one
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      section = nullptr;
      size_t close = line.rfind(']');
      std::vector<std::string> parts;
      if (close == std::string::npos || !SplitPath(std::string_view(line).substr(1, close - 1), parts) ||
          parts.empty() || Fold(parts[0]) != hiveName)
        continue;
      parts.erase(parts.begin());
      section = &FindOrCreate(root, parts);
      continue;
    }
    Value value;
    if (!section || !ParseValueLine(line, value)) continue;
    if (Value* existing = section->FindValue(value.name)) existing->data = std::move(value.data);
    else section->values.push_back(std::move(value));
  }
  return !in.bad();
}

void Write(std::ostream& out, const Node& node, const std::string& path) {
  out << '[' << path << "]\n";
  for (const auto& v : node.values) {
    if (v.name.empty()) out << '@';
    else out << Quote(v.name);
    out << '=' << Quote(v.data) << '\n';
  }
  out << '\n';
  for (const auto& [folded, child] : node.children) Write(out, *child, path + "\\" + child->name);
}

std::string ToText(Hive hive, const Node& root) {
  std::ostringstream out;
  out << "REGEDIT4\n\n";
  if (!root.values.empty()) {
    Write(out, root, HiveName(hive));
  } else {
    for (const auto& [folded, child] : root.children) Write(out, *child, std::string(HiveName(hive)) + "\\" + child->name);
  }
  return out.str();
}

// Writes the text to a temporary file beside the target and renames it over the target.
bool ReplaceFile(const fs::path& file, const std::string& text) {
  std::string tmpl = file.string() + ".XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == text.size() && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(tmpl.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(tmpl.c_str());
  return ok;
}

// ---- Access to a hive file under its lock ----

// Holds the exclusive advisory lock on the hive's lock file for its lifetime.
class HiveLock {
 public:
  explicit HiveLock(const fs::path& lockFile) {
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~HiveLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Reads the hive (a missing folder or file is an empty hive) and hands it to fn.
Result Read(Hive hive, const std::function<Result(Node&)>& fn) {
  fs::path folder = Folder();
  fs::path file = folder / HiveFileName(hive);
  Node root;
  std::error_code ec;
  // The file is only ever replaced whole by a rename, so reading needs no lock.
  if (fs::exists(file, ec)) Load(hive, file, root);
  return fn(root);
}

// Reads the hive, lets fn change it and writes it back when fn succeeds.
Result Change(Hive hive, const std::function<Result(Node&)>& fn) {
  fs::path folder = Folder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path file = folder / HiveFileName(hive);
  HiveLock lock(fs::path(file.string() + ".lock"));
  if (!lock.Held()) return AccessDenied;
  Node root;
  if (!Load(hive, file, root)) return AccessDenied;  // never replace what could not be read
  Result result = fn(root);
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
    if (Value* v = node->FindValue(name)) v->data = std::string(data);
    else node->values.push_back(Value{std::string(name), std::string(data)});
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
    Value* v = node ? node->FindValue(name) : nullptr;
    if (!v) return NotFound;
    node->values.erase(node->values.begin() + (v - node->values.data()));
    return Success;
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

Result DeleteTree(const Key& base, std::string_view subkey) {
  std::vector<std::string> parts;
  Result error;
  if (!PathOf(base, subkey, parts, error)) return error;
  return Change(base.hive, [&](Node& root) {
    Node* node = Find(root, parts);
    if (!node) return NotFound;
    if (subkey.find_first_not_of('\\') == std::string_view::npos) {
      node->values.clear();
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

}  // namespace registry
