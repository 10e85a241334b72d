/*
 * Runs the one search window and passes its sort choice and search text on to whichever window's
 * lists are in use. Sorting and searching ask InUse() anew at every call, so the same search
 * window follows the user from one list window to the other. The selection window does its own
 * sorting and selecting through frmDataList, while the print lists are reached through a hook and
 * searched here row by row. Number fields are formatted as they are typed, in the event filter on
 * the text box.
 */
#include "selection/frmsearch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "data/globals.h"
#include "data/richconst_format.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "selection/frmdatalist.h"
#include "selection/selectionseams.h"

namespace {

// The pointer turns null by itself when the window is destroyed, so Loaded() then gives null and
// the next Show() builds a new window.
QPointer<frmSearch> g_search;

const QString kEin = QStringLiteral("EIN");
const QString kSsn = QStringLiteral("SSN");

// The search field as the list window's sort choice; empty leaves it as it is.
QString SortChoiceOf(const QString &field) {
  // Both kinds of number are sorted by the one choice TIN; the other fields go by the same name in
  // both windows.
  if (field == kEin || field == kSsn) return QStringLiteral("TIN");
  return field;
}

}  // namespace

frmSearch *frmSearch::Loaded() { return g_search.data(); }

frmSearch::Lists frmSearch::InUse() {
  // The print lists come first: while they exist, a chosen payer in the selection window does not
  // matter. The hook may be unset, so it is tested before it is called.
  if (auto &print = selection::hooks().printLists; print && print().top) return Lists::Print;
  if (const frmDataList *list = frmDataList::Loaded(); list && list->PayerChosen()) return Lists::Selection;
  return Lists::None;
}

// Form_Load runs just once for each window built. Showing a window that is still loaded raises it
// with its sort field, text and list choice as they were.
frmSearch *frmSearch::Show(QMdiArea *area) {
  if (!g_search) {
    auto *w = new frmSearch;
    g_search = w;
    if (area) {
      // The area wraps the window in a frame that is deleted on closing and takes the window with
      // it; without an area the window needs WA_DeleteOnClose of its own.
      QMdiSubWindow *sub = area->addSubWindow(w);
      sub->setWindowFlag(Qt::WindowStaysOnTopHint);
      sub->setWindowTitle(w->windowTitle());
    } else {
      w->setAttribute(Qt::WA_DeleteOnClose);
      w->setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    // Loading comes after the window has its frame, because Form_Load moves the frame when there
    // is one.
    w->Form_Load();
  }
  QWidget *frame = g_search->parentWidget() ? g_search->parentWidget() : g_search.data();
  frame->show();
  frame->raise();
  return g_search;
}

frmSearch::frmSearch(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmSearch"));
  setWindowTitle(QStringLiteral("Search Tax Transaction"));
  cboSort_ = new QComboBox(this);
  txtSearch_ = new QLineEdit(this);
  // The two options share the group box as parent, which makes them exclude each other.
  auto *lists = new QGroupBox(QStringLiteral("Lists"), this);
  optTop_ = new QRadioButton(QStringLiteral("Top List"), lists);
  optBottom_ = new QRadioButton(QStringLiteral("Bottom List"), lists);
  auto *listsLayout = new QHBoxLayout(lists);
  listsLayout->addWidget(optTop_);
  listsLayout->addWidget(optBottom_);
  cmdSearch_ = new QPushButton(QStringLiteral("Search"), this);
  cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
  auto *grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Search by:"), this), 0, 0);
  grid->addWidget(cboSort_, 0, 1);
  grid->addWidget(txtSearch_, 1, 0, 1, 2);
  grid->addWidget(lists, 2, 0, 1, 2);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(cmdSearch_);
  buttons->addWidget(cmdClose_);
  grid->addLayout(buttons, 3, 0, 1, 2);

  // The activated signal comes from a user's choice and not from setCurrentIndex, so Form_Load and
  // SetSortChoice can set the field without clearing the text or sorting the lists again.
  connect(cboSort_, qOverload<int>(&QComboBox::activated), this, [this] { cboSort_Click(); });
  connect(cmdSearch_, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
  connect(cmdClose_, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  txtSearch_->installEventFilter(this);
}

frmSearch::~frmSearch() = default;

void frmSearch::Form_Load() {
  optTop_->setChecked(true);
  if (InUse() == Lists::Print) {
    const auto lists = selection::hooks().printLists();
    if (lists.screen.isValid()) {
      QWidget *frame = parentWidget() ? parentWidget() : this;
      // QRect::right() is the last column inside the rectangle: with left 0 and width 800 it is
      // 799, and the 1 added gives 800, the first column beside the print screen, before the gap
      // is added.
      frame->move(lists.screen.right() + 1 + platform::TwipsToPixels(100), platform::TwipsToPixels(2000));
    }
  }
  cboSort_->clear();
  cboSort_->addItems({QString(), kEin, kSsn, QStringLiteral("First Name"), QStringLiteral("Last Name"),
                      QStringLiteral("Company Name")});
  cboSort_->setCurrentIndex(0);
}

// EIN and SSN both go out as TIN, so the way back cannot tell them apart and settles on SSN. A
// field not in the box gives -1 from findText and selects the blank entry.
void frmSearch::SetSortChoice(const QString &printSort) {
  const QString field = printSort == QLatin1String("TIN") ? kSsn : printSort;
  const int index = cboSort_->findText(field);
  cboSort_->setCurrentIndex(index < 0 ? 0 : index);
}

void frmSearch::cboSort_Click() {
  try {
    // Text typed for the former field is dropped, as it may not fit the new one.
    txtSearch_->clear();
    const QString choice = SortChoiceOf(cboSort_->currentText());
    if (InUse() == Lists::Selection) {
      frmDataList *list = frmDataList::Loaded();
      if (!list) return;
      if (!choice.isEmpty()) {
        const int index = list->cboSort()->findText(choice);
        if (index >= 0) list->cboSort()->setCurrentIndex(index);
      }
      // The list window's handler runs even when the choice is blank or not among its fields; its
      // sort box then keeps its entry.
      list->cboSort_Click();
    } else if (InUse() == Lists::Print) {
      const auto lists = selection::hooks().printLists();
      if (lists.sortBy) lists.sortBy(choice);
    }
  } catch (const std::exception &) {
  }
}

void frmSearch::cmdSearch_Click() {
  try {
    const QString text = txtSearch_->text();
    // Blanks alone are no search, but the text is otherwise used untrimmed, so a blank typed
    // before or after a name counts in the match.
    if (text.trimmed().isEmpty()) return;
    const bool top = optTop_->isChecked();
    const QString notFound = top ? QStringLiteral("Transaction not found in the top list.")
                                 : QStringLiteral("Transaction not found in the bottom list.");
    bool found = false;
    if (InUse() == Lists::Selection) {
      frmDataList *window = frmDataList::Loaded();
      if (!window) return;
      found = window->SelectEvery(top, text);
    } else if (InUse() == Lists::Print) {
      const auto lists = selection::hooks().printLists();
      QItemSelectionModel *highlights = top ? lists.top : lists.bottom;
      if (!highlights || !highlights->model()) return;
      const QAbstractItemModel *rows = highlights->model();
      // The old highlight goes before the search, so a search without a match leaves nothing
      // highlighted in that list.
      highlights->clearSelection();
      for (int i = 0; i < rows->rowCount(); ++i) {
        const QModelIndex row = rows->index(i, 0);
        // The text may stand anywhere in the entry, in either case: "ann" finds "Joanna". The
        // first such row ends the search, so repeating it finds the same row.
        if (!row.data().toString().contains(text, Qt::CaseInsensitive)) continue;
        // NoUpdate moves the current row without touching the selection; the next call then
        // highlights the row.
        highlights->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
        highlights->select(row, QItemSelectionModel::Select);
        found = true;
        break;
      }
    } else {
      // With no lists in use the search ends without the "not found" message.
      return;
    }
    if (!found) prompt::msgBox(notFound, prompt::Exclamation);
  } catch (const std::exception &) {
  }
}

void frmSearch::cmdClose_Click() {
  // The frame is closed rather than its content, so that both go together.
  if (parentWidget())
    parentWidget()->close();
  else
    close();
}

// Returning false hands the event on to the text box; returning true ends it here.
bool frmSearch::eventFilter(QObject *watched, QEvent *event) {
  if (watched != txtSearch_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    txtSearch_->selectAll();
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const QString field = cboSort_->currentText();
  if (field != kEin && field != kSsn) return false;
  auto *key = static_cast<QKeyEvent *>(event);
  const QString typed = key->text();
  // Keys without printable text, such as arrows, Delete and control shortcuts, keep their usual
  // effect, as does Backspace.
  if (typed.isEmpty() || key->key() == Qt::Key_Backspace || !typed.at(0).isPrint()) return false;
  const QChar c = typed.at(0);
  if (c.isDigit() || c == QLatin1Char('-')) {
    const QString old = txtSearch_->text();
    // selectionStart() is -1 when nothing is selected, so the cursor position stands in for it.
    const int start = txtSearch_->hasSelectedText() ? txtSearch_->selectionStart() : txtSearch_->cursorPosition();
    const int length = txtSearch_->hasSelectedText() ? int(txtSearch_->selectedText().size()) : 0;
    // The typed character replaces the selection: in "1234" with "23" selected, start is 1 and
    // length 2, and typing 9 gives "1" + "9" + "4", or "194".
    const QString joined = old.left(start) + c + old.mid(start + length);
    const QString formatted = field == kEin ? richconst::FormatEIN(joined) : richconst::FormatSSN(joined);
    txtSearch_->setText(formatted);
    // setText puts the cursor at the end, so it is set back to the same distance from the end as
    // before. If "1234" became "194" as above, that is 1 + 2 + (3 - 4) = 2, just behind the 9. The
    // clamp keeps it inside the text when formatting changes the length more.
    txtSearch_->setCursorPosition(
        std::clamp(start + length + int(formatted.size() - old.size()), 0, int(formatted.size())));
  }
  // An accepted character is already in the text and would be inserted twice if the event went on;
  // any other printable character is dropped.
  return true;  // the key itself is refused
}
