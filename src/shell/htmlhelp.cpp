#include "shell/htmlhelp.h"

#include <QApplication>

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QToolTip>
#include <QUrl>
#include <QWhatsThis>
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

bool HTMLHelp::CheckPopupFileName(const QString &file) {
  if (file.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) return true;
  ShowWarningBox(QStringLiteral("The file specified as the text popup source, '") + file +
                 QStringLiteral("', is not a valid popup file."));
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

HelpWindow *HTMLHelp::ShowPage(const QString &page, QWidget *caller) {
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

  QWidget *owner = showOnTop_ ? caller : nullptr;
  // Asked from a modal window (the payer screen's Help), the help is that
  // window's own: a window apart would stand behind it and take no input.
  if (QWidget *modal = QApplication::activeModalWidget()) owner = modal;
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
  lastWindow_ = w;
  hadWindow_ = true;
  return w;
}

void HTMLHelp::HHDisplayTopicURL(QWidget *caller) {
  if (!PrepareHelpFile()) return;
  ShowPage(topicUrl_, caller);
}

void HTMLHelp::HHDisplayTopicID(QWidget *) {
  // The help pages carry no context numbers: the lookup finds nothing and,
  // like any failed display, ends quietly.
  PrepareHelpFile();
}

void HTMLHelp::HHDisplayContents(QWidget *caller) {
  if (!PrepareHelpFile()) return;
  ShowPage(kContentsPage, caller);
}

// The pages have no separate index or search pane: both show the contents.
void HTMLHelp::HHDisplayIndex(QWidget *caller) { HHDisplayContents(caller); }
void HTMLHelp::HHDisplaySearch(QWidget *caller) { HHDisplayContents(caller); }

void HTMLHelp::Lookup(QWidget *caller) {
  // The pages define no keywords, so a lookup finds nothing: it shows the
  // default page when one is set, otherwise the caller's message.
  if (!defaultUrl_.isEmpty()) {
    ShowPage(defaultUrl_, caller);
  } else if (!msgText_.isEmpty()) {
    prompt::msgBox(msgText_, prompt::OKOnly, msgTitle_.isEmpty() ? appinfo::kAppTitle : msgTitle_);
  }
}

void HTMLHelp::HHDisplayKeyword(QWidget *caller) {
  if (!PrepareHelpFile()) return;
  Lookup(caller);
}

void HTMLHelp::HHDisplayALink(QWidget *caller) {
  if (!PrepareHelpFile()) return;
  Lookup(caller);
}

void HTMLHelp::HHClose() {
  for (auto &w : windows_) {
    if (w) w->close();
  }
}

void HTMLHelp::HHDisplayPopup(QWidget *caller) {
  QString text;
  switch (popupType_) {
    case 1:
      // Text pop-up files are not part of the help pages: after the checks
      // there is nothing to show.
      if (!PrepareHelpFile() || !CheckPopupFileName(popupFile_)) return;
      return;
    case 4:
      if (popupText_.isEmpty()) return;
      text = popupText_;
      break;
    default:  // 2 (string resources) and unknown types show nothing
      return;
  }
  const std::uint32_t fore = customColors_ ? customTextColor_ : popupTextColor_;
  const std::uint32_t back = customColors_ ? customBackColor_ : popupBackColor_;
  const auto css = [](std::uint32_t bgr) {
    // Colours are kept as red in the low byte, blue in the high byte.
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xff, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xff, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xff, 2, 16, QLatin1Char('0'));
  };
  const QString face = popupFont_.isEmpty() ? QStringLiteral("Arial") : popupFont_;
  const QString size = popupSize_.isEmpty() ? QStringLiteral("10") : popupSize_;
  QString style = QStringLiteral("font-family:'%1'; font-size:%2pt; color:%3; background-color:%4;")
                      .arg(face, size, css(fore), css(back));
  if (bold_) style += QStringLiteral(" font-weight:bold;");
  if (italic_) style += QStringLiteral(" font-style:italic;");
  if (underline_) style += QStringLiteral(" text-decoration:underline;");
  QToolTip::showText(QCursor::pos(),
                     QStringLiteral("<div style=\"%1\">%2</div>").arg(style, text.toHtmlEscaped()), caller);
  popupTextColor_ = popupBackColor_ = customTextColor_ = customBackColor_ = 0;
  popupFont_ = QStringLiteral("Arial");
  popupSize_ = QStringLiteral("10");
  bold_ = italic_ = underline_ = false;
}

void HTMLHelp::HHDeleteJumpURLSysMenu(QWidget *) {
  // The program's help windows have no jump item in their system menu.
}

void HTMLHelp::HHInvokeWhatsThisHelp(QWidget *) { QWhatsThis::enterWhatsThisMode(); }

// Help locations are never registered machine-wide here: the program's help
// lies in its own folder. The three members keep their messages and fields.
bool HTMLHelp::HHCheckRegistry(const QString &filePath) {
  if (filePath.isEmpty()) return false;
  regFileExists_ = false;
  if (!CheckHelpFileName(filePath)) return false;
  regFileName_.clear();
  regFilePath_.clear();
  return false;
}

void HTMLHelp::HHRegister(QString &filePath) {
  if (filePath.isEmpty()) return;
  const QString path = filePath;
  filePath = path.section(QLatin1Char('/'), -1);
  HHCheckRegistry(path);
}

void HTMLHelp::HHUnRegister(QString &filePath) {
  if (filePath.isEmpty()) return;
  const QString path = filePath;
  filePath = path.section(QLatin1Char('/'), -1);
  HHCheckRegistry(path);
  if (regFileName_.isEmpty()) {
    ShowInfoBox(QStringLiteral("The file ") + path + QStringLiteral(" is not registered.  ") +
                QStringLiteral("HHUnRegister will not be run as no action need be taken."));
  }
}

// The help is shown by the program's own viewer, built in: it is always
// installed and meets every minimum the two version codes can name.
bool HTMLHelp::HHInstalled() {
  installed_ = true;
  return installed_;
}

QString HTMLHelp::HHVersion() {
  hhVersion_ = QString::fromLatin1(qVersion());
  return hhVersion_;
}

QString HTMLHelp::IEVersion() {
  ieVersion_ = QString::fromLatin1(qVersion());
  return ieVersion_;
}

QString HTMLHelp::HHFriendlyName() {
  hhFriendlyName_ = QStringLiteral("unknown");
  return hhFriendlyName_;
}

QString HTMLHelp::IEFriendlyName() {
  ieFriendlyName_ = QStringLiteral("unknown");
  return ieFriendlyName_;
}

bool HTMLHelp::HHVerifyMinConfig(std::int32_t minHelpControl, std::int32_t minBrowser) {
  const bool helpOk = minHelpControl >= 16 && minHelpControl <= 26;
  const bool browserOk = minBrowser >= 256 && minBrowser <= 273;
  hhVersion_ = helpOk ? QString::fromLatin1(qVersion()) : QStringLiteral("unknown");
  ieVersion_ = browserOk ? QString::fromLatin1(qVersion()) : QStringLiteral("unknown");
  HHFriendlyName();
  IEFriendlyName();
  return helpOk && browserOk;
}

QWidget *HTMLHelp::HHWndHandle() {
  if (!hadWindow_) {
    ShowInfoBox(QStringLiteral("No HTML Help window handle to retrieve."));
    return nullptr;
  }
  if (!lastWindow_) {
    ShowInfoBox(QStringLiteral("The last HTML Help window opened has been closed."));
    hadWindow_ = false;
    return nullptr;
  }
  return lastWindow_;
}

HelpWindow *HTMLHelp::Window(const QString &windowType) const { return windows_.value(windowType); }

void HTMLHelp::ShowWarningBox(const QString &text) {
  prompt::msgBox(text, prompt::OKOnly | prompt::Exclamation, kBoxTitle);
}

void HTMLHelp::ShowInfoBox(const QString &text) {
  prompt::msgBox(text, prompt::OKOnly | prompt::Information, kBoxTitle);
}
