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
#include <QSet>
#include <QSignalBlocker>
#include <algorithm>

#include "data/globals.h"
#include "data/readfailure.h"
#include "data/ui/rowlistview.h"
#include "platform/prompt.h"
#include "print/printcounts.h"
#include "print/printforms.h"
#include "print/ui/frmtaxprint.h"

namespace print_ui {

namespace {

const QString kTitle = QStringLiteral("Tax Form Printing");
// How a return moved down to be printed reads in the lower list until it is.
const QString kToPrintMark = QStringLiteral("   (to print)");
}  // namespace

// Answers only for the screen's two lists and gives null for any other pointer. Keys tests for
// that; FillList uses the result at once, so it may be called only with lstPayees or lstPrinted.
RowsModel<print::PayeeItem> *frmTaxPrint::RowsOf(const RowListView *list) const {
  return list == lstPayees ? payeeRows_ : list == lstPrinted ? printedRows_ : nullptr;
}

// The rows are cleared before anything else, so a list with no payer chosen, or one that could not
// be read, stands empty instead of still showing the last payer's recipients.
void frmTaxPrint::FillList(RowListView *list, print::PayeeList which) {
  RowsModel<print::PayeeItem> *rows = RowsOf(list);
  rows->clear();
  if (payer_ == 0) return;
  print::PayeeListChoice choice;
  choice.formCode = selected_;
  choice.payer = payer_;
  choice.corrected = chkCorrected->isChecked();
  // The two correction forms take their year from different boxes, W2C from cboYearW2C and W3C
  // from cboYear. ListedFor names both boxes, so a change of either year also ends the hold on
  // returns moved down.
  if (Is("W2C")) choice.yearCorrected = cboYearW2C->currentText();
  if (Is("W3C")) choice.yearCorrected = cboYear->currentText();
  choice.sort = cboSort->currentText();
  const auto items = print::ListPayees(choice, which);
  // No result means the read failed and is told to the user; an empty result is a payer without
  // such returns and simply shows an empty list.
  if (!items) {
    SayNotRead(ReadFailure(QStringLiteral("The recipients of the %1 forms could not be read").arg(cboTaxForm->currentText())));
    return;
  }
  rows->setRows(QVector<print::PayeeItem>(items->begin(), items->end()));
}

// Tells each failure text once, however often the lists are refilled. The text is noted before the
// box opens, so a refill while it is open does not repeat it. The text from FillList names the
// form, so a failure for another form is told too.
void frmTaxPrint::SayNotRead(const QString &failure) {
  if (toldNotRead_.contains(failure)) return;
  toldNotRead_ << failure;
  prompt::msgBox(failure, prompt::OKOnly | prompt::Exclamation, kTitle);
}

// A return is known by payee and client id together, because one payee can stand in a list more
// than once. Rows without an item are passed over, so the result can be shorter than the
// selection.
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
  // What is printed is what the file marks so: the returns moved down to be
  // printed count with those not printed.
  const int toPrint = ToPrintListed();
  // With 10 entries above and 5 below, 2 of them only moved down, the caption is given 12 not
  // printed and 3 printed.
  lblAnalysis->setText(print::PrintCountsCaption(payer_, lstPayees->count() + toPrint, lstPrinted->count() - toPrint));
  chkSecondForm->hide();
  lblCount->hide();
  chkTotal->hide();
  lblAnalysis->show();
}

// ---- moves

void frmTaxPrint::cmdDown_Click() { Move(true); }
void frmTaxPrint::cmdUp_Click() { Move(false); }

// The keys are read before any refill, since refilling replaces the rows they come from. Moving
// down only changes toPrint_; moving up can also write to the file, through SetPrinted.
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
  // The keys in toPrint_ name neither payer nor form. Held over to another choice they could match
  // the wrong returns, so they are dropped as soon as ListedFor differs.
  if (toPrintFor_ != ListedFor()) toPrint_.clear();
  toPrintFor_ = ListedFor();
  const auto held = [this](const print::ReturnKey &k) {
    return std::find(toPrint_.begin(), toPrint_.end(), k) != toPrint_.end();
  };
  if (down) {
    // Moved down to be printed: marked printed once they are, not before.
    for (const print::ReturnKey &k : keys)
      if (!held(k)) toPrint_.push_back(k);
    RefreshPayeeLists();
    // PlaceToPrint puts the held returns at the head of the lower list, so the first rows are
    // theirs. With 2 held before and 1 moved now, rows 0 to 2 are highlighted, not just the new
    // one.
    const int moved = ToPrintListed();
    for (int row = 0; row < moved; ++row) SetHighlight(lstPrinted, row, true);
    if (moved > 0) CountHighlighted(false);
    return;
  }
  // Up: a return moved down and not printed goes back as it is; a printed
  // one loses its mark. W-3, W-3c and 1099-H have no printed mark; their
  // lists are only shown again.
  std::vector<print::ReturnKey> marked;
  // Splits the highlighted returns: of three with one held, toPrint_ loses that one and the other
  // two go to SetPrinted. The key searched for is erased at once, so held stays right for the next
  // key.
  for (const print::ReturnKey &k : keys) {
    if (held(k))
      toPrint_.erase(std::find(toPrint_.begin(), toPrint_.end(), k));
    else
      marked.push_back(k);
  }
  if (const print::PrintForm *form = print::FindPrintForm(selected_); form && !marked.empty()) {
    if (!print::SetPrinted(*form, payer_, marked, false))
      prompt::msgBox(QStringLiteral("The returns could not be marked not printed. Nothing was changed."),
                     prompt::OKOnly | prompt::Critical, kTitle);
  }
  RefreshPayeeLists();
}

// One string for everything that decides which returns are listed. Payer 12 with W2, not corrected
// and no years gives "12|W2|||". The sort order is left out, so sorting anew keeps the returns
// moved down.
QString frmTaxPrint::ListedFor() const {
  return QStringLiteral("%1|%2|%3|%4|%5")
      .arg(payer_)
      .arg(selected_, chkCorrected->isChecked() ? QStringLiteral("c") : QString(), cboYearW2C->currentText(),
           cboYear->currentText());
}

// The choice is compared as well as the key, so keys left from another payer or form count for
// nothing even before toPrint_ is cleared.
bool frmTaxPrint::IsToPrint(const print::PayeeItem &item) const {
  const print::ReturnKey key{item.payee, item.idClient};
  return toPrintFor_ == ListedFor() && std::find(toPrint_.begin(), toPrint_.end(), key) != toPrint_.end();
}

int frmTaxPrint::ToPrintListed() const {
  int n = 0;
  for (const print::PayeeItem &item : printedRows_->rows()) n += IsToPrint(item);
  return n;
}

// Works on the rows as just read from the file, so both lists must be filled before each call. A
// second call without a refill would find the held returns gone from the upper list and forget
// them.
void frmTaxPrint::PlaceToPrint() {
  if (toPrintFor_ != ListedFor()) {
    toPrint_.clear();
    toPrintFor_ = ListedFor();
  }
  if (toPrint_.empty()) return;
  // Those still unprinted stand at the head of the lower list, saying so;
  // one printed since (or gone) is let go.
  QVector<print::PayeeItem> top, moved;
  std::vector<print::ReturnKey> still;
  // Each item is a copy, so the mark goes into the text shown below and not into the upper list's
  // own row.
  for (print::PayeeItem item : payeeRows_->rows()) {
    if (!IsToPrint(item)) {
      top.append(item);
      continue;
    }
    still.push_back({item.payee, item.idClient});
    // The mark goes before the first tab, or at the end if there is none: "Smith\t123" becomes
    // "Smith   (to print)\t123", and what follows the tab stays in its column.
    const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    item.text.insert(tab < 0 ? item.text.size() : tab, kToPrintMark);
    moved.append(item);
  }
  // Set before the early return, so that keys no longer in the upper list are dropped even when
  // nothing is left to move.
  toPrint_ = still;
  if (moved.isEmpty()) return;
  payeeRows_->setRows(top);
  printedRows_->setRows(moved + printedRows_->rows());
}

// ---- highlights

void frmTaxPrint::lstPayees_Click() { CountHighlighted(true); }
void frmTaxPrint::lstPrinted_Click() { CountHighlighted(false); }

// Counts payees, not rows: two returns of payee 7 and one of payee 9 give 2.
int frmTaxPrint::HighlightedPayees(const RowListView *list) const {
  QSet<int> payees;
  for (const int row : list->selectedRows())
    if (const print::PayeeItem *item = RowsOf(list)->rowAt(row)) payees.insert(item->payee);
  return int(payees.size());
}

void frmTaxPrint::CountHighlighted(bool top) {
  topActive_ = top;
  bottomActive_ = !top;
  RowListView *list = top ? lstPayees : lstPrinted;
  selectedCount_ = int(list->selectionModel()->selectedIndexes().size());
  if (selectedCount_ > 0) {
    lblAnalysis->hide();
    lblCount->show();
  }
  // The lower list's returns moved down to be printed are not printed yet.
  bool toPrint = top;
  if (!top) {
    const QList<int> rows = list->selectedRows();
    // Only a selection made up wholly of held returns reads as "to print"; one printed return
    // among them turns the caption to PRINTED.
    toPrint = !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [&](int row) {
      const print::PayeeItem *item = printedRows_->rowAt(row);
      return item && IsToPrint(*item);
    });
  }
  lblCount->setText(QString::number(HighlightedPayees(list)) + (toPrint ? QStringLiteral(" payee(s) selected to print.")
                                                               : QStringLiteral(" PRINTED payee(s) selected.")));
  // This sets selectedCount_ anew and leaves it 0 for forms without blank-form choices. The test
  // after it and ShowSecondFormChoice go by the new value, so the order matters.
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

// The button's own caption tells which of its two actions is due. A threshold of 25 highlights the
// first 25 entries, or all 10 of a list of 10. Text that is no number reads as 0 and highlights
// nothing.
void frmTaxPrint::cmdSelectAll_Click() {
  const QString threshold = txtThreshold->text();
  const bool all = threshold == QLatin1String("0") || threshold.trimmed().isEmpty();
  const int batch = all ? -1 : threshold.trimmed().toInt();
  const bool topEmpty = lstPayees->count() == 0, bottomEmpty = lstPrinted->count() == 0;
  if (cmdSelectAll->text() == QLatin1String("Select All Recipients")) {
    ClearHighlights(ActiveList());
    // When one list is empty the other is taken, whichever was active; with entries in both, the
    // active list decides.
    RowListView *target = topEmpty ? lstPrinted : bottomEmpty ? lstPayees : ActiveList();
    if (target) {
      const bool top = target == lstPayees;
      const QString ending = top ? QStringLiteral(" payee(s) selected.") : QStringLiteral(" PRINTED payee(s) selected.");
      // The batch is highlighted at once: one change of the selection, one
      // count of it, however many entries it holds.
      const int count = batch < 0 ? target->count() : std::min(batch, int(target->count()));
      // An empty range is kept out, since its last index would be row -1.
      if (count > 0) {
        target->selectionModel()->select(
            QItemSelection(target->model()->index(0, 0), target->model()->index(count - 1, 0)),
            QItemSelectionModel::Select);
        lblAnalysis->hide();
        lblCount->show();
      }
      cmdSelectAll->setText(QStringLiteral("Reset"));
      lblCount->setText(QString::number(HighlightedPayees(target)) + ending);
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
  // The search window is reached through a hook and is given the current sort order; while no hook
  // is set the button does nothing.
  if (auto &show = hooks().showSearch) show(cboSort->currentText());
}

void frmTaxPrint::txtSearch_Change() {
  const QString text = txtSearch->text();
  // The box's standing prompt is not a search, so putting it back leaves the highlights alone.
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
    // The last ten characters of an entry are not searched: in one of 30 characters only the first
    // 20 can match. Shorter entries are skipped, as the subtraction below would go negative.
    if (entry.size() < 10) continue;
    if (entry.left(entry.size() - 10).contains(text, Qt::CaseInsensitive)) {
      matches.select(list->model()->index(i, 0), list->model()->index(i, 0));
      last = i;
    }
  }
  if (last >= 0) {
    // NoUpdate moves the current row to the last match without touching the selection; the matches
    // are then highlighted in a single change.
    list->setCurrentRow(last, QItemSelectionModel::NoUpdate);
    list->selectionModel()->select(matches, QItemSelectionModel::Select);
  }
}

}  // namespace print_ui
