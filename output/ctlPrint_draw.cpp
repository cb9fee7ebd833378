// ctlPrint: the drawing members. Each draws one primitive at once on the current surface
// (the preview page or the printer) in the MM_TWIPS mapping mode, at (X, -Y) of the page
// mapping, with a pen made and deleted around the call.
#include <cmath>

#include "canvas/canvasCurves.h"
#include "canvas/pictureFile.h"
#include "dims/modDims.h"
#include "kernel/lineStyles.h"
#include "kernel/modCalcs.h"
#include "output/ctlPrint.h"
#include "output/gdiFrame.h"
#include "platform/Error.h"
#include "platform/NumberText.h"
#include "platform/ui/PageDevice.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace {

int32_t Round(double v) { return numtext::ToInt32(v); }

double Sweep(double s) { return s > 0 ? s : s + 2 * modCalcs::Pi(); }

// cos and sin of t0 + i * step for i = 1 .. n in turn: taken afresh at every eighth point
// and at the last, turned by the step in between. The turned values stay within a few units
// in the last place, far below the whole twips the page rounds to; a circle of 360 chords
// costs 45 sine and cosine pairs instead of 360.
struct ArcWalk {
  ArcWalk(double t0, double step, int32_t n)
      : t0(t0), step(step), n(n), cs(std::cos(step)), sn(std::sin(step)), c(std::cos(t0)), s(std::sin(t0)) {}
  void Next(int32_t i) {
    if (i % 8 == 0 || i == n) {
      const double t = t0 + i * step;
      c = std::cos(t), s = std::sin(t);
    } else {
      const double turned = c * cs - s * sn;
      s = s * cs + c * sn;
      c = turned;
    }
  }
  double t0, step;
  int32_t n;
  double cs, sn, c, s;
};

}  // namespace

// --- Shared steps ------------------------------------------------------------------------

bool ctlPrint::LayerShown(int16_t intLayer) const {
  if (intLayer > intLayerCount_) return true;
  if (intLayer < 0 || intLayer > 255) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  return bytLayerOn_[intLayer] != 0;
}

int32_t ctlPrint::PenColour(int16_t intColour) const {
  if (intColour < 0 || intColour >= kPens) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  return lngPenColour_[intColour];
}

double ctlPrint::PenWidthOf(int16_t intColour) const {
  if (intColour < 0 || intColour >= kPens) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  return dblPenWidth_[intColour];
}

double ctlPrint::SegLen(int16_t intLineStyle) const {
  if (intLineStyle < 0 || intLineStyle > 4) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  return dblStyleSegLen_[intLineStyle];
}

void ctlPrint::ChordTo(gdi::HDC dc, double x, double y) { gdi::LineTo(dc, GetPageX(x), -GetPageY(y)); }

void ctlPrint::CreateLayerTable(int16_t intNum, const std::vector<uint8_t>& varLayers) {
  if (varLayers.size() > bytLayerOn_.size()) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  intLayerCount_ = intNum;
  std::copy(varLayers.begin(), varLayers.end(), bytLayerOn_.begin());
}

// --- Lines, arcs, ellipses ---------------------------------------------------------------

void ctlPrint::DrawLine(int32_t, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblStartX,
                        double dblStartY, double dblEndX, double dblEndY, double&, double&, double&, double&) {
  if (blnIgnoreDrawing_ || !LayerShown(intLayer)) return;
  const int32_t X1 = GetPageX(dblStartX), Y1 = GetPageY(dblStartY);
  const int32_t X2 = GetPageX(dblEndX), Y2 = GetPageY(dblEndY);
  const double segLen = SegLen(intLineStyle);
  const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
  const double period = map_.scaleX * segLen;
  const int64_t pieces =
      modMisc::CountStylePieces(intLineStyle, period, std::hypot(double(X2) - X1, double(Y2) - Y1)).pieces;
  if (!Afford(uint64_t(pieces) * (canvas::kSegmentBytes + canvas::kPieceBytes))) return;
  Spent(uint64_t(pieces) * canvas::kPieceBytes);
  gdi::HDC dc = OutputDC();
  GdiFrame frame(dc, colour, printPage::PenTwips(PenWidthOf(intColour)), false, gdi::MM_TWIPS);
  if (intLineStyle == 0) {
    gdi::MoveToEx(dc, X1, -Y1, nullptr);
    gdi::LineTo(dc, X2, -Y2);
    return;
  }
  for (const clsSegment& s : modMisc::LineStyleSegments(intLineStyle, period, X1, Y1, X2, Y2)) {
    gdi::MoveToEx(dc, Round(s.dblXS), -Round(s.dblYS), nullptr);
    gdi::LineTo(dc, Round(s.dblXE), -Round(s.dblYE));
  }
}

void ctlPrint::DrawArc(int32_t, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblCentreX,
                       double dblCentreY, double dblStartX, double dblStartY, double dblEndX, double dblEndY, double&,
                       double&, double&, double&) {
  try {
    if (blnIgnoreDrawing_ || !LayerShown(intLayer)) return;
    const double a1 = modCalcs::AngleXY(dblCentreX, dblCentreY, dblStartX, dblStartY);
    const double a2 = modCalcs::AngleXY(dblCentreX, dblCentreY, dblEndX, dblEndY);
    const double sweep = Sweep(a2 - a1);
    const double r = std::hypot(dblStartX - dblCentreX, dblStartY - dblCentreY);
    const double segLen = SegLen(intLineStyle);
    const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
    // Counted before they are cut: 100 densely dashed circles are a billion chords.
    const canvas::CurvePieces count =
        printPage::CountArcPieces(dblViewRes_, intLineStyle, segLen, r * sweep, sweep, r * sweep);
    if (!Afford(canvas::CurveBytes(count))) return;
    Spent(canvas::RecordedBytes(count));
    const auto ranges =
        modMisc::ArcStyleSegments(intLineStyle, segLen, dblCentreX, dblCentreY, a1, a2, r, r * sweep);
    gdi::HDC dc = OutputDC();
    GdiFrame frame(dc, colour, printPage::PenTwips(PenWidthOf(intColour)), false, gdi::MM_TWIPS);
    for (const clsSegment& range : ranges) {
      const double t0 = range.dblXS, s = Sweep(range.dblXE - t0);
      int32_t n = 0;
      const double step = printPage::ArcSteps(dblViewRes_, r * s, s, n);
      gdi::MoveToEx(dc, GetPageX(dblCentreX + r * std::cos(t0)), -GetPageY(dblCentreY + r * std::sin(t0)), nullptr);
      ArcWalk walk(t0, step, n);
      for (int32_t i = 1; i <= n; ++i) {
        walk.Next(i);
        ChordTo(dc, dblCentreX + r * walk.c, dblCentreY + r * walk.s);
      }
    }
  } catch (const std::exception& e) {
    dialogs::MsgBox(platform::TrapText("ctlPrint", "DrawArc", e), dialogs::OkOnly | dialogs::Exclamation);
  }
}

void ctlPrint::DrawEllipse(int32_t, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblCentreX,
                           double dblCentreY, double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                           double dblMajorX, double dblMajorY, double dblMinorX, double dblMinorY, double&, double&,
                           double&, double&) {
  if (blnIgnoreDrawing_ || !LayerShown(intLayer)) return;
  const Point c{dblCentreX, dblCentreY, 0}, major{dblMajorX, dblMajorY, 0}, minor{dblMinorX, dblMinorY, 0};
  double rot = modCalcs::AngleXY(dblCentreX, dblCentreY, dblMajorX, dblMajorY);
  double a = modCalcs::QelDist(c, major);
  double b = modCalcs::QelDist(minor, modCalcs::QelPoint2Line(c, major, minor));
  if (a < b) {
    std::swap(a, b);
    rot += modCalcs::Pi() / 2;
  }
  if (a == 0) platform::Raise(platform::ErrNo::DivisionByZero);
  const double t1 =
      canvas::EllipseParameter(modCalcs::AngleXY(dblCentreX, dblCentreY, dblStartX, dblStartY) - rot, a, b);
  const double t2 = canvas::EllipseParameter(modCalcs::AngleXY(dblCentreX, dblCentreY, dblEndX, dblEndY) - rot, a, b);
  const double sweep = Sweep(t2 - t1);
  const double segLen = SegLen(intLineStyle);
  const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
  const canvas::CurvePieces count = printPage::CountArcPieces(dblViewRes_, intLineStyle, segLen, sweep * a, sweep,
                                                              canvas::EllipsePieceLength(a, b, sweep));
  if (!Afford(canvas::CurveBytes(count))) return;
  Spent(canvas::RecordedBytes(count));
  const auto ranges = modMisc::ArcStyleSegments(intLineStyle, segLen, dblCentreX, dblCentreY, t1, t2, a, sweep * a);
  gdi::HDC dc = OutputDC();
  GdiFrame frame(dc, colour, printPage::PenTwips(PenWidthOf(intColour)), false, gdi::MM_TWIPS);
  for (const clsSegment& range : ranges) {
    const double u0 = range.dblXS, s = Sweep(range.dblXE - u0);
    int32_t n = 0;
    const double step = printPage::ArcSteps(dblViewRes_, canvas::EllipsePieceLength(a, b, s), s, n);
    double x = 0, y = 0;
    canvas::EllipsePoint(dblCentreX, dblCentreY, a, b, rot, u0, x, y);
    int32_t px = GetPageX(x), py = -GetPageY(y);
    for (int32_t i = 1; i <= n; ++i) {
      canvas::EllipsePoint(dblCentreX, dblCentreY, a, b, rot, u0 + i * step, x, y);
      const int32_t qx = GetPageX(x), qy = -GetPageY(y);
      gdi::MoveToEx(dc, px, py, nullptr);
      gdi::LineTo(dc, qx, qy);
      px = qx, py = qy;
    }
  }
}

// --- Text, solids, pictures --------------------------------------------------------------

void ctlPrint::DrawText(int32_t, int16_t intColour, int16_t intLayer, double dblXPos, double dblYPos,
                        const std::string& mFontName, double mFontSize, int32_t mFontWeight, uint8_t mFontItalic,
                        double mFontWidth, double dblRotation, int16_t intJustX, int16_t intJustY,
                        const std::string& mCaption, double&, double&, double&, double&) {
  if (blnIgnoreText_ || mCaption.empty() || !LayerShown(intLayer)) return;
  const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
  if (canvas::BlankCaption(mCaption)) return;
  // Outlining a text takes memory and time by its length: counted before, as on the display.
  if (!Afford(mCaption.size() * canvas::kTextBytesPerCharacter)) return;
  canvas::TextPlacement p;
  p.face = mFontName, p.size = mFontSize, p.weight = mFontWeight, p.italic = mFontItalic;
  p.widthFactor = mFontWidth, p.rotation = dblRotation, p.justX = intJustX, p.justY = intJustY;
  canvas::LayoutText(glyphs_, p, mCaption, text_);
  Spent(text_.counts.size() * canvas::kPieceBytes + text_.x.size() * canvas::kChordBytes);
  if (text_.counts.empty()) return;
  std::vector<gdi::POINT> pts(text_.x.size());
  for (size_t i = 0; i < pts.size(); ++i)
    pts[i] = {GetPageX(dblXPos + text_.x[i]), -GetPageY(dblYPos + text_.y[i])};
  const std::vector<int> counts(text_.counts.begin(), text_.counts.end());
  gdi::HDC dc = OutputDC();
  GdiFrame frame(dc, colour, 1, true, gdi::MM_TWIPS);
  gdi::PolyPolygon(dc, pts.data(), counts.data(), int(counts.size()));
}

void ctlPrint::DrawSolid(int32_t, int16_t intColour, int16_t intLayer, const std::vector<double>& pntArray) {
  if (blnIgnoreDrawing_ || !LayerShown(intLayer) || !blnShowSolids_) return;
  const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
  std::vector<gdi::POINT> pts(pntArray.size() / 2);
  for (size_t i = 0; i < pts.size(); ++i) pts[i] = {GetPageX(pntArray[2 * i]), -GetPageY(pntArray[2 * i + 1])};
  gdi::HDC dc = OutputDC();
  GdiFrame frame(dc, colour, 1, true, gdi::MM_TWIPS);
  gdi::Polygon(dc, pts.data(), int(pts.size()));
}

void ctlPrint::DrawImage(int32_t, int16_t intLayer, double dblX, double dblY, double dblWidth, double dblHeight,
                         const std::string& strFilename) {
  if (blnIgnoreDrawing_ || !canvas::PictureFileExists(strFilename) || !LayerShown(intLayer)) return;
  const QImage picture = canvas::LoadPictureFile(strFilename);
  double w = dblWidth, h = dblHeight;
  if (dblHeight == -1) h = double(picture.height()) / picture.width() * w;
  if (dblWidth == -1) w = double(picture.width()) / picture.height() * h;
  const int32_t X1 = GetPageX(dblX), Y1 = GetPageY(dblY), X2 = GetPageX(dblX + w), Y2 = GetPageY(dblY + h);
  if (auto* page = dynamic_cast<gdi::PageDevice*>(OutputDC())) page->paintPicture(picture, X1, Y2, X2 - X1, Y1 - Y2);
}
