#include "rollover/ui/frmsearch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "data/appinfo.h"
#include "platform/prompt.h"
#include "platform/steps.h"
#include "platform/twips.h"
#include "rollover/state.h"
#include "rollover/ui/dispatcher.h"

namespace rollover::ui {

QPointer<frmSearch> frmSearch::running_;

namespace {

const QString kTitle = QStringLiteral("Import Prior Year Data");

int px(int twips) { return platform::TwipsToPixels(twips); }

}  // namespace

frmSearch::frmSearch(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSearchPriorYearTaxSoftware"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("Search For Last Year Tax Data - ") + kThisProgram2013);
  setFixedSize(px(8115), px(1800));
  setStyleSheet(QStringLiteral("QDialog, QLabel { background: rgb(224, 224, 224); }"));
  lblTitle = new QLabel(QStringLiteral("Please wait "), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  // The whole width of the window: the wait text is longer than the label first drawn.
  lblTitle->setGeometry(px(240), px(120), px(7635), px(300));
  lblSearchMessage = new QLabel(this);
  lblSearchMessage->setObjectName(QStringLiteral("lblSearchMessage"));
  lblSearchMessage->setGeometry(px(240), px(500), px(7635), px(270));
  lblSearchMessage->setTextFormat(Qt::PlainText);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(px(240), px(840), px(7635), px(255));
  ProgressBar1->setRange(0, 0);
  ProgressBar1->setTextVisible(false);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(px(6675), px(1230), px(1200), px(400));
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  poll_ = new QTimer(this);
  poll_->setInterval(100);
  connect(poll_, &QTimer::timeout, this, [this] {
    showProgress();
    // What the walk found is recorded in the database and may raise a
    // window: not while a work that holds the program (a Restore's check
    // of its backup) waits; a later poll takes it.
    if (done_ && !steps::waiting()) walkEnded();
  });
}

frmSearch::~frmSearch() { stopWalk(); }

void frmSearch::stopWalk() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void frmSearch::Start() {
  if (running_ && !running_->finished_) {
    running_->show();
    running_->raise();
    return;
  }
  running_ = new frmSearch(QApplication::activeWindow());
  running_->show();
}

frmSearch *frmSearch::Running() { return running_ && !running_->finished_ ? running_.data() : nullptr; }

void frmSearch::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (checked_) return;
  checked_ = true;
  QTimer::singleShot(0, this, [this] { cmdCheck_Click(); });
}

void frmSearch::closeEvent(QCloseEvent *event) {
  // The close box is a Cancel.
  if (!finished_) {
    event->ignore();
    cmdCancel_Click();
    return;
  }
  QDialog::closeEvent(event);
}

void frmSearch::reject() {
  if (!finished_) {
    cmdCancel_Click();
    return;
  }
  QDialog::reject();
}

bool frmSearch::record(const QString &software, const QString &directory, const QString &status) {
  if (WriteState(software, directory, status)) return true;
  finished_ = true;
  close();
  prompt::msgBox(QStringLiteral("The result of the prior year search could not be saved."),
                 prompt::OKOnly | prompt::Critical, kTitle);
  return false;
}

void frmSearch::handOver() {
  finished_ = true;
  close();
  CheckPriorYearData();
}

void frmSearch::cmdCheck_Click() {
  if (finished_) return;
  const QString counter = QString::number(RunCounterValue(hooks().readRunCounter()) + 1);
  hooks().writeRunCounter(counter);
  if (RunCounterValue(counter) > 1) {
    // The search of this run is over; a new one is asked for from the menu.
    if (record(kThisProgram2013, QString(), QStringLiteral("Not Now"))) handOver();
    return;
  }
  const QStringList roots = hooks().drives();
  lblTitle->setText(QStringLiteral("Please wait while ") + appinfo::kAppTitle + QStringLiteral(" is searching for ") +
                    kThisProgram2013 + QStringLiteral(" tax data ..."));
  lblSearchMessage->setText(QStringLiteral("Search in:  ") + roots.join(QStringLiteral(", ")));
  // One walk looks for last year's database and the sibling exporter.
  worker_ = std::thread([this, roots] {
    result_ = Walk(roots, {kDatabaseFile, kExporterFile}, stop_, &progress_);
    done_ = true;
  });
  poll_->start();
}

void frmSearch::showProgress() {
  const int folders = progress_.folders;
  lblSearchMessage->setText(QStringLiteral("Folders searched:  ") + QString::number(folders));
}

void frmSearch::cmdCancel_Click() {
  if (finished_) return;
  poll_->stop();
  stopWalk();
  hooks().writeRunCounter(QStringLiteral("2"));
  // Declined: later starts do not search again; the menu command can.
  if (record(kThisProgram2013, QString(), QStringLiteral("Not Now"))) handOver();
}

void frmSearch::walkEnded() {
  poll_->stop();
  if (worker_.joinable()) worker_.join();
  hooks().writeRunCounter(QStringLiteral("2"));
  if (result_.stopped) return;
  const auto database = DatabaseOutcome(result_.found);
  // Several files found: the import window offers them to choose from.
  RememberFound(database && database->status == QLatin1String("Multiple") ? DatabaseFiles(result_.found)
                                                                           : QStringList());
  if (database) {
    if (record(database->software, database->directory, database->status)) handOver();
    return;
  }
  const StateRow row = ExporterOutcome(result_.found);
  if (!record(row.software, row.directory, row.status)) return;
  if (row.software == kSibling) {
    handOver();
    return;
  }
  nothingFound();
}

void frmSearch::nothingFound() {
  finished_ = true;
  close();
  // Never silence: say so, and let the user point at the file.
  if (prompt::msgBox(QStringLiteral("No prior year data of ") + kThisProgram2013 +
                         QStringLiteral(" or Stellmart 2013 Software was found on this computer.") +
                         QStringLiteral("\n\n") +
                         QStringLiteral("Do you want to locate last year's data file (W2013.mdb) yourself?"),
                     prompt::YesNo | prompt::Question, kTitle) == prompt::Yes) {
    hooks().showImport(QString(), true);
    return;
  }
  CheckPriorYearData();
}

void SearchOnRequest() {
  // Asked for by the user: the walk runs even when this run has walked.
  hooks().writeRunCounter(QStringLiteral("0"));
  hooks().showSearch();
}

}  // namespace rollover::ui
