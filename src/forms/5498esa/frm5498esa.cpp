/*
 * Gives the shared return screen its form key and window title, adding no handlers or box rules of
 * its own here.
 */
#include "forms/5498esa/frm5498esa.h"

#include "forms/entryscreen/registerscreen.h"

namespace {

const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Tax Form 5498-ESA --- This software does not support E-File for this form type."),
};

}  // namespace

frm5498ESA::frm5498ESA(QWidget *parent) : ReturnScreen(QStringLiteral("5498ESA"), kFace, parent) {}

void formscreens::F5498ESA() { entryscreen::RegisterScreen<frm5498ESA>(QStringLiteral("5498ESA")); }
