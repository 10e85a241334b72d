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

void frm1099MISC::StateIDLeave(int line) {
  if (txtPayer->text().isEmpty()) return;
  if (txtState[line]->text().isEmpty() != txtStateID[line]->text().isEmpty())
    Msg(QStringLiteral("Please enter State and Payer's State No. in Box 17."), prompt::Critical);
}

// Shown each time a box of the second state line takes the focus while a
// recipient is shown.
void frm1099MISC::SecondStateMsg() {
  if (txt_EE_SSN->text().isEmpty()) return;
  Msg(QStringLiteral("It looks like you are about to enter tax data for a second state.  "
                     "If you decide to e-file this form, only the first line of state tax data "
                     "will be transmitted to the IRS (for states participating in the IRS CFSFP).  "
                     "You will need to file the second state separately by paper."),
      prompt::Critical);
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
