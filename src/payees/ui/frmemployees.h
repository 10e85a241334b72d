#pragma once
// The payee screen: one payee (recipient) of one payer, added, changed or
// deleted. Its boxes follow the payee's TIN form and the three kinds of
// address (US, Canadian, other country); saving checks the TIN, the names
// and the address, writes the payee with its account number and copies it
// into the payee's returns, all at once or not at all.
#include <QDialog>
#include <optional>
#include <vector>

#include "efile/recordlayout.h"
#include "payees/payeerecord.h"
#include "payees/ui/payeescreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;

namespace payees_ui {

class frmEmployees : public QDialog {
  Q_OBJECT
 public:
  // Creates and loads the screen for the request (mode, caption, payer
  // and payee); for a new payee it is blank and ready for typing.
  explicit frmEmployees(const PayeeScreenRequest &request, QWidget *parent = nullptr);
  ~frmEmployees() override;

  // Visible boxes.
  QLineEdit *txtSSN = nullptr;
  QRadioButton *optEIN = nullptr, *optSSN = nullptr;
  QLineEdit *txtFName = nullptr, *txtMI = nullptr, *txtLName = nullptr, *txtSuffix = nullptr, *txtName2 = nullptr;
  QLineEdit *txtAddress1 = nullptr, *txtAddress2 = nullptr;
  QComboBox *cboCountry = nullptr, *cboProvince = nullptr;
  QLineEdit *txtLocale = nullptr, *txtCity = nullptr;
  QComboBox *cboState = nullptr;
  QLineEdit *txtZip = nullptr, *txtPostal = nullptr, *txtPhone = nullptr;
  QComboBox *cboTaxForm = nullptr, *cboControlID = nullptr;
  QLabel *lblZip = nullptr;
  QPushButton *cmdNew = nullptr, *cmdSave = nullptr, *cmdDelete = nullptr, *cmdClose = nullptr, *cmdHelp = nullptr;
  // Never seen by the user.
  QPushButton *cmdBlankScreen = nullptr;
  QCheckBox *chkNewRec = nullptr, *chkChgMade = nullptr;
  QLineEdit *txtCountryCode = nullptr, *txtCountryName = nullptr, *txtForeignProvince = nullptr,
            *txtForeignPostal = nullptr, *txtNameList = nullptr, *txtCSZ = nullptr, *txtOldSSN = nullptr,
            *txtComp_ID = nullptr,
            *txtFull = nullptr, *txtClientID = nullptr;
  QLabel *pnlCount = nullptr;
  QLabel *lblEfileNote = nullptr;  // text longer than the W-2 e-file keeps
  QTimer *Timer1 = nullptr;

  // Commands.
  void cmdNew_Click();
  void cmdSave_Click();
  void cmdDelete_Click();
  void cmdClose_Click();
  void cmdBlankScreen_Click();
  void cmdHelp_Click();
  void Timer1_Timer();

  // Field steps.
  void txtSSN_LostFocus();
  void optEIN_Click();
  void optSSN_Click();
  void cboState_Click();
  void cboState_LostFocus();
  void cboCountry_Click();
  void cboTaxForm_Click();
  void cboControlID_Click();

  // Record and display steps.
  void ClearPayeeBoxes();
  void EnablePayeeBoxes(bool enable);
  void EnableEntryFields(bool enable);
  void LoadPayee();
  void ShowLoadedPayee();
  void ShowFullName();
  void ComposeCityLine();
  void ComposeNameList();
  // True for Yes: the user wants to stay and save.
  bool AskUnsavedData();

  const PayeeScreenRequest &Request() const { return request_; }
  // The payer whose payee is shown, and the number the next payee added
  // takes (0: the next free one), held as numbers.
  PayerId Payer() const { return payer_; }
  int NextPayeeNumber() const { return newPersId_; }
  // The boxes show a recipient of last year's pool, not a payee of the
  // payer yet: a save adds him as a new payee.
  bool ShowsPoolRecipient() const { return shown_.fromPool; }

  // The box of a PERSON column the e-file records carry.
  QLineEdit *BoxOfColumn(const QString &column) const;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void done(int result) override;

 private:
  PayerId payer_ = 0;
  int newPersId_ = 0;
  int savedPersId_ = 0;  // the payee the last save wrote
  // The payee the boxes show: his number when he is stored (0: none, the
  // boxes are empty or a new payee is typed), or a recipient of last year's
  // pool, who has no number under the payer yet.
  struct ShownPayee {
    int persId = 0;
    bool fromPool = false;
  };
  ShownPayee shown_;
  // The stored payee's boxes as he was shown, and the type his account
  // number was shown for.
  struct Loaded {
    payees::PayeeRecord record;
    QString taxForm;
  };
  std::optional<Loaded> loaded_;
  // The boxes hold what he was shown with (trimmed as the save trims).
  bool ShowsAsLoaded() const;
  // The record `a` as its save would write it holds the facts `b` holds,
  // the apostrophes as shown (the account number compared where `account`).
  static bool SameFacts(const payees::PayeeRecord &a, const payees::PayeeRecord &b, bool account);
  // The last Save wrote nothing, as nothing was changed.
  bool savedNothing_ = false;
  enum class Kind { US, Canada, Foreign };
  // Where the screen came from, as the program-wide opening flags say.
  bool FromNavigator() const;
  bool FromEntryScreen() const;

  void BuildBoxes();
  void ConnectRules();
  void Form_Load();
  void Activate();
  // A new payee's first key typed on the entry screen that opened it.
  void TypeFirstKey();
  void LookupPayerTIN();
  void FillTaxFormList();
  void ShowRecord(const payees::PayeeRecord &rec);
  void FillFromLookup(const payees::PayeeRecord &fill, bool withCountry);
  // A new recipient typed on an entry screen with the TIN of one the payer
  // has already: asked, the entry screen's return is his instead (Picked:
  // the screen closes), or another recipient of that TIN is added (Another).
  enum class KnownTin { Unknown, Picked, Another };
  KnownTin PickKnownRecipient(const QString &tin);
  void TellKnownNotListed(const payees::PayeeRecord &known, const QString &tin, const QString &form);
  // The payee's names as one line, his company name where he has none.
  static QString ShownName(const payees::PayeeRecord &r);
  void ArrangeAddress(Kind kind);
  void SetZipLabel();
  void SelectCountry(const QString &code, const QString &name);
  void CountryLeft();
  Kind AddressKind() const;

  // Typing rules.
  bool KeyPress(QObject *watched, QKeyEvent *key);
  // The box that holds the first key until the user types in it: entering
  // it keeps that key instead of selecting it for replacement.
  QLineEdit *firstKeyBox_ = nullptr;
  void InsertFormatted(QLineEdit *box, const QString &typed, QString (*format)(const QString &));
  void StopBlink();
  void EnableSaveButtons();
  void RestoreBackground(QWidget *box);

  // The record the boxes hold; persId is the number the write uses.
  payees::PayeeRecord Record(int persId) const;
  void TrimBoxes();
  // The payee's text boxes, each with how a message names it ("The city").
  struct NamedBox {
    QLineEdit *box;
    const char *what;
  };
  std::vector<NamedBox> NamedTexts() const;
  // A character no form can carry (a control character, a direction mark)
  // refuses the save, the box named and the focus in it.
  bool CheckTextsCarried();
  // After a save: letters the paper forms print but the e-file text cannot
  // carry (a name in another script) are said at once, and a ZIP code the
  // e-file records refuse, as its box notes it.
  void TellNotEfiled();
  // The note of a ZIP code the e-file records do not take, judged by the
  // records of every file the recipient's returns go to: those of the types
  // he holds and of the return whose screen opened this one (every file
  // where that is both or none is known); empty while it holds.
  QString ZipNote() const;
  std::optional<efile::Agency> ZipFiles() const;
  std::optional<QStringList> FiledRecords() const;
  bool CheckNamesAndTin(bool saveCommand);
  // The TIN box at Save, one rule for a recipient edited and one added: an
  // added one's shape refused in its own words, and its TIN held by no
  // other recipient of the payer.
  enum class TinCheck { Edit, New };
  bool CheckTin(TinCheck check);
  void TellSharedTin();
  bool CheckUnique();
  // The recipient's TIN and names held by no other recipient of the payer
  // (excludeSelf: the stored one being edited aside); a clash or a failed
  // look-up refused in its words.
  bool HeldByNoOther(const payees::PayeeRecord &record, bool excludeSelf);
  bool CheckAddressForEdit();
  bool CheckEntryScreenRules(bool editMode);
  bool Refuse(const QString &message, int style, QWidget *focus = nullptr);
  void ShowResult(const result::Result &result, const QString &failedMessage);
  bool InsertPerson();
  bool UpdateLine();
  std::optional<int> NewPersID();
  void ResetForNextPayee();
  void ClosingSteps();
  void TellNavigator();
  void Unload(int result);

  PayeeScreenRequest request_;
  bool dataChanged_ = false;
  bool unloaded_ = false;
  // The TIN of a recipient the payer has, answered "another recipient":
  // the one being typed is new, and the question is not asked again of it.
  QString anotherWithTin_;
  int accountPayee_ = 0;
  // The account number as the user last typed it (empty once the screen
  // shows numbers from the file).
  QString typedAccount_;
  // What choosing a country of another address layout emptied (the state,
  // the province), given back when a country of their layout is chosen
  // again before another recipient is shown.
  struct HeldPlace {
    QString state, province;
  };
  HeldPlace heldPlace_;
  QStackedWidget *regionPlace_ = nullptr;  // province list or locale box
  QStackedWidget *postalPlace_ = nullptr;  // ZIP box or postal-code box
};

}  // namespace payees_ui
