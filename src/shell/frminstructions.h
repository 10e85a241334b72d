#pragma once
// "Tax Form Instructions": opens the IRS instructions of a return type, a
// PDF document in the program folder's Instructions folder, in the user's
// PDF viewer. A child window of the main window's work area.
#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QMdiArea;
class QPushButton;
class QRadioButton;

class frmInstructions : public QWidget {
  Q_OBJECT
 public:
  // Shows the window in the work area, loading it on first reference.
  // selectedFormCode is the form code of the return type in work ("W2",
  // "1099MISC" ...), empty when none; its option is ticked on load.
  static frmInstructions *Show(QMdiArea *area, const QString &selectedFormCode);
  // The loaded window, null when none.
  static frmInstructions *Loaded();

  explicit frmInstructions(QWidget *parent = nullptr);
  ~frmInstructions() override;

  // The folder the documents are read from.
  static QString DocumentFolder();
  // The document of the first ticked option; empty for one without.
  QString TickedDocument() const;

  QRadioButton *option(const QString &name) const;
  QPushButton *cmdDisplay() const { return cmdDisplay_; }
  QPushButton *cmdClose() const { return cmdClose_; }
  QLabel *Label4() const { return label4_; }

  void cmdDisplay_Click();
  void cmdClose_Click();
  void Label4_Click();

 private:
  void Form_Load(QMdiArea *area, const QString &selectedFormCode);
  void TickFormOption(const QString &formCode);
  bool eventFilter(QObject *watched, QEvent *event) override;

  QButtonGroup *options_;
  QPushButton *cmdDisplay_;
  QPushButton *cmdClose_;
  QLabel *label4_;
};
