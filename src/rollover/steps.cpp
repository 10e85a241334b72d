/*
 * Each SQL helper here runs on the shared connection and turns an sql::Error into a StepError
 * holding the step, the engine's text and number, and the statement. The helpers throw; Atomically
 * and Rehearsed catch, end the transaction and hand the failure back as a value. Row numbering
 * goes through temporary tables, so it must run on that one connection. The remaining functions
 * check values against column widths and word the lines the windows show.
 */
#include "rollover/steps.h"

#include "data/statements.h"
#include "data/nextnumbers.h"
#include "data/richconst_text.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "platform/transaction.h"
#include "forms/table/table.h"
#include "work/keptrows.h"
#include "work/records.h"

namespace rollover {

namespace {

// Being [[noreturn]], it lets Scalar end in its catch block without a return value.
[[noreturn]] void fail(const QString &step, const QString &statement, const sql::Error &e) {
  throw StepError(step, e.text(), e.number(), statement);
}

}  // namespace

void Run(const QString &step, const QString &statement, const sql::Params &params) {
  try {
    db().Connection().exec(statement, params);
  } catch (const sql::Error &e) {
    fail(step, statement, e);
  }
}

Rows Select(const QString &step, const QString &statement, const sql::Params &params) {
  Rows rows;
  try {
    // The rows are kept here: the cursor steps them, holding one at a time.
    auto cursor = db().Connection().forwardQuery(statement, params);
    for (; !cursor->eof(); cursor->moveNext()) {
      QVariantList row;
      for (int i = 0; i < cursor->fieldCount(); ++i) row << cursor->value(i);
      rows.push_back(row);
    }
  } catch (const sql::Error &e) {
    fail(step, statement, e);
  }
  return rows;
}

// The same list is refilled for each row, so a callback that wants a row later must copy it. A
// StepError thrown by the callback passes through with its own step, while a plain sql::Error from
// it is reported under this query's step and statement.
void ForEach(const QString &step, const QString &statement, const std::function<void(const QVariantList &)> &each,
             const sql::Params &params) {
  try {
    auto cursor = db().Connection().forwardQuery(statement, params);
    QVariantList row;
    for (; !cursor->eof(); cursor->moveNext()) {
      row.clear();
      for (int i = 0; i < cursor->fieldCount(); ++i) row << cursor->value(i);
      each(row);
    }
  } catch (const sql::Error &e) {
    fail(step, statement, e);
  }
}

QVariant Scalar(const QString &step, const QString &statement, const sql::Params &params) {
  try {
    return db().Connection().scalar(statement, params);
  } catch (const sql::Error &e) {
    fail(step, statement, e);
  }
}

void Empty(const QString &step, const QStringList &tables) {
  // A table name cannot be bound as a parameter, so it is quoted into the text.
  for (const QString &t : tables) Run(step, QStringLiteral("DELETE FROM ") + sql::quoteIdentifier(t) + QLatin1Char(';'));
}

// Splits the tables by name, ignoring case, and keeps their given order within each part. The
// keeper lives from its declaration to the end of the function, so only the deletes of `kept` run
// while it exists.
void EmptyEveryPayer(const QString &step, const QStringList &tables) {
  const QStringList transmittals = formtable::TransmittalTables();
  QStringList kept, rest;
  for (const QString &t : tables)
    (transmittals.contains(t, Qt::CaseInsensitive) || t.compare(QLatin1String(work::kHeldTable), Qt::CaseInsensitive) == 0
         ? kept
         : rest)
        << t;
  Empty(step, rest);
  const work::Keeper keeper;
  Empty(step, kept);
}

namespace {

// A failure is caught inside the transaction's scope without a rollback call: the transaction
// object undoes the work as it is destroyed at the end of that scope, before the logging.
// Exceptions other than StepError and sql::Error are not turned into a result and go on to the
// caller.
std::optional<StepError> inTransaction(const std::function<void()> &work, bool keep) {
  std::optional<StepError> failure;
  try {
    sql::Transaction transaction(db().Connection());
    try {
      work();
      if (keep) transaction.commit();
      else transaction.rollback();
    } catch (const StepError &e) {
      failure = e;
    } catch (const sql::Error &e) {
      // A plain sql::Error gets this step name whether it comes from ending the transaction or
      // from work that names no step, such as PayerKeys. It carries no statement, so the logging
      // below passes it over.
      failure = StepError(QStringLiteral("Commit"), e.text(), e.number());
    }
  } catch (const sql::Error &e) {
    failure = StepError(QStringLiteral("Begin"), e.text(), e.number());
  }
  // Logged once the work is undone, so the log row stays.
  if (failure && !failure->statement().isEmpty())
    db().LogFailedStatement(failure->number(), failure->statement(), failure->step());
  return failure;
}

}  // namespace

std::optional<StepError> Atomically(const std::function<void()> &work) { return inTransaction(work, true); }

// An empty result means that the work ran through; the commit itself is not tried.
std::optional<StepError> Rehearsed(const std::function<void()> &work) { return inTransaction(work, false); }

QSet<PayerId> PayerKeys() {
  QSet<PayerId> keys;
  // Read without a step name, so a failure leaves here as sql::Error, not StepError.
  for (auto c = db().Connection().forwardQuery(QStringLiteral("SELECT CompanyID FROM COMPANY;")); !c->eof(); c->moveNext())
    keys << c->value(0).toLongLong();
  return keys;
}

void NoteWritten(const QSet<PayerId> &payers) {
  for (PayerId payer : payers) {
    work::records().payerSaved(payer);
    work::records().payeesSaved(payer);
    work::records().returnsWritten(payer, QString());
  }
}

QString StoppedMessage(const StepError &failure) {
  return QStringLiteral("The import stopped at \"") + failure.step() +
         QStringLiteral("\"; nothing was changed.") + QLatin1Char('\n') + failure.detail();
}

QHash<QString, int> TextWidths(const QString &table) {
  QHash<QString, int> widths;
  // Columns without a positive size are left out. QHash::value then gives 0 for them, which
  // ValueFault takes as no limit.
  for (const sql::ColumnDef &c : db().Connection().columns(table))
    if (c.type == sql::ColumnType::Text && c.size > 0) widths.insert(c.name.toUpper(), c.size);
  return widths;
}

QString ValueFault(const QString &column, const QString &value, int width) {
  if (richconst::HasControlCharacter(value)) return column + QStringLiteral(" holds a control character");
  // Bytes its file's encoding gives no character for (a line of another
  // encoding in a UTF-8 file) read as the replacement character: what the
  // value says is not known, so it is not rolled over.
  if (richconst::HasUnreadableCharacter(value))
    return column + QStringLiteral(" holds bytes that are no text of the file's encoding");
  // The size counts UTF-16 units, so a character outside the basic plane counts as two. With width
  // 40, a value of 40 passes and one of 41 is refused.
  if (width > 0 && value.size() > width) return QStringLiteral("%1 longer than %2 characters").arg(column).arg(width);
  return {};
}

// Example: group 5 has row 4, group 7 has rows 3 and 9. Sorted by group and row they take places
// 1, 2 and 3. If `highest` gives 10 for group 7, its offset is 1 - 2 + 10 = 9, and its rows get 2
// + 9 = 11 and 3 + 9 = 12.
void NumberWithinGroupsInto(const QString &step, const QString &table, const QString &group, const QString &where,
                            const QString &highest, const QString &into) {
  // A row's number is its place in the list of the rows by group and row,
  // less the place of its group's first row, plus one and the highest.
  const QString t = sql::quoteIdentifier(table), k = sql::quoteIdentifier(into);
  const char *const work[] = {"GroupNumbering", "GroupOffset"};
  // Tables left by an earlier call on this connection would make the CREATE statements fail.
  for (const char *w : work) Run(step, QStringLiteral("DROP TABLE IF EXISTS temp.%1;").arg(QLatin1String(w)));
  Run(step, QStringLiteral("DROP TABLE IF EXISTS temp.%1;").arg(k));
  Run(step, QStringLiteral("CREATE TEMP TABLE GroupNumbering (Place INTEGER PRIMARY KEY, Row INTEGER, Grp INTEGER);"));
  // Place is not supplied: as the integer primary key of a new table it is assigned by SQLite, 1,
  // 2, 3 and so on, in the order the sorted SELECT delivers the rows.
  Run(step, QStringLiteral("INSERT INTO temp.GroupNumbering (Row, Grp) SELECT Row, Grp FROM (SELECT r.rowid AS Row, %1 AS "
                           "Grp FROM %2 r WHERE %3) ORDER BY Grp, Row;")
                .arg(group, t, where));
  Run(step, QStringLiteral("CREATE TEMP TABLE GroupOffset (Grp INTEGER PRIMARY KEY, Offset INTEGER);"));
  Run(step, QStringLiteral("INSERT INTO temp.GroupOffset (Grp, Offset) SELECT n.Grp, 1 - MIN(n.Place) + (%1) FROM "
                           "temp.GroupNumbering n GROUP BY n.Grp;")
                .arg(highest));
  // A row of a group the offsets lack (no value) is numbered null.
  Run(step, QStringLiteral("CREATE TEMP TABLE %1 (Row INTEGER PRIMARY KEY, Grp INTEGER, Number INTEGER);").arg(k));
  Run(step, QStringLiteral("INSERT INTO temp.%1 (Row, Grp, Number) SELECT n.Row, n.Grp, n.Place + o.Offset FROM "
                           "temp.GroupNumbering n LEFT JOIN temp.GroupOffset o ON o.Grp = n.Grp;")
                .arg(k));
  // Only the two working tables go; `into` stays for the caller to read and drop.
  for (const char *w : work) Run(step, QStringLiteral("DROP TABLE temp.%1;").arg(QLatin1String(w)));
}

// Rows that `where` does not pick are missing from GroupNumber. The UPDATE's own WHERE leaves them
// alone; without it the subquery would find nothing for them and set their column to null.
void NumberWithinGroups(const QString &step, const QString &table, const QString &group, const QString &column,
                        const QString &where, const QString &highest) {
  // The numbers are kept by row, so the table is rewritten once, each row
  // finding its number by its rowid.
  const QString t = sql::quoteIdentifier(table), c = sql::quoteIdentifier(column);
  NumberWithinGroupsInto(step, table, QStringLiteral("r.") + sql::quoteIdentifier(group), where, highest,
                         QStringLiteral("GroupNumber"));
  // OR FAIL: a failing step undoes the whole pass, and the default would
  // keep a first image of every page rewritten, in memory.
  Run(step, QStringLiteral("UPDATE OR FAIL %1 SET %2 = (SELECT m.Number FROM temp.GroupNumber m WHERE m.Row = %1.rowid) "
                           "WHERE rowid IN (SELECT Row FROM temp.GroupNumber);")
                .arg(t, c));
  Run(step, QStringLiteral("DROP TABLE temp.GroupNumber;"));
}

QString RefusalLine(const Refusal &refusal) {
  QString name = refusal.name;
  // Replaced one for one, so a line break in a name cannot split the list's line. The TIN, reason
  // and payer are put in as they come.
  for (QChar &c : name)
    if (richconst::HasControlCharacter(QString(c))) c = QChar(0xFFFD);
  const QString line = refusal.tin + QStringLiteral("   ") + name + QStringLiteral(" - ") + refusal.reason;
  return refusal.payer.isEmpty() ? line : refusal.payer + QStringLiteral(": ") + line;
}

QString PayerLineName(const QString &name, const QString &name2) {
  // A second name of blanks counts as none: " Acme " with "East" gives "Acme  East", with "  "
  // just "Acme".
  return name2.trimmed().isEmpty() ? name.trimmed() : name.trimmed() + QStringLiteral("  ") + name2.trimmed();
}

QString RecipientLineName(const QString &last, const QString &first, const QString &name2) {
  QString name = richconst::LastFirst(last.trimmed(), first.trimmed());
  if (name.isEmpty()) name = name2.trimmed();
  return name.isEmpty() ? QStringLiteral("(no name)") : name;
}

QString NextAfter(const QVariant &maximum) {
  // MAX over no rows is null; an empty text is treated alike, so IncrementAlphaNum gets only text
  // with something in it.
  if (maximum.isNull() || maximum.toString().isEmpty()) return QStringLiteral("1");
  return richconst::IncrementAlphaNum(maximum.toString());
}

}  // namespace rollover
