#pragma once
// What a type's list reports (the reports screen's summary and totals
// lists) do that another type's do not. Their columns are the type's boxes
// with a list caption; their saved query is named after its print table
// ("Print99MISC" -> "99MISC_Info").
#include <QString>
#include <QStringList>

namespace formtable {

// How the summary orders the recipients' company names.
enum class ListCompanySort {
  Name2,      // the recipient's second name line
  LastName,   // the last name alone (W-2G)
  LastFirst,  // last then first name, as "Last Name" (1098-E, 1098-T)
};

struct ReportFacts {
  QString summaryReport;  // "info99misc.rpt"; empty: the type has no list reports
  QString totalsReport;   // "info99miscTotals.rpt"
  QString totalsQuery;    // the totals' saved query; empty: the summary's
  QString totalsTitle;    // the totals list's title; empty: "Form 1099-MISC Totals by Payer"
  // The summary lists the recipients alone, not payer by payer.
  bool byRecipient = false;
  // Every zero total shows "-0-" (by-recipient types do too), or only
  // these columns' totals.
  bool dashZeros = false;
  // (made from the rows' DashTotal when the table is made).
  QStringList dashColumns;
  bool grouped = false;          // totals written with thousands separators (1099-MISC)
  ListCompanySort company = ListCompanySort::Name2;
  bool onlyTinAndFirst = false;  // every sort text but TIN and first name orders by last name (W-2)
};

}  // namespace formtable
