#include "import/recipients.h"

#include "import/templates.h"

#include <QMap>
#include <map>
#include <optional>
#include <QSet>
#include <algorithm>
#include <vector>

#include "data/statements.h"
#include "data/keys.h"
#include "data/richconst.h"
#include "data/nextnumbers.h"
#include "efile/recordlimits.h"
#include "forms/table/table.h"
#include "efile/recordtext.h"
#include "efile/requiredcontent.h"
#include "import/boxrules.h"
#include "import/cleanrules.h"
#include "import/cleanup.h"
#include "import/rowrules.h"
#include "import/importsql.h"
#include "import/keptwhereblank.h"
#include "import/newrecipients.h"
#include "import/poststeps.h"
#include "import/runimport.h"
#include "import/tincheck.h"
#include "payees/nameplacing.h"
#include "payees/payeerecord.h"
#include "payees/textlengths.h"
#include "people/payeesave.h"
#include "platform/sqlfunctions.h"
#include "work/factguard.h"
#include "work/records.h"
#include "data/streetlines.h"

namespace imports {

namespace {

const QString kAppliedFor = QStringLiteral("APPLIED FOR");

using Col = RecipientColumn;

// The rows staged with cells the reader refused: by rowid, the note
// naming them.
using RefusedCellRows = std::map<qint64, QString>;

bool Stage(DBBatch &batch, PayerId companyId, const RowSource &rows, RefusedCellRows &refusedCells) {
  batch.Run(QStringLiteral("DELETE FROM ImportPayees WHERE COMPANYID = ?"), QStringLiteral("Delete ImportPayees"),
            {companyId});
  QStringList names, marks;
  for (const Col &c : RecipientColumns()) {
    names << QString::fromLatin1(c.name);
    marks << QStringLiteral("?");
  }
  const QString sql = QStringLiteral("INSERT INTO ImportPayees (COMPANYID, %1) VALUES (?, %2)")
                          .arg(names.join(u','), marks.join(u','));
  bool staged = true;
  const bool read = rows(RowTake([&](const QStringList &cells, const QList<sheet::RefusedCell> &refused) {
    if (!staged) return;
    sql::Params p = {companyId};
    QStringList notes;
    for (int i = 0; i < kRecipientColumns; ++i) {
      // A refused cell's value is not known: it stays empty.
      bool known = true;
      for (const sheet::RefusedCell &cell : refused)
        if (cell.col == i) {
          notes << cell.Words(QString::fromLatin1(RecipientColumns()[i].name));
          known = known && !cell.Unknown();
        }
      p << T(known ? richconst::EscapeQuotes(cells.value(i).trimmed()) : QString());
    }
    // A refusal of no column of the list (a line's count of fields, a
    // value under no name) refuses the row all the same.
    for (const sheet::RefusedCell &cell : refused)
      if (cell.col < 0 || cell.col >= kRecipientColumns) notes << cell.Words();
    staged = batch.Run(sql, QStringLiteral("Load ImportPayees"), p);
    if (staged && !notes.isEmpty()) refusedCells[db().GetDBHandle()->lastInsertRowId()] = notes.join(kFaultSeparator);
  }));
  if (!staged || !read) return false;
  // A row without a TIN, a first name and a second name line is blank,
  // unless cells of it were refused.
  QString refusedRows;
  for (const auto &[rowid, note] : refusedCells)
    refusedRows += (refusedRows.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(rowid);
  return batch.Run(QStringLiteral("DELETE FROM ImportPayees WHERE COMPANYID = ? AND EE_SSN = '' AND FIRSTNAME = '' "
                                  "AND NAME2 = ''%1")
                       .arg(refusedRows.isEmpty() ? QString() : QStringLiteral(" AND rowid NOT IN (%1)").arg(refusedRows)),
                   QStringLiteral("Delete Blank row in ImportPayees"), {companyId});
}

// The staged rows the condition selects into the error list with the note.
void ListStaged(DBBatch &batch, const QString &note, const QString &where, sql::Params params, const QString &label) {
  params.prepend(note);
  params.prepend(kRecipientsList);
  batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
                           "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES, CompName) SELECT "
                           "COMPANYID, EE_SSN, FIRSTNAME, MIDDLENAME, LASTNAME, NAME2, ADDRESS1, ADDRESS2, CITY, "
                           "STATE, ZIP, PHONE, IDNUMBER, ?, ?, '' FROM ImportPayees WHERE ") +
                where,
            label, params);
}

// The staged rows refused by rowid go to the error list each with its
// note, in rowid order, and leave the staging table: a run of consecutive
// rowids a statement, each row's note taken from the run's notes.
bool ListRefusedRows(DBBatch &batch, const QMap<qint64, QString> &rows) {
  if (rows.isEmpty() || batch.Failed()) return !batch.Failed();
  constexpr qint64 kRun = 1024;  // rows listed and taken out at once, at most
  const QString function = QStringLiteral("import_list_note");
  std::vector<QByteArray> notes;  // the run's, in UTF-8, from its first rowid on
  qint64 first = 0;
  const auto define = [&](sql::BytesFunction f) {
    try {
      sql::defineBytesFunction(db().Connection(), function, std::move(f));
    } catch (const sql::Error &) {
      batch.Fail();
    }
    return !batch.Failed();
  };
  if (!define([&](qint64 rowid) {
        const qint64 at = rowid - first;
        if (at < 0 || at >= qint64(notes.size())) return QByteArrayView();
        // An empty note is an empty text, as a bound one is, not NULL.
        const QByteArray &note = notes[std::size_t(at)];
        return note.isEmpty() ? QByteArrayView("", 0) : QByteArrayView(note);
      }))
    return false;
  const auto list = [&] {
    if (notes.empty()) return;
    const qint64 last = first + qint64(notes.size()) - 1;
    batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
                             "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES, CompName) SELECT "
                             "COMPANYID, EE_SSN, FIRSTNAME, MIDDLENAME, LASTNAME, NAME2, ADDRESS1, ADDRESS2, CITY, "
                             "STATE, ZIP, PHONE, IDNUMBER, ?, %1(rowid), '' FROM ImportPayees WHERE rowid BETWEEN ? "
                             "AND ? ORDER BY rowid")
                  .arg(function),
              QStringLiteral("Record Refused Row"), {kRecipientsList, first, last});
    batch.Run(QStringLiteral("DELETE FROM ImportPayees WHERE rowid BETWEEN ? AND ?"), QStringLiteral("Delete Refused Row"),
              {first, last});
    notes.clear();
  };
  for (auto it = rows.cbegin(); it != rows.cend() && !batch.Failed(); ++it) {
    if (notes.empty() || it.key() != first + qint64(notes.size()) || qint64(notes.size()) == kRun) {
      list();
      first = it.key();
    }
    notes.push_back(it.value().toUtf8());
  }
  list();
  // The function reads nothing of this once it is gone.
  define([](qint64) { return QByteArrayView(); });
  return !batch.Failed();
}

// A cell longer than its column keeps the column's width; the row is
// posted with a note of each column it lost characters in (by rowid). A
// column of no width is judged whole.
std::optional<QMap<qint64, QString>> CutLongCells(DBBatch &batch, PayerId companyId) {
  QMap<qint64, QString> notes;
  for (const Col &c : RecipientColumns()) {
    if (c.width <= 0) continue;
    const QString column = QString::fromLatin1(c.name);
    if (!Each(batch, QStringLiteral("SELECT rowid FROM ImportPayees WHERE COMPANYID = ? AND LENGTH(%1) > ?").arg(column),
              {companyId, c.width}, [&](const sql::ForwardCursor &row) {
                QString &note = notes[row.value(0).toLongLong()];
                if (!note.isEmpty()) note += QStringLiteral("; ");
                note += QStringLiteral("%1 cut to %2 character%3")
                            .arg(column)
                            .arg(c.width)
                            .arg(c.width == 1 ? QString() : QStringLiteral("s"));
              }))
      return std::nullopt;
    batch.Run(QStringLiteral("UPDATE ImportPayees SET %1 = SUBSTR(%1, 1, ?) WHERE COMPANYID = ? AND LENGTH(%1) > ?")
                  .arg(column),
              QStringLiteral("Cut ImportPayees"), {c.width, companyId, c.width});
  }
  if (batch.Failed()) return std::nullopt;
  return notes;
}

// Rows to post whose names or addresses an e-file record cannot carry, by
// rowid with the note of the first fault, as the payee screen says them
// while they are typed: letters the e-file text cannot carry; a text past
// the W-2 wage record's field, for a recipient who can get a W-2 (a
// business of an EIN gets none; a first and last name within those fields
// fit the IRS name line together); what the records require that the row
// leaves empty or gives in a form they do not take, as the records declare
// it: the wage record's first and last name of such a recipient, the IRS
// payee record's first street line and city and, at an address in the
// states, its state and ZIP code (a row with no name or no street at all
// was refused). The recipients print on paper forms.
std::optional<QMap<qint64, QString>> EfileNotes(DBBatch &batch, PayerId companyId) {
  static const QStringList kText = {QStringLiteral("FIRSTNAME"), QStringLiteral("MIDDLENAME"),
                                    QStringLiteral("LASTNAME"),  QStringLiteral("SUFFIX"),
                                    QStringLiteral("NAME2"),     QStringLiteral("ADDRESS1"),
                                    QStringLiteral("ADDRESS2"),  QStringLiteral("CITY")};
  // Each staged column with the PERSON column the wage record fills from it.
  static const std::pair<const char *, const char *> kCarried[] = {{"FIRSTNAME", "FNAME"},
                                                                  {"LASTNAME", "LNAME"},
                                                                  {"ADDRESS1", "ADDRESS1"},
                                                                  {"ADDRESS2", "ADDRESS2"},
                                                                  {"CITY", "CITY"}};
  QStringList suspects;
  for (const QString &c : kText) suspects << QStringLiteral("%1 GLOB '*[^ -~]*'").arg(c);
  std::vector<std::pair<int, efile::RecordLimit>> limits;  // place in kText, limit
  for (const auto &[staged, person] : kCarried) {
    const efile::RecordLimit limit = efile::PayeeTextLimit(QLatin1String(person));
    if (limit.width <= 0) continue;
    limits.emplace_back(int(kText.indexOf(QLatin1String(staged))), limit);
    suspects << QStringLiteral("LENGTH(TRIM(%1)) > %2").arg(QLatin1String(staged)).arg(limit.width);
  }
  suspects << QStringLiteral("TRIM(CITY) = ''") << QStringLiteral("TRIM(ADDRESS1) = ''")
           << QStringLiteral("(LENGTH(EE_SSN) <> 10 AND (TRIM(FIRSTNAME) = '' OR TRIM(LASTNAME) = ''))")
           << QStringLiteral("(TRIM(COUNTRYCODE) = '' AND (%1 OR %2))")
                  .arg(StateSuspects(QStringLiteral("STATE")), ZipSuspects(QStringLiteral("ZIP")));
  try {
    sql::defineEveryFunction(db().Connection(), kZipTest, ZipTest());
  } catch (const sql::Error &) {
    batch.Fail();
    return std::nullopt;
  }
  // The required parts by their place in the row read (kText's, then the
  // state and ZIP code): what any record requires of a recipient, a
  // person's names by the wage record (a business of an EIN gets no W-2).
  const int businessAt = int(kText.size()) + 1, stateAt = businessAt + 1, zipAt = stateAt + 1, countryAt = zipAt + 1;
  struct Required {
    const efile::ContentField *field;
    QString column;  // staged
    int at;
    bool person;
  };
  std::vector<Required> required;
  {
    static const std::pair<const char *, const char *> kStaged[] = {
        {"FNAME", "FIRSTNAME"}, {"LNAME", "LASTNAME"}, {"ADDRESS1", "ADDRESS1"}, {"CITY", "CITY"}};
    const auto placeOf = [&](const QString &person, QString &column) -> int {
      column = person;
      if (person == QLatin1String("STATE")) return stateAt;
      if (person == QLatin1String("ZIP")) return zipAt;
      for (const auto &[p, staged] : kStaged)
        if (person == QLatin1String(p)) {
          column = QLatin1String(staged);
          return int(kText.indexOf(column)) + 1;
        }
      return -1;
    };
    for (const auto &[agency, record] : {std::pair{efile::Agency::SSA, QStringLiteral("RW")},
                                         std::pair{efile::Agency::IRS, QStringLiteral("B")}})
      for (const efile::ContentField *f : efile::ContentOf(agency, record)) {
        // One column each; the IRS name line's any name is refused before.
        if (!f->required() || f->whose != efile::Whose::Payee || f->columns.size() != 1) continue;
        QString column;
        const int at = placeOf(f->columns.front(), column);
        if (at < 0 || std::any_of(required.begin(), required.end(), [&](const Required &r) { return r.at == at; }))
          continue;
        required.push_back({f, column, at, agency == efile::Agency::SSA});
      }
  }
  QMap<qint64, QString> notes;
  if (!Each(batch,
            QStringLiteral("SELECT rowid, %1, LENGTH(EE_SSN) = 10, STATE, ZIP, COUNTRYCODE FROM ImportPayees WHERE "
                           "COMPANYID = ? AND (%2)")
                .arg(kText.join(u','), suspects.join(QStringLiteral(" OR "))),
            {companyId}, [&](const sql::ForwardCursor &row) {
              QString note;
              for (int i = 0; i < kText.size() && note.isEmpty(); ++i)
                if (const QString v = row.value(i + 1).toString(); !efile::PrintableAscii(v))
                  note = UncarriedLetterNote(kText[i], efile::FirstUnprintable(v));
              const bool business = row.value(businessAt).toBool();
              for (const auto &[at, limit] : limits)
                if (note.isEmpty() && !business && row.value(at + 1).toString().trimmed().size() > limit.width)
                  note = RecordLengthNote(kText[at], limit.width, limit.record);
              // What the records require of him, as they declare it.
              const bool domestic = row.value(countryAt).toString().trimmed().isEmpty();
              for (const Required &r : required) {
                if (!note.isEmpty()) break;
                if ((r.person && business) || (r.field->usOnly && !domestic)) continue;
                const efile::Judgement j = efile::Judge(*r.field, row.value(r.at).toString());
                if (j.verdict == efile::Judgement::Refused) note = RequiredContentNote(r.column, j.what);
              }
              if (!note.isEmpty()) notes[row.value(0).toLongLong()] = note;
            }))
    return std::nullopt;
  return notes;
}

// The list's rows of a person whose second name line holds a suffix alone
// and who gives no suffix of his own take it as their suffix, the line
// emptied, as every road stores him (payees::SuffixOnNameLine2).
bool PlaceSuffixes(DBBatch &batch, PayerId companyId) {
  if (batch.Failed()) return false;
  try {
    sql::defineFunction(db().Connection(), QStringLiteral("import_name2_suffix"), 2,
                        [](const QStringList &a) -> std::optional<QString> {
                          return payees::SuffixOnNameLine2(a.value(0), a.value(1));
                        });
  } catch (const sql::Error &) {
    batch.Fail();
    return false;
  }
  return batch.Run(QStringLiteral("UPDATE ImportPayees SET SUFFIX = import_name2_suffix(TRIM(EE_SSN), NAME2), NAME2 = '' "
                                  "WHERE COMPANYID = ? AND LENGTH(TRIM(NAME2)) BETWEEN 1 AND 4 AND "
                                  "TRIM(IFNULL(SUFFIX, '')) = '' AND import_name2_suffix(TRIM(EE_SSN), NAME2) <> ''"),
                   QStringLiteral("Update SUFFIX of ImportPayees"), {companyId});
}

// TINs and phones in their form; a TIN that is no number becomes
// "APPLIED FOR". Returns the refused TINs with their reasons.
std::optional<QMap<QString, QString>> Normalise(DBBatch &batch, PayerId companyId, const Progress &progress) {
  Recordset rows;
  if (!Read(batch, rows, sql::Hold::WrittenWhileRead,
            QStringLiteral("SELECT rowid, EE_SSN, PHONE FROM ImportPayees WHERE COMPANYID = ? ORDER BY EE_SSN"),
            {companyId}))
    return std::nullopt;
  if (progress) progress(QStringLiteral("Check TIN format . . ."));
  QMap<QString, QString> refused;
  for (; !rows->eof() && !batch.Failed(); rows->moveNext()) {
    // Read as the screens read a TIN typed, its kind unknown.
    QString tin = richconst::SlashToDash(BlanksAsDashes(richconst::TinInScreensForm(rows->value(1).toString(), 1)));
    bool numeric = false;
    richconst::RemoveDashes(tin).toDouble(&numeric);
    if (!numeric || tin.isEmpty()) tin = kAppliedFor;
    QString phone = rows->value(2).toString();
    if (!phone.isEmpty()) phone = richconst::FormatPhone(richconst::RemoveDashes(phone));
    batch.Run(QStringLiteral("UPDATE ImportPayees SET EE_SSN = ?, PHONE = ? WHERE rowid = ?"),
              QStringLiteral("Update ImportPayees"), {T(tin), T(phone), rows->value(0)});
    if (tin == kAppliedFor) continue;
    const QString reason = TinError(tin, TinForm::SsnOrEin, QStringLiteral("TIN"));
    if (!reason.isEmpty()) refused[tin] = reason;
  }
  db().CloseSnap(rows);
  if (batch.Failed()) return std::nullopt;
  return refused;
}

// Rows the payee screen would not take, by rowid with every reason: a name
// or address with a character no form carries, a state or a country code
// the program does not know, no name to send a form to (a person's last name, or a second
// name line; a business's any name), no street, another name than the
// first row of its TIN gave.
std::optional<QMap<qint64, QString>> RefusedRows(DBBatch &batch, PayerId companyId) {
  static const QStringList kText = {QStringLiteral("FIRSTNAME"), QStringLiteral("MIDDLENAME"),
                                    QStringLiteral("LASTNAME"),  QStringLiteral("SUFFIX"),
                                    QStringLiteral("NAME2"),     QStringLiteral("ADDRESS1"),
                                    QStringLiteral("ADDRESS2"),  QStringLiteral("CITY")};
  // Every reason of a row, each once, in the order found.
  QMap<qint64, QStringList> reasons;
  if (!Each(batch,
            QStringLiteral("SELECT rowid, %1, TRIM(p.STATE) <> '' AND NOT EXISTS (SELECT 1 FROM States WHERE State = "
                           "TRIM(p.STATE)), TRIM(p.COUNTRYCODE) <> '' AND NOT EXISTS (SELECT 1 FROM SSA_Country c "
                           "WHERE c.CountryCode = TRIM(p.COUNTRYCODE)), TRIM(p.COUNTRYCODE) FROM ImportPayees p WHERE "
                           "COMPANYID = ?")
                .arg(kText.join(u',')),
            {companyId}, [&](const sql::ForwardCursor &row) {
              const qint64 rowid = row.value(0).toLongLong();
              for (int i = 0; i < kText.size(); ++i)
                if (richconst::HasControlCharacter(row.value(i + 1).toString()))
                  reasons[rowid] << QStringLiteral("Unprintable character in ") + kText[i];
                else if (richconst::HasUnreadableCharacter(row.value(i + 1).toString()))
                  reasons[rowid] << UnreadableCharacterNote(kText[i]);
              if (row.value(kText.size() + 1).toBool()) reasons[rowid] << QStringLiteral("Unknown state in STATE");
              // A country code not in the list would leave the foreign
              // address without its country on every form and e-file.
              if (row.value(kText.size() + 2).toBool())
                reasons[rowid] << UnknownCountryNote(QStringLiteral("COUNTRYCODE"),
                                                     row.value(kText.size() + 3).toString());
            }))
    return std::nullopt;
  QString tin, name;
  if (!Each(batch,
            QStringLiteral("SELECT rowid, EE_SSN, TRIM(FIRSTNAME), TRIM(LASTNAME), TRIM(NAME2), "
                           "TRIM(ADDRESS1) || TRIM(ADDRESS2) FROM ImportPayees WHERE COMPANYID = ? ORDER BY EE_SSN, rowid"),
            {companyId}, [&](const sql::ForwardCursor &person) {
              const qint64 rowid = person.value(0).toLongLong();
              const QString t = person.value(1).toString(), first = person.value(2).toString(),
                            last = person.value(3).toString(), name2 = person.value(4).toString();
              const bool business = t.size() == 10;
              QStringList own;
              if (business ? first.isEmpty() && last.isEmpty() && name2.isEmpty() : last.isEmpty() && name2.isEmpty())
                own << (business ? QStringLiteral("No name") : QStringLiteral("No last name"));
              if (person.value(5).toString().isEmpty()) own << QStringLiteral("No address");
              // One name as every join of a held recipient compares two.
              const QString named = richconst::NameKey(first) + u'\x1f' + richconst::NameKey(last) + u'\x1f' +
                                    richconst::NameKey(name2);
              if (t == tin && t != kAppliedFor && named != name) own << QStringLiteral("Same TIN with different name");
              // The first row of a TIN that names someone to send forms to
              // is the one the TIN's other rows are compared with.
              if (t != tin && own.isEmpty()) {
                tin = t;
                name = named;
              }
              if (!own.isEmpty()) reasons[rowid] << own;
            }))
    return std::nullopt;
  QMap<qint64, QString> refused;
  for (auto it = reasons.cbegin(); it != reasons.cend(); ++it) refused[it.key()] = it.value().join(kFaultSeparator);
  return refused;
}

// What the rows that name a recipient already there came to.
struct Folded {
  qint64 left = 0;  // rows listed and not kept: repeats, and changes a held one's returns refuse
  qint64 noticed = 0;  // held ones listed keeping a fact the row leaves blank (posted all the same)
};

// The list's rows that go after the fold, in the order they are listed:
// each by its number, with the held recipient whose facts it gives (none:
// a repeat) and its note (none: it gave them).
struct Gone {
  qint64 id = 0, held = 0;
  QByteArray why;
};

const QString kFoldLabel = QStringLiteral("Delete extra SSN in PERSON table");

// The rows going into temp.ImportListFold (pid, held, seq, why) by one
// statement.
bool ListGone(DBBatch &batch, const std::vector<Gone> &gone) {
  try {
    sql::Database &c = db().Connection();
    const auto at = [&](qint64 i) -> const Gone * {
      return i >= 0 && std::size_t(i) < gone.size() ? &gone[std::size_t(i)] : nullptr;
    };
    sql::defineNumberFunction(c, QStringLiteral("import_gone_id"), [at](qint64 i) {
      const Gone *g = at(i);
      return g ? std::optional<qint64>(g->id) : std::nullopt;
    });
    sql::defineNumberFunction(c, QStringLiteral("import_gone_held"), [at](qint64 i) {
      const Gone *g = at(i);
      return g && g->held > 0 ? std::optional<qint64>(g->held) : std::nullopt;
    });
    sql::defineBytesFunction(c, QStringLiteral("import_gone_why"), [at](qint64 i) {
      const Gone *g = at(i);
      return g && !g->why.isEmpty() ? QByteArrayView(g->why) : QByteArrayView();
    });
  } catch (const sql::Error &) {
    batch.Fail();
    return false;
  }
  batch.Run(QStringLiteral("DROP TABLE IF EXISTS temp.ImportListFold"), kFoldLabel);
  batch.Run(QStringLiteral("CREATE TEMP TABLE ImportListFold (pid INTEGER PRIMARY KEY, held INTEGER, seq INTEGER, why "
                           "TEXT)"),
            kFoldLabel);
  return batch.Run(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) "
                                  "INSERT INTO ImportListFold (pid, held, seq, why) SELECT import_gone_id(i), "
                                  "import_gone_held(i), i, import_gone_why(i) FROM k"),
                   kFoldLabel, {qint64(gone.size())});
}

// The held recipients the list's rows name take their facts by their one
// save, by the set (payees::SaveChangedPayees): their records written by
// one statement, their returns judged together, one whose returns would
// refuse his row's facts given his record back as it was (his row then
// listed why), and every one's record as it then stands written into all
// his returns.
// `heldRowids`: the PERSON rowid of each held one.
bool TakeListsFacts(DBBatch &batch, PayerId companyId, const std::map<qint64, qint64> &heldRowids, qint64 &noticed) {
  // Their numbers, by number: the save takes them a piece at a time in
  // that order.
  batch.Run(QStringLiteral("DROP TABLE IF EXISTS temp.ImportListHeld"), kFoldLabel);
  batch.Run(QStringLiteral("CREATE TEMP TABLE ImportListHeld (pid INTEGER PRIMARY KEY)"), kFoldLabel);
  batch.Run(QStringLiteral("INSERT INTO ImportListHeld (pid) SELECT held FROM ImportListFold WHERE held IS NOT NULL"),
            kFoldLabel);
  const QString among = QStringLiteral("SELECT pid FROM temp.ImportListHeld");
  // Each held one's record with his row's facts: his number, and his
  // account number where the row gives none.
  std::map<int, std::pair<int, QString>> heldBy;  // a row's number: the held one's, and his account number
  if (!Each(batch,
            QStringLiteral("SELECT f.pid, f.held, p.ControlID FROM temp.ImportListFold f CROSS JOIN PERSON p ON "
                           "p.CompanyID = ? AND p.PersID = f.held"),
            {companyId}, [&](const sql::ForwardCursor &row) {
              heldBy[int(row.value(0).toLongLong())] = {int(row.value(1).toLongLong()), row.value(2).toString()};
            }))
    return false;
  std::vector<payees::PayeeRecord> recs;
  std::vector<qint64> rowids;
  bool found = true;
  if (!payees::EachPayeeAmong(companyId, QStringLiteral("SELECT pid FROM temp.ImportListFold WHERE held IS NOT NULL"),
                              [&](payees::PayeeRecord &&rec) {
                                const auto h = heldBy.find(rec.PersID);
                                const auto rowid = h == heldBy.end() ? heldRowids.end() : heldRowids.find(h->second.first);
                                if (rowid == heldRowids.end()) {
                                  found = false;
                                  return;
                                }
                                rec.PersID = h->second.first;
                                rec.NameList.clear();
                                if (rec.ControlID.trimmed().isEmpty()) rec.ControlID = h->second.second;
                                recs.push_back(std::move(rec));
                                rowids.push_back(rowid->second);
                              }) ||
      !found || recs.size() != heldRowids.size()) {
    batch.Fail();
    return false;
  }
  // A fact of his the row leaves blank stays his: a blank cell is no
  // change. Each held one who keeps one is listed, naming them.
  std::map<int, payees::PayeeRecord> heldNow;
  if (!payees::EachPayeeAmong(companyId, QStringLiteral("SELECT held FROM temp.ImportListFold WHERE held IS NOT NULL"),
                              [&](payees::PayeeRecord &&rec) { heldNow.emplace(rec.PersID, std::move(rec)); })) {
    batch.Fail();
    return false;
  }
  std::vector<std::pair<int, QString>> kept;  // his number, what he kept
  for (payees::PayeeRecord &rec : recs) {
    const auto now = heldNow.find(rec.PersID);
    if (now == heldNow.end()) continue;
    KeepOwnSpelling(rec, now->second);
    QStringList facts;
    for (const KeptWhereBlank &fact : FactsKeptWhereBlank())
      if ((rec.*fact.member).trimmed().isEmpty() && !HeldToKeep(fact, now->second).trimmed().isEmpty()) {
        rec.*fact.member = now->second.*fact.member;
        facts << QLatin1String(fact.what);
      }
    if (!facts.isEmpty()) kept.emplace_back(rec.PersID, KeptWhereBlankNote(facts));
  }
  // What each was, to give back to one kept as he was.
  const QStringList columns = payees::WrittenPayeeColumns();
  batch.Run(QStringLiteral("DROP TABLE IF EXISTS temp.ImportListWas"), kFoldLabel);
  batch.Run(
      QStringLiteral("CREATE TEMP TABLE ImportListWas AS SELECT PersID AS pid, %1 FROM PERSON WHERE CompanyID = ? "
                     "AND PersID IN (%2)")
          .arg(columns.join(u','), among),
      kFoldLabel, {companyId});
  if (batch.Failed()) return false;
  if (!payees::WritePayeeRecords(
           recs.size(), [&](std::size_t i) -> const payees::PayeeRecord & { return recs[i]; },
           [&](std::size_t i) { return rowids[i]; })
           .ok()) {
    batch.Fail();
    return false;
  }
  recs = {};  // the save reads them again as written
  const auto keep = [&](const std::map<int, QString> &kept) {
    for (const auto &[persId, why] : kept)
      batch.Run(QStringLiteral("UPDATE temp.ImportListFold SET why = ? WHERE held = ?"), kFoldLabel,
                {QStringLiteral("The recipient on file is kept as it was: ") + why, persId});
    QStringList was;
    for (const QString &c : columns) was << QStringLiteral("w.") + c;
    batch.Run(
        QStringLiteral("UPDATE PERSON SET (%1) = (SELECT %2 FROM temp.ImportListWas w WHERE w.pid = PERSON.PersID) "
                       "WHERE CompanyID = ? AND PersID IN (SELECT held FROM temp.ImportListFold WHERE held IS NOT "
                       "NULL AND why IS NOT NULL)")
            .arg(columns.join(u','), was.join(u',')),
        kFoldLabel, {companyId});
    return !batch.Failed();
  };
  const bool saved = payees::SaveChangedPayees(batch, companyId, among, keep);
  batch.Run(QStringLiteral("DROP TABLE temp.ImportListWas"), kFoldLabel);
  batch.Run(QStringLiteral("DROP TABLE temp.ImportListHeld"), kFoldLabel);
  // Those who kept a fact, listed as they now stand (one kept as he was
  // for his returns is listed with why already).
  for (const auto &[persId, facts] : kept) {
    batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
                             "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES, CompName) SELECT "
                             "p.CompanyID, p.SSN, p.FNAME, p.MNAME, p.LNAME, p.NAME2, p.ADDRESS1, p.ADDRESS2, p.CITY, "
                             "p.STATE, p.ZIP, p.PHONE, p.ControlID, ?, ?, '' FROM PERSON p WHERE p.CompanyID = ? AND "
                             "p.PersID = ? AND NOT EXISTS (SELECT 1 FROM temp.ImportListFold f WHERE f.held = p.PersID "
                             "AND f.why IS NOT NULL)"),
              QStringLiteral("Record Kept Facts"),
              {kRecipientsList, facts,
               companyId, persId});
    noticed += batch.RowsAffected();
  }
  return saved && !batch.Failed();
}

// Rows that name one recipient (his TIN, first and last name and second
// name line, in any letter case; never his composed list line) leave one:
// the lowest numbered. One held before the import (numbered `top` or
// lower) takes the facts of the list's last row of him by his one save,
// his returns judged first: where they would refuse them he keeps his
// record, and the row is listed with why. Every other row of him is a
// repeat, listed as one. The rows so left are counted.
std::optional<Folded> FoldRepeats(DBBatch &batch, PayerId companyId, qint64 top) {
  struct Person {
    qint64 id, rowid;
    QString key;
  };
  std::vector<Person> people;
  if (!Each(batch,
            QStringLiteral(
                "SELECT SSN, COALESCE(FNAME, ''), COALESCE(LNAME, ''), COALESCE(NAME2, ''), PersID, rowid FROM "
                "PERSON WHERE CompanyID = ? ORDER BY SSN, COALESCE(FNAME, '') COLLATE NAMEFOLD, "
                "COALESCE(LNAME, '') COLLATE NAMEFOLD, COALESCE(NAME2, '') COLLATE NAMEFOLD, PersID"),
            {companyId}, [&](const sql::ForwardCursor &row) {
              QString key = row.value(0).toString();
              for (int k = 1; k <= 3; ++k) key += QChar(1) + richconst::NameKey(row.value(k).toString());
              people.push_back({row.value(4).toLongLong(), row.value(5).toLongLong(), std::move(key)});
            }))
    return std::nullopt;
  std::vector<Gone> gone;
  std::map<qint64, qint64> heldRowids;
  const QByteArray repeat = QByteArrayLiteral("Repeats another row of the list: not imported again");
  for (std::size_t i = 0; i < people.size();) {
    std::size_t j = i + 1;
    while (j < people.size() && people[j].key == people[i].key) ++j;
    const qint64 kept = people[i].id;
    // The list's rows of him (numbered above the held ones), in order.
    std::vector<qint64> rows;
    for (std::size_t k = i + 1; k < j; ++k)
      if (people[k].id > top) rows.push_back(people[k].id);
    if (!rows.empty() && kept <= top) {
      // The list's last row of him (the highest number) gives his facts.
      gone.push_back({rows.back(), kept, {}});
      heldRowids[kept] = people[i].rowid;
      rows.pop_back();
    }
    // Held ones alike (two the payer held already) are left as they are.
    for (const qint64 id : rows) gone.push_back({id, 0, repeat});
    i = j;
  }
  Folded out;
  if (gone.empty()) return out;
  if (!ListGone(batch, gone) || (!heldRowids.empty() && !TakeListsFacts(batch, companyId, heldRowids, out.noticed)))
    return std::nullopt;
  batch.Run(
      QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, Address1, "
                     "Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES, CompName) SELECT p.CompanyID, "
                     "p.SSN, p.FNAME, p.MNAME, p.LNAME, p.NAME2, p.ADDRESS1, p.ADDRESS2, p.CITY, p.STATE, p.ZIP, "
                     "p.PHONE, p.ControlID, ?, f.why, '' FROM temp.ImportListFold f CROSS JOIN PERSON p ON "
                     "p.CompanyID = ? AND p.PersID = f.pid WHERE f.why IS NOT NULL ORDER BY f.seq"),
      QStringLiteral("Record Repeated Row"), {kRecipientsList, companyId});
  out.left = batch.RowsAffected();
  batch.Run(
      QStringLiteral("DELETE FROM PERSON WHERE CompanyID = ? AND PersID IN (SELECT pid FROM temp.ImportListFold)"),
      kFoldLabel, {companyId});
  batch.Run(QStringLiteral("DROP TABLE temp.ImportListFold"), kFoldLabel);
  if (batch.Failed()) return std::nullopt;
  return out;
}

}  // namespace

const std::array<RecipientColumn, kRecipientColumns> &RecipientColumns() {
  using namespace payees;
  static const std::array<RecipientColumn, kRecipientColumns> columns = {{{"EE_SSN", 0},
                                                                          {"FIRSTNAME", kNameLength},
                                                                          {"MIDDLENAME", kInitialLength},
                                                                          {"LASTNAME", kNameLength},
                                                                          {"SUFFIX", kSuffixLength},
                                                                          {"NAME2", kNameLength},
                                                                          {"ADDRESS1", kAddressLength},
                                                                          {"ADDRESS2", kAddressLength},
                                                                          {"CITY", kCityKeptLength},
                                                                          {"STATE", kStateLength},
                                                                          {"ZIP", kZipLength},
                                                                          {"PROVINCE", kLocaleLength},
                                                                          {"POSTALCODE", kPostalCodeLength},
                                                                          {"COUNTRYCODE", 0},
                                                                          {"PHONE", 0},
                                                                          {"IDNUMBER", kAccountNumberLength}}};
  return columns;
}

sheet::ColumnReading RecipientSheetReading() {
  sheet::ColumnReading out;
  for (int i = 0; i < kRecipientColumns; ++i) {
    if (QLatin1String(RecipientColumns()[i].name) == QLatin1String("EE_SSN")) out.digits.insert(i, 9);
    if (QLatin1String(RecipientColumns()[i].name) == QLatin1String("ZIP")) out.digits.insert(i, 5);
    out.textBreaks.longestField = std::max(out.textBreaks.longestField, RecipientColumns()[i].width);
  }
  out.textBreaks.mostFields = kRecipientColumns;
  // The list's first row names its columns by its template's titles, or by
  // the names of the columns they fill, in any order; a text file read as
  // the list begins so.
  const QStringList titles = RecipientTemplateTitles();
  for (int i = 0; i < kRecipientColumns; ++i)
    out.names << QStringList{titles.value(i), QLatin1String(RecipientColumns()[i].name)};
  return out;
}

namespace {

ImportOutcome ImportRecipientsHeld(const ImportPayer &payer, bool append, const RowSource &rows,
                                   const Progress &progress) {
  const auto say = [&](const QString &text) {
    if (progress) progress(text);
  };
  const int id = payer.companyId;
  ImportOutcome out;
  QString step = QStringLiteral("reading the recipients");
  DBBatch batch;
  const auto failed = [&]() {
    batch.Fail();
    batch.Commit();
    out.state = ImportOutcome::State::Failed;
    out.failedStep = step;
    return out;
  };
  say(QStringLiteral("Importing..."));
  RefusedCellRows refusedCells;
  if (id <= 0 || !Stage(batch, id, rows, refusedCells)) return failed();
  const auto staged = Number(batch, QStringLiteral("SELECT COUNT(*) FROM ImportPayees WHERE COMPANYID = ?"), {id});
  if (!staged) return failed();
  if (*staged == 0) {
    batch.Fail();  // nothing to keep
    batch.Commit();
    out.state = ImportOutcome::State::NoRows;
    return out;
  }
  out.counts.original = *staged;

  step = QStringLiteral("checking the recipients");
  say(QStringLiteral("Updating..."));
  const auto cut = CutLongCells(batch, id);
  if (!cut) return failed();
  // A second street line alone is the recipient's street, as every road
  // places it.
  {
    const streetlines::Lines placed = streetlines::PlacedIn(QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2"));
    batch.Run(QStringLiteral("UPDATE ImportPayees SET ADDRESS1 = %1, ADDRESS2 = %2 WHERE COMPANYID = ? AND %3")
                  .arg(placed.first, placed.second,
                       streetlines::SecondAloneIn(QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2"))),
              QStringLiteral("Place street lines"), {id});
  }
  const auto refused = Normalise(batch, id, progress);
  if (!refused) return failed();
  say(QStringLiteral("Check TIN errors..."));
  batch.Run(QStringLiteral("DELETE FROM PayeeCntErr"), QStringLiteral("Clear off PayeeCntErr table"));
  batch.Run(QStringLiteral("DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"),
            QStringLiteral("Reset TempPayeeErr table"), {id, kRecipientsList});
  // A row with refused cells is refused for them first, with its TIN's
  // reason where its TIN is refused too.
  for (const auto &[rowid, note] : refusedCells) {
    Recordset row;
    if (!Read(batch, row, sql::Hold::FirstRow, QStringLiteral("SELECT EE_SSN FROM ImportPayees WHERE rowid = ?"),
              {rowid}))
      return failed();
    const QString tin = row->eof() ? QString() : row->value(0).toString();
    db().CloseSnap(row);
    const QString tinReason = tin.isEmpty() ? QString() : refused->value(tin);
    ListStaged(batch, tinReason.isEmpty() ? note : note + kFaultSeparator + tinReason, QStringLiteral("rowid = ?"),
               {rowid}, QStringLiteral("Record Refused Row"));
    batch.Run(QStringLiteral("DELETE FROM ImportPayees WHERE rowid = ?"), QStringLiteral("Delete Refused Row"), {rowid});
  }
  for (auto it = refused->cbegin(); it != refused->cend(); ++it) {
    ListStaged(batch, it.value(), QStringLiteral("COMPANYID = ? AND EE_SSN = ?"), {id, it.key()},
               QStringLiteral("Create TempPayeeErr table"));
    batch.Run(QStringLiteral("DELETE FROM ImportPayees WHERE COMPANYID = ? AND EE_SSN = ?"),
              QStringLiteral("Delete Wrong TIN"), {id, it.key()});
  }
  const auto refusedRows = RefusedRows(batch, id);
  if (!refusedRows) return failed();
  if (!ListRefusedRows(batch, *refusedRows)) return failed();
  // The rows still to post that lost characters, or that an e-file record
  // cannot carry, are listed with their notes (a refused row has left with
  // its reason).
  auto notes = EfileNotes(batch, id);
  if (!notes) return failed();
  for (auto it = cut->cbegin(); it != cut->cend(); ++it) {
    QString &note = (*notes)[it.key()];
    note = note.isEmpty() ? it.value() : it.value() + QStringLiteral("; ") + note;
  }
  for (auto it = notes->cbegin(); it != notes->cend(); ++it)
    ListStaged(batch, it.value(), QStringLiteral("rowid = ?"), {it.key()}, QStringLiteral("Record Cut Row"));
  const auto listed = Number(batch, QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"),
                             {id, kRecipientsList});
  const auto left = Number(batch, QStringLiteral("SELECT COUNT(*) FROM ImportPayees WHERE COMPANYID = ?"), {id});
  if (!listed || !left) return failed();
  out.counts.errors = *staged - *left;
  out.counts.listed = *listed;
  out.counts.total = *left;

  if (*left > 0) {
    step = QStringLiteral("posting the recipients");
    if (!append) {
      batch.Run(QStringLiteral("DELETE FROM PERSON WHERE CompanyID = ?"), QStringLiteral("Reset PERSON table"), {id});
      ResetPayerTaxFiles(batch, id);
    }
    // The recipients held before the list's rows are numbered above them.
    const auto held = Number(batch,
                             QStringLiteral("SELECT COALESCE((%1), 0)")
                                 .arg(richconst::HighestPayeeNumberSql(formtable::ReturnTables())),
                             {id});
    if (!held) return failed();
    const qint64 top = *held;
    say(QStringLiteral("Saving data list ..."));
    if (!PlaceSuffixes(batch, id)) return failed();
    batch.Run(QStringLiteral("INSERT INTO PERSON (CompanyID, Comp_ID, SSN, LNAME, MNAME, FNAME, SUFFIX, NAME2, "
                             "ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYCODE, PHONE, ControlID, "
                             "PersID, NAMELIST, COUNTRYNAME) SELECT COMPANYID, ?, EE_SSN, LASTNAME, MIDDLENAME, FIRSTNAME, "
                             "SUFFIX, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYCODE, "
                             "PHONE, IDNUMBER, 0, '', '' FROM ImportPayees WHERE COMPANYID = ? ORDER BY rowid"),
              QStringLiteral("UPDATE ADDRESS1 OF ImportPayees"), {T(payer.tin), id});
    batch.Run(QStringLiteral("DELETE FROM PERSON WHERE CompanyID = ? AND (LENGTH(SSN) < 10 OR LENGTH(SSN) > 11)"),
              QStringLiteral("DELETE WRONG SSN OF PERSON"), {id});
    batch.Run(QStringLiteral("UPDATE PERSON SET CHKSSN = 0 WHERE CompanyID = ? AND (LENGTH(SSN) = 10 OR SSN = ?)"),
              QStringLiteral("UPDATE CHKSSN OF PERSON"), {id, kAppliedFor});
    Recordset people;
    if (!Read(batch, people, sql::Hold::WrittenWhileRead,
              QStringLiteral("SELECT rowid, SSN, FNAME, MNAME, LNAME, NAME2 FROM PERSON WHERE CompanyID = ?"), {id}))
      return failed();
    for (; !people->eof() && !batch.Failed(); people->moveNext())
      batch.Run(QStringLiteral("UPDATE PERSON SET NAMELIST = ? WHERE rowid = ?"), QStringLiteral("Update NameList"),
                {T(ImportListLine(people->value(1).toString(), people->value(2).toString(),
                                     people->value(3).toString(), people->value(4).toString(),
                                     people->value(5).toString())),
                 people->value(0)});
    db().CloseSnap(people);
    say(QStringLiteral("Create ID . . ."));
    if (!NumberNewRecipients(batch, id) || !EmptyOrderTables(batch) || !TidyCountries(batch, id))
      return failed();
    const std::optional<Folded> folded = FoldRepeats(batch, id, top);
    if (!folded) return failed();
    out.counts.errors += folded->left;
    out.counts.listed += folded->left + folded->noticed;
    out.counts.total -= folded->left;
  }
  step = QStringLiteral("finishing the import");
  batch.Run(QStringLiteral("DELETE FROM ImportPayees WHERE COMPANYID = ?"), QStringLiteral("Cleanup IMPORTPAYEES"), {id});
  batch.Run(QStringLiteral("DELETE FROM PayeeCntErr"), QStringLiteral("Clear dupes"));
  // The payees the payer's returns show, and without append the returns too.
  work::records().returnsWritten(id, QString());
  if (!batch.Commit()) return failed();
  say(QStringLiteral("Recipient List Imported."));
  return out;
}

}  // namespace

ImportOutcome ImportRecipientRows(const ImportPayer &payer, bool append, const RowSource &rows,
                                  const Progress &progress) {
  ImportOutcome out;
  {
    // What the import's statements call is let go when it ends.
    const sql::FunctionsScope functions(db().IsOpen() ? db().GetDBHandle() : nullptr);
    const work::FactWriter writer(work::Scope::RecipientsImport);  // the list's new and held recipients
    out = ImportRecipientsHeld(payer, append, rows, progress);
  }
  GiveBackImportMemory();
  return out;
}

}  // namespace imports
