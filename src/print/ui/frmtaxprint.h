#pragma once
#include <QStringList>
// "Tax Form Printing": the one window from which returns and transmittals
// are previewed and printed. The user picks a payer and a return type (or
// the 1096 of one), moves recipients between the list of returns not yet
// printed and the list of printed ones (marking them), picks the copies,
// the paper, the W-2 sheet layout and the alignment, and runs View or
// Print. A child window of the main window; one at a time.
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "data/keys.h"
#include "data/ui/rowsmodel.h"
#include "print/alignment.h"
#include "print/payeelists.h"
#include "print/screentotals.h"
#include "print/printbuild.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class RowListView;
class QPushButton;
class QToolButton;
class QRadioButton;
class QTimer;

namespace print_ui {

struct ScreenForm;

// The filler keys the commands append for the empty places of a payer's
// last sheet: {kFillerPayee, "98"} and {kFillerPayee, "99"}.
inline constexpr int kFillerPayee = 99999;
inline bool IsFillerKey(const print::ReturnKey &k) { return k.persId == kFillerPayee; }

// What a View or Print command hands to the run of the chosen type.
struct RunRequest {
  bool preview = false;
  QString form;          // the chosen type's code; "1096" with the 1096 box ticked
  QString link;          // the return type (the 1096's type)
  PayerId payer = 0;
  std::vector<print::ReturnKey> keys;  // chosen returns in list order, then the filler keys
  bool fromPrintedList = false;
};

// What the print screen needs of windows built elsewhere. Each does the
// least its caller relies on until its owner installs it.
struct PrintScreenHooks {
  // The e-file notice ("E-File" / "Not Now"); true when the user chose to
  // e-file. Default: not shown, false.
  std::function<bool(const QString &agency)> showEfileNotice;
  // Leaves the print screen for the e-file screens. Default: nothing.
  std::function<void()> openEfileScreens;
  // The search window over this screen's lists. Default: nothing.
  std::function<void(const QString &sort)> showSearch;
  // Runs a View or Print command (the print runs): false when the run
  // stopped with nothing marked printed, having said why. Default: nothing.
  std::function<bool(class frmTaxPrint &screen, const RunRequest &request)> run;
};
PrintScreenHooks &hooks();

class frmTaxPrint : public QWidget {
  Q_OBJECT
 public:
  // The loaded window, loading and showing it (in the main window) when it
  // is not.
  static frmTaxPrint *Load();
  static frmTaxPrint *Loaded();

  ~frmTaxPrint() override;

  // Choices.
  QComboBox *cboPayer = nullptr, *cboTaxForm = nullptr, *cboSort = nullptr, *cboMethod = nullptr,
            *cboState = nullptr, *cboState3C = nullptr, *cboYear = nullptr, *cboYearW2C = nullptr;
  QGroupBox *fra1099 = nullptr;
  QCheckBox *opt1096 = nullptr, *chkCorrected = nullptr;
  // Lists.
  QLineEdit *txtSearch = nullptr, *txtThreshold = nullptr;
  QRadioButton *optTop = nullptr, *optBottom = nullptr;
  QLabel *lblTopList = nullptr, *lblBottomList = nullptr, *Label2 = nullptr, *lblMove = nullptr;
  // The returns not printed and printed: views of the window's models of
  // them (several highlighted at once).
  RowListView *lstPayees = nullptr, *lstPrinted = nullptr;
  QPushButton *cmdDown = nullptr, *cmdUp = nullptr, *cmdSelectAll = nullptr;
  QToolButton *cmdSearch = nullptr;
  QGroupBox *fraPayees = nullptr;
  // Paper, layout, copies and boxes.
  QGroupBox *fraPrinting = nullptr, *fraFormat = nullptr, *fraCopy = nullptr, *FraSSN = nullptr;
  QRadioButton *optPreprinted = nullptr, *optLaser = nullptr;
  QRadioButton *opt2Up = nullptr, *opt3Up = nullptr, *opt4Horiz = nullptr, *opt4Vert = nullptr;
  QCheckBox *chkA = nullptr, *chkB = nullptr, *chkC = nullptr, *chkD = nullptr, *chk1 = nullptr, *chk2 = nullptr;
  QLabel *lblCopyANote = nullptr;  // blank paper prints Copy A's values for the red-ink form
  QCheckBox *chkB2 = nullptr, *chkSSA = nullptr, *chkPrintInstructions = nullptr, *chkTotal = nullptr,
            *chkSecondForm = nullptr, *chkVoid = nullptr;
  QRadioButton *optYes = nullptr, *optNo = nullptr;
  // Transmittal figures.
  QGroupBox *fra96Info = nullptr, *fraYear = nullptr, *fraYearW2C = nullptr;
  QLabel *lblMethod = nullptr, *lblState = nullptr, *lblPrintedCaption = nullptr;
  QLineEdit *txtCount = nullptr, *txtAmt = nullptr, *txtFedTax = nullptr, *txtPrinted = nullptr;
  // Alignment.
  QGroupBox *fraAlign = nullptr;
  QComboBox *cboLineUpDown = nullptr, *cboLeftRight = nullptr, *cboForm2Alignment = nullptr;
  QLabel *lbl2ndForm = nullptr, *lblLine = nullptr;
  QPushButton *cmdAlign = nullptr, *cmdTestPrint = nullptr;
  // Messages and commands.
  QLabel *lblAnalysis = nullptr, *lblCount = nullptr, *lblMessage = nullptr, *lblProgress = nullptr;
  // Why a transmittal's View and Print wait, and what to do.
  QLabel *lblTransmittalWait = nullptr;
  QPushButton *cmdPreview = nullptr, *cmdPrint = nullptr, *cmdHelp = nullptr, *cmdExit = nullptr;

  // The chosen payer's key (0: none), the chosen type's code (empty: none).
  PayerId PayerKey() const { return payer_; }
  // The filing method chosen in the method box: the W-3 and 1096 figures and
  // runs count the returns filed that way.
  print::Filing FilingMethod() const { return filing_; }
  bool TopListActive() const { return topActive_; }
  bool BottomListActive() const { return bottomActive_; }
  int SelectedCount() const { return selectedCount_; }
  // The alignment offsets of the current form, layout and paper.
  const print::AlignmentTwips &Twips() const { return twips_; }
  // The keys of a list's entries (all, or the highlighted ones).
  std::vector<print::ReturnKey> Keys(RowListView *list, bool highlightedOnly) const;

  // Handlers, as the user's clicks run them.
  void cboPayer_Click();
  void cboTaxForm_Click();
  void cboMethod_Click();
  void cboSort_Click();
  // The search window's sort: the choice ("TIN", "Last Name" ...) made in
  // the sort box, when the box has it, and both lists filled again.
  void SortBy(const QString &sort);
  void cboState_Click();
  void cboYear_Click();
  void cboYearW2C_Click();
  void opt1096_Click();
  void cmdDown_Click();
  void cmdUp_Click();
  void cmdSelectAll_Click();
  void cmdSearch_Click();
  void lstPayees_Click();
  void lstPrinted_Click();
  void txtSearch_Change();
  void cmdAlign_Click();
  void cmdTestPrint_Click();
  void cmdPreview_Click();
  void cmdPrint_Click();
  void cmdHelp_Click();
  void cmdExit_Click();

  // Chooses a return type as its hidden option would: nothing when it is
  // already the chosen one.
  void SelectForm(const QString &code);
  // The lists again from the database, the counts line and the W-2c year.
  void RefreshPayeeLists();
  // Converts the alignment lists into Twips().
  void AlignmentToTwips();
  // The 1096 run's corrected figures (filled by the print runs).
  void Display96Corrected();

  // The e-file checks before Copy A of the chosen keys (W-2, 1099-B, -C,
  // -DIV, -INT, -MISC, -R, -S, 1098, 1098-T): the duplicate-filing warning
  // when one is marked for e-filing, else the e-file notice. False when
  // the user chose to e-file instead (the screen has then closed).
  bool CheckCopyA(const std::vector<print::ReturnKey> &keys);
  // Opens the instructions document of the chosen type (or says which
  // copy to choose).
  void OpenTaxInstructions();
  // The command state while a run goes on: every choice and command off.
  void SetRunning(bool running);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  // Says a list or record that could not be read, once while the screen is
  // open: an empty list never stands for one that was not read.
  void SayNotRead(const QString &failure);
  QStringList toldNotRead_;
  RowsModel<print::PayeeItem> *payeeRows_ = nullptr, *printedRows_ = nullptr;
  RowsModel<print::PayeeItem> *RowsOf(const RowListView *list) const;
  frmTaxPrint();
  void BuildControls();
  void ConnectControls();
  void Form_Load();
  void Form_Activate();

  // Form choice (frmtaxprint_forms.cpp).
  void RunFormStep(const QString &code);
  // The form box shows the type the screen is set up for again.
  void ShowFormInWork();
  // The form's stored alignment (name: its row's), read before a choice of
  // it changes what is shown; false when the file refused it, the user told
  // that form could not be chosen.
  bool AlignmentReadFirst(const QString &name, const QString &form);
  void InfoReturnStep(const ScreenForm &f);
  void W2Step();
  void W2CStep();
  void W3Step();
  void W3CStep();
  void ClearW2Options();
  void ClearOtherFrames(const QString &keep);
  void ResetLayoutOptions();
  void ShowOwnLayout(const QString &code);
  void EnablePrintChoices(bool on);
  void ShowSSNChoice(bool on);
  void ShowCopyB2(bool on);
  void ShowRecipientLists(bool on);
  void EnablePrintFrames(bool on);
  // Opens on the type in work: the form code, or for the 1096 the type it
  // totals (a W-2 family type has no 1096 of its own).
  void SelectFormOption(const QString &code, const QString &summarised);
  bool Is(const char *code) const;
  bool Box1096() const;

  // Paper, layout and copy rules (frmtaxprint_options.cpp).
  void optPreprinted_Click();
  void optLaser_Click();
  void opt2Up_Click();
  void optOtherLayout_Click();
  void SetW2LayoutCopies();
  void ShowSecondFormChoice();
  void ShowBlankFormChoices();
  void ShowCopyANote();
  void EnableLineAlignment(bool on);
  void EnableLayoutAndCopies(bool on);
  void ClearCopies();
  void EnableCopiesABCD();
  void EnableCopies12();
  void chkCopy_Click(QCheckBox *box, bool ticked);
  void chkB_Click(bool ticked);
  void chkC_Click(bool ticked);
  void chkB2_Click(bool ticked);
  void chkSSA_Click(bool ticked);
  void chkSecondForm_Click(bool ticked);
  void chkVoid_Click(bool ticked);
  void chkTotal_Click(bool ticked);
  void chkCorrected_Click();

  // Lists (frmtaxprint_lists.cpp).
  void FillList(RowListView *list, print::PayeeList which);
  void Move(bool down);
  // The payees the highlighted entries of a list are returns of: a payee
  // with two returns is one payee however many of them are highlighted.
  int HighlightedPayees(const RowListView *list) const;
  void CountHighlighted(bool top);
  void SetHighlight(RowListView *list, int row, bool on);
  void ClearHighlights(RowListView *list);
  void ShowPrintCounts();
  RowListView *ActiveList() const;
  // The returns moved down to be printed, not printed yet: they stand at the
  // head of the lower list, highlighted there, until printed (which marks
  // them) or moved up again; another payer, type or year lets them go.
  void PlaceToPrint();
  bool IsToPrint(const print::PayeeItem &item) const;
  int ToPrintListed() const;
  QString ListedFor() const;

  // Transmittal figures (frmtaxprint_totals.cpp).
  void ShowFigures();
  // Shows why the W-3, W-3c or 1096 cannot be viewed or printed yet while
  // returns it sums are not printed; hides the note otherwise.
  void ShowTransmittalWait();
  void ShowTransmittalFigures(bool w3);
  QString W3Missing() const;
  // Under the W-3 or 1096 figures: the list of printed returns (every
  // return a W-3 or 1096 sums is printed), from which its runs take the
  // payees they are for; elsewhere both lists as they stand.
  void ArrangeLists(bool underFigures);
  void ShowFigureBoxes(const print::TransmittalFigures &figures, const QString &missing);
  void PlaceFigureMessage();
  void FillW2CYears();
  void FillW3CYears();
  void FillW3States();
  void FillW3CStates();
  void LayoutTotals(bool methodOnTop);

  // Alignment (frmtaxprint_align.cpp).
  void LoadLineList(print::LineRange range);
  void ArrangeSecondFormAlignment();
  void LoadFormAlignment();
  QString AlignmentName() const;

  // Commands (frmtaxprint_commands.cpp).
  void RunCommand(bool preview);

  // State.
  int payer_ = 0;
  print::Filing filing_ = print::Filing::Paper;
  QString selected_;   // the chosen type's option
  QString lastForm_;   // the type the 1096 box returns to
  QString link_;       // the type being printed, its alignment stored under its code
  bool efileBox_ = false;  // "Efile?"
  bool topActive_ = false, bottomActive_ = false;
  int selectedCount_ = 0;
  std::vector<print::ReturnKey> toPrint_;
  QString toPrintFor_;  // the payer, type and year they were moved for
  bool tipArmed_ = false;
  QString tipText_;
  QTimer *tipTimer_ = nullptr;
  bool transmittalFound_ = true;
  QRect messageHome_;  // the message's place over the lists
  bool running_ = false;
  bool loading_ = false;
  print::AlignmentTwips twips_;
};

}  // namespace print_ui
