#pragma once
// The W-3c screen: Form W-3c of one payer for one year corrected, with the
// totals previously reported and the corrected totals of the payer's
// completed W-2c returns. It stands right of the payer and recipient
// selection window, which chooses the payer and saves the screen; the year
// list chooses the W-3c, the state list its state line. The kind boxes
// show the payer's kinds; the user completes the identification numbers,
// the amounts, the explanation of decreases, the adjustment answer with its
// date and the contact (the payer's: the save writes it into his record
// and says so).
#include <QString>
#include <QStringList>

#include "data/savefailure.h"
#include "totals/screens/transmittalform.h"

class QComboBox;

class frmW3C : public TransmittalForm {
  Q_OBJECT

 public:
  inline static const QString kUpdated = QStringLiteral("W-3C form updated.");
  // Said after a save that changed the payer record, after what changed.
  inline static const QString kPayerFollows = QStringLiteral(
      "The payer screen and the payer's W-3 and 1096 forms show the same.");
  // Under box c, whose marks are the payer's.
  inline static const QString kKindsNote = QStringLiteral(
      "Box c is the payer's kind of payer and of employer: change them on the payer screen.");
  inline static const QString kMsgNoYear = QStringLiteral("Please select a tax year in Box a to display W-3C.");
  inline static const QString kMsgBadDate =
      QStringLiteral("Please enter a valid date in \"Date return was filed\" - XX/XX/XXXX.");
  inline static const QString kMsgLateDate =
      QStringLiteral("The year in \"Date return was filed\" cannot be greater than current year.");
  inline static const QString kMsgDelete =
      QStringLiteral("Are you sure to delete this W3C record and its related W2C forms?");
  inline static const SaveFailure kMsgSaveFailed{QStringLiteral("The W-3C could not be saved")};
  inline static const SaveFailure kMsgDeleteFailed{QStringLiteral("The W-3C could not be deleted")};
  inline static const QString kMsgReadFailed =
      QStringLiteral("The W-3C information could not be read. Please try again.");

  explicit frmW3C(Host1096 &host, QWidget *parent = nullptr);
  ~frmW3C() override;

  // Binds the boxes to the payer's W-3c of the year chosen and shows it.
  void SetLineObjW3C();
  void DisplayDate();
  // Saves the W-3c shown; true when it was written.
  bool UpdateW3C();
  // Deletes the W-3c shown and its W-2c returns after asking; true unless a
  // write failed.
  bool DeleteW3C();
  void ClearW3C();
  void SetNameW3C(const QString &strNameIn);
  void StateListW3C();
  void StateDupeRemove();
  // The W-2cs' only state picked by itself.
  void ShowStateInWork();
  // Writes the state line of the year's W-3c from the W-2c returns.
  // The state choice (box g, box j and boxes 16 to 19).
  void cboState_Click();
  // The payer's years corrected (the choice kept while it is among them).
  void YearListW3C();
  bool DataEdittedW3C();

  void Form_Activate() override;
  void RecordsChanged(PayerId payer, const QString &formCode) override;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool AskUnsaved() override { return DataEdittedW3C(); }

 private:
  void buildControls();
  void Form_Load();
  QLineEdit *named(const QString &name) const;
  void markChanged();
  void LoadW3C();
  void cboYear_Click();
  void ClearYesNoW3C();
  void Box1Rule();
  void txtDate_LostFocus();
  QString dateText() const;

  QStringList list1_;
  QString pickedState_;  // the state whose line the boxes show, as last picked
  QString pickedId_;     // the ID that pick showed in box j

  QComboBox *cboYear = nullptr, *cboState = nullptr;
  QLineEdit *txtDate = nullptr, *txtStateName = nullptr, *txtIncorrState = nullptr;
};
