/*
 * Brings the e-file tables to their starting state in three steps inside one outer transaction:
 * the per-run tables are dropped, then the IRS and the SSA tables are made and their transmitter
 * and submitter rows rebuilt. Each step has a transaction of its own too, so it can be called
 * alone. A setting refused on the way is thrown past the open commits and turned back into a
 * result at the entry point.
 */
#include "efile/tablesetup.h"

#include "data/statements.h"
#include "efile/defaultrows.h"
#include "efile/recordlayout.h"
#include "efile/referencerows.h"
#include "efile/tablecreators.h"
#include "forms/table/typetables.h"
#include "platform/transaction.h"

namespace efile {

namespace {

// Payer-level IRS pairs, made when missing (they throw when they cannot be).
const QStringList kIrsPayerPairs{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("K"), QStringLiteral("F")};

// The answer can be ignored: the IRS tables asked for here report a failure by throwing, not by
// false.
void createIfMissing(const QString &table) { CreateRecordTable(table); }

// Carries a refusal past the commits; not being an sql::Error, it reaches its own catch and is
// answered unlogged.
class SetUpFailure : public std::exception {
 public:
  explicit SetUpFailure(result::Result r) : result(std::move(r)) {}
  result::Result result;
};

void required(const result::Result &r) {
  if (!r.ok()) throw SetUpFailure(r);
}

}  // namespace

const QStringList &DroppedAtOpening() {
  static const QStringList list = [] {
    QStringList out{QStringLiteral("SSA_RW"), QStringLiteral("Efile_SSA_RW"), QStringLiteral("SSA_RE"),
                    QStringLiteral("Efile_SSA_RE")};
    for (const auto &form : formtable::EfileDroppedTypes()) out << PayeeTables(form);
    return out;
  }();
  return list;
}

QStringList PayeeTables(const QString &formCode) {
  const RecordPair *pair = FindPair(QStringLiteral("IRS_") + formCode);
  // The prefix alone would find IRS_A as well; the PersID field is what tells a payee pair from a
  // payer's.
  if (!pair || !pair->field(QStringLiteral("PersID"))) return {};
  return {pair->work, pair->twin};
}

void DropEfileTables() {
  sql::Transaction tx(db().Connection());
  for (const auto &table : DroppedAtOpening())
    db().Connection().exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(sql::quoteIdentifier(table)));
  tx.commit();
}

void CreateIRSEfileTables() {
  sql::Transaction tx(db().Connection());
  // CreateIRSPostal throws on a table that exists, so the old one goes first.
  db().Connection().exec(QStringLiteral("DROP TABLE IF EXISTS IRS_Postal"));
  CreateIRSPostal();
  if (!FillIRSPostal() || !RemoveIRSPostalStates())
    throw sql::Error(sql::err::Reserved, QStringLiteral("The state codes could not be written."));
  if (!db().TableExists(QStringLiteral("EfileLog"))) CreateEfileLog();
  if (!db().TableExists(QStringLiteral("EfileUpload"))) CreateEfileUploads();
  createIfMissing(QStringLiteral("IRS_T"));
  createIfMissing(QStringLiteral("Efile_IRS_T"));
  required(ResetIRSTransmitterRecord());
  for (const auto &kind : kIrsPayerPairs) {
    createIfMissing(QStringLiteral("IRS_") + kind);
    createIfMissing(QStringLiteral("Efile_IRS_") + kind);
  }
  tx.commit();
}

void CreateSSAEfileTables() {
  sql::Transaction tx(db().Connection());
  for (const auto &pair : RecordPairs()) {
    if (pair.agency != Agency::SSA) continue;
    CreateRecordTable(pair.work);
    CreateRecordTable(pair.twin);
    // The submitter row needs its tables, so it waits until both of this pair are made.
    if (pair.work == QLatin1String("SSA_RA")) required(ResetSSASubmitterRecord());
  }
  tx.commit();
}

result::Result SetUpEfileTables() {
  try {
    sql::Transaction tx(db().Connection());
    DropEfileTables();
    CreateIRSEfileTables();
    CreateSSAEfileTables();
    tx.commit();
    return result::Result::Done();
  } catch (const SetUpFailure &f) {
    return f.result;
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), e.text(), QStringLiteral("Set up e-file tables"));
    return result::Result::Refusal(QStringLiteral("The e-file tables could not be set up: ") +
                                   e.text());
  }
}

bool CreatePayeeTables(const QString &formCode) {
  try {
    sql::Transaction tx(db().Connection());
    // A false here returns without the commit, so a work table made before its twin failed is
    // undone too.
    for (const auto &table : PayeeTables(formCode))
      if (!CreateRecordTable(table)) return false;
    tx.commit();
    return true;
  } catch (const sql::Error &) {
    return false;
  }
}

}  // namespace efile
