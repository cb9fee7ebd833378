#include "model/safeFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/fileCalls.h"
#include "platform/runOnThreads.h"

namespace safeFile {
namespace {

constexpr int kPathError = 75;  // path/file access error

[[noreturn]] void RaiseErrno(int number, const std::string& what, int err) {
  platform::Raise(number, what + ": " + std::strerror(err));
}

class FdSink : public Sink {
 public:
  FdSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  void Write(const void* data, size_t size) override {
    if (size >= kBuffer) {
      Flush();
      WriteAll(static_cast<const char*>(data), size);
      return;
    }
    if (buffer_.size() + size > kBuffer) Flush();
    const char* p = static_cast<const char*>(data);
    buffer_.insert(buffer_.end(), p, p + size);
  }
  void Flush() {
    WriteAll(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  static constexpr size_t kBuffer = 1 << 16;
  void WriteAll(const char* p, size_t size) {
    while (size > 0) {
      ssize_t n = platform::Calls().write(fd_, p, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) RaiseErrno(kPathError, "Cannot write " + name_, n < 0 ? errno : ENOSPC);
      p += n;
      size -= static_cast<size_t>(n);
    }
  }
  int fd_;
  std::string name_;
  std::vector<char> buffer_;
};

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Permission bits for the new file: those of the file it replaces, else the usual ones
// for a new file under the process's umask.
mode_t ModeFor(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file that path names once every symbolic link on its last part is followed, so that
// a save writes through a link and keeps it. A link's own relative target is taken from
// the link's folder; a dangling link names the file to be made.
std::string ResolveLinks(std::string path) {
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (hops == 40) RaiseErrno(kPathError, "Cannot follow " + path, ELOOP);
    std::vector<char> target(PATH_MAX + 1);
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) RaiseErrno(kPathError, "Cannot follow " + path, errno);
    if (static_cast<size_t>(n) >= target.size()) RaiseErrno(kPathError, "Cannot follow " + path, ENAMETOOLONG);
    std::string next(target.data(), static_cast<size_t>(n));
    if (next.empty()) RaiseErrno(kPathError, "Cannot follow " + path, ENOENT);
    if (next[0] != '/' && path.find('/') != std::string::npos) {
      std::string folder = FolderOf(path);
      next = (folder == "/" ? "" : folder) + "/" + next;
    }
    path = std::move(next);
  }
}

// A file that exists must be one the user may write: replacing it by rename needs only
// the folder's permission, which would overwrite a read-only drawing silently. A file
// without any write permission bit counts as read-only even for the superuser.
void RefuseReadOnly(const std::string& path, const struct stat& st) {
  bool noWriteBits = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  if (noWriteBits || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
    RaiseErrno(kPathError, "Cannot write " + path, noWriteBits ? EACCES : errno);
}

constexpr size_t kUnique = 6;  // the characters mkstemp fills in

// The word in the name of every temporary file a save makes, and in no other name the
// program makes: a leftover is known by it, and nothing without it is ever removed.
constexpr std::string_view kMark = "kelvaro-save";

// This machine's name as it goes into a temporary file's name: letters, digits, '-' and
// '.' kept, anything else '_'.
std::string ThisHost() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return "host";
  std::string name(host);
  for (char& c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) c = '_';
  return name;
}

// The name of a save's temporary file of `name` records the machine and the process that
// make it, as an editor's swap file does: "." name "." mark "." host "." process "." and
// the unique part. A lock on a network share excludes nothing between machines (and some
// shares give none), so a leftover is known to be dead only by its maker: a process of
// this machine that is gone.
struct Temporaries {
  std::string stem;  // up to and with the host and its "."
  std::string own;   // stem, this process and "."
};

// The longest name the program gives a file in folder: what the file system reports, but
// never more than a share takes (some report far more than their server allows).
size_t LongestName(const std::string& folder) {
  const long longest = platform::Calls().longestName(folder.c_str());
  return static_cast<size_t>(longest > 0 ? std::min(longest, platform::kLongestName) : platform::kLongestName);
}

// The first bytes of a UTF-8 name, at most `bytes`, never cutting a character apart (a
// share's server takes only whole characters).
std::string Shortened(const std::string& name, size_t bytes) {
  if (bytes >= name.size()) return name;
  while (bytes > 0 && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80) --bytes;
  return name.substr(0, bytes);
}

// The names of `name`'s temporary files in folder, the name shortened so that the whole
// is no longer than the longest name the folder takes.
Temporaries TemporaryNames(const std::string& folder, const std::string& name) {
  const std::string host = ThisHost();
  const std::string process = std::to_string(::getpid());
  // Room for the longest process number, so that every process shortens a name alike.
  constexpr size_t kProcessDigits = 10;
  const size_t added = 4 + kMark.size() + host.size() + 1 + kProcessDigits + 1 + kUnique;
  const size_t room = LongestName(folder);
  Temporaries names;
  names.stem = "." + Shortened(name, room > added ? room - added : 0) + "." + std::string(kMark) + "." + host + ".";
  names.own = names.stem + process + ".";
  return names;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return (folder == "/" ? "" : folder) + "/" + name;
}

// The process that made entry, when entry is a name that a save on this machine made from
// stem: stem, the process, "." and mkstemp's unique letters and digits; else 0.
pid_t MadeFrom(const std::string& stem, const char* entry) {
  const std::string_view n(entry);
  if (n.size() < stem.size() + 2 + kUnique || n.substr(0, stem.size()) != stem) return 0;
  const std::string_view process = n.substr(stem.size(), n.size() - stem.size() - kUnique - 1);
  if (n[n.size() - kUnique - 1] != '.' || process.empty() || process.size() > 9 || process[0] == '0') return 0;
  pid_t pid = 0;
  for (char c : process) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  for (char c : n.substr(n.size() - kUnique))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return 0;
  return pid;
}

// Whether the process pid of this machine still runs (also one of another user).
bool Running(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Whether name in the folder dir is still the file open as fd (not removed, nor made anew).
bool StillNamed(int dir, const char* name, int fd) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A descriptor closed when it goes out of scope, or before.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  // The close's result: a failed close of a written file is a failed write.
  int Close() { return fd >= 0 ? ::close(std::exchange(fd, -1)) : 0; }
};

bool OwnRegularFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == platform::Calls().user(); }

// Whether the leftover name in the folder dir may be removed: this user's regular file,
// not locked by a save in progress (one of this machine whose process number another
// process namespace gives), and the file that was checked. Opened read-only for the lock,
// or write-only where its mode denies reading (a drawing of mode 0200); where it cannot
// be opened at all its maker being gone decides.
bool Removable(int dir, const char* name) {
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;  // never a link, never blocking
  Descriptor file(platform::Calls().openat(dir, name, O_RDONLY | flags));
  if (file.fd < 0 && errno == EACCES) file.fd = platform::Calls().openat(dir, name, O_WRONLY | flags);
  struct stat st {};
  if (file.fd < 0)
    return (errno == EACCES || errno == EPERM) && ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           OwnRegularFile(st);
  if (::fstat(file.fd, &st) != 0 || !OwnRegularFile(st)) return false;
  // Where the file system gives no lock, the maker being gone decides alone; a lock that
  // is interrupted for ever tells nothing, and the file is left.
  const int locked = platform::Lock(file.fd, LOCK_EX | LOCK_NB);
  if (locked == EWOULDBLOCK || locked == EINTR) return false;
  return StillNamed(dir, name, file.fd);
}

// Removes the temporary files that saves of this file on this machine left when they were
// cut off before their rename: this user's regular files named from the stem by a process
// that is gone. A save in progress keeps its process running until its rename or its
// removal of the file. Anything else, and any failure, is left alone: another machine's
// leftover, a file the user or another program made, a name of the older form without its
// maker.
void RemoveLeftovers(const std::string& folder, const std::string& stem) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int at = ::dirfd(dir);
  while (const struct dirent* entry = ::readdir(dir)) {
    const pid_t maker = MadeFrom(stem, entry->d_name);
    // Closed before the removal: some shares cannot remove an open file.
    if (maker > 0 && !Running(maker) && Removable(at, entry->d_name)) platform::Calls().unlinkat(at, entry->d_name, 0);
  }
  ::closedir(dir);
}

// Removes a file this save made (closed first: some shares cannot remove an open file).
void RemoveMade(const std::string& temp) { platform::Calls().unlinkat(AT_FDCWD, temp.c_str(), 0); }

// Makes this save's temporary file from `own` in folder and locks it where the file
// system gives locks; its path goes to temp. A save of another process namespace may take
// the fresh file for a leftover before it is locked, and remove it: a file whose name no
// longer names it, or whose lock is held (by the save removing it), is given up and
// another one made, a bounded number of times. A given-up file still named is removed;
// so is one whose lock is interrupted for ever, which fails the save.
int MakeLockedTemporary(const std::string& folder, const std::string& own, std::string& temp) {
  for (int tries = 0;; ++tries) {
    std::string name = InFolder(folder, own + std::string(kUnique, 'X'));
    std::vector<char> templ(name.begin(), name.end());
    templ.push_back('\0');
    Descriptor file(::mkostemp(templ.data(), O_CLOEXEC));
    if (file.fd < 0) RaiseErrno(kPathError, "Cannot create a file in " + folder, errno);
    const int locked = platform::Lock(file.fd, LOCK_EX | LOCK_NB);
    const bool named = StillNamed(AT_FDCWD, templ.data(), file.fd);
    // Any failure but these: no locks here, and the save goes on unlocked.
    const bool given = locked == EWOULDBLOCK || locked == EINTR;
    if (!given && named) {
      temp = templ.data();
      return std::exchange(file.fd, -1);
    }
    file.Close();
    if (named) RemoveMade(templ.data());
    if (locked == EINTR || (given && tries == 100)) RaiseErrno(kPathError, "Cannot lock a file in " + folder, locked);
    if (tries == 100) RaiseErrno(kPathError, "Cannot create a file in " + folder, EBUSY);
  }
}

// Setting the mode is refused by some shares (the server sets it): a save goes on there.
bool ModeNotOffered(int err) { return err == EOPNOTSUPP || err == ENOTSUP || err == ENOSYS || err == EPERM; }

bool Missing(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// The copy of `name` kept where a save could not put it at its name: " (kept <date and
// time>)", from the second try with a number, before its extension; shortened as a
// temporary file's name is. Outside the temporary files' form, so never a leftover.
std::string KeptName(const std::string& name, const std::string& stamp, int n, size_t room) {
  size_t dot = name.find_last_of('.');
  if (dot == 0 || dot == std::string::npos || name.size() - dot > 16) dot = name.size();
  const std::string tail = " (kept " + stamp + (n > 1 ? " " + std::to_string(n) : "") + ")" + name.substr(dot);
  return Shortened(name.substr(0, dot), room > tail.size() ? room - tail.size() : 0) + tail;
}

// Copies the file at from into the open file fd, synced; whether it all went.
bool CopyInto(const std::string& from, int fd, const std::string& name) {
  Descriptor in(platform::Calls().open(from.c_str(), O_RDONLY | O_CLOEXEC, 0));
  if (in.fd < 0) return false;
  try {
    FdSink sink(fd, name);
    std::vector<char> buffer(size_t(1) << 16);
    for (;;) {
      const ssize_t n = ::read(in.fd, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) break;
      sink.Write(buffer.data(), static_cast<size_t>(n));
    }
    sink.Flush();
  } catch (const std::exception&) {
    return false;
  }
  return platform::Calls().fsync(fd) == 0;
}

// Gives the new drawing, whole at temp (closed), a name of its own beside it that no
// later save takes for a leftover, and never one of an existing file: the name is made
// first (exclusively), then the drawing copied into it (the share has just refused a
// rename) or, where that fails (a full share), renamed over it. The path that then holds
// the drawing: that name, or temp where neither could be done.
std::string KeepVisible(const std::string& folder, const std::string& name, const std::string& temp) {
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  if (::localtime_r(&now, &local) == nullptr || std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local) == 0)
    std::snprintf(stamp, sizeof stamp, "%lld", static_cast<long long>(now));
  const mode_t mode = ModeFor(temp);
  for (int n = 1; n <= 100; ++n) {
    const std::string kept = InFolder(folder, KeptName(name, stamp, n, LongestName(folder)));
    Descriptor made(platform::Calls().open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (made.fd < 0 && errno == EEXIST) continue;
    if (made.fd < 0) break;
    if (CopyInto(temp, made.fd, kept) && made.Close() == 0) {
      RemoveMade(temp);
      return kept;
    }
    made.Close();
    if (platform::RenameOver(temp.c_str(), kept.c_str()) == 0) return kept;
    RemoveMade(kept);
    break;
  }
  return temp;
}

// The text of a replace refused because the drawing is open elsewhere (as a share
// answers a rename over a file that another machine or program holds open).
std::string InUse(const std::string& path) {
  return "Cannot replace " + path +
         ": the drawing is in use by another program or on another machine. It can be saved again once it is "
         "closed there, or under another name.";
}

}  // namespace

void WriteAtomically(const std::string& named, const std::function<void(Sink&)>& fill) {
  if (named.empty()) platform::Raise(kPathError, "No file name");
  const std::string path = ResolveLinks(named);
  struct stat st {};
  const bool existed = ::stat(path.c_str(), &st) == 0;
  if (existed) {
    if (!S_ISREG(st.st_mode)) platform::Raise(kPathError, named + " is not a regular file");
    RefuseReadOnly(path, st);
  }
  std::string folder = FolderOf(path);
  std::string name = path.substr(path.find_last_of('/') + 1);
  const Temporaries names = TemporaryNames(folder, name);
  // Before this save's own: a leftover may hold the room this one needs.
  RemoveLeftovers(folder, names.stem);
  std::string temp;
  Descriptor file(MakeLockedTemporary(folder, names.own, temp));
  // The lock lives while any descriptor of the open file does: this one keeps it from the
  // close (whose failure is a failed write) until after the rename, or until a share that
  // cannot rename an open file has the rename tried again closed.
  Descriptor held;
  std::string kept;  // where a failed rename took the old file away: what holds the new one
  try {
    if (platform::Calls().fchmod(file.fd, ModeFor(path)) != 0 && !ModeNotOffered(errno))
      RaiseErrno(kPathError, "Cannot set the mode of " + temp, errno);
    FdSink sink(file.fd, path);
    fill(sink);
    sink.Flush();
    if (platform::Calls().fsync(file.fd) != 0) RaiseErrno(kPathError, "Cannot write " + path, errno);
    held.fd = ::fcntl(file.fd, F_DUPFD_CLOEXEC, 0);
    if (held.fd < 0) RaiseErrno(kPathError, "Cannot write " + path, errno);
    if (file.Close() != 0) RaiseErrno(kPathError, "Cannot write " + path, errno);
    if (int err = platform::RenameOver(temp.c_str(), path.c_str(), [&] { held.Close(); }); err != 0) {
      // Some shares remove the old file before a rename that then fails: the new one,
      // whole, is then all there is of the drawing, and stays under a name of its own.
      if (existed && Missing(path) && !Missing(temp)) {
        held.Close();
        kept = KeepVisible(folder, name, temp);
        RaiseErrno(kPathError, "Cannot replace " + path + " (the drawing is kept as " + kept + ")", err);
      }
      if ((err == EEXIST || err == EBUSY) && !Missing(path)) platform::Raise(kPathError, InUse(path));
      RaiseErrno(kPathError, "Cannot replace " + path, err);
    }
  } catch (...) {
    file.Close();
    held.Close();
    if (kept.empty()) RemoveMade(temp);
    throw;
  }
  held.Close();
  // The rename is durable once the folder is synced; the file is in place either way.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

namespace {

constexpr size_t kLargePage = size_t(2) << 20;

// Reads the first size bytes of a large file into data on several threads at once, each its
// own run of large pages: the copying, and the faulting in of the fresh pages, are shared. The
// bytes read: size, or 0 where a part came short (the file changed meanwhile; it is then read
// from the start as any other) or the file is too small to share.
template <class Populate>
size_t ReadInParts(int fd, char* data, size_t size, Populate&& populate) {
  constexpr size_t kPartBytes = size_t(8) << 20;
  constexpr unsigned kMostParts = 8;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t parts = std::min<size_t>({cores, kMostParts, size / kPartBytes});
  if (parts < 2) return 0;
  std::atomic<bool> whole{true};
  auto read = [&](size_t k) {
    auto bound = [&](size_t j) { return j == parts ? size : size / parts * j / kLargePage * kLargePage; };
    populate(bound(k), bound(k + 1));
    for (size_t at = bound(k), end = bound(k + 1); at < end && whole.load(std::memory_order_relaxed);) {
      const ssize_t n = ::pread(fd, data + at, end - at, static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        whole.store(false);
        return;
      }
      at += static_cast<size_t>(n);
    }
  };
  platform::RunOnThreads(static_cast<int>(parts), [&](int k) { read(static_cast<size_t>(k)); });
  if (!whole.load() || ::lseek(fd, static_cast<off_t>(size), SEEK_SET) != static_cast<off_t>(size)) {
    ::lseek(fd, 0, SEEK_SET);
    return 0;
  }
  return size;
}

// Faults in the pages of [from, to) of a buffer in a few large steps, rather than one fault at
// a time as they are written (a string's pages are left as they are).
void Populate(std::string&, size_t, size_t) {}
void Populate(FileBytes& data, size_t from, size_t to) { data.Populate(from, to); }

// Reads the whole of a regular file of at most maxBytes into data (a std::string or FileBytes).
template <class Buffer>
Buffer ReadWhole(const std::string& path, size_t maxBytes) {
  // Non-blocking, so that opening a FIFO cannot hang before it is refused.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) platform::Raise(platform::ErrNo::FileNotFound, "File not found: " + path);
    RaiseErrno(kPathError, "Cannot open " + path, errno);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) RaiseErrno(kPathError, "Cannot read " + path, errno);
  if (!S_ISREG(st.st_mode)) platform::Raise(kPathError, path + " is not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    platform::Raise(kPathError, path + " is larger than " + std::to_string(maxBytes) + " bytes");
  // One byte beyond the size, so that reading a file that did not grow ends without
  // growing (and copying) the buffer.
  Buffer data;
  data.resize(std::min(maxBytes, static_cast<size_t>(st.st_size)) + 1);
  size_t got = ReadInParts(fd, data.data(), data.size() - 1, [&](size_t from, size_t to) { Populate(data, from, to); });
  if (got == 0) Populate(data, 0, data.size());
  while (true) {
    if (got == data.size()) {
      // The file may have grown since; read on within the limit.
      if (data.size() >= maxBytes + 1) break;
      data.resize(std::min(maxBytes + 1, data.size() + 65536));
      Populate(data, got, data.size());
    }
    ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseErrno(kPathError, "Cannot read " + path, errno);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > maxBytes) platform::Raise(kPathError, path + " is larger than " + std::to_string(maxBytes) + " bytes");
  data.resize(got);
  return data;
}

}  // namespace

std::string ReadRegularFile(const std::string& path, size_t maxBytes) {
  return ReadWhole<std::string>(path, maxBytes);
}

FileBytes ReadRegularFileBytes(const std::string& path, size_t maxBytes) {
  return ReadWhole<FileBytes>(path, maxBytes);
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

FileBytes::~FileBytes() { Release(); }

void FileBytes::Release() noexcept {
  if (data_ != nullptr) ::munmap(data_, mapped_);
  data_ = nullptr;
  size_ = mapped_ = 0;
}

void FileBytes::resize(size_t size) {
  if (size <= mapped_) {
    size_ = size;
    return;
  }
  // Large pages for a large file; a small one takes whole pages only.
  const size_t unit = size >= kLargePage ? kLargePage : static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  const size_t want = (size + unit - 1) / unit * unit;
  void* p = data_ == nullptr ? ::mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                             : ::mremap(data_, mapped_, want, MREMAP_MAYMOVE);
  if (p == MAP_FAILED) throw std::bad_alloc();
  // Asked for, not required: where the system refuses, pages come one fault at a time.
#ifdef MADV_HUGEPAGE
  ::madvise(p, want, MADV_HUGEPAGE);
#endif
  data_ = static_cast<char*>(p);
  mapped_ = want;
  size_ = size;
}

void FileBytes::Populate(size_t from, size_t to) {
#ifdef MADV_POPULATE_WRITE
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  from = from / page * page;
  to = std::min(mapped_, (to + page - 1) / page * page);
  if (from < to) ::madvise(data_ + from, to - from, MADV_POPULATE_WRITE);
#endif
}

}  // namespace safeFile
