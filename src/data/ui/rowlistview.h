#pragma once
// A list view of one column of entries, all of one height (the first entry
// is measured, no other), read and picked by row as a list box is: its
// count, its current row and that row made current and selected. It shows
// whatever model it is given; the window that owns the rows owns the model.
// An entry's text may end in its keys, pushed out of sight by tabs and
// blanks: the line shows the text before them, and where the list is
// narrower than that, the line ends in an ellipsis and the whole of it is
// the line's tip.
#include <QListView>

class RowListView : public QListView {
  Q_OBJECT
 public:
  explicit RowListView(QWidget *parent = nullptr);

  // The entries listed.
  int count() const;
  // The current entry's row; -1 when none.
  int currentRow() const;
  // Makes the row current and the only one selected (single selection), or
  // the row made current with the selection as the flags say; -1 clears the
  // current entry and the selection.
  void setCurrentRow(int row);
  void setCurrentRow(int row, QItemSelectionModel::SelectionFlags flags);
  bool isRowSelected(int row) const;
  // Adds the row to the selection or takes it out; the current entry stays.
  void setRowSelected(int row, bool on);
  // The entry's value for the role (its text by default); empty outside the list.
  QVariant dataAt(int row, int role = Qt::DisplayRole) const;
  QString textAt(int row) const { return dataAt(row).toString(); }
  // The rows selected, in list order.
  QList<int> selectedRows() const;
  // What a line of the text shows: the text before the keys at its end (the
  // last tab and what follows it), without the blanks at its end.
  static QString ShownText(const QString &text);
  // Typed letters go to the first entry that begins with them; blanks find
  // nothing: the space bar picks or unpicks the current entry, and the
  // entries' leading blanks would have it picked again at once.
  void keyboardSearch(const QString &search) override;

 signals:
  // The user picked: a click on an entry, a drag of the mouse or a key that
  // moved the highlight or changed the selection. A selection made in code
  // is no pick; the window that makes it calls its handler itself. A window
  // follows its list by this, so that every command acts on the entry the
  // list highlights, however it came to be highlighted.
  void picked();

 protected:
  // One entry's new text is painted again in its line: its entries all of
  // one height, the list's layout stands (the view's own answer lays out
  // every entry again).
  void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                   const QList<int> &roles = QList<int>()) override;
  bool viewportEvent(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
  void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

 private:
  // A key or a press of the mouse is under way, and it moved the highlight
  // or the selection; a click was told as such.
  bool following_ = false, moved_ = false, clickTold_ = false;
};
