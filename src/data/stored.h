#pragma once
// Values on their way into and out of the stored tables. Text is
// stored with an apostrophe held as a double quote and never as null.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "data/richconst.h"
#include "platform/sqlcursor.h"

namespace stored {

// A text value as stored: apostrophes escaped, never null.
inline QVariant Esc(const QString &text) {
  const QString e = richconst::EscapeQuotes(text);
  return QVariant(e.isNull() ? QStringLiteral("") : e);
}
// A text value bound as it is, never null.
inline QVariant Plain(const QString &text) { return QVariant(text.isNull() ? QStringLiteral("") : text); }
// A -1/0 flag.
inline QVariant Flag(bool on) { return QVariant(on ? -1 : 0); }

// A column of the current row as text; null reads as the empty text.
inline QString Text(const sql::Cursor &c, const QString &name) {
  const QVariant v = c.value(name);
  return v.isNull() ? QString() : v.toString();
}
inline QString Shown(const sql::Cursor &c, const QString &name) { return richconst::RestoreQuotes(Text(c, name)); }
inline QString Text(const sql::ForwardCursor &c, const QString &name) { return c.text(name); }
inline QString Shown(const sql::ForwardCursor &c, const QString &name) { return richconst::RestoreQuotes(c.text(name)); }

// Names of the tables of the open database, lower-cased. Empty and ok false
// when they cannot be read.
QSet<QString> TableNames(bool *ok);

// While one lives, TableNames reads the names once (a run that saves
// payee after payee asks for them at every save); scopes nest, the
// outermost one forgets them. A run that creates or drops a table must not
// hold one.
class TableNamesScope {
 public:
  TableNamesScope();
  ~TableNamesScope();
  TableNamesScope(const TableNamesScope &) = delete;
  TableNamesScope &operator=(const TableNamesScope &) = delete;
};

// A print copy's names and addresses for printing (restore: each double
// quote becomes an apostrophe) or back to the stored form. Every listed
// column the table has, over every row (with afterRowid, only the rows after
// that one), in one statement; a null becomes the empty text. False when the
// table cannot be read or the statement failed (logged under the label).
[[nodiscard]] bool QuotePass(const QString &table, const QStringList &columns, bool restore, const QString &label,
                             qint64 afterRowid = 0);

}  // namespace stored
