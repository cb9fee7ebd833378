/*
 * Fills a table of callable file operations with the system's own and keeps one shared copy for
 * the process. Lock and RenameOver go through that copy and hand failures back as errno values.
 */
#include "platform/fileCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileCalls SystemCalls() {
  FileCalls calls;
  calls.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
  calls.openat = [](int dir, const char* name, int flags) { return ::openat(dir, name, flags); };
  calls.flock = [](int fd, int operation) { return ::flock(fd, operation); };
  calls.fchmod = [](int fd, mode_t mode) { return ::fchmod(fd, mode); };
  calls.rename = [](const char* from, const char* to) { return std::rename(from, to); };
  calls.unlinkat = [](int dir, const char* name, int flags) { return ::unlinkat(dir, name, flags); };
  calls.write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
  calls.fsync = [](int fd) { return ::fsync(fd); };
  calls.longestName = [](const char* folder) { return ::pathconf(folder, _PC_NAME_MAX); };
  calls.user = [] { return ::geteuid(); };
  return calls;
}

FileCalls& Calls() {
  // Built on the first call and returned by reference, so an entry replaced here stays replaced
  // for later callers.
  static FileCalls calls = SystemCalls();
  return calls;
}

int Lock(int fd, int operation) {
  constexpr int kTries = 100;
  for (int tries = 0;; ++tries) {
    if (Calls().flock(fd, operation) == 0) return 0;
    // Only EINTR is retried. Counting from 0, the 101st attempt is the last, and its EINTR is
    // returned.
    if (errno != EINTR || tries == kTries) return errno;
  }
}

int RenameOver(const char* from, const char* to, const std::function<void()>& closeOpen) {
  if (Calls().rename(from, to) == 0) return 0;
  // Saved at once, because closeOpen may overwrite errno.
  int err = errno;
  if (err == EBUSY && closeOpen) {
    closeOpen();
    if (Calls().rename(from, to) == 0) return 0;
    err = errno;
  }
  return err;
}

}  // namespace platform
