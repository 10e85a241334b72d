// The clean step of every import module: empty values instead of nulls,
// blank rows out, amounts and marks in their stored form, TINs in their
// form, then the checks. Rows of a TIN that fails a check are listed in
// the error list, one error row per staged row, and leave the staging
// table; duplicated TINs are listed and still posted.
#include <QDate>
#include <QHash>
#include <QSet>
#include <map>

#include "data/datereader.h"
#include "data/richconst.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/tincheck.h"

namespace imports {

QString TinError(const QString &tin, TinForm form, const QString &noun) {
  const auto at = [&](int pos) { return pos <= tin.size() ? tin[pos - 1] : QChar(); };
  const QString notProper = noun + QStringLiteral(" not in proper format");
  const QString incorrect = QStringLiteral("Incorrect ") + noun;
  const QString invalid = QStringLiteral("Invalid ") + noun;
  if (form != TinForm::SsnOrEin) {
    if (at(4) != u'-') return notProper;
    if (tin.size() != 11) return incorrect;
    if (!richconst::IsValidSSN(tin)) return invalid;
    return {};
  }
  if (at(3) != u'-' && tin.size() == 10) return notProper;
  if (at(3) != u'-' && at(4) != u'-') return notProper;
  if (at(3) == u'-' && tin.size() != 10) return incorrect;
  if (at(4) == u'-' && tin.size() != 11) return incorrect;
  if (tin.size() == 11 && !richconst::IsValidSSN(tin)) return invalid;
  if (tin.size() == 10 && !richconst::IsValidEINPrefix(tin)) return invalid;
  return {};
}

namespace {

// The note of a row whose TIN another row has too.
const QString kDuplicate = QStringLiteral("Duplicate SSN");

// The columns of the error list and the staged columns they take.
QString ErrorColumns() {
  return QStringLiteral(
      "CompanyID, SSN, FirstName, MidName, LastName, EmpName2, Address1, Address2, City, State, Zip, Phone, IDNUMBER, "
      "FILETYPE, NOTES, CompName");
}
// notes: the note's expression ("?" for a bound text).
QString ErrorValues(const ModuleDef &m, const QString &notes = QStringLiteral("?")) {
  const auto col = [](const QString &c) { return c.isEmpty() ? QStringLiteral("''") : c; };
  return QStringLiteral("COMPFEDID, %1, %2, %3, %4, '', %5, %6, %7, %8, %9, %10, '', ?, %11, ''")
      .arg(m.tin, col(m.first), col(m.middle), col(m.last), col(m.street1), col(m.street2), col(m.city),
           col(m.state), col(m.zip), col(m.phone), notes);
}

// The rows of the rejected TINs (listed in PayeeCntErr with their reason):
// their error rows (duplicate notes included) give way to one row per
// staged row with the reason, and the staged rows go.
bool Reject(DBBatch &batch, const ModuleDef &m, const ImportType &type, int companyId,
            const std::map<QString, QString> &rejected) {
  batch.Run(QStringLiteral("DELETE FROM PayeeCntErr"), QStringLiteral("Clear off PayeeCntErr table"));
  if (rejected.empty()) return !batch.Failed();
  for (const auto &[tin, reason] : rejected)
    batch.Run(QStringLiteral("INSERT INTO PayeeCntErr (Comp_ID, CompName, EE_SSN) VALUES (?, ?, ?)"),
              QStringLiteral("Record Wrong TIN"), {QString::number(companyId), T(reason), T(tin)});
  // Rows refused for an amount keep their own reason.
  batch.Run(QStringLiteral("DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ? AND NOTES = ? AND SSN IN "
                           "(SELECT EE_SSN FROM PayeeCntErr)"),
            QStringLiteral("Update Notes"), {companyId, T(type.listText), T(kDuplicate)});
  batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 s JOIN PayeeCntErr p ON p.EE_SSN = s.%4 "
                           "WHERE s.COMPFEDID = ? ORDER BY s.rowid")
                .arg(ErrorColumns(), ErrorValues(m, QStringLiteral("p.CompName")), m.staging, m.tin),
            QStringLiteral("Create TempPayeeErr table"), {T(type.listText), companyId});
  batch.Run(QStringLiteral("DELETE FROM %1 WHERE COMPFEDID = ? AND %2 IN (SELECT EE_SSN FROM PayeeCntErr)")
                .arg(m.staging, m.tin),
            QStringLiteral("Delete Wrong SSN"), {companyId});
  return !batch.Failed();
}

}  // namespace

bool CleanStaging(DBBatch &batch, const ModuleDef &m, const ImportType &type, int companyId, Counts &counts,
                  const Progress &progress) {
  const auto say = [&](const QString &text) {
    if (progress) progress(text);
  };
  const QString label = QStringLiteral("Update ") + m.staging;
  const sql::Params payer = {companyId};
  say(QStringLiteral("Clean up %1 tax...").arg(m.code));
  for (const StageColumn &c : m.columns)
    batch.Run(QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 IS NULL").arg(m.staging, c.name), label);
  const QStringList amounts = m.AmountColumns(), marks = m.MarkColumns();
  if (m.blankZeroAmounts)
    for (const QString &a : amounts)
      batch.Run(QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 = '0'").arg(m.staging, a), label);
  // Rows with nothing in any cell of the sheet go; a row with text but no
  // TIN is refused below with its reason.
  QStringList blank;
  for (const StageColumn &c : m.columns)
    if (c.sheet > 0) blank << QStringLiteral("TRIM(%1) = ''").arg(c.name);
  batch.Run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m.staging, blank.join(QStringLiteral(" AND "))),
            QStringLiteral("Delete Blank row in ") + m.staging);

  // A row without a TIN, or with a text that is no amount, is refused
  // below with its reason, as typed.
  std::map<qint64, QString> refusedRows;
  {
    Recordset rows;
    if (!Read(batch, rows,
              QStringLiteral("SELECT rowid FROM %1 WHERE COMPFEDID = ? AND TRIM(%2) = ''").arg(m.staging, m.tin),
              payer))
      return false;
    for (; !rows->eof(); rows->moveNext()) refusedRows[rows->value(0).toLongLong()] = QStringLiteral("No ") + m.noun;
    db().CloseSnap(rows);
  }
  // Amounts and marks in their stored form.
  say(QStringLiteral("Format %1 tax...").arg(m.code));
  for (const QString &mark : marks)
    batch.Run(QStringLiteral("UPDATE %1 SET %2 = 'X' WHERE %2 <> ''").arg(m.staging, mark), label);
  if (!amounts.isEmpty()) {
    // Each row is updated by its rowid in columns the walk does not
    // choose by, so the rows are stepped rather than read at once.
    std::unique_ptr<sql::ForwardCursor> rows;
    if (!Step(batch, rows,
              QStringLiteral("SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ?").arg(amounts.join(u','), m.staging), payer))
      return false;
    QStringList sets;
    for (const QString &a : amounts) sets << a + QStringLiteral(" = ?");
    const QString update =
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(m.staging, sets.join(QStringLiteral(", ")));
    for (; !rows->eof() && !batch.Failed(); rows->moveNext()) {
      sql::Params p;
      bool changed = false;
      QString fault;
      for (int i = 0; i < amounts.size() && fault.isEmpty(); ++i) {
        const QString v = rows->value(i + 1).toString();
        fault = richconst::AmountFault(v, m.amountLimit, amounts[i]);
        const QString s = v.isEmpty() || !fault.isEmpty() ? v : richconst::StoredAmount(v);
        changed = changed || s != v;
        p << T(s);
      }
      if (!fault.isEmpty()) {
        refusedRows.emplace(rows->value(0).toLongLong(), fault);  // a missing TIN stays the reason
        continue;
      }
      if (!changed) continue;
      p << rows->value(0);
      batch.Run(update, label, p);
    }
    rows.reset();
  }
  const auto original = Number(batch, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = ?").arg(m.staging), payer);
  if (!original) return false;
  counts.original = *original;

  // Phones and TINs in their form.
  {
    Recordset rows;
    const QString phone = m.phone.isEmpty() ? QStringLiteral("''") : m.phone;
    if (!Read(batch, rows, QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE COMPFEDID = ? ORDER BY %1")
                               .arg(m.tin, phone, m.staging),
              payer))
      return false;
    say(QStringLiteral("Check SSN format . . ."));
    for (; !rows->eof() && !batch.Failed(); rows->moveNext()) {
      const QString tin = rows->value(1).toString();
      if (tin.trimmed().isEmpty()) continue;  // refused below for the missing TIN
      // A number of more than nine digits stays as typed, to be refused.
      const QString formed = m.tinForm != TinForm::Ssn           ? richconst::SlashToDash(tin)
                             : richconst::DigitsOnly(tin).size() > 9 ? tin
                                                                   : richconst::FormatSSN(tin);
      const QString ph = rows->value(2).toString();
      const QString phoneFormed = m.phone.isEmpty() || ph.isEmpty() ? ph : richconst::FormatPhone(ph);
      if (formed == tin && phoneFormed == ph) continue;
      batch.Run(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE rowid = ?")
                    .arg(m.staging, m.tin, m.phone.isEmpty() ? m.tin : m.phone),
                label, {T(formed), T(m.phone.isEmpty() ? formed : phoneFormed), rows->value(0)});
    }
    db().CloseSnap(rows);
  }

  // Duplicates: listed, still posted. The payer's earlier errors of the
  // type leave the list first.
  say(QStringLiteral("Check duplicate . . ."));
  batch.Run(QStringLiteral("DELETE FROM PayeeCntErr"), QStringLiteral("Reset PayeeCntErr table"));
  batch.Run(QStringLiteral("DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"),
            QStringLiteral("Reset TempPayeeErr table"), {companyId, T(type.listText)});
  for (const auto &[rowid, reason] : refusedRows) {
    batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 WHERE rowid = ?")
                  .arg(ErrorColumns(), ErrorValues(m), m.staging),
              QStringLiteral("Record Refused Row"), {T(type.listText), T(reason), rowid});
    batch.Run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(m.staging), QStringLiteral("Delete Refused Row"),
              {rowid});
  }
  batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 WHERE COMPFEDID = ? AND %4 IN "
                           "(SELECT %4 FROM %3 WHERE COMPFEDID = ? GROUP BY %4 HAVING COUNT(*) > 1)")
                .arg(ErrorColumns(), ErrorValues(m), m.staging, m.tin),
            QStringLiteral("Record Dupes TempPayeeErr table"),
            {T(type.listText), T(kDuplicate), companyId, companyId});

  // TIN rules, then names: a TIN whose rows name two people is refused.
  std::map<QString, QString> rejected;
  {
    std::unique_ptr<sql::ForwardCursor> rows;
    const QString first = m.first.isEmpty() ? QStringLiteral("''") : m.first;
    const QString last = m.last.isEmpty() ? QStringLiteral("''") : m.last;
    const QString date = m.date.isEmpty() ? QStringLiteral("''") : m.date;
    if (!Step(batch, rows, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE COMPFEDID = ? ORDER BY %1, rowid")
                               .arg(m.tin, first, last, date, m.staging),
              payer))
      return false;
    say(QStringLiteral("Check %1 errors...").arg(m.noun));
    QString refTin, refName;
    for (bool firstRow = true; !rows->eof(); rows->moveNext(), firstRow = false) {
      const QString tin = rows->value(0).toString();
      const QString name = (rows->value(1).toString() + u' ' + rows->value(2).toString()).toUpper();
      QString reason = TinError(tin, m.tinForm, m.noun);
      if (reason.isEmpty()) {
        if (firstRow || tin != refTin) {
          refTin = tin;
          refName = name;
        } else if (name != refName) {
          reason = QStringLiteral("Same %1 with different First and Last Name").arg(m.noun);
        }
      }
      if (reason.isEmpty() && !m.date.isEmpty()) {
        // A date is judged by its own year, whatever its spelling; a text that
        // is no date is listed as such, whatever it ends in.
        const QDate d = dates::Read(rows->value(3).toString());
        if (!d.isValid())
          reason = QStringLiteral("No Date");
        else if (d.year() > 2014)
          reason = QStringLiteral("Incorrect Date");
      }
      if (!reason.isEmpty() && !rejected.count(tin)) rejected[tin] = reason;
    }
    rows.reset();
  }
  if (!Reject(batch, m, type, companyId, rejected)) return false;

  const auto errors =
      Number(batch, QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"),
             {companyId, T(type.listText)});
  const auto total = Number(batch, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = ?").arg(m.staging), payer);
  if (!errors || !total) return false;
  counts.errors = *errors;
  counts.total = *total;
  return !batch.Failed();
}

}  // namespace imports
