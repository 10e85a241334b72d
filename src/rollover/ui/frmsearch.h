#pragma once
// The two search windows: one looks for last year's database, the other
// (only when the first found nothing) for the sibling product's exporter.
// Each walks the fixed volumes off the window's thread, records what it
// found as the roll-over state, closes and hands over to the offer.
#include <QDialog>
#include <atomic>
#include <thread>

#include "rollover/search.h"

class QLabel;
class QProgressBar;

namespace rollover::ui {

class frmSearch : public QDialog {
  Q_OBJECT
 public:
  enum class Kind { Database, Exporter };
  explicit frmSearch(Kind kind, QWidget *parent = nullptr);
  ~frmSearch() override;
  // Shows the window modally; returns when it has closed (and, when it
  // handed over, after the offer that followed).
  static void ShowModal(Kind kind);

  QLabel *lblTitle = nullptr;
  QLabel *lblSearchMessage = nullptr;
  QProgressBar *ProgressBar1 = nullptr;

 protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  void cmdCheck_Click();
  WalkResult walk(const QString &sought, bool stopAtFailure);
  // Writes the row; a failed write is told and ends the search without
  // handing over (the offer would only ask for the search again).
  bool record(const QString &software, const QString &directory, const QString &status);
  void handOver();

  Kind kind_;
  bool checked_ = false;
  bool closed_ = false;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace rollover::ui
