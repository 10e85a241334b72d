#pragma once
// Typing into an entry screen's box as a person does: the box is entered,
// the keys are typed, the box is left (each kind of box runs its own rules
// on entering and leaving).
#include <QLineEdit>
#include <QTest>

#include "forms/entryscreen/amountbox.h"
#include "forms/table/boxes.h"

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

// What a person types into a box of the form table, what is stored and what
// shows after a reload.
struct TypedValue {
  QString typed, stored, shown;
};
// The n-th box typed gets a smaller amount: tax withheld stays below the
// income before it.
inline TypedValue ValueFor(const formtable::Box &b, int n) {
  using formtable::Keys;
  using formtable::Kind;
  const QString digits = QString::number(90 - n);
  if (b.kind == Kind::Amount) return {digits + QStringLiteral(".5"), digits + QStringLiteral(".50"), digits + ".50"};
  if (b.kind == Kind::Mark) return {QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("X")};
  if (b.keys == Keys::Letters) return {QStringLiteral("il"), QStringLiteral("IL"), QStringLiteral("IL")};
  if (b.keys == Keys::Digits || b.keys == Keys::Decimal) return {digits, digits, digits};
  if (b.kind == Kind::Date) {
    const QString date = QStringLiteral("12/%1/2014").arg(25 - n);
    return {QString(date).remove(QLatin1Char('/')), date, date};
  }
  if (b.upper) return {QStringLiteral("ab") + digits, "AB" + digits, "AB" + digits};
  return {QStringLiteral("a'-") + digits, "a-" + digits, "a-" + digits};  // the account number loses apostrophes
}
