#pragma once
// The data of the payer lists: the master lists of every payer (TempPayer,
// saved query MasterPayer) and of every payee with last year's recipients
// (RecipientTemp, MasterPayee), and the payer and recipient report
// (Sys_Info): each payer's payees with the payer's details.
#include "reports/reportdata.h"

namespace reports {

inline const QString kMasterPayer = QStringLiteral("MasterPayer");
inline const QString kMasterPayee = QStringLiteral("MasterPayee");
inline const QString kPayerInfo = QStringLiteral("Sys_Info");

// Rebuilds TempPayer from COMPANY and saves MasterPayer over it.
Built BuildMasterPayers(const QString &sort);
// Rebuilds RecipientTemp from the pool (less the TINs some payer has) and
// every payee, and saves MasterPayee over it.
Built BuildMasterPayees(const QString &sort);
// Saves Sys_Info: the payees of the chosen payer, or of every payer.
Built BuildPayerInfo(const Choice &choice);

// The statements of the three saved queries, outside values as marks.
QString MasterPayerSelect(const QString &sort);
QString MasterPayeeSelect(const QString &sort);
Statement PayerInfoSelect(const Choice &choice);
// The sort clauses of the three (empty: no order).
QString MasterPayerOrder(const QString &sort);
QString MasterPayeeOrder(const QString &sort);
QString PayerInfoOrder(const QString &sort);

}  // namespace reports
