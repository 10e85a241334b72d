/*
 * Ties the three account marks of box 6 together through textChanged, so filling one empties the
 * other two.
 */
#include "forms/5498msa/frm5498msa.h"

#include "forms/entryscreen/registerscreen.h"

namespace {

const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Tax Form 5498-SA --- This software does not support E-File for this form type."),
};

}  // namespace

frm5498MSA::frm5498MSA(QWidget *parent) : ReturnScreen(QStringLiteral("5498MSA"), kFace, parent) {
  const QList<QLineEdit *> kinds = {Named(QStringLiteral("txtHSA")), Named(QStringLiteral("txtArcher")),
                                    Named(QStringLiteral("txtChoice"))};
  for (QLineEdit *kind : kinds)
    connect(kind, &QLineEdit::textChanged, this, [kinds, kind](const QString &text) {
      // Clearing a filled mark signals too. Without this return, marking HSA over Archer would
      // clear Archer, whose signal would then clear HSA.
      if (text.isEmpty()) return;
      for (QLineEdit *other : kinds)
        if (other != kind) other->clear();
    });
}

void formscreens::F5498MSA() { entryscreen::RegisterScreen<frm5498MSA>(QStringLiteral("5498MSA")); }
