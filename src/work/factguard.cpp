#include "work/factguard.h"

#include "data/statements.h"

namespace work {

namespace {

// The columns scopes declare reads of, by table in lower case.
QHash<QString, QStringList> &DeclaredReads() {
  static QHash<QString, QStringList> reads;
  return reads;
}

std::vector<const Scope *> &Listed() {
  static std::vector<const Scope *> all;
  return all;
}

// The copies of the payer and of a recipient, written by his saves.
constexpr const char *kPayerCopies = "UPDATE <payer copies>";
constexpr const char *kRecipientCopies = "UPDATE <recipient copies>";

}  // namespace

Scope::Scope(const char *name, std::initializer_list<const char *> does) : name_(name), does_(does) {
  Listed().push_back(this);
}

const std::vector<const Scope *> &Scope::All() { return Listed(); }

const sql::Database::Declaration &Scope::declaration() const {
  if (!declared_) {
    QStringList does;
    for (const char *d : does_)
      if (!QString::fromLatin1(d).contains(u'<')) does << QString::fromLatin1(d);
    declared_ = std::make_shared<sql::Database::Declaration>(QString::fromLatin1(name_), does);
  }
  return *declared_;
}

const Scope Scope::PayerSave{"the payer's save", {"UPDATE COMPANY", kPayerCopies}};
const Scope Scope::PayeeSave{"the recipient's save", {"UPDATE PERSON", kRecipientCopies}};
const Scope Scope::PayeesSave{"the recipients' set-wise save", {"UPDATE PERSON", kRecipientCopies}};
const Scope Scope::NewPayer{"a new payer's insert", {"INSERT COMPANY"}};
const Scope Scope::PayerDeletion{"a payer's deletion", {"DELETE COMPANY", "DELETE PERSON"}};
const Scope Scope::NewPayee{"a new recipient's insert", {"INSERT PERSON"}};
const Scope Scope::PayeeDeletion{"a recipient's deletion", {"DELETE PERSON"}};
const Scope Scope::RecordsOfNobody{"the removal of recipients without a TIN", {"DELETE PERSON"}};
const Scope Scope::NewReturn{"a new return's row", {"INSERT <returns>"}};
// His TIN of his employer too (a W-2's save).
const Scope Scope::ReturnSave{"a return's save", {kPayerCopies, kRecipientCopies, "UPDATE PERSON.Comp_ID"}};
const Scope Scope::ReturnNewPayee{"a new recipient with a first return",
                                  {"INSERT PERSON", "UPDATE PERSON", "INSERT <returns>"}};
const Scope Scope::SaveNewPayee{"a new recipient of a return's save", {"INSERT PERSON"}};
const Scope Scope::W2cInsert{"a new W-2c's row", {"INSERT W2C"}};
const Scope Scope::W2cSave{"a W-2c's save",
                           {"INSERT W2C", "UPDATE W2C.<payer copies>", "UPDATE W2C.<recipient copies>"}};
const Scope Scope::W2cNewPayee{"a new employee with a first W-2c",
                               {"INSERT PERSON", "INSERT W2C", "UPDATE W2C.<payer copies>", "UPDATE W2C.<recipient copies>"}};
const Scope Scope::ImportPost{"an import's post",
                              {"INSERT PERSON", "UPDATE PERSON", "DELETE PERSON", "INSERT <returns>", kRecipientCopies}};
const Scope Scope::ImportCountries{"an import's recipients' countries", {"UPDATE PERSON.CountryCode", "UPDATE PERSON.CountryName"}};
const Scope Scope::ImportHeldKept{"an import's held recipients followed or kept", {"UPDATE PERSON", kRecipientCopies}};
const Scope Scope::RecipientsImport{"the recipients list's import", {"INSERT PERSON", "UPDATE PERSON", "DELETE PERSON"}};
const Scope Scope::ImportReset{"an import's reset", {"DELETE PERSON"}};
const Scope Scope::RollOver{"the roll-over",
                            {"INSERT COMPANY", "UPDATE COMPANY", "DELETE COMPANY", "INSERT PERSON", "UPDATE PERSON", "DELETE PERSON"}};
const Scope Scope::RollOverExports{"the roll-over from the export files",
                                   {"INSERT COMPANY", "UPDATE COMPANY", "DELETE COMPANY", "INSERT PERSON", "UPDATE PERSON", "DELETE PERSON"}};
const Scope Scope::CountingRule{"the counting rule", {"READ <returns>.EFILE"}};
// The W-2's sick-pay mark, tested by the W-3's rule alone: every road that
// gives box 14 (the views, the save, the paper, the wage file) sums by it.
const Scope Scope::SickPayRule{"the W-3's sick-pay rule", {"READ W2.SICKPAY"}};
const Scope Scope::RowsCopied{"a return's rows copied whole", {"READ <returns>.EFILE", "READ W2.SICKPAY"}};
const Scope Scope::BlankRows{"the removal of blank returns", {"READ W2.SICKPAY"}};
// A transmittal's row carries what the user typed on it: it is made and
// removed, and what it held kept in TypedHeld, by the keeper alone.
const Scope Scope::Keeper{"the keeper of the transmittals' typed boxes",
                          {"INSERT <transmittals>", "DELETE <transmittals>", "INSERT TypedHeld", "UPDATE TypedHeld",
                           "DELETE TypedHeld"}};
const Scope Scope::Arranging{"a test arranging its file", {"*"}};
// Whatever a rule reads alone, read by a test to see what a road left.
const Scope Scope::TestReads{"a test reading what it checks", {"READ <returns>.EFILE", "READ W2.SICKPAY"}};

void GuardFacts(const Facts &facts, std::function<void(const QString &write, const QString &statement)> told,
                Held held) {
  sql::Database::WriteGuard guard;
  DeclaredReads().clear();
  guard.tables = {{QStringLiteral("COMPANY"), {}}, {QStringLiteral("PERSON"), facts.switches}};
  for (const auto *copies : {&facts.payerCopies, &facts.recipientCopies})
    for (auto c = copies->cbegin(); c != copies->cend(); ++c) guard.columns[c.key()] << c.value();
  // A row put into a return table (a new return, or one put in over the
  // stored one) holds every copy column at once.
  guard.inserts = facts.returnTables;
  // Each scope as the engine holds it, its classes worked out; and what it
  // declares is held: done outside every scope that declares it, refused.
  for (const Scope *s : Scope::All()) {
    QStringList does;
    for (const char *d : s->does_) {
      const QString one = QString::fromLatin1(d);
      const QString verb = one.section(u' ', 0, 0), what = one.section(u' ', 1);
      const auto each = [&](const QString &table, const QString &column) {
        does << (column.isEmpty() ? verb + u' ' + table : verb + u' ' + table + u'.' + column);
      };
      // "<payer copies>" of every return table, "W2C.<payer copies>" of one.
      const QString ofTable = what.contains(u'.') ? what.section(u'.', 0, 0) : QString();
      const QString copiesOf = what.contains(u'.') ? what.section(u'.', 1) : what;
      if (copiesOf == QLatin1String("<payer copies>") || copiesOf == QLatin1String("<recipient copies>")) {
        const auto &copies = copiesOf.startsWith(QLatin1String("<payer")) ? facts.payerCopies : facts.recipientCopies;
        for (auto c = copies.cbegin(); c != copies.cend(); ++c)
          if (ofTable.isEmpty() || c.key().compare(ofTable, Qt::CaseInsensitive) == 0)
            for (const QString &column : c.value()) each(c.key(), column);
      } else if (what.startsWith(QLatin1String("<returns>"))) {
        const QString column = what.section(u'.', 1);
        for (const QString &t : facts.returnTables) each(t, column);
      } else if (what.startsWith(QLatin1String("<transmittals>"))) {
        const QString column = what.section(u'.', 1);
        for (const QString &t : facts.transmittals) each(t, column);
      } else {
        does << one;
      }
    }
    for (const QString &d : does) {
      if (d == QLatin1String("*")) continue;
      const QString verb = d.section(u' ', 0, 0), what = d.section(u' ', 1);
      const QString table = what.section(u'.', 0, 0), column = what.section(u'.', 1);
      if (verb == QLatin1String("READ")) {
        QStringList &read = DeclaredReads()[table.toLower()];
        if (!read.contains(column, Qt::CaseInsensitive)) read << column;
        if (held == Held::Reads) guard.reads[table] << column;
      }
      else if (verb == QLatin1String("INSERT")) guard.inserts << table;
      else if (verb == QLatin1String("DELETE")) guard.deletes << table;
      else if (column.isEmpty()) guard.updates << table;
      else guard.columns[table] << column;
    }
    // A scope open now keeps the declaration it was opened with.
    static std::vector<std::shared_ptr<const sql::Database::Declaration>> before;
    if (s->declared_) before.push_back(s->declared_);
    s->declared_ = std::make_shared<sql::Database::Declaration>(QString::fromLatin1(s->name_), does);
  }
  // COMPANY and PERSON are held whole already, but for the switches.
  guard.updates.removeAll(QStringLiteral("COMPANY"));
  guard.updates.removeAll(QStringLiteral("PERSON"));
  // The program's file, through its connection or another; a copy being
  // built, a file set aside or last year's file holds none of its records.
  guard.holds = [](const sql::Database &d) {
    const sql::Database *own = db().IsOpen() ? db().GetDBHandle() : nullptr;
    return own && (own == &d || own->sameFile(d));
  };
  guard.refused = std::move(told);
  guard.refuse = true;
  guard.holdScopes = held != Held::Writes;
  sql::Database::guardWrites(std::move(guard));
}

QStringList HeldReads(const QString &table) { return DeclaredReads().value(table.toLower()); }

}  // namespace work
