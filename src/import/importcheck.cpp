// The clean step of every import module: empty values instead of nulls,
// blank rows out, amounts and marks in their stored form, TINs in their
// form, then the checks. Rows of a TIN that fails a check, and rows with
// faults of their own, are listed in the error list, one error row per
// staged row with every reason it fails, and leave the staging table;
// duplicated TINs are listed and still posted.
#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "data/datereader.h"
#include "data/statements.h"
#include "data/keys.h"
#include "data/richconst.h"
#include "forms/formdata/boxrules.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/returnsave.h"
#include "forms/table/table.h"
#include "import/boxrules.h"
#include "import/cleanrules.h"
#include "import/heldnames.h"
#include "import/importmodule.h"
#include "import/importpayer.h"
#include "import/importsql.h"
#include "import/recipientrows.h"
#include "import/refusedfaults.h"
#include "import/rowjudge.h"
#include "import/rowrules.h"
#include "import/stagedcolumns.h"
#include "import/tincheck.h"
#include "platform/heldrows.h"
#include "platform/sqlfunctions.h"
#include "platform/sqlstatement.h"

namespace imports {

QString TinError(const QString &tin, TinForm form, const QString &noun) {
  const auto at = [&](int pos) { return pos <= tin.size() ? tin[pos - 1] : QChar(); };
  // The messages are made only for a TIN that has a fault.
  const auto notProper = [&] { return noun + QStringLiteral(" not in proper format"); };
  const auto incorrect = [&] { return QStringLiteral("Incorrect ") + noun; };
  const auto invalid = [&] { return QStringLiteral("Invalid ") + noun; };
  if (form == TinForm::SsnOnly) {
    if (tin.size() < 11) return incorrect();
    if (at(4) != u'-') return notProper();
    if (tin.size() > 11) return incorrect();
    if (!richconst::IsValidSSN(tin)) return invalid();
    return {};
  }
  if (form != TinForm::SsnOrEin) {
    if (at(4) != u'-') return notProper();
    if (tin.size() != 11) return incorrect();
    if (!richconst::IsValidSSN(tin)) return invalid();
    return {};
  }
  if (at(3) != u'-' && tin.size() == 10) return notProper();
  if (at(3) != u'-' && at(4) != u'-') return notProper();
  if (at(3) == u'-' && tin.size() != 10) return incorrect();
  if (at(4) == u'-' && tin.size() != 11) return incorrect();
  if (tin.size() == 11 && !richconst::IsValidSSN(tin)) return invalid();
  if (tin.size() == 10 && !richconst::IsValidEINPrefix(tin)) return invalid();
  return {};
}

QString TinError(const ModuleDef &m, const QString &tin) {
  if (m.einFormByOwnRules && richconst::HasEinForm(tin)) return {};
  return TinError(tin, m.tinForm, m.tinRuleNoun.isEmpty() ? m.noun : m.tinRuleNoun);
}

// The columns of the error list and the staged columns they take.
QString ErrorColumns() {
  return QStringLiteral(
      "CompanyID, SSN, FirstName, MidName, LastName, EmpName2, Address1, Address2, City, State, Zip, Phone, IDNUMBER, "
      "FILETYPE, NOTES, CompName");
}
// notes: the note's expression ("?" for a bound text).
QString ErrorValues(const ModuleDef &m, const QString &notes) {
  const auto col = [](const QString &c) { return c.isEmpty() ? QStringLiteral("''") : c; };
  return QStringLiteral("COMPFEDID, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, ?, %13, ''")
      .arg(m.tin, col(m.first), col(m.middle), col(m.last), col(m.name2), col(m.street1), col(m.street2), col(m.city),
           col(m.state))
      .arg(col(m.zip), col(m.phone), col(m.account), notes);
}

namespace {

// Steps the rowid and TIN of each of the payer's staged rows.
bool StepTins(DBBatch &batch, std::unique_ptr<sql::ForwardCursor> &rows, const ModuleDef &m, const sql::Params &payer) {
  return Step(batch, rows, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ?").arg(m.tin, m.staging), payer);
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

// The note of a row whose TIN another row has too.
QString DuplicateNote(const ModuleDef &m) { return QStringLiteral("Duplicate ") + m.noun; }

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

// The faults a pass of rules finds, the first of each row's: a row and the
// code of its words, which are kept once however many rows they refuse,
// so a pass that refuses every row of a large sheet holds a few bytes a
// row, not its words.
class FirstFaults {
 public:
  void Add(qint64 rowid, const QString &fault) {
    auto it = codes_.constFind(fault);
    if (it == codes_.constEnd()) {
      it = codes_.insert(fault, qint32(words_.size()));
      words_.push_back(fault);
    }
    rows_.push_back({rowid, *it});
  }
  // Once every fault is found: each row's first alone, in rowid order.
  void Settle() {
    std::stable_sort(rows_.begin(), rows_.end(), [](const Row &a, const Row &b) { return a.rowid < b.rowid; });
    rows_.erase(std::unique(rows_.begin(), rows_.end(), [](const Row &a, const Row &b) { return a.rowid == b.rowid; }),
                rows_.end());
    rows_.shrink_to_fit();
  }
  bool Empty() const { return rows_.empty(); }
  // The row's fault; null where it has none (or it was dropped).
  const QString *Of(qint64 rowid) const {
    const auto it = At(rows_, rowid);
    return it != rows_.end() && it->code >= 0 ? &words_[std::size_t(it->code)] : nullptr;
  }
  void Drop(qint64 rowid) {
    if (const auto it = At(rows_, rowid); it != rows_.end()) it->code = -1;
  }
  bool Any(const std::function<bool(const QString &)> &test) const {
    for (const Row &r : rows_)
      if (r.code >= 0 && test(words_[std::size_t(r.code)])) return true;
    return false;
  }
  void Each(const std::function<void(qint64, const QString &)> &each) const {
    for (const Row &r : rows_)
      if (r.code >= 0) each(r.rowid, words_[std::size_t(r.code)]);
  }

 private:
  struct Row {
    qint64 rowid;
    qint32 code;  // -1: dropped
  };
  // The row's place among the settled rows; their end where it has none.
  template <typename Rows>
  static auto At(Rows &rows, qint64 rowid) -> decltype(rows.begin()) {
    const auto it =
        std::lower_bound(rows.begin(), rows.end(), rowid, [](const Row &r, qint64 id) { return r.rowid < id; });
    return it != rows.end() && it->rowid == rowid ? it : rows.end();
  }
  std::vector<Row> rows_;
  QHash<QString, qint32> codes_;
  std::vector<QString> words_;
};

// The rows refused on their own (by rowid) go to the error list, each
// with its reason, and leave the staging table a run of consecutive
// rowids at a time as they are listed: the list takes the pages the rows
// give up, so the file grows by the list alone. A run is listed by one
// statement, made once, that takes each row's reason from the run's
// (import_refused_note), in rowid order, as the rows were told.
class RowRefuser {
 public:
  RowRefuser(DBBatch &batch, const ModuleDef &m, const ImportType &type)
      : batch_(batch), staging_(m.staging), listText_(type.listText) {
    try {
      sql::defineBytesFunction(db().Connection(), QStringLiteral("import_refused_note"), [this](qint64 rowid) {
        const qint64 at = rowid - first_;
        if (!any_ || at < 0 || at >= qint64(notes_.size())) return QByteArrayView();
        // An empty reason is an empty text, as a bound one is, not NULL.
        const QByteArray &note = notes_[std::size_t(at)];
        return note.isEmpty() ? QByteArrayView("", 0) : QByteArrayView(note);
      });
      list_ = std::make_unique<sql::Statement>(
          db().Connection(), QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 WHERE rowid BETWEEN ? AND ? "
                                            "ORDER BY rowid")
                                 .arg(ErrorColumns(), ErrorValues(m, QStringLiteral("import_refused_note(rowid)")),
                                      m.staging));
    } catch (const sql::Error &e) {
      batch_.Fail(e.number(), QString(), kListLabel);
    }
  }
  // The reasons' function reads nothing of this once it is gone.
  ~RowRefuser() {
    if (!list_) return;
    list_.reset();
    try {
      sql::defineBytesFunction(db().Connection(), QStringLiteral("import_refused_note"),
                               [](qint64) { return QByteArrayView(); });
    } catch (const sql::Error &) {
    }
  }
  RowRefuser(const RowRefuser &) = delete;
  RowRefuser &operator=(const RowRefuser &) = delete;
  void Refuse(qint64 rowid, const QString &reason) {
    if (!list_ || batch_.Failed()) return;
    if (!(any_ && last_ + 1 == rowid && rowid - first_ < kRun)) {
      List();
      first_ = rowid;
      any_ = true;
    }
    last_ = rowid;
    notes_.push_back(reason.toUtf8());
  }
  // The last rows told are listed and leave the staging table too.
  bool Finish() {
    List();
    return !batch_.Failed();
  }

 private:
  static constexpr qint64 kRun = 1024;  // rows listed and taken out at once, at most
  static inline const QString kListLabel = QStringLiteral("Record Refused Row");
  void List() {
    if (any_ && list_ && !batch_.Failed()) {
      try {
        list_->bind(0, listText_);
        list_->bind(1, first_);
        list_->bind(2, last_);
        list_->run();
      } catch (const sql::Error &e) {
        batch_.Fail(e.number(), QString(), kListLabel);
      }
      batch_.Run(QStringLiteral("DELETE FROM %1 WHERE rowid BETWEEN ? AND ?").arg(staging_),
                 QStringLiteral("Delete Refused Row"), {first_, last_});
    }
    any_ = false;
    notes_.clear();
  }
  DBBatch &batch_;
  QString staging_, listText_;
  std::unique_ptr<sql::Statement> list_;
  bool any_ = false;             // a run of rowids is told and not yet listed:
  qint64 first_ = 0, last_ = 0;  // its first and last
  std::vector<QByteArray> notes_;  // their reasons, in UTF-8, from first_ on
};

// Rows listed with a note one by one (by rowid) and still posted.
bool ListRows(DBBatch &batch, const ModuleDef &m, const ImportType &type, const std::map<qint64, QString> &rows) {
  for (const auto &[rowid, reason] : rows)
    batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 WHERE rowid = ?")
                  .arg(ErrorColumns(), ErrorValues(m), m.staging),
              QStringLiteral("Record Noted Row"), {T(type.listText), T(reason), rowid});
  return !batch.Failed();
}

// TINs whose rows are listed with a note but still posted: each row is
// listed once, its duplicate note giving way to this one.
// except: a condition on the rows that leaves some out (" AND ...").
bool ListKept(DBBatch &batch, const ModuleDef &m, const ImportType &type, PayerId companyId,
              const std::map<QString, QString> &noted, const QString &except) {
  for (const auto &[tin, reason] : noted) {
    batch.Run(QStringLiteral("DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ? AND SSN = ? AND NOTES = ?"),
              QStringLiteral("Update Notes"), {companyId, T(type.listText), T(tin), T(DuplicateNote(m))});
    batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 WHERE COMPFEDID = ? AND %4 = ?%5 "
                             "ORDER BY rowid")
                  .arg(ErrorColumns(), ErrorValues(m), m.staging, m.tin, except),
              QStringLiteral("Record Wrong TIN/Name"), {T(type.listText), T(reason), companyId, T(tin)});
  }
  return !batch.Failed();
}

// The note of a date in `column` that is no date of 2014 or earlier;
// empty when it is.
QString DateFault(const ModuleDef &m, const QString &column, const QString &text, bool required, int lastYear) {
  const QString where = QStringLiteral(" in ") + column;
  if (text.trimmed().isEmpty()) return required ? QStringLiteral("No Date") + where : QString();
  // A date is judged by its own year, whatever its spelling; a text that
  // is no date is listed as such, whatever it ends in.
  const QDate d = dates::Read(text);
  if (!d.isValid()) return QStringLiteral("No Date") + where;
  if (d.year() > lastYear || d.year() < dates::kFirstYear) return m.lateDate + where;
  return {};
}

// A date that fills a date box the save's judgement judges
// (formdata::SaveRefused) refuses its row by it, in the screen's words and
// naming the column, as the type's own rules do.
// A date column the save's judgement judges, and its box.
struct SavedDate {
  DateColumn date;
  const formtable::Box *box;
};

// The date columns the import judges by its own rule: those the save's
// judgement does not (`saved`: the save's; `reach`: those of them whose
// fault takes every row of the TIN where the module says so).
std::vector<DateColumn> OwnDateColumns(const ModuleDef &m, std::vector<SavedDate> *saved = nullptr,
                                       QStringList *reach = nullptr) {
  std::vector<DateColumn> dates = JudgedDates(m);
  if (!m.date.isEmpty()) dates.insert(dates.begin(), DateColumn{m.date, true, false});
  const std::vector<BoxOfColumn> boxes = BoxesOfColumns(m);
  std::erase_if(dates, [&](const DateColumn &d) {
    const formtable::Box *box = nullptr;
    for (const BoxOfColumn &b : boxes)
      if (!box && b.column.compare(d.column, Qt::CaseInsensitive) == 0 && formdata::IsRuledDate(*b.box)) box = b.box;
    if (!box) return false;
    if (saved) saved->push_back({d, box});
    if (reach && m.dateReach != DateReach::Row && !d.ownRow) *reach << d.column;
    return true;
  });
  return dates;
}

// The save's fault of a date of a row that is refused for other faults
// besides, which the save's judgement does not reach: its date rule's
// words, or for a needed date left empty its box's request for one.
QString SavedDateFault(const formtable::Entry &form, const SavedDate &d, const QString &text) {
  QString words;
  if (text.trimmed().isEmpty()) {
    if (!d.date.required) return {};
    words = QStringLiteral("Please enter a valid date in %1.").arg(formdata::BoxNamed(*d.box));
  } else if (const formdata::Refused refused = formdata::DateBoxRefused(form, *d.box, text.trimmed())) {
    words = ScreenNote(refused->text());
  } else {
    return {};
  }
  return QStringLiteral("%1 (column %2)").arg(words, d.date.column);
}

// The note of an amount the import refuses (`fault`, its own words): the
// words the amount box's rule refuses it in (formdata::ShapeRefused),
// naming the column, where that rule refuses it too (a dollar sign before
// it is the cell's, not the amount's); else the import's own.
QString AmountNote(const formtable::Entry *form, const formtable::Box *box, const QString &column, const QString &value,
                   const QString &fault) {
  if (!form || !box) return fault;
  QString text = value.trimmed();
  const bool negative = text.startsWith(u'-');
  if (QString rest = (negative ? text.mid(1) : text).trimmed(); rest.startsWith(u'$'))
    text = (negative ? QStringLiteral("-") : QString()) + rest.mid(1).trimmed();
  const formdata::Refused refused = formdata::ShapeRefused(*form, *box, text);
  if (!refused) return fault;
  // The box's rule measures a text by its length before it reads it: a
  // long text that is no number at all is no amount, whatever its length.
  QString words = refused->text();
  if ((words == formdata::kMaxAmountW2Msg || words == formdata::kMaxAmount1099Msg) &&
      !fault.startsWith(QLatin1String("Amount too large")))
    words = formdata::kNotAnAmountMsg;
  return QStringLiteral("%1 (column %2)").arg(ScreenNote(words), column);
}

// The note of a year in the module's year column after 2014; empty for
// any other text.
QString YearFault(const ModuleDef &m, const QString &text) {
  bool number = false;
  const int year = text.trimmed().toInt(&number);
  return number && year > 2014 ? QStringLiteral("Wrong Year in ") + m.yearColumn : QString();
}

// Told of each staged row a rule finds wrong, with the rule's note.
using Found = std::function<void(qint64 rowid, const QString &fault)>;

// Which staged rows a walk passes over: those whose fault would be
// dropped (null: none).
using PassOver = std::function<bool(qint64 rowid)>;

// Rows found by rules of the table: each rule judges only the rows its
// condition picks, and tells of every row it finds wrong; a row `over`
// passes over is not judged. The rules are judged in one walk of the rows
// (each row's by the rules in their order, as a walk a rule would tell
// them), apart from a rule the copy judged, which parts the walks.
bool FindByRules(DBBatch &batch, const ModuleDef &m, PayerId companyId, const StagedColumns *seen,
                 const RowRules &rules, const Found &found, const PassOver &over = nullptr) {
  std::vector<QString> row(m.columns.size());
  std::vector<std::pair<std::size_t, const RowRule *>> walked;  // the rules of one walk, by their place
  const auto walk = [&]() {
    if (walked.empty()) return !batch.Failed();
    // The columns the rules read, each once, and where each is selected.
    std::vector<int> read;
    std::vector<int> selected(m.columns.size(), -1);
    QStringList columns, conditions;
    for (const auto &[place, rule] : walked) {
      for (const int at : rule->at)
        if (selected[std::size_t(at)] < 0) {
          selected[std::size_t(at)] = int(read.size());
          read.push_back(at);
          columns << m.columns[std::size_t(at)].name;
        }
      // Each rule's test under a name of its own: two rules may test by
      // one name in two ways.
      QString condition = rule->suspects;
      if (!rule->function.isEmpty()) {
        const QString own = QStringLiteral("%1_%2").arg(rule->function).arg(place);
        if (!DefineTest(batch, own, rule->test)) return false;
        condition.replace(rule->function + u'(', own + u'(');
      }
      conditions << u'(' + condition + u')';
    }
    const QString sql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ? AND (%3)")
                            .arg((conditions + columns).join(u','), m.staging, conditions.join(QStringLiteral(" OR ")));
    const int first = 1 + int(walked.size());  // the place of the first column read
    try {
      sql::Statement rows(db().Connection(), sql);
      rows.bind(0, qint64(companyId));
      while (!batch.Failed() && rows.next()) {
        const qint64 rowid = rows.int64(0);
        if (over && over(rowid)) continue;
        for (std::size_t i = 0; i < read.size(); ++i)
          row[std::size_t(read[i])] = QString::fromUtf8(rows.bytes(first + int(i)));
        for (std::size_t k = 0; k < walked.size(); ++k)
          if (rows.int64(1 + int(k)) != 0)
            if (const QString fault = walked[k].second->fault(row); !fault.isEmpty()) found(rowid, fault);
      }
    } catch (const sql::Error &) {
      batch.Fail();
      return false;
    }
    walked.clear();
    return !batch.Failed();
  };
  for (std::size_t place = 0; place < rules.rules.size(); ++place) {
    const RowRule &rule = rules.rules[place];
    if (seen && rule.nothingToFind && rule.nothingToFind(*seen)) continue;
    // Judged on every row as it was staged: a row gone since is refused no
    // further.
    if (seen && rule.judgedByCopy && seen->AmountsJudged()) {
      if (!walk()) return false;
      for (const auto &[rowid, fault] : seen->AmountFaults()) found(rowid, fault);
      continue;
    }
    walked.emplace_back(place, &rule);
  }
  return walk();
}

// The codes of one of the program's lists (its states, its countries).
bool ReadCodes(DBBatch &batch, const QString &sql, QSet<QByteArray> &codes) {
  return Each(batch, sql, {}, [&](const sql::ForwardCursor &row) { codes.insert(row.value(0).toString().toUtf8()); });
}

// The lists the module's rules compare with.
bool ReadLists(DBBatch &batch, const ModuleDef &m, QSet<QByteArray> &states, QSet<QByteArray> &countries) {
  return (!RulesNeedStates(m) || ReadCodes(batch, QStringLiteral("SELECT State FROM States"), states)) &&
         (CountryColumn(m).isEmpty() ||
          ReadCodes(batch, QStringLiteral("SELECT CountryCode FROM SSA_Country WHERE TRIM(CountryCode) <> ''"), countries));
}

// Rows refused as they were typed, by the table's rules of them.
bool RefuseByRowRules(DBBatch &batch, const ModuleDef &m, PayerId companyId, const StagedColumns *seen,
                      RefusedFaults &refused) {
  QSet<QByteArray> states, countries;
  if (!ReadLists(batch, m, states, countries)) return false;
  return FindByRules(batch, m, companyId, seen, RulesOf(m, states, countries),
                     [&](qint64 rowid, const QString &fault) { refused.Early(rowid, fault); });
}

// Defines import_plainly_stored(a1, a2, ...): 1 when every amount given is
// empty or plainly in its stored form (digits, a point and two cents, at
// most `longest` characters, no leading zero but in "0.nn"), judged by its
// bytes, as most amounts staged from a workbook are.
bool DefinePlainlyStored(DBBatch &batch, qsizetype longest) {
  return DefineTest(batch, QStringLiteral("import_plainly_stored"),
                    [longest](int, QByteArrayView v) { return PlainlyStoredAmount(v, longest); });
}

// Rewrites the payer's staged rows by the clean-up rules of one pass: each
// row a rule's condition picks is read once, the rules rewrite it in their
// order, and a row they change is written back. Each row is updated by its
// rowid, and the walk is a scan in rowid order (the one index is the TIN's,
// which no condition chooses by), so the rows are stepped rather than read
// at once.
bool CleanByRules(DBBatch &batch, const ModuleDef &m, PayerId companyId, const CleanRules &rules, CleanPass pass,
                  const QString &label) {
  if (!rules.complete) {
    batch.Fail();
    return false;
  }
  std::vector<const CleanRule *> these;
  std::vector<int> reads, writes;
  QStringList suspects;
  bool everyRow = false;
  const auto add = [](std::vector<int> &to, int at) {
    if (std::find(to.begin(), to.end(), at) == to.end()) to.push_back(at);
  };
  for (const CleanRule &r : rules.rules) {
    if (r.pass != pass) continue;
    these.push_back(&r);
    for (const int at : r.reads) add(reads, at);
    for (const int at : r.writes) add(writes, at);
    if (r.suspects.isEmpty()) everyRow = true;
    else suspects << u'(' + r.suspects + u')';
  }
  if (these.empty()) return !batch.Failed();
  const auto names = [&](const std::vector<int> &at, const QString &after) {
    QStringList out;
    for (const int i : at) out << m.columns[std::size_t(i)].name + after;
    return out;
  };
  std::unique_ptr<sql::ForwardCursor> cursor;
  if (!Step(batch, cursor,
            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ?%3")
                .arg(names(reads, {}).join(u','), m.staging,
                     everyRow ? QString() : QStringLiteral(" AND (%1)").arg(suspects.join(QStringLiteral(" OR ")))),
            {companyId}))
    return false;
  const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                             .arg(m.staging, names(writes, QStringLiteral(" = ?")).join(QStringLiteral(", ")));
  std::vector<QString> row(m.columns.size()), before(writes.size());
  for (; !cursor->eof() && !batch.Failed(); cursor->moveNext()) {
    for (std::size_t i = 0; i < reads.size(); ++i) row[std::size_t(reads[i])] = cursor->value(int(i) + 1).toString();
    for (std::size_t i = 0; i < writes.size(); ++i) before[i] = row[std::size_t(writes[i])];
    for (const CleanRule *r : these) r->clean(row);
    bool changed = false;
    sql::Params p;
    for (std::size_t i = 0; i < writes.size(); ++i) {
      const QString &v = row[std::size_t(writes[i])];
      changed = changed || v != before[i];
      p << T(v);
    }
    if (!changed) continue;
    p << cursor->value(0);
    batch.Run(update, label, p);
  }
  cursor.reset();
  return !batch.Failed();
}

// No NULL in any staged column, and the rules of the copy's pass, by their
// SQL, in one UPDATE of the rows one of them changes (a slice of rowids at
// a time): each column's value is its expression under every rule that
// writes it, in their order.
bool SetNoNullAndCopyForms(DBBatch &batch, const ModuleDef &m, const CleanRules &rules, const QString &label) {
  if (!rules.complete) {
    batch.Fail();
    return false;
  }
  std::vector<QString> value;
  QStringList whens;
  for (const StageColumn &c : m.columns) {
    value.push_back(QStringLiteral("IFNULL(%1, '')").arg(c.name));
    whens << QStringLiteral("%1 IS NULL").arg(c.name);
  }
  for (const CleanRule &r : rules.rules) {
    if (r.pass != CleanPass::Copy) continue;
    if (r.set.isEmpty()) {  // every rule of the pass has its SQL
      batch.Fail();
      return false;
    }
    for (const int at : r.writes) value[std::size_t(at)] = r.set.arg(value[std::size_t(at)]);
    whens << u'(' + r.suspects + u')';
  }
  QStringList sets;
  for (std::size_t i = 0; i < m.columns.size(); ++i) sets << m.columns[i].name + QStringLiteral(" = ") + value[i];
  return UpdateBySlices(batch, m.staging,
                        QStringLiteral("UPDATE %1 SET %2 WHERE (%3) AND rowid BETWEEN ? AND ?")
                            .arg(m.staging, sets.join(u','), whens.join(QStringLiteral(" OR "))),
                        label);
}

}  // namespace

bool CleanStaging(DBBatch &batch, const ModuleDef &m, const ImportType &type, PayerId companyId, Counts &counts,
                  const Progress &progress, bool allSsn, bool append, bool stagedClean, const StagedColumns *seen,
                  const std::map<qint64, QString> *refusedByReader) {
  const auto say = [&](const QString &text) {
    if (progress) progress(text);
  };
  const QString label = QStringLiteral("Update ") + m.staging;
  const sql::Params payer = {companyId};
  say(QStringLiteral("Clean up %1 tax...").arg(type.listText));
  const QStringList amounts = m.AmountColumns(), signedAmounts = m.SignedAmountColumns();
  const CleanRules cleanRules = CleanRulesOf(m, allSsn);
  // No NULL, and the forms the copy of a sheet's rows gives, in one pass
  // over the rows each.
  if (!stagedClean && !SetNoNullAndCopyForms(batch, m, cleanRules, label)) return false;
  // Rows with nothing in any cell of the sheet go; a row with text but no
  // TIN is refused below with its reason.
  // A row with cells the reader refused is none, whatever the copy left of it.
  QStringList blank;
  for (const StageColumn &c : m.columns)
    if (c.sheet > 0) blank << QStringLiteral("TRIM(%1) = ''").arg(c.name);
  QStringList refusedCells;
  if (seen)
    for (const auto &[rowid, refusal] : seen->RefusedRows()) refusedCells << QString::number(rowid);
  if (refusedByReader)
    for (const auto &[rowid, note] : *refusedByReader) refusedCells << QString::number(rowid);
  if (!refusedCells.isEmpty()) blank << QStringLiteral("rowid NOT IN (%1)").arg(refusedCells.join(u','));
  batch.Run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m.staging, blank.join(QStringLiteral(" AND "))),
            QStringLiteral("Delete Blank row in ") + m.staging);

  // A row without a TIN, with a text that is no amount, or with a value too
  // long for its column is refused below with its reasons, as typed, and
  // with those the checks of its TIN, dates and amounts find in it too.
  RefusedFaults refusedRows(batch);
  if (batch.Failed()) return false;
  // What the copy saw of a column (nullptr: not known), for the walks below
  // that it shows would find nothing.
  const auto saw = [seen](const QString &column) { return seen ? seen->Of(column) : nullptr; };
  if (!RefuseByRowRules(batch, m, companyId, seen, refusedRows)) return false;
  // A row with cells the reader refused names them first; an amount among
  // them is no "No Amount".
  // (The columns of those cells are the copy's: no date check restates them.)
  if (seen)
    for (const auto &[rowid, refusal] : seen->RefusedRows()) {
      refusedRows.EarlyFirst(rowid, refusal.note);
      if (refusal.amount) refusedRows.MarkAmounts(rowid);
    }
  if (refusedByReader)
    for (const auto &[rowid, note] : *refusedByReader) refusedRows.EarlyFirst(rowid, note);
  const auto refusedCell = [seen](qint64 rowid, const QString &column) {
    if (!seen) return false;
    const auto it = seen->RefusedRows().find(rowid);
    return it != seen->RefusedRows().end() && it->second.columns.contains(column);
  };
  // Marks, dates and amounts in their stored form.
  say(QStringLiteral("Format %1 tax...").arg(type.listText));
  if (!CleanByRules(batch, m, companyId, cleanRules, CleanPass::Format, label)) return false;
  // Where the copy staged every amount plainly in its stored form, there is
  // nothing for the walk below to change or refuse.
  bool plain = seen != nullptr;
  for (const QString &a : amounts) {
    const StagedColumn *v = saw(a);
    plain = plain && v && v->plainAmounts;
  }
  if (!amounts.isEmpty() && !plain) {
    // A row whose amounts are all empty or plainly in their stored form
    // (digits, a point and two cents, within the limit, no leading zero; no
    // NUL hides a rest) needs nothing and is not read; any other row is
    // judged below.
    if (!DefinePlainlyStored(batch, richconst::MostDollarDigits(m.amountLimit) + 3)) return false;
    // Each row is updated by its rowid in columns the walk does not
    // choose by, so the rows are stepped rather than read at once; each
    // amount is read where the engine holds it, and made a text only where
    // it is not plainly stored already.
    std::optional<sql::Statement> rows;
    try {
      rows.emplace(db().Connection(),
                   QStringLiteral("SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ? AND NOT import_plainly_stored(%1)")
                       .arg(amounts.join(u','), m.staging));
      rows->bind(0, qint64(companyId));
    } catch (const sql::Error &e) {
      batch.Fail(e.number(), QString(), label);
      return false;
    }
    const qsizetype longest = richconst::MostDollarDigits(m.amountLimit) + 3;
    QStringList sets;
    for (const QString &a : amounts) sets << a + QStringLiteral(" = ?");
    const QString update =
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(m.staging, sets.join(QStringLiteral(", ")));
    // The box each amount fills, whose rule words a refusal.
    const formtable::Entry *amountForm = formtable::Find(m.code);
    std::vector<const formtable::Box *> amountBoxes(std::size_t(amounts.size()), nullptr);
    for (const BoxOfColumn &b : BoxesOfColumns(m))
      if (const qsizetype at = amounts.indexOf(b.column); at >= 0 && !amountBoxes[std::size_t(at)])
        amountBoxes[std::size_t(at)] = b.box;
    std::vector<bool> minus(std::size_t(amounts.size()));
    for (int i = 0; i < amounts.size(); ++i) minus[std::size_t(i)] = signedAmounts.contains(amounts[i]);
    // What a column's text that is not stored as it stands comes to: its
    // note where it is refused, else its stored form. A text is judged
    // once a column however many rows hold it (a sheet's wrong amounts
    // are mostly the same few texts), up to a bound on the texts kept.
    struct Judged {
      QString note, stored;
    };
    std::vector<QHash<QString, Judged>> judged(std::size_t(amounts.size()));
    constexpr qsizetype kJudgedKept = 4096;
    // A row's amounts as they are to be written, where not as staged.
    std::vector<QString> written(std::size_t(amounts.size()));
    std::vector<char> asStaged(std::size_t(amounts.size()));
    const auto next = [&] {
      try {
        return !batch.Failed() && rows->next();
      } catch (const sql::Error &e) {
        batch.Fail(e.number(), QString(), label);
        return false;
      }
    };
    while (next()) {
      bool changed = false;
      QString fault;
      for (int i = 0; i < amounts.size(); ++i) {
        // An empty cell is no fault and stays empty, as does one plainly
        // stored; most others are stored amounts already, from a workbook.
        const QByteArrayView bytes = rows->bytes(i + 1);
        asStaged[std::size_t(i)] = PlainlyStoredAmount(bytes, longest);
        if (asStaged[std::size_t(i)]) continue;
        QString &v = written[std::size_t(i)] = QString::fromUtf8(bytes);
        if (richconst::IsStoredAmount(v, m.amountLimit, minus[std::size_t(i)])) continue;
        QHash<QString, Judged> &seen = judged[std::size_t(i)];
        auto it = seen.constFind(v);
        if (it == seen.constEnd()) {
          Judged j;
          QString stored;
          j.note = richconst::AmountFault(v, m.amountLimit, amounts[i], minus[std::size_t(i)], &stored);
          if (j.note.isEmpty()) j.stored = stored;
          else j.note = AmountNote(amountForm, amountBoxes[std::size_t(i)], amounts[i], v, j.note);
          if (seen.size() >= kJudgedKept) seen.clear();
          it = seen.insert(v, std::move(j));
        }
        if (!it->note.isEmpty()) {
          fault += (fault.isEmpty() ? QString() : kFaultSeparator) + it->note;
        } else {
          if (it->stored != v) {
            changed = true;
            written[std::size_t(i)] = it->stored;
          }
        }
      }
      if (!fault.isEmpty()) {
        const qint64 rowid = rows->int64(0);
        refusedRows.Early(rowid, fault);
        refusedRows.MarkAmounts(rowid);
        continue;
      }
      if (!changed) continue;
      sql::Params p;
      for (int i = 0; i < amounts.size(); ++i)
        p << T(asStaged[std::size_t(i)] ? QString::fromUtf8(rows->bytes(i + 1)) : written[std::size_t(i)]);
      p << rows->int64(0);
      batch.Run(update, label, p);
    }
    rows.reset();
  }
  const auto original = Number(batch, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = ?").arg(m.staging), payer);
  if (!original) return false;
  counts.original = *original;

  // Phones and TINs in their form.
  say(QStringLiteral("Check SSN format . . ."));
  if (!CleanByRules(batch, m, companyId, cleanRules, CleanPass::Tin, label)) return false;

  // The payer's earlier errors of the type leave the list first.
  say(QStringLiteral("Check duplicate . . ."));
  batch.Run(QStringLiteral("DELETE FROM PayeeCntErr"), QStringLiteral("Reset PayeeCntErr table"));
  batch.Run(QStringLiteral("DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"),
            QStringLiteral("Reset TempPayeeErr table"), {companyId, T(type.listText)});

  // The TINs that already have a return of the payer, where a recipient
  // takes one return only.
  QSet<QString> withReturn;
  if (append && m.oneReturnPerRecipient) {
    if (!Each(batch, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE COMPFEDID = ?").arg(ReturnTinColumn(m), Quoted(m.code)),
              payer, [&](const sql::ForwardCursor &row) { withReturn.insert(row.value(0).toString()); }))
      return false;
  }

  // TIN rules, then names and dates.
  std::map<QString, QString> rejected, noted;
  QStringList reachingDates;  // the dates the save judges whose fault takes the TIN's rows
  bool tinRepeated = false;            // some TIN may be staged more than once
  {
    std::unique_ptr<sql::ForwardCursor> rows;
    const QString first = m.first.isEmpty() ? QStringLiteral("''") : m.first;
    const QString last = m.last.isEmpty() ? QStringLiteral("''") : m.last;
    std::vector<SavedDate> savedDates;
    const std::vector<DateColumn> dateColumns = OwnDateColumns(m, &savedDates, &reachingDates);
    QStringList dateCols;
    for (const DateColumn &d : dateColumns) dateCols << d.column;
    if (!m.yearColumn.isEmpty()) dateCols << m.yearColumn;
    if (m.afterClean) dateCols << m.afterClean->column;
    const bool name2Checked = m.secondNameConflict && !m.name2.isEmpty();
    const int name2At = 4 + int(dateCols.size());
    if (name2Checked) dateCols << m.name2;
    const int savedAt = 4 + int(dateCols.size());
    for (const SavedDate &d : savedDates) dateCols << d.date.column;
    // A post that files a TIN's rows under its held recipient finds him by
    // his names too: a row of another recipient's TIN is refused, naming him.
    // His recipients are read a block of rows at a time, by a walk of the
    // same rows' TINs in the same order a block ahead of the rows', so only
    // one block's of them is held at once.
    HeldNames heldNames(m, companyId);
    if (!heldNames.Open(batch) || !heldNames.Read(batch, {})) return false;
    std::unique_ptr<sql::ForwardCursor> ahead;
    qint64 heldRead = 0, walked = 0;  // the rows whose TINs' held recipients were read; the rows walked
    const QString order = QStringLiteral(" FROM %1 WHERE COMPFEDID = ? ORDER BY %2, rowid").arg(m.staging, m.tin);
    if (heldNames.Any() && !Step(batch, ahead, QStringLiteral("SELECT ") + m.tin + order, payer)) return false;
    const auto readAhead = [&] {
      constexpr std::size_t kBlock = 4096;
      std::vector<QString> tins;
      tins.reserve(kBlock);
      for (; !ahead->eof(); ahead->moveNext(), ++heldRead) {
        QString tin = ahead->value(0).toString();
        if (!tins.empty() && tins.back() == tin) continue;
        if (tins.size() == kBlock) break;
        tins.push_back(std::move(tin));
      }
      return heldNames.Read(batch, tins);
    };
    const int heldName2At = 4 + int(dateCols.size());
    if (heldNames.Any() && !m.name2.isEmpty()) dateCols << m.name2;
    const formtable::Entry *form = formtable::Find(m.code);
    const QString dateList = dateCols.isEmpty() ? QString() : u',' + dateCols.join(u',');
    if (!Step(batch, rows, QStringLiteral("SELECT rowid, %1, %2, %3%4").arg(m.tin, first, last, dateList) + order,
              payer))
      return false;
    say(QStringLiteral("Check %1 errors...").arg(m.noun));
    QString refTin, refName, refName2;
    qint64 runLength = 0;
    bool haveRef = false;  // a row posted so far gave the TIN and names of the run
    for (; !rows->eof(); rows->moveNext(), ++walked) {
      if (ahead && walked == heldRead && !readAhead()) return false;
      const qint64 rowid = rows->value(0).toLongLong();
      const QString tin = rows->value(1).toString();
      // A row refused already for what it holds is judged by its own
      // checks alone: it is never posted, so it is no duplicate and names
      // no one another row conflicts with.
      const bool refusedEarly = refusedRows.Refused(rowid);
      // A row staged without a TIN is refused for that already.
      const bool skipRules = (m.appliedFor && tin == kAppliedFor) || (refusedEarly && tin.trimmed().isEmpty());
      const QString tinFault = skipRules ? QString() : TinError(m, tin);
      QString reason;  // the TIN's, which takes every row of it
      QString heldFault;  // the row's own: another recipient holds its TIN
      if (refusedEarly) {
        refusedRows.Tin(rowid, tinFault);
      } else {
        // Names are the same as a held recipient's are found again: letter
        // case aside in any alphabet, accents composed.
        const QString name = richconst::NameKey(rows->value(2).toString()) + u'\x1f' +
                             richconst::NameKey(rows->value(3).toString());
        const QString name2 = name2Checked ? richconst::NameKey(rows->value(name2At).toString()) : QString();
        const bool newTin = !haveRef || tin != refTin;
        runLength = newTin ? 1 : runLength + 1;
        // The rows come in the TIN column's own order, so two rows whose TINs
        // the duplicates' grouping takes as one lie side by side: a row equal
        // to the one before it without regard to case (a looser test than the
        // column's) may be one.
        if (haveRef && (!newTin || tin.compare(refTin, Qt::CaseInsensitive) == 0)) tinRepeated = true;
        reason = tinFault;
        if (reason.isEmpty() && m.duplicateTin == DuplicateTin::ListAndRemove && runLength == 2)
          reason = DuplicateNote(m);
        if (reason.isEmpty() && withReturn.contains(tin)) reason = DuplicateNote(m);
        if (reason.isEmpty() && heldNames.Any())
          heldFault = heldNames.Refusal(
              tin, heldNames.RowKey(rows->value(2).toString(), rows->value(3).toString(),
                                    m.name2.isEmpty() ? QString() : rows->value(heldName2At).toString()));
        if (newTin) {
          refTin = tin;
          refName = name;
          refName2 = name2;
          haveRef = true;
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
      }
      // The row's own checks after the TIN's: each fault it finds is the
      // row's, whatever else refuses it.
      QStringList late;
      if (!heldFault.isEmpty()) late << heldFault;
      const int checked = 4 + int(dateColumns.size()) + (m.yearColumn.isEmpty() ? 0 : 1);
      if (m.afterClean)
        if (const QString fault = m.afterClean->fault(rows->value(checked).toString()); !fault.isEmpty()) late << fault;
      for (int i = 0; i < int(dateColumns.size()); ++i) {
        if (refusedEarly && refusedCell(rowid, dateColumns[i].column)) continue;
        const QString fault = DateFault(m, dateColumns[i].column, rows->value(4 + i).toString(),
                                        dateColumns[i].required, dateColumns[i].lastYear);
        if (fault.isEmpty()) continue;
        late << fault;
        // A date that takes its TIN's rows with it.
        if (!refusedEarly && m.dateReach != DateReach::Row && !dateColumns[i].ownRow && reason.isEmpty())
          reason = fault;
      }
      if (!m.yearColumn.isEmpty())
        if (const QString fault = YearFault(m, rows->value(4 + int(dateColumns.size())).toString()); !fault.isEmpty())
          late << fault;
      // A row refused besides (for its own faults or its TIN's) is listed
      // with every fault: the save's judgement, which judges the other
      // rows' dates, does not reach it.
      if ((refusedEarly || !reason.isEmpty()) && form)
        for (std::size_t i = 0; i < savedDates.size(); ++i) {
          if (refusedEarly && refusedCell(rowid, savedDates[i].date.column)) continue;
          if (const QString fault = SavedDateFault(*form, savedDates[i], rows->value(savedAt + int(i)).toString());
              !fault.isEmpty())
            late << fault;
        }
      for (const QString &fault : late) refusedRows.Late(rowid, fault);
      if (!reason.isEmpty() && !rejected.count(tin)) rejected[tin] = reason;
    }
    rows.reset();
    ahead.reset();
  }
  // A row holding no amount, or failing the rule across its amounts (a
  // row with a text that is no amount is refused for that).
  // Where every row is refused for an amount already, there is none to read.
  if (refusedRows.WithAmounts() < counts.original &&
      !FindByRules(
          batch, m, companyId, seen, AmountRulesOf(m),
          [&](qint64 rowid, const QString &fault) { refusedRows.Late(rowid, fault); },
          [&](qint64 rowid) { return refusedRows.Amounts(rowid); }))
    return false;
  // The type's own save rules, on the rows nothing else refused (neither
  // the row's own faults nor its TIN's).
  {
    FirstFaults own;
    if (refusedRows.Count() < counts.original &&
        !FindByRules(
            batch, m, companyId, seen, OwnRulesOf(m, companyId),
            [&](qint64 rowid, const QString &fault) { own.Add(rowid, fault); },
            [&](qint64 rowid) { return refusedRows.Refused(rowid); }))
      return false;
    own.Settle();
    if (!own.Empty() && !rejected.empty()) {
      std::unique_ptr<sql::ForwardCursor> rows;
      if (!StepTins(batch, rows, m, payer)) return false;
      for (; !rows->eof(); rows->moveNext())
        if (rejected.count(rows->value(1).toString())) own.Drop(rows->value(0).toLongLong());
    }
    // A date whose fault takes its TIN's rows with it: the fault the save
    // names at its column rejects the TIN.
    const auto reaching = [&](const QString &fault) {
      for (const QString &c : reachingDates)
        if (fault.endsWith(QStringLiteral(" (column %1)").arg(c))) return true;
      return false;
    };
    if (own.Any(reaching)) {
      std::unique_ptr<sql::ForwardCursor> rows;
      if (!StepTins(batch, rows, m, payer)) return false;
      for (; !rows->eof(); rows->moveNext())
        if (const QString *fault = own.Of(rows->value(0).toLongLong()); fault && reaching(*fault))
          rejected.emplace(rows->value(1).toString(), *fault);
    }
    own.Each([&](qint64 rowid, const QString &fault) { refusedRows.Late(rowid, fault); });
  }
  // Each row refused for its own faults is listed once with all of them
  // and its TIN's reason; then a TIN refused whole takes its other rows.
  {
    if (!refusedRows.Empty() && !rejected.empty()) {
      // The TIN of each row with faults of its own, for its TIN's reason.
      std::unique_ptr<sql::ForwardCursor> rows;
      if (!StepTins(batch, rows, m, payer)) return false;
      for (; !rows->eof(); rows->moveNext()) {
        const qint64 rowid = rows->value(0).toLongLong();
        if (!refusedRows.Refused(rowid) || refusedRows.HasTin(rowid)) continue;
        const QString tin = rows->value(1).toString();
        // A row staged without a TIN shares none with another.
        if (tin.trimmed().isEmpty()) continue;
        if (const auto r = rejected.find(tin); r != rejected.end()) refusedRows.Tin(rowid, r->second);
      }
    }
    // A refused row that the e-file record could not carry either is
    // listed with that notice after its faults, unless a fault names its
    // column already (a control character is refused, and not noticed too).
    if (!refusedRows.Empty() &&
        !FindByRules(batch, m, companyId, seen, EfileNotesOf(m, false, companyId),
                     [&](qint64 rowid, const QString &note) { refusedRows.Notice(rowid, note); }))
      return false;
    RowRefuser refuser(batch, m, type);
    if (!refusedRows.Empty() &&
        !refusedRows.Each([&](qint64 rowid, const QString &faults, const QStringList &notices) {
          QString note = faults;
          for (const QString &notice : notices) {
            const QString column = notice.section(u' ', 0, 0).remove(u',');
            if (!note.contains(QStringLiteral(" in ") + column) &&
                !note.contains(QStringLiteral("(column %1)").arg(column)))
              note += kFaultSeparator + RefusedRowNotice(notice);
          }
          refuser.Refuse(rowid, note);
        }))
      return false;
    if (!refuser.Finish()) return false;
    if (batch.Failed()) return false;
  }
  if (!Reject(batch, m, type, companyId, rejected)) return false;
  // Duplicates listed and posted, once the refused rows are gone (a row
  // listed for its own fault is no duplicate of the row it leaves); those
  // not posted were refused above.
  // Refusals only take rows away, so a TIN the walk saw once is no duplicate.
  const bool listDupes = m.duplicateTin == DuplicateTin::ListAndKeep && tinRepeated;
  const QString dupeTins =
      QStringLiteral("%1 IN (SELECT %1 FROM %2 WHERE COMPFEDID = ? GROUP BY %1 HAVING COUNT(*) > 1)").arg(m.tin, m.staging);
  for (const auto &[tin, reason] : rejected) noted.erase(tin);
  // The rows of one recipient bring its first row's values; those that
  // gave others are listed.
  std::map<qint64, QString> recipientNoted;
  if (tinRepeated && !OneRecipientOneAddress(batch, m, companyId, stagedClean, recipientNoted)) return false;
  // Rows posted that the e-file record has no room for.
  std::map<qint64, QString> efileNoted;
  if (!FindByRules(batch, m, companyId, seen, EfileNotesOf(m, true, companyId),
                   [&](qint64 rowid, const QString &note) { efileNoted.emplace(rowid, note); }))
    return false;
  for (const auto &[rowid, note] : recipientNoted) {
    QString &both = efileNoted[rowid];
    both = both.isEmpty() ? note : note + QStringLiteral("; ") + both;
  }
  // A row listed for its TIN that has an e-file note too is listed once,
  // with its TIN's reason first: it leaves the TIN lists below.
  QString alsoNoted;
  if (!efileNoted.empty() && (listDupes || !noted.empty())) {
    std::map<qint64, QString> tinNote;
    const auto take = [&](const QString &where, const sql::Params &params, const QString &note) {
      std::unique_ptr<sql::ForwardCursor> rows;
      if (!Step(batch, rows, QStringLiteral("SELECT rowid FROM %1 WHERE COMPFEDID = ? AND %2").arg(m.staging, where),
                params))
        return false;
      for (; !rows->eof(); rows->moveNext())
        if (const qint64 rowid = rows->value(0).toLongLong(); efileNoted.count(rowid)) tinNote[rowid] = note;
      return true;
    };
    if (listDupes && !take(dupeTins, {companyId, companyId}, DuplicateNote(m))) return false;
    for (const auto &[tin, reason] : noted)
      if (!take(m.tin + QStringLiteral(" = ?"), {companyId, T(tin)}, reason)) return false;
    QStringList rowids;
    for (const auto &[rowid, note] : tinNote) {
      QString &both = efileNoted[rowid];
      both = note + QStringLiteral("; ") + both;
      rowids << QString::number(rowid);
    }
    if (!rowids.isEmpty()) alsoNoted = QStringLiteral(" AND rowid NOT IN (%1)").arg(rowids.join(u','));
  }
  if (listDupes)
    batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 WHERE COMPFEDID = ? AND %4%5")
                  .arg(ErrorColumns(), ErrorValues(m), m.staging, dupeTins, alsoNoted),
              QStringLiteral("Record Dupes TempPayeeErr table"),
              {T(type.listText), T(DuplicateNote(m)), companyId, companyId});
  if (!ListKept(batch, m, type, companyId, noted, alsoNoted)) return false;
  if (!ListRows(batch, m, type, efileNoted)) return false;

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
  std::vector<int> sheet;  // columns read from the sheet
  RowRules rules;          // the rules of the rows as typed, the clean step's own
  int tin = -1, year = -1, afterClean = -1;
  std::vector<int> amounts;
  CleanRules clean;  // the clean-up rules, the clean step's own
  std::vector<int> rewritten;  // the columns the rules Clean runs may rewrite
  std::vector<std::pair<int, DateColumn>> dates;
  std::vector<std::pair<int, formtable::Kind>> held;  // the boxes that give the return an amount
  std::vector<int> ruledAmounts;
  RowRules amountRules;  // the rules of the amounts, the clean step's own
  RowRules ownRules;     // the type's own save rules
  RowRules efileNotes;   // the notes of rows posted that the e-file record has no room for
  std::vector<std::pair<int, int>> normalised;  // (column, 2 for the state, 1 for a name or address line)
  qsizetype longestAmount = 0;
  bool judged = true;  // every column a check names is staged
  // The columns the form's completeness reads, each with the staged place
  // the post writes it from and how: as staged, or trimmed of spaces and
  // (capitals) in ASCII capitals, as the engine's TRIM and UPPER leave it.
  struct Written {
    QString column;
    int at;  // -1: `fixed`, every return's
    bool trim, capitals;
    QString fixed;
  };
  const formtable::Entry *form = nullptr;  // null: the post tests the stored returns itself
  std::vector<Written> complete;
  std::vector<int> completeOf;  // per box of the form: its column's place in `complete` (-1: none)
};

namespace {

// The value the post writes of a staged text (Written above).
QString AsWritten(const QString &staged, bool trim, bool capitals) {
  QStringView v(staged);
  if (trim) {
    while (!v.isEmpty() && v.front() == u' ') v = v.sliced(1);
    while (!v.isEmpty() && v.back() == u' ') v.chop(1);
  }
  if (!capitals) return v.size() == staged.size() ? staged : v.toString();
  QString out = v.toString();
  for (QChar &ch : out)
    if (ch >= u'a' && ch <= u'z') ch = QChar(ch.unicode() - (u'a' - u'A'));
  return out;
}

}  // namespace

int RowJudge::At(const QString &column) const {
  for (std::size_t i = 0; i < m_.columns.size(); ++i)
    if (m_.columns[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

RowJudge::RowJudge(DBBatch &batch, const ModuleDef &m, PayerId payer, bool allSsn, bool append) : m_(m) {
  auto c = std::make_shared<Columns>();
  const auto place = [&](const QString &column) {
    const int at = column.isEmpty() ? -1 : At(column);
    if (!column.isEmpty() && at < 0) c->judged = false;
    return at;
  };
  const QStringList amounts = m.AmountColumns();
  for (std::size_t i = 0; i < m.columns.size(); ++i)
    if (m.columns[i].sheet > 0) c->sheet.push_back(int(i));
  c->tin = place(m.tin);
  c->year = place(m.yearColumn);
  if (m.afterClean) c->afterClean = place(m.afterClean->column);
  for (const QString &a : amounts) c->amounts.push_back(place(a));
  c->clean = CleanRulesOf(m, allSsn);
  if (!c->clean.complete) c->judged = false;
  for (const CleanRule &r : c->clean.rules)
    if (r.pass != CleanPass::Copy)
      for (const int at : r.writes)
        if (at >= 0 && std::find(c->rewritten.begin(), c->rewritten.end(), at) == c->rewritten.end())
          c->rewritten.push_back(at);
  for (const DateColumn &d : OwnDateColumns(m)) c->dates.emplace_back(place(d.column), d);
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
  open_ = c->judged;
  QSet<QByteArray> states, countries;
  if (open_ && !ReadLists(batch, m, states, countries)) open_ = false;
  c->rules = RulesOf(m, states, countries);
  c->amountRules = AmountRulesOf(m);
  c->ownRules = OwnRulesOf(m, payer);
  c->efileNotes = EfileNotesOf(m, true, payer);
  if (!c->rules.complete || !c->amountRules.complete || !c->efileNotes.complete) open_ = false;
  // Each row's completeness is judged here only where every column it
  // reads is written by the post from a staged column, so the stored value
  // is the cleaned row's; a column the payer or a fixed value fills, or an
  // expression, leaves the test to the post over the stored returns.
  if (const formtable::Entry *form = formtable::Find(m.code);
      form && std::any_of(form->boxes.begin(), form->boxes.end(), [](const formtable::Box &b) { return b.data; })) {
    // A fixed value is a quoted text or a whole number, written the same
    // on every return; any other leaves the test to the post.
    std::map<QString, std::optional<QString>> fixed;
    for (const auto &[column, literal] : m.fixed) {
      std::optional<QString> value;
      if (literal.size() >= 2 && literal.front() == u'\'' && literal.back() == u'\'' &&
          !literal.sliced(1, literal.size() - 2).contains(u'\''))
        value = literal.sliced(1, literal.size() - 2);
      else if (bool number = false; literal.toLongLong(&number), number && QString::number(literal.toLongLong()) == literal)
        value = literal;
      fixed[column.toUpper()] = value;
    }
    QSet<QString> otherwise;
    for (const auto &[column, source] : m.payerColumns) otherwise.insert(column.toUpper());
    if (m.payerColumns.empty())
      for (const formtable::Column &col : form->create)
        if (IsPayerSource(col.source)) otherwise.insert(col.name.toUpper());
    bool all = true;
    for (const QString &column : formdata::CompletenessColumns(*form)) {
      if (const auto f = fixed.find(column); f != fixed.end()) {
        if (!f->second || otherwise.contains(column)) {
          all = false;
          break;
        }
        c->complete.push_back({column, -1, false, false, *f->second});
        continue;
      }
      const ReturnColumn *r = nullptr;
      for (const ReturnColumn &rc : m.returns)
        if (rc.column.compare(column, Qt::CaseInsensitive) == 0) r = &rc;
      const int at = r && r->take != ReturnColumn::Take::Expr ? At(r->from) : -1;
      if (at < 0 || otherwise.contains(column.toUpper())) {
        all = false;
        break;
      }
      const formtable::Kind kind = m.KindOf(*r);
      const bool raw = r->take == ReturnColumn::Take::ByBox &&
                       (kind == formtable::Kind::Amount || kind == formtable::Kind::Mark);
      const bool capitals = r->take == ReturnColumn::Take::Upper ||
                            (r->take == ReturnColumn::Take::ByBox && !raw && m.PostsInCapitals(*r));
      c->complete.push_back({column.toUpper(), at, !raw, capitals, {}});
    }
    if (all) {
      c->form = form;
      for (const formtable::Box &b : form->boxes) {
        const QString column = b.column.toUpper();
        const auto w = std::find_if(c->complete.begin(), c->complete.end(),
                                    [&](const Columns::Written &x) { return x.column == column; });
        c->completeOf.push_back(w == c->complete.end() ? -1 : int(w - c->complete.begin()));
      }
    }
  }
  nothingAt_.assign(c->rules.rules.size() + c->efileNotes.rules.size(), kNever - 1);
  c_ = std::move(c);
  if (open_) {
    batch_ = &batch;
    held_ = std::make_unique<HeldNames>(m, payer);
    if (!held_->Open(batch)) open_ = false;
    first_ = m.first.isEmpty() ? -1 : At(m.first);
    last_ = m.last.isEmpty() ? -1 : At(m.last);
    name2_ = m.name2.isEmpty() ? -1 : At(m.name2);
  }
}

// The checks that read the values as they were staged.
bool RowJudge::PassesAsStaged(const std::vector<QString> &v, const StagedColumns *seen) {
  const Columns &c = *c_;
  std::size_t k = 0;
  for (const RowRules *rules : {&c.rules, &c.efileNotes})
    for (const RowRule &rule : rules->rules) {
      quint64 &nothing = nothingAt_[k++];
      // What was seen, this row with the others, shows none of them can
      // fail the rule: the clean step would not look for one either.
      if (seen && rule.nothingToFind && nothing != kNever) {
        if (nothing == seen->Changes()) continue;
        if (rule.nothingToFind(*seen)) {
          nothing = seen->Changes();
          continue;
        }
        nothing = kNever;
      }
      if (!rule.fault(v).isEmpty()) return false;
    }
  const auto printable = [](const QString &s) {
    return std::all_of(s.cbegin(), s.cend(), [](QChar ch) { return ch.unicode() >= u' ' && ch.unicode() <= u'~'; });
  };
  // The names' clean-up of the post would rewrite these in the staging
  // table. What was seen of a column judges every value of it so far, this
  // row's too, as these do.
  for (const auto &[at, kind] : c.normalised) {
    if (seen && seen->NameAt(std::size_t(at)) == kind && seen->At(std::size_t(at)).cleanNames) continue;
    const QString &s = v[std::size_t(at)];
    if (!printable(s)) return false;
    if (kind == 2 ? std::any_of(s.cbegin(), s.cend(), [](QChar ch) { return ch >= u'a' && ch <= u'z'; })
                  : !richconst::PlainlyCleanName(QStringView(s), m_.stripNames))
      return false;
  }
  for (const int at : c.amounts)
    if (!(seen && seen->AmountAt(std::size_t(at)) && seen->At(std::size_t(at)).plainAmounts) &&
        !PlainlyStoredAmount(QStringView(v[std::size_t(at)]), c.longestAmount))
      return false;
  return true;
}

void RowJudge::Clean(std::vector<QString> &v) const {
  const Columns &c = *c_;
  c.clean.Clean(v, CleanPass::Format);
  c.clean.Clean(v, CleanPass::Tin);
}

// The checks that read the values as the clean step leaves them.
bool RowJudge::PassesCleaned(const std::vector<QString> &v) const {
  const Columns &c = *c_;
  const QString &tin = v[std::size_t(c.tin)];
  const bool skipRules = m_.appliedFor && tin == kAppliedFor;
  if (!skipRules && !TinError(m_, tin).isEmpty())
    return false;
  if (c.afterClean >= 0 && !m_.afterClean->fault(v[std::size_t(c.afterClean)]).isEmpty()) return false;
  for (const auto &[at, d] : c.dates)
    if (!DateFault(m_, d.column, v[std::size_t(at)], d.required, d.lastYear).isEmpty()) return false;
  if (c.year >= 0 && !YearFault(m_, v[std::size_t(c.year)]).isEmpty()) return false;
  for (const RowRules *rules : {&c.amountRules, &c.ownRules})
    for (const RowRule &rule : rules->rules)
      if (!rule.fault(v).isEmpty()) return false;
  return true;
}

bool RowJudge::AllPass() {
  const bool apart = PassesApart();
  return apart && allPass_;
}

bool RowJudge::HeldApart() {
  if (!held_ || !held_->Any() || passedNames_.size() == 0) return true;
  const std::size_t rows = passedNames_.size();
  bool apart = !heldUnsure_;
  HeldNames::Walk walk = HeldNames::Walk::Unserved;
  // One walk of the payer's recipients where it serves.
  if (apart) {
    const std::size_t distinct = passedNames_.sortByTin();
    // Each row read where it lies, in the order the walk meets them.
    std::optional<sql::HeldRows::Reader> reader;
    if (heldRows_) reader.emplace(*heldRows_);
    walk = held_->WalkApart(
        *batch_, rows, distinct, [&](std::size_t i) { return passedNames_.key(i); },
        [&](QByteArrayView tin, std::size_t hint) { return passedNames_.rowsOf(tin, hint); },
        heldRows_ ? &heldProof_ : nullptr, [&](std::size_t i, std::vector<QByteArrayView> &values) {
          const quint32 place = passedNames_.place(i);
          if (place == PassedNames::kNoPlace) return false;
          reader->readColumns(heldProof_.stagedColumns);
          return reader->row(qsizetype(place), values);
        });
  }
  if (walk != HeldNames::Walk::Unserved) apart = walk == HeldNames::Walk::Apart;
  // The held recipients are read a block of rows at a time, so only one
  // block's of them is held at once.
  constexpr std::size_t kBlock = 4096;
  for (std::size_t from = 0; from < rows && apart && walk == HeldNames::Walk::Unserved; from += kBlock) {
    const std::size_t to = std::min(rows, from + kBlock);
    std::vector<QString> tins, keys;
    tins.reserve(to - from);
    keys.reserve(to - from);
    PassedNames::TinText text;
    for (std::size_t i = from; i < to; ++i) {
      tins.push_back(QString::fromUtf8(passedNames_.tin(i, text)));
      keys.push_back(QString::fromUtf8(passedNames_.key(i)));
    }
    apart = held_->Read(*batch_, tins);
    for (std::size_t i = 0; i < tins.size() && apart; ++i) apart = held_->Refusal(tins[i], keys[i]).isEmpty();
  }
  held_->Read(*batch_, {});
  passedNames_.clear();
  heldUnsure_ = false;
  return apart;
}

bool RowJudge::PassesApart() {
  // A row of a TIN another recipient holds sends the rows to the staged
  // checks, which refuse it naming him.
  const bool heldApart = open_ && HeldApart();
  const bool apart = open_ && heldApart && !tins_.repeats() && !tins_.meets(failedTins_);
  tins_.clear();
  failedTins_.clear();
  open_ = false;
  return apart;
}

void RowJudge::Keep(const std::vector<QString> &row) {
  const Columns &c = *c_;
  before_.resize(c.rewritten.size());
  for (std::size_t k = 0; k < c.rewritten.size(); ++k) before_[k] = row[std::size_t(c.rewritten[k])];
}

void RowJudge::PutBack(std::vector<QString> &row) const {
  const Columns &c = *c_;
  for (std::size_t k = 0; k < c.rewritten.size(); ++k)
    if (QString &v = row[std::size_t(c.rewritten[k])]; v != before_[k]) v = before_[k];
}

RowJudge::Verdict RowJudge::Fails(std::vector<QString> &row, bool cleaned) {
  allPass_ = false;
  ++failed_;
  if (open_) {
    // The staged checks compare TINs as the clean step leaves them.
    if (!cleaned) {
      Keep(row);
      Clean(row);
    }
    failedTins_.add(row[std::size_t(c_->tin)]);
    PutBack(row);
  }
  return Verdict::Staged;
}

void RowJudge::Stage(const std::vector<QString> &row) {
  std::vector<QString> copy = row;
  Fails(copy, false);
}

bool RowJudge::JudgesComplete() const {
  return c_->form != nullptr;
}

RowJudge::Verdict RowJudge::Judge(std::vector<QString> &row, bool &changed, const StagedColumns *seen,
                                  qsizetype place) {
  changed = false;
  unfinished_ = false;
  const Columns &c = *c_;
  if (std::all_of(c.sheet.begin(), c.sheet.end(), [&](int at) { return row[std::size_t(at)].isEmpty(); }))
    return Verdict::Blank;
  if (!open_) return Fails(row, false);
  if (!PassesAsStaged(row, seen)) return Fails(row, false);
  // Cleaned where it lies: only the values the rules may rewrite are kept
  // as they were, to tell whether they did, and put back after.
  Keep(row);
  Clean(row);
  if (!PassesCleaned(row)) return Fails(row, true);
  // Whether a held recipient of the TIN has other names is asked of all
  // the rows that pass at once (HeldApart).
  // Once the rows kept are as many as the few held recipients whose TINs
  // are read, those TINs are read (if so few), and a row of another TIN
  // is kept no more: it needs no judging by its names.
  if (held_ && held_->Any() && !heldTinsAsked_ && passedNames_.size() >= std::size_t(HeldNames::kFewHeld)) {
    heldTinsAsked_ = true;
    if (!held_->ReadFewTins(*batch_)) heldUnsure_ = true;
  }
  bool placed = false;
  if (held_ && held_->Any() && held_->MayHold(row[std::size_t(c.tin)])) {
    const auto cell = [&](int at) { return at < 0 ? QString() : row[std::size_t(at)]; };
    const QString &tin = row[std::size_t(c.tin)];
    const bool kept = held_->PlainRowKey(cell(first_), cell(last_), cell(name2_), heldKey_)
                          ? passedNames_.add(tin, QByteArrayView(heldKey_.data(), qsizetype(heldKey_.size())))
                          : passedNames_.add(tin, held_->RowKey(cell(first_), cell(last_), cell(name2_)));
    if (!kept) heldUnsure_ = true;
    // Told where it is held, the row's values can prove a held recipient's
    // record (HeldProof), unless the clean step rewrites them (below).
    if (kept && heldRows_ && place >= 0 && place < qsizetype(PassedNames::kNoPlace)) {
      passedNames_.placeLast(quint32(place));
      placed = true;
    }
  }
  if (c.form)
    unfinished_ = !formdata::CompleteAt(*c.form, [&](std::size_t place) {
      if (c.completeOf[place] < 0) return QString();
      const Columns::Written &w = c.complete[std::size_t(c.completeOf[place])];
      return w.at < 0 ? w.fixed : AsWritten(row[std::size_t(w.at)], w.trim, w.capitals);
    });
  // A TIN on two rows is a duplicate (or a name conflict) that only the
  // staged checks list; AllPass looks for one among the TINs kept here.
  tins_.add(row[std::size_t(c.tin)]);
  ++passed_;
  for (std::size_t k = 0; k < c.rewritten.size() && !changed; ++k)
    changed = before_[k] != row[std::size_t(c.rewritten[k])];
  if (changed) PutBack(row);
  if (changed && placed) passedNames_.placeLast(PassedNames::kNoPlace);
  return Verdict::Passes;
}

}  // namespace imports
