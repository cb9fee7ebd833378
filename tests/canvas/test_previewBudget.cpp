// Previews and the display's memory budget: a preview is held to the limit by itself, so a
// drawing that used the whole budget leaves every preview drawn; a preview that would pass the
// limit by itself is cut without a box on any pointer move, said once on the standard error
// stream for each display.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "canvas/ctlDrawingDraw.h"
#include "canvas/displayBudget.h"
#include "platform/AvailableMemory.h"
#include "tests/canvas/forwardingList.h"
#include "tests/canvas/inputTesting.h"
#include "tests/canvas/listRecords.h"

using namespace canvastest;

namespace {

constexpr std::uint64_t kBudget = std::uint64_t(4) << 20;

struct Preview {
  const char* member;
  std::function<void(ctlDrawing&, double)> draw;  // about (x, x)
};

// Every kind of record a preview takes, one member each.
const Preview kPreviews[] = {
    {"DrawDynamicLine", [](ctlDrawing& c, double x) { c.DrawDynamicLine(0, 0, x, x); }},
    {"DrawDynamicArc", [](ctlDrawing& c, double x) { c.DrawDynamicArc(x, x, x + 20, x, x + 20, x); }},
    {"DrawDynamicEllipse",
     [](ctlDrawing& c, double x) { c.DrawDynamicEllipse(x, x, x + 30, x, x + 30, x, x + 30, x, x, x + 10); }},
    {"DrawDynamicText",
     [](ctlDrawing& c, double x) { c.DrawDynamicText(x, x, "Arial", 5, 400, 0, 5, 0, 0, 0, "Preview 1"); }},
};

class PreviewBudget : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // A display of kBudget on a machine of the test's own memory.
    platform::SetAvailableMemoryForTests(2 * kBudget);
    canvas->InitialiseDisplay();
    platform::SetAvailableMemoryForTests(0);
    canvas->DrawDynamic(true);
    testsupport::ClearMessages();
  }
  void TearDown() override {
    canvas->DrawDynamic(false);
    InputTest::TearDown();
  }
  // The drawing takes the whole budget: a densely dashed arc that would pass it.
  void SpendTheBudget() {
    double l = 0, r = 0, b = 0, t = 0;
    canvas->DrawArc(1, 7, 1, 0, 0, 0, 100000, 0, 100000, 0, l, r, b, t);
    ASSERT_TRUE(canvas->DisplayMemory().Reached());
    ASSERT_EQ(canvas->DisplayMemory().Limit(), kBudget);
    testsupport::ClearMessages();
  }
  std::size_t PreviewRecords() { return ListLines(Access::Lists(*canvas).objDynamicList.get()).size(); }
};

}  // namespace

TEST_F(PreviewBudget, APreviewIsDrawnWhenTheDrawingUsedTheBudget) {
  SpendTheBudget();
  for (const Preview& p : kPreviews) {
    SCOPED_TRACE(p.member);
    input.onDrawDynamics = [&](float, float, double rx, double ry) { p.draw(*canvas, rx + ry); };
    ::testing::internal::CaptureStderr();
    for (int k = 1; k <= 3; ++k) {
      Move(Px(20 * k, 20 * k));
      EXPECT_GT(PreviewRecords(), 0u) << "move " << k;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(messages().empty());
  }
}

TEST_F(PreviewBudget, APreviewPastTheLimitIsCutWithoutABoxAndSaidOnce) {
  // Over a megabyte of caption: outlined, it would take gigabytes.
  const std::string huge(std::size_t(1) << 20, 'W');
  bool big = true;
  input.onDrawDynamics = [&](float, float, double rx, double ry) {
    canvas->DrawDynamicLine(0, 0, rx, ry);
    canvas->DrawDynamicText(rx, ry, "Arial", 5, 400, 0, 5, 0, 0, 0, big ? huge : std::string("Fits"));
  };
  const std::string said = "ctlDrawing: " + canvas::PreviewLimitText(kBudget) + "\n";
  ::testing::internal::CaptureStderr();
  for (int k = 1; k <= 3; ++k) {
    Move(Px(20 * k, 10 * k));
    EXPECT_EQ(PreviewRecords(), 1u) << "the line, nothing of the text; move " << k;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), said);
  EXPECT_TRUE(messages().empty());
  // The drawing's budget is untouched, and a preview that fits is drawn whole again.
  EXPECT_FALSE(canvas->DisplayMemory().Reached());
  big = false;
  Move(Px(100, 100));
  EXPECT_GT(PreviewRecords(), 1u);
  // A new display says it once again.
  platform::SetAvailableMemoryForTests(2 * kBudget);
  canvas->InitialiseDisplay();
  platform::SetAvailableMemoryForTests(0);
  big = true;
  ::testing::internal::CaptureStderr();
  Move(Px(120, 100));
  Move(Px(140, 100));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), said);
  EXPECT_TRUE(messages().empty());
}

namespace {

// A list that says it holds `blocks` blocks: its Size stops at the 32-bit range, its end
// place names its last block.
class LargeList final : public ForwardingList, public IDisplayListSince {
 public:
  LargeList(IDisplayList* in, std::int64_t blocks) : ForwardingList(in), blocks_(blocks) {}
  com::HRESULT QueryInterface(const com::IID& riid, void** ppv) override {
    if (riid != IID_IDisplayListSince) return ForwardingList::QueryInterface(riid, ppv);
    AddRef();
    *ppv = static_cast<IDisplayListSince*>(this);
    return com::S_OK;
  }
  com::ULONG AddRef() override { return ForwardingList::AddRef(); }
  com::ULONG Release() override { return ForwardingList::Release(); }
  com::HRESULT Size(std::int32_t* pVal) override {
    *pVal = std::int32_t(std::min<std::int64_t>(blocks_ * 4096, std::numeric_limits<std::int32_t>::max()));
    return com::S_OK;
  }
  com::HRESULT EndPlace(std::int64_t* pPlace) override {
    *pPlace = (blocks_ << 32) | 100;
    return com::S_OK;
  }
  com::HRESULT RedrawSince(std::int64_t, std::intptr_t, gdi::RECT*, std::int32_t, std::int32_t, std::int32_t,
                           std::int32_t*, std::int32_t) override {
    return com::E_FAIL;
  }

 private:
  std::int64_t blocks_;
};

}  // namespace

// The budget may pass 2 GB: a list is measured past the 32-bit range of its Size.
TEST_F(PreviewBudget, AListIsMeasuredPastTwoGigabytes) {
  for (const std::int64_t blocks : {std::int64_t(1), std::int64_t(1000), std::int64_t(524287),
                                    std::int64_t(524288), std::int64_t(1) << 20, std::int64_t(3) << 20}) {
    auto* list = new LargeList(mainList(), blocks);  // one reference, ours
    EXPECT_EQ(canvas::ListBytes(list), std::uint64_t(blocks) * 4096) << blocks << " blocks";
    static_cast<IDisplayList*>(list)->Release();
  }
  EXPECT_EQ(canvas::ListBytes(nullptr), 0u);
}
