#pragma once
// A recipient of this year replaced by last year's names and address (the
// roll-over's "Replace with last year's"). Last year's name (first, middle,
// last, suffix and second name line) and address (both street lines, city,
// state, ZIP code, province, postal code and country) are each taken whole
// or not at all: a box taken from one year beside another's from the other
// makes a name or an address neither year held. A block is taken where it
// is whole by the recipient screen's own rules and nothing stored would
// refuse it; otherwise this year's stays, and why is said.
#include <QString>
#include <QStringList>
#include <functional>

#include "payees/payeerecord.h"

namespace rollover {

struct Replacement {
  payees::PayeeRecord record;  // this year's with the blocks taken from last year's
  bool name = false, address = false, phone = false;  // taken from last year's
  // Each block kept, with why, in a bookkeeper's words ("kept this year's
  // address: last year's address was abroad (TORONTO ON M5V 2T6 CANADA)").
  QStringList kept;
  // Them all as one sentence, its first letter a capital.
  QString keptSaid() const;
  bool anyTaken() const { return name || address || phone; }
  // Some block of last year's he held already, as last year's.
  bool alike = false;
  // Nothing to take and nothing kept: he holds last year's already.
  bool holdsLastYears() const { return alike && !anyTaken() && kept.isEmpty(); }
};

// Why this year's recipient may not take `candidate` in his place (his
// returns' saves or their e-files would refuse it where they take this
// year's), in words that go on after "with last year's"; empty when he may.
using ReplacementJudge = std::function<QString(const payees::PayeeRecord &candidate)>;

// This year's recipient with last year's name, address and telephone each
// taken where last year's is whole and `judge` takes it: the whole blocks
// judged together, and where that is refused each alone, then those it
// takes together once more. Last year's names come placed as for a payee
// added (SuffixOnNameLine2).
Replacement WithLastYears(const payees::PayeeRecord &here, const payees::PayeeRecord &last,
                          const ReplacementJudge &judge);

}  // namespace rollover
