// The state lines' rules: a state code is checked against the States table
// and brings the payer's state number for it; SetStateID fills line 1 from
// the recipient's (or the payer's) state.
#include "data/dbobj.h"
#include "forms/1099misc/frm1099misc.h"
#include "platform/prompt.h"

void frm1099MISC::StateLeave(int line) {
  const QString code = txtState[line]->text();
  if (txtPayer->text().isEmpty() || code.isEmpty()) return;
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT State FROM States WHERE State = ?"), {code})) return;
  const bool known = !snap->eof();
  db().CloseSnap(snap);
  if (!known) {
    txtState[line]->setFocus();
    Msg(QStringLiteral("Please enter a proper state."), prompt::Information);
    return;
  }
  Recordset id;
  if (!db().OpenSnap(id, QStringLiteral("SELECT StateID FROM StateID WHERE Comp_ID = ? AND State = ?"),
                     {txtFedID->text(), code}))
    return;
  if (!id->eof()) txtStateID[line]->setText(id->text(QStringLiteral("StateID")));
  db().CloseSnap(id);
}

void frm1099MISC::SetStateID() {
  txtEE_State->setText(txtEE_State->text().trimmed());
  const QString state = txtEE_State->text().isEmpty() ? txtSt->text() : txtEE_State->text();
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT State, StateID FROM StateID WHERE Comp_ID = ? AND State = ?"),
                     {txtFedID->text(), state}))
    return;
  if (!snap->eof()) {
    txtState[0]->setText(snap->text(QStringLiteral("State")));
    txtStateID[0]->setText(snap->text(QStringLiteral("StateID")));
  }
  db().CloseSnap(snap);
}
