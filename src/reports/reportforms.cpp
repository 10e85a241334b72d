#include "reports/reportforms.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "forms/table/table.h"

namespace reports {

namespace {

QString L(const char *text) { return QString::fromLatin1(text); }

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
  // A box that is no amount is a count (of shares): summed as a whole number.
  for (const formtable::Box *b : listed) {
    const bool amount = b->kind == formtable::Kind::Amount;
    out.push_back({b->column, zero, amount ? Number::Plain : Number::Whole, b->listCaption, amount});
  }
  if (out.empty()) qFatal("No list columns for %s", qPrintable(type.code));
  return out;
}

// One member: the names its reports go by. Every zero of its amounts shows
// as zero.
ReportForm Member(const char *code, const char *query, const char *summary, const char *totals,
                  const QString &zero = kCents) {
  ReportForm r;
  r.code = L(code);
  r.query = L(query);
  r.totalsQuery = r.query;
  r.summaryReport = L(summary);
  r.totalsReport = L(totals);
  r.amounts = ListedAmounts(r.type(), zero);
  return r;
}

// A member whose summary lists the recipients alone, not payer by payer;
// its zero totals show "-0-".
ReportForm ByRecipient(const char *code, const char *query, const char *summary, const char *totals) {
  ReportForm r = Member(code, query, summary, totals, kDash);
  r.payerFirst = false;
  return r;
}

// Columns whose zero total shows another text than the member's.
void SetZero(ReportForm &r, const char *columns, const QString &zero) {
  for (const QString &c : L(columns).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    for (TotalsAmount &a : r.amounts)
      if (a.column.compare(c, Qt::CaseInsensitive) == 0) a.zero = zero;
}

std::vector<ReportForm> Build() {
  std::vector<ReportForm> out;
  const auto add = [&out](ReportForm r) { out.push_back(std::move(r)); };
  add(Member("1098", "98_Info", "info1098.rpt", "info1098Totals.rpt"));
  {
    ReportForm r = ByRecipient("1098E", "98E_Info", "info1098e.rpt", "info1098eTotals.rpt");
    r.company = CompanySort::LastFirst;
    add(r);
  }
  {
    ReportForm r = Member("1098T", "98T_Info", "info1098t.rpt", "info1098Ttotals.rpt");
    r.company = CompanySort::LastFirst;
    add(r);
  }
  add(Member("1099A", "99A_Info", "info99a.rpt", "info99aTotals.rpt"));
  add(Member("1099B", "99B_Info", "info99b.rpt", "info99bTotals.rpt"));
  add(Member("1099C", "99C_Info", "info99c.rpt", "info99cTotals.rpt"));
  {
    ReportForm r = ByRecipient("1099CAP", "99CAP_Info", "info99cap.rpt", "info99captotals.rpt");
    r.amounts[1].number = Number::Whole;  // BOX3, a number of shares
    add(r);
  }
  add(Member("1099DIV", "99DIV_Info", "info99div.rpt", "info99divTotals.rpt"));
  add(Member("1099G", "99G_Info", "info99g.rpt", "info99gTotals.rpt"));
  add(Member("1099INT", "99INT_Info", "info99int.rpt", "info99intTotals.rpt"));
  add(ByRecipient("1099LTC", "99LTC_Info", "info99ltc.rpt", "info99ltcTotals.rpt"));
  {
    ReportForm r = Member("1099MISC", "99MISC_Info", "info99misc.rpt", "info99miscTotals.rpt");
    for (TotalsAmount &a : r.amounts) a.number = Number::Grouped;
    add(r);
  }
  {
    ReportForm r = Member("1099OID", "99OID_Info", "info99oid.rpt", "info99oidTotals.rpt");
    SetZero(r, "STATETAX2", kDash);
    add(r);
  }
  {
    ReportForm r = Member("1099PATR", "99PATR_Info", "info99patr.rpt", "info99patrTotals.rpt");
    SetZero(r, "BLANKLINE", kDash);
    add(r);
  }
  add(ByRecipient("1099Q", "99Q_Info", "info99q.rpt", "info99qTotals.rpt"));
  add(Member("1099R", "99R_Info", "info99r.rpt", "info99rTotals.rpt"));
  add(Member("1099S", "99S_Info", "info99s.rpt", "info99sTotals.rpt"));
  add(ByRecipient("1099MSA", "99MSA_Info", "info99msa.rpt", "info99msaTotals.rpt"));
  add(Member("3921", "3921_Info", "info3921.rpt", "info3921Totals.rpt", kDash));
  add(Member("3922", "3922_Info", "info3922.rpt", "info3922Totals.rpt", kDash));
  {
    ReportForm r = Member("5498", "5498_Info", "info5498.rpt", "info5498Totals.rpt");
    SetZero(r, "RMDAMOUNT TXT13A TXT14A TXT15A", kDash);
    add(r);
  }
  add(ByRecipient("5498ESA", "5498ESA_Info", "info5498esa.rpt", "info5498esaTotals.rpt"));
  add(ByRecipient("5498MSA", "5498MSA_Info", "info5498msa.rpt", "info5498msaTotals.rpt"));
  {
    ReportForm r = Member("W2G", "W2G_Info", "infoW2g.rpt", "infow2gTotals.rpt");
    r.company = CompanySort::LastName;
    add(r);
  }
  {
    ReportForm r = Member("W2", "W2_Info", "infow2.rpt", "infow3.rpt");
    r.totalsQuery = L("W3_Info");
    r.totalsTitle = L("Form W-3 Information: W-2 Totals by Employer");  // the W-3's figures, employer by employer
    r.onlyTinAndFirst = true;
    add(r);
  }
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
  if (amount.number == Number::Whole) {
    const double whole = std::round(total);
    return whole == 0 ? amount.zero : QString::number(whole, 'f', 0);
  }
  // Sums of amounts read from text carry float noise; cents are what count.
  const double cents = std::round(total * 100);
  if (cents == 0) return amount.zero;
  if (amount.number == Number::Grouped)
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(cents / 100, 'f', 2);
  return QString::number(cents / 100, 'f', 2);
}

}  // namespace reports
