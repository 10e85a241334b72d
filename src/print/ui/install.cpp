/*
 * Loads the print screen on request and registers a callback that looks up its lists at each call.
 */
#include "print/ui/install.h"

#include "data/ui/rowlistview.h"

#include "print/ui/frmtaxprint.h"
#include "selection/selectionseams.h"

namespace print_ui {

void ShowTaxPrint() { frmTaxPrint::Load(); }

void InstallPrintScreen() {
  selection::Hooks &h = selection::hooks();
  h.printLists = [] {
    selection::PrintLists lists;
    if (frmTaxPrint *w = frmTaxPrint::Loaded()) {
      lists.top = w->lstPayees->selectionModel();
      lists.bottom = w->lstPrinted->selectionModel();
      lists.screen = w->geometry();
      // Captures the bare window pointer, so call it only while that screen exists.
      lists.sortBy = [w](const QString &sort) { w->SortBy(sort); };
    }
    return lists;
  };
}

}  // namespace print_ui
