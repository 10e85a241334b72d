#include "rollover/exportfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

#include "data/nextnumbers.h"
#include "data/statements.h"
#include "data/richconst_format.h"
#include "data/richconst_text.h"
#include "forms/table/table.h"
#include "payers/payerdeletion.h"
#include "platform/prompt.h"
#include "platform/sheet/textapart.h"
#include "platform/sqlcursor.h"
#include "platform/sqlfunctions.h"
#include "platform/sqltable.h"
#include "data/streetlines.h"
#include "work/factguard.h"

namespace rollover {

namespace {

QString q(const QString &name) { return sql::quoteIdentifier(name); }

// A rule of this import, callable by its statements on the connection.
void define(const char *name, int argumentCount, sql::TextFunction function) {
  sql::defineFunction(db().Connection(), QString::fromLatin1(name), argumentCount, std::move(function));
}

QStringList exportTables() {
  QStringList t;
  for (const ExportFile &f : ExportFiles()) t << f.table;
  return t;
}

// ---- Foreign addresses (payers and payees alike)

bool isNumeric(const QString &text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

QSet<QString> codesOf(const QString &statement) {
  QSet<QString> codes;
  for (const QVariantList &row : Select(QStringLiteral("Read state codes"), statement))
    codes.insert(row[0].toString().trimmed().toUpper());
  return codes;
}

// The export names Canada at the end of the city: "TORONTO, ON CANADA",
// "Toronto, Canada", "OTTAWA, CA". A city that merely holds the letters
// ("New Castle") does not.
bool cityNamesCanada(const QString &city) {
  const QString last = city.trimmed().section(QRegularExpression(QStringLiteral("[\\s,]+")), -1).toUpper();
  return last == QLatin1String("CANADA") || last == QLatin1String("CA");
}

QString withoutCanada(QString city) {
  // Only a closing mark goes, in its exact case, so "NEW CASTLE" stays whole.
  for (const char *mark : {", CANADA", " CANADA", "CANADA", ", CA", " CA"})
    if (city.endsWith(QLatin1String(mark), Qt::CaseSensitive)) return city.chopped(int(qstrlen(mark)));
  return city;
}

struct AddressRules {
  QSet<QString> usStates = codesOf(QStringLiteral("SELECT State FROM States;"));
  QSet<QString> provinces = codesOf(QStringLiteral("SELECT ProvinceName FROM Province;"));
};

RolledOverAddress applyRules(const AddressRules &rules, const QString &city, const QString &state, const QString &zip) {
  RolledOverAddress a{city, state, zip, {}, {}, {}, {}};
  const QString bare = QString(zip).remove(QLatin1Char('-'));
  if (isNumeric(bare)) return a;
  const QString code = state.trimmed().toUpper();
  if (rules.usStates.contains(code)) {
    // A US state or territory keeps the address in the US; what is wrong
    // with its ZIP code is the user's to mend.
    a.note = zip.trimmed().isEmpty() ? QStringLiteral("ZIP code missing") : QStringLiteral("ZIP code not valid");
    return a;
  }
  const bool province = rules.provinces.contains(code);
  if (province || (code.isEmpty() && cityNamesCanada(city))) {
    a.countryCode = QStringLiteral("CA");
    a.postalCode = bare;
    a.state.clear();
    a.zip.clear();
    // "TORONTO, ON": the city before the comma, the province after it.
    const QString rest = withoutCanada(city);
    const QStringList parts = rest.split(QLatin1Char(','));
    a.city = parts.size() > 1 ? parts[0].trimmed() : rest.trimmed();
    a.province = parts.size() > 1 ? parts[1].trimmed() : QString();
    if (province) a.province = code;
    return a;
  }
  if (!code.isEmpty()) {
    // Any other code names the country.
    a.countryCode = state;
    a.postalCode = bare;
    a.state.clear();
    a.zip.clear();
  }
  return a;
}

// Applies the rules to every row whose ZIP code is no number; returns the
// rows kept as US addresses whose ZIP code wants the user's eye.
std::vector<AddressNote> applyForeignAddressRules(const QString &table, const QString &step, const QString &nameStep) {
  define("RvxNumericZip", 1, [](const QStringList &a) -> std::optional<QString> {
    return isNumeric(QString(a[0]).remove(QLatin1Char('-'))) ? QStringLiteral("1") : QStringLiteral("0");
  });
  const AddressRules rules;
  std::vector<AddressNote> notes;
  const Rows rows = Select(step, QStringLiteral("SELECT rowid, CITY, STATE, ZIP, PROVINCE FROM ") + q(table) +
                                     QStringLiteral(" WHERE RvxNumericZip(ZIP) = '0';"));
  for (const QVariantList &row : rows) {
    const RolledOverAddress a = applyRules(rules, row[1].toString(), row[2].toString(), row[3].toString());
    if (!a.note.isEmpty()) notes.push_back({table, row[0].toLongLong(), a.note});
    if (a.countryCode.isEmpty()) continue;
    Run(step,
        QStringLiteral("UPDATE ") + q(table) +
            QStringLiteral(" SET CITY = ?, PROVINCE = ?, COUNTRYCODE = ?, POSTALCODE = ?, STATE = '', ZIP = '' WHERE "
                           "rowid = ?;"),
        {a.city, a.countryCode == QLatin1String("CA") ? a.province : row[4].toString(), a.countryCode, a.postalCode,
         row[0]});
  }
  Run(nameStep, QStringLiteral("UPDATE ") + q(table) +
                    QStringLiteral(" SET COUNTRYNAME = (SELECT s.CountryName FROM SSA_Country s WHERE s.CountryCode = ") +
                    q(table) + QStringLiteral(".COUNTRYCODE) WHERE COUNTRYCODE IN (SELECT CountryCode FROM SSA_Country);"));
  return notes;
}

// One pass over the table: each missing value of the columns becomes an
// empty text, every other value stays.
void setEmptyWhereNull(const QString &table, const QStringList &columns, const QString &step) {
  QStringList sets, missing;
  for (const QString &c : columns) {
    sets << q(c) + QStringLiteral(" = IFNULL(") + q(c) + QStringLiteral(", '')");
    missing << q(c) + QStringLiteral(" IS NULL");
  }
  Run(step, QStringLiteral("UPDATE ") + q(table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE ") + missing.join(QStringLiteral(" OR ")) + QLatin1Char(';'));
}

// Every table of returns and transmittals, then every other table holding
// the payers' rows, the work tables their rows reach, and the payers.
QStringList AllDataTables() {
  QStringList tables;
  for (const formtable::Entry &e : formtable::All()) tables << e.code;
  tables << payers::PayerHeldTables() << QStringLiteral("PayeeCntErr") << QStringLiteral("COMPANY");
  tables.removeDuplicates();
  return tables;
}

}  // namespace

const std::vector<ExportFile> &ExportFiles() {
  // Each type's entry names the file the exporter writes for it; the files
  // are worked in the order of the types' codes.
  static const std::vector<ExportFile> files = [] {
    std::vector<ExportFile> out;
    for (const formtable::Entry &e : formtable::All())
      if (!e.exportFile.fileName.isEmpty()) out.push_back({e.exportFile.fileName, e.exportFile.table, e.code});
    std::sort(out.begin(), out.end(), [](const ExportFile &a, const ExportFile &b) { return a.taxForm < b.taxForm; });
    return out;
  }();
  return files;
}

QStringList ExportColumns(const ExportFile &file) {
  // The fields every file shares, in the files' order; the W-2 file has
  // two recipient street lines, the others three. Fields after the
  // account number are kept unnamed, up to the 27 a line may hold.
  QStringList columns{"FEDERALID", "P_NAME",    "P_NAME2", "P_ADDRLN1", "P_ADDRLN2",  "P_CITY",     "P_STATE",
                      "P_ZIP",     "P_ZIP4",    "P_PHONE", "R_SSN",     "R_LNAME",    "R_FNAME",    "R_MNAME",
                      "R_ADDRESS1", "R_ADDRESS2", "R_ADDRESS3", "R_CITY", "R_STATE",    "R_ZIP",      "R_ZIP4",
                      "ACCT_NO"};
  if (file.table == QLatin1String("RVXW2S")) columns.removeOne(QStringLiteral("R_ADDRESS3"));
  while (columns.size() < kExportFields) columns << QStringLiteral("FIELD") + QString::number(columns.size() + 1);
  return columns;
}

QStringList ExportTablesSql() {
  QStringList out;
  for (const ExportFile &f : ExportFiles()) {
    sql::TableDef table{f.table, {}, {}};
    for (const QString &c : ExportColumns(f))
      table.columns << sql::ColumnDef{c, sql::ColumnType::Text, 255, QString(), false, true};
    out << sql::createTableSql(table);
  }
  return out;
}

QString ExportTableFor(const QString &fileName) {
  for (const ExportFile &f : ExportFiles())
    if (f.fileName == fileName) return f.table;
  return {};
}

int RecordFields(const ExportFile &file) {
  const QStringList columns = ExportColumns(file);
  return int(columns.indexOf(QStringLiteral("ACCT_NO"))) + 1;
}

namespace {
// The fields of a line counted, past the most a record stores: a line of
// more than its record holds is told by its count.
constexpr int kMostFieldsCounted = 4096;

// The last field of a record that holds a value, counted from 1; 0: none.
qsizetype valuedFields(const QStringList &fields) {
  qsizetype k = fields.size();
  while (k > 0 && fields[k - 1].isEmpty()) --k;
  return k;
}
}  // namespace

LoadResult LoadExportFile(const QString &path, const QString &table, bool tellBlank) {
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) {
    if (tellBlank)
      prompt::msgBox(QStringLiteral("Bad file name!"), prompt::OKOnly | prompt::Information, QStringLiteral("Error:"));
    return LoadResult::Missing;
  }
  QStringList columns;
  for (const sql::ColumnDef &c : db().Connection().columns(table)) columns << c.name;
  const QString step = QStringLiteral("Load ") + info.fileName();
  // The statement that sets the first n columns, made once for each n. A
  // row's rowid is the number of the file's line its record starts on, by
  // which a refusal names it.
  std::vector<QString> inserts(columns.size() + 1);
  const auto insert = [&](int n) -> const QString & {
    QString &text = inserts[n];
    if (!text.isEmpty()) return text;
    QStringList names{QStringLiteral("rowid")}, marks{QStringLiteral("?")};
    for (int i = 0; i < n; ++i) {
      names << q(columns[i]);
      marks << QStringLiteral("?");
    }
    return text = QStringLiteral("INSERT INTO ") + q(table) + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(");");
  };
  // Rows go in as the helper sends them; a file it could not read whole
  // fails the step, so the roll-over is undone with them.
  qint64 rows = 0;
  // A quoted value holds a line break only where it is plainly one value:
  // no longer than the widest text of the payer and recipient records it
  // is posted into, in a record of no more fields than a line gives.
  sheet::LineBreaks breaks{0, kExportFields};
  for (const char *posted : {"COMPANY", "PERSON"})
    for (const int width : TextWidths(QLatin1String(posted))) breaks.longestField = std::max(breaks.longestField, width);
  // A record holds the fields its layout gives, whatever the title line
  // names (the exporter has written titles of one field): one with fewer
  // is not read by place (a field left out moves every one after it), nor
  // one with a value past them; each is listed by its line and stored
  // nowhere. Empty fields after the last a record holds are no value.
  int layout = kExportFields;
  for (const ExportFile &f : ExportFiles())
    if (f.table == table) layout = RecordFields(f);
  const QString listed = QStringLiteral("List miscounted line");
  const sheet::ReadResult read =
      sheet::ReadQuotePairsApart(path, kMostFieldsCounted, breaks, [&](qint64 index, qint64, const QStringList &fields) {
        if (index == 0) return;  // the title line: column titles, never a record
        ++rows;
        const qsizetype valued = valuedFields(fields);
        if (valued > 0 && (valued > layout || fields.size() < layout)) {
          qsizetype past = layout;
          while (past < valued && fields[past].isEmpty()) ++past;
          const QString why = valued > layout
                                  ? QStringLiteral("it has %1 fields where a record of the file has %2: field %3 "
                                                   "holds a value past them")
                                        .arg(fields.size())
                                        .arg(layout)
                                        .arg(past + 1)
                                  : QStringLiteral("it has %1 fields where a record of the file has %2: which of "
                                                   "them it leaves out is not known")
                                        .arg(fields.size())
                                        .arg(layout);
          Run(listed,
              QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
                             "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES) VALUES (NULL, ?, "
                             "?, ?, ?, '', '', '', '', '', '', '', '', 'RVX Export', ?);"),
              {fields.value(10), fields.value(12), fields.value(13), fields.value(11),
               QStringLiteral("Line %1 of the file %2: ").arg(index + 1).arg(info.fileName()) + why});
          return;
        }
        // An empty line adds a row with no value set.
        const int n = int(std::min<qsizetype>(std::min<qsizetype>(fields.size(), layout), columns.size()));
        sql::Params values;
        values.reserve(n + 1);
        values << index + 1;
        for (int i = 0; i < n; ++i) values << fields[i];
        Run(step, insert(n), values);
      });
  if (!read.ok()) throw StepError(step, read.error);
  if (rows == 0) {
    if (tellBlank)
      prompt::msgBox(QStringLiteral("File: ") + QDir::toNativeSeparators(path) + QStringLiteral(" is blank."),
                   prompt::OKOnly | prompt::Information, QStringLiteral(" Export File Error"));
    return LoadResult::Blank;
  }
  return LoadResult::Loaded;
}

void DeleteBlankRVXRows() {
  for (const QString &t : exportTables())
    Run(QStringLiteral("Delete Blank record"), QStringLiteral("DELETE FROM ") + q(t) + QStringLiteral(" WHERE FEDERALID = '';"));
}

void FormatRVXZip() {
  for (const QString &t : exportTables()) {
    const QString step = QStringLiteral("Format ZIP");
    Run(step, QStringLiteral("UPDATE ") + q(t) +
                  QStringLiteral(" SET P_ZIP = CASE WHEN IFNULL(P_ZIP4, '') <> '' THEN IFNULL(P_ZIP, '') || '-' || "
                                 "P_ZIP4 ELSE IFNULL(P_ZIP, '') END, R_ZIP = CASE WHEN IFNULL(R_ZIP4, '') <> '' THEN "
                                 "IFNULL(R_ZIP, '') || '-' || R_ZIP4 ELSE IFNULL(R_ZIP, '') END;"));
  }
}

void FormatRVXPhone() {
  // A missing or empty number stays empty; any other is laid out as the
  // payer screen lays out a typed one.
  define("RvxPhone", 1, [](const QStringList &a) -> std::optional<QString> {
    return a[0].isEmpty() ? QString() : richconst::FormatPhone(a[0]);
  });
  for (const QString &t : exportTables())
    Run(QStringLiteral("Format contact phone"),
        QStringLiteral("UPDATE ") + q(t) + QStringLiteral(" SET P_PHONE = RvxPhone(P_PHONE);"));
}

void FormatRVXSSN() {
  define("RvxSSN", 1, [](const QStringList &a) -> std::optional<QString> {
    return richconst::FormatSSN(a[0]);
  });
  for (const QString &t : {QStringLiteral("RVX1098T"), QStringLiteral("RVXW2S")})
    Run(QStringLiteral("Format SSN"), QStringLiteral("UPDATE ") + q(t) + QStringLiteral(" SET R_SSN = RvxSSN(R_SSN);"));
}

void CopyToRVXRollover() {
  for (const ExportFile &f : ExportFiles()) {
    const bool w2 = f.table == QLatin1String("RVXW2S");
    Run(QStringLiteral("Copy ") + f.table,
        QStringLiteral("INSERT INTO RVXrollover (CompanyTIN, CompanyName1, CompanyName2, CompanyAddress1, "
                       "CompanyAddress2, CompanyCity, CompanyState, CompanyZip, CompanyPhone, RecipientTIN, "
                       "RecipientLastName, RecipientFirstName, RecipientMiddleName, RecipientName2, RecipientAddress1, "
                       "RecipientAddress2, RecipientCity, RecipientState, RecipientZip, SourceTable, SourceRow) SELECT "
                       "FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, P_CITY, P_STATE, P_ZIP, P_PHONE, R_SSN, R_LNAME, "
                       "R_FNAME, R_MNAME, ") +
            (w2 ? QStringLiteral("'', R_ADDRESS1, R_ADDRESS2") : QStringLiteral("R_ADDRESS1, R_ADDRESS2, R_ADDRESS3")) +
            QStringLiteral(", R_CITY, R_STATE, R_ZIP, ?, rowid FROM ") + q(f.table) + QStringLiteral(" ORDER BY rowid;"),
        {f.table});
  }
  const QString step = QStringLiteral("Update RVXROLLOVER");
  Run(step, QStringLiteral("DELETE FROM RVXrollover WHERE IFNULL(RecipientTIN, '') = '';"));
  // A quote the loader kept is one the file doubled inside a quoted value
  // (O""BRIEN): the stored form of an apostrophe, kept.
  QStringList sets;
  for (const char *c : {"CompanyName1", "CompanyName2", "CompanyAddress1", "CompanyAddress2", "CompanyCity",
                        "RecipientLastName", "RecipientFirstName", "RecipientMiddleName", "RecipientName2",
                        "RecipientAddress1", "RecipientAddress2", "RecipientCity"})
    sets << QStringLiteral("%1 = IFNULL(%1, '')").arg(QLatin1String(c));
  for (const char *c : {"CompanyTIN", "RecipientTIN"})
    sets << QStringLiteral("%1 = CASE WHEN IFNULL(%1, '') GLOB 'APPL*' THEN 'APPLIED FOR' ELSE IFNULL(%1, '') END")
                .arg(QLatin1String(c));
  Run(step, QStringLiteral("UPDATE RVXrollover SET ") + sets.join(QStringLiteral(", ")) + QLatin1Char(';'));
  // Every TIN in the form the screens write, whatever form the file gave
  // it (blanks around or between its groups, a format character inside):
  // one TIN is one payer and one recipient.
  define("RvxTin", 1, [](const QStringList &a) -> std::optional<QString> {
    return richconst::TinInScreensForm(a[0], 1);
  });
  Run(step, QStringLiteral("UPDATE RVXrollover SET CompanyTIN = RvxTin(CompanyTIN), RecipientTIN = RvxTin(RecipientTIN);"));
  Run(step, QStringLiteral("UPDATE RVXrollover SET RecipientName2 = '' WHERE RecipientName2 = 'False';"));
  // A second street line alone is the recipient's street, as every road
  // places it.
  const QString line1 = QStringLiteral("RecipientAddress1"), line2 = QStringLiteral("RecipientAddress2");
  const streetlines::Lines placed = streetlines::PlacedIn(line1, line2);
  Run(step, QStringLiteral("UPDATE RVXrollover SET %1 = %2, %3 = %4 WHERE %5;")
                .arg(line1, placed.first, line2, placed.second, streetlines::SecondAloneIn(line1, line2)));
}

namespace {

// The file an export table is loaded from.
QString FileOfTable(const QString &table) {
  for (const ExportFile &f : ExportFiles())
    if (f.table == table) return f.fileName;
  return table;
}

// The words that name the line of its export file a row of RVXrollover
// was read from ("Line 4 of the file 1099-INT Form.csv: "), in the
// reader's words.
QString LineOf(const QVariant &table, const QVariant &row) {
  return QStringLiteral("Line %1 of the file %2: ").arg(row.toString(), FileOfTable(table.toString()));
}

// The same words as SQL over the row of RVXrollover named `row`, its
// values appended to `params` in their order.
QString LineOfSql(const QString &row, sql::Params &params) {
  QString sql = QStringLiteral("'Line ' || %1.SourceRow || ' of the file ' || CASE %1.SourceTable").arg(row);
  for (const ExportFile &f : ExportFiles()) {
    sql += QStringLiteral(" WHEN ? THEN ?");
    params << f.table << f.fileName;
  }
  return sql + QStringLiteral(" ELSE %1.SourceTable END || ': '").arg(row);
}

// One payer per TIN, name and first street line, in name order, with the
// first of its rows, whose values are posted: TIN, name, street, rowid.
Rows rvxPayers(const QString &step) {
  return Select(step, QStringLiteral("SELECT CompanyTIN, CompanyName1, CompanyAddress1, MIN(rowid) FROM RVXrollover GROUP "
                                     "BY CompanyTIN, CompanyName1, CompanyAddress1 ORDER BY CompanyName1, MIN(rowid);"));
}

}  // namespace

std::vector<Refusal> RefuseRVXPayers() {
  // Each payer value by the payer column it is posted into.
  const std::vector<std::pair<const char *, const char *>> columns = {
      {"CompanyName1", "NAME"}, {"CompanyName2", "NAME2"}, {"CompanyAddress1", "ADDRESS1"},
      {"CompanyAddress2", "ADDRESS2"}, {"CompanyCity", "CITY"}, {"CompanyState", "STATE"},
      {"CompanyZip", "ZIP"}, {"CompanyPhone", "TELEPHONE"}};
  QStringList read;
  for (const auto &c : columns) read << QLatin1String(c.first);
  const QHash<QString, int> widths = TextWidths(QStringLiteral("COMPANY"));
  const QString step = QStringLiteral("Record refused payer");
  std::vector<Refusal> refused;
  for (const QVariantList &p : rvxPayers(step)) {
    const Rows first = Select(step, QStringLiteral("SELECT SourceTable, SourceRow, ") + read.join(QStringLiteral(", ")) +
                                        QStringLiteral(" FROM RVXrollover WHERE rowid = ?;"),
                              {p[3]});
    QString fault;
    for (int i = 0; i < int(columns.size()) && fault.isEmpty(); ++i) {
      const QString column = QLatin1String(columns[i].second);
      fault = ValueFault(column, first.front()[i + 2].toString(), widths.value(column));
    }
    if (fault.isEmpty()) continue;
    // Named by his first row's line.
    fault = LineOf(first.front()[0], first.front()[1]) + QStringLiteral("Payer: ") + fault;
    refused.push_back({p[0].toString(), p[1].toString(), fault});
    // The payer is listed as it would have been posted, and each of his
    // recipients beside him, none posted.
    Run(step, QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
                             "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES) SELECT NULL, "
                             "CompanyTIN, '', '', CompanyName1, CompanyName2, CompanyAddress1, CompanyAddress2, "
                             "CompanyCity, CompanyState, CompanyZip, CompanyPhone, '', 'RVX Export', ? FROM RVXrollover "
                             "WHERE rowid = ?;"),
        {fault, p[3]});
    const QString his = QStringLiteral(" FROM RVXrollover WHERE CompanyTIN = ? AND CompanyName1 = ? AND CompanyAddress1 = ?");
    sql::Params params;
    const QString line = LineOfSql(QStringLiteral("RVXrollover"), params);
    params << p[0] << p[1] << p[2];
    Run(step, QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
                             "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES) SELECT NULL, "
                             "RecipientTIN, RecipientFirstName, RecipientMiddleName, RecipientLastName, RecipientName2, "
                             "RecipientAddress1, RecipientAddress2, RecipientCity, RecipientState, RecipientZip, '', '', "
                             "'RVX Export', ") +
                  line + QStringLiteral(" || 'Its payer was not rolled over'") + his + QStringLiteral(" ORDER BY rowid;"),
        params);
    Run(step, QStringLiteral("DELETE") + his + QLatin1Char(';'), {p[0], p[1], p[2]});
  }
  return refused;
}

std::vector<AddressNote> ImportRVXPayers() {
  const QString step = QStringLiteral("Move to Company");
  const Rows payers = rvxPayers(step);
  const QString numbers = QStringLiteral("Update RVXrollover");
  Run(numbers, QStringLiteral("DROP TABLE IF EXISTS temp.RvxPayer;"));
  Run(numbers, QStringLiteral("CREATE TEMP TABLE RvxPayer (CompanyTIN TEXT COLLATE NOCASE, CompanyName1 TEXT COLLATE "
                              "NOCASE, CompanyAddress1 TEXT COLLATE NOCASE, CompanyID INTEGER, PRIMARY KEY (CompanyTIN, "
                              "CompanyName1, CompanyAddress1));"));
  const QString highest = richconst::HighestPayerNumberSql(formtable::ReturnTables());
  for (const QVariantList &p : payers) {
    const QString next = NextAfter(Scalar(step, highest));
    Run(step, QStringLiteral("INSERT INTO COMPANY (CompanyID, E_SSN, NAME, ADDRESS1, NAME2, ADDRESS2, CITY, STATE, ZIP, "
                             "TELEPHONE, OFFICECODE) SELECT ?, CompanyTIN, CompanyName1, CompanyAddress1, CompanyName2, "
                             "CompanyAddress2, CompanyCity, CompanyState, CompanyZip, CompanyPhone, '0001' FROM RVXrollover "
                             "WHERE rowid = ?;"),
        {next.toLongLong(), p[3]});
    Run(numbers, QStringLiteral("INSERT INTO temp.RvxPayer VALUES (?, ?, ?, ?);"), {p[0], p[1], p[2], next.toLongLong()});
  }
  // The rows of each payer (its TIN, name and street line) take its number.
  Run(numbers, QStringLiteral("UPDATE RVXrollover SET CompanyID = IFNULL((SELECT p.CompanyID FROM temp.RvxPayer p WHERE "
                              "p.CompanyTIN = RVXrollover.CompanyTIN AND p.CompanyName1 = RVXrollover.CompanyName1 AND "
                              "p.CompanyAddress1 = RVXrollover.CompanyAddress1), CompanyID);"));
  Run(numbers, QStringLiteral("DROP TABLE temp.RvxPayer;"));
  const QString update = QStringLiteral("Update COMPANY");
  setEmptyWhereNull(QStringLiteral("COMPANY"),
                    {"COMP_ID", "NAME2", "ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP", "PROVINCE", "POSTALCODE",
                     "COUNTRYCODE", "COUNTRYNAME", "TELEPHONE", "FAX", "CONTACTNAME", "TYPE", "KIND", "Email"},
                    update);
  Run(update, QStringLiteral("UPDATE COMPANY SET COMP_ID = E_SSN, E_SSN = '' WHERE length(E_SSN) = 10;"));
  return applyForeignAddressRules(QStringLiteral("COMPANY"), update, update);
}

void AssignRVXPersIDs() {
  // The rows still unnumbered of each posted payer count on, in row order,
  // from the payer's highest number.
  NumberWithinGroups(QStringLiteral("Number recipients"), QStringLiteral("RVXrollover"), QStringLiteral("CompanyID"),
                     QStringLiteral("PERSID"),
                     QStringLiteral("r.PERSID = 0 AND r.CompanyID IN (SELECT CompanyID FROM COMPANY)"),
                     QStringLiteral("SELECT IFNULL(MAX(m.PERSID), 0) FROM RVXrollover m WHERE m.CompanyID = n.Grp"));
}

QString TinRefusal(const QString &tin) {
  const QString third = tin.mid(2, 1), fourth = tin.mid(3, 1);
  const bool applied = tin == QLatin1String("APPLIED FOR");
  const QString dash = QStringLiteral("-");
  if (tin.size() == 10 && third != dash) return QStringLiteral("TIN not in proper format");
  if (third != dash && fourth != dash && !applied) return QStringLiteral("TIN not in proper format");
  if (third == dash && tin.size() != 10) return QStringLiteral("Incorrect TIN");
  if (fourth == dash && tin.size() != 11 && !applied) return QStringLiteral("Incorrect TIN");
  if (!applied && tin.size() == 11) return richconst::IsValidSSN(tin) ? QString() : QStringLiteral("Invalid SSN");
  if (tin.size() == 10 && !richconst::IsValidEINPrefix(tin)) return QStringLiteral("Invalid TIN");
  return {};
}

int CheckRVXTINs() {
  Run(QStringLiteral("Clear off PayeeCntErr table"), QStringLiteral("DELETE FROM PayeeCntErr;"));
  const QString record = QStringLiteral("Record Wrong TIN");
  for (const QVariantList &row :
       Select(record, QStringLiteral("SELECT RecipientTIN, COMPANYID FROM RVXrollover ORDER BY RecipientTIN;"))) {
    const QString tin = row[0].toString().trimmed();
    const QString reason = TinRefusal(tin);
    if (reason.isEmpty()) continue;
    Run(record, QStringLiteral("INSERT INTO PayeeCntErr (Comp_ID, CompName, EE_SSN) VALUES (?, ?, ?);"),
        {row[1].toString(), reason, tin});
  }
  sql::Params lines;
  const QString line = LineOfSql(QStringLiteral("r"), lines);
  Run(QStringLiteral("Create TempPayeeErr table"),
      QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, Address1, "
                     "Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES) SELECT r.COMPANYID, r.RecipientTIN, "
                     "r.RecipientFirstName, r.RecipientMiddleName, r.RecipientLastName, r.RecipientName2, "
                     "r.RecipientAddress1, r.RecipientAddress2, r.RecipientCity, r.RecipientState, r.RecipientZip, '', "
                     "'', 'RVX Export', ") +
          line + QStringLiteral(" || e.CompName FROM RVXrollover r JOIN PayeeCntErr e ON e.EE_SSN = r.RecipientTIN;"),
      lines);
  for (const QVariantList &row :
       Select(QStringLiteral("Delete Wrong TIN"), QStringLiteral("SELECT DISTINCT EE_SSN FROM PayeeCntErr ORDER BY EE_SSN;")))
    Run(QStringLiteral("Delete Wrong TIN"), QStringLiteral("DELETE FROM RVXrollover WHERE RecipientTIN = ?;"), {row[0]});
  return Scalar(QStringLiteral("Count errors"), QStringLiteral("SELECT COUNT(FILETYPE) FROM TempPayeeErr;")).toInt();
}

int RefuseRVXRows() {
  // Each recipient value by the payee column it is posted into.
  const std::vector<std::pair<const char *, const char *>> columns = {
      {"RecipientLastName", "LNAME"},   {"RecipientFirstName", "FNAME"}, {"RecipientMiddleName", "MNAME"},
      {"RecipientName2", "NAME2"},      {"RecipientAddress1", "ADDRESS1"}, {"RecipientAddress2", "ADDRESS2"},
      {"RecipientCity", "CITY"},        {"RecipientState", "STATE"},     {"RecipientZip", "ZIP"}};
  QStringList read;
  for (const auto &c : columns) read << QLatin1String(c.first);
  const QHash<QString, int> widths = TextWidths(QStringLiteral("PERSON"));
  const QString step = QStringLiteral("Record refused row");
  int refused = 0;
  for (const QVariantList &row :
       Select(step, QStringLiteral("SELECT rowid, SourceTable, SourceRow, ") + read.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM RVXrollover ORDER BY rowid;"))) {
    QString fault;
    for (int i = 0; i < int(columns.size()) && fault.isEmpty(); ++i) {
      const QString column = QLatin1String(columns[i].second);
      fault = ValueFault(column, row[i + 3].toString(), widths.value(column));
    }
    if (fault.isEmpty()) continue;
    fault = LineOf(row[1], row[2]) + fault;
    ++refused;
    Run(step, QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
                             "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES) SELECT COMPANYID, "
                             "RecipientTIN, RecipientFirstName, RecipientMiddleName, RecipientLastName, RecipientName2, "
                             "RecipientAddress1, RecipientAddress2, RecipientCity, RecipientState, RecipientZip, '', '', "
                             "'RVX Export', ? FROM RVXrollover WHERE rowid = ?;"),
        {fault, row[0]});
    Run(step, QStringLiteral("DELETE FROM RVXrollover WHERE rowid = ?;"), {row[0]});
  }
  return refused;
}

std::vector<AddressNote> ImportRVXRecipients() {
  const QString step = QStringLiteral("Move to Person");
  Run(step, QStringLiteral("INSERT INTO PERSON (PERSID, COMPANYID, COMP_ID, SSN, LNAME, MNAME, FNAME, NAME2, ADDRESS1, "
                           "ADDRESS2, CITY, STATE, ZIP) SELECT PERSID, CompanyID, CompanyTIN, RecipientTIN, "
                           "RecipientLastName, RecipientMiddleName, RecipientFirstName, RecipientName2, RecipientAddress1, "
                           "RecipientAddress2, RecipientCity, RecipientState, RecipientZip FROM RVXrollover ORDER BY "
                           "rowid;"));
  Run(QStringLiteral("UPDATE CHKSSN OF PERSON"),
      QStringLiteral("UPDATE PERSON SET CHKSSN = 0 WHERE length(SSN) = 10 OR SSN = 'APPLIED FOR';"));
  setEmptyWhereNull(QStringLiteral("PERSON"),
                    {"NAMELIST", "LNAME", "MNAME", "FNAME", "SUFFIX", "NAME2", "ADDRESS1", "ADDRESS2", "CITY", "STATE",
                     "ZIP", "PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME", "PHONE", "ControlID"},
                    QStringLiteral("Reset PERSON"));
  // Each payee keeps the list of its own name: an EIN with the name a
  // business is listed by, an SSN with the person's name; a TIN of neither
  // length keeps no list.
  define("RvxNameList", 5, [](const QStringList &a) -> std::optional<QString> {
    const QString list = richconst::ComposedListLine(a[0], a[3], a[1], a[2], a[4]);
    if (list.isEmpty()) return std::nullopt;
    return richconst::EscapeQuotes(list);
  });
  Run(QStringLiteral("UPDATE NameList OF PERSON"),
      QStringLiteral("UPDATE PERSON SET NAMELIST = IFNULL(RvxNameList(SSN, FNAME, MNAME, LNAME, NAME2), NAMELIST) "
                     "WHERE NAMELIST = '';"));
  return applyForeignAddressRules(QStringLiteral("PERSON"), QStringLiteral("Update PERSON"),
                                  QStringLiteral("Update PERSON"));
}

void ListAddressNotes(const std::vector<AddressNote> &notes) {
  const QString step = QStringLiteral("Record address note");
  for (const AddressNote &n : notes) {
    if (n.table == QLatin1String("COMPANY"))
      Run(step, QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
                               "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES) SELECT CompanyID, "
                               "CASE WHEN IFNULL(COMP_ID, '') <> '' THEN COMP_ID ELSE E_SSN END, '', '', NAME, NAME2, "
                               "ADDRESS1, ADDRESS2, CITY, STATE, ZIP, TELEPHONE, '', 'RVX Export', ? FROM COMPANY WHERE "
                               "rowid = ?;"),
          {QStringLiteral("Payer: ") + n.note, n.rowid});
    else
      Run(step, QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
                               "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES) SELECT COMPANYID, "
                               "SSN, FNAME, MNAME, LNAME, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PHONE, '', 'RVX "
                               "Export', ? FROM PERSON WHERE rowid = ?;"),
          {n.note, n.rowid});
  }
}

RolledOverAddress RollOverAddress(const QString &city, const QString &state, const QString &zip) {
  return applyRules(AddressRules{}, city, state, zip);
}

void ImportRVXAccountNumbers() {
  // Each account number goes with the payee made from its own export row.
  for (const ExportFile &f : ExportFiles())
    Run(QStringLiteral("Record ") + f.taxForm + QStringLiteral(" account number"),
        QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) SELECT r.CompanyID, "
                       "r.PERSID, '1', ?, replace(e.ACCT_NO, '''', '\"') FROM RVXrollover r JOIN ") +
            q(f.table) +
            QStringLiteral(" e ON e.rowid = r.SourceRow WHERE r.SourceTable = ? AND IFNULL(e.ACCT_NO, '') <> '' ORDER BY "
                           "r.rowid;"),
        {f.taxForm, f.table});
}

namespace {

// The lines the import error list holds, as the windows list them.
std::vector<Refusal> listedLines() {
  std::vector<Refusal> lines;
  for (const QVariantList &row :
       Select(QStringLiteral("Read the error list"),
              QStringLiteral("SELECT SSN, LastName, FirstName, NOTES, EmpName2 FROM TempPayeeErr ORDER BY rowid;"))) {
    const QString name = QStringList{row[1].toString(), row[2].toString()}.join(QLatin1Char(' ')).trimmed();
    lines.push_back({row[0].toString(), name.isEmpty() ? RecipientLineName({}, {}, row[4].toString()) : name,
                     row[3].toString()});
  }
  return lines;
}

}  // namespace

WizardImport ImportExportFolder(const QString &folder, const Status &status, const Confirm &confirm,
                                const Backup &backup) {
  WizardImport result;
  const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
  if (files.isEmpty()) return result;
  if (files.size() > 8) {
    result.outcome = WizardImport::TooMany;
    return result;
  }
  for (const QString &name : files)
    if (ExportTableFor(name).isEmpty()) {
      result.outcome = WizardImport::BadName;
      result.badName = name;
      return result;
    }
  const auto say = [&](const QString &line) {
    if (status) status(line);
  };
  // The roll-over from the export files: their payers and recipients.
  const work::FactWriter writer(work::Scope::RollOverExports);
  // The import reads each staging table many times over: it keeps them in
  // memory rather than reading and deciphering their pages again.
  std::optional<sql::PageCacheScope> cache;
  cache.emplace(db().Connection(), 131072);
  // The whole import, run once to judge the files (everything it wrote
  // undone) and once to keep it.
  const auto importAll = [&](bool judging, WizardImport &into) {
    // Every payer is wiped and the files' payers written: the windows read
    // again each payer that was or is now stored.
    QSet<PayerId> written = PayerKeys();
    into.payersHere = int(written.size());
    Empty(QStringLiteral("Temp File"), exportTables() << QStringLiteral("RVXrollover"));
    EmptyEveryPayer(QStringLiteral("Delete Payer"), AllDataTables());
    int n = 0;
    for (const QString &name : files) {
      ++n;
      const QString path = QDir(folder).filePath(name);
      if (QFileInfo(path).size() == 0) continue;
      say(QStringLiteral("Please wait. Extract data of file #") + QString::number(n) + QStringLiteral(":  "));
      LoadExportFile(path, ExportTableFor(name), judging);
    }
    say(QStringLiteral("Please wait. Delete blank record ..."));
    DeleteBlankRVXRows();
    say(QStringLiteral("Please wait. Format ZIP ..."));
    FormatRVXZip();
    say(QStringLiteral("Please wait. Format contact phone ..."));
    FormatRVXPhone();
    say(QStringLiteral("Please wait. Format SSN ..."));
    FormatRVXSSN();
    say(QStringLiteral("Please wait. Import payers ..."));
    CopyToRVXRollover();
    into.refusedPayers = RefuseRVXPayers();
    std::vector<AddressNote> notes = ImportRVXPayers();
    say(QStringLiteral("Please wait. Import recipients ..."));
    AssignRVXPersIDs();
    say(QStringLiteral("Check TIN errors..."));
    CheckRVXTINs();
    RefuseRVXRows();
    const std::vector<AddressNote> payeeNotes = ImportRVXRecipients();
    notes.insert(notes.end(), payeeNotes.begin(), payeeNotes.end());
    ListAddressNotes(notes);
    into.errors = Scalar(QStringLiteral("Count errors"), QStringLiteral("SELECT COUNT(FILETYPE) FROM TempPayeeErr;")).toInt();
    ImportRVXAccountNumbers();
    into.payers = Scalar(QStringLiteral("Count"), QStringLiteral("SELECT COUNT(DISTINCT CompanyID) FROM RVXrollover;")).toInt();
    into.recipients = Scalar(QStringLiteral("Count"), QStringLiteral("SELECT COUNT(*) FROM RVXrollover;")).toInt();
    if (judging) {
      into.listed = listedLines();
      return;
    }
    NoteWritten(written.unite(PayerKeys()));
    Empty(QStringLiteral("Temp File"), exportTables() << QStringLiteral("RVXrollover"));
  };
  // The files are read and judged whole before anything is emptied: this
  // year's data goes only for records that are posted, and only as the
  // user agrees, once a backup of it is kept.
  WizardImport judged;
  const std::optional<StepError> failed = Rehearsed([&] { importAll(true, judged); });
  const auto finished = [&](WizardImport::Outcome outcome) {
    cache.reset();
    say(QString());
    result.outcome = outcome;
    return result;
  };
  if (failed) {
    result.failure = failed;
    return finished(WizardImport::Failed);
  }
  if (judged.payers == 0) {
    result = judged;
    return finished(WizardImport::NothingPosted);
  }
  if (confirm && !confirm(judged)) return finished(WizardImport::Declined);
  if (backup) {
    QString why;
    const std::optional<QString> kept = backup(&why);
    if (!kept) {
      result.failure = StepError(QStringLiteral("Back up the database"), why);
      return finished(WizardImport::Failed);
    }
    result.backup = *kept;
  }
  result.failure = Atomically([&] {
    importAll(false, result);
    // What is kept is what the user was told: files changed since they
    // were judged are not posted.
    if (result.payers != judged.payers || result.recipients != judged.recipients || result.errors != judged.errors)
      throw StepError(QStringLiteral("Compare with the files as judged"),
                      QStringLiteral("The export files changed while they were read."));
  });
  if (result.failure) result.refusedPayers.clear();
  return finished(result.failure ? WizardImport::Failed : WizardImport::Imported);
}

}  // namespace rollover
