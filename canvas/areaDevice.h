#pragma once
// A device that draws into one rectangle of an RGB32 buffer: points are the buffer's own
// pixels, and nothing outside the rectangle changes. Lines are walked as the buffer's own
// device walks them (the walk does not depend on where it is cut), so the pixels it sets
// inside are those a draw onto the whole buffer sets there. It also notes the pixels its
// strokes and fills reached.
#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "canvas/tileBlocks.h"
#include "platform/gdi.h"
#include "platform/ui/RasterDevice.h"

namespace canvas {

// Pixels [left, right) x [top, bottom); empty when left >= right or top >= bottom.
struct PixelArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
  // The smallest area holding both.
  void Join(const PixelArea& other);
  PixelArea Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  PixelArea Cut(int width, int height) const;
};

// The area and the image over it, made before the device that draws into it.
class AreaView {
 protected:
  AreaView(QImage& buffer, const PixelArea& area);
  PixelArea area_;
  QImage view_;  // the area of the buffer, sharing its pixels
};

// What a drawing went over, tile by tile: the pixels as they were before it and as it
// left them. Putting the first back takes the drawing off again, as long as nothing
// else has changed those pixels since.
class KeptPixels {
 public:
  static constexpr int kTile = 16;

  // Starts over for buffer, nothing kept.
  void Start(const QImage& buffer);
  // Keeps the tiles of box (buffer pixels) not kept yet, as they are now.
  void Keep(const PixelArea& box);
  // Keeps the tiles within margin of the segment a-b: a band along a long slanted line,
  // not its whole box.
  void KeepLine(gdi::POINT a, gdi::POINT b, int margin);
  // Notes what the drawing left in the kept tiles.
  void Seal();
  // The buffer is the one kept from and its kept tiles hold what the drawing left.
  bool Unchanged(const QImage& buffer) const;
  // Puts back the pixels from before the drawing.
  void Restore(QImage& buffer) const;
  // When copy (of buffer, the one kept from) holds what the drawing left in the kept tiles,
  // puts back into it the pixels from before.
  bool TakeOff(const QImage& buffer, QImage& copy) const;
  // The reverse: when copy holds the pixels from before, the drawing goes on again.
  bool PutOn(QImage& copy) const;
  // The kept tiles of buffer hold what they held before the drawing.
  bool AsBefore(const QImage& buffer) const;
  void Forget();
  // Forgets, and takes over the room of other's pixels (other is left forgotten, with
  // none): memory just read stays in the cache for the next drawing's writes.
  void TakeRoomOf(KeptPixels& other);
  bool Started() const { return buffer_ != nullptr; }
  // The memory the kept pixels take.
  std::size_t Bytes() const;

 private:
  static constexpr std::size_t kTilePixels = std::size_t(kTile) * kTile;
  // A pixel the drawing changed: its place among the kept tiles' pixels (tile * kTilePixels
  // + row * kTile + column) and what the drawing left there.
  struct Change {
    std::uint32_t at, pixel;
  };

  // The pixels of the k-th tile kept, cut to the buffer.
  PixelArea TileArea(int k) const;
  // buffer is the one kept from and its kept tiles hold what they held before the drawing
  // (or, with drawn, what it left).
  bool Same(const QImage& buffer, bool drawn) const;
  // image is as large as the buffer kept from and its kept tiles hold the pixels from before
  // the drawing (or, with drawn, what it left).
  bool Holds(const QImage& image, bool drawn) const;
  void Put(QImage& image, bool drawn) const;
  // Into out, the n kept pixels from `at` (among all kept) as the drawing left them; `next`
  // is the first change not passed yet, and moves past those of the row.
  void RowAsDrawn(const std::uint32_t* kept, std::size_t at, std::size_t n, std::size_t& next, std::uint32_t* out) const;

  const QImage* buffer_ = nullptr;
  const uchar* bits_ = nullptr;  // the buffer's pixels when started: a new buffer is another
  int width_ = 0, height_ = 0, columns_ = 0;
  std::vector<std::uint8_t> marked_;  // by tile: kept (dropped once sealed)
  std::vector<int> tiles_;            // tile numbers, in the order kept
  TileBlocks<kTilePixels> before_;    // by kept tile, the pixels from before the drawing
  // What the drawing changed, in the order of `at`: the rest of the kept pixels it left as
  // they were, so they are kept once.
  std::vector<Change> changes_;
  bool sealed_ = false;
};

// One entity drawn on its own, what it went over, and the view it was drawn in.
struct KeptDrawing {
  std::int32_t id = 0;
  std::array<std::int64_t, 5> view{};
  KeptPixels pixels;
  std::size_t bytes = 0;  // the pixels' memory, counted in the stack's total once sealed
};

// The entities drawn one by one right after their recording, the last drawn on top: taking
// them off again runs last in, first out, each putting back what it went over. A recording
// of another entity in between, or any other change, forgets them all. Their pixels are
// held to a total, kept as it goes; the oldest go first, each at a cost of its own.
class KeptStack {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t(32) << 20;
  // The most a drawing taken off leaves as room for the next one.
  static constexpr std::size_t kMaxRoomBytes = std::size_t(1) << 20;

  void Forget();
  // The list records the entity id (listed: it had records already): while another entity's
  // records wait for their drawing, everything kept goes.
  void Recorded(std::int32_t id, bool listed = false);
  // A record goes into the list: one whose entity was not told spoils what came since the
  // repaint.
  void Reserving();
  // A repaint's picture holds every drawing kept now; chained when each lies over the picture
  // of the list without it, so that taking it off leaves a repaint's picture again.
  void Repainted(bool chained);
  // The drawings since the last repaint, oldest first, when every record the list got since
  // is theirs, in that order, of entities new to the list (none: no records came); else
  // nothing.
  std::optional<std::span<const KeptDrawing>> SinceRepaint() const;
  // The drawings of the last repaint's picture taken off since, in the order they went.
  std::span<const KeptDrawing> TakenOff() const { return takenOff_; }
  // A new drawing of id on top: null (and everything forgotten) unless id's records are
  // the only ones since the last drawing kept or taken off.
  KeptDrawing* Push(std::int32_t id);
  // The drawing on top is complete: the oldest go while the total is over the cap.
  void Sealed();
  // The drawing on top, when no records have come since; else null.
  KeptDrawing* Top();
  // Takes off the drawing on top.
  void Pop();
  std::size_t Count() const { return drawings_.size() - first_; }

 private:
  void Clear();
  // Keeps the room of pixels going (when it fits and is more than the room kept).
  void KeepRoom(KeptPixels& pixels);

  std::vector<KeptDrawing> drawings_;  // oldest first, from first_ on: those before went
  std::size_t first_ = 0;
  std::size_t bytes_ = 0;              // of the drawings kept, as sealed
  KeptPixels room_;                    // of the last drawing taken off, for the next one
  std::vector<KeptDrawing> takenOff_;  // of the repaint's picture, first taken off first
  std::int32_t recorded_ = 0;          // whose records came since (0: none, -1: several)
  bool recordedListed_ = false;        // that entity had records before
  std::size_t repainted_ = 0;          // the drawings below were in the last repaint's picture
  bool clean_ = false;                 // every record since the repaint is a drawing's above
  bool chained_ = false;               // see Repainted
};

class AreaDevice : private AreaView, public gdi::RasterDevice {
 public:
  // Draws into area of buffer (cut to it) with the palette, pen and brush in force on
  // like, the buffer's own device. With keep, each stroke first keeps the tiles it
  // may set.
  AreaDevice(QImage& buffer, const PixelArea& area, const gdi::Device& like, KeptPixels* keep = nullptr);

  bool lineTo(gdi::LONG x, gdi::LONG y) override;
  bool polyline(const gdi::POINT* pts, int count) override;
  bool polygon(const gdi::POINT* pts, int count) override;
  bool polyPolygon(const gdi::POINT* pts, const int* counts, int polygons) override;
  // No bands: each would draw past the area, in the area's own pixels, and unnoted.
  std::unique_ptr<gdi::Device> newRowBand(int /*top*/, int /*bottom*/) override { return nullptr; }

  // The pixels the drawing reached so far (a little more: pen width and rounding), cut to
  // the area.
  const PixelArea& Reached() const { return reached_; }

 private:
  // The points moved into the view's own pixels; notes what they reach.
  const gdi::POINT* Moved(const gdi::POINT* pts, int count, int margin);
  // How far past its points the pen in force may set pixels.
  int Margin() const;
  // Keeps the tiles under each segment of a line through pts (the box of them all when
  // filled).
  void KeepUnder(const gdi::POINT* pts, int count, bool filled, int margin);

  KeptPixels* keep_;
  PixelArea reached_;
  std::vector<gdi::POINT> moved_;
};

}  // namespace canvas
