#pragma once
// The faults of the staged rows an import refuses, kept as the checks find
// them: each fault is its row, its place among the row's faults and the
// code of its words, which are kept once however many rows they refuse
// (most faults are the same few sentences on row after row), so an import
// of a hundred thousand refused rows holds 16 bytes a fault, however long
// their notes. Each row's note is made from them as the rows are listed.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <vector>

class DBBatch;

namespace imports {

class RefusedFaults {
 public:
  // The room for the faults' words kept once, in characters: far more
  // than the checks' sentences take; words that name each row's own value
  // fill it, and those past it are kept with their faults.
  static constexpr qsizetype kWordsRoom = qsizetype(1) << 19;

  // The faults of a batch's checks; Each fails the batch where it failed.
  explicit RefusedFaults(DBBatch &batch, qsizetype wordsRoom = kWordsRoom);
  ~RefusedFaults();
  RefusedFaults(const RefusedFaults &) = delete;
  RefusedFaults &operator=(const RefusedFaults &) = delete;

  bool Empty() const { return count_ == 0; }
  // The row has a fault of its own so far.
  bool Refused(qint64 rowid) const { return (FlagsOf(rowid) & kRefused) != 0; }
  // One of its amounts is no amount ("No Amount" would only restate it).
  bool Amounts(qint64 rowid) const { return (FlagsOf(rowid) & kAmounts) != 0; }
  // It has its TIN's reason.
  bool HasTin(qint64 rowid) const { return (FlagsOf(rowid) & kTinSet) != 0; }
  // How many rows are refused so far, and how many of them for an amount.
  qint64 Count() const { return count_; }
  qint64 WithAmounts() const { return amounts_; }

  // A fault of the row as typed, after those found before; EarlyFirst:
  // before them.
  void Early(qint64 rowid, const QString &fault) { Add(rowid, kEarly, fault, false); }
  void EarlyFirst(qint64 rowid, const QString &fault) { Add(rowid, kEarly, fault, true); }
  // A fault of its own checks after its TIN's.
  void Late(qint64 rowid, const QString &fault) { Add(rowid, kLate, fault, false); }
  // Its TIN's reason (an empty one is none).
  void Tin(qint64 rowid, const QString &reason);
  void MarkAmounts(qint64 rowid) { Set(rowid, kAmounts); }
  // A notice the row's note may take after its faults (`Each`'s notices).
  void Notice(qint64 rowid, const QString &note);

  // Each refused row in rowid order: its note (every reason once: as typed,
  // its TIN's, its own checks') and its notices in the order told; the
  // faults are let go after. False (the batch failed) where it had failed.
  bool Each(const std::function<void(qint64 rowid, const QString &note, const QStringList &notices)> &each);

 private:
  enum Part { kEarly = 0, kTin = 1, kLate = 2, kNotice = 3 };
  enum : quint8 { kRefused = 1, kAmounts = 2, kTinSet = 4 };
  quint8 FlagsOf(qint64 rowid) const;
  void Set(qint64 rowid, quint8 flags);
  void Add(qint64 rowid, Part part, const QString &text, bool first);

  // A fault: its row, its place (its part, then the order told: those put
  // first before the others, in the reverse order told) and its words' code
  // (at or past 0 in words_, below it the own words of ~code in own_).
  struct Fault {
    qint64 rowid;
    quint32 place;
    qint32 code;
  };
  static_assert(sizeof(Fault) == 16);

  DBBatch &batch_;
  // In blocks: no copy of them all as they grow.
  std::deque<Fault> faults_;
  // The words of the faults, each kept once and told by its code (its
  // place in words_); past the room, a fault keeps its own words.
  QHash<QString, qint32> codes_;
  std::vector<QString> words_;
  std::deque<QByteArray> own_;
  qsizetype wordsRoom_ = 0, wordsHeld_ = 0;
  qint64 seq_ = 0, count_ = 0, amounts_ = 0;
  // Per rowid (the staged rows' are dense from 1), a few bits; any other
  // by a map.
  std::vector<quint8> flags_;
  std::map<qint64, quint8> farFlags_;
};

}  // namespace imports
