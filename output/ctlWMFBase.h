#pragma once
// The metafile control: a drawing target that records into an enhanced metafile. The host
// sets the layer table and the extents, then calls ExportFile, which opens the metafile,
// raises Recalc (the host draws into the control) and closes it. The metafile is kept in
// memory: ExportFile hands its bytes back. Its picture box picClip is never shown: its
// longer side, at 1000 twips a millimetre of the extents and at most kLargestPictureSide
// pixels (as window sizes are bounded), as the window system grants it, gives the
// metafile's pixel scale; the shorter side follows at that scale, at least one pixel.
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/textOutlines.h"
#include "output/outputTarget.h"
#include "platform/EmfDevice.h"
#include "platform/forms.h"

class ctlWMFBaseEvents {
 public:
  virtual ~ctlWMFBaseEvents() = default;
  virtual void Recalc() = 0;
};

class ctlWMFBase : public QWidget, public OutputTarget {
 public:
  static constexpr int kPens = kOutputPens;
  // The longest side of the picture, in pixels: the bound of a window's size.
  static constexpr int kLargestPictureSide = 32767;

  explicit ctlWMFBase(QWidget* parent = nullptr);
  ~ctlWMFBase() override;

  void SetEvents(ctlWMFBaseEvents* events) { events_ = events; }

  // --- Properties (StyleSegLen01..04 as style 1..4, Pen00..Pen19 as pen 0..19) ----------
  double StyleSegLen(int style) const { return dblStyleSegLen_.at(size_t(style)); }
  void StyleSegLen(int style, double New_StyleSegLen);
  double ViewRes() const { return dblViewRes_; }
  void ViewRes(double New_ViewRes) { dblViewRes_ = New_ViewRes; }
  int32_t Pen(int i) const { return lngPenColour_.at(size_t(i)); }
  void Pen(int i, int32_t New_PenColour) { lngPenColour_.at(size_t(i)) = New_PenColour; }
  bool ShowSolids() const { return blnShowSolids_; }
  void ShowSolids(bool New_ShowSolids) { blnShowSolids_ = New_ShowSolids; }
  bool Monochrome() const { return blnMonochrome_; }
  void Monochrome(bool New_Monochrome) { blnMonochrome_ = New_Monochrome; }

  void InitProperties();
  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

  // --- Methods ----------------------------------------------------------------------
  void SetExtents(double MinX, double MinY, double MaxX, double MaxY) override;
  // Records what the host draws during Recalc into a new enhanced metafile (description
  // "WMF Export") and puts its bytes into emf. A failure is shown in a message box and
  // reported by false; emf is then left empty.
  bool ExportFile(std::vector<uint8_t>& emf);
  // The same, the bytes left in the pieces they were written in (see gdi::EmfDevice).
  bool ExportFile(std::vector<std::vector<uint8_t>>& emf);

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

  // --- Open for tests -----------------------------------------------------------------
  // The metafile mapping: world millimetres to metafile pixels, halves to even; error 6
  // outside the Long range.
  int32_t MetaX(double x) const;
  int32_t MetaY(double y) const;
  // MetaX(x0 + xs[i]), MetaY(y0 + ys[i]) of n points at once.
  void MetaPoints(double x0, double y0, const double* xs, const double* ys, size_t n, gdi::POINT* out) const;
  double PixelScale() const { return dblPixelScale_; }
  double TopY() const { return dblTopY_; }
  QWidget* picClip() const { return picClip_; }
  // The reference device's sizes in place of the primary screen's; nothing gives the screen back.
  static void ReferenceForTests(std::optional<gdi::EmfDevice::Reference> reference);
  // The chord count n and step of an arc of length L and sweep S.
  double GetArcSteps(double length, double sweep, int32_t& n) const;

 protected:
  bool LayerShown(int16_t intLayer) const override;

 private:
  int32_t PenColour(int16_t intColour) const;
  double SegLen(int16_t intLineStyle) const;
  gdi::HDC MetaDC() const;
  // Runs a member's body; an error is shown as "ctlWMFBase:<member>: ..." and drawing goes on.
  template <class Body>
  void Trapped(const char* member, Body body);

  ctlWMFBaseEvents* events_ = nullptr;
  std::array<double, 5> dblStyleSegLen_{0, 10, 10, 10, 10};
  double dblViewRes_ = 256;
  std::array<int32_t, kPens> lngPenColour_{};
  bool blnShowSolids_ = true, blnMonochrome_ = false;
  int16_t intLayerCount_ = 0;
  std::array<uint8_t, 256> bytLayerOn_{};
  double dblMinX_ = 0, dblMinY_ = 0, dblMaxX_ = 0, dblMaxY_ = 0, dblTopY_ = 0;
  double dblPixelScale_ = 0;
  std::unique_ptr<gdi::EmfDevice> lngMetaDC_;
  QWidget* picClip_;
  canvas::GlyphCache glyphs_;
  canvas::TextOutline text_;
  std::vector<gdi::POINT> textPoints_;
};
