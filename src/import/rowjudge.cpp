#include "import/rowjudge.h"

#include <QHash>
#include <QStringEncoder>
#include <algorithm>
#include <compare>
#include <cstring>
#include <iterator>

namespace imports {

namespace {

// A TIN of nine digits, bare (shape 0), dashed as an SSN (1) or as an EIN
// (2), as one number below 3,000,000,000; -1 for any other.
char16_t CodeAt(QStringView v, qsizetype i) { return v[i].unicode(); }
char16_t CodeAt(QByteArrayView v, qsizetype i) { return uchar(v[i]); }
template <typename View>
qint64 Shaped(View tin) {
  const qsizetype n = tin.size();
  int shape = 0;
  if (n == 11 && CodeAt(tin, 3) == u'-' && CodeAt(tin, 6) == u'-')
    shape = 1;
  else if (n == 10 && CodeAt(tin, 2) == u'-')
    shape = 2;
  else if (n != 9)
    return -1;
  qint64 number = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = CodeAt(tin, i);
    if (c == u'-' && ((shape == 1 && (i == 3 || i == 6)) || (shape == 2 && i == 2))) continue;
    if (c < u'0' || c > u'9') return -1;
    number = number * 10 + (c - u'0');
  }
  return qint64(shape) * 1000000000 + number;
}

// The text of a TIN kept as its number and shape, as it was given.
QByteArrayView ShapedText(quint32 shaped, char (&out)[12]) {
  const quint32 shape = shaped / 1000000000, number = shaped % 1000000000;
  const qsizetype n = shape == 1 ? 11 : shape == 2 ? 10 : 9;
  quint32 rest = number;
  for (qsizetype i = n - 1; i >= 0; --i) {
    if ((shape == 1 && (i == 3 || i == 6)) || (shape == 2 && i == 2)) {
      out[i] = '-';
      continue;
    }
    out[i] = char('0' + rest % 10);
    rest /= 10;
  }
  return QByteArrayView(out, n);
}

bool BytesBefore(QByteArrayView a, QByteArrayView b) {
  const int c = std::memcmp(a.data(), b.data(), std::size_t(std::min(a.size(), b.size())));
  return c != 0 ? c < 0 : a.size() < b.size();
}

}  // namespace

bool PassedNames::add(const QString &tin, const QString &key) {
  if (!QStringView(key).isValidUtf16() || key.contains(QChar(0))) return false;
  QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  return add(tin, std::size_t(key.size()) * 3, [&](char *to) { return utf8.appendToBuffer(to, key); });
}

bool PassedNames::add(const QString &tin, QByteArrayView key) {
  if (key.contains('\0')) return false;
  return add(tin, std::size_t(key.size()), [&](char *to) {
    if (!key.isEmpty()) std::memcpy(to, key.data(), std::size_t(key.size()));
    return to + key.size();
  });
}

template <typename WriteKey>
bool PassedNames::add(const QString &tin, std::size_t keyMost, const WriteKey &writeKey) {
  // A TIN of nine digits is whole and holds no nul.
  const qint64 shaped = Shaped(QStringView(tin));
  if (shaped < 0 && (!QStringView(tin).isValidUtf16() || tin.contains(QChar(0)))) return false;
  // Each text's UTF-8 written straight into the block, no copy made
  // first: room for the most its UTF-16 can take.
  const std::size_t most = (shaped < 0 ? std::size_t(tin.size()) * 3 + 1 : 0) + keyMost + 1;
  if (most > kBytes || (textUsed_ + most > kBytes && texts_.size() >= (std::size_t(1) << 16))) return false;
  if (textUsed_ + most > kBytes) {
    texts_.push_back(std::unique_ptr<char[]>(new char[kBytes]));
    textUsed_ = 0;
  }
  char *const from = texts_.back().get() + textUsed_;
  const quint32 at = quint32(((texts_.size() - 1) << 16) | textUsed_);
  char *end = from;
  if (shaped < 0) {
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    end = utf8.appendToBuffer(end, tin);
    *end++ = '\0';
  }
  end = writeKey(end);
  *end++ = '\0';
  textUsed_ += std::size_t(end - from);
  if (count_ % kRows == 0) blocks_.push_back(std::unique_ptr<Row[]>(new Row[kRows]));
  blocks_.back()[count_ % kRows] = {shaped >= 0 ? quint32(shaped) : kText, at, kNoPlace};
  ++count_;
  return true;
}

void PassedNames::clear() {
  blocks_.clear();
  blocks_.shrink_to_fit();
  count_ = 0;
  texts_.clear();
  texts_.shrink_to_fit();
  textUsed_ = kBytes;
}

QByteArrayView PassedNames::text(quint32 at) const {
  const char *const from = texts_[at >> 16].get() + (at & 0xffff);
  return QByteArrayView(from, qsizetype(std::strlen(from)));
}

QByteArrayView PassedNames::tin(std::size_t i, TinText &into) const {
  const Row &r = row(i);
  return r.tin == kText ? text(r.at) : ShapedText(r.tin, into.bytes);
}

QByteArrayView PassedNames::key(std::size_t i) const {
  const Row &r = row(i);
  return text(r.tin == kText ? r.at + quint32(text(r.at).size()) + 1 : r.at);
}

// A place among the rows of the blocks, for the sort.
class PassedNames::Place {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = Row;
  using difference_type = std::ptrdiff_t;
  using pointer = Row *;
  using reference = Row &;
  Place() = default;
  Place(std::unique_ptr<Row[]> *blocks, difference_type i) : blocks_(blocks), i_(i) {}
  Row &operator*() const { return blocks_[std::size_t(i_) / kRows][std::size_t(i_) % kRows]; }
  Row *operator->() const { return &**this; }
  Row &operator[](difference_type n) const { return *(*this + n); }
  Place &operator++() { return ++i_, *this; }
  Place &operator--() { return --i_, *this; }
  Place operator++(int) { return Place(blocks_, i_++); }
  Place operator--(int) { return Place(blocks_, i_--); }
  Place &operator+=(difference_type n) { return i_ += n, *this; }
  Place &operator-=(difference_type n) { return i_ -= n, *this; }
  friend Place operator+(Place p, difference_type n) { return p += n; }
  friend Place operator+(difference_type n, Place p) { return p += n; }
  friend Place operator-(Place p, difference_type n) { return p -= n; }
  friend difference_type operator-(const Place &a, const Place &b) { return a.i_ - b.i_; }
  friend bool operator==(const Place &a, const Place &b) { return a.i_ == b.i_; }
  friend auto operator<=>(const Place &a, const Place &b) { return a.i_ <=> b.i_; }

 private:
  std::unique_ptr<Row[]> *blocks_ = nullptr;
  difference_type i_ = 0;
};

std::size_t PassedNames::sortByTin() {
  // Numbers of one shape order as their texts do; any other pair is
  // ordered by its texts.
  const auto before = [&](const Row &a, const Row &b) {
    if (a.tin != kText && b.tin != kText && a.tin / 1000000000 == b.tin / 1000000000) return a.tin < b.tin;
    char x[12], y[12];
    return BytesBefore(a.tin == kText ? text(a.at) : ShapedText(a.tin, x),
                       b.tin == kText ? text(b.at) : ShapedText(b.tin, y));
  };
  // Rows often come in their TINs' order already: one pass tells.
  const Place begin(blocks_.data(), 0), end(blocks_.data(), std::ptrdiff_t(count_));
  if (!std::is_sorted(begin, end, before)) std::sort(begin, end, before);
  std::size_t distinct = 0;
  for (std::size_t i = 0; i < count_; ++i) distinct += i == 0 || before(row(i - 1), row(i)) ? 1 : 0;
  return distinct;
}

std::pair<std::size_t, std::size_t> PassedNames::rowsOf(QByteArrayView tin, std::size_t hint) const {
  // A TIN kept as a number is that number, any other its text.
  const qint64 shaped = Shaped(tin);
  const auto same = [&](std::size_t i) {
    const Row &r = row(i);
    return shaped >= 0 ? r.tin == quint32(shaped) : r.tin == kText && text(r.at) == tin;
  };
  std::size_t first = hint;
  if (first >= count_ || !same(first)) {
    // As sortByTin orders them: a number of the TIN's shape by its number,
    // any other by its text.
    const auto before = [&](const Row &r) {
      if (shaped >= 0 && r.tin != kText && r.tin / 1000000000 == quint32(shaped) / 1000000000)
        return r.tin < quint32(shaped);
      char x[12];
      return BytesBefore(r.tin == kText ? text(r.at) : ShapedText(r.tin, x), tin);
    };
    auto *blocks = const_cast<std::unique_ptr<Row[]> *>(blocks_.data());
    first = std::size_t(std::partition_point(Place(blocks, 0), Place(blocks, std::ptrdiff_t(count_)), before) -
                        Place(blocks, 0));
    if (first >= count_ || !same(first)) return {first, first};
  }
  std::size_t end = first + 1;
  while (end < count_ && same(end)) ++end;
  return {first, end};
}

void PassedTins::add(const QString &tin) {
  if (const qint64 shaped = Shaped(QStringView(tin)); shaped >= 0) {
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
