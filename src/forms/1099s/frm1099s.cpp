/*
 * Builds the 1099-S entry screen and registers it under its form key; the base constructor is
 * passed Deferred, and the body calls Build itself.
 */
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

void formscreens::F1099S() { entryscreen::RegisterScreen<frm1099S>(QStringLiteral("1099S")); }
