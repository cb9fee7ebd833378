#pragma once
// The leftover of a save cut off before its rename: a save of a file in another process of
// this machine, killed while writing its temporary file. Its maker is gone.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/safeFile.h"

namespace testsupport {

// The name (in path's folder) of the temporary file the killed save of path left, or ""
// where there is not exactly one new file.
inline std::string CutOffSave(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(path).parent_path();
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
    return out;
  };
  const std::vector<std::string> before = names();
  int ready[2];
  if (::pipe(ready) != 0) return "";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    try {
      safeFile::WriteAtomically(path, [&](safeFile::Sink& sink) {
        sink.Write("cut off", 7);
        char c = 'r';
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        for (;;) ::pause();
      });
    } catch (...) {
    }
    ::_exit(1);
  }
  ::close(ready[1]);
  char c = 0;
  const bool writing = pid > 0 && ::read(ready[0], &c, 1) == 1;
  ::close(ready[0]);
  if (pid > 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  std::vector<std::string> made;
  for (const std::string& name : names())
    if (std::find(before.begin(), before.end(), name) == before.end()) made.push_back(name);
  return writing && made.size() == 1 ? made[0] : "";
}

}  // namespace testsupport
