#include "totals/w3cbuild.h"

#include <QStringList>

#include "forms/table/table.h"
#include "payers/kindboxes.h"
#include "platform/sqltable.h"
#include "totals/amounts.h"
#include "totals/typedkeep.h"

namespace totals {

namespace {

QString q(const QString &name) { return sql::quoteIdentifier(name); }

// The codes of box 12 that are deferred compensation on the W-3c (12a), and
// the code of the wages of a qualified new employee (12b).
const char *const kDeferredCodes = "'D', 'E', 'F', 'G', 'H', 'S', 'Y', 'AA', 'BB'";
const char *const kHireCode = "'CC'";

// The four lines of box 12 of the W-2c, as previously reported (code,
// amount); the correct lines are the boxes that correct them.
const char *const kBox12[][2] = {{"CODE12A", "AMT12A"}, {"CODE12B", "AMT12B"}, {"CODE12C", "AMT12C"},
                                 {"CODE12D", "AMT12D"}};

const formtable::Entry &W3C() { return *formtable::Find(QStringLiteral("W3C")); }
const formtable::Entry &W2C() { return *formtable::Find(QStringLiteral("W2C")); }

// The column that corrects a previously reported W-2c column.
QString CorrectOf(const QString &column) {
  for (const formtable::Box &b : W2C().boxes)
    if (b.corrects.compare(column, Qt::CaseInsensitive) == 0) return b.column;
  qFatal("No W-2c box corrects %s", qPrintable(column));
}

// The sum of box 12's amounts whose code is among codes (any case), over
// the counted forms (w), as decimal text.
QString Box12Sum(const char *codes, bool correct) {
  QStringList lines;
  for (const auto &line : kBox12) {
    QString code = QLatin1String(line[0]), amount = QLatin1String(line[1]);
    if (correct) {
      code = CorrectOf(code);
      amount = CorrectOf(amount);
    }
    // An empty code, the commonest, is settled by one comparison before the
    // list of codes is searched.
    lines << QStringLiteral(
                 "CASE WHEN w.%1 <> '' AND UPPER(TRIM(COALESCE(w.%1, ''))) IN (%2) THEN COALESCE(Val(w.%3), 0) ELSE 0 END")
                 .arg(q(code), QLatin1String(codes), q(amount));
  }
  return SqlNumberText(QStringLiteral("COALESCE(SUM(") + lines.join(QStringLiteral(" + ")) + QStringLiteral("), 0)"));
}

struct Built {
  QString column, value;
};

// The W-3c's summed boxes: each amount box that names the W-2c column it
// sums, then box 12a and 12b of both sides.
std::vector<Built> Amounts() {
  std::vector<Built> out;
  for (const formtable::Box &b : W3C().boxes)
    if (!b.w2Sum.isEmpty()) out.push_back({b.column, SqlSumText({b.w2Sum}, QStringLiteral("w."))});
  const auto column = [](const char *c) { return QString::fromLatin1(c); };
  out.push_back({column("CODE1"), Box12Sum(kDeferredCodes, false)});
  out.push_back({column("HIRE_WAGE"), Box12Sum(kHireCode, false)});
  out.push_back({column("CORR_CODE1"), Box12Sum(kDeferredCodes, true)});
  out.push_back({column("CORR_HIRE_WAGE"), Box12Sum(kHireCode, true)});
  return out;
}

// The W-3c's amount boxes in pairs: each previously reported box followed
// by its corrected one in the W-3c's rows.
std::vector<std::pair<QString, QString>> AmountPairs() {
  std::vector<std::pair<QString, QString>> out;
  QString reported;
  for (const formtable::Box &b : W3C().boxes) {
    if (b.kind != formtable::Kind::Amount) continue;
    if (reported.isEmpty()) {
      reported = b.column;
      continue;
    }
    out.emplace_back(reported, b.column);
    reported.clear();
  }
  return out;
}

// Counted W-2c forms of the payer and year (alias given).
QString Counted(const QString &alias) {
  return QStringLiteral("%1COMPFEDID = ? AND %1YR_CORR = ? AND UPPER(COALESCE(%1YEAR, '')) = 'X' AND "
                        "UPPER(COALESCE(%1VOID, '')) <> 'X'")
      .arg(alias);
}

}  // namespace

namespace {

// What a build writes into TempW3C: each column and the statement text of
// its value, over the year's first counted form (f), the payer record (c)
// and the count and sums (s, named in `sums`); `kinds` are the parameters
// of the kind marks.
struct Layout {
  QStringList columns, values, sums;
  sql::Params kinds;
};

Layout BuildLayout() {
  // The employer lines of the first counted form, the payer's contact lines,
  // the count and the sums.
  Layout l;
  l.columns = QStringList{QStringLiteral("COMPFEDID"), QStringLiteral("YR_CORR"),   QStringLiteral("FORM_NAME"),
                          QStringLiteral("E_NAME"),    QStringLiteral("E_NAME2"),   QStringLiteral("E_ADDRLN1"),
                          QStringLiteral("E_ADDRLN2"), QStringLiteral("E_CSZ"),     QStringLiteral("E_FEDIDNO"),
                          QStringLiteral("CONTACT"),   QStringLiteral("PHONE"),     QStringLiteral("FAX"),
                          QStringLiteral("EMAIL"),     QStringLiteral("FORMCOUNT")};
  l.values = QStringList{QStringLiteral("f.COMPFEDID"), QStringLiteral("f.YR_CORR"),  QStringLiteral("f.FORM_CORR"),
                         QStringLiteral("f.E_NAME"),    QStringLiteral("f.E_NAME2"),  QStringLiteral("f.E_ADDRLN1"),
                         QStringLiteral("f.E_ADDRLN2"), QStringLiteral("f.E_CSZ"),    QStringLiteral("f.E_FEDIDNO"),
                         QStringLiteral("c.CONTACTNAME"), QStringLiteral("c.Telephone"), QStringLiteral("c.Fax"),
                         QStringLiteral("COALESCE(c.Email, '')"), QStringLiteral("s.n")};
  // The count and sums are worked out over the forms alone and joined to the
  // first form and the payer record once, so none of their columns is
  // carried along each form. No counted form, no row.
  l.sums = QStringList{QStringLiteral("w.COMPFEDID AS k"), QStringLiteral("COUNT(*) AS n")};
  for (const Built &a : Amounts()) {
    const QString name = QStringLiteral("s%1").arg(l.sums.size());
    l.columns << q(a.column);
    l.sums << a.value + QStringLiteral(" AS ") + name;
    l.values << QStringLiteral("s.") + name;
  }
  // The kind of payer and of employer, from the payer's record.
  for (const formtable::Box &b : W3C().boxes) {
    if (b.payerType.isEmpty() && b.employerKind.isEmpty()) continue;
    l.columns << q(b.column);
    l.values << QStringLiteral("CASE WHEN %1 THEN 'X' ELSE '' END")
                    .arg(payers::SqlNames(b, b.payerType.isEmpty() ? QStringLiteral("c.Kind") : QStringLiteral("c.Type"),
                                          l.kinds));
  }
  return l;
}

// The year's totals into TempW3C (emptied first), from the counted forms;
// the columns written.
QStringList FillTempW3C(DBBatch &batch, PayerId companyId, const QString &year) {
  const QString label = QStringLiteral("Insert TempW3C");
  batch.Run(QStringLiteral("DELETE FROM TempW3C"), QStringLiteral("Delete TempW3C"));
  const std::vector<Built> amounts = Amounts();
  const Layout l = BuildLayout();
  const QStringList &columns = l.columns;
  const QStringList &values = l.values;
  const QStringList &sums = l.sums;
  const sql::Params &kinds = l.kinds;
  batch.Run(QStringLiteral("INSERT INTO TempW3C (%1) SELECT %2 FROM (SELECT %3 FROM W2C w WHERE %4 GROUP BY "
                           "w.COMPFEDID) s JOIN COMPANY c ON c.CompanyID = s.k JOIN (SELECT COMPFEDID, FORM_CORR, "
                           "YR_CORR, E_NAME, E_NAME2, E_ADDRLN1, E_ADDRLN2, E_CSZ, E_FEDIDNO FROM W2C WHERE %5 ORDER "
                           "BY rowid LIMIT 1) f")
                .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                     sums.join(QStringLiteral(", ")), Counted(QStringLiteral("w.")), Counted({})),
            label, kinds + sql::Params{companyId, year, companyId, year});

  // A box whose two totals are both zero stays empty; otherwise both sides
  // show two decimals.
  QStringList sets;
  const auto zero = [](const QString &c) { return QStringLiteral("COALESCE(%1, '') IN ('', '0')").arg(q(c)); };
  for (const auto &[reported, corrected] : AmountPairs()) {
    bool summed = false;
    for (const Built &a : amounts) summed = summed || a.column == reported;
    if (!summed) continue;
    const QString both = zero(reported) + QStringLiteral(" AND ") + zero(corrected);
    for (const QString &c : {reported, corrected})
      sets << QStringLiteral("%1 = CASE WHEN %2 THEN '' ELSE printf('%.2f', Val(%1)) END").arg(q(c), both);
  }
  batch.Run(QStringLiteral("UPDATE TempW3C SET ") + sets.join(QStringLiteral(", ")), QStringLiteral("Format TempW3C"));
  return columns;
}

}  // namespace

QStringList BuiltColumnsW3C() {
  QStringList out;
  for (const QString &c : BuildLayout().columns) out << QString(c).remove(QLatin1Char('"'));
  return out;
}

bool ShowW3C(DBBatch &batch, PayerId companyId, const QString &year) {
  FillTempW3C(batch, companyId, year);
  return !batch.Failed();
}

bool BuildW3C(DBBatch &batch, PayerId companyId, const QString &year) {
  const QStringList columns = FillTempW3C(batch, companyId, year);

  // The payer's row of the year: removed without a counted form, else
  // renewed in the columns the build writes, or made.
  const QString thisRow = QStringLiteral(" WHERE COMPFEDID = ? AND YR_CORR = ?");
  typedkeep::Remove(batch, typedkeep::Table::W3C,
                    QStringLiteral("COMPFEDID = ? AND YR_CORR = ? AND NOT EXISTS (SELECT 1 FROM TempW3C)"),
                    {companyId, year}, QStringLiteral("Delete W3C record"));
  QStringList renew;
  for (const QString &c : columns)
    if (c != QLatin1String("COMPFEDID") && c != QLatin1String("YR_CORR"))
      renew << QStringLiteral("%1 = (SELECT t.%1 FROM TempW3C t)").arg(c);
  batch.Run(QStringLiteral("UPDATE W3C SET ") + renew.join(QStringLiteral(", ")) + thisRow +
                QStringLiteral(" AND EXISTS (SELECT 1 FROM TempW3C)"),
            QStringLiteral("Update W3C"), {companyId, year});
  const QString list = columns.join(QStringLiteral(", "));
  typedkeep::Insert(batch, typedkeep::Table::W3C, list,
                    QStringLiteral("SELECT %1 FROM TempW3C t WHERE NOT EXISTS (SELECT 1 FROM W3C").arg(list) + thisRow +
                        QStringLiteral(")"),
                    {companyId, year}, QStringLiteral("Create W3C record"));
  batch.Run(QStringLiteral("DELETE FROM TempW3C"), QStringLiteral("Delete TempW3C"));
  return !batch.Failed();
}

}  // namespace totals
