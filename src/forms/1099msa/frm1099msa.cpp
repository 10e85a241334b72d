/*
 * Builds the 1099MSA screen, keeps its three account marks exclusive and supplies the list for
 * cboCode.
 */
#include "forms/1099msa/frm1099msa.h"

#include "forms/entryscreen/registerscreen.h"

namespace {

const ReturnScreen::Face kFace{
};

}  // namespace

frm1099MSA::frm1099MSA(QWidget *parent) : ReturnScreen(QStringLiteral("1099MSA"), kFace, Deferred{}, parent) {
  // Runs here because a virtual call from the base constructor would not reach this class's
  // MakeOwnBox.
  Build();
  // Box 5 names one kind of account: marking one clears the others.
  const QList<QLineEdit *> kinds = {Named(QStringLiteral("txtHSA")), Named(QStringLiteral("txtArcher")),
                                    Named(QStringLiteral("txtChoice"))};
  for (QLineEdit *kind : kinds)
    connect(kind, &QLineEdit::textChanged, this, [kind, kinds](const QString &text) {
      // clear() fires this handler again with empty text; without this return it would wipe the
      // mark just given.
      if (text.isEmpty()) return;
      for (QLineEdit *other : kinds)
        if (other != kind) other->clear();
    });
}

QWidget *frm1099MSA::MakeOwnBox(const formtable::Box &b) {
  if (b.name != QLatin1String("cboCode")) return nullptr;
  // The empty first entry lets the code stay blank.
  return MakeCodeList({QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                       QStringLiteral("5"), QStringLiteral("6")});
}

void formscreens::F1099MSA() { entryscreen::RegisterScreen<frm1099MSA>(QStringLiteral("1099MSA")); }
