/*
 * Turns a pointer value into a QCursor. PointerCursor checks the value first, then either looks up
 * a stock Qt shape or has one built from the 32 x 32 cross-hair grid. MakeCrossHair computes that
 * grid once and CrossHairShape shares it from then on, while the cursor is assembled again on each
 * request.
 */
#include "canvas/canvasCursor.h"

#include <QBitmap>
#include <QImage>

#include "platform/Error.h"

namespace canvas {
namespace {

bool OnCrossHair(int row, int col) {
  if (row == kCrossHairHotY || col == kCrossHairHotX) return true;
  // The square stands 3 pixels off the hot spot: columns 16 - 3 = 13 and 16 + 3 = 19, rows 15 - 3
  // = 12 and 15 + 3 = 18.
  const bool sideCol = (col == 13 || col == 19) && row >= 12 && row <= 18;
  const bool sideRow = (row == 12 || row == 18) && col >= 13 && col <= 19;
  return sideCol || sideRow;
}

CursorShape MakeCrossHair() {
  CursorShape s{};
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 32; ++c) s[r][c] = OnCrossHair(r, c) ? CursorPixel::Black : CursorPixel::Clear;
  // A one-pixel white outline round the black shape.
  CursorShape out = s;
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 32; ++c) {
      // Neighbours are read from s and white is written to out, so a new white pixel cannot count
      // as shape and widen the outline.
      if (s[r][c] != CursorPixel::Clear) continue;
      bool touches = false;
      for (int dr = -1; dr <= 1 && !touches; ++dr)
        for (int dc = -1; dc <= 1 && !touches; ++dc) {
          const int rr = r + dr, cc = c + dc;
          touches = rr >= 0 && rr < 32 && cc >= 0 && cc < 32 && s[rr][cc] == CursorPixel::Black;
        }
      if (touches) out[r][c] = CursorPixel::White;
    }
  return out;
}

QCursor CrossHairCursor() {
  const CursorShape& s = CrossHairShape();
  QImage bits(32, 32, QImage::Format_Mono), mask(32, 32, QImage::Format_Mono);
  bits.fill(0);
  mask.fill(0);
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 32; ++c) {
      if (s[r][c] == CursorPixel::Clear) continue;
      // setPixel takes x before y, the reverse of the shape's [row][column].
      mask.setPixel(c, r, 1);
      if (s[r][c] == CursorPixel::Black) bits.setPixel(c, r, 1);
    }
  return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), kCrossHairHotX, kCrossHairHotY);
}

}  // namespace

const CursorShape& CrossHairShape() {
  static const CursorShape shape = MakeCrossHair();
  return shape;
}

bool IsPointerValue(std::int32_t value) { return (value >= 0 && value <= 15) || value == kCrossHairPointer; }

QCursor PointerCursor(std::int16_t value) {
  // The platform's pointer values 0..15 and their nearest Qt shapes.
  static constexpr Qt::CursorShape kShapes[16] = {
      Qt::ArrowCursor,      // 0 default
      Qt::ArrowCursor,      // 1 arrow
      Qt::CrossCursor,      // 2 cross
      Qt::IBeamCursor,      // 3 I-beam
      Qt::ArrowCursor,      // 4 icon
      Qt::SizeAllCursor,    // 5 size
      Qt::SizeBDiagCursor,  // 6 size NE-SW
      Qt::SizeVerCursor,    // 7 size N-S
      Qt::SizeFDiagCursor,  // 8 size NW-SE
      Qt::SizeHorCursor,    // 9 size W-E
      Qt::UpArrowCursor,    // 10 up arrow
      Qt::WaitCursor,       // 11 hourglass
      Qt::ForbiddenCursor,  // 12 no drop
      Qt::BusyCursor,       // 13 arrow and hourglass
      Qt::WhatsThisCursor,  // 14 arrow and question mark
      Qt::SizeAllCursor,    // 15 size all
  };
  // Keeps the table index within 0..15. The check also passes 99, so that value must leave before
  // the lookup.
  if (!IsPointerValue(value)) platform::Raise(380, "Invalid property value");
  if (value == kCrossHairPointer) return CrossHairCursor();
  return QCursor(kShapes[value]);
}

}  // namespace canvas
