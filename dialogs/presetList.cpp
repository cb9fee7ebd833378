/*
 * Moves preset texts between three forms: encoded in the list, with the program's line breaks in
 * the editor's results, and with widget line breaks on screen and in a drag. PresetButtons changes
 * the list through frmPresetText, encoding on the way in and decoding on the way out. Editing and
 * dragging both rely on FirstSelected, so they agree on the entry when several are selected.
 */
#include "dialogs/presetList.h"

#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>

#include "dialogs/frmPresetText.h"
#include "bars/barSupport.h"
#include "kernel/textEscapes.h"
#include "platform/lineBreaks.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/focusRules.h"
#include "platform/ui/trap.h"

namespace textdialogs {

QString ToWidget(const std::string& text) { return QString::fromStdString(lineBreaks::ToDesktop(text)); }

std::string FromWidget(const QString& text) {
  QString s = text;
  // Qt's own paragraph and line separators become plain newlines first, so that ToProgram has one
  // kind of break to convert.
  s.replace(QChar::ParagraphSeparator, u'\n');
  s.replace(QChar::LineSeparator, u'\n');
  return lineBreaks::ToProgram(s.toStdString());
}

QPlainTextEdit* NewTextBox(QWidget* parent, long left, long top, long width, long height) {
  auto* box = new QPlainTextEdit(parent);
  bars::PlaceTwips(box, left, top, width, height);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setTabChangesFocus(true);
  box->setAcceptDrops(true);
  focusrules::SelectAllOnTab(box);
  return box;
}

}  // namespace textdialogs

PresetListView::PresetListView(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setHeaderLabels({QStringLiteral("Text")});
  header()->setStretchLastSection(true);
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
}

std::vector<std::string> PresetListView::Items() const {
  std::vector<std::string> items;
  for (int i = 0; i < topLevelItemCount(); ++i) items.push_back(topLevelItem(i)->text(0).toStdString());
  return items;
}

void PresetListView::AddItem(const std::string& encoded) {
  // The tree takes ownership of the new item.
  addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromStdString(encoded)}));
}

void PresetListView::AddItems(const std::vector<std::string>& encoded) {
  for (const std::string& item : encoded) AddItem(item);
}

// Walks the rows from the top, so the order of clicking does not matter: with rows 5 and 2
// selected in that order, row 2 is returned.
QTreeWidgetItem* PresetListView::FirstSelected() const {
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->isSelected()) return topLevelItem(i);
  return nullptr;
}

// item is dereferenced at once, so callers test for null first.
std::string PresetListView::Decoded(const QTreeWidgetItem* item) {
  return modMisc::DecodeLineBreaks(item->text(0).toStdString());
}

QStringList PresetListView::mimeTypes() const { return {QStringLiteral("text/plain")}; }

// Ignores the dragged items Qt passes in and takes one entry, even from a multiple selection. The
// caller owns the returned object.
QMimeData* PresetListView::mimeData(const QList<QTreeWidgetItem*>&) const {
  auto* data = new QMimeData;
  if (const QTreeWidgetItem* item = FirstSelected()) data->setText(textdialogs::ToWidget(Decoded(item)));
  return data;
}

void PresetListView::startDrag(Qt::DropActions) {
  // Offers copy alone, whatever Qt proposes: after a move the base class would remove the dragged
  // rows from the list.
  platform::TrapVoid("lstPresets", "OLEStartDrag", [this] { QTreeWidget::startDrag(Qt::CopyAction); });
}

namespace {

QPushButton* NewButton(QWidget* frame, const char* caption, long left, long top, long width) {
  auto* button = new QPushButton(QString::fromLatin1(caption), frame);
  bars::PlaceTwips(button, left, top, width, 375);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Being a child of frame, the object is deleted with it. The step of 420 leaves 45 twips between
// buttons 375 high.
PresetButtons::PresetButtons(QWidget* frame, PresetListView* list, long left, long top, long width,
                             const char* owner)
    : QObject(frame), list_(list), owner_(owner) {
  cmdAdd = NewButton(frame, "Add", left, top, width);
  cmdEdit = NewButton(frame, "Edit", left, top + 420, width);
  cmdDelete = NewButton(frame, "Delete", left, top + 840, width);
  connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
  connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
}

void PresetButtons::cmdAdd_Click() {
  platform::TrapVoid(owner_, "cmdAdd_Click", [this] {
    frmPresetText editor(list_->window());
    editor.exec();
    // The editor refuses an empty text on OK, so no empty preset is added here.
    if (editor.blnOkCancel) list_->AddItem(modMisc::EncodeLineBreaks(editor.UserText()));
  });
}

void PresetButtons::cmdEdit_Click() {
  platform::TrapVoid(owner_, "cmdEdit_Click", [this] {
    QTreeWidgetItem* item = list_->FirstSelected();
    frmPresetText editor(list_->window());
    if (item) editor.UserText(PresetListView::Decoded(item));
    // Covers both no selection and an entry without text: the editor is never shown.
    if (editor.UserText().empty()) return;
    editor.exec();
    if (editor.blnOkCancel && item) item->setText(0, QString::fromStdString(modMisc::EncodeLineBreaks(editor.UserText())));
  });
}

void PresetButtons::cmdDelete_Click() {
  platform::TrapVoid(owner_, "cmdDelete_Click", [this] {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
      if (!list_->topLevelItem(i)->isSelected()) continue;
      // Asks for each selected entry in turn. "No" moves on to the next one; "Yes" removes that
      // entry and stops, so one click deletes at most one.
      if (dialogs::MsgBox("Delete Item", dialogs::YesNo | dialogs::Question, "Preset Text") == dialogs::Yes) {
        // takeTopLevelItem hands the item over to the caller, which has to delete it.
        delete list_->takeTopLevelItem(i);
        return;
      }
    }
  });
}
