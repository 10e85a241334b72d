#include "import/refusedfaults.h"

#include "data/dbbatch.h"
#include "data/dbobj.h"
#include "import/rowrules.h"
#include "platform/sqlstatement.h"

namespace imports {

namespace {
// The rowids kept in the vector: far more than any sheet's rows.
constexpr qint64 kDenseRowids = qint64(1) << 26;
const QString kLabel = QStringLiteral("Record Refused Row");
}  // namespace

RefusedFaults::RefusedFaults(DBBatch &batch, qsizetype wordsRoom) : batch_(batch), wordsRoom_(wordsRoom) {
  // In the connection's temporary schema: the file cannot hold one of
  // its own there, and rows refused leave the user's file its size (and
  // are not enciphered on their way to it and back).
  batch_.Run(QStringLiteral("DROP TABLE IF EXISTS temp.ImportFaults"), kLabel);
  if (!batch_.Run(QStringLiteral("CREATE TEMP TABLE ImportFaults (rid INTEGER NOT NULL, part INTEGER NOT NULL, "
                                 "seq INTEGER NOT NULL, code INTEGER, text TEXT, PRIMARY KEY (rid, part, seq)) WITHOUT ROWID"),
                  kLabel))
    return;
  try {
    insert_ = std::make_unique<sql::Statement>(
        db().Connection(), QStringLiteral("INSERT INTO temp.ImportFaults (rid, part, seq, code, text) VALUES (?, ?, ?, ?, ?)"));
  } catch (const sql::Error &e) {
    batch_.Fail(e.number(), QString(), kLabel);
  }
}

RefusedFaults::~RefusedFaults() = default;

quint8 RefusedFaults::FlagsOf(qint64 rowid) const {
  if (rowid >= 0 && rowid < kDenseRowids) return std::size_t(rowid) < flags_.size() ? flags_[std::size_t(rowid)] : 0;
  const auto it = farFlags_.find(rowid);
  return it == farFlags_.end() ? 0 : it->second;
}

void RefusedFaults::Set(qint64 rowid, quint8 flags) {
  quint8 *at = nullptr;
  if (rowid >= 0 && rowid < kDenseRowids) {
    if (std::size_t(rowid) >= flags_.size()) flags_.resize(std::size_t(rowid) + 1, 0);
    at = &flags_[std::size_t(rowid)];
  } else {
    at = &farFlags_[rowid];
  }
  if ((flags & kRefused) && !(*at & kRefused)) ++count_;
  if ((flags & kAmounts) && !(*at & kAmounts)) ++amounts_;
  *at |= flags;
}

void RefusedFaults::Add(qint64 rowid, Part part, const QString &text, bool first) {
  if (part != kNotice) Set(rowid, kRefused);
  if (!insert_ || batch_.Failed()) return;
  ++seq_;
  qint64 code = -1;
  if (const auto it = codes_.constFind(text); it != codes_.constEnd()) {
    code = *it;
  } else if (wordsHeld_ + text.size() <= wordsRoom_) {
    code = qint64(words_.size());
    codes_.insert(text, code);
    words_.push_back(text);
    wordsHeld_ += text.size();
  }
  try {
    insert_->bind(0, rowid);
    insert_->bind(1, qint64(part));
    insert_->bind(2, first ? -seq_ : seq_);
    if (code >= 0) {
      insert_->bind(3, code);
      insert_->bindNull(4);
    } else {
      insert_->bindNull(3);
      insert_->bind(4, text);
    }
    insert_->run();
  } catch (const sql::Error &e) {
    batch_.Fail(e.number(), QString(), kLabel);
  }
}

void RefusedFaults::Tin(qint64 rowid, const QString &reason) {
  Set(rowid, kRefused);
  if (reason.isEmpty()) return;
  Set(rowid, kTinSet);
  Add(rowid, kTin, reason, false);
}

void RefusedFaults::Notice(qint64 rowid, const QString &note) {
  if (Refused(rowid)) Add(rowid, kNotice, note, false);
}

bool RefusedFaults::Each(const std::function<void(qint64, const QString &, const QStringList &)> &each) {
  if (!insert_ || batch_.Failed()) {
    batch_.Fail();
    return false;
  }
  QStringList early, late, notices;
  QString tin;
  qint64 current = 0;
  bool any = false;
  const auto flush = [&] {
    if (!any) return;
    QStringList all = early;
    if (!tin.isEmpty() && !early.contains(tin) && !late.contains(tin)) all << tin;
    for (const QString &l : late)
      if (!all.contains(l)) all << l;
    each(current, all.join(kFaultSeparator), notices);
    early.clear();
    late.clear();
    notices.clear();
    tin.clear();
  };
  try {
    // Read a row at a time, in the order of the table's key.
    sql::Statement rows(db().Connection(),
                        QStringLiteral("SELECT rid, part, code, text FROM temp.ImportFaults ORDER BY rid, part, seq"));
    while (rows.next() && !batch_.Failed()) {
      const qint64 rowid = rows.int64(0);
      if (!any || rowid != current) {
        flush();
        current = rowid;
        any = true;
      }
      QString text;
      if (rows.type(2) == sql::Statement::Type::Null) {
        const QByteArrayView bytes = rows.bytes(3);
        text = QString::fromUtf8(bytes.data(), bytes.size());
      } else if (const qint64 code = rows.int64(2); code >= 0 && code < qint64(words_.size())) {
        text = words_[std::size_t(code)];
      }
      switch (Part(rows.int64(1))) {
        case kEarly: early << text; break;
        case kTin: tin = text; break;
        case kLate: late << text; break;
        case kNotice: notices << text; break;
      }
    }
    flush();
  } catch (const sql::Error &e) {
    batch_.Fail(e.number(), QString(), kLabel);
    return false;
  }
  // Let go once listed, its pages given back at once rather than held
  // through the rest of the import.
  codes_.clear();
  words_.clear();
  return batch_.Run(QStringLiteral("DROP TABLE temp.ImportFaults"), kLabel) &&
         batch_.Run(QStringLiteral("PRAGMA temp.incremental_vacuum"), kLabel);
}

}  // namespace imports
