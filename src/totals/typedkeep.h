#pragma once
// What the user typed on a transmittal (W-3, W-3c, 1096) is his until he
// clears it. Every statement that removes or makes a row of W3, W3C or
// [1096] runs here: a row removed because no return of its key is left
// (a void, a delete, an import's clearing, an upload moving its W-2s)
// leaves its typed boxes in TypedHeld, and the next row made for the same
// payer and key (the W-3's filing method, the W-3c's year corrected, the 1096's type
// alone) takes them back. Only a removal the user asked for by name
// (deleting the payer, his returns of a type, his W-3c) lets them go.
#include <QString>
#include <QStringList>

#include "data/dbbatch.h"
#include "data/keys.h"
#include "totals/work.h"

namespace typedkeep {

enum class Table { W3, W3C, F1096 };

// The stored table's name as statements write it ("W3", "W3C", "[1096]").
QString Name(Table t);
// The boxes of a row that the user types and no build works out.
const QStringList &TypedColumns(Table t);

// The rows of `t` that `where` names (statement text over the table's own
// columns, its parameters `params`) removed, their typed boxes held for
// the next row of their key.
bool Remove(DBBatch &batch, Table t, const QString &where, const sql::Params &params, const QString &label);
bool Remove(totals::Work &work, Table t, const QString &where, const sql::Params &params, const QString &label);
// Rows made into `columns` (a list of the table's columns, as statement
// text) from `select` (a SELECT or VALUES of them), then every row of the
// table that has boxes held for its key takes them back.
bool Insert(DBBatch &batch, Table t, const QString &columns, const QString &select, const sql::Params &params,
            const QString &label);
bool Insert(totals::Work &work, Table t, const QString &columns, const QString &select, const sql::Params &params,
            const QString &label);
// The rows `where` names removed, and what is held for the payer's rows
// whose key begins with `keyPrefix` (all of them when empty) let go: the
// user deleted them himself.
bool Discard(DBBatch &batch, Table t, PayerId companyId, const QString &keyPrefix, const QString &where,
             const sql::Params &params, const QString &label);
bool Discard(totals::Work &work, Table t, PayerId companyId, const QString &keyPrefix, const QString &where,
             const sql::Params &params, const QString &label);
// What is held for the payer's row of `key` let go: its boxes went with its
// W-2s to the row of the other filing method.
bool Forget(totals::Work &work, Table t, PayerId companyId, const QString &key);

}  // namespace typedkeep
