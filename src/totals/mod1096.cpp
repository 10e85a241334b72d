#include "totals/mod1096.h"

#include "data/statements.h"
#include "data/richconst.h"
#include "data/streetlines.h"
#include "forms/table/table.h"
#include "payers/payerpropagation.h"
#include "people/payersave.h"
#include "payers/returntables.h"
#include "platform/jetfunctions.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "totals/amounts.h"
#include "totals/payerfirst.h"
#include "forms/formdata/counted.h"
#include "forms/formdata/returnsave.h"
#include "totals/payersource.h"
#include "totals/typedkeep.h"
#include "totals/work.h"
#include "work/records.h"

namespace MOD1096 {

namespace {

using totals::Work;

QString q(const QString &name) { return sql::quoteIdentifier(name); }

QString QuotedList(const QStringList &names, const QString &prefix = {}) {
  QStringList out;
  for (const auto &n : names) out << prefix + q(n);
  return out.join(QStringLiteral(", "));
}

// A stored text value: apostrophes escaped, never null.
QVariant Esc(const QString &text) {
  const QString e = richconst::EscapeQuotes(text);
  return e.isNull() ? QVariant(QStringLiteral("")) : QVariant(e);
}

// The payer's 1096 row(s) of a type computed from its returns into
// Temp1096. filing "P": returns not e-filed only; "E": e-filed ones only;
// empty: every return, no FILING.
bool Compute(Work &work, PayerId companyId, const Type1096 &type, const QString &filing, const QString &among = {},
             const sql::Params &amongParams = {}) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  const auto cityLine = totals::StoredCityLine(companyId);
  if (!cityLine) {
    work.Fail();
    return false;
  }
  // Each column's value: the payer record's (c; his street lines as every
  // road places them), the city line (the one parameter), the counted
  // returns (r) and the type's mark.
  const streetlines::Lines street = streetlines::PlacedIn(QStringLiteral("c.Address1"), QStringLiteral("c.Address2"));
  QMap<QString, QString> value = {
      {QStringLiteral("COMPFEDID"), QStringLiteral("c.CompanyID")},
      {QStringLiteral("FEDERALID"), QStringLiteral("c.Comp_ID")},
      {QStringLiteral("P_NAME"), QStringLiteral("c.Name")},
      {QStringLiteral("P_NAME2"), QStringLiteral("c.Name2")},
      {QStringLiteral("P_ADDRLN1"), street.first},
      {QStringLiteral("P_ADDRLN2"), street.second},
      {QStringLiteral("P_CSZ"), QStringLiteral("?")},
      {QStringLiteral("P_CONTACT"), QStringLiteral("c.CONTACTNAME")},
      {QStringLiteral("P_EMAIL"), QStringLiteral("COALESCE(c.Email, '')")},
      {QStringLiteral("P_PHONE"), QStringLiteral("c.Telephone")},
      {QStringLiteral("P_FAX"), QStringLiteral("c.Fax")},
      {QStringLiteral("P_SSN"), QStringLiteral("c.E_SSN")},
      {QStringLiteral("totCount"), QStringLiteral("s.n")},
      {QStringLiteral("FEDTAX"), QStringLiteral("s.fedTax")},
      {QStringLiteral("TotalAmt"), QStringLiteral("s.total")},
      {QStringLiteral("CHKFINAL"), QStringLiteral("''")},
      {QStringLiteral("FILING"), filing.isEmpty() ? QStringLiteral("NULL")
                                                  : QStringLiteral("'%1'").arg(filing == QLatin1String("E") ? 'E' : 'P')}};
  for (const auto &column : TypeColumns())
    value.insert(column, column.compare(type.code, Qt::CaseInsensitive) == 0 ? QStringLiteral("'X'") : QStringLiteral("''"));
  QStringList values;
  for (const QString &column : Columns1096()) values << value.value(column, QStringLiteral("NULL"));
  QString where = QStringLiteral("r.COMPFEDID = ? AND ") + counted::SqlCounted1096(QStringLiteral("r"));
  if (!filing.isEmpty())
    where += QStringLiteral(" AND ") +
             counted::SqlOfMethod(QStringLiteral("r"), filing == QLatin1String("E") ? counted::Method::Efile
                                                                                    : counted::Method::Paper);
  // `among` (statement text over the return r) narrows them further.
  if (!among.isEmpty()) where += QStringLiteral(" AND (") + among + QLatin1Char(')');
  // The count and sums are worked out over the returns alone and joined to
  // the payer record once, so no payer column is carried along each return.
  // The payer's returns are one group with no key compared return by
  // return: its key is the payer's where he has a counted return, and NULL,
  // joined to no payer, where he has none: no counted return, no row.
  // Where he holds most of the type's returns they are read in one pass
  // over the table, not found one by one through his index.
  const formtable::Entry *form = formtable::Find(type.code);
  const auto from = form && form->table() == returntables::Quoted(type.table)
                        ? formdata::PayerReturnsFrom(*form, companyId, QStringLiteral("r"))
                        : std::optional<QString>(returntables::Quoted(type.table) + QStringLiteral(" r"));
  if (!from) {
    work.Fail();
    return false;
  }
  const QString sums = QStringLiteral("SELECT r.COMPFEDID AS k, COUNT(*) AS n, %1 AS fedTax, %2 AS total FROM ")
                           .arg(totals::SqlSumText(type.fedTax, QStringLiteral("r.")),
                                totals::SqlSumText(type.total, QStringLiteral("r."))) +
                       *from + QStringLiteral(" WHERE ") + where;
  return work.Run(QStringLiteral("INSERT INTO Temp1096 (") + QuotedList(Columns1096()) + QStringLiteral(") SELECT ") +
                      values.join(QStringLiteral(", ")) + QStringLiteral(" FROM COMPANY c INNER JOIN (") + sums +
                      QStringLiteral(") s ON c.CompanyID = s.k"),
                  QStringLiteral("Insert Temp1096"), sql::Params{*cityLine, companyId} + amongParams);
}

bool RunFormat(Work &work) {
  return work.Run(QStringLiteral("UPDATE Temp1096 SET TotalAmt = %1, FEDTAX = %2")
                      .arg(totals::SqlAmount1096(QStringLiteral("TotalAmt")),
                           totals::SqlAmount1096(QStringLiteral("FEDTAX"))),
                  QStringLiteral("Format Temp1096"));
}

// A row made takes the final-return mark the user gave the type: the
// other method's row's (put in the work row first, so the row is written
// once), or what a row removed before held.
bool RunInsert(Work &work, const Type1096 &type) {
  const QString list = QuotedList(Columns1096());
  work.Run(QStringLiteral("UPDATE Temp1096 SET CHKFINAL = (SELECT MAX(s.CHKFINAL) FROM [1096] s WHERE s.COMPFEDID = "
                          "Temp1096.COMPFEDID AND s.%1 = 'X') WHERE EXISTS (SELECT 1 FROM [1096] s WHERE s.COMPFEDID = "
                          "Temp1096.COMPFEDID AND s.%1 = 'X')")
               .arg(q(type.code)),
           QStringLiteral("Create 1096 record"));
  return typedkeep::Insert(work, typedkeep::Table::F1096, list,
                           QStringLiteral("SELECT ") + list + QStringLiteral(" FROM Temp1096"), {},
                           QStringLiteral("Create 1096 record"));
}

bool RunUpdate(Work &work, const Type1096 &type, const QString &filing = QStringLiteral("P")) {
  static const QStringList updated = QString::fromLatin1(
                                         "P_NAME P_NAME2 P_ADDRLN1 P_ADDRLN2 P_CSZ P_CONTACT P_EMAIL P_PHONE P_FAX "
                                         "totCount FEDTAX TotalAmt")
                                         .split(QLatin1Char(' '));
  QStringList sets;
  for (const auto &c : updated)
    sets << q(c) +
                QStringLiteral(" = (SELECT t.%1 FROM Temp1096 t WHERE t.COMPFEDID = [1096].COMPFEDID LIMIT 1)").arg(q(c));
  return work.Run(QStringLiteral("UPDATE [1096] SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                      q(type.code) +
                      QStringLiteral(" = 'X' AND FILING = ? AND COMPFEDID IN (SELECT COMPFEDID FROM Temp1096)"),
                  QStringLiteral("Update 1096"), {filing});
}

// The row of a method none of whose returns is left; its final-return mark
// waits for the next row of the type.
bool RunDelete(Work &work, PayerId companyId, const Type1096 &type, const QString &filing = QStringLiteral("P")) {
  return typedkeep::Remove(work, typedkeep::Table::F1096,
                           QStringLiteral("COMPFEDID = ? AND ") + q(type.code) + QStringLiteral(" = 'X' AND FILING = ?"),
                           {companyId, filing}, QStringLiteral("Delete 1096 record"));
}

// The first step of every build: Temp1096 emptied. A payer's null e-mail is
// read as an empty one, and stays as stored.
void Start(Work &work) { work.Run(QStringLiteral("DELETE FROM Temp1096"), QStringLiteral("Delete Temp1096")); }

// What a view built from the returns shows of the payer's stored 1096
// rows: his final-return mark of the type, which is his whatever the method.
bool ShowFinalMark(Work &work, PayerId companyId, const Type1096 &type) {
  return work.Run(QStringLiteral("UPDATE Temp1096 SET CHKFINAL = COALESCE((SELECT MAX(CHKFINAL) FROM [1096] WHERE "
                                 "COMPFEDID = ? AND ") +
                      q(type.code) + QStringLiteral(" = 'X'), '')"),
                  QStringLiteral("Final mark Temp1096"), {companyId});
}

// A view shows the payer's contact as his record holds it (an e-mail
// taken from another of his 1096 rows where his is empty); a save stores it
// with the rest of the contact.
bool ShowContact(Work &work) {
  return work.Run(QStringLiteral("UPDATE Temp1096 SET ") + SqlPayerFacts1096(QStringLiteral("Temp1096")),
                  QStringLiteral("Contact Temp1096"));
}

// The view in Temp1096 is read: showing writes nothing but the work table,
// so the work is kept (its reads checked) and no stored row changes.
View Shown(Work &work) {
  const auto has = work.HasRow(QStringLiteral("SELECT 1 FROM Temp1096"), QStringLiteral("Check Temp1096"));
  if (!has || !work.Commit()) return View::Failed;
  return *has ? View::Rows : View::NoRows;
}

}  // namespace

namespace {

// The stored row of one filing method rebuilt from the returns of that method.
Stored BuildFiling(PayerId companyId, const QString &formCode, const QString &filing) {
  Work work;
  Start(work);
  if (companyId <= 0) return work.Commit() ? Stored::NoPayer : Stored::Failed;
  const Type1096 *type = FindType(formCode);
  if (!type) return work.Commit() ? Stored::NoType : Stored::Failed;

  const bool computed = Compute(work, companyId, *type, filing);
  RunFormat(work);
  const auto hasTotals = work.HasRow(QStringLiteral("SELECT 1 FROM Temp1096"), QStringLiteral("Check Temp1096"));
  const auto hasStored = work.HasRow(QStringLiteral("SELECT 1 FROM [1096] WHERE COMPFEDID = ? AND ") + q(type->code) +
                                         QStringLiteral(" = 'X' AND FILING = ?"),
                                     QStringLiteral("Check 1096"), {companyId, filing});
  if (!computed || !hasTotals || !hasStored) {
    work.Commit();
    return Stored::Failed;
  }
  Stored result = Stored::Unchanged;
  if (*hasTotals && !*hasStored) {
    RunInsert(work, *type);
    result = Stored::Created;
  } else if (*hasTotals) {
    RunUpdate(work, *type, filing);
    result = Stored::Updated;
  } else if (*hasStored) {
    RunDelete(work, companyId, *type, filing);
    result = Stored::Deleted;
  }
  work.Run(QStringLiteral("DELETE FROM Temp1096"), QStringLiteral("Delete Temp1096"));
  const bool ok = work.Commit();
  return ok ? result : Stored::Failed;
}

// The stored row of a method made from its returns where none is stored;
// one stored stays as it is.
Stored BuildMissing(Work &work, PayerId companyId, const Type1096 &type, const QString &filing) {
  const auto stored = work.HasRow(QStringLiteral("SELECT 1 FROM [1096] WHERE COMPFEDID = ? AND ") + q(type.code) +
                                      QStringLiteral(" = 'X' AND FILING = ?"),
                                  QStringLiteral("Check 1096"), {companyId, filing});
  if (!stored) return Stored::Failed;
  return *stored ? Stored::Unchanged : BuildFiling(companyId, type.code, filing);
}

}  // namespace

Stored Build1096(PayerId companyId, const QString &formCode) { return BuildFiling(companyId, formCode, QStringLiteral("P")); }

Stored Build1096Efile(PayerId companyId, const QString &formCode) {
  return BuildFiling(companyId, formCode, QStringLiteral("E"));
}

Stored Add1096Efile(PayerId companyId, const QString &formCode, const QString &sent, const sql::Params &sentParams) {
  const Type1096 *type = FindType(formCode);
  if (companyId <= 0 || !type) return BuildFiling(companyId, formCode, QStringLiteral("E"));
  Work work;
  Start(work);
  const auto hasStored = work.HasRow(QStringLiteral("SELECT 1 FROM [1096] WHERE COMPFEDID = ? AND ") + q(type->code) +
                                         QStringLiteral(" = 'X' AND FILING = 'E'"),
                                     QStringLiteral("Check 1096"), {companyId});
  if (!hasStored) {
    work.Commit();
    return Stored::Failed;
  }
  if (!*hasStored) return work.Commit() ? BuildFiling(companyId, formCode, QStringLiteral("E")) : Stored::Failed;
  const bool computed = Compute(work, companyId, *type, QStringLiteral("E"), sent, sentParams);
  RunFormat(work);
  const auto hasTotals = work.HasRow(QStringLiteral("SELECT 1 FROM Temp1096"), QStringLiteral("Check Temp1096"));
  if (!computed || !hasTotals) {
    work.Commit();
    return Stored::Failed;
  }
  Stored result = Stored::Unchanged;
  if (*hasTotals) {
    // The payer's copies as he stands now; the count and the sums of the
    // returns sent added to what the row stated of those filed before.
    const QString sent1096 = QStringLiteral("(SELECT t.%1 FROM Temp1096 t WHERE t.COMPFEDID = [1096].COMPFEDID LIMIT 1)");
    QStringList sets;
    for (const char *c : {"P_NAME", "P_NAME2", "P_ADDRLN1", "P_ADDRLN2", "P_CSZ", "P_CONTACT", "P_EMAIL", "P_PHONE", "P_FAX"})
      sets << q(QLatin1String(c)) + QStringLiteral(" = ") + sent1096.arg(q(QLatin1String(c)));
    sets << QStringLiteral("totCount = COALESCE(totCount, 0) + ") + sent1096.arg(QStringLiteral("totCount"));
    for (const char *c : {"FEDTAX", "TotalAmt"})
      sets << QStringLiteral("%1 = printf('%.2f', Val(COALESCE(%1, '0')) + Val(%2))")
                  .arg(q(QLatin1String(c)), sent1096.arg(q(QLatin1String(c))));
    work.Run(QStringLiteral("UPDATE [1096] SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                 q(type->code) + QStringLiteral(" = 'X' AND FILING = 'E' AND COMPFEDID = ?"),
             QStringLiteral("Update 1096"), {companyId});
    result = Stored::Updated;
  }
  work.Run(QStringLiteral("DELETE FROM Temp1096"), QStringLiteral("Delete Temp1096"));
  return work.Commit() ? result : Stored::Failed;
}

QString SqlPayerFacts1096(const QString &table) {
  const QString payer = QStringLiteral("(SELECT %1 FROM COMPANY c WHERE c.CompanyID = %2.COMPFEDID)");
  const QString otherEmail = QStringLiteral(
      "(SELECT s.P_EMAIL FROM [1096] s WHERE s.COMPFEDID = %1.COMPFEDID AND s.P_EMAIL <> '' ORDER BY s.rowid LIMIT 1)");
  return QStringLiteral("P_CONTACT = %1, P_PHONE = %2, P_FAX = %3, P_EMAIL = COALESCE(NULLIF(%4, ''), %5, '')")
      .arg(payer.arg(QStringLiteral("c.CONTACTNAME"), table), payer.arg(QStringLiteral("c.Telephone"), table),
           payer.arg(QStringLiteral("c.Fax"), table), payer.arg(QStringLiteral("c.Email"), table), otherEmail.arg(table));
}

View Build1096Type(PayerId companyId, const QString &formCode) {
  Work work;
  Start(work);
  if (companyId <= 0) return work.Commit() ? View::NoPayer : View::Failed;
  if (const Type1096 *type = FindType(formCode)) {
    Compute(work, companyId, *type, QString());
    RunFormat(work);
    ShowFinalMark(work, companyId, *type);
    ShowContact(work);
  }
  return Shown(work);
}

View Load1096Type(PayerId companyId, const QString &formCode, const QString &filing) {
  Work work;
  work.Run(QStringLiteral("DELETE FROM Temp1096"), QStringLiteral("Clear Temp1096"));
  if (companyId <= 0) return work.Commit() ? View::NoPayer : View::Failed;
  if (const Type1096 *type = FindType(formCode)) {
    const QString where = QStringLiteral(" FROM [1096] WHERE COMPFEDID = ? AND ") + q(type->code) +
                          QStringLiteral(" = 'X' AND FILING = ?");
    const auto stored = work.HasRow(QStringLiteral("SELECT 1") + where, QStringLiteral("Check 1096"), {companyId, filing});
    if (stored && *stored) {
      const QString list = QuotedList(Columns1096());
      work.Run(QStringLiteral("INSERT INTO Temp1096 (") + list + QStringLiteral(") SELECT ") + list + where,
               QStringLiteral("Create TEMP1096"), {companyId, filing});
    } else if (stored) {
      // None stored (a file of an earlier version): the row its returns
      // make, stored at Save.
      Compute(work, companyId, *type, filing);
      RunFormat(work);
      ShowFinalMark(work, companyId, *type);
    }
    ShowContact(work);
  }
  return Shown(work);
}

namespace {

QString SortColumn(const QString &sortText) {
  if (sortText == QLatin1String("Company Name")) return QStringLiteral("NAME2");
  if (sortText == QLatin1String("First Name")) return QStringLiteral("FNAME");
  if (sortText == QLatin1String("Last Name")) return QStringLiteral("LNAME");
  return QStringLiteral("SSN");
}

QString Entry(const sql::ForwardCursor &c, bool ssnOnly) {
  // A null reads as the empty text.
  const auto text = [&](const char *name) { return c.text(QString::fromLatin1(name)); };
  const QString ssn = text("SSN");
  const QString last = richconst::RestoreQuotes(text("LNAME"));
  const QString first = richconst::RestoreQuotes(text("FNAME"));
  const QString id = text("PERSID");
  const QString tab = QStringLiteral("\t");
  if (ssnOnly) return ssn + QStringLiteral(" :  ") + richconst::LastFirst(last, first) + tab.repeated(4) + id;
  const QString name2 = richconst::RestoreQuotes(text("NAME2"));
  if (last.isEmpty()) return ssn + QStringLiteral(" :   ") + name2 + tab.repeated(5) + id;
  return ssn + QStringLiteral(" :  ") + richconst::LastFirst(last, first) + tab + name2 + tab.repeated(4) + id;
}

}  // namespace

PayeeLists FillPayeeList1096(PayerId companyId, const QString &formCode, const QString &sortText) {
  PayeeLists out;
  if (companyId <= 0) return out;
  if (formCode.isEmpty() || formCode == QLatin1String("1098C")) {
    out.changed = false;
    return out;
  }
  // The switch column of PERSON is named like the return table.
  QString code;
  for (const auto &c : returntables::ReturnCodes())
    if (c.compare(formCode, Qt::CaseInsensitive) == 0) code = c;
  if (code.isEmpty() || !db().IsOpen()) return out;
  const Type1096 *type = FindType(code);
  const bool ssnOnly = type && type->ssnOnly;
  const QString sql =
      QStringLiteral("SELECT p.NAME2, p.FNAME, p.LNAME, p.SSN, p.%1, p.PERSID FROM PERSON p INNER JOIN COMPANY c ON "
                     "c.CompanyID = p.CompanyID WHERE c.CompanyID = ? AND p.%1 = ?%2 ORDER BY p.%3")
          .arg(q(code), ssnOnly ? QStringLiteral(" AND p.CHKSSN = -1") : QString(), q(SortColumn(sortText)));
  try {
    for (int flag : {0, -1}) {
      auto cursor = db().GetDBHandle()->forwardQuery(sql, {companyId, flag});
      QStringList &list = flag == 0 ? out.upper : out.lower;
      for (; !cursor->eof(); cursor->moveNext()) list << Entry(*cursor, ssnOnly);
    }
  } catch (const sql::Error &) {
    out.upper.clear();
    out.lower.clear();
    out.read = false;
  }
  return out;
}

Saved Save1096(const Values1096 &v, payers::PayerSaved *payer) {
  if (v.companyId <= 0) return Saved::Failed;
  const Type1096 *type = FindType(v.formCode);
  Work work;
  // The contact is the payer's: his save judges his returns and writes it
  // into his record and every copy of it, this 1096's rows among them; a
  // row made below takes it from him.
  payers::PayerSaved saved;
  const auto first = SavePayerFirst<Saved>(work, v.companyId, v.contact, QStringLiteral("The 1096"), &saved);
  if (payer) *payer = saved;
  if (first) return *first;
  const auto undone = [&](Saved why) {
    if (payer && why != Saved::Refused) *payer = {};
    work.Fail();
    work.Commit();
    return why;
  };
  Saved result = Saved::ContactOnly;
  if (!v.box("totCount").isEmpty() && type) {
    if (v.filing == QLatin1String("P") || v.filing == QLatin1String("E")) {
      QStringList sets;
      sql::Params params;
      const auto set = [&](const QString &column, const QVariant &value) {
        sets << q(column) + QStringLiteral(" = ?");
        params << value;
      };
      // Every box of the 1096's rows but the payer's copies: the count as a
      // number, the amounts without separators.
      for (const formtable::Box &b : formtable::Find(QStringLiteral("1096"))->boxes) {
        if (payers::CopiesPayer(QStringLiteral("1096"), b.column)) continue;
        const QString text = v.boxes.value(b.column);
        if (b.kind == formtable::Kind::Number)
          set(b.column, qint64(sql::jetVal(text)));
        else
          set(b.column, Esc(b.kind == formtable::Kind::Amount ? richconst::RemoveCommas(text) : text));
      }
      for (const auto &column : TypeColumns()) set(column, Esc(v.typeBoxes.value(column)));
      // A row an earlier version left behind takes the payer's contact from him.
      sets << QStringLiteral("(P_CONTACT, P_PHONE, P_FAX, P_EMAIL) = (SELECT c.CONTACTNAME, c.Telephone, "
                             "COALESCE(c.Fax, ''), COALESCE(c.Email, '') FROM COMPANY c WHERE c.CompanyID = "
                             "[1096].COMPFEDID)");
      params << v.companyId << v.filing;
      const QString update = QStringLiteral("UPDATE [1096] SET ") + sets.join(QStringLiteral(", ")) +
                             QStringLiteral(" WHERE COMPFEDID = ? AND ") + q(type->code) +
                             QStringLiteral(" = 'X' AND FILING = ?");
      work.Run(update, QStringLiteral("Update1096"), params);
      // The row shown was built from the returns, none being stored: it is
      // made now, then takes what the screen shows.
      if (!work.Failed() && work.RowsAffected() == 0) {
        const Stored made = BuildFiling(v.companyId, type->code, v.filing);
        if (made == Stored::Failed)
          work.Fail();
        else if (made == Stored::Created)
          work.Run(update, QStringLiteral("Update1096"), params);
      }
      if (work.Failed()) return undone(Saved::Failed);
      if (work.RowsAffected() > 0)
        result = Saved::Full;
      else if (!saved.written())
        return undone(Saved::NotFound);
    } else {
      // All filings: the totals belong to each method's row, made here
      // where its returns call for one and none is stored yet.
      for (const QString &filing : {QStringLiteral("P"), QStringLiteral("E")})
        if (!work.Failed() && BuildMissing(work, v.companyId, *type, filing) == Stored::Failed) work.Fail();
    }
    // The final mark is the payer's for the type, whatever the method: every
    // view shows what was saved on any.
    work.Run(QStringLiteral("UPDATE [1096] SET CHKFINAL = ? WHERE COMPFEDID = ? AND ") + q(type->code) +
                 QStringLiteral(" = 'X'"),
             QStringLiteral("Update1096"), {Esc(v.box("CHKFINAL")), v.companyId});
    const int marked = work.RowsAffected();
    // What a removed row held of the mark is the saved one's now.
    typedkeep::Forget(work, typedkeep::Table::F1096, v.companyId, type->code.toUpper());
    if (!work.Failed() && marked > 0) result = Saved::Full;
  }
  if (!work.Commit()) {
    if (payer) *payer = {};
    return Saved::Failed;
  }
  return result;
}

void Follow1096() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  work::records().follow([](const work::Change &c) {
    if (c.kind != work::Change::Kind::Returns || c.payer <= 0 || c.transmittalBuilt) return;
    const formtable::Entry *type = formtable::Find(c.formCode);
    if (type && type->summarisedOn1096 && !type->transmittal) (void)Build1096(c.payer, c.formCode);
  });
}

}  // namespace MOD1096
