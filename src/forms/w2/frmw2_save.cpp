// The W-2 screen's part of a save: the save itself is the W-2's document
// save (w2save.h); the screen keeps the payer's state ID number a state ID
// box was left with, and the SSA's lines of the invalid SSN message.
#include "data/globals.h"
#include "forms/w2/frmw2.h"
#include "data/dbbatch.h"
#include "forms/formdata/saveresult.h"
#include "forms/formdata/savesteps.h"
#include "forms/w2/w2save.h"

result::Result frmW2::DocumentInsert() { return w2save::Insert(doc_); }
result::Result frmW2::DocumentUpdate(bool *voidMarked) { return w2save::Update(doc_, voidMarked); }
result::Result frmW2::DocumentSaveNew(formdata::RecipientRow row) { return w2save::SaveNew(doc_, row); }

bool frmW2::RecordStateIDW2(const QString &state, const QString &stateId) {
  const formdata::ReturnValues v = Values();
  DBBatch batch;
  formdata::RecordStateID(batch, v, state, stateId, true);
  return Kept(formdata::Outcome(batch, formdata::NotSavedMessage(DisplayName())));
}

void frmW2::BeforeSave() { Globals::W2SsnCheck = true; }

void frmW2::W3Task() { w2save::RebuildPaperW3(doc_); }

void frmW2::follow(work::WorkInHand *work) {
  ReturnScreen::follow(work);
  if (work) connect(work, &work::WorkInHand::payerChosen, this, &frmW2::W3Task);
}
