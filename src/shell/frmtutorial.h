#pragma once
// The user guide: a tabbed child window docked along the right edge of the
// main window's work area that walks a new user through the four steps of
// the work (payer, recipients, tax form, printing). Other windows turn it
// to the tab of what the user is doing while it is open. Its check box
// keeps the wish not to see it again in LogFile.Tutorials ("0"; "-1" shows
// it at start-up), stored on every way of closing it.
#include <QMap>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

class frmTutorial : public QWidget {
  Q_OBJECT
 public:
  // Loads the guide (one at a time) and shows it as a child window of the
  // main window, docked along the right edge of background (when given).
  static frmTutorial *Show(QWidget *background);
  // Offered unasked as a window opens: shown behind the working windows,
  // so that it never covers a form the user opened.
  static frmTutorial *Offer(QWidget *background);
  // The loaded guide, null when none.
  static frmTutorial *Loaded();
  // While the guide is open (TutorialClosed false): turns it to a tab,
  // 0 "Guide", 1 to 4 the steps.
  static void TurnTo(int tab);

  QTabWidget *tabTutorial = nullptr;
  QCheckBox *chkDoNotShow = nullptr;
  QPushButton *cmdNext = nullptr;
  QPushButton *cmdClose = nullptr;
  QLabel *lblSupportLink = nullptr;
  QLabel *lblVideo = nullptr;
  QLabel *lblEmployee = nullptr;
  // lblSupportStep1 to lblSupportStep4.
  QLabel *lblSupportStep[4] = {};
  // An instruction box by name ("msg1_1" ... "msgPrint_10").
  QTextEdit *Box(const QString &name) const { return boxes_.value(name); }
  QStringList BoxNames() const { return boxes_.keys(); }

  void tabTutorial_Click();
  void cmdNext_Click();
  void chkDoNotShow_Click();
  // Stores the preference and closes the guide.
  void cmdClose_Click();
  void lblSupportLink_Click();
  void lblVideo_Click();
  void lblEmployee_Click();

 protected:
  // Every way of closing stores the preference, as the Close button does.
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  frmTutorial();
  void Form_Load(QWidget *background);
  void LoadDoNotShowState();
  void FillSteps();
  void StorePreference();
  void ShowDoNotShowState();
  QWidget *BuildGuideTab();
  QWidget *BuildStepTab(int step);
  QLabel *Link(const QString &text);

  QMap<QString, QTextEdit *> boxes_;
  QPointer<QWidget> background_;
  bool stored_ = false;
};
