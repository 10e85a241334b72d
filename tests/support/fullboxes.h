#pragma once
// Every box of a window that stops taking characters says so where it
// stops: each box shown and open to typing that has a limit is typed into as
// a person types, one key after another past its limit, and must hold the
// word it said at the key it refused, naming its limit. A box that takes the
// keys some other way (reformatting them) and never fills is named too.
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "dialogs/pastenote.h"

// keys: what is typed, over and over (a digit passes the boxes that take
// digits only); keysOf: other keys for a box, by name (a state that its box
// takes as it is left), a box named there tried whatever its limit; fewest: the least limit a box is tried at (a screen
// whose boxes of one character are marks, which take any key as the mark,
// gives 2). Returns the boxes tried, by name, for the caller to see that the
// window was not empty of them.
inline QStringList ExpectEveryFullBoxSaysItsLimit(QWidget *window, const QString &keys = QStringLiteral("7"),
                                                  const QMap<QString, QString> &keysOf = {}, int fewest = 1) {
  QStringList tried;
  const auto boxes = window->findChildren<QLineEdit *>();
  for (QLineEdit *box : boxes) {
    const QString name = box->objectName().isEmpty() && box->parentWidget() ? box->parentWidget()->objectName()
                                                                             : box->objectName();
    // A box given its keys is tried even with no limit of characters (a
    // telephone number stops at its digits).
    if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || box->maxLength() < fewest ||
        (box->maxLength() >= 32767 && !keysOf.contains(name)))
      continue;
    tried << name;
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
    box->setProperty(dialogs::kSaidAtBox, QVariant());
    const QString typed = keysOf.value(name, keys);
    for (int i = 0; i < std::min(box->maxLength(), 60) + 2 && !box->property(dialogs::kSaidAtBox).isValid(); ++i)
      QTest::keyClick(box, typed.at(i % typed.size()).toLatin1());
    const QVariant said = box->property(dialogs::kSaidAtBox);
    EXPECT_TRUE(said.isValid()) << name.toStdString() << " (" << box->maxLength()
                                << " characters) stopped taking keys without a word: \""
                                << box->text().toStdString() << "\"";
    // A box that lays out digits (a telephone number) says how many it holds.
    if (said.isValid()) {
      const QString word = said.toString();
      EXPECT_TRUE(word.endsWith(QStringLiteral(" holds at most %1 characters.").arg(box->maxLength())) ||
                  QRegularExpression(QStringLiteral(" holds at most \\d+ digits\\.$")).match(word).hasMatch())
          << name.toStdString() << ": " << word.toStdString();
    }
  }
  return tried;
}
