// ctlDrawing: filled solids and pictures. They stay out of the display lists: the canvas
// keeps them in two collections and paints them onto the drawing area under the lists.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "canvas/DrawingArea.h"
#include "canvas/areaDevice.h"
#include "canvas/ctlDrawing.h"
#include "canvas/ctlDrawingDraw.h"
#include "canvas/pictureFile.h"
#include "platform/Error.h"
#include "platform/ui/trap.h"

using namespace canvas;

// Keeps filled solids and pictures in world coordinates and paints them into the drawing area's
// buffer on demand. DrawSolid and DrawImage only append to target_.colSolids and
// target_.colImages; the pixels come later, from PaintSolidsAndImages for all items or
// PaintSolidsAndImagesOf for one entity. Both paths turn world positions into pixels with the
// current view, and skip items on layers that are not painted. A caller that wants to repaint
// where an entity was has to take its cover before removing it, since the cover is computed from
// the collections.
void ctlDrawing::DrawSolid(int32_t lngEntID, int16_t intColour, int16_t intLayer, const std::vector<double>& pntArray) {
  platform::TrapVoid(kCanvasObject, "DrawSolid",
                     [&] { target_.colSolids.push_back({lngEntID, intColour, intLayer, pntArray}); });
}

void ctlDrawing::DrawImage(int32_t lngEntID, int16_t intLayer, double dblX, double dblY, double dblWidth,
                           double dblHeight, const std::string& strFilename) {
  platform::TrapVoid(kCanvasObject, "DrawImage", [&] {
    if (!PictureFileExists(strFilename)) return;  // a missing picture is skipped quietly
    // Entities naming the same unchanged file share one decoded picture; a picture decoded
    // anew counts against the display's budget before it is decoded.
    (void)ReserveDisplay(nullptr, 0);  // raises once the budget is reached
    // The callback reserves first and counts second, so a picture refused by the budget is never
    // added to it.
    const QImage picture = target_.pictures.Load(strFilename, [&](std::uint64_t bytes) {
      (void)ReserveDisplay(nullptr, bytes);  // raises when it would pass the budget
      target_.budget.AddPicture(bytes);
    });
    // QImage shares its pixels between copies, so storing the picture in each entry does not
    // duplicate them.
    clsImage image{lngEntID, intLayer, dblX, dblY, dblWidth, dblHeight, picture};
    const double pw = image.objPicture.width(), ph = image.objPicture.height();
    // -1 for a side: the picture's own aspect gives it from the other side.
    if (dblHeight == -1) image.dblHeight = ph / pw * image.dblWidth;
    if (dblWidth == -1) image.dblWidth = pw / ph * image.dblHeight;
    target_.colImages.push_back(std::move(image));
  });
}

// Layers above intLayerCount count as painted without a look at the map, and that test comes
// before the range check. With a count of 10, layer 300 is painted, layer 3 depends on its map
// byte and layer -1 raises.
bool ctlDrawing::LayerPainted(int16_t intLayer) const {
  if (intLayer > paint_.intLayerCount) return true;
  if (intLayer < 0 || intLayer > 255) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  return paint_.bytLayerMap[size_t(intLayer)] != 0;
}

std::vector<gdi::POINT> ctlDrawing::SolidCorners(const std::vector<double>& pntArray) {
  // The array holds x and y in turn, so 8 values make 4 corners. Where an odd length rounds up,
  // the last pair is incomplete and the check in the loop raises instead of reading past the end.
  const std::int32_t n = RoundLong(double(pntArray.size()) / 2);
  std::vector<gdi::POINT> corners(size_t(std::max(n, 0)));
  for (std::int32_t i = 0; i < n; ++i) {
    if (size_t(2 * i + 1) >= pntArray.size()) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
    float px = 0, py = 0;
    WorldToPixel(v_.display, AreaHeight(), pntArray[size_t(2 * i)], pntArray[size_t(2 * i + 1)], px, py);
    corners[size_t(i)] = {RoundLong(px), RoundLong(py)};
  }
  return corners;
}

void ctlDrawing::DrawSolidArea(const std::vector<double>& pntArray, std::int32_t intColour, std::int16_t intLayer,
                               const PixelArea* within) {
  platform::TrapVoid(kCanvasObject, "DrawSolidArea", [&] {
    if (!LayerPainted(intLayer) || !s_.blnShowSolids) return;
    std::vector<gdi::POINT> corners = SolidCorners(pntArray);
    const gdi::HDC whole = displayArea_->hDC();
    std::optional<AreaDevice> part;
    // The optional owns the partial device, so it has to outlive every use of dc below.
    if (within != nullptr) part.emplace(displayArea_->buffer(), *within, *whole);
    const gdi::HDC dc = part ? static_cast<gdi::HDC>(&*part) : whole;
    gdi::SetROP2(dc, gdi::R2_COPYPEN);
    // Checked before the pen and brush exist, so raising here leaves nothing to delete and nothing
    // selected.
    if (intColour < 0 || intColour > 19) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
    const auto colour = static_cast<gdi::COLORREF>(s_.lngPenColour[size_t(intColour)]);
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, colour);
    gdi::HBRUSH brush = gdi::CreateSolidBrush(colour);
    gdi::HGDIOBJ oldPen = gdi::SelectObject(dc, pen);
    gdi::HGDIOBJ oldBrush = gdi::SelectObject(dc, brush);
    gdi::Polygon(dc, corners.data(), std::int32_t(corners.size()));
    // GDI objects must not be deleted while selected, so the old ones go back in first.
    gdi::SelectObject(dc, oldBrush);
    gdi::SelectObject(dc, oldPen);
    gdi::DeleteObject(brush);
    gdi::DeleteObject(pen);
  });
}

std::optional<ctlDrawing::ImagePlace> ctlDrawing::PlaceOnScreen(const clsImage& image) {
  if (!LayerPainted(image.intLayer)) return std::nullopt;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  WorldToPixel(v_.display, AreaHeight(), image.dblX, image.dblY, x1, y1);
  WorldToPixel(v_.display, AreaHeight(), image.dblX + image.dblWidth, image.dblY + image.dblHeight, x2, y2);
  ImagePlace at;
  // Pixel y grows downwards, so the upper edge y2 is the smaller one and an upright picture has a
  // positive h. Corners (100, 300) and (180, 250) give w = 80, h = 50, left 100 and top 250.
  double w = double(x2) - x1, h = double(y1) - y2;
  // DrawScreenImage divides by the width and height, so zero and non-finite sizes have to stop
  // here.
  if (image.objPicture.isNull() || !(std::isfinite(w) && std::isfinite(h)) || w == 0 || h == 0) return std::nullopt;
  // A negative side paints the picture mirrored.
  at.flipX = w < 0, at.flipY = h < 0;
  // With x1 = 100 and x2 = 20, w is -80, so left becomes 20 and the width 80: the place always has
  // positive sides and the flags carry the mirroring.
  at.left = at.flipX ? x1 + w : x1, at.top = at.flipY ? y2 + h : y2;
  at.width = std::abs(w), at.height = std::abs(h);
  return at;
}

void ctlDrawing::DrawScreenImage(const clsImage& image, const PixelArea* within) {
  platform::TrapVoid(kCanvasObject, "DrawScreenImage", [&] {
    const std::optional<ImagePlace> at = PlaceOnScreen(image);
    if (!at) return;
    const QImage& picture = image.objPicture;
    const double left = at->left, top = at->top, w = at->width, h = at->height;
    // Only the part on the drawing area is scaled, so a picture zoomed far in costs no more.
    QImage& buffer = displayArea_->buffer();
    const double cl = std::max(left, 0.0), ct = std::max(top, 0.0);
    const double cr = std::min(left + w, double(buffer.width())), cb = std::min(top + h, double(buffer.height()));
    if (!(cl < cr && ct < cb)) return;
    // Picture pixels per screen pixel. A picture 200 wide shown 400 wide at left -100 has fx =
    // 0.5; on a buffer 250 wide the visible part is 0 to 250, which comes from picture columns 50
    // to 175.
    const double fx = picture.width() / w, fy = picture.height() / h;
    QRectF source((cl - left) * fx, (ct - top) * fy, (cr - cl) * fx, (cb - ct) * fy);
    // The source was measured as if unmirrored, so it moves to the opposite side: columns 50 to
    // 175 of 200 become 25 to 150.
    if (at->flipX) source.moveLeft(picture.width() - source.right());
    if (at->flipY) source.moveTop(picture.height() - source.bottom());
    QPainter painter(&buffer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Only the clip is narrowed, not the target, so a partial repaint keeps the scaling of a full
    // one.
    if (within != nullptr)
      painter.setClipRect(QRect(within->left, within->top, within->right - within->left, within->bottom - within->top));
    const QRectF target(cl, ct, cr - cl, cb - ct);
    if (!at->flipX && !at->flipY) {
      painter.drawImage(target, picture, source);
    } else {
      // Copying needs whole pixels, so the source grows to the integer rectangle around it;
      // mirroring after the cut handles only the visible part.
      const QImage part = picture.copy(source.toAlignedRect()).mirrored(at->flipX, at->flipY);
      painter.drawImage(target, part);
    }
  });
}

// The order is the stacking: all solids first, then all pictures, and within each collection later
// items cover earlier ones.
void ctlDrawing::PaintSolidsAndImages(const PixelArea* within) {
  for (size_t i = 0; i < target_.colSolids.size(); ++i) {
    const clsSolid& s = target_.colSolids[i];
    DrawSolidArea(s.pntArray, s.intColour, s.intLayer, within);
  }
  for (size_t i = 0; i < target_.colImages.size(); ++i) DrawScreenImage(target_.colImages[i], within);
}

PixelArea ctlDrawing::SolidsAndImagesCover(std::int32_t lngEntID) {
  PixelArea covered;
  for (const clsSolid& s : target_.colSolids) {
    if (s.lngEntID != lngEntID || !s_.blnShowSolids) continue;
    std::vector<gdi::POINT> corners;
    try {
      if (LayerPainted(s.intLayer)) corners = SolidCorners(s.pntArray);
    } catch (const std::exception&) {
      continue;  // its own drawing tells the fault
    }
    if (corners.empty()) continue;
    // Right and bottom are exclusive, hence the + 1: corners at x 10 and 20 give 10 to 21, and 9
    // to 22 once grown.
    PixelArea box{corners[0].x, corners[0].y, corners[0].x + 1, corners[0].y + 1};
    for (const gdi::POINT& p : corners) box.Join({p.x, p.y, p.x + 1, p.y + 1});
    covered.Join(box.Grown(1));
  }
  for (const clsImage& image : target_.colImages) {
    if (image.lngEntID != lngEntID) continue;
    const std::optional<ImagePlace> at = PlaceOnScreen(image);
    if (!at) continue;
    // Clamped before the cast, because converting a double outside the range of int is undefined;
    // 1e9 also leaves room for growing by 1.
    const auto edge = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    covered.Join(PixelArea{edge(std::floor(at->left)), edge(std::floor(at->top)), edge(std::ceil(at->left + at->width)),
                           edge(std::ceil(at->top + at->height))}
                     .Grown(1));
  }
  return covered;
}

// Solids and pictures lie under every line, as a repaint lays them: the pixels an entity's
// own cover are laid again in a repaint's order, only what reaches them drawn.
void ctlDrawing::PaintSolidsAndImagesOf(std::int32_t lngEntID) {
  QImage& buffer = displayArea_->buffer();
  const PixelArea area = SolidsAndImagesCover(lngEntID).Cut(buffer.width(), buffer.height());
  if (area.Empty()) return;
  // Without a main list, or in another mapping mode, the area is not cleared and only this
  // entity's items are painted, straight over what is there.
  if (displayArea_->hDC()->getMapMode() != gdi::MM_TEXT || !lists_.objMainList) {
    for (size_t i = target_.colSolids.size(); i-- > 0;) {
      const clsSolid& s = target_.colSolids[i];
      if (s.lngEntID == lngEntID) DrawSolidArea(s.pntArray, s.intColour, s.intLayer);
    }
    for (size_t i = target_.colImages.size(); i-- > 0;)
      if (target_.colImages[i].lngEntID == lngEntID) DrawScreenImage(target_.colImages[i]);
    return;
  }
  // Clearing also wipes what other entities have in this area, so the redraw has to cover
  // everything reaching it, not just this entity.
  displayArea_->Clear(QRect(area.left, area.top, area.right - area.left, area.bottom - area.top));
  RedrawReaching(area, nullptr);
}

// Returns whether anything was removed, and paints nothing itself.
bool ctlDrawing::RemoveSolidsAndImagesOf(std::int32_t lngEntID) {
  const size_t before = target_.colSolids.size() + target_.colImages.size();
  std::erase_if(target_.colSolids, [&](const clsSolid& s) { return s.lngEntID == lngEntID; });
  std::erase_if(target_.colImages, [&](const clsImage& p) { return p.lngEntID == lngEntID; });
  return target_.colSolids.size() + target_.colImages.size() != before;
}
