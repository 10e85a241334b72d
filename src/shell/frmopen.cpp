#include "shell/frmopen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "data/processvalues.h"
#include "data/richconst_common.h"
#include "data/vbconst.h"
#include "platform/drives.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "shell/frmmain.h"
#include "shell/supportinfo.h"

namespace {

QPointer<frmOpen> &slot() {
  static QPointer<frmOpen> window;
  return window;
}

const QString kParent = QStringLiteral("..");
const QString kAllFiles = QStringLiteral("All files (*.*)");
const QString kAccessFiles = QStringLiteral("Access files (*.MDB)");

}  // namespace

frmOpen *frmOpen::Loaded() {
  if (slot() && slot()->isHidden()) return nullptr;
  return slot().data();
}

frmOpen *frmOpen::Show(Mode mode, QWidget *owner) {
  if (!Loaded()) {
    slot() = new frmOpen(owner);
    slot()->mode_ = mode;
    slot()->Form_Load();
  }
  slot()->mode_ = mode;
  slot()->show();
  slot()->raise();
  slot()->activateWindow();
  return slot();
}

frmOpen::frmOpen(QWidget *owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("frmOpen"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(520, 360);

  auto *grid = new QGridLayout(this);
  lblFileName = new QLabel(QStringLiteral("File Name:"), this);
  txtFileName = new QLineEdit(this);
  txtFileName->setObjectName(QStringLiteral("txtFileName"));
  filFiles = new QListWidget(this);
  filFiles->setObjectName(QStringLiteral("filFiles"));
  cboFileType = new QComboBox(this);
  cboFileType->setObjectName(QStringLiteral("cboFileType"));
  lblDirectories = new QLabel(QStringLiteral("Directories:"), this);
  lblDirName = new QLabel(this);
  lblDirName->setObjectName(QStringLiteral("lblDirName"));
  lblDirName->setWordWrap(true);
  dirDirectory = new QListWidget(this);
  dirDirectory->setObjectName(QStringLiteral("dirDirectory"));
  drvDrive = new QComboBox(this);
  drvDrive->setObjectName(QStringLiteral("drvDrive"));
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  grid->addWidget(lblFileName, 0, 0);
  grid->addWidget(txtFileName, 1, 0);
  grid->addWidget(filFiles, 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("List Files of Type:"), this), 3, 0);
  grid->addWidget(cboFileType, 4, 0);
  grid->addWidget(lblDirectories, 0, 1);
  grid->addWidget(lblDirName, 1, 1);
  grid->addWidget(dirDirectory, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Drives:"), this), 3, 1);
  grid->addWidget(drvDrive, 4, 1);
  grid->addWidget(cmdOK, 0, 2);
  grid->addWidget(cmdCancel, 1, 2, Qt::AlignTop);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  connect(drvDrive, &QComboBox::activated, this, [this] { drvDrive_Change(); });
  connect(dirDirectory, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
    const QString target = item->data(Qt::UserRole).toString();
    if (!target.isEmpty()) SetDirPath(target);
  });
  connect(cboFileType, &QComboBox::currentIndexChanged, this, [this] { cboFileType_Click(); });
  connect(filFiles, &QListWidget::itemClicked, this, [this] { filFiles_Click(); });
  connect(filFiles, &QListWidget::currentItemChanged, this, [this] { filFiles_Click(); });
  connect(filFiles, &QListWidget::itemDoubleClicked, this, [this] { filFiles_DblClick(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(txtFileName, &QLineEdit::returnPressed, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmOpen::Form_Load() {
  if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + int((area.height() - 1.25 * height()) / 2));
  }
  setWindowTitle(mode_ == Mode::Repair ? QStringLiteral("Open Corrupted ") + appinfo::kProductName
                                              : QStringLiteral("Open ") + appinfo::kAppTitle);
  FillDrives();
  SetDirPath(VBConst::AppPath());
  cboFileType->blockSignals(true);
  if (mode_ == Mode::Repair) {
    cboFileType->addItem(kAccessFiles);
    cboFileType->setCurrentIndex(0);
  } else {
    cboFileType->addItems({kAllFiles, kAccessFiles});
    cboFileType->setCurrentIndex(1);
  }
  cboFileType->blockSignals(false);
  cboFileType_Click();
}

// ---- lists

void frmOpen::FillDrives() {
  QStringList roots;
  for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) roots << volume.rootPath();
  }
  const QString current = QStorageInfo(VBConst::AppPath()).rootPath();
  if (!current.isEmpty() && !roots.contains(current)) roots << current;
  roots.removeDuplicates();
  roots.sort();
  drvDrive->clear();
  drvDrive->addItems(roots);
}

int frmOpen::DriveIndexOf(const QString &path) const {
  return drvDrive->findText(QStorageInfo(path).rootPath());
}

void frmOpen::SetDirPath(const QString &path) {
  dirPath_ = QDir::cleanPath(QDir(path).absolutePath());
  FillFolders();
  dirDirectory_Change();
}

void frmOpen::FillFolders() {
  dirDirectory->clear();
  const QDir dir(dirPath_);
  if (!dir.isRoot()) {
    auto *up = new QListWidgetItem(kParent, dirDirectory);
    up->setData(Qt::UserRole, QFileInfo(dirPath_).absolutePath());
  }
  for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto *item = new QListWidgetItem(sub.fileName(), dirDirectory);
    item->setData(Qt::UserRole, sub.absoluteFilePath());
  }
}

void frmOpen::FillFiles() {
  filFiles->clear();
  if (pattern_.isEmpty()) return;
  // "*.*" means every file, with or without a dot; patterns ignore case.
  const QString pattern = pattern_ == QLatin1String("*.*") ? QStringLiteral("*") : pattern_;
  filFiles->addItems(QDir(dirPath_).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmOpen::drvDrive_Change() {
  const QString root = drvDrive->currentText();
  const QDir dir(root);
  if (root.isEmpty() || !dir.exists() || !dir.isReadable() || !QStorageInfo(root).isReady()) {
    prompt::msgBox(QStringLiteral("Drive error!"), prompt::OKOnly | prompt::Exclamation, QStringLiteral("Error"));
    drvDrive->setCurrentIndex(DriveIndexOf(dirPath_));
    return;
  }
  SetDirPath(root);
}

void frmOpen::dirDirectory_Change() {
  lblDirName->setText(QDir::toNativeSeparators(dirPath_));
  const int drive = DriveIndexOf(dirPath_);
  if (drive >= 0) drvDrive->setCurrentIndex(drive);
  FillFiles();
}

void frmOpen::cboFileType_Click() {
  // The pattern stands between the parentheses: "Access files (*.MDB)".
  richconst::NextToken(cboFileType->currentText(), QStringLiteral("("));
  pattern_ = richconst::NextToken(QString(), QStringLiteral(")"));
  FillFiles();
}

void frmOpen::filFiles_Click() {
  if (QListWidgetItem *item = filFiles->currentItem()) txtFileName->setText(item->text());
}

void frmOpen::filFiles_DblClick() {
  filFiles_Click();
  cmdOK_Click();
}

// ---- confirmation

void frmOpen::cmdOK_Click() {
  try {
    if (txtFileName->text().isEmpty()) {
      prompt::msgBox(QStringLiteral("No file is selected!"), prompt::OKOnly | prompt::Exclamation, QStringLiteral("Error"));
      return;
    }
    QString folder = lblDirName->text();
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('/');
    Globals::DatabasePath = folder + txtFileName->text();

    // A database on a network location is never opened or repaired: the
    // engine's journal is not safe on a network file system.
    drive_.GetInfo(folder);
    if (drive_.DriveType() == bsDrive::kNetworkDrive || platform::isUncPath(folder)) {
      prompt::msgBox(supportinfo::LocalMachineOnlyText(), prompt::OKOnly | prompt::Critical, appinfo::kAppTitle);
      cmdCancel_Click();
      return;
    }
    if (mode_ == Mode::Open)
      OpenDatabaseFile(Globals::DatabasePath);
    else
      RepairDatabase(Globals::DatabasePath);
    cmdCancel_Click();
  } catch (...) {
    // A failing step ends the confirmation; the window stays open.
  }
}

void frmOpen::OpenDatabaseFile(const QString &path) {
  DBObj::Instance().DatabaseName(path);
  if (DBObj::Instance().OpenDB()) Globals::SetDatabaseOpenState(-1);
  platform::saveSetting(appinfo::kAppTitle, appinfo::kAppTitle, QStringLiteral("Last Opened"), path);
}

void frmOpen::RepairDatabase(const QString &path) { DBObj::RepairDatabaseFile(path); }

void frmOpen::cmdCancel_Click() {
  Globals::DatabasePath.clear();
  close();
}

void frmOpen::closeEvent(QCloseEvent *event) {
  Globals::DatabasePath.clear();
  event->accept();
}
