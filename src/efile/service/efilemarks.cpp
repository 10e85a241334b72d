/*
 * Keeps the e-filed state of returns and payers in the database and reads the counts and lists
 * drawn from it. Functions that put a return table's name into SQL take it from table(), which
 * yields only names of forms that can be e-filed; keys and other values are bound. Marks have to
 * be written before the transmittal rows are rebuilt, because those rows are derived from the
 * marks. The writers answer false on failure, while the readers answer -1, nullopt or an empty
 * list.
 */
#include "efile/service/efilemarks.h"

#include <algorithm>
#include <vector>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/richconst.h"
#include "data/stored.h"
#include "efile/service/efileforms.h"
#include "platform/sqlcursor.h"
#include "platform/sqlstatement.h"
#include "platform/sqltable.h"
#include "platform/transaction.h"
#include "totals/earlierrows.h"
#include "totals/mod1096.h"
#include "work/records.h"
#include "forms/formdata/counted.h"

namespace efileservice {

namespace {

// A voided return is never e-filed, so it is neither listed nor counted.
const QString kNotVoid = QStringLiteral("UPPER(COALESCE(%1VOID, '')) <> 'X'");

// The W-2 goes its own way in the queries below: YEAR = 'X' selects its returns where other forms
// test FINISHED, and CORRECTED is not tested for it.
bool isW2(const QString &code) { return code.compare(QLatin1String("W2"), Qt::CaseInsensitive) == 0; }

// The return table of a form that can be e-filed, quoted; empty otherwise,
// so no other text reaches a statement.
QString table(const QString &code) {
  // The name comes from the form list, not from the caller's text, so "1099misc" gives "1099MISC".
  // The quotes are needed because such names begin with a digit. The same quoted name also serves
  // as the PERSON switch column, written p.%1.
  const EfileForm *f = FormByCode(code);
  return f ? sql::quoteIdentifier(f->code) : QString();
}

// "99MISC", "98T", "W2": how the step labels name a form.
QString shortName(const QString &code) {
  // Dropping two characters turns 1099MISC into 99MISC and 1098T into 98T; W2 does not start with
  // 109 and stays whole.
  QString s = code.toUpper();
  if (s.startsWith(QLatin1String("109"))) s = s.mid(2);
  return s;
}

// The sort text itself never enters the SQL. Whatever is not one of the three names, "TIN"
// included, sorts by SSN.
QString sortColumn(const QString &sort) {
  if (sort == QLatin1String("First Name")) return QStringLiteral("p.FNAME");
  if (sort == QLatin1String("Last Name")) return QStringLiteral("p.LNAME");
  if (sort == QLatin1String("Company Name")) return QStringLiteral("p.NAME2");
  return QStringLiteral("p.SSN");
}

}  // namespace

bool MarkReturnsEfiled(const QString &formCode, const QList<SentReturn> &returns, const QList<PayerId> &rebuiltAfter) {
  const QString t = table(formCode);
  if (t.isEmpty()) return false;
  DBBatch batch(DBBatch::Nested::Joined);
  if (batch.Failed()) return batch.Commit();
  // The returns are listed first, then marked in one statement, in the
  // order they are stored: marked one by one in the file's order, a hundred
  // thousand returns rewrite their pages at random. A return the build
  // read is listed by its row, which is marked only while it still holds
  // the keys the text carried; one of an upload recorded earlier is found
  // by its keys, by a join that has to look every return of the table up.
  // The key columns take no type, so each key compares with the return's
  // column as a value bound to it would.
  const bool byRow = std::all_of(returns.begin(), returns.end(), [](const SentReturn &r) { return r.rowid > 0; });
  // One return without a row number switches the whole list to matching by keys: if 1 of 500 has
  // rowid 0, all 500 are found by the join.
  const QString label = QStringLiteral("SetEfiled ") + shortName(formCode);
  // The table outlives this call on the connection, hence IF NOT EXISTS and the DELETE that
  // follows, without which keys of an earlier call would be marked again.
  batch.Run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS EfiledKeys (Row INTEGER PRIMARY KEY, CompanyID, PersID, "
                           "IdClient)"),
            label);
  batch.Run(QStringLiteral("DELETE FROM temp.EfiledKeys"), label);
  if (batch.Failed()) return batch.Commit();
  // OR IGNORE drops a row number listed twice. When matching by keys, Row is bound as null and
  // SQLite numbers the line itself; a key listed twice then does no harm, since the update tests
  // membership.
  const QString insert =
      QStringLiteral("INSERT OR IGNORE INTO temp.EfiledKeys (Row, CompanyID, PersID, IdClient) VALUES (?, ?, ?, ?)");
  try {
    // In the order of the rows, each goes in at the end of the list.
    std::vector<const SentReturn *> order;
    // Pointers are sorted rather than the returns, so the caller's list keeps its order.
    order.reserve(std::size_t(returns.size()));
    for (const SentReturn &r : returns) order.push_back(&r);
    if (byRow)
      std::sort(order.begin(), order.end(), [](const SentReturn *a, const SentReturn *b) { return a->rowid < b->rowid; });
    sql::Statement key(db().Connection(), insert);
    for (const SentReturn *r : order) {
      if (byRow) key.bind(0, r->rowid);
      else key.bindNull(0);
      key.bind(1, qint64(r->companyId));
      key.bind(2, r->persId);
      key.bind(3, r->idClient);
      key.run();
    }
  } catch (const sql::Error &e) {
    // This statement runs outside batch.Run and throws, so its error is handed to the batch by
    // hand for the final Commit to answer for.
    batch.Fail(e.number(), insert, label);
  }
  // IN picks the rows to visit, and EXISTS checks that each still holds the listed keys. If row 57
  // was listed for PersID 4 but now belongs to PersID 9, it is not marked.
  if (byRow)
    batch.Run(QStringLiteral("UPDATE %1 SET EFILE = 'Y' WHERE rowid IN (SELECT Row FROM temp.EfiledKeys) AND EXISTS "
                             "(SELECT 1 FROM temp.EfiledKeys k WHERE k.Row = %1.rowid AND k.CompanyID = %1.COMPFEDID "
                             "AND k.PersID = %1.PERSID AND k.IdClient = %1.ID_CLIENT)")
                  .arg(t),
              label);
  else
    batch.Run(QStringLiteral("UPDATE %1 SET EFILE = 'Y' WHERE rowid IN (SELECT r.rowid FROM temp.EfiledKeys k JOIN %1 r "
                             "ON r.COMPFEDID = k.CompanyID AND r.PERSID = k.PersID AND r.ID_CLIENT = k.IdClient)")
                  .arg(t),
              label);
  batch.Run(QStringLiteral("DELETE FROM temp.EfiledKeys"), label);
  // Each payer's returns of the type now read e-filed.
  std::vector<PayerId> payers;
  // Gathers each payer once, so returns of payers 3, 3 and 8 lead to two notes, not three.
  for (const SentReturn &r : returns)
    if (std::find(payers.begin(), payers.end(), r.companyId) == payers.end()) payers.push_back(r.companyId);
  // A payer in rebuiltAfter with no return in the list gets no note here.
  for (PayerId payer : payers)
    if (rebuiltAfter.contains(payer))
      work::records().returnsWrittenWithTransmittal(payer, formCode);
    else
      work::records().returnsWritten(payer, formCode);
  return batch.Commit();
}

// The old mark is not looked at, so a return that was never e-filed also gets 'N'. A single return
// needs PERSID and ID_CLIENT together with the payer. The Filed mark in EfileLog has its own
// writer, SetPayerFiled.
bool ResetEfiledForms(const QString &formCode, PayerId companyId, const std::optional<ReturnKey> &one) {
  const QString t = table(formCode);
  if (t.isEmpty()) return false;
  DBBatch batch;
  if (one)
    batch.Run(QStringLiteral("UPDATE %1 SET EFILE = 'N' WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?").arg(t),
              QStringLiteral("ResetEfiled ") + shortName(formCode), {companyId, one->persId, one->idClient});
  else
    batch.Run(QStringLiteral("UPDATE %1 SET EFILE = 'N' WHERE COMPFEDID = ?").arg(t),
              QStringLiteral("ResetEfiled ") + shortName(formCode), {companyId});
  // Noted once for the payer and form, whether one return or all were reset.
  work::records().returnsWritten(companyId, formCode);
  return batch.Commit();
}

// The form code is bound as a value here, so it needs no pass through table(). It must match
// TaxForm as stored. The update takes the payer's log rows of the form whatever their Pay_Year or
// FileIndicator.
bool SetPayerFiled(PayerId companyId, const QString &formCode, bool filed) {
  DBBatch batch;
  batch.Run(QStringLiteral("UPDATE EfileLog SET Filed = ? WHERE CompanyID = ? AND TaxForm = ?"),
            filed ? QStringLiteral("SetEFile Payers") : QStringLiteral("ResetEFile Payers"),
            {stored::Flag(filed), companyId, formCode});
  return batch.Commit();
}

namespace {

// Empty until SetRebuildSeam fills it, and then kept until it is set again; setting an empty
// function switches it off.
std::function<void()> &betweenRebuilds() {
  static std::function<void()> seam;
  return seam;
}

}  // namespace

void SetRebuildSeam(std::function<void()> seam) { betweenRebuilds() = std::move(seam); }

bool RebuildTransmittals(PayerId companyId, const QString &formCode) {
  return totals::RebuildBothMethods(companyId, formCode, betweenRebuilds());
}

// Only the 1096 has an e-file row that is added to; the W-2 gets the full rebuild and uploadKey
// goes unused. For the others, commit is reached only when both rows were stored, and the earlier
// returns leave the transaction uncommitted.
bool RebuildAfterUpload(PayerId companyId, const QString &formCode, const QString &uploadKey) {
  if (isW2(formCode)) return RebuildTransmittals(companyId, formCode);
  try {
    // Both rows or neither, as RebuildBothMethods.
    sql::Transaction tx(db().Connection());
    // The condition is written for a statement that calls the return table r, and its ? takes the
    // upload key. It finds nothing unless the upload's returns are already in EfileUpload.
    const QString sent = QStringLiteral(
        "EXISTS (SELECT 1 FROM EfileUpload u WHERE u.UploadKey = ? AND u.CompanyID = r.COMPFEDID AND "
        "u.PersID = r.PERSID AND u.ID_CLIENT = r.ID_CLIENT)");
    if (MOD1096::Add1096Efile(companyId, formCode, sent, {uploadKey}) == MOD1096::Stored::Failed) return false;
    if (betweenRebuilds()) betweenRebuilds()();
    if (MOD1096::Build1096(companyId, formCode) == MOD1096::Stored::Failed) return false;
    tx.commit();
    return true;
  } catch (const sql::Error &) {
    return false;
  }
}

// Unfinished returns of an IRS form are counted too, unlike in Recipients. With 10 returns, 3 of
// them e-filed and 1 other void, the answer is 6.
int CountUnfiledForms(PayerId companyId, const QString &formCode) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  const QString t = table(formCode);
  if (t.isEmpty()) return -1;
  Recordset rs;
  const QString sql = QStringLiteral("SELECT COUNT(PERSID) FROM %1 WHERE COMPFEDID = ? AND %3 AND %2")
                          .arg(t, kNotVoid.arg(QString()), counted::SqlNotEfiled({})) +
                      (isW2(formCode) ? QStringLiteral(" AND YEAR = 'X'") : QString());
  // A failed read answers -1 so that it cannot pass for a payer with nothing left to file.
  if (!db().OpenSnap(rs, sql::Hold::FirstRow, sql, {companyId})) return -1;
  const int n = rs->eof() ? 0 : rs->value(0).toInt();
  db().CloseSnap(rs);
  return n;
}

int CountCorrectedForms(PayerId companyId, const QString &formCode) {
  const QString t = table(formCode);
  if (t.isEmpty()) return -1;
  // Comes after the table check, so an unknown form still answers -1.
  if (isW2(formCode)) return 0;
  Recordset rs;
  // The join keeps only payees whose switch for the form is on, stored as -1. Any text in
  // CORRECTED counts as a correction, and null counts as none.
  const QString sql = QStringLiteral("SELECT COUNT(r.PERSID) FROM %1 r INNER JOIN PERSON p ON p.CompanyID = r.COMPFEDID "
                                     "AND p.PersID = r.PERSID WHERE r.COMPFEDID = ? AND p.%1 = -1 AND "
                                     "COALESCE(r.CORRECTED, '') <> '' AND %2")
                          .arg(t, kNotVoid.arg(QStringLiteral("r.")));
  if (!db().OpenSnap(rs, sql::Hold::FirstRow, sql, {companyId})) return -1;
  const int n = rs->eof() ? 0 : rs->value(0).toInt();
  db().CloseSnap(rs);
  return n;
}

// Works in two steps: the temporary table is filled and committed, then read back in TIN order. It
// stays filled afterwards, because the print reads it.
std::optional<QList<EfiledPayee>> CollectEfiledPayees(PayerId companyId, const QString &formCode) {
  const QString t = table(formCode);
  if (t.isEmpty()) return std::nullopt;
  DBBatch batch;
  const QString label = QStringLiteral("Collect Efiled");
  batch.Run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS EfiledList (Name TEXT, CONTROLID TEXT, SSN TEXT, "
                           "FName TEXT, LName TEXT, EE_NAME2 TEXT)"),
            label);
  // Clears the list of the payer or form collected before.
  batch.Run(QStringLiteral("DELETE FROM EfiledList"), label);
  // The list and its print show the names as every other list does: the
  // stored double quote read back as the apostrophe typed.
  const auto shown = [](const char *column) {
    // In SQL '''' is a text of one apostrophe, so O"Brien comes out as O'Brien. The argument is a
    // column name fixed in the code below.
    return QStringLiteral("REPLACE(%1, '\"', '''')").arg(QLatin1String(column));
  };
  // The payer's name comes from a subquery rather than a join, so a payee is listed even where no
  // COMPANY row is found, with a null name. FormByCode cannot be null here, since table() has
  // already found the form.
  batch.Run(QStringLiteral("INSERT INTO EfiledList (Name, CONTROLID, SSN, FName, LName, EE_NAME2) "
                           "SELECT (SELECT %2 FROM COMPANY c WHERE c.CompanyID = p.CompanyID), ?, p.SSN, "
                           "%3, %4, %5 FROM PERSON p WHERE p.CompanyID = ? AND p.%1 = -1")
                .arg(t, shown("c.Name"), shown("p.FNAME"), shown("p.LNAME"), shown("p.NAME2")),
            label, {FormByCode(formCode)->code, companyId});
  if (!batch.Commit()) return std::nullopt;
  QList<EfiledPayee> out;
  std::unique_ptr<sql::ForwardCursor> rs;
  if (!db().OpenForward(rs, QStringLiteral("SELECT SSN, FName, LName, EE_NAME2 FROM EfiledList ORDER BY SSN")))
    return std::nullopt;
  try {
    for (; !rs->eof(); rs->moveNext())
      out.append({rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString(), rs->value(3).toString()});
  } catch (const sql::Error &) {
    // An error halfway gives no list at all instead of a shortened one.
    return std::nullopt;
  }
  return out;
}

// The names are read from the returns themselves, and DISTINCT covers both names and the id, so a
// payer whose returns carry two spellings appears on two lines with the same companyId.
QList<PayerLine> FormPayers(const QString &formCode) {
  QList<PayerLine> out;
  const QString t = table(formCode);
  if (t.isEmpty()) return out;
  const QString name = PayerNameColumn(formCode), name2 = PayerName2Column(formCode);
  std::unique_ptr<sql::ForwardCursor> rs;
  if (!db().OpenForward(rs,
                        QStringLiteral("SELECT DISTINCT %1, COALESCE(%2, ''), COMPFEDID FROM %3 WHERE %4 AND %5 ORDER BY %1")
                            .arg(name, name2, t,
                                 isW2(formCode) ? QStringLiteral("YEAR = 'X'") : QStringLiteral("FINISHED = -1"),
                                 kNotVoid.arg(QString()))))
    return out;
  try {
    // The blank is added even when the second name is empty, so such a line ends in a blank.
    for (; !rs->eof(); rs->moveNext())
      out.append({richconst::RestoreQuotes(rs->value(0).toString()) + QLatin1Char(' ') +
                      richconst::RestoreQuotes(rs->value(1).toString()),
                  rs->value(2).toLongLong()});
  } catch (const sql::Error &) {
    return {};
  }
  return out;
}

QList<PayerLine> LogPayers(const QString &formCode, bool filed) {
  QList<PayerLine> out;
  std::unique_ptr<sql::ForwardCursor> rs;
  // Any nonzero Filed counts as filed. The year and the indicator are fixed in the statement; the
  // form code is bound.
  if (!db().OpenForward(rs,
                        QStringLiteral("SELECT DISTINCT CompanyID, PayerName FROM EfileLog WHERE TaxForm = ? AND "
                                       "Pay_Year = '2014' AND %1 AND FileIndicator = 'OO' ORDER BY PayerName")
                            .arg(filed ? QStringLiteral("Filed <> 0") : QStringLiteral("Filed = 0")),
                        {formCode}))
    return out;
  try {
    for (; !rs->eof(); rs->moveNext())
      out.append({richconst::RestoreQuotes(rs->value(1).toString()), rs->value(0).toLongLong()});
  } catch (const sql::Error &) {
    return {};
  }
  return out;
}

QList<RecipientLine> Recipients(PayerId companyId, const QString &formCode, bool efiled, const QString &sort) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  QList<RecipientLine> out;
  const QString t = table(formCode);
  if (t.isEmpty()) return out;
  std::unique_ptr<sql::ForwardCursor> rs;
  // The placeholders are filled by number, not by place. An e-filed IRS return is listed on its
  // mark alone, even when unfinished or corrected; one not e-filed has to be finished and
  // uncorrected. ID_CLIENT as second sort key keeps the returns of one payee in a steady order.
  const QString sql =
      QStringLiteral("SELECT p.NAMELIST, r.PERSID, r.ID_CLIENT, p.SSN, p.LNAME, p.FNAME, p.MNAME, p.NAME2 FROM %1 r "
                     "INNER JOIN PERSON p ON p.CompanyID = "
                     "r.COMPFEDID AND p.PersID = r.PERSID WHERE r.COMPFEDID = ? AND p.%1 = -1 AND %5 AND "
                     "%2%3 ORDER BY %4, r.ID_CLIENT")
          .arg(t, kNotVoid.arg(QStringLiteral("r.")),
               isW2(formCode) ? QStringLiteral(" AND r.YEAR = 'X'")
               : efiled       ? QString()
                              : QStringLiteral(" AND r.FINISHED = -1 AND COALESCE(r.CORRECTED, '') = ''"),
               sortColumn(sort),
               efiled ? counted::SqlEfiled(QStringLiteral("r")) : counted::SqlNotEfiled(QStringLiteral("r")));
  if (!db().OpenForward(rs, sql, {companyId})) return out;
  try {
    for (; !rs->eof(); rs->moveNext()) {
      const auto text = [&rs](int i) { return rs->value(i).toString(); };
      // Columns 1 and 2 are skipped because they form the key, not the text.
      const QString line = richconst::ShownListLine(text(0), text(3), text(4), text(5), text(6), text(7));
      out.append({QStringLiteral("  ") + richconst::RestoreQuotes(line), {rs->value(1).toLongLong(), text(2)}});
    }
  } catch (const sql::Error &) {
    // Lines already gathered are dropped, so a broken read never shows part of the recipients.
    return {};
  }
  return out;
}

}  // namespace efileservice
