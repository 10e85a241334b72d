#pragma once
// One TIN in the other forms older roads stored some recipients' TINs in.
// The screens write an SSN as ddd-dd-dddd and an EIN as dd-ddddddd; a
// recipient stored with the digits alone or with blanks for the hyphens is
// the same person of the same payer, and a road that finds a held
// recipient by his TIN finds him in any of these forms. The digits alone
// do not say the TIN's kind: a TIN so stored is the one his TIN-form flag
// (CHKSSN) gives the kind of.
#include <QByteArray>
#include <QByteArrayView>

namespace payees {

struct TinForms {
  QByteArray written;  // as the screens write it (the TIN asked for)
  QByteArray digits;   // its digits alone; empty for a TIN of neither form
  QByteArray blanks;   // blanks for its hyphens; empty for a TIN of neither form
  int kindFlag = 0;    // the TIN-form flag a recipient stored by his digits holds: -1 an SSN, 0 an EIN
};

// The forms of `tin` (as the screens write it); a TIN of neither form
// ("APPLIED FOR", a text of another shape) has only itself.
TinForms FormsOfTin(QByteArrayView tin);

// The statement text that finds a PERSON row (its alias `person`) of the
// TIN in any of its forms, binding in turn the written form, the blanks
// form, the digits form and the kind flag (each form found by the TIN
// index).
QString TinInAnyForm(const QString &person);

}  // namespace payees
