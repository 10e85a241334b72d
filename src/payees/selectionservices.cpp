#include "payees/selectionservices.h"

#include "data/statements.h"
#include "data/keys.h"
#include "payees/payeechecks.h"
#include "payers/returntables.h"
#include "data/stored.h"

namespace payees {

namespace {

// The payer number of a payer box; nullopt for an empty or malformed box.
std::optional<PayerId> PayerNumber(const QString &payerBox) {
  bool ok = false;
  const PayerId id = payerBox.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return id;
}

}  // namespace

std::optional<bool> CountPayeeBySSN(const QString &formCode, const QString &payerBox, const QString &tin) {
  if (!returntables::IsReturnCode(formCode)) return CountPayeeBySSN(std::nullopt, tin);
  const auto payer = PayerNumber(payerBox);
  if (!payer) return std::nullopt;
  return CountPayeeBySSN(payer, tin);
}

namespace {

// The items of one candidate list; false when the query failed.
bool ReadCandidates(PayerId payer, const QString &condition, const QString &order, QVector<RecipientItem> &out) {
  Recordset snap;
  if (!db().OpenSnap(snap,
                     QStringLiteral("SELECT SSN, FNAME, LNAME, PERSID FROM PERSON WHERE COMPANYID = ? AND ") +
                         condition + QStringLiteral(" ORDER BY ") + order,
                     {payer}))
    return false;
  const QString tabs = QStringLiteral("\t\t\t\t");
  for (; !snap->eof(); snap->moveNext()) {
    RecipientItem item;
    item.tin = stored::Text(*snap, QStringLiteral("SSN"));
    item.persId = snap->value(QStringLiteral("PERSID")).toInt();
    item.text = QStringLiteral("  ") + item.tin + QStringLiteral(" :  ") + stored::Shown(*snap, QStringLiteral("LNAME")) +
                QStringLiteral(", ") + stored::Shown(*snap, QStringLiteral("FNAME")) + tabs +
                QString::number(item.persId);
    out.push_back(item);
  }
  db().CloseSnap(snap);
  return true;
}

}  // namespace

std::optional<W2CCandidateLists> FillW2CCandidateList(const QString &payerBox) {
  if (payerBox.trimmed().isEmpty()) return std::nullopt;
  W2CCandidateLists out;
  const auto payer = PayerNumber(payerBox);
  // The W-2 account number of the payee's first W-2 orders the pool; it is
  // read where it is kept, so the payee's own account number stays as it is.
  const QString w2Account = QStringLiteral(
      "IFNULL((SELECT c.AccountNumber FROM ControlID c WHERE c.PersID = PERSON.PERSID AND "
      "c.CompanyID = PERSON.COMPANYID AND c.TaxForm = 'W2' AND c.ClientID = '1' LIMIT 1), '')");
  if (!payer ||
      !ReadCandidates(*payer, QStringLiteral("W2C = 0 AND CHKSSN = -1 AND LNAME IS NOT NULL"),
                      w2Account + QStringLiteral(", SSN"), out.pool) ||
      !ReadCandidates(*payer, QStringLiteral("W2C = -1 AND LNAME IS NOT NULL"), w2Account + QStringLiteral(", SSN"),
                      out.finished)) {
    out.status = result::Status::Failed;
    out.pool.clear();
    out.finished.clear();
  }
  return out;
}

}  // namespace payees
