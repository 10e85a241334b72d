#include "totals/modw3.h"

#include "data/statements.h"
#include "data/streetlines.h"
#include "forms/table/table.h"
#include "forms/formdata/returnsave.h"
#include "payers/kindboxes.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "totals/amounts.h"
#include "totals/payersource.h"
#include "forms/formdata/counted.h"
#include "totals/rowpass.h"
#include "totals/typedkeep.h"
#include "totals/w3statelines.h"
#include "totals/work.h"

namespace modW3 {

namespace {

using totals::Work;

QStringList cols(const char *names) { return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }
QString q(const QString &name) { return sql::quoteIdentifier(name); }

// The amounts of a W-3 row that a build formats: its amount boxes but the
// state line's and the HIRE wages (no longer on the form), which it leaves
// as they are.
const QStringList &AmountColumns() {
  static const QStringList c = [] {
    QStringList l;
    for (const formtable::Box &b : formtable::Find(QStringLiteral("W3"))->boxes)
      if (b.kind == formtable::Kind::Amount && b.stateLine == 0 && b.column != QLatin1String("HIRE_WAGE"))
        l << b.column;
    return l;
  }();
  return c;
}

// Box amounts summed from the W-2 column of the same meaning.
struct Summed {
  const char *w3;
  const char *w2;
};

// Box-12 lines: the code column and its amount. A line counts as deferred
// compensation when its code is one of kDeferredCodes.
constexpr Summed kBox12[] = {
    {"BX13_COD1", "BX13_AMT1"}, {"BX13_COD2", "BOX13_LN2"}, {"BX13_COD3", "BOX13_LN3"}, {"BX13_COD4", "BOX13_LN4"}};
const char *const kDeferredCodes = "'D', 'E', 'F', 'G', 'H', 'S', 'Y', 'AA', 'BB', 'EE'";

// What sets the W-2 screen's rebuild of the paper row apart from the
// W-3 builds: its paper W-3 has no advance EIC (not summed, and an update
// leaves the stored value alone) and it leaves no null in the text totals
// of any W3 row.
struct Build {
  bool advanceEic = true;
  bool clearNulls = false;
};
constexpr Build kW3Build{};
constexpr Build kW2ScreenBuild{false, true};

// The text totals of W3 that the W-2 screen's rebuild never leaves null.
const QStringList &NullFreeColumns() {
  static const QStringList c = cols("ADV_EIC HIRE_WAGE STATEWAGE STATETAX LOCALWAGE LOCALTAX SICKPAYTX");
  return c;
}

QString FilingCode(Filing f) { return f == Filing::Efile ? QStringLiteral("E") : QStringLiteral("P"); }

QString Quoted(const QStringList &names, const QString &prefix = {}) {
  QStringList out;
  for (const auto &n : names) out << prefix + q(n);
  return out.join(QStringLiteral(", "));
}

// The counted W-2s of the payer for a filing. The filing method is tested
// first: the other method's W-2s are passed over on one test.
QString CountedW2s(Filing f) {
  QString where = QStringLiteral("w.COMPFEDID = ?");
  if (f != Filing::All) where += QStringLiteral(" AND ") + counted::SqlOfMethod(QStringLiteral("w"), Method(f));
  return where + QStringLiteral(" AND ") + counted::SqlCountedW2(QStringLiteral("w"));
}

// One column a build writes into TempW3 and the statement text of its value;
// a summed value is worked out over the counted W-2s (w), any other from
// the payer record (c) or a parameter.
struct Built {
  QString column, value;
  bool summed = false;
};

// What a build writes into TempW3 from the payer's counted W-2s (w) and its
// payer record (c); its parameters are the city line, the filing method and
// the none-apply mark. The W-3 amounts sum the W-2 column their rows name;
// box 12a sums the deferred-compensation lines of box 12 and box 14 the tax
// withheld of the sick pay W-2s.
std::vector<Built> BuiltColumns(bool advanceEic, totals::RowPass &pass) {
  // An empty code, the commonest, is settled by one comparison before the
  // list of codes is searched. A line's amount is summed by its Val (0 for
  // none): the sum of a W-2's lines is the sum of their Val.
  QStringList deferred;
  for (const auto &line : kBox12)
    deferred << QStringLiteral("CASE WHEN w.%1 <> '' AND w.%1 IN (%2) THEN COALESCE(w.%3, 0) ELSE 0 END")
                    .arg(QString::fromLatin1(line.w3), QString::fromLatin1(kDeferredCodes), QString::fromLatin1(line.w2));
  // The employer's street lines as every road places them.
  const streetlines::Lines street = streetlines::PlacedIn(QStringLiteral("c.Address1"), QStringLiteral("c.Address2"));
  std::vector<Built> out = {{QStringLiteral("COMPFEDID"), QStringLiteral("c.CompanyID")},
                            {QStringLiteral("E_FEDID"), QStringLiteral("c.Comp_ID")},
                            {QStringLiteral("E_NAME"), QStringLiteral("c.Name")},
                            {QStringLiteral("E_NAME2"), QStringLiteral("c.Name2")},
                            {QStringLiteral("E_ADDRLN1"), street.first},
                            {QStringLiteral("E_ADDRLN2"), street.second},
                            {QStringLiteral("E_CSZ"), QStringLiteral("?")},
                            {QStringLiteral("TOT_FORMS"), pass.Other(QStringLiteral("COUNT(w.WAGES)")), true}};
  const auto summed = [&](const QStringList &values) {
    return totals::SqlNumberText(QStringLiteral("COALESCE(%1, 0)").arg(pass.Sum(values)));
  };
  for (const formtable::Box &b : formtable::Find(QStringLiteral("W3"))->boxes) {
    if (b.w2Sum.isEmpty() || (!advanceEic && b.column == QLatin1String("ADV_EIC"))) continue;
    out.push_back({b.column, summed({QStringLiteral("w.") + b.w2Sum}), true});
  }
  out.push_back({QStringLiteral("DEF_COMP"), summed(deferred), true});
  out.push_back({QStringLiteral("SICKPAYTX"), summed({SqlSickPayTax(QStringLiteral("w"))}), true});
  out.insert(out.end(), {{QStringLiteral("PHONE"), QStringLiteral("c.Telephone")},
                         {QStringLiteral("FAX"), QStringLiteral("c.Fax")},
                         {QStringLiteral("ESTAB_NUM"), QStringLiteral("c.OfficeCode")},
                         {QStringLiteral("CONTACT_NAME"), QStringLiteral("c.CONTACTNAME")},
                         {QStringLiteral("EMAIL"), QStringLiteral("COALESCE(c.Email, '')")},
                         {QStringLiteral("FILING"), QStringLiteral("?")},
                         {QStringLiteral("NONEAPPLY"), QStringLiteral("?")}});
  return out;
}

// The columns a stored row that is updated keeps: its keys. Box 14 is
// worked out again unless the row keeps it (SqlKeepsSickPay).
bool IsKept(const QString &column) {
  return column == QLatin1String("COMPFEDID") || column == QLatin1String("E_FEDID") ||
         column == QLatin1String("FILING");
}

// The boxes of a row the user completes beside its W-2s' totals, which a
// row made for the other method takes when all its W-2s moved there.
const QStringList &CompletedColumns() {
  static const QStringList c = cols("CTRL_NO OTHER_EIN BOX13 HIRE_WAGE SICKPAYTX STATE_LN1 TYPED");
  return c;
}

// Without the advance EIC, ADV_EIC keeps what the build stored in it.
bool RunFormat(Work &work, bool advanceEic) {
  QStringList sets;
  for (const auto &c : AmountColumns())
    if (advanceEic || c != QLatin1String("ADV_EIC")) sets << q(c) + QStringLiteral(" = ") + totals::SqlW3Amount(q(c));
  return work.Run(QStringLiteral("UPDATE TempW3 SET ") + sets.join(QStringLiteral(", ")),
                  QStringLiteral("Format TempW3"));
}

// Whether the W-3 save stored the sick pay mark on a W3 row of the payer.
QString StoredSickPay(const QString &table, const QString &sickPayColumn) {
  return QStringLiteral("EXISTS (SELECT 1 FROM W3 s WHERE s.COMPFEDID = %1.COMPFEDID AND s.%3 = 'X'%2)")
      .arg(table, table == QLatin1String("W3") ? QStringLiteral(" AND s.FILING = W3.FILING") : QString(),
           q(sickPayColumn));
}

// Kind boxes of every row of a W-3 table from its payer's Type and Kind, as
// every road reads them (payers::SqlNames). Third-party sick pay is also
// kept where the W-3 save stored it beside a kind of payer.
bool RunKind(Work &work, const QString &table) {
  QStringList sets;
  sql::Params params;
  const QString payer = QStringLiteral("(SELECT c.%1 FROM COMPANY c WHERE c.CompanyID = %2.COMPFEDID)");
  for (const formtable::Box *b : payers::TypeMarks(QStringLiteral("W3"))) {
    const QString names = payers::SqlNames(*b, payer.arg(QStringLiteral("Type"), table), params);
    if (payers::IsSickPay(*b))
      sets << q(b->column) + QStringLiteral(" = CASE WHEN %1 OR %2 THEN 'X' ELSE '' END")
                                 .arg(names, StoredSickPay(table, b->column));
    else
      sets << q(b->column) + QStringLiteral(" = CASE WHEN %1 THEN 'X' ELSE '' END").arg(names);
  }
  for (const formtable::Box *b : payers::KindMarks(QStringLiteral("W3")))
    sets << q(b->column) + QStringLiteral(" = CASE WHEN %1 THEN 'X' ELSE '' END")
                               .arg(payers::SqlNames(*b, payer.arg(QStringLiteral("Kind"), table), params));
  return work.Run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE COMPFEDID IN (SELECT CompanyID FROM COMPANY)"),
                  QStringLiteral("Reset Payer Type"), params);
}

bool RunUpdate(Work &work, Filing filing, const Build &how) {
  QStringList sets;
  totals::RowPass names(totals::RowPass::Way::Plain);
  const auto built = [](const QString &column) {
    return QStringLiteral("(SELECT t.%1 FROM TempW3 t WHERE t.COMPFEDID = W3.COMPFEDID LIMIT 1)").arg(q(column));
  };
  for (const Built &b : BuiltColumns(how.advanceEic, names)) {
    if (IsKept(b.column)) continue;
    if (b.column == kTypedSickPay) {
      // Box 14 follows the W-2s unless the user typed it. A row of an
      // earlier version that holds the W-2s' own sum is computed from now
      // on; one that holds another value keeps it, for the screen to show
      // beside the sum.
      const QString keeps = SqlKeepsSickPay(QStringLiteral("W3"), built(b.column));
      sets << q(b.column) + QStringLiteral(" = CASE WHEN %1 THEN %2 ELSE %3 END").arg(keeps, q(b.column), built(b.column));
      sets << QStringLiteral("TYPED = CASE WHEN TYPED IS NULL AND NOT %1 THEN '' ELSE TYPED END").arg(keeps);
      continue;
    }
    sets << q(b.column) + QStringLiteral(" = ") + built(b.column);
  }
  return work.Run(QStringLiteral("UPDATE W3 SET ") + sets.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE FILING = ? AND COMPFEDID IN (SELECT COMPFEDID FROM TempW3)"),
                  QStringLiteral("Update W3"), {FilingCode(filing)}) &&
         RunKind(work, QStringLiteral("W3"));
}

bool RunInsert(Work &work, const Build &how) {
  QStringList columns;
  totals::RowPass names(totals::RowPass::Way::Plain);
  for (const Built &b : BuiltColumns(how.advanceEic, names)) columns << b.column;
  const QString list = Quoted(columns);
  // A row made where none of its method was takes back what the user typed
  // on the one a void, a delete or an import removed.
  return typedkeep::Insert(work, typedkeep::Table::W3, list, QStringLiteral("SELECT ") + list + QStringLiteral(" FROM TempW3"),
                           {}, QStringLiteral("Create W3 record")) &&
         RunKind(work, QStringLiteral("W3"));
}

// Every W3 row, of every payer and method, with empty text in place of a
// null text total.
bool RunClearNulls(Work &work) {
  QStringList sets, nulls;
  for (const auto &c : NullFreeColumns()) {
    sets << q(c) + QStringLiteral(" = COALESCE(%1, '')").arg(q(c));
    nulls << q(c) + QStringLiteral(" IS NULL");
  }
  return work.Run(QStringLiteral("UPDATE W3 SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                      nulls.join(QStringLiteral(" OR ")),
                  QStringLiteral("Update W3 nulls"));
}

// The row of a method none of whose W-2s is left; what the user typed on it
// waits for the next row of the method.
bool RunDelete(Work &work, PayerId companyId, Filing filing) {
  return typedkeep::Remove(work, typedkeep::Table::W3, QStringLiteral("COMPFEDID = ? AND FILING = ?"),
                           {companyId, FilingCode(filing)}, QStringLiteral("Delete W3 record"));
}

// The payer's totals of a filing into TempW3 (emptied first). False when a
// step failed. A null e-mail of the payer reads as an empty one and a W-2's
// null void mark as none; both stay as stored. With stateLine (a paper or
// e-file build), the state line with no state chosen is read in the same
// pass over the W-2s as the sums, into *stateLine where they have a counted
// W-2. With everyCounted, whether the pass counted every W-2 the payer
// holds.
// The columns of a build's folded pass over the W-2s, in the order it
// reads them: the summed columns of `built`, the state line's with
// stateLine, the count of the W-2s read last with everyCounted.
QStringList PassColumns(totals::RowPass &pass, std::vector<Built> &built, bool advanceEic, bool stateLine,
                        bool everyCounted) {
  built = BuiltColumns(advanceEic, pass);
  QStringList sums;
  for (const Built &b : built)
    if (b.summed) sums << b.value;
  if (stateLine) sums << StateRowColumnsW3(pass);
  if (everyCounted) sums << pass.Other(QStringLiteral("COUNT(*)"));
  return sums;
}

bool FillTempW3(Work &work, PayerId companyId, Filing filing, bool advanceEic = true,
                std::optional<W3StateRow> *stateLine = nullptr, bool *everyCounted = nullptr,
                const OldW2s *old = nullptr) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  const SickPayReading sickPayRule;  // and box 14's of the sick-pay mark
  if (!work.Run(QStringLiteral("DELETE FROM TempW3"), QStringLiteral("Delete TempW3"))) return false;
  const formtable::Entry &w2 = *formtable::Find(QStringLiteral("W2"));
  qint64 held = 0;
  const auto source = formdata::PayerReturnsFrom(w2, companyId, QStringLiteral("w"), &held);
  if (!source) {
    work.Fail();
    return false;
  }
  const auto cityLine = totals::StoredCityLine(companyId);
  if (!cityLine) {
    work.Fail();
    return false;
  }

  // The sums are worked out over the W-2s alone and the row is written from
  // the payer record with them, so no payer column is carried along each
  // W-2. No counted W-2, no row.
  // Every sum and the state line's least and greatest texts are read in
  // one step a row (a folded pass), the columns then worked out from them.
  totals::RowPass pass(totals::RowPass::Way::Folded);
  std::vector<Built> built;
  const QStringList sums = PassColumns(pass, built, advanceEic, stateLine != nullptr, everyCounted != nullptr);
  // Where the payer's W-2s from before an import's new ones were folded
  // by its own walk of them, the pass reads only the new ones, its sums
  // begun from that fold: only where the whole pass would read the W-2s
  // in the order of their rows (the whole table's walk), so that the new
  // ones' terms are added on in the order it adds them.
  const bool seeded = old && source->endsWith(QLatin1String(" NOT INDEXED"));
  sql::Params read{companyId};
  QString where = CountedW2s(filing);
  if (seeded) {
    where += QStringLiteral(" AND w.rowid > ?");
    read << old->lastOld;
  }
  const auto row = pass.Read(work, sums.join(QStringLiteral(", ")),
                             QStringLiteral(" FROM ") + *source + QStringLiteral(" WHERE ") + where, read,
                             QStringLiteral("Insert TempW3"), seeded ? &old->seed : nullptr);
  if (!row) return false;
  row->moveFirst();
  if (everyCounted) *everyCounted = (row->eof() ? 0 : row->value(row->fieldCount() - 1).toLongLong()) == held;
  if (row->eof()) return true;

  // The statement's parameters in the order of its columns: the sums, the
  // city line, the filing method and the none-apply mark.
  const QVariant filingValue = filing == Filing::All ? QVariant() : QVariant(FilingCode(filing));
  const QVariant noneApply = filing == Filing::All ? QVariant(QStringLiteral("")) : QVariant(QStringLiteral("X"));
  const QVariant given[] = {*cityLine, filingValue, noneApply};
  QStringList columns, values;
  sql::Params params;
  int summed = 0, next = 0;
  for (const Built &b : built) {
    columns << b.column;
    if (b.summed) {
      values << QStringLiteral("?");
      params << row->value(summed++);
      continue;
    }
    values << b.value;
    if (b.value == QLatin1String("?")) params << given[next++];
  }
  params << companyId;
  if (!work.Run(QStringLiteral("INSERT INTO TempW3 (") + Quoted(columns) + QStringLiteral(") SELECT ") +
                    values.join(QStringLiteral(", ")) + QStringLiteral(" FROM COMPANY c WHERE c.CompanyID = ?"),
                QStringLiteral("Insert TempW3"), params))
    return false;
  if (stateLine) {
    *stateLine = StateRowFromW3(companyId, filing, *row, summed);
    if (!*stateLine) {
      work.Fail();
      return false;
    }
  }
  if (!RunFormat(work, advanceEic)) return false;
  if (filing == Filing::All && !RunKind(work, QStringLiteral("TempW3"))) return false;
  return true;
}

// With everyCounted, whether the build counted every W-2 the payer holds.
Stored BuildStored(PayerId companyId, Filing filing, const Build &how, bool *everyCounted = nullptr,
                   const OldW2s *old = nullptr) {
  Work work;
  if (companyId <= 0) {
    work.Run(QStringLiteral("DELETE FROM TempW3"), QStringLiteral("Delete TempW3"));
    if (how.clearNulls) RunClearNulls(work);
    return work.Commit() ? Stored::NoPayer : Stored::Failed;
  }
  std::optional<W3StateRow> stateLine;
  if (!FillTempW3(work, companyId, filing, how.advanceEic, &stateLine, everyCounted, old)) {
    work.Commit();
    return Stored::Failed;
  }
  const auto hasTotals = work.HasRow(QStringLiteral("SELECT 1 FROM TempW3"), QStringLiteral("Check TempW3"));
  const auto hasStored = work.HasRow(QStringLiteral("SELECT 1 FROM W3 WHERE COMPFEDID = ? AND FILING = ?"),
                                     QStringLiteral("Check W3"), {companyId, FilingCode(filing)});
  if (!hasTotals || !hasStored) {
    work.Commit();
    return Stored::Failed;
  }
  Stored result = Stored::Unchanged;
  if (*hasTotals && *hasStored) {
    RunUpdate(work, filing, how);
    result = Stored::Updated;
  } else if (*hasTotals) {
    RunInsert(work, how);
    result = Stored::Created;
  }
  // Box 15 and the state figures follow the W-2s of the row's method.
  if (*hasTotals) {
    // Read beside the sums the row was written from.
    if (stateLine) WriteStateRowW3(work, companyId, filing, *stateLine);
  } else if (*hasStored) {
    RunDelete(work, companyId, filing);
    result = Stored::Deleted;
  }
  if (how.clearNulls) RunClearNulls(work);
  const bool ok = work.Commit();
  return ok ? result : Stored::Failed;
}

Shown Loaded(Work &work) {
  const auto has = work.HasRow(QStringLiteral("SELECT 1 FROM TempW3"), QStringLiteral("Check TempW3"));
  if (!has || !work.Commit()) return Shown::Failed;
  return *has ? Shown::Loaded : Shown::NoInformation;
}

}  // namespace

namespace {

// The payer's facts of a W-3 row, each with its value in his record (c).
const std::vector<std::pair<QString, QString>> &PayerFacts() {
  static const std::vector<std::pair<QString, QString>> facts = [] {
    const streetlines::Lines street = streetlines::PlacedIn(QStringLiteral("c.Address1"), QStringLiteral("c.Address2"));
    return std::vector<std::pair<QString, QString>>{{QStringLiteral("ESTAB_NUM"), QStringLiteral("c.OfficeCode")},
                                                    {QStringLiteral("CONTACT_NAME"), QStringLiteral("c.CONTACTNAME")},
                                                    {QStringLiteral("PHONE"), QStringLiteral("c.Telephone")},
                                                    {QStringLiteral("FAX"), QStringLiteral("c.Fax")},
                                                    {QStringLiteral("EMAIL"), QStringLiteral("COALESCE(c.Email, '')")},
                                                    {QStringLiteral("E_ADDRLN1"), street.first},
                                                    {QStringLiteral("E_ADDRLN2"), street.second}};
  }();
  return facts;
}

}  // namespace

const QStringList &PayerFactColumnsW3() {
  static const QStringList columns = [] {
    QStringList c;
    for (const auto &f : PayerFacts()) c << f.first;
    return c;
  }();
  return columns;
}

QString SqlPayerFactsW3(const QString &w3Table) {
  QStringList sets;
  for (const auto &[column, value] : PayerFacts())
    sets << QStringLiteral("%1 = (SELECT %2 FROM COMPANY c WHERE c.CompanyID = %3.COMPFEDID)").arg(column, value, w3Table);
  return sets.join(QStringLiteral(", "));
}

QString SqlTyped(const QString &w3Table, const QString &box) {
  return QStringLiteral("(instr(' ' || COALESCE(%1.TYPED, '') || ' ', ' %2 ') > 0)").arg(w3Table, box);
}

QString SqlKeepsSickPay(const QString &w3Table, const QString &sum) {
  return QStringLiteral("(%1 OR (%2.TYPED IS NULL AND ROUND(COALESCE(Val(%2.SICKPAYTX), 0), 2) <> "
                        "ROUND(COALESCE(Val(%3), 0), 2)))")
      .arg(SqlTyped(w3Table, kTypedSickPay), w3Table, sum);
}

QString SqlCompletedAllW3(const QString &w3Table, const QString &column) {
  return QStringLiteral("(SELECT CASE WHEN COUNT(DISTINCT w.%1) = 1 THEN MAX(w.%1) END FROM W3 w WHERE w.COMPFEDID = "
                        "%2.COMPFEDID AND COALESCE(w.%1, '') <> '')")
      .arg(q(column), w3Table);
}

QString SqlAllSickPayW3(const QString &w3Table, const QString &sum) {
  const QString rows = QStringLiteral("FROM W3 w WHERE w.COMPFEDID = %1.COMPFEDID").arg(w3Table);
  const QString keeps = QStringLiteral("(") + SqlTyped(QStringLiteral("w"), kTypedSickPay) +
                        QStringLiteral(" OR w.TYPED IS NULL)");
  const QString rowSum = totals::SqlW3Amount(totals::SqlNumberText(QStringLiteral("COALESCE(SUM(Val(w.SICKPAYTX)), 0)")));
  return QStringLiteral("(CASE WHEN (SELECT COUNT(*) > 0 AND SUM(CASE WHEN %1 THEN 1 ELSE 0 END) = COUNT(*) AND "
                        "COUNT(DISTINCT COALESCE(w.SICKPAYTX, '')) = 1 %2) THEN (SELECT MAX(w.SICKPAYTX) %2) "
                        "WHEN EXISTS (SELECT 1 %2 AND %1) THEN (SELECT %3 %2) ELSE %4 END)")
      .arg(keeps, rows, rowSum, sum);
}

QString SqlSickPayTax(const QString &w2) {
  return QStringLiteral("CASE WHEN %1.SICKPAY = 'X' THEN %1.FEDTX_WH END").arg(w2);
}

QString SqlSickPaySum(const QString &counted, const QString &table) {
  return QStringLiteral("(SELECT ") +
         totals::SqlW3Amount(
             totals::SqlNumberText(QStringLiteral("COALESCE(SUM(Val(%1)), 0)").arg(SqlSickPayTax(QStringLiteral("w"))))) +
         QStringLiteral(" FROM %1 w WHERE ").arg(table) + counted + QStringLiteral(")");
}

std::optional<QString> SickPaySumW3(PayerId companyId, Filing filing) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  const SickPayReading sickPayRule;  // and box 14's of the sick-pay mark
  Work work;
  const auto sum = work.Scalar(QStringLiteral("SELECT ") + SqlSickPaySum(CountedW2s(filing)),
                               QStringLiteral("Sick pay W3"), {companyId});
  if (!sum || !work.Commit()) return std::nullopt;
  return sum->toString();
}

std::optional<ShownTyped> ShownTypedW3(PayerId companyId) {
  Work work;
  auto rows =
      work.Rows(sql::Hold::FirstRow,
                QStringLiteral("SELECT COALESCE(TYPED, ''), COALESCE(STATE_LN1, '') FROM TempW3 WHERE COMPFEDID = ?"),
                QStringLiteral("Typed TempW3"), {companyId});
  if (!rows) return std::nullopt;
  ShownTyped out;
  rows->moveFirst();
  if (!rows->eof()) {
    out.boxes = rows->value(0).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    out.stateId = rows->value(1).toString();
  }
  rows.reset();
  if (!work.Commit()) return std::nullopt;
  return out;
}

std::optional<std::vector<TypedRow>> TypedRowsW3(PayerId companyId) {
  Work work;
  auto rows = work.Rows(sql::Hold::Bounded,
                        QStringLiteral("SELECT FILING, COALESCE(TOT_FORMS, 0), ") + Quoted(CompletedColumns()) +
                            QStringLiteral(" FROM W3 WHERE COMPFEDID = ?"),
                        QStringLiteral("Typed W3"), {companyId});
  if (!rows) return std::nullopt;
  std::vector<TypedRow> out;
  for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
    TypedRow r{rows->value(0).toString().toUpper(), {}, rows->value(1).toLongLong()};
    for (int i = 0; i < CompletedColumns().size(); ++i) r.values << rows->value(i + 2);
    out.push_back(std::move(r));
  }
  rows.reset();
  if (!work.Commit()) return std::nullopt;
  return out;
}

// A row that kept box 14 typed and counts fewer W-2s than before, where the
// other method's row counts more: some of its W-2s moved there.
static bool MarkMovedSickPay(PayerId companyId, const std::vector<TypedRow> &before) {
  Work work;
  for (const TypedRow &r : before) {
    const QString other = r.filing == QLatin1String("E") ? QStringLiteral("P") : QStringLiteral("E");
    qint64 otherForms = 0;
    for (const TypedRow &o : before)
      if (o.filing == other) otherForms = o.forms;
    work.Run(QStringLiteral("UPDATE W3 SET TYPED = TRIM(COALESCE(TYPED, '') || ' ' || '%1') WHERE COMPFEDID = ? AND "
                            "FILING = ? AND COALESCE(TOT_FORMS, 0) < ? AND %2 AND NOT %3 AND (SELECT COALESCE(MAX(o.TOT_FORMS), 0) "
                            "FROM W3 o WHERE o.COMPFEDID = W3.COMPFEDID AND o.FILING = ?) > ?")
                 .arg(kTypedSickPayMoved, SqlTyped(QStringLiteral("W3"), kTypedSickPay),
                      SqlTyped(QStringLiteral("W3"), kTypedSickPayMoved)),
             QStringLiteral("Carry W3"), {companyId, r.filing, r.forms, other, otherForms});
  }
  // Once the other method holds none of the payer's W-2s (every one reset,
  // or every one e-filed), the W-2s that moved are back: box 14 is typed
  // over all of them again, and no longer said to be typed before a move.
  work.Run(QStringLiteral("UPDATE W3 SET TYPED = TRIM(REPLACE(' ' || TYPED || ' ', ' %1 ', ' ')) WHERE COMPFEDID = ? "
                          "AND %2 AND NOT EXISTS (SELECT 1 FROM W3 o WHERE o.COMPFEDID = W3.COMPFEDID AND o.FILING <> "
                          "W3.FILING AND COALESCE(o.TOT_FORMS, 0) > 0)")
               .arg(kTypedSickPayMoved, SqlTyped(QStringLiteral("W3"), kTypedSickPayMoved)),
           QStringLiteral("Carry W3"), {companyId});
  return work.Commit();
}

bool CarryTypedW3(PayerId companyId, const std::vector<TypedRow> &before, Stored efile, Stored paper) {
  if (!MarkMovedSickPay(companyId, before)) return false;
  QString from, to;
  if (efile == Stored::Created && paper == Stored::Deleted) from = QStringLiteral("P"), to = QStringLiteral("E");
  if (paper == Stored::Created && efile == Stored::Deleted) from = QStringLiteral("E"), to = QStringLiteral("P");
  if (from.isEmpty()) return true;
  for (const TypedRow &r : before) {
    if (r.filing != from) continue;
    QStringList sets;
    sql::Params params;
    for (int i = 0; i < CompletedColumns().size(); ++i) {
      sets << q(CompletedColumns()[i]) + QStringLiteral(" = ?");
      params << r.values.value(i);
    }
    params << companyId << to;
    Work work;
    work.Run(QStringLiteral("UPDATE W3 SET ") + sets.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE COMPFEDID = ? AND FILING = ?"),
             QStringLiteral("Carry W3"), params);
    // What the row that went left held is the new row's now.
    typedkeep::Forget(work, typedkeep::Table::W3, companyId, from);
    return work.Commit();
  }
  return true;
}

QString SqlFormCount(const QString &w3Table) {
  return QStringLiteral("(SELECT COUNT(w.WAGES) FROM W2 w WHERE w.COMPFEDID = %1.COMPFEDID AND %2)")
      .arg(w3Table, SqlCountedOfRow(w3Table));
}

QString SqlCountedOfRow(const QString &w3Table) {
  return counted::SqlCountedW2(QStringLiteral("w")) + QStringLiteral(" AND ") +
         counted::SqlOfRowMethod(QStringLiteral("w"), w3Table);
}

counted::Method Method(Filing f) {
  switch (f) {
    case Filing::Paper: return counted::Method::Paper;
    case Filing::Efile: return counted::Method::Efile;
    case Filing::All: break;
  }
  return counted::Method::All;
}

Stored CalculateEfileW3(PayerId companyId) { return BuildStored(companyId, Filing::Efile, kW3Build); }
Stored CalculatePaperW3(PayerId companyId) { return BuildStored(companyId, Filing::Paper, kW3Build); }
Stored W2ScreenPaperW3(PayerId companyId) { return BuildStored(companyId, Filing::Paper, kW2ScreenBuild); }

bool W2ScreenPaperAndEfileW3(PayerId companyId, bool noEfiled, const OldW2s *old) {
  const auto before = companyId > 0 ? TypedRowsW3(companyId) : std::optional<std::vector<TypedRow>>(std::in_place);
  if (!before) return false;
  // Where the paper row counted every W-2 the payer holds, none is e-filed:
  // the e-file build would find nothing to count, and its pass over the
  // W-2s is not run.
  bool everyOnPaper = false;
  const Stored paper = BuildStored(companyId, Filing::Paper, kW2ScreenBuild, &everyOnPaper, old);
  if (paper == Stored::Failed) return false;
  Stored efile = Stored::Unchanged;
  if ((noEfiled || everyOnPaper) && companyId > 0) {
    // Nothing to count: an e-file row left from before goes.
    Work work;
    work.Run(QStringLiteral("DELETE FROM TempW3"), QStringLiteral("Delete TempW3"));
    typedkeep::Remove(work, typedkeep::Table::W3, QStringLiteral("COMPFEDID = ? AND FILING = 'E'"), {companyId},
                      QStringLiteral("Delete W3 record"));
    if (work.RowsAffected() > 0) efile = Stored::Deleted;
    if (!work.Commit()) return false;
  } else {
    efile = BuildStored(companyId, Filing::Efile, kW3Build);
  }
  return efile != Stored::Failed && CarryTypedW3(companyId, *before, efile, paper);
}

Shown CalculateAllW3(PayerId companyId) {
  Work work;
  if (companyId <= 0) {
    work.Run(QStringLiteral("DELETE FROM TempW3"), QStringLiteral("Delete TempW3"));
    return work.Commit() ? Shown::NoPayer : Shown::Failed;
  }
  if (!FillTempW3(work, companyId, Filing::All)) {
    work.Commit();
    return Shown::Failed;
  }
  // The boxes the user completes, as the rows hold them: the one value of
  // the rows that hold one (a row made for W-2s that moved there holds none
  // of them yet); neither where they differ.
  for (const char *c : {"CTRL_NO", "OTHER_EIN", "BOX13"})
    work.Run(QStringLiteral("UPDATE TempW3 SET %1 = COALESCE(%2, %1) WHERE COMPFEDID = ?")
                 .arg(QLatin1String(c), SqlCompletedAllW3(QStringLiteral("TempW3"), QLatin1String(c))),
             QStringLiteral("Stored boxes TempW3"), {companyId});
  // Box 14 and the State ID are the W-2s' unless typed. Box 14 typed alike
  // on every stored row (a save of both writes both) shows as typed; where
  // only some keep theirs, it is the sum of the rows' own, as the paper of
  // both prints it, and is marked typed. A row of an earlier version keeps
  // box 14 as stored, as its rebuild does. A State ID typed shows where the
  // rows that keep one agree.
  const QString rows = QStringLiteral("FROM W3 w WHERE w.COMPFEDID = TempW3.COMPFEDID");
  const QString idTyped = SqlTyped(QStringLiteral("w"), kTypedStateId);
  work.Run(QStringLiteral("UPDATE TempW3 SET SICKPAYTX = %1, "
                          "STATE_LN1 = CASE WHEN %7 THEN (SELECT MAX(w.STATE_LN1) %2 AND %3) ELSE STATE_LN1 END, "
                          "TYPED = TRIM(CASE WHEN EXISTS (SELECT 1 %2 AND %4) THEN 'SICKPAYTX' ELSE '' END || CASE WHEN "
                          "%7 THEN ' STATE_LN1' ELSE '' END || CASE WHEN EXISTS (SELECT 1 %2 "
                          "AND %5) THEN ' %6' ELSE '' END) WHERE COMPFEDID = ?")
               .arg(SqlAllSickPayW3(QStringLiteral("TempW3"), QStringLiteral("SICKPAYTX")), rows, idTyped,
                    SqlTyped(QStringLiteral("w"), kTypedSickPay), SqlTyped(QStringLiteral("w"), kTypedSickPayMoved),
                    kTypedSickPayMoved,
                    QStringLiteral("(SELECT COUNT(*) > 0 AND COUNT(DISTINCT COALESCE(w.STATE_LN1, '')) = 1 %1 AND %2)")
                        .arg(rows, idTyped)),
           QStringLiteral("Stored boxes TempW3"), {companyId});
  return Loaded(work);
}

Shown PrepareW3Record(PayerId companyId, Filing filing) {
  Work work;
  work.Run(QStringLiteral("DELETE FROM TempW3"), QStringLiteral("Delete TempW3"));
  if (companyId <= 0 || filing == Filing::All) return work.Commit() ? Shown::NoPayer : Shown::Failed;
  // Every column of W3 that TempW3 has: a stored row copies whole.
  QStringList names;
  try {
    sql::Database *d = db().GetDBHandle();
    QStringList temp;
    for (const auto &c : d->columns(QStringLiteral("TempW3"))) temp << c.name.toUpper();
    for (const auto &c : d->columns(QStringLiteral("W3")))
      if (temp.contains(c.name.toUpper())) names << c.name;
  } catch (const sql::Error &) {
    return Shown::Failed;
  }
  if (filing == Filing::Efile) {
    // The e-file row as a rebuild would store it, which its save then
    // writes: built from the e-filed W-2s, with what the user completed in
    // the stored row (a row the file lacks leaves those empty).
    if (!FillTempW3(work, companyId, filing) || !RunKind(work, QStringLiteral("TempW3"))) {
      work.Commit();
      return Shown::Failed;
    }
    QStringList rebuilt;
    totals::RowPass plain(totals::RowPass::Way::Plain);
    for (const Built &b : BuiltColumns(kW3Build.advanceEic, plain))
      if (!IsKept(b.column)) rebuilt << b.column.toUpper();
    for (const formtable::Box *b : payers::TypeMarks(QStringLiteral("W3"))) rebuilt << b->column.toUpper();
    for (const formtable::Box *b : payers::KindMarks(QStringLiteral("W3"))) rebuilt << b->column.toUpper();
    const QString stored = QStringLiteral("s.COMPFEDID = TempW3.COMPFEDID AND s.FILING = 'E'");
    QStringList sets;
    for (const QString &c : names)
      if (!rebuilt.contains(c.toUpper()) && c.compare(QLatin1String("COMPFEDID"), Qt::CaseInsensitive))
        sets << q(c) + QStringLiteral(" = (SELECT s.%1 FROM W3 s WHERE %2)").arg(q(c), stored);
    if (!sets.isEmpty())
      work.Run(QStringLiteral("UPDATE TempW3 SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE EXISTS (SELECT 1 FROM W3 s WHERE %1)").arg(stored),
               QStringLiteral("Prepare W3 record"));
    // Box 14 as the rebuild keeps it.
    work.Run(QStringLiteral("UPDATE TempW3 SET SICKPAYTX = (SELECT s.SICKPAYTX FROM W3 s WHERE %1) WHERE EXISTS "
                            "(SELECT 1 FROM W3 s WHERE %1 AND %2)")
                 .arg(stored, SqlKeepsSickPay(QStringLiteral("s"), QStringLiteral("TempW3.SICKPAYTX"))),
             QStringLiteral("Prepare W3 record"));
    return Loaded(work);
  }
  const QString list = Quoted(names);
  work.Run(QStringLiteral("INSERT INTO TempW3 (") + list + QStringLiteral(") SELECT ") + list +
               QStringLiteral(" FROM W3 WHERE FILING = ? AND COMPFEDID = ?"),
           QStringLiteral("Prepare W3 record"), {FilingCode(filing), companyId});
  // Box d is the payer's location code and the contact his, as every
  // build writes them and the e-file reads them.
  work.Run(QStringLiteral("UPDATE TempW3 SET ") + SqlPayerFactsW3(QStringLiteral("TempW3")),
           QStringLiteral("Prepare W3 record"));
  return Loaded(work);
}

struct OldW2Fold::Scopes {
  counted::Reading reading;
  SickPayReading sickPayRule;
};

OldW2Fold::OldW2Fold(sql::Database &db, const QString &name)
    : scopes_(std::make_unique<Scopes>()), fold_(db, name) {
  // The pass the W-2 screen's paper build reads, as W2ScreenPaperAndEfileW3
  // runs it: its state line and its count of the W-2s read.
  totals::RowPass pass(totals::RowPass::Way::Folded);
  std::vector<Built> built;
  PassColumns(pass, built, kW2ScreenBuild.advanceEic, true, true);
  aggregates_ = pass.Aggregates();
  const auto call = pass.FoldCall(name);
  if (call)
    column_ = QStringLiteral("CASE WHEN %1 AND %2 THEN %3 END")
                  .arg(counted::SqlOfMethod(QStringLiteral("w"), Method(Filing::Paper)),
                       counted::SqlCountedW2(QStringLiteral("w")), *call);
}

OldW2Fold::~OldW2Fold() = default;

std::optional<OldW2s> OldW2Fold::Taken(qint64 lastOld) const {
  if (column_.isEmpty()) return std::nullopt;
  auto rows = fold_.Taken();
  if (!rows) return std::nullopt;
  return OldW2s{lastOld, totals::RowPass::Seed{std::move(*rows), aggregates_}};
}

bool FormatW3Totals(bool advanceEic) {
  Work work;
  RunFormat(work, advanceEic);
  return work.Commit();
}

}  // namespace modW3
