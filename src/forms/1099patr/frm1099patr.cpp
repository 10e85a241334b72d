/*
 * Gives ReturnScreen the 1099PATR key and a window title, and registers the screen under that same
 * key; no behaviour is added here.
 */
#include "forms/1099patr/frm1099patr.h"

#include "forms/entryscreen/registerscreen.h"

namespace {

const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Tax Form 1099-PATR --- This software does not support E-File for this form type."),
};

}  // namespace

frm1099PATR::frm1099PATR(QWidget *parent) : ReturnScreen(QStringLiteral("1099PATR"), kFace, parent) {}

void formscreens::F1099PATR() { entryscreen::RegisterScreen<frm1099PATR>(QStringLiteral("1099PATR")); }
