// Build tool: makes a fresh base database from the schema files, the
// staging tables the import and the roll-over make from their column lists,
// and the type columns, print tables and alignment rows the form table's
// entries make.
// Usage: vantrel-makedb OUTPUT SCHEMA.sql...
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

#include "data/appinfo.h"
#include "data/basedatabase.h"
#include "forms/table/typetables.h"
#include "import/importmodule.h"
#include "platform/sqlerrors.h"
#include "print/printforms.h"
#include "rollover/exportfiles.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: vantrel-makedb OUTPUT SCHEMA.sql...\n");
    return 2;
  }
  const QString out = args.first();
  QFile::remove(out);
  try {
    basedb::Build(out, appinfo::kShippedDatabasePassword.toUtf8(), args.mid(1),
                  imports::GeneratedStagingTablesSql() + rollover::ExportTablesSql() + print::PrintTablesSql() +
                      print::FormAlignmentRowsSql(),
                  {{QStringLiteral("PERSON"), formtable::SwitchColumnsSql()},
                   {QStringLiteral("1096"), formtable::Box1096ColumnsSql()},
                   {QStringLiteral("ExportPayee"), formtable::PayeeFileColumnsSql()}});
  } catch (const sql::Error &e) {
    std::fprintf(stderr, "vantrel-makedb: %s\n", qPrintable(e.text()));
    return 1;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "vantrel-makedb: %s\n", e.what());
    return 1;
  }
  return 0;
}
