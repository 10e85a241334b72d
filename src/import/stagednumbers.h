#pragma once
// Each staged row's recipient and its place among that recipient's rows,
// as the writing of the new recipients found them, in a few bytes a row:
// a row keeps only which recipient it has (4 bytes), its rowid follows
// from its place in runs of consecutive rowids, and the places are counted
// as the rows are asked for, which the returns' insert does in rowid order;
// where the rows are in the order of their recipients, each its own, not
// even the 4 bytes.
#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace imports {

// The rowids of rows read in rowid order, as runs of consecutive ones:
// the place of each row among them (from 0) and back.
class RowidRuns {
 public:
  static constexpr quint32 kNone = UINT32_MAX;
  // The next row read has `rowid` (above every one before it).
  void Add(qint64 rowid) {
    if (runs_.empty() || rowid != last_ + 1) runs_.push_back({rowid, count_});
    last_ = rowid;
    ++count_;
  }
  quint32 size() const { return count_; }
  qint64 RowidOf(quint32 place) const;
  // The place of the row of `rowid`; kNone for a rowid not read.
  quint32 PlaceOf(qint64 rowid) const;

 private:
  struct Run {
    qint64 rowid = 0;  // the first row's
    quint32 place = 0;
  };
  std::vector<Run> runs_;
  qint64 last_ = 0;
  quint32 count_ = 0;
};

// Each row's code (by its place among the rows): where the codes run on
// one by one from row to row (a sheet in TIN order, each its own
// recipient), only where each run starts is kept, else every code.
class RowCodes {
 public:
  explicit RowCodes(std::vector<quint32> codes);
  quint32 size() const { return count_; }
  quint32 operator[](quint32 place) const;
  // The bytes its lists hold.
  std::size_t Bytes() const { return codes_.capacity() * sizeof(quint32) + runs_.capacity() * sizeof(Run); }

 private:
  struct Run {
    quint32 place = 0;  // its first row's
    quint32 code = 0;   // that row's
  };
  std::vector<quint32> codes_;  // empty where the runs are kept
  std::vector<Run> runs_;
  quint32 count_ = 0;
  mutable std::size_t last_ = 0;  // the run met last: the rows are mostly asked in order
};

// Numbers by place where they mostly run on one by one, or stay the same,
// from place to place (the held recipients of a sheet in their order, the
// highest numbers their returns hold): only where each run starts is kept,
// else every number.
class NumberList {
 public:
  explicit NumberList(std::vector<qint64> numbers = {});
  quint32 size() const { return count_; }
  bool empty() const { return count_ == 0; }
  qint64 operator[](quint32 place) const {
    if (runs_.empty()) return numbers_[place];
    const Run &run = runs_[last_];
    return place - run.place < run.count ? run.first + qint64(run.step) * qint64(place - run.place) : Find(place);
  }
  std::vector<qint64> All() const;
  std::size_t Bytes() const { return numbers_.capacity() * sizeof(qint64) + runs_.capacity() * sizeof(Run); }

 private:
  struct Run {
    qint64 first = 0;   // its first place's
    quint32 place = 0;  // its first
    quint32 count : 31 = 1;
    quint32 step : 1 = 0;  // from place to place
  };
  qint64 Find(quint32 place) const;
  std::vector<qint64> numbers_;  // empty where the runs are kept
  std::vector<Run> runs_;
  quint32 count_ = 0;
  mutable std::size_t last_ = 0;  // the run met last: the places are mostly asked in order
};

class StagedNumbers {
 public:
  // Row k (by place in `rows`) has recipient code codes[k]: below `news`
  // the new recipient numbered top + code + 1, else the held recipient
  // held[code - news].
  StagedNumbers(RowidRuns rows, std::vector<quint32> codes, quint32 news, qint64 top, std::vector<qint64> held);

  // The recipient of the row of `rowid` (0 for a row not read).
  qint64 Recipient(qint64 rowid) const;
  // Its place among its recipient's rows in the order read, from 1 (0 for
  // a row not read). Asked for in rowid order each costs a step; asked out
  // of order the count is taken again from the first row. Only the
  // recipients of more than one row are counted.
  qint64 Place(qint64 rowid);
  // The recipients of the rows, each once, by number.
  std::vector<qint64> Recipients() const;
  // The bytes its lists of rows hold, and with them its list of the held.
  std::size_t RowBytes() const { return codes_.Bytes(); }
  std::size_t Bytes() const { return codes_.Bytes() + held_.Bytes() + tops_.Bytes(); }
  // The held recipients the rows may name (the codes from `news` on).
  std::vector<qint64> Held() const { return held_.All(); }
  // The rows of held recipient k of Held() are numbered on from tops[k]
  // (the highest his returns hold already), a new one's from 0.
  void NumberAfter(std::vector<qint64> tops) { tops_ = NumberList(std::move(tops)); }

 private:
  qint64 NumberOf(quint32 code) const { return code < news_ ? top_ + qint64(code) + 1 : held_[code - news_]; }
  qint64 TopOf(quint32 code) const { return code < news_ || tops_.empty() ? 0 : tops_[code - news_]; }
  RowidRuns rows_;
  RowCodes codes_;
  quint32 news_ = 0;
  qint64 top_ = 0;
  NumberList held_;
  NumberList tops_;
  // The codes of more than one row, in order, and each one's count of the
  // rows counted so far (a code of one row has place 1).
  std::vector<bool> many_;
  std::vector<quint32> manyCodes_, counted_;
  quint32 next_ = 0;
};

}  // namespace imports
