#pragma once
// The problems that kept an e-file run from being built: one row each
// (payer, recipient, form, box, what is wrong), all of the run at once. The
// list stays open beside the work while the user mends the returns, and
// can be saved as a text file.
#include <QList>
#include <QWidget>

#include "efile/problems.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace efile_ui {

class frmEfileProblems : public QWidget {
 public:
  // Shows the run's problems (in the main window), replacing the list of
  // an earlier run.
  static frmEfileProblems *Open(const QString &formCaption, const QList<efile::Problem> &problems);
  static frmEfileProblems *Loaded();

  QLabel *lblHeading = nullptr;
  QTableWidget *grdProblems = nullptr;
  QPushButton *cmdSave = nullptr, *cmdClose = nullptr;
  // Opens the payer screen on the payer of the row chosen, where the
  // problem is in his own data (the name, address or contact).
  QPushButton *cmdPayer = nullptr;

  // Writes the list, tab-separated with a heading line, to a file the user
  // chooses.
  void cmdSave_Click();

  // Wide enough for every column of the list, so that a window placed at
  // its size hint (in the main window) shows them all.
  QSize sizeHint() const override;

 private:
  frmEfileProblems();
  void Fill(const QString &formCaption, const QList<efile::Problem> &problems);
  // The payer whose own data the chosen row is about; 0 for none.
  qint64 ChosenPayer() const;
  void cmdPayer_Click();

  QList<efile::Problem> problems_;
};

}  // namespace efile_ui
