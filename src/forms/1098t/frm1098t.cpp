#include "forms/1098t/frm1098t.h"

#include "data/richconst_format.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"
#include "forms/1098t/rules.h"

namespace {

const ReturnScreen::Face kFace{
    .amountMessage = QStringLiteral("Please enter at least one amount in Box 1, 2, 4, 5, 6 or 10."),
    .amountLine = QStringLiteral("- Please enter at least one Box 1, 2, 4, 5, 6 or 10."),
};

const QString kNotSsnForm = QStringLiteral("This student's ID should be in SSN format.");

}  // namespace

frm1098T::frm1098T(QWidget *parent) : ReturnScreen(QStringLiteral("1098T"), kFace, parent) {
  // A prompt only: the empty line is what is stored.
  Named(QStringLiteral("txtPayer2"))->setPlaceholderText(QStringLiteral("Name 2"));
  if (auto *tin = qobject_cast<entryscreen::TextBox *>(TinBox()))
    tin->onLeave = [this] { IndividualTinLeft(kNotSsnForm); };
  // The service provider's entry comes only from the import.
  Named(QStringLiteral("txtProvider"))->hide();
}

// An SSN must be a valid one; a screen that holds neither a whole TIN nor
// any of the student's name and address gets the whole list of what is
// required.
bool frm1098T::VerifyPeople(bool hasAmount) {
  using S = formtable::Source;
  const QString tin = TextOf(S::SSN);
  if (tin.size() == 11 && !richconst::IsValidSSN(tin)) {
    richconst::ShowInvalidSSN();
    return false;
  }
  const bool wholeTin = tin.size() == (doc_.tinIsSsn ? 11 : 10);
  const bool noStudent = TextOf(S::FName).isEmpty() && TextOf(S::LName).isEmpty() &&
                         TextOf(S::Address).isEmpty() && TextOf(S::CSZ).isEmpty();
  if (wholeTin || !noStudent) return true;
  ShowRequired(hasAmount);
  return false;
}

void formscreens::F1098T() { entryscreen::RegisterScreen<frm1098T>(QStringLiteral("1098T")); }
