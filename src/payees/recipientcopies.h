#pragma once
// What a recipient's name and address are made of, and where copies of
// them are kept: the fields of his name, those of his address (each stored
// in PERSON under its column), and every return table that keeps a copy of
// both on each return of his. The save that hands his record to his
// returns, the judgement of what it would leave refused, and the roll-over
// that takes last year's name and address read them here, so a field or a
// table one of them knew of and another did not cannot be left behind.
#include <QString>
#include <vector>

#include "payees/payeerecord.h"

namespace formtable {
struct Entry;
}

namespace payees {

// A field of the recipient's record and the PERSON column it is stored in.
struct RecordField {
  QString PayeeRecord::*member;
  QString column;
};

// His name: first, middle and last name, suffix, second name line.
const std::vector<RecordField> &NameFields();
// His address: both street lines, city, state, ZIP code, province, postal
// code, country code and country name; one address, in the states or
// abroad, is made of all of them.
const std::vector<RecordField> &AddressFields();

// Whether the record holds any of the fields (blanks hold nothing).
bool HoldsAny(const PayeeRecord &rec, const std::vector<RecordField> &fields);
// Whether the two records hold the same in every one of the fields
// (blanks around a value aside).
bool HoldsAlike(const PayeeRecord &a, const PayeeRecord &b, const std::vector<RecordField> &fields);
// The fields of `from` written over those of `to`, each of them.
void TakeFields(PayeeRecord &to, const PayeeRecord &from, const std::vector<RecordField> &fields);

// Every return type whose table keeps a copy of the recipient's name and
// address on each of his returns, in the order of the form table: each
// type's but the transmittals' and the W-2c's (whose returns keep the
// name and address they correct), the table-only 1099-H's among them.
const std::vector<const formtable::Entry *> &RecipientCopies();

}  // namespace payees
