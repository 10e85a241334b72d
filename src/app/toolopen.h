#pragma once
// The database a command-line tool reads, opened as the program opens it:
// held to the program's schema (its tables, columns, keys and lists, no
// object of the file's own acting on them) and its whole check, so a tool
// refuses in words every file the program refuses, before it reads a row.
#include <QString>
#include <cstdio>

#include "app/earlierviews.h"
#include "data/basedatabase.h"
#include "data/dbobj.h"
#include "efile/tablecreators.h"
#include "forms/table/table.h"

namespace tools {

// True with the file open to this run alone; else false, the program's
// own words of the refusal already on the error stream (no prompt waits
// for an answer: a repair offered is declined) and the tool's after them.
inline bool OpenDatabase(const char *tool, const QString &path) {
  DBObj::SetProgramSchema(basedb::ProgramSchema());
  DBObj::SetProgramListRows(basedb::ProgramListRows());
  DBObj::SetTablesMadeOutsideSchema(efile::TablesMadeInFile());
  DBObj::SetLeftViews(app::EarlierViews);
  DBObj::SetReturnTables(formtable::ReturnTables());
  DBObj::SetRecipientTins(formtable::RecipientTinColumns());
  DBObj::Instance().DatabaseName(path);
  // The file is taken to this run alone: a tool never writes into a file
  // the program has open, and is refused while it has.
  if (DBObj::Instance().OpenDB(sql::Access::Alone)) return true;
  std::fprintf(stderr, "%s: the database %s was not opened; nothing was written.\n", tool, qPrintable(path));
  return false;
}

}  // namespace tools
