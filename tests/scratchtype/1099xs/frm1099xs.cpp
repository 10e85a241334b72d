/*
 * Gives the shared ReturnScreen the 1099XS code and its window title, and registers the class
 * under that code, with no behaviour added.
 */
#include "1099xs/frm1099xs.h"

#include "forms/entryscreen/registerscreen.h"

namespace {

const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Tax Form 1099-XS --- This software does not support E-File for this form type."),
};

}  // namespace

frm1099XS::frm1099XS(QWidget *parent) : ReturnScreen(QStringLiteral("1099XS"), kFace, parent) {}

void formscreens::F1099XS() { entryscreen::RegisterScreen<frm1099XS>(QStringLiteral("1099XS")); }
