#pragma once
// The program's one help object. Every Help command gives it the help
// location (HHSetHelpFile(1)), a window type ("Main") and a topic page, then
// asks it to show the topic. The help is a folder of HTML topic pages in the
// program folder, shown in the program's own help window.
#include <QMap>
#include <QPointer>
#include <QString>
#include <cstdint>

class HelpWindow;
class QWidget;

class HTMLHelp {
 public:
  // The process-wide instance, created on first use.
  static HTMLHelp &Instance();
  // Closes its windows and ends the instance (program end and tests).
  static void DestroyInstance();

  HTMLHelp() = default;
  ~HTMLHelp();
  HTMLHelp(const HTMLHelp &) = delete;
  HTMLHelp &operator=(const HTMLHelp &) = delete;

  // Folder of the help pages, under the program folder.
  static const QString kHelpFolder;
  // The page a display shows when no topic was set.
  static const QString kContentsPage;

  void HHDeleteJumpURLSysMenu(QWidget *window);
  void HHDisplayTopicURL(QWidget *caller = nullptr);
  void HHDisplayTopicID(QWidget *caller = nullptr);
  void HHDisplaySearch(QWidget *caller = nullptr);
  void HHDisplayKeyword(QWidget *caller = nullptr);
  void HHDisplayIndex(QWidget *caller = nullptr);
  void HHDisplayContents(QWidget *caller = nullptr);
  void HHDisplayALink(QWidget *caller = nullptr);
  void HHRegister(QString &filePath);
  void HHUnRegister(QString &filePath);
  bool HHCheckRegistry(const QString &filePath);
  void HHClose();
  void HHDisplayPopup(QWidget *caller = nullptr);
  void HHInvokeWhatsThisHelp(QWidget *window);
  bool HHVerifyMinConfig(std::int32_t minHelpControl, std::int32_t minBrowser);
  bool EnsureFileExists(QString &filePath);
  // Selector 1: the program's help location; any other: empty text.
  QString HHSetHelpFile(short selector);

  void HHWindow(const QString &v) { window_ = v; }
  QString HHWindow() const { return window_; }
  void HHTopicURL(const QString &v) { topicUrl_ = v; }
  QString HHTopicURL() const { return topicUrl_; }
  void HHTopicID(std::int32_t v) { topicId_ = v; }
  std::int32_t HHTopicID() const { return topicId_; }
  void HHMsgTitle(const QString &v) { msgTitle_ = v; }
  QString HHMsgTitle() const { return msgTitle_; }
  void HHMsgText(const QString &v) { msgText_ = v; }
  QString HHMsgText() const { return msgText_; }
  void HHKeyword(const QString &v) { keyword_ = v; }
  QString HHKeyword() const { return keyword_; }
  void HHDefaultURL(const QString &v) { defaultUrl_ = v; }
  QString HHDefaultURL() const { return defaultUrl_; }
  void HHALink(const QString &v) { aLink_ = v; }
  QString HHALink() const { return aLink_; }
  void CHMFile(const QString &v) { helpFile_ = v; }
  QString CHMFile() const { return helpFile_; }
  void HHShowOnTop(bool v) { showOnTop_ = v; }
  bool HHShowOnTop() const { return showOnTop_; }
  QString HHRegFileName() const { return regFileName_; }
  QString HHRegFilePath() const { return regFilePath_; }
  bool HHRegFileExists() const { return regFileExists_; }
  void HHPopupFile(const QString &v) { popupFile_ = v; }
  void HHPopupID(std::int32_t v) { popupId_ = v; }
  void HHPopupText(const QString &v) { popupText_ = v; }
  void HHPopupType(std::int32_t v) { popupType_ = v; }
  void HHPopupTextColor(std::uint32_t v) { popupTextColor_ = v; }
  void HHPopupBackColor(std::uint32_t v) { popupBackColor_ = v; }
  void HHPopupCustomTextColor(std::uint32_t v) { customTextColor_ = v; }
  void HHPopupCustomBackColor(std::uint32_t v) { customBackColor_ = v; }
  void HHPopupCustomColors(bool v) { customColors_ = v; }
  bool HHPopupCustomColors() const { return customColors_; }
  void HHPopupTextFont(const QString &v) { popupFont_ = v; }
  void HHPopupTextSize(const QString &v) { popupSize_ = v; }
  void HHPopupTextBold(bool v) { bold_ = v; }
  void HHPopupTextItalic(bool v) { italic_ = v; }
  void HHPopupTextUnderline(bool v) { underline_ = v; }
  bool HHInstalled();
  QString HHVersion();
  QString IEVersion();
  QString HHFriendlyName();
  QString IEFriendlyName();
  // The last help window shown; null (after telling the user) when none
  // was shown or the user closed it.
  QWidget *HHWndHandle();

  // The open help window of a window type, null when there is none.
  HelpWindow *Window(const QString &windowType) const;

 private:
  bool CheckHelpFileName(const QString &path);
  bool CheckPopupFileName(const QString &file);
  bool PrepareHelpFile();
  HelpWindow *ShowPage(const QString &page, QWidget *caller);
  void Lookup(QWidget *caller);
  void ShowWarningBox(const QString &text);
  void ShowInfoBox(const QString &text);

  QString helpFile_;
  QString aLink_;
  QString defaultUrl_;
  bool installed_ = false;
  QString keyword_;
  QString msgText_;
  QString msgTitle_;
  bool showOnTop_ = false;
  std::int32_t topicId_ = 0;
  QString topicUrl_;
  QString window_;
  QString regFileName_;
  QString regFilePath_;
  bool regFileExists_ = false;
  QString popupFile_;
  std::int32_t popupType_ = 0;
  QString popupText_;
  std::int32_t popupId_ = 0;
  std::uint32_t popupTextColor_ = 0;
  std::uint32_t popupBackColor_ = 0;
  std::uint32_t customTextColor_ = 0;
  std::uint32_t customBackColor_ = 0;
  bool customColors_ = false;
  QString popupFont_;
  QString popupSize_;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  QString hhVersion_;
  QString ieVersion_;
  QString hhFriendlyName_;
  QString ieFriendlyName_;
  QPointer<QWidget> lastWindow_;
  bool hadWindow_ = false;

  QMap<QString, QPointer<HelpWindow>> windows_;
};

// The program's help object.
inline HTMLHelp &htmlHelp() { return HTMLHelp::Instance(); }
