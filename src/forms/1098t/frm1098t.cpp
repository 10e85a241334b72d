#include "forms/1098t/frm1098t.h"

#include "data/richconst_format.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"
#include "forms/1098t/rules.h"

namespace {

const ReturnScreen::Face kFace{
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

void formscreens::F1098T() { entryscreen::RegisterScreen<frm1098T>(QStringLiteral("1098T")); }
