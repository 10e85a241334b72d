#pragma once
// The problems that kept an e-file run from being built, and the fields a
// file made leaves blank where its records allow it: one row each (payer,
// recipient, form, box, what is wrong), all of the run at once. The
// list stays open beside the work while the user mends the returns, and
// can be saved as a text file.
#include <QList>
#include <functional>
#include <optional>
#include <QWidget>

#include "efile/problems.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace efile_ui {

class frmEfileProblems : public QWidget {
 public:
  // Shows the run's problems (in the main window), replacing the list of
  // an earlier run. recheck: the run's selection checked again; after
  // every save of a payer, recipient or return the list shows what it
  // answers, so a problem mended leaves it.
  using Recheck = std::function<std::optional<efile::ProblemList>()>;
  static frmEfileProblems *Open(const QString &formCaption, const efile::ProblemList &problems, Recheck recheck = {});
  static frmEfileProblems *Loaded();

  QLabel *lblHeading = nullptr;
  QTableWidget *grdProblems = nullptr;
  QPushButton *cmdSave = nullptr, *cmdClose = nullptr;
  // The screen that mends the problem of the row chosen, each on the
  // record of the row's keys (a double click opens it too): the payer
  // screen for the payer's own data (name, address, contact, TIN), the
  // payee screen for a recipient's (name, TIN, address), and the return's
  // screen beside the selection window for a box of a return (named by
  // its form: "Open W-2...", "Open W-3...").
  QPushButton *cmdPayer = nullptr, *cmdRecipient = nullptr, *cmdReturn = nullptr;

  // Writes the list, tab-separated with a heading line, to a file the user
  // chooses.
  void cmdSave_Click();

  // Wide enough for every column of the list, so that a window placed at
  // its size hint (in the main window) shows them all.
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  // The columns fit the list's width: the names and boxes take their
  // room, at most three fifths of it, and the problem the rest, wrapped.
  void FitColumns();
  frmEfileProblems();
  void Fill(const QString &formCaption, const efile::ProblemList &problems);
  // The problem of the row chosen; null for none.
  const efile::Problem *Chosen() const;
  // The commands follow the row chosen.
  void ShowCommands();
  void cmdPayer_Click();
  void cmdRecipient_Click();
  void cmdReturn_Click();

  // The records written since the list was made: it is checked again once
  // their unit is announced.
  void CheckAgain();
  Recheck recheck_;
  bool recheckDue_ = false;
  efile::ProblemList problems_;
  mutable efile::Problem chosen_;  // the row chosen, as read
  QString formCaption_;
};

}  // namespace efile_ui
