#include "work/records.h"

#include <QHashFunctions>

#include "data/statements.h"
#include "platform/transaction.h"

namespace work {

Records &records() {
  // Never destroyed: the database's connection, which tells it of the
  // units of work that end, may close after the statics made later than it.
  static auto *r = new Records;
  return *r;
}

Records::Writer::Writer(const void *who) : before_(records().writer_) { records().writer_ = who; }
Records::Writer::~Writer() { records().writer_ = before_; }

size_t Records::ChangeHash::operator()(const Change &c) const {
  return qHashMulti(0, int(c.kind), c.payer, c.persId, c.formCode, quintptr(c.writer));
}

bool Records::SameRecord::operator()(const Change &a, const Change &b) const {
  return a.kind == b.kind && a.payer == b.payer && a.persId == b.persId && a.formCode == b.formCode &&
         a.writer == b.writer;
}

void Records::note(const Change &change) {
  sql::Database *d = db().IsOpen() ? db().GetDBHandle() : nullptr;
  const int level = d ? d->transactionDepth() : 0;
  if (level == 0) {
    announce(change);
    emit announced();
    return;
  }
  if (!sql::Transaction::watched(*d)) sql::Transaction::watch(*d, [this](int l, bool kept) { ended(l, kept); });
  const auto [known, added] = known_.insert(change);
  if (added) {
    noted_.push_back({change, level});
    return;
  }
  // Noted again: a plain note of the returns leaves their transmittal to
  // the followers, whichever note came first.
  if (change.transmittalBuilt || !known->transmittalBuilt) return;
  for (auto n = noted_.rbegin(); n != noted_.rend(); ++n)
    if (SameRecord()(n->change, change)) {
      n->change.transmittalBuilt = false;
      break;
    }
}

// The notes stand in the order of their levels: each is noted at the depth
// open then, below which every earlier one stands, so the notes of a level
// that ends are the last ones (a run that saves a payee at a time in one
// unit touches only its own).
void Records::ended(int level, bool kept) {
  endTouched(level, kept);
  if (!kept) {
    while (!noted_.empty() && noted_.back().level >= level) {
      known_.erase(noted_.back().change);
      noted_.pop_back();
    }
    return;
  }
  if (level > 1) {
    for (auto n = noted_.rbegin(); n != noted_.rend() && n->level >= level; ++n) n->level = level - 1;
    return;
  }
  // The unit is in the file: its changes go out, each once. A follower may
  // write and note again; those notes are a unit of their own.
  std::vector<Noted> done = std::move(noted_);
  noted_.clear();
  known_.clear();
  const std::vector<Span> rows = std::move(spans_);
  spans_.clear();
  if (!rows.empty()) {
    QString message;
    for (const Change &c : unannounced(done, rows, &message)) {
      if (unannounced_ == Unannounced::Fail) qFatal("%s", qPrintable(message));
      done.push_back({c, 1});
    }
  }
  for (const auto &n : done) announce(n.change);
  if (!done.empty()) emit announced();
}

void Records::announce(const Change &change) {
  const void *before = announcing_;
  announcing_ = change.writer;
  for (const auto &f : followers_) f(change);
  switch (change.kind) {
    case Change::Kind::Payer: emit payerChanged(change.payer); break;
    case Change::Kind::Payee: emit payeeChanged(change.payer, change.persId); break;
    case Change::Kind::Returns: emit returnsChanged(change.payer, change.formCode); break;
  }
  announcing_ = before;
}

}  // namespace work
