/*
 * Faults come in through Tin, Notice and the header's one-line calls, which set bits in a per-row
 * flag byte and append a compact record through Add. The flags answer at once whether a row is
 * refused, while the records wait unsorted until Each sorts them, joins them into one note per row
 * and hands that to the callback. Each empties the records but leaves flags and counts, so Refused
 * and Count still answer afterwards.
 */
#include "import/refusedfaults.h"

#include <algorithm>

#include "data/dbbatch.h"
#include "import/rowrules.h"

namespace imports {

namespace {
// The rowids kept in the vector: far more than any sheet's rows.
constexpr qint64 kDenseRowids = qint64(1) << 26;
const QString kLabel = QStringLiteral("Record Refused Row");
}  // namespace

RefusedFaults::RefusedFaults(DBBatch &batch, qsizetype wordsRoom) : batch_(batch), wordsRoom_(wordsRoom) {}

RefusedFaults::~RefusedFaults() = default;

quint8 RefusedFaults::FlagsOf(qint64 rowid) const {
  if (rowid >= 0 && rowid < kDenseRowids) return std::size_t(rowid) < flags_.size() ? flags_[std::size_t(rowid)] : 0;
  const auto it = farFlags_.find(rowid);
  return it == farFlags_.end() ? 0 : it->second;
}

// Bits are added and never taken back, and a count rises only when its bit first appears, so a row
// with three faults counts once.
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
  if (batch_.Failed()) return;
  // The places told, from the middle of a part's: those put first below it.
  constexpr qint64 kMiddle = qint64(1) << 29;
  // One sequence serves all rows, so no two places are equal and the unstable sort below cannot
  // swap faults. The limit keeps both directions inside the 30 bits under the part: told as n = 0,
  // Early gives 2^29; EarlyFirst at n = 1 gives 2^29 - 2 and sorts before it.
  if (seq_ >= kMiddle - 1) {
    batch_.Fail(0, QString(), kLabel);
    return;
  }
  const qint64 n = seq_++;
  const quint32 place = (quint32(part) << 30) | quint32(first ? kMiddle - 1 - n : kMiddle + n);
  qint32 code = 0;
  if (const auto it = codes_.constFind(text); it != codes_.constEnd()) {
    code = *it;
  } else if (wordsHeld_ + text.size() <= wordsRoom_) {
    code = qint32(words_.size());
    codes_.insert(text, code);
    words_.push_back(text);
    wordsHeld_ += text.size();
  } else {
    // The complement keeps the two stores apart by sign: index 0 of own_ becomes -1, index 1
    // becomes -2.
    code = ~qint32(own_.size());
    own_.push_back(text.toUtf8());
  }
  faults_.push_back({rowid, place, code});
}

void RefusedFaults::Tin(qint64 rowid, const QString &reason) {
  Set(rowid, kRefused);
  if (reason.isEmpty()) return;
  Set(rowid, kTinSet);
  Add(rowid, kTin, reason, false);
}

void RefusedFaults::Notice(qint64 rowid, const QString &note) {
  // A notice told before the row's first fault is dropped, so the checks that refuse must run
  // earlier.
  if (Refused(rowid)) Add(rowid, kNotice, note, false);
}

bool RefusedFaults::Each(const std::function<void(qint64, const QString &, const QStringList &)> &each) {
  if (batch_.Failed()) {
    batch_.Fail();
    return false;
  }
  // In the order of each row's parts and places told; the checks tell most
  // of them in rowid order already.
  std::sort(faults_.begin(), faults_.end(), [](const Fault &a, const Fault &b) {
    return a.rowid != b.rowid ? a.rowid < b.rowid : a.place < b.place;
  });
  QStringList early, late, notices;
  QString tin;
  qint64 current = 0;
  bool any = false;
  const auto flush = [&] {
    if (!any) return;
    QStringList all = early;
    // A TIN reason that a late fault repeats is left out here and appears at the late one's
    // position.
    if (!tin.isEmpty() && !early.contains(tin) && !late.contains(tin)) all << tin;
    for (const QString &l : late)
      if (!all.contains(l)) all << l;
    each(current, all.join(kFaultSeparator), notices);
    early.clear();
    late.clear();
    notices.clear();
    tin.clear();
  };
  for (const Fault &f : faults_) {
    if (batch_.Failed()) break;
    // The flag, not the rowid, marks the first row, since current starts at 0.
    if (!any || f.rowid != current) {
      flush();
      current = f.rowid;
      any = true;
    }
    const QString text = f.code >= 0 ? words_[std::size_t(f.code)] : QString::fromUtf8(own_[std::size_t(~f.code)]);
    switch (Part(f.place >> 30)) {
      case kEarly: early << text; break;
      case kTin: tin = text; break;
      case kLate: late << text; break;
      case kNotice: notices << text; break;
    }
  }
  // The loop flushes a row when the next begins, so the last one needs this call.
  if (!batch_.Failed()) flush();
  // Let go once listed.
  std::deque<Fault>().swap(faults_);
  std::deque<QByteArray>().swap(own_);
  codes_.clear();
  words_.clear();
  return !batch_.Failed();
}

}  // namespace imports
