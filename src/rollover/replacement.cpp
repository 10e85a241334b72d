#include "rollover/replacement.h"

#include <vector>

#include "data/streetlines.h"
#include "efile/recordlimits.h"
#include "payers/payerrecord.h"

namespace rollover {

namespace {

using payees::PayeeRecord;

bool held(const QString &text) { return !text.trimmed().isEmpty(); }

void takeName(PayeeRecord &to, const PayeeRecord &from) {
  to.FName = from.FName;
  to.MName = from.MName;
  to.LName = from.LName;
  to.Suffix = from.Suffix;
  to.Name2 = from.Name2;
}

void takeAddress(PayeeRecord &to, const PayeeRecord &from) {
  to.Address1 = from.Address1;
  to.Address2 = from.Address2;
  to.City = from.City;
  to.State = from.State;
  to.Zip = from.Zip;
  to.Province = from.Province;
  to.PostalCode = from.PostalCode;
  to.CountryCode = from.CountryCode;
  to.CountryName = from.CountryName;
}

bool holdsName(const PayeeRecord &r) {
  for (const QString *s : {&r.FName, &r.MName, &r.LName, &r.Suffix, &r.Name2})
    if (held(*s)) return true;
  return false;
}

bool holdsAddress(const PayeeRecord &r) {
  for (const QString *s : {&r.Address1, &r.Address2, &r.City, &r.State, &r.Zip, &r.Province, &r.PostalCode,
                           &r.CountryCode, &r.CountryName})
    if (held(*s)) return true;
  return false;
}

// Last year's address as a line of text ("9 KING ST, TORONTO ON M5V 2T6 CANADA").
QString shownAddress(const PayeeRecord &r) {
  const QString street = streetlines::Joined(r.Address1, r.Address2);
  const QString place = held(r.CountryCode)
                            ? efile::ForeignPlace(r.City.trimmed(), r.Province.trimmed(), r.State.trimmed(),
                                                  r.PostalCode.trimmed(), r.CountryName.trimmed(), r.CountryCode.trimmed())
                            : payees::ComposeCityLine(r).trimmed();
  QStringList parts;
  for (const QString &p : {street, place})
    if (!p.isEmpty()) parts << p;
  return parts.join(QStringLiteral(", "));
}

// Why last year's name is not one the recipient screen saves; empty when it is.
QString nameNotWhole(const PayeeRecord &here, const PayeeRecord &last) {
  const bool ssnForm = payees::HasSsnForm(here.SSN);
  if (payees::NamesRefusal(last, ssnForm, payees::NamesCheck::Save).isEmpty()) return {};
  if (!held(last.FName) && !held(last.LName) && !held(last.Name2))
    return QStringLiteral("last year's name (%1) has no first, last or company name").arg(
        QStringList{last.MName.trimmed(), last.Suffix.trimmed()}.join(QLatin1Char(' ')).trimmed());
  return QStringLiteral("last year's name has no last name, which his recipient screen asks for");
}

// Why last year's address is not one the recipient screen saves, in what
// it lacks; empty when it is.
QString addressNotWhole(const PayeeRecord &last) {
  PayeeRecord address = last;
  address.Phone.clear();
  const auto refused = payees::CheckPayeeAddress(address, payees::AddressCheck::Edit);
  if (!refused) return {};
  QString lacks;
  if (refused->message == payees::kMsgCity) lacks = QStringLiteral("no city");
  else if (refused->message == payees::kMsgStateZip) lacks = QStringLiteral("no state or ZIP code");
  else if (refused->message == payees::kMsgProvince) lacks = QStringLiteral("no province");
  else if (refused->focus == QLatin1String("txtPostal")) lacks = QStringLiteral("no postal code");
  else lacks = QStringLiteral("no street");
  return QStringLiteral("last year's address (%1) has %2").arg(shownAddress(last), lacks);
}

// Why last year's telephone is not one the recipient screen saves.
QString phoneNotWhole(const PayeeRecord &here, const PayeeRecord &last) {
  PayeeRecord withPhone = here;
  withPhone.Phone = last.Phone;
  const auto refused = payees::CheckPayeeAddress(withPhone, payees::AddressCheck::Edit);
  if (!refused || refused->message != payees::kMsgPhoneEdit) return {};
  return QStringLiteral("last year's telephone (%1) is no telephone number his recipient screen takes")
      .arg(last.Phone.trimmed());
}

}  // namespace

QString Replacement::keptSaid() const {
  QString said = kept.join(QStringLiteral("; "));
  if (!said.isEmpty()) said[0] = said[0].toUpper();
  return said;
}

Replacement WithLastYears(const PayeeRecord &here, const PayeeRecord &last, const ReplacementJudge &judge) {
  // The blocks last year's file holds (one it holds nothing of has nothing
  // to take), each whole or kept with why.
  struct Block {
    const char *name;
    std::function<void(PayeeRecord &)> take;
    bool taken = false;
  };
  std::vector<Block> blocks;
  QStringList kept;
  const auto offer = [&](bool holds, const QString &notWhole, const char *name,
                         std::function<void(PayeeRecord &)> take) {
    if (!holds) return;
    if (notWhole.isEmpty()) blocks.push_back({name, std::move(take)});
    else kept << QStringLiteral("kept this year's %1: %2").arg(QLatin1String(name), notWhole);
  };
  offer(holdsName(last), nameNotWhole(here, last), "name", [&](PayeeRecord &r) { takeName(r, last); });
  // An address in the states is not given up for one abroad: a move abroad
  // that last year's file holds is older than this year's address.
  QString address = addressNotWhole(last);
  if (address.isEmpty() && !held(here.CountryCode) && held(last.CountryCode) && holdsAddress(here))
    address = QStringLiteral("last year's address was abroad (%1), this year's is in the states").arg(shownAddress(last));
  offer(holdsAddress(last), address, "address", [&](PayeeRecord &r) { takeAddress(r, last); });
  offer(held(last.Phone), phoneNotWhole(here, last), "telephone", [&](PayeeRecord &r) { r.Phone = last.Phone; });

  const auto with = [&](const std::function<bool(const Block &)> &which) {
    PayeeRecord r = here;
    for (const Block &b : blocks)
      if (which(b)) b.take(r);
    return r;
  };
  // Most take every whole block together; where that is refused, each is
  // judged alone, and those taken together once more.
  if (!blocks.empty()) {
    const QString refused = judge(with([](const Block &) { return true; }));
    if (refused.isEmpty()) {
      for (Block &b : blocks) b.taken = true;
    } else if (blocks.size() == 1) {
      kept << QStringLiteral("kept this year's %1: with last year's %2").arg(QLatin1String(blocks[0].name), refused);
    } else {
      int taken = 0;
      for (Block &b : blocks) {
        const QString alone = judge(with([&](const Block &o) { return &o == &b; }));
        b.taken = alone.isEmpty();
        taken += b.taken;
        if (!b.taken) kept << QStringLiteral("kept this year's %1: with last year's %2").arg(QLatin1String(b.name), alone);
      }
      if (taken > 1)
        if (const QString together = judge(with([](const Block &b) { return b.taken; })); !together.isEmpty()) {
          for (Block &b : blocks) b.taken = false;
          kept = QStringList{QStringLiteral("kept as he was: with last year's name and address ") + together};
        }
    }
  }
  Replacement out;
  out.record = with([](const Block &b) { return b.taken; });
  for (const Block &b : blocks) {
    if (!b.taken) continue;
    const QLatin1String name(b.name);
    (name == QLatin1String("name") ? out.name : name == QLatin1String("address") ? out.address : out.phone) = true;
  }
  out.kept = kept;
  return out;
}

}  // namespace rollover
