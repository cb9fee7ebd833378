// ctlPrint: the drawing members. Each draws one primitive at once on the current surface
// (the preview page or the printer) in the MM_TWIPS mapping mode, at (X, -Y) of the page
// mapping, with a pen made and deleted around the call.
#include <algorithm>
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

// Segments and chains of chords in page twips (y down) onto the device (at (X, -Y) under
// MM_TWIPS), cut to the drawing window where they reach beyond it; notes when a piece with
// length meets the page. After a move the first piece drawn starts with a move; later ones
// only where the device's position is not their start (a piece before was cut or left out).
class PageChain {
 public:
  PageChain(gdi::HDC dc, const printPage::Window& window, const printPage::Window& page, bool& inked)
      : dc_(dc), window_(window), page_(page), inked_(inked) {}
  void MoveTo(double x, double y) {
    x_ = x, y_ = y;
    drawn_ = false;
  }
  void LineTo(double x, double y) {
    double x0 = x_, y0 = y_, x1 = x, y1 = y;
    x_ = x, y_ = y;
    const bool whole = printPage::Inside(window_, x0, y0) && printPage::Inside(window_, x1, y1);
    if (!whole && !printPage::ClipSegment(window_, x0, y0, x1, y1)) return;
    const int32_t a = Round(x0), b = Round(y0), c = Round(x1), d = Round(y1);
    if (!drawn_ || a != lastX_ || b != lastY_) gdi::MoveToEx(dc_, a, -b, nullptr);
    gdi::LineTo(dc_, c, -d);
    lastX_ = c, lastY_ = d;
    drawn_ = true;
    if (!inked_) inked_ = printPage::SegmentMeets(page_, a, b, c, d);
  }
  void Line(double x0, double y0, double x1, double y1) {
    MoveTo(x0, y0);
    LineTo(x1, y1);
  }

 private:
  gdi::HDC dc_;
  const printPage::Window &window_, &page_;
  bool& inked_;
  double x_ = 0, y_ = 0;
  int32_t lastX_ = 0, lastY_ = 0;  // the device's position once drawn_
  bool drawn_ = false;              // a piece was drawn since the last move
};

// The box of points in page twips.
printPage::Window BoxOf(const std::vector<double>& X, const std::vector<double>& Y) {
  printPage::Window box{X.front(), Y.front(), X.front(), Y.front()};
  for (size_t i = 1; i < X.size(); ++i) {
    box.left = std::min(box.left, X[i]), box.right = std::max(box.right, X[i]);
    box.top = std::min(box.top, Y[i]), box.bottom = std::max(box.bottom, Y[i]);
  }
  return box;
}

// A box with area or length that meets the page.
bool BoxMeets(const printPage::Window& box, const printPage::Window& page) {
  return (box.left < box.right || box.top < box.bottom) && box.left <= page.right && box.right >= page.left &&
         box.top <= page.bottom && box.bottom >= page.top;
}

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

bool ctlPrint::Drawable() {
  reach_.asked = true;
  return reach_.usable;
}

void ctlPrint::FillPage(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<int>& counts,
                        gdi::COLORREF colour, bool asPolygon) {
  if (X.empty()) return;
  std::vector<gdi::POINT> pts;
  std::vector<int> kept;
  const bool whole = std::all_of(X.begin(), X.end(), [&](double x) {
    return x >= reach_.window.left && x <= reach_.window.right;
  }) && std::all_of(Y.begin(), Y.end(), [&](double y) { return y >= reach_.window.top && y <= reach_.window.bottom; });
  std::vector<double> cutX, cutY, allX, allY;
  if (whole) {
    pts.resize(X.size());
    for (size_t i = 0; i < pts.size(); ++i) pts[i] = {Round(X[i]), -Round(Y[i])};
    kept = counts;
    allX = X, allY = Y;
  } else {
    // Each contour cut by itself: the even-odd fill inside the window stays as it was.
    size_t at = 0;
    for (const int n : counts) {
      printPage::ClipPolygon(reach_.window, X.data() + at, Y.data() + at, size_t(n), cutX, cutY);
      at += size_t(n);
      if (cutX.empty()) continue;
      for (size_t i = 0; i < cutX.size(); ++i) pts.push_back({Round(cutX[i]), -Round(cutY[i])});
      allX.insert(allX.end(), cutX.begin(), cutX.end());
      allY.insert(allY.end(), cutY.begin(), cutY.end());
      kept.push_back(int(cutX.size()));
    }
    if (kept.empty()) return;
  }
  if (!reach_.inked) reach_.inked = BoxMeets(BoxOf(allX, allY), reach_.page);
  gdi::HDC dc = OutputDC();
  GdiFrame frame(dc, colour, 1, true, gdi::MM_TWIPS);
  if (asPolygon && kept.size() == 1)
    gdi::Polygon(dc, pts.data(), int(pts.size()));
  else
    gdi::PolyPolygon(dc, pts.data(), kept.data(), int(kept.size()));
}

void ctlPrint::CreateLayerTable(int16_t intNum, const std::vector<uint8_t>& varLayers) {
  if (varLayers.size() > bytLayerOn_.size()) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  intLayerCount_ = intNum;
  std::copy(varLayers.begin(), varLayers.end(), bytLayerOn_.begin());
}

// --- Lines, arcs, ellipses ---------------------------------------------------------------

void ctlPrint::DrawLine(int32_t, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblStartX,
                        double dblStartY, double dblEndX, double dblEndY, double&, double&, double&, double&) {
  if (blnIgnoreDrawing_ || !LayerShown(intLayer)) return;
  const double segLen = SegLen(intLineStyle);
  const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
  if (!Drawable()) return;
  const double X1 = PageXd(dblStartX), Y1 = PageYd(dblStartY), X2 = PageXd(dblEndX), Y2 = PageYd(dblEndY);
  const double period = map_.scaleX * segLen;
  const int64_t pieces = modMisc::CountStylePieces(intLineStyle, period, std::hypot(X2 - X1, Y2 - Y1)).pieces;
  if (!AffordPieces({uint64_t(pieces), 0})) return;
  gdi::HDC dc = OutputDC();
  GdiFrame frame(dc, colour, printPage::PenTwips(PenWidthOf(intColour)), false, gdi::MM_TWIPS);
  PageChain chain(dc, reach_.window, reach_.page, reach_.inked);
  if (intLineStyle == 0) return chain.Line(X1, Y1, X2, Y2);
  // The dashes are laid over the whole line, then cut: those on the page stay where they were.
  for (const clsSegment& s : modMisc::LineStyleSegments(intLineStyle, period, X1, Y1, X2, Y2))
    chain.Line(s.dblXS, s.dblYS, s.dblXE, s.dblYE);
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
    if (!Drawable()) return;
    // Counted before they are cut: 100 densely dashed circles are a billion chords.
    const canvas::CurvePieces count =
        printPage::CountArcPieces(dblViewRes_, intLineStyle, segLen, r * sweep, sweep, r * sweep);
    if (!AffordPieces(count)) return;
    const auto ranges =
        modMisc::ArcStyleSegments(intLineStyle, segLen, dblCentreX, dblCentreY, a1, a2, r, r * sweep);
    gdi::HDC dc = OutputDC();
    GdiFrame frame(dc, colour, printPage::PenTwips(PenWidthOf(intColour)), false, gdi::MM_TWIPS);
    PageChain chain(dc, reach_.window, reach_.page, reach_.inked);
    for (const clsSegment& range : ranges) {
      const double t0 = range.dblXS, s = Sweep(range.dblXE - t0);
      int32_t n = 0;
      const double step = printPage::ArcSteps(dblViewRes_, r * s, s, n);
      chain.MoveTo(PageXd(dblCentreX + r * std::cos(t0)), PageYd(dblCentreY + r * std::sin(t0)));
      ArcWalk walk(t0, step, n);
      for (int32_t i = 1; i <= n; ++i) {
        walk.Next(i);
        chain.LineTo(PageXd(dblCentreX + r * walk.c), PageYd(dblCentreY + r * walk.s));
      }
    }
  } catch (const std::exception& e) {
    platform::ShowTrapText(platform::TrapText("ctlPrint", "DrawArc", e), dialogs::OkOnly | dialogs::Exclamation);
  }
}

void ctlPrint::DrawEllipse(int32_t, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblCentreX,
                           double dblCentreY, double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                           double dblMajorX, double dblMajorY, double dblMinorX, double dblMinorY, double&, double&,
                           double&, double&) {
  if (blnIgnoreDrawing_ || !LayerShown(intLayer)) return;
  double a = 0, b = 0, rot = 0;
  // As on the canvas: an ellipse with an axis of no length has no curve to draw.
  if (!canvas::EllipseAxes(dblCentreX, dblCentreY, dblMajorX, dblMajorY, dblMinorX, dblMinorY, a, b, rot)) return;
  const double t1 =
      canvas::EllipseParameter(modCalcs::AngleXY(dblCentreX, dblCentreY, dblStartX, dblStartY) - rot, a, b);
  const double t2 = canvas::EllipseParameter(modCalcs::AngleXY(dblCentreX, dblCentreY, dblEndX, dblEndY) - rot, a, b);
  const double sweep = Sweep(t2 - t1);
  const double segLen = SegLen(intLineStyle);
  const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
  if (!Drawable()) return;
  const canvas::CurvePieces count = printPage::CountArcPieces(dblViewRes_, intLineStyle, segLen, sweep * a, sweep,
                                                              canvas::EllipsePieceLength(a, b, sweep));
  if (!AffordPieces(count)) return;
  const auto ranges = modMisc::ArcStyleSegments(intLineStyle, segLen, dblCentreX, dblCentreY, t1, t2, a, sweep * a);
  gdi::HDC dc = OutputDC();
  GdiFrame frame(dc, colour, printPage::PenTwips(PenWidthOf(intColour)), false, gdi::MM_TWIPS);
  PageChain chain(dc, reach_.window, reach_.page, reach_.inked);
  for (const clsSegment& range : ranges) {
    const double u0 = range.dblXS, s = Sweep(range.dblXE - u0);
    int32_t n = 0;
    const double step = printPage::ArcSteps(dblViewRes_, canvas::EllipsePieceLength(a, b, s), s, n);
    double x = 0, y = 0;
    canvas::EllipsePoint(dblCentreX, dblCentreY, a, b, rot, u0, x, y);
    double px = PageXd(x), py = PageYd(y);
    for (int32_t i = 1; i <= n; ++i) {
      canvas::EllipsePoint(dblCentreX, dblCentreY, a, b, rot, u0 + i * step, x, y);
      const double qx = PageXd(x), qy = PageYd(y);
      chain.Line(px, py, qx, qy);  // each chord with its own move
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
  if (!Drawable()) return;
  // Outlining a text takes memory and time by its length: counted before, as on the display.
  if (!Afford(mCaption.size() * canvas::kTextBytesPerCharacter)) return;
  canvas::TextPlacement p;
  p.face = mFontName, p.size = mFontSize, p.weight = mFontWeight, p.italic = mFontItalic;
  p.widthFactor = mFontWidth, p.rotation = dblRotation, p.justX = intJustX, p.justY = intJustY;
  canvas::LayoutText(glyphs_, p, mCaption, text_);
  Spent(text_.counts.size() * canvas::kPieceBytes + text_.x.size() * canvas::kChordBytes);
  if (text_.counts.empty()) return;
  std::vector<double> X(text_.x.size()), Y(text_.x.size());
  for (size_t i = 0; i < X.size(); ++i) X[i] = PageXd(dblXPos + text_.x[i]), Y[i] = PageYd(dblYPos + text_.y[i]);
  FillPage(X, Y, std::vector<int>(text_.counts.begin(), text_.counts.end()), colour, false);
}

void ctlPrint::DrawSolid(int32_t, int16_t intColour, int16_t intLayer, const std::vector<double>& pntArray) {
  if (blnIgnoreDrawing_ || !LayerShown(intLayer) || !blnShowSolids_) return;
  const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
  if (!Drawable()) return;
  std::vector<double> X(pntArray.size() / 2), Y(pntArray.size() / 2);
  for (size_t i = 0; i < X.size(); ++i) X[i] = PageXd(pntArray[2 * i]), Y[i] = PageYd(pntArray[2 * i + 1]);
  FillPage(X, Y, {int(X.size())}, colour, true);
}

void ctlPrint::DrawImage(int32_t, int16_t intLayer, double dblX, double dblY, double dblWidth, double dblHeight,
                         const std::string& strFilename) {
  if (blnIgnoreDrawing_ || !canvas::PictureFileExists(strFilename) || !LayerShown(intLayer)) return;
  const QImage picture = canvas::LoadPictureFile(strFilename);
  double w = dblWidth, h = dblHeight;
  if (dblHeight == -1) h = double(picture.height()) / picture.width() * w;
  if (dblWidth == -1) w = double(picture.width()) / picture.height() * h;
  if (!Drawable()) return;
  const double X1 = PageXd(dblX), Y1 = PageYd(dblY), X2 = PageXd(dblX + w), Y2 = PageYd(dblY + h);
  const printPage::Window& win = reach_.window;
  QRectF source;
  double left = X1, top = Y2, width = X2 - X1, height = Y1 - Y2;
  if (!printPage::Inside(win, X1, Y1) || !printPage::Inside(win, X2, Y2)) {
    // Only the part within the window is painted, from the matching part of the picture.
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) return;
    const double l = std::max(left, win.left), r = std::min(X2, win.right);
    const double t = std::max(top, win.top), b = std::min(Y1, win.bottom);
    if (!(l < r && t < b)) return;
    source = QRectF((l - left) / width * picture.width(), (t - top) / height * picture.height(),
                    (r - l) / width * picture.width(), (b - t) / height * picture.height());
    left = l, top = t, width = r - l, height = b - t;
  }
  if (!reach_.inked)
    reach_.inked = BoxMeets({std::min(left, left + width), std::min(top, top + height), std::max(left, left + width),
                             std::max(top, top + height)},
                            reach_.page);
  if (auto* page = dynamic_cast<gdi::PageDevice*>(OutputDC()))
    page->paintPicture(picture, left, top, width, height, source);
}
