#pragma once
// Typing into an entry screen's box as a person does: the box is entered,
// the keys are typed, the box is left (each kind of box runs its own rules
// on entering and leaving).
#include <QLineEdit>
#include <QRegularExpression>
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
    // A box laid out in groups (a TIN, a date) is typed its digits and
    // separators only (any other key is refused with a message).
    QString typed = text;
    if (plain->group)
      typed.remove(QRegularExpression(QStringLiteral("[^0-9") + QRegularExpression::escape(QString(plain->separator)) +
                                      QStringLiteral("]")));
    QTest::keyClicks(box, typed);
    plain->Leave();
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
  if (b.kind == Kind::FullDate) {
    const QString month = QStringLiteral("%1").arg(n % 12 + 1, 2, 10, QLatin1Char('0'));
    return {month + QStringLiteral("152014"), month + QStringLiteral("/15/2014"), month + QStringLiteral("/15/2014")};
  }
  if (b.kind == Kind::Mark) return {QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("X")};
  if (b.keys == Keys::Letters) return {QStringLiteral("il"), QStringLiteral("IL"), QStringLiteral("IL")};
  if (b.keys == Keys::Digits || b.keys == Keys::Decimal) return {digits, digits, digits};
  if (b.kind == Kind::Date) {
    const QString date = QStringLiteral("12/%1/2014").arg(25 - n);
    return {QString(date).remove(QLatin1Char('/')), date, date};
  }
  // No more than the box takes: a further character would be refused.
  const qsizetype room = b.maxLength > 0 ? b.maxLength : 32767;
  if (b.upper) {
    const QString typed = (QStringLiteral("ab") + digits).left(room);
    return {typed, typed.toUpper(), typed.toUpper()};
  }
  const QString typed = (QStringLiteral("a'-") + digits).left(room);
  const QString kept = QString(typed).remove(QLatin1Char('\''));  // the account number loses apostrophes
  return {typed, kept, kept};
}
