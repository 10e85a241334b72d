#include "rollover/ui/frmimport.h"

#include <QDir>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>

#include "payers/payerlist.h"
#include "data/statements.h"
#include "data/richconst_database.h"
#include "data/richconst_text.h"
#include "platform/modal.h"
#include "platform/prioryear/source.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "rollover/priordb.h"
#include "rollover/state.h"
#include "rollover/ui/dispatcher.h"

namespace rollover::ui {

namespace {

const QString kTitle = QStringLiteral("Import Prior Year Data");
const QString kNotCorrect = QStringLiteral("This database is not correct. Please select other W2013.mdb.");
const QString kAllImported = QStringLiteral("All previous year data has already been imported.");

// The backup the last Replace of this run kept before it wrote over this
// year's names and addresses, for the window opened again to name.
QString &replaceBackup() {
  static QString path;
  return path;
}

// What is all here, and how a payer rolled over with Replace is rolled over
// again with Keep: by the backup its Replace kept.
QString AllImported() {
  // A backup since removed (or of another folder's run) is not named.
  const QString kept = QFileInfo::exists(replaceBackup()) ? replaceBackup() : QString();
  return kAllImported +
         QStringLiteral("\r\n\r\nWhere a roll-over chose Replace, this year's data from before it is in the backup it "
                        "kept") +
         (kept.isEmpty() ? QString() : QStringLiteral(", ") + QDir::toNativeSeparators(kept)) +
         QStringLiteral(". To keep this year's names and addresses instead, restore that backup (Utilities, "
                        "Backup/Restore Database) and roll the payer over again choosing Keep.");
}

int px(int twips) { return platform::TwipsToPixels(twips); }

void inform(const QString &text) { prompt::msgBox(text, prompt::OKOnly | prompt::Information, kTitle); }

PriorState priorState() {
  try {
    return ReadState();
  } catch (const sql::Error &) {
    return {};
  }
}

// Roles of a payer row of the lists.
constexpr int kTaxIdRole = Qt::UserRole;
constexpr int kPriorIdRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;

}  // namespace

namespace {

// Enter in the path box reads the file typed there, rather than pressing
// the window's first button (Browse).
class EnterReadsTypedPath final : public QObject {
 public:
  EnterReadsTypedPath(QObject *parent, std::function<void()> read) : QObject(parent), read_(std::move(read)) {}
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    read_();
    return true;
  }

 private:
  std::function<void()> read_;
};

}  // namespace

frmImport::frmImport(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmImport"));
  setWindowTitle(QStringLiteral("Prior Year Data Import"));
  setFixedSize(px(6315), px(5805));
  setStyleSheet(QStringLiteral("QDialog, QLabel { background: rgb(224, 224, 224); }"));
  picImport0 = new QWidget(this);
  picImport0->setGeometry(0, 0, px(6315), px(5805));
  lblDatabase = new QLabel(picImport0);
  lblDatabase->setObjectName(QStringLiteral("lblDatabase"));
  // Room for the three lines of the Browse instruction.
  lblDatabase->setGeometry(px(120), px(120), px(6000), px(800));
  lblDatabase->setWordWrap(true);
  lblDatabase->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  txtPath = new QLineEdit(picImport0);
  txtPath->setObjectName(QStringLiteral("txtPath"));
  txtPath->setGeometry(px(120), px(1000), px(4860), px(340));
  cmdBrowse = new QPushButton(QStringLiteral("&Browse"), picImport0);
  cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
  cmdBrowse->setGeometry(px(5040), px(990), px(1200), px(360));
  optAllCompanies = new QRadioButton(QStringLiteral("All Companies"), picImport0);
  optAllCompanies->setObjectName(QStringLiteral("optAllCompanies"));
  optAllCompanies->setGeometry(px(120), px(1440), px(2500), px(300));
  optSingleCompany = new QRadioButton(QStringLiteral("Single Company"), picImport0);
  optSingleCompany->setObjectName(QStringLiteral("optSingleCompany"));
  optSingleCompany->setGeometry(px(3000), px(1440), px(2500), px(300));
  optAllCompanies->setAutoExclusive(false);
  optSingleCompany->setAutoExclusive(false);
  lstCompanies = new QListWidget(picImport0);
  lstCompanies->setObjectName(QStringLiteral("lstCompanies"));
  lstCompanies->setSelectionMode(QAbstractItemView::MultiSelection);
  lstCompanies->setGeometry(px(120), px(1800), px(6000), px(3000));
  lstCompany = new QListWidget(picImport0);
  lstCompany->setObjectName(QStringLiteral("lstCompany"));
  lstCompany->setGeometry(lstCompanies->geometry());
  lstFound = new QListWidget(picImport0);
  lstFound->setObjectName(QStringLiteral("lstFound"));
  lstFound->setGeometry(lstCompanies->geometry());
  lstFound->hide();
  lblMessage = new QLabel(picImport0);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  lblMessage->setGeometry(px(120), px(4900), px(3600), px(600));
  QFont bold = lblMessage->font();
  bold.setBold(true);
  lblMessage->setFont(bold);
  cmdImport = new QPushButton(QStringLiteral("&Import"), picImport0);
  cmdImport->setObjectName(QStringLiteral("cmdImport"));
  cmdImport->setGeometry(px(3720), px(5040), px(1200), px(400));
  cmdImport->setEnabled(false);
  cmdClose = new QPushButton(QStringLiteral("&Close"), picImport0);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setGeometry(px(5040), px(5040), px(1200), px(400));

  picImport1 = new QWidget(this);
  picImport1->setGeometry(0, 0, px(6315), px(3400));
  picImport1->hide();
  lblHeader = new QLabel(QStringLiteral("All previous year data has been imported successfully."), picImport1);
  lblHeader->setObjectName(QStringLiteral("lblHeader"));
  lblHeader->setGeometry(px(120), px(240), px(6000), px(800));
  lblHeader->setWordWrap(true);
  QFont header = lblHeader->font();
  header.setBold(true);
  header.setPointSizeF(14.25);
  lblHeader->setFont(header);
  lblPayersCaption = new QLabel(QStringLiteral("Total payers:  "), picImport1);
  lblTotalPayers = new QLabel(QStringLiteral("XX"), picImport1);
  lblTotalPayers->setObjectName(QStringLiteral("lblTotalPayers"));
  lblPayeesCaption = new QLabel(QStringLiteral("Total payees:  "), picImport1);
  lblTotalPayees = new QLabel(QStringLiteral("XX"), picImport1);
  lblTotalPayees->setObjectName(QStringLiteral("lblTotalPayees"));

  cmdDone = new QPushButton(QStringLiteral("&OK"), picImport1);
  cmdDone->setObjectName(QStringLiteral("cmdDone"));
  cmdDone->setGeometry(px(2560), px(2500), px(1200), px(400));

  lblRefused = new QLabel(QStringLiteral("Not rolled over:"), this);
  lblRefused->setObjectName(QStringLiteral("lblRefused"));
  lstRefused = new QListWidget(this);
  lstRefused->setObjectName(QStringLiteral("lstRefused"));
  // A reason reads whole: long rows wrap rather than scroll sideways.
  lstRefused->setWordWrap(true);
  lstRefused->setTextElideMode(Qt::ElideNone);
  lstRefused->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lstRefused->setResizeMode(QListView::Adjust);
  lblRefused->hide();
  lstRefused->hide();

  lstCompanies->hide();
  sayDatabase(QStringLiteral("Click Browse to locate the data file (W2013.mdb) you want to import."));

  connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
  txtPath->installEventFilter(new EnterReadsTypedPath(txtPath, [this] {
    txtPath->setText(txtPath->text().trimmed());
    cmdOpen_Click();
  }));
  connect(optAllCompanies, &QRadioButton::clicked, this, [this] { optAllCompanies_Click(); });
  connect(optSingleCompany, &QRadioButton::clicked, this, [this] { optSingleCompany_Click(); });
  connect(lstCompanies, &QListWidget::itemClicked, this, [this] { lstCompanies_Click(); });
  connect(lstCompany, &QListWidget::itemClicked, this, [this] { lstCompany_Click(); });
  connect(lstFound, &QListWidget::itemClicked, this, [this] { lstFound_Click(); });
  connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
}

frmImport::~frmImport() {
  try {
    DeleteW2013Data();
  } catch (...) {
  }
}

void frmImport::ShowModal(const QString &path, bool browse) {
  frmImport window;
  window.txtPath->setText(path);
  window.browsing_ = browse;
  // The file is read before the window opens: when all it holds is here
  // already, that is said with no window behind it.
  window.beforeOpen_ = true;
  window.activate();
  window.beforeOpen_ = false;
  if (window.leaving_) return;
  platform::RunModal(window);
}

void frmImport::say(const QString &text) {
  lblMessage->setText(text);
  lblMessage->repaint();
}

void frmImport::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  activate();
}

void frmImport::activate() {
  if (activated_) return;
  activated_ = true;
  Form_Activate();
}

void frmImport::closeEvent(QCloseEvent *event) {
  // The close box: last year's tables go, nothing is written, no offer follows.
  if (!leaving_) DeleteW2013Data();
  QDialog::closeEvent(event);
}

void frmImport::Form_Activate() {
  try {
    auto cursor = db().Connection().query(
        sql::Hold::FirstRow,
        QStringLiteral("SELECT DirectoryName, Status FROM PriorVersionLocation WHERE SoftwareName = ?;"),
        {kThisProgram2013});
    if (!cursor->eof() && cursor->value(1).toString() != QLatin1String("Multiple"))
      txtPath->setText(cursor->value(0).toString().trimmed());
  } catch (const sql::Error &) {
  }
  const QString unfinished = UnfinishedOpen();
  if (!txtPath->text().isEmpty() && !unfinished.isEmpty() && txtPath->text() == unfinished) {
    // The last read of this file never ended: it is read again only when
    // the user chooses it.
    showBrowseState(false);
    sayDatabase(QStringLiteral("The last attempt to read this file did not finish.") + QStringLiteral("\r\n") +
                         QStringLiteral("Click Browse to choose it again or another data file (W2013.mdb)."));
  } else if (!txtPath->text().isEmpty()) {
    // The file remembered is read at once; Browse stays to choose another.
    browsing_ = false;
    cmdOpen_Click();
  } else {
    showBrowseState(false);
    // What the search found, said as it is: several files, none, or no
    // search that finished (cancelled, or never run).
    const PriorState state = priorState();
    const QString browse = QStringLiteral("Click Browse to locate the data file (W2013.mdb) you want to import.");
    if (state.software == kNoName)
      sayDatabase(QStringLiteral("No prior year data file was found on your computer.") +
                           QStringLiteral("\r\n") + browse);
    else if (state.status == QLatin1String("Multiple")) {
      // The files found are offered; those gone since are not.
      for (const QString &path : FoundFiles())
        if (QFileInfo::exists(path)) lstFound->addItem(path);
      lstFound->setVisible(lstFound->count() > 0);
      if (lstFound->count() > 0)
        lstFound->setCurrentRow(0);
      sayDatabase(QStringLiteral("There is more than one software data file on your computer.") +
                           QStringLiteral("\r\n") +
                           (lstFound->count() > 0
                                ? QStringLiteral("Click the one you want to import in the list below, or click Browse "
                                                 "to locate another data file (W2013.mdb).")
                                : browse));
    } else
      sayDatabase(browse);
  }
}

void frmImport::showDonePane() {
  // The done pane shows before the list pane hides, and its OK takes the
  // focus and the Enter key: the Import button that had them is hidden with
  // its pane, and Enter must not press it a second time.
  picImport1->show();
  picImport0->hide();
  cmdDone->setDefault(true);
  cmdDone->setFocus();
}

void frmImport::showBrowseState(bool clearPath) {
  browsing_ = true;
  optAllCompanies->setEnabled(false);
  optSingleCompany->setEnabled(false);
  cmdBrowse->show();
  if (clearPath) txtPath->clear();
  txtPath->resize(px(4860), txtPath->height());
}

void frmImport::cmdBrowse_Click() {
  // The dialog opens where the file is likeliest: the folder of the path
  // shown (a file found or typed), else the user's home folder; its filter
  // takes the file's name in any case ("W2013.MDB" copied from Windows).
  const QFileInfo shown(txtPath->text().trimmed());
  const QString start = !txtPath->text().trimmed().isEmpty() && shown.absoluteDir().exists()
                            ? shown.absolutePath()
                            : QDir::homePath();
  const auto chosen =
      prompt::openFileName(QStringLiteral("Open ") + kThisProgram2013 + QStringLiteral(" Data File (W2013.mdb)"), start,
                           QStringLiteral("Access Database (*.mdb *.MDB *.Mdb);;Executable Files (*.exe *.EXE)"));
  if (!chosen || chosen->isEmpty()) return;
  browsing_ = true;
  txtPath->setText(*chosen);
  if (chosen->contains(QLatin1String("Ravix"), Qt::CaseInsensitive)) {
    // The sibling's data comes over by its own wizard: this window gives
    // way to it rather than stand over it, modal, with nothing to import.
    if (WriteState(kSibling, *chosen, QString())) {
      leave(false);
      hooks().showWizard();
    }
    return;
  }
  cmdOpen_Click();
}

bool frmImport::linkPreviousData(QString *why) {
  say(QStringLiteral("Connect 2013 Data..."));
  MarkOpenUnderWay(txtPath->text());
  try {
    LinkPreviousData(*prioryear::open(txtPath->text()));
  } catch (const std::exception &e) {
    *why = QString::fromStdString(e.what());
    ClearOpenUnderWay();
    DeleteW2013Data();
    say(QString());
    return false;
  }
  ClearOpenUnderWay();
  say(QString());
  return true;
}

void frmImport::lstFound_Click() {
  const QListWidgetItem *item = lstFound->currentItem();
  if (!item) return;
  txtPath->setText(item->text());
  cmdOpen_Click();
}

void frmImport::cmdOpen_Click() {
  lstFound->hide();
  DeleteW2013Data();
  showRefused({});
  // Nothing of a file read before stays offered: the payer chosen, Import
  // and the count follow the file read now.
  chosenTaxId_.clear();
  chosenPriorId_.clear();
  cmdImport->setEnabled(false);
  say(QString());
  bPayersExist_ = payerlist::AnyPayer().value_or(false);
  optAllCompanies->setChecked(false);
  optSingleCompany->setChecked(false);
  lstCompanies->setVisible(!bPayersExist_);
  lstCompany->setVisible(bPayersExist_);
  if (bPayersExist_) optAllCompanies->setEnabled(false);
  lstCompanies->clear();
  lstCompany->clear();
  if (txtPath->text().isEmpty()) return;
  optAllCompanies->setEnabled(!bPayersExist_);
  optSingleCompany->setEnabled(true);
  // A file found or chosen before that is gone is not called incorrect.
  if (!QFileInfo::exists(txtPath->text())) {
    const QString gone = QStringLiteral("The data file ") + txtPath->text() +
                         QStringLiteral(" is no longer there.") + QStringLiteral("\r\n") +
                         QStringLiteral("Click Browse to locate the data file (W2013.mdb) you want to import.");
    showBrowseState(true);
    sayDatabase(gone);
    inform(gone);
    return;
  }
  // A file that cannot be read gives no payer: the same answer as a
  // database without payers.
  QString why;
  if (!linkPreviousData(&why)) {
    inform(kNotCorrect);
    showBrowseState(false);
    // The file found was refused: its cause, not a word of other files.
    sayDatabase(QStringLiteral("The data file %1 could not be read: %2").arg(txtPath->text(), why) +
                         QStringLiteral("\r\n") +
                         QStringLiteral("Click Browse to locate the data file (W2013.mdb) you want to import."));
    return;
  }
  if (!listPayersToImport()) return;
  if (lstCompany->count() > 0) {
    optSingleCompany->setChecked(true);
    optSingleCompany_Click();
    sayDatabase(QStringLiteral("Please select a payer from the list below to roll over."));
    say(QStringLiteral("Total Payers:  ") + QString::number(offeredPayers()));
  }
  if (lstCompanies->count() > 0) {
    lstCompanies->selectAll();
    optAllCompanies->setChecked(true);
    optAllCompanies_Click();
    cmdImport->setEnabled(true);
    sayDatabase(QStringLiteral("Click Import to roll over all prior year data."));
    showTotals();
  }
}

bool frmImport::listPayersToImport() {
  PriorPayers payers;
  try {
    say(QStringLiteral("Collecting payers ..."));
    payers = CollectPayers();
    ListJoinedAsPresent(txtPath->text(), payers);
    say(QString());
    if (payers.empty()) {
      inform(kNotCorrect);
      showBrowseState(false);
      return false;
    }
    // Payers this window rolled over are no news; those already here are.
    std::vector<Refusal> present;
    for (Refusal &r : payers.present)
      if (!rolledOver_.contains(r.tin)) present.push_back(std::move(r));
    showRefused(present);
  } catch (const StepError &) {
    inform(kNotCorrect);
    showBrowseState(false);
    return false;
  }
  if (payers.listed.empty()) {
    // Found before the window opens, another file can be chosen instead.
    if (beforeOpen_ &&
        prompt::msgBox(kAllImported + QStringLiteral("\r\n\r\n") + txtPath->text() +
                           AllImported().mid(kAllImported.size()) +
                           QStringLiteral("\r\n\r\nDo you want to choose another data file (W2013.mdb)?"),
                       prompt::YesNo | prompt::Question, kTitle) == prompt::Yes) {
      DeleteW2013Data();
      showBrowseState(false);
      sayDatabase(kAllImported + QStringLiteral("\r\n") +
                           QStringLiteral("Click Browse to locate another data file (W2013.mdb) you want to import."));
      return false;
    }
    sayDatabase(kAllImported);
    if (!beforeOpen_) inform(AllImported());
    if (beforeOpen_ || lastLines_ == 0) leave(false);
    return false;
  }
  QListWidget *list = lstCompany->isVisibleTo(this) ? lstCompany : lstCompanies;
  list->clear();
  for (const PriorPayer &p : payers.listed) {
    if (joined_.contains(p.tin + QLatin1Char('|') + p.officeCode)) continue;
    const QString &tin = p.tin;
    const QString name = richconst::RestoreQuotes(p.name);
    const QString &name2 = p.name2;
    const QString &office = p.officeCode;
    const QString &priorId = p.priorId;
    const QString pad(tin.size() == 10 ? 9 : tin.size() == 11 ? 8 : 2, QLatin1Char(' '));
    // A payer the roll-over would refuse is shown with why, cannot be
    // chosen alone and is not counted among those rolled over.
    const bool marked = !p.fault.isEmpty();
    const QString why = marked ? QStringLiteral(" - cannot be rolled over: ") + p.fault : QString();
    auto *item = new QListWidgetItem(tin + pad + name + QStringLiteral("  ") + name2 + why +
                                     QString(50, QLatin1Char(' ')) + office + QString(50, QLatin1Char(' ')) + priorId);
    if (marked) item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    item->setData(kTaxIdRole, tin);
    item->setData(kPriorIdRole, priorId);
    item->setData(kNameRole, PayerLineName(name, name2));
    item->setData(Qt::UserRole + 3, office);
    list->addItem(item);
  }
  return true;
}

int frmImport::offeredPayers() const {
  int n = 0;
  for (int i = 0; i < lstCompany->count(); ++i)
    if (lstCompany->item(i)->flags() & Qt::ItemIsEnabled) ++n;
  return n;
}

void frmImport::showTotals() {
  int payers = 0;
  int payees = PriorPayees();
  for (int i = 0; i < lstCompanies->count(); ++i) {
    const QListWidgetItem *item = lstCompanies->item(i);
    if (item->flags() & Qt::ItemIsEnabled) ++payers;
    else payees -= PriorPayees(item->data(kPriorIdRole).toString());
  }
  say(QStringLiteral("Total Payers:  ") + QString::number(payers) + QLatin1Char('\n') + QStringLiteral("Total Payees:  ") +
      QString::number(payees));
  lblTotalPayers->setText(QString::number(payers));
  lblTotalPayees->setText(QString::number(payees));
}

void frmImport::optAllCompanies_Click() {
  optSingleCompany->setChecked(false);
  optAllCompanies->setChecked(true);
  if (txtPath->text().isEmpty()) return;
  lstCompanies->show();
  lstCompany->hide();
  lstCompany->clear();
  if (!listPayersToImport()) return;
  lstCompanies->selectAll();
  showTotals();
  sayDatabase(QStringLiteral("Click Import to roll over all prior year data."));
}

void frmImport::optSingleCompany_Click() {
  optAllCompanies->setChecked(false);
  optSingleCompany->setChecked(true);
  if (txtPath->text().isEmpty()) return;
  lstCompanies->hide();
  lstCompany->show();
  lstCompanies->clear();
  if (!listPayersToImport()) return;
  cmdImport->setEnabled(false);
  if (lstCompany->count() == 0) {
    lblDatabase->clear();
    say(QString());
  } else {
    sayDatabase(QStringLiteral("Select a payer from the list then click IMPORT to roll over."));
    say(QStringLiteral("Total Payers:  ") + QString::number(offeredPayers()));
  }
}

void frmImport::lstCompanies_Click() {
  lstCompanies->selectAll();
  txtPath->setFocus();
  cmdImport->setEnabled(true);
}

void frmImport::lstCompany_Click() {
  lstCompanies->clear();
  QListWidgetItem *item = lstCompany->currentItem();
  if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
  chosenTaxId_ = item->data(kTaxIdRole).toString();
  chosenPriorId_ = item->data(kPriorIdRole).toString();
  chosenName_ = item->data(kNameRole).toString();
  const QString office = item->data(Qt::UserRole + 3).toString();
  chosenOffice_ = office;
  const auto column = chosenTaxId_.size() == 11 ? payerlist::TinColumn::Ssn : payerlist::TinColumn::Ein;
  if (payerlist::HoldsOfficeCode(column, chosenTaxId_, office).value_or(false)) {
    say(QStringLiteral("This payer is already in the current database."));
    inform(QStringLiteral("This payer is already in the current database."));
    cmdImport->setEnabled(false);
    return;
  }
  say(QString());
  cmdImport->setEnabled(!chosenTaxId_.isEmpty());
  say(QStringLiteral("Total Payees:  ") +
      QString::number(PriorPayees(chosenPriorId_)));
}

void frmImport::cmdImport_Click() {
  bImported_ = false;
  ImportRequest request;
  request.path = txtPath->text();
  const auto progress = [this](const QString &line) {
    say(line);
    // The copy runs long: the window keeps painting each progress line.
    QCoreApplication::processEvents();
  };
  PriorImport outcome;
  if (optAllCompanies->isChecked()) {
    say(QStringLiteral("Import 2013 Data..."));
    if (const auto failure = ImportPriorYear(request, progress, &outcome)) {
      prompt::msgBox(StoppedMessage(*failure), prompt::OKOnly | prompt::Critical, kTitle);
      return;
    }
    DeleteW2013Data();
    say(kThisProgram2013 + QStringLiteral(" data has been imported."));
    showDonePane();
    // What arrived, and apart from it what was left out.
    lblTotalPayers->setText(QString::number(outcome.payers));
    lblTotalPayees->setText(QString::number(outcome.payees));
    if (!outcome.refused.empty())
      lblHeader->setText(QStringLiteral("Previous year data has been imported except what is listed below."));
    showRefused(outcome.refused);
    bImported_ = true;
    return;
  }
  QListWidgetItem *item = lstCompany->currentItem();
  if (chosenPriorId_.isEmpty() || !item || item->text().trimmed().isEmpty()) {
    inform(QStringLiteral("Please select a payer from the list to import."));
    return;
  }
  request.singleCompany = true;
  request.priorCompanyId = chosenPriorId_;
  request.taxId = chosenTaxId_;
  QString joined;
  if (!askAboutSameTin(request, joined)) return;
  // A Replace writes over this year's names and addresses, which no later
  // roll-over can give back: the data of before is kept first, and the
  // message says how to keep this year's instead.
  QString backup;
  if (request.sameRecipient == SameRecipient::Replace) {
    QString why;
    const std::optional<QString> kept = richconst::KeepBackup(&why);
    if (!kept) {
      prompt::msgBox(QStringLiteral("Nothing was rolled over: this year's data could not be kept in a backup first (") +
                         why + QStringLiteral(")."),
                     prompt::OKOnly | prompt::Critical, kTitle);
      return;
    }
    backup = *kept;
  }
  if (const auto failure = ImportPriorYear(request, progress, &outcome)) {
    prompt::msgBox(StoppedMessage(*failure), prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  lstCompany->clear();
  if (request.intoPayer > 0) {
    QString also;
    if (outcome.kept > 0)
      also = QStringLiteral("; ") + richconst::Counted(outcome.kept, QStringLiteral("recipient")) +
             QStringLiteral(" already there kept as they were");
    // Those kept, wholly or in part, because last year's would not do are
    // listed with why.
    if (outcome.replaced > 0)
      also += QStringLiteral("; ") + richconst::Counted(outcome.replaced, QStringLiteral("recipient")) +
             QStringLiteral(" already there took last year's names and addresses");
    if (outcome.already > 0)
      also += QStringLiteral("; ") + richconst::Counted(outcome.already, QStringLiteral("recipient")) +
              QStringLiteral(" already there held last year's names and addresses already");
    if (outcome.partly > 0)
      also += QStringLiteral("; ") + richconst::Counted(outcome.partly, QStringLiteral("recipient")) +
              QStringLiteral(" already there took part of them and kept the rest, as listed");
    // Only a Replace that wrote over someone has this year's to give back.
    const QString undo = !backup.isEmpty() && outcome.replaced + outcome.partly > 0
                             ? QStringLiteral("\r\n\r\nThis year's data before it is kept in ") +
                                   QDir::toNativeSeparators(backup) +
                                   QStringLiteral(". To keep this year's names and addresses instead, restore it "
                                                  "(Utilities, Backup/Restore Database) and roll this payer over "
                                                  "again choosing Keep.")
                             : QString();
    if (!undo.isEmpty()) replaceBackup() = backup;
    inform(QStringLiteral("Payer: ") + chosenName_ + QStringLiteral(": ") +
           richconst::Counted(outcome.payees, QStringLiteral("recipient")) + QStringLiteral(" added to ") + joined +
           also + QLatin1Char('.') + undo);
    joined_.insert(chosenTaxId_ + QLatin1Char('|') + chosenOffice_);
  } else if (outcome.payers == 0) {
    inform(QStringLiteral("Payer: ") + chosenName_ + QStringLiteral(" was not imported: ") +
           (outcome.refused.empty() ? QString() : outcome.refused.front().reason) + QLatin1Char('.'));
  } else if (outcome.refused.empty()) {
    inform(QStringLiteral("Payer: ") + chosenName_ + QStringLiteral(" has been imported."));
  } else {
    inform(QStringLiteral("Payer: ") + chosenName_ + QStringLiteral(" has been imported with ") +
           richconst::Counted(outcome.payees, QStringLiteral("payee")) + QStringLiteral("; ") +
           QString::number(outcome.refused.size()) + QStringLiteral(" not rolled over are listed."));
  }
  rolledOver_.insert(chosenTaxId_);
  const std::vector<Refusal> refused = outcome.refused;
  const QString payer = chosenName_;
  say(QString());
  bImported_ = true;
  chosenPriorId_.clear();
  cmdImport->setEnabled(false);
  // The last payer's lines stay in view: the window then stays open on
  // them rather than closing with the list they were said to be on.
  lastLines_ = refused.size();
  const bool listed = listPayersToImport();
  lastLines_ = 0;
  if (!listed) {
    if (!refused.empty() && isVisible()) showRefused(refused, payer, refused.size());
    return;
  }
  // The rows this import left out stay listed above those of the list.
  if (!refused.empty()) {
    std::vector<Refusal> all = refused;
    all.insert(all.end(), refused_.begin(), refused_.end());
    showRefused(all, payer, refused.size());
  }
  say(QStringLiteral("Total Payers:  ") + QString::number(offeredPayers()));
}

bool frmImport::askAboutSameTin(ImportRequest &request, QString &joined) {
  std::vector<PayerHere> here;
  try {
    here = PayersWithTin(chosenTaxId_);
  } catch (const StepError &failure) {
    prompt::msgBox(StoppedMessage(failure), prompt::OKOnly | prompt::Critical, kTitle);
    return false;
  }
  if (here.empty()) return true;
  const PayerHere &payer = here.front();
  joined = payer.name;
  const int road = prompt::choose(
      chosenName_ + QStringLiteral(" has the TIN ") + chosenTaxId_ + QStringLiteral(" of ") + payer.name +
          QStringLiteral(" (office code ") + payer.officeCode +
          QStringLiteral("), which is already in this year's data.\r\n\r\nAdd last year's recipients to ") +
          payer.name + QStringLiteral(", add ") + chosenName_ + QStringLiteral(" as another payer, or skip it?"),
      {QStringLiteral("&Add its recipients"), QStringLiteral("Add as &new payer"), QStringLiteral("&Skip")},
      prompt::Question, kTitle);
  if (road == 1) return true;
  if (road != 0) return false;
  request.intoPayer = payer.id;
  int already = 0;
  try {
    already = RecipientsAlreadyThere(txtPath->text(), chosenPriorId_, payer.id);
  } catch (const StepError &failure) {
    prompt::msgBox(StoppedMessage(failure), prompt::OKOnly | prompt::Critical, kTitle);
    return false;
  }
  if (already == 0) return true;
  const int same = prompt::choose(
      richconst::Counted(already, QStringLiteral("recipient")) + QStringLiteral(" of ") + chosenName_ +
          QStringLiteral(" last year ") + (already == 1 ? QStringLiteral("is") : QStringLiteral("are")) +
          QStringLiteral(" already among the recipients of ") + payer.name +
          QStringLiteral(" (the same TIN).\r\n\r\nKeep this year's names and addresses, or replace them with last "
                         "year's?"),
      {QStringLiteral("&Keep this year's"), QStringLiteral("&Replace with last year's"), QStringLiteral("&Cancel")},
      prompt::Question, kTitle);
  if (same == 0) request.sameRecipient = SameRecipient::Keep;
  else if (same == 1) request.sameRecipient = SameRecipient::Replace;
  else return false;
  return true;
}

void frmImport::showRefused(const std::vector<Refusal> &refused, const QString &payer, std::size_t ofPayer) {
  refused_ = refused;
  lstRefused->clear();
  for (std::size_t i = 0; i < refused_.size(); ++i) {
    // A line names its recipient's payer; every line of a payer's run
    // names him, as the message of the run does.
    Refusal &r = refused_[i];
    if (r.payer.isEmpty() && i < ofPayer) r.payer = payer;
    auto *item = new QListWidgetItem(RefusalLine(r), lstRefused);
    item->setToolTip(item->text());
  }
  placeRefused();
}

void frmImport::placeRefused() {
  const bool any = lstRefused->count() > 0;
  lblRefused->setVisible(any);
  lstRefused->setVisible(any);
  if (picImport1->isVisibleTo(this)) {
    // The heading takes the lines its text needs (the longer one when rows
    // were left out wraps to three), and what stands below it moves down.
    const int header = std::max(px(800), lblHeader->heightForWidth(lblHeader->width()));
    lblHeader->resize(lblHeader->width(), header);
    const int down = header - px(800);
    lblPayersCaption->setGeometry(px(600), px(1300) + down, px(1800), px(300));
    lblTotalPayers->setGeometry(px(2400), px(1300) + down, px(1500), px(300));
    lblPayeesCaption->setGeometry(px(600), px(1700) + down, px(1800), px(300));
    lblTotalPayees->setGeometry(px(2400), px(1700) + down, px(1500), px(300));
    lblRefused->setGeometry(px(120), px(2150) + down, px(6000), px(250));
    lstRefused->setGeometry(px(120), px(2400) + down, px(6000), px(1300));
    cmdDone->move(cmdDone->x(), px(any ? 3850 : 2500) + down);
    picImport1->resize(picImport1->width(), px(any ? 4400 : 3400) + down);
    setFixedHeight(px(any ? 4700 : 3700) + down);
    return;
  }
  // Below the payer list, which gives up the room.
  placeBrowseRows();
  lblRefused->setGeometry(px(120), px(3460), px(6000), px(250));
  lstRefused->setGeometry(px(120), px(3720), px(6000), px(1080));
}

void frmImport::sayDatabase(const QString &text) {
  lblDatabase->setText(text);
  placeBrowseRows();
}

void frmImport::placeBrowseRows() {
  // The words take the lines they need (a long path of a file that could not
  // be read wraps them to five or more); the path, the choices and the payer
  // lists move down, the lists ending where they did.
  const int words = std::max(px(800), lblDatabase->heightForWidth(lblDatabase->width()));
  lblDatabase->resize(lblDatabase->width(), words);
  const int down = words - px(800);
  txtPath->move(txtPath->x(), px(1000) + down);
  cmdBrowse->move(cmdBrowse->x(), px(990) + down);
  optAllCompanies->move(optAllCompanies->x(), px(1440) + down);
  optSingleCompany->move(optSingleCompany->x(), px(1440) + down);
  const int listHeight = px(lstRefused->count() > 0 ? 1600 : 3000) - down;
  lstCompanies->setGeometry(px(120), px(1800) + down, px(6000), listHeight);
  lstCompany->setGeometry(lstCompanies->geometry());
  lstFound->setGeometry(px(120), px(1800) + down, px(6000), px(3000) - down);
}

void frmImport::leave(bool runOffer) {
  leaving_ = true;
  DeleteW2013Data();
  done(0);
  if (runOffer) CheckPriorYearData();
}

void frmImport::cmdClose_Click() {
  if (!bImported_) {
    const QString set =
        browsing_ ? QStringLiteral("DirectoryName = '', Status = 'Not Now'") : QStringLiteral("Status = 'Not Now'");
    db().Execute(QStringLiteral("UPDATE PriorVersionLocation SET ") + set +
                     QStringLiteral(" WHERE SoftwareName = ? AND IFNULL(Status, '') <> 'Imported';"),
                 QStringLiteral("Update Status"), {kThisProgram2013});
  }
  leave(true);
}

void frmImport::cmdDone_Click() { leave(true); }

}  // namespace rollover::ui
