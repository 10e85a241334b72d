#pragma once
// The W-3 save: what the user completed on the W-3 screen goes into the
// payer's W3 row of the filing method (both rows for "All"), and the
// payer's type, kind of employer and the contact facts the user changed
// there into the payer record through his one save, which judges his
// returns first and carries them into every copy (his 1096 and W-3c rows,
// his returns' telephone). It is one unit of work: a failed statement or a
// refused judgement keeps nothing.
//
// Box c is not taken from the screen (a state choice or a method view puts
// other counts there): each row keeps the number of the payer's counted
// W-2s of its own method. The computed amounts of boxes 1 to 12a and the
// state figures are never written. Box 14 and the State ID are kept as
// typed (marked in TYPED) where they differ from what the W-2s of the view
// saved give; otherwise each row takes its own W-2s' value, and every
// rebuild works it out again. The view of both methods writes only the
// boxes the user changed from what it showed (boxes a, h, 13, 12b, 14 and
// the State ID): a box the rows hold differently, or only one row holds,
// stays as each holds it. Box d is the payer's location code, as
// every build of the row writes it: the screen shows it and cannot change
// it (the payer screen does).
#include <QMap>
#include <QString>

#include "data/keys.h"
#include "people/payersave.h"
#include "totals/modw3.h"

namespace modW3 {

struct W3Values {
  PayerId companyId = 0;
  Filing filing = Filing::All;
  QString CTRL_NO, E_FEDID, E_NAME, E_NAME2, E_ADDRLN1, E_ADDRLN2, E_CSZ, OTHER_EIN, BOX13;
  QString HIRE_WAGE, SICKPAYTX;  // as shown (thousands separators allowed)
  QString STATE;                 // the state chosen in box 15; empty: the W-2s' own
  QString STATE_ID;              // the Employer's State ID. No. as shown
  // The payer's contact as the screen shows it: what differs from his
  // record is his change.
  payers::PayerFacts contact;
  // The kind-of-payer, third-party sick pay and kind-of-employer boxes by
  // W3 column ("941_CHKBX", "SICK_CHKBX", "NONEAPPLY" ...): "X" or empty.
  QMap<QString, QString> marks;
};

enum class Saved {
  Kept,       // every row of the method written
  NoRow,      // the payer has no counted W-2 of the method: no row to write
  Refused,    // the payer's save refused the change (its words in payer.words): nothing kept
  Failed,     // nothing kept (logged in SQLErrors)
  BelowEfiled,  // box 14 typed on the view of both methods below what the e-filed W-2s
                // carry (EfiledSickPayW3): the paper row would take less than nothing; nothing kept
};
// Box 14 that the payer's e-filed W-2s carry where W-2s not yet e-filed
// stand beside them: the e-file row's as the save builds it from them (its
// W-2s' sum, or what the user typed there), whether or not the file holds
// the rows yet. Their wage file carried it, and a box 14 typed over both
// methods cannot take it back. Two decimals; empty where the W-2s are all
// of one method. Nothing is written.
std::optional<QString> EfiledSickPayW3(PayerId companyId);
// A method's row the payer's W-2s call for but the file does not hold (a
// file of an earlier version) is built from them first, as the W-2 screen
// builds it, so the save has a row to write into.
// What the payer's save answered goes into payer (what it changed is his
// record's once the caller's unit is kept). A kind of payer or of employer
// the rows marked and the screen no longer marks empties the payer's: over
// W-2s that stay his save asks through `ask` first (Refused, payer
// Declined, on No), or refuses it in the question's words where none is
// given.
Saved SaveW3(const W3Values &v, payers::PayerSaved *payer = nullptr, const payers::AskToDelete &ask = {});

}  // namespace modW3
