#pragma once
// Statements of a roll-over: each runs on the program's connection under
// the name of its step; a failure throws StepError naming that step, so
// the whole roll-over (one transaction) is undone and the user told where
// it stopped.
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/keys.h"
#include "platform/sqldatabase.h"

namespace rollover {

class StepError : public std::runtime_error {
 public:
  StepError(const QString &step, const QString &detail, int number = 0, const QString &statement = {})
      : std::runtime_error(step.toStdString()), step_(step), detail_(detail), number_(number), statement_(statement) {}
  QString step() const { return step_; }
  QString detail() const { return detail_; }
  int number() const { return number_; }
  QString statement() const { return statement_; }

 private:
  QString step_;
  QString detail_;
  int number_;
  QString statement_;
};

using Rows = std::vector<QVariantList>;

void Run(const QString &step, const QString &statement, const sql::Params &params = {});
Rows Select(const QString &step, const QString &statement, const sql::Params &params = {});
QVariant Scalar(const QString &step, const QString &statement, const sql::Params &params = {});
// Each row of a query handed over as it is read, so that none is held
// beyond its turn. The rows must not be changed while they are read.
void ForEach(const QString &step, const QString &statement, const std::function<void(const QVariantList &)> &row,
             const sql::Params &params = {});
// "DELETE FROM" each table, in order.
void Empty(const QString &step, const QStringList &tables);
// The same for the tables of every payer, which the roll-over replaces:
// his transmittals' rows and what the keeper held of them go with him, in
// the keeper's scope (work/keptrows.h), after the others.
void EmptyEveryPayer(const QString &step, const QStringList &tables);

// Runs the work in one transaction. On a failure everything it wrote is
// undone, the failed statement is logged as the database object logs, and
// the failure is returned.
std::optional<StepError> Atomically(const std::function<void()> &work);
// The same work run to learn what it would do: everything it wrote is
// undone however it ends, and a failure is returned as above.
std::optional<StepError> Rehearsed(const std::function<void()> &work);

// The payers stored now.
QSet<PayerId> PayerKeys();
// The payers a roll-over wrote or wiped, with their payees and returns,
// noted in its unit: announced once it is kept.
void NoteWritten(const QSet<PayerId> &payers);

// "The import stopped at <step>; nothing was changed." with the engine's
// reason on the next line.
QString StoppedMessage(const StepError &failure);

// This year's text columns of a table with their widths, by upper-case name.
QHash<QString, int> TextWidths(const QString &table);
// What keeps a value out of a column of this year's tables: a control
// character, bytes its file's encoding gives no character for (read as the
// replacement character), or more characters than the column's width (0:
// no limit).
// Empty when the value may go in.
QString ValueFault(const QString &column, const QString &value, int width);

// A payer or payee that was not rolled over, with the reason; the windows
// list them.
struct Refusal {
  QString tin;
  QString name;
  QString reason;
  // The payer of the recipient the line tells of, as PayerLineName names
  // him (empty where the line tells of no payer's recipient, or his payer
  // is not in last year's file): a recipient of one TIN may be under more
  // than one payer.
  QString payer = {};
};
// A refusal as a list shows it: "TIN   NAME - reason", a control character
// of the name shown as a mark of its own, after "PAYER: " where it names
// one.
QString RefusalLine(const Refusal &refusal);
// A payer of last year's file as the roll-over's lists name him: his name,
// and his second name line two blanks after it where he has one.
QString PayerLineName(const QString &name, const QString &name2);
// A recipient as a line of what was left out names him: "LAST, FIRST",
// else his second name line, else "(no name)", so no line stands with a
// blank where his name goes.
QString RecipientLineName(const QString &last, const QString &first, const QString &name2);

// The program's next number after a maximum read from a table ("1" when
// there is none).
QString NextAfter(const QVariant &maximum);

// Numbers the rows of a table that `where` picks (the table named `r`
// there), within each value of its whole-number `group` column, in row
// order, into `column`: a group's rows count on from `highest`, an
// expression in which the group's value is `n.Grp` ("0" to count from 1).
// Set statements over temporary tables of the rows' order, so a hundred
// thousand rows are numbered in one pass.
void NumberWithinGroups(const QString &step, const QString &table, const QString &group, const QString &column,
                        const QString &where, const QString &highest);
// The same numbers kept apart in a temporary table `into` (Row: the
// row's rowid, Grp: its group, Number), the table itself left as it is;
// `group` here is an expression of the row `r`.
void NumberWithinGroupsInto(const QString &step, const QString &table, const QString &group, const QString &where,
                            const QString &highest, const QString &into);

}  // namespace rollover
