/*
 * Puts a logging layer over the base device. Overrides that change state, such as the selected
 * pen, the raster operation or the map mode, append an entry and then pass the call on so that
 * later queries see the change, while the drawing overrides do not reach the base device. Creation
 * and freeing of GDI objects arrive by a second route, the global object observer, and land in the
 * same list, so their order relative to device calls is kept. Entries are built by one function,
 * which stamps them with the selected pen.
 */
#pragma once
// A device context for tests: logs every call made on it (and, while it lives, every
// GDI object made or freed) and draws nothing. Each entry has a readable text, e.g.
//   "CreatePen 0 2 idx17", "SelectObject pen 0 2 idx17", "SetROP2 6",
//   "Polyline (1,2) (3,4)", "DeleteObject pen 0 2 idx17".
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace testsupport {

class RecordingDevice : public gdi::Device, private gdi::ObjectObserver {
 public:
  struct Call {
    std::string name;                 // the GDI name: "Polyline", "SelectObject", ...
    std::string text;                 // name and arguments as one line
    // An identity to compare with: the entry does not keep the object alive, so it must not be
    // dereferenced once the object has been freed.
    gdi::HGDIOBJ object = nullptr;    // object created, selected or freed
    std::vector<gdi::POINT> points;   // drawing calls
    // Vertices per polygon, needed to split the flat points list: counts 3 and 4 go with seven
    // points.
    std::vector<int> counts;          // PolyPolygon
    int value = 0;                    // SetROP2, SetMapMode, GetDeviceCaps index
    // Pen in force for a drawing call (and the pen of a pen call).
    int penStyle = 0;
    int penWidth = 0;
    gdi::COLORREF penColor = 0;
  };

  explicit RecordingDevice(int width = 640, int height = 480, int dpi = 96)
      : width_(width), height_(height), dpi_(dpi) {
    // Installing hands back the observer in place until now, which the destructor restores.
    // Devices whose lifetimes overlap must therefore be destroyed in the reverse order of their
    // construction.
    previousObserver_ = gdi::SetObjectObserver(this);
  }
  ~RecordingDevice() override { gdi::SetObjectObserver(previousObserver_); }

  const std::vector<Call>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  // The texts of all calls, or of those with the given name.
  std::vector<std::string> texts(const std::string& name = {}) const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
      if (name.empty() || c.name == name) out.push_back(c.text);
    return out;
  }
  // Drawing calls only (nothing that merely sets state).
  std::vector<Call> drawing() const {
    // MoveToEx is left out because it only moves the current position; a LineTo entry carries its
    // own start point.
    std::vector<Call> out;
    for (const Call& c : calls_)
      if (c.name == "Polyline" || c.name == "LineTo" || c.name == "Polygon" || c.name == "PolyPolygon")
        out.push_back(c);
    return out;
  }

  // Palette colours print their low 16 bits in decimal, others the whole value in unpadded hex:
  // 0x0000FF gives rgbff.
  static std::string ColorText(gdi::COLORREF c) {
    std::ostringstream s;
    if (gdi::IsPaletteIndex(c))
      s << "idx" << (c & 0xFFFF);
    else
      s << "rgb" << std::hex << c;
    return s.str();
  }
  static std::string ObjectText(gdi::HGDIOBJ obj) {
    if (obj == nullptr) return "null";
    std::ostringstream s;
    switch (obj->kind) {
      case gdi::ObjectKind::Pen: {
        auto* p = static_cast<gdi::HPEN>(obj);
        s << (obj->stock ? "stockpen " : "pen ") << p->style << ' ' << p->width << ' ' << ColorText(p->color);
        break;
      }
      case gdi::ObjectKind::Brush: {
        auto* b = static_cast<gdi::HBRUSH>(obj);
        s << (obj->stock ? "stockbrush " : "brush ") << b->style << ' ' << ColorText(b->color);
        break;
      }
      case gdi::ObjectKind::Palette:
        s << "palette " << static_cast<gdi::HPALETTE>(obj)->count;
        break;
    }
    return s.str();
  }

  // Device.
  int setRop2(int rop) override {
    log("SetROP2", std::to_string(rop)).value = rop;
    return Device::setRop2(rop);
  }
  gdi::HGDIOBJ selectObject(gdi::HGDIOBJ obj) override {
    // Logged before the base device changes its selection, yet a pen's entry shows the new pen,
    // because logObject overwrites the stamped fields. Selecting a brush leaves them showing the
    // pen in force.
    logObject("SelectObject", obj);
    return Device::selectObject(obj);
  }
  gdi::HPALETTE selectPalette(gdi::HPALETTE pal, bool forceBackground) override {
    logObject("SelectPalette", pal).value = forceBackground;
    return Device::selectPalette(pal, forceBackground);
  }
  gdi::UINT realizePalette() override {
    log("RealizePalette", "");
    return Device::realizePalette();
  }
  int setMapMode(int mode) override {
    log("SetMapMode", std::to_string(mode)).value = mode;
    return Device::setMapMode(mode);
  }
  // Answers from the constructor's values and adds no entry. Millimetre sizes are pixels times
  // 25.4 over dpi in truncating integer arithmetic: 640 pixels at 96 dpi give 162560 / 960 = 169.
  // The dpi must not be zero.
  int getDeviceCaps(int index) const override {
    switch (index) {
      case gdi::HORZRES: return width_;
      case gdi::VERTRES: return height_;
      case gdi::HORZSIZE: return width_ * 254 / (dpi_ * 10);
      case gdi::VERTSIZE: return height_ * 254 / (dpi_ * 10);
      case gdi::LOGPIXELSX:
      case gdi::LOGPIXELSY: return dpi_;
      case gdi::BITSPIXEL: return 32;
      default: return 0;
    }
  }
  bool moveTo(gdi::LONG x, gdi::LONG y, gdi::POINT* previous) override {
    logPoints("MoveToEx", {{x, y}});
    return Device::moveTo(x, y, previous);
  }
  bool lineTo(gdi::LONG x, gdi::LONG y) override {
    // The start is read before the position moves, so the entry holds both ends. The base lineTo
    // is not called, so without the update below the next LineTo would start from the old point.
    logPoints("LineTo", {position(), {x, y}});
    currentPosition() = {x, y};
    return true;
  }
  bool polyline(const gdi::POINT* pts, int count) override {
    logPoints("Polyline", {pts, pts + count});
    return true;
  }
  bool polygon(const gdi::POINT* pts, int count) override {
    logPoints("Polygon", {pts, pts + count});
    return true;
  }
  bool polyPolygon(const gdi::POINT* pts, const int* counts, int polygons) override {
    int total = 0;
    for (int i = 0; i < polygons; ++i) total += counts[i];
    Call& c = logPoints("PolyPolygon", {pts, pts + total});
    c.counts.assign(counts, counts + polygons);
    return true;
  }

 private:
  void created(gdi::HGDIOBJ obj) override { logObject(CreateName(obj), obj); }
  void deleted(gdi::HGDIOBJ obj) override { logObject("DeleteObject", obj); }

  static std::string CreateName(gdi::HGDIOBJ obj) {
    switch (obj->kind) {
      case gdi::ObjectKind::Pen: return "CreatePen";
      case gdi::ObjectKind::Brush: return "CreateSolidBrush";
      case gdi::ObjectKind::Palette: return "CreatePalette";
    }
    return "Create";
  }

  // Returns the new entry for the caller to complete at once, since the reference may go stale
  // when calls_ next grows. A pen must be selected even for entries that draw nothing.
  Call& log(const std::string& name, const std::string& args) {
    Call c;
    c.name = name;
    c.text = args.empty() ? name : name + " " + args;
    const gdi::Pen& p = *pen();
    c.penStyle = p.style;
    c.penWidth = p.width;
    c.penColor = p.color;
    calls_.push_back(std::move(c));
    return calls_.back();
  }
  Call& logObject(const std::string& name, gdi::HGDIOBJ obj) {
    std::string text = ObjectText(obj);
    // "CreatePen 0 2 idx17": the kind word is already in the name.
    if (name.rfind("Create", 0) == 0) text = text.substr(text.find(' ') + 1);
    Call& c = log(name, text);
    c.object = obj;
    if (obj != nullptr && obj->kind == gdi::ObjectKind::Pen) {
      auto* p = static_cast<gdi::HPEN>(obj);
      c.penStyle = p->style;
      c.penWidth = p->width;
      c.penColor = p->color;
    }
    return c;
  }
  Call& logPoints(const std::string& name, std::vector<gdi::POINT> pts) {
    std::ostringstream s;
    for (size_t i = 0; i < pts.size(); ++i) s << (i ? " (" : "(") << pts[i].x << ',' << pts[i].y << ')';
    Call& c = log(name, s.str());
    c.points = std::move(pts);
    return c;
  }

  int width_, height_, dpi_;
  std::vector<Call> calls_;
  gdi::ObjectObserver* previousObserver_ = nullptr;
};

}  // namespace testsupport
