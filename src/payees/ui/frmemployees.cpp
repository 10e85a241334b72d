#include "payees/ui/frmemployees.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>

#include "data/processvalues.h"
#include "dialogs/boxstart.h"
#include "dialogs/keeproom.h"
#include "dialogs/lengthnote.h"
#include "dialogs/pastenote.h"
#include "dialogs/wholetext.h"
#include "dialogs/windows.h"
#include "efile/recordlimits.h"
#include "efile/requiredcontent.h"
#include "forms/table/table.h"
#include "payees/accountnumbers.h"
#include "payees/blink.h"
#include "payees/payeelist.h"
#include "payees/textlengths.h"
#include "payees/ui/lookuplists.h"
#include "payees/ui/payeemessages.h"
#include "payers/payerrecord.h"
#include "platform/prompt.h"

namespace payees_ui {

namespace {

QLineEdit *Box(QWidget *parent, const char *name, int maxLength = 0) {
  auto *box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  if (maxLength > 0) box->setMaxLength(maxLength);
  return box;
}

QLineEdit *HiddenBox(QWidget *parent, const char *name) {
  QLineEdit *box = Box(parent, name);
  box->hide();
  return box;
}

QLabel *Label(const QString &text, bool bold) {
  auto *label = new QLabel(text);
  if (bold) {
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
  }
  return label;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &caption) {
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  // Enter never saves past the TIN box's own formatting.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

frmEmployees::frmEmployees(const PayeeScreenRequest &request, QWidget *parent) : QDialog(parent), request_(request) {
  setObjectName(QStringLiteral("frmEmployees"));
  setModal(true);
  BuildBoxes();
  ConnectRules();
  setWindowTitle(request_.newRecord ? kCaptionAdd : kCaptionEdit);
  chkNewRec->setChecked(request_.newRecord);
  chkChgMade->setChecked(!request_.newRecord);
  payer_ = request_.companyId > 0 ? request_.companyId : 0;

  Form_Load();
  if (request_.newRecord) cmdBlankScreen_Click();
  Activate();
  if (request_.newRecord && !request_.firstKey.isEmpty()) TypeFirstKey();
}

void frmEmployees::TypeFirstKey() {
  QLineEdit *box = request_.firstKeyBox == PayeeBox::FirstName ? txtFName
                   : request_.firstKeyBox == PayeeBox::LastName ? txtLName
                                                                 : txtSSN;
  // Typed as a key, so the box's own typing rules lay it out.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, request_.firstKey);
  QCoreApplication::sendEvent(box, &key);
  firstKeyBox_ = box;
  box->setFocus(Qt::OtherFocusReason);
}

frmEmployees::~frmEmployees() = default;

bool frmEmployees::FromNavigator() const { return request_.opener == PayeeScreenOpener::PayersAndRecipients; }
bool frmEmployees::FromEntryScreen() const { return request_.opener == PayeeScreenOpener::EntryScreen; }

QLineEdit *frmEmployees::BoxOfColumn(const QString &column) const {
  const std::pair<QLineEdit *, const char *> boxes[] = {
      {txtFName, "FNAME"},       {txtMI, "MNAME"},          {txtLName, "LNAME"}, {txtName2, "NAME2"},
      {txtAddress1, "ADDRESS1"}, {txtAddress2, "ADDRESS2"}, {txtCity, "CITY"}};
  for (const auto &[box, name] : boxes)
    if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return box;
  qFatal("The payee screen has no box for %s", qPrintable(column));
}

void frmEmployees::BuildBoxes() {
  dialogs::PaintGreyFace(this);

  auto *grid = new QGridLayout(this);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  int row = 0;
  grid->addWidget(Label(QStringLiteral("BOLD fields are REQUIRED fields"), false), row++, 0, 1, 4);

  txtSSN = Box(this, "txtSSN", payees::kTinLength);
  QFont bold = txtSSN->font();
  bold.setBold(true);
  txtSSN->setFont(bold);
  optEIN = new QRadioButton(QStringLiteral("EIN"), this);
  optEIN->setObjectName(QStringLiteral("optEIN"));
  optSSN = new QRadioButton(QStringLiteral("SSN"), this);
  optSSN->setObjectName(QStringLiteral("optSSN"));
  optSSN->setChecked(true);
  auto *tinKinds = new QHBoxLayout;
  tinKinds->addWidget(optEIN);
  tinKinds->addWidget(optSSN);
  tinKinds->addStretch();
  grid->addWidget(Label(QStringLiteral("Recipient TIN:"), true), row, 0);
  grid->addWidget(txtSSN, row, 1);
  grid->addLayout(tinKinds, row++, 2, 1, 2);

  // A name goes across the screen with its initial or suffix at the end:
  // a business's name, which goes in the last name, shows whole.
  txtFName = Box(this, "txtFName", payees::kNameLength);
  txtMI = Box(this, "txtMI", payees::kInitialLength);
  txtMI->setFixedWidth(28);
  txtLName = Box(this, "txtLName", payees::kNameLength);
  txtSuffix = Box(this, "txtSuffix", payees::kSuffixLength);
  txtSuffix->setFixedWidth(44);
  const auto nameLine = [&](const QString &caption, QLineEdit *name, const QString &shortCaption, QLineEdit *shortBox) {
    grid->addWidget(Label(caption, true), row, 0);
    auto *line = new QHBoxLayout;
    line->addWidget(name, 1);
    line->addWidget(Label(shortCaption, false));
    line->addWidget(shortBox);
    grid->addLayout(line, row++, 1, 1, 3);
  };
  nameLine(QStringLiteral("First Name:"), txtFName, QStringLiteral("M.I. "), txtMI);
  nameLine(QStringLiteral("Last Name:"), txtLName, QStringLiteral("Suff. "), txtSuffix);

  txtName2 = Box(this, "txtName2", payees::kNameLength);
  grid->addWidget(Label(QStringLiteral("Company Name:"), false), row, 0);
  grid->addWidget(txtName2, row++, 1, 1, 3);

  txtAddress1 = Box(this, "txtAddress1", payees::kAddressLength);
  grid->addWidget(Label(QStringLiteral("Street Address:"), true), row, 0);
  grid->addWidget(txtAddress1, row++, 1, 1, 3);
  txtAddress2 = Box(this, "txtAddress2", payees::kAddressLength);
  grid->addWidget(txtAddress2, row++, 1, 1, 3);

  cboCountry = new QComboBox(this);
  cboCountry->setObjectName(QStringLiteral("cboCountry"));
  cboCountry->setEditable(true);
  cboCountry->setInsertPolicy(QComboBox::NoInsert);
  cboProvince = new QComboBox(this);
  cboProvince->setObjectName(QStringLiteral("cboProvince"));
  txtLocale = Box(this, "txtLocale", payees::kLocaleLength);
  regionPlace_ = new QStackedWidget(this);
  regionPlace_->addWidget(cboProvince);
  regionPlace_->addWidget(txtLocale);
  grid->addWidget(Label(QStringLiteral("Country, Province or Locale: "), false), row, 0);
  grid->addWidget(cboCountry, row, 1);
  grid->addWidget(regionPlace_, row++, 2, 1, 2);

  txtCity = Box(this, "txtCity", payees::kCityLength);
  cboState = new QComboBox(this);
  cboState->setObjectName(QStringLiteral("cboState"));
  cboState->setEditable(true);
  cboState->setInsertPolicy(QComboBox::NoInsert);
  cboState->lineEdit()->setMaxLength(payees::kStateLength);
  txtZip = Box(this, "txtZip", payees::kZipLength);
  txtPostal = Box(this, "txtPostal", payees::kPostalCodeLength);
  postalPlace_ = new QStackedWidget(this);
  postalPlace_->addWidget(txtZip);
  postalPlace_->addWidget(txtPostal);
  lblZip = Label(QStringLiteral("State, Zip code: "), true);
  lblZip->setObjectName(QStringLiteral("lblZip"));
  auto *cityLabels = new QHBoxLayout;
  cityLabels->addWidget(Label(QStringLiteral("City, "), true));
  cityLabels->addWidget(lblZip);
  cityLabels->addStretch();
  grid->addLayout(cityLabels, row++, 0, 1, 4);
  grid->addWidget(txtCity, row, 1);
  grid->addWidget(cboState, row, 2);
  grid->addWidget(postalPlace_, row++, 3);

  txtPhone = Box(this, "txtPhone");
  grid->addWidget(Label(QStringLiteral("Phone number:"), false), row, 0);
  grid->addWidget(txtPhone, row++, 1);

  cboTaxForm = new QComboBox(this);
  cboTaxForm->setObjectName(QStringLiteral("cboTaxForm"));
  cboControlID = new QComboBox(this);
  cboControlID->setObjectName(QStringLiteral("cboControlID"));
  cboControlID->setEditable(true);
  cboControlID->setInsertPolicy(QComboBox::NoInsert);
  cboControlID->lineEdit()->setMaxLength(payees::kAccountNumberLength);
  // Its list holds the stored numbers: the one chosen shows whole.
  dialogs::ShowItemsWhole(cboControlID);
  // Wide enough that an account number of twenty characters shows whole.
  cboControlID->setMinimumContentsLength(20);
  cboControlID->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  grid->addWidget(Label(QStringLiteral("Tax Form:"), false), row, 0);
  grid->addWidget(cboTaxForm, row, 1);
  grid->addWidget(Label(QStringLiteral("Account number:"), false), row, 2);
  grid->addWidget(cboControlID, row++, 3);

  cmdNew = Button(this, "cmdNew", QStringLiteral("Save && Add Another"));
  cmdSave = Button(this, "cmdSave", QStringLiteral("Save"));
  cmdDelete = Button(this, "cmdDelete", QStringLiteral("Delete"));
  cmdClose = Button(this, "cmdClose", QStringLiteral("Cancel"));
  cmdHelp = Button(this, "cmdHelp", QStringLiteral("Help"));
  // Typed text longer than an e-file record keeps is said, not refused.
  lblEfileNote = new QLabel(this);
  lblEfileNote->setObjectName(QStringLiteral("lblEfileNote"));
  lblEfileNote->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
  lblEfileNote->hide();
  // The notes come and go in room kept for two of them: no box moves under the mouse.
  dialogs::KeepLines(lblEfileNote, 5);
  grid->addWidget(lblEfileNote, row++, 0, 1, 4);
  // Every text of the payee's that an e-file record keeps fewer characters
  // of, from the records' own list.
  for (const efile::CarriedText &t : efile::PayeeCarriedTexts()) {
    std::vector<QLineEdit *> boxes;
    for (const QString &column : t.columns) boxes.push_back(BoxOfColumn(column));
    if (boxes.size() == 1)
      dialogs::WatchRecordLength(lblEfileNote, boxes.front(), t.what, t.limit.width, t.limit.record);
    else
      dialogs::WatchJoinedLength(lblEfileNote, boxes, t.what, t.limit.width, t.limit.record);
  }

  // An account number longer than the forms of the type chosen carry (with
  // no type: the fewest any form carries of the payee's own number).
  // His note names only an e-file his returns go in: the W-2's for an
  // employee, the IRS file's for a recipient of 1098s and 1099s.
  dialogs::WatchFiledRecords(lblEfileNote, [this](const QString &record) {
    const auto records = FiledRecords();
    return !records || records->contains(record);
  });
  dialogs::WatchRecordContent(lblEfileNote, cboControlID->lineEdit(), {cboTaxForm}, [this] {
    const payees::AccountRoom room = payees::AccountRoomOf(cboTaxForm->currentText());
    const QString number = cboControlID->currentText();
    if (room.width <= 0 || number.size() <= room.width) return QString();
    return QStringLiteral("The account number is longer than the %1 characters the %2's e-file record takes: the "
                          "%2 keeps it whole, and its e-file names it until it is shortened.")
        .arg(room.width)
        .arg(room.form);
  });

  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {cmdNew, cmdSave, cmdDelete, cmdClose, cmdHelp}) buttons->addWidget(b);
  grid->addLayout(buttons, row++, 0, 1, 4);

  // Boxes the user never sees.
  cmdBlankScreen = Button(this, "cmdBlankScreen", QStringLiteral("Blank"));
  cmdBlankScreen->hide();
  chkNewRec = new QCheckBox(QStringLiteral("New Record?"), this);
  chkNewRec->setObjectName(QStringLiteral("chkNewRec"));
  chkNewRec->hide();
  chkChgMade = new QCheckBox(QStringLiteral("Changes Made?"), this);
  chkChgMade->setObjectName(QStringLiteral("chkChgMade"));
  chkChgMade->hide();
  txtCountryCode = HiddenBox(this, "txtCountryCode");
  txtCountryName = HiddenBox(this, "txtCountryName");
  txtForeignProvince = HiddenBox(this, "txtForeignProvince");
  txtForeignPostal = HiddenBox(this, "txtForeignPostal");
  txtNameList = HiddenBox(this, "txtNameList");
  txtCSZ = HiddenBox(this, "txtCSZ");
  txtOldSSN = HiddenBox(this, "txtOldSSN");
  txtComp_ID = HiddenBox(this, "txtComp_ID");
  txtFull = HiddenBox(this, "txtFull");
  txtClientID = HiddenBox(this, "txtClientID");
  txtClientID->setMaxLength(9);
  txtClientID->setText(QStringLiteral("1"));
  // A ZIP code in the states the e-file records do not take (the save takes
  // any digits) is said at its box, and again at Save (TellNotEfiled).
  dialogs::WatchRecordContent(lblEfileNote, txtZip, {txtCountryCode}, [this] { return ZipNote(); });
  pnlCount = new QLabel(this);
  pnlCount->setObjectName(QStringLiteral("pnlCount"));
  pnlCount->hide();
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(300);

  setTabOrder(txtSSN, txtFName);
  setTabOrder(txtFName, txtMI);
  setTabOrder(txtMI, txtLName);
  setTabOrder(txtLName, txtSuffix);
  setTabOrder(txtSuffix, txtName2);
  setTabOrder(txtName2, txtAddress1);
  setTabOrder(txtAddress1, txtAddress2);
  setTabOrder(txtAddress2, cboCountry);
  setTabOrder(cboCountry, cboProvince);
  setTabOrder(cboProvince, txtLocale);
  setTabOrder(txtLocale, txtCity);
  setTabOrder(txtCity, cboState);
  setTabOrder(cboState, txtZip);
  setTabOrder(txtZip, txtPostal);
  setTabOrder(txtPostal, txtPhone);
  setTabOrder(txtPhone, cboTaxForm);
  setTabOrder(cboTaxForm, cboControlID);
  // A long name shows its beginning, and the whole name as the tip.
  for (QLineEdit *box : {txtFName, txtLName, txtName2, txtAddress1, txtAddress2, txtCity})
    dialogs::ShowStartWhenCut(box);
}

void frmEmployees::Form_Load() {
  // Over the main window, a little right of its middle.
  if (QWidget *main = dialogs::FindWindow(QStringLiteral("frmMain"))) {
    const QSize own = sizeHint();
    const int top = (dialogs::PixelsToTwips(main->height()) - dialogs::PixelsToTwips(own.height())) / 2;
    const int left = (dialogs::PixelsToTwips(main->width()) + 2000 - dialogs::PixelsToTwips(own.width())) / 2;
    move(main->mapToGlobal(QPoint(dialogs::TwipsToPixels(std::max(0, left)), dialogs::TwipsToPixels(std::max(0, top)))));
  }
  FillCombo(QStringLiteral("States"), QStringLiteral("State"), cboState);
  FillCombo(QStringLiteral("Province"), QStringLiteral("ProvinceName"), cboProvince);
  FillCodeCombo(QStringLiteral("SSA_Country"), QStringLiteral("CountryCode"), QStringLiteral("CountryName"),
                QStringLiteral("IDNumber"), cboCountry);
  cboProvince->removeItem(0);
  cboProvince->setCurrentIndex(-1);
  SetComboDropHeight(cboProvince);

  EnableEntryFields(false);
  optSSN->setChecked(true);
  LookupPayerTIN();
  ClearPayeeBoxes();
  EnableEntryFields(true);
  LoadPayee();
  FillTaxFormList();
  ShowFullName();
  ComposeCityLine();
  ShowLoadedPayee();
  dataChanged_ = false;
  raise();
}

void frmEmployees::Activate() {
  // An edit opened from an entry screen: the payee shown there cannot be
  // deleted here, and the screen starts unchanged.
  if (!FromEntryScreen() || !chkChgMade->isChecked()) return;
  optSSN->setChecked(txtSSN->text().mid(3, 1) == QLatin1String("-"));
  optEIN->setChecked(!optSSN->isChecked());
  cmdDelete->setEnabled(false);
  cmdNew->setEnabled(false);
  dataChanged_ = false;
}

void frmEmployees::LookupPayerTIN() {
  if (request_.companyId <= 0) return;
  const auto payer = payers::LoadPayer(request_.companyId);
  if (payer.status == result::Status::Failed) {
    prompt::msgBox(kMsgReadFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  txtComp_ID->setText(payer.record.Comp_ID.isEmpty() ? payer.record.E_SSN : payer.record.Comp_ID);
}

void frmEmployees::FillTaxFormList() {
  cboTaxForm->clear();
  cboTaxForm->addItems(payees::TaxFormList());
  cboTaxForm->setCurrentIndex(0);
  SetComboDropHeight(cboTaxForm);
}

void frmEmployees::LoadPayee() {
  const QString tin = request_.tin.trimmed();
  const bool byNumber = request_.persId > 0;
  const bool byTin = FromEntryScreen() && !tin.isEmpty();
  if (!byNumber && !byTin) return;
  payer_ = request_.companyId;
  // A payee by his number: another payee of the payer may hold the same
  // TIN. From an entry screen the number is the return's; a recipient of
  // last year's pool shown there carries his number in the pool, so a
  // payee of that number under another TIN is not him.
  payees::PayeeLoad load;
  load.status = result::Status::NotFound;
  if (byNumber) {
    load = payees::LoadPayee(request_.companyId, request_.persId);
    if (byTin && load.status == result::Status::Ok && load.record.SSN.trimmed() != tin)
      load.status = result::Status::NotFound;
  } else {
    load = payees::LoadPayeeByTin(request_.companyId, tin);
  }
  // A recipient chosen from last year's pool is not a payee of the payer yet.
  bool fromPool = false;
  if (byTin && load.status == result::Status::NotFound) {
    if (byNumber) load = payees::LoadListedRecipient(request_.companyId, tin, request_.persId);
    if (load.status == result::Status::NotFound) load = payees::LoadPoolRecipient(request_.companyId, tin);
    fromPool = true;
  }
  if (load.status == result::Status::Failed) {
    prompt::msgBox(kMsgReadFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  ClearPayeeBoxes();
  if (load.status == result::Status::Ok) {
    ShowRecord(load.record);
    shown_ = {fromPool ? 0 : load.record.PersID, fromPool};
    dialogs::JudgeNotesAgain(lblEfileNote);  // the notes of the e-files his returns go in
  }
  EnablePayeeBoxes(true);
  optEIN->setChecked(txtSSN->text().mid(2, 1) == QLatin1String("-"));
  optSSN->setChecked(!optEIN->isChecked());
  dataChanged_ = false;
  // What he is shown with: a Save that leaves it so writes nothing, where
  // the boxes show his record as stored (a record the screen shows mended,
  // a second street line alone moved up, is written by its Save).
  loaded_.reset();
  if (shown_.persId > 0 && load.status == result::Status::Ok) {
    const payees::PayeeRecord boxes = Record(shown_.persId);
    if (SameFacts(boxes, load.record, false)) loaded_ = Loaded{boxes, cboTaxForm->currentText()};
  }
}

// The e-file records of the returns he is shown for and holds ("W-2",
// "IRS"); none (a recipient with no return of an e-filed type yet): every
// record.
std::optional<QStringList> frmEmployees::FiledRecords() const {
  QStringList records;
  const auto add = [&records](const QString &code) {
    if (const formtable::Entry *type = formtable::Find(code); type && type->efile != formtable::EFile::None) {
      const QString record = type->efile == formtable::EFile::SSA ? QStringLiteral("W-2") : QStringLiteral("IRS");
      if (!records.contains(record)) records << record;
    }
  };
  if (!request_.formCode.isEmpty()) add(request_.formCode);
  if (payer_ > 0 && shown_.persId > 0)
    if (const auto held = payees::HeldTypes(payer_, shown_.persId))
      for (const QString &code : *held) add(code);
  if (records.isEmpty()) return std::nullopt;
  return records;
}

std::optional<efile::Agency> frmEmployees::ZipFiles() const {
  QSet<formtable::EFile> files;
  if (const formtable::Entry *type = request_.formCode.isEmpty() ? nullptr : formtable::Find(request_.formCode))
    if (type->efile != formtable::EFile::None) files.insert(type->efile);
  if (payer_ > 0 && shown_.persId > 0)
    if (const auto held = payees::HeldTypes(payer_, shown_.persId))
      for (const QString &code : *held)
        if (const formtable::Entry *type = formtable::Find(code); type && type->efile != formtable::EFile::None)
          files.insert(type->efile);
  if (files.size() != 1) return std::nullopt;
  return *files.begin() == formtable::EFile::SSA ? efile::Agency::SSA : efile::Agency::IRS;
}

QString frmEmployees::ZipNote() const {
  const QString zip = txtZip->text().trimmed();
  if (zip.isEmpty() || AddressKind() != Kind::US) return QString();
  return efile::BoxNote(efile::Whose::Payee, QStringLiteral("ZIP"), zip.endsWith(QLatin1Char('-')) ? zip.chopped(1) : zip,
                        ZipFiles());
}

void frmEmployees::ShowRecord(const payees::PayeeRecord &rec) {
  // The columns hold more than some boxes take when typed: a stored text
  // shows whole.
  dialogs::ShowWhole(txtSSN, rec.SSN);
  dialogs::ShowWhole(txtLName, rec.LName);
  dialogs::ShowWhole(txtMI, rec.MName);
  dialogs::ShowWhole(txtFName, rec.FName);
  dialogs::ShowWhole(txtSuffix, rec.Suffix);
  dialogs::ShowWhole(txtName2, rec.Name2);
  txtNameList->setText(rec.NameList);
  dialogs::ShowWhole(txtAddress1, rec.Address1);
  dialogs::ShowWhole(txtAddress2, rec.Address2);
  dialogs::ShowWhole(txtCity, rec.City);
  dialogs::ShowWhole(cboState, rec.State);
  dialogs::ShowWhole(txtZip, rec.Zip);
  dialogs::ShowWhole(txtPhone, rec.Phone);
  txtForeignProvince->setText(rec.Province);
  dialogs::ShowWhole(txtPostal, rec.PostalCode);
  txtCountryCode->setText(rec.CountryCode);
  txtCountryName->setText(rec.CountryName);
  dialogs::ShowWhole(cboControlID, rec.ControlID);
  typedAccount_.clear();
  heldPlace_ = {};
}

void frmEmployees::ShowLoadedPayee() {
  newPersId_ = 0;
  if (txtSSN->text().isEmpty()) return;
  const QString tin = txtSSN->text();
  optEIN->setChecked(tin.mid(2, 1) == QLatin1String("-") || tin == payers::kAppliedFor);
  optSSN->setChecked(!optEIN->isChecked());
  cboCountry->setEnabled(shown_.persId > 0);

  const Kind kind = AddressKind();
  if (kind == Kind::Foreign) {
    cboProvince->setEnabled(false);
    SelectCountry(txtCountryCode->text(), txtCountryName->text());
  } else if (kind == Kind::Canada) {
    SelectCountry(txtCountryCode->text(), txtCountryName->text());
    cboProvince->setEnabled(true);
  } else {
    cboCountry->setCurrentIndex(0);
    cboCountry->setEditText(QString());
    cboProvince->setCurrentIndex(-1);
    cboProvince->setEnabled(false);
  }
  ArrangeAddress(kind);
  // The stored province is the Canadian province, or another country's
  // province or locale.
  const QString province = txtForeignProvince->text();
  if (kind == Kind::Canada) {
    txtLocale->clear();
    if (!province.isEmpty()) {
      if (cboProvince->findText(province, Qt::MatchFixedString) < 0) cboProvince->addItem(province);
      cboProvince->setCurrentIndex(cboProvince->findText(province, Qt::MatchFixedString));
    }
  } else if (kind == Kind::Foreign && !province.isEmpty()) {
    dialogs::ShowWhole(txtLocale, province);
  }
  ShowFullName();
  ComposeCityLine();
  txtOldSSN->setText(tin);
  SetZipLabel();
  Timer1->stop();
  payees::BlinkTicks = 0;
  pnlCount->setStyleSheet(QString());
}

void frmEmployees::ShowFullName() {
  txtFull->setText(txtFName->text() + QLatin1Char(' ') + txtMI->text() + QLatin1Char(' ') + txtLName->text() +
                   QLatin1Char(' ') + txtSuffix->text());
}

void frmEmployees::ComposeCityLine() {
  // Without a street the returns get no city line; the city, state and ZIP
  // boxes keep what is stored or typed (a recipient imported without his
  // street is shown, and mended, as the file holds him).
  txtCSZ->setText(payees::ComposeCityLine(Record(0)));
}

void frmEmployees::ComposeNameList() {
  payees::PayeeRecord rec = Record(0);
  rec.NameList = txtNameList->text();
  txtNameList->setText(payees::ComposeNameList(rec).trimmed());
}

void frmEmployees::ClearPayeeBoxes() {
  shown_ = {};
  anotherWithTin_.clear();
  for (QLineEdit *box : {txtSSN, txtLName, txtFName, txtMI, txtSuffix, txtName2, txtNameList, txtAddress1,
                         txtAddress2, txtCity})
    dialogs::ShowWhole(box, QString());
  cboState->setCurrentIndex(0);
  dialogs::ShowWhole(cboState, QString());
  dialogs::ShowWhole(txtZip, QString());
  dialogs::ShowWhole(txtPhone, QString());
  cboCountry->setCurrentIndex(0);
  cboCountry->setEditText(QString());
  cboProvince->setCurrentIndex(-1);
  for (QLineEdit *box : {txtLocale, txtPostal, txtCountryCode, txtCountryName}) dialogs::ShowWhole(box, QString());
  cboControlID->clear();
  dialogs::ShowWhole(txtClientID, QString());
  cboTaxForm->setCurrentIndex(cboTaxForm->count() > 0 ? 0 : -1);
  dialogs::ShowWhole(cboControlID, QString());
  typedAccount_.clear();
  heldPlace_ = {};
  // An emptied address is a US one.
  ArrangeAddress(Kind::US);
  SetZipLabel();
  EnablePayeeBoxes(false);
  dataChanged_ = false;
}

void frmEmployees::EnablePayeeBoxes(bool enable) {
  for (QWidget *w : std::initializer_list<QWidget *>{
           txtSSN, txtLName, txtFName, txtMI, txtSuffix, txtName2, txtNameList, txtAddress1, txtAddress2,
           txtCity, cboState, txtZip, txtPhone, cboCountry, cboProvince, txtLocale, txtPostal, txtCountryCode,
           txtCountryName, cboControlID})
    w->setEnabled(enable);
}

void frmEmployees::EnableEntryFields(bool enable) {
  for (QWidget *w : std::initializer_list<QWidget *>{cboState, cboCountry, txtFName, txtLName, txtMI, txtSuffix,
                                                      txtName2, txtSSN, txtAddress1, txtAddress2, txtCity, txtZip,
                                                      txtPhone, txtLocale, cboProvince, txtPostal, cboTaxForm,
                                                      cboControlID})
    w->setEnabled(enable);
}

frmEmployees::Kind frmEmployees::AddressKind() const {
  switch (payers::AddressKindOf(txtCountryCode->text().trimmed())) {
    case payers::AddressKind::US:
      return Kind::US;
    case payers::AddressKind::Canada:
      return Kind::Canada;
    case payers::AddressKind::Foreign:
      break;
  }
  return Kind::Foreign;
}

void frmEmployees::ArrangeAddress(Kind kind) {
  if (kind == Kind::US) {
    regionPlace_->setCurrentWidget(cboProvince);
    cboProvince->setCurrentIndex(-1);
    cboProvince->setEnabled(false);
    postalPlace_->setCurrentWidget(txtZip);
    cboState->setEnabled(true);
    return;
  }
  regionPlace_->setCurrentWidget(kind == Kind::Canada ? static_cast<QWidget *>(cboProvince) : txtLocale);
  if (kind == Kind::Foreign) {
    cboProvince->setCurrentIndex(-1);
    cboProvince->setEnabled(false);
  }
  postalPlace_->setCurrentWidget(txtPostal);
  cboState->setCurrentIndex(0);
  cboState->setEditText(QString());
  cboState->setEnabled(false);
}

void frmEmployees::SetZipLabel() {
  const bool foreign = !txtCountryName->text().isEmpty();
  lblZip->setText(foreign ? QStringLiteral("Postal code: ") : QStringLiteral("State, Zip code: "));
  QFont f = lblZip->font();
  f.setBold(!foreign);
  lblZip->setFont(f);
}

void frmEmployees::SelectCountry(const QString &code, const QString &name) {
  const int at = code.isEmpty() ? -1 : cboCountry->findData(code, Qt::UserRole, Qt::MatchFixedString);
  if (at < 0) {
    // A country the list does not hold keeps its stored code and name.
    cboCountry->setEditText(name);
    return;
  }
  cboCountry->setCurrentIndex(at);
  txtCountryCode->setText(CodeOfEntry(cboCountry->itemText(at)));
  txtCountryName->setText(NameOfEntry(cboCountry->itemText(at)));
}

void frmEmployees::cboCountry_Click() {
  if (!cboState->currentText().trimmed().isEmpty()) heldPlace_.state = cboState->currentText().trimmed();
  if (!cboProvince->currentText().isEmpty()) heldPlace_.province = cboProvince->currentText();
  AutoComplete(cboCountry);
  const QString entry = cboCountry->currentText();
  const QString code = CodeOfEntry(entry);
  if (code.isEmpty()) {
    txtCountryCode->clear();
    txtCountryName->clear();
  } else {
    txtCountryCode->setText(code);
    txtCountryName->setText(NameOfEntry(entry));
  }
  const Kind kind = AddressKind();
  if (kind == Kind::Canada) {
    cboProvince->setEnabled(true);
    regionPlace_->setCurrentWidget(cboProvince);
    cboProvince->setFocus();
  } else {
    cboProvince->setCurrentIndex(-1);
    cboProvince->setEnabled(false);
  }
  ArrangeAddress(kind);
  // A change of mind: the boxes the other layout emptied come back.
  if (kind == Kind::US && cboState->currentText().trimmed().isEmpty() && !heldPlace_.state.isEmpty())
    dialogs::ShowWhole(cboState, heldPlace_.state);
  if (kind == Kind::Canada && cboProvince->currentText().isEmpty() && !heldPlace_.province.isEmpty())
    cboProvince->setCurrentIndex(cboProvince->findText(heldPlace_.province, Qt::MatchFixedString));
  SetZipLabel();
}

void frmEmployees::CountryLeft() {
  const int at = cboCountry->currentIndex();
  if (at >= 0 && cboCountry->itemText(at) == cboCountry->currentText()) return;
  // Typed text that is no entry: the first entry it begins, else the
  // country the screen holds.
  if (!cboCountry->currentText().isEmpty() && AutoComplete(cboCountry)) {
    cboCountry_Click();
    return;
  }
  if (txtCountryCode->text().isEmpty()) {
    cboCountry->setCurrentIndex(0);
    cboCountry->setEditText(QString());
  } else {
    SelectCountry(txtCountryCode->text(), txtCountryName->text());
  }
}

void frmEmployees::cboTaxForm_Click() {
  // A number the user typed before the form was chosen (not one shown from
  // the file) stays when the form lists none.
  const QString typed = cboControlID->currentText();
  const bool ownTyping = !typed.isEmpty() && typed == typedAccount_;
  cboControlID->clear();
  cboControlID->setEnabled(true);
  dialogs::ShowWhole(txtClientID, QString());
  accountPayee_ = shown_.persId;
  const QString listed = cboTaxForm->currentText();
  const auto numbers = payees::ListAccountNumbers(payer_, accountPayee_, listed);
  for (const auto &n : numbers.entries) cboControlID->addItem(n.number);
  SetComboDropHeight(cboControlID);
  if (cboControlID->count() > 0) {
    cboControlID->setCurrentIndex(0);
    cboControlID_Click();
  } else {
    dialogs::ShowWhole(cboControlID, ownTyping ? typed : QString());
  }
}

void frmEmployees::cboControlID_Click() {
  const QString number = cboControlID->currentText();
  const QString listed = cboTaxForm->currentText();
  if (number.trimmed().isEmpty() || listed.trimmed().isEmpty()) return;
  if (FromNavigator() && request_.persId > 0) accountPayee_ = request_.persId;
  const auto found = payees::ClientIdOf(payer_, accountPayee_, listed, number);
  // A number the table does not hold (any more) names no return.
  dialogs::ShowWhole(txtClientID, found.status == result::Status::Ok ? found.clientId : QString());
}

}  // namespace payees_ui
