#include "payees/payeelist.h"

#include "data/statements.h"
#include "data/stored.h"

namespace payees {

std::optional<QVector<ListedPayee>> PayeesOf(PayerId companyId, PayeeOrder order) {
  QString text = QStringLiteral("SELECT PersID, SSN, FNAME, LNAME, NAME2, NameList FROM PERSON WHERE CompanyID = ?");
  switch (order) {
    case PayeeOrder::Stored: break;
    case PayeeOrder::Tin: text += QStringLiteral(" ORDER BY SSN, PERSID"); break;
    case PayeeOrder::LastName: text += QStringLiteral(" ORDER BY LNAME, FNAME"); break;
    case PayeeOrder::FirstName: text += QStringLiteral(" ORDER BY FNAME, LNAME"); break;
    case PayeeOrder::CompanyName: text += QStringLiteral(" ORDER BY NAME2"); break;
  }
  Recordset snap;
  if (!db().OpenSnap(snap, text, {companyId})) return std::nullopt;
  QVector<ListedPayee> out;
  using stored::Shown;
  for (; !snap->eof(); snap->moveNext())
    out.push_back({snap->value(QStringLiteral("PersID")).toInt(), stored::Text(*snap, QStringLiteral("SSN")),
                   Shown(*snap, QStringLiteral("FNAME")), Shown(*snap, QStringLiteral("LNAME")),
                   Shown(*snap, QStringLiteral("NAME2")), Shown(*snap, QStringLiteral("NameList"))});
  db().CloseSnap(snap);
  return out;
}

}  // namespace payees
