#include "efile/tablecreators.h"

#include <QStringList>

#include "data/statements.h"
#include "efile/recordlayout.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfile.h"

namespace efile {

namespace {

// CREATE TABLE with a width check on every sized text column but the keys.
QString checkedSql(const sql::TableDef &td, const QStringList &unchecked = {}) {
  QStringList parts;
  for (const auto &c : td.columns) {
    QString line = sql::columnDefinitionSql(c);
    if (c.type == sql::ColumnType::Text && c.size > 0 && !unchecked.contains(c.name))
      line += QStringLiteral(" CHECK (length(%1) <= %2)").arg(sql::quoteIdentifier(c.name)).arg(c.size);
    parts << line;
  }
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(sql::quoteIdentifier(td.name), parts.join(QStringLiteral(", ")));
}

void createChecked(const sql::TableDef &td, const QStringList &unchecked = {}) {
  db().Connection().exec(checkedSql(td, unchecked));
}

sql::ColumnDef text(const char *name, int size, const char *defaultValue = "") {
  return {QString::fromLatin1(name), sql::ColumnType::Text, size, QString::fromLatin1(defaultValue), false, true};
}

bool trapped(const std::function<void()> &create) {
  try {
    create();
    return true;
  } catch (const sql::Error &) {
    return false;
  }
}

}  // namespace

bool CreateRecordTable(const QString &table) {
  const RecordPair *pair = FindPair(table);
  if (!pair) return false;
  const bool twin = pair->twin.compare(table, Qt::CaseInsensitive) == 0;
  const sql::TableDef td = twin ? TwinTableDef(*pair) : WorkTableDef(*pair);
  // Keys are never cut to a width: a return's ID_CLIENT can outgrow two
  // characters.
  const QStringList keys{QStringLiteral("ID_CLIENT")};
  // A table the file holds in the very definition, with nothing of the
  // file's own on it, keeps its rows; under any other definition, or with
  // an index, a trigger or a view of the file's under its name, it is made
  // again, so nothing of the file's own sees the rows a run writes there.
  const auto make = [&] {
    sql::makeFresh(db().Connection(), {{QStringLiteral("table"), td.name, td.name, checkedSql(td, keys)}}, sql::Rows::Kept);
  };
  if (pair->failure == Failure::Raised) {
    make();
    return true;
  }
  return trapped(make);
}

bool CreateEfileAccount() {
  sql::TableDef td{QStringLiteral("EfileAccount"), {}, {}};
  td.columns << text("Efile_FIRSTNAME", 40) << text("Efile_LASTNAME", 40) << text("Efile_COMPANY", 40)
             << text("Efile_ADDRESS1", 40) << text("Efile_ADDRESS2", 40) << text("Efile_CITY", 40)
             << text("Efile_STATE", 2) << text("Efile_ZIP", 10) << text("Efile_PHONE", 15)
             << text("Efile_PHONE_EXT", 10) << text("Efile_FAX", 15) << text("Efile_EMAIL", 40)
             << sql::ColumnDef{QStringLiteral("Efile_PASSWORD"), sql::ColumnType::Memo, 0, {}, false, true}
             << text("UserID", 40) << text("PartnerWebAddress", 150) << text("AccountCreated", 2, "0");
  return trapped([&] { createChecked(td); });
}

bool CreateEfileLog() {
  sql::TableDef td{QStringLiteral("EfileLog"), {}, {}};
  td.columns << sql::ColumnDef{QStringLiteral("CompanyID"), sql::ColumnType::Long, 4, {}, true, true}
             << text("PayerName", 50) << text("TaxForm", 15) << text("FileIndicator", 25) << text("Agency", 3)
             << text("Pay_Year", 4)
             << sql::ColumnDef{QStringLiteral("Filed"), sql::ColumnType::Boolean, 1, QStringLiteral("0"), true, true};
  createChecked(td);
  db().Connection().exec(QStringLiteral("CREATE INDEX \"EfileLog_Payer\" ON \"EfileLog\" (\"CompanyID\", \"TaxForm\")"));
  return true;
}

bool CreateEfileUploads() {
  sql::TableDef td{QStringLiteral("EfileUpload"), {}, {}};
  auto number = [](const char *name) {
    return sql::ColumnDef{QString::fromLatin1(name), sql::ColumnType::Long, 4, {}, true, true};
  };
  td.columns << text("UploadKey", 38) << text("TaxForm", 15) << text("FormCaption", 20) << text("SentAt", 19)
             << number("Position") << number("CompanyID") << number("PersID") << text("ID_CLIENT", 20);
  // A return's ID_CLIENT is never cut to a width.
  createChecked(td, {QStringLiteral("ID_CLIENT")});
  db().Connection().exec(QStringLiteral("CREATE INDEX \"EfileUpload_Key\" ON \"EfileUpload\" (\"UploadKey\")"));
  return true;
}

bool CreateIRSPostal() {
  sql::TableDef td{QStringLiteral("IRS_Postal"), {}, {}};
  td.columns << text("Name", 50) << text("State", 2) << text("StateCode", 2);
  createChecked(td);
  return true;
}

QStringList TablesMadeInFile() {
  QStringList out{QStringLiteral("EfileAccount"), QStringLiteral("EfileUpload"), QStringLiteral("IRS_Postal")};
  for (const RecordPair &pair : RecordPairs()) out << pair.work << pair.twin;
  return out;
}

}  // namespace efile
