#pragma once
// Which tables hold a payer's number and a payee's: the one list the next
// numbers (data/nextnumbers.h) and the repair's keys (DBObj) read.
#include <QList>
#include <QString>

#include "platform/sqlfile.h"

namespace keyrefs {

// A table that holds a payer's number in `payer`, and a payee's in `payee`
// where it has one (that payer's payee).
struct Holder {
  QString table, payer, payee;
};

// The tables besides the returns that hold them: COMPANY's and PERSON's
// own numbers first, then the payer's and payee's other rows
// (LogDeleted only notes a payer gone, and holds none).
const QList<Holder> &DeclaredHolders();

// A return table's: its payer in COMPFEDID, its payee in PERSID.
Holder ReturnHolder(const QString &table);

// Every reference of the program's tables to a payer's or a payee's key:
// the declared holders', and those of every table of schema with both a
// COMPFEDID and a PERSID column (the returns, and the print tables that
// copy them), each to COMPANY.CompanyID and PERSON.PersID.
QList<sql::KeyReference> ProgramReferences(const QList<sql::SchemaObject> &schema);

}  // namespace keyrefs
