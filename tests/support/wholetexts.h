#pragma once
// Stored texts longer than the boxes that show them take when typed: the
// checks that a window shows each of them whole and that a save leaves each
// stored whole. A text counts as cut where a box or a stored cell holds its
// beginning and not the rest, so that a box a screen adds later, or a column
// a save writes later, is checked without being named.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include "data/statements.h"

namespace wholetexts {

// The beginning of a long text a box or a cell holds short of the whole.
inline const QString *CutOf(const QString &held, const QStringList &longTexts) {
  const QString t = held.trimmed();
  if (t.size() < 3) return nullptr;
  for (const QString &whole : longTexts)
    if (t.size() < whole.size() && whole.startsWith(t, Qt::CaseInsensitive)) return &whole;
  return nullptr;
}

// Every line edit of the window (a combo box's edit too) that shows the
// beginning of a long text shows all of it, but for the boxes named in
// parts, which show a part of one by design; returns the long texts shown
// whole, each once.
inline QStringList ExpectNoneCut(QWidget *window, const QStringList &longTexts, const QStringList &parts = {}) {
  QStringList shown;
  for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
    QString name = box->objectName();
    if (auto *combo = qobject_cast<QComboBox *>(box->parentWidget())) name = combo->objectName();
    if (const QString *whole = CutOf(box->text(), longTexts); whole && !parts.contains(name))
      ADD_FAILURE() << name.toStdString() << " shows \"" << box->text().toStdString() << "\" of \""
                    << whole->toStdString() << "\"";
    for (const QString &whole : longTexts)
      if (box->text().trimmed().compare(whole, Qt::CaseInsensitive) == 0 && !shown.contains(whole)) shown << whole;
  }
  return shown;
}

// How many cells of the file's tables hold each long text whole; a cell
// that holds one cut fails.
inline QMap<QString, int> ExpectStoredWhole(const QStringList &longTexts) {
  QMap<QString, int> held;
  QStringList tables;
  {
    Recordset r;
    if (!db().OpenSnap(r, sql::Hold::Compared, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
      ADD_FAILURE() << "the tables are unreadable";
      return held;
    }
    for (; !r->eof(); r->moveNext()) tables << r->value(0).toString();
    db().CloseSnap(r);
  }
  for (const QString &table : tables) {
    Recordset r;
    if (!db().OpenSnap(r, sql::Hold::Compared, QStringLiteral("SELECT * FROM \"%1\"").arg(table))) continue;
    const QStringList names = r->fieldNames();
    for (; !r->eof(); r->moveNext())
      for (int i = 0; i < names.size(); ++i) {
        const QString cell = r->value(i).toString();
        if (const QString *whole = CutOf(cell, longTexts))
          ADD_FAILURE() << table.toStdString() << "." << names[i].toStdString() << " holds \"" << cell.toStdString()
                        << "\" of \"" << whole->toStdString() << "\"";
        for (const QString &whole : longTexts)
          if (cell.trimmed().compare(whole, Qt::CaseInsensitive) == 0) ++held[whole];
      }
    db().CloseSnap(r);
  }
  return held;
}

// After a save of what was shown, unchanged: every long text stored before
// is stored still, in at least as many cells (a save may copy one on).
inline void ExpectStillStored(const QMap<QString, int> &before, const QStringList &longTexts) {
  const QMap<QString, int> after = ExpectStoredWhole(longTexts);
  for (auto it = before.begin(); it != before.end(); ++it)
    EXPECT_GE(after.value(it.key()), it.value()) << "\"" << it.key().toStdString() << "\" stored fewer times";
}

}  // namespace wholetexts
