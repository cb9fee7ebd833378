// ctlDrawing: composition, resize steps, life cycle and InitialiseDisplay.
#include "canvas/ctlDrawing.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawingDraw.h"
#include "canvas/displayAside.h"
#include "platform/AvailableMemory.h"
#include "platform/Error.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {

constexpr const char* kObject = "ctlDrawing";
// The control as designed, and its least size, in twips.
constexpr long kDesignWidthTwips = 9495;
constexpr long kDesignHeightTwips = 6615;
constexpr long kMinSideTwips = 250;
constexpr long kScrollBarTwips = 255;

// Twips to whole pixels, rounded up, so that a least size in twips is never undercut.
int PixelsCovering(long twips) { return static_cast<int>((twips + forms::TwipsPerPixel - 1) / forms::TwipsPerPixel); }

}  // namespace

ctlDrawing::ctlDrawing(QWidget* parent, const forms::PropertyBag* storedSettings) : QWidget(parent) {
  // Initialize: no palette yet (paint_ starts without one).
  displayArea_ = new DrawingArea(this);
  hsbDisplay_ = new QScrollBar(Qt::Horizontal, this);
  vsbDisplay_ = new QScrollBar(Qt::Vertical, this);
  hsbDisplay_->hide();
  vsbDisplay_->hide();
  tmrPauseOver_ = new QTimer(this);
  tmrPauseOver_->setInterval(750);
  connect(tmrPauseOver_, &QTimer::timeout, this, [this] { tmrPauseOver_Timer(); });
  displayArea_->installEventFilter(this);
  // The drawing area handles the keys: focus given to the control (by code, or by the toolkit
  // when a bar's box hides) goes there.
  setFocusProxy(displayArea_);

  resize(forms::TwipsToPixels(kDesignWidthTwips), forms::TwipsToPixels(kDesignHeightTwips));
  displayArea_->setGeometry(0, 0, width(), height());
  displayArea_->SyncBufferSize();
  v_.rcDrawArea = {0, 0, AreaWidth(), AreaHeight()};

  if (storedSettings != nullptr)
    ReadProperties(*storedSettings);
  else
    InitProperties();

  displayArea_->SetResizeHandler([this] { displayArea_Resize(); });
  displayArea_->SetBufferHooks([this] { DrawHeldFirst(); }, [this] { passes_.Drop(); });
  UserControl_Resize();
}

ctlDrawing::~ctlDrawing() {
  // Terminate: the palette goes; the lists and the stores go with the members.
  displayArea_->removeEventFilter(this);
  platform::TrapVoid(kObject, "UserControl_Terminate", [&] { KillMainPalette(); });
}

int ctlDrawing::AreaWidth() const { return displayArea_->ScaleWidth(); }
int ctlDrawing::AreaHeight() const { return displayArea_->ScaleHeight(); }

void ctlDrawing::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UserControl_Resize();
}

void ctlDrawing::UserControl_Resize() {
  platform::TrapVoid(kObject, "UserControl_Resize", [&] {
    const std::int64_t back = std::int64_t(s_.lngDrawingAreaBackColor) * 0xFFFFFF;
    if (back > INT32_MAX || back < INT32_MIN) platform::Raise(platform::ErrNo::Overflow);
    displayArea_->SetBackColor(static_cast<gdi::COLORREF>(static_cast<std::int32_t>(back)));

    hsbDisplay_->setVisible(s_.blnShowScrollBars);
    vsbDisplay_->setVisible(s_.blnShowScrollBars);
    const int t = s_.blnShowScrollBars ? PixelsCovering(kScrollBarTwips) : 0;

    const int least = t + PixelsCovering(kMinSideTwips);
    setMinimumSize(least, least);
    if (width() < least || height() < least) resize(std::max(width(), least), std::max(height(), least));

    const int w = width() - t, h = height() - t;
    displayArea_->setGeometry(0, 0, w, h);
    displayArea_->SyncBufferSize();
    Repaint();
    vsbDisplay_->setGeometry(width() - t, 0, t, h);
    hsbDisplay_->setGeometry(0, height() - t, w, t);
  });
}

void ctlDrawing::displayArea_Resize() {
  platform::TrapVoid(kObject, "displayArea_Resize", [&] {
    v_.rcDrawArea = {0, 0, AreaWidth(), AreaHeight()};
    // A view at the limit may fill more of the list in the new shape than it holds.
    if (!WindowHolds(v_.zoom)) {
      ShowWindow(v_.zoom);
      return;
    }
    SetWindow(AreaWidth(), AreaHeight());
    GetDisplaySize();
  });
}

void ctlDrawing::InitialiseDisplay() { ResetDisplay(false); }

void ctlDrawing::InitialiseDisplayKeepingAside(std::vector<Extents> entityExtents) {
  ResetDisplay(true, std::move(entityExtents));
}

void ctlDrawing::ResetDisplay(bool keepAside, std::vector<Extents> entityExtents) {
  platform::TrapVoid(kObject, "InitialiseDisplay", [&] {
    lists_.cursorDynamicShown = false;
    lists_.objCursorDynamicList.reset();
    DrawHeldFirst();
    kept_.Forget();
    ForgetPictures();
    aside_.reset();
    SettleMarks();  // the stores are whole before they go aside
    if (keepAside && KeepsAside() && entityExtents.size() == listed_.Count()) {
      aside_ = TakeAside();
      aside_->entityExtents = std::move(entityExtents);
    }
    listed_.Clear();
    lists_.objMainList = CreateDisplayList();
    lists_.objMainList->Clear();
    lists_.objGripList = CreateDisplayList();
    lists_.objGripList->Clear();
    lists_.objDynamicList.reset();
    lists_.objParkedDynamicList.reset();
    v_.dblExtentMinX = v_.dblExtentMinY = v_.dblExtentMaxX = v_.dblExtentMaxY = 0;
    marks_.varNonSelectableEnts.reset();
    marks_.colEntityGrips.clear();
    marks_.colDrawnGrips = std::make_shared<GripList>();
    ResetSnapStore();
    target_.colSolids.clear();
    target_.colImages.clear();
    target_.pictures.Clear();
    target_.budget.Start(platform::AvailableMemory(), platform::PhysicalMemory());
  });
}

RebuildKeep ctlDrawing::KeepOverRebuild() {
  RebuildKeep keep;
  platform::TrapVoid(kObject, "KeepOverRebuild", [&] {
    keep.selected = SelectedIds();
    std::sort(keep.selected.begin(), keep.selected.end());
    keep.selected.erase(std::unique(keep.selected.begin(), keep.selected.end()), keep.selected.end());
    keep.cursorDynamic = lists_.objCursorDynamicList.Keep();
    keep.dynamic = lists_.objDynamicList;
    keep.parkedDynamic = lists_.objParkedDynamicList;
  });
  return keep;
}

void ctlDrawing::RestoreAfterRebuild(RebuildKeep keep) {
  platform::TrapVoid(kObject, "RestoreAfterRebuild", [&] {
    // The selection first: the previews are drawn in invert mode over the picture.
    if (!keep.selected.empty() && lists_.objMainList) ShowAsSelection(keep.selected);
    // InitialiseDisplay dropped them unshown and the repaint drew the picture without them.
    lists_.objCursorDynamicList.Restore(std::move(keep.cursorDynamic));
    lists_.objDynamicList = std::move(keep.dynamic);
    lists_.objParkedDynamicList = std::move(keep.parkedDynamic);
    PutDynamicsBack();
  });
}

bool ctlDrawing::ReserveDisplay(IDisplayList* list, std::uint64_t more) {
  if (list != nullptr && list != lists_.objMainList.get()) {
    // A preview is held to the limit by itself: the drawing's use does not stop it.
    if (target_.budget.ReservePreview(ListBytes(list), more)) return true;
    if (target_.budget.TellPreviewStopped())
      std::fprintf(stderr, "%s: %s\n", kObject, PreviewLimitText(target_.budget.Limit()).c_str());
    return false;
  }
  // Every recording asks first: one into the main list (or a solid) changes its picture.
  // A record in the main list keeps the drawings kept: whose it is was noted when the list
  // was told the entity (SetListEntity). The kept highlighted pass goes with any record; the
  // repaint's picture stays for the drawings kept over it.
  DrawHeldFirst();
  passPicture_.Forget();
  aside_.reset();  // the display it was set aside for has changed
  recordedSinceRepaint_ = true;
  kept_.Reserving();
  if (list == nullptr) kept_.Forget();
  target_.budget.Reserve(ListBytes(lists_.objMainList.get()), more);
  return true;
}
