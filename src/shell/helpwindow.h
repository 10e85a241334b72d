#pragma once
// A help window: one window type of the program's help, showing the HTML
// topic pages of the help folder with contents, back and forward.
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // windowType names the window ("Main"); contents is the contents page.
  HelpWindow(const QString &windowType, const QUrl &contents, QWidget *owner = nullptr);

  void showPage(const QUrl &page);
  QUrl page() const;
  QTextBrowser *browser() const { return browser_; }
  QString windowType() const { return objectName(); }

 private:
  void updateTitle();

  QTextBrowser *browser_;
  QToolButton *contentsButton_;
  QToolButton *backButton_;
  QToolButton *forwardButton_;
  QUrl contents_;
};
