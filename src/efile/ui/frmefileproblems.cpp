/*
 * Keeps a single list of e-file problems open beside the work and leads from a row to the screen
 * that mends it. Open fills the window with one run's problems and takes over that run's recheck
 * function; problems_ keeps the order of the grid rows, so a row number finds its keys. A
 * selection goes through Chosen and ShowCommands, which enable the command that fits the row, and
 * the click handlers pass the keys on to the payer, payee or return screen. Changes reported by
 * work::records() only mark a recheck as due; the announcement that follows runs CheckAgain, which
 * fills the same window again.
 */
#include "efile/ui/frmefileproblems.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "dialogs/seams.h"
#include "efile/ui/mendroad.h"
#include "work/records.h"
#include "forms/table/table.h"
#include "payees/ui/payeescreen.h"
#include "payers/ui/frmcompany.h"
#include "worksession/ui/workcontext.h"
#include "dialogs/windows.h"
#include "platform/outputfile.h"
#include "platform/prompt.h"

namespace efile_ui {

namespace {

// The window deletes itself on close, and QPointer then turns null by itself. A null slot
// therefore means that no list is open, and Open builds a new one.
QPointer<frmEfileProblems> &slot() {
  static QPointer<frmEfileProblems> w;
  return w;
}

// The number of headings sets the number of grid columns, and their order must match the cells
// built in Fill. The saved text file uses the same list for its heading line.
const QStringList &Headings() {
  static const QStringList h{QStringLiteral("Payer"), QStringLiteral("Recipient"), QStringLiteral("Form"),
                             QStringLiteral("Box"), QStringLiteral("Problem")};
  return h;
}

const QString kTitle = QStringLiteral("E-file Problems");

using Screen = efile::ProblemKeys::Screen;

// How the command names the screen of a return: by its form, as the Tax
// Forms menu does ("W-2", "1099-MISC", "W-3").
QString ReturnCaption(const QString &formCode, const QString &fallback) {
  // An empty code or one the form table does not hold falls back to the text passed in: with no
  // row chosen in a "W-2" run the button reads "Open W-2...".
  const formtable::Entry *type = formCode.isEmpty() ? nullptr : formtable::Find(formCode);
  return QStringLiteral("Open %1...").arg(type ? type->displayName : fallback);
}
// The width, in characters, past which a name, form or box wraps.
constexpr int kNameChars = 28;

}  // namespace

frmEfileProblems *frmEfileProblems::Loaded() { return slot().data(); }

frmEfileProblems *frmEfileProblems::Open(const QString &formCaption, const efile::ProblemList &problems,
                                         Recheck recheck) {
  if (!slot()) {
    slot() = new frmEfileProblems;
    dialogs::seams().ShowInMain(slot());
  }
  frmEfileProblems *w = slot();
  // Replaced even when the new recheck is empty, so that a list opened without one never checks an
  // earlier run's selection. A check still due for the old list is dropped with it.
  w->recheck_ = std::move(recheck);
  w->recheckDue_ = false;
  w->Fill(formCaption, problems);
  w->show();
  w->raise();
  return w;
}

frmEfileProblems::frmEfileProblems() {
  setObjectName(QStringLiteral("frmEfileProblems"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kTitle);
  auto *v = new QVBoxLayout(this);
  lblHeading = new QLabel(this);
  lblHeading->setObjectName(QStringLiteral("lblHeading"));
  lblHeading->setWordWrap(true);
  v->addWidget(lblHeading);
  grdProblems = new QTableWidget(0, int(Headings().size()), this);
  grdProblems->setObjectName(QStringLiteral("grdProblems"));
  grdProblems->setHorizontalHeaderLabels(Headings());
  grdProblems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdProblems->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdProblems->setWordWrap(true);
  // Together with word wrap this shows a long text on several lines instead of cutting it off with
  // dots; FitColumns gives the rows the height for it.
  grdProblems->setTextElideMode(Qt::ElideNone);
  grdProblems->verticalHeader()->hide();
  grdProblems->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(grdProblems, 1);
  auto *buttons = new QHBoxLayout;
  cmdSave = new QPushButton(QStringLiteral("&Save List..."), this);
  cmdSave->setObjectName(QStringLiteral("cmdSave"));
  cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdPayer = new QPushButton(QStringLiteral("Open &Payer..."), this);
  cmdPayer->setObjectName(QStringLiteral("cmdPayer"));
  cmdPayer->setToolTip(QStringLiteral("Opens the payer screen, where the payer's own data is corrected"));
  cmdRecipient = new QPushButton(QStringLiteral("Open &Recipient..."), this);
  cmdRecipient->setObjectName(QStringLiteral("cmdRecipient"));
  cmdRecipient->setToolTip(QStringLiteral("Opens the recipient screen, where the recipient's name, TIN and address "
                                          "are corrected for all the recipient's forms"));
  cmdReturn = new QPushButton(QStringLiteral("Open Form..."), this);
  cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
  cmdReturn->setToolTip(QStringLiteral("Opens the form's screen on this form, where its boxes are corrected"));
  for (QPushButton *b : {cmdPayer, cmdRecipient, cmdReturn}) {
    // No row is chosen yet. From here on only ShowCommands decides which of the three is enabled.
    b->setEnabled(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  buttons->addWidget(cmdSave);
  buttons->addWidget(cmdClose);
  v->addLayout(buttons);
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdPayer, &QPushButton::clicked, this, [this] { cmdPayer_Click(); });
  connect(cmdRecipient, &QPushButton::clicked, this, [this] { cmdRecipient_Click(); });
  connect(cmdReturn, &QPushButton::clicked, this, [this] { cmdReturn_Click(); });
  connect(grdProblems, &QTableWidget::itemSelectionChanged, this, [this] { ShowCommands(); });
  // A double click on a row opens the screen that mends it.
  connect(grdProblems, &QTableWidget::cellDoubleClicked, this, [this] {
    // The double click ends in the same handlers as the buttons, which read the chosen row anew
    // and test its keys again. A problem that leads to no screen does nothing.
    const efile::Problem *p = Chosen();
    if (!p || !p->keys.leadsToScreen()) return;
    switch (p->keys.screen) {
      case Screen::Payer: cmdPayer_Click(); break;
      case Screen::Payee: cmdRecipient_Click(); break;
      case Screen::Return: cmdReturn_Click(); break;
      case Screen::None: break;
    }
  });
  // A mend saved anywhere (the payer, payee or return screen, an import)
  // is checked again once its unit is announced.
  const auto due = [this] { recheckDue_ = recheckDue_ || bool(recheck_); };
  // These three only set the flag, and only when there is a recheck to run. Four returns saved in
  // one unit thus cause one check at its announcement, not four.
  connect(&work::records(), &work::Records::payerChanged, this, due);
  connect(&work::records(), &work::Records::payeeChanged, this, due);
  connect(&work::records(), &work::Records::returnsChanged, this, due);
  connect(&work::records(), &work::Records::announced, this, [this] {
    // The flag is cleared before the check starts, so a change reported while CheckAgain runs sets
    // it afresh and is not lost.
    if (std::exchange(recheckDue_, false)) CheckAgain();
  });
  // The window goes with its frame: no empty frame is left in the main window.
  connect(cmdClose, &QPushButton::clicked, this, [this] { dialogs::Unload(this); });
  resize(760, 360);
}

// Adds up what the columns ask for, with each but the last capped at the width of 28 "x"
// characters: at 7 pixels each the cap is 196, so a payer column wanting 300 counts as 196. The
// problem column counts in full, and the result is never below 760 by 360.
QSize frmEfileProblems::sizeHint() const {
  int columns = grdProblems->verticalHeader()->isVisible() ? grdProblems->verticalHeader()->width() : 0;
  const int widest = grdProblems->fontMetrics().horizontalAdvance(QLatin1Char('x')) * kNameChars;
  for (int c = 0; c < grdProblems->columnCount(); ++c) {
    // The cast is needed because QTableView makes sizeHintForColumn protected while its base class
    // has it public. The call is virtual, so the table's own version still runs.
    const int wanted = std::max(static_cast<const QAbstractItemView *>(grdProblems)->sizeHintForColumn(c),
                                grdProblems->horizontalHeader()->sectionSizeHint(c));
    columns += c + 1 < grdProblems->columnCount() ? std::min(wanted, widest) : wanted;
  }
  const QMargins m = layout()->contentsMargins();
  // The scroll bar's width is counted whether or not it is showing, so that its appearance does
  // not take room from the columns.
  const int width = columns + 2 * grdProblems->frameWidth() + grdProblems->verticalScrollBar()->sizeHint().width() +
                    m.left() + m.right();
  return QWidget::sizeHint().expandedTo(QSize(std::max(width, 760), 360));
}

void frmEfileProblems::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  FitColumns();
}

void frmEfileProblems::FitColumns() {
  const int last = grdProblems->columnCount() - 1;
  const int room = grdProblems->viewport()->width();
  // There is nothing to divide without columns or before the grid has a width. Every resize and
  // every Fill comes back here.
  if (last < 0 || room <= 0) return;
  const int widest = grdProblems->fontMetrics().horizontalAdvance(QLatin1Char('x')) * kNameChars;
  std::vector<int> wanted;
  int others = 0;
  for (int c = 0; c < last; ++c) {
    const int w = std::min(std::max(static_cast<const QAbstractItemView *>(grdProblems)->sizeHintForColumn(c),
                                    grdProblems->horizontalHeader()->sectionSizeHint(c)),
                           widest);
    wanted.push_back(w);
    others += w;
  }
  // With a room of 700 the columns before the last may take 420. If they want 600 together, one
  // wanting 196 gets 196 * 420 / 600 = 137; a header that needs more keeps its own width, so the
  // sum can pass 420. The division happens only when others is above most, so others is not zero
  // there, and the product is taken in 64 bits to keep it from overflowing.
  const int most = room * 3 / 5;
  for (int c = 0; c < last; ++c) {
    const int w = others > most ? std::max(grdProblems->horizontalHeader()->sectionSizeHint(c),
                                           int(qint64(wanted[std::size_t(c)]) * most / others))
                                : wanted[std::size_t(c)];
    grdProblems->setColumnWidth(c, w);
  }
  grdProblems->horizontalHeader()->setStretchLastSection(true);
  // Must come after the widths are set, because the height of a wrapped row depends on them.
  grdProblems->resizeRowsToContents();
}

void frmEfileProblems::Fill(const QString &formCaption, const efile::ProblemList &problems) {
  // Notices are blank fields the file may have; the rest are refusals that stopped it. Of five
  // problems with two notices the heading asks for three corrections and mentions two blank
  // fields.
  const qsizetype notices = std::count_if(problems.begin(), problems.end(), [](const efile::Problem &p) { return p.notice; });
  const qsizetype refusals = problems.size() - notices;
  QString heading =
      refusals > 0 ? QStringLiteral("The %1 e-file was not made and nothing was sent or marked. Correct these %2 "
                                    "problem(s), then e-file again.")
                         .arg(formCaption)
                         .arg(refusals)
                   : QStringLiteral("The %1 e-file was made.").arg(formCaption);
  if (notices > 0)
    heading += QStringLiteral(" %1 field(s) listed are blank in the file, which its records allow; fill them in "
                              "where they are known.")
                   .arg(notices);
  lblHeading->setText(heading);
  problems_ = problems;
  formCaption_ = formCaption;
  // problems_ and formCaption_ already hold the new run here, because clearing the selection can
  // call ShowCommands, which reads both.
  grdProblems->clearSelection();
  grdProblems->setRowCount(int(problems.size()));
  for (int row = 0; row < int(problems.size()); ++row) {
    const efile::Problem &p = problems[row];
    const QStringList cells{p.payer, p.recipient, p.form, p.box, p.what};
    // The table owns the items and deletes the one a cell held before, so a refill needs no
    // clearing of its own.
    for (int col = 0; col < int(cells.size()); ++col) grdProblems->setItem(row, col, new QTableWidgetItem(cells[col]));
  }
  grdProblems->resizeColumnsToContents();
  // A long name wraps in its column rather than pushing the problem out of
  // sight behind a scroll bar.
  FitColumns();
  ShowCommands();
}

void frmEfileProblems::CheckAgain() {
  if (!recheck_) return;
  const std::optional<efile::ProblemList> now = recheck_();
  // No answer is not the same as an empty list: the rows stay as they were, whereas an empty list
  // clears them.
  if (!now) return;
  Fill(formCaption_, *now);
  // With no refusal left Fill would announce that the file was made, but a recheck makes none, so
  // the heading is replaced. Notices may still be listed below it.
  if (std::none_of(now->begin(), now->end(), [](const efile::Problem &p) { return !p.notice; }))
    lblHeading->setText(QStringLiteral("Every problem that kept the %1 e-file from being made is mended: e-file the "
                                       "forms again.")
                            .arg(formCaption_));
}

// The current row alone is not enough, as it can outlast a cleared selection; the row must also be
// selected and lie within problems_. The answer points to the copy in chosen_, so it survives a
// refill of problems_ but is overwritten by the next call.
const efile::Problem *frmEfileProblems::Chosen() const {
  const int row = grdProblems->currentRow();
  if (row < 0 || row >= problems_.size() || !grdProblems->selectionModel()->isRowSelected(row)) return nullptr;
  chosen_ = problems_[row];
  return &chosen_;
}

void frmEfileProblems::ShowCommands() {
  const efile::Problem *p = Chosen();
  // A problem names one screen, so at most one of the three commands is enabled.
  const auto leadsTo = [p](Screen screen) { return p && p->keys.screen == screen && p->keys.leadsToScreen(); };
  cmdPayer->setEnabled(leadsTo(Screen::Payer));
  cmdRecipient->setEnabled(leadsTo(Screen::Payee));
  cmdReturn->setEnabled(leadsTo(Screen::Return));
  cmdReturn->setText(ReturnCaption(leadsTo(Screen::Return) ? p->keys.formCode : QString(), formCaption_));
}

void frmEfileProblems::cmdPayer_Click() {
  const efile::Problem *p = Chosen();
  if (!p || p->keys.screen != Screen::Payer || !p->keys.leadsToScreen()) return;
  // Taken as values because p points to chosen_, which the next selection overwrites. The lambda
  // then does not depend on what is chosen when it runs.
  const PayerId payer = p->keys.payer;
  const QString name = p->payer;
  mendRoad().Run(QStringLiteral("frmEfileProblems.cmdPayer"), [this, payer, name] {
    // The payer screen edits the payer in work.
    if (WorkContext *work = WorkContext::Of(this)) work->putPayerInWork(payer, name);
    frmCompany::OpenFromEntryScreen();
  });
}

void frmEfileProblems::cmdRecipient_Click() {
  const efile::Problem *p = Chosen();
  if (!p || p->keys.screen != Screen::Payee || !p->keys.leadsToScreen()) return;
  // The payee screen edits the recipient of the payer by his number, as
  // the payers and recipients screen's View/Edit does; his saved edit
  // reaches every return of his.
  const PayerId payer = p->keys.payer;
  const int payee = int(p->keys.payee);
  mendRoad().Run(QStringLiteral("frmEfileProblems.cmdRecipient"),
                 [this, payer, payee] { payees_ui::OpenPayeeScreen(payer, payee, {}, window()); });
}

void frmEfileProblems::cmdReturn_Click() {
  const efile::Problem *p = Chosen();
  if (!p || p->keys.screen != Screen::Return || !p->keys.leadsToScreen()) return;
  // Copied: the road may replace this list's rows before it returns.
  const efile::ProblemKeys keys = p->keys;
  const QString payerName = p->payer;
  mendRoad().OpenReturn(keys.payer, payerName, keys.formCode, keys.returnKey);
}

void frmEfileProblems::cmdSave_Click() {
  const auto path = prompt::saveFileName(QStringLiteral("Save List"),
                                         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                         QStringLiteral("Text (*.txt)"), QStringLiteral("EfileProblems.txt"));
  if (!path) return;
  // The text is read back from the grid, so the file holds what is on the screen: heading, an
  // empty line, column names, then one line a row. A cell without an item is written as empty
  // text, which keeps the later columns in place.
  QString text = lblHeading->text() + QStringLiteral("\r\n\r\n") + Headings().join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  for (int row = 0; row < grdProblems->rowCount(); ++row) {
    QStringList cells;
    for (int col = 0; col < grdProblems->columnCount(); ++col)
      cells << (grdProblems->item(row, col) ? grdProblems->item(row, col)->text() : QString());
    text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  }
  QString why;
  if (!platform::WriteOutput(*path, platform::OutputKind::Text, text.toUtf8(), &why))
    prompt::msgBox(QStringLiteral("The list could not be saved: ") + why, prompt::Critical, kTitle);
}

}  // namespace efile_ui
