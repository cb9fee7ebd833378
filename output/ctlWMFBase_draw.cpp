// ctlWMFBase: the drawing members. Each records one primitive at once into the open
// metafile at the metafile mapping, with a width-1 solid pen (and brush) made and deleted
// around the call. No mapping mode is set.
#include <cmath>
#include <type_traits>

#include "canvas/canvasCurves.h"
#include "kernel/lineStyles.h"
#include "kernel/modCalcs.h"
#include "output/ctlWMFBase.h"
#include "output/gdiFrame.h"
#include "output/pageMapping.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace {

// An end at or before the start gains one full turn: 90 degrees minus 270 gives -180, which
// becomes 180. Equal angles give 0 and so a whole turn, which is how a closed circle or ellipse is
// asked for. The difference must lie above minus one turn to come out positive.
double Sweep(double s) { return s > 0 ? s : s + 2 * modCalcs::Pi(); }

}  // namespace

// --- Shared steps ------------------------------------------------------------------------

bool ctlWMFBase::LayerShown(int16_t intLayer) const {
  // Tested before the range check: with a count of 10, layer 300 is shown and raises nothing. A
  // layer equal to the count is still looked up in the table.
  if (intLayer > intLayerCount_) return true;
  if (intLayer < 0 || intLayer > 255) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  return bytLayerOn_[size_t(intLayer)] != 0;
}

// During a monochrome export ExportFile has set the whole pen table to 0, so the drawing members
// need no test of their own; the index is still checked.
int32_t ctlWMFBase::PenColour(int16_t intColour) const {
  if (intColour < 0 || intColour >= kPens) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  return lngPenColour_[size_t(intColour)];
}

// Style 0, the solid line, is a valid index here although the property setter takes only 1 to 4;
// its entry stays 0.
double ctlWMFBase::SegLen(int16_t intLineStyle) const {
  if (intLineStyle < 0 || intLineStyle > 4) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  return dblStyleSegLen_[size_t(intLineStyle)];
}

// The device exists only while ExportFile runs, from just before Recalc until the metafile is
// closed. A member that reaches this call at another time gets ObjectNotSet. The pointer returned
// stays owned by the control.
gdi::HDC ctlWMFBase::MetaDC() const {
  if (!lngMetaDC_) platform::Raise(platform::ErrNo::ObjectNotSet);
  return lngMetaDC_.get();
}

// The length goes in divided by 100, so 500 is passed on as 5, while ctlPrint passes its lengths
// undivided. The same curve can therefore have different chord counts in the two outputs.
double ctlWMFBase::GetArcSteps(double length, double sweep, int32_t& n) const {
  return printPage::ArcSteps(dblViewRes_, length / 100, sweep, n);
}

// An error ends only the primitive at hand. It does not reach ExportFile, which can still return
// true with that primitive absent or partly recorded. The body's locals, its GdiFrame among them,
// are gone before the message is shown.
template <class Body>
void ctlWMFBase::Trapped(const char* member, Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    platform::ShowTrapText(platform::TrapText("ctlWMFBase", member, e), dialogs::OkOnly | dialogs::Exclamation);
  }
}

void ctlWMFBase::CreateLayerTable(int16_t intNum, const std::vector<uint8_t>& varLayers) {
  // Checked before anything is changed, so a list that is too long leaves the former table in
  // force.
  if (varLayers.size() > bytLayerOn_.size()) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  intLayerCount_ = intNum;
  // Layers up to the count but beyond the list become hidden: a count of 5 with three flags hides
  // 3, 4 and 5, while 6 and above are shown.
  bytLayerOn_.fill(0);
  std::copy(varLayers.begin(), varLayers.end(), bytLayerOn_.begin());
}

// --- Lines, arcs, ellipses ---------------------------------------------------------------

void ctlWMFBase::DrawLine(int32_t, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblStartX,
                          double dblStartY, double dblEndX, double dblEndY, double&, double&, double&, double&) {
  Trapped("DrawLine", [&] {
    if (!LayerShown(intLayer)) return;
    const double segLen = SegLen(intLineStyle);
    const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
    gdi::HDC dc = MetaDC();
    GdiFrame frame(dc, colour, 1, false);
    if (intLineStyle == 0) {
      gdi::MoveToEx(dc, MetaX(dblStartX), MetaY(dblStartY), nullptr);
      gdi::LineTo(dc, MetaX(dblEndX), MetaY(dblEndY));
      return;
    }
    // Dashes are laid out in world units and each end is rounded to a pixel by itself. At 2 pixels
    // a unit, a dash from 0 to 0.2 starts and ends on pixel 0.
    for (const clsSegment& s : modMisc::LineStyleSegments(intLineStyle, segLen, dblStartX, dblStartY, dblEndX, dblEndY)) {
      gdi::MoveToEx(dc, MetaX(s.dblXS), MetaY(s.dblYS), nullptr);
      gdi::LineTo(dc, MetaX(s.dblXE), MetaY(s.dblYE));
    }
  });
}

void ctlWMFBase::DrawArc(int32_t, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblCentreX,
                         double dblCentreY, double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                         double&, double&, double&, double&) {
  Trapped("DrawArc", [&] {
    if (!LayerShown(intLayer)) return;
    const double a1 = modCalcs::AngleXY(dblCentreX, dblCentreY, dblStartX, dblStartY);
    const double a2 = modCalcs::AngleXY(dblCentreX, dblCentreY, dblEndX, dblEndY);
    const double sweep = Sweep(a2 - a1);
    // The start point alone sets the radius; the end point gives only a direction. With centre (0,
    // 0), start (10, 0) and end (0, 20), the arc stops at (0, 10).
    const double r = std::hypot(dblStartX - dblCentreX, dblStartY - dblCentreY);
    const double segLen = SegLen(intLineStyle);
    const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
    const auto ranges = modMisc::ArcStyleSegments(intLineStyle, segLen, dblCentreX, dblCentreY, a1, a2, r, r * sweep);
    gdi::HDC dc = MetaDC();
    GdiFrame frame(dc, colour, 1, false);
    for (const clsSegment& range : ranges) {
      // For arcs the segment's X fields carry the start and end angles of a dash, not coordinates.
      const double t0 = range.dblXS, s = Sweep(range.dblXE - t0);
      int32_t n = 0;
      const double step = GetArcSteps(r * s, s, n);
      gdi::MoveToEx(dc, MetaX(dblCentreX + r * std::cos(t0)), MetaY(dblCentreY + r * std::sin(t0)), nullptr);
      for (int32_t i = 1; i <= n; ++i) {
        // Each angle is worked out from t0, so rounding errors do not add up along the arc.
        const double t = t0 + i * step;
        gdi::LineTo(dc, MetaX(dblCentreX + r * std::cos(t)), MetaY(dblCentreY + r * std::sin(t)));
      }
    }
  });
}

void ctlWMFBase::DrawEllipse(int32_t, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblCentreX,
                             double dblCentreY, double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                             double dblMajorX, double dblMajorY, double dblMinorX, double dblMinorY, double&, double&,
                             double&, double&) {
  Trapped("DrawEllipse", [&] {
    if (!LayerShown(intLayer)) return;
    double a = 0, b = 0, rot = 0;
    // As on the canvas: an ellipse with an axis of no length has no curve to draw.
    if (!canvas::EllipseAxes(dblCentreX, dblCentreY, dblMajorX, dblMajorY, dblMinorX, dblMinorY, a, b, rot)) return;
    // Taking off rot brings the direction into the ellipse's own axes. It is then turned into the
    // curve parameter, because EllipsePoint steps by parameter and not by the angle seen from the
    // centre.
    const double t1 =
        canvas::EllipseParameter(modCalcs::AngleXY(dblCentreX, dblCentreY, dblStartX, dblStartY) - rot, a, b);
    const double t2 =
        canvas::EllipseParameter(modCalcs::AngleXY(dblCentreX, dblCentreY, dblEndX, dblEndY) - rot, a, b);
    const double sweep = Sweep(t2 - t1);
    const double segLen = SegLen(intLineStyle);
    const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
    // The dash layout treats the curve as a circle of radius a: a half turn with a = 10 counts as
    // about 31.4 long, whatever b is. The chord count below uses both axes.
    const auto ranges = modMisc::ArcStyleSegments(intLineStyle, segLen, dblCentreX, dblCentreY, t1, t2, a, sweep * a);
    gdi::HDC dc = MetaDC();
    GdiFrame frame(dc, colour, 1, false);
    for (const clsSegment& range : ranges) {
      const double u0 = range.dblXS, s = Sweep(range.dblXE - u0);
      int32_t n = 0;
      const double step = GetArcSteps(canvas::EllipsePieceLength(a, b, s), s, n);
      double x = 0, y = 0;
      canvas::EllipsePoint(dblCentreX, dblCentreY, a, b, rot, u0, x, y);
      gdi::MoveToEx(dc, MetaX(x), MetaY(y), nullptr);
      for (int32_t i = 1; i <= n; ++i) {
        canvas::EllipsePoint(dblCentreX, dblCentreY, a, b, rot, u0 + i * step, x, y);
        gdi::LineTo(dc, MetaX(x), MetaY(y));
      }
    }
  });
}

// --- Text, solids, pictures --------------------------------------------------------------

void ctlWMFBase::DrawText(int32_t, int16_t intColour, int16_t intLayer, double dblXPos, double dblYPos,
                          const std::string& mFontName, double mFontSize, int32_t mFontWeight, uint8_t mFontItalic,
                          double mFontWidth, double dblRotation, int16_t intJustX, int16_t intJustY,
                          const std::string& mCaption, double&, double&, double&, double&) {
  // Not run through Trapped: an error here passes to the caller, and if Recalc lets it through,
  // ExportFile discards the whole metafile.
  if (mCaption.empty()) return;
  if (!LayerShown(intLayer)) return;
  const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
  if (canvas::BlankCaption(mCaption)) return;
  canvas::TextPlacement p;
  p.face = mFontName.empty() ? std::string("Arial") : mFontName;
  p.size = mFontSize, p.weight = mFontWeight, p.italic = mFontItalic;
  p.widthFactor = mFontWidth, p.rotation = dblRotation, p.justX = intJustX, p.justY = intJustY;
  canvas::LayoutText(glyphs_, p, mCaption, text_);
  if (text_.counts.empty()) return;
  // The points' buffer serves text after text.
  std::vector<gdi::POINT>& pts = textPoints_;
  pts.resize(text_.x.size());
  // The outline is relative to the text's position, which is added before scaling, so each point
  // is rounded once.
  MetaPoints(dblXPos, dblYPos, text_.x.data(), text_.y.data(), pts.size(), pts.data());
  static_assert(std::is_same_v<int, std::int32_t>);
  gdi::HDC dc = MetaDC();
  GdiFrame frame(dc, colour, 1, true);
  // All contours go in one call so that the inner ones cut holes; drawn singly, the inside of an
  // "o" would be filled.
  gdi::PolyPolygon(dc, pts.data(), text_.counts.data(), int(text_.counts.size()));
}

void ctlWMFBase::DrawSolid(int32_t, int16_t intColour, int16_t intLayer, const std::vector<double>& pntArray) {
  Trapped("DrawSolid", [&] {
    if (!LayerShown(intLayer) || !blnShowSolids_) return;
    const gdi::COLORREF colour = gdi::COLORREF(PenColour(intColour));
    // Two values make a point, and an odd last value is dropped: seven values give three points.
    std::vector<gdi::POINT> pts(pntArray.size() / 2);
    for (size_t i = 0; i < pts.size(); ++i) pts[i] = {MetaX(pntArray[2 * i]), MetaY(pntArray[2 * i + 1])};
    gdi::HDC dc = MetaDC();
    GdiFrame frame(dc, colour, 1, true);
    gdi::Polygon(dc, pts.data(), int(pts.size()));
  });
}

// Pictures are not part of the clipboard picture.
void ctlWMFBase::DrawImage(int32_t, int16_t, double, double, double, double, const std::string&) {}
