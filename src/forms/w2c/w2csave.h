#pragma once
// What the W-2c writes: a new correction row, the correction shown with
// the user's answer whether it is completed, a new employee with his first
// correction, and the delete. Each runs in one transaction (joining the
// caller's) together with what follows from it: the payee's W-2c switch,
// set while any of his corrections is completed, and the payer's W-3c of
// every year corrected that the change touches.
#include <QString>

#include "data/result.h"
#include "forms/formdata/returnsave.h"

namespace w2c {

// A new correction of the payee shown (payer, payee and the boxes of the
// identity part), numbered with the payee's next free ID_CLIENT, which goes
// into v.IDClient.
result::Result InsertW2C(formdata::ReturnValues &v);

// Writes every box of the correction shown, then marks it completed (YEAR
// 'X') or not (YEAR '', not printed). A correction shown without its number
// (the payee's first, picked from the payees without one) is numbered and
// made first, in the same transaction; its number goes into v.IDClient.
result::Result SaveW2C(formdata::ReturnValues &v, bool completed);

// A new employee (newPayee: his PERSON row with the payer's next payee
// number, into v.PersID) or a further correction of the payee shown: the
// payee's address from the city line, the new correction and its save.
result::Result SaveNewW2C(formdata::ReturnValues &v, bool newPayee, bool completed);

// Deletes the correction (deleted) or keeps it; either way the payee's
// switch follows his remaining completed corrections.
result::Result DeleteW2C(const formdata::ReturnValues &v, bool deleted);

// "Springfield, IL 62701": the city before ", ", the state up to the next
// blank and the ZIP after it; without a ZIP the state goes too, and a line
// without ", " is all city.
struct CityLine {
  QString city, state, zip;
};
CityLine SplitCityLine(const QString &line);

}  // namespace w2c
