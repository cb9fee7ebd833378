/*
 * Turns QPainter calls into PDF operators as text and assembles them, with the pictures, into a
 * one-page file. A drawing call picks its painting operator, lets Prepare emit whatever transform,
 * pen or brush state is out of date, and then appends its path or picture to the shared content
 * buffer. That buffer is moved to compression tasks whenever it grows large, while pictures are
 * compressed at once and kept in a list. When painting ends, the results are collected in page
 * order and written as numbered objects, followed by the table of their byte offsets. Object
 * numbers are worked out in advance, so the order of writing has to match them.
 */
#include "platform/ui/PdfFile.h"

#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <charconv>
#include <climits>
#include <cmath>
#include <future>
#include <string_view>
#include <vector>

namespace printing {
namespace {

// Content is cut after the first operator past this size and compressed on its own thread.
constexpr std::size_t kPieceBytes = 2 << 20;
// Fast compression: the page's content is plain numbers and a few operators.
constexpr int kLevel = 1;

QByteArray Deflate(const char* data, std::size_t size) {
  // qCompress puts the length in four bytes before the zlib stream FlateDecode reads.
  QByteArray z = qCompress(reinterpret_cast<const uchar*>(data), qsizetype(size), kLevel);
  return z.size() >= 4 ? z.mid(4) : QByteArray();
}

// A number as PDF writes it: whole numbers without a point, others with as many decimals as
// needed up to `decimals`; never an exponent.
void Number(std::string& out, double v, int decimals = 4) {
  char buf[64];
  // to_chars would write "inf" or "nan" here, which are not PDF numbers.
  if (!std::isfinite(v)) v = 0;
  const double whole = std::nearbyint(v);
  // Below 1e15 a whole double converts to long long exactly; negative zero also takes this way and
  // comes out as "0".
  if (whole == v && std::fabs(v) < 1e15) {
    out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(whole)).ptr);
    return;
  }
  // The clamp bounds the text: 16 digits, a sign, a point and at most 9 decimals fit easily in
  // buf.
  if (std::fabs(v) >= 1e15) v = v < 0 ? -1e15 : 1e15;
  // With four decimals 12.5 becomes "12.5000" and is trimmed to "12.5". The trimming relies on a
  // point being there, so `decimals` must be at least 1; otherwise the zeros of 100 would be eaten
  // too.
  char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals).ptr;
  while (end > buf && end[-1] == '0') --end;
  if (end > buf && end[-1] == '.') --end;
  const std::string_view text(buf, std::size_t(end - buf));
  // A tiny negative such as -0.00001 rounds to "-0.0000" and is trimmed to "-0", which is written
  // as a plain zero.
  out += text.empty() || text == "-" || text == "-0" ? std::string_view("0") : text;
}

// The trailing space lets calls be chained: a curve is two Coords and then a Point carrying the
// operator.
void Coords(std::string& out, const QPointF& p) {
  Number(out, p.x());
  out += ' ';
  Number(out, p.y());
  out += ' ';
}

void Point(std::string& out, const QPointF& p, const char* op) {
  Coords(out, p);
  out += op;
  out += '\n';
}

void Matrix(std::string& out, double a, double b, double c, double d, double e, double f) {
  for (double v : {a, b, c, d, e, f}) {
    // Nine decimals because the factors multiply large coordinates. At 254 dpi the scale is
    // 0.283464567; cut to 0.2835 it would shift pixel 3000 by about 0.1 point.
    Number(out, v, 9);
    out += ' ';
  }
  out += "cm\n";
}

// A picture as an image object's samples: 8 bits per component, and the alpha apart.
struct ImageObject {
  int width = 0, height = 0;
  bool gray = false;
  QByteArray samples, alpha;  // compressed; alpha empty when opaque
};

ImageObject MakeImageObject(const QImage& image, bool gray) {
  ImageObject p;
  p.width = image.width(), p.height = image.height(), p.gray = gray;
  // Asked of the source image, since the ARGB32 copy made next has an alpha channel in every case.
  const bool hasAlpha = image.hasAlphaChannel();
  // ARGB32 is not premultiplied, so the samples hold the plain colour and the alpha is applied
  // once, through the mask.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::string samples, alpha;
  samples.reserve(std::size_t(p.width) * p.height * (gray ? 1 : 3));
  if (hasAlpha) alpha.reserve(std::size_t(p.width) * p.height);
  for (int y = 0; y < p.height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < p.width; ++x) {
      const QRgb c = row[x];
      if (gray) {
        samples += char(qGray(c));
      } else {
        samples += char(qRed(c));
        samples += char(qGreen(c));
        samples += char(qBlue(c));
      }
      if (hasAlpha) alpha += char(qAlpha(c));
    }
  }
  p.samples = Deflate(samples.data(), samples.size());
  if (hasAlpha) p.alpha = Deflate(alpha.data(), alpha.size());
  return p;
}

}  // namespace

class PdfEngine : public QPaintEngine {
 public:
  // With all features claimed, QPainter passes shapes in its own coordinates and leaves the
  // transform to the engine, which is why updateState has to keep it.
  explicit PdfEngine(PdfFile& file) : QPaintEngine(QPaintEngine::AllFeatures), file_(file) {}

  bool begin(QPaintDevice*) override {
    out_.setFileName(QString::fromStdString(file_.path()));
    if (!out_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    pieces_.clear();
    pictures_.clear();
    content_.clear();
    const QRectF paint = file_.layout().paintRect(QPageLayout::Point);
    // At 300 dpi pt is 0.24, so device pixel (100, 200) lands 24 points right of the paint
    // rectangle's left edge and 48 below its top. This matrix is written outside any q/Q group, so
    // each Q returns to it.
    const double pt = 72.0 / file_.resolution();
    // Device pixels from the paint rectangle's top-left corner, y down, onto points.
    Matrix(content_, pt, 0, 0, -pt, paint.left(), file_.layout().fullRectPoints().height() - paint.top());
    grouped_ = false;
    // Enough to have all state written at the first drawing, because Prepare marks pen and brush
    // as changed along with the transform.
    transformDirty_ = true;
    return true;
  }

  bool end() override {
    if (grouped_) content_ += "Q\n";
    grouped_ = false;
    Cut();
    std::vector<QByteArray> pieces;
    // get() waits for each task, and taking the futures in list order keeps the content in drawing
    // order whichever task finishes first.
    for (auto& f : pieces_) pieces.push_back(f.get());
    pieces_.clear();
    // Checked after the tasks are collected, so none is left running. An aborted print counts as
    // success: the file is deleted and true returned.
    if (file_.aborted()) {
      out_.remove();
      return true;
    }
    const bool ok = Write(pieces) && out_.flush();
    out_.close();
    return ok;
  }

  // Only notes the change. Nothing is written until Prepare, so states set and replaced between
  // two drawings leave no trace in the content.
  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags f = state.state();
    if (f & DirtyTransform) {
      transform_ = state.transform();
      transformDirty_ = true;
    }
    if (f & DirtyPen) pen_ = state.pen(), penDirty_ = true;
    if (f & DirtyBrush) brush_ = state.brush(), brushDirty_ = true;
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (count < 1) return;
    const bool polyline = mode == PolylineMode;
    const char* op = Operator(!polyline, mode == OddEvenMode);
    if (op == nullptr) return;
    // Must come before the first path point: PDF allows no colour, width or matrix operators
    // between building a path and painting it.
    Prepare(!polyline);
    Point(content_, points[0], "m");
    for (int i = 1; i < count; ++i) Point(content_, points[i], "l");
    if (!polyline) content_ += "h\n";
    content_ += op;
    Done();
  }

  void drawPath(const QPainterPath& path) override {
    const char* op = Operator(true, path.fillRule() == Qt::OddEvenFill);
    if (op == nullptr || path.isEmpty()) return;
    Prepare(true);
    QPointF start;
    bool open = false;
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
      const QPainterPath::Element& e = path.elementAt(i);
      if (e.isMoveTo()) {
        // A subpath that came back to its start is closed explicitly, so the stroke gets a join
        // there instead of two caps.
        if (open && path.elementAt(i - 1) == start) content_ += "h\n";
        start = e;
        open = true;
        Point(content_, e, "m");
      } else if (e.isLineTo()) {
        Point(content_, e, "l");
      } else if (e.isCurveTo() && i + 2 < n) {
        // A curve fills three consecutive elements, two control points and the end point; the
        // index then skips the two data elements.
        Coords(content_, e);
        Coords(content_, path.elementAt(i + 1));
        Point(content_, path.elementAt(i + 2), "c");
        i += 2;
      }
    }
    // The last subpath has no later move to trigger the closing check, so it is made here.
    if (open && path.elementAt(n - 1) == start) content_ += "h\n";
    content_ += op;
    Done();
  }

  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
    // A fractional source grows outwards to whole pixels: x 1.5 with width 2 takes pixels 1, 2 and
    // 3.
    const QRect source = sr.toAlignedRect().intersected(image.rect());
    if (source.isEmpty() || r.isEmpty()) return;
    const QImage part = source == image.rect() ? image : image.copy(source);
    // Added before its name is written, so the list size is its number: the first picture is /Im1,
    // as Write names it.
    pictures_.push_back(MakeImageObject(part, file_.gray()));
    Prepare(false);
    content_ += "q\n";
    // PDF draws an image into the unit square with y up. This maps its top edge, y = 1, to r.top()
    // and its bottom edge, y = 0, to r.top() + r.height(). The surrounding q/Q confines the matrix
    // to this picture.
    Matrix(content_, r.width(), 0, 0, -r.height(), r.left(), r.top() + r.height());
    content_ += "/Im" + std::to_string(pictures_.size()) + " Do\nQ\n";
    Done();
  }

  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }

  Type type() const override { return QPaintEngine::User; }

 private:
  // The painting operator for the pen and brush, or none when nothing would show.
  const char* Operator(bool fill, bool evenOdd) const {
    const bool stroke = pen_.style() != Qt::NoPen;
    fill = fill && brush_.style() != Qt::NoBrush;
    if (stroke && fill) return evenOdd ? "B*\n" : "B\n";
    if (fill) return evenOdd ? "f*\n" : "f\n";
    if (stroke) return "S\n";
    return nullptr;
  }

  void Colour(const QColor& c, bool stroke) {
    if (file_.gray()) {
      // Uses the same qGray weights as gray pictures, so equal colours match. Pure red gives 87,
      // written as 0.3412.
      Number(content_, qGray(c.rgb()) / 255.0, 4);
      content_ += stroke ? " G\n" : " g\n";
      return;
    }
    Number(content_, c.redF(), 4);
    content_ += ' ';
    Number(content_, c.greenF(), 4);
    content_ += ' ';
    Number(content_, c.blueF(), 4);
    content_ += stroke ? " RG\n" : " rg\n";
  }

  // Writes the transform, pen and brush that changed since the content last used them.
  void Prepare(bool fill) {
    if (transformDirty_) {
      // cm multiplies onto the current matrix, so the previous group is closed first; otherwise
      // transforms would pile up.
      if (grouped_) content_ += "Q\n";
      content_ += "q\n";
      grouped_ = true;
      const QTransform& t = transform_;
      Matrix(content_, t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
      transformDirty_ = false;
      // Q also restored the older colours, width, cap and join, so both must be written again.
      penDirty_ = brushDirty_ = true;
    }
    if (penDirty_ && pen_.style() != Qt::NoPen) {
      Colour(pen_.color(), true);
      double w = pen_.widthF();
      if (pen_.isCosmetic() || w == 0) {
        // A width in device pixels: the same width in the painter's units.
        const double scale = std::sqrt(std::fabs(transform_.determinant()));
        // Divides by the mean scale of the transform: under a scale of 2 the determinant is 4, and
        // a cosmetic pen of width 3 is written as 1.5. Widths below one device pixel are raised to
        // one; a transform that collapses the area gives 0.
        w = scale > 0 ? std::max(w, 1.0) / scale : 0;
      }
      Number(content_, w, 4);
      const int cap = pen_.capStyle() == Qt::RoundCap ? 1 : pen_.capStyle() == Qt::SquareCap ? 2 : 0;
      const int join = pen_.joinStyle() == Qt::RoundJoin ? 1 : pen_.joinStyle() == Qt::BevelJoin ? 2 : 0;
      content_ += " w " + std::to_string(cap) + " J " + std::to_string(join) + " j\n";
      penDirty_ = false;
    }
    // An unfilled drawing leaves the flag set, so the colour is written when something is first
    // filled.
    if (fill && brushDirty_ && brush_.style() != Qt::NoBrush) {
      Colour(brush_.color(), false);
      brushDirty_ = false;
    }
  }

  // After each painting operator: a full piece goes to be compressed.
  void Done() {
    // Checked only between complete operators, so no number or operator is split across two
    // streams. A q/Q group may span pieces, as the page reads them as one sequence.
    if (content_.size() >= kPieceBytes) Cut();
  }

  void Cut() {
    if (content_.empty()) return;
    // The text is moved into the task, so drawing and compression share no data.
    pieces_.push_back(std::async(std::launch::async, [text = std::move(content_)] {
      return Deflate(text.data(), text.size());
    }));
    // A moved-from string has no guaranteed content, so a fresh one is assigned. The extra 4096
    // bytes leave room for the operator that crosses the limit.
    content_ = std::string();
    content_.reserve(kPieceBytes + 4096);
  }

  bool Write(const std::vector<QByteArray>& pieces) {
    std::vector<qint64> offsets;
    auto object = [&](const std::string& head, const QByteArray* stream) {
      // The object's number is the count of offsets so far, so objects must be written in exactly
      // the order their numbers were assigned.
      offsets.push_back(out_.pos());
      std::string text = std::to_string(offsets.size()) + " 0 obj\n" + head;
      if (stream != nullptr) {
        text += "\nstream\n";
        out_.write(text.data(), qint64(text.size()));
        out_.write(*stream);
        text = "\nendstream";
      }
      text += "\nendobj\n";
      out_.write(text.data(), qint64(text.size()));
    };
    auto ref = [](std::size_t n) { return std::to_string(n) + " 0 R"; };
    const std::string head = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    out_.write(head.data(), qint64(head.size()));
    // 1 catalog, 2 page tree, 3 page, 4 info, then the pictures and the content pieces.
    std::size_t next = 5;
    std::string xobjects, contents;
    std::vector<std::size_t> pictureAt;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
      pictureAt.push_back(next);
      xobjects += "/Im" + std::to_string(i + 1) + " " + ref(next) + " ";
      // A picture with alpha takes two numbers, itself and then its mask. With three pictures of
      // which the second has alpha, they start at 5, 6 and 8, and the first content piece is 9.
      next += pictures_[i].alpha.isEmpty() ? 1 : 2;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) contents += ref(next + i) + " ";
    const QRect media = file_.layout().fullRectPoints();
    object("<< /Type /Catalog /Pages 2 0 R >>", nullptr);
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>", nullptr);
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(media.width()) + " " +
               std::to_string(media.height()) + "] /Resources << /XObject << " + xobjects + ">> >> /Contents [ " +
               contents + "] >>",
           nullptr);
    object("<< /Producer (Kelvaro) >>", nullptr);
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
      const ImageObject& p = pictures_[i];
      const std::string size = "/Width " + std::to_string(p.width) + " /Height " + std::to_string(p.height) +
                               " /BitsPerComponent 8 /Filter /FlateDecode";
      std::string dict = "<< /Type /XObject /Subtype /Image " + size + " /ColorSpace " +
                         (p.gray ? "/DeviceGray" : "/DeviceRGB") + " /Length " + std::to_string(p.samples.size());
      if (!p.alpha.isEmpty()) dict += " /SMask " + ref(pictureAt[i] + 1);
      object(dict + " >>", &p.samples);
      // Must be the same test as in the numbering above, or every later reference would point to
      // the wrong object.
      if (!p.alpha.isEmpty())
        object("<< /Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceGray /Length " +
                   std::to_string(p.alpha.size()) + " >>",
               &p.alpha);
    }
    for (const QByteArray& piece : pieces)
      object("<< /Length " + std::to_string(piece.size()) + " /Filter /FlateDecode >>", &piece);
    const qint64 xref = out_.pos();
    // One more entry than there are objects, for the free entry 0 that heads the table.
    std::string tail = "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    char line[32];
    for (qint64 at : offsets) {
      // Readers find entries by position, so each is exactly 20 bytes, counting the space before
      // the newline. The first object follows the 15-byte header and gives "0000000015 00000 n ".
      std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(at));
      tail += line;
    }
    tail += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
    return out_.write(tail.data(), qint64(tail.size())) == qint64(tail.size()) && out_.error() == QFileDevice::NoError;
  }

  PdfFile& file_;
  QFile out_;
  std::string content_;
  std::vector<std::future<QByteArray>> pieces_;
  std::vector<ImageObject> pictures_;
  QTransform transform_;
  QPen pen_;
  QBrush brush_;
  // grouped_ tells that a q is still open and owes a Q; the others mark state the content does not
  // yet reflect.
  bool grouped_ = false, transformDirty_ = true, penDirty_ = true, brushDirty_ = true;
};

PdfFile::PdfFile(std::string path, const QPageLayout& layout, int dpi, bool gray)
    : path_(std::move(path)), layout_(layout), dpi_(dpi), gray_(gray), engine_(std::make_unique<PdfEngine>(*this)) {}

// Defined here because destroying the unique_ptr needs the complete PdfEngine, which the header
// only declares.
PdfFile::~PdfFile() = default;

// Only sets the flag: drawing goes on as before, and the engine acts on it in end().
void PdfFile::abort() { aborted_ = true; }

QPaintEngine* PdfFile::paintEngine() const { return engine_.get(); }

int PdfFile::metric(PaintDeviceMetric metric) const {
  const QRect pixels = layout_.paintRectPixels(dpi_);
  const QRectF mm = layout_.paintRect(QPageLayout::Millimeter);
  switch (metric) {
    case PdmWidth: return pixels.width();
    case PdmHeight: return pixels.height();
    case PdmWidthMM: return qRound(mm.width());
    case PdmHeightMM: return qRound(mm.height());
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
  }
}

}  // namespace printing
