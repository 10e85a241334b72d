#include "shell/htmlhelp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <memory>

#include "data/appinfo.h"
#include "platform/programfolder.h"
#include "platform/prompt.h"
#include "shell/helpwindow.h"

const QString HTMLHelp::kHelpFolder = QStringLiteral("Help");
const QString HTMLHelp::kContentsPage = QStringLiteral("TOC.htm");

namespace {

std::unique_ptr<HTMLHelp> &instanceSlot() {
  static std::unique_ptr<HTMLHelp> instance;
  return instance;
}

const QString kBoxTitle = QStringLiteral("HTML Help Class");
// The one window type the program's help defines; a blank type means it.
const QString kMainWindowType = QStringLiteral("Main");

// The file of a topic page inside the help folder, found as the old help
// engine did, without regard to letter case; empty when there is none.
QString topicFile(const QString &helpFolder, const QString &page) {
  const QDir dir(helpFolder);
  if (page.isEmpty() || page.contains(QLatin1String(".."))) return {};
  if (QFileInfo(dir.filePath(page)).isFile()) return dir.filePath(page);
  if (page.contains(QLatin1Char('/'))) return {};
  for (const QString &entry : dir.entryList(QDir::Files)) {
    if (entry.compare(page, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  }
  return {};
}

}  // namespace

HTMLHelp &HTMLHelp::Instance() {
  auto &slot = instanceSlot();
  if (!slot) slot = std::make_unique<HTMLHelp>();
  return *slot;
}

void HTMLHelp::DestroyInstance() { instanceSlot().reset(); }

HTMLHelp::~HTMLHelp() {
  // Widgets may only be deleted while the application object exists.
  if (!QCoreApplication::instance()) return;
  for (auto &w : windows_) delete w.data();
}

QString HTMLHelp::HHSetHelpFile(short selector) {
  if (selector != 1) return {};
  return platform::programFolder() + kHelpFolder;
}

bool HTMLHelp::CheckHelpFileName(const QString &path) {
  if (!path.trimmed().isEmpty()) return true;
  ShowWarningBox(path + QStringLiteral(" is not a valid HTML Help file."));
  return false;
}

bool HTMLHelp::EnsureFileExists(QString &filePath) {
  // A bare name is completed with the program folder (nothing is ever
  // registered elsewhere).
  if (!filePath.contains(QLatin1Char('/'))) filePath = platform::programFolder() + filePath;
  if (QFileInfo::exists(filePath)) return true;
  ShowWarningBox(QStringLiteral("The file ") + filePath + QStringLiteral(" does not exist.") + QLatin1Char('\n') +
                 QStringLiteral("Please make sure the correct path and file name have been specified."));
  return false;
}

bool HTMLHelp::PrepareHelpFile() { return CheckHelpFileName(helpFile_) && EnsureFileExists(helpFile_); }

HelpWindow *HTMLHelp::ShowPage(const QString &page) {
  QString type = window_.trimmed();
  if (type.isEmpty()) type = kMainWindowType;
  // The help defines one window type; another is a failed display, passed
  // over like any failure of the help engine.
  if (type != kMainWindowType) return nullptr;

  const QString topic = page.section(QLatin1Char('#'), 0, 0);
  const QString anchor = page.section(QLatin1Char('#'), 1);
  const QString file = topicFile(helpFile_, topic.isEmpty() ? kContentsPage : topic);
  if (file.isEmpty()) return nullptr;  // no such page: nothing opens
  QUrl url = QUrl::fromLocalFile(file);
  if (!anchor.isEmpty()) url.setFragment(anchor);

  // Asked from a modal window (the payer screen's Help), the help is that
  // window's own: a window apart would stand behind it and take no input.
  QWidget *owner = QApplication::activeModalWidget();
  HelpWindow *w = windows_.value(type);
  if (!w) {
    const QString contents = topicFile(helpFile_, kContentsPage);
    w = new HelpWindow(type, contents.isEmpty() ? url : QUrl::fromLocalFile(contents), owner);
    windows_[type] = w;
  } else if (w->parentWidget() != owner) {
    w->setParent(owner, Qt::Window);
  }
  w->showPage(url);
  if (w->isMinimized()) w->showNormal();
  else w->show();
  w->raise();
  w->activateWindow();
  return w;
}

void HTMLHelp::HHDisplayTopicURL() {
  if (!PrepareHelpFile()) return;
  ShowPage(topicUrl_);
}

HelpWindow *HTMLHelp::Window(const QString &windowType) const { return windows_.value(windowType); }

void HTMLHelp::ShowWarningBox(const QString &text) {
  prompt::msgBox(text, prompt::OKOnly | prompt::Exclamation, kBoxTitle);
}
