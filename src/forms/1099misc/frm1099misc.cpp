#include "forms/1099misc/frm1099misc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>

#include "data/appinfo.h"
#include "data/dbbatch.h"
#include "data/dbobj.h"
#include "data/globals.h"
#include "data/richconst.h"
#include "forms/formdata/savesteps.h"
#include "selection/frmdatalist.h"
#include "selection/selectionseams.h"

namespace {

int IntOf(const QString &text) { return text.trimmed().toInt(); }

// A city line in the US form: "city, ST 12345", without a leading comma when
// the city is empty; a ZIP stored with a dash but no extension loses it.
QString UsCityLine(QLineEdit *city, QLineEdit *state, QLineEdit *zip) {
  if (zip->text().endsWith(QLatin1Char('-'))) zip->setText(zip->text().chopped(1));
  QString line = city->text() + QStringLiteral(", ") + state->text() + QLatin1Char(' ') + zip->text();
  if (line.startsWith(QLatin1Char(','))) line = line.mid(2);
  return line;
}

struct Foreign {
  QString province, postal, country;
};

Foreign ReadForeign(const QString &sql, const sql::Params &params) {
  Foreign f;
  Recordset snap;
  if (!db().OpenSnap(snap, sql, params)) return f;
  if (!snap->eof()) {
    f.province = snap->text(QStringLiteral("Province")).trimmed();
    f.postal = snap->text(QStringLiteral("PostalCode")).trimmed();
    f.country = snap->text(QStringLiteral("CountryName")).trimmed();
  }
  db().CloseSnap(snap);
  return f;
}

}  // namespace

frm1099MISC::frm1099MISC(QWidget *parent)
    : EntryScreen(QStringLiteral("1099MISC"), QStringLiteral("1099-MISC"), parent) {
  setWindowTitle(QStringLiteral("Tax Form 1099-MISC"));
  BuildControls();
  lblFormYear->setText(QStringLiteral("2014"));
  FinishSetUp();
}

frm1099MISC::~frm1099MISC() = default;

void frm1099MISC::BuildControls() {
  auto *grid = new QGridLayout(this);
  int row = 0;
  const auto label = [&](const QString &text, int r, int c) {
    auto *l = new QLabel(text, this);
    grid->addWidget(l, r, c);
    return l;
  };
  const auto heading = [&](const char *name, int maxLength) {
    return static_cast<QLineEdit *>(MakeText(name, maxLength, false));
  };

  label(QStringLiteral("Form 1099-MISC"), row, 0);
  label(QStringLiteral("VOID"), row, 1);
  txtVoid = MakeVoid();
  grid->addWidget(txtVoid, row, 2);
  label(QStringLiteral("CORRECTED"), row, 3);
  txtCorrected = MakeMark("txtCorrected", false);
  // A corrected return starts from empty boxes.
  connect(txtCorrected, &entry::MarkBox::clicked, this, [this] {
    ClearReturn();
    txtCorrected->setText(QStringLiteral("X"));
  });
  grid->addWidget(txtCorrected, row++, 4);
  label(QStringLiteral("OMB No. 1545--0115"), row, 0);
  lblFormYear = label(QString(), row, 1);
  lblFormYear->setObjectName(QStringLiteral("lblFormYear"));
  label(QStringLiteral("Miscellaneous Income "), row++, 2);

  // Payer.
  label(QStringLiteral("PAYER'S name, street address, city or town, state or province, country, ZIP or foreign "
                       "postal code, and telephone no."),
        row++, 0);
  txtPayer = heading("txtPayer", 0);
  txtPayer2 = heading("txtPayer2", 0);
  txtAddress1 = heading("txtAddress1", 0);
  txtAddress2 = heading("txtAddress2", 0);
  txt_E_CSZ = heading("txt_E_CSZ", 0);
  txt_E_Phone = heading("txt_E_Phone", 0);
  for (QLineEdit *b : {txtPayer, txtPayer2, txtAddress1, txtAddress2, txt_E_CSZ, txt_E_Phone})
    grid->addWidget(b, row++, 0, 1, 2);
  label(QStringLiteral("PAYER'S Federal ID no."), row, 0);
  txtFedID = heading("txtFedID", 11);
  txtFedID->setAlignment(Qt::AlignCenter);
  grid->addWidget(txtFedID, row++, 1);
  for (QLineEdit *b : {txtPayer, txtPayer2, txtAddress1, txtAddress2, txt_E_CSZ, txt_E_Phone, txtFedID})
    MakePayerHeading(b);

  // Recipient.
  label(QStringLiteral("RECIPIENT'S identification no."), row, 0);
  txt_EE_SSN = heading("txt_EE_SSN", 11);
  grid->addWidget(txt_EE_SSN, row, 1);
  chkSSN = new QCheckBox(QStringLiteral("SSN"), this);
  chkSSN->setObjectName(QStringLiteral("chkSSN"));
  chkSSN->setEnabled(false);
  grid->addWidget(chkSSN, row++, 2);
  label(QStringLiteral("RECIPIENT'S  name"), row, 0);
  txt_EE_FName = heading("txt_EE_FName", 40);
  txtMI = heading("txtMI", 1);
  txt_EE_LName = heading("txt_EE_LName", 40);
  txtSuffix = heading("txtSuffix", 3);
  grid->addWidget(txt_EE_FName, row, 1);
  grid->addWidget(txtMI, row, 2);
  grid->addWidget(txt_EE_LName, row, 3);
  grid->addWidget(txtSuffix, row++, 4);
  txtName2 = heading("txtName2", 40);
  grid->addWidget(txtName2, row++, 1);
  label(QStringLiteral("Street address  (including apt.  no.)"), row, 0);
  txt_EE_Address = heading("txt_EE_Address", 40);
  grid->addWidget(txt_EE_Address, row++, 1);
  label(QStringLiteral("City or town, state or province, country, and ZIP or foreign postal code"), row, 0);
  txt_EE_CSZ = heading("txt_EE_CSZ", 54);
  grid->addWidget(txt_EE_CSZ, row++, 1);
  for (QLineEdit *b : {txt_EE_SSN, txt_EE_FName, txtMI, txt_EE_LName, txtSuffix, txtName2, txt_EE_Address, txt_EE_CSZ})
    MakePayeeHeading(b);
  label(QStringLiteral("Account no. (see instructions)"), row, 0);
  txtAcct = MakeText("txtAcct", 20);
  txtAcct->onLeave = [this] {
    // Apostrophes would not survive the e-file record.
    if (txtAcct->text().contains(QLatin1Char('\''))) txtAcct->setText(txtAcct->text().remove(QLatin1Char('\'')));
  };
  grid->addWidget(txtAcct, row, 1);
  label(QStringLiteral("2nd  TIN  not."), row, 2);
  txtTIN = MakeMark("txtTIN");
  grid->addWidget(txtTIN, row++, 3);
  lblSSNMessage = label(QStringLiteral("This SSN (FID) will not be printed."), row++, 1);
  lblSSNMessage->setObjectName(QStringLiteral("lblSSNMessage"));
  lblSSNMessage->hide();

  // Hidden parts and keys.
  txtCity = MakeHidden("txtCity");
  txtSt = MakeHidden("txtSt");
  txtZip = MakeHidden("txtZip");
  txtCompanyID = MakeHidden("txtCompanyID");
  txt_EE_Address2 = MakeHidden("txt_EE_Address2");
  txtEE_City = MakeHidden("txtEE_City");
  txtEE_State = MakeHidden("txtEE_State");
  txtEE_Zip = MakeHidden("txtEE_Zip");
  txtPersID = MakeHidden("txtPersID");
  lblIDClient = MakeHidden("lblIDClient");
  txtTransIndex = MakeHidden("txtTransIndex");
  txtIndex = MakeHidden("txtIndex");

  // Amount boxes.
  const struct {
    const char *name, *caption;
    entry::AmountBox **box;
  } amounts[] = {
      {"txtRent", "1 Rents", &txtRent},
      {"txtRoyal", "2 Royalties", &txtRoyal},
      {"txtOther", "3 Other income", &txtOther},
      {"txtFedTax", "4 Fed. income tax withheld", &txtFedTax},
      {"txtBoat", "5 Fishing boat proceeds", &txtBoat},
      {"txtMedPay", "6 Med & health care pymts", &txtMedPay},
      {"txtCompen", "7 Nonemployee compensation", &txtCompen},
      {"txtSubt", "8 Substitute payment in lieu of dividends or interest", &txtSubt},
      {"txtCrop", "10 Crop insurance proceeds", &txtCrop},
      {"txtParachute", "13 Excess golden parachute payments", &txtParachute},
      {"txtAttorney", "14 Gross proceeds paid to an attorney", &txtAttorney},
      {"txt409Deferrals", "15a Section 409A deferrals", &txt409Deferrals},
      {"txt409Income", "15b Section 409A income", &txt409Income},
  };
  for (const auto &a : amounts) {
    label(QString::fromLatin1(a.caption), row, 0);
    *a.box = MakeAmount(a.name);
    (*a.box)->UseLimit1099();
    (*a.box)->maxTitle = appinfo::kAppTitle;
    grid->addWidget(*a.box, row++, 1);
  }
  label(QStringLiteral("9 Payer made direct sales of $5,000 or more of consumer products to a buyer    (recipient) "
                       "for resale"),
        row, 0);
  txtSales = MakeMark("txtSales");
  grid->addWidget(txtSales, row++, 1);

  // Boxes 16 to 18, two lines.
  label(QStringLiteral("16 State tax withheld / 17 State/Payer's state no. / 18 State income"), row++, 0);
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i + 1);
    txtStateTx[i] = MakeAmount((QStringLiteral("txtStateTx") + n).toLatin1().constData());
    txtStateTx[i]->UseLimit1099();
    txtStateTx[i]->maxTitle = appinfo::kAppTitle;
    txtState[i] = MakeText((QStringLiteral("txtState") + n).toLatin1().constData(), 2, true, true);
    txtState[i]->accept = [](QChar c) { return c.isLetter(); };
    txtStateID[i] = MakeText((QStringLiteral("txtStateID") + n).toLatin1().constData(), 15, true, true);
    txtStateInc[i] = MakeAmount((QStringLiteral("txtStateInc") + n).toLatin1().constData());
    txtStateInc[i]->UseLimit1099();
    txtStateInc[i]->maxTitle = appinfo::kAppTitle;
    if (i == 1) txtStateInc[1]->onEnter = [this] { SecondStateMsg(); };
    int col = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{txtStateTx[i], txtState[i], txtStateID[i], txtStateInc[i]})
      grid->addWidget(w, row, col++);
    txtState[i]->onLeave = [this, i] { StateLeave(i); };
    txtStateID[i]->onLeave = [this, i] { StateIDLeave(i); };
    if (i == 1)
      for (auto *box : {static_cast<QLineEdit *>(txtState[1]), static_cast<QLineEdit *>(txtStateID[1])})
        static_cast<entry::TextBox *>(box)->onEnter = [this] { SecondStateMsg(); };
    ++row;
  }

  // Selector, count line and buttons.
  lblSelect = label(QStringLiteral("Click the Drop-down to select a transaction:"), row, 0);
  lblSelect->setObjectName(QStringLiteral("lblSelect"));
  cboAmount = new QComboBox(this);
  cboAmount->setObjectName(QStringLiteral("cboAmount"));
  grid->addWidget(cboAmount, row++, 1);
  lblTaxCount = label(QString(), row++, 0);
  lblTaxCount->setObjectName(QStringLiteral("lblTaxCount"));
  grid->addWidget(lblRecordUpdated(), row++, 0, 1, 2);
  cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdCompPrint = new QPushButton(QStringLiteral("P&rint"), this);
  cmdCompPrint->setObjectName(QStringLiteral("cmdCompPrint"));
  cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
  cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
  grid->addWidget(cmdClose, row, 0);
  grid->addWidget(cmdCompPrint, row, 1);
  grid->addWidget(cmdHelp, row, 2);
  lblInstruction = new QPushButton(QStringLiteral("Official 1099-MISC IRS Instructions"), this);
  lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
  lblInstruction->setFlat(true);
  lblInstruction->setCursor(Qt::PointingHandCursor);
  grid->addWidget(lblInstruction, row, 3);
  connect(cmdHelp, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("w2_1099.htm")); });
  connect(cmdCompPrint, &QPushButton::clicked, this, [this] { PrintForms(); });
  connect(lblInstruction, &QPushButton::clicked, this, [] { OpenInstructions(QStringLiteral("i1099msc.pdf")); });
  connect(cboAmount, &QComboBox::activated, this, &frm1099MISC::cboAmount_Click);
  SetFormSelector(lblSelect, cboAmount, txtTransIndex, [this](int at) { cboAmount_Click(at); });
  connect(cmdClose, &QPushButton::clicked, this, [this] {
    if (DataEditted()) return;
    if (frmDataList::Loaded())
      frmDataList::Unload();
    else
      close();
  });
}

void frm1099MISC::showEvent(QShowEvent *event) {
  EntryScreen::showEvent(event);
  if (selection::hooks().showStatusPanel) selection::hooks().showStatusPanel(QStringLiteral("Tax Form 1099-MISC"));
}

QWidget *frm1099MISC::Box(ScreenBox which) {
  switch (which) {
    case ScreenBox::PayeeTin: return txt_EE_SSN;
    case ScreenBox::PayerName: return txtPayer;
    case ScreenBox::Void: return txtVoid;
    case ScreenBox::Corrected: return txtCorrected;
    case ScreenBox::Index: return txtIndex;
    case ScreenBox::TaxCount: return lblTaxCount;
    case ScreenBox::IDClient: return lblIDClient;
    case ScreenBox::CompanyID: return txtCompanyID;
    case ScreenBox::PersID: return txtPersID;
    case ScreenBox::FirstName: return txt_EE_FName;
    case ScreenBox::LastName: return txt_EE_LName;
    case ScreenBox::CloseButton: return cmdClose;
    case ScreenBox::PrintButton: return cmdCompPrint;
    case ScreenBox::PickFocus:
    case ScreenBox::OpenFocus:
    case ScreenBox::SamePayeeFocus: return txtAcct;
    case ScreenBox::NewPayeeFocus: return txt_EE_SSN;
    case ScreenBox::Box1:
    case ScreenBox::WorkingIndex: return nullptr;
  }
  return nullptr;
}

std::vector<EntryScreen::Bound> frm1099MISC::MiscLine() const {
  return {
      {"VOID", txtVoid, Kind::Text},
      {"CORRECTED", txtCorrected, Kind::Text},
      {"FEDERALID", txtFedID, Kind::Text},
      {"P_NAME", txtPayer, Kind::Escaped},
      {"P_NAME2", txtPayer2, Kind::Escaped},
      {"P_ADDRLN1", txtAddress1, Kind::Escaped},
      {"P_ADDRLN2", txtAddress2, Kind::Escaped},
      {"P_CSZ", txt_E_CSZ, Kind::Escaped},
      {"P_PHONE", txt_E_Phone, Kind::Text},
      {"R_SSN", txt_EE_SSN, Kind::Text},
      {"R_FNAME", txt_EE_FName, Kind::Escaped},
      {"R_LNAME", txt_EE_LName, Kind::Escaped},
      {"R_MNAME", txtMI, Kind::Text},
      {"R_SUFFIX", txtSuffix, Kind::Text},
      {"R_NAME2", txtName2, Kind::Escaped},
      {"R_ADDR", txt_EE_Address, Kind::Escaped},
      {"R_CSZ", txt_EE_CSZ, Kind::Escaped},
      {"ID_CLIENT", lblIDClient, Kind::Text},
      {"ACCT_NO", txtAcct, Kind::Text},
      {"TIN_2", txtTIN, Kind::Text},
      {"RENTS", txtRent, Kind::Amount},
      {"ROYALTY", txtRoyal, Kind::Amount},
      {"OTHER_INC", txtOther, Kind::Amount},
      {"FEDTX_WH", txtFedTax, Kind::Amount},
      {"FISH_BOAT", txtBoat, Kind::Amount},
      {"MED_PMTS", txtMedPay, Kind::Amount},
      {"NONEE_COM", txtCompen, Kind::Amount},
      {"SUB_PMTS", txtSubt, Kind::Amount},
      {"CROP_INS", txtCrop, Kind::Amount},
      {"PARACHUTE", txtParachute, Kind::Amount},
      {"ATTORNEYPAID", txtAttorney, Kind::Amount},
      {"STATETX1", txtStateTx[0], Kind::Amount},
      {"STATETX2", txtStateTx[1], Kind::Amount},
      {"STATEINC1", txtStateInc[0], Kind::Amount},
      {"STATEINC2", txtStateInc[1], Kind::Amount},
      {"DEFERRAL409A", txt409Deferrals, Kind::Amount},
      {"INCOME409A", txt409Income, Kind::Amount},
      {"DIR_SALES", txtSales, Kind::Text},
      {"P_STATE1", txtState[0], Kind::Text},
      {"P_STATEID1", txtStateID[0], Kind::Text},
      {"P_STATE2", txtState[1], Kind::Text},
      {"P_STATEID2", txtStateID[1], Kind::Text},
      {"COMPFEDID", txtCompanyID, Kind::Number},
      {"PERSID", txtPersID, Kind::Number},
  };
}

std::vector<entry::AmountBox *> frm1099MISC::AmountBoxes() const {
  return {txtRent,  txtRoyal,       txtOther,        txtFedTax,     txtBoat,       txtMedPay,      txtCompen,
          txtSubt,  txtCrop,        txtParachute,    txtAttorney,   txt409Deferrals, txt409Income, txtStateTx[0],
          txtStateTx[1], txtStateInc[0], txtStateInc[1]};
}

int frm1099MISC::SelectedPayer() const { return Selection() ? IntOf(Selection()->CompIDText()) : 0; }
int frm1099MISC::CompanyKey() const { return IntOf(txtCompanyID->text()); }

// ---- Clears ---------------------------------------------------------------

void frm1099MISC::ClearReturn() {
  // Amounts and state lines first: their change handlers still see the TIN.
  for (auto *b : AmountBoxes()) b->clear();
  for (int i = 0; i < 2; ++i) {
    txtState[i]->clear();
    txtStateID[i]->clear();
  }
  txtVoid->clear();
  txtCorrected->clear();
  txtSales->clear();
  lblRecordUpdated()->hide();
}

void frm1099MISC::Clear() {
  ClearReturn();
  txtAcct->clear();
  txtTIN->clear();
  for (QLineEdit *b : {txtPayer, txtPayer2, txtAddress1, txtAddress2, txt_E_CSZ, txt_E_Phone, txtFedID, txt_EE_SSN,
                       txt_EE_FName, txtMI, txt_EE_LName, txtSuffix, txtName2, txt_EE_Address, txt_EE_CSZ,
                       txtTransIndex})
    b->clear();
  lblSSNMessage->hide();
  lblTaxCount->hide();
  HideAmount();
  SetChanged(false);
}

void frm1099MISC::ClearEmp() {
  ClearReturn();
  txtAcct->clear();
  txtTIN->clear();
  for (QLineEdit *b : {txt_EE_SSN, txt_EE_FName, txtMI, txt_EE_LName, txtSuffix, txtName2, txt_EE_Address, txt_EE_CSZ,
                       txt_EE_Address2, txtEE_City, txtEE_State, txtEE_Zip, txtPersID, txtTransIndex})
    b->clear();
  lblSSNMessage->hide();
  lblTaxCount->hide();
  lblSelect->hide();
  cboAmount->hide();
}

// ---- Payer and recipient from the hand-off row -----------------------------

void frm1099MISC::RestoreBoxQuotes() {
  for (QLineEdit *b : {txtPayer, txtPayer2, txtAddress1, txtAddress2, txt_E_CSZ, txt_EE_FName, txt_EE_LName, txtName2,
                       txt_EE_Address, txt_EE_CSZ}) {
    const QString shown = richconst::RestoreQuotes(b->text());
    if (shown != b->text()) b->setText(shown);
  }
}

// The payer's TIN comes from Comp_ID, or from E_SSN for a payer known by an SSN.
static QString PayerTinColumn(int company) {
  Recordset snap;
  QString column = QStringLiteral("E_SSN");
  if (!db().OpenSnap(snap, QStringLiteral("SELECT DISTINCT Comp_ID FROM TempInfo WHERE CompanyID = ?"), {company}))
    return column;
  if (!snap->eof() && !snap->text(QStringLiteral("Comp_ID")).isEmpty()) column = QStringLiteral("Comp_ID");
  db().CloseSnap(snap);
  return column;
}

void frm1099MISC::SetCompInfo() {
  const QString tin = PayerTinColumn(SelectedPayer());
  Recordset snap;
  if (!db().OpenSnap(snap,
                     QStringLiteral("SELECT %1 AS PAYERTIN, Name, E_Name2, Address1, Address2, City, State, Zip, "
                                    "Phone, CompanyID FROM TempInfo WHERE CompanyID = ?")
                         .arg(tin),
                     {SelectedPayer()}))
    return;
  if (!snap->eof()) {
    const std::pair<const char *, QLineEdit *> map[] = {
        {"PAYERTIN", txtFedID}, {"Name", txtPayer}, {"E_Name2", txtPayer2}, {"Address1", txtAddress1},
        {"Address2", txtAddress2}, {"City", txtCity}, {"State", txtSt}, {"Zip", txtZip},
        {"Phone", txt_E_Phone}, {"CompanyID", txtCompanyID},
    };
    for (const auto &[column, box] : map) box->setText(snap->text(QLatin1String(column)));
  }
  db().CloseSnap(snap);
  const Foreign f = ReadForeign(
      QStringLiteral("SELECT Province, PostalCode, CountryName FROM COMPANY WHERE CompanyID = ?"), {CompanyKey()});
  QString line = UsCityLine(txtCity, txtSt, txtZip);
  if (!f.postal.isEmpty() && !f.province.isEmpty())
    line = txtCity->text() + QStringLiteral(", ") + f.province + QStringLiteral(", ") + f.postal + QLatin1Char(' ') +
           f.country;
  else if (!f.postal.isEmpty())
    line = txtCity->text() + QStringLiteral(", ") + f.postal + QLatin1Char(' ') + f.country;
  txt_E_CSZ->setText(line);
  RestoreBoxQuotes();
}

void frm1099MISC::SetInfo() {
  const QString tin = PayerTinColumn(SelectedPayer());
  Recordset snap;
  if (!db().OpenSnap(snap,
                     QStringLiteral("SELECT %1 AS PAYERTIN, * FROM TempInfo WHERE SSN = ? AND PersID = ?").arg(tin),
                     {strSSN, Selection() ? IntOf(Selection()->PersIDText()) : 0}))
    return;
  if (!snap->eof()) {
    const std::pair<const char *, QLineEdit *> map[] = {
        {"PAYERTIN", txtFedID},          {"Name", txtPayer},           {"E_Name2", txtPayer2},
        {"Address1", txtAddress1},       {"Address2", txtAddress2},    {"City", txtCity},
        {"State", txtSt},                {"Zip", txtZip},              {"Phone", txt_E_Phone},
        {"SSN", txt_EE_SSN},             {"LName", txt_EE_LName},      {"FName", txt_EE_FName},
        {"MName", txtMI},                {"Suffix", txtSuffix},        {"EE_Name2", txtName2},
        {"EE_Address1", txt_EE_Address}, {"EE_Address2", txt_EE_Address2}, {"EE_City", txtEE_City},
        {"EE_State", txtEE_State},       {"EE_Zip", txtEE_Zip},        {"PersID", txtPersID},
        {"CompanyID", txtCompanyID},     {"CONTROLID", txtAcct},
    };
    for (const auto &[column, box] : map) box->setText(snap->text(QLatin1String(column)));
  }
  db().CloseSnap(snap);
  QApplication::processEvents();

  const Foreign payer = ReadForeign(
      QStringLiteral("SELECT Province, PostalCode, CountryName FROM COMPANY WHERE CompanyID = ?"), {CompanyKey()});
  QString line = UsCityLine(txtCity, txtSt, txtZip);
  if (!payer.country.isEmpty())
    line = txtCity->text() + QStringLiteral(", ") + payer.province + QStringLiteral(", ") + payer.postal +
           QLatin1Char(' ') + payer.country;
  line.remove(QStringLiteral(" ,"));
  txt_E_CSZ->setText(line);

  const Foreign payee = ReadForeign(
      QStringLiteral("SELECT Province, PostalCode, CountryName FROM PERSON WHERE CompanyID = ? AND SSN = ?"),
      {CompanyKey(), strSSN});
  QString city = UsCityLine(txtEE_City, txtEE_State, txtEE_Zip);
  if (!payee.country.isEmpty()) {
    city = txtEE_City->text() + QStringLiteral(", ") + payee.province + QLatin1Char(' ') + payee.postal +
           QLatin1Char(' ') + payee.country;
    city.replace(QStringLiteral("  "), QStringLiteral(" "));
  }
  txt_EE_CSZ->setText(city.trimmed());
  txt_EE_Address->setText(
      (txt_EE_Address->text().trimmed() + QLatin1Char(' ') + txt_EE_Address2->text().trimmed()).trimmed());
  txt_EE_Address2->clear();
  RestoreBoxQuotes();

  // An EIN (2-7) is no SSN; a business named in the last-name box moves to
  // the second name line.
  chkSSN->setChecked(txt_EE_SSN->text().mid(2, 1) != QLatin1String("-"));
  if (!chkSSN->isChecked() && txtName2->text().isEmpty() && txt_EE_FName->text().isEmpty() &&
      !txt_EE_LName->text().isEmpty()) {
    txtName2->setText(txt_EE_LName->text());
    txt_EE_LName->clear();
  }
  SetChanged(false);
  if (txtAcct->text().isEmpty()) {
    Recordset ctl;
    if (db().OpenSnap(ctl,
                      QStringLiteral("SELECT ControlID FROM PERSON WHERE PersID = ? AND CompanyID = ? AND Comp_ID = ?"),
                      {IntOf(txtPersID->text()), CompanyKey(), txtFedID->text()})) {
      if (!ctl->eof()) txtAcct->setText(ctl->text(QStringLiteral("ControlID")));
      db().CloseSnap(ctl);
    }
  }
}

// ---- Loading a stored return and the form selector -------------------------

void frm1099MISC::Load1099MISC(const QString &where, const sql::Params &params) {
  if (!LoadReturnRow(QStringLiteral("1099MISC"), MiscLine(), where, params)) return;
  RestoreBoxQuotes();
  FormatAmounts(AmountBoxes());
  chkSSN->setChecked(txt_EE_SSN->text().mid(2, 1) != QLatin1String("-"));
  lblSSNMessage->setVisible(txt_EE_SSN->text().startsWith(QLatin1String("000")));
  SetChanged(false);
}

void frm1099MISC::SetLineObj() {
  Load1099MISC(QStringLiteral("R_SSN = ? AND PERSID = ? AND COMPFEDID = ? ORDER BY CAST(ID_CLIENT AS INTEGER)"),
               {strSSN, Selection() ? IntOf(Selection()->PersIDText()) : 0, SelectedPayer()});
}

void frm1099MISC::DisplayCount() {
  FillFormSelector(QStringLiteral("SELECT ID_CLIENT FROM \"1099MISC\" WHERE R_SSN = ? AND PERSID = ? AND "
                                  "COMPFEDID = ? ORDER BY CAST(ID_CLIENT AS INTEGER)"),
                   {txt_EE_SSN->text(), IntOf(txtPersID->text()), SelectedPayer()});
}

void frm1099MISC::cboAmount_Click(int index) {
  const QString idClient = TakeSelectorEntry(index);
  if (idClient.isEmpty()) return;
  lblIDClient->setText(idClient);
  Load1099MISC(QStringLiteral("PERSID = ? AND COMPFEDID = ? AND ID_CLIENT = ?"),
               {IntOf(txtPersID->text()), CompanyKey(), lblIDClient->text()});
}

void frm1099MISC::TaxCount() {
  ShowReturnCount(lblTaxCount, QStringLiteral(" This recipient has:  %1 forms. "),
                  QStringLiteral("SELECT COUNT(*) FROM \"1099MISC\" WHERE R_SSN = ? AND PERSID = ? AND COMPFEDID = ?"),
                  {txt_EE_SSN->text(), IntOf(txtPersID->text()), SelectedPayer()});
}

// ---- Closing ---------------------------------------------------------------

void frm1099MISC::closeEvent(QCloseEvent *event) {
  if (event->spontaneous() && DataEditted()) {
    event->ignore();
    return;
  }
  if (!unloaded_) {
    unloaded_ = true;
    // The payer's void returns go now that nobody can undelete them.
    if (CompanyKey() > 0) {
      DBBatch batch;
      formdata::PurgeVoid(batch, FormCode(), CompanyKey(), 0, QString());
      batch.Commit();
    }
    if (frmDataList::Loaded() && frmDataList::Loaded()->Screen() == this) {
      SetSelection(nullptr);
      frmDataList::Unload();
    }
  }
  event->accept();
}
