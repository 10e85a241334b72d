#include "payees/importerrors.h"

#include "data/statements.h"
#include "data/stored.h"

namespace payees {

using result::Status;
using stored::Shown;

ErrorPayerList PayersWithImportErrors() {
  ErrorPayerList out;
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT DISTINCT COMPANY.NAME, COMPANY.NAME2, COMPANY.COMPANYID "
                                          "FROM COMPANY INNER JOIN TempPayeeErr ON "
                                          "COMPANY.COMPANYID = TempPayeeErr.CompanyID ORDER BY COMPANY.COMPANYID"))) {
    out.status = result::Status::Failed;
    return out;
  }
  for (; !snap->eof(); snap->moveNext())
    out.payers.push_back({snap->value(QStringLiteral("COMPANYID")).toInt(), Shown(*snap, QStringLiteral("NAME")),
                          Shown(*snap, QStringLiteral("NAME2"))});
  db().CloseSnap(snap);
  return out;
}

ErrorFileTypes ImportErrorFileTypes(PayerId companyId) {
  ErrorFileTypes out;
  Recordset snap;
  if (!db().OpenSnap(snap,
                     QStringLiteral("SELECT DISTINCT FILETYPE FROM TempPayeeErr WHERE COMPANYID = ? AND "
                                    "FILETYPE IS NOT NULL ORDER BY FILETYPE"),
                     {companyId})) {
    out.status = result::Status::Failed;
    return out;
  }
  for (; !snap->eof(); snap->moveNext()) out.types << stored::Text(*snap, QStringLiteral("FILETYPE"));
  db().CloseSnap(snap);
  return out;
}

ImportErrorRows ImportErrorList(PayerId companyId, const QString &fileType) {
  ImportErrorRows out;
  Recordset snap;
  if (!db().OpenSnap(snap,
                     QStringLiteral("SELECT * FROM TempPayeeErr WHERE COMPANYID = ? AND FileType = ? ORDER BY SSN"),
                     {companyId, stored::Plain(fileType)})) {
    out.status = result::Status::Failed;
    return out;
  }
  for (; !snap->eof(); snap->moveNext()) {
    ImportErrorRow r;
    r.ssn = stored::Text(*snap, QStringLiteral("SSN"));
    r.firstName = Shown(*snap, QStringLiteral("FirstName"));
    r.midName = Shown(*snap, QStringLiteral("MidName"));
    r.lastName = Shown(*snap, QStringLiteral("LastName"));
    r.empName2 = Shown(*snap, QStringLiteral("EmpName2"));
    r.address1 = Shown(*snap, QStringLiteral("Address1"));
    r.address2 = Shown(*snap, QStringLiteral("Address2"));
    r.city = Shown(*snap, QStringLiteral("City"));
    r.state = stored::Text(*snap, QStringLiteral("State"));
    r.zip = stored::Text(*snap, QStringLiteral("Zip"));
    r.phone = stored::Text(*snap, QStringLiteral("Phone"));
    r.idNumber = stored::Text(*snap, QStringLiteral("IDNUMBER"));
    r.fileType = stored::Text(*snap, QStringLiteral("FILETYPE"));
    r.notes = Shown(*snap, QStringLiteral("NOTES"));
    out.rows.push_back(r);
  }
  db().CloseSnap(snap);
  return out;
}

bool DeleteImportErrorList(PayerId companyId, const QString &fileType) {
  return !db().Execute(QStringLiteral("DELETE FROM TempPayeeErr WHERE COMPANYID = ? AND FileType = ?"),
                       QStringLiteral("Delete TempPayeeErr"), {companyId, stored::Plain(fileType)});
}

QString ErrorReportFile(const QString &fileType) {
  return fileType.startsWith(QLatin1String("Export"), Qt::CaseInsensitive) ? QStringLiteral("ExportError.rpt")
                                                                          : QStringLiteral("errorinfo.rpt");
}

bool CreateErrorInfoQuery(PayerId companyId, const QString &fileType) {
  // A part missing from a name leaves the rest of the name standing.
  const auto create = [&] {
    return db()
      .CreateQD(kErrorInfoQuery,
                QStringLiteral("SELECT COMPANY.NAME, COMPANY.NAME2, TempPayeeErr.SSN, "
                               "IFNULL(TempPayeeErr.FirstName, '') || ' ' || IFNULL(TempPayeeErr.MidName, '') || ' ' "
                               "|| IFNULL(TempPayeeErr.LastName, '') AS FullName, TempPayeeErr.EMPNAME2, "
                               "TempPayeeErr.ADDRESS1, TempPayeeErr.ADDRESS2, TempPayeeErr.CITY, TempPayeeErr.STATE, "
                               "TempPayeeErr.ZIP, TempPayeeErr.Phone, TempPayeeErr.IDNUMBER, TempPayeeErr.FILETYPE, "
                               "TempPayeeErr.NOTES FROM COMPANY INNER JOIN TempPayeeErr ON "
                               "COMPANY.COMPANYID = TempPayeeErr.COMPANYID WHERE COMPANY.COMPANYID = ? AND "
                               "TempPayeeErr.FILETYPE = ? ORDER BY TempPayeeErr.SSN"),
                {companyId, stored::Plain(fileType)})
      .has_value();
  };
  // A query left from an interrupted preview is dropped by the first try.
  return create() || create();
}

void DeleteErrorInfoQuery() {
  try {
    db().DeleteQD(kErrorInfoQuery);
  } catch (const sql::Error &) {
    // Not there: nothing to delete.
  }
}

}  // namespace payees
