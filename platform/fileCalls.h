#pragma once
// The file system calls on which saves and the registry meet the differences of file
// systems (network shares refuse locks, modes, or renaming an open file). They go through
// this table so that tests can make them fail as such a file system does; the program
// never changes it.
#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace platform {

struct FileCalls {
  std::function<int(const char* path, int flags, mode_t mode)> open;
  std::function<int(int dir, const char* name, int flags)> openat;
  std::function<int(int fd, int operation)> flock;
  std::function<int(int fd, mode_t mode)> fchmod;
  std::function<int(const char* from, const char* to)> rename;
  std::function<int(int dir, const char* name, int flags)> unlinkat;
  std::function<ssize_t(int fd, const void* data, size_t size)> write;
  std::function<int(int fd)> fsync;
  // The longest name the folder takes, as the file system reports it (pathconf), or -1.
  std::function<long(const char* folder)> longestName;
  // The user whose files a save may remove as its own.
  std::function<uid_t()> user;
};

// The calls in use: the system's own unless a test replaced them.
FileCalls& Calls();
// The system's own calls.
FileCalls SystemCalls();

// The longest file name a save or the registry makes: what SMB takes, whatever a share's
// file system reports as its own limit.
constexpr long kLongestName = 255;

// Locks fd (flock's operation): 0, or the errno of the failure. An interrupted lock is
// tried again a bounded number of times, so that one that is always interrupted ends.
int Lock(int fd, int operation);

// Renames from over to. Where the rename fails because the file is open (EBUSY, as on
// shares that cannot rename an open file), closeOpen (when given) closes it and the rename
// is tried once more. 0, or the errno of the failure.
int RenameOver(const char* from, const char* to, const std::function<void()>& closeOpen = {});

}  // namespace platform
