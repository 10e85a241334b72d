#pragma once
// The recipients a return import adds: every distinct combination of the
// staged recipient columns becomes a PERSON row, numbered on from the
// payer's highest in the order of TIN and then of first appearance, written
// in the order the combinations first appear. The staged rows are read once
// and the rows written by one prepared statement.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "data/dbbatch.h"
#include "data/keys.h"
#include "forms/table/table.h"
#include "import/stagednumbers.h"

namespace imports {

struct ModuleDef;
class HeldWrite;

struct NewRecipients {
  QStringList columns;  // PERSON columns
  QStringList from;     // what each takes: a staged column or SQL over the staged row
  bool listed = false;  // NAMELIST from SSN, FNAME, MNAME, LNAME and NAME2
  // ADDRESS1/2 from the trimmed street lines of the latest staged row of
  // the recipient's TIN (the column taken as SSN).
  bool addressWritten = false;
  // Where every recipient of the payer is new: each takes the whole address
  // of the latest staged row that has its values of the PERSON columns in
  // `latestBy` (as the staged columns they are taken from compare them),
  // each PERSON column of `latestColumns` written from the expression of
  // `latestFrom` over that row. A staged row without one of those values
  // leaves the addresses to the post (RecipientsWritten::latestWritten).
  QStringList latestBy, latestColumns, latestFrom;
  QString switchColumn;  // written -1 ("" none)
  // Written -1 only where each TIN has one recipient and is written alike
  // in all its rows (RecipientsWritten::staged is given; with
  // leaveHeldTins, where none is left to merge): each recipient is
  // then the one its rows' returns name, and holds a return. A recipient
  // so switched on has CHKSSN 0 where its TIN is ten characters long, as
  // the SSN check gives a switched-off one ("" none).
  QString switchWhenEachOwnsItsTin;
  // Columns written empty where their value is NULL (the tidying of the
  // countries makes them so).
  QStringList emptyForNull;
  // The payer holds recipients, each numbered, and keeps one per TIN: a
  // new combination whose TIN one of them has already (a TIN without
  // letters, so its spellings cannot differ in case) is not written, as
  // the merge after the returns would only take it away again; the others
  // are numbered as if it had been.
  bool leaveHeldTins = false;
  // With leaveHeldTins, where the payer keeps one recipient per TIN and
  // name list: a held recipient stands for a new combination only where
  // it has the combination's TIN, names and name list (the list written
  // with the recipients, `listed`).
  bool leaveHeldByNames = false;
  // With leaveHeldByNames and latestBy: each held recipient the rows name
  // by its TIN and names is given the whole address of its latest row
  // here (RecipientsWritten::held), as the post would find it, unless its
  // switch `heldSwitchOff` ("" none) is on.
  bool addressHeld = false;
  QString heldSwitchOff;
  // With leaveHeldTins and addressWritten, where the payer keeps one
  // recipient per TIN and none of its recipients' switches keeps them
  // from their address (heldSwitchOff ""): each held recipient of a TIN
  // the rows name is given the whole address of the TIN's latest row here
  // (RecipientsWritten::held, per heldColumns), as the post would find it:
  // that row's trimmed street lines and, per PERSON column of `heldParts`
  // (among `columns`), its trimmed value of what the column takes.
  bool addressHeldByTin = false;
  QStringList heldParts;
  // With addressHeld or addressHeldByTin: each held recipient that stands
  // for rows (their returns will be his) whose switch `heldSwitchOn` is
  // not on is listed to be switched on in the same write as the address
  // of those that move (RecipientsWritten::held), so his row is written
  // once ("" none).
  QString heldSwitchOn;
  // With leaveHeldTins by TIN alone, where given: the held recipients the
  // look-up reads are counted, with the highest of their rows, and told
  // apart where one's number is not an integer or his switch
  // `heldReadSwitch` is neither on (-1) nor NULL (RecipientsWritten::heldRead).
  QString heldReadSwitch;
  // With addressHeld or addressHeldByTin, where given: the held recipients
  // to address and to switch on are handed to it a piece at a time as
  // their read finds them (each page of theirs is then still in the cache
  // when it is written), and let go; none is left in
  // RecipientsWritten::held.
  HeldWrite *heldWrite = nullptr;
};

// The PERSON columns a held recipient's address is written to: ADDRESS1,
// ADDRESS2 and the parts (NewRecipients::heldParts by TIN, else the
// columns of NewRecipients::latestColumns).
QStringList HeldColumns(const NewRecipients &r);

// A held recipient the rows name and the address of its latest row (one
// it holds already, byte for byte, is not listed).
struct HeldAddress {
  qint64 rowid = 0, number = 0;
  bool moved = false;  // the address differs from the one it holds
  bool switchOn = false;  // his switch NewRecipients::heldSwitchOn is to go on
  qsizetype at = 0;    // its texts' place in HeldAddresses::texts
};

// The held recipients whose address the rows change, their texts one
// after another in one buffer (a few bytes a text, not an allocation
// each): per recipient the parts of its address (per HeldColumns) and its
// first and last name, each as its length (-1 for NULL) and its bytes.
struct HeldAddresses {
  std::vector<HeldAddress> rows;
  QByteArray texts;
  // The rows of those whose address stays and whose switch
  // (NewRecipients::heldSwitchOn) is to go on.
  std::vector<qint64> switchOnly;
  void Add(HeldAddress a, const std::vector<std::pair<QByteArrayView, bool>> &parts, QByteArrayView name);
  // The parts and then the name of `a`, each its bytes and whether NULL.
  void Read(const HeldAddress &a, std::size_t parts, std::vector<std::pair<QByteArrayView, bool>> &out) const;
  bool empty() const { return rows.empty() && switchOnly.empty(); }
};

// The writer of the held recipients' addresses and switches as their read
// finds them (NewRecipients::heldWrite).
class HeldWrite {
 public:
  virtual ~HeldWrite() = default;
  // Before the held ones are read, so its statements' functions are named
  // while no statement runs: whether their switch
  // (NewRecipients::heldSwitchOn) goes on in the write too. False, with
  // the batch failed, on a failure.
  virtual bool Open(bool switching) = 0;
  // A piece of those listed, written while their read goes on. False,
  // with the batch failed, on a failure.
  virtual bool Write(const HeldAddresses &piece) = 0;
};

// The most held recipients the writing has listed at once in its last
// run, to address or switch on (for tests: with NewRecipients::heldWrite,
// a piece's worth, however many the rows name).
std::size_t MostHeldListedForTesting();

// What the writing found.
struct RecipientsWritten {
  qint64 rows = 0;
  // No two of the rows written share a TIN (as the recipients' TIN column
  // compares them).
  bool tinsDistinct = false;
  // Some TIN written is ten characters long (as the engine's LENGTH counts
  // them: an EIN's form) or reads "APPLIED FOR" in any letter case.
  bool tinOfTenOrAppliedFor = true;
  // Each recipient was written with the address NewRecipients::latestBy asks.
  bool latestWritten = false;
  // Each recipient was written with NewRecipients::switchWhenEachOwnsItsTin on.
  bool switched = false;
  // Every value written to the columns of NewRecipients::emptyForNull is empty.
  bool emptyForNullOnlyEmpty = true;
  // Each recipient was written with a country code and the country list's
  // name of it, as the tidying of the countries leaves them.
  bool countriesListed = false;
  // With NewRecipients::leaveHeldTins: each recipient written has a TIN
  // without letters that no other recipient of the payer has, so no two
  // recipients are left to merge.
  bool noneToMerge = false;
  // With NewRecipients::addressHeld (or addressHeldByTin), where every TIN
  // of the rows could be looked up (none with letters or empty): the held
  // recipients to address, in no order.
  bool heldAddressed = false;
  HeldAddresses held;
  // With heldAddressed: those listed were written by
  // NewRecipients::heldWrite as they were read (`held` is empty).
  bool heldWritten = false;
  // With heldAddressed and NewRecipients::heldSwitchOn: every held
  // recipient that stands for rows has his switch on or is listed in
  // `held` to be switched on.
  bool heldSwitchListed = false;
  // With NewRecipients::leaveHeldTins (by TIN alone), where every TIN of
  // the rows could be looked up and each held recipient found holds, byte
  // for byte, the names the first staged row of his TIN gives, each a
  // recipient's column taken from a staged column as it stands: each held
  // one found holds, byte for byte, NULL apart, the names of every
  // combination of his TIN (none NULL), so a return of his that takes
  // those columns as his record does names him as his record does.
  bool heldNamedAsEveryRow = false;
  // With NewRecipients::leaveHeldByNames, where every TIN of the rows could
  // be looked up and none is left to merge: no staged row spells its
  // combination otherwise (byte for byte), and each held recipient that
  // stands for a combination holds its values of kHeldNames byte for byte
  // (NULL apart from empty) but those of `heldRenamed`, so each return of
  // his that takes those columns as his record does names him as his
  // record does.
  bool heldNamedAlike = false;
  std::vector<qint64> heldRenamed;  // with heldNamedAlike: their numbers, in order, each once
  // Each staged row's recipient, as a lookup of the lowest-numbered
  // recipient of its TIN finds it (a new one, or with
  // NewRecipients::leaveHeldTins the held one that has it), and its place
  // among its TIN's rows in the order staged, where every TIN is written
  // alike in all its rows (no NULL, no other letter case) and, with
  // NewRecipients::leaveHeldTins, none is left to merge; null otherwise.
  std::shared_ptr<StagedNumbers> staged;
  // With NewRecipients::heldReadSwitch: how many held recipients the
  // look-up by TIN read (each of the payer's whose TIN a row gives, once
  // each). Plain where each had an integer number of his own (no two read
  // under one) and a switch on or NULL, and each TIN he was read by is of
  // digits and hyphens: `tins` then holds, per held recipient of
  // staged->Held(), the TIN he was read by, packed (PackedTin); else it
  // is empty.
  struct HeldRead {
    qint64 rows = 0;
    bool plain = false;
    std::vector<quint64> tins;
  } heldRead;
};

// The name list of a recipient from its TIN and names, as his record
// composes it (richconst::ComposedListLine), escaped.
QString ImportListLine(const QString &ssn, const QString &first, const QString &middle,
                       const QString &last, const QString &name2);

// Writes the payer's new recipients from its staged rows; numbered top + 1
// on. False, with the batch failed, when a statement fails.
bool WriteNewRecipients(DBBatch &batch, const ModuleDef &m, PayerId companyId, const QString &payerTin, qint64 top,
                        const NewRecipients &r, RecipientsWritten *written = nullptr);

// For tests: every hash the writing tells combinations (or their values
// of NewRecipients::latestBy) apart by passes through `fold` first
// (nullptr: none), so that rows whose hashes collide can be shown to stay
// apart.
void FoldCombinationHashesForTesting(quint64 (*fold)(quint64));
// For tests: whether the writing keeps the values of the combinations it
// met last to compare rows with (true, as it runs), or reads again every
// row it compares or takes an address from.
void KeepRecentValuesForTesting(bool keep);
// For tests: the most bytes the last writing's lists per row and per
// combination held between its passes (its lists of held recipients apart).
std::size_t MostListBytesForTesting();
// For tests: the bytes of the rows' numbers the last writing handed on to
// the post (0 none).
std::size_t StagedListBytesForTesting();

}  // namespace imports
