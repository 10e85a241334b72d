#include "rollover/ui/frmrvxwizard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <QPointer>
#include <QPushButton>

#include "data/appinfo.h"
#include "data/richconst_database.h"
#include "data/richconst_text.h"
#include "data/statements.h"
#include "data/vbconst.h"
#include "dialogs/opendocument.h"
#include "platform/process.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "rollover/exportfiles.h"
#include "rollover/state.h"
#include "rollover/ui/dispatcher.h"

namespace rollover::ui {

namespace {

int px(int twips) { return platform::TwipsToPixels(twips); }

QPointer<frmRVXwizard> &slot() {
  static QPointer<frmRVXwizard> window;
  return window;
}

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height) {
  auto *l = new QLabel(text, parent);
  l->setGeometry(px(left), px(top), px(width), px(height));
  l->setWordWrap(true);
  return l;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, int left, int width) {
  auto *b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(px(left), px(5100), px(width), px(450));
  return b;
}

const QString kExporter = QStringLiteral("RVXExporter.exe");

}  // namespace

frmRVXwizard::frmRVXwizard(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmRVXwizard"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Stellmart Import Wizard"));
  setFixedSize(px(7590), px(5700));

  picWizardMain = new QWidget(this);
  picWizardMain->setGeometry(0, 0, px(7590), px(3700));
  lblMain = label(picWizardMain,
                  QStringLiteral("Stellmart 2013 tax software data has been located on your computer.") +
                      QStringLiteral("\r\n\r\n") +
                      QStringLiteral("Click \"Start Wizard\" to follow the steps to easily roll over data from your "
                                     "Stellmart tax software to ") +
                      appinfo::kAppTitle + QStringLiteral(".") + QStringLiteral("\r\n\r\n\r\n") +
                      QStringLiteral("Note:  It is highly recommended that you import your data now.  If you run the "
                                     "Import Wizard at a later time, any data you manually enter between now and then "
                                     "will be overwritten by the Import."),
                  240, 240, 7100, 2400);
  lblMain->setObjectName(QStringLiteral("lblMain"));
  cmdStart = new QPushButton(QStringLiteral("Start Wizard"), picWizardMain);
  cmdStart->setObjectName(QStringLiteral("cmdStart"));
  cmdStart->setGeometry(px(2800), px(2800), px(2000), px(450));
  lblNotNow = label(picWizardMain, QStringLiteral("<a href=\"#\">Not Now</a>"), 3300, 3350, 1000, 300);
  lblNotNow->setObjectName(QStringLiteral("lblNotNow"));
  lblNotNow->setCursor(Qt::PointingHandCursor);
  lblNotNow->installEventFilter(this);

  for (int i = 0; i < 3; ++i) {
    picWizard[i] = new QWidget(this);
    picWizard[i]->setObjectName(QStringLiteral("picWizard%1").arg(i));
    picWizard[i]->setGeometry(0, 0, px(7590), px(4500));
    picWizard[i]->hide();
  }
  QLabel *step1 = label(picWizard[0], QStringLiteral("Step 1"), 240, 120, 1000, 300);
  lblWizard0 = label(picWizard[0],
                     QStringLiteral("Please wait while the RVX Exporter screen opens.") + QStringLiteral("\r\n\r\n") +
                         QStringLiteral("Select the tax form(s) from the RVX Exporter screen ") +
                         QStringLiteral("for which you need to export payer and recipient information ") +
                         QStringLiteral("to import data into ") + appinfo::kAppTitle + QStringLiteral(".") +
                         QStringLiteral("\r\n\r\n") + QStringLiteral("Then click Proceed to Next Step."),
                     1300, 120, 6000, 1300);
  lblWizard0->setObjectName(QStringLiteral("lblWizard0"));
  QLabel *step2 = label(picWizard[0], QStringLiteral("Step 2"), 240, 1500, 1000, 300);
  QLabel *exportText =
      label(picWizard[0], QStringLiteral("Click Export button on Stellmart software."), 1300, 1500, 6000, 300);
  QLabel *must = label(picWizard[0],
        QStringLiteral("Export files <b>MUST</b> be saved in <b>My Documents/Software Export Files Folder</b> in order "
                       "for your data to be properly imported."),
        1300, 1900, 6000, 500);
  must->setTextFormat(Qt::RichText);
  lblWizard1Step3_2 = label(picWizard[0], QStringLiteral("How to Locate Software Export Files Folder in My Documents."),
                            1300, 2450, 6000, 300);
  lblWizard1Step3_2->setObjectName(QStringLiteral("lblWizard1Step3_2"));
  lblWizard1Step3_2->setCursor(Qt::PointingHandCursor);
  lblWizard1Step3_2->installEventFilter(this);
  QLabel *note = label(picWizard[0],
        QStringLiteral("Note: If you are exporting more than one form, the Save File window will remain open until all "
                       "files are named and saved."),
        1300, 2850, 6000, 600);
  QLabel *step3 = label(picWizard[1], QStringLiteral("Step 3"), 240, 120, 1000, 300);
  QLabel *importText = label(picWizard[1], QStringLiteral("Click Import Data button to import your data into Vantrel 2014."), 1300, 120, 6000,
        600);
  // The step texts wrap at the font's width: a grid gives each the height
  // it needs instead of cutting it at a fixed one.
  auto *grid0 = new QGridLayout(picWizard[0]);
  grid0->addWidget(step1, 0, 0, Qt::AlignTop);
  grid0->addWidget(lblWizard0, 0, 1);
  grid0->addWidget(step2, 1, 0, Qt::AlignTop);
  grid0->addWidget(exportText, 1, 1);
  grid0->addWidget(must, 2, 1);
  grid0->addWidget(lblWizard1Step3_2, 3, 1);
  grid0->addWidget(note, 4, 1);
  auto *grid1 = new QGridLayout(picWizard[1]);
  grid1->addWidget(step3, 0, 0, Qt::AlignTop);
  grid1->addWidget(importText, 0, 1);
  for (QGridLayout *g : {grid0, grid1}) {
    g->setColumnStretch(1, 1);
    g->setRowStretch(g->rowCount(), 1);
  }
  label(picWizard[2], QStringLiteral("Your data has been imported!"), 240, 120, 6000, 300);
  label(picWizard[2], QStringLiteral("You have imported:"), 240, 600, 6000, 300);
  lblPayers = label(picWizard[2], QStringLiteral("###"), 600, 1000, 800, 300);
  lblPayers->setObjectName(QStringLiteral("lblPayers"));
  label(picWizard[2], QStringLiteral("Payers"), 1500, 1000, 1500, 300);
  lblRecipients = label(picWizard[2], QStringLiteral("###"), 600, 1400, 800, 300);
  lblRecipients->setObjectName(QStringLiteral("lblRecipients"));
  label(picWizard[2], QStringLiteral("Recipients"), 1500, 1400, 1500, 300);
  lblError = label(picWizard[2], QString(), 600, 1800, 800, 300);
  lblError->setObjectName(QStringLiteral("lblError"));
  Label11 = label(picWizard[2], QStringLiteral("Errors"), 1500, 1800, 1500, 300);
  Label11->setObjectName(QStringLiteral("Label11"));

  lblMsg = label(this, QString(), 240, 4600, 7100, 400);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  cmdPrint = button(this, QStringLiteral("cmdPrint"), QStringLiteral("Print All Instructions"), 120, 2200);
  cmdBack = button(this, QStringLiteral("cmdBack"), QStringLiteral("Back to Previous Screen"), 2600, 2400);
  cmdNext = button(this, QStringLiteral("cmdNext"), QStringLiteral("Proceed to Next Step"), 5200, 2250);
  cmdFinish = button(this, QStringLiteral("cmdFinish"), QStringLiteral("&OK"), 5200, 2250);

  connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
  connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
  connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
  connect(cmdFinish, &QPushButton::clicked, this, [this] { cmdFinish_Click(); });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });

  picWizardMain->show();
  for (QPushButton *b : {cmdPrint, cmdBack, cmdNext, cmdFinish}) b->hide();
  page_ = 0;
  startExporter();
}

void frmRVXwizard::sayMsg(const QString &text) {
  lblMsg->setText(text);
  // They end above the buttons and take the room above for a second or third
  // line (the backup's long path wraps).
  const int height = std::max(px(400), lblMsg->heightForWidth(lblMsg->width()));
  lblMsg->setGeometry(lblMsg->x(), px(5000) - height, lblMsg->width(), height);
}

void frmRVXwizard::ShowModeless() {
  // Owned by the main window, never by a dialog: the import window that
  // opens it closes (and is gone) as it opens, and would take the wizard
  // with it or stand over it.
  QWidget *owner = QApplication::activeWindow();
  while (qobject_cast<QDialog *>(owner)) owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
  if (!slot()) slot() = new frmRVXwizard(owner);
  slot()->show();
  slot()->raise();
}

QString frmRVXwizard::ExportFolder() {
  const QString documents = hooks().documentsFolder();
  return (documents.isEmpty() ? QDir::rootPath() : documents + QLatin1Char('/')) + QStringLiteral("Software Export Files");
}

bool frmRVXwizard::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == lblNotNow) {
      lblNotNow_Click();
      return true;
    }
    if (watched == lblWizard1Step3_2) {
      directions_Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmRVXwizard::startExporter() {
  try {
    lblDir_ = db().Connection()
                  .scalar(QStringLiteral("SELECT DirectoryName FROM PriorVersionLocation WHERE SoftwareName = ?;"), {kSibling})
                  .toString();
  } catch (const sql::Error &) {
    lblDir_.clear();
  }
  if (lblDir_.isEmpty()) return;
  QString server = lblDir_;
  server.replace(kExporter, QStringLiteral("RVXServer.exe"));
  // A sibling program that cannot be started is gone without: the wizard goes on.
  platform::startDetached(server, {}, QFileInfo(server).absolutePath());
}

void frmRVXwizard::showPage(int page) {
  picWizardMain->hide();
  for (int i = 0; i < 3; ++i) picWizard[i]->setVisible(i == page);
  page_ = page;
}

void frmRVXwizard::cmdStart_Click() {
  move(0, px(1000));
  if (!platform::isProcessRunning(kExporter)) cmdCallRVX_Click();
  showPage(0);
  for (QPushButton *b : {cmdPrint, cmdBack, cmdNext}) b->show();
  QDir().mkpath(ExportFolder());
}

void frmRVXwizard::cmdCallRVX_Click() {
  if (lblDir_.isEmpty()) return;
  platform::startDetached(lblDir_, {}, QFileInfo(lblDir_).absolutePath());
}

void frmRVXwizard::closeExporter() {
  platform::endProcesses(QStringLiteral("RVXExporter"), 5000);
  platform::waitUntilEnded(kExporter, kExporterWaitMs);
}

void frmRVXwizard::cmdNext_Click() {
  if (page_ == 0) {
    showPage(1);
    cmdNext->setText(QStringLiteral("Import Data"));
    cmdBack->setEnabled(true);
    return;
  }
  if (page_ != 1) return;
  const QString folder = ExportFolder();
  if (QDir(folder).entryList(QDir::Files).isEmpty()) {
    prompt::msgBox(QStringLiteral("No Export Files found."), prompt::OKOnly, appinfo::kAppTitle);
    return;
  }
  if (platform::isProcessRunning(kExporter)) closeExporter();
  const auto status = [this](const QString &text) {
    sayMsg(text);
    lblMsg->repaint();
    // The import runs long: the window keeps painting while it reads.
    QCoreApplication::processEvents();
  };
  // Asked once the files are judged, before anything goes: what would be
  // posted and listed, and what is emptied for it.
  const auto confirm = [](const WizardImport &judged) {
    QString listed;
    if (judged.errors > 0)
      listed = QStringLiteral("; ") + richconst::Counted(judged.errors, QStringLiteral("line")) +
               QStringLiteral(" of them cannot be rolled over and will be listed in the import error list");
    const QString here =
        judged.payersHere > 0
            ? QStringLiteral("This year's ") + richconst::Counted(judged.payersHere, QStringLiteral("payer")) +
                  QStringLiteral(", with their recipients and returns, will be emptied first")
            : QStringLiteral("This year's data will be emptied first");
    return prompt::msgBox(QStringLiteral("The export files give ") +
                              richconst::Counted(judged.payers, QStringLiteral("payer")) + QStringLiteral(" and ") +
                              richconst::Counted(judged.recipients, QStringLiteral("recipient")) +
                              QStringLiteral(" to roll over") + listed + QStringLiteral(".\r\n\r\n") + here +
                              QStringLiteral("; a backup of it is kept in the Backup folder before.\r\n\r\nRoll "
                                             "over the export files now?"),
                          prompt::YesNo | prompt::Question, QStringLiteral("Stellmart Data")) == prompt::Yes;
  };
  const WizardImport result = ImportExportFolder(folder, status, confirm, richconst::KeepBackup);
  switch (result.outcome) {
    case WizardImport::NoFiles:
      prompt::msgBox(QStringLiteral("No Export Files found."), prompt::OKOnly, appinfo::kAppTitle);
      return;
    case WizardImport::TooMany:
      prompt::msgBox(QStringLiteral("Should have maximum of 8 files."), prompt::OKOnly | prompt::Information,
                     QStringLiteral("Stellmart Data"));
      return;
    case WizardImport::BadName:
      prompt::msgBox(QStringLiteral("Please check the CSV file name."), prompt::OKOnly | prompt::Critical,
                     QStringLiteral("Bad File Name"));
      showPage(0);
      cmdNext->setEnabled(true);
      cmdNext->setText(QStringLiteral("Proceed to Next Step"));
      cmdFinish->hide();
      return;
    case WizardImport::Failed:
      prompt::msgBox(StoppedMessage(*result.failure), prompt::OKOnly | prompt::Critical, QStringLiteral("Stellmart Data"));
      return;
    case WizardImport::NothingPosted: {
      // Nothing is kept, the error list included: its lines are shown here.
      constexpr int kShown = 20;
      QStringList lines;
      for (const Refusal &r : result.listed) {
        if (lines.size() == kShown) {
          lines << QStringLiteral("... and %1 more").arg(result.listed.size() - kShown);
          break;
        }
        lines << RefusalLine(r);
      }
      prompt::msgBox(QStringLiteral("No record of the export files can be rolled over, so nothing was changed: this "
                                    "year's data is as it was.") +
                         (lines.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + lines.join(QStringLiteral("\r\n"))),
                     prompt::OKOnly | prompt::Critical, QStringLiteral("Nothing Rolled Over"));
      sayMsg(QStringLiteral("Nothing was rolled over; this year's data is as it was."));
      return;
    }
    case WizardImport::Declined:
      sayMsg(QStringLiteral("Nothing was rolled over; this year's data is as it was."));
      return;
    case WizardImport::Imported:
      break;
  }
  // Where the data of before is kept.
  sayMsg(result.backup.isEmpty() ? QString()
                                 : QStringLiteral("This year's data before the import is kept in ") +
                                       QDir::toNativeSeparators(result.backup));
  // Nought is said as a count: a run that stored no payer leaves no
  // placeholder standing.
  lblPayers->setText(QString::number(result.payers));
  lblRecipients->setText(QString::number(result.recipients));
  if (!result.refusedPayers.empty()) {
    // The error list shows the rows of a payer stored; these payers are not.
    QStringList lines;
    for (const Refusal &r : result.refusedPayers) lines << RefusalLine(r);
    prompt::msgBox(QStringLiteral("These payers were not rolled over, nor any of their recipients:\r\n\r\n") +
                       lines.join(QStringLiteral("\r\n")),
                   prompt::OKOnly | prompt::Critical, QStringLiteral("Payers Not Rolled Over"));
  }
  if (result.errors > 0) {
    prompt::msgBox(QStringLiteral("There were errors found during the import process.  ") +
                       QStringLiteral("To view the specific errors, go to Payers & Recipients in the navigation bar, ") +
                       QStringLiteral("select View Import Error List then select the Error List from the drop down menu."),
                   prompt::OKOnly | prompt::Critical, QStringLiteral("Errors Found"));
    Label11->show();
    lblError->show();
    lblError->setText(QString::number(result.errors));
  } else {
    Label11->hide();
    lblError->hide();
    lblError->clear();
  }
  showPage(2);
  // OK shows before the buttons it replaces hide, and takes the focus and
  // the Enter key from Import Data, which hides.
  cmdFinish->setEnabled(true);
  cmdFinish->show();
  cmdFinish->setDefault(true);
  cmdFinish->setFocus();
  for (QPushButton *b : {cmdNext, cmdBack, cmdPrint}) b->hide();
}

void frmRVXwizard::cmdBack_Click() {
  sayMsg(QString());
  if (page_ == 0) {
    for (int i = 0; i < 3; ++i) picWizard[i]->hide();
    picWizardMain->show();
    for (QPushButton *b : {cmdFinish, cmdPrint, cmdBack, cmdNext}) b->hide();
    closeExporter();
    raise();
    return;
  }
  if (page_ == 1) {
    showPage(0);
    cmdNext->setEnabled(true);
    cmdNext->setText(QStringLiteral("Proceed to Next Step"));
    cmdFinish->hide();
  }
}

void frmRVXwizard::finish(const QString &status, bool endServer) {
  db().Execute(QStringLiteral("UPDATE PriorVersionLocation SET Status = ? WHERE SoftwareName = ?;"),
               QStringLiteral("Update Status"), {status, kSibling});
  if (endServer) platform::endProcesses(QStringLiteral("RVXServer"), 5000);
  leaving_ = true;
  close();
  CheckPriorYearData();
}

void frmRVXwizard::cmdFinish_Click() { finish(QStringLiteral("Imported"), false); }

void frmRVXwizard::lblNotNow_Click() { finish(QStringLiteral("Not Now"), true); }

void frmRVXwizard::cmdPrint_Click() {
  dialogs::OpenDocument(VBConst::AppPath() + QStringLiteral("Instructions/Stellmart2013Import.pdf"));
}

void frmRVXwizard::directions_Click() {
  prompt::msgBox(
      QStringLiteral("Windows 7:  On Save File window click Libraries on left side of screen and then click Documents. ") +
          QStringLiteral("In Documents folder then click folder Software Export Files.") + QStringLiteral("\r\n\r\n\r\n") +
          QStringLiteral("Windows XP:  On Save File window click My Documents on left side of screen, ") +
          QStringLiteral("then click folder Software Export Files.") + QStringLiteral("\r\n\r\n\r\n") +
          QStringLiteral("Windows Vista:  On Save File window click Documents on left side of screen, ") +
          QStringLiteral("then click folder Software Export Files."),
      prompt::OKOnly | prompt::Information, appinfo::kAppTitle);
}

void frmRVXwizard::closeEvent(QCloseEvent *event) {
  if (leaving_) {
    QDialog::closeEvent(event);
    return;
  }
  const int answer = prompt::msgBox(
      QStringLiteral("It is highly recommended that you import your data now.") + QStringLiteral("\r\n\r\n") +
          QStringLiteral("If you run the Import Wizard at a later time, any data you manually enter between now and then "
                         "will be overwritten by the Import.") +
          QStringLiteral("\r\n\r\n") + QStringLiteral("Do you want to close the Import Wizard now?"),
      prompt::YesNo | prompt::Question, QStringLiteral("Stellmart Tax Data Import"));
  if (answer != prompt::Yes) {
    event->ignore();
    return;
  }
  closeExporter();
  QDialog::closeEvent(event);
}

}  // namespace rollover::ui
