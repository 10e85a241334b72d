#include "shell/frmmain.h"

#include <algorithm>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "data/processvalues.h"
#include "data/richconst_database.h"
#include "data/schemaupkeep.h"
#include "data/vbconst.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "forms/table/menu.h"
#include "platform/drives.h"
#include "platform/printers.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "platform/outputfile.h"
#include "platform/singleinstance.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfile.h"
#include "platform/steps.h"
#include "shell/frmbackground.h"
#include "shell/seams.h"
#include "shell/statuspanels.h"
#include "shell/supportinfo.h"
#include "shell/toolbar.h"

namespace {

QPointer<frmMain> &instanceSlot() {
  static QPointer<frmMain> w;
  return w;
}

const QString kCrLf = QStringLiteral("\r\n");
const QString kLockFile = QStringLiteral("Vantrel.lock");

}  // namespace

frmMain *frmMain::Instance() { return instanceSlot().data(); }

frmMain::frmMain() {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(appinfo::kAppTitle);
  resize(1024, 720);
  instanceSlot() = this;
  context_ = new WorkContext(this);

  auto *central = new QWidget(this);
  auto *layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  mdi_ = new QMdiArea(central);
  mdi_->setObjectName(QStringLiteral("MDIClient"));
  background_ = new frmBackground(mdi_->viewport());
  background_->lower();
  mdi_->viewport()->installEventFilter(this);
  BuildPanels();
  shell::FollowWorkContext(*context_, *pnlPayer, *pnlStatus);
  layout->addWidget(PnlToolBar);
  layout->addWidget(mdi_, 1);
  layout->addWidget(PnlStatusBox);
  setCentralWidget(central);
  BuildMenus();
  shell::SetUpToolbar(*this);

  dialogs::seams().ShowInMain = [this](QWidget *w) { ShowChild(w); };
  richconst::MainWindowCommands commands;
  commands.SetDatabaseOpenState = [](int state) { Globals::SetDatabaseOpenState(state); };
  commands.mnuClose_Click = [this] { mnuClose_Click(); };
  commands.mnuCompact_Click = [this] { mnuCompact_Click(); };
  commands.mnuExit_Click = [this] { mnuExit_Click(); };
  commands.ResetTitle = [this] { setWindowTitle(appinfo::kAppTitle); };
  richconst::SetMainWindowCommands(commands);
  // A file found damaged while in use, whose repair the user chose: once
  // the failing work has unwound, the windows close, the file is rebuilt
  // and the program ends, to be started again on the repaired file.
  DBObj::SetRepairOffer([this](const QString &path) {
    QTimer::singleShot(0, this, [this, path] {
      mnuClose_Click();
      DBObj::RepairDatabaseFile(path);
      Globals::BackupDone = true;
      mnuExit_Click();
    });
  });
}

frmMain::~frmMain() {
  DBObj::SetRepairOffer({});
  richconst::SetMainWindowCommands({});
  dialogs::seams().ShowInMain = [](QWidget *w) { w->show(); };
  // Child windows go with the main window; top-level windows of the
  // program are closed with it. Nothing follows that an answer could stop.
  (void)dialogs::LeaveAllExcept({});
}

void frmMain::ShowChild(QWidget *window) {
  QMdiSubWindow *frame = mdi_->addSubWindow(window);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->adjustSize();
  // Never larger than the work area, and wholly inside it: its commands
  // stay in sight.
  const QSize room = mdi_->viewport()->size();
  if (room.isValid() && !room.isEmpty()) {
    frame->resize(frame->size().boundedTo(room).expandedTo(frame->minimumSize()));
    QPoint at = frame->pos();
    at.setX(std::clamp(at.x(), 0, std::max(0, room.width() - frame->width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, room.height() - frame->height())));
    frame->move(at);
  }
  frame->show();
}

QWidget *frmMain::Background() const { return background_; }

void frmMain::BuildPanels() {
  // The toolbar and the status box exist but stay hidden: nothing shows
  // the View menu that would show them.
  PnlToolBar = new QWidget;
  PnlToolBar->setObjectName(QStringLiteral("PnlToolBar"));
  auto *tools = new QHBoxLayout(PnlToolBar);
  const auto addButton = [this, tools](const QString &name, const QString &caption, const QString &command) {
    auto *button = new QPushButton(caption, PnlToolBar);
    button->setObjectName(name);
    tools->addWidget(button);
    if (command.isEmpty()) return;
    connect(button, &QPushButton::clicked, this, [this, command] { RunCommand(command); });
  };
  struct Button {
    const char *name;
    const char *caption;
    const char *command;  // the menu item it runs, if any
  };
  const auto add = [&](const Button &b) {
    addButton(QString::fromLatin1(b.name), QString::fromLatin1(b.caption),
              b.command ? QString::fromLatin1(b.command) : QString());
  };
  for (const Button &b : {Button{"cmdClose", "", nullptr}, Button{"cmdPopupMenu", "popup", nullptr},
                          Button{"butPrint", "Print", "mnuTaxPrint"}, Button{"butCompanies", "Payers", "mnuComp"},
                          Button{"butemployees", "Payees", "mnuEmploy"}, Button{"butHelp", "Help", "mnuCont"},
                          Button{"butopen", "Open", "mnuOpen"}, Button{"butClose", "Close", "mnuClose"}})
    add(b);
  // The forms' buttons, in the order of the menu; each runs its form's item.
  for (const formtable::Entry *type : formtable::MenuOrder())
    if (!type->toolButton.name.isEmpty()) addButton(type->toolButton.name, type->toolButton.caption, type->menuItem);
  add({"cmdOthers", "OTHERS", nullptr});
  add({"cmdFind", "Find", nullptr});
  tools->addStretch();

  PnlStatusBox = new QWidget;
  PnlStatusBox->setObjectName(QStringLiteral("PnlStatusBox"));
  auto *status = new QHBoxLayout(PnlStatusBox);
  StatusBar1 = new QStatusBar(PnlStatusBox);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  status->addWidget(StatusBar1, 1);
  for (const char *name : {"pnlStatus", "pnlNumber", "pnlCap", "pnlIn", "pnlUpdate", "pnlPayer", "pnlDataList"}) {
    auto *panel = new QLabel(PnlStatusBox);
    panel->setObjectName(QString::fromLatin1(name));
    status->addWidget(panel);
  }
  pnlStatus = PnlStatusBox->findChild<QLabel *>(QStringLiteral("pnlStatus"));
  pnlPayer = PnlStatusBox->findChild<QLabel *>(QStringLiteral("pnlPayer"));
  pnlDataList = PnlStatusBox->findChild<QLabel *>(QStringLiteral("pnlDataList"));
}

QPushButton *frmMain::Button(const QString &name) const { return PnlToolBar->findChild<QPushButton *>(name); }

bool frmMain::MDIForm_Load() {
  try {
    setWindowState(windowState() | Qt::WindowMaximized);
    PnlStatusBox->hide();
    PnlToolBar->hide();
    MenuItem(QStringLiteral("mnuVtool"))->setChecked(false);
    MenuItem(QStringLiteral("mnuVstatus"))->setChecked(false);
    Globals::SetDatabaseOpenState(-2);
    move(dialogs::TwipsToPixels(10), dialogs::TwipsToPixels(10));

    // One running copy per program folder; a second one says so and ends.
    // A window that loads again keeps the lock it holds.
    if (!lock_ || lock_->state() != platform::InstanceLock::State::Acquired)
      lock_ = std::make_unique<platform::InstanceLock>(VBConst::AppPath() + kLockFile);
    if (lock_->state() == platform::InstanceLock::State::HeldByAnother) {
      prompt::msgBox(appinfo::kAppTitle + QStringLiteral(" is already running."), prompt::OKOnly | prompt::Information,
                     appinfo::kAppTitle);
      return false;
    }
    // Part files of outputs are listed from here on, and those a run that
    // was killed left beside its file (names and TINs) are removed.
    platform::StartListingOutputParts(appinfo::kAppTitle);

    // A database on a network location is refused before it is opened:
    // the engine's journal is not safe on a network file system.
    const QString path = VBConst::AppPath() + appinfo::kDatabaseFile;
    drive_.GetInfo(VBConst::AppPath());
    if (drive_.DriveType() == bsDrive::kNetworkDrive || platform::isUncPath(path)) {
      prompt::msgBox(supportinfo::LocalMachineOnlyText(), prompt::Critical, appinfo::kAppTitle);
      return false;
    }
    // A file that cannot be used has been explained (and, when damaged,
    // offered its repair) by the open; it is never repaired unasked.
    if (!richconst::OpenDatabase(path)) return false;

    ChooseTaxFormPrinter();
    setWindowTitle(appinfo::kAppTitle);
    platform::saveSetting(appinfo::kAppTitle, QStringLiteral("Settings"), QStringLiteral("dataPath"),
                          VBConst::AppPath() + appinfo::kDatabaseFile);
    MDIForm_Resize();
    shell::seams().ShowQuickHelp();
    searchRuns_ = QStringLiteral("0");
    MenuItem(QStringLiteral("mnuTaxPrinter"))->setText(QStringLiteral("Printer &Setup for ") + appinfo::kProductName +
                                                        QStringLiteral(" Program"));
    MenuItem(QStringLiteral("mnuCont"))->setText(appinfo::kProductName + QStringLiteral(" &Help"));
    shell::seams().HookMenuSelect();
  } catch (...) {
    // An error ends the load silently; the window stays as far as it got.
  }
  return true;
}

void frmMain::ChooseTaxFormPrinter() {
  const QString name =
      platform::getSetting(appinfo::kAppTitle, appinfo::kAppTitle, QStringLiteral("Tax Form Printer"), QString());
  Globals::TaxFormPrinter = platform::findPrinter(name);
}

bool frmMain::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate) MDIForm_Activate();
  return QMainWindow::event(e);
}

void frmMain::MDIForm_Activate() {
  if (unloading_) return;
  try {
    Globals::UpgradeW2OtherLine();
    Globals::UpgradeW2GBoxes();
    shell::seams().FillSSACountry();
    if (firstActivationDone_) return;
    // Set first: activations caused while the one-time steps run must
    // not repeat them.
    firstActivationDone_ = true;
    Globals::UpgradeLogFile();
    shell::seams().ShowQuickHelp();
    Globals::TutorialClosed = true;
    shell::seams().CheckPriorYearData();
    shell::seams().RefreshEfileLog();
    if (!db().TableExists(QStringLiteral("EfileAccount"))) shell::seams().CreateEfileAccount();
    shell::seams().CheckEfileAccount();
  } catch (...) {
    // A step that fails ends the activation; the window goes on.
  }
}

bool frmMain::eventFilter(QObject *watched, QEvent *e) {
  if (watched == mdi_->viewport() && e->type() == QEvent::Resize) MDIForm_Resize();
  return QMainWindow::eventFilter(watched, e);
}

void frmMain::MDIForm_Resize() {
  background_->setGeometry(0, 0, mdi_->viewport()->width(), mdi_->viewport()->height());
  background_->lower();
}

void frmMain::closeEvent(QCloseEvent *e) {
  if (!unloading_) {
    // A form the user keeps open to save its edits keeps the program open;
    // every window is closed before the program ends.
    if (!dialogs::LeaveAllExcept({})) {
      e->ignore();
      return;
    }
    unloading_ = true;
    MDIForm_QueryUnload();
    MDIForm_Unload();
  }
  e->accept();
}

void frmMain::MDIForm_QueryUnload() {
  pnlDataList->setText(Globals::DatabasePath);
  shell::seams().UnhookMenuSelect();
}

void frmMain::AskBackupOnExit() {
  const int answer =
      prompt::msgBox(QStringLiteral("We recommend you back up data after every use.") + kCrLf +
                         QStringLiteral("Would you like to back up your data now?"),
                     prompt::YesNo | prompt::Information, appinfo::kAppTitle + QStringLiteral(" - Backup Data"));
  if (answer == prompt::Yes) {
    richconst::BackupDatabase();
  } else {
    mnuClose_Click();
    mnuCompact_Click();
  }
}

void frmMain::MDIForm_Unload() {
  try {
    shell::seams().UnhookMenuSelect();
    if (Globals::BackupDone) return;
    AskBackupOnExit();
  } catch (...) {
    if (Globals::BackupDone) return;
    try {
      AskBackupOnExit();
    } catch (...) {
    }
  }
}

// The database commands ------------------------------------------------

void frmMain::mnuOpen_Click() {
  setWindowState(windowState() | Qt::WindowMaximized);
  try {
    Globals::SetDatabaseOpenState(-2);
  } catch (...) {
  }
  if (!richconst::OpenDatabase(VBConst::AppPath() + appinfo::kDatabaseFile)) {
    shell::seams().ShowOpenWindow(false);
  }
  ChooseTaxFormPrinter();
  setWindowTitle(appinfo::kAppTitle);
}

void frmMain::mnuClose_Click() {
  // A form kept open for its unsaved edits keeps the file open under it.
  if (!dialogs::LeaveAllExcept({})) return;
  DBObj::Instance().CloseDB();
  try {
    Globals::SetDatabaseOpenState(-2);
  } catch (...) {
  }
  setWindowTitle(appinfo::kAppTitle);
}

void frmMain::mnuCompact_Click() {
  // The file is replaced only by a compacted copy that opened with the
  // key and proved whole; any failure leaves it as it was, and the user
  // hears of it rather than finding a file that never shrinks.
  const QString path = VBConst::AppPath() + appinfo::kDatabaseFile;
  // No file, nothing to compact.
  if (!QFileInfo::exists(path)) return;
  QString failure;
  try {
    // The copy and its whole check read every page: within a backup they
    // run off this thread while its progress window paints.
    const QString compact = VBConst::AppPath() + appinfo::kCompactFile;
    const QByteArray password = appinfo::DatabasePassword();
    steps::waitFor([&] { sql::compactDatabaseFile(path, compact, password); });
  } catch (const sql::FileError &e) {
    failure = e.text();
  } catch (const sql::Error &e) {
    failure = e.text();
  } catch (const std::exception &e) {
    failure = QString::fromLocal8Bit(e.what());
  } catch (...) {
    failure = QStringLiteral("The compacted copy could not be made.");
  }
  if (failure.isEmpty()) {
    // The compacted copy holds a salt of its own.
    DBObj::NoteKeySalt(path);
    return;
  }
  prompt::msgBox(QStringLiteral("The database ") + path + QStringLiteral(" could not be compacted.") + kCrLf + failure +
                     kCrLf + kCrLf + QStringLiteral("The file has not been changed."),
                 prompt::OKOnly | prompt::Exclamation, appinfo::kAppTitle);
}

void frmMain::mnuExit_Click() {
  if (!unloading_) close();
}

void frmMain::mnuBak_Click() {
  if (prompt::msgBox(QStringLiteral("Please close ALL forms before the database can be backed up."),
                     prompt::OKCancel | prompt::Critical, QStringLiteral("Backup Database")) == prompt::OK)
    richconst::BackupDatabase();
}

void frmMain::mnuRepair_Click() {
  shell::seams().ShowOpenWindow(true);
}
