#include "reports/reportforms.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "forms/table/table.h"

namespace reports {

namespace {

const QString kCents = QStringLiteral("0.00");
const QString kDash = QStringLiteral("-0-");

// The amount columns of a type's lists: its boxes with a list caption, in
// their list places. A type with none is a fault of the tables and stops
// the program.
std::vector<TotalsAmount> ListedAmounts(const formtable::Entry &type, const QString &zero) {
  std::vector<TotalsAmount> out;
  std::vector<const formtable::Box *> listed;
  for (const formtable::Box &b : type.boxes)
    if (!b.listCaption.isEmpty()) listed.push_back(&b);
  std::stable_sort(listed.begin(), listed.end(),
                   [](const formtable::Box *a, const formtable::Box *b) { return a->listPlace < b->listPlace; });
  // A box that is no amount is a count of shares, whole or in fractions.
  for (const formtable::Box *b : listed) {
    const bool amount = b->kind == formtable::Kind::Amount;
    out.push_back({b->column, zero, amount ? Number::Plain : Number::Shares, b->listCaption, amount});
  }
  if (out.empty()) qFatal("No list columns for %s", qPrintable(type.code));
  return out;
}

// Columns whose zero total shows another text than the member's.
void SetZero(ReportForm &r, const QStringList &columns, const QString &zero) {
  for (const QString &c : columns)
    for (TotalsAmount &a : r.amounts)
      if (a.column.compare(c, Qt::CaseInsensitive) == 0) a.zero = zero;
}

// One member: the names its reports go by and how its totals read, from
// its entry.
ReportForm Member(const formtable::Entry &type) {
  const formtable::ReportFacts &facts = type.report;
  ReportForm r;
  r.code = type.code;
  r.query = type.printTable.mid(5) + QStringLiteral("_Info");
  r.totalsQuery = facts.totalsQuery.isEmpty() ? r.query : facts.totalsQuery;
  r.summaryReport = facts.summaryReport;
  r.totalsReport = facts.totalsReport;
  r.totalsTitle = facts.totalsTitle;
  r.payerFirst = !facts.byRecipient;
  r.company = facts.company;
  r.onlyTinAndFirst = facts.onlyTinAndFirst;
  // A member whose summary lists the recipients alone shows "-0-" for its
  // zero totals.
  r.amounts = ListedAmounts(type, facts.byRecipient || facts.dashZeros ? kDash : kCents);
  SetZero(r, facts.dashColumns, kDash);
  if (facts.grouped)
    for (TotalsAmount &a : r.amounts) a.number = Number::Grouped;
  return r;
}

// The reports screen's order: by the types' names, the W-2 family last.
bool ListsBefore(const formtable::Entry *a, const formtable::Entry *b) {
  const bool wa = a->print.group == formtable::PrintGroup::W2Family, wb = b->print.group == formtable::PrintGroup::W2Family;
  if (wa != wb) return wb;
  return a->displayName < b->displayName;
}

std::vector<ReportForm> Build() {
  std::vector<const formtable::Entry *> types;
  for (const formtable::Entry &e : formtable::All())
    if (formtable::DataEntry(e.code) && !e.report.summaryReport.isEmpty()) types.push_back(&e);
  std::stable_sort(types.begin(), types.end(), ListsBefore);
  std::vector<ReportForm> out;
  for (const formtable::Entry *type : types) out.push_back(Member(*type));
  return out;
}

}  // namespace

const formtable::Entry &ReportForm::type() const { return *formtable::Find(code); }
const formtable::Entry &ReportForm::form() const { return *formtable::DataEntry(code); }
QString ReportForm::displayName() const { return type().displayName; }

const std::vector<ReportForm> &ReportForms() {
  static const std::vector<ReportForm> forms = Build();
  return forms;
}

const ReportForm *ReportFormByText(const QString &text) {
  for (const ReportForm &r : ReportForms())
    if (r.displayName() == text) return &r;
  return nullptr;
}

QString TotalText(double total, const TotalsAmount &amount) {
  if (amount.number == Number::Shares) {
    // Shares are counted in fractions too: the sum shows its decimals as
    // the returns hold them, with the float noise of the sum left out.
    const double millionths = std::round(total * 1e6);
    if (millionths == 0) return amount.zero;
    QString text = QString::number(millionths / 1e6, 'f', 6);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
  }
  // Sums of amounts read from text carry float noise; cents are what count.
  const double cents = std::round(total * 100);
  if (cents == 0) return amount.zero;
  if (amount.number == Number::Grouped)
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(cents / 100, 'f', 2);
  return QString::number(cents / 100, 'f', 2);
}

}  // namespace reports
