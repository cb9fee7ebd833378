#pragma once
// The user's registry: two hives of keys holding string values, each key with a default
// value (name ""). Key and value names are compared without case and kept as first
// written. Each hive lives in one REGEDIT4-style text file in the registry folder
// ($KELVARO_REGISTRY_DIR, else $XDG_CONFIG_HOME/kelvaro/registry, else
// ~/.config/kelvaro/registry). Every change re-reads the file and replaces it atomically
// under a file lock, so concurrent processes keep each other's changes; where the file
// system gives no lock (or one that is interrupted for ever), a change goes on without it
// (two changes at one moment may then lose one of them, the file staying whole). A change
// that cannot be written leaves nothing beside the hive file, but for a whole new one
// where a failed rename took the old one away (as some shares do). Unreadable lines
// of a file are skipped. Key names hold at most 255 characters and keys lie at most 512
// levels deep: a longer or deeper key is refused, and skipped in a file. Only a regular
// hive file of at most 64 MB is read; anything else reads as an empty hive and is never
// written over. Standard library only.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace registry {

enum class Hive { ClassesRoot, CurrentUser };
constexpr Hive HKEY_CLASSES_ROOT = Hive::ClassesRoot;
constexpr Hive HKEY_CURRENT_USER = Hive::CurrentUser;

// Results of the calls, as numbers in the platform's usual style.
using Result = long;
constexpr Result Success = 0;
constexpr Result NotFound = 2;       // no such key or value
constexpr Result AccessDenied = 5;   // the hive file could not be written
constexpr Result InvalidHandle = 6;  // the key is closed
constexpr Result InvalidName = 87;   // a key name with a line break, too long or too deep
constexpr Result KeyDeleted = 1018;  // the open key was deleted meanwhile

// An open key: the hive and the path below it ("Software\Tarvellon Limited\Kelvaro").
// A hive converts to its root key.
struct Key {
  Key() = default;
  Key(Hive h) : hive(h), open(true) {}
  Key(Hive h, std::string p) : hive(h), path(std::move(p)), open(true) {}
  Hive hive = Hive::CurrentUser;
  std::string path;
  bool open = false;
};

struct Value {
  std::string name;  // "" for the default value
  std::string data;
};

// The folder of the hive files and the file of one hive.
std::string Folder();
std::string HiveFileName(Hive hive);

// Creates the subkey (and the keys above it) when missing and opens it.
Result CreateKey(const Key& base, std::string_view subkey, Key& key);
// Opens an existing subkey ("" opens base itself).
Result OpenKey(const Key& base, std::string_view subkey, Key& key);
void CloseKey(Key& key);

Result SetValue(const Key& key, std::string_view name, std::string_view data);
Result QueryValue(const Key& key, std::string_view name, std::string& data);
Result DeleteValue(const Key& key, std::string_view name);

// The same on a subkey path below base; setting creates the subkey.
Result SetValue(const Key& base, std::string_view subkey, std::string_view name, std::string_view data);
Result QueryValue(const Key& base, std::string_view subkey, std::string_view name, std::string& data);

// Several values set as one change of the hive: the hive file is read and replaced once,
// and not at all when it already holds every value.
// Each subkey below base is created when missing, and the values are set in order. All of
// them are stored or none: a closed base or a bad key name stores none and returns what
// SetValue would; so does a hive file that cannot be written (the old file stays whole).
struct Setting {
  std::string subkey;
  std::string name;
  std::string data;
};
Result SetValues(const Key& base, const std::vector<Setting>& settings);

// Deletes the subkey with everything below it; with an empty subkey, deletes the
// values and subkeys of base but keeps base.
Result DeleteTree(const Key& base, std::string_view subkey);

// Names of the subkeys (sorted without case) and the values (in order of creation).
Result EnumKeys(const Key& key, std::vector<std::string>& names);
Result EnumValues(const Key& key, std::vector<Value>& values);

// How many times this process has replaced a hive file (for tests).
unsigned long HiveFileWrites();

}  // namespace registry
