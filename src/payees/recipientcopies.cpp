/*
 * Pairs members of the payee record with column names, so that testing, comparing and copying are
 * each one loop over whichever field list the caller passes. The lists are built at the first call
 * and live as long as the program, so the references handed out stay good.
 */
#include "payees/recipientcopies.h"

#include "forms/table/menu.h"
#include "forms/table/table.h"

namespace payees {

const std::vector<RecordField> &NameFields() {
  static const std::vector<RecordField> fields = {
      {&PayeeRecord::FName, QStringLiteral("FName")},   {&PayeeRecord::MName, QStringLiteral("MName")},
      {&PayeeRecord::LName, QStringLiteral("LName")},   {&PayeeRecord::Suffix, QStringLiteral("Suffix")},
      {&PayeeRecord::Name2, QStringLiteral("Name2")}};
  return fields;
}

const std::vector<RecordField> &AddressFields() {
  static const std::vector<RecordField> fields = {
      {&PayeeRecord::Address1, QStringLiteral("Address1")},     {&PayeeRecord::Address2, QStringLiteral("Address2")},
      {&PayeeRecord::City, QStringLiteral("City")},             {&PayeeRecord::State, QStringLiteral("State")},
      {&PayeeRecord::Zip, QStringLiteral("Zip")},               {&PayeeRecord::Province, QStringLiteral("Province")},
      {&PayeeRecord::PostalCode, QStringLiteral("PostalCode")}, {&PayeeRecord::CountryCode, QStringLiteral("CountryCode")},
      {&PayeeRecord::CountryName, QStringLiteral("CountryName")}};
  return fields;
}

// Stops at the first field with text; an empty list of fields gives false.
bool HoldsAny(const PayeeRecord &rec, const std::vector<RecordField> &fields) {
  for (const RecordField &f : fields)
    if (!(rec.*f.member).trimmed().isEmpty()) return true;
  return false;
}

// Only outer blanks are forgiven: "12345 " equals "12345", but "Main St" and "MAIN ST" differ.
bool HoldsAlike(const PayeeRecord &a, const PayeeRecord &b, const std::vector<RecordField> &fields) {
  for (const RecordField &f : fields)
    if ((a.*f.member).trimmed() != (b.*f.member).trimmed()) return false;
  return true;
}

// Values go over untrimmed and empty ones too, so a State left in `to` is cleared when `from` is
// an address abroad.
void TakeFields(PayeeRecord &to, const PayeeRecord &from, const std::vector<RecordField> &fields) {
  for (const RecordField &f : fields) to.*f.member = from.*f.member;
}

// The pointers refer to the form table's own entries, which therefore have to stay where they are.
const std::vector<const formtable::Entry *> &RecipientCopies() {
  // The tables a return's save hands its recipient to are these same.
  static const std::vector<const formtable::Entry *> copies = [] {
    std::vector<const formtable::Entry *> out;
    for (const formtable::TargetTable &t : formtable::TargetTables()) {
      // A listed type by its listed entry, which the screens' and the
      // saves' own rules are told by; a table-only one by its own.
      const formtable::Entry *listed = formtable::Find(t.code);
      if (!listed)
        for (const formtable::Entry &e : formtable::Every())
          if (e.code == t.code) listed = &e;
      // A table code with no entry at all is passed over, so the list holds no null pointer.
      if (listed) out.push_back(listed);
    }
    return out;
  }();
  return copies;
}

}  // namespace payees
