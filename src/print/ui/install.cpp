#include "print/ui/install.h"

#include <QComboBox>

#include "print/ui/frmtaxprint.h"
#include "selection/selectionseams.h"

namespace print_ui {

void ShowTaxPrint() { frmTaxPrint::Load(); }

void InstallPrintScreen() {
  selection::Hooks &h = selection::hooks();
  h.handToPrint = [](const QString &payee, const QString &payer, const QString &form, const QString &link) {
    frmTaxPrint::SetPayee(payee);
    frmTaxPrint::SetPayer(payer);
    frmTaxPrint::SetForm(form);
    frmTaxPrint::SetLink(link);
  };
  h.printLists = [] {
    selection::PrintLists lists;
    if (frmTaxPrint *w = frmTaxPrint::Loaded()) {
      lists.top = w->lstPayees;
      lists.bottom = w->lstPrinted;
      lists.sort = w->cboSort;
      lists.screen = w;
      lists.refill = [w] { w->cboSort_Click(); };
    }
    return lists;
  };
}

}  // namespace print_ui
