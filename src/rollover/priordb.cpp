#include "rollover/priordb.h"

#include <QHash>
#include <QSet>
#include <memory>

#include "data/statements.h"
#include "data/keys.h"
#include "data/richconst_text.h"
#include "forms/table/menu.h"
#include "payees/payeerecord.h"
#include "platform/bulkjournal.h"
#include "platform/prioryear/source.h"
#include "platform/sqlcursor.h"
#include "platform/sqlfunctions.h"
#include "platform/sqlstatement.h"
#include "platform/sqltable.h"
#include "platform/transaction.h"
#include "rollover/exportfiles.h"
#include "rollover/payeepass.h"
#include "rollover/state.h"

namespace rollover {

namespace {

// The return tables last year's rows are read from, in the order of their
// codes: every return type whose entry says the roll-over reads it.
const QStringList &ReturnTables() {
  static const QStringList tables = [] {
    QStringList codes;
    for (const formtable::Entry &e : formtable::Every())
      if (!e.transmittal && e.rolledOver) codes << e.code;
    codes.sort();
    return codes;
  }();
  return tables;
}

const QStringList kCompanyColumns = {"CompanyID", "OFFICECODE", "Comp_ID",  "E_SSN",      "Name",      "Name2",
                                     "Address1",  "Address2",   "City",     "State",      "Zip",       "PROVINCE",
                                     "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "Telephone", "Fax", "CONTACTNAME",
                                     "EMAIL",     "Type",       "KIND",     "SelComp"};
const QStringList kPersonColumns = {"Comp_ID", "SSN",      "CHKSSN",     "NameList",    "LName",       "MName",
                                    "FName",   "Name2",    "Address1",   "Address2",    "City",        "State",
                                    "Zip",     "PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "Phone",
                                    "ControlID", "CompanyID", "PersID"};
const QStringList kStateIdColumns = {"Comp_ID", "CompName", "State", "StateID"};

// Columns kept as whole numbers, so keys compare as the program's do.
const QSet<QString> kNumberColumns = {"companyid", "persid", "compfedid", "id_client", "tempid"};

QString q(const QString &name) { return sql::quoteIdentifier(name); }

QStringList thisYearColumns(const QString &table) {
  QStringList names;
  for (const sql::ColumnDef &c : db().Connection().columns(table)) names << c.name;
  return names;
}

QStringList priorColumns(const PriorTable &t) {
  if (t.source == QLatin1String("Company")) return kCompanyColumns;
  if (t.source == QLatin1String("Person")) return kPersonColumns;
  if (t.source == QLatin1String("StateID")) return kStateIdColumns;
  if (t.source == QLatin1String("FormAlignment")) return thisYearColumns(QStringLiteral("FormAlignment"));
  if (t.source == QLatin1String("Recipient")) return thisYearColumns(QStringLiteral("Recipient"));
  const QString account = t.source == QLatin1String("W2") ? QStringLiteral("CONTR_NO") : QStringLiteral("ACCT_NO");
  return {QStringLiteral("COMPFEDID"), QStringLiteral("PERSID"), QStringLiteral("ID_CLIENT"), account};
}

void say(const Progress &progress, const QString &line) {
  if (progress) progress(line);
}

// ---- Staging (last year's payers, state numbers, alignments and pool into
// v2013...; its payees by row, below)

// A payee's texts are staged as the checks and this year's tables take
// them: the names, address and list line empty rather than null, the
// names and address lines without blanks at either end. Done as they are
// read, so no pass rewrites them.
const QStringList kStagedPayeeColumns = {"COMP_ID", "SSN",      "CHKSSN",     "NameList",    "LName",       "MName",
                                         "FName",   "NAME2",    "Address1",   "Address2",    "City",        "State",
                                         "Zip",     "PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "Phone",
                                         "ControlID"};
const QSet<QString> kPayeeEmptyWhereNull = {"lname",    "mname",      "fname",       "name2",       "address1",
                                            "address2", "city",       "state",       "zip",         "province",
                                            "postalcode", "countrycode", "countryname", "controlid", "namelist"};
const QSet<QString> kPayeeTrimmed = {"lname", "fname", "name2", "address1", "address2", "city"};

// The payees of this import are kept as the rowids of last year's rows
// (temp.RollPayees: Row, and the row's old payer and payee numbers), not
// copied: a payee refused, orphaned or joined leaves that list, and every
// later step reads the staged texts from last year's row through it. So
// a payee is written once, into PERSON, after the temporary table it was
// read into.
const QString kStagedPayees = QStringLiteral("temp.RollPayees");

// The staged payees as a table of their rows: Row, the staged columns
// (compared without regard to letter case, as this year's are), CompNum
// and OldPersID.
QString stagedPayees() {
  QStringList values{QStringLiteral("r.Row AS Row")};
  for (const QString &c : kStagedPayeeColumns) {
    QString v = QStringLiteral("p.") + q(c);
    if (kPayeeTrimmed.contains(c.toLower())) v = QStringLiteral("trim(") + v + QStringLiteral(", ' ')");
    if (kPayeeEmptyWhereNull.contains(c.toLower())) v = QStringLiteral("IFNULL(") + v + QStringLiteral(", '')");
    if (c.compare(QLatin1String("CHKSSN"), Qt::CaseInsensitive) != 0) v += QStringLiteral(" COLLATE NOCASE");
    values << v + QStringLiteral(" AS ") + q(c);
  }
  values << QStringLiteral("r.CompNum AS CompNum") << QStringLiteral("r.OldPersID AS OldPersID");
  return QStringLiteral("(SELECT ") + values.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + kStagedPayees +
         QStringLiteral(" r JOIN temp.W2013Person p ON p.rowid = r.Row)");
}

void stage(const ImportRequest &r, const Progress &progress) {
  const QString company = QStringLiteral(
      "OFFICECODE, COMP_ID, E_SSN, Name, Name2, Address1, Address2, City, State, Zip, PROVINCE, POSTALCODE, "
      "COUNTRYCODE, COUNTRYNAME, Telephone, FAX, CONTACTNAME, EMAIL, Type, KIND, Selcomp");
  say(progress, QStringLiteral("Collecting payers' data..."));
  if (r.singleCompany) {
    Run(QStringLiteral("Collecting payers' data"),
        QStringLiteral("INSERT INTO v2013Company (Comp_Num, CompanyID, ") + company +
            QStringLiteral(") SELECT CompanyID, 0, ") + company + QStringLiteral(" FROM W2013Company WHERE CompanyID = ?;"),
        {r.priorCompanyId.toLongLong()});
  } else {
    Run(QStringLiteral("Collecting payers' data"), QStringLiteral("INSERT INTO v2013Company (Comp_Num, ") + company +
                                                       QStringLiteral(") SELECT CompanyID, ") + company +
                                                       QStringLiteral(" FROM W2013Company;"));
  }
  say(progress, QStringLiteral("Collecting payees' data..."));
  const QString payees = QStringLiteral("Collecting payees' data");
  Run(payees, QStringLiteral("DROP TABLE IF EXISTS ") + kStagedPayees + QLatin1Char(';'));
  Run(payees, QStringLiteral("CREATE TEMP TABLE RollPayees (Row INTEGER PRIMARY KEY, CompNum INTEGER, OldPersID INTEGER);"));
  Run(payees,
      QStringLiteral("INSERT INTO ") + kStagedPayees +
          QStringLiteral(" (Row, CompNum, OldPersID) SELECT rowid, CompanyID, PersID FROM temp.W2013Person") +
          (r.singleCompany ? QStringLiteral(" WHERE CompanyID = ?") : QString()) + QStringLiteral(" ORDER BY rowid;"),
      r.singleCompany ? sql::Params{r.priorCompanyId.toLongLong()} : sql::Params{});
  say(progress, r.singleCompany ? QStringLiteral("Collecting payer' StateID data...")
                                : QStringLiteral("Collecting payers' StateID data..."));
  Run(QStringLiteral("Collecting payers' StateID data"),
      QStringLiteral("INSERT INTO v2013StateID (Comp_ID, CompName, State, StateID) SELECT Comp_ID, CompName, State, "
                     "StateID FROM W2013StateID") +
          (r.singleCompany ? QStringLiteral(" WHERE Comp_ID = ?;") : QStringLiteral(";")),
      r.singleCompany ? sql::Params{r.taxId} : sql::Params{});
  say(progress, QStringLiteral("Collecting Forms Alignment data..."));
  Run(QStringLiteral("Collecting Forms Alignment data"),
      QStringLiteral("INSERT INTO v2013FormAlign SELECT * FROM W2013FormAlign;"));
  say(progress, QStringLiteral("Collecting Recipient data..."));
  Run(QStringLiteral("Collecting Recipient data"), QStringLiteral("INSERT INTO v2013Recipient SELECT * FROM W2013Recipient;"));
}

// ---- Renumbering and account numbers

// Each of the columns is set to '' where it is null: one pass over the
// table, rewriting only the rows that hold a null in one of them.
void setEmptyWhereNull(const QString &step, const QString &table, const QStringList &columns,
                       const QString &where = {}) {
  QStringList sets, nulls;
  for (const QString &c : columns) {
    sets << q(c) + QStringLiteral(" = IFNULL(") + q(c) + QStringLiteral(", '')");
    nulls << q(c) + QStringLiteral(" IS NULL");
  }
  Run(step, QStringLiteral("UPDATE ") + q(table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE (") + nulls.join(QStringLiteral(" OR ")) + QLatin1Char(')') +
                (where.isEmpty() ? QString() : QStringLiteral(" AND ") + where) + QLatin1Char(';'));
}

// Blanks off both ends of each of the columns, in one pass that rewrites
// only the rows that have any.
void trim(const QString &step, const QString &table, const QStringList &columns) {
  QStringList sets, padded;
  for (const QString &c : columns) {
    sets << q(c) + QStringLiteral(" = trim(") + q(c) + QStringLiteral(", ' ')");
    padded << q(c) + QStringLiteral(" <> trim(") + q(c) + QStringLiteral(", ' ')");
  }
  Run(step, QStringLiteral("UPDATE ") + q(table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE ") + padded.join(QStringLiteral(" OR ")) + QLatin1Char(';'));
}

// ---- Checks: a staged row the screens would refuse stays behind, listed.

// This year's widths of the columns of a table, in their order (0: no limit).
std::vector<int> widthsOf(const QString &table, const QStringList &columns) {
  const QHash<QString, int> widths = TextWidths(table);
  std::vector<int> out;
  for (const QString &c : columns) out.push_back(widths.value(c.toUpper()));
  return out;
}

// The first fault of the values read from `columns` (row[1] on).
QString textFault(const QStringList &columns, const QVariantList &row, const std::vector<int> &widths) {
  for (int i = 0; i < columns.size(); ++i)
    if (QString fault = ValueFault(columns[i], row[i + 1].toString(), widths[size_t(i)]); !fault.isEmpty())
      return fault;
  return {};
}

const QStringList kCheckedCompanyColumns = {"OFFICECODE", "COMP_ID",  "E_SSN",       "Name",        "Name2",
                                            "Address1",   "Address2", "City",        "State",       "Zip",
                                            "PROVINCE",   "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "Telephone",
                                            "FAX",        "CONTACTNAME", "EMAIL"};
const QStringList kCheckedPersonColumns = {"SSN",   "LName",      "MName",       "FName",       "NAME2",
                                           "Address1", "Address2", "City",       "State",       "Zip",
                                           "PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "Phone", "ControlID"};

QString shown(const QVariant &v) { return richconst::RestoreQuotes(v.toString().trimmed()); }

// Deletes the rows of a staged table by rowid, once they have been read.
void deleteRows(const QString &step, const QString &table, const QVariantList &rowids) {
  for (const QVariant &rowid : rowids)
    Run(step, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE rowid = ?;"), {rowid});
}

// Refuses staged payers with a faulty value; returns last year's numbers
// of the payers refused.
QSet<PayerId> refusePayers(const QString &step, std::vector<Refusal> &refused) {
  QSet<qint64> gone;
  QVariantList rowids;
  const std::vector<int> widths = widthsOf(QStringLiteral("COMPANY"), kCheckedCompanyColumns);
  ForEach(step,
          QStringLiteral("SELECT rowid, ") + kCheckedCompanyColumns.join(QStringLiteral(", ")) +
              QStringLiteral(", Comp_Num FROM v2013COMPANY ORDER BY rowid;"),
          [&](const QVariantList &row) {
            // Its EIN (or SSN) by the rules the payer screen keeps, then its texts.
            const QString tin = row[2].toString().isEmpty() ? row[3].toString() : row[2].toString();
            QString fault = tin.trimmed().isEmpty() ? QStringLiteral("No TIN") : TinRefusal(tin.trimmed());
            if (fault.isEmpty()) fault = textFault(kCheckedCompanyColumns, row, widths);
            if (fault.isEmpty()) return;
            refused.push_back({tin, shown(row[4]), fault});
            gone.insert(row.last().toLongLong());
            rowids << row[0];
          });
  deleteRows(step, q(QStringLiteral("v2013COMPANY")), rowids);
  return gone;
}

// Refuses staged state numbers the payer screen would not take: a state
// the program does not know, a number with a control character or longer
// than this year's column.
void refuseStateIds(const QString &step, std::vector<Refusal> &refused) {
  const QHash<QString, int> widths = TextWidths(QStringLiteral("StateID"));
  QVariantList rowids;
  ForEach(step,
          QStringLiteral("SELECT rowid, Comp_ID, CompName, State, StateID, TRIM(IFNULL(State, '')) = '' OR EXISTS "
                         "(SELECT 1 FROM States s WHERE s.State = TRIM(v.State)) FROM v2013StateID v ORDER BY rowid;"),
          [&](const QVariantList &row) {
            QString fault = row[5].toBool() ? QString() : QStringLiteral("Unknown state in State");
            if (fault.isEmpty()) fault = ValueFault(QStringLiteral("StateID"), row[4].toString(), widths.value(QStringLiteral("STATEID")));
            if (fault.isEmpty()) return;
            refused.push_back({row[1].toString(), shown(row[2]), fault});
            rowids << row[0];
          });
  deleteRows(step, q(QStringLiteral("v2013StateID")), rowids);
}

// Refuses staged alignments whose offsets are no numbers (this year's
// alignment of the form stays).
void refuseAlignments(const QString &step, std::vector<Refusal> &refused) {
  static const QStringList kOffsets = {QStringLiteral("UpDown"), QStringLiteral("LeftRight"), QStringLiteral("SecondForm")};
  QVariantList rowids;
  ForEach(step, QStringLiteral("SELECT rowid, FormName, UpDown, LeftRight, SecondForm FROM v2013FormAlign ORDER BY rowid;"),
          [&](const QVariantList &row) {
            QString fault;
            for (int i = 0; i < kOffsets.size() && fault.isEmpty(); ++i) {
              const QString value = row[i + 2].toString().trimmed();
              bool number = value.isEmpty();
              if (!number) value.toDouble(&number);
              if (!number) fault = kOffsets[i] + QStringLiteral(" is no number");
            }
            if (fault.isEmpty()) return;
            refused.push_back({QString(), shown(row[1]), fault});
            rowids << row[0];
          });
  deleteRows(step, q(QStringLiteral("v2013FormAlign")), rowids);
}

QString personName(const QVariant &last, const QVariant &first) {
  const QString l = shown(last), f = shown(first);
  return f.isEmpty() ? l : l + QStringLiteral(", ") + f;
}

QString tinFault(const QString &tin) { return tin.isEmpty() ? QStringLiteral("No TIN") : TinRefusal(tin); }

// A staged payee may hold a fault when its TIN is refused or one of the
// columns holds more than printable ASCII (which may be a control
// character) or is longer than its width; only those rows are read and
// checked value by value, so a hundred thousand plain rows cost one scan
// and one call a row of roll_plain_payee(SSN, columns...), which looks at
// the values' bytes.
bool plainPayeeValue(int at, QByteArrayView bytes, const std::vector<int> &widths) {
  if (at == 0) return tinFault(QString::fromUtf8(bytes).trimmed()).isEmpty();
  for (const char c : bytes)
    if (c < ' ' || c > '~') return false;
  const int width = widths[size_t(at - 1)];
  return width <= 0 || bytes.size() <= width;
}

// Refuses staged payees with a TIN the screens refuse or a faulty value.
void refusePayees(const QString &step, std::vector<Refusal> &refused) {
  const std::vector<int> widths = widthsOf(QStringLiteral("PERSON"), kCheckedPersonColumns);
  sql::defineEveryFunction(db().Connection(), QStringLiteral("roll_plain_payee"),
                           [widths](int at, QByteArrayView bytes) { return plainPayeeValue(at, bytes, widths); });
  // The filter reads last year's values as they were read, before they are
  // trimmed and emptied of nulls: a value plain as read is plain staged.
  QStringList read;
  for (const QString &c : kCheckedPersonColumns) read << QStringLiteral("p.") + q(c);
  QVariantList rowids;
  ForEach(step,
          QStringLiteral("SELECT Row, ") + kCheckedPersonColumns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
              stagedPayees() + QStringLiteral(" WHERE Row IN (SELECT r.Row FROM ") + kStagedPayees +
              QStringLiteral(" r JOIN temp.W2013Person p ON p.rowid = r.Row WHERE NOT roll_plain_payee(p.SSN, ") +
              read.join(QStringLiteral(", ")) + QStringLiteral(")) ORDER BY Row;"),
          [&](const QVariantList &row) {
            QString fault = tinFault(row[1].toString().trimmed());
            if (fault.isEmpty()) fault = textFault(kCheckedPersonColumns, row, widths);
            if (fault.isEmpty()) return;
            refused.push_back({row[1].toString(), personName(row[2], row[4]), fault});
            rowids << row[0];
          });
  deleteRows(step, kStagedPayees, rowids);
}

// Payees whose payer is not staged (missing from last year's file, or
// refused above) stay behind, listed.
void refuseOrphans(const QString &step, const QSet<qint64> &refusedPayers, std::vector<Refusal> &refused) {
  QVariantList rowids;
  ForEach(step,
          QStringLiteral("SELECT Row, SSN, LName, FName, CompNum FROM ") + stagedPayees() +
              QStringLiteral(" v WHERE NOT EXISTS (SELECT 1 FROM temp.RollPayerNumbers n WHERE n.Comp_Num = v.CompNum) "
                             "ORDER BY Row;"),
          [&](const QVariantList &row) {
            const bool payerRefused = !row[4].isNull() && refusedPayers.contains(row[4].toLongLong());
            refused.push_back({row[1].toString(), personName(row[2], row[3]),
                               payerRefused ? QStringLiteral("Its payer was not rolled over")
                                            : QStringLiteral("Its payer is not in last year's file")});
            rowids << row[0];
          });
  deleteRows(step, kStagedPayees, rowids);
}

// Last year's payees whose TIN the payer they join already has: this
// year's recipient is kept, or takes last year's names and address (and
// passes them to its returns, as the payee screen's save does); either way
// last year's row is not added a second time.
void joinRecipients(const QString &step, const ImportRequest &r, PriorImport &out) {
  const Rows rows = Select(step,
                           QStringLiteral("SELECT Row, SSN, LName, MName, FName, NAME2, Address1, Address2, City, State, "
                                          "Zip, PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME, Phone FROM ") +
                               stagedPayees() +
                               QStringLiteral(" WHERE SSN IN (SELECT SSN FROM PERSON WHERE CompanyID = ?) ORDER BY Row;"),
                           {r.intoPayer});
  QVariantList rowids;
  for (const QVariantList &row : rows) {
    rowids << row[0];
    if (r.sameRecipient == SameRecipient::Keep) {
      ++out.kept;
      continue;
    }
    const payees::PayeeLoad here = payees::LoadPayeeByTin(r.intoPayer, row[1].toString());
    if (here.status != result::Status::Ok)
      throw StepError(step, QStringLiteral("The recipient ") + row[1].toString() + QStringLiteral(" could not be read."));
    payees::PayeeRecord rec = here.record;
    QString *fields[] = {&rec.LName,       &rec.MName,      &rec.FName,      &rec.Name2,       &rec.Address1,
                         &rec.Address2,    &rec.City,       &rec.State,      &rec.Zip,         &rec.Province,
                         &rec.PostalCode,  &rec.CountryCode, &rec.CountryName, &rec.Phone};
    for (int i = 0; i < 14; ++i) *fields[i] = richconst::RestoreQuotes(row[i + 2].toString());
    if (!payees::UpdatePayee(rec, here.record.SSN).ok())
      throw StepError(step, QStringLiteral("The recipient ") + row[1].toString() + QStringLiteral(" could not be saved."));
    ++out.replaced;
  }
  deleteRows(step, kStagedPayees, rowids);
}

PayeeNumbers process(const ImportRequest &r, const Progress &progress, PriorImport &out) {
  const QString p1 = QStringLiteral("Process payers' data");
  say(progress, QStringLiteral("Process payers' data..."));
  setEmptyWhereNull(p1, QStringLiteral("v2013COMPANY"),
                    {"OFFICECODE", "COMP_ID", "E_SSN", "Name", "Name2", "Address1", "Address2", "City", "PROVINCE",
                     "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "CONTACTNAME", "TELEPHONE", "FAX", "EMAIL", "TYPE",
                     "KIND"});
  trim(p1, QStringLiteral("v2013COMPANY"), {"Name", "Name2", "Address1", "Address2", "City", "CONTACTNAME"});
  const QSet<PayerId> refusedPayers = refusePayers(p1, out.refused);
  refuseStateIds(p1, out.refused);
  refuseAlignments(p1, out.refused);

  // Payer numbers: all companies count on from the staged payers (1, 2,
  // 3 ... in table order), a single company from this year's payers.
  // Each number is the next after the highest so far: after this year's
  // highest for a single company (which numbering the staged row does not
  // change), after the one just given for all companies.
  // A payer joining this year's payer of its TIN takes that payer's number.
  if (r.intoPayer > 0) {
    Run(p1, QStringLiteral("UPDATE v2013COMPANY SET CompanyID = ?;"), {r.intoPayer});
  } else {
    const QString maxFrom = r.singleCompany ? QStringLiteral("SELECT MAX(CompanyID) FROM COMPANY;")
                                            : QStringLiteral("SELECT MAX(CompanyID) FROM v2013COMPANY;");
    QVariant highest = Scalar(p1, maxFrom);
    for (const QVariantList &row : Select(p1, QStringLiteral("SELECT rowid FROM v2013COMPANY ORDER BY rowid;"))) {
      const QString next = NextAfter(highest);
      Run(p1, QStringLiteral("UPDATE v2013COMPANY SET CompanyID = ? WHERE rowid = ?;"), {next.toLongLong(), row[0]});
      if (!r.singleCompany) highest = next.toLongLong();
    }
  }

  const QString p3 = QStringLiteral("Process payees' data");
  say(progress, QStringLiteral("Process payees' data..."));
  refusePayees(p3, out.refused);
  // The payers' old and new numbers (the first payer of an old number, as
  // the staged table lists them): a payee without one is an orphan, and the
  // numbering below gives each payee its payer's new number from them.
  Run(p3, QStringLiteral("DROP TABLE IF EXISTS temp.RollPayerNumbers;"));
  Run(p3, QStringLiteral("CREATE TEMP TABLE RollPayerNumbers (Comp_Num INTEGER, CompanyID INTEGER);"));
  Run(p3, QStringLiteral("INSERT INTO temp.RollPayerNumbers (Comp_Num, CompanyID) SELECT Comp_Num, CompanyID FROM "
                         "v2013COMPANY ORDER BY rowid;"));
  Run(p3, QStringLiteral("CREATE INDEX temp.RollPayerNumbers_Num ON RollPayerNumbers (Comp_Num);"));
  refuseOrphans(p3, refusedPayers, out.refused);
  if (r.intoPayer > 0) joinRecipients(p3, r, out);

  const QString p5 = QStringLiteral("Create payees' index");
  say(progress, QStringLiteral("Create payees' index.... Please wait."));
  // A payer's payees are numbered 1, 2, 3 ... in the order they are staged;
  // those joining a payer of this year count on from its highest.
  PayeeNumbers numbers = NumberStagedPayees(p5, kStagedPayees, QStringLiteral("temp.RollPayerNumbers"), r.intoPayer > 0);
  Run(p5, QStringLiteral("DROP TABLE temp.RollPayerNumbers;"));

  const QString p6 = QStringLiteral("Collecting Account Number");
  say(progress, QStringLiteral("Collecting Account Number..."));
  // Each account number takes the new numbers of the first staged payee
  // of its old ones (none when that payee is not staged), straight into
  // this year's account numbers.
  AppendAccountNumbers(p6, numbers, ReturnTables());
  return numbers;
}

// ---- Roll-forward into this year's tables

struct LabelRow {
  QStringList stored;
  QString label;
};

QString labelFor(const std::vector<LabelRow> &table, const QString &stored) {
  for (const LabelRow &r : table)
    if (r.stored.contains(stored)) return r.label;
  return stored;
}

const std::vector<LabelRow> &upDownTable() {
  static const std::vector<LabelRow> t = {
      {{"0.00"}, "0.00 Line"},
      {{"-0.25"}, "0.25 Line Up"},
      {{"-0.50"}, "0.50 Line Up"},
      {{"-0.75"}, "0.75 Line Up"},
      {{"-1.00"}, "1.00 Line Up"},
      {{"-1.25"}, "1.25 Lines Up"},
      {{"-1.50", "-1.75", "-2.00", "-2.25", "-2.50", "-2.75", "-3.00"}, "1.50 Lines Up"},
      {{"0.25"}, "0.25 Line Down"},
      {{"0.50"}, "0.50 Line Down"},
      {{"0.75"}, "0.75 Line Down"},
      {{"1.00"}, "1.00 Line Down"},
      {{"1.25"}, "1.25 Lines Down"},
      {{"1.50", "1.75", "2.00", "2.25", "2.50", "2.75", "3.00"}, "1.50 Lines Down"},
  };
  return t;
}

const std::vector<LabelRow> &secondFormTable() {
  static const std::vector<LabelRow> t = {
      {{"0.00"}, "0.00 Line"},
      {{"-0.25"}, "0.25 Line Up"},
      {{"-0.50"}, "0.50 Line Up"},
      {{"-0.75"}, "0.75 Line Up"},
      {{"-1.00", "-1.25", "-1.50", "-1.75", "-2.00", "-2.25", "-2.50", "-2.75", "-3.00"}, "1.00 Line Up"},
      {{"0.25"}, "0.25 Line Down"},
      {{"0.50"}, "0.50 Line Down"},
      {{"0.75"}, "0.75 Line Down"},
      {{"1.00", "1.25", "1.50", "1.75", "2.00", "2.25", "2.50", "2.75", "3.00"}, "1.00 Line Down"},
  };
  return t;
}

const std::vector<LabelRow> &leftRightTable() {
  static const std::vector<LabelRow> t = {
      {{"0.00"}, "0.00 Column"},
      {{"-0.25", "-0.50"}, "0.50 Column Left"},
      {{"-0.75", "-1.00"}, "1.00 Column Left"},
      {{"-1.25", "-1.50"}, "1.50 Columns Left"},
      {{"-1.75", "-2.00", "-2.25", "-2.50", "-2.75", "-3.00", "-3.25", "-3.50", "-3.75", "-4.00"}, "2.00 Columns Left"},
      {{"0.25", "0.50"}, "0.50 Column Right"},
      {{"0.75", "1.00"}, "1.00 Column Right"},
      {{"1.25", "1.50"}, "1.50 Columns Right"},
      {{"1.75", "2.00", "2.25", "2.50", "2.75", "3.00", "3.25", "3.50", "3.75", "4.00"}, "2.00 Columns Right"},
  };
  return t;
}

void convertLabels(const QString &step, const QString &column, const std::vector<LabelRow> &table) {
  for (const LabelRow &r : table)
    for (const QString &stored : r.stored)
      Run(step, QStringLiteral("UPDATE FormAlignment SET ") + q(column) + QStringLiteral(" = ? WHERE ") + q(column) +
                    QStringLiteral(" = ?;"),
          {r.label, stored});
}

void rollForward(const ImportRequest &r, bool recipientsExist, const PayeeNumbers &numbers, const Progress &progress) {
  const QString r1 = QStringLiteral("Roll forward payers' data");
  say(progress, QStringLiteral("Roll forward payers' data..."));
  if (r.intoPayer <= 0)
    Run(r1, QStringLiteral("INSERT INTO COMPANY (CompanyID, OFFICECODE, COMP_ID, E_SSN, NAME, NAME2, ADDRESS1, ADDRESS2, "
                         "CITY, STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME, TELEPHONE, FAX, CONTACTNAME, "
                         "TYPE, KIND, SELCOMP, Email) SELECT CompanyID, OFFICECODE, COMP_ID, E_SSN, NAME, NAME2, "
                         "ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME, "
                         "TELEPHONE, FAX, CONTACTNAME, TYPE, KIND, IFNULL(SELCOMP, 0), EMAIL FROM v2013COMPANY;"));

  const QString r2 = QStringLiteral("Roll forward payees' data");
  say(progress, QStringLiteral("Roll forward payees' data..."));
  setEmptyWhereNull(r2, QStringLiteral("COMPANY"),
                    {"OFFICECODE", "PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "TYPE", "KIND"});
  Run(r2, QStringLiteral("UPDATE COMPANY SET OFFICECODE = '0001' WHERE OFFICECODE = '';"));
  // The payees already there under the payers this import writes have
  // their suffix, account-number line and foreign address cleaned; the
  // payees appended below never hold a null in those columns, so the pass
  // runs before them and reads only this year's rows.
  setEmptyWhereNull(r2, QStringLiteral("PERSON"),
                    {"PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "SUFFIX", "ControlID"},
                    QStringLiteral("CompanyID IN (SELECT CompanyID FROM v2013COMPANY)"));
  // Only payees whose payer was staged (and so numbered) are appended,
  // completed as they are copied.
  AppendPayees(r2,
               QStringLiteral("SELECT Row, ") + kStagedPayeeColumns.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM ") + stagedPayees() + QStringLiteral(" ORDER BY Row;"),
               numbers);

  const QString r4 = QStringLiteral("Roll forward StateID and Alignment data");
  say(progress, QStringLiteral("Roll forward StateID and Alignment data..."));
  // Each state number goes to the new payer of its TIN: the screens and
  // prints look state numbers up by payer key.
  // A payer of this year keeps the state numbers it has.
  Run(r4, QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) SELECT s.Comp_ID, "
                         "s.CompName, s.State, s.StateID, c.CompanyID FROM v2013StateID s JOIN v2013COMPANY c ON "
                         "IFNULL(s.Comp_ID, '') <> '' AND (s.Comp_ID = c.COMP_ID OR s.Comp_ID = c.E_SSN)") +
                (r.intoPayer > 0 ? QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM StateID t WHERE t.CompanyID = "
                                                  "c.CompanyID AND t.State = s.State)")
                                 : QString()) +
                QStringLiteral(" ORDER BY s.rowid, c.CompanyID;"));
  Run(r4, QStringLiteral("UPDATE FormAlignment SET UpDown = (SELECT a.UpDown FROM v2013FormAlign a WHERE a.FormName = "
                         "FormAlignment.FormName), LeftRight = (SELECT a.LeftRight FROM v2013FormAlign a WHERE a.FormName "
                         "= FormAlignment.FormName), SecondForm = (SELECT a.SecondForm FROM v2013FormAlign a WHERE "
                         "a.FormName = FormAlignment.FormName) WHERE FormName IN (SELECT FormName FROM v2013FormAlign);"));
  convertLabels(r4, QStringLiteral("UpDown"), upDownTable());
  convertLabels(r4, QStringLiteral("SecondForm"), secondFormTable());
  convertLabels(r4, QStringLiteral("LeftRight"), leftRightTable());

  if (!recipientsExist) {
    Run(r4, QStringLiteral("INSERT INTO Recipient SELECT * FROM v2013Recipient;"));
    setEmptyWhereNull(r4, QStringLiteral("Recipient"),
                      {"FirstName", "Initial", "LastName", "Suffix", "NameLine2", "AddressType", "Address1", "Address2",
                       "City", "State", "Zip", "EMail", "ControlID"});
  }
}

const QStringList kStaging = {"v2013Company",  "v2013Person",     "v2013StateID", "v2013FormAlign",
                              "v2013ControlID", "v2013Recipient"};

void clearStagingTables() {
  Empty(QStringLiteral("Clear staging tables"),
        kStaging + QStringList{"RecipientTemp", "TempPayer", "TempPayee", "TempPayerErr", "TempPayeeErr", "PayeeCntErr",
                               "ErrorCount"});
}

void clearCompanyAndEmployees() {
  QStringList tables = kStaging;
  tables << "Person" << "Company" << "Recipient" << "RecipientTemp" << "W2" << "W2C" << "W3" << "W3C" << "W2G";
  for (const QString &form : ReturnTables())
    if (form != QLatin1String("W2")) tables << form;
  // Last year's account numbers would otherwise attach to reused payer numbers.
  tables << "1096" << "StateID" << "ControlID" << "TxtPayer" << "TxtPayee" << "TxtStateID" << "TempPayer" << "TempPayee"
         << "TempPayerErr" << "TempPayeeErr" << "PayeeCntErr" << "ErrorCount";
  Empty(QStringLiteral("Clear payers and payees"), tables);
}

}  // namespace

const std::vector<PriorTable> &PriorTables() {
  static const std::vector<PriorTable> tables = [] {
    std::vector<PriorTable> t = {{"Company", "W2013Company"},
                                 {"Person", "W2013Person"},
                                 {"StateID", "W2013StateID"},
                                 {"FormAlignment", "W2013FormAlign"},
                                 {"Recipient", "W2013Recipient"}};
    for (const QString &form : ReturnTables()) t.push_back({form, QStringLiteral("W2013") + form});
    return t;
  }();
  return tables;
}

QStringList PriorColumns(const PriorTable &table) { return priorColumns(table); }

void LinkPreviousData(const prioryear::Source &source) {
  DeleteW2013Data();
  sql::Database &c = db().Connection();
  std::vector<std::unique_ptr<sql::Statement>> inserts;
  std::vector<prioryear::Source::TableRead> reads;
  for (const PriorTable &t : PriorTables()) {
    const QString table = source.findTable(t.source);
    if (table.isEmpty()) continue;
    const QStringList columns = PriorColumns(t);
    QStringList defs, marks;
    for (const QString &col : columns) {
      defs << q(col) + (kNumberColumns.contains(col.toLower()) ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
      marks << QStringLiteral("?");
    }
    c.exec(QStringLiteral("CREATE TEMP TABLE ") + q(t.name) + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) +
           QStringLiteral(");"));
    inserts.push_back(std::make_unique<sql::Statement>(
        c, QStringLiteral("INSERT INTO temp.") + q(t.name) + QStringLiteral(" VALUES (") +
               marks.join(QStringLiteral(", ")) + QStringLiteral(");")));
    // Each row goes in as it is read, its values bound as the reader's
    // bytes, so that last year's file is never held whole.
    sql::Statement &add = *inserts.back();
    reads.push_back({table, columns, [&add](const prioryear::Source::Utf8Row &row) {
                       for (int i = 0; i < int(row.size()); ++i) {
                         if (row[i].null) add.bindNull(i);
                         else add.bindUtf8(i, row[i].data, int(row[i].size));
                       }
                       add.run();
                     }});
  }
  // Every table in one reading of the file and one transaction; a file
  // that cannot be read leaves none of its rows.
  sql::Transaction batch(c);
  source.eachUtf8(reads);
  batch.commit();
}

void DeleteW2013Data() {
  sql::Database &c = db().Connection();
  for (const PriorTable &t : PriorTables()) c.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + q(t.name) + QLatin1Char(';'));
}

std::vector<PayerHere> PayersWithTin(const QString &tin) {
  const QString column = tin.size() == 11 ? QStringLiteral("E_SSN") : QStringLiteral("COMP_ID");
  std::vector<PayerHere> out;
  for (const QVariantList &row :
       Select(QStringLiteral("Collecting payers"),
              QStringLiteral("SELECT CompanyID, Name, OFFICECODE FROM COMPANY WHERE ") + column +
                  QStringLiteral(" = ? ORDER BY CompanyID;"),
              {tin}))
    out.push_back({row[0].toLongLong(), shown(row[1]), row[2].toString()});
  return out;
}

int RecipientsAlreadyThere(const QString &priorCompanyId, PayerId payer) {
  return Scalar(QStringLiteral("Collecting payees"),
                QStringLiteral("SELECT count(*) FROM W2013Person WHERE CompanyID = ? AND SSN IN (SELECT SSN FROM "
                               "PERSON WHERE CompanyID = ?);"),
                {priorCompanyId.toLongLong(), payer})
      .toInt();
}

PriorPayers CollectPayers() {
  const QString step = QStringLiteral("Collecting payers");
  // A COMPANY row under the same TIN (in the column named) and office code.
  const auto here = [](const QString &column) {
    return QStringLiteral("EXISTS (SELECT 1 FROM COMPANY c WHERE c.") + column +
           QStringLiteral(" = p.tin AND (c.OFFICECODE = p.office OR (c.OFFICECODE = '0001' AND "
                          "IFNULL(p.office, '') = '')))");
  };
  const auto byTin = [](const QString &column) {
    return QStringLiteral("SELECT ") + column + QStringLiteral(" AS tin, Name, NAME2, OFFICECODE AS office, CompanyID "
                                                               "FROM W2013COMPANY WHERE ") +
           column + QStringLiteral(" IS NOT NULL AND ") + column + QStringLiteral(" <> ''");
  };
  PriorPayers out;
  std::vector<Refusal> bySsn;
  const QString reason = QStringLiteral("A payer with this TIN and office code is already in this year's data");
  for (const QVariantList &row :
       Select(step, QStringLiteral("SELECT tin, Name, NAME2, office, CompanyID, ") + here(QStringLiteral("COMP_ID")) +
                        QStringLiteral(", ") + here(QStringLiteral("E_SSN")) + QStringLiteral(" FROM (") +
                        byTin(QStringLiteral("Comp_ID")) + QStringLiteral(" UNION ALL ") +
                        byTin(QStringLiteral("E_SSN")) + QStringLiteral(") p ORDER BY Name COLLATE NOCASE;"))) {
    const QString tin = row[0].toString();
    if (row[5].toBool())
      out.present.push_back({tin, shown(row[1]), reason});
    else if (row[6].toBool())
      bySsn.push_back({tin, shown(row[1]), reason});
    else
      out.listed.push_back({tin, row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString()});
  }
  out.present.insert(out.present.end(), bySsn.begin(), bySsn.end());
  return out;
}

std::optional<StepError> ImportPriorYear(const ImportRequest &r, const Progress &progress, PriorImport *outcome) {
  PriorImport out;
  // The staged and rolled-over rows are pages new to the file: written
  // once through a rollback journal rather than twice through the log.
  const sql::BulkJournalScope journal(db().Connection());
  auto failure = Atomically([&] {
    const bool recipientsExist =
        r.singleCompany && Scalar(QStringLiteral("Recipients"), QStringLiteral("SELECT count(*) FROM Recipient;")).toInt() > 0;
    if (!r.singleCompany) clearCompanyAndEmployees();
    clearStagingTables();
    stage(r, progress);
    const PayeeNumbers numbers = process(r, progress, out);
    out.payers = r.intoPayer > 0 ? 0
                                 : Scalar(QStringLiteral("Count"), QStringLiteral("SELECT count(*) FROM v2013COMPANY;"))
                                       .toInt();
    out.payees = int(numbers.rows.size());
    rollForward(r, recipientsExist, numbers, progress);
    // The file may have been chosen after the search found nothing: the
    // row then speaks of this program's file.
    Run(QStringLiteral("Update Status"), QStringLiteral("DELETE FROM PriorVersionLocation WHERE SoftwareName <> ?;"),
        {kThisProgram2013});
    Run(QStringLiteral("Update Status"),
        QStringLiteral("UPDATE PriorVersionLocation SET DirectoryName = ?, Status = 'Imported' WHERE SoftwareName = ?;"),
        {r.path, kThisProgram2013});
    Run(QStringLiteral("Update Status"),
        QStringLiteral("INSERT INTO PriorVersionLocation (SoftwareName, DirectoryName, Status) SELECT ?, ?, 'Imported' "
                       "WHERE NOT EXISTS (SELECT 1 FROM PriorVersionLocation);"),
        {kThisProgram2013, r.path});
    Run(QStringLiteral("Clear staging tables"), QStringLiteral("DROP TABLE ") + kStagedPayees + QLatin1Char(';'));
    clearStagingTables();
    say(progress, QString());
  });
  if (outcome) *outcome = failure ? PriorImport{} : std::move(out);
  return failure;
}

QString UpDownLabel(const QString &stored) { return labelFor(upDownTable(), stored); }
QString SecondFormLabel(const QString &stored) { return labelFor(secondFormTable(), stored); }
QString LeftRightLabel(const QString &stored) { return labelFor(leftRightTable(), stored); }

}  // namespace rollover
