/*
 * Draws the line-style and terminator pictures in code and hands them to a shared picker, which
 * paints one per row and shows the selected one as the swatch. The order of the pictures gives the
 * index its meaning, so reordering them changes what a given index shows. Rows and Picture() count
 * from 1, list indexes from 0.
 */
#include "bars/ctlStyleCombo.h"

#include <QPainter>
#include <initializer_list>

namespace bars {
namespace {

// A line sample: rows 7 (black) and 8 (grey) drawn in dashes of the pattern (on, off, ...).
QImage LineSample(std::initializer_list<int> pattern) {
  QImage img(150, 15, QImage::Format_RGB32);
  img.fill(Qt::white);
  std::vector<int> steps(pattern);
  int x = 0;
  // The pattern needs an even count, since odd positions are gaps and the index wraps to 0. {23,
  // 2, 5, 2} repeats every 32 columns, so its fifth round is cut after 22 columns by the edge.
  for (size_t i = 0; x < img.width(); i = (i + 1) % steps.size()) {
    const bool on = i % 2 == 0;
    for (int n = 0; n < steps[i] && x < img.width(); ++n, ++x) {
      if (!on) continue;
      img.setPixelColor(x, 7, Qt::black);
      img.setPixelColor(x, 8, QColor(192, 192, 192));
    }
  }
  return img;
}

// A dimension line meeting an extension line at column 36, with a terminator drawn there.
template <class Draw>
QImage Terminator(Draw draw) {
  QImage img(73, 15, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(Qt::black);
  p.drawLine(0, 7, 36, 7);
  p.drawLine(36, 1, 36, 14);
  draw(p);
  return img;
}

}  // namespace

std::vector<QImage> LineStylePictures() {
  return {LineSample({150, 0}), LineSample({23, 2, 5, 2}), LineSample({6, 6}), LineSample({9, 3}),
          LineSample({23, 2, 5, 2, 5, 2})};
}

std::vector<QImage> TerminatorPictures() {
  return {Terminator([](QPainter& p) {
            const QPoint arrow[] = {{36, 7}, {21, 3}, {21, 11}};
            p.drawPolygon(arrow, 3);
          }),
          Terminator([](QPainter& p) { p.drawLine(30, 13, 42, 1); }),
          Terminator([](QPainter& p) { p.drawEllipse(QPoint(36, 7), 5, 5); })};
}

}  // namespace bars

PicturePicker::PicturePicker(QWidget* parent, const char* name, std::vector<QImage> pictures)
    : PickerBase(parent, name, 0), imgStyle(std::move(pictures)) {}

void PicturePicker::PaintRow(QPainter& p, int row, const QRect& rect) const {
  // A row narrower than the picture cuts off its right side instead of shrinking it.
  p.drawImage(rect.topLeft(), Picture(row), QRect(0, 0, std::min(rect.width(), Picture(row).width()), Picture(row).height()));
}

void PicturePicker::ShowSwatch() {
  // An index outside the list leaves the swatch as it was.
  if (Valid(ListIndex())) SwatchPicture(Picture(ListIndex() + 1));
}

ctlStyleCombo::ctlStyleCombo(QWidget* parent) : PicturePicker(parent, "ctlStyleCombo", bars::LineStylePictures()) {}

// The terminator picker shows its arrowhead from the start.
ctlTerminatorCombo::ctlTerminatorCombo(QWidget* parent) : PicturePicker(parent, "ctlTerminatorCombo", bars::TerminatorPictures()) {
  ShowSwatch();
}
