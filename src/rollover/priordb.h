#pragma once
// The roll-over from last year's database. Opening the file reads only
// what the payer list shows: its payers (into the temporary W2013Company
// on the program's connection; nothing links into last year's file) and
// how many payees each has. An import reads the file again, once: the
// payers staged in v2013Company from that list, its payees checked,
// renumbered and appended to this year's payees as they are read, its
// state numbers, alignments and recipient pool staged, and its account
// numbers appended under the payees' new numbers.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "data/keys.h"
#include "rollover/steps.h"

namespace prioryear {
class Source;
}

namespace rollover {

// Each progress line as the step begins ("Collecting payers' data...").
using Progress = std::function<void(const QString &)>;

// Last year's tables the roll-over reads, in the order it reads them.
struct PriorTable {
  QString source;
};
const std::vector<PriorTable> &PriorTables();
// The columns of a table of last year's file that are read from it.
QStringList PriorColumns(const PriorTable &table);

// Reads what the payer list shows of last year's file (dropping what an
// earlier file left): its payers, and its payees' count by payer. A table
// the file lacks is not read. Throws prioryear::SourceError when the file
// cannot be read.
void LinkPreviousData(const prioryear::Source &source);
// Drops what the opening kept.
void DeleteW2013Data();
// Last year's payees in the file opened: all, or those of one payer (its
// number last year). 0 when no file is open.
int PriorPayees();
int PriorPayees(const QString &priorCompanyId);

// A payer of last year's file as the window lists it (texts as stored).
struct PriorPayer {
  QString tin, name, name2, officeCode;
  QString priorId;  // last year's CompanyID
  QString fault;    // why the roll-over would refuse it ("" it takes it)
};
struct PriorPayers {
  // Once per tax ID (EIN, then SSN), by name: those not here yet.
  std::vector<PriorPayer> listed;
  // Those already in COMPANY (same TIN and office code; a payer without an
  // office code was rolled over as '0001'), with that reason: first those
  // found by EIN, then by SSN, each by name.
  std::vector<Refusal> present;
  bool empty() const { return listed.empty() && present.empty(); }
};
// Last year's payers, once per tax ID. Throws StepError.
PriorPayers CollectPayers();

// This year's payers with the TIN of last year's payer, whatever their
// office code (an EIN in Comp_ID, an SSN in E_SSN), by number.
struct PayerHere {
  PayerId id = 0;
  QString name, officeCode;  // as shown
};
std::vector<PayerHere> PayersWithTin(const QString &tin);
// How many of last year's payees of the payer (its number last year) in the
// file at `path` have a TIN that this year's payer already has among its
// recipients. Throws StepError when the file cannot be read.
// `toAdd`, where given, takes how many others a roll-over would add (each
// once, however often the file lists him; none whose TIN it refuses).
int RecipientsAlreadyThere(const QString &path, const QString &priorCompanyId, PayerId payer, int *toAdd = nullptr);
// Moves to `present` each listed payer whose payees (one at least) are all
// among the recipients of this year's payer of his TIN under another
// office code already, but those whose TIN the roll-over refuses: his recipients joined that payer, and a roll-over
// of him again would add none. Throws StepError when the file cannot be
// read.
void ListJoinedAsPresent(const QString &path, PriorPayers &payers);

// What becomes of last year's recipients whose TIN this year's payer has.
enum class SameRecipient {
  Keep,     // this year's stays as it is; last year's is skipped
  Replace,  // this year's takes last year's names and address
};

struct ImportRequest {
  bool singleCompany = false;
  QString priorCompanyId;  // last year's payer number (single company)
  QString taxId;           // that payer's TIN as listed (single company)
  QString path;            // last year's file, read again; written into PriorVersionLocation
  // Single company: this year's payer that last year's recipients join
  // instead of a new payer being added (0: a new payer).
  PayerId intoPayer = 0;
  SameRecipient sameRecipient = SameRecipient::Keep;
};

// What a roll-over carried over, and the rows of last year's file it
// refused: a payee whose payer is missing or was refused, a TIN the
// screens refuse, a name or address with a control character, a value
// longer than this year's column.
struct PriorImport {
  int payers = 0;
  int payees = 0;
  // Recipients already there (joining this year's payer): kept as they
  // were, replaced by last year's name and address, or replaced in part
  // (each block kept listed with why, as is each kept for a reason).
  int kept = 0;
  int replaced = 0;
  int partly = 0;
  // Replace over recipients that held last year's name and address already.
  int already = 0;
  std::vector<Refusal> refused;
};

// One roll-over in one transaction: the wipe (all companies), staging,
// the checks, renumbering, roll-forward, the state row set to 'Imported',
// and the clean-up, reading the file at the request's path once. A
// failure (the file among them: gone, unreadable, or without a table the
// roll-over reads) leaves every table as it was and names the step.
std::optional<StepError> ImportPriorYear(const ImportRequest &request, const Progress &progress = {},
                                         PriorImport *outcome = nullptr);

// The alignment label of a stored offset ("-1.25" -> "1.25 Lines Up");
// any other value is kept.
QString UpDownLabel(const QString &stored);
QString SecondFormLabel(const QString &stored);
QString LeftRightLabel(const QString &stored);

}  // namespace rollover
