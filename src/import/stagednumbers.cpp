#include "import/stagednumbers.h"

#include <algorithm>

namespace imports {

namespace {
// The run of `runs` (in the order of their first places) that holds `place`.
template <class Run>
std::size_t RunOfPlace(const std::vector<Run> &runs, quint32 place) {
  return std::size_t(std::upper_bound(runs.begin(), runs.end(), place,
                                      [](quint32 p, const Run &r) { return p < r.place; }) -
                     runs.begin()) -
         1;
}
}  // namespace

qint64 RowidRuns::RowidOf(quint32 place) const {
  const Run &run = runs_[RunOfPlace(runs_, place)];
  return run.rowid + qint64(place - run.place);
}

quint32 RowidRuns::PlaceOf(qint64 rowid) const {
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), rowid,
                                      [](qint64 id, const Run &r) { return id < r.rowid; });
  if (after == runs_.begin()) return kNone;
  const Run &run = *(after - 1);
  const quint32 end = after == runs_.end() ? count_ : after->place;
  const qint64 offset = rowid - run.rowid;
  return offset < qint64(end - run.place) ? run.place + quint32(offset) : kNone;
}

RowCodes::RowCodes(std::vector<quint32> codes) : count_(quint32(codes.size())) {
  // Runs are kept where they take at most a sixteenth of the codes' room.
  const std::size_t most = codes.size() / 32;
  for (quint32 at = 0; at < count_ && runs_.size() <= most; ++at)
    if (at == 0 || codes[at] != codes[at - 1] + 1) runs_.push_back({at, codes[at]});
  if (count_ > 0 && runs_.size() <= most) {
    runs_.shrink_to_fit();
    return;
  }
  std::vector<Run>().swap(runs_);
  codes_ = std::move(codes);
}

quint32 RowCodes::operator[](quint32 place) const {
  if (runs_.empty()) return codes_[place];
  const auto within = [&](std::size_t k) {
    return runs_[k].place <= place && (k + 1 == runs_.size() || place < runs_[k + 1].place);
  };
  if (!within(last_)) {
    if (last_ + 1 < runs_.size() && within(last_ + 1))
      ++last_;
    else
      last_ = RunOfPlace(runs_, place);
  }
  const Run &run = runs_[last_];
  return run.code + (place - run.place);
}

NumberList::NumberList(std::vector<qint64> numbers) : count_(quint32(numbers.size())) {
  // Runs are kept where they take at most a sixteenth of the numbers' room.
  const std::size_t most = numbers.size() * sizeof(qint64) / 16 / sizeof(Run);
  for (quint32 at = 0; at < count_ && runs_.size() <= most; ++at) {
    if (at > 0) {
      Run &run = runs_.back();
      const qint64 step = numbers[at] - numbers[at - 1];
      if (run.count == 1 && (step == 0 || step == 1)) run.step = quint32(step);
      if (step == qint64(run.step)) {
        ++run.count;
        continue;
      }
    }
    runs_.push_back({numbers[at], at});
  }
  if (count_ > 0 && runs_.size() <= most) {
    runs_.shrink_to_fit();
    return;
  }
  std::vector<Run>().swap(runs_);
  numbers_ = std::move(numbers);
}

qint64 NumberList::Find(quint32 place) const {
  if (last_ + 1 < runs_.size() && place - runs_[last_ + 1].place < runs_[last_ + 1].count)
    ++last_;
  else
    last_ = RunOfPlace(runs_, place);
  const Run &run = runs_[last_];
  return run.first + qint64(run.step) * qint64(place - run.place);
}

std::vector<qint64> NumberList::All() const {
  if (runs_.empty()) return numbers_;
  std::vector<qint64> out;
  out.reserve(count_);
  for (quint32 at = 0; at < count_; ++at) out.push_back((*this)[at]);
  return out;
}

StagedNumbers::StagedNumbers(RowidRuns rows, std::vector<quint32> codes, quint32 news, qint64 top,
                             std::vector<qint64> held)
    : rows_(std::move(rows)), codes_(std::move(codes)), news_(news), top_(top), held_(NumberList(std::move(held))) {
  std::vector<bool> seen(std::size_t(news_) + held_.size(), false);
  many_.assign(seen.size(), false);
  for (quint32 at = 0; at < codes_.size(); ++at) {
    const quint32 code = codes_[at];
    if (seen[code]) many_[code] = true;
    seen[code] = true;
  }
  for (quint32 code = 0; code < quint32(many_.size()); ++code)
    if (many_[code]) manyCodes_.push_back(code);
}

qint64 StagedNumbers::Recipient(qint64 rowid) const {
  const quint32 at = rows_.PlaceOf(rowid);
  return at == RowidRuns::kNone ? 0 : NumberOf(codes_[at]);
}

qint64 StagedNumbers::Place(qint64 rowid) {
  const quint32 at = rows_.PlaceOf(rowid);
  if (at == RowidRuns::kNone) return 0;
  const quint32 code = codes_[at];
  if (!many_[code]) return TopOf(code) + 1;
  const auto countOf = [&](quint32 code) -> quint32 & {
    return counted_[std::size_t(std::lower_bound(manyCodes_.begin(), manyCodes_.end(), code) - manyCodes_.begin())];
  };
  if (counted_.empty()) counted_.assign(manyCodes_.size(), 0);
  // The row counted last asked again, or a row before it: counted afresh.
  if (next_ > 0 && at == next_ - 1) return TopOf(code) + countOf(code);
  if (at < next_) {
    std::fill(counted_.begin(), counted_.end(), 0);
    next_ = 0;
  }
  for (; next_ <= at; ++next_)
    if (many_[codes_[next_]]) ++countOf(codes_[next_]);
  return TopOf(code) + countOf(code);
}

std::vector<qint64> StagedNumbers::Recipients() const {
  std::vector<bool> seen(std::size_t(news_) + held_.size(), false);
  for (quint32 at = 0; at < codes_.size(); ++at) seen[codes_[at]] = true;
  // Room made once: the list lives through the post, a number a recipient.
  std::vector<qint64> out;
  out.reserve(std::size_t(std::count(seen.begin(), seen.end(), true)));
  for (quint32 code = 0; code < quint32(seen.size()); ++code)
    if (seen[code]) out.push_back(NumberOf(code));
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace imports
