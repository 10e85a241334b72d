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
#include "data/statements.h"
#include "data/keys.h"
#include "data/richconst.h"
#include "forms/table/table.h"
#include "import/boxrules.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/rowjudge.h"
#include "import/stagedcolumns.h"
#include "import/tincheck.h"
#include "platform/sqlfunctions.h"

namespace imports {

QString TinError(const QString &tin, TinForm form, const QString &noun) {
  const auto at = [&](int pos) { return pos <= tin.size() ? tin[pos - 1] : QChar(); };
  const QString notProper = noun + QStringLiteral(" not in proper format");
  const QString incorrect = QStringLiteral("Incorrect ") + noun;
  const QString invalid = QStringLiteral("Invalid ") + noun;
  if (form == TinForm::SsnOnly) {
    if (tin.size() < 11) return incorrect;
    if (at(4) != u'-') return notProper;
    if (tin.size() > 11) return incorrect;
    if (!richconst::IsValidSSN(tin)) return invalid;
    return {};
  }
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

// Steps the payer's staged rows that any of the suspects holds for: the
// rowid, then the columns asked for. The cheap filter keeps the rows read
// to the few a check can refuse.
bool StepSuspects(DBBatch &batch, std::unique_ptr<sql::ForwardCursor> &rows, const QString &staging,
                  const QStringList &columns, const QStringList &suspects, const sql::Params &payer) {
  return Step(batch, rows,
              QStringLiteral("SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ? AND (%3)")
                  .arg(columns.join(u','), staging, suspects.join(QStringLiteral(" OR "))),
              payer);
}

// Names a test of staged values' bytes for the filters below.
bool DefineTest(DBBatch &batch, const QString &name, sql::BytesTest test) {
  try {
    sql::defineEveryFunction(db().Connection(), name, std::move(test));
  } catch (const sql::Error &) {
    batch.Fail();
    return false;
  }
  return true;
}

// The characters of a text as the engine's LENGTH counts them: up to a
// NUL, a character for each byte that does not continue the one before.
qsizetype EngineLength(QByteArrayView v) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < v.size() && v[i] != 0; ++n)
    if (uchar(v[i++]) >= 0xc0)
      while (i < v.size() && (uchar(v[i]) & 0xc0) == 0x80) ++i;
  return n;
}

const QString kAppliedFor = QStringLiteral("APPLIED FOR");

// The note of a row whose TIN another row has too.
QString DuplicateNote(const ModuleDef &m) { return QStringLiteral("Duplicate ") + m.noun; }

// The TIN of a row in its form: separators as dashes, and, where the
// module asks, a TIN that is no number read as "APPLIED FOR" or the digits
// grouped 3-2-4.
QString FormedTin(const ModuleDef &m, const QString &tin, bool allSsn) {
  if (m.appliedFor) {
    QString bare = tin;
    for (const QChar c : {u'.', u'/', u'-'}) bare.remove(c);
    const bool number = !bare.isEmpty() && richconst::DigitsOnly(bare) == bare;
    if (!number) return kAppliedFor;
  }
  // "APPLIED FOR" keeps its words where the module groups SSNs on request.
  const bool grouped = m.tinForm == TinForm::Ssn ||
                       ((m.ssnForm == SsnForm::Always || (m.ssnForm == SsnForm::OnAllSsn && allSsn)) &&
                        tin != kAppliedFor);
  if (grouped) {
    if (richconst::HasSsnForm(tin)) return tin;  // grouped already, as most are
    // A number of more than nine digits stays as typed, to be refused.
    return richconst::DigitsOnly(tin).size() > 9 ? tin : richconst::FormatSSN(tin);
  }
  QString out = tin;
  for (const QChar c : m.separators) out.replace(c, u'-');
  return out;
}

// The columns of the error list and the staged columns they take.
QString ErrorColumns() {
  return QStringLiteral(
      "CompanyID, SSN, FirstName, MidName, LastName, EmpName2, Address1, Address2, City, State, Zip, Phone, IDNUMBER, "
      "FILETYPE, NOTES, CompName");
}
// notes: the note's expression ("?" for a bound text).
QString ErrorValues(const ModuleDef &m, const QString &notes = QStringLiteral("?")) {
  const auto col = [](const QString &c) { return c.isEmpty() ? QStringLiteral("''") : c; };
  return QStringLiteral("COMPFEDID, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, ?, %13, ''")
      .arg(m.tin, col(m.first), col(m.middle), col(m.last), col(m.name2), col(m.street1), col(m.street2), col(m.city),
           col(m.state))
      .arg(col(m.zip), col(m.phone), col(m.account), notes);
}

// The rows of the rejected TINs (listed in PayeeCntErr with their reason):
// their error rows (duplicate notes included) give way to one row per
// staged row with the reason, and the staged rows go.
bool Reject(DBBatch &batch, const ModuleDef &m, const ImportType &type, PayerId companyId,
            const std::map<QString, QString> &rejected) {
  batch.Run(QStringLiteral("DELETE FROM PayeeCntErr"), QStringLiteral("Clear off PayeeCntErr table"));
  if (rejected.empty()) return !batch.Failed();
  for (const auto &[tin, reason] : rejected)
    batch.Run(QStringLiteral("INSERT INTO PayeeCntErr (Comp_ID, CompName, EE_SSN) VALUES (?, ?, ?)"),
              QStringLiteral("Record Wrong TIN"), {QString::number(companyId), T(reason), T(tin)});
  // Rows refused for an amount keep their own reason.
  batch.Run(QStringLiteral("DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ? AND NOTES = ? AND SSN IN "
                           "(SELECT EE_SSN FROM PayeeCntErr)"),
            QStringLiteral("Update Notes"), {companyId, T(type.listText), T(DuplicateNote(m))});
  batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 s JOIN PayeeCntErr p ON p.EE_SSN = s.%4 "
                           "WHERE s.COMPFEDID = ? ORDER BY s.rowid")
                .arg(ErrorColumns(), ErrorValues(m, QStringLiteral("p.CompName")), m.staging, m.tin),
            QStringLiteral("Create TempPayeeErr table"), {T(type.listText), companyId});
  batch.Run(QStringLiteral("DELETE FROM %1 WHERE COMPFEDID = ? AND %2 IN (SELECT EE_SSN FROM PayeeCntErr)")
                .arg(m.staging, m.tin),
            QStringLiteral("Delete Wrong SSN"), {companyId});
  return !batch.Failed();
}

// Rows refused one by one (by rowid) go to the error list with their
// reason and leave the staging table.
bool RefuseRows(DBBatch &batch, const ModuleDef &m, const ImportType &type, const std::map<qint64, QString> &rows) {
  for (const auto &[rowid, reason] : rows) {
    batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 WHERE rowid = ?")
                  .arg(ErrorColumns(), ErrorValues(m), m.staging),
              QStringLiteral("Record Refused Row"), {T(type.listText), T(reason), rowid});
    batch.Run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(m.staging), QStringLiteral("Delete Refused Row"),
              {rowid});
  }
  return !batch.Failed();
}

// TINs whose rows are listed with a note but still posted: each row is
// listed once, its duplicate note giving way to this one.
bool ListKept(DBBatch &batch, const ModuleDef &m, const ImportType &type, PayerId companyId,
              const std::map<QString, QString> &noted) {
  for (const auto &[tin, reason] : noted) {
    batch.Run(QStringLiteral("DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ? AND SSN = ? AND NOTES = ?"),
              QStringLiteral("Update Notes"), {companyId, T(type.listText), T(tin), T(DuplicateNote(m))});
    batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 WHERE COMPFEDID = ? AND %4 = ? ORDER BY "
                             "rowid")
                  .arg(ErrorColumns(), ErrorValues(m), m.staging, m.tin),
              QStringLiteral("Record Wrong TIN/Name"), {T(type.listText), T(reason), companyId, T(tin)});
  }
  return !batch.Failed();
}

// The note of a date that is no date of 2014 or earlier; empty when it is.
QString DateFault(const ModuleDef &m, const QString &text, bool required, int lastYear) {
  if (text.trimmed().isEmpty()) return required ? QStringLiteral("No Date") : QString();
  // A date is judged by its own year, whatever its spelling; a text that
  // is no date is listed as such, whatever it ends in.
  const QDate d = dates::Read(text);
  if (!d.isValid()) return QStringLiteral("No Date");
  if (d.year() > lastYear || d.year() < dates::kFirstYear) return m.lateDate;
  return {};
}

// The staged columns of the states a screen takes from its list only: the
// recipient's and each state line's.
QStringList StateColumns(const ModuleDef &m) {
  QStringList out;
  if (!m.state.isEmpty()) out << m.state;
  const formtable::Entry *form = formtable::Find(m.code);
  if (!form) return out;
  for (const formtable::StateLine &line : form->stateLines)
    for (const ReturnColumn &r : m.returns)
      if (r.column.compare(line.state, Qt::CaseInsensitive) == 0 && !out.contains(r.from)) out << r.from;
  return out;
}

// Rows an entry screen would not take, refused with their reason: a name or
// address with a character no form carries, a state the program does not
// know, a code its list does not offer, a W-2 that names no one.
bool RefuseAsTheScreensDo(DBBatch &batch, const ModuleDef &m, PayerId companyId, const StagedColumns *seen,
                          std::map<qint64, QString> &refused) {
  const auto saw = [seen](const QString &column) { return seen ? seen->Of(column) : nullptr; };
  QStringList names;
  bool printable = seen != nullptr;  // the copy saw only printable ASCII in them
  for (const QString &c : {m.first, m.middle, m.last, m.suffix, m.name2, m.street1, m.street2, m.city})
    if (!c.isEmpty()) {
      names << c;
      const StagedColumn *v = saw(c);
      printable = printable && v && v->printable;
    }
  if (!names.isEmpty() && !printable) {
    // Only a row with a character outside printable ASCII can hold one:
    // the others are not read.
    if (!DefineTest(batch, QStringLiteral("import_printable"),
                    [](int, QByteArrayView v) { return IsPrintableAscii(v); }))
      return false;
    std::unique_ptr<sql::ForwardCursor> rows;
    if (!StepSuspects(batch, rows, m.staging, names,
                      {QStringLiteral("NOT import_printable(%1)").arg(names.join(u','))}, {companyId}))
      return false;
    for (; !rows->eof(); rows->moveNext())
      for (int i = 0; i < names.size(); ++i)
        if (richconst::HasControlCharacter(rows->value(i + 1).toString())) {
          refused.emplace(rows->value(0).toLongLong(), QStringLiteral("Unprintable character in %1").arg(names[i]));
          break;
        }
  }
  // One walk for every state column and one for every code column: a row
  // is refused for the first column found wrong, in the order the columns
  // are listed.
  QStringList states = StateColumns(m);
  // A state spelled as the list holds it, or none, is known without a
  // lookup: only the other rows are read.
  QSet<QByteArray> listed;
  if (!states.isEmpty()) {
    {
      Recordset list;
      if (!Read(batch, list, QStringLiteral("SELECT State FROM States"), {})) return false;
      for (; !list->eof(); list->moveNext()) listed.insert(list->value(0).toString().toUtf8());
      db().CloseSnap(list);
    }
    // Values staged are trimmed: the copy's are as the test below reads them.
    bool known = seen != nullptr;
    for (const QString &state : states)
      known = known && seen->EveryValue(state, [&](const QString &v) { return v.isEmpty() || listed.contains(v.toUtf8()); });
    if (known) states.clear();
  }
  if (!states.isEmpty()) {
    QStringList unknown;
    for (const QString &state : states)
      unknown << QStringLiteral("(TRIM(s.%1) <> '' AND NOT EXISTS (SELECT 1 FROM States WHERE State = TRIM(s.%1)))")
                     .arg(state);
    if (!DefineTest(batch, QStringLiteral("import_listed_states"), [listed](int, QByteArrayView v) {
          qsizetype from = 0, to = v.size();
          while (from < to && v[from] == ' ') ++from;
          while (to > from && v[to - 1] == ' ') --to;
          return from == to || listed.contains(v.sliced(from, to - from).toByteArray());
        }))
      return false;
    std::unique_ptr<sql::ForwardCursor> rows;
    if (!Step(batch, rows,
              QStringLiteral("SELECT rowid, %1 FROM %2 s WHERE COMPFEDID = ? AND NOT import_listed_states(%4) AND (%3)")
                  .arg(unknown.join(u','), m.staging, unknown.join(QStringLiteral(" OR ")), states.join(u',')),
              {companyId}))
      return false;
    for (; !rows->eof(); rows->moveNext())
      for (int i = 0; i < states.size(); ++i)
        if (rows->value(i + 1).toLongLong() != 0) {
          refused.emplace(rows->value(0).toLongLong(), QStringLiteral("Unknown state in %1").arg(states[i]));
          break;
        }
  }
  // A code the box's list does not offer (letters in either case).
  const auto codeColumns = m.CodeColumns();
  bool codesListed = seen != nullptr;  // the copy saw only codes of the lists, or none
  for (const auto &[column, codes] : codeColumns)
    codesListed = codesListed &&
                  seen->EveryValue(column, [&](const QString &v) { return v.isEmpty() || codes.contains(v.toUpper()); });
  if (!codeColumns.empty() && !codesListed) {
    QStringList trimmed, typed;
    for (const auto &[column, codes] : codeColumns) {
      trimmed << QStringLiteral("TRIM(%1)").arg(column);
      typed << QStringLiteral("TRIM(%1) <> ''").arg(column);
    }
    std::unique_ptr<sql::ForwardCursor> rows;
    if (!StepSuspects(batch, rows, m.staging, trimmed, typed, {companyId}))
      return false;
    for (; !rows->eof(); rows->moveNext()) {
      int i = 1;
      for (const auto &[column, codes] : codeColumns) {
        const QString value = rows->value(i++).toString();
        if (!value.isEmpty() && !codes.contains(value.toUpper())) {
          refused.emplace(rows->value(0).toLongLong(), QStringLiteral("Unknown code %1 in %2").arg(value, column));
          break;
        }
      }
    }
  }
  if (const StagedColumn *last = saw(m.last); m.needsNameOrAddress && (!last || last->anyEmpty)) {
    QStringList empty = {QStringLiteral("TRIM(%1) = ''").arg(m.last)};
    for (const QString &c : {m.street1, m.street2})
      if (!c.isEmpty()) empty << QStringLiteral("TRIM(%1) = ''").arg(c);
    Recordset rows;
    if (!Read(batch, rows,
              QStringLiteral("SELECT rowid FROM %1 WHERE COMPFEDID = ? AND %2").arg(m.staging, empty.join(" AND ")),
              {companyId}))
      return false;
    for (; !rows->eof(); rows->moveNext())
      refused.emplace(rows->value(0).toLongLong(), QStringLiteral("No last name and no address"));
    db().CloseSnap(rows);
  }
  return !batch.Failed();
}

// Rows with a value a typed box of the return would not take (its
// characters, its length, its keys), each refused for the first such
// column; only the rows that may hold one are read.
bool RefuseByTextRules(DBBatch &batch, const ModuleDef &m, PayerId companyId, std::map<qint64, QString> &refused) {
  std::vector<BoxOfColumn> ruled;
  for (const BoxOfColumn &b : BoxesOfColumns(m))
    if (IsTextRuled(*b.box)) ruled.push_back(b);
  if (ruled.empty()) return true;
  QStringList columns;
  for (const BoxOfColumn &b : ruled) columns << b.column;
  if (!DefineTest(batch, QStringLiteral("import_keeps_to_boxes"),
                  [ruled](int at, QByteArrayView v) { return PlainlyKeepsToBox(*ruled[std::size_t(at)].box, v); }))
    return false;
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!StepSuspects(batch, rows, m.staging, columns,
                    {QStringLiteral("NOT import_keeps_to_boxes(%1)").arg(columns.join(u','))}, {companyId}))
    return false;
  for (; !rows->eof(); rows->moveNext())
    for (std::size_t i = 0; i < ruled.size(); ++i)
      if (const QString fault = TextFault(*ruled[i].box, rows->value(int(i) + 1).toString(), ruled[i].column);
          !fault.isEmpty()) {
        refused.emplace(rows->value(0).toLongLong(), fault);
        break;
      }
  return !batch.Failed();
}

// Rows the module's rule across amounts refuses.
bool RefuseByAmountsCheck(DBBatch &batch, const ModuleDef &m, PayerId companyId, const StagedColumns *seen,
                          std::map<qint64, QString> &refused) {
  if (!m.amountsCheck) return true;
  // Judged on every row as it was staged: a row gone since is refused no
  // further.
  if (seen && seen->AmountsJudged()) {
    for (const auto &[rowid, fault] : seen->AmountFaults()) refused.emplace(rowid, fault);
    return !batch.Failed();
  }
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!Step(batch, rows,
            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ?").arg(m.amountsCheck->columns.join(u','), m.staging),
            {companyId}))
    return false;
  std::vector<double> amounts(size_t(m.amountsCheck->columns.size()));
  for (; !rows->eof(); rows->moveNext()) {
    // Every amount left is empty or in its stored form by now, plain ASCII.
    for (size_t i = 0; i < amounts.size(); ++i) amounts[i] = rows->bytes(int(i) + 1).toDouble();
    if (const QString fault = m.amountsCheck->fault(amounts); !fault.isEmpty())
      refused.emplace(rows->value(0).toLongLong(), fault);
  }
  return !batch.Failed();
}

// Rows that give the return no amount, as the screen's save asks for one
// (a form whose staged columns fill no such box is not judged).
bool RefuseWithoutAmount(DBBatch &batch, const ModuleDef &m, PayerId companyId, std::map<qint64, QString> &refused) {
  if (!m.needsAmount) return true;
  QStringList held;
  for (const BoxOfColumn &b : BoxesOfColumns(m)) {
    if (!(m.amountByData ? b.box->data : b.box->entered)) continue;
    if (!m.amountByData)
      held << QStringLiteral("TRIM(%1) <> ''").arg(b.column);
    else if (b.box->kind == formtable::Kind::Amount)
      held << QStringLiteral("CAST(TRIM(%1) AS REAL) <> 0").arg(b.column);
    else
      held << QStringLiteral("TRIM(%1) NOT IN ('', '0')").arg(b.column);
  }
  if (held.isEmpty()) return true;
  Recordset rows;
  if (!Read(batch, rows,
            QStringLiteral("SELECT rowid FROM %1 WHERE COMPFEDID = ? AND NOT (%2)").arg(m.staging, held.join(QStringLiteral(" OR "))),
            {companyId}))
    return false;
  for (; !rows->eof(); rows->moveNext()) refused.emplace(rows->value(0).toLongLong(), QStringLiteral("No Amount"));
  db().CloseSnap(rows);
  return !batch.Failed();
}

// Defines import_plainly_stored(a1, a2, ...): 1 when every amount given is
// empty or plainly in its stored form (digits, a point and two cents, at
// most `longest` characters, no leading zero but in "0.nn"), judged by its
// bytes, as most amounts staged from a workbook are.
bool DefinePlainlyStored(DBBatch &batch, qsizetype longest) {
  return DefineTest(batch, QStringLiteral("import_plainly_stored"),
                    [longest](int, QByteArrayView v) { return PlainlyStoredAmount(v, longest); });
}

}  // namespace

bool CleanStaging(DBBatch &batch, const ModuleDef &m, const ImportType &type, PayerId companyId, Counts &counts,
                  const Progress &progress, bool allSsn, bool append, bool stagedClean, const StagedColumns *seen) {
  const auto say = [&](const QString &text) {
    if (progress) progress(text);
  };
  const QString label = QStringLiteral("Update ") + m.staging;
  const sql::Params payer = {companyId};
  say(QStringLiteral("Clean up %1 tax...").arg(type.listText));
  // Rules of the columns' values: `set` a column's new value, `when`
  // whether the row has one to change. Rules run together are one pass over
  // the table, rewriting only the rows one of them changes; a column under
  // several rules takes them in their order.
  struct Rule {
    QStringList columns;
    QString set, when;
  };
  const auto overColumns = [&](const std::vector<Rule> &rules) {
    QStringList order, whens;
    QHash<QString, QString> value;
    for (const Rule &r : rules)
      for (const QString &c : r.columns) {
        if (!value.contains(c)) {
          order << c;
          value.insert(c, c);
        }
        value[c] = r.set.arg(value[c]);
        whens << r.when.arg(c);
      }
    if (order.isEmpty()) return;
    QStringList sets;
    for (const QString &c : order) sets << QStringLiteral("%1 = %2").arg(c, value[c]);
    batch.Run(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m.staging, sets.join(u','), whens.join(QStringLiteral(" OR "))),
              label);
  };
  QStringList staged;
  for (const StageColumn &c : m.columns) staged << c.name;
  const QStringList amounts = m.AmountColumns(), marks = m.MarkColumns(), signedAmounts = m.SignedAmountColumns();
  std::vector<Rule> first = {
      {staged, QStringLiteral("IFNULL(%1, '')"), QStringLiteral("%1 IS NULL")},
      {m.upper, QStringLiteral("UPPER(%1)"), QStringLiteral("CAST(%1 AS BLOB) <> CAST(UPPER(%1) AS BLOB)")}};
  if (m.blankZeroAmounts)
    first.push_back({amounts, QStringLiteral("CASE WHEN %1 = '0' THEN '' ELSE %1 END"), QStringLiteral("%1 = '0'")});
  if (!stagedClean) overColumns(first);
  // Rows with nothing in any cell of the sheet go; a row with text but no
  // TIN is refused below with its reason.
  QStringList blank;
  for (const StageColumn &c : m.columns)
    if (c.sheet > 0) blank << QStringLiteral("TRIM(%1) = ''").arg(c.name);
  batch.Run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m.staging, blank.join(QStringLiteral(" AND "))),
            QStringLiteral("Delete Blank row in ") + m.staging);

  // A row without a TIN, with a text that is no amount, or with a value too
  // long for its column is refused below with its reason, as typed.
  std::map<qint64, QString> refusedRows;
  // What the copy saw of a column (nullptr: not known), for the walks below
  // that it shows would find nothing.
  const auto saw = [seen](const QString &column) { return seen ? seen->Of(column) : nullptr; };
  if (const StagedColumn *tin = saw(m.tin); !tin || tin->anyEmpty) {
    Recordset rows;
    if (!Read(batch, rows,
              QStringLiteral("SELECT rowid FROM %1 WHERE COMPFEDID = ? AND TRIM(%2) = ''").arg(m.staging, m.tin),
              payer))
      return false;
    for (; !rows->eof(); rows->moveNext()) refusedRows[rows->value(0).toLongLong()] = QStringLiteral("No ") + m.noun;
    db().CloseSnap(rows);
  }
  {
    // The TIN and the amounts have rules of their own for their length; a
    // mark of any text ("yes", "0") is a mark and becomes "X" below. One
    // walk over the rows that have a value too long, each refused for the
    // first such column.
    std::vector<const StageColumn *> sized;
    QStringList over, names;
    std::vector<int> widths;
    bool within = seen != nullptr;  // every value plainly fits its column
    for (const StageColumn &c : m.columns) {
      if (c.sheet <= 0 || c.width <= 0 || c.name == m.tin || amounts.contains(c.name) || marks.contains(c.name))
        continue;
      const StagedColumn *v = saw(c.name);
      // The engine counts no more characters than the text has UTF-16 units.
      within = within && v && v->longest <= c.width;
      sized.push_back(&c);
      over << QStringLiteral("LENGTH(%1) > %2").arg(c.name).arg(c.width);
      names << c.name;
      widths.push_back(c.width);
    }
    if (!sized.empty() && !within) {
      if (!DefineTest(batch, QStringLiteral("import_within"),
                      [widths](int at, QByteArrayView v) { return EngineLength(v) <= widths[std::size_t(at)]; }))
        return false;
      std::unique_ptr<sql::ForwardCursor> rows;
      if (!StepSuspects(batch, rows, m.staging, over,
                        {QStringLiteral("NOT import_within(%1)").arg(names.join(u','))}, payer))
        return false;
      for (; !rows->eof(); rows->moveNext())
        for (std::size_t i = 0; i < sized.size(); ++i)
          if (rows->value(int(i) + 1).toLongLong() != 0) {
            refusedRows.emplace(rows->value(0).toLongLong(),
                                QStringLiteral("%1 longer than %2 characters").arg(sized[i]->name).arg(sized[i]->width));
            break;
          }
      rows.reset();
    }
  }
  // Lines that one field of the e-file record carries joined (one blank
  // between those that hold text) may not pass its length together.
  if (const formtable::Entry *form = formtable::Find(m.code)) {
    for (const formtable::Box &b : form->boxes) {
      if (b.joinedLines.isEmpty() || b.joinedLength <= 0) continue;
      QStringList titles, lengths, filled;
      qsizetype longest = 0;  // the most the lines can hold together, as the copy saw them
      bool known = seen != nullptr;
      for (const QString &line : b.joinedLines) {
        const formtable::Box *l = form->BoxOf(line);
        if (!l || l->importTitle.isEmpty() || !staged.contains(l->importTitle)) continue;
        titles << l->importTitle;
        lengths << QStringLiteral("LENGTH(TRIM(%1))").arg(l->importTitle);
        filled << QStringLiteral("(TRIM(%1) <> '')").arg(l->importTitle);
        const StagedColumn *v = saw(l->importTitle);
        known = known && v;
        longest += (v ? v->longest : 0) + 1;
      }
      if (titles.size() < 2 || (known && longest - 1 <= b.joinedLength)) continue;
      std::unique_ptr<sql::ForwardCursor> rows;
      if (!Step(batch, rows,
                QStringLiteral("SELECT rowid FROM %1 WHERE COMPFEDID = ? AND %2 + %3 - 1 > %4")
                    .arg(m.staging, lengths.join(QStringLiteral(" + ")), filled.join(QStringLiteral(" + ")))
                    .arg(b.joinedLength),
                payer))
        return false;
      for (; !rows->eof(); rows->moveNext())
        refusedRows.emplace(rows->value(0).toLongLong(), QStringLiteral("%1 longer than %2 characters together")
                                                             .arg(titles.join(QStringLiteral(" and ")))
                                                             .arg(b.joinedLength));
      rows.reset();
    }
  }
  if (!RefuseAsTheScreensDo(batch, m, companyId, seen, refusedRows)) return false;
  if (!RefuseByTextRules(batch, m, companyId, refusedRows)) return false;
  // Amounts, marks and dates in their stored form.
  say(QStringLiteral("Format %1 tax...").arg(type.listText));
  overColumns({{marks, QStringLiteral("CASE WHEN TRIM(%1) <> '' THEN 'X' ELSE %1 END"),
                QStringLiteral("(TRIM(%1) <> '' AND CAST(%1 AS BLOB) <> x'58')")}});
  for (const auto &[first, second] : m.exclusivePairs)
    batch.Run(QStringLiteral("UPDATE %1 SET %2 = '' WHERE %3 <> ''").arg(m.staging, second, first), label);
  QStringList formed = amounts;
  const std::vector<DateColumn> judgedDates = JudgedDates(m);
  for (const DateColumn &d : judgedDates)
    if (d.reformat) formed << d.column;
  // Where only amounts are formed and the copy staged every one plainly in
  // its stored form, there is nothing for the walk below to change or refuse.
  bool plain = seen != nullptr && formed.size() == amounts.size();
  for (const QString &a : amounts) {
    const StagedColumn *v = saw(a);
    plain = plain && v && v->plainAmounts;
  }
  if (!formed.isEmpty() && !plain) {
    // Where only amounts are formed, a row whose amounts are all empty or
    // plainly in their stored form (digits, a point and two cents, within
    // the limit, no leading zero; no NUL hides a rest) needs nothing and is
    // not read; any other row is judged below.
    QString which;
    if (formed.size() == amounts.size()) {
      if (!DefinePlainlyStored(batch, richconst::MostDollarDigits(m.amountLimit) + 3)) return false;
      which = QStringLiteral(" AND NOT import_plainly_stored(%1)").arg(amounts.join(u','));
    }
    // Each row is updated by its rowid in columns the walk does not
    // choose by, so the rows are stepped rather than read at once.
    std::unique_ptr<sql::ForwardCursor> rows;
    if (!Step(batch, rows,
              QStringLiteral("SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ?%3").arg(formed.join(u','), m.staging, which),
              payer))
      return false;
    QStringList sets;
    for (const QString &a : formed) sets << a + QStringLiteral(" = ?");
    const QString update =
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(m.staging, sets.join(QStringLiteral(", ")));
    for (; !rows->eof() && !batch.Failed(); rows->moveNext()) {
      sql::Params p;
      bool changed = false;
      QString fault;
      for (int i = 0; i < formed.size() && fault.isEmpty(); ++i) {
        const QString v = rows->value(i + 1).toString();
        QString s = v;
        if (i < amounts.size()) {
          const bool minus = signedAmounts.contains(amounts[i]);
          if (richconst::IsStoredAmount(v, m.amountLimit, minus)) {  // most are, from a workbook
            p << T(v);
            continue;
          }
          QString stored;
          fault = richconst::AmountFault(v, m.amountLimit, amounts[i], minus, &stored);
          if (!v.isEmpty() && fault.isEmpty()) s = stored;
        } else if (const QDate d = dates::Read(v); d.isValid()) {
          s = d.toString(QStringLiteral("MM/dd/yyyy"));
        }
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

  // Phones and TINs in their form. Each row is updated by its rowid in
  // columns the walk does not choose by, so the rows are stepped in the
  // order they lie rather than read at once.
  {
    std::unique_ptr<sql::ForwardCursor> rows;
    const QString phone = m.phone.isEmpty() ? QStringLiteral("''") : m.phone;
    if (!Step(batch, rows,
              QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE COMPFEDID = ?").arg(m.tin, phone, m.staging), payer))
      return false;
    say(QStringLiteral("Check SSN format . . ."));
    for (; !rows->eof() && !batch.Failed(); rows->moveNext()) {
      const QString tin = rows->value(1).toString();
      if (tin.trimmed().isEmpty()) continue;  // refused below for the missing TIN
      const QString tinFormed = FormedTin(m, tin, allSsn);
      const QString ph = rows->value(2).toString();
      const QString phoneFormed = m.phone.isEmpty() || ph.isEmpty() ? ph : richconst::FormatPhone(ph);
      if (tinFormed == tin && phoneFormed == ph) continue;
      batch.Run(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE rowid = ?")
                    .arg(m.staging, m.tin, m.phone.isEmpty() ? m.tin : m.phone),
                label, {T(tinFormed), T(m.phone.isEmpty() ? tinFormed : phoneFormed), rows->value(0)});
    }
    rows.reset();
  }

  // The payer's earlier errors of the type leave the list first.
  say(QStringLiteral("Check duplicate . . ."));
  batch.Run(QStringLiteral("DELETE FROM PayeeCntErr"), QStringLiteral("Reset PayeeCntErr table"));
  batch.Run(QStringLiteral("DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"),
            QStringLiteral("Reset TempPayeeErr table"), {companyId, T(type.listText)});
  if (!RefuseRows(batch, m, type, refusedRows)) return false;
  refusedRows.clear();

  // The TINs that already have a return of the payer, where a recipient
  // takes one return only.
  QSet<QString> withReturn;
  if (append && m.oneReturnPerRecipient) {
    Recordset rows;
    if (!Read(batch, rows,
              QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE COMPFEDID = ?").arg(ReturnTinColumn(m), Quoted(m.code)),
              payer))
      return false;
    for (; !rows->eof(); rows->moveNext()) withReturn.insert(rows->value(0).toString());
    db().CloseSnap(rows);
  }

  // TIN rules, then names and dates.
  const QString ruleNoun = m.tinRuleNoun.isEmpty() ? m.noun : m.tinRuleNoun;
  std::map<QString, QString> rejected, noted;
  std::map<qint64, QString> restaged;  // rows the module's own check rewrites
  bool tinRepeated = false;            // some TIN may be staged more than once
  {
    std::unique_ptr<sql::ForwardCursor> rows;
    const QString first = m.first.isEmpty() ? QStringLiteral("''") : m.first;
    const QString last = m.last.isEmpty() ? QStringLiteral("''") : m.last;
    std::vector<DateColumn> dateColumns = judgedDates;
    if (!m.date.isEmpty()) dateColumns.insert(dateColumns.begin(), DateColumn{m.date, true, false});
    QStringList dateCols;
    for (const DateColumn &d : dateColumns) dateCols << d.column;
    if (!m.yearColumn.isEmpty()) dateCols << m.yearColumn;
    if (m.afterClean) dateCols << m.afterClean->column;
    const bool name2Checked = m.secondNameConflict && !m.name2.isEmpty();
    const int name2At = 4 + int(dateCols.size());
    if (name2Checked) dateCols << m.name2;
    const QString dateList = dateCols.isEmpty() ? QString() : u',' + dateCols.join(u',');
    if (!Step(batch, rows, QStringLiteral("SELECT rowid, %1, %2, %3%4 FROM %5 WHERE COMPFEDID = ? ORDER BY %1, rowid")
                               .arg(m.tin, first, last, dateList, m.staging),
              payer))
      return false;
    say(QStringLiteral("Check %1 errors...").arg(m.noun));
    QString refTin, refName, refName2;
    qint64 runLength = 0;
    for (bool firstRow = true; !rows->eof(); rows->moveNext(), firstRow = false) {
      const QString tin = rows->value(1).toString();
      const QString name = (rows->value(2).toString() + u' ' + rows->value(3).toString()).toUpper();
      const QString name2 = name2Checked ? rows->value(name2At).toString().toUpper() : QString();
      const bool newTin = firstRow || tin != refTin;
      runLength = newTin ? 1 : runLength + 1;
      // The rows come in the TIN column's own order, so two rows whose TINs
      // the duplicates' grouping takes as one lie side by side: a row equal
      // to the one before it without regard to case (a looser test than the
      // column's) may be one.
      if (!firstRow && (!newTin || tin.compare(refTin, Qt::CaseInsensitive) == 0)) tinRepeated = true;
      const bool skipRules = m.appliedFor && tin == kAppliedFor;
      QString reason = skipRules ? QString() : TinError(tin, m.tinForm, ruleNoun);
      if (reason.isEmpty() && m.duplicateTin == DuplicateTin::ListAndRemove && runLength == 2)
        reason = DuplicateNote(m);
      if (reason.isEmpty() && withReturn.contains(tin)) reason = DuplicateNote(m);
      if (newTin) {
        refTin = tin;
        refName = name;
        refName2 = name2;
      } else if (reason.isEmpty() && (name != refName || name2 != refName2) &&
                 m.sameTinOtherName != SameTinOtherName::None) {
        // Each row of the TIN is listed once: another name weighs more than
        // another second name line.
        const bool otherName = name != refName;
        const QString conflict = otherName ? QStringLiteral("Same %1 with different First and Last Name").arg(m.noun)
                                           : QStringLiteral("Same %1 with different Second Name").arg(m.noun);
        if (m.sameTinOtherName == SameTinOtherName::Reject) reason = conflict;
        else if (otherName) noted[tin] = conflict;
        else noted.emplace(tin, conflict);
      }
      const int checked = 4 + int(dateColumns.size()) + (m.yearColumn.isEmpty() ? 0 : 1);
      if (reason.isEmpty() && m.afterClean) {
        const QString value = rows->value(checked).toString();
        const QString fault = m.afterClean->fault(value);
        if (!fault.isEmpty()) {
          refusedRows.emplace(rows->value(0).toLongLong(), fault);
          continue;
        }
        if (m.afterClean->stored)
          if (const QString kept = m.afterClean->stored(value); kept != value)
            restaged[rows->value(0).toLongLong()] = kept;
      }
      for (int i = 0; i < int(dateColumns.size()) && reason.isEmpty(); ++i) {
        const QString fault =
            DateFault(m, rows->value(4 + i).toString(), dateColumns[i].required, dateColumns[i].lastYear);
        if (fault.isEmpty()) continue;
        if (m.dateReach == DateReach::Row || dateColumns[i].ownRow)
          refusedRows.emplace(rows->value(0).toLongLong(), fault);
        else reason = fault;
        break;
      }
      if (reason.isEmpty() && !m.yearColumn.isEmpty()) {
        bool number = false;
        const int year = rows->value(4 + int(dateColumns.size())).toString().trimmed().toInt(&number);
        if (number && year > 2014) refusedRows.emplace(rows->value(0).toLongLong(), QStringLiteral("Wrong Year"));
      }
      if (!reason.isEmpty() && !rejected.count(tin)) rejected[tin] = reason;
    }
    rows.reset();
  }
  for (const auto &[rowid, kept] : restaged)
    batch.Run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(m.staging, m.afterClean->column), label,
              {T(kept), rowid});
  // A row refused for nothing else and holding no amount.
  if (!RefuseWithoutAmount(batch, m, companyId, refusedRows)) return false;
  if (!RefuseByAmountsCheck(batch, m, companyId, seen, refusedRows)) return false;
  // A TIN refused whole takes its rows refused one by one with it.
  if (!Reject(batch, m, type, companyId, rejected)) return false;
  if (!RefuseRows(batch, m, type, refusedRows)) return false;
  // Duplicates listed and posted, once the refused rows are gone (a row
  // listed for its own fault is no duplicate of the row it leaves); those
  // not posted were refused above.
  // Refusals only take rows away, so a TIN the walk saw once is no duplicate.
  if (m.duplicateTin == DuplicateTin::ListAndKeep && tinRepeated)
    batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 WHERE COMPFEDID = ? AND %4 IN "
                             "(SELECT %4 FROM %3 WHERE COMPFEDID = ? GROUP BY %4 HAVING COUNT(*) > 1)")
                  .arg(ErrorColumns(), ErrorValues(m), m.staging, m.tin),
              QStringLiteral("Record Dupes TempPayeeErr table"),
              {T(type.listText), T(DuplicateNote(m)), companyId, companyId});
  for (const auto &[tin, reason] : rejected) noted.erase(tin);
  if (!ListKept(batch, m, type, companyId, noted)) return false;

  const auto errors =
      Number(batch, QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"),
             {companyId, T(type.listText)});
  const auto total = Number(batch, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = ?").arg(m.staging), payer);
  if (!errors || !total) return false;
  counts.listed = *errors;
  counts.total = *total;
  counts.errors = counts.original - counts.total;
  return !batch.Failed();
}

// The judge's places of the columns each check reads, found once.
struct RowJudge::Columns {
  std::vector<int> sheet;                 // columns read from the sheet
  std::vector<std::pair<int, int>> sized;  // (column, width) of the texts with a width of their own
  std::vector<std::pair<std::vector<int>, int>> joined;  // lines one field carries together, and its length
  std::vector<int> names, states;
  std::vector<std::pair<int, QStringList>> codes;
  std::vector<std::pair<int, const formtable::Box *>> textRuled;
  int tin = -1, phone = -1, last = -1, street1 = -1, street2 = -1, year = -1, afterClean = -1;
  std::vector<int> marks, amounts, reformatted;
  std::vector<std::pair<int, int>> exclusive;
  std::vector<std::pair<int, DateColumn>> dates;
  std::vector<std::pair<int, formtable::Kind>> held;  // the boxes that give the return an amount
  std::vector<int> ruledAmounts;
  std::vector<std::pair<int, int>> normalised;  // (column, 2 for the state, 1 for a name or address line)
  qsizetype longestAmount = 0;
  bool judged = true;  // every column a check names is staged
};

int RowJudge::At(const QString &column) const {
  for (std::size_t i = 0; i < m_.columns.size(); ++i)
    if (m_.columns[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

RowJudge::RowJudge(DBBatch &batch, const ModuleDef &m, bool allSsn, bool append) : m_(m), allSsn_(allSsn) {
  auto c = std::make_shared<Columns>();
  const auto place = [&](const QString &column) {
    const int at = column.isEmpty() ? -1 : At(column);
    if (!column.isEmpty() && at < 0) c->judged = false;
    return at;
  };
  const QStringList amounts = m.AmountColumns(), marks = m.MarkColumns();
  for (std::size_t i = 0; i < m.columns.size(); ++i) {
    const StageColumn &col = m.columns[i];
    if (col.sheet <= 0) continue;
    c->sheet.push_back(int(i));
    if (col.width > 0 && col.name != m.tin && !amounts.contains(col.name) && !marks.contains(col.name))
      c->sized.emplace_back(int(i), col.width);
  }
  if (const formtable::Entry *form = formtable::Find(m.code))
    for (const formtable::Box &b : form->boxes) {
      if (b.joinedLines.isEmpty() || b.joinedLength <= 0) continue;
      std::vector<int> lines;
      for (const QString &line : b.joinedLines)
        if (const formtable::Box *l = form->BoxOf(line); l && !l->importTitle.isEmpty())
          if (const int at = At(l->importTitle); at >= 0) lines.push_back(at);
      if (lines.size() >= 2) c->joined.emplace_back(lines, b.joinedLength);
    }
  for (const QString &n : {m.first, m.middle, m.last, m.suffix, m.name2, m.street1, m.street2, m.city})
    if (!n.isEmpty()) c->names.push_back(place(n));
  for (const QString &s : StateColumns(m)) c->states.push_back(place(s));
  for (const auto &[column, codes] : m.CodeColumns()) c->codes.emplace_back(place(column), codes);
  for (const BoxOfColumn &b : BoxesOfColumns(m))
    if (IsTextRuled(*b.box)) c->textRuled.emplace_back(place(b.column), b.box);
  c->tin = place(m.tin);
  c->phone = place(m.phone);
  c->last = place(m.last);
  c->street1 = place(m.street1);
  c->street2 = place(m.street2);
  c->year = place(m.yearColumn);
  if (m.afterClean) c->afterClean = place(m.afterClean->column);
  for (const QString &k : marks) c->marks.push_back(place(k));
  for (const QString &a : amounts) c->amounts.push_back(place(a));
  for (const auto &[first, second] : m.exclusivePairs) c->exclusive.emplace_back(place(first), place(second));
  const std::vector<DateColumn> judgedDates = JudgedDates(m);
  for (const DateColumn &d : judgedDates)
    if (d.reformat) c->reformatted.push_back(place(d.column));
  if (!m.date.isEmpty()) c->dates.emplace_back(place(m.date), DateColumn{m.date, true, false});
  for (const DateColumn &d : judgedDates) c->dates.emplace_back(place(d.column), d);
  if (m.needsAmount)
    for (const BoxOfColumn &b : BoxesOfColumns(m))
      if (m.amountByData ? b.box->data : b.box->entered) c->held.emplace_back(place(b.column), b.box->kind);
  if (m.amountsCheck)
    for (const QString &a : m.amountsCheck->columns) c->ruledAmounts.push_back(place(a));
  // The amounts the rules read are judged plain first.
  const auto isAmount = [&](int at) { return std::find(c->amounts.begin(), c->amounts.end(), at) != c->amounts.end(); };
  for (const int at : c->ruledAmounts)
    if (!isAmount(at)) c->judged = false;
  for (const auto &[at, kind] : c->held)
    if (m.amountByData && kind == formtable::Kind::Amount && !isAmount(at)) c->judged = false;
  for (const QString &n : NormalisedColumns(m)) c->normalised.emplace_back(place(n), n == m.state ? 2 : 1);
  c->longestAmount = richconst::MostDollarDigits(m.amountLimit) + 3;
  // A TIN with a return of the payer already is a duplicate only the
  // staged checks list.
  if (append && m.oneReturnPerRecipient) c->judged = false;
  if (c->tin < 0) c->judged = false;
  allPass_ = c->judged;
  if (!c->states.empty() && allPass_) {
    Recordset list;
    if (Read(batch, list, QStringLiteral("SELECT State FROM States"), {})) {
      for (; !list->eof(); list->moveNext()) states_.insert(list->value(0).toString().toUtf8());
      db().CloseSnap(list);
    } else {
      allPass_ = false;
    }
  }
  c_ = std::move(c);
}

// The checks that read the values as they were staged.
bool RowJudge::PassesAsStaged(const std::vector<QString> &v) const {
  const Columns &c = *c_;
  if (v[std::size_t(c.tin)].isEmpty()) return false;  // no TIN
  // A text counts at least as many characters as the engine does.
  for (const auto &[at, width] : c.sized)
    if (v[std::size_t(at)].size() > width) return false;
  for (const auto &[lines, length] : c.joined) {
    qsizetype together = -1;
    for (const int at : lines)
      if (!v[std::size_t(at)].isEmpty()) together += v[std::size_t(at)].size() + 1;
    if (together > length) return false;
  }
  const auto printable = [](const QString &s) {
    return std::all_of(s.cbegin(), s.cend(), [](QChar ch) { return ch.unicode() >= u' ' && ch.unicode() <= u'~'; });
  };
  for (const int at : c.names)
    if (!printable(v[std::size_t(at)])) return false;
  for (const int at : c.states)
    if (const QString &s = v[std::size_t(at)]; !s.isEmpty() && !states_.contains(s.toUtf8())) return false;
  for (const auto &[at, codes] : c.codes)
    if (const QString &s = v[std::size_t(at)]; !s.isEmpty() && !codes.contains(s.toUpper())) return false;
  if (m_.needsNameOrAddress) {
    const auto empty = [&](int at) { return at < 0 || v[std::size_t(at)].isEmpty(); };
    if (empty(c.last) && empty(c.street1) && empty(c.street2)) return false;
  }
  for (const auto &[at, box] : c.textRuled)
    if (!PlainlyKeepsToBox(*box, v[std::size_t(at)].isEmpty() ? QByteArray() : v[std::size_t(at)].toUtf8()))
      return false;
  // The names' clean-up of the post would rewrite these in the staging table.
  for (const auto &[at, kind] : c.normalised) {
    const QString &s = v[std::size_t(at)];
    if (!printable(s)) return false;
    if (kind == 2 ? std::any_of(s.cbegin(), s.cend(), [](QChar ch) { return ch >= u'a' && ch <= u'z'; })
                  : !richconst::PlainlyCleanName(QStringView(s), m_.stripNames))
      return false;
  }
  for (const int at : c.amounts)
    if (!PlainlyStoredAmount(QStringView(v[std::size_t(at)]), c.longestAmount)) return false;
  return true;
}

void RowJudge::Clean(std::vector<QString> &v) const {
  const Columns &c = *c_;
  for (const int at : c.marks)
    if (!v[std::size_t(at)].isEmpty()) v[std::size_t(at)] = QStringLiteral("X");
  for (const auto &[first, second] : c.exclusive)
    if (!v[std::size_t(first)].isEmpty()) v[std::size_t(second)].clear();
  for (const int at : c.reformatted)
    if (const QDate d = dates::Read(v[std::size_t(at)]); d.isValid())
      v[std::size_t(at)] = d.toString(QStringLiteral("MM/dd/yyyy"));
  QString &tin = v[std::size_t(c.tin)];
  if (!tin.isEmpty()) tin = FormedTin(m_, tin, allSsn_);
  if (c.phone >= 0 && !v[std::size_t(c.phone)].isEmpty())
    v[std::size_t(c.phone)] = richconst::FormatPhone(v[std::size_t(c.phone)]);
  if (c.afterClean >= 0 && m_.afterClean->stored) {
    QString &value = v[std::size_t(c.afterClean)];
    if (m_.afterClean->fault(value).isEmpty()) value = m_.afterClean->stored(value);
  }
}

// The checks that read the values as the clean step leaves them.
bool RowJudge::PassesCleaned(const std::vector<QString> &v) const {
  const Columns &c = *c_;
  const QString &tin = v[std::size_t(c.tin)];
  const bool skipRules = m_.appliedFor && tin == kAppliedFor;
  if (!skipRules && !TinError(tin, m_.tinForm, m_.tinRuleNoun.isEmpty() ? m_.noun : m_.tinRuleNoun).isEmpty())
    return false;
  if (c.afterClean >= 0 && !m_.afterClean->fault(v[std::size_t(c.afterClean)]).isEmpty()) return false;
  for (const auto &[at, d] : c.dates)
    if (!DateFault(m_, v[std::size_t(at)], d.required, d.lastYear).isEmpty()) return false;
  if (c.year >= 0) {
    bool number = false;
    if (v[std::size_t(c.year)].trimmed().toInt(&number) > 2014 && number) return false;
  }
  if (!c.held.empty() &&
      std::none_of(c.held.begin(), c.held.end(), [&](const std::pair<int, formtable::Kind> &h) {
        const QString &s = v[std::size_t(h.first)];
        if (!m_.amountByData) return !s.isEmpty();
        // Every amount of a row that passes is plainly in its stored form.
        if (h.second == formtable::Kind::Amount)
          return std::any_of(s.cbegin(), s.cend(), [](QChar ch) { return ch >= u'1' && ch <= u'9'; });
        return !s.isEmpty() && s != QLatin1String("0");
      }))
    return false;
  if (m_.amountsCheck) {
    std::vector<double> amounts;
    for (const int at : c.ruledAmounts) amounts.push_back(PlainAmountValue(v[std::size_t(at)]));
    if (!m_.amountsCheck->fault(amounts).isEmpty()) return false;
  }
  return true;
}

bool RowJudge::AllPass() const {
  if (!allPass_) return false;
  if (!sorted_) {
    std::sort(tins_.begin(), tins_.end());
    sorted_ = true;
  }
  return std::adjacent_find(tins_.begin(), tins_.end()) == tins_.end();
}

RowJudge::Verdict RowJudge::Judge(const std::vector<QString> &staged, bool &changed) {
  changed = false;
  const Columns &c = *c_;
  if (std::all_of(c.sheet.begin(), c.sheet.end(), [&](int at) { return staged[std::size_t(at)].isEmpty(); }))
    return Verdict::Blank;
  if (!allPass_) return Verdict::Staged;
  std::vector<QString> &cleaned = cleaned_;
  cleaned = staged;
  Clean(cleaned);
  // A TIN on two rows is a duplicate (or a name conflict) that only the
  // staged checks list; AllPass looks for one among the TINs kept here, in
  // capitals, as the staged column's collation tells them apart (ASCII
  // letters alike in either case; other letters alike in capitals too,
  // which sends a few more imports to the staged checks).
  if (!PassesAsStaged(staged) || !PassesCleaned(cleaned)) {
    allPass_ = false;
    tins_ = {};
    return Verdict::Staged;
  }
  tins_.push_back(qHash(cleaned[std::size_t(c.tin)].toUpper()));
  sorted_ = false;
  ++passed_;
  changed = cleaned != staged;
  return Verdict::Passes;
}

}  // namespace imports
