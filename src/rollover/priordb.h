#pragma once
// The roll-over from last year's database: its tables are read into
// temporary tables named W2013... on the program's connection (nothing
// links into last year's file), staged (the payers in v2013..., the payees
// as a list of last year's rows), renumbered and appended to this year's
// tables.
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

// The temporary tables in the order they are made, each with the table of
// last year's file it is read from.
struct PriorTable {
  QString source;
  QString name;
};
const std::vector<PriorTable> &PriorTables();
// The columns of a table of last year's file that are read into it.
QStringList PriorColumns(const PriorTable &table);

// Reads last year's tables into the temporary W2013 tables (dropping any
// left from an earlier file). A table the file lacks is not made, as a
// link to it would be missing. Throws prioryear::SourceError when the
// file cannot be read.
void LinkPreviousData(const prioryear::Source &source);
// Drops the temporary tables that exist.
void DeleteW2013Data();

// A payer or payee of last year's file that was not rolled over, with the
// reason; the window lists them.
struct Refusal {
  QString tin;
  QString name;
  QString reason;
};

// A payer of last year's file as the window lists it (texts as stored).
struct PriorPayer {
  QString tin, name, name2, officeCode;
  QString priorId;  // last year's CompanyID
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
// How many of last year's payees of the payer (its number last year) have
// a TIN that this year's payer already has among its recipients.
int RecipientsAlreadyThere(const QString &priorCompanyId, PayerId payer);

// What becomes of last year's recipients whose TIN this year's payer has.
enum class SameRecipient {
  Keep,     // this year's stays as it is; last year's is skipped
  Replace,  // this year's takes last year's names and address
};

struct ImportRequest {
  bool singleCompany = false;
  QString priorCompanyId;  // last year's payer number (single company)
  QString taxId;           // that payer's TIN as listed (single company)
  QString path;            // written into PriorVersionLocation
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
  // Recipients already there (joining this year's payer): kept or replaced.
  int kept = 0;
  int replaced = 0;
  std::vector<Refusal> refused;
};

// One roll-over in one transaction: the wipe (all companies), staging,
// the checks, renumbering, roll-forward, the state row set to 'Imported',
// and the clean-up. A failure leaves every table as it was and names the
// step.
std::optional<StepError> ImportPriorYear(const ImportRequest &request, const Progress &progress = {},
                                         PriorImport *outcome = nullptr);

// The alignment label of a stored offset ("-1.25" -> "1.25 Lines Up");
// any other value is kept.
QString UpDownLabel(const QString &stored);
QString SecondFormLabel(const QString &stored);
QString LeftRightLabel(const QString &stored);

}  // namespace rollover
