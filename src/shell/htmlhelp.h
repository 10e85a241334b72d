#pragma once
// The program's one help object. Every Help command gives it the help
// location (HHSetHelpFile(1)), a window type ("Main") and a topic page, then
// asks it to show the topic. The help is a folder of HTML topic pages in the
// program folder, shown in the program's own help window.
#include <QMap>
#include <QPointer>
#include <QString>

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

  void HHDisplayTopicURL();
  bool EnsureFileExists(QString &filePath);
  // Selector 1: the program's help location; any other: empty text.
  QString HHSetHelpFile(short selector);

  void HHWindow(const QString &v) { window_ = v; }
  QString HHWindow() const { return window_; }
  void HHTopicURL(const QString &v) { topicUrl_ = v; }
  QString HHTopicURL() const { return topicUrl_; }
  void CHMFile(const QString &v) { helpFile_ = v; }
  QString CHMFile() const { return helpFile_; }
  // The open help window of a window type, null when there is none.
  HelpWindow *Window(const QString &windowType) const;

 private:
  bool CheckHelpFileName(const QString &path);
  bool PrepareHelpFile();
  HelpWindow *ShowPage(const QString &page);
  void ShowWarningBox(const QString &text);

  QString helpFile_;
  QString topicUrl_;
  QString window_;

  QMap<QString, QPointer<HelpWindow>> windows_;
};

// The program's help object.
inline HTMLHelp &htmlHelp() { return HTMLHelp::Instance(); }
