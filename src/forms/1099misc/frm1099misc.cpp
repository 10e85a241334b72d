/*
 * Ties the type name 1099MISC to its screen and adds two things to the save that ReturnScreen
 * runs: a step after the update that tidies the state lines, and a notice beforehand. BeforeSave
 * returns nothing, so the notice informs but cannot stop the save.
 */
#include "forms/1099misc/frm1099misc.h"

#include "data/richconst.h"
#include "forms/1099misc/miscsave.h"
#include "forms/entryscreen/registerscreen.h"
#include "forms/formdata/saveresult.h"
#include "platform/prompt.h"

namespace {

const ReturnScreen::Face kFace{
    .stateIdWhenEmpty = false,
    .stateRulesByFirstName = false,
};

}  // namespace

frm1099MISC::frm1099MISC(QWidget *parent) : ReturnScreen(QStringLiteral("1099MISC"), kFace, parent) {}

// Static, so the rules can be had without building a screen.
formdata::SaveRules frm1099MISC::MiscRules() {
  formdata::SaveRules rules;
  rules.afterUpdate = miscsave::TidyStateLines;
  return rules;
}
formdata::SaveRules frm1099MISC::Rules() const { return MiscRules(); }

// Box 18 is not part of the e-file record.
void frm1099MISC::BeforeSave() {
  // Only the first state line is looked at, and an amount of zero or less brings no notice.
  if (richconst::LeadingAmount(Text("txtStateInc1")) <= 0) return;
  prompt::msgBox(QStringLiteral("You have entered state income in box 18.  If you e-file this form, this data will "
                                "not be imported.  You must re-enter box 18 data once your form has been uploaded to "
                                "e-file."),
                 prompt::Information, QStringLiteral("1099-MISC Alert!"));
}

void formscreens::F1099MISC() { entryscreen::RegisterScreen<frm1099MISC>(QStringLiteral("1099MISC")); }
