/*
 * Builds last year's tables in memory and writes them to disk for the roll-over tests. A test
 * takes the small standard set, may add rows or change a column's type, then has it written either
 * through a Python script that makes the Jet file or directly with SQLite. Both writers read the
 * same specs and match a row's cells to columns by position, so column order and cell order must
 * change together. Changes to the specs count only if made before the write.
 */
#include "priorfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

bool writeJet(const QString &path, const std::vector<PriorTableSpec> &tables) {
  QJsonArray list;
  for (const PriorTableSpec &t : tables) {
    QJsonArray columns, rows;
    for (const PriorColumn &c : t.columns) {
      QJsonObject col{{"name", c.name}, {"type", c.type}};
      // Only "text" gets a size; a column switched to another type, such as memo, goes out without
      // the 255 limit.
      if (c.type == QLatin1String("text")) col["size"] = 255;
      columns.append(col);
    }
    for (const QVariantList &r : t.rows) {
      QJsonArray row;
      for (int i = 0; i < r.size(); ++i) {
        const QString type = t.columns[i].type;
        // Null is tested first so that an empty cell stays distinct from false, 0 or an empty
        // string.
        if (r[i].isNull())
          row.append(QJsonValue::Null);
        else if (type == QLatin1String("boolean"))
          row.append(r[i].toBool());
        else if (type == QLatin1String("long"))
          row.append(r[i].toLongLong());
        else
          row.append(r[i].toString());
      }
      rows.append(row);
    }
    list.append(QJsonObject{{"name", t.name}, {"columns", columns}, {"rows", rows}});
  }
  QProcess writer;
  writer.start(QStringLiteral("python3"), {QStringLiteral(VANTREL_JET4_WRITER), QStringLiteral("-"), path});
  writer.write(QJsonDocument(QJsonObject{{"tables", list}}).toJson());
  // Closing the channel gives the script its end of input; a script reading to the end would
  // otherwise wait until the time limit.
  writer.closeWriteChannel();
  writer.waitForFinished(60000);
  EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
  return writer.exitCode() == 0 && QFile::exists(path);
}

// Failures are gathered in ok rather than returned at once, so the statement is still finalized
// and the database closed.
bool writeSqlite(const QString &path, const std::vector<PriorTableSpec> &tables) {
  sqlite3 *db = nullptr;
  if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) return false;
  bool ok = true;
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const PriorTableSpec &t : tables) {
    QStringList defs, marks;
    for (const PriorColumn &c : t.columns) {
      // A long is bound as text further down, and the INTEGER affinity given here turns it back
      // into a number: "7" is stored as 7.
      defs << "\"" + c.name + "\" " + (c.type == "long" || c.type == "boolean" ? "INTEGER" : "TEXT");
      marks << "?";
    }
    // Fails when the file already has a table of this name, so path should be new or an empty
    // file, which SQLite opens as an empty database.
    ok &= sqlite3_exec(db, ("CREATE TABLE \"" + t.name + "\" (" + defs.join(", ") + ")").toUtf8().constData(), nullptr,
                       nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, ("INSERT INTO \"" + t.name + "\" VALUES (" + marks.join(", ") + ")").toUtf8().constData(), -1,
                       &stmt, nullptr);
    for (const QVariantList &r : t.rows) {
      // A stepped statement refuses new bindings until it is reset. The reset keeps the old
      // bindings, so a row must supply a cell for every column or it inherits the previous row's.
      sqlite3_reset(stmt);
      for (int i = 0; i < r.size(); ++i) {
        // Parameters count from 1, columns from 0. True is stored as -1, the value Jet uses for
        // it.
        if (r[i].isNull())
          sqlite3_bind_null(stmt, i + 1);
        else if (t.columns[i].type == QLatin1String("boolean"))
          sqlite3_bind_int(stmt, i + 1, r[i].toBool() ? -1 : 0);
        else {
          // v dies at the end of this block, before the step runs, hence SQLITE_TRANSIENT, which
          // makes SQLite take its own copy.
          const QByteArray v = r[i].toString().toUtf8();
          sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
      }
      ok &= sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_TRUE(ok);
  return ok;
}

// Columns come as one string of blank-separated name:type entries, text when no type is given:
// "CompanyID:long OFFICECODE" makes a long and a text column.
PriorTableSpec table(const QString &name, const QString &columns, std::vector<QVariantList> rows) {
  PriorTableSpec t{name, {}, std::move(rows)};
  for (const QString &c : columns.split(' ', Qt::SkipEmptyParts)) {
    const QStringList parts = c.split(':');
    t.columns.push_back({parts[0], parts.value(1, "text")});
  }
  return t;
}

}  // namespace

bool WritePriorFile(PriorKind kind, const QString &path, const std::vector<PriorTableSpec> &tables) {
  return kind == PriorKind::Jet ? writeJet(path, tables) : writeSqlite(path, tables);
}

std::vector<PriorTableSpec> SmallPriorYear() {
  const QVariant null;
  std::vector<PriorTableSpec> t;
  const QString company =
      "CompanyID:long OFFICECODE Comp_ID E_SSN Name Name2 Address1 Address2 City State Zip PROVINCE POSTALCODE "
      "COUNTRYCODE COUNTRYNAME Telephone Fax CONTACTNAME EMAIL Type KIND SelComp:boolean";
  // The street carries blanks at both ends, and some cells are null while others are empty
  // strings, so readers meet both. Only payer 7 has SelComp true.
  auto payer = [&](int id, QVariant office, QString ein, QString ssn, QString name) {
    return QVariantList{id, office, ein, ssn, name, "", " 1 Main St ", null, "Springfield", "IL", "62701", null, null,
                        null, null, "", "", "", "", "", "", id == 7};
  };
  // An apostrophe is stored as a double quote; the third payer has an
  // empty office code, the second none at all.
  t.push_back(table("Company", company,
                    {payer(7, "0002", "12-3456789", "", "ACME"), payer(8, null, "", "234-56-7890", "O\"BRIEN CO"),
                     payer(9, "", "98-7654321", "", QString::fromUtf8("CAF\u00c9 ZETA"))}));
  // Tests change cells of these rows by index, such as r[1] for SSN and r[15] for COUNTRYCODE, so
  // a column inserted here shifts what they touch.
  const QString person =
      "Comp_ID SSN CHKSSN:boolean NameList LName MName FName Name2 Address1 Address2 City State Zip PROVINCE POSTALCODE "
      "COUNTRYCODE COUNTRYNAME Phone ControlID CompanyID:long PersID:long";
  std::vector<QVariantList> people;
  // i = 1 gives 400-10-1001, PAYEE1, PersID 21; i = 10 gives 400-10-1010, PAYEE10, PersID 30.
  for (int i = 1; i <= 10; ++i)
    people.push_back({"12-3456789", QString("400-10-%1").arg(1000 + i), true, "", QString("PAYEE%1").arg(i), "", "A",
                      null, "", "", "", "", "", null, null, null, null, "", "", 7, 20 + i});
  people.push_back({"", "500-10-0001", true, "", "SOLO", "", "B", "", "", "", "", "", "", "", "", "", "", "", "", 8, 3});
  // Comp_ID is empty although payer 9 has an EIN; CompanyID 9 is what ties this payee to his
  // payer.
  people.push_back({"", "600-10-0001", true, "", "ZED", "", "C", "", "", "", "", "", "", "", "", "", "", "", "", 9, 1});
  t.push_back(table("Person", person, people));
  t.push_back(table("StateID", "Comp_ID CompName State StateID",
                    {{"12-3456789", "ACME", "IL", "IL-1"}, {"98-7654321", "ZETA", "IL", "IL-9"}}));
  t.push_back(table("FormAlignment", "FormName UpDown LeftRight SecondForm",
                    {{"W2", "-1.25", "-0.25", "-1.25"}, {"1099MISC", "3.25", "0.00", "1.00"}, {"NOSUCH", "1.00", "1.00", "1.00"}}));
  t.push_back(table("Recipient",
                    "TempID:long SSN FirstName Initial LastName Suffix NameLine2 AddressType Address1 Address2 City State "
                    "Zip EMail ControlID",
                    {{1, "700-00-0001", "POOL", "", "PERSON", null, "", "", "", "", "", "", "", "", ""}}));
  // Every form gets its table, even without rows; in this loop only 1099INT has any.
  for (const char *form : {"1098", "1098E", "1098T", "1099A", "1099B", "1099C", "1099CAP", "1099DIV", "1099G", "1099H",
                           "1099INT", "1099LTC", "1099MISC", "1099MSA", "1099OID", "1099PATR", "1099Q", "1099R", "1099S",
                           "3921", "3922", "5498", "5498ESA", "5498MSA"}) {
    std::vector<QVariantList> rows;
    // SOLO (payer 8, PersID 3) has two returns told apart by ID_CLIENT, one account number holding
    // an apostrophe and one empty; ZED's is null.
    if (QString(form) == "1099INT") rows = {{8, 3, "1", "INT'1"}, {8, 3, "2", ""}, {9, 1, "1", null}};
    t.push_back(table(form, "COMPFEDID:long PERSID:long ID_CLIENT ACCT_NO", rows));
  }
  // PersID 30 and 21 are the last and first of ACME's ten payees.
  t.push_back(table("W2", "COMPFEDID:long PERSID:long ID_CLIENT CONTR_NO", {{7, 30, "1", "C-77"}, {7, 21, "1", ""}}));
  return t;
}

namespace {

// A missing table fails the test but still yields an empty one, so the caller has something valid
// to refer to. The reference holds only until the vector grows.
PriorTableSpec &tableNamed(std::vector<PriorTableSpec> &tables, const QString &name) {
  for (PriorTableSpec &t : tables)
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return t;
  ADD_FAILURE() << "no table " << name.toStdString();
  tables.push_back({name, {}, {}});
  return tables.back();
}

}  // namespace

void AddPriorRow(std::vector<PriorTableSpec> &tables, const QString &table, const QVariantMap &values) {
  PriorTableSpec &t = tableNamed(tables, table);
  QVariantList row;
  int used = 0;
  for (const PriorColumn &c : t.columns) {
    QVariant value;
    // Map keys differing only in case both match one column, and the later key wins.
    for (auto v = values.begin(); v != values.end(); ++v)
      if (v.key().compare(c.name, Qt::CaseInsensitive) == 0) {
        value = v.value();
        ++used;
      }
    row << value;
  }
  // Catches a misspelled column: three values with one unknown name give used = 2. The row is
  // added all the same.
  EXPECT_EQ(used, values.size()) << "a column that " << table.toStdString() << " lacks";
  t.rows.push_back(row);
}

// Cells already in the rows stay as they are; the writers convert them by the new type when the
// file is written.
void SetPriorColumnType(std::vector<PriorTableSpec> &tables, const QString &table, const QString &column,
                        const QString &type) {
  for (PriorColumn &c : tableNamed(tables, table).columns)
    if (c.name.compare(column, Qt::CaseInsensitive) == 0) c.type = type;
}
