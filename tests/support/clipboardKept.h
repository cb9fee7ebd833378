#pragma once
// The system clipboard as each test found it: what it holds is taken when a test starts
// and put back when the test ends, so that no test sees what another copied and the tests
// of a program pass in any order.
#include <gtest/gtest.h>

#include <QMimeData>
#include <memory>

namespace testsupport {

class ClipboardKept : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override;
  void OnTestEnd(const testing::TestInfo&) override;

 private:
  std::unique_ptr<QMimeData> found_;  // nullptr: the clipboard was empty
};

}  // namespace testsupport
