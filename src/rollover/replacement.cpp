#include "rollover/replacement.h"

#include <QStringList>

#include "efile/requiredcontent.h"

namespace rollover {

namespace {

using payees::PayeeRecord;

// The boxes a replacement takes, with the PERSON column and how a reason
// names each.
struct Box {
  QString PayeeRecord::*field;
  const char *column, *name;
};
const Box kBoxes[] = {
    {&PayeeRecord::LName, "LNAME", "last name"},        {&PayeeRecord::MName, "MNAME", "middle initial"},
    {&PayeeRecord::FName, "FNAME", "first name"},       {&PayeeRecord::Name2, "NAME2", "second name line"},
    {&PayeeRecord::Address1, "ADDRESS1", "street"},     {&PayeeRecord::Address2, "ADDRESS2", "second street line"},
    {&PayeeRecord::City, "CITY", "city"},               {&PayeeRecord::State, "STATE", "state"},
    {&PayeeRecord::Zip, "ZIP", "ZIP code"},             {&PayeeRecord::Province, "PROVINCE", "province"},
    {&PayeeRecord::PostalCode, "POSTALCODE", "postal code"}, {&PayeeRecord::CountryCode, "COUNTRYCODE", "country"},
    {&PayeeRecord::CountryName, "COUNTRYNAME", "country name"}, {&PayeeRecord::Phone, "PHONE", "telephone"},
};

bool held(const QString &text) { return !text.trimmed().isEmpty(); }

// The record's text of a PERSON column, or of several joined.
QString valueOf(const PayeeRecord &rec, const QStringList &columns) {
  QStringList parts;
  for (const QString &column : columns)
    for (const Box &b : kBoxes)
      if (column.compare(QLatin1String(b.column), Qt::CaseInsensitive) == 0) parts << rec.*b.field;
  return parts.join(QLatin1Char(' '));
}

QString addressRefusal(const PayeeRecord &rec) {
  const auto refused = payees::CheckPayeeAddress(rec, payees::AddressCheck::Edit);
  return refused ? refused->message : QString();
}

// The first field of the IRS payee record that refuses the record.
QString efileRefusal(const PayeeRecord &rec, const efile::ContentField &f) {
  if (!f.required() || f.whose != efile::Whose::Payee || (f.usOnly && held(rec.CountryCode))) return {};
  const efile::Judgement j = efile::Judge(f, valueOf(rec, f.columns));
  return j.verdict == efile::Judgement::Refused ? f.what + QLatin1Char(' ') + j.what : QString();
}

}  // namespace

PayeeRecord WithLastYears(const PayeeRecord &here, const PayeeRecord &last) {
  PayeeRecord out = here;
  for (const Box &b : kBoxes)
    if (held(last.*b.field)) out.*b.field = last.*b.field;
  if (!held(last.CountryCode) && (held(last.State) || held(last.Zip))) {
    out.CountryCode.clear();
    out.CountryName.clear();
  }
  return out;
}

QString ReplacementRefused(const PayeeRecord &here, const PayeeRecord &replaced) {
  const PayeeRecord before = payees::Normalised(here), after = payees::Normalised(replaced);
  QStringList emptied;
  for (const Box &b : kBoxes)
    if (held(before.*b.field) && !held(after.*b.field)) emptied << QLatin1String(b.name);
  if (!emptied.isEmpty())
    return QStringLiteral("Kept as it is: last year's address would empty his %1").arg(emptied.join(QStringLiteral(", ")));
  if (const QString refused = addressRefusal(after); !refused.isEmpty() && refused != addressRefusal(before))
    return QStringLiteral("Kept as it is: with last year's address his recipient screen would refuse him (%1)")
        .arg(refused);
  for (const efile::ContentField *f : efile::ContentOf(efile::Agency::IRS, QStringLiteral("B")))
    if (const QString refused = efileRefusal(after, *f); !refused.isEmpty() && efileRefusal(before, *f).isEmpty())
      return QStringLiteral("Kept as it is: with last year's address his IRS e-file would be refused (%1)").arg(refused);
  return {};
}

}  // namespace rollover
