#include "print/payeelists.h"

#include "data/statements.h"
#include "data/richconst.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "forms/formdata/counted.h"

namespace print {

namespace {

using sql::quoteIdentifier;

struct ListTable {
  QString table;    // the return table's code
  QString account;  // its account column; empty for none
  bool w2Family = false;
};

ListTable TableOf(const QString &formCode) {
  const QString code = formCode.toUpper();
  if (code == QLatin1String("W2") || code == QLatin1String("W3"))
    return {QStringLiteral("W2"), QStringLiteral("CONTR_NO"), true};
  if (code == QLatin1String("W2C") || code == QLatin1String("W3C")) return {QStringLiteral("W2C"), {}, true};
  if (code == QLatin1String("W2G")) return {code, {}, false};
  return {code, QStringLiteral("ACCT_NO"), false};
}

bool Printing(PayeeList l) { return l == PayeeList::NotPrinted || l == PayeeList::Printed; }

// The ORDER BY of a sort text, compared exactly; nothing for any other text.
QString OrderBy(const QString &sort, PayeeList list) {
  if (Printing(list)) {
    if (sort == QLatin1String("Select Sort Option") || sort == QLatin1String("TIN"))
      return QStringLiteral(" ORDER BY PERSON.SSN, ID_CLIENT");
    if (sort == QLatin1String("First Name")) return QStringLiteral(" ORDER BY PERSON.FNAME, PERSON.LNAME, ID_CLIENT");
    if (sort == QLatin1String("Last Name")) return QStringLiteral(" ORDER BY PERSON.LNAME, PERSON.FNAME, ID_CLIENT");
    if (sort == QLatin1String("Company Name")) return QStringLiteral(" ORDER BY PERSON.NAME2, ID_CLIENT");
    return {};
  }
  if (sort == QLatin1String("Sort by") || sort == QLatin1String("TIN"))
    return QStringLiteral(" ORDER BY PERSON.SSN, PERSON.LNAME");
  if (sort == QLatin1String("First Name")) return QStringLiteral(" ORDER BY PERSON.FNAME, PERSON.LNAME");
  if (sort == QLatin1String("Last Name")) return QStringLiteral(" ORDER BY PERSON.LNAME, PERSON.FNAME");
  if (sort == QLatin1String("Company Name")) return QStringLiteral(" ORDER BY PERSON.NAME2, PERSON.SSN");
  return {};
}

}  // namespace

QString PayeeItemText(const QString &nameList, int payee, const QString &idClient, const QString &account,
                      bool accountFirst) {
  const QString key = QString::number(payee) + QLatin1Char(',') + idClient;
  const QString lead = accountFirst ? account.leftJustified(22, QLatin1Char(' ')) : QStringLiteral("  ");
  return lead + richconst::RestoreQuotes(nameList) + QStringLiteral("\t\t\t") + QString(12, QLatin1Char(' ')) + key;
}

std::optional<std::vector<PayeeItem>> ListPayees(const PayeeListChoice &choice, PayeeList list) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  std::vector<PayeeItem> items;
  if (choice.formCode.trimmed().isEmpty() || choice.formCode.compare(QLatin1String("1096")) == 0) return items;
  const ListTable lt = TableOf(choice.formCode);
  if (Printing(list) && lt.w2Family && choice.corrected) return items;

  const QString t = quoteIdentifier(lt.table);
  const QString account = lt.account.isEmpty() ? QStringLiteral("''") : t + QLatin1Char('.') + lt.account;
  QString text = QStringLiteral("SELECT %1, PERSON.NAMELIST, PERSON.PERSID, %2.ID_CLIENT, PERSON.SSN, PERSON.LNAME, "
                                "PERSON.FNAME, PERSON.MNAME, PERSON.NAME2 FROM PERSON, %2 "
                                "WHERE PERSON.COMPANYID = %2.COMPFEDID AND PERSON.PERSID = %2.PERSID "
                                "AND PERSON.%3 = -1 AND %2.COMPFEDID = ?")
                     .arg(account, t, quoteIdentifier(lt.table));
  sql::Params params{choice.payer};
  const bool upper = list == PayeeList::NotPrinted || list == PayeeList::NotEfiled;
  switch (list) {
    case PayeeList::NotPrinted: text += QStringLiteral(" AND %1.PRINTED = 0").arg(t); break;
    case PayeeList::Printed: text += QStringLiteral(" AND %1.PRINTED = -1").arg(t); break;
    case PayeeList::NotEfiled: text += QStringLiteral(" AND ") + counted::SqlNotEfiled(t); break;
    case PayeeList::Efiled: text += QStringLiteral(" AND ") + counted::SqlEfiled(t); break;
  }
  if (Printing(list)) {
    if (lt.table == QLatin1String("W2C") && !choice.yearCorrected.trimmed().isEmpty()) {
      text += QStringLiteral(" AND W2C.YR_CORR = ?");
      params.push_back(choice.yearCorrected);
    }
    if (upper) text += lt.w2Family ? QStringLiteral(" AND %1.YEAR = 'X'").arg(t) : QStringLiteral(" AND %1.FINISHED = -1").arg(t);
    if (choice.corrected) text += QStringLiteral(" AND %1.CORRECTED = 'X'").arg(t);
  } else if (upper) {
    if (lt.w2Family)
      text += QStringLiteral(" AND %1.YEAR = 'X'").arg(t);
    else if (choice.corrected)
      text += QStringLiteral(" AND %1.CORRECTED = 'X'").arg(t);
  }
  text += OrderBy(choice.sort, list);

  const bool accountFirst = list == PayeeList::Efiled && choice.sort == QLatin1String("ID Number");
  // One pass forward: the rows are stepped, one held at a time.
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows, text, params)) return std::nullopt;
  try {
    for (; !rows->eof(); rows->moveNext()) {
      const auto textOf = [&](int i) { return rows->value(i).isNull() ? QString() : rows->value(i).toString(); };
      const int payee = rows->value(2).toInt();
      const QString id = textOf(3);
      const QString line = richconst::ShownListLine(textOf(1), textOf(4), textOf(5), textOf(6), textOf(7), textOf(8));
      items.push_back({PayeeItemText(line, payee, id, textOf(0), accountFirst), payee, id});
    }
  } catch (const sql::Error &) {
    return std::nullopt;
  }
  return items;
}

}  // namespace print
