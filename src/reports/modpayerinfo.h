#pragma once
// The data of the summary and totals reports of one return type. The
// summary lists the payer's (or every payer's) completed returns that are
// not void, with the payer's telephone number, in the chosen order; the
// totals give one row per payer with the number of those returns and the
// sum of every amount box, written into the form's print table in print
// form. Each saves the saved query its report file reads.
#include "reports/reportdata.h"
#include "reports/reportforms.h"

namespace modPayerInfo {

// The label beside a totals row's count.
inline const QString kCountLabel = QStringLiteral("Total number of forms: ");

// The summary's saved query (form.query) over the return table.
reports::Built CreateInfoQuery(const reports::ReportForm &form, const reports::Choice &choice);
// The statement of that saved query and its values; with a key column, the
// same rows also carry each return's own key under that name, so that a
// long list can be read in its order a few rows at a time. Nothing when
// the return table cannot be read.
using InfoStatement = reports::Statement;
std::optional<InfoStatement> InfoQuery(const reports::ReportForm &form, const reports::Choice &choice,
                                       const QString &keyColumn = {});
// The same over the return table's columns given (as a file holds them),
// those in leftOut left out of the list; nothing for no columns.
std::optional<InfoStatement> InfoQuery(const reports::ReportForm &form, const reports::Choice &choice,
                                       const QList<sql::ColumnDef> &columns, const QStringList &leftOut,
                                       const QString &keyColumn = {});
// The order the summary takes for a sort text; empty for a text that
// orders nothing.
QString InfoOrder(const reports::ReportForm &form, const QString &sort);

// The totals rows in the form's print table, and the saved query
// (form.totalsQuery) over them. The print table holds nothing else.
reports::Built CreatePayerTotals(const reports::ReportForm &form, const reports::Choice &choice);
// The statement of that saved query over the print table of those columns.
QString PayerTotalsSelect(const reports::ReportForm &form, const QStringList &printColumns);

// After the report: the saved query dropped and, for the totals, the
// print table emptied.
void ClearInfoQuery(const reports::ReportForm &form);
void ClearPayerTotals(const reports::ReportForm &form);

}  // namespace modPayerInfo
