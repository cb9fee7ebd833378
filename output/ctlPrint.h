#pragma once
// ctlPrint: the print control. It shows a reduced copy of the printer's printable area
// (the preview page) with scroll bars and a toolbar, and on request draws the same picture
// on the printer. It owns the page mapping, the pens used on paper, the line-style repeat
// lengths, the layer table and the print options. It never walks the drawing: whenever
// the page must be drawn it raises Recalc and its host draws every entity through the
// control's drawing members.
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "output/outputTarget.h"
#include "canvas/displayBudget.h"
#include "canvas/textOutlines.h"
#include "output/pageClip.h"
#include "output/pageMapping.h"
#include "platform/forms.h"
#include "platform/gdi.h"

class QAction;
class QPainter;
class QScrollBar;
class QToolBar;
namespace gdi {
class PageDevice;
}

// The events of the print control, in their order.
class ctlPrintEvents {
 public:
  virtual ~ctlPrintEvents() = default;
  virtual void ClosePreview() {}
  virtual void Recalc() {}
  virtual void PrintSetup() {}
};

class ctlPrint : public QWidget, public OutputTarget {
 public:
  static constexpr int kPens = kOutputPens;
  // Said when a print can put nothing of the drawing on the page; no file is written then.
  static constexpr const char* kNothingToPrint =
      "Nothing of the drawing can be put on the page at this scale: nothing was printed.";

  explicit ctlPrint(QWidget* parent = nullptr);
  ~ctlPrint() override;

  void SetEvents(ctlPrintEvents* events) { events_ = events; }

  // --- Properties -------------------------------------------------------------------
  double DrgScale() const { return dblDrgScale_; }
  void DrgScale(double New_DrgScale);
  double StyleSegLen(int style) const { return dblStyleSegLen_.at(style); }  // 1..4
  void StyleSegLen(int style, double value);
  double ViewRes() const { return dblViewRes_; }
  void ViewRes(double value) { dblViewRes_ = value; }
  int32_t Pen(int i) const { return lngPenColour_.at(i); }
  void Pen(int i, int32_t New_PenColour) { lngPenColour_.at(i) = New_PenColour; }
  double PenWidth(int i) const { return dblPenWidth_.at(i); }
  void PenWidth(int i, double New_PenWidth) { dblPenWidth_.at(i) = New_PenWidth; }
  bool UseLineWeights() const { return blnUseLineWeights_; }
  void UseLineWeights(bool value) { blnUseLineWeights_ = value; }
  bool ShowSolids() const { return blnShowSolids_; }
  void ShowSolids(bool value) { blnShowSolids_ = value; }
  bool CentrePrint() const { return blnCentrePrint_; }
  void CentrePrint(bool value) { blnCentrePrint_ = value; }
  bool FitToPage() const { return blnFitToPage_; }
  void FitToPage(bool value) { blnFitToPage_ = value; }
  bool ShowOptions() const;
  void ShowOptions(bool value);
  bool IgnoreText() const { return blnIgnoreText_; }
  void IgnoreText(bool value) { blnIgnoreText_ = value; }
  bool IgnoreDrawing() const { return blnIgnoreDrawing_; }
  void IgnoreDrawing(bool value) { blnIgnoreDrawing_ = value; }

  // Defaults of a newly placed control; the bag under the properties' keys.
  void InitProperties();
  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

  // --- Methods ----------------------------------------------------------------------
  // Draws the drawing on the printer and, unless blnDontEndDoc, ends the document.
  void SendPrint(bool blnDontEndDoc = false);
  void SetExtents(double MinX, double MinY, double MaxX, double MaxY) override;
  // Shows the print options dialog filled from the control and applies what is confirmed.
  void SetupOptions();
  // Clears the page; what is drawn on it next (or on the printer) starts a fresh budget.
  void ClearPreview();
  // After the host drew the preview page: when nothing of the drawing can be put on it, says
  // so as a print does, once the window is up; once for the preview, and once more after
  // Setup or confirmed Options.
  void PreviewDrawn();
  // The layout: sizes the page to the printer's proportions, scrolls, clears and raises
  // Recalc. Runs on resize and after Setup and Options.
  void Layout();
  // The toolbar buttons by key: "Print", "Setup", "Options", "Close".
  void ButtonClick(const std::string& key);

  // --- Drawing members --------------------------------------------------------------
  void CreateLayerTable(int16_t intNum, const std::vector<uint8_t>& varLayers) override;
  void DrawLine(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblStartX,
                double dblStartY, double dblEndX, double dblEndY, double& dblLeftExtent, double& dblRightExtent,
                double& dblBottomExtent, double& dblTopExtent) override;
  void DrawArc(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblCentreX,
               double dblCentreY, double dblStartX, double dblStartY, double dblEndX, double dblEndY,
               double& dblLeftExtent, double& dblRightExtent, double& dblBottomExtent,
               double& dblTopExtent) override;
  void DrawEllipse(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblCentreX,
                   double dblCentreY, double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                   double dblMajorX, double dblMajorY, double dblMinorX, double dblMinorY, double& dblLeftExtent,
                   double& dblRightExtent, double& dblBottomExtent, double& dblTopExtent) override;
  void DrawText(int32_t lngEntID, int16_t intColour, int16_t intLayer, double dblXPos, double dblYPos,
                const std::string& mFontName, double mFontSize, int32_t mFontWeight, uint8_t mFontItalic,
                double mFontWidth, double dblRotation, int16_t intJustX, int16_t intJustY,
                const std::string& mCaption, double& dblLeftExtent, double& dblRightExtent,
                double& dblBottomExtent, double& dblTopExtent) override;
  void DrawSolid(int32_t lngEntID, int16_t intColour, int16_t intLayer, const std::vector<double>& pntArray) override;
  void DrawImage(int32_t lngEntID, int16_t intLayer, double dblX, double dblY, double dblWidth, double dblHeight,
                 const std::string& strFilename) override;

  // --- Open for tests and the host ---------------------------------------------------
  const printPage::Mapping& Mapping() const { return map_; }
  int32_t GetPageX(double x) const { return printPage::PageX(map_, x); }
  int32_t GetPageY(double y) const { return printPage::PageY(map_, y); }
  // Computes the page mapping for the current surface.
  void CalcPageScale();
  // The surface drawing goes to: the preview page, or a test's device in its place.
  void SetTestDevice(gdi::HDC dc, double scaleWidth, double scaleHeight);
  // True while drawing would go to a preview page nobody can see (the control is hidden and
  // not printing): the host may leave the page until it is shown.
  bool PageHidden() const { return !onPrinter_ && testDC_ == nullptr && !isVisible(); }
  // True while a print draws onto the printer (or its file), not onto the preview page.
  bool Printing() const { return onPrinter_; }
  // The preview page as it stands (its persistent image).
  QImage PreviewImage();
  // The budget of one page, held as the display's: the pieces drawn since the page was
  // cleared count as recorded pieces would.
  const canvas::DisplayBudget& PageBudget() const { return budget_; }
  // "The print has reached the memory limit of 768 MB: the rest is not printed".
  static std::string PageLimitText(std::uint64_t limit);
  QWidget* picClip() const { return picClip_; }
  QWidget* picDrawing() const;
  QScrollBar* sclHorz() const { return sclHorz_; }
  QScrollBar* sclVert() const { return sclVert_; }
  QToolBar* tlbPrint() const { return tlbPrint_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Page;

  void RaiseRecalc();
  // Fit mode before any extents were given: the mapping is left as it was.
  bool FitUnset() const;
  // Ends a print that can put nothing on the page: says so, and the surface is the preview again.
  void RefusePrint();
  // Nothing of the drawing can be put on the page: the mapping reaches none of it (known
  // before drawing), or what was drawn since the page was cleared met none of it.
  bool MapsNothing() const { return !reach_.usable && !FitUnset(); }
  bool InkedNothing() const { return reach_.asked && !reach_.inked; }
  void ScrollHorz();
  void ScrollVert();
  void TrapHandler(const char* procedure, const std::function<void()>& body);
  bool LayerShown(int16_t intLayer) const override;
  int32_t PenColour(int16_t intColour) const;
  double PenWidthOf(int16_t intColour) const;
  double SegLen(int16_t intLineStyle) const;
  gdi::HDC OutputDC();
  // Page twips (y down) of a world x or y, rounded, in doubles: far points stay far.
  double PageXd(double x) const { return printPage::PageXd(map_, x); }
  double PageYd(double y) const { return printPage::PageYd(map_, y); }
  // Notes that a member was asked to draw; false when the mapping can put nothing on the page.
  bool Drawable();
  // Fills contours given in page twips (y down), cut to the drawing window where they reach
  // beyond it; one contour as one polygon when asPolygon.
  void FillPage(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<int>& counts,
                gdi::COLORREF colour, bool asPolygon);
  // Before `more` bytes of pieces are made: false once the page's budget stopped it. The
  // first stop of a preview or a print raises the budget's error (one message); later
  // pages stop silently.
  bool Afford(std::uint64_t more);
  // Pieces drawn, counted into the page's budget.
  void Spent(std::uint64_t bytes) { spentBytes_ += bytes; }
  // Afford for the pieces and chords of a line or curve as the display records them,
  // counted as spent when they may be made.
  bool AffordPieces(const canvas::CurvePieces& count) {
    if (!Afford(canvas::CurveBytes(count))) return false;
    Spent(canvas::RecordedBytes(count));
    return true;
  }
  double SurfaceWidth() const;
  double SurfaceHeight() const;

  ctlPrintEvents* events_ = nullptr;
  // Properties.
  double dblDrgScale_ = 1;
  std::array<double, 5> dblStyleSegLen_{0, 10, 10, 10, 10};
  double dblViewRes_ = 256;
  std::array<int32_t, kPens> lngPenColour_{};
  std::array<double, kPens> dblPenWidth_{};
  bool blnUseLineWeights_ = false, blnShowSolids_ = true, blnCentrePrint_ = true, blnFitToPage_ = true;
  bool blnIgnoreText_ = false, blnIgnoreDrawing_ = false;
  // Mapping, extents, layers.
  printPage::Mapping map_;
  double dblMinX_ = 0, dblMinY_ = 0, dblMaxX_ = 0, dblMaxY_ = 0;
  int16_t intLayerCount_ = 0;
  std::array<uint8_t, 256> bytLayerOn_{};
  bool onPrinter_ = false;  // objOutput is the printer
  // What the drawing members may reach: whether the mapping puts anything on the page, the
  // page and the window they cut to; and, for SendPrint, whether a member was asked to
  // draw and whether anything met the page.
  struct Reach {
    bool usable = false;
    printPage::Window page, window = printPage::DrawingWindow();
    bool asked = false, inked = false;
  } reach_;
  // Child controls.
  QToolBar* tlbPrint_;
  QAction* optionsButton_ = nullptr;
  QWidget* picClip_;
  Page* picDrawing_;
  QScrollBar *sclHorz_, *sclVert_;
  // A test's surface in place of the preview page.
  gdi::HDC testDC_ = nullptr;
  double testWidth_ = 0, testHeight_ = 0;
  canvas::GlyphCache glyphs_;
  canvas::TextOutline text_;
  canvas::DisplayBudget budget_;
  std::uint64_t spentBytes_ = 0;
  bool budgetTold_ = false;
  bool nothingTold_ = false;  // the preview said that nothing can be put on the page
};
