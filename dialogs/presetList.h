#pragma once
// What the text dialogs share: the multi-line text box, texts moved between the widgets
// (line breaks as "\n") and the program (CR LF), and the preset list with its "Add",
// "Edit" and "Delete" buttons. The list holds each preset with its line breaks shown as
// ">>"; a preset leaving the list (into the editor, a drag or the caller) is decoded again.
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <string>
#include <vector>

class QMimeData;
class QPushButton;

namespace textdialogs {

// A text of the program (CR LF line breaks) for a widget, and back.
QString ToWidget(const std::string& text);
std::string FromWidget(const QString& text);

// A multi-line text box with a vertical scroll bar: Enter breaks the line, Tab moves on,
// the whole text is selected when the box is entered by Tab, dropped text lands at the drop point.
QPlainTextEdit* NewTextBox(QWidget* parent, long left, long top, long width, long height);

}  // namespace textdialogs

// One column headed "Text"; a drag copies the decoded text of the first selected entry.
class PresetListView : public QTreeWidget {
 public:
  explicit PresetListView(QWidget* parent = nullptr);

  // Entries as shown (encoded), in list order.
  std::vector<std::string> Items() const;
  void AddItem(const std::string& encoded);
  void AddItems(const std::vector<std::string>& encoded);
  // The first selected entry in list order, or nullptr.
  QTreeWidgetItem* FirstSelected() const;
  // The decoded text of an entry.
  static std::string Decoded(const QTreeWidgetItem* item);

 protected:
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
  QStringList mimeTypes() const override;
  void startDrag(Qt::DropActions supportedActions) override;
};

// The list's buttons: "Add" and "Edit" open the preset editor, "Delete" asks before it
// removes an entry. owner names the form in error messages.
class PresetButtons : public QObject {
 public:
  // Buttons of width twips stacked from (left, top) in frame.
  PresetButtons(QWidget* frame, PresetListView* list, long left, long top, long width, const char* owner);

  QPushButton* cmdAdd;
  QPushButton* cmdEdit;
  QPushButton* cmdDelete;

  void cmdAdd_Click();
  void cmdEdit_Click();
  void cmdDelete_Click();

 private:
  PresetListView* list_;
  const char* owner_;
};
