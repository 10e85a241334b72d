#pragma once
// The announcements of stored records changed. Whoever writes a payer, a
// payee or a payer's returns of a type notes it by its key; the notes of one
// unit of work are collected and announced once the outermost transaction
// holding them has committed, each record once, so that a window follows
// what is stored and never what a rolled-back save only tried (a save point
// undone drops the notes made inside it; a rollback announces nothing). A
// note made while no transaction is open is announced at once.
//
// First the followers below the windows run (the 1096 and W-3 rebuilt from
// the returns written), then the signals go out, so that every window that
// shows such a record reads it, and its totals, as stored now. The database
// is one for the whole process, and so are its announcements. Qt Core only:
// the data modules and imports below the windows note their writes.
#include <QObject>
#include <QString>
#include <QHash>
#include <QStringList>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/keys.h"
#include "platform/sqldatabase.h"
#include "work/factguard.h"

namespace sql {
class Database;
}

namespace work {

// One record changed, as announced.
struct Change {
  enum class Kind { Payer, Payee, Returns };
  Kind kind = Kind::Returns;
  PayerId payer = 0;
  qint64 persId = 0;  // Payee; 0: any of the payer's
  QString formCode;   // Returns: the type; empty: any of the payer's returns
  // The writer that noted it (see Writer); null when none said.
  const void *writer = nullptr;
  // Returns: the writer rebuilt the payer's transmittal of the type from
  // them in the same unit of work (an import, an e-file run's marks), or
  // changed nothing it counts (a clean-up of unfinished returns), so the
  // followers below the windows leave it as it stands.
  bool transmittalBuilt = false;

  bool operator==(const Change &) const = default;
};

class Records;
Records &records();

class Records : public QObject {
  Q_OBJECT
 public:
  void payerSaved(PayerId payer) { note({Change::Kind::Payer, payer, 0, {}, writer_}); }
  void payeeSaved(PayerId payer, qint64 persId) { note({Change::Kind::Payee, payer, persId, {}, writer_}); }
  // Payees of the payer written at once (their blank columns tidied, empty
  // rows removed): announced as a payee of number 0, none in particular.
  void payeesSaved(PayerId payer) { payeeSaved(payer, 0); }
  // Returns of the type written or removed: a save, a delete or a purge of
  // void returns, an import. An empty form code: any of the payer's returns
  // (a recipients import that replaced his payees).
  void returnsWritten(PayerId payer, const QString &formCode) {
    note({Change::Kind::Returns, payer, 0, formCode, writer_});
  }
  // The same, where the writer rebuilt the payer's transmittal of the type
  // from those returns in the same unit of work (an import, an e-file
  // run's marks). Noted in one unit with a plain note of the same returns,
  // the record is announced once, as plainly written.
  void returnsWrittenWithTransmittal(PayerId payer, const QString &formCode) {
    note({Change::Kind::Returns, payer, 0, formCode, writer_, true});
  }
  // The copies of a recipient's or payer's facts in the payer's returns of
  // every type rewritten (his name, his address): nothing a transmittal
  // counts changed, so none is built again for them.
  void returnCopiesWritten(PayerId payer) { returnsWrittenWithTransmittal(payer, QString()); }

  // Names the writer of the notes made while it lives (a screen's own
  // save), so that the writer can tell its own announcement from another's
  // while it is announced (writer()).
  class Writer {
   public:
    explicit Writer(const void *who);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

   private:
    const void *before_;
  };
  // The writer of the change being announced; null outside an announcement.
  const void *writer() const { return announcing_; }

  // A follower below the windows: told of each change before the signals.
  void follow(std::function<void(const Change &)> follower) { followers_.push_back(std::move(follower)); }

  // What becomes of a write that no note announced.
  enum class Unannounced {
    Fail,      // the process stops, naming the table and the payer (a test)
    Announce,  // the payers of the rows written are announced, as written
  };
  // From now on every write on the program's database is held to the
  // notes of a unit of work: the engine tells every row written in the
  // payers' table (COMPANY: a payer), the payees' (PERSON: a payee of the
  // payer), the account numbers (ControlID: a return of the payer) and
  // each return table named here (a return of its type); once the
  // outermost transaction has committed, each such write of a payer must
  // be covered by a note of the unit: a payer's by his note, a payee's by a
  // note of one of his payees or his returns (a payee's switches are his
  // returns'), a return's by a note of the payer's returns of its type or
  // of any type, or of the payer (his fields are copied into his returns),
  // an account number's by any note of the payer. A row deleted gives no
  // payer: a note of that kind of record, of any payer, covers it. The
  // work tables (staging, e-file records, the recipients' pool, the
  // transmittals, rebuilt from the returns by the followers) are left out:
  // no window shows them as stored records.
  // A unit of work is an sql::Transaction on the program's connection. A
  // write with none open (a statement on its own, or inside a BEGIN run as
  // text), and a write into the program's file through any other
  // connection, has no notes at all: it is as silent as a unit's write
  // that none covers (Fail stops at the write; Announce announces its
  // payers once the event loop runs again). A connection to another file
  // (a copy being built, a file set aside) holds none of the records.
  void checkWrites(const QStringList &returnTables, Unannounced then);
  // While one lives, rows written outside a unit of work are none of the
  // program's: a test arranging its file before it runs the program's
  // work on it. No source of the program makes one (a source scan holds
  // it to that).
  // It writes the payer's and recipients' facts as it likes, too (a
  // FactWriter, work/factguard.h).
  class Arranging {
   public:
    Arranging() { ++records().arranging_; }
    ~Arranging() { --records().arranging_; }
    Arranging(const Arranging &) = delete;
    Arranging &operator=(const Arranging &) = delete;

   private:
    FactWriter writer_{Scope::Arranging};
  };

 signals:
  void payerChanged(PayerId payer);
  void payeeChanged(PayerId payer, qint64 persId);
  void returnsChanged(PayerId payer, const QString &formCode);
  // After the last change of a unit (or a change noted outside one) has
  // been announced: a window that reads a whole list again for any of
  // them reads it once here.
  void announced();

 private:
  struct Noted {
    Change change;
    int level;  // the transaction level it was noted at
  };
  // A record noted, whatever the note says of its transmittal.
  struct ChangeHash {
    size_t operator()(const Change &c) const;
  };
  struct SameRecord {
    bool operator()(const Change &a, const Change &b) const;
  };
  void note(const Change &change);
  void ended(int level, bool kept);
  void announce(const Change &change);

  // The check of the writes (see checkWrites; writecheck.cpp).
  struct Held {
    QString table;
    Change::Kind kind;
    QString formCode;     // Returns: the type; empty: the account numbers
    bool keyIsRowid;      // the row's rowid is the payer's key
  };
  // Rows of one table told at one level, their rowids first..last each
  // told: a bulk write of a hundred thousand rows is one span.
  struct Span {
    int held;  // index into held_
    int level;
    qint64 first, last;
    bool deleted;
  };
  static void addRow(std::vector<Span> &spans, int &growing, int held, int level, qint64 rowid, bool deleted);
  void began(sql::Database &d);
  void watchRowsOf(sql::Database &d);
  int heldIndex(const char *table);
  void touched(sql::Database &d, int held, qint64 rowid, bool deleted);
  void writtenOutside(sql::Database &d, int held, qint64 rowid, bool deleted);
  void announceOutside();
  void endTouched(int level, bool kept);
  // The changes of the rows touched that the notes leave unannounced; the
  // message names the first.
  std::vector<Change> unannounced(const std::vector<Noted> &notes, const std::vector<Span> &spans,
                                  QString *message) const;

  std::vector<Held> held_;
  QHash<QString, int> heldByName_;  // lower case
  struct Seen {
    std::string table;
    int held;
  };
  std::vector<Seen> seen_;  // the tables last told, newest first
  std::vector<Span> spans_;     // the open unit's, in the order of their levels
  std::vector<int> growing_;    // by held * 2 + deleted: the span a next row may extend, or -1
  std::vector<Span> outside_;   // written outside a unit, to be announced
  bool outsideDue_ = false;
  int arranging_ = 0;  // Arranging scopes open
  // The program's file and another connection's last written, as named
  // and as found on the disk.
  QString programName_, programFile_, otherName_, otherFile_;
  Unannounced unannounced_ = Unannounced::Announce;
  bool checking_ = false;

  std::vector<Noted> noted_;
  std::unordered_set<Change, ChangeHash, SameRecord> known_;  // the records of noted_
  std::vector<std::function<void(const Change &)>> followers_;
  const void *writer_ = nullptr;
  const void *announcing_ = nullptr;
};

Records &records();

}  // namespace work
