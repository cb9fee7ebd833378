// A resize of the main window while a command shows its preview: the preview is shown again
// and follows the pointer, so that the screen after the next moves is what the same command
// shows when started afresh at the window's new size.
#include <QClipboard>
#include <QMimeData>
#include <functional>
#include <memory>

#include "tests/app/resizeFixture.h"

namespace resizetest {
namespace {

// The clipboard's content is put back as it was when the test ends.
class ClipboardKept {
 public:
  ClipboardKept() {
    if (const QMimeData* now = QApplication::clipboard()->mimeData())
      for (const QString& format : now->formats()) saved_->setData(format, now->data(format));
  }
  ~ClipboardKept() { QApplication::clipboard()->setMimeData(saved_.release()); }
  ClipboardKept(const ClipboardKept&) = delete;
  ClipboardKept& operator=(const ClipboardKept&) = delete;

 private:
  std::unique_ptr<QMimeData> saved_ = std::make_unique<QMimeData>();
};

class ResizeUnderPreview : public ResizedWindow {};

struct PreviewRun {
  const char* name;
  std::function<void()> start;  // the command up to the preview on the pointer
};

TEST_F(ResizeUnderPreview, ThePreviewComesBackAndFollowsThePointer) {
  const ClipboardKept clipboard;
  const auto clicked = [](const char* item, std::vector<std::pair<double, double>> points) {
    return [item, points] {
      W().Menu(item)->trigger();
      for (const auto& [x, y] : points) Click(x, y);
    };
  };
  const PreviewRun runs[] = {
      {"Move", clicked("mnuMove", {{30, 20}})},
      {"Copy", clicked("mnuCopyIt", {{30, 20}})},
      {"Paste",
       [] {
         W().Menu("mnuCopy")->trigger();
         MoveTo(30, 20);
         W().Menu("mnuPaste")->trigger();
       }},
      {"Rotate", clicked("mnuRotate", {{30, 20}, {45, 35}})},
      {"Mirror", clicked("mnuMirror", {{50, 5}})},
      {"move grip drag", [] { Click(25, 15); }},
      {"Line", [] {
         Button("Line");
         Click(30, 20);
       }},
  };
  for (const bool refresh : {false, true})
    for (const PreviewRun& run : runs) {
      SCOPED_TRACE(std::string(run.name) + (refresh ? ", refreshed after the resize" : ""));
      NewDrawingHere();
      const std::vector<EntityRef> all = SeveralKinds();
      const std::vector<EntityRef> set{all[0], all[2], all[4], all[6]};
      Select(set);
      run.start();
      ASSERT_TRUE(engine.lngCommand != modDrawing::cmdNone || engine.intCommandStep == 1) << "nothing runs";
      MoveTo(45, 35);
      ResizeWindowBy(60, 40);
      if (refresh) W().Menu("mnuRepaint")->trigger();
      MoveTo(60, 45);
      MoveTo(70, 50);
      QApplication::processEvents();
      const QImage resized = Shown();
      // The same command started afresh at this size, the pointer at the same place. (Any
      // repaint shows a grabbed grip in its own colour again.)
      Key(Qt::Key_Escape);
      Canvas().ClearSelection();
      Select(set);
      run.start();
      W().Menu("mnuRepaint")->trigger();
      MoveTo(70, 50);
      QApplication::processEvents();
      EXPECT_TRUE(resized == Shown()) << "the preview is not where the pointer is";
      Key(Qt::Key_Escape);
      ResizeWindowBy(-60, -40);
    }
}

}  // namespace
}  // namespace resizetest
