/*
 * Draws toolbar icons from code: a tag is looked up in a table of drawing functions, and the one
 * found paints on a transparent pixmap; an unknown tag gets its initials as text. Every picture
 * starts with a new painter holding a thin ink pen and no brush, so a table entry sets only what
 * differs and leaves nothing behind for the next. Lens, Dimension, Page and Arrowhead hold the
 * shapes that several entries share.
 */
#include "app/toolbarArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <map>

namespace toolbarart {
namespace {

// The table's drawings use literal coordinates made for 16 pixels, so a change here resizes the
// pixmap and the text boxes but not the shapes.
constexpr int kSize = 16;
const QColor kInk(20, 20, 20);
const QColor kBlue(30, 90, 200);
const QColor kRed(200, 40, 40);
const QColor kPaper(250, 250, 240);

using Painter = std::function<void(QPainter&)>;

// Leaves the ink pen and paper brush set, so whatever a caller draws next is filled unless it
// changes the brush.
void Page(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawPolygon(QPolygon({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
  p.drawLine(10, 1, 10, 4);
  p.drawLine(10, 4, 13, 4);
}

void Lens(QPainter& p, const char* sign) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(QColor(210, 230, 255));
  p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
  p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
  p.setPen(QPen(kBlue, 1.5));
  // Held as a string so that the comparisons below look at the characters and not at pointers. An
  // unlisted sign leaves the lens empty.
  const std::string s = sign;
  if (s == "+" || s == "-") p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
  if (s == "+") p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
  if (s == "<") p.drawPolyline(QPolygonF({{8, 4}, {5, 6.5}, {8, 9}}));
  if (s == ">") p.drawPolyline(QPolygonF({{5, 4}, {8, 6.5}, {5, 9}}));
  if (s == "[") p.drawRect(QRectF(4.5, 4.5, 4, 4));
  if (s == "P") p.drawRect(QRectF(4, 3.5, 5, 6));
  if (s == "E") {
    p.drawLine(QPointF(4, 5), QPointF(9, 5));
    p.drawLine(QPointF(4, 8), QPointF(9, 8));
  }
}

// Fills a triangle whose two back corners lie 4 units behind the tip, 0.5 radian to either side of
// the angle. The angle is the direction pointed in, with y growing downwards: 0 is right, pi/2 is
// down. Tip (13, 9) at angle 0 puts the back corners near (9.5, 7.1) and (9.5, 10.9). The outline
// keeps the caller's pen, and the brush is cleared on return, so a caller that wants a fill must
// set it again.
void Arrowhead(QPainter& p, QPointF tip, double angle) {
  const double a = 0.5, len = 4;
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF({tip, tip - QPointF(len * std::cos(angle - a), len * std::sin(angle - a)),
                           tip - QPointF(len * std::cos(angle + a), len * std::sin(angle + a))}));
  p.setBrush(Qt::NoBrush);
}

void Dimension(QPainter& p, const char* kind) {
  p.setPen(QPen(kInk, 1));
  const std::string k = kind;
  if (k == "linear") {
    p.drawLine(2, 4, 2, 14);
    p.drawLine(14, 4, 14, 14);
    p.drawLine(3, 9, 13, 9);
    Arrowhead(p, {3, 9}, M_PI);
    Arrowhead(p, {13, 9}, 0);
  } else if (k == "diameter" || k == "radial") {
    p.setPen(QPen(kBlue, 1));
    p.drawEllipse(QPointF(8, 8), 6, 6);
    p.setPen(QPen(kInk, 1));
    // 12.2 and 3.8 are 8 plus and minus 6 times cos 45 degrees, rounded, so the line ends on the
    // circle. A radius starts at the centre, a diameter at the opposite point.
    const QPointF from = k == "diameter" ? QPointF(3.8, 12.2) : QPointF(8, 8);
    p.drawLine(from, QPointF(12.2, 3.8));
    Arrowhead(p, {12.2, 3.8}, -M_PI / 4);
    if (k == "diameter") Arrowhead(p, {3.8, 12.2}, 3 * M_PI / 4);
  } else {
    p.drawLine(2, 14, 14, 14);
    p.drawLine(2, 14, 12, 3);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right. The
    // rectangle's centre is (2, 14), where the two lines meet, and 48 degrees takes the arc up to
    // the slanted one.
    p.drawArc(QRectF(-6, 6, 16, 16), 0, 48 * 16);
  }
}

// The table is built on the first call and shared by later ones. Keys must match the tag exactly,
// letter case and blanks included.
const std::map<std::string, Painter>& Pictures() {
  static const std::map<std::string, Painter> pictures = {
      {"New", [](QPainter& p) { Page(p); }},
      {"Open",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(QColor(235, 200, 90));
         p.drawPolygon(QPolygon({{1, 4}, {6, 4}, {7, 5}, {14, 5}, {14, 14}, {1, 14}}));
         p.setBrush(QColor(250, 225, 130));
         p.drawPolygon(QPolygon({{1, 14}, {4, 8}, {15, 8}, {14, 14}}));
       }},
      {"Save",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kBlue);
         p.drawRect(1, 1, 13, 13);
         p.setBrush(Qt::white);
         p.drawRect(4, 1, 7, 5);
         p.setBrush(QColor(200, 200, 200));
         p.drawRect(3, 9, 9, 5);
       }},
      {"Print",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kPaper);
         p.drawRect(4, 1, 8, 6);
         p.setBrush(QColor(170, 170, 170));
         p.drawRect(1, 7, 14, 6);
         p.setBrush(kPaper);
         p.drawRect(4, 11, 8, 4);
       }},
      {"Print Preview",
       [](QPainter& p) {
         Page(p);
         // The page's paper brush is still set, so the lens circle is filled.
         p.setPen(QPen(kBlue, 1.5));
         p.drawEllipse(QPointF(8, 9), 3, 3);
         p.drawLine(QPointF(10, 11), QPointF(14, 15));
       }},
      {"Undo",
       [](QPainter& p) {
         p.setPen(QPen(kBlue, 2));
         // The negative span runs clockwise, from the left over the top to the lower right; Redo
         // mirrors it with a positive span from the right.
         p.drawArc(QRectF(3, 4, 10, 9), 180 * 16, -240 * 16);
         // Back to a thin pen, so that the outline does not swell the arrowhead.
         p.setPen(kBlue);
         Arrowhead(p, {3, 9}, M_PI / 2);
       }},
      {"Redo",
       [](QPainter& p) {
         p.setPen(QPen(kBlue, 2));
         p.drawArc(QRectF(3, 4, 10, 9), 0, 240 * 16);
         p.setPen(kBlue);
         Arrowhead(p, {13, 9}, M_PI / 2);
       }},
      {"Grid",
       [](QPainter& p) {
         p.setPen(QColor(90, 90, 90));
         for (int i = 2; i <= 14; i += 4) {
           p.drawLine(i, 1, i, 15);
           p.drawLine(1, i, 15, i);
         }
       }},
      {"Zoom In", [](QPainter& p) { Lens(p, "+"); }},
      {"Zoom Out", [](QPainter& p) { Lens(p, "-"); }},
      {"Zoom Previous", [](QPainter& p) { Lens(p, "<"); }},
      {"Zoom Next", [](QPainter& p) { Lens(p, ">"); }},
      {"Zoom Window", [](QPainter& p) { Lens(p, "["); }},
      {"Zoom Full Page", [](QPainter& p) { Lens(p, "P"); }},
      {"Zoom Extents", [](QPainter& p) { Lens(p, "E"); }},
      {"Refresh",
       [](QPainter& p) {
         p.setPen(QPen(QColor(30, 140, 60), 2));
         // Starts at 60 degrees, where the arrowhead sits, and leaves a gap of 80 degrees.
         p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 280 * 16);
         p.setPen(QColor(30, 140, 60));
         Arrowhead(p, {11, 3.5}, 0.2);
       }},
      {"Help",
       [](QPainter& p) {
         p.setPen(kBlue);
         QFont f = p.font();
         f.setPixelSize(14);
         f.setBold(true);
         p.setFont(f);
         p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, "?");
       }},
      {"Arc", [](QPainter& p) { p.drawArc(QRectF(2, 4, 12, 12), 0, 180 * 16); }},
      {"Circle", [](QPainter& p) { p.drawEllipse(QPointF(8, 8), 6, 6); }},
      {"Ellipse", [](QPainter& p) { p.drawEllipse(QPointF(8, 8), 7, 4); }},
      {"Line", [](QPainter& p) { p.drawLine(2, 14, 14, 2); }},
      {"Rectangle", [](QPainter& p) { p.drawRect(2, 4, 12, 8); }},
      {"Text",
       [](QPainter& p) {
         QFont f("Liberation Serif");
         f.setPixelSize(15);
         f.setBold(true);
         p.setFont(f);
         p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, "A");
       }},
      {"Linear Dimension", [](QPainter& p) { Dimension(p, "linear"); }},
      {"Diameter Dimension", [](QPainter& p) { Dimension(p, "diameter"); }},
      {"Radial Dimension", [](QPainter& p) { Dimension(p, "radial"); }},
      {"Angular Dimension", [](QPainter& p) { Dimension(p, "angular"); }},
      {"Leader Arrow",
       [](QPainter& p) {
         p.drawPolyline(QPolygon({{2, 14}, {10, 6}, {15, 6}}));
         Arrowhead(p, {2, 14}, 3 * M_PI / 4);
       }},
      {"Double Ended Arrow",
       [](QPainter& p) {
         p.drawLine(3, 8, 13, 8);
         // The tips lie one unit beyond the line's ends, so the line does not blunt them.
         Arrowhead(p, {2, 8}, M_PI);
         Arrowhead(p, {14, 8}, 0);
       }},
      {"Move",
       [](QPainter& p) {
         p.drawLine(8, 2, 8, 14);
         p.drawLine(2, 8, 14, 8);
         Arrowhead(p, {8, 1}, -M_PI / 2);
         Arrowhead(p, {8, 15}, M_PI / 2);
         Arrowhead(p, {1, 8}, M_PI);
         Arrowhead(p, {15, 8}, 0);
       }},
      {"Copy",
       [](QPainter& p) {
         p.drawRect(1, 1, 8, 8);
         p.setPen(kBlue);
         p.drawRect(6, 6, 8, 8);
       }},
      {"Mirror",
       [](QPainter& p) {
         p.setPen(QPen(kRed, 1, Qt::DashLine));
         p.drawLine(8, 1, 8, 15);
         p.setPen(kInk);
         p.drawPolygon(QPolygon({{6, 3}, {6, 13}, {1, 13}}));
         p.setPen(kBlue);
         p.drawPolygon(QPolygon({{10, 3}, {10, 13}, {15, 13}}));
       }},
      {"Rectangular Array",
       [](QPainter& p) {
         // Both loops take 1, 6 and 11, which gives nine squares with gaps of 2.
         for (int x = 1; x < 15; x += 5)
           for (int y = 1; y < 15; y += 5) p.drawRect(x, y, 3, 3);
       }},
      {"Polar Array",
       [](QPainter& p) {
         for (int k = 0; k < 6; ++k) {
           const double a = k * M_PI / 3;
           // 6.5 is the centre 8 less half a square's side, so the squares' centres lie on a
           // circle of radius 5.5 around (8, 8).
           p.drawRect(QRectF(6.5 + 5.5 * std::cos(a), 6.5 + 5.5 * std::sin(a), 3, 3));
         }
       }},
      {"Rotate",
       [](QPainter& p) {
         // Runs counter-clockwise from the top round to the right, leaving the upper right quarter
         // open for the arrowhead.
         p.drawArc(QRectF(2, 2, 12, 12), 90 * 16, 270 * 16);
         Arrowhead(p, {8, 2}, 0);
       }},
      {"Scale",
       [](QPainter& p) {
         p.drawRect(1, 8, 6, 6);
         p.setPen(kBlue);
         // Shares its lower left corner (1, 14) with the small square, so the shape seems to grow
         // from there.
         p.drawRect(1, 2, 12, 12);
         p.drawLine(7, 8, 12, 3);
       }},
      {"Stretch",
       [](QPainter& p) {
         p.drawPolyline(QPolygon({{1, 12}, {5, 4}, {14, 4}}));
         p.setPen(QPen(kBlue, 1, Qt::DashLine));
         p.drawRect(9, 1, 6, 6);
       }},
      {"Extend",
       [](QPainter& p) {
         p.drawLine(13, 1, 13, 15);
         p.setPen(kBlue);
         p.drawLine(1, 8, 12, 8);
         Arrowhead(p, {12, 8}, 0);
       }},
      {"Offset",
       [](QPainter& p) {
         p.drawArc(QRectF(2, 5, 12, 12), 0, 180 * 16);
         p.setPen(kBlue);
         // Both arcs are centred on (8, 11), with radii 6 and 3.
         p.drawArc(QRectF(5, 8, 6, 6), 0, 180 * 16);
       }},
      {"Fillet",
       [](QPainter& p) {
         p.drawLine(2, 2, 2, 8);
         p.drawLine(8, 14, 14, 14);
         p.setPen(kBlue);
         // This quarter circle meets the two lines at their ends, (2, 8) and (8, 14).
         p.drawArc(QRectF(2, 2, 12, 12), 180 * 16, 90 * 16);
       }},
      {"Chamfer",
       [](QPainter& p) {
         p.drawLine(2, 2, 2, 9);
         p.drawLine(7, 14, 14, 14);
         p.setPen(kBlue);
         p.drawLine(2, 9, 7, 14);
       }},
  };
  return pictures;
}

// Takes the first character of each blank-separated word and keeps two at most: "Snap To Grid"
// gives "ST". An empty tag gives an empty text.
QString Initials(const std::string& tag) {
  QString s;
  bool start = true;
  for (char c : tag) {
    if (start && c != ' ') s += QChar(c);
    // Stays true over a run of blanks, so doubled blanks add nothing.
    start = c == ' ';
  }
  return s.left(2);
}

}  // namespace

QIcon Picture(const std::string& tag) {
  QPixmap pixmap(kSize, kSize);
  // A new pixmap's content is undefined until filled; transparent lets the button's own background
  // show through.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kInk, 1.2));
  const auto it = Pictures().find(tag);
  if (it != Pictures().end()) {
    it->second(p);
  } else {
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, Initials(tag));
  }
  return QIcon(pixmap);
}

}  // namespace toolbarart
