// Every caption of every window, dialog and bar shows whole with the fonts installed here:
// a label's text, an option button's or check box's indicator, spacing and text, a frame's
// title, each fits its box by its font's metrics and the style's own measures, inside its
// parent; and no captioned box lies over another control of its parent.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frmAbout.h"
#include "app/frmOptions.h"
#include "app/frmSplash.h"
#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "canvas/frmPageSetup.h"
#include "commands/frmEntityInfo.h"
#include "commands/frmGridSetup.h"
#include "commands/frmUnits.h"
#include "dialogs/frmEditText.h"
#include "dialogs/frmEnterText.h"
#include "dialogs/frmInsertPreset.h"
#include "dialogs/frmPresetText.h"
#include "mainFixture.h"
#include "widgetPath.h"
#include "output/frmPreview.h"
#include "output/frmPrintOptions.h"
#include "platform/forms.h"

namespace maintest {
namespace {

// The room a caption has, the size its text takes and the text as shown; where the text is
// drawn, in the widget's own coordinates.
struct CaptionRoom {
  QRect room;
  QSize text;
  QString caption;
  Qt::Alignment align;
  QRect drawn() const { return QStyle::alignedRect(Qt::LeftToRight, align, text, room); }
};

// The caption's text size: mnemonic ampersands shown as a button shows them; a label without
// a buddy shows every ampersand; lines broken where the label breaks them.
QSize TextSize(const QFontMetrics& fm, const QString& text, bool mnemonics, const QRect& room, int wrap) {
  const int flags = (mnemonics ? Qt::TextShowMnemonic : 0) | wrap;
  if (wrap != 0) return fm.boundingRect(QRect(0, 0, room.width(), 100000), flags, text).size();
  return fm.size(flags, text);
}

// Null when w shows no caption of its own.
std::unique_ptr<CaptionRoom> RoomOf(const QWidget* w) {
  const QFontMetrics fm(w->font());
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty()) return nullptr;
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    return std::make_unique<CaptionRoom>(CaptionRoom{
        room, TextSize(fm, label->text(), label->buddy() != nullptr, room, label->wordWrap() ? Qt::TextWordWrap : 0),
        label->text(), QStyle::visualAlignment(label->layoutDirection(), label->alignment())});
  }
  if (qobject_cast<const QCheckBox*>(w) != nullptr || qobject_cast<const QRadioButton*>(w) != nullptr) {
    // The style's room for the text: the box less the indicator and the spacing after it.
    const auto* button = static_cast<const QAbstractButton*>(w);
    if (button->text().isEmpty()) return nullptr;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const bool check = qobject_cast<const QCheckBox*>(w) != nullptr;
    const QRect room =
        w->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, w);
    QSize text = TextSize(fm, button->text(), true, room, 0);
    if (!button->icon().isNull()) text.rwidth() += button->iconSize().width() + 4;
    return std::make_unique<CaptionRoom>(CaptionRoom{
        room, text, button->text(), QStyle::visualAlignment(w->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)});
  }
  if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
    // The title starts where the style places it and is drawn unclipped to the frame's edge.
    if (frame->title().isEmpty()) return nullptr;
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (frame->isFlat()) option.features |= QStyleOptionFrame::Flat;
    const QRect label = w->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, w);
    const QRect room(label.topLeft(), frame->rect().bottomRight());
    return std::make_unique<CaptionRoom>(
        CaptionRoom{room, TextSize(fm, frame->title(), true, label, 0), frame->title(), Qt::AlignLeft | Qt::AlignTop});
  }
  return nullptr;
}

// What is wrong with the caption of w in its window (nothing: an empty text). A frame's
// neighbours may share its border lines, but none lies over its title; a label's, option
// button's or check box's neighbours do not touch its box. A control inside a frame, or the
// band under a bar, holds the other and is no neighbour.
std::string CaptionFault(const QWidget* w) {
  const std::unique_ptr<CaptionRoom> c = RoomOf(w);
  if (!c) return {};
  std::string fault;
  const auto twips = [](int pixels) { return std::to_string(forms::PixelsToTwips(pixels)); };
  if (c->text.width() > c->room.width() || c->text.height() > c->room.height() || c->room.left() < 0 ||
      c->room.right() > w->rect().right())
    fault += " needs " + twips(c->text.width()) + " x " + twips(c->text.height()) + " twips, has " +
             twips(c->room.width()) + " x " + twips(c->room.height()) + ";";
  const QWidget* parent = w->parentWidget();
  // A control that lies wholly beyond its parent's edge is not shown (a frame below a
  // dialog's bottom until the dialog grows to show it).
  if (parent != nullptr && !w->isWindow() && !parent->rect().intersects(w->geometry())) return {};
  if (parent != nullptr && !w->isWindow()) {
    if (!parent->rect().contains(c->drawn().translated(w->pos()))) fault += " runs beyond its parent;";
    const bool frame = qobject_cast<const QGroupBox*>(w) != nullptr;
    // Two pixels at either end of a frame's title lie over its border lines, which the
    // frames of a bar share with their neighbours.
    const QRect kept = frame ? c->drawn().translated(w->pos()).adjusted(2, 0, -2, 0) : w->geometry();
    for (const QObject* o : parent->children()) {
      const auto* other = qobject_cast<const QWidget*>(o);
      if (other == nullptr || other == w || other->isWindow() || other->isHidden()) continue;
      const QRect g = other->geometry();
      if (g.contains(w->geometry()) || w->geometry().contains(g)) continue;
      if (g.intersects(kept)) fault += " lies over " + WidgetPath(other) + ";";
    }
  }
  if (fault.empty()) return {};
  return WidgetPath(w) + " \"" + c->caption.toStdString() + "\"" + fault;
}

// Every caption fault of the widget (unless it is a window) and of its children it shows.
std::vector<std::string> CaptionFaults(const QWidget& root) {
  std::vector<std::string> out;
  QList<const QWidget*> all = root.findChildren<const QWidget*>();
  if (!root.isWindow()) all.prepend(&root);
  for (const QWidget* w : all)
    if (w == &root || w->isVisibleTo(&root))
      if (std::string fault = CaptionFault(w); !fault.empty()) out.push_back(fault);
  return out;
}

class CaptionsFit : public MainWindowTest {};

TEST_F(CaptionsFit, EveryCaptionOfEveryWindowShowsWhole) {
  frmMain& main = Window();
  ctlDrawing canvas;
  const struct {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
  } windows[] = {
      {"About", [] { return std::make_unique<frmAbout>(); }},
      {"Splash", [] { return std::make_unique<frmSplash>(); }},
      {"Display Settings", [&] { return std::make_unique<frmOptions>(canvas, [] {}); }},
      {"Page Setup", [] { return std::make_unique<frmPageSetup>(); }},
      {"Page Setup with orientation", [] { return std::make_unique<frmPageSetupO>(); }},
      {"Print Options", [] { return std::make_unique<frmPrintOptions>(); }},
      {"Print Preview", [&] { return std::make_unique<frmPreview>(&main, *main.picDrawing, modMain::objJobData.get()); }},
      {"Units", [] { return std::make_unique<frmUnits>(); }},
      {"Grid Setup", [] { return std::make_unique<frmGridSetup>(); }},
      {"Entity Information", [] { return std::make_unique<frmEntityInfo>(); }},
      {"Enter Text", [] { return std::make_unique<frmEnterText>(); }},
      {"Edit Text", [] { return std::make_unique<frmEditText>(); }},
      {"Preset Text", [] { return std::make_unique<frmPresetText>(); }},
      {"Insert Preset", [] { return std::make_unique<frmInsertPreset>(); }},
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    const std::unique_ptr<QWidget> w = window.make();
    w->show();
    for (const std::string& fault : CaptionFaults(*w)) ADD_FAILURE() << fault;
  }

  // The main window, then each of its bars shown alone, the entry bars in each of their modes.
  main.resize(1100, 850);  // wide enough for the widest bar
  main.show();
  const std::vector<QWidget*> bars = {main.ctlCoordinateBar, main.ctlDistanceBar, main.ctlFactorBar,
                                      main.fraTrim,          main.ctlTextBar,       main.ctlDimBar,
                                      main.ctlRArray,        main.ctlPArray};
  for (QWidget* bar : bars) bar->setVisible(false);
  for (const std::string& fault : CaptionFaults(main)) ADD_FAILURE() << fault;
  for (QWidget* bar : bars) {
    for (QWidget* other : bars) other->setVisible(other == bar);
    auto* entry = dynamic_cast<EntryBar*>(bar);
    for (const int32_t mode : {kEntrySnap, kEntryXY, kEntryTyped}) {
      if (entry != nullptr) entry->UnitEntry(mode);
      SCOPED_TRACE(WidgetPath(bar) + (entry != nullptr ? " in mode " + std::to_string(mode) : ""));
      for (const std::string& fault : CaptionFaults(*bar)) ADD_FAILURE() << fault;
      if (entry == nullptr) break;
    }
  }
}

}  // namespace
}  // namespace maintest
