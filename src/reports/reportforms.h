#pragma once
// The return types the reports screen offers, in the order of its form
// list, each with what its summary and totals reports differ in: the saved
// query and report file names, how a sort choice orders the summary, and
// the amounts its lists show and sum with their print form. All of it is
// read from the type's entry in the form table (its report facts, its
// boxes with a list caption). The list orders the types by their names
// (the 1099-SA after the 1099-S), the W-2G and W-2 last, no W-2c.
#include <QString>
#include <vector>

#include "forms/table/reportfacts.h"

namespace formtable {
struct Entry;
}

namespace reports {

// What the sort "Company Name" orders a summary by.
using CompanySort = formtable::ListCompanySort;

// How a non-zero total is written.
enum class Number {
  Plain,    // "1234567.50": no grouping, two decimals
  Grouped,  // "1,234,567.50"
  Shares,   // "1200.5": a number of shares with the decimals it holds
};

// An amount column of the type's lists: the summary shows it, the totals
// by payer sum it.
struct TotalsAmount {
  QString column;  // the same name in the return table and the print table
  QString zero;    // the text of a zero total: "0.00" or "-0-"
  Number number = Number::Plain;
  QString caption;  // the heading the lists give it: "4 Fed. tax"
  // The summary shows it as an amount (two decimals); a count of shares
  // shows as it is stored.
  bool amount = true;
};

struct ReportForm {
  QString code;           // the form code: "1099MISC"
  QString query;          // the summary's saved query: "99MISC_Info"
  QString summaryReport;  // "info99misc.rpt"
  QString totalsQuery;    // the totals' saved query: the summary's, "W3_Info" for W-2
  QString totalsReport;   // "info99miscTotals.rpt"
  QString totalsTitle;     // the totals list's title; empty: "Form 1099-MISC Totals by Payer"
  bool payerFirst = true;  // the summary orders by payer name first
  CompanySort company = CompanySort::Name2;
  bool onlyTinAndFirst = false;  // W-2: every other sort text orders by last name
  // In the lists' order: the type's boxes with a list caption, or for a
  // type whose boxes are not written as rows yet, the columns stated here.
  std::vector<TotalsAmount> amounts;

  const formtable::Entry &type() const;
  const formtable::Entry &form() const;
  QString displayName() const;
};

// The 25 return types in the order of the reports screen's form list.
const std::vector<ReportForm> &ReportForms();
// The type whose display name is text, compared exactly; null for none.
const ReportForm *ReportFormByText(const QString &text);

// The print form of a total: the column's zero text for a total of zero,
// otherwise the number in the column's form.
QString TotalText(double total, const TotalsAmount &amount);

}  // namespace reports
