#pragma once
// A fixture for tests of saving d.klv in a folder of its own: the files in the folder, the
// temporary files a save of d.klv makes, saves in this and in other processes, and the
// leftover of a save cut off in the middle.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "documentFixture.h"
#include "model/clsJobData.h"
#include "model/safeFile.h"
#include "tests/support/cutOffSave.h"

namespace modeltest {

// The start of every temporary file name of a save of d.klv.
constexpr const char* kMarked = ".d.klv.kelvaro-save.";

// A temporary file name of a save of d.klv: its machine, its process, its unique part.
struct TemporaryName {
  std::string host;
  pid_t pid = 0;
  std::string unique;

  static TemporaryName Of(const std::string& name) {
    const std::string mark = kMarked;
    const size_t uniqueDot = name.size() - 7, pidDot = name.rfind('.', uniqueDot - 1);
    return {name.substr(mark.size(), pidDot - mark.size()),
            static_cast<pid_t>(std::stol(name.substr(pidDot + 1, uniqueDot - pidDot - 1))), name.substr(uniqueDot + 1)};
  }
  std::string Name() const { return kMarked + host + "." + std::to_string(pid) + "." + unique; }
};

class SaveTest : public DocumentTest {
 protected:
  // A file (or folder, link or FIFO) named name.
  void Put(const std::string& name, const std::string& kind = "file") {
    const std::string p = Path(name);
    if (kind == "folder")
      std::filesystem::create_directory(p);
    else if (kind == "link")
      std::filesystem::create_symlink(Path("d.klv"), p);
    else if (kind == "fifo")
      ASSERT_EQ(0, ::mkfifo(p.c_str(), 0600)) << name;
    else
      WriteFile(p, std::string(4096, 'x'));
  }
  bool Exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(Path(name), ec));
  }
  // The names in the folder that a save of d.klv gives its temporary files.
  std::vector<std::string> Marked() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(kMarked, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Every name in the folder.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool Save() {
    clsJobData doc;
    auto e = modeltest::Sample(entLine, 1);
    doc.colDrgEntitys.Add(e, e->Key());
    doc.Filename(Path("d.klv"));
    return doc.SaveJob();
  }
  // Runs a save of d.klv in a child process as the user saver (the tests' own one when
  // that is who runs them); whether it succeeded.
  bool SaveAs(uid_t saver) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (saver != ::geteuid() && (::setgid(saver) != 0 || ::setuid(saver) != 0)) ::_exit(2);
      ::_exit(Save() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // The leftover of a save of d.klv cut off in another process of this machine.
  std::string CutOff() { return testsupport::CutOffSave(Path("d.klv")); }
};

}  // namespace modeltest
