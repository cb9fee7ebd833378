#pragma once
// A device that records what is drawn on it as an enhanced metafile, in memory, in the
// published record format (little-endian records, each type, size and body; a header
// first and an end-of-file record last). Standard library only.
//
// Pens and brushes: an object is created in the metafile (EMR_CREATEPEN,
// EMR_CREATEBRUSHINDIRECT) when it is selected and deleted from it (EMR_DELETEOBJECT)
// when another object of its kind replaces it; stock objects are selected by their stock
// index. So the handle table holds only what is selected.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/bytePieces.h"
#include "platform/gdi.h"

namespace gdi {

// Record types written.
namespace emr {
constexpr DWORD HEADER = 1;
constexpr DWORD POLYGON = 3;
constexpr DWORD POLYLINE = 4;
constexpr DWORD POLYPOLYGON = 8;
constexpr DWORD END_OF_FILE = 14;
constexpr DWORD SETMAPMODE = 17;
constexpr DWORD SETROP2 = 20;
constexpr DWORD MOVETOEX = 27;
constexpr DWORD SELECTOBJECT = 37;
constexpr DWORD CREATEPEN = 38;
constexpr DWORD CREATEBRUSHINDIRECT = 39;
constexpr DWORD DELETEOBJECT = 40;
constexpr DWORD LINETO = 54;
}  // namespace emr

constexpr DWORD kEmfSignature = 0x464D4520;  // " EMF"
constexpr DWORD kEmfVersion = 0x00010000;
constexpr DWORD kStockObjectFlag = 0x80000000;
// The header record without its description.
constexpr DWORD kEmfHeaderSize = 108;

class EmfDevice : public Device {
 public:
  // The reference device: its size in millimetres and pixels, and pixels per inch.
  struct Reference {
    int widthMm = 0, heightMm = 0;
    int widthPx = 0, heightPx = 0;
    int dpiX = 96, dpiY = 96;
  };
  // frame: the picture's frame in hundredths of a millimetre; description: the text kept
  // in the header.
  EmfDevice(const Reference& reference, const RECT& frame, const std::u16string& description);
  ~EmfDevice() override;

  int getDeviceCaps(int index) const override;
  HGDIOBJ selectObject(HGDIOBJ obj) override;
  int setRop2(int rop) override;
  int setMapMode(int mode) override;
  bool moveTo(LONG x, LONG y, POINT* previous) override;
  bool lineTo(LONG x, LONG y) override;
  bool polyline(const POINT* pts, int count) override;
  bool polygon(const POINT* pts, int count) override;
  bool polyPolygon(const POINT* pts, const int* counts, int polygons) override;

  // Ends the metafile: selects the stock objects back (deleting what was created), writes
  // the end-of-file record and the header's totals, and hands the bytes over. The device
  // draws nothing afterwards.
  std::vector<BYTE> Close();
  // The same bytes in the pieces they were written in (in order; the header whole in the
  // first), not copied into one block.
  std::vector<std::vector<BYTE>> ClosePieces();
  bool Closed() const { return closed_; }

 private:
  void Begin(DWORD type, DWORD size);
  void Append(const void* data, size_t n);
  void Put32(DWORD v);
  void PointRecord(DWORD type, POINT p);
  void PutPoint(POINT p);
  void PutPoints(const POINT* pts, size_t count);
  void PutBounds(const POINT* pts, int count);
  void Widen(POINT devicePoint);
  DWORD HandleOf(HGDIOBJ obj);
  void Forget(HGDIOBJ obj);

  static constexpr size_t kFirstPiece = size_t(1) << 16, kMaxPiece = size_t(1) << 23;

  Reference ref_;
  std::vector<std::vector<BYTE>> pieces_;
  size_t size_ = 0;
  DWORD records_ = 0;
  std::map<HGDIOBJ, DWORD> handles_;  // created objects and their table index
  std::vector<DWORD> freeHandles_;
  DWORD nextHandle_ = 1;  // index 0 is the metafile itself
  bool drawn_ = false;
  RECT bounds_{};
  bool closed_ = false;
};

}  // namespace gdi
