#pragma once
// The forms the IRS information-return file carries, one row each: what
// the payer record says of the form, which return column fills which
// amount of the payee record, and how the form's own part of the payee
// record (positions 544-750) is filled. One run builds every form from
// these rows.
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "efile/recordline.h"

namespace formtable {
struct Entry;
}

namespace irs {

class ReturnFields;

// An amount of the payee record and the return column it takes.
struct AmountSlot {
  QString field;   // "Amount1" ... "Amount_G"
  QString column;  // the return table's column
  bool signedField = false;  // a loss may be written (sign in the left-most position)
};

// A form whose return type has its box rows reads its amounts, its state
// line and the columns of its own fields from them (formtable::Box::fire);
// the others state them here until their box rows are written.
struct FireForm {
  QString code;         // the form code: return table, PERSON switch and IRS_<code> record pair
  QString returnType;   // type of return in the payer record ("3")
  QString amountCodes;  // the amount codes of the payer record ("1235")
  // Filed in the combined federal/state program: state-totals records,
  // and each return's state code in its payee record.
  bool combinedFedState = false;
  std::vector<AmountSlot> amounts;
  // The return's state column (the state of its first state-tax line), and
  // its state and local tax withheld; empty where the form has none.
  QString stateColumn, stateTaxColumn, localTaxColumn;
  // Every state line whose tax the record can carry, in the form's order:
  // the payee record takes the code, the taxes and the payer's state number
  // of the first line whose state is in the combined program, else those of
  // the first line.
  struct StateLine {
    QString state, stateTax, localTax, id;
  };
  std::vector<StateLine> stateLines;
  // Fills the record's own fields from the return, reading the return's
  // columns named in ownColumns.
  void (*ownFields)(const ReturnFields &, efile::Record &) = nullptr;
  QStringList ownColumns;
  // Of a form read from its box rows: the column of each own field of the
  // record ("Special_Data" -> "P_STATEID1").
  QMap<QString, QString> ownSlots;
  // Of an own field that carries several lines of its box joined: the
  // lines' columns, the slot's first ("Debt_Description" -> DESC1, DESC2).
  QMap<QString, QStringList> ownLines;
};

// A form of a return type that has its box rows: its amounts (in the
// record's order) and the payer record's amount codes, its state line (a
// state tax box on a state line files it in the combined federal/state
// program) and the columns of its own fields, as the type's rows name them;
// the form's code, type of return and own-fields function are kept.
FireForm ReadBoxRows(FireForm form, const formtable::Entry &type);

// Every form, in the order of the e-file screen's form list.
const std::vector<FireForm> &FireForms();
// The row of a form code ("1098T"; letter case ignored), or null.
const FireForm *FindFireForm(const QString &code);

}  // namespace irs
