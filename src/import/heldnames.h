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
  Walk WalkApart(DBBatch &batch, std::size_t count, std::size_t distinct,
                 const std::function<QByteArrayView(std::size_t)> &key,
                 const std::function<std::pair<std::size_t, std::size_t>(QByteArrayView, std::size_t)> &rowsOf);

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
