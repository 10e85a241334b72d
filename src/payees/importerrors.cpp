/*
 * Reads the rows an import refused from TempPayeeErr, narrowing from payers to a payer's lists to
 * the rows of one list, and deletes a list by the same two keys. Each read fills its result row by
 * row and empties it again if the walk fails, so a Failed status comes with no rows. For printing,
 * one list's statement is saved as a named query, with the payer and file type bound to it; it is
 * made before the report reads it and can be dropped afterwards.
 */
#include "payees/importerrors.h"

#include "data/rowwalk.h"
#include "data/statements.h"
#include "data/stored.h"

namespace payees {

using result::Status;
using stored::Shown;

ErrorPayerList PayersWithImportErrors() {
  ErrorPayerList out;
  // The join gives one row per refused row, so DISTINCT is what makes a payer with five of them
  // appear once. Being an inner join, it leaves out refused rows whose CompanyID has no COMPANY
  // record.
  if (!rowwalk::Each(QStringLiteral("SELECT DISTINCT COMPANY.NAME, COMPANY.NAME2, COMPANY.COMPANYID "
                                    "FROM COMPANY INNER JOIN TempPayeeErr ON "
                                    "COMPANY.COMPANYID = TempPayeeErr.CompanyID ORDER BY COMPANY.COMPANYID"),
                     {}, [&out](const sql::ForwardCursor &row) {
                       out.payers.push_back({row.value(2).toInt(), Shown(row, QStringLiteral("NAME")),
                                             Shown(row, QStringLiteral("NAME2"))});
                     })) {
    out.payers.clear();
    out.status = result::Status::Failed;
  }
  return out;
}

ErrorFileTypes ImportErrorFileTypes(PayerId companyId) {
  ErrorFileTypes out;
  // Rows without a file type are left out here; the other functions select a list by equality,
  // which a NULL never meets.
  if (!rowwalk::Each(QStringLiteral("SELECT DISTINCT FILETYPE FROM TempPayeeErr WHERE COMPANYID = ? AND "
                                    "FILETYPE IS NOT NULL ORDER BY FILETYPE"),
                     {companyId}, [&out](const sql::ForwardCursor &row) { out.types << row.text(0); })) {
    out.types.clear();
    out.status = result::Status::Failed;
  }
  return out;
}

ImportErrorRows ImportErrorList(PayerId companyId, const QString &fileType) {
  ImportErrorRows out;
  // The columns are read by name below, so their order in the table does not matter, but a renamed
  // column must be changed here too. Names, address lines, city and notes go through Shown, which
  // restores their quotes; the TIN, state, zip, phone and type are read as plain text.
  if (!rowwalk::Each(QStringLiteral("SELECT * FROM TempPayeeErr WHERE COMPANYID = ? AND FileType = ? ORDER BY SSN"),
                     {companyId, stored::Plain(fileType)}, [&out](const sql::ForwardCursor &row) {
                       ImportErrorRow r;
                       r.ssn = stored::Text(row, QStringLiteral("SSN"));
                       r.firstName = Shown(row, QStringLiteral("FirstName"));
                       r.midName = Shown(row, QStringLiteral("MidName"));
                       r.lastName = Shown(row, QStringLiteral("LastName"));
                       r.empName2 = Shown(row, QStringLiteral("EmpName2"));
                       r.address1 = Shown(row, QStringLiteral("Address1"));
                       r.address2 = Shown(row, QStringLiteral("Address2"));
                       r.city = Shown(row, QStringLiteral("City"));
                       r.state = stored::Text(row, QStringLiteral("State"));
                       r.zip = stored::Text(row, QStringLiteral("Zip"));
                       r.phone = stored::Text(row, QStringLiteral("Phone"));
                       r.idNumber = stored::Text(row, QStringLiteral("IDNUMBER"));
                       r.fileType = stored::Text(row, QStringLiteral("FILETYPE"));
                       r.notes = Shown(row, QStringLiteral("NOTES"));
                       out.rows.push_back(r);
                     })) {
    out.rows.clear();
    out.status = result::Status::Failed;
  }
  return out;
}

bool DeleteImportErrorList(PayerId companyId, const QString &fileType) {
  return !db().Execute(QStringLiteral("DELETE FROM TempPayeeErr WHERE COMPANYID = ? AND FileType = ?"),
                       QStringLiteral("Delete TempPayeeErr"), {companyId, stored::Plain(fileType)});
}

QString ErrorReportFile(const QString &fileType) {
  // Only the start of the type counts, in any case: "exportList" gets ExportError.rpt, while
  // "MyExport" and an empty type get errorinfo.rpt.
  return fileType.startsWith(QLatin1String("Export"), Qt::CaseInsensitive) ? QStringLiteral("ExportError.rpt")
                                                                          : QStringLiteral("errorinfo.rpt");
}

namespace {

// The list's saved query with the printed name made by fullName.
QString ErrorInfoSelectWith(const QString &fullName) {
  // The fullName text is spliced in as SQL and must hold no mark of its own: the two marks at the
  // end are filled by position, payer first and file type second, and another one ahead of them
  // would shift both. The order by SSN is the same as in ImportErrorList.
  return QStringLiteral("SELECT COMPANY.NAME, COMPANY.NAME2, TempPayeeErr.SSN, ") + fullName +
         QStringLiteral(" AS FullName, TempPayeeErr.EMPNAME2, TempPayeeErr.ADDRESS1, TempPayeeErr.ADDRESS2, "
                        "TempPayeeErr.CITY, TempPayeeErr.STATE, TempPayeeErr.ZIP, TempPayeeErr.Phone, "
                        "TempPayeeErr.IDNUMBER, TempPayeeErr.FILETYPE, TempPayeeErr.NOTES FROM COMPANY INNER JOIN "
                        "TempPayeeErr ON COMPANY.COMPANYID = TempPayeeErr.COMPANYID WHERE COMPANY.COMPANYID = ? AND "
                        "TempPayeeErr.FILETYPE = ? ORDER BY TempPayeeErr.SSN");
}

}  // namespace

// Each later part brings its own leading blank, so "Ann", no middle name and "Lee" give "Ann Lee";
// LTRIM removes the blank left in front when the first name is empty. IFNULL is needed because
// joining a NULL with || makes the whole name NULL.
QString ErrorInfoSelect() {
  // The name's parts are joined by one blank each, an empty or missing part
  // skipped, so a row refused before its first name was read prints "Lee",
  // not " Lee".
  return ErrorInfoSelectWith(QStringLiteral(
      "LTRIM(TRIM(IFNULL(TempPayeeErr.FirstName, '')) || CASE WHEN TRIM(IFNULL(TempPayeeErr.MidName, '')) <> '' THEN "
      "' ' || TRIM(TempPayeeErr.MidName) ELSE '' END || CASE WHEN TRIM(IFNULL(TempPayeeErr.LastName, '')) <> '' THEN "
      "' ' || TRIM(TempPayeeErr.LastName) ELSE '' END)"));
}

// The current statement comes first. The second one must keep its exact wording to stand for
// queries already saved with it; for "Ann", no middle name and "Lee" it prints two blanks between
// the names.
QStringList ErrorInfoSelects() {
  // Before, the parts stood joined by a blank each, empty or not.
  return {ErrorInfoSelect(),
          ErrorInfoSelectWith(QStringLiteral("IFNULL(TempPayeeErr.FirstName, '') || ' ' || IFNULL(TempPayeeErr.MidName, "
                                             "'') || ' ' || IFNULL(TempPayeeErr.LastName, '')"))};
}

bool CreateErrorInfoQuery(PayerId companyId, const QString &fileType) {
  const auto create = [&] {
    // The values follow the order of the marks in ErrorInfoSelect: payer, then file type.
    return db().CreateQD(kErrorInfoQuery, ErrorInfoSelect(), {companyId, stored::Plain(fileType)}).has_value();
  };
  // A query left from an interrupted preview is dropped by the first try.
  return create() || create();
}

// Can be called whether or not a query is saved, since an sql::Error from the drop ends here;
// other exceptions still reach the caller.
void DeleteErrorInfoQuery() {
  try {
    db().DeleteQD(kErrorInfoQuery);
  } catch (const sql::Error &) {
    // Not there: nothing to delete.
  }
}

}  // namespace payees
