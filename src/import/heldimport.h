#pragma once
// The rows of a workbook held in memory as they are read, each formed as
// the copy into the staging table forms it and judged as it comes, so an
// import whose every row passes posts them from memory; the others stage
// them all and check them there.
#include <vector>

#include "data/dbbatch.h"
#include "data/keys.h"
#include "import/importmodule.h"
#include "import/rowjudge.h"
#include "import/stagedcolumns.h"
#include "platform/heldrows.h"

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

struct HeldImport {
  explicit HeldImport(const ModuleDef &m)
      : rows(int(m.columns.size()) + 1, HeldRowsRoom().block), seen(m), company(int(m.columns.size())) {}
  // Every row read, in the order read, as the copy stages it: the staged
  // columns in the module's order, then the payer key. A row's place p
  // is the rowid p + 1 it takes when staged.
  sql::HeldRows rows;
  sql::HeldPlaces passing;  // the rows the judge passed
  sql::HeldPlaces changed;  // those of them the clean step rewrites
  StagedColumns seen;              // what the copy would have seen of them
  std::vector<qint64> unfinished;  // the rowids of those whose return the judge found unfinished
  int company;                     // the payer key's place in a row
};

// Reads the rows, forms and holds each as CopyToStaging stages it, tells
// `seen` and the judge of it; false when the source could not be read.
bool HoldRows(const ModuleDef &m, PayerId companyId, const RowSource &rows, const QString &year,
              const Progress &progress, RowJudge &judge, HeldImport &held);
// The held rows into the emptied staging table, each taking the rowid of
// its place.
bool StageHeld(DBBatch &batch, const ModuleDef &m, const HeldImport &held);
// The rows that passed take the values the clean step leaves in them.
void CleanHeld(const RowJudge &judge, HeldImport &held);

}  // namespace imports
