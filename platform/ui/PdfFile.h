#pragma once
// A one-page PDF file as a paint device. Its engine writes the page's content itself:
// strokes, fills and pictures in the painter's own coordinates under one matrix per
// transform, numbers written as short as they are exact. The content is cut into pieces as
// it grows and every piece is compressed on its own thread while the drawing goes on, so
// a drawing of a hundred thousand entities does not wait for one long compression at the
// end. The file is created when painting begins and written whole at end(); after abort()
// it is removed. Pens are solid and brushes their colour; clipping, opacity and composition
// are not written (the page device uses none of them).
#include <QPageLayout>
#include <QPaintDevice>
#include <memory>
#include <string>

namespace printing {

class PdfEngine;

class PdfFile : public QPaintDevice {
 public:
  // A page of that layout, dpi pixels per inch; the device's origin is the top-left corner of
  // the layout's paint rectangle. Gray writes every colour as its gray value.
  PdfFile(std::string path, const QPageLayout& layout, int dpi, bool gray);
  ~PdfFile() override;

  const std::string& path() const { return path_; }
  int resolution() const { return dpi_; }
  const QPageLayout& layout() const { return layout_; }
  bool gray() const { return gray_; }
  // The painter's end() then writes nothing.
  void abort();
  bool aborted() const { return aborted_; }

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  std::string path_;
  QPageLayout layout_;
  int dpi_;
  bool gray_;
  bool aborted_ = false;
  std::unique_ptr<PdfEngine> engine_;
};

}  // namespace printing
