#include "rollover/ui/frmsearch.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "data/appinfo.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "rollover/state.h"
#include "rollover/ui/dispatcher.h"

namespace rollover::ui {

namespace {

int counterValue(const QString &text) {
  // A text without a leading number counts as 0.
  int value = 0;
  for (const QChar c : text.trimmed()) {
    if (!c.isDigit()) break;
    value = value * 10 + c.digitValue();
  }
  return value;
}

int px(int twips) { return platform::TwipsToPixels(twips); }

}  // namespace

frmSearch::frmSearch(Kind kind, QWidget *parent) : QDialog(parent), kind_(kind) {
  setObjectName(kind == Kind::Database ? QStringLiteral("frmSearchPriorYearTaxSoftware") : QStringLiteral("frmSearchRVX"));
  setWindowTitle(kind == Kind::Database
                     ? QStringLiteral("Search For Last Year Tax Data - ") + kThisProgram2013
                     : QStringLiteral("Search For Last Year Tax Data - Stellmart Software Data"));
  setFixedSize(px(8115), px(1200));
  setStyleSheet(QStringLiteral("QDialog { background: rgb(224, 224, 224); }"));
  lblTitle = new QLabel(QStringLiteral("Please wait "), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  // The whole width of the window: the wait text is longer than the label first drawn.
  lblTitle->setGeometry(px(240), px(120), px(7635), px(300));
  lblSearchMessage = new QLabel(this);
  lblSearchMessage->setObjectName(QStringLiteral("lblSearchMessage"));
  lblSearchMessage->setGeometry(px(400), px(550), px(7095), px(270));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(px(360), px(840), px(7455), px(255));
  ProgressBar1->setRange(0, 0);
  ProgressBar1->setTextVisible(false);
}

frmSearch::~frmSearch() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void frmSearch::ShowModal(Kind kind) {
  frmSearch window(kind);
  window.exec();
}

void frmSearch::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (checked_) return;
  checked_ = true;
  QTimer::singleShot(0, this, [this] { cmdCheck_Click(); });
}

void frmSearch::closeEvent(QCloseEvent *event) {
  // Any close stops the walk; a close from the title bar hands nothing over.
  stop_ = true;
  closed_ = true;
  QDialog::closeEvent(event);
}

WalkResult frmSearch::walk(const QString &sought, bool stopAtFailure) {
  const QStringList roots = hooks().drives();
  const QString title = kind_ == Kind::Database
                            ? QStringLiteral("Please wait while ") + appinfo::kAppTitle +
                                  QStringLiteral(" is searching for ") + kThisProgram2013 + QStringLiteral(" tax data ...")
                            : QStringLiteral("Please wait while ") + appinfo::kAppTitle +
                                  QStringLiteral(" is checking for prior year tax data ...");
  lblTitle->setText(title);
  lblSearchMessage->setText(QStringLiteral("Search in:  ") + roots.join(QStringLiteral(", ")));
  WalkResult result;
  std::atomic<bool> done{false};
  worker_ = std::thread([&] {
    result = Walk(roots, sought, stopAtFailure, stop_);
    done = true;
  });
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done) loop.quit();
  });
  poll.start(10);
  loop.exec();
  worker_.join();
  lblTitle->clear();
  lblSearchMessage->clear();
  return result;
}

bool frmSearch::record(const QString &software, const QString &directory, const QString &status) {
  if (WriteState(software, directory, status)) return true;
  prompt::msgBox(QStringLiteral("The result of the prior year search could not be saved."),
                 prompt::OKOnly | prompt::Critical, QStringLiteral("Import Prior Year Data"));
  done(0);
  return false;
}

void frmSearch::handOver() {
  done(0);
  CheckPriorYearData();
}

void frmSearch::cmdCheck_Click() {
  const QString counter = QString::number(counterValue(hooks().readRunCounter()) + 1);
  hooks().writeRunCounter(counter);
  if (kind_ == Kind::Database) {
    if (counterValue(counter) > 1) {
      if (record(kThisProgram2013, QString(), QStringLiteral("Not Now"))) handOver();
      return;
    }
    const WalkResult found = walk(kDatabaseFile, true);
    if (closed_) return;
    if (found.failed || found.found.isEmpty()) {
      hooks().writeRunCounter(QStringLiteral("1"));
      done(0);
      ShowModal(Kind::Exporter);
      return;
    }
    if (const auto row = DatabaseOutcome(found.found)) {
      if (!record(row->software, row->directory, row->status)) return;
    }
    handOver();
    return;
  }
  if (counter != QLatin1String("2")) {
    if (record(kNoName, QStringLiteral("Location"), QStringLiteral("None Found"))) handOver();
    return;
  }
  lblTitle->setText(lblTitle->text() + QStringLiteral(": ") + QStringLiteral("Vantrel"));
  const WalkResult found = walk(kExporterFile, false);
  if (closed_) return;
  const StateRow row = ExporterOutcome(found.found);
  const bool written = record(row.software, row.directory, row.status);
  hooks().writeRunCounter(QStringLiteral("2"));
  if (written) handOver();
}

}  // namespace rollover::ui
