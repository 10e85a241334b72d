#pragma once
// The program's main window: every screen is a child window inside it or
// a dialog above it. Loading it opens the database of the program folder;
// every activation runs the schema upkeep and the first one the one-time
// start-up steps; closing it closes every other window and offers a
// backup, or closes and compacts the database.
#include <QMainWindow>
#include <QPrinterInfo>
#include <memory>

#include "data/bsdrive.h"
#include "worksession/ui/workcontext.h"

class QAction;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QStatusBar;
class frmBackground;

namespace platform {
class InstanceLock;
}

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  frmMain();
  ~frmMain() override;

  // The main window while it exists, else null.
  static frmMain *Instance();

  // Start-up after the update client: false when the program must end at
  // once (another copy runs, the database cannot be opened, or it lies on
  // a network location).
  bool MDIForm_Load();
  void MDIForm_Activate();
  void MDIForm_QueryUnload();
  void MDIForm_Unload();
  void MDIForm_Resize();

  // The database commands.
  void mnuOpen_Click();
  void mnuClose_Click();
  void mnuCompact_Click();
  void mnuExit_Click();
  void mnuBak_Click();
  void mnuBakRes_Click();
  void mnuRepair_Click();
  // Help and small windows.
  void mnuCont_Click();
  void mnuTutorial_Click();
  void mnuInstructions_Click();
  void mnuBrindleTaxForms_Click();
  void mnuBenefit_Click();
  void mnuVtool_Click();
  void mnuVstatus_Click();

  // Runs the command of a menu item or toolbar button by its control
  // name, whatever the item's enabled state.
  void RunCommand(const QString &name);
  // A menu item (or a menu's own item) by its control name.
  QAction *MenuItem(const QString &name) const;
  QMenu *Menu(const QString &name) const;
  QPushButton *Button(const QString &name) const;
  QMdiArea *WorkArea() const { return mdi_; }
  // What the user is working on; handed to the windows this window opens.
  WorkContext *Context() const { return context_; }
  QWidget *Background() const;
  // Shows a window as a child window of the main window.
  void ShowChild(QWidget *window);
  bool FirstActivationDone() const { return firstActivationDone_; }

  // The disk searches for last year's file asked for in this run, as the
  // roll-over counts them ("0" once the database is open).
  const QString &SearchRuns() const { return searchRuns_; }
  void SetSearchRuns(const QString &runs) { searchRuns_ = runs; }

  // The hidden toolbar and status box. The payer and status panels follow
  // the work context (shell/statuspanels.h).
  QWidget *PnlToolBar = nullptr;
  QWidget *PnlStatusBox = nullptr;
  QStatusBar *StatusBar1 = nullptr;
  QLabel *pnlStatus = nullptr;
  QLabel *pnlPayer = nullptr;
  QLabel *pnlDataList = nullptr;

 protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  void BuildMenus();
  void BuildPanels();
  void ChooseTaxFormPrinter();
  void AskBackupOnExit();

  QMdiArea *mdi_ = nullptr;
  frmBackground *background_ = nullptr;
  std::unique_ptr<platform::InstanceLock> lock_;
  bsDrive drive_;
  WorkContext *context_ = nullptr;
  bool firstActivationDone_ = false;
  QString searchRuns_ = QStringLiteral("0");
  bool unloading_ = false;
};

namespace Globals {

// Printer for tax forms; a null printer when the stored name is not installed.
inline QPrinterInfo TaxFormPrinter;

// -1 puts the main window into its open state (title with the database
// path, data menus and form buttons enabled, work tables marked); any
// other value into its closed state. Errors go to the caller.
void SetDatabaseOpenState(int state);

}  // namespace Globals
