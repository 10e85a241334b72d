/*
 * Gathers payers and payees into the rows that three reports read. The two master lists are copied
 * into work tables in a batch, and once that has committed a saved query in the chosen order is
 * put over the copy. The payer and recipient report needs no copy: its saved query joins COMPANY
 * and PERSON directly. The order functions turn the sort box's text into column names, the select
 * functions build on them, and the build functions save the statement and ask whether it has rows.
 */
#include "reports/masterlists.h"

#include "data/dbbatch.h"

namespace reports {

namespace {

// Text columns of a copy, restored, joined for a select list.
QString RestoredList(const QStringList &columns) {
  // An entry may be a whole SQL expression, commas included. Its place in the list decides which
  // column of the INSERT it fills.
  QStringList out;
  for (const QString &c : columns) out << Restored(c);
  return out.join(QStringLiteral(", "));
}

// An empty clause gives empty text, so callers append the result without asking whether there is
// an order.
QString Order(const QString &clause) { return clause.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + clause; }

}  // namespace

// Any text other than "TIN" falls back to Name, so this order is never empty. Comp_ID is the work
// table's column, already filled from E_SSN for a payer without one.
QString MasterPayerOrder(const QString &sort) {
  return sort == QLatin1String("TIN") ? QStringLiteral("Comp_ID") : QStringLiteral("Name");
}

// The texts are matched exactly, case included; an unknown one leaves the list without an ORDER
// BY.
QString MasterPayeeOrder(const QString &sort) {
  if (sort == QLatin1String("TIN")) return QStringLiteral("SSN");
  if (sort == QLatin1String("First Name")) return QStringLiteral("FirstName, LastName");
  if (sort == QLatin1String("Last Name")) return QStringLiteral("LastName, FirstName");
  if (sort == QLatin1String("Company Name")) return QStringLiteral("NameLine2, LastName");
  return {};
}

// The PERSON prefix is needed because COMPANY has columns of the same names, and the select list
// gives the bare NAME2 to the payer.
QString PayerInfoOrder(const QString &sort) {
  if (sort == QLatin1String("TIN")) return QStringLiteral("PERSON.SSN");
  if (sort == QLatin1String("First Name")) return QStringLiteral("PERSON.FNAME, PERSON.LNAME");
  if (sort == QLatin1String("Last Name")) return QStringLiteral("PERSON.LNAME, PERSON.FNAME");
  if (sort == QLatin1String("Company Name")) return QStringLiteral("PERSON.NAME2, PERSON.LNAME");
  return {};
}

// The old saved query goes first, so a failed batch does not leave it to be read as if it were
// new.
Built BuildMasterPayers(const QString &sort) {
  DropQuery(kMasterPayer);
  DBBatch batch;
  batch.Run(QStringLiteral("DELETE FROM TempPayer"), QStringLiteral("Clear off table"));
  // The two column lists match by position and must change together: PROVINCE, POSTALCODE,
  // COUNTRYNAME and OFFICECODE land in S1ID to S4ID. A NULL or empty Comp_ID is replaced by E_SSN.
  batch.Run(QStringLiteral("INSERT INTO TempPayer (Comp_ID, E_SSN, Name, NAME2, Address1, Address2, City, State, Zip, "
                           "CONTACTNAME, Telephone, EMAIL, S1ID, S2ID, S3ID, S4ID, IDType) SELECT ") +
                RestoredList({QStringLiteral("CASE WHEN IFNULL(Comp_ID, '') <> '' THEN Comp_ID ELSE E_SSN END"),
                              "E_SSN", "NAME", "NAME2", "ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP",
                              "CONTACTNAME", "TELEPHONE", "Email", "PROVINCE", "POSTALCODE", "COUNTRYNAME",
                              "OFFICECODE", "TYPE"}) +
                QStringLiteral(" FROM COMPANY ORDER BY CompanyID"),
            QStringLiteral("Create TempPayer table"));
  if (!batch.Commit()) return Built::Failed;
  if (!ReplaceQuery(kMasterPayer, MasterPayerSelect(sort))) return Built::Failed;
  return RowsIn(kMasterPayer);
}

// Three inserts fill the one table. In the first, IS NOT NULL matters: a single NULL in the NOT IN
// list would keep the test from ever being true, and no pool recipient would be added. The two
// PERSON inserts test STATE in opposite ways, NULL read as empty, so a payee is copied exactly
// once.
Built BuildMasterPayees(const QString &sort) {
  DropQuery(kMasterPayee);
  const QString person = QStringLiteral(
      "INSERT INTO RecipientTemp (FirstName, Initial, LastName, Suffix, SSN, PersID, ControlID, COMPANYID, NameLine2, "
      "Address1, Address2, City, State, Zip, Email) SELECT ");
  const QStringList names = {"FNAME", "MNAME", "LNAME", "SUFFIX", "SSN"};
  const QStringList address = {"NAME2", "ADDRESS1", "ADDRESS2", "CITY"};
  DBBatch batch;
  batch.Run(QStringLiteral("DELETE FROM RecipientTemp"), QStringLiteral("Clear off table"));
  // Last year's recipients that no payer has under their TIN.
  batch.Run(QStringLiteral("INSERT INTO RecipientTemp (FirstName, Initial, LastName, Suffix, SSN, FormType, PersID, "
                           "ControlID, NameLine2, Address1, Address2, City, State, Zip, Email, TempID) SELECT ") +
                RestoredList({"FirstName", "Initial", "LastName", "Suffix", "SSN"}) + QStringLiteral(", 0, 0, '', ") +
                RestoredList({"NameLine2", "Address1", "Address2", "City", "State", "Zip"}) +
                QStringLiteral(", '', TempID FROM Recipient WHERE SSN NOT IN "
                               "(SELECT SSN FROM PERSON WHERE SSN IS NOT NULL)"),
            QStringLiteral("Create RecipientTemp table"));
  // Payees with a US address, then those with a foreign postal line.
  batch.Run(person + RestoredList(names) + QStringLiteral(", PersID, ") + Restored("IFNULL(ControlID, '')") +
                QStringLiteral(", COMPANYID, ") + RestoredList(address) + QStringLiteral(", ") +
                RestoredList({"STATE", "ZIP"}) + QStringLiteral(", '' FROM PERSON WHERE IFNULL(STATE, '') <> ''"),
            QStringLiteral("Create RecipientTemp table"));
  // The joined postal line goes into the Email column, while State and Zip stay NULL. PROVINCE
  // "ON", POSTALCODE "K1A 0B1" and COUNTRYNAME "Canada" give "ON K1A 0B1 Canada".
  batch.Run(person + RestoredList(names) + QStringLiteral(", PersID, ") + Restored("IFNULL(ControlID, '')") +
                QStringLiteral(", COMPANYID, ") + RestoredList(address) + QStringLiteral(", NULL, NULL, ") +
                Restored("IFNULL(PROVINCE, '') || ' ' || IFNULL(POSTALCODE, '') || ' ' || IFNULL(COUNTRYNAME, '')") +
                QStringLiteral(" FROM PERSON WHERE IFNULL(STATE, '') = ''"),
            QStringLiteral("Create RecipientTemp table"));
  if (!batch.Commit()) return Built::Failed;
  if (!ReplaceQuery(kMasterPayee, MasterPayeeSelect(sort))) return Built::Failed;
  return RowsIn(kMasterPayee);
}

QString MasterPayerSelect(const QString &sort) {
  return QStringLiteral("SELECT * FROM TempPayer") + Order(MasterPayerOrder(sort));
}

QString MasterPayeeSelect(const QString &sort) {
  return QStringLiteral("SELECT * FROM RecipientTemp") + Order(MasterPayeeOrder(sort));
}

Statement PayerInfoSelect(const Choice &choice) {
  // The alias is needed because a REPLACE expression does not keep its column's name.
  const auto company = [](const char *c) {
    return Restored(QStringLiteral("COMPANY.") + QLatin1String(c)) + QStringLiteral(" AS ") + QLatin1String(c);
  };
  const auto person = [](const char *c) { return Restored(QStringLiteral("PERSON.") + QLatin1String(c)); };
  QStringList select;
  for (const char *c : {"COMP_ID", "E_SSN", "NAME", "NAME2", "ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP",
                        "PROVINCE", "POSTALCODE", "COUNTRYNAME", "TYPE", "KIND", "CONTACTNAME", "TELEPHONE", "FAX",
                        "EMAIL"})
    select << company(c);
  select << person("SSN") + QStringLiteral(" AS SSN");
  // The name reads as the sort does: last name first when sorted by it.
  const auto part = [](const char *c) { return QStringLiteral("IFNULL(PERSON.%1, '')").arg(QLatin1String(c)); };
  // Adds a name part with its gap in front, or nothing when the part is empty or NULL, so a
  // missing middle name leaves no double space.
  const auto then = [&](const char *c, const char *gap) {
    return QStringLiteral(" || CASE WHEN %1 <> '' THEN '%2' || %1 ELSE '' END").arg(part(c), QLatin1String(gap));
  };
  // "Ann", no middle name and "Lee" read "Ann Lee", or "Lee, Ann" under the last name sort. LTRIM
  // removes the gap left in front when there is no first name.
  const QString full = choice.sort == QLatin1String("Last Name")
                           ? part("LNAME") + then("FNAME", ", ") + then("MNAME", " ") + then("SUFFIX", " ")
                           : QStringLiteral("LTRIM(") + part("FNAME") + then("MNAME", " ") + then("LNAME", " ") +
                                 then("SUFFIX", " ") + QLatin1Char(')');
  select << Restored(full) + QStringLiteral(" AS FullName");
  for (const char *c : {"NAME2", "ControlID", "ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP", "PHONE", "PROVINCE",
                        "POSTALCODE", "COUNTRYNAME"})
    select << person(c) + QStringLiteral(" AS P_") + QLatin1String(c);
  // The inner join leaves out payers that have no payees.
  QString text = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM COMPANY INNER JOIN PERSON ON COMPANY.COMPANYID = PERSON.COMPANYID");
  Statement out;
  if (choice.payer) {
    text += QStringLiteral(" WHERE COMPANY.COMPANYID = ?");
    out.params << *choice.payer;
  }
  // The payer's rows stand together; the sort orders the payees within.
  const QString order = PayerInfoOrder(choice.sort);
  // COMPANYID after the name keeps two payers of the same name from having their payees mixed.
  out.text = text + QStringLiteral(" ORDER BY COMPANY.NAME, COMPANY.COMPANYID") +
             (order.isEmpty() ? QString() : QStringLiteral(", ") + order);
  return out;
}

Built BuildPayerInfo(const Choice &choice) {
  DropQuery(kPayerInfo);
  const Statement info = PayerInfoSelect(choice);
  if (!ReplaceQuery(kPayerInfo, info.text, info.params)) return Built::Failed;
  return RowsIn(kPayerInfo);
}

}  // namespace reports
