// The check of a unit's writes against its notes (Records::checkWrites).
#include <sqlite3.h>

#include <QSet>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "data/statements.h"
#include "platform/sqltable.h"
#include "platform/transaction.h"
#include "work/records.h"

namespace work {

void Records::checkWrites(const QStringList &returnTables, Unannounced then) {
  held_.clear();
  heldByName_.clear();
  lastTable_.clear();
  lastHeld_ = -1;
  const auto hold = [this](const QString &table, Change::Kind kind, const QString &formCode, bool keyIsRowid) {
    heldByName_.insert(table.toLower(), int(held_.size()));
    held_.push_back({table, kind, formCode, keyIsRowid});
  };
  hold(QStringLiteral("COMPANY"), Change::Kind::Payer, {}, true);
  hold(QStringLiteral("PERSON"), Change::Kind::Payee, {}, false);
  hold(QStringLiteral("ControlID"), Change::Kind::Returns, {}, false);
  for (const QString &t : returnTables) hold(t, Change::Kind::Returns, t, false);
  unannounced_ = then;
  checking_ = true;
  sql::Transaction::watchBegins([this](sql::Database &d) { began(d); });
}

void Records::began(sql::Database &d) {
  if (!checking_ || !db().IsOpen() || db().GetDBHandle() != &d) return;
  if (!sql::Transaction::watched(d)) sql::Transaction::watch(d, [this](int l, bool kept) { ended(l, kept); });
  if (d.watchesRows(this)) return;
  sql::Database *watched = &d;
  d.watchRows(this, {[this](const char *table) { return heldIndex(table) >= 0; },
                     [this, watched](int op, const char *table, qint64 rowid) {
                       touched(watched->transactionDepth(), table, rowid, op == SQLITE_DELETE);
                     }});
}

int Records::heldIndex(const char *table) {
  if (lastTable_ == table) return lastHeld_;
  lastTable_ = table;
  lastHeld_ = heldByName_.value(QString::fromUtf8(table).toLower(), -1);
  return lastHeld_;
}

void Records::touched(int level, const char *table, qint64 rowid, bool deleted) {
  if (level == 0) return;  // a write outside a unit of work
  touched_.push_back({heldIndex(table), level, rowid, deleted});
}

// As the notes: the rows of a level that ends are the last ones.
void Records::endTouched(int level, bool kept) {
  if (!kept) {
    while (!touched_.empty() && touched_.back().level >= level) touched_.pop_back();
    return;
  }
  if (level > 1)
    for (auto t = touched_.rbegin(); t != touched_.rend() && t->level >= level; ++t) t->level = level - 1;
}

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

// The payers' keys of the rows still there (rowid -> key).
std::map<qint64, PayerId> KeysOf(const QString &table, const QString &column, const std::vector<qint64> &rowids) {
  std::map<qint64, PayerId> keys;
  constexpr std::size_t kChunk = 500;
  for (std::size_t at = 0; at < rowids.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, rowids.size() - at);
    sql::Params params;
    QStringList marks;
    for (std::size_t i = 0; i < n; ++i) {
      params << rowids[at + i];
      marks << QStringLiteral("?");
    }
    const QString text = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                             .arg(sql::quoteIdentifier(column), sql::quoteIdentifier(table), marks.join(QLatin1Char(',')));
    for (auto c = db().Connection().query(text, params); !c->eof(); c->moveNext())
      keys[c->value(0).toLongLong()] = c->value(1).toLongLong();
  }
  return keys;
}

}  // namespace

std::vector<Change> Records::unannounced(const std::vector<Noted> &notes, const std::vector<Touched> &rows,
                                         QString *message) const {
  std::vector<Change> noted;
  for (const Noted &n : notes) noted.push_back(n.change);
  const Told told(noted);
  std::map<int, std::pair<std::set<qint64>, std::set<qint64>>> byTable;  // written, deleted
  for (const Touched &t : rows) (t.deleted ? byTable[t.held].second : byTable[t.held].first).insert(t.rowid);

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
    for (auto c = db().Connection().query(QStringLiteral("SELECT CompanyID FROM COMPANY")); !c->eof(); c->moveNext())
      silent.push_back({h.kind, c->value(0).toLongLong(), 0, h.formCode});
  };
  for (const auto &[index, written] : byTable) {
    const Held &h = held_[std::size_t(index)];
    const QSet<PayerId> cover = told.cover(h.kind, h.formCode);
    const auto &[changed, deleted] = written;
    if (h.keyIsRowid) {
      for (qint64 r : changed) if (!cover.contains(r)) fault(h, r);
      for (qint64 r : deleted) if (!cover.contains(r)) fault(h, r);
      continue;
    }
    if (!deleted.empty() && cover.isEmpty()) fault(h, std::nullopt);
    if (changed.empty()) continue;
    const std::vector<qint64> ids(changed.begin(), changed.end());
    const QString column = h.kind == Change::Kind::Returns && !h.formCode.isEmpty() ? QStringLiteral("COMPFEDID")
                                                                                    : QStringLiteral("CompanyID");
    const std::map<qint64, PayerId> keys = KeysOf(h.table, column, ids);
    for (qint64 r : ids) {
      const auto k = keys.find(r);
      if (k == keys.end()) {
        // Written, then deleted in the same unit.
        if (cover.isEmpty()) fault(h, std::nullopt);
      } else if (!cover.contains(k->second)) {
        fault(h, k->second);
      }
    }
  }
  return silent;
}

}  // namespace work
