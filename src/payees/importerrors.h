#pragma once
// The rows an import refused (work table TempPayeeErr), by payer and by
// error list (the file type the import wrote), for the import error list
// window: which payers and lists there are, the rows of one list, deleting
// a list, and the saved query its report reads.
#include <QString>
#include <QStringList>
#include <QVector>

#include "data/keys.h"
#include "data/result.h"

namespace payees {

struct ErrorPayer {
  PayerId companyId = 0;
  QString name, name2;  // as shown (quotes restored)
};
struct ErrorPayerList {
  result::Status status = result::Status::Ok;  // Ok or Failed
  QVector<ErrorPayer> payers;
};
// The payers that have refused rows.
ErrorPayerList PayersWithImportErrors();

struct ErrorFileTypes {
  result::Status status = result::Status::Ok;
  QStringList types;
};
// The error lists (file types) of one payer.
ErrorFileTypes ImportErrorFileTypes(PayerId companyId);

struct ImportErrorRow {
  QString ssn, firstName, midName, lastName, empName2, address1, address2, city, state, zip, phone;
  QString idNumber, fileType, notes;
};
struct ImportErrorRows {
  result::Status status = result::Status::Ok;
  QVector<ImportErrorRow> rows;
};
// The rows of one list in TIN order, quotes restored.
ImportErrorRows ImportErrorList(PayerId companyId, const QString &fileType);

// Deletes one list; false when the statement failed (it is logged).
bool DeleteImportErrorList(PayerId companyId, const QString &fileType);

// The saved query the error reports read, and the report of a list: lists
// of the roll-over's export files have their own layout.
inline const QString kErrorInfoQuery = QStringLiteral("Error_Info");
QString ErrorReportFile(const QString &fileType);
// Saves the query of one list under kErrorInfoQuery; false when it could
// not be saved.
bool CreateErrorInfoQuery(PayerId companyId, const QString &fileType);
// The statement of that saved query, its payer and list as marks; and
// every statement it was made by, this one and an earlier release's.
QString ErrorInfoSelect();
QStringList ErrorInfoSelects();
void DeleteErrorInfoQuery();

}  // namespace payees
