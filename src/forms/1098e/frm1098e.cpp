#include "forms/1098e/frm1098e.h"

#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {

const QString kNotSsnForm = QStringLiteral("This student's ID should be in SSN format.");

const ReturnScreen::Face kFace{
    .countCaption = QStringLiteral(" This student has:  %1 forms. "),
    // A stored return whose borrower has a TIN in EIN form is told so.
    .einTinShownMessage = kNotSsnForm,
};

}  // namespace

frm1098E::frm1098E(QWidget *parent) : ReturnScreen(QStringLiteral("1098E"), kFace, parent) {
  // A prompt only: the empty line is what is stored.
  Named(QStringLiteral("txtPayer2"))->setPlaceholderText(QStringLiteral("Name 2"));
  if (auto *tin = qobject_cast<entryscreen::TextBox *>(TinBox()))
    tin->onLeave = [this] { IndividualTinLeft(kNotSsnForm); };
}

void formscreens::F1098E() { entryscreen::RegisterScreen<frm1098E>(QStringLiteral("1098E")); }
