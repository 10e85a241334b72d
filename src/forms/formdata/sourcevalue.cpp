#include "forms/formdata/sourcevalue.h"

#include "data/richconst_text.h"
#include "data/stored.h"

namespace formdata {

QString TypedText(Source source, const ScreenValues &v) {
  switch (source) {
    case Source::IDClient: return v.IDClient;
    case Source::FedID: return v.FedID;
    case Source::Payer: return v.Payer;
    case Source::Payer2: return v.Payer2;
    case Source::Address1: return v.Address1;
    case Source::Address2: return v.Address2;
    case Source::E_CSZ: return v.E_CSZ;
    case Source::E_Phone: return v.E_Phone;
    case Source::SSN: return v.SSN;
    case Source::FName: return v.FName;
    case Source::LName: return v.LName;
    case Source::MI: return v.MI;
    case Source::Suffix: return v.Suffix;
    case Source::Name2: return v.Name2;
    case Source::Address: return v.Address;
    case Source::Address2Line: return v.EE_Address2;
    case Source::StreetLine:
      if (v.EE_Address2.trimmed().isEmpty()) return v.Address;
      return (v.Address.trimmed() + QLatin1Char(' ') + v.EE_Address2.trimmed()).trimmed();
    case Source::CSZ: return v.CSZ;
    case Source::Acct: return v.Acct;
    case Source::State1: return v.State1;
    case Source::StateID1: return v.StateID1;
    case Source::State2: return v.State2;
    case Source::StateID2: return v.StateID2;
    default: return {};
  }
}

QVariant Bound(Source source, const ScreenValues &v, ListLine listLine) {
  switch (source) {
    case Source::CompanyID: return v.CompanyID;
    case Source::PersID: return v.PersID;
    case Source::ChkSSN: return v.ChkSSN ? -1 : 0;
    case Source::SsnOn: return -1;
    case Source::NameList: return stored::Plain(ComposeListLine(listLine, v));
    case Source::Empty: return QStringLiteral("");
    default: break;
  }
  const QString text = TypedText(source, v);
  return IsEscaped(source) ? stored::Esc(text) : stored::Plain(text);
}

QString ComposeListLine(ListLine rule, const ScreenValues &v) {
  const QString tin = v.SSN;
  const QString last = richconst::EscapeQuotes(v.LName);
  const QString first = richconst::EscapeQuotes(v.FName);
  const QString name2 = richconst::EscapeQuotes(v.Name2).trimmed();
  // The name begins in the fifteenth character for both TIN forms.
  const QString byLengthGap = tin.size() == 10 ? QStringLiteral("    ") : QStringLiteral("   ");
  const QString person = last + QStringLiteral(", ") + first + QLatin1Char(' ') + v.MI;
  QString line;
  switch (rule) {
    case ListLine::ByLength:
      if (tin.size() == 10)
        line = tin + byLengthGap + (name2.isEmpty() ? person : name2);
      else if (tin.size() == 11)
        line = tin + byLengthGap + person;
      break;
    case ListLine::Fixed:
      line = tin + QStringLiteral("   ") + person;
      break;
    case ListLine::GapOnly:
      line = tin + byLengthGap + person;
      break;
  }
  return line.trimmed();
}

}  // namespace formdata
