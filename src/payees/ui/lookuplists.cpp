/*
 * Fills combo boxes from database tables and takes their entries apart again. Both fill routines
 * put the blank entry in first, gather the rows aside and add them only when the whole read
 * succeeded, so a failed read leaves a message and the blank entry, not half a list. FillCodeCombo
 * writes the layout that CodeOfEntry and NameOfEntry cut by character counts, so the three have to
 * change together.
 */
#include "payees/ui/lookuplists.h"

#include <QComboBox>

#include "data/rowwalk.h"
#include "data/statements.h"
#include "data/readfailure.h"
#include "data/richconst.h"
#include "payees/ui/payeemessages.h"
#include "platform/prompt.h"
#include "platform/sqltable.h"

namespace payees_ui {

namespace {
// A list the file could not give is said, never shown as an empty one.
void SayNotRead(const QString &table) {
  prompt::msgBox(ReadFailure(QStringLiteral("The %1 list could not be read").arg(table)), prompt::Exclamation, kTitle);
}
}  // namespace

// The list is appended to, not cleared: filling the same box twice repeats its entries.
void FillCombo(const QString &table, const QString &field, QComboBox *list) {
  const QString t = sql::quoteIdentifier(table);
  const QString f = sql::quoteIdentifier(field);
  list->addItem(QString());
  QStringList items;
  if (!rowwalk::Each(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1").arg(f, t), {},
                     [&items](const sql::ForwardCursor &row) { items << row.text(0); })) {
    SayNotRead(table);
    return;
  }
  list->addItems(items);
  SetComboDropHeight(list);
}

void FillCodeCombo(const QString &table, const QString &codeField, const QString &nameField,
                   const QString &orderField, QComboBox *list) {
  list->addItem(QString());
  QList<std::pair<QString, QString>> items;  // what the list shows, and the code
  if (!rowwalk::Each(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4")
                         .arg(sql::quoteIdentifier(nameField), sql::quoteIdentifier(codeField),
                              sql::quoteIdentifier(table), sql::quoteIdentifier(orderField)),
                     {}, [&items](const sql::ForwardCursor &row) {
                       const QString name = richconst::RestoreQuotes(row.text(0));
                       const QString code = richconst::RestoreQuotes(row.text(1));
                       items.push_back(
                           {name + QStringLiteral("  ") + QStringLiteral("  --  ") + code + QStringLiteral("     "), code});
                     })) {
    SayNotRead(table);
    return;
  }
  for (const auto &[shown, code] : items) list->addItem(shown, code);
  SetComboDropHeight(list);
}

QString CodeOfEntry(const QString &entry) {
  if (entry.trimmed().size() < 8) return {};
  // The last nine characters are the five closing blanks and up to four before them: "Texas    --
  // TX     " gives "  TX     ", trimmed to "TX". The entry has to come with its closing blanks.
  return entry.right(9).trimmed();
}

QString NameOfEntry(const QString &entry) {
  const QString t = entry.trimmed();
  if (t.size() < 8) return {};
  // Eight is the six characters of "  --  " plus a two-letter code: "Texas    --  TX" is 15 long,
  // and its first 7, trimmed, are "Texas".
  return t.left(t.size() - 8).trimmed();
}

void SetComboDropHeight(QComboBox *list) {
  // The count includes the blank entry: 12 entries show 12 rows, 40 show 16, and 8 or fewer leave
  // the box's setting as it was.
  if (list->count() > 8) list->setMaxVisibleItems(std::min(list->count(), 16));
}

bool AutoComplete(QComboBox *list) {
  const QString text = list->currentText();
  for (int i = 0; i < list->count(); ++i) {
    // An empty text matches the first entry, whatever that holds, and selects it.
    if (list->itemText(i).left(text.size()).compare(text, Qt::CaseInsensitive) == 0) {
      list->setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

}  // namespace payees_ui
