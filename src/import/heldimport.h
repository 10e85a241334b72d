#pragma once
// The rows of a workbook held in memory as they are read, each formed as
// the copy into the staging table forms it and judged as it comes, so the
// rows that pass are posted from memory; those that do not are staged as
// they come and checked there, apart from the others where nothing the
// checks find can reach those (RowJudge::PassesApart), else with them all.
#include <functional>
#include <vector>

#include "data/dbbatch.h"
#include "data/keys.h"
#include "import/importmodule.h"
#include "import/rowjudge.h"
#include "import/stagedcolumns.h"
#include "platform/heldrows.h"
#include "platform/sqlstatement.h"

namespace imports {

// The room the held rows take in memory before each block filled after is
// written to the database file, and the size of a block.
struct HeldRoom {
  qsizetype resident;
  qsizetype block;
};
HeldRoom HeldRowsRoom();
// Another room for the held rows while the scope lasts (a test's, to
// write rows of a few blocks to the file).
class HeldRoomScope {
 public:
  explicit HeldRoomScope(HeldRoom room);
  ~HeldRoomScope();
  HeldRoomScope(const HeldRoomScope &) = delete;
  HeldRoomScope &operator=(const HeldRoomScope &) = delete;

 private:
  HeldRoom before_;
};

// While the scope lasts every import checks all its rows in the staging
// table, as one with a row that did not pass always did (a test's road to
// compare with).
class WholeStagingScope {
 public:
  WholeStagingScope();
  ~WholeStagingScope();
  WholeStagingScope(const WholeStagingScope &) = delete;
  WholeStagingScope &operator=(const WholeStagingScope &) = delete;
  static bool Active();
};

struct HeldImport {
  explicit HeldImport(const ModuleDef &m)
      : rows(int(m.columns.size()) + 1, HeldRowsRoom().block), seen(m), company(int(m.columns.size())) {}
  // Every row read, in the order read, as the copy stages it: the staged
  // columns in the module's order, then the payer key. A row's place p
  // is the rowid p + 1 it takes when staged.
  sql::HeldRows rows;
  sql::HeldPlaces passing;  // the rows the judge passed
  sql::HeldPlaces failing;  // the rows staged as they were read (HoldRows' `stage`)
  sql::HeldPlaces changed;  // those of them the clean step rewrites
  StagedColumns seen;              // what the copy would have seen of them
  std::vector<qint64> unfinished;  // the rowids of those whose return the judge found unfinished
  int company;                     // the payer key's place in a row
};

// Stages a row as it is read: its place (rowid place + 1), its cells as
// read and its values as the copy forms them; false when it could not.
using StageRow = std::function<bool(qsizetype place, const QStringList &cells, const std::vector<QString> &values)>;

// Reads the rows, forms and holds each as CopyToStaging stages it, tells
// `seen` and the judge of it; false when the source could not be read.
// With `stage`, a row neither blank nor passed is staged by it at once,
// its place kept in `failing` and held as a row of no values.
bool HoldRows(const ModuleDef &m, PayerId companyId, const RowSource &rows, const QString &year,
              const Progress &progress, RowJudge &judge, HeldImport &held, const StageRow &stage = {});
// The held rows into the emptied staging table, each taking the rowid of
// its place.
bool StageHeld(DBBatch &batch, const ModuleDef &m, const HeldImport &held);
// The held rows of `places` into the staging table at the rowids of their
// places; `raw` (where given) forms the values staged of a row's instead.
class StageAt {
 public:
  StageAt(DBBatch &batch, const ModuleDef &m, PayerId companyId);
  bool ok() const { return insert_ != nullptr; }
  bool Row(qsizetype place, const std::vector<QString> &values);
  bool Held(const HeldImport &held, const sql::HeldPlaces &places);

 private:
  DBBatch &batch_;
  const ModuleDef &m_;
  qint64 companyId_;
  QString sql_, label_;
  std::unique_ptr<sql::Statement> insert_;
  std::vector<bool> emptyBound_;  // by value: an empty text is bound to it from the row before
};
// The rows that passed take the values the clean step leaves in them.
void CleanHeld(const RowJudge &judge, HeldImport &held);

}  // namespace imports
