// ctlWMFBase: properties, extents and the export.
#include "output/ctlWMFBase.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Error.h"
#include "platform/NumberText.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace {

std::string StyleKey(int style) { return "StyleSegLen0" + std::to_string(style); }

std::optional<gdi::EmfDevice::Reference> testReference;

// The screen as the reference device; 96 pixels an inch where the screen tells no size.
gdi::EmfDevice::Reference ScreenReference() {
  if (testReference) return *testReference;
  gdi::EmfDevice::Reference r;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    r.widthPx = screen->geometry().width(), r.heightPx = screen->geometry().height();
    r.widthMm = int(std::lround(screen->physicalSize().width()));
    r.heightMm = int(std::lround(screen->physicalSize().height()));
    r.dpiX = int(std::lround(screen->logicalDotsPerInchX()));
    r.dpiY = int(std::lround(screen->logicalDotsPerInchY()));
  }
  if (r.widthPx <= 0 || r.heightPx <= 0) r.widthPx = 1024, r.heightPx = 768;
  if (r.widthMm <= 0 || r.heightMm <= 0) {
    r.widthMm = int(std::lround(r.widthPx * 25.4 / 96));
    r.heightMm = int(std::lround(r.heightPx * 25.4 / 96));
  }
  if (r.dpiX <= 0 || r.dpiY <= 0) r.dpiX = r.dpiY = 96;
  return r;
}

// round(v * size * 100 / res), the product formed in 64 bits: a picture as wide as a window
// can be, on a screen of any size, has a frame that a Long holds.
int32_t HundredthsMm(int32_t v, int32_t size, int32_t res) {
  if (res == 0) platform::Raise(platform::ErrNo::DivisionByZero);
  return numtext::ToInt32(double(int64_t(v) * size * 100) / res);
}

// The picture's longer side in pixels: its length at 1000 twips a millimetre, at least a
// pixel and no longer than a window's side can be.
int LongerSide(double twips) {
  constexpr double kSide = ctlWMFBase::kLargestPictureSide;
  return int(std::lround(std::clamp(twips / forms::TwipsPerPixel, 1.0, kSide)));
}

}  // namespace

ctlWMFBase::ctlWMFBase(QWidget* parent) : QWidget(parent), picClip_(new QWidget(this)) {
  setObjectName("ctlWMFBase");
  picClip_->setObjectName("picClip");
  picClip_->move(0, 0);
  picClip_->setVisible(false);
  setVisible(false);
  InitProperties();
}

ctlWMFBase::~ctlWMFBase() = default;

void ctlWMFBase::ReferenceForTests(std::optional<gdi::EmfDevice::Reference> reference) { testReference = reference; }

void ctlWMFBase::StyleSegLen(int style, double New_StyleSegLen) {
  if (style < 1 || style > 4) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  dblStyleSegLen_[size_t(style)] = New_StyleSegLen;
}

void ctlWMFBase::InitProperties() {
  dblStyleSegLen_ = {0, 10, 10, 10, 10};
  dblViewRes_ = 256;
  std::copy(std::begin(kDefaultPenColours), std::end(kDefaultPenColours), lngPenColour_.begin());
  blnShowSolids_ = true, blnMonochrome_ = false;
}

void ctlWMFBase::ReadProperties(const forms::PropertyBag& bag) {
  for (int s = 1; s <= 4; ++s) dblStyleSegLen_[size_t(s)] = bag.ReadDouble(StyleKey(s), 10);
  dblViewRes_ = bag.ReadDouble("ViewRes", 256);
  for (int i = 0; i < kPens; ++i)
    lngPenColour_[size_t(i)] = bag.ReadLong("PenColour" + std::to_string(i), kDefaultPenColours[i]);
  blnShowSolids_ = bag.ReadBool("ShowSolids", true);
  blnMonochrome_ = bag.ReadBool("Monochrome", false);
}

void ctlWMFBase::WriteProperties(forms::PropertyBag& bag) const {
  for (int s = 1; s <= 4; ++s) bag.WriteProperty(StyleKey(s), dblStyleSegLen_[size_t(s)], 10.0);
  bag.WriteProperty("ViewRes", dblViewRes_, 256.0);
  for (int i = 0; i < kPens; ++i)
    bag.WriteProperty("PenColour" + std::to_string(i), lngPenColour_[size_t(i)], kDefaultPenColours[i]);
  bag.WriteProperty("ShowSolids", blnShowSolids_, true);
  bag.WriteProperty("Monochrome", blnMonochrome_, false);
}

void ctlWMFBase::SetExtents(double MinX, double MinY, double MaxX, double MaxY) {
  dblMinX_ = MinX, dblMinY_ = MinY, dblMaxX_ = MaxX, dblMaxY_ = MaxY;
  dblTopY_ = dblMinY_ + (dblMaxY_ - dblMinY_);
}

namespace {

// numtext::ToInt32 without its library call where the value lies inside the Long range:
// adding and taking away 2^52 rounds halves to even as nearbyint does. Anything else
// (and NaN) goes through ToInt32 for its error.
inline int32_t MetaLong(double v) {
  constexpr double kTwo52 = 4503599627370496.0;
  const double a = std::fabs(v);
  if (!(a < 2147483647.0)) return numtext::ToInt32(v);
  return static_cast<int32_t>(std::copysign((a + kTwo52) - kTwo52, v));
}

}  // namespace

int32_t ctlWMFBase::MetaX(double x) const { return MetaLong((x - dblMinX_) * dblPixelScale_); }
int32_t ctlWMFBase::MetaY(double y) const { return MetaLong((dblTopY_ - y) * dblPixelScale_); }

void ctlWMFBase::MetaPoints(double x0, double y0, const double* xs, const double* ys, size_t n,
                            gdi::POINT* out) const {
  for (size_t i = 0; i < n; ++i)
    out[i] = {MetaLong((x0 + xs[i] - dblMinX_) * dblPixelScale_), MetaLong((dblTopY_ - (y0 + ys[i])) * dblPixelScale_)};
}

bool ctlWMFBase::ExportFile(std::vector<uint8_t>& emf) {
  std::vector<std::vector<uint8_t>> pieces;
  const bool done = ExportFile(pieces);
  emf = bytepieces::Joined(pieces);
  return done;
}

bool ctlWMFBase::ExportFile(std::vector<std::vector<uint8_t>>& emf) {
  emf.clear();
  // The pens are given back their colours however the export ends.
  struct PenGuard {
    std::array<int32_t, kPens>& pens;
    std::array<int32_t, kPens> kept;
    bool active;
    ~PenGuard() {
      if (active) pens = kept;
    }
  } guard{lngPenColour_, lngPenColour_, blnMonochrome_};
  if (blnMonochrome_) lngPenColour_.fill(0);
  try {
    const double width = dblMaxX_ - dblMinX_, height = dblMaxY_ - dblMinY_;
    if (!std::isfinite(width) || !std::isfinite(height)) platform::Raise(platform::ErrNo::Overflow);
    if (width == 0 || height == 0) platform::Raise(platform::ErrNo::DivisionByZero);
    if (width < 0 || height < 0) platform::Raise(platform::ErrNo::InvalidProcedureCall);
    // The longer side sets the scale: 1000 twips a millimetre, bounded as window sizes are,
    // as the window system grants it. The shorter side follows at the same scale, at least a
    // pixel, so that a slender selection is neither empty nor drawn past its frame.
    const bool wide = width >= height;
    const double longer = wide ? width : height, shorter = wide ? height : width;
    const float twips = float(longer * 1000);
    if (!std::isfinite(twips)) platform::Raise(platform::ErrNo::Overflow);
    const int asked = LongerSide(double(twips));
    picClip_->resize(wide ? asked : 1, wide ? 1 : asked);
    const int granted = wide ? picClip_->width() : picClip_->height();
    dblPixelScale_ = granted / longer;
    const int across = int(std::lround(std::clamp<double>(shorter * dblPixelScale_, 1, kLargestPictureSide)));
    picClip_->resize(wide ? granted : across, wide ? across : granted);
    const gdi::EmfDevice::Reference ref = ScreenReference();
    const gdi::RECT client{0, 0, picClip_->width(), picClip_->height()};
    const gdi::RECT frame{HundredthsMm(client.left, ref.widthMm, ref.widthPx),
                          HundredthsMm(client.top, ref.heightMm, ref.heightPx),
                          HundredthsMm(client.right, ref.widthMm, ref.widthPx),
                          HundredthsMm(client.bottom, ref.heightMm, ref.heightPx)};
    lngMetaDC_ = std::make_unique<gdi::EmfDevice>(ref, frame, u"WMF Export");
    if (events_ != nullptr) events_->Recalc();
    emf = lngMetaDC_->ClosePieces();
    lngMetaDC_.reset();
    return true;
  } catch (const std::exception& e) {
    lngMetaDC_.reset();
    emf.clear();
    dialogs::MsgBox(platform::TrapText("ctlWMFBase", "ExportFile", e), dialogs::OkOnly | dialogs::Exclamation);
    return false;
  }
}
