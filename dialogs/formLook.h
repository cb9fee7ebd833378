#pragma once
// Small helpers the windows share: centring, fonts by name, label colours and the
// clickable link label.
#include <QColor>
#include <QFont>
#include <QLabel>

class QWidget;

namespace formlook {

// Sizes w to its content and centres it across its parent at top (twips).
void CentreAcross(QWidget* w, int top);

// A font by face name and point size; fontconfig picks the nearest installed face.
QFont NamedFont(const char* face, double points, bool bold = false, bool italic = false, bool underline = false);
void SetTextColour(QWidget* w, const QColor& colour);

// The blue of links.
inline const QColor LinkBlue{0, 0, 255};

}  // namespace formlook

// A label that reports a click (press and release of the left button over it).
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickLabel(QWidget* parent = nullptr) : QLabel(parent) {}

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

namespace formlook {
// A link label: plain text in the given font, blue, with the hand cursor.
ClickLabel* NewLink(QWidget* parent, const QString& caption, const QFont& font);
}  // namespace formlook
