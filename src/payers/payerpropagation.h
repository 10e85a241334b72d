#pragma once
// Copies a payer into the payer columns of every return and transmittal
// table that holds its rows, in one transaction: all tables change or none.
// A payer set up with an SSN cannot file W-2s: its W2, W3 and W3C rows are
// deleted and its payees lose their W-2 mark instead (his save asks first).
// The fax and location code reach the transmittals' copies too.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "payers/payerrecord.h"

namespace formtable {
struct Entry;
}

namespace payers {

// rec is the payer as stored (see Normalised). True when every table was
// written; false when a statement failed (nothing kept, failure logged).
// Inside a caller's DBBatch it joins that batch.
[[nodiscard]] bool PropagatePayer(const PayerRecord &rec);
// The types whose rows of the payer that save deletes (an SSN payer's
// W-2s, W-3 and W-3c), in the form table's order.
std::vector<const formtable::Entry *> DeletedTypes(const PayerRecord &rec);
// Whether the column of the type's table (by its code) holds a copy of the
// payer that his save writes: his names, address, TIN, telephone, contact,
// e-mail, fax and location code. Only the payer's save writes them into a
// stored row; a transmittal's save writes its own boxes around them.
bool CopiesPayer(const QString &code, const QString &column);
// What that save writes into the payer columns of the payer's rows of a
// type (by its code): each column with its text; nothing where the save
// deletes his rows of the type or leaves them as they are.
std::optional<std::vector<std::pair<QString, QString>>> PropagatedPayerColumns(const QString &code,
                                                                               const PayerRecord &rec);
// The same, each text as the save stores it (a typed text escaped, a mark
// as it stands): what a copy of the payer is in a row of the type.
std::optional<std::vector<std::pair<QString, QString>>> StoredPayerColumns(const QString &code,
                                                                           const PayerRecord &rec);

}  // namespace payers
