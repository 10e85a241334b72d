#pragma once
// The return in work, without a widget: the payer whose return it is, the
// payee it is for and its number among the payee's returns, and its values
// by column as typed. An entry screen binds its boxes to it (every change of
// a box is written here), so that a save reads the document and where it
// writes never depends on the text of a box.
#include <QMap>
#include <QString>

#include "data/keys.h"

namespace work {

struct ReturnDocument {
  // Zero while no payer is shown.
  PayerId payer = 0;
  // persId zero: no payee shown (or a new payee not yet stored); an empty
  // idClient: a return not yet stored, or a type that numbers none.
  ReturnKey key{};
  // The TIN the stored return was loaded under: the save finds its row by
  // it, so that a TIN typed over is followed on the payee's other returns.
  QString heldTin{};

  // Every box's text by its column (upper case), as typed: amounts may
  // carry separators; a box not shown reads empty.
  QMap<QString, QString> values{};
  // The payee's TIN is in SSN form (else EIN form).
  bool tinIsSsn = true;
  // Edited since it was loaded, started or saved.
  bool dirty = false;

  QString value(const QString &column) const { return values.value(column.toUpper()); }
  void setValue(const QString &column, const QString &text) { values.insert(column.toUpper(), text); }

  // No payee and no return: the payer stays.
  void forgetPayee() { key = {}; }
};

}  // namespace work
