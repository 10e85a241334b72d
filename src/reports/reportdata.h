#pragma once
// What every report of the reports screen builds on: the screen's choices,
// the answer of a build, and the saved queries (views) a report reads.
// Reports read a print copy: the statements here turn the stored double
// quotes back into apostrophes as they copy or select, so no stored row of
// COMPANY, PERSON or a return table is ever rewritten for a report.
#include <QString>
#include <QStringList>
#include <optional>

#include "data/keys.h"
#include "platform/sqldatabase.h"
#include "platform/sqltable.h"

namespace reports {

// The reports screen's choices a report depends on.
struct Choice {
  std::optional<PayerId> payer;  // the chosen payer's CompanyID; nothing for "All Payers"
  QString sort;              // the sort box's text, compared exactly
};

// A statement and the values its marks stand for.
struct Statement {
  QString text;
  sql::Params params;
};

// The answer of a build: its data is ready with rows, it has no rows, or a
// statement failed (logged in SQLErrors) and nothing is ready.
enum class Built { Ready, Empty, Failed };

// Makes the saved query name over select (outside values bound through
// params), replacing one of that name. False when it could not be made.
bool ReplaceQuery(const QString &name, const QString &select, const sql::Params &params = {});
// Drops the saved query when it exists.
void DropQuery(const QString &name);
// Ready when the table or saved query has rows, Empty when none, Failed
// when it cannot be read.
Built RowsIn(const QString &name);

// A text value of the print copy: the column (an expression of the
// program's own names) with its double quotes back as apostrophes.
QString Restored(const QString &column);
// Every column of table, prefixed by alias and named as in the table, text
// columns restored; for a select list. A column a rule reads alone (the
// e-file mark, work::HeldReads) is left out: a report shows none, and a
// view handing it to every reader would read it for each of them.
QStringList RestoredColumns(const QString &table, const QString &alias);
// The same of columns given (a table's as a file holds them), those named
// in leftOut left out.
QStringList RestoredColumns(const QList<sql::ColumnDef> &columns, const QString &alias, const QStringList &leftOut);

}  // namespace reports
