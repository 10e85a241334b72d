#pragma once
// The W-3 screen: Form W-3 of one payer for one filing method ("Paper",
// "E-File" or "All"), drawn like the paper form. It stands right of the
// payer and recipient selection window, which chooses the payer and saves
// the screen. Totals, count and employer come from the W-2s and are read
// only, as is box d, the payer's location code; the user completes the
// control number, the kind boxes, boxes h, 13 and 14 and the contact (the
// kinds and the contact are the payer's: the save writes them into his
// record and says so); box 15 chooses a state for boxes c and 16-19.
#include <QString>
#include <QStringList>
#include <vector>

#include "data/savefailure.h"
#include "totals/modw3.h"
#include "totals/transmittalbuild.h"
#include "totals/screens/transmittalform.h"

class QComboBox;

class frmW3 : public TransmittalForm {
  Q_OBJECT

 public:
  inline static const QString kUpdated = QStringLiteral("W-3 form updated.");
  inline static const QString kMsgContact = QStringLiteral("Please enter Contact name for this employer.");
  inline static const QString kMsgPhone = QStringLiteral("Please enter phone number for this employer.");
  inline static const SaveFailure kMsgSaveFailed{QStringLiteral("The W-3 could not be saved")};
  inline static const QString kMsgReadFailed = QStringLiteral("The W-3 information could not be read. Please try again.");
  inline static const QString kMsgBuildFailed =
      QStringLiteral("The W-3 of the payer chosen could not be shown, as the payer's totals could not be built");
  inline static const QString kMsgNoPayer = QStringLiteral("Please choose the payer whose W-3 is to be saved.");
  // Said after a save that changed the payer record, after what changed.
  inline static const QString kPayerFollows =
      QStringLiteral("The payer screen and the payer's 1096 forms show the same.");
  // Said to a key typed in box d, which shows the payer's location code.
  inline static const QString kEstablishmentNote =
      QStringLiteral("Box d is the payer's location code: change it on the payer screen.");
  // Beside box 14 when it holds other than the W-2s' sum: typed, or kept as
  // a file of an earlier version stored it.
  inline static const QString kSickPayTyped = QStringLiteral("Typed; the W-2s give %1.");
  // Box 14 typed over W-2s some of which moved to the other method since.
  inline static const QString kSickPayMoved =
      QStringLiteral("Typed before some of its W-2s were e-filed or reset; the W-2s now give %1.");
  // Refused at Save: box 14 typed over both methods below the e-filed row's.
  inline static const QString kSickPayBelowEfiled =
      QStringLiteral("Box 14 of both methods cannot be less than the %1 of the W-2s already e-filed, which their wage "
                     "file carried. To change box 14 of the W-2s not yet e-filed, choose Paper.");
  inline static const QString kSickPayOlder =
      QStringLiteral("Kept as stored before this version; the W-2s give %1. Save keeps it as typed.");
  // Asked when box 15's state changes over a State ID the user typed.
  inline static const QString kAskStateId =
      QStringLiteral("The Employer's State ID. No. %1 was typed. Do you want to clear it for the state chosen?");

  explicit frmW3(Host1096 &host, QWidget *parent = nullptr);
  ~frmW3() override;

  // Saves the W-3 shown; true when it was written.
  bool UpdateW3();
  void ClearW3();
  void SetNameW3(const QString &strNameIn);
  // Binds the boxes to the payer's row of TempW3 and shows it.
  void SetLineObjW3();
  void StateListW3();
  void StateDupeRemove();
  QString ChosenState() const;
  void DisplayStateInfoAll();
  void SearchEmployeeW3();
  // The selection window chose a payer: the "All" view of him, as it was
  // built ahead for him (totals/transmittalbuild.h), or built now; a build
  // the file refuses is told once, and nothing shown changes.
  void PayerChosen();
  // Shows the "All" view of the payer built for him.
  void ShowBuilt(const totals::W3Built &built);
  // Asks about unsaved data; true when the user stays to save.
  bool DataEdittedW3();

  // The figures, states and lists of the method shown are read again.
  void RecordsChanged(PayerId payer, const QString &formCode) override;

  // The filing method the figures count.
  modW3::Filing FilingMethod() const { return filing_; }
  // The screen shows a payer's W-3 (box e is filled).
  bool ShowsPayer() const;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool AskUnsaved() override { return DataEdittedW3(); }

 private:
  void buildControls();
  void Form_Load();
  void markChanged();
  void LoadW3();
  void FormatAmountsW3();
  void ClearPayerKindW3();
  void ClearEmployerKindW3();
  void ShowFigures(modW3::Filing filing);
  void ShowStateFigures(const totals::StateFigures &figures);
  void cboMethod_Click();
  void cboState_Click();
  // Which State ID box 15 shows: the stored one (typed, or else the
  // state's own), the one in the box, or the state's own.
  enum class StateId { Stored, Kept, Given };
  void ShowStateBox(StateId id = StateId::Stored);
  void ShowSickPayNote();

  QStringList lstState_;
  // The method box's choice; a screen for a payer just chosen counts all.
  modW3::Filing filing_ = modW3::Filing::All;

  QLineEdit *txtControl = nullptr, *txtC = nullptr, *txtD = nullptr, *txtE = nullptr, *txtH = nullptr;
  QLineEdit *Label66 = nullptr, *txtComp2 = nullptr, *Label67 = nullptr, *Label68 = nullptr, *Label69 = nullptr;
  QLineEdit *txtSickPayCheck = nullptr, *txt13 = nullptr, *txt14 = nullptr, *txt12b = nullptr, *txt9 = nullptr;
  QLineEdit *txtState = nullptr, *txtStateID = nullptr;
  QLineEdit *txtContact = nullptr, *txtPhone = nullptr, *txtFax = nullptr, *txtEmail = nullptr;
  std::vector<QLineEdit *> payerKind_, employerKind_;  // txt941 ... txtMedicare; txtNoneApply ... txtFederalGovt
  std::vector<QLineEdit *> amounts_;                   // txt1 to txt11, txt12a
  std::vector<QLineEdit *> stateAmounts_;              // txt16 to txt19
  QComboBox *cboMethod = nullptr, *cboState = nullptr;
  QLabel *lblFormYear = nullptr, *lbl14Note = nullptr;
  // The State ID the W-2s give for the state shown; another in the box is typed.
  QString stateIdGiven_;
  // Box c of the row the view shows, its own count of W-2s: shown while no
  // state is chosen (a state chosen shows its forms, as its paper prints).
  QString rowForms_;
  // The typed State ID the user chose to keep over a state's own: not asked
  // about again while the box holds it.
  QString stateIdKept_;
};
