#pragma once
// Each row judged as it is read, by the checks the clean step runs over
// the staged rows: a row that every check passes, whose TIN no other row
// has, is one the clean step would leave to be posted with nothing listed.
// The import posts such rows without staging them; a row that is not goes
// through the staging table and its checks, which list it as they always
// have, alone where no TIN of it is one a row passed with (PassesApart),
// else with every row. The judge errs only towards the staging table: a
// row it cannot tell plainly passes goes there.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/dbbatch.h"
#include "data/keys.h"
#include "import/heldnames.h"

namespace sql {
class HeldRows;
}

namespace imports {

struct ModuleDef;
class StagedColumns;

// The TINs of the rows that passed, to tell whether one passed twice (in
// capitals, as the staged column's collation tells them apart: ASCII
// letters alike in either case; other letters alike in capitals too, which
// sends a few more imports to the staged checks). A TIN of nine digits,
// bare or dashed as an SSN or an EIN (as nearly every one is), is kept as
// its number and shape in four bytes, exactly; another as a hash (two that
// only share a hash count as one TIN twice).
class PassedTins {
 public:
  void add(const QString &tin);
  void clear();
  // Whether a TIN was added twice.
  bool repeats() const;
  // Whether a TIN added to `other` was added here too.
  bool meets(const PassedTins &other) const;
  // The bytes its lists hold.
  std::size_t bytes() const;

 private:
  // The numbers in blocks of a fixed size, each sorted once it is looked
  // at: no copy of those held as they grow.
  static constexpr std::size_t kChunk = std::size_t(1) << 16;
  // Sorts the chunks (and the hashes) not sorted yet.
  void sort() const;
  mutable std::vector<std::unique_ptr<quint32[]>> numbers_;
  std::size_t count_ = 0;
  mutable std::size_t sortedChunks_ = 0;  // the whole chunks sorted so far
  mutable std::vector<size_t> hashes_;
  mutable bool hashesSorted_ = true;
};

// The TIN and names' key of each row that passed, asked of the held
// recipients together. A TIN of nine digits, bare or dashed, is kept as
// its number and shape in four bytes, as PassedTins keeps it; another, and
// every key, in runs of UTF-8, each text ended by a nul: a row costs eight
// bytes and its key's. Both are kept in blocks of a fixed size, and sorted
// where they lie, so none is copied as they grow or are put in order.
class PassedNames {
 public:
  // False where the TIN or key cannot be kept exactly (not whole UTF-16,
  // holding a nul, or longer than a block): the row is not kept.
  bool add(const QString &tin, const QString &key);
  // The same with the key's UTF-8 given.
  bool add(const QString &tin, QByteArrayView key);
  std::size_t size() const { return count_; }
  void clear();
  // Puts the rows in the order their TINs' bytes take (the TIN index's,
  // for TINs without letters); gives the number of distinct TINs.
  std::size_t sortByTin();
  // The i-th row's TIN and key as UTF-8. The TIN's view, where it is a
  // number, lies in `text` and lasts until it is used again.
  struct TinText {
    char bytes[12];
  };
  QByteArrayView tin(std::size_t i, TinText &text) const;
  QByteArrayView key(std::size_t i) const;
  // Once sorted: the rows (first, end) whose TIN is the given one byte
  // for byte, none where first == end. The row `hint` is tried first as
  // the first of them: the one after the rows of the TIN asked before,
  // where the TINs are asked in order.
  std::pair<std::size_t, std::size_t> rowsOf(QByteArrayView tin, std::size_t hint) const;
  // The place among the rows held of the row kept last, and of the i-th:
  // kNoPlace where none was told (or the row is held otherwise than the
  // judge left it).
  static constexpr quint32 kNoPlace = ~quint32(0);
  void placeLast(quint32 place) {
    if (count_ > 0) blocks_[(count_ - 1) / kRows][(count_ - 1) % kRows].place = place;
  }
  quint32 place(std::size_t i) const { return row(i).place; }

 private:
  struct Row {
    quint32 tin;  // number and shape, or kText: the TIN's text at `at`, before the key
    quint32 at;   // where its texts begin: the block, then the place in it
    quint32 place;
  };
  static constexpr quint32 kText = ~quint32(0);
  static constexpr std::size_t kRows = std::size_t(1) << 16;   // rows a block
  static constexpr std::size_t kBytes = std::size_t(1) << 16;  // bytes a block of texts
  class Place;  // a row's place in the blocks, as the sort walks them
  // Keeps the row, its key written by writeKey(to) (giving the end of
  // what it wrote, at most keyMost bytes).
  template <typename WriteKey>
  bool add(const QString &tin, std::size_t keyMost, const WriteKey &writeKey);
  const Row &row(std::size_t i) const { return blocks_[i / kRows][i % kRows]; }
  QByteArrayView text(quint32 at) const;
  std::vector<std::unique_ptr<Row[]>> blocks_;
  std::size_t count_ = 0;
  std::vector<std::unique_ptr<char[]>> texts_;
  std::size_t textUsed_ = kBytes;  // of the last block of texts
};

class RowJudge {
 public:
  enum class Verdict {
    Blank,   // nothing in any cell of the sheet: the clean step drops it
    Passes,  // posted as the clean step leaves it (Clean gives its values), its TIN once
    Staged,  // only the checks over the staged rows can say
  };

  // Reads the lists the checks compare with (the states); the payer whose
  // rows they are, allSsn and append as the clean step takes them.
  RowJudge(DBBatch &batch, const ModuleDef &m, PayerId payer, bool allSsn, bool append);

  // The row as staged (one value per staged column, in the module's
  // order), left as it came. `changed` is set when the clean step would
  // rewrite a value of a row that passes. A row judged otherwise keeps
  // the judge going: the rows that pass can still be posted from memory
  // beside it (PassesApart).
  // `seen`, where given, has seen this row last: a check that what was
  // seen shows none of the rows can fail is not run on the row.
  // `place` is the row's among those held (-1 none told).
  Verdict Judge(std::vector<QString> &row, bool &changed, const StagedColumns *seen = nullptr, qsizetype place = -1);
  // The rows held as the judge passes them, whose values of the rows
  // that pass a proof of the payer's recipients compares (HeldProof):
  // without them none is proven.
  void ProveHeldFrom(const sql::HeldRows *rows) { heldRows_ = rows; }
  // What the walk of the payer's recipients proved (empty where it did not
  // walk or found the rows not apart), taken once the rows are judged.
  HeldProof TakeHeldProof() { return std::move(heldProof_); }
  // A row the judge cannot pass (cells of it the reader refused), as
  // staged: it goes to the staging table.
  void Stage(const std::vector<QString> &row);
  // The values the clean step leaves in a row that passes.
  void Clean(std::vector<QString> &values) const;

  // Every row judged so far is blank or passes, and no TIN passed twice.
  // Asked once every row is judged: the TINs kept for the answer are let
  // go (their room is the post's), and a row judged after is staged.
  bool AllPass();
  // The same question where rows did not pass: whether those that passed
  // are apart from them, so the staged checks of the others reach none
  // of them (no TIN passed twice, and none passed that a row not passed
  // has after the clean step). False where the judge could pass no row.
  // Asked once instead of AllPass, as it is.
  bool PassesApart();
  // The rows judged neither blank nor passing.
  qint64 Failed() const { return failed_; }
  qint64 Passed() const { return passed_; }
  // The bytes the TINs kept for AllPass hold.
  std::size_t TinBytes() const { return tins_.bytes(); }
  // Whether the judge tells of each row that passes whether its return is
  // complete, from the values the post writes in the columns the form's
  // completeness reads (each written as staged, trimmed or in capitals).
  bool JudgesComplete() const;
  // The row last judged passes, and its boxes leave its return unfinished.
  bool Unfinished() const { return unfinished_; }

 private:
  int At(const QString &column) const;
  bool PassesAsStaged(const std::vector<QString> &v, const StagedColumns *seen);
  bool PassesCleaned(const std::vector<QString> &v) const;
  // A row that does not pass (`cleaned`: as Clean left it), put back as
  // it came; its TIN after the clean step is kept.
  Verdict Fails(std::vector<QString> &row, bool cleaned);
  // The values of the columns Clean may rewrite, kept, and put back.
  void Keep(const std::vector<QString> &row);
  void PutBack(std::vector<QString> &row) const;

  const ModuleDef &m_;
  bool open_ = true;      // the judge's checks could be made: a row can pass
  bool allPass_ = true;   // every non-blank row so far passed
  qint64 failed_ = 0;
  bool unfinished_ = false;
  qint64 passed_ = 0;
  // Each TIN that passed: two alike send the rows to the staging table,
  // which lists a repeated TIN.
  PassedTins tins_;
  PassedTins failedTins_;  // those of the rows that did not pass, cleaned
  std::vector<QString> before_;  // the row's values Clean may rewrite, as staged
  // Per rule of the rows as typed (those of the e-file notes after them):
  // what was seen when it last showed no row can fail the rule, kNever
  // once it did not (what is seen of a column only grows, so it never
  // shows so again).
  static constexpr quint64 kNever = ~quint64(0);
  // The payer's recipients a TIN-filed post would find by TIN alone: a row
  // his key does not find goes to the staged checks, which refuse it.
  std::unique_ptr<HeldNames> held_;
  int first_ = -1, last_ = -1, name2_ = -1;
  DBBatch *batch_ = nullptr;
  // Each row that passed: its TIN and its names' key, asked of the held
  // recipients together (none kept where the payer holds no one); a key
  // that cannot be kept exactly sends the rows to the staged checks
  // (heldUnsure_).
  PassedNames passedNames_;
  bool heldUnsure_ = false;
  std::string heldKey_;  // the last row's key, written here
  bool heldTinsAsked_ = false;  // HeldNames::ReadFewTins asked
  const sql::HeldRows *heldRows_ = nullptr;
  HeldProof heldProof_;
  bool HeldApart();
  std::vector<quint64> nothingAt_;
  struct Columns;
  std::shared_ptr<const Columns> c_;
};

}  // namespace imports
