#pragma once
// Typing into an entry screen's box as a person does: the box is entered,
// the keys are typed, the box is left (each kind of box runs its own rules
// on entering and leaving).
#include <QLineEdit>
#include <QTest>

#include "forms/entryscreen/amountbox.h"

inline void TypeInto(QLineEdit *box, const QString &text) {
  if (auto *amount = qobject_cast<entryscreen::AmountBox *>(box)) {
    amount->Enter();
    QTest::keyClicks(box, text);
    amount->Leave();
  } else if (auto *plain = qobject_cast<entryscreen::TextBox *>(box)) {
    if (plain->onEnter) plain->onEnter();
    box->selectAll();
    QTest::keyClicks(box, text);
    if (plain->onLeave) plain->onLeave();
  } else if (auto *mark = qobject_cast<entryscreen::MarkBox *>(box)) {
    QTest::keyClicks(box, text);
    mark->Leave();
  } else {
    QTest::keyClicks(box, text);
  }
}
