#pragma once
// The payer's and payee's own texts that an e-file record keeps fewer
// characters of than their screen boxes take: the W-2 wage file's fields
// for streets, cities, names and the contact are shorter than the boxes
// (the paper forms take the whole text). A build refuses a longer text; the
// screens say so while it is typed.
#include <QString>
#include <QStringList>
#include <vector>
#include <functional>

#include "forms/table/boxes.h"

namespace efile {

struct RecordLimit {
  int width = 0;   // 0: every record takes what the box takes
  QString record;  // "W-2 (SSA)"
};

// A text of the payer's or payee's own that a record field carries: one
// column, or several the field carries joined (their lines that hold text,
// one blank between them), with the field's width. The screens watch these
// boxes, the imports check these columns and the build names its refusals
// by `what`, all from this one list.
struct CarriedText {
  QStringList columns;  // COMPANY or PERSON columns ("Name", "Name2")
  QString what;         // "The name and its second line together"
  RecordLimit limit;
  QString pair, field;  // the record field ("SSA_RE", "Employer_Name")
};
const std::vector<CarriedText> &PayerCarriedTexts();
const std::vector<CarriedText> &PayeeCarriedTexts();
// How the list names a field's text; the field's name where it names none.
QString CarriedTextName(const QString &pair, const QString &field);

// column: the payer's stored column in COMPANY ("Address1", "City",
// "CONTACTNAME") or the payee's in PERSON ("FNAME", "ADDRESS1").
RecordLimit PayerTextLimit(const QString &column);
RecordLimit PayeeTextLimit(const QString &column);
// The IRS payee record's name line, which carries the payee's first,
// middle and last name joined by blanks (the same in every form's record).
RecordLimit PayeeNameLineLimit();
// The IRS payee record's street, which carries both street lines joined.
RecordLimit PayeeStreetLimit();

// A foreign address as the IRS payer and payee records carry it across
// their city, state and ZIP code fields: city, province (else state),
// postal code and country name (else its code), those that hold text one
// blank apart, in capitals; how a note or a problem names it; and the room
// the three fields give it.
QString ForeignPlace(const QString &city, const QString &province, const QString &state, const QString &postal,
                     const QString &countryName, const QString &countryCode);
inline const QString kForeignPlaceName =
    QStringLiteral("The foreign address (city, province, postal code and country)");
RecordLimit ForeignPlaceLimit();

// The most whole cents an amount field of a record holds ("SSA_RO",
// "Uncollected_Tax_Tips": eleven digits, 99999999999); 0 when the record
// has no such field.
qint64 MostCents(const QString &pair, const QString &field);

// The W-2's box 12 as the wage file carries it: the amounts of the codes
// that fill one field (two lines of one code; codes A and B, which share
// a field of the optional record) added up, as the build adds them there.
// The message for the first field whose sum passes what it holds, naming
// the codes, the sum and the limit; empty when every sum fits. `cents`
// gives an amount box's whole cents, `text` a code box's code.
QString CodedSumsFault(const std::vector<formtable::Box> &boxes,
                       const std::function<qint64(const formtable::Box &)> &cents,
                       const std::function<QString(const formtable::Box &)> &text);

}  // namespace efile
