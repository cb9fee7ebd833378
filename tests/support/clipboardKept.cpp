/*
 * Copies the clipboard's contents into memory as a test starts and writes them back as it ends.
 */
#include "tests/support/clipboardKept.h"

#include <QClipboard>
#include <QGuiApplication>

namespace testsupport {
namespace {

QClipboard* Board() {
  // Without a QGuiApplication there is no clipboard to use, and both handlers then do nothing.
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard()
                                                                                 : nullptr;
}

// A copy of what the clipboard holds, every format's bytes; nullptr when it holds nothing.
std::unique_ptr<QMimeData> CopyOf(const QMimeData* data) {
  if (data == nullptr || data->formats().isEmpty()) return nullptr;
  auto copy = std::make_unique<QMimeData>();
  for (const QString& format : data->formats()) copy->setData(format, data->data(format));
  return copy;
}

}  // namespace

void ClipboardKept::OnTestStart(const testing::TestInfo&) {
  if (QClipboard* board = Board()) found_ = CopyOf(board->mimeData());
}

void ClipboardKept::OnTestEnd(const testing::TestInfo&) {
  QClipboard* board = Board();
  if (board == nullptr) return;
  // setMimeData takes ownership, so the board gets a released second copy while found_ keeps its
  // own.
  if (found_ != nullptr)
    board->setMimeData(CopyOf(found_.get()).release());
  else if (CopyOf(board->mimeData()) != nullptr)
    board->clear();
}

}  // namespace testsupport
