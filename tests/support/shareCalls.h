#pragma once
// File systems that refuse what a local disk gives, made by replacing the file calls of
// saves and the registry for as long as the object lives: network shares without locks,
// smbnetfs (an open file can be neither renamed nor removed, and a failed rename has
// already removed its target), gvfs (no modes, an existing file opens only read-only).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/fileCalls.h"

namespace testsupport {

// The errnos with which flock fails where a file system gives no lock: NFS without its lock
// service, and an exclusive lock on a read-only descriptor on other network file systems.
inline const std::vector<int> kNoLockErrnos = {ENOLCK, EOPNOTSUPP, EINVAL, EBADF};

// Whether a descriptor of this process has the file at path open.
inline bool OpenHere(const std::string& path) {
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) return false;
  bool open = false;
  DIR* fds = ::opendir("/proc/self/fd");
  if (fds == nullptr) return false;
  const int own = ::dirfd(fds);
  while (const dirent* e = ::readdir(fds)) {
    struct stat st {};
    const int fd = std::atoi(e->d_name);
    if (e->d_name[0] != '.' && fd != own && ::fstat(fd, &st) == 0 && st.st_dev == named.st_dev &&
        st.st_ino == named.st_ino)
      open = true;
  }
  ::closedir(fds);
  return open;
}

// The path of name in the folder open as dir (AT_FDCWD: name itself).
inline std::string PathAt(int dir, const char* name) {
  if (dir == AT_FDCWD || name[0] == '/') return name;
  char folder[4096] = {};
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(dir)).c_str(), folder, sizeof folder - 1);
  return std::string(folder, n > 0 ? static_cast<size_t>(n) : 0) + "/" + name;
}

class ShareCalls {
 public:
  ShareCalls() : saved_(platform::Calls()) {}
  ~ShareCalls() { platform::Calls() = saved_; }
  ShareCalls(const ShareCalls&) = delete;
  ShareCalls& operator=(const ShareCalls&) = delete;

  // Every flock fails with err.
  static void FlockFails(int err) {
    platform::Calls().flock = [err](int, int) {
      errno = err;
      return -1;
    };
  }
  // A lock that never comes: every flock fails with err (EINTR or EWOULDBLOCK) as far as the
  // program can tell. Past kForEver calls the lock is given, so that a loop without end
  // shows as that many calls rather than a hang. The calls made so far.
  static constexpr long kForEver = 100000;
  static std::shared_ptr<long> FlockNeverComes(int err) {
    auto calls = std::make_shared<long>(0);
    platform::Calls().flock = [err, calls](int, int) {
      if (++*calls > kForEver) return 0;
      errno = err;
      return -1;
    };
    return calls;
  }
  // Every lock is interrupted once (a signal arrives) and given when tried again.
  static void FlockInterruptedOnce() {
    auto flock = platform::Calls().flock;
    auto interrupted = std::make_shared<bool>(false);
    platform::Calls().flock = [flock, interrupted](int fd, int operation) {
      if ((*interrupted = !*interrupted)) {
        errno = EINTR;
        return -1;
      }
      return flock(fd, operation);
    };
  }
  // Whether another descriptor of the file at path finds its lock held: EWOULDBLOCK, else 0.
  static int LockHeldElsewhere(const char* path) {
    const int other = ::open(path, O_RDONLY | O_CLOEXEC);  // a description of its own
    const int seen = other >= 0 && ::flock(other, LOCK_EX | LOCK_NB) != 0 ? errno : 0;
    if (other >= 0) ::close(other);
    return seen;
  }
  // Each write writes nothing (a full share may answer so); past kForEver calls they write,
  // so that a loop without end shows as a save that worked rather than a hang.
  static void WritesNothing() {
    auto write = platform::Calls().write;
    auto calls = std::make_shared<long>(0);
    platform::Calls().write = [write, calls](int fd, const void* data, size_t size) -> ssize_t {
      if (++*calls > kForEver) return write(fd, data, size);
      return 0;
    };
  }
  // An open file can be neither renamed nor removed: EBUSY, and a rename has removed its
  // target first.
  static void LikeSmbnetfs() {
    auto rename = platform::Calls().rename;
    platform::Calls().rename = [rename](const char* from, const char* to) {
      if (!OpenHere(from)) return rename(from, to);
      ::unlink(to);
      errno = EBUSY;
      return -1;
    };
    auto unlinkat = platform::Calls().unlinkat;
    platform::Calls().unlinkat = [unlinkat](int dir, const char* name, int flags) {
      if (!OpenHere(PathAt(dir, name))) return unlinkat(dir, name, flags);
      errno = EBUSY;
      return -1;
    };
  }
  // No mode can be set, and an existing file cannot be opened read-write.
  static void LikeGvfs() {
    platform::Calls().fchmod = [](int, mode_t) {
      errno = EOPNOTSUPP;
      return -1;
    };
    auto open = platform::Calls().open;
    platform::Calls().open = [open](const char* path, int flags, mode_t mode) {
      struct stat st {};
      if ((flags & O_ACCMODE) == O_RDWR && ::stat(path, &st) == 0) {
        errno = EOPNOTSUPP;
        return -1;
      }
      return open(path, flags, mode);
    };
  }

 private:
  platform::FileCalls saved_;
};

}  // namespace testsupport
