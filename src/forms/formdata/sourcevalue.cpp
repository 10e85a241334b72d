/*
 * Turns a column's source into the value a statement binds. Bound settles keys, flags, fixed
 * values and the list line itself and takes the other sources from TypedText, then escapes or
 * keeps the text as formtable::IsEscaped says. Nothing is stored or changed here; the result
 * depends on the source and the screen values alone.
 */
#include "forms/formdata/sourcevalue.h"

#include <QStringBuilder>

#include "data/richconst_text.h"
#include "data/stored.h"
#include "data/streetlines.h"

namespace formdata {

QString TypedText(formtable::Source source, const ScreenValues &v) {
  switch (source) {
    case formtable::Source::IDClient: return v.IDClient;
    case formtable::Source::FedID: return v.FedID;
    case formtable::Source::Payer: return v.Payer;
    case formtable::Source::Payer2: return v.Payer2;
    case formtable::Source::Address1: return v.Address1;
    case formtable::Source::Address2: return v.Address2;
    case formtable::Source::E_CSZ: return v.E_CSZ;
    case formtable::Source::E_Phone: return v.E_Phone;
    case formtable::Source::SSN: return v.SSN;
    case formtable::Source::FName: return v.FName;
    case formtable::Source::LName: return v.LName;
    case formtable::Source::MI: return v.MI;
    case formtable::Source::Suffix: return v.Suffix;
    case formtable::Source::Name2: return v.Name2;
    case formtable::Source::Address: return v.Address;
    case formtable::Source::Address2Line: return v.EE_Address2;
    // A blank second line gives the first as typed, so streetlines::Joined is called only when
    // there is a second line to add.
    case formtable::Source::StreetLine:
      if (v.EE_Address2.trimmed().isEmpty()) return v.Address;
      return streetlines::Joined(v.Address, v.EE_Address2);
    case formtable::Source::CSZ: return v.CSZ;
    case formtable::Source::Acct: return v.Acct;
    case formtable::Source::State1: return v.State1;
    case formtable::Source::StateID1: return v.StateID1;
    case formtable::Source::State2: return v.State2;
    case formtable::Source::StateID2: return v.StateID2;
    // Number and flag sources land here, as would a text source added to the enum without its own
    // case, which would then be bound without its text.
    default: return {};
  }
}

QVariant Bound(formtable::Source source, const ScreenValues &v) {
  switch (source) {
    case formtable::Source::CompanyID: return v.CompanyID;
    case formtable::Source::PersID: return v.PersID;
    case formtable::Source::ChkSSN: return v.ChkSSN ? -1 : 0;
    case formtable::Source::SsnOn: return -1;
    case formtable::Source::OnlyReturn: return QStringLiteral("1");
    // ComposeListLine has escaped the names already, so Plain is used; Esc would escape them a
    // second time.
    case formtable::Source::NameList: return stored::Plain(ComposeListLine(v));
    case formtable::Source::Empty: return QStringLiteral("");
    default: break;
  }
  const QString text = TypedText(source, v);
  return formtable::IsEscaped(source) ? stored::Esc(text) : stored::Plain(text);
}

QString ComposeListLine(const ScreenValues &v) {
  return richconst::ComposedListLine(v.SSN, richconst::EscapeQuotes(v.LName), richconst::EscapeQuotes(v.FName), v.MI,
                                     richconst::EscapeQuotes(v.Name2));
}

}  // namespace formdata
