// The drawing file is written as a stream of text, a large drawing's entities in runs on
// threads: the bytes are those the file had when it was built as a document tree and then
// serialised, for every drawing, whole or not at all.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <future>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "documentFixture.h"
#include "model/clsJobData.h"
#include "model/drawingFile.h"
#include "model/xmlText.h"
#include "savedDrawings.h"
#include "savedGolden.h"
#include "tests/support/treeWriter.h"

using modeltest::DocumentTest;

namespace {

class SavedBytes : public DocumentTest {
 protected:
  void TearDown() override {
    drawingFile::ForceRunSize(0);
    DocumentTest::TearDown();
  }
  // Saves doc as d.klv and returns the file's bytes.
  std::string Saved(clsJobData& doc) {
    doc.Filename(Path("d.klv"));
    EXPECT_TRUE(doc.SaveJob()) << (testsupport::Messages().empty() ? "" : testsupport::Messages()[0].prompt);
    return ReadFile(Path("d.klv"));
  }
};

// What Write gives, through a sink that keeps the bytes.
class StringSink : public safeFile::Sink {
 public:
  void Write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  std::string text;
};

std::string StreamWritten(const DrawingSettings& settings, const EntityCollection& entities) {
  StringSink sink;
  drawingFile::Write(settings, entities, sink);
  return sink.text;
}

TEST_F(SavedBytes, EveryDrawingOfTheTableSavesTheBytesTheTreeWrote) {
  ASSERT_EQ(std::size(modeltest::kSavedGolden), modeltest::SavedDrawings().size());
  // Whole, and in runs of one, two and three entities on threads.
  for (size_t run : {0, 1, 2, 3}) {
    drawingFile::ForceRunSize(run);
    for (size_t i = 0; i < modeltest::SavedDrawings().size(); ++i) {
      const auto& drawing = modeltest::SavedDrawings()[i];
      SCOPED_TRACE(std::string(drawing.name) + ", runs of " + std::to_string(run));
      ASSERT_STREQ(drawing.name, modeltest::kSavedGolden[i].name);
      documentControls::ResetHeldValues();
      modDrawing::lngNextDrawnID = 1;
      clsJobData doc;
      drawing.fill(doc);
      EXPECT_EQ(Saved(doc), modeltest::kSavedGolden[i].bytes);
      EXPECT_TRUE(testsupport::Messages().empty());
    }
  }
}

// The tree twin is held to the same golden bytes, so that it can stand for the old writer on
// drawings too large to keep their bytes.
TEST_F(SavedBytes, TheTreeTwinGivesTheGoldenBytes) {
  const auto& mixed = modeltest::SavedDrawings().back();
  ASSERT_STREQ(mixed.name, "mixed");
  clsJobData doc;
  mixed.fill(doc);
  EXPECT_EQ(testsupport::TreeWritten(DrawingSettings{}, doc.colDrgEntitys), std::end(modeltest::kSavedGolden)[-1].bytes);
}

TEST_F(SavedBytes, EveryByteIsEscapedAsTheTreeEscapesIt) {
  std::vector<std::string> values;
  for (int c = 1; c < 256; ++c) values.push_back(std::string("a") + static_cast<char>(c) + "b");
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  values.push_back(all);
  values.push_back("");
  values.push_back(std::string("x\0y", 3));
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    testsupport::TreeOut tree;
    std::string text;
    xmlText::Writer stream(text);
    auto both = [&](auto&& write) {
      write(tree);
      write(stream);
    };
    both([&](auto& out) {
      out.Open("E");
      out.Attribute("A", value);
      out.Open("T");
      out.Text(value);
      out.Close("T");
      out.Open("U");
      out.Close("U");
      out.Close("E");
    });
    EXPECT_EQ(text, tree.Serialised());
  }
}

TEST_F(SavedBytes, LargeDrawingsInRunsOnThreadsGiveTheTreesBytes) {
  struct Case {
    const char* name;
    int entities;
    size_t run;
    int emptyTextsFirst, emptyTextsLast;
  };
  // More entities than a run takes, so that runs go to threads by the rule; forced runs with
  // runs of empty texts at either end, which write nothing.
  const Case cases[] = {{"by the rule", 9000, 0, 0, 0},   {"empty texts first", 60, 4, 13, 0},
                        {"empty texts last", 60, 4, 0, 9}, {"only empty texts", 0, 2, 7, 0},
                        {"runs of one", 40, 1, 1, 1},      {"runs of seven", 300, 7, 5, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawingFile::ForceRunSize(c.run);
    clsJobData doc;
    for (int i = 0; i < c.emptyTextsFirst; ++i) modeltest::AddTo(doc, modeltest::TextOf(""));
    modeltest::FillMixed(doc, c.entities, 11);
    for (int i = 0; i < c.emptyTextsLast; ++i) modeltest::AddTo(doc, modeltest::TextOf(""));
    DrawingSettings settings;
    settings.controls.DimPrefix = "<&>";
    EXPECT_EQ(StreamWritten(settings, doc.colDrgEntitys), testsupport::TreeWritten(settings, doc.colDrgEntitys));
  }
}

// A number that cannot be read back fails the save whole, and the first one in file order is
// the one named, whichever run's thread met it first.
TEST_F(SavedBytes, FirstBadNumberInFileOrderFailsTheSaveWhole) {
  for (size_t run : {0, 700}) {
    SCOPED_TRACE(run);
    drawingFile::ForceRunSize(run);
    WriteFile(Path("d.klv"), "old");
    clsJobData doc;
    modeltest::FillMixed(doc, 5000, 3);
    auto first = modeltest::Sample(entText);
    first->dblWidthFactor = std::numeric_limits<double>::quiet_NaN();
    auto later = modeltest::Sample(entLine);
    later->dblP1X = -std::numeric_limits<double>::infinity();
    // Past the entities of the first run: a later run's thread meets its bad number first.
    modeltest::AddTo(doc, first);
    modeltest::FillMixed(doc, 5000, 4);
    modeltest::AddTo(doc, later);
    testsupport::ClearMessages();
    modDrawing::blnDrawingChanged = true;
    doc.Filename(Path("d.klv"));
    EXPECT_FALSE(doc.SaveJob());
    ASSERT_EQ(testsupport::Messages().size(), 1u);
    EXPECT_EQ(testsupport::Messages()[0].prompt, "clsJobData:SaveJob: WidthFactor \"NaN\": not a finite number");
    EXPECT_TRUE(modDrawing::blnDrawingChanged);
    EXPECT_EQ(ReadFile(Path("d.klv")), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
  }
}

// A sink that fails part-way: the error reaches the caller once every run's thread is done.
TEST_F(SavedBytes, AFailedWriteStopsTheRunsAndIsRaised) {
  class FailingSink : public safeFile::Sink {
   public:
    void Write(const void*, size_t) override {
      if (++writes == 3) throw std::runtime_error("disk full");
    }
    int writes = 0;
  };
  clsJobData doc;
  modeltest::FillMixed(doc, 3000, 5);
  for (size_t run : {0, 1, 50}) {
    drawingFile::ForceRunSize(run);
    FailingSink sink;
    EXPECT_THROW(drawingFile::Write(DrawingSettings{}, doc.colDrgEntitys, sink), std::runtime_error);
    EXPECT_EQ(sink.writes, 3);
  }
}

// Where no thread can be started (here: no room for a thread's stack), every run is written
// by the saving thread itself, the same bytes.
TEST_F(SavedBytes, WithoutThreadsTheRunsAreWrittenHere) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address space limit";
#endif
  clsJobData doc;
  modeltest::FillMixed(doc, 300, 9);
  const std::string expected = testsupport::TreeWritten(DrawingSettings{}, doc.colDrgEntitys);
  drawingFile::ForceRunSize(7);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Stacks of ended threads kept for reuse are taken first by threads that wait for good.
    std::promise<void> never;
    std::shared_future<void> wait = never.get_future().share();
    std::vector<std::thread> holders;
    for (int i = 0; i < 16; ++i) holders.emplace_back([wait] { wait.wait(); });
    for (std::thread& t : holders) t.detach();
    // The address space as it is and 4 MB more: less than one thread's stack.
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
      std::fclose(f);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (4 << 20);
    const rlimit as{limit, limit};
    if (pages == 0 || setrlimit(RLIMIT_AS, &as) != 0) _exit(2);
    bool noThread = false;
    try {
      std::thread([] {}).join();
    } catch (const std::system_error&) {
      noThread = true;
    }
    if (!noThread) _exit(3);
    try {
      _exit(StreamWritten(DrawingSettings{}, doc.colDrgEntitys) == expected ? 0 : 1);
    } catch (...) {
      _exit(4);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
