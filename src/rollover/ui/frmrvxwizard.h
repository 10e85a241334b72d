#pragma once
// The wizard that carries the sibling product's export files over: it
// starts the product's exporter, leads the user through the export and
// imports the export folder.
#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace rollover::ui {

class frmRVXwizard : public QDialog {
  Q_OBJECT
 public:
  explicit frmRVXwizard(QWidget *parent = nullptr);
  static void ShowModeless();
  // The folder the exporter saves into.
  static QString ExportFolder();

  QWidget *picWizardMain = nullptr;
  QWidget *picWizard[3] = {nullptr, nullptr, nullptr};
  QLabel *lblMain = nullptr;
  QPushButton *cmdStart = nullptr;
  QLabel *lblNotNow = nullptr;
  QLabel *lblWizard0 = nullptr;
  QLabel *lblWizard1Step3_2 = nullptr;
  QLabel *lblMsg = nullptr;
  QLabel *lblPayers = nullptr;
  QLabel *lblRecipients = nullptr;
  QLabel *Label11 = nullptr;
  QLabel *lblError = nullptr;
  QPushButton *cmdPrint = nullptr;
  QPushButton *cmdBack = nullptr;
  QPushButton *cmdNext = nullptr;
  QPushButton *cmdFinish = nullptr;
  int page() const { return page_; }

  // Both waits for the exporter to end stop after this time.
  static constexpr int kExporterWaitMs = 10000;

 protected:
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void showPage(int page);
  void startExporter();
  void cmdStart_Click();
  void cmdCallRVX_Click();
  void cmdNext_Click();
  void cmdBack_Click();
  void cmdFinish_Click();
  void lblNotNow_Click();
  void cmdPrint_Click();
  // The words above the buttons, in the lines they need.
  void sayMsg(const QString &text);
  void directions_Click();
  void closeExporter();
  void finish(const QString &status, bool endServer);

  int page_ = 0;
  QString lblDir_;
  bool leaving_ = false;
};

}  // namespace rollover::ui
