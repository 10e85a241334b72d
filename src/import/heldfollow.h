#pragma once
// A held recipient an import changes (a new address, and under Overwrite
// the names his rows give him) carries the change to every return of his,
// or keeps his record and the rows of him are listed why: he is never left
// with one name or address on his record and the returns just imported and
// another on his earlier returns. Set-wise: the facts of the held ones the
// rows name are kept before the post, those it changed found after it, and
// their returns judged and written a statement a table however many moved.
#include <QByteArrayView>
#include <optional>
#include <vector>

#include "data/dbbatch.h"
#include "data/keys.h"

namespace imports {

struct ModuleDef;
struct ImportType;
struct MovedRecipients;

// A recipient's names, in their order.
inline constexpr const char *kHeldNames[] = {"FNAME", "MNAME", "LNAME", "SUFFIX", "NAME2"};
// Whether a text's UTF-8 is its text trimmed: empty, or printable ASCII at
// both ends (no space to trim). A row's name so is given as it stands.
bool TrimmedAlready(QByteArrayView v);

// Before the post: the facts of each recipient the payer holds are kept
// as they stand before the post's first change of them, for those it
// changes alone (kept in the file as the post writes them).
struct HeldKept {
  qint64 lastOld = 0;  // the type's highest rowid before the post: an Add's new returns lie above it
  qint64 top = 0;      // the recipients' highest rowid before it: the held lie at or below it
  bool any = false;    // whether the payer held any recipient
};
// Nothing: they could not be kept.
[[nodiscard]] std::optional<HeldKept> KeepHeldFacts(DBBatch &batch, const ModuleDef &m, PayerId companyId);

// After it: each of those whose facts the post changed is saved as his
// one save saves him, by the set (payees::SaveChangedPayees): his returns of
// every type take them; one whose change a return of his would refuse
// keeps his record as it was (the returns just imported take it too), his
// rows listed with why and counted in moved->kept, and is no longer told as
// moved. The returns just imported of one who takes it keep what the rows
// gave them: those of the type above `kept.lastOld` (an Add), or all
// (append false). namesToGive: where set, the post found each return it
// wrote naming his recipient as his record does but those of the
// recipients listed (by number, in order): the names step looks at theirs
// alone, or runs not at all where it lists none.
[[nodiscard]] bool FollowHeld(DBBatch &batch, const ModuleDef &m, const ImportType &type, PayerId companyId,
                              bool append, const HeldKept &kept, MovedRecipients *moved,
                              const std::optional<std::vector<qint64>> &namesToGive = std::nullopt);

// The work tables of the two, dropped once the import is over.
void DropHeldFollowTables();

}  // namespace imports
