#include "rollover/exportfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include "data/dbobj.h"
#include "data/richconst_format.h"
#include "data/richconst_text.h"
#include "platform/prompt.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"

namespace rollover {

namespace {

constexpr int kMaxFields = 27;

QString q(const QString &name) { return sql::quoteIdentifier(name); }

QStringList exportTables() {
  QStringList t;
  for (const ExportFile &f : ExportFiles()) t << f.table;
  return t;
}

QString decode(const QByteArray &bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  QStringDecoder cp1252("windows-1252");
  if (cp1252.isValid()) return cp1252.decode(bytes);
  return QString::fromLatin1(bytes);
}

QStringList linesOf(const QString &text) {
  QStringList lines;
  QString current;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines << current;
      current.clear();
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    } else {
      current += c;
    }
  }
  if (!current.isEmpty()) lines << current;
  return lines;
}

// ---- Foreign addresses (payers and payees alike)

bool isNumeric(const QString &text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

void applyForeignAddressRules(const QString &table, const QString &step, const QString &nameStep) {
  const Rows rows = Select(step, QStringLiteral("SELECT rowid, CITY, STATE, ZIP FROM ") + q(table) + QLatin1Char(';'));
  for (const QVariantList &row : rows) {
    QString city = row[1].toString(), state = row[2].toString();
    const QString zip = row[3].toString().remove(QLatin1Char('-'));
    if (isNumeric(zip)) continue;
    QString country;
    if (city.contains(QLatin1String(" CA"), Qt::CaseInsensitive) ||
        city.contains(QLatin1String("CANADA"), Qt::CaseInsensitive)) {
      for (const char *cut : {", CANADA", "CANADA", ", CA", " CA"}) city.remove(QLatin1String(cut), Qt::CaseSensitive);
      country = QStringLiteral("CA");
    } else if (!state.isEmpty()) {
      country = state;
    } else {
      continue;
    }
    Run(step,
        QStringLiteral("UPDATE ") + q(table) +
            QStringLiteral(" SET CITY = ?, COUNTRYCODE = ?, POSTALCODE = ?, STATE = '', ZIP = '' WHERE rowid = ?;"),
        {city, country, zip, row[0]});
  }
  for (const QVariantList &row : Select(step, QStringLiteral("SELECT rowid, CITY FROM ") + q(table) +
                                                  QStringLiteral(" WHERE COUNTRYCODE = 'CA' COLLATE BINARY;"))) {
    const QString city = row[1].toString();
    const QStringList parts = city.split(QLatin1Char(','));
    const QString name = parts.size() > 1 ? parts[0] : city.trimmed();
    const QString province = parts.size() > 1 ? parts[1].trimmed() : QString();
    Run(step, QStringLiteral("UPDATE ") + q(table) + QStringLiteral(" SET CITY = ?, PROVINCE = ? WHERE rowid = ?;"),
        {parts.size() > 1 ? QString(name).remove(QRegularExpression(QStringLiteral("^\\s+"))) : name, province, row[0]});
  }
  Run(nameStep, QStringLiteral("UPDATE ") + q(table) +
                    QStringLiteral(" SET COUNTRYNAME = (SELECT s.CountryName FROM SSA_Country s WHERE s.CountryCode = ") +
                    q(table) + QStringLiteral(".COUNTRYCODE) WHERE COUNTRYCODE IN (SELECT CountryCode FROM SSA_Country);"));
}

void setEmptyWhereNull(const QString &table, const QStringList &columns, const QString &step) {
  for (const QString &c : columns)
    Run(step, QStringLiteral("UPDATE ") + q(table) + QStringLiteral(" SET ") + q(c) + QStringLiteral(" = '' WHERE ") +
                  q(c) + QStringLiteral(" IS NULL;"));
}

const QStringList kAllDataTables = {
    "W2",      "W2C",      "W2G",     "W3",      "W3C",     "1099A",   "1099B",     "1099C",        "1099CAP",
    "1099DIV", "1099G",    "1099INT", "1099LTC", "1099MISC", "1099MSA", "1099OID",  "1099PATR",     "1099Q",
    "1099R",   "1099S",    "1096",    "1098",    "1098E",   "1098T",   "3921",      "3922",         "5498",
    "5498ESA", "5498MSA",  "TempPayerErr", "TempPayeeErr", "PayeeCntErr", "StateID", "EfileLog", "ControlID",
    "PERSON",  "RecipientTemp", "COMPANY", "CompanyNotes"};

}  // namespace

const std::vector<ExportFile> &ExportFiles() {
  static const std::vector<ExportFile> files = {
      {"1098 Form.csv", "RVX1098", "1098"},
      {"1098T Form.csv", "RVX1098T", "1098T"},
      {"1099-DIV Form.csv", "RVX1099DIV", "1099DIV"},
      {"1099-INT Form.csv", "RVX1099INT", "1099INT"},
      {"1099-MISC Form.csv", "RVX1099MISC", "1099MISC"},
      {"1099-RET Form.csv", "RVX1099RET", "1099R"},
      {"1099-S Form.csv", "RVX1099S", "1099S"},
      {"Z2A Form.csv", "RVXW2S", "W2"},
  };
  return files;
}

QString ExportTableFor(const QString &fileName) {
  for (const ExportFile &f : ExportFiles())
    if (f.fileName == fileName) return f.table;
  return {};
}

QStringList SplitExportLine(const QString &line) {
  // Commas between a pair of quotes (first with second, third with
  // fourth ...) are data; an unpaired last quote protects nothing.
  std::vector<bool> protectedComma(line.size(), false);
  qsizetype from = 0;
  while (true) {
    const qsizetype q1 = line.indexOf(QLatin1Char('"'), from);
    if (q1 < 0) break;
    const qsizetype q2 = line.indexOf(QLatin1Char('"'), q1 + 1);
    if (q2 < 0) break;
    for (qsizetype i = q1 + 1; i < q2; ++i) protectedComma[i] = true;
    from = q2 + 1;
  }
  QStringList fields;
  QString field;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == QLatin1Char(',') && !protectedComma[i]) {
      fields << field;
      field.clear();
      if (fields.size() == kMaxFields) break;
    } else {
      field += line[i];
    }
  }
  if (fields.size() < kMaxFields) fields << field;
  for (QString &f : fields) f = f.trimmed().remove(QLatin1Char('"'));
  return fields;
}

LoadResult LoadExportFile(const QString &path, const QString &table) {
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
    prompt::msgBox(QStringLiteral("Bad file name!"), prompt::OKOnly | prompt::Information, QStringLiteral("Error:"));
    return LoadResult::Missing;
  }
  QStringList lines = linesOf(decode(file.readAll()));
  if (!lines.isEmpty()) lines.removeFirst();  // column titles
  if (lines.isEmpty()) {
    prompt::msgBox(QStringLiteral("File: ") + QDir::toNativeSeparators(path) + QStringLiteral(" is blank."),
                   prompt::OKOnly | prompt::Information, QStringLiteral(" Export File Error"));
    return LoadResult::Blank;
  }
  QStringList columns;
  for (const sql::ColumnDef &c : db().Connection().columns(table)) columns << c.name;
  const QString step = QStringLiteral("Load ") + QFileInfo(path).fileName();
  for (const QString &line : lines) {
    // An empty line adds a row with no value set.
    const QStringList fields = line.isEmpty() ? QStringList() : SplitExportLine(line);
    const int n = int(std::min<qsizetype>(fields.size(), columns.size()));
    if (n == 0) {
      Run(step, QStringLiteral("INSERT INTO ") + q(table) + QStringLiteral(" DEFAULT VALUES;"));
      continue;
    }
    QStringList names, marks;
    sql::Params values;
    for (int i = 0; i < n; ++i) {
      names << q(columns[i]);
      marks << QStringLiteral("?");
      values << fields[i];
    }
    Run(step, QStringLiteral("INSERT INTO ") + q(table) + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(");"),
        values);
  }
  return LoadResult::Loaded;
}

void ClearRVXTables() { Empty(QStringLiteral("Reset table"), exportTables() << QStringLiteral("RVXrollover")); }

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
  for (const QString &t : exportTables()) {
    const QString step = QStringLiteral("Format contact phone");
    for (const QVariantList &row : Select(step, QStringLiteral("SELECT rowid, P_PHONE FROM ") + q(t) + QLatin1Char(';'))) {
      const QString phone = row[1].toString();
      Run(step, QStringLiteral("UPDATE ") + q(t) + QStringLiteral(" SET P_PHONE = ? WHERE rowid = ?;"),
          {phone.isEmpty() ? QString(QLatin1String("")) : richconst::FormatPhone(phone), row[0]});
    }
  }
}

void FormatRVXSSN() {
  for (const QString &t : {QStringLiteral("RVX1098T"), QStringLiteral("RVXW2S")}) {
    const QString step = QStringLiteral("Format SSN");
    for (const QVariantList &row : Select(step, QStringLiteral("SELECT rowid, R_SSN FROM ") + q(t) + QLatin1Char(';')))
      Run(step, QStringLiteral("UPDATE ") + q(t) + QStringLiteral(" SET R_SSN = ? WHERE rowid = ?;"),
          {QString(QLatin1String("")) + richconst::FormatSSN(row[1].toString()), row[0]});
  }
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
  QStringList sets;
  for (const char *c : {"CompanyName1", "CompanyName2", "CompanyAddress1", "CompanyAddress2", "CompanyCity",
                        "RecipientLastName", "RecipientFirstName", "RecipientMiddleName", "RecipientName2",
                        "RecipientAddress1", "RecipientAddress2", "RecipientCity"})
    sets << QStringLiteral("%1 = replace(IFNULL(%1, ''), '\"', '')").arg(QLatin1String(c));
  for (const char *c : {"CompanyTIN", "RecipientTIN"})
    sets << QStringLiteral("%1 = CASE WHEN IFNULL(%1, '') GLOB 'APPL*' THEN 'APPLIED FOR' ELSE IFNULL(%1, '') END")
                .arg(QLatin1String(c));
  Run(step, QStringLiteral("UPDATE RVXrollover SET ") + sets.join(QStringLiteral(", ")) + QLatin1Char(';'));
  Run(step, QStringLiteral("UPDATE RVXrollover SET RecipientName2 = '' WHERE RecipientName2 = 'False';"));
  Run(step, QStringLiteral("UPDATE RVXrollover SET RecipientAddress1 = RecipientAddress2, RecipientAddress2 = '' WHERE "
                           "RecipientAddress1 = '' AND RecipientAddress2 <> '';"));
}

void ImportRVXPayers() {
  const QString step = QStringLiteral("Move to Company");
  // One payer per TIN, name and first street line, numbered in name order.
  const Rows payers = Select(step, QStringLiteral("SELECT CompanyTIN, CompanyName1, CompanyAddress1, MIN(rowid) FROM "
                                                  "RVXrollover GROUP BY CompanyTIN, CompanyName1, CompanyAddress1 ORDER "
                                                  "BY CompanyName1, MIN(rowid);"));
  for (const QVariantList &p : payers) {
    const QString next = NextAfter(Scalar(step, QStringLiteral("SELECT MAX(CompanyID) FROM COMPANY;")));
    Run(step, QStringLiteral("INSERT INTO COMPANY (CompanyID, E_SSN, NAME, ADDRESS1, NAME2, ADDRESS2, CITY, STATE, ZIP, "
                             "TELEPHONE, OFFICECODE) SELECT ?, CompanyTIN, CompanyName1, CompanyAddress1, CompanyName2, "
                             "CompanyAddress2, CompanyCity, CompanyState, CompanyZip, CompanyPhone, '0001' FROM RVXrollover "
                             "WHERE rowid = ?;"),
        {next.toLongLong(), p[3]});
    // The rows of this payer (its TIN, name and street line) take its number.
    Run(QStringLiteral("Update RVXrollover"),
        QStringLiteral("UPDATE RVXrollover SET CompanyID = ? WHERE CompanyTIN = ? AND CompanyName1 = ? AND "
                       "CompanyAddress1 = ?;"),
        {next.toLongLong(), p[0], p[1], p[2]});
  }
  const QString update = QStringLiteral("Update COMPANY");
  setEmptyWhereNull(QStringLiteral("COMPANY"),
                    {"COMP_ID", "NAME2", "ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP", "PROVINCE", "POSTALCODE",
                     "COUNTRYCODE", "COUNTRYNAME", "TELEPHONE", "FAX", "CONTACTNAME", "TYPE", "KIND", "Email"},
                    update);
  Run(update, QStringLiteral("UPDATE COMPANY SET COMP_ID = E_SSN, E_SSN = '' WHERE length(E_SSN) = 10;"));
  applyForeignAddressRules(QStringLiteral("COMPANY"), update, update);
}

void AssignRVXPersIDs() {
  const QString step = QStringLiteral("Number recipients");
  for (const QVariantList &payer :
       Select(step, QStringLiteral("SELECT DISTINCT r.CompanyID FROM RVXrollover r JOIN COMPANY c ON c.CompanyID = "
                                   "r.CompanyID ORDER BY r.CompanyID;"))) {
    qint64 n = Scalar(step, QStringLiteral("SELECT IFNULL(MAX(PERSID), 0) FROM RVXrollover WHERE CompanyID = ?;"),
                      {payer[0]})
                   .toLongLong();
    for (const QVariantList &row :
         Select(step, QStringLiteral("SELECT rowid FROM RVXrollover WHERE CompanyID = ? AND PERSID = 0 ORDER BY rowid;"),
                {payer[0]}))
      Run(step, QStringLiteral("UPDATE RVXrollover SET PERSID = ? WHERE rowid = ?;"), {++n, row[0]});
  }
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
  Run(QStringLiteral("Reset TempPayeeErr table"), QStringLiteral("DELETE FROM TempPayeeErr;"));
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
  Run(QStringLiteral("Create TempPayeeErr table"),
      QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, Address1, "
                     "Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES) SELECT r.COMPANYID, r.RecipientTIN, "
                     "r.RecipientFirstName, r.RecipientMiddleName, r.RecipientLastName, r.RecipientName2, "
                     "r.RecipientAddress1, r.RecipientAddress2, r.RecipientCity, r.RecipientState, r.RecipientZip, '', "
                     "'', 'RVX Export', e.CompName FROM RVXrollover r JOIN PayeeCntErr e ON e.EE_SSN = r.RecipientTIN;"));
  for (const QVariantList &row :
       Select(QStringLiteral("Delete Wrong TIN"), QStringLiteral("SELECT DISTINCT EE_SSN FROM PayeeCntErr ORDER BY EE_SSN;")))
    Run(QStringLiteral("Delete Wrong TIN"), QStringLiteral("DELETE FROM RVXrollover WHERE RecipientTIN = ?;"), {row[0]});
  return Scalar(QStringLiteral("Count errors"), QStringLiteral("SELECT COUNT(FILETYPE) FROM TempPayeeErr;")).toInt();
}

void ImportRVXRecipients() {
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
  const QString names = QStringLiteral("UPDATE NameList OF PERSON");
  for (const QVariantList &row :
       Select(names, QStringLiteral("SELECT rowid, SSN, FNAME, MNAME, LNAME, NAME2 FROM PERSON WHERE NAMELIST = '' ORDER "
                                    "BY rowid;"))) {
    const QString ssn = row[1].toString();
    const QString person = row[4].toString().trimmed() + QStringLiteral(", ") + row[2].toString().trimmed() +
                           QLatin1Char(' ') + row[3].toString();
    QString list;
    if (ssn.size() == 10)
      list = ssn + QStringLiteral("    ") + (row[5].toString().isEmpty() ? person : row[5].toString().trimmed());
    else if (ssn.size() == 11)
      list = ssn + QStringLiteral("   ") + person;
    else
      continue;
    // Each payee keeps the list of its own name.
    Run(names, QStringLiteral("UPDATE PERSON SET NAMELIST = ? WHERE rowid = ?;"),
        {richconst::EscapeQuotes(list.trimmed()), row[0]});
  }
  applyForeignAddressRules(QStringLiteral("PERSON"), QStringLiteral("Update PERSON"), QStringLiteral("Update PERSON"));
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

WizardImport ImportExportFolder(const QString &folder, const Status &status) {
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
  int errors = 0;
  result.failure = Atomically([&] {
    Empty(QStringLiteral("Temp File"), exportTables() << QStringLiteral("RVXrollover"));
    Empty(QStringLiteral("Delete Payer"), kAllDataTables);
    int n = 0;
    for (const QString &name : files) {
      ++n;
      const QString path = QDir(folder).filePath(name);
      if (QFileInfo(path).size() == 0) continue;
      say(QStringLiteral("Please wait. Extract data of file #") + QString::number(n) + QStringLiteral(":  "));
      LoadExportFile(path, ExportTableFor(name));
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
    ImportRVXPayers();
    say(QStringLiteral("Please wait. Import recipients ..."));
    AssignRVXPersIDs();
    say(QStringLiteral("Check TIN errors..."));
    errors = CheckRVXTINs();
    ImportRVXRecipients();
    ImportRVXAccountNumbers();
    result.payers = Scalar(QStringLiteral("Count"), QStringLiteral("SELECT COUNT(DISTINCT CompanyID) FROM RVXrollover;")).toInt();
    result.recipients = Scalar(QStringLiteral("Count"), QStringLiteral("SELECT COUNT(*) FROM RVXrollover;")).toInt();
    Empty(QStringLiteral("Temp File"), exportTables() << QStringLiteral("RVXrollover"));
  });
  say(QString());
  result.errors = errors;
  result.outcome = result.failure ? WizardImport::Failed : WizardImport::Imported;
  return result;
}

}  // namespace rollover
