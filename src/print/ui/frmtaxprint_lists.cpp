// The print screen's two recipient lists: filling them, the highlights and
// the active list, moving returns between them (marking them printed or
// not), the batch button and the search box.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "data/globals.h"
#include "data/ui/rowlistview.h"
#include "platform/prompt.h"
#include "print/printcounts.h"
#include "print/printforms.h"
#include "print/ui/frmtaxprint.h"

namespace print_ui {

namespace {

const QString kTitle = QStringLiteral("Tax Form Printing");
}  // namespace

RowsModel<print::PayeeItem> *frmTaxPrint::RowsOf(const RowListView *list) const {
  return list == lstPayees ? payeeRows_ : list == lstPrinted ? printedRows_ : nullptr;
}

void frmTaxPrint::FillList(RowListView *list, print::PayeeList which) {
  RowsModel<print::PayeeItem> *rows = RowsOf(list);
  rows->clear();
  if (payer_ == 0) return;
  print::PayeeListChoice choice;
  choice.formCode = selected_;
  choice.payer = payer_;
  choice.corrected = chkCorrected->isChecked();
  if (Is("W2C")) choice.yearCorrected = cboYearW2C->currentText();
  if (Is("W3C")) choice.yearCorrected = cboYear->currentText();
  choice.sort = cboSort->currentText();
  const auto items = print::ListPayees(choice, which);
  if (!items) return;
  rows->setRows(QVector<print::PayeeItem>(items->begin(), items->end()));
}

std::vector<print::ReturnKey> frmTaxPrint::Keys(RowListView *list, bool highlightedOnly) const {
  std::vector<print::ReturnKey> keys;
  const RowsModel<print::PayeeItem> *rows = RowsOf(list);
  if (!rows) return keys;
  const auto add = [&](int row) {
    if (const print::PayeeItem *p = rows->rowAt(row)) keys.push_back({p->payee, p->idClient});
  };
  if (highlightedOnly) {
    for (int row : list->selectedRows()) add(row);
  } else {
    for (int row = 0; row < list->count(); ++row) add(row);
  }
  return keys;
}

void frmTaxPrint::ShowPrintCounts() {
  lblAnalysis->setText(print::PrintCountsCaption(payer_, lstPayees->count(), lstPrinted->count()));
  chkSecondForm->hide();
  lblCount->hide();
  chkTotal->hide();
  lblAnalysis->show();
}

// ---- moves

void frmTaxPrint::cmdDown_Click() { Move(true); }
void frmTaxPrint::cmdUp_Click() { Move(false); }

void frmTaxPrint::Move(bool down) {
  RowListView *from = down ? lstPayees : lstPrinted;
  if (from->count() == 0) return;
  const std::vector<print::ReturnKey> keys = Keys(from, true);
  if (keys.empty()) {
    prompt::msgBox(down ? QStringLiteral("Please select recipient(s) from the top window first.")
                        : QStringLiteral("Please select recipient(s)/payee(s) from the bottom window first."),
                   prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  // W-3, W-3c and 1099-H have no printed mark; their lists are only shown again.
  if (const print::PrintForm *form = print::FindPrintForm(selected_)) {
    if (!print::SetPrinted(*form, payer_, keys, down))
      prompt::msgBox(down ? QStringLiteral("The returns could not be marked printed. Nothing was changed.")
                          : QStringLiteral("The returns could not be marked not printed. Nothing was changed."),
                     prompt::OKOnly | prompt::Critical, kTitle);
  }
  RefreshPayeeLists();
}

// ---- highlights

void frmTaxPrint::lstPayees_Click() { CountHighlighted(true); }
void frmTaxPrint::lstPrinted_Click() { CountHighlighted(false); }

void frmTaxPrint::CountHighlighted(bool top) {
  topActive_ = top;
  bottomActive_ = !top;
  RowListView *list = top ? lstPayees : lstPrinted;
  selectedCount_ = int(list->selectionModel()->selectedIndexes().size());
  if (selectedCount_ > 0) {
    lblAnalysis->hide();
    lblCount->show();
  }
  lblCount->setText(QString::number(selectedCount_) + (top ? QStringLiteral(" payee(s) selected to print.")
                                                           : QStringLiteral(" PRINTED payee(s) selected.")));
  ShowBlankFormChoices();
  if (selectedCount_ == 0) {
    lblAnalysis->show();
    lblCount->hide();
  }
  ShowSecondFormChoice();
}

void frmTaxPrint::SetHighlight(RowListView *list, int row, bool on) { list->setRowSelected(row, on); }

void frmTaxPrint::ClearHighlights(RowListView *list) {
  if (list) list->clearSelection();
}

void frmTaxPrint::cmdSelectAll_Click() {
  const QString threshold = txtThreshold->text();
  const bool all = threshold == QLatin1String("0") || threshold.trimmed().isEmpty();
  const int batch = all ? -1 : threshold.trimmed().toInt();
  const bool topEmpty = lstPayees->count() == 0, bottomEmpty = lstPrinted->count() == 0;
  if (cmdSelectAll->text() == QLatin1String("Select All Recipients")) {
    ClearHighlights(ActiveList());
    RowListView *target = topEmpty ? lstPrinted : bottomEmpty ? lstPayees : ActiveList();
    if (target) {
      const bool top = target == lstPayees;
      const QString ending = top ? QStringLiteral(" payee(s) selected.") : QStringLiteral(" PRINTED payee(s) selected.");
      // The batch is highlighted at once: one change of the selection, one
      // count of it, however many entries it holds.
      const int count = batch < 0 ? target->count() : std::min(batch, int(target->count()));
      if (count > 0) {
        target->selectionModel()->select(
            QItemSelection(target->model()->index(0, 0), target->model()->index(count - 1, 0)),
            QItemSelectionModel::Select);
        lblAnalysis->hide();
        lblCount->show();
      }
      cmdSelectAll->setText(QStringLiteral("Reset"));
      lblCount->setText(QString::number(count) + ending);
      if (topEmpty) bottomActive_ = true;
      else if (bottomEmpty) topActive_ = true;
    }
  } else {
    if (topEmpty && !bottomEmpty)
      ClearHighlights(lstPrinted);
    else if (bottomEmpty && !topEmpty)
      ClearHighlights(lstPayees);
    else
      ClearHighlights(ActiveList());
    lblAnalysis->show();
    lblCount->hide();
    chkSecondForm->hide();
    cmdSelectAll->setText(QStringLiteral("Select All Recipients"));
  }
  ShowBlankFormChoices();
}

// ---- search

void frmTaxPrint::cmdSearch_Click() {
  if (auto &show = hooks().showSearch) show(cboSort->currentText());
}

void frmTaxPrint::txtSearch_Change() {
  const QString text = txtSearch->text();
  if (text == QLatin1String("Search for Recipient")) return;
  RowListView *list = optTop->isChecked() ? lstPayees : optBottom->isChecked() ? lstPrinted : nullptr;
  if (!list) return;
  if (text.trimmed().isEmpty()) {
    list->clearSelection();
    return;
  }
  list->clearSelection();
  const QVector<print::PayeeItem> &rows = RowsOf(list)->rows();
  QItemSelection matches;
  int last = -1;
  for (int i = 0; i < rows.size(); ++i) {
    const QString &entry = rows[i].text;
    if (entry.size() < 10) continue;
    if (entry.left(entry.size() - 10).contains(text, Qt::CaseInsensitive)) {
      matches.select(list->model()->index(i, 0), list->model()->index(i, 0));
      last = i;
    }
  }
  if (last >= 0) {
    list->setCurrentRow(last, QItemSelectionModel::NoUpdate);
    list->selectionModel()->select(matches, QItemSelectionModel::Select);
  }
}

}  // namespace print_ui
