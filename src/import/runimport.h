#pragma once
// A whole import of returns of one type for one payer, in one transaction:
// the rows staged (from a workbook's rows or a delimited text file),
// cleaned and checked, then, when any row was accepted, the payer's
// transmittal rows cleared, the rows posted, the transmittals rebuilt and
// the staging table emptied. A step that fails undoes everything; an
// import that accepts no row changes nothing but the error list.
#include <QList>
#include <QStringList>

#include "import/importpayer.h"
#include "import/outcome.h"
#include "platform/sheet/delimited.h"

namespace imports {

// The page cache an import runs with (KiB): a fixed size, whatever the
// rows, so the program's memory through an import does not grow with
// them. The passes after the returns' insert read every new return again,
// each in the table's order, and those past the cache are read from the
// file and deciphered again: at a hundred thousand W-2s (25 MB of pages)
// that costs no more CPU than a cache that kept them all, measured. The
// recipients' pages, which the import does not read again, are written to
// the file as they fill (WriteNewRecipients), so they take no room from
// the returns'.
inline constexpr int kImportCacheKib = 16384;

struct ImportRequest {
  const ImportType *type = nullptr;
  ImportPayer payer;
  bool append = false;  // add to the payer's returns (else overwrite them)
  QString year;         // W-2c: the year corrected
  bool allSsn = false;  // "All SSN" chosen: every TIN is an SSN, brought to ddd-dd-dddd where the type allows
};

// rows: the sheet's record rows, sheet row 2 first (cell 0 is column A),
// staged as the source reads them; a source that fails fails the import at
// "copying the rows into the staging table".
ImportOutcome ImportReturnRows(const ImportRequest &request, const RowSource &rows, const Progress &progress);

// The delimited text choices of the text import.
struct TextOptions {
  QChar delimiter = u'\t';
  QString qualifier;         // empty: none
  bool firstRowNames = false;
  // The encoding chosen for the file (none: the one found).
  std::optional<sheet::TextEncoding> encoding = std::nullopt;
};
ImportOutcome ImportReturnText(const ImportRequest &request, const QString &path, const TextOptions &options,
                               const Progress &progress);

// The post dispatcher: the staged rows of the payer posted and the
// payer's transmittals rebuilt (inside the caller's batch). seen: as
// PostStaging's, and so is moved.
class StagedColumns;
bool SaveTaxRecords(DBBatch &batch, const ImportRequest &request, const Progress &progress,
                    const StagedColumns *seen = nullptr, MovedRecipients *moved = nullptr);

// What an import held (its rows, the pages its cache kept) goes back to
// the system once it ends, not only to the allocator; every import calls
// it as it ends.
void GiveBackImportMemory();

}  // namespace imports
