#pragma once
// Typing into the payee screen as a person does: the box is clicked into
// (the box left before loses the focus), its text selected and the keys
// typed; an empty text is a Backspace over the selection.
#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace payeetyping {

inline void Focus(QWidget *box) {
  box->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
}

inline void Type(QWidget *box, const QString &text) {
  Focus(box);
  if (auto *edit = qobject_cast<QLineEdit *>(box)) edit->selectAll();
  if (auto *list = qobject_cast<QComboBox *>(box); list && list->isEditable()) list->lineEdit()->selectAll();
  if (text.isEmpty())
    QTest::keyClick(box, Qt::Key_Backspace);  // the selected text goes
  else
    QTest::keyClicks(box, text);
}

inline void Click(QAbstractButton *button) {
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
}

}  // namespace payeetyping
