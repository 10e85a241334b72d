#pragma once
// The payer's and the recipients' facts are written by their writers alone:
// the payer's and the recipient's saves, a new payer's or recipient's
// insert, the imports' posts, the roll-over, the file's upkeep. Each opens a
// FactWriter around its statements. Anywhere else, a statement that writes
// COMPANY or PERSON, updates a column of a return table that copies the
// payer or a recipient (formtable::CopyColumns), or puts a row into a
// return table (any insert: a row holds every copy column), is caught as the engine
// prepares it, by what it writes and not by how its text was spelled or
// put together (sql::Database::guardWrites).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/sqldatabase.h"

namespace work {

// A writer of the payer's or the recipients' facts: while one lives, the
// thread's statements may write them.
using FactWriter = sql::Database::Writer;

// From now on every connection to the program's file guards COMPANY,
// PERSON (but a recipient's switches, one a return type: which types he
// holds, his returns' marks), the copy columns of each return table
// named (by table) and every insert into those tables: a write of them
// outside a FactWriter is told (told:
// what it writes, the statement) and refused.
void GuardFacts(const QHash<QString, QStringList> &copyColumns, const QStringList &switches,
                std::function<void(const QString &write, const QString &statement)> told = {});

}  // namespace work
