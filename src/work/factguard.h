#pragma once
// The payer's and the recipients' facts are written by their writers alone,
// and each writer writes only what its scope declares. A writer opens a
// FactWriter of its Scope around its statements; anywhere else, a statement
// that writes COMPANY or PERSON, updates a column of a return table that
// copies the payer or a recipient (formtable::CopyColumns), or puts a row
// into a return table (any insert: a row holds every copy column), is
// caught as the engine prepares it, by what it writes and not by how its
// text was spelled or put together (sql::Database::guardWrites). What a
// scope declares is held by the engine too: outside every scope that
// declares it, nothing writes it, and a read a scope declares (the e-file
// mark, the counting rule's) is read nowhere else. Inside a scope, a write
// of what the guard holds that the scope does not declare is refused in
// the test programs, naming the scope.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sqldatabase.h"

namespace work {

// What the guard holds, from the form table.
struct Facts {
  QHash<QString, QStringList> payerCopies;      // by return table
  QHash<QString, QStringList> recipientCopies;  // by return table
  QStringList switches;                         // PERSON's columns a recipient's switches are, free
  QStringList returnTables;
  QStringList transmittals;                     // the transmittals' tables (W3, W3C, 1096)
};

// How far the guard holds the scopes.
enum class Held {
  Writes,  // the program: a write outside every scope that declares it
  Scopes,  // the test programs: and a scope's write it does not declare
  Reads,   // and a declared read outside every scope that declares it
};
void GuardFacts(const Facts &facts, std::function<void(const QString &write, const QString &statement)> told,
                Held held);

// A scope, and what its statements do of what the engine holds: each as
// the engine names it ("INSERT PERSON", "UPDATE COMPANY", "DELETE PERSON",
// "UPDATE W2C.EMPLOYEE_SSN", "READ W2.EFILE"), where a class of columns
// may stand for a table and column: <returns> every return table,
// <transmittals> every transmittal's table, <payer copies> and
// <recipient copies> each return table's copies of the payer or a
// recipient. The scopes are these and only these: a new one is
// added to this list, with what it does.
class Scope {
 public:
  static const Scope PayerSave;         // the payer's one save
  static const Scope PayeeSave;         // the recipient's one save
  static const Scope PayeesSave;        // the recipients' one save, set-wise
  static const Scope NewPayer;          // a new payer's record
  static const Scope PayerDeletion;     // a payer and everything of his
  static const Scope NewPayee;          // a new recipient's record
  static const Scope PayeeDeletion;     // a recipient and his returns
  static const Scope RecordsOfNobody;   // the recipients without a TIN
  static const Scope NewReturn;         // a new return's row
  static const Scope ReturnSave;        // a return's own save
  static const Scope ReturnNewPayee;    // a new recipient with his first return
  static const Scope SaveNewPayee;      // a new recipient of a return's save
  static const Scope W2cInsert;         // a new W-2c's row
  static const Scope W2cSave;           // a W-2c's own copy of its payer and employee
  static const Scope W2cNewPayee;       // a new employee with his first W-2c
  static const Scope ImportPost;        // an import's post: its recipients and returns
  static const Scope ImportCountries;   // an import's recipients' countries
  static const Scope ImportHeldKept;    // an import's held recipients followed or kept
  static const Scope RecipientsImport;  // the recipients list's import
  static const Scope ImportReset;       // an import's reset
  static const Scope RollOver;          // the roll-over from last year's file
  static const Scope RollOverExports;   // the roll-over from the export files
  static const Scope CountingRule;      // the rule of which returns are e-filed (forms/formdata/counted.h)
  static const Scope SickPayRule;       // the W-3's box 14 of the W-2s marked third-party sick pay
                                        // (totals/modw3.h: SqlSickPayTax)
  static const Scope RowsCopied;        // a return's rows copied whole, the rules' marks among their columns
  static const Scope BlankRows;         // a return's every typed box read, its blank rows removed
  static const Scope Keeper;            // the transmittals' rows made and removed, what they held typed kept
                                        // (totals/typedkeep.h) or let go (work/keptrows.h)
  static const Scope Arranging;         // a test arranging its file (Records::Arranging): everything
  static const Scope TestReads;         // a test reading back what it checks, the rules' own columns among
                                        // them: opened around its own statements alone, never in the program

  Scope(const Scope &) = delete;
  Scope &operator=(const Scope &) = delete;
  const char *name() const { return name_; }
  // What it does as the engine holds it: the classes worked out by the
  // last GuardFacts (before it, by none).
  const sql::Database::Declaration &declaration() const;
  // Every scope.
  static const std::vector<const Scope *> &All();

 private:
  Scope(const char *name, std::initializer_list<const char *> does);
  friend void GuardFacts(const Facts &, std::function<void(const QString &, const QString &)>, Held);
  const char *name_;
  std::vector<const char *> does_;
  mutable std::shared_ptr<const sql::Database::Declaration> declared_;
};

// While one lives, the thread's statements do what its scope declares.
class FactWriter {
 public:
  explicit FactWriter(const Scope &scope) : writer_(scope.declaration()) {}

 private:
  sql::Database::Writer writer_;
};

// From now on every connection to the program's file guards COMPANY,
// PERSON (but a recipient's switches, one a return type: which types he
// holds, his returns' marks), the copy columns of each return table, every
// insert into those tables and whatever a scope declares: a write of them
// outside every scope is told (told: what it writes, the statement) and
// refused. Held::Scopes refuses a scope's write it does not declare as
// well; Held::Reads (every test program) also a declared read outside the
// scopes that declare it, however spelt: a view made for every reader
// leaves such a column out (HeldReads), and a road that reads a return's
// row whole (a copy of its rows) opens a scope that declares the read.
void GuardFacts(const Facts &facts, std::function<void(const QString &write, const QString &statement)> told = {},
                Held held = Held::Writes);

// The columns of a table that a scope declares a read of (a rule's own,
// read inside its scope alone), as the last GuardFacts worked them out,
// whatever it holds: a view made for every reader leaves them out.
QStringList HeldReads(const QString &table);

}  // namespace work
