#include "rollover/replacement.h"

#include <vector>

#include "data/streetlines.h"
#include "efile/recordlimits.h"
#include "payees/recipientcopies.h"
#include "payers/payerrecord.h"

namespace rollover {

namespace {

using payees::PayeeRecord;

bool held(const QString &text) { return !text.trimmed().isEmpty(); }

bool holdsName(const PayeeRecord &r) { return payees::HoldsAny(r, payees::NameFields()); }
bool holdsAddress(const PayeeRecord &r) { return payees::HoldsAny(r, payees::AddressFields()); }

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

// Why last year's name is not one the recipient screen saves for his TIN's
// form; empty when it is.
QString nameNotWhole(const PayeeRecord &here, const PayeeRecord &last) {
  switch (payees::LackOfNames(last, payees::HasSsnForm(here.SSN), payees::NamesCheck::Save)) {
    case payees::NamesLack::None:
      return {};
    case payees::NamesLack::EveryName: {
      const QString shown = QStringList{last.MName.trimmed(), last.Suffix.trimmed()}.join(QLatin1Char(' ')).trimmed();
      return QStringLiteral("last year's name (%1) has no first, last or company name").arg(shown);
    }
    case payees::NamesLack::LastName:
      break;
  }
  const QString shown = QStringList{last.FName.trimmed(), last.MName.trimmed(), last.Suffix.trimmed()}
                            .join(QLatin1Char(' ')).simplified();
  return QStringLiteral("last year's name (%1) has no last name, which the recipient screen asks for").arg(shown);
}

// Why last year's address is not one the recipient screen saves, in what
// it lacks; empty when it is.
QString addressNotWhole(const PayeeRecord &last) {
  PayeeRecord address = last;
  address.Phone.clear();
  QString lacks;
  switch (payees::LackOfAddress(address)) {
    case payees::AddressLack::None:
    case payees::AddressLack::Phone:
      return {};
    case payees::AddressLack::Street:
      lacks = QStringLiteral("no street");
      break;
    case payees::AddressLack::City:
      lacks = QStringLiteral("no city");
      break;
    case payees::AddressLack::StateOrZip:
      lacks = QStringLiteral("no state or ZIP code");
      break;
    case payees::AddressLack::Province:
      lacks = QStringLiteral("no province");
      break;
    case payees::AddressLack::PostalCode:
      lacks = QStringLiteral("no postal code");
      break;
  }
  return QStringLiteral("last year's address (%1) has %2").arg(shownAddress(last), lacks);
}

// Why last year's telephone is not one the recipient screen saves.
QString phoneNotWhole(const PayeeRecord &here, const PayeeRecord &last) {
  PayeeRecord withPhone = here;
  withPhone.Phone = last.Phone;
  if (payees::LackOfAddress(withPhone) != payees::AddressLack::Phone) return {};
  return QStringLiteral("last year's telephone (%1) is no telephone number the recipient screen takes")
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
  Replacement out;
  // A block this year's recipient already holds as last year's has nothing
  // to take: it is neither taken nor kept, and a second Replace over him
  // finds nothing to do.
  const auto offer = [&](bool holds, const QString &notWhole, const char *name,
                         std::function<void(PayeeRecord &)> take) {
    if (!holds) return;
    PayeeRecord taken = here;
    take(taken);
    if (payees::HoldsAlike(taken, here, payees::NameFields()) && payees::HoldsAlike(taken, here, payees::AddressFields()) &&
        taken.Phone.trimmed() == here.Phone.trimmed()) {
      out.alike = true;
      return;
    }
    if (notWhole.isEmpty()) blocks.push_back({name, std::move(take)});
    else kept << QStringLiteral("kept this year's %1: %2").arg(QLatin1String(name), notWhole);
  };
  offer(holdsName(last), nameNotWhole(here, last), "name", [&](PayeeRecord &r) { payees::TakeFields(r, last, payees::NameFields()); });
  // An address in the states is not given up for one abroad: a move abroad
  // that last year's file holds is older than this year's address.
  QString address = addressNotWhole(last);
  if (address.isEmpty() && !held(here.CountryCode) && held(last.CountryCode) && holdsAddress(here))
    address = QStringLiteral("last year's address was abroad (%1), this year's is in the states").arg(shownAddress(last));
  offer(holdsAddress(last), address, "address", [&](PayeeRecord &r) { payees::TakeFields(r, last, payees::AddressFields()); });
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
      kept << QStringLiteral("kept this year's %1: with last year's %1, %2").arg(QLatin1String(blocks[0].name), refused);
    } else {
      int taken = 0;
      for (Block &b : blocks) {
        const QString alone = judge(with([&](const Block &o) { return &o == &b; }));
        b.taken = alone.isEmpty();
        taken += b.taken;
        if (!b.taken) kept << QStringLiteral("kept this year's %1: with last year's %1, %2").arg(QLatin1String(b.name), alone);
      }
      if (taken > 1)
        if (const QString together = judge(with([](const Block &b) { return b.taken; })); !together.isEmpty()) {
          for (Block &b : blocks) b.taken = false;
          kept = QStringList{QStringLiteral("kept as on file: with last year's name and address, ") + together};
        }
    }
  }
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
