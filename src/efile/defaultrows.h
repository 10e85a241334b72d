#pragma once
// The one submitter row of SSA_RA and the one transmitter row of IRS_T:
// the e-file service's identity (servicesettings.h), every field at its
// full width. Rebuilt from the current settings at each set-up of the
// e-file tables.
#include <QMap>
#include <QString>

#include "data/result.h"
#include "efile/recordlayout.h"

namespace efile {

// The values of a pair's default row, by column: each work-table field's
// default (a setting where it has one), filled to its width (blanks on the
// right of text, zeros on the left of counts and amounts). Keys and work
// bookkeeping columns keep their literal default.
QMap<QString, QString> DefaultRowValues(const RecordPair &pair);

// Empties the table and writes the one default row, in one transaction.
// A setting longer than its field is refused with a message naming it, and
// the table is left as it was; a row the file does not take fails naming
// the record and the cause.
result::Result ResetSSASubmitterRecord();
result::Result ResetIRSTransmitterRecord();

}  // namespace efile
