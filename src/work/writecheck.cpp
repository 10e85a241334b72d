// The check of a unit's writes against its notes (Records::checkWrites).
#include <sqlite3.h>

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "data/statements.h"
#include "platform/sqlstatement.h"
#include "platform/sqltable.h"
#include "platform/transaction.h"
#include "work/records.h"

namespace work {

namespace {

// The payers whose record of each kind a unit's notes announce; a note of a
// kind covers a row of that kind whose payer is not known.
struct Told {
  QSet<PayerId> payers, payees, anyReturns;
  QHash<QString, QSet<PayerId>> returns;  // by form code, lower case
  QSet<PayerId> any;                      // any note of the payer

  explicit Told(const std::vector<Change> &notes) {
    for (const Change &c : notes) {
      any << c.payer;
      switch (c.kind) {
        case Change::Kind::Payer: payers << c.payer; break;
        case Change::Kind::Payee: payees << c.payer; break;
        case Change::Kind::Returns:
          if (c.formCode.isEmpty()) anyReturns << c.payer;
          else returns[c.formCode.toLower()] << c.payer;
          break;
      }
    }
  }
  // The payers a write of the table is covered for.
  QSet<PayerId> cover(Change::Kind kind, const QString &formCode) const {
    switch (kind) {
      case Change::Kind::Payer: return payers;
      case Change::Kind::Payee: {
        QSet<PayerId> s = payees;
        s.unite(anyReturns);
        for (const auto &r : returns) s.unite(r);
        return s;
      }
      case Change::Kind::Returns: break;
    }
    if (formCode.isEmpty()) return any;
    QSet<PayerId> s = returns.value(formCode.toLower());
    return s.unite(anyReturns).unite(payers);
  }
};

QString KindName(Change::Kind kind) {
  switch (kind) {
    case Change::Kind::Payer: return QStringLiteral("the payer");
    case Change::Kind::Payee: return QStringLiteral("a payee of the payer");
    case Change::Kind::Returns: break;
  }
  return QStringLiteral("the payer's returns");
}

}  // namespace

void Records::checkWrites(const QStringList &returnTables, Unannounced then) {
  held_.clear();
  heldByName_.clear();
  seen_.clear();
  spans_.clear();
  outside_.clear();
  const auto hold = [this](const QString &table, Change::Kind kind, const QString &formCode, bool keyIsRowid) {
    heldByName_.insert(table.toLower(), int(held_.size()));
    held_.push_back({table, kind, formCode, keyIsRowid});
  };
  hold(QStringLiteral("COMPANY"), Change::Kind::Payer, {}, true);
  hold(QStringLiteral("PERSON"), Change::Kind::Payee, {}, false);
  hold(QStringLiteral("ControlID"), Change::Kind::Returns, {}, false);
  for (const QString &t : returnTables) hold(t, Change::Kind::Returns, t, false);
  growing_.assign(held_.size() * 2, -1);
  unannounced_ = then;
  checking_ = true;
  sql::Transaction::watchBegins([this](sql::Database &d) { began(d); });
  // Every connection, the program's and any other: a write into the
  // program's file is seen whichever connection makes it.
  sql::Database::watchOpens([this](sql::Database &d) { watchRowsOf(d); });
  if (db().IsOpen()) watchRowsOf(*db().GetDBHandle());
}

void Records::began(sql::Database &d) {
  if (!checking_ || !db().IsOpen() || db().GetDBHandle() != &d) return;
  if (!sql::Transaction::watched(d)) sql::Transaction::watch(d, [this](int l, bool kept) { ended(l, kept); });
  watchRowsOf(d);
}

void Records::watchRowsOf(sql::Database &d) {
  if (!checking_ || d.watchesRows(this)) return;
  sql::Database *watched = &d;
  // A table of the program's file is kept (a copy's is the copy's own). A
  // test arranging its file (a table taken away to make a save fail) may
  // drop or alter one; nothing else may.
  d.watchRows(this, {[this](const char *table) { return heldIndex(table) >= 0; },
                     [this, watched](int op, const char *table, qint64 rowid) {
                       touched(*watched, heldIndex(table), rowid, op == SQLITE_DELETE);
                     },
                     [this, watched](const char *table) {
                       const sql::Database *own = db().IsOpen() ? db().GetDBHandle() : nullptr;
                       return arranging_ == 0 && own && (own == watched || own->sameFile(*watched)) &&
                              heldIndex(table) >= 0;
                     }});
}

int Records::heldIndex(const char *table) {
  // A unit writes a few tables in turn (a payee, his return, its account
  // number): each is found again among the last ones told.
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    if (seen_[i].table != table) continue;
    if (i > 0) std::swap(seen_[i], seen_[0]);
    return seen_[0].held;
  }
  constexpr std::size_t kSeen = 8;
  if (seen_.size() == kSeen) seen_.pop_back();
  seen_.insert(seen_.begin(), {table, heldByName_.value(QString::fromUtf8(table).toLower(), -1)});
  return seen_[0].held;
}

// Adds a row to the spans, extending the one its table last grew.
void Records::addRow(std::vector<Span> &spans, int &growing, int held, int level, qint64 rowid, bool deleted) {
  if (growing >= 0) {
    Span &s = spans[std::size_t(growing)];
    if (s.level == level) {
      if (rowid >= s.first && rowid <= s.last) return;
      if (rowid == s.last + 1) {
        s.last = rowid;
        return;
      }
      if (rowid == s.first - 1) {
        s.first = rowid;
        return;
      }
    }
  }
  spans.push_back({held, level, rowid, rowid, deleted});
  growing = int(spans.size()) - 1;
}

void Records::touched(sql::Database &d, int held, qint64 rowid, bool deleted) {
  const sql::Database *own = db().GetDBHandle();
  const int level = &d == own ? d.transactionDepth() : 0;
  if (level == 0) return writtenOutside(d, held, rowid, deleted);
  addRow(spans_, growing_[std::size_t(held) * 2 + deleted], held, level, rowid, deleted);
}

void Records::writtenOutside(sql::Database &d, int held, qint64 rowid, bool deleted) {
  if (arranging_ > 0) return;
  const bool own = &d == db().GetDBHandle();
  if (!own) {
    // Another connection: only the program's own file holds its records.
    const QString name = db().IsOpen() ? db().GetDBHandle()->fileName() : QString();
    if (name.isEmpty()) return;
    const auto canonical = [](const QString &n, QString *named, QString *found) {
      if (n != *named) {
        *named = n;
        *found = QFileInfo(n).canonicalFilePath();
      }
      return *found;
    };
    if (canonical(d.fileName(), &otherName_, &otherFile_) != canonical(name, &programName_, &programFile_)) return;
  }
  const Held &h = held_[std::size_t(held)];
  if (unannounced_ == Unannounced::Fail)
    qFatal("%s changed table %s (row %lld) in no unit of work and announced nothing of %s",
           own ? "A write" : "A second connection to the program's database", qPrintable(h.table), rowid,
           qPrintable(KindName(h.kind)));
  int growing = outside_.empty() ? -1 : int(outside_.size()) - 1;
  if (growing >= 0 && (outside_.back().held != held || outside_.back().deleted != deleted)) growing = -1;
  addRow(outside_, growing, held, 0, rowid, deleted);
  if (outsideDue_) return;
  outsideDue_ = true;
  // Announced once the statement, and whatever runs it, is done.
  QMetaObject::invokeMethod(this, [this] { announceOutside(); }, Qt::QueuedConnection);
}

void Records::announceOutside() {
  outsideDue_ = false;
  const std::vector<Span> spans = std::move(outside_);
  outside_.clear();
  if (spans.empty() || !db().IsOpen()) return;
  QString message;
  const std::vector<Change> silent = unannounced({}, spans, &message);
  for (const Change &c : silent) announce(c);
  if (!silent.empty()) emit announced();
}

// As the notes: the spans of a level that ends are the last ones.
void Records::endTouched(int level, bool kept) {
  std::fill(growing_.begin(), growing_.end(), -1);
  if (!kept) {
    while (!spans_.empty() && spans_.back().level >= level) spans_.pop_back();
    return;
  }
  if (level > 1)
    for (auto t = spans_.rbegin(); t != spans_.rend() && t->level >= level; ++t) t->level = level - 1;
}

namespace {

struct Range {
  qint64 first, last;
};

// The spans as ranges in order, those that meet or overlap made one.
std::vector<Range> Joined(std::vector<Range> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const Range &a, const Range &b) { return a.first < b.first; });
  std::vector<Range> out;
  for (const Range &r : ranges) {
    if (!out.empty() && r.first <= out.back().last + 1) out.back().last = std::max(out.back().last, r.last);
    else out.push_back(r);
  }
  return out;
}

qint64 RowsIn(const std::vector<Range> &ranges) {
  qint64 n = 0;
  for (const Range &r : ranges) n += r.last - r.first + 1;
  return n;
}

bool Holds(const std::vector<Range> &ranges, qint64 rowid) {
  const auto after = std::upper_bound(ranges.begin(), ranges.end(), rowid,
                                      [](qint64 v, const Range &r) { return v < r.first; });
  return after != ranges.begin() && rowid <= std::prev(after)->last;
}

// The rows of the ranges (apart, as Joined leaves them) whose payer is one
// of those given. Where the ranges hold a small part of the table (a few
// rows of a payer holding many) and are few beside its rows, their own rows
// are read by rowid, each for its payer; else they are counted in the
// payers' index: by the engine for a few ranges, all in one walk of the
// payers' entries (the rowid taken from the index entry, never the row),
// or by a walk of the entries beside many. Each range read by rowid is a
// search of the table from its root and a page of its own (rows written
// apart, as an import's recipients who moved): a walk of the index, which
// holds no more entries than the table rows, costs less than a search for
// one range in every few rows.
qint64 CoveredRows(const QString &table, const QString &payerColumn, const QSet<PayerId> &payers,
                   const std::vector<Range> &ranges) {
  constexpr std::size_t kFewRanges = 8;
  constexpr qsizetype kChunk = 500;
  constexpr qint64 kSmallPart = 4;     // the ranges' rows at most a quarter of the rowids
  constexpr qint64 kRowsASearch = 16;  // a range read by rowid for every this many rowids at most
  const qint64 top = db().Connection().scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(table)).toLongLong();
  const bool byRow = RowsIn(ranges) * kSmallPart <= top && qint64(ranges.size()) * kRowsASearch <= top;
  const QList<PayerId> all(payers.begin(), payers.end());
  qint64 covered = 0;
  for (qsizetype at = 0; at < all.size(); at += kChunk) {
    const QList<PayerId> chunk = all.mid(at, kChunk);
    sql::Params params;
    for (const PayerId p : chunk) params << p;
    const QString in = QStringList(chunk.size(), QStringLiteral("?")).join(QLatin1Char(','));
    if (byRow) {
      // "+": the payer is no way into the table, so the rows are read by rowid.
      const QString text =
          QStringLiteral("SELECT count(*) FROM %1 WHERE rowid BETWEEN ? AND ? AND +%2 IN (%3)").arg(table, payerColumn, in);
      for (const Range &r : ranges)
        covered += db().Connection().scalar(text, sql::Params{r.first, r.last} + params).toLongLong();
      continue;
    }
    if (ranges.size() <= kFewRanges) {
      // "+rowid": the ranges are no way into the table, so the payers' index is read.
      QStringList within;
      sql::Params bounds = params;
      for (const Range &r : ranges) {
        within << QStringLiteral("+rowid BETWEEN ? AND ?");
        bounds << r.first << r.last;
      }
      covered += db().Connection()
                     .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IN (%3) AND (%4)")
                                 .arg(table, payerColumn, in, within.join(QStringLiteral(" OR "))),
                             bounds)
                     .toLongLong();
      continue;
    }
    // Stepped, not read whole: the payers may hold the whole table. Each
    // entry's rowid is taken as the engine holds it, no value made of it.
    const QString text = QStringLiteral("SELECT rowid FROM %1 WHERE %2 IN (%3)").arg(table, payerColumn, in);
    sql::Statement entries(db().Connection(), text);
    for (qsizetype i = 0; i < chunk.size(); ++i) entries.bind(int(i), qint64(chunk[i]));
    while (entries.next()) covered += Holds(ranges, entries.int64(0));
  }
  return covered;
}

// Up to this many rows written in a table are read back for their payers;
// more are counted through the payers' index instead, as rows of the
// payers the notes cover.
constexpr qint64 kReadBackRows = 512;

}  // namespace

std::vector<Change> Records::unannounced(const std::vector<Noted> &notes, const std::vector<Span> &spans,
                                         QString *message) const {
  std::vector<Change> noted;
  for (const Noted &n : notes) noted.push_back(n.change);
  const Told told(noted);
  std::map<int, std::pair<std::vector<Range>, std::vector<Range>>> byTable;  // written, deleted
  for (const Span &t : spans) (t.deleted ? byTable[t.held].second : byTable[t.held].first).push_back({t.first, t.last});

  std::vector<Change> silent;
  QSet<QString> said;
  const auto fault = [&](const Held &h, std::optional<PayerId> payer) {
    const QString key = payer ? QString::number(*payer) : QStringLiteral("unknown (a row deleted)");
    if (said.contains(h.table + key)) return;
    said << h.table + key;
    if (message->isEmpty())
      *message = QStringLiteral("A unit of work changed table %1 (payer %2) and announced nothing of %3")
                     .arg(h.table, key, KindName(h.kind));
    if (payer) {
      silent.push_back({h.kind, *payer, 0, h.formCode});
      return;
    }
    // No payer to name: every payer's record of the kind is announced.
    for (auto c = db().Connection().forwardQuery(QStringLiteral("SELECT CompanyID FROM COMPANY")); !c->eof(); c->moveNext())
      silent.push_back({h.kind, c->value(0).toLongLong(), 0, h.formCode});
  };
  for (auto &[index, rows] : byTable) {
    const Held &h = held_[std::size_t(index)];
    const QSet<PayerId> cover = told.cover(h.kind, h.formCode);
    const std::vector<Range> written = Joined(std::move(rows.first));
    const std::vector<Range> deleted = Joined(std::move(rows.second));
    if (h.keyIsRowid) {
      for (const auto *ranges : {&written, &deleted})
        for (const Range &r : *ranges)
          for (qint64 id = r.first; id <= r.last; ++id)
            if (!cover.contains(id)) fault(h, id);
      continue;
    }
    if (!deleted.empty() && cover.isEmpty()) fault(h, std::nullopt);
    if (written.empty()) continue;
    const QString column = h.kind == Change::Kind::Returns && !h.formCode.isEmpty() ? QStringLiteral("COMPFEDID")
                                                                                    : QStringLiteral("CompanyID");
    const QString table = sql::quoteIdentifier(h.table), payerColumn = sql::quoteIdentifier(column);
    // Where as many rows of the covered payers stand in the spans written
    // as the spans hold, every row written stands and is covered, found in
    // the payers' index without reading a row; a row written and deleted
    // after leaves fewer (and the rows are read back), one deleted and
    // written again (the rows an import replaces) counts as it stands.
    const qint64 count = RowsIn(written);
    if (!cover.isEmpty() && count > kReadBackRows) {
      if (CoveredRows(table, payerColumn, cover, written) == count) continue;
    }
    // Read back: the payers of the rows written that are still there,
    // stepped rather than read whole (a unit may write a whole table).
    const QString text = QStringLiteral("SELECT %2 FROM %1 WHERE rowid BETWEEN ? AND ?").arg(table, payerColumn);
    for (const Range &r : written)
      for (auto c = db().Connection().forwardQuery(text, {r.first, r.last}); !c->eof(); c->moveNext())
        if (const PayerId payer = c->value(0).toLongLong(); !cover.contains(payer)) fault(h, payer);
  }
  return silent;
}

}  // namespace work
