#pragma once
// What the command-line tools keep their outputs from: the database they
// read (with its journal files) and the databases the program keeps in its
// folder. A tool refuses an output named for one of them before it starts.
#include <QString>
#include <cstdio>

#include "data/appinfo.h"
#include "platform/outputfile.h"
#include "platform/programfolder.h"

namespace tools {

// False, the refusal told on the standard error, when the output may not
// be written at out as the kind ("" is the standard output, always
// allowed); database is the one the tool reads, "" when it reads none.
inline bool OutputAllowed(const char *tool, const QString &database, const QString &out, platform::OutputKind kind) {
  if (!database.isEmpty()) platform::KeepFromOutputs(database);
  for (const QString &name : {appinfo::kDatabaseFile, appinfo::kCompactFile})
    platform::KeepFromOutputs(platform::programFolder() + name);
  if (out.isEmpty()) return true;
  const auto refusal = platform::OutputRefusal(out, kind);
  if (!refusal) return true;
  std::fprintf(stderr, "%s: %s Nothing was written.\n", tool, qPrintable(*refusal));
  return false;
}

// The output's failure, told as the refusal is: what it was, and that the
// file of that name is as it was.
inline void OutputFailed(const char *tool, const QString &why) {
  std::fprintf(stderr, "%s: %s Nothing was written.\n", tool, qPrintable(why));
}

}  // namespace tools
