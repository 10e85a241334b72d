#include "forms/1099a/frm1099a.h"

#include "data/richconst_format.h"
#include "forms/1099a/rules.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {

const ReturnScreen::Face kFace{
};

}  // namespace

frm1099A::frm1099A(QWidget *parent) : ReturnScreen(QStringLiteral("1099A"), kFace, parent) {
  WatchDate(qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtDate"))),
            *Def().BoxOf(QStringLiteral("DATE_ACQUISITION")));
  // Any entry in box 5 empties the "No" beside it.
  QLineEdit *no = Named(QStringLiteral("txtNoChk"));
  connect(Named(QStringLiteral("txtYesChk")), &QLineEdit::textChanged, no, [no] { no->clear(); });
  // A prompt only: the empty line is what is stored.
  Named(QStringLiteral("txtPayer2"))->setPlaceholderText(QStringLiteral("Name 2"));
}

// The hidden "No" of box 5 is no box of the save's; it is written here.
formdata::SaveRules frm1099A::Rules() const { return formdata::HiddenMarkKept(Def().code, QStringLiteral("NOCHK")); }

void formscreens::F1099A() { entryscreen::RegisterScreen<frm1099A>(QStringLiteral("1099A")); }
