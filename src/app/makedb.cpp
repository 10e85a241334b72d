// Build tool: makes a fresh base database from the schema files, the
// staging tables the import and the roll-over make from their column lists,
// and the type columns, print tables and alignment rows the form table's
// entries make.
// With --schema-source, it also writes the base database's schema as the
// source of basedb::ProgramSchema(), which the program's repair remakes a
// lost table from.
// Usage: vantrel-makedb [--schema-source SOURCE.cpp] OUTPUT SCHEMA.sql...
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStringList>
#include <cstdio>

#include "app/toolfiles.h"
#include "data/appinfo.h"
#include "data/basedatabase.h"
#include "forms/table/typetables.h"
#include "import/importmodule.h"
#include "platform/sqlerrors.h"
#include "print/printforms.h"
#include "rollover/exportfiles.h"

namespace {

// A C++ string literal of the text, in pieces short enough for any compiler.
QByteArray Literal(const QString &text) {
  QByteArray out;
  const QByteArray utf8 = text.toUtf8();
  for (qsizetype at = 0; at < utf8.size(); at += 2000) {
    out += "\"";
    for (const char c : utf8.mid(at, 2000)) {
      if (c == '"' || c == '\\') out += '\\';
      if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else if (c == '\t') out += "\\t";
      else out += c;
    }
    out += "\"";
  }
  return out.isEmpty() ? QByteArray("\"\"") : out;
}

QByteArray SchemaSource(const QList<sql::SchemaObject> &schema, const QMap<QString, QStringList> &lists) {
  QByteArray text = "// Made by vantrel-makedb from the base database; not to be edited.\n"
                    "#include \"data/basedatabase.h\"\n\n"
                    "namespace basedb {\n\n"
                    "const QList<sql::SchemaObject> &ProgramSchema() {\n"
                    "  static const QList<sql::SchemaObject> schema{\n";
  for (const sql::SchemaObject &o : schema)
    text += "      {QString::fromUtf8(" + Literal(o.type) + "), QString::fromUtf8(" + Literal(o.name) +
            "), QString::fromUtf8(" + Literal(o.table) + "),\n       QString::fromUtf8(" + Literal(o.sql) + ")},\n";
  text += "  };\n  return schema;\n}\n\n"
          "const QMap<QString, QStringList> &ProgramListRows() {\n"
          "  static const QMap<QString, QStringList> rows{\n";
  for (auto l = lists.cbegin(); l != lists.cend(); ++l) {
    text += "      {QString::fromUtf8(" + Literal(l.key()) + "), {\n";
    for (const QString &statement : l.value()) text += "        QString::fromUtf8(" + Literal(statement) + "),\n";
    text += "      }},\n";
  }
  text += "  };\n  return rows;\n}\n\n}  // namespace basedb\n";
  return text;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QString schemaSource;
  if (args.size() >= 2 && args.first() == QLatin1String("--schema-source")) {
    schemaSource = args[1];
    args = args.mid(2);
  }
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: vantrel-makedb [--schema-source SOURCE.cpp] OUTPUT SCHEMA.sql...\n");
    return 2;
  }
  const QString out = args.first();
  // Its part file is listed where the program lists its own, and those a
  // killed run of the program or a tool left there are removed first.
  platform::StartListingOutputParts(appinfo::kAppTitle);
  if (!tools::OutputAllowed("vantrel-makedb", QString(), out, platform::OutputKind::Database)) return 1;
  if (!schemaSource.isEmpty() &&
      !tools::OutputAllowed("vantrel-makedb", QString(), schemaSource, platform::OutputKind::Text))
    return 1;
  // Made in a folder of its own beside its name, then copied there by the
  // road every output takes: a build that stops half-way leaves nothing
  // under the name, and a database already there is never replaced (the
  // build removes its own before it makes it again).
  QTemporaryDir making(QFileInfo(out).absolutePath() + QStringLiteral("/.vantrel-makedb-XXXXXX"));
  if (!making.isValid()) {
    tools::OutputFailed("vantrel-makedb", QStringLiteral("No folder can be made beside %1: %2.").arg(out, making.errorString()));
    return 1;
  }
  const QString made = making.filePath(QStringLiteral("made.mdb"));
  QByteArray source;
  try {
    basedb::Build(made, appinfo::kShippedDatabasePassword.toUtf8(), args.mid(1),
                  imports::GeneratedStagingTablesSql() + rollover::ExportTablesSql() + print::PrintTablesSql() +
                      print::FormAlignmentRowsSql(),
                  {{QStringLiteral("PERSON"), formtable::SwitchColumnsSql()},
                   {QStringLiteral("1096"), formtable::Box1096ColumnsSql()},
                   {QStringLiteral("ExportPayee"), formtable::PayeeFileColumnsSql()}});
    if (!schemaSource.isEmpty())
      source = SchemaSource(basedb::SchemaOf(made, appinfo::kShippedDatabasePassword.toUtf8()),
                            basedb::ListRowsOf(made, appinfo::kShippedDatabasePassword.toUtf8()));
  } catch (const sql::Error &e) {
    std::fprintf(stderr, "vantrel-makedb: %s\n", qPrintable(e.text()));
    return 1;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "vantrel-makedb: %s\n", e.what());
    return 1;
  }
  QString why;
  if (!schemaSource.isEmpty() && !platform::WriteOutput(schemaSource, platform::OutputKind::Text, source, &why)) {
    tools::OutputFailed("vantrel-makedb", why);
    return 1;
  }
  platform::OutputFile database(out, platform::OutputKind::Database);
  if (!database.open(&why) || !platform::CopyInto(database, made, &why) || !database.commit(&why)) {
    tools::OutputFailed("vantrel-makedb", why);
    return 1;
  }
  return 0;
}
