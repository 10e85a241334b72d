#include "reports/earlierqueries.h"

#include <QSet>

#include "payees/importerrors.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqltable.h"
#include "reports/masterlists.h"
#include "reports/modpayerinfo.h"
#include "reports/reportforms.h"
#include "work/factguard.h"
#include "forms/table/table.h"

namespace reports {

namespace {

// The columns of a table of the file's database, as it holds them; none
// where it holds no such table.
QList<sql::ColumnDef> ColumnsIn(sql::Database &d, const QString &database, const QString &table) {
  QList<sql::ColumnDef> out;
  try {
    for (auto c = d.forwardQuery(QStringLiteral("PRAGMA %1.table_info(%2)")
                                     .arg(sql::quoteIdentifier(database), sql::quoteIdentifier(table)));
         !c->eof(); c->moveNext())
      out << sql::columnFromDeclared(c->text(QStringLiteral("name")), c->text(QStringLiteral("type")));
  } catch (const sql::Error &) {
    out.clear();
  }
  return out;
}

}  // namespace

QList<sql::SchemaObject> EarlierQueries(sql::Database &d, const QString &database) {
  // Every text a sort box gives a statement: those it names, and any
  // other (none chosen), which orders as none does.
  const QStringList sorts = {QString(), QStringLiteral("TIN"), QStringLiteral("First Name"),
                             QStringLiteral("Last Name"), QStringLiteral("Company Name")};
  // The payer chosen (its key a mark) or every payer.
  const std::optional<PayerId> payers[] = {std::nullopt, PayerId(0)};
  QList<sql::SchemaObject> out;
  QSet<QString> made;
  const auto add = [&](const QString &name, const QString &table, const QString &select) {
    const QString text = QStringLiteral("CREATE VIEW ") + sql::quoteIdentifier(name) + QStringLiteral(" AS ") + select;
    if (made.contains(name.toUpper() + QLatin1Char('\n') + text)) return;
    made.insert(name.toUpper() + QLatin1Char('\n') + text);
    out << sql::SchemaObject{QStringLiteral("view"), name, table, text};
  };
  for (const QString &sort : sorts) {
    add(kMasterPayer, QStringLiteral("TempPayer"), MasterPayerSelect(sort));
    add(kMasterPayee, QStringLiteral("RecipientTemp"), MasterPayeeSelect(sort));
    for (const auto &payer : payers) add(kPayerInfo, QStringLiteral("COMPANY"), PayerInfoSelect({payer, sort}).text);
  }
  for (const ReportForm &form : ReportForms()) {
    if (const QList<sql::ColumnDef> columns = ColumnsIn(d, database, form.code); !columns.isEmpty())
      // As the runs make it now, without the columns a rule reads alone,
      // and as a release before that made it, with every column.
      for (const QStringList &leftOut : {work::HeldReads(form.code), QStringList()})
        for (const QString &sort : sorts)
          for (const auto &payer : payers)
            if (const auto info = modPayerInfo::InfoQuery(form, {payer, sort}, columns, leftOut))
              add(form.query, form.code, info->text);
    QStringList printColumns;
    for (const sql::ColumnDef &c : ColumnsIn(d, database, form.form().printTable)) printColumns << c.name;
    if (!printColumns.isEmpty())
      add(form.totalsQuery, form.form().printTable, modPayerInfo::PayerTotalsSelect(form, printColumns));
  }
  for (const QString &select : payees::ErrorInfoSelects())
    add(payees::kErrorInfoQuery, QStringLiteral("TempPayeeErr"), select);
  return out;
}

}  // namespace reports
