#pragma once
// The selection window used as a person uses it: the payer typed into its
// box and Enter pressed, a list entry clicked, a command button clicked.
// Shared by the selection window's own tests and the screens' tests that
// open it from the main window's menu.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>

#include "data/ui/rowlistview.h"
#include "selection/frmdatalist.h"

namespace selectionclicks {

inline void ChoosePayer(frmDataList *w, const QString &typed) {
  QLineEdit *edit = w->cboCompany()->lineEdit();
  edit->clear();
  QTest::keyClicks(edit, typed);
  QTest::keyClick(edit, Qt::Key_Return);
}

inline void ClickRow(RowListView *list, int row) {
  ASSERT_LT(row, list->count());
  const QModelIndex entry = list->model()->index(row, 0);
  list->scrollTo(entry);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
}

inline void Click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

// The TINs the list keeps beside its entries.
inline QStringList Tins(RowListView *list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->dataAt(i, Qt::UserRole).toString();
  return out;
}

// Clicks the list's entry of the TIN.
inline void Pick(RowListView *list, const QString &tin) {
  const int row = static_cast<int>(Tins(list).indexOf(tin));
  ASSERT_GE(row, 0) << tin.toStdString();
  ClickRow(list, row);
}

// Activates a window of the work area when a press reaches the object it
// watches, as the work area does for a click into a window not active.
class ActivateOnPress : public QObject {
 public:
  explicit ActivateOnPress(QMdiSubWindow *frame) : frame_(frame) {}
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::MouseButtonPress) frame_->mdiArea()->setActiveSubWindow(frame_);
    return false;
  }

 private:
  QMdiSubWindow *frame_;
};

// One click of a person on a button of a work-area window that is not the
// active one: both halves of the click wait in the queue, and the press
// activates the window on its way to the button.
inline void ClickActivating(QAbstractButton *button) {
  QMdiSubWindow *frame = nullptr;
  for (QWidget *p = button->parentWidget(); p && !frame; p = p->parentWidget()) frame = qobject_cast<QMdiSubWindow *>(p);
  ASSERT_TRUE(frame && frame->mdiArea()) << "the button is in no window of a work area";
  ActivateOnPress activate(frame);
  button->installEventFilter(&activate);
  const QPointF at(button->rect().center());
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, button->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, button->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

}  // namespace selectionclicks
