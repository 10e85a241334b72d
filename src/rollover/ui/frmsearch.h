#pragma once
// The search for last year's data: one walk of the fixed volumes, off the
// window's thread, looks for last year's database and for the sibling
// product's exporter at once. The window shows its progress and a Cancel
// and leaves the program usable meanwhile; at the end it records what it
// found as the roll-over state, closes and hands over to the offer. When
// nothing was found it says so and offers to look for the file by hand.
#include <QDialog>
#include <QPointer>
#include <atomic>
#include <thread>

#include "rollover/search.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace rollover::ui {

class frmSearch : public QDialog {
  Q_OBJECT
 public:
  explicit frmSearch(QWidget *parent = nullptr);
  ~frmSearch() override;
  // Opens the window (or raises the one open) and starts its check; returns
  // at once. The window deletes itself when it closes.
  static void Start();
  // The window while it is open.
  static frmSearch *Running();

  QLabel *lblTitle = nullptr;
  QLabel *lblSearchMessage = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdCancel = nullptr;

 protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  // Escape is a Cancel too.
  void reject() override;

 private:
  void cmdCheck_Click();
  void cmdCancel_Click();
  void showProgress();
  void walkEnded();
  // Writes the row; a failed write is told and ends the search without
  // handing over (the offer would only ask for the search again).
  bool record(const QString &software, const QString &directory, const QString &status);
  void handOver();
  void nothingFound();
  void stopWalk();

  bool checked_ = false;
  bool finished_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  WalkProgress progress_;
  WalkResult result_;
  std::thread worker_;
  QTimer *poll_ = nullptr;
  static QPointer<frmSearch> running_;
};

}  // namespace rollover::ui
