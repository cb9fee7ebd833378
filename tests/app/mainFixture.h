/*
 * Runs a test against the program's global main window and its current document, clearing both
 * before and after. SetUp leaves the window unmade, so a test can first write registry values or
 * files and then call Window() to start the program's state from them. The drawing helpers work on
 * modMain::objJobData: AddLines needs a document to be there already, while SavedDrawing calls
 * Window() itself. Paths come from Path(), inside a folder that TearDown deletes with all it
 * holds.
 */
#pragma once
// A fixture for the main window's tests: libVyntra.so registered once, an empty user hive
// and a folder of files per test, a fresh main window made as start-up makes it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "commands/modDrawingCommands.h"
#include "app/modMain.h"
#include "model/clsJobData.h"
#include "model/documentControls.h"
#include "model/entityTypes.h"
#include "model/modDrawing.h"
#include "platform/registry.h"
#include "tests/canvas/canvasAccess.h"
#include "tests/support/messages.h"

namespace maintest {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(canvastest::RegisterVyntra());
    std::error_code ec;
    // Values stored by an earlier test would otherwise be read by this one. With the error_code
    // overload a hive file that is not there is no error, and a failed removal does not throw.
    std::filesystem::remove(std::filesystem::path(registry::Folder()) / registry::HiveFileName(registry::HKEY_CURRENT_USER),
                            ec);
    QCoreApplication::setApplicationName("Kelvaro");
    // mkdtemp writes the unique name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char dir[] = "/tmp/kelvaro-main-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    folder_ = dir;
    testsupport::ClearMessages();
    Fresh();
  }
  void TearDown() override {
    frmMain::destroy();
    modMain::objJobData.reset();
    modDrawing::blnDrawingChanged = false;
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(folder_, ec);
  }

  // No window, no document: as before start-up.
  static void Fresh() {
    // Window, document and changed flag outlive a single test, so they are cleared by hand. A test
    // may also call this midway to begin again without a window.
    frmMain::destroy();
    modMain::objJobData.reset();
    modDrawing::blnDrawingChanged = false;
    documentControls::ResetHeldValues();
  }
  // A new drawing, which loads the window, as start-up does.
  static frmMain& Window() {
    // The drawing is started only when the window is first made; later calls return the same
    // window and leave the document's contents alone.
    if (!frmMain::exists()) {
    frmMain::instance();
    modDrawing::NewDrawing();
  }
    return frmMain::instance();
  }

  // Lines in the document, their ids in order.
  static std::vector<int32_t> AddLines(int n) {
    std::vector<int32_t> ids;
    for (int i = 0; i < n; ++i) {
      auto line = std::make_shared<clsDrgEntity>();
      line->intEntityType = entLine;
      // Line i starts at x = 10i and ends at x = 10i + 5, y = 20: for i = 2, from x = 20 to x =
      // 25. The gap of 5 keeps neighbours apart. The extents are set by hand to match the points,
      // so a change to one needs the other.
      line->dblP1X = 10.0 * i;
      line->dblP2X = 10.0 * i + 5;
      line->dblP2Y = 20;
      line->dblRightExtent = line->dblP2X;
      line->dblLeftExtent = line->dblP1X;
      line->dblTopExtent = 20;
      modMain::objJobData->colDrgEntitys.Add(line, line->Key());
      ids.push_back(line->lngDrawnID);
    }
    return ids;
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  static void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
  }
  static std::string ReadFile(const std::string& path) {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static std::string Caption() { return frmMain::instance().windowTitle().toStdString(); }
  static std::vector<std::string> Prompts() {
    std::vector<std::string> out;
    for (const auto& m : testsupport::Messages()) out.push_back(m.prompt);
    return out;
  }
  static std::string Registry(const std::string& key, const std::string& name) {
    std::string value;
    // The marker tells a value that could not be read from one that is stored but empty.
    if (registry::QueryValue(registry::HKEY_CURRENT_USER, key, name, value) != registry::Success) return "<missing>";
    return value;
  }
  static void SetRegistry(const std::string& key, const std::string& name, const std::string& value) {
    registry::SetValue(registry::HKEY_CURRENT_USER, key, name, value);
  }
  // A drawing file with one line, saved by a document of its own.
  std::string SavedDrawing(const std::string& name) {
    const std::string path = Path(name);
    Window();
    // The name and the line go into the current document, which still holds both after the save;
    // call Fresh() to open the file without them.
    modMain::objJobData->Filename(path);
    auto line = std::make_shared<clsDrgEntity>();
    line->intEntityType = entLine;
    line->dblP2X = 100;
    line->dblP2Y = 50;
    modMain::objJobData->colDrgEntitys.Add(line, line->Key());
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // gives a string.
    EXPECT_TRUE(modMain::objJobData->SaveJob());
    return path;
  }

  std::string folder_;
};

}  // namespace maintest
