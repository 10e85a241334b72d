#include "forms/1099s/frm1099s.h"

#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {


const ReturnScreen::Face kFace{
    .countCaption = QStringLiteral("This recipient has: %1 forms."),
};

}  // namespace

frm1099S::frm1099S(QWidget *parent) : ReturnScreen(QStringLiteral("1099S"), kFace, Deferred{}, parent) { Build(); }

QWidget *frm1099S::BelowBox(const formtable::Box &b) {
  if (b.name != QLatin1String("txtNote4")) return nullptr;
  auto *note = new QLabel(QStringLiteral("Maximum characters allowed for E-file in this field = 39"), this);
  note->setWordWrap(true);
  return note;
}

void formscreens::F1099S() { entryscreen::RegisterScreen<frm1099S>(QStringLiteral("1099S")); }
