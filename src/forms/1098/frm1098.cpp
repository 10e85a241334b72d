#include "forms/1098/frm1098.h"

#include "forms/entryscreen/registerscreen.h"

namespace {

const ReturnScreen::Face kFace{
};

}  // namespace

frm1098::frm1098(QWidget *parent) : ReturnScreen(QStringLiteral("1098"), kFace, parent) {
  // A prompt only: the empty line is what is stored.
  Named(QStringLiteral("txtPayer2"))->setPlaceholderText(QStringLiteral("Name 2"));
  // The third line of box 4 comes only from the import.
  Named(QStringLiteral("txtDesc2"))->hide();
}

void formscreens::F1098() { entryscreen::RegisterScreen<frm1098>(QStringLiteral("1098")); }
