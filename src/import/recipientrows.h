#pragma once
// One recipient, one address: the staged rows that name one recipient
// (by TIN, or by TIN and names where the type tells recipients apart by
// name) all bring the address of the recipient's first row, which is the
// recipient that stands; a later row that gave another takes the first's
// and is noted, naming its row and the columns that differed. (Names
// spelt two ways under one TIN are the duplicate rules' to judge.)
#include <QString>
#include <map>

#include "data/dbbatch.h"
#include "data/keys.h"

namespace imports {

struct ModuleDef;

// The staged columns of a recipient's address: street lines, city line,
// and the foreign address's parts.
QStringList RecipientColumns(const ModuleDef &m);

// notes: per staged rowid, the note of a row that took the first row's
// values. sheetRows: the rows were read from a sheet (rowid 1 is its row
// 2), else from a text file's record lines.
bool OneRecipientOneAddress(DBBatch &batch, const ModuleDef &m, PayerId companyId, bool sheetRows,
                            std::map<qint64, QString> &notes);

}  // namespace imports
