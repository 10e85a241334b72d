/*
 * Registers the screen under 1099OID, the same key its constructor hands to ReturnScreen together
 * with the window title.
 */
#include "forms/1099oid/frm1099oid.h"

#include "forms/entryscreen/registerscreen.h"

namespace {

const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Tax Form 1099-OID --- This software does not support E-File for this form type."),
};

}  // namespace

frm1099OID::frm1099OID(QWidget *parent) : ReturnScreen(QStringLiteral("1099OID"), kFace, parent) {}

void formscreens::F1099OID() { entryscreen::RegisterScreen<frm1099OID>(QStringLiteral("1099OID")); }
