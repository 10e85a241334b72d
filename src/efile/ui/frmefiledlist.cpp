/*
 * Keeps at most one window that lists the e-filed recipients of a payer for a form. Open stores
 * the payer and the form before it loads anything, because the loaders read them from the window:
 * the payer box is filled by form code alone, the grid by payer and form together. A later pick in
 * the box changes the payer and refills the grid through the same loader, while the form stays as
 * Open set it.
 */
#include "efile/ui/frmefiledlist.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "data/ui/reportrunners.h"
#include "dialogs/seams.h"
#include "dialogs/namewidth.h"
#include "payers/payerlist.h"
#include "dialogs/windows.h"
#include "efile/service/efilemarks.h"

namespace efile_ui {

namespace {

// The window deletes itself on close, and a QPointer turns null when its object is destroyed, so
// testing the slot tells whether a list is open.
QPointer<frmEfiledList> &slot() {
  static QPointer<frmEfiledList> w;
  return w;
}

}  // namespace

void frmEfiledList::Unload() {
  if (slot()) dialogs::Unload(slot());
}

frmEfiledList *frmEfiledList::Open(PayerId companyId, const QString &payerLine, const QString &formCode) {
  // An open window is reused: the new payer and form replace the old ones in it.
  if (!slot()) {
    slot() = new frmEfiledList;
    dialogs::seams().ShowInMain(slot());
  }
  frmEfiledList *w = slot();
  w->payer_ = companyId;
  w->formCode_ = formCode;
  w->LoadEfiledPayers();
  w->txtPayerName->setText(payerLine);
  // findData gives -1 for a payer that is not in the box, which then shows no choice, while the
  // grid is still loaded from payer_.
  w->cboPayer->setCurrentIndex(w->cboPayer->findData(companyId));
  w->LoadEfiledRecipients();
  w->show();
  w->raise();
  return w;
}

frmEfiledList::frmEfiledList() {
  setObjectName(QStringLiteral("frmEfiledList"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("E-filed Recipient List"));
  auto *v = new QVBoxLayout(this);
  auto *row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Payer/Company:  "), this));
  cboPayer = new QComboBox(this);
  cboPayer->setObjectName(QStringLiteral("cboPayer"));
  dialogs::WidenForName(cboPayer, QString(), payerlist::kNameLength);
  row->addWidget(cboPayer, 1);
  v->addLayout(row);
  // Hidden and kept out of the layout; it holds the payer line handed to Open.
  txtPayerName = new QLineEdit(this);
  txtPayerName->setObjectName(QStringLiteral("txtPayerName"));
  txtPayerName->setReadOnly(true);
  txtPayerName->hide();
  gridEfiledRecipients = new QTableView(this);
  gridEfiledRecipients->setObjectName(QStringLiteral("gridEfiledRecipients"));
  recipients_ = new RowsModel<efileservice::EfiledPayee>(
      {QStringLiteral("TIN"), QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("Company Name")},
      [](const efileservice::EfiledPayee &p, int column, int role) -> QVariant {
        // An empty variant for the other roles leaves font, colour and alignment to the view's
        // defaults.
        if (role != Qt::DisplayRole) return {};
        switch (column) {
          case 0: return p.tin;
          case 1: return p.firstName;
          case 2: return p.lastName;
          case 3: return p.name2;
          default: return {};
        }
      },
      this);
  gridEfiledRecipients->setModel(recipients_);
  // Every row is one line high; none is measured.
  gridEfiledRecipients->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  gridEfiledRecipients->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridEfiledRecipients->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(gridEfiledRecipients, 1);
  auto *buttons = new QHBoxLayout;
  auto *view = new QPushButton(QStringLiteral("View / Print"), this);
  view->setObjectName(QStringLiteral("cmdView"));
  auto *close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  buttons->addWidget(view);
  buttons->addWidget(close);
  v->addLayout(buttons);
  // activated is sent for a user's pick and not for setCurrentIndex, so filling the box in Open
  // does not load the grid a second time.
  connect(cboPayer, &QComboBox::activated, this, [this] { cboPayer_Click(); });
  connect(view, &QPushButton::clicked, this, [this] { cmdView_Click(); });
  connect(close, &QPushButton::clicked, this, [this] { dialogs::Unload(this); });
}

void frmEfiledList::LoadEfiledPayers() {
  cboPayer->clear();
  // The payer id goes in as the item's data, where Open's findData and cboPayer_Click look for it.
  for (const auto &p : efileservice::LogPayers(formCode_, true)) cboPayer->addItem(p.text, p.companyId);
}

void frmEfiledList::LoadEfiledRecipients() {
  // Cleared before the early returns, so that an empty form code or a missing result leaves an
  // empty grid instead of the former payer's rows.
  recipients_->clear();
  if (formCode_.isEmpty()) return;
  const auto payees = efileservice::CollectEfiledPayees(payer_, formCode_);
  if (!payees) return;
  recipients_->setRows(*payees);
}

void frmEfiledList::cboPayer_Click() {
  // Without a current item the data would convert to 0 and payer_ would lose its payer.
  if (cboPayer->currentIndex() < 0) return;
  const PayerId payer = cboPayer->currentData().toLongLong();
  payer_ = payer;
  LoadEfiledRecipients();
}

void frmEfiledList::cmdView_Click() { richconst::PreviewListReport(QStringLiteral("efilelist.rpt")); }

}  // namespace efile_ui
