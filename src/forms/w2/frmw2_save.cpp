// The W-2 screen's part of a save: the shared document save with the
// W-2's rules (w2save.h), as a save without a screen runs it; the screen
// keeps the payer's state ID number a state ID box was left with, and the
// SSA's lines of the invalid SSN message.
#include "data/globals.h"
#include "forms/w2/frmw2.h"
#include "data/dbbatch.h"
#include "forms/formdata/saveresult.h"
#include "forms/formdata/savesteps.h"
#include "forms/w2/w2save.h"
#include "work/workinhand.h"

formdata::SaveRules frmW2::Rules() const { return w2save::Rules(); }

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
