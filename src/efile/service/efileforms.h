#pragma once
// The return types that can be e-filed, in the order of the e-file
// screen's form list, and what the screen needs of each: its caption, its
// form code (the return table, its PERSON switch and its EfileLog code)
// and whether the IRS file carries state records for it.
#include <QString>
#include <vector>

namespace efileservice {

struct EfileForm {
  QString caption;  // "1099-MISC"
  QString code;     // "1099MISC"
  bool combinedFedState = false;
};

const std::vector<EfileForm> &EfileForms();
const EfileForm *FormByCaption(const QString &caption);
const EfileForm *FormByCode(const QString &code);

// The return table's payer name columns ("P_NAME", "P_NAME2"; C_ for the
// 1099-C, E_ for the W-2), from the form table.
QString PayerNameColumn(const QString &code);
QString PayerName2Column(const QString &code);

}  // namespace efileservice
