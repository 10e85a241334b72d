// Saving a 1099-MISC: the first return of a known recipient, the update of
// the return shown, Delete and Undelete, and a new recipient or a further
// return. The writing is the data module's; the screen reads its boxes and
// shows the outcome.
#include <QApplication>

#include "data/dbobj.h"
#include "data/globals.h"
#include "forms/1099misc/frm1099misc.h"
#include "payees/payeerecord.h"

namespace {
// Text that is not a whole number gives 0, so an empty box reads as 0.
int IntOf(const QString &text) { return text.trimmed().toInt(); }
}  // namespace

formdata::Misc1099Values frm1099MISC::Values() const {
  formdata::Misc1099Values v;
  v.CompanyID = CompanyKey();
  v.PersID = IntOf(txtPersID->text());
  v.IDClient = lblIDClient->text().trimmed();
  v.FedID = txtFedID->text();
  v.Payer = txtPayer->text();
  v.Payer2 = txtPayer2->text();
  v.Address1 = txtAddress1->text();
  v.Address2 = txtAddress2->text();
  v.E_CSZ = txt_E_CSZ->text();
  v.E_Phone = txt_E_Phone->text();
  v.ChkSSN = chkSSN->isChecked();
  v.SSN = txt_EE_SSN->text();
  v.FName = txt_EE_FName->text();
  v.LName = txt_EE_LName->text();
  v.MI = txtMI->text();
  v.Suffix = txtSuffix->text();
  v.Name2 = txtName2->text();
  v.Address = txt_EE_Address->text();
  v.CSZ = txt_EE_CSZ->text();
  v.Acct = txtAcct->text();
  v.State1 = txtState[0]->text();
  v.StateID1 = txtStateID[0]->text();
  v.State2 = txtState[1]->text();
  v.StateID2 = txtStateID[1]->text();
  v.HeldTin = strSSN;
  v.Void = txtVoid->text();
  v.Corrected = txtCorrected->text();
  v.TIN2 = txtTIN->text();
  v.Sales = txtSales->text();
  v.Rent = txtRent->text();
  v.Royal = txtRoyal->text();
  v.Other = txtOther->text();
  v.FedTax = txtFedTax->text();
  v.Boat = txtBoat->text();
  v.MedPay = txtMedPay->text();
  v.Compen = txtCompen->text();
  v.Subt = txtSubt->text();
  v.Crop = txtCrop->text();
  v.Parachute = txtParachute->text();
  v.Attorney = txtAttorney->text();
  v.Deferrals409A = txt409Deferrals->text();
  v.Income409A = txt409Income->text();
  v.StateTx1 = txtStateTx[0]->text();
  v.StateTx2 = txtStateTx[1]->text();
  v.StateInc1 = txtStateInc[0]->text();
  v.StateInc2 = txtStateInc[1]->text();
  return v;
}

// The return is stored void: Delete marked it, and its boxes were kept so
// that Undelete brings it back whole.
static bool StoredVoid(const formdata::Misc1099Values &v) {
  Recordset snap;
  // A query that does not open and a return with no row both count as not void.
  if (!db().OpenSnap(snap,
                     QStringLiteral("SELECT VOID FROM \"1099MISC\" WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"),
                     {v.CompanyID, v.PersID, v.IDClient}))
    return false;
  const bool isVoid = !snap->eof() && snap->text(QStringLiteral("VOID")) == QLatin1String("X");
  db().CloseSnap(snap);
  return isVoid;
}

// The record is not const, because its IDClient is read back after the write to show the key of
// the new return.
bool frm1099MISC::Insert() {
  formdata::Misc1099Values v = Values();
  if (!Kept(formdata::Insert1099MISC(v))) return false;
  lblIDClient->setText(v.IDClient);
  return true;
}

void frm1099MISC::AfterSave() {
  QApplication::processEvents();
  DisplayCount();
  FormatAmounts(AmountBoxes());
  QApplication::processEvents();
  // Comes last, so that formatting the amounts cannot leave the screen marked as changed.
  SetChanged(false);
}

// Serves Delete, Undelete and the plain update, told apart by comparing the VOID box with the
// stored mark. X in the box but not stored is Delete, X stored but not in the box is Undelete, and
// the same in both is an update of the values.
bool frm1099MISC::Update() {
  Globals::bFormSaved = false;
  const formdata::Misc1099Values v = Values();
  const bool voiding = v.Void == QLatin1String("X");
  // Has to be read before the write, which may change the stored mark.
  const bool wasVoid = StoredVoid(v);
  payers::Result r;
  if (voiding != wasVoid) {
    r = formdata::MarkVoid1099MISC(v, voiding);
    // Undelete shows the return as it was stored.
    if (r.ok() && !voiding)
      Load1099MISC(QStringLiteral("COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"),
                   {v.CompanyID, v.PersID, v.IDClient});
  } else {
    r = formdata::Update1099MISC(v);
  }
  if (!Kept(r)) return false;
  strSSN = v.SSN;
  // Once SaveNewEmp has set bNewEmpSave, the update message is held back.
  if (!Globals::bNewEmpSave) ShowStatus(formdata::kMsg1099MISCUpdated);
  Globals::bFormSaved = true;
  AfterSave();
  return true;
}

// Adds a return for a new or an existing recipient. bFormSaved is false from the start and turns
// true only after the write is kept, so an early return leaves it false.
bool frm1099MISC::SaveNewEmp() {
  Globals::bFormSaved = false;
  const int company = SelectedPayer() > 0 ? SelectedPayer() : CompanyKey();
  // Set before Values() runs, so the record is read with the chosen payer in its box.
  txtCompanyID->setText(QString::number(company));
  formdata::Misc1099Values v = Values();
  const std::optional<bool> isNew = IsNewPayee(company, v.SSN, !lblTaxCount->isHidden(), v.PersID);
  // No answer ends the save before anything is written; otherwise true inserts a recipient row and
  // false uses the one that exists.
  if (!isNew) return false;
  const bool newPayee = *isNew;
  const auto row = newPayee ? formdata::RecipientRow::Insert : formdata::RecipientRow::Exists;
  if (!Kept(formdata::SaveNewEmp1099MISC(v, row))) return false;
  Globals::bNewEmpSave = true;
  // PersID and IDClient are taken from the record after the write, so a later Update addresses the
  // return just added.
  txtPersID->setText(QString::number(v.PersID));
  lblIDClient->setText(v.IDClient);
  strSSN = v.SSN;
  ShowStatus(formdata::kMsg1099MISCAdded);
  Globals::bFormSaved = true;
  AfterSave();
  return true;
}
