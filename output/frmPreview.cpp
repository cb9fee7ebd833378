#include "output/frmPreview.h"

#include <QResizeEvent>

#include "canvas/ctlDrawing.h"
#include "model/clsDrgEntity.h"
#include "model/clsJobData.h"
#include "output/modCmnDlg.h"
#include "output/pageMapping.h"
#include "platform/ui/trap.h"

namespace {

constexpr const char* kObject = "frmPreview";
constexpr int32_t kHourglass = 11, kCanvasCursor = 99;
constexpr double kDesignPenWidth = 0.15;

// The window's design values of its print control.
forms::PropertyBag DesignBag() {
  forms::PropertyBag bag;
  for (int i = 16; i <= 19; ++i) bag.WriteProperty("PenColour" + std::to_string(i), int32_t(0), int32_t(-1));
  for (int i = 0; i < ctlPrint::kPens; ++i)
    bag.WriteProperty("PenWidth" + std::to_string(i), kDesignPenWidth, 0.0);
  bag.WriteProperty("ShowOptions", true, false);
  return bag;
}

}  // namespace

frmPreview::frmPreview(QWidget* mainWindow, ctlDrawing& canvas, clsJobData* document)
    : QDialog(mainWindow), mainWindow_(mainWindow), canvas_(canvas), document_(document) {
  setObjectName(kObject);
  setWindowTitle(QStringLiteral("Print Preview"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  ctlPrint_ctl_ = new ::ctlPrint(this);
  ctlPrint_ctl_->ReadProperties(DesignBag());
  ctlPrint_ctl_->SetEvents(this);
  FormLoad();
}

frmPreview::~frmPreview() {
  ctlPrint_ctl_->SetEvents(nullptr);
  Unload();
}

void frmPreview::FormLoad() {
  platform::TrapVoid(kObject, "Form_Load", [&] {
    if (mainWindow_ != nullptr) {
      resize(int(0.85 * mainWindow_->width()), int(0.85 * mainWindow_->height()));
      move(mainWindow_->geometry().center() - rect().center());
    }
    ::ctlPrint& c = *ctlPrint_ctl_;
    c.UseLineWeights(canvas_.UseLineWeights());
    const bool blackBackground = canvas_.DrawingAreaBackColor() == 0;
    for (int i = 1; i <= 15; ++i) {
      const int32_t colour = canvas_.PenColourAt(i);
      // White lines on a black screen print black on white paper.
      c.Pen(i, blackBackground && colour == 0xFFFFFF ? 0 : colour);
    }
    if (c.UseLineWeights())
      for (int i = 1; i <= 15; ++i) c.PenWidth(i, canvas_.PenWidthAt(i));
    if (document_ == nullptr) platform::Raise(platform::ErrNo::ObjectNotSet, "Object variable not set");
    c.CentrePrint(document_->blnCentrePrint);
    c.DrgScale(document_->dblPrintScale);
    c.FitToPage(document_->blnFitToPage);
  });
}

void frmPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ctlPrint_ctl_->hide();
  ctlPrint_ctl_->setGeometry(0, 0, width(), height());
  ctlPrint_ctl_->show();
  if (ctlPrint_ctl_->isVisible()) Recalc();
}

void frmPreview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Recalc();  // the page was left undrawn while the window was hidden
}

void frmPreview::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (document_ == nullptr) return;
  // Stored without marking the drawing changed (the main window's print items do). A scale
  // from the file that is no scale, printed at 1:1, stays unless another was chosen.
  document_->blnCentrePrint = ctlPrint_ctl_->CentrePrint();
  if (ctlPrint_ctl_->DrgScale() != printPage::UsableScale(document_->dblPrintScale))
    document_->dblPrintScale = ctlPrint_ctl_->DrgScale();
  document_->blnFitToPage = ctlPrint_ctl_->FitToPage();
}

void frmPreview::ClosePreview() { hide(); }

void frmPreview::PrintSetup() {
  modCmnDlg::InitCommonDialogs(mainWindow_);
  modCmnDlg::ShowPrintDialog(0);
}

void frmPreview::GiveExtents() {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  canvas_.GetExtents(minX, minY, maxX, maxY);
  ctlPrint_ctl_->SetExtents(minX, minY, maxX, maxY);
}

void frmPreview::Recalc() {
  // The page drawn again (a resize, a change of the options) shows none of its boxes again;
  // a print tells its own.
  platform::ToldMessages printed;
  const platform::ToldOnce once(ctlPrint_ctl_->Printing() ? printed : told_);
  try {
    // A hidden window (printing or setting options) draws its page only when it shows; the
    // control still takes the extents, so that a print knows its page mapping before it starts.
    if (ctlPrint_ctl_->PageHidden()) return GiveExtents();
    canvas_.MousePointer(kHourglass);
    ::ctlPrint& c = *ctlPrint_ctl_;
    c.ClearPreview();
    c.CreateLayerTable(1, {1});
    GiveExtents();
    if (document_ != nullptr) {
      // All graphics first, then all text, so that text lies on top.
      c.IgnoreDrawing(false), c.IgnoreText(true);
      for (const EntityRef& e : document_->colDrgEntitys) e->DrawMePrinting(c, 0, 0, 1);
      c.IgnoreDrawing(true), c.IgnoreText(false);
      for (const EntityRef& e : document_->colDrgEntitys) e->DrawMePrinting(c, 0, 0, 1);
      c.IgnoreDrawing(false), c.IgnoreText(false);
    }
    canvas_.MousePointer(kCanvasCursor);
    c.PreviewDrawn();
  } catch (const std::exception& e) {
    ctlPrint_ctl_->IgnoreDrawing(false), ctlPrint_ctl_->IgnoreText(false);
    canvas_.MousePointer(kCanvasCursor);
    platform::ShowTrap(kObject, "ctlPrint_Recalc", e);
  }
}
