// Saving a W-2: the first W-2 of a known employee, the update of the W-2
// shown, Delete and Undelete, a new employee or a further W-2, and the
// payer's paper W-3.
#include <QApplication>

#include "data/dbobj.h"
#include "data/globals.h"
#include "forms/w2/frmw2.h"
#include "payees/payeerecord.h"
#include "totals/modw3.h"

namespace {
int IntOf(const QString &text) { return text.trimmed().toInt(); }
}  // namespace

modW2::W2Values frmW2::Values() const {
  modW2::W2Values v;
  v.CompanyID = CompanyKey();
  v.PersID = IntOf(txtPersID->text());
  v.IDClient = lblIDClient->text().trimmed();
  v.FedID = txtComp_ID->text();
  v.Payer = txtAddress1->text();
  v.Payer2 = txtComp2->text();
  v.Address1 = txtAddress2->text();
  v.Address2 = txtAddress3->text();
  v.E_CSZ = txtState_Zip->text();
  v.SSN = txtSSN->text();
  v.FName = txtFName->text();
  v.LName = txtLName->text();
  v.MI = txtMI->text();
  v.Suffix = txtSuffix->text();
  v.Address = txtEmp_Address1->text();
  v.EE_Address2 = txtEmp_Address2->text();
  v.CSZ = txtEmp_City->text();
  v.Acct = txtControl->text();
  v.State1 = txtStateBox[0]->text();
  v.StateID1 = txtStateID[0]->text();
  v.State2 = txtStateBox[1]->text();
  v.StateID2 = txtStateID[1]->text();
  v.HeldSSN = strSSN;
  v.Void = txtVoid->text();
  for (const Bound &b : W2Line()) v.Box.insert(b.column.toUpper(), BoxText(b.box));
  return v;
}

// The W-2 is stored void: Delete marked it (the save keeps its boxes so that
// Undelete brings it back whole).
static bool StoredVoid(const modW2::W2Values &v) {
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT VOID FROM W2 WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"),
                     {v.CompanyID, v.PersID, v.IDClient}))
    return false;
  const bool isVoid = !snap->eof() && snap->text(QStringLiteral("VOID")) == QLatin1String("X");
  db().CloseSnap(snap);
  return isVoid;
}

bool frmW2::Insert() {
  modW2::W2Values v = Values();
  if (!Kept(modW2::InsertW2(v))) return false;
  // The shown number is the W-2's own, never cut.
  lblIDClient->setMaxLength(32767);
  lblIDClient->setText(v.IDClient);
  return true;
}

void frmW2::AfterSave() {
  QApplication::processEvents();
  DisplayCount();
  FormatAmounts(AmountBoxes());
  QApplication::processEvents();
  SetChanged(false);
}

bool frmW2::Update() {
  Globals::W2SsnCheck = true;
  Globals::bFormSaved = false;
  const modW2::W2Values v = Values();
  const bool voiding = v.Void == QLatin1String("X");
  const bool wasVoid = StoredVoid(v);
  payers::Result r;
  const bool marking = voiding != wasVoid;
  if (marking) {
    r = modW2::MarkVoidW2(v, voiding);
    // Undelete shows the W-2 as it was stored.
    if (r.ok() && !voiding)
      LoadW2(QStringLiteral("COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"), {v.CompanyID, v.PersID, v.IDClient});
  } else {
    r = modW2::UpdateW2(v, static_cast<int>(cboForm->count()));
  }
  if (!Kept(r)) return false;
  if (!Globals::bNewEmpSave) ShowStatus(modW2::kMsgW2Updated);
  Globals::bFormSaved = true;
  AfterSave();
  // A void W-2 counts in no total, an undeleted one counts again.
  if (marking) W3Task();
  return true;
}

bool frmW2::SaveNewEmp() {
  Globals::W2SsnCheck = true;
  Globals::bFormSaved = false;
  const int company = SelectedPayer() > 0 ? SelectedPayer() : CompanyKey();
  txtCompanyID->setText(QString::number(company));
  modW2::W2Values v = Values();
  const std::optional<bool> isNew = IsNewPayee(company, v.SSN, !lblTaxCount->isHidden(), v.PersID);
  if (!isNew) return false;
  const bool newPayee = *isNew;
  if (!Kept(modW2::SaveNewEmpW2(v, newPayee))) return false;
  Globals::bNewEmpSave = true;
  txtPersID->setText(QString::number(v.PersID));
  lblIDClient->setMaxLength(32767);
  lblIDClient->setText(v.IDClient);
  strSSN = v.SSN;
  ShowStatus(modW2::kMsgW2Added);
  Globals::bFormSaved = true;
  AfterSave();
  W3Task();
  return true;
}

void frmW2::W3Task() {
  // Without a payer name on the screen the run only empties TempW3 (and
  // clears the W3 nulls), so no earlier payer's totals stay behind in it.
  modW3::W2ScreenPaperW3(txtAddress1->text().isEmpty() ? 0 : CompanyKey());
}
