#include "data/ui/windowplacement.h"
#include "forms/entryscreen/formcells.h"
#include "forms/w2/frmw2.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QTimer>

#include "data/dbbatch.h"
#include "data/dbobj.h"
#include "data/globals.h"
#include "data/richconst.h"
#include "forms/formdata/savesteps.h"
#include "platform/prompt.h"
#include "selection/selectionseams.h"
#include "totals/modw3.h"

namespace {

int IntOf(const QString &text) { return text.trimmed().toInt(); }

}  // namespace

const QStringList &frmW2::Box12Codes() {
  static const QStringList codes = {
      QString(), "A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "M", "N",
      "P", "Q", "R", "S", "T", "V", "W", "Y", "Z", "AA", "BB", "CC", "DD", "EE"};
  return codes;
}

frmW2::frmW2(QWidget *parent) : EntryScreen(QStringLiteral("W2"), QStringLiteral("W-2"), parent) {
  setWindowTitle(QStringLiteral("Form W-2"));
  BuildControls();
  WireRules();
  lblFormYear->setText(QStringLiteral("2014"));
  FinishSetUp();
}

frmW2::~frmW2() = default;

void frmW2::BuildControls() {
  // The form scrolls when the work area is smaller than it; the commands
  // below it stay in sight.
  auto *outer = new QVBoxLayout(this);
  auto *grid = new QGridLayout(richconst::ScrollingFace(this, outer));
  grid->setHorizontalSpacing(4);
  const auto label = [&](const QString &text, int r, int c, int span = 1) {
    auto *l = new QLabel(text, this);
    l->setWordWrap(true);
    grid->addWidget(l, r, c, 1, span);
    return l;
  };
  const auto heading = [&](const char *name, int maxLength) {
    auto *box = MakeText(name, maxLength, false);
    return static_cast<QLineEdit *>(box);
  };
  lblFormYear = label(QString(), 0, 0);
  lblFormYear->setObjectName(QStringLiteral("lblFormYear"));
  txtVoid = MakeVoid();

  // Employer (boxes b and c) and employee (a, d, e and f).
  txtComp_ID = heading("txtComp_ID", 11);
  txtAddress1 = heading("txtAddress1", 0);
  txtComp2 = heading("txtComp2", 0);
  txtAddress2 = heading("txtAddress2", 0);
  txtAddress3 = heading("txtAddress3", 0);
  txtState_Zip = heading("txtState_Zip", 0);
  for (QLineEdit *b : {txtComp_ID, txtAddress1, txtComp2, txtAddress2, txtAddress3, txtState_Zip})
    MakePayerHeading(b);
  txtSSN = heading("txtSSN", 11);
  txtControl = MakeText("txtControl", 7, true, true);
  txtFName = heading("txtFName", 15);
  txtMI = heading("txtMI", 1);
  txtLName = heading("txtLName", 20);
  txtSuffix = heading("txtSuffix", 3);
  txtEmp_Address1 = heading("txtEmp_Address1", 40);
  txtEmp_Address2 = heading("txtEmp_Address2", 40);
  txtEmp_City = heading("txtEmp_City", 54);
  for (QLineEdit *b : {txtSSN, txtFName, txtMI, txtLName, txtSuffix, txtEmp_Address1, txtEmp_Address2, txtEmp_City})
    MakePayeeHeading(b);
  txtMI->setToolTip(QStringLiteral("Middle initial"));
  txtSuffix->setToolTip(QStringLiteral("Suffix"));

  // Hidden parts and keys.
  txtCity = MakeHidden("txtCity");
  txtState = MakeHidden("txtState");
  txtZip = MakeHidden("txtZip");
  txtType = MakeHidden("txtType");
  txtCompanyID = MakeHidden("txtCompanyID");
  txtPersID = MakeHidden("txtPersID");
  txtEE_City = MakeHidden("txtEE_City");
  txtEE_State = MakeHidden("txtEE_State");
  txtEE_Zip = MakeHidden("txtEE_Zip");
  txtFull = MakeHidden("txtFull");
  lblIDClient = MakeHidden("lblIDClient");
  txtTransIndex = MakeHidden("txtTransIndex");
  txtIndex = MakeHidden("txtIndex");

  // Boxes 1 to 11.
  const struct {
    const char *name;
    entryscreen::AmountBox **box;
  } amounts[] = {
      {"txt1", &txt1}, {"txt2", &txt2}, {"txt3", &txt3}, {"txt4", &txt4},   {"txt5", &txt5},   {"txt6", &txt6},
      {"txt7", &txt7}, {"txt8", &txt8}, {"txt9", &txt9}, {"txt10", &txt10}, {"txt11", &txt11},
  };
  for (const auto &a : amounts) *a.box = MakeAmount(a.name);
  txt9->hide();
  txt9->setFocusPolicy(Qt::NoFocus);
  txt1->removeCommasOnLeave = true;

  // Box 12: code, prior year and amount.
  for (int i = 0; i < 4; ++i) {
    cbo13[i] = new QComboBox(this);
    cbo13[i]->setObjectName(QStringLiteral("cbo13_%1").arg(i + 1));
    cbo13[i]->setEditable(true);
    cbo13[i]->lineEdit()->setReadOnly(true);
    cbo13[i]->setInsertPolicy(QComboBox::NoInsert);
    cbo13[i]->addItems(Box12Codes());
    cbo13[i]->setMinimumContentsLength(2);
    cbo13[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Track(cbo13[i]);
    cbo13[i]->installEventFilter(this);
    txtYear[i] = MakeText(QStringLiteral("txtYear%1").arg(i + 1).toLatin1().constData(), 2);
    txtYear[i]->accept = [](QChar c) { return c.isDigit(); };
    txtYear[i]->setToolTip(QStringLiteral("Prior year reported for box 12"));
    txt13Line[i] = MakeAmount(QStringLiteral("txt13Line%1").arg(i + 1).toLatin1().constData());
    txt13Line[i]->setAlignment(Qt::AlignLeft);
  }

  // Box 13 and 14.
  txtStat_E = MakeMark("txtStat_E");
  txtRetire = MakeMark("txtRetire");
  txtSickPay = MakeMark("txtSickPay");
  for (int i = 0; i < 4; ++i)
    Text14[i] = MakeText(QStringLiteral("Text14_%1").arg(i + 1).toLatin1().constData(), 16, true, true);

  // Boxes 15 to 20, two lines.
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i + 1);
    txtStateBox[i] = MakeText((QStringLiteral("txtState") + n).toLatin1().constData(), 2, true, true);
    txtStateBox[i]->accept = [](QChar c) { return c.isLetter(); };
    txtStateID[i] = MakeText((QStringLiteral("txtStateID") + n).toLatin1().constData(), 20, true, true);
    txt16[i] = MakeAmount((QStringLiteral("txt16_") + n).toLatin1().constData());
    txt17[i] = MakeAmount((QStringLiteral("txt17_") + n).toLatin1().constData());
    txt18[i] = MakeAmount((QStringLiteral("txt18_") + n).toLatin1().constData());
    txt19[i] = MakeAmount((QStringLiteral("txt19_") + n).toLatin1().constData());
    txt20[i] = MakeText((QStringLiteral("txt20_") + n).toLatin1().constData(), 7, true, true);
  }
  entryscreen::LayCells(grid, *formtable::DataEntry(FormCode()), this);
  int row = grid->rowCount();

  // Selector, count line, choices and buttons.
  Label69 = label(QStringLiteral("Form #"), row, 0);
  cboForm = new QComboBox(this);
  cboForm->setObjectName(QStringLiteral("cboForm"));
  grid->addWidget(cboForm, row++, 1);
  lblTaxCount = label(QString(), row, 0);
  lblTaxCount->setObjectName(QStringLiteral("lblTaxCount"));
  lblSSNMessage = label(QStringLiteral("This SSN will not be printed."), row++, 1);
  lblSSNMessage->setObjectName(QStringLiteral("lblSSNMessage"));
  lblSSNMessage->hide();
  label(QStringLiteral("Automatically calculate boxes 4 & 6"), row, 0, 4);
  optYes = new QRadioButton(QStringLiteral("Yes"), this);
  optYes->setObjectName(QStringLiteral("optYes"));
  optNo = new QRadioButton(QStringLiteral("No"), this);
  optNo->setObjectName(QStringLiteral("optNo"));
  optYes->setChecked(true);
  grid->addWidget(optYes, row, 4);
  grid->addWidget(optNo, row++, 5);
  grid->addWidget(lblRecordUpdated(), row++, 0, 1, 4);
  cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdCompPrint = new QPushButton(QStringLiteral("&Print"), this);
  cmdCompPrint->setObjectName(QStringLiteral("cmdCompPrint"));
  cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
  cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {cmdClose, cmdCompPrint, cmdHelp}) buttons->addWidget(b);
  buttons->addStretch(1);
  lblInstruction = new QPushButton(QStringLiteral("Instructions for Forms W-2 and W-3"), this);
  lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
  lblInstruction->setFlat(true);
  lblInstruction->setCursor(Qt::PointingHandCursor);
  buttons->addWidget(lblInstruction);
  outer->addLayout(buttons);
  connect(cmdHelp, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("w2_1099.htm")); });
  connect(cmdCompPrint, &QPushButton::clicked, this, [this] { PrintForms(); });
  connect(lblInstruction, &QPushButton::clicked, this,
          [] { OpenInstructions(QStringLiteral("iw2-w3-w2c-w3c.pdf")); });

  connect(cboForm, &QComboBox::activated, this, &frmW2::cboForm_Click);
  SetFormSelector(Label69, cboForm, txtTransIndex, [this](int at) { cboForm_Click(at); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { CloseClicked(); });
}

bool frmW2::eventFilter(QObject *watched, QEvent *event) {
  // A box 12 code list reached by the Tab key drops its list open.
  if (event->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    for (QComboBox *code : cbo13)
      if (watched == code && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
        code->lineEdit()->selectAll();
        QTimer::singleShot(0, code, [code] {
          if (code->hasFocus()) code->showPopup();
        });
      }
  }
  return EntryScreen::eventFilter(watched, event);
}

void frmW2::showEvent(QShowEvent *event) {
  EntryScreen::showEvent(event);
  if (selection::hooks().showStatusPanel) selection::hooks().showStatusPanel(QStringLiteral("Tax Form W-2"));
}

QWidget *frmW2::Box(ScreenBox which) {
  switch (which) {
    case ScreenBox::PayeeTin: return txtSSN;
    case ScreenBox::PayerName: return txtAddress1;
    case ScreenBox::Void: return txtVoid;
    case ScreenBox::Index: return txtIndex;
    case ScreenBox::TaxCount: return lblTaxCount;
    case ScreenBox::IDClient: return lblIDClient;
    case ScreenBox::CompanyID: return txtCompanyID;
    case ScreenBox::PersID: return txtPersID;
    case ScreenBox::FirstName: return txtFName;
    case ScreenBox::LastName: return txtLName;
    case ScreenBox::Box1: return txt1;
    case ScreenBox::CloseButton: return cmdClose;
    case ScreenBox::PrintButton: return cmdCompPrint;
    case ScreenBox::PickFocus: return txtControl;
    case ScreenBox::NewPayeeFocus: return txtSSN;
    case ScreenBox::SamePayeeFocus: return txt1;
    case ScreenBox::Corrected:
    case ScreenBox::WorkingIndex:
    case ScreenBox::OpenFocus: return nullptr;
  }
  return nullptr;
}

std::vector<EntryScreen::Bound> frmW2::W2Line() const {
  std::vector<Bound> b;
  for (const formtable::Box &box : formtable::DataEntry(FormCode())->boxes)
    b.push_back({box.column, findChild<QWidget *>(box.name), box.kind});
  return b;
}

std::vector<entryscreen::AmountBox *> frmW2::AmountBoxes() const {
  std::vector<entryscreen::AmountBox *> boxes = {txt1, txt2, txt3, txt4, txt5, txt6, txt7, txt8, txt9, txt10, txt11};
  for (auto *b : txt13Line) boxes.push_back(b);
  for (int i = 0; i < 2; ++i)
    for (auto *b : {txt16[i], txt17[i], txt18[i], txt19[i]}) boxes.push_back(b);
  return boxes;
}

void frmW2::LoadStored(const formdata::ScreenValues &keys) {
  LoadW2(QStringLiteral("COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"), {keys.CompanyID, keys.PersID, keys.IDClient});
}

// ---- Clears ---------------------------------------------------------------

namespace {
void Empty(QWidget *box) {
  if (auto *edit = qobject_cast<QLineEdit *>(box))
    edit->clear();
  else if (auto *combo = qobject_cast<QComboBox *>(box))
    combo->setCurrentIndex(0);
}
}  // namespace

void frmW2::ClearReturn() {
  for (auto *b : AmountBoxes()) b->clear();
  for (int i = 0; i < 4; ++i) {
    Empty(cbo13[i]);
    txtYear[i]->clear();
    Text14[i]->clear();
  }
  for (QLineEdit *b : {static_cast<QLineEdit *>(txtStat_E), static_cast<QLineEdit *>(txtRetire),
                       static_cast<QLineEdit *>(txtSickPay)})
    b->clear();
  for (int i = 0; i < 2; ++i)
    for (QLineEdit *b : {static_cast<QLineEdit *>(txtStateBox[i]), static_cast<QLineEdit *>(txtStateID[i]),
                         static_cast<QLineEdit *>(txt20[i])})
      b->clear();
  dblPriorBox3 = dblPriorBox5 = dblPriorBox7 = 0;
  txtTransIndex->clear();
  lblRecordUpdated()->hide();
}

void frmW2::Clear() {
  txtControl->clear();
  txtVoid->clear();
  for (QLineEdit *b : {txtComp_ID, txtAddress1, txtComp2, txtAddress2, txtAddress3, txtState_Zip, txtSSN, txtFName,
                       txtLName, txtMI, txtSuffix, txtEmp_Address1, txtEmp_Address2, txtEmp_City})
    b->clear();
  ClearReturn();
  lblTaxCount->hide();
  HideAmount();
}

void frmW2::ClearEmp() {
  txtControl->clear();
  txtVoid->clear();
  for (QLineEdit *b : {txtSSN, txtFName, txtLName, txtMI, txtSuffix, txtEmp_Address1, txtEmp_Address2, txtEmp_City,
                       txtPersID, txtFull, txtEE_City, txtEE_State, txtEE_Zip})
    b->clear();
  ClearReturn();
  lblTaxCount->hide();
  Label69->hide();
  cboForm->hide();
}

// ---- Payer and employee from the hand-off row -----------------------------

void frmW2::RestoreBoxQuotes() {
  for (QLineEdit *b : {txtAddress1, txtComp2, txtAddress2, txtAddress3, txtState_Zip, txtFName, txtLName,
                       txtEmp_Address1, txtEmp_Address2, txtEmp_City, static_cast<QLineEdit *>(Text14[0]),
                       static_cast<QLineEdit *>(Text14[1]), static_cast<QLineEdit *>(Text14[2]),
                       static_cast<QLineEdit *>(txt20[0]), static_cast<QLineEdit *>(txt20[1])}) {
    const QString shown = richconst::RestoreQuotes(b->text());
    if (shown != b->text()) b->setText(shown);
  }
}

void frmW2::ReadPayerKind() {
  // The kind of employer comes from the payer record whatever hand-off row
  // was written (the payer-and-recipient row carries a last name there).
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT TYPE FROM COMPANY WHERE CompanyID = ?"), {CompanyKey()})) return;
  if (!snap->eof()) txtType->setText(snap->text(QStringLiteral("TYPE")));
  db().CloseSnap(snap);
}

void frmW2::ComposePayerLine(bool handOff) {
  QString province, postal, country;
  Recordset snap;
  if (db().OpenSnap(snap, QStringLiteral("SELECT Province, PostalCode, CountryName FROM COMPANY WHERE CompanyID = ?"),
                    {CompanyKey()})) {
    if (!snap->eof()) {
      province = snap->text(QStringLiteral("Province")).trimmed();
      postal = snap->text(QStringLiteral("PostalCode")).trimmed();
      country = snap->text(QStringLiteral("CountryName")).trimmed();
    }
    db().CloseSnap(snap);
  }
  if (txtZip->text().endsWith(QLatin1Char('-'))) txtZip->setText(txtZip->text().chopped(1));
  QString line = txtCity->text() + QStringLiteral(", ") + txtState->text() + QLatin1Char(' ') + txtZip->text();
  if (line.startsWith(QLatin1Char(','))) line = line.mid(2);
  if (handOff) {
    if (!country.isEmpty())
      line = txtCity->text() + QStringLiteral(", ") + province + QStringLiteral(", ") + postal + QLatin1Char(' ') +
             country;
    line.remove(QStringLiteral(" ,"));
  } else if (!postal.isEmpty() && !province.isEmpty()) {
    line = txtCity->text() + QStringLiteral(", ") + province + QStringLiteral(", ") + postal + QLatin1Char(' ') +
           country;
  } else if (!postal.isEmpty()) {
    line = txtCity->text() + QStringLiteral(", ") + postal + QLatin1Char(' ') + country;
  }
  txtState_Zip->setText(line);
}

void frmW2::SetCompInfo() {
  Recordset snap;
  if (!db().OpenSnap(snap,
                     QStringLiteral("SELECT Comp_ID, Name, E_Name2, Address1, Address2, City, State, Zip, CompanyID "
                                    "FROM TempInfo WHERE CompanyID = ?"),
                     {SelectedPayer()}))
    return;
  if (!snap->eof()) {
    txtComp_ID->setText(snap->text(QStringLiteral("Comp_ID")));
    txtAddress1->setText(snap->text(QStringLiteral("Name")));
    txtComp2->setText(snap->text(QStringLiteral("E_Name2")));
    txtAddress2->setText(snap->text(QStringLiteral("Address1")));
    txtAddress3->setText(snap->text(QStringLiteral("Address2")));
    txtCity->setText(snap->text(QStringLiteral("City")));
    txtState->setText(snap->text(QStringLiteral("State")));
    txtZip->setText(snap->text(QStringLiteral("Zip")));
    txtCompanyID->setText(snap->text(QStringLiteral("CompanyID")));
  }
  db().CloseSnap(snap);
  RestoreBoxQuotes();
  ComposePayerLine(false);
  ReadPayerKind();
}

void frmW2::SetInfo() {
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT * FROM TempInfo WHERE SSN = ? AND PersID = ?"),
                     {strSSN, Selection() ? IntOf(Selection()->PersIDText()) : 0}))
    return;
  if (!snap->eof()) {
    const std::pair<const char *, QLineEdit *> map[] = {
        {"Comp_ID", txtComp_ID},         {"Name", txtAddress1},           {"E_Name2", txtComp2},
        {"Address1", txtAddress2},       {"Address2", txtAddress3},       {"City", txtCity},
        {"State", txtState},             {"Zip", txtZip},                 {"PersID", txtPersID},
        {"CompanyID", txtCompanyID},     {"SSN", txtSSN},                 {"FName", txtFName},
        {"LName", txtLName},             {"MName", txtMI},                {"SUFFIX", txtSuffix},
        {"EE_Address1", txtEmp_Address1}, {"EE_Address2", txtEmp_Address2}, {"EE_City", txtEE_City},
        {"EE_State", txtEE_State},       {"EE_Zip", txtEE_Zip},           {"CONTROLID", txtControl},
    };
    for (const auto &[column, box] : map) box->setText(snap->text(QLatin1String(column)));
  }
  db().CloseSnap(snap);
  ComposePayerLine(true);

  QString province, postal, country;
  Recordset person;
  if (db().OpenSnap(person,
                    QStringLiteral("SELECT Province, PostalCode, CountryName FROM PERSON WHERE CompanyID = ? AND SSN = ?"),
                    {CompanyKey(), strSSN})) {
    if (!person->eof()) {
      province = person->text(QStringLiteral("Province")).trimmed();
      postal = person->text(QStringLiteral("PostalCode")).trimmed();
      country = person->text(QStringLiteral("CountryName")).trimmed();
    }
    db().CloseSnap(person);
  }
  if (txtEE_Zip->text().endsWith(QLatin1Char('-'))) txtEE_Zip->setText(txtEE_Zip->text().chopped(1));
  QString city = txtEE_City->text() + QStringLiteral(", ") + txtEE_State->text() + QLatin1Char(' ') + txtEE_Zip->text();
  if (city.startsWith(QLatin1Char(','))) city = city.mid(2);
  if (!country.isEmpty()) {
    city.remove(QStringLiteral(",  "));
    city += QStringLiteral(", ") + province + QLatin1Char(' ') + postal + QLatin1Char(' ') + country;
    city.replace(QStringLiteral("  "), QStringLiteral(" "));
  }
  txtEmp_City->setText(city.trimmed());
  txtEmp_Address1->setText(txtEmp_Address1->text().trimmed());
  txtEmp_Address2->setText(txtEmp_Address2->text().trimmed());
  RestoreBoxQuotes();
  txtFull->setText(txtMI->text().isEmpty()
                       ? txtFName->text() + QLatin1Char(' ') + txtLName->text() + QLatin1Char(' ') + txtSuffix->text()
                       : txtFName->text() + QLatin1Char(' ') + txtMI->text() + QLatin1Char(' ') + txtLName->text() +
                             QLatin1Char(' ') + txtSuffix->text());
  strCompState = txtState->text();
  ReadPayerKind();
  SetChanged(false);
  if (txtControl->text().isEmpty()) {
    Recordset ctl;
    if (db().OpenSnap(ctl, QStringLiteral("SELECT ControlID FROM PERSON WHERE PersID = ? AND CompanyID = ?"),
                      {IntOf(txtPersID->text()), CompanyKey()})) {
      if (!ctl->eof()) txtControl->setText(ctl->text(QStringLiteral("ControlID")));
      db().CloseSnap(ctl);
    }
  }
}

// ---- Loading a stored W-2 and the form selector ---------------------------

void frmW2::LoadW2(const QString &where, const sql::Params &params) {
  if (!LoadReturnRow(QStringLiteral("W2"), W2Line(), where, params)) return;
  RestoreBoxQuotes();
  FormatAmounts(AmountBoxes());
  ReadPayerKind();
  strCompState.clear();
  lblSSNMessage->setVisible(txtSSN->text().startsWith(QLatin1String("000")));
  SetChanged(false);
}

void frmW2::SetLineObj() {
  LoadW2(QStringLiteral("EE_SSN = ? AND PERSID = ? AND COMPFEDID = ? ORDER BY CAST(ID_CLIENT AS INTEGER)"),
         {strSSN, Selection() ? IntOf(Selection()->PersIDText()) : 0, SelectedPayer()});
}

void frmW2::DisplayCount() {
  // Rows without a box 1 are not offered.
  FillFormSelector(QStringLiteral("SELECT ID_CLIENT FROM W2 WHERE EE_SSN = ? AND PERSID = ? AND COMPFEDID = ? "
                                  "AND WAGES IS NOT NULL ORDER BY ID_CLIENT"),
                   {txtSSN->text(), IntOf(txtPersID->text()), SelectedPayer()});
}

void frmW2::cboForm_Click(int index) {
  const QString idClient = TakeSelectorEntry(index);
  if (idClient.isEmpty()) return;
  lblIDClient->setText(idClient);
  LoadW2(QStringLiteral("PERSID = ? AND COMPFEDID = ? AND FEDERALID = ? AND ID_CLIENT = ?"),
         {IntOf(txtPersID->text()), CompanyKey(), txtComp_ID->text(), lblIDClient->text()});
}

void frmW2::TaxCount() {
  ShowReturnCount(lblTaxCount, QStringLiteral("This employee has:  %1 forms."),
                  QStringLiteral("SELECT COUNT(*) FROM W2 WHERE EE_SSN = ? AND PERSID = ? AND COMPFEDID = ?"),
                  {txtSSN->text(), IntOf(txtPersID->text()), SelectedPayer()});
}

// ---- Closing ---------------------------------------------------------------

void frmW2::Unloading() {
  Globals::W2SsnCheck = false;
  // The payer's void W-2s go now that nobody can undelete them.
  if (CompanyKey() > 0) {
    DBBatch batch;
    formdata::PurgeVoid(batch, FormCode(), CompanyKey(), 0, QString());
    batch.Commit();
  }
  W3Task();
}
