// The W-2 screen's part of a save: the shared document save with the
// W-2's rules (w2save.h), as a save without a screen runs it; the screen
// keeps the payer's state ID number a state ID box was left with, and the
// SSA's lines of the invalid SSN message; a change to an e-filed W-2 is
// pointed to its W-2c before it is saved.
#include "data/globals.h"
#include "forms/w2/frmw2.h"
#include "data/dbbatch.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/saveresult.h"
#include "forms/formdata/savesteps.h"
#include "forms/w2/w2save.h"
#include "platform/prompt.h"
#include "work/workinhand.h"

formdata::SaveRules frmW2::Rules() const { return w2save::Rules(); }

const QString frmW2::kEfiledChange = QStringLiteral(
    "This W-2 was e-filed: the SSA holds it as it was filed, and no wage file sends it again.\n\n"
    "A change to an e-filed W-2 is filed on Form W-2c: enter it on the W-2C screen, each box as previously "
    "reported (as this W-2 was filed) and as correct, and file it with its W-3c.\n\n"
    "Save the change to this W-2 as well? The W-2 keeps it and stays marked e-filed.");
const QString frmW2::kEfiledChangeKept = QStringLiteral(
    "The change is saved in this W-2, which stays marked e-filed: the SSA holds the W-2 as it was filed until it "
    "gets the W-2c. File the change on a W-2c (the W-2C screen).");

SaveResult frmW2::Write(Writing what) {
  // A delete or an undelete writes the void mark alone, and an unedited W-2
  // no change.
  if (what != Writing::Update || !doc_.dirty || formdata::WritesVoidMarkOnly(Def(), doc_, Values()) ||
      !formdata::StoredEfiled(Def(), doc_))
    return ReturnScreen::Write(what);
  if (Msg(kEfiledChange, prompt::YesNo | prompt::Exclamation) != prompt::Yes) return SaveResult::NothingKept;
  const SaveResult saved = ReturnScreen::Write(what);
  if (saved != SaveResult::NothingKept) SayOnceKept(kEfiledChangeKept);
  return saved;
}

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
