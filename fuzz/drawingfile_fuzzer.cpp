// Fuzzing the drawing-file reader: any input is either refused with an Error or read; what
// was read must write a file that reads back and writes the same bytes again, the bytes the
// file built as a document tree had. Read from a file in pieces, the same input gives the
// same drawing or the same error.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "model/drawingFile.h"
#include "model/modDrawing.h"
#include "platform/ui/dialogs.h"
#include "tests/support/treeWriter.h"

namespace {

class StringSink : public safeFile::Sink {
 public:
  void Write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  std::string text;
};

// The file the drawing writes; the same bytes as the document tree serialised, in runs or not.
std::string Written(const drawingFile::Drawing& drawing) {
  EntityCollection entities;
  for (const EntityRef& e : drawing.entities) entities.Add(e, e->Key());
  StringSink out;
  drawingFile::Write(drawing.settings, entities, out);
  drawingFile::ForceRunSize(2);
  StringSink inRuns;
  drawingFile::Write(drawing.settings, entities, inRuns);
  drawingFile::ForceRunSize(0);
  if (inRuns.text != out.text || testsupport::TreeWritten(drawing.settings, entities) != out.text) std::abort();
  return out.text;
}

// What reading bytes from a file, parsed in pieces wherever they can be cut, gives: the file
// written again, or the error.
std::string ReadInPieces(const std::string& bytes) {
  const char* tmp = std::getenv("TMPDIR");
  static const std::string path =
      std::string(tmp != nullptr ? tmp : "/tmp") + "/fuzz_drawingfile_" + std::to_string(::getpid()) + ".klv";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  drawingFile::ForcePieces(3);
  modDrawing::lngNextDrawnID = 1;
  std::string outcome;
  try {
    outcome = Written(drawingFile::ReadFile(path, DrawingSettings{}));
  } catch (const platform::Error& e) {
    outcome = "error " + std::to_string(e.Number()) + " " + e.Description();
  }
  drawingFile::ForcePieces(-1);
  std::remove(path.c_str());
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Element and attribute helpers report their failures in a message box: none may appear.
  dialogs::SetMessageHook([](const dialogs::Message& m) -> int {
    std::fprintf(stderr, "unexpected message: %s\n", m.prompt.c_str());
    std::abort();
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  modDrawing::lngNextDrawnID = 1;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string inPieces = ReadInPieces(bytes);
  modDrawing::lngNextDrawnID = 1;
  drawingFile::Drawing drawing;
  try {
    drawing = drawingFile::Read(bytes, DrawingSettings{});
  } catch (const platform::Error& e) {
    if (modDrawing::lngNextDrawnID != 1) std::abort();  // a refused file gives its ids back
    if (inPieces != "error " + std::to_string(e.Number()) + " " + e.Description()) std::abort();
    return 0;
  }
  std::string first = Written(drawing);
  if (inPieces != first) std::abort();
  std::string again = first;
  modDrawing::lngNextDrawnID = 1;
  drawingFile::Drawing reread = drawingFile::Read(again, DrawingSettings{});  // must not throw
  if (Written(reread) != first) std::abort();
  return 0;
}
