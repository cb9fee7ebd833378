/*
 * Gives each test a temporary folder and a registry folder of its own, and puts shared state back
 * to its start: the recorded messages, the changed flag and the held control values. SetUp runs
 * the base class first, which resets the id counter, and the helpers then work on files inside the
 * temporary folder.
 */
#pragma once
// A fixture for document tests: its own registry folder and file folder, no recorded messages, a
// new drawing's id counter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "entityFixture.h"
#include "model/documentControls.h"
#include "tests/support/messages.h"
#include "tests/support/registryFolder.h"

namespace modeltest {

class DocumentTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // mkdtemp writes the unique name over the Xs, so this must be a writable array.
    char dir[] = "/tmp/kelvaro-model-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    folder_ = dir;
    registry_.emplace();
    testsupport::ClearMessages();
    modDrawing::blnDrawingChanged = false;
    documentControls::ResetHeldValues();  // a new document takes its sheet from them
  }
  void TearDown() override {
    std::error_code ec;
    // A test may have taken away rights on the folder; without them back, its files could not be
    // removed. The error code keeps a failure here from throwing.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(folder_, ec);
    registry_.reset();
  }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
  }
  static std::vector<std::string> Prompts() {
    std::vector<std::string> out;
    for (const auto& m : testsupport::Messages()) out.push_back(m.prompt);
    return out;
  }

  std::string folder_;
  std::optional<testsupport::OwnRegistryFolder> registry_;
};

}  // namespace modeltest
