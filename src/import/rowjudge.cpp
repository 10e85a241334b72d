#include "import/rowjudge.h"

#include <QHash>
#include <algorithm>

namespace imports {

namespace {

// A TIN of nine digits, bare (shape 0), dashed as an SSN (1) or as an EIN
// (2), as one number below 3,000,000,000; -1 for any other.
qint64 Shaped(const QString &tin) {
  const qsizetype n = tin.size();
  int shape = 0;
  if (n == 11 && tin[3] == u'-' && tin[6] == u'-')
    shape = 1;
  else if (n == 10 && tin[2] == u'-')
    shape = 2;
  else if (n != 9)
    return -1;
  qint64 number = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = tin[i].unicode();
    if (c == u'-' && ((shape == 1 && (i == 3 || i == 6)) || (shape == 2 && i == 2))) continue;
    if (c < u'0' || c > u'9') return -1;
    number = number * 10 + (c - u'0');
  }
  return qint64(shape) * 1000000000 + number;
}

}  // namespace

void PassedTins::add(const QString &tin) {
  if (const qint64 shaped = Shaped(tin); shaped >= 0) {
    if (count_ % kChunk == 0) numbers_.push_back(std::make_unique<quint32[]>(kChunk));
    numbers_.back()[count_ % kChunk] = quint32(shaped);
    ++count_;
    return;
  }
  // Digits and dashes are their own capitals; so is any text without a
  // lower-case letter of ASCII or beyond it.
  const bool capitals = std::all_of(tin.cbegin(), tin.cend(), [](QChar ch) { return ch.unicode() < u'a'; });
  hashes_.push_back(capitals ? qHash(QStringView(tin)) : qHash(tin.toUpper()));
  hashesSorted_ = false;
}

std::size_t PassedTins::bytes() const {
  return numbers_.size() * kChunk * sizeof(quint32) + numbers_.capacity() * sizeof(numbers_[0]) +
         hashes_.capacity() * sizeof(hashes_[0]);
}

void PassedTins::clear() {
  numbers_.clear();
  numbers_.shrink_to_fit();
  count_ = 0;
  sortedChunks_ = 0;
  hashes_.clear();
  hashes_.shrink_to_fit();
  hashesSorted_ = true;
}

void PassedTins::sort() const {
  if (!hashesSorted_) {
    std::sort(hashes_.begin(), hashes_.end());
    hashesSorted_ = true;
  }
  for (std::size_t i = 0; i < numbers_.size(); ++i) {
    quint32 *const from = numbers_[i].get();
    const std::size_t n = std::min(kChunk, count_ - i * kChunk);
    if (i >= sortedChunks_ || n < kChunk) std::sort(from, from + n);
    if (n == kChunk) sortedChunks_ = std::max(sortedChunks_, i + 1);
  }
}

bool PassedTins::repeats() const {
  sort();
  if (std::adjacent_find(hashes_.begin(), hashes_.end()) != hashes_.end()) return true;
  // Each chunk sorted, then all of them walked together in order: a number
  // met twice in a row is a TIN added twice.
  struct Run {
    const quint32 *at, *end;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < numbers_.size(); ++i) {
    const quint32 *const from = numbers_[i].get();
    runs.push_back({from, from + std::min(kChunk, count_ - i * kChunk)});
  }
  bool any = false;
  quint32 last = 0;
  for (;;) {
    Run *least = nullptr;
    for (Run &r : runs)
      if (r.at != r.end && (!least || *r.at < *least->at)) least = &r;
    if (!least) return false;
    if (any && *least->at == last) return true;
    last = *least->at++;
    any = true;
  }
}

bool PassedTins::meets(const PassedTins &other) const {
  sort();
  other.sort();
  for (const std::size_t h : other.hashes_)
    if (std::binary_search(hashes_.begin(), hashes_.end(), h)) return true;
  for (std::size_t j = 0; j < other.numbers_.size(); ++j) {
    const quint32 *const theirs = other.numbers_[j].get();
    for (std::size_t k = 0, n = std::min(kChunk, other.count_ - j * kChunk); k < n; ++k)
      for (std::size_t i = 0; i < numbers_.size(); ++i) {
        const quint32 *const from = numbers_[i].get();
        if (std::binary_search(from, from + std::min(kChunk, count_ - i * kChunk), theirs[k])) return true;
      }
  }
  return false;
}

}  // namespace imports
