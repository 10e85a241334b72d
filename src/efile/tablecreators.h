#pragma once
// Creators of the e-file tables. A creator never drops, empties or alters a
// table that exists. Text columns refuse a value longer than their width,
// so nothing reaches a record table that a record cannot hold.
#include <QString>
#include <QStringList>

namespace efile {

// Makes the record table of that name (a work table such as "SSA_RW" or a
// twin such as "Efile_SSA_RW"), empty, or keeps it with its rows where the
// file holds it in the program's very definition and nothing of the file's
// own on it or under its name. True when it was made or kept. When it
// cannot be made (no database is open) the SSA and payee record tables
// answer False; the IRS T, A, C, K and F tables throw the database's error
// (sql::Error) to the caller.
bool CreateRecordTable(const QString &table);

// The user's e-file account table. False, silently, when it exists or
// cannot be made. Its password column is never written in the clear.
bool CreateEfileAccount();
// The e-file log and the IRS state-code table: these throw sql::Error when
// the table exists or cannot be made.
bool CreateEfileLog();
bool CreateIRSPostal();
// The uploads sent and not yet settled: one row per return the upload
// carried. Throws sql::Error when the table exists or cannot be made.
bool CreateEfileUploads();

// Every table the creators make in the file (the record tables and their
// twins, the account, the uploads, the state codes): none of them is in
// the program's schema.
QStringList TablesMadeInFile();

}  // namespace efile
