#include "work/records.h"

#include <algorithm>

#include "data/statements.h"
#include "platform/transaction.h"

namespace work {

Records &records() {
  static Records r;
  return r;
}

Records::Writer::Writer(const void *who) : before_(records().writer_) { records().writer_ = who; }
Records::Writer::~Writer() { records().writer_ = before_; }

void Records::note(const Change &change) {
  sql::Database *d = db().IsOpen() ? db().GetDBHandle() : nullptr;
  const int level = d ? d->transactionDepth() : 0;
  if (level == 0) {
    announce(change);
    return;
  }
  if (!sql::Transaction::watched(*d)) sql::Transaction::watch(*d, [this](int l, bool kept) { ended(l, kept); });
  const bool known =
      std::any_of(noted_.begin(), noted_.end(), [&](const Noted &n) { return n.change == change; });
  if (!known) noted_.push_back({change, level});
}

void Records::ended(int level, bool kept) {
  if (!kept) {
    std::erase_if(noted_, [level](const Noted &n) { return n.level >= level; });
    return;
  }
  if (level > 1) {
    for (auto &n : noted_)
      if (n.level >= level) n.level = level - 1;
    return;
  }
  // The unit is in the file: its changes go out, each once. A follower may
  // write and note again; those notes are a unit of their own.
  const std::vector<Noted> done = std::move(noted_);
  noted_.clear();
  for (const auto &n : done) announce(n.change);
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
