#pragma once
// The payer's recipients as an import that files a TIN's rows under one
// recipient finds them: by his payer, TIN and names (first and last name
// and, where the module stages one, the second name line, as
// richconst::NameKey compares them), never by the TIN alone. Such a post
// (Post::TinOnly) gives the TIN's held recipient the row's return and
// address, so a row another recipient of its TIN holds under other names,
// or whose TIN more than one recipient holds, is refused naming them
// rather than posted over them.
#include <QHash>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/dbbatch.h"
#include "data/keys.h"

namespace imports {

struct ModuleDef;

// What a walk of the payer's recipients (HeldNames::WalkApart) saw of
// each one it met whose TIN one row alone has: that his record holds, in
// every column compared, the row's value byte for byte (his PERSON column
// against a staged column, trimmed of blanks where its source says TRIM),
// none of them NULL, with his number and his switch as read. The
// recipients' writer takes those from here instead of reading his record
// again: only what the proof compared can it spare.
class HeldProof {
 public:
  // Each PERSON column compared, beside its source: a staged column's
  // name, "TRIM(name)" or "TRIM('')" (compared with the empty text).
  std::vector<std::pair<QString, QString>> compared;
  // The switch read beside them, as COALESCE(switch <> -1, 0).
  QString switchColumn;
  // The staged values of a row the comparisons read (those before the
  // last compared).
  int stagedColumns = 0;

  bool Proven(qint64 rowid) const {
    return rowid > 0 && std::size_t(rowid) < number_.size() && number_[std::size_t(rowid)] != 0;
  }
  qint64 Number(qint64 rowid) const { return number_[std::size_t(rowid)]; }
  bool Off(qint64 rowid) const { return off_[std::size_t(rowid)]; }
  // Room for every rowid up to `most`, made once.
  void Reserve(qint64 most);
  void Prove(qint64 rowid, quint32 number, bool off);
  bool Empty() const { return number_.empty(); }
  void Clear();
  // Whether `column` was compared with `source` (letter case aside).
  bool Compares(const QString &column, const QString &source) const;

  // The proof the post under way may use, for as long as it lasts: given
  // only where the post takes the rows the judge held as it held them, and
  // let go (emptied) at the first write of a recipient after it, which
  // may have changed what it proved. The writer takes it once (Take),
  // before anything it writes.
  class Scope {
   public:
    explicit Scope(HeldProof &proof);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
  };
  // The proof of the scope open, watched no more (nullptr none, or one a
  // recipient's write let go). The taker empties it once it is used.
  static HeldProof *Take();

 private:
  std::vector<quint32> number_;  // by rowid: his number, 0 where not proven
  std::vector<bool> off_;        // by rowid: his switch not on
};

class HeldNames {
 public:
  HeldNames(const ModuleDef &m, PayerId payer);
  // Whether the module's post finds held recipients by TIN and the payer
  // holds some: only then can a row be refused. False on a failure, the
  // batch failed.
  bool Open(DBBatch &batch);
  bool Any() const { return open_; }
  // Reads the TINs the payer's recipients hold where they are few (at
  // most kFewHeld), so that a row of any other TIN needs no judging by its
  // names (MayHold); where they are many nothing is read. Asked once the
  // rows are as many, so the read costs no more than they do. False on a
  // failure, the batch failed.
  static constexpr qint64 kFewHeld = 4096;
  bool ReadFewTins(DBBatch &batch);
  // Whether a recipient of the payer may hold the TIN (as the clean step
  // leaves it): false only where ReadFewTins read the TINs and none of
  // them is this one, ASCII letter case aside (as the TIN column compares
  // them).
  bool MayHold(const QString &tin) const;
  HeldNames(const HeldNames &) = delete;
  HeldNames &operator=(const HeldNames &) = delete;
  ~HeldNames();
  // The held recipients of these TINs (as the clean step stores them),
  // read by one statement through the TIN index, so only those the rows
  // name are read; those of the TINs read before are let go. False on a
  // failure, the batch failed. The first read names the statement's
  // function on the connection, which the engine refuses while another
  // statement runs: later reads may run beside an open walk of rows, so a
  // caller that reads a block at a time during one makes its first read
  // (of no TINs, if need be) before it.
  bool Read(DBBatch &batch, const std::vector<QString> &tins);

  // Whether every row of a count, each given by its names' key (UTF-8)
  // in the order of its TIN's bytes, `distinct` TINs among them, is
  // refused by none of the held recipients (Refusal empty for each),
  // judged by one walk of the payer's recipients with none of them kept:
  // where the rows' TINs are most of what the file holds. `rowsOf` gives
  // the rows (first, end) whose TIN is the given one byte for byte, trying
  // the row it is given as their first (the one after the rows of the TIN
  // met last). Unserved otherwise; Failed with the batch failed.
  enum class Walk { Apart, NotApart, Unserved, Failed };
  // Where `proof` is given, each recipient met whose TIN one row alone
  // has, and `values` gives that row's staged values (false: not to be
  // proven), is proven as HeldProof says where his record holds them.
  Walk WalkApart(DBBatch &batch, std::size_t count, std::size_t distinct,
                 const std::function<QByteArrayView(std::size_t)> &key,
                 const std::function<std::pair<std::size_t, std::size_t>(QByteArrayView, std::size_t)> &rowsOf,
                 HeldProof *proof = nullptr,
                 const std::function<bool(std::size_t, std::vector<QByteArrayView> &)> &values = {});

  // The key of a row's names as staged, as the post stores them.
  QString RowKey(const QString &first, const QString &last, const QString &name2) const;
  // The same key as UTF-8, written to `into`, where each name is plainly
  // one the clean-up stores as it is (richconst::PlainlyCleanName): its
  // ASCII capitals made small. False for any other name, `into` then
  // holding nothing of use: RowKey judges it.
  bool PlainRowKey(QStringView first, QStringView last, QStringView name2, std::string &into) const;
  // The note of a row of a TIN read and names of that key: empty where no
  // recipient of the payer holds the TIN, or the one who does has the
  // row's names.
  QString Refusal(const QString &tin, const QString &rowKey) const;

 private:
  struct Held {
    QString key;   // his names' key
    QString name;  // as the note names him
  };
  const ModuleDef &m_;
  PayerId payer_;
  bool open_ = false;
  QHash<QString, std::vector<Held>> byTin_;
  // The payer's TINs, ASCII capitals made small, where ReadFewTins read
  // them (tinsKnown_).
  QSet<QString> fewTins_;
  bool tinsKnown_ = false;
  // The TINs of the read under way, as the function hands them over.
  std::shared_ptr<std::vector<QByteArray>> tins_ = std::make_shared<std::vector<QByteArray>>();
};

}  // namespace imports
