#pragma once
// "Search Tax Transaction": finds a payee by TIN or name in the two lists of
// the list window in use (the print screen while it is open, the selection
// window while it shows a chosen payer) and makes the found entry the
// current one there.
// A child window of the main window's work area, kept on top.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QMdiArea;
class QPushButton;
class QRadioButton;

class frmSearch : public QWidget {
  Q_OBJECT
 public:
  // The list window whose lists a search works on.
  enum class Lists { None, Selection, Print };
  static Lists InUse();

  // Shows the window in the work area, loading it on first reference.
  static frmSearch *Show(QMdiArea *area);
  static frmSearch *Loaded();

  explicit frmSearch(QWidget *parent = nullptr);
  ~frmSearch() override;

  QComboBox *cboSort() const { return cboSort_; }
  QLineEdit *txtSearch() const { return txtSearch_; }
  QRadioButton *optTop() const { return optTop_; }
  QRadioButton *optBottom() const { return optBottom_; }
  QPushButton *cmdSearch() const { return cmdSearch_; }
  QPushButton *cmdClose() const { return cmdClose_; }

  // The print screen writes its own sort choice before showing the window
  // ("TIN" reads "SSN" here).
  void SetSortChoice(const QString &printSort);

  void cboSort_Click();
  void cmdSearch_Click();
  void cmdClose_Click();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void Form_Load();

  QComboBox *cboSort_;
  QLineEdit *txtSearch_;
  QRadioButton *optTop_;
  QRadioButton *optBottom_;
  QPushButton *cmdSearch_;
  QPushButton *cmdClose_;
};
