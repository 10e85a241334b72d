#pragma once
// Returns whose payee is not stored: what a repair leaves where a payee's
// row was on a damaged page and its returns were not. They are listed to
// the user, who keeps them or sets them aside in a file beside the
// database, so none is left without a word.
#include <QList>
#include <QString>

namespace sql {
struct RepairNotes;
}

namespace payers {

// One payee number of one payer that returns of one type name, though the
// payer has no payee of that number.
struct PayeelessReturns {
  QString code;       // the return table: "W2"
  qint64 payer = 0;   // COMPFEDID
  QString payerName;  // the payer's name, empty when the payer is gone too
  qint64 payee = 0;   // PERSID
  int count = 0;      // returns of that type and payee number
};

// Every return table's returns without their payee in the program's file
// (db()), by type (the form table's order), payer and payee number.
QList<PayeelessReturns> FindReturnsWithoutPayee();

// Moves those returns, whole, into a new database file at asidePath (keyed
// with key, readable by its owner only) and out of the program's file, in
// one unit of work on the program's connection that notes the returns
// taken out. The new file is written before anything is taken out: a
// failure part-way leaves the returns where they were, or in both files,
// never in neither. Throws sql::Error on a failure.
void SetAsideReturnsWithoutPayee(const QString &asidePath, const QByteArray &key);

// After a repair of the file at path, open as the program's (the repair's
// follow-up): lists the returns that lost their payee, with the cause the
// repair's notes tell, and keeps them or sets them aside beside the file as
// the user chooses. Says nothing when there are none.
void ReviewReturnsWithoutPayee(const QString &path, const sql::RepairNotes &notes);

// After a repair, open as the program's: a payee whose every return of a
// type the repair may have lost (its table among those the notes name) is
// switched off for the type, as the switch says whether he holds one, in
// one unit of work that notes each payer's returns of the type. False when
// a statement fails (nothing is kept); throws sql::Error when a read does.
bool SwitchOffPayeesWithoutReturns(const sql::RepairNotes &notes);

// The repair's follow-up: the switches first, then the review above.
void FollowRepair(const QString &path, const sql::RepairNotes &notes);

}  // namespace payers
