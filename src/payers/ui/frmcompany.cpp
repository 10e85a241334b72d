// The payer screen: its boxes and lists, showing a payer, the address
// layout by country, the missing-field highlight, and the commands Blank,
// Help, State ID, Delete and Cancel; opening, activation and closing.
#include "payers/ui/frmcompany.h"


#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "data/statements.h"
#include "data/globals.h"
#include "data/nextnumbers.h"
#include "forms/table/table.h"
#include "data/processvalues.h"
#include "data/richconst.h"
#include "data/savefailure.h"
#include "worksession/ui/workcontext.h"
#include "dialogs/keeproom.h"
#include "dialogs/lengthnote.h"
#include "dialogs/pastenote.h"
#include "dialogs/seams.h"
#include "dialogs/wholetext.h"
#include "dialogs/windows.h"
#include "efile/recordlimits.h"
#include "efile/requiredcontent.h"
#include "payers/payerdeletion.h"
#include "payers/payerlist.h"
#include "payers/ui/payerlist.h"
#include "payers/ui/frmstateid.h"
#include "payers/ui/payerscreen.h"
#include "payers/ui/seams.h"
#include "platform/prompt.h"

namespace {

// The one payer screen that may exist. It deletes itself on closing, and QPointer turns null at
// that moment, so Load can tell an open screen from a closed one without any reset of the slot.
QPointer<frmCompany> &slot() {
  static QPointer<frmCompany> w;
  return w;
}

}  // namespace

// Opening ---------------------------------------------------------------

frmCompany *frmCompany::Loaded() { return slot().data(); }

// Returns the open screen or builds it. Form_Load, and with it the filling of the lists and the
// display of the payer, runs only for a new window; a window already open keeps what it shows and
// just takes the new opener.
frmCompany *frmCompany::Load(Opener opener) {
  if (!slot()) {
    slot() = new frmCompany;
    // The opener has to be known before Form_Load runs: DisplayPayer uses it to decide where the
    // payer's key comes from, and ClearPayerScreen whether to drop the payer number.
    slot()->opener_ = opener;
    slot()->Form_Load();
  }
  slot()->opener_ = opener;
  return slot().data();
}

// Load first shows the payer chosen in the list, like any other opening; the blank command then
// empties the screen and puts up the next free number. It must therefore follow Load and come
// before the window is shown.
void frmCompany::OpenForNewPayer() {
  frmCompany *w = Load(Opener::PayerList);
  w->chkChgMade->setChecked(false);
  w->chkNewRec->setChecked(true);
  w->txtCoName->clear();
  w->cmdBlankScreen_Click();
  w->setWindowTitle(QStringLiteral("Add Payer/Company"));
  payers_ui::seams().ShowModal(w);
}

void frmCompany::OpenForEdit(Opener opener) {
  frmCompany *w = Load(opener);
  w->chkChgMade->setChecked(true);
  w->chkNewRec->setChecked(false);
  w->setWindowTitle(QStringLiteral("Edit Payer/Company"));
  payers_ui::seams().ShowModal(w);
}

void frmCompany::OpenFromEntryScreen() { OpenForEdit(Opener::EntryScreen); }

// The main window as parent keeps the dialog above it. Delete-on-close means no pointer to this
// window may be kept across its closing; callers go through Loaded or Load.
frmCompany::frmCompany() : QDialog(payers_ui::seams().Main.Window()) {
  setObjectName(QStringLiteral("frmCompany"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  setWindowTitle(QStringLiteral("Payer/Company"));
  BuildControls();
}

// Finds the box for a column name, whatever its case. A name without a box ends the program
// through qFatal, so a column added to the payer's carried texts in the e-file list needs its row
// in this table too.
QLineEdit *frmCompany::BoxOfColumn(const QString &column) const {
  const std::pair<QLineEdit *, const char *> boxes[] = {
      {txtCoName, "Name"}, {txtName2, "Name2"},       {txtAddress1, "Address1"}, {txtAddress2, "Address2"},
      {txtCity, "City"},   {txtLocale, "Province"},     {txtContactName, "CONTACTNAME"}, {txtEmail, "Email"}};
  for (const auto &[box, name] : boxes)
    if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return box;
  qFatal("The payer screen has no box for %s", qPrintable(column));
}

void frmCompany::BuildControls() {
  auto label = [this](const char *text, bool bold = false) {
    auto *l = new QLabel(QString::fromLatin1(text), this);
    if (bold) {
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
    }
    return l;
  };
  // A maxLength of 0 leaves Qt's own limit in place instead of making the box take nothing. The
  // screen filters the events of each box made here.
  auto box = [this](const char *name, int maxLength) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->installEventFilter(this);
    return e;
  };
  auto combo = [this](const char *name, bool editable) {
    auto *c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->setMaxVisibleItems(16);
    // An editable list takes free text: NoInsert keeps typed text from becoming a new entry, and
    // without a completer Qt does not finish words by itself. The inner line edit receives the
    // keys, so it is the one that gets the filter.
    if (editable) {
      c->setInsertPolicy(QComboBox::NoInsert);
      c->setCompleter(nullptr);
      c->lineEdit()->installEventFilter(this);
    }
    return c;
  };
  auto button = [this](const char *name, const char *caption, const char *tip) {
    auto *b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    // A dialog's push buttons are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    b->setAutoDefault(false);
    if (tip) b->setToolTip(QString::fromLatin1(tip));
    return b;
  };

  Label1 = label("BOLD fields are REQUIRED fields", true);
  lblCo = new QLabel(this);
  lblCo->setObjectName(QStringLiteral("lblCo"));
  // Eleven characters are what an SSN with its dashes needs, as in 123-45-6789; an EIN such as
  // 12-3456789 needs ten.
  txtTIN = box("txtTIN", 11);
  {
    QFont f = txtTIN->font();
    f.setBold(true);
    txtTIN->setFont(f);
    QPalette p = txtTIN->palette();
    p.setColor(QPalette::Text, Qt::blue);
    txtTIN->setPalette(p);
  }
  optEIN = new QRadioButton(QStringLiteral("EIN"), this);
  optEIN->setObjectName(QStringLiteral("optEIN"));
  optSSN = new QRadioButton(QStringLiteral("SSN"), this);
  optSSN->setObjectName(QStringLiteral("optSSN"));
  optEIN->setChecked(true);
  txtCoName = box("txtCoName", payerlist::kNameLength);
  txtName2 = box("txtName2", 39);
  txtAddress1 = box("txtAddress1", 40);
  txtAddress2 = box("txtAddress2", 40);
  cboCountry = combo("cboCountry", false);
  cboCountry->setToolTip(QStringLiteral("Country List"));
  cboProvince = combo("cboProvince", false);
  cboProvince->setToolTip(QStringLiteral("Province List"));
  txtLocale = box("txtLocale", 23);
  txtCity = box("txtCity", 29);
  cboState = combo("cboState", true);
  // The helper filtered only the inner line edit; this adds the list itself, so events that reach
  // the combo box and not its text are seen as well.
  cboState->installEventFilter(this);
  // Ten characters hold a ZIP+4 with its dash, as in 12345-6789.
  txtZip = box("txtZip", 10);
  txtPostal = box("txtPostal", 15);
  cmdStateID = button("cmdStateID", "  State ID  ", nullptr);
  txtPhone = box("txtPhone", 0);
  cboType = combo("cboType", false);
  // Qt shows the placeholder while the index is -1, so clearing this list anywhere below also
  // brings its prompt back.
  cboType->setPlaceholderText(payers_ui::kTypePrompt);
  cboKind = combo("cboKind", false);
  cboKind->setPlaceholderText(payers_ui::kKindPrompt);
  txtContactName = box("txtContactName", 40);
  txtEmail = box("txtEmail", 40);
  txtOfficeCode = box("txtOfficeCode", 4);

  cmdHelp = button("cmdHelp", "Help", "Display Help for Recipient");
  cmdDelete = button("cmdDelete", "&Delete", "Delete current payer/company");
  cmdClose = button("cmdClose", "Cancel", "Close Payer/Company form");
  cmdNew = button("cmdNew", "Save && Add Another", "Create new payer/company");
  cmdSave = button("cmdSave", "Save", "Save payer/company information");
  pnlStatus = new QLabel(this);
  pnlStatus->setObjectName(QStringLiteral("pnlStatus"));

  // Value holders.
  auto holderLabel = [this](const char *name) {
    auto *l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->hide();
    return l;
  };
  lblCountryCode = holderLabel("lblCountryCode");
  lblCountryName = holderLabel("lblCountryName");
  lblPayerName = holderLabel("lblPayerName");
  // Holds the stored SSN only between ShowPayerRecord and ChooseTinKind, which moves it into
  // txtTIN, the box the user sees.
  txtSSN = box("txtSSN", 11);
  txtSSN->hide();
  txtCSZ = box("txtCSZ", 0);
  txtCSZ->hide();
  auto holderCheck = [this](const char *name, const char *caption) {
    auto *c = new QCheckBox(QString::fromLatin1(caption), this);
    c->setObjectName(QString::fromLatin1(name));
    c->hide();
    return c;
  };
  chkSelComp = holderCheck("chkSelComp", "");
  chkChgMade = holderCheck("chkChgMade", "Changes Made?");
  chkNewRec = holderCheck("chkNewRec", "New Record?");
  cboCountryList = QStringLiteral("USA");

  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, &frmCompany::Timer1_Timer);

  auto *grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0, 1, 3);
  grid->addWidget(lblCo, 0, 3, Qt::AlignRight);
  grid->addWidget(label("Payer/Company TIN:", true), 1, 0);
  grid->addWidget(txtTIN, 1, 1);
  auto *options = new QHBoxLayout;
  options->addWidget(optEIN);
  options->addWidget(optSSN);
  grid->addLayout(options, 1, 2, 1, 2);
  grid->addWidget(label("Payer/Company Name:", true), 2, 0);
  grid->addWidget(txtCoName, 2, 1, 1, 3);
  grid->addWidget(txtName2, 3, 1, 1, 3);
  grid->addWidget(label("Address Line 1:", true), 4, 0);
  grid->addWidget(txtAddress1, 4, 1, 1, 3);
  grid->addWidget(txtAddress2, 5, 1, 1, 3);
  grid->addWidget(label("Country, Province / Locale:"), 6, 0);
  grid->addWidget(cboCountry, 6, 1);
  // The province list and the locale box share these grid cells, as the ZIP and postal boxes do in
  // the next row. ApplyAddressLayout shows one of each pair, so both must never be made visible
  // together.
  grid->addWidget(cboProvince, 6, 2, 1, 2);
  grid->addWidget(txtLocale, 6, 2, 1, 2);
  grid->addWidget(label("City, State, Zip code:", true), 7, 0);
  grid->addWidget(txtCity, 7, 1);
  grid->addWidget(cboState, 7, 2);
  grid->addWidget(txtZip, 7, 3);
  grid->addWidget(txtPostal, 7, 3);
  grid->addWidget(label("State ID:"), 8, 0);
  grid->addWidget(cmdStateID, 8, 1, Qt::AlignLeft);
  grid->addWidget(label("Telephone:", true), 9, 0);
  grid->addWidget(txtPhone, 9, 1);
  grid->addWidget(label("Payer Type,  Employer Kind:"), 10, 0);
  grid->addWidget(cboType, 10, 1);
  grid->addWidget(cboKind, 10, 2, 1, 2);
  grid->addWidget(label("Contact Name:", true), 11, 0);
  grid->addWidget(txtContactName, 11, 1, 1, 3);
  grid->addWidget(label("Contact Email:"), 12, 0);
  grid->addWidget(txtEmail, 12, 1, 1, 3);
  grid->addWidget(label("Location Code:", true), 13, 0);
  grid->addWidget(txtOfficeCode, 13, 1, Qt::AlignLeft);
  txtOfficeCode->setMaximumWidth(dialogs::TwipsToPixels(900));
  txtLocale->hide();
  txtPostal->hide();

  auto *bar = new QHBoxLayout;
  for (QPushButton *b : {cmdHelp, cmdDelete, cmdClose, cmdNew, cmdSave}) bar->addWidget(b);
  bar->addWidget(pnlStatus, 1);
  // Typed text longer than the W-2 e-file record keeps is said, not refused.
  lblEfileNote = new QLabel(this);
  lblEfileNote->setObjectName(QStringLiteral("lblEfileNote"));
  lblEfileNote->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
  lblEfileNote->hide();
  // The note comes and goes in room kept for it, and so do the address
  // boxes of another country: no box moves under the mouse.
  dialogs::KeepLines(lblEfileNote, 5);
  for (QWidget *w : std::initializer_list<QWidget *>{cboProvince, txtLocale, txtZip, txtPostal}) dialogs::KeepRoom(w);
  // Every text of the payer's that an e-file record keeps fewer characters
  // of, from the records' own list.
  for (const efile::CarriedText &t : efile::PayerCarriedTexts()) {
    // A record field can be filled from one box or from several joined. With one column the box is
    // measured alone; with more, the boxes are measured as one text, since each might fit while
    // their sum does not.
    std::vector<QLineEdit *> boxes;
    for (const QString &column : t.columns) boxes.push_back(BoxOfColumn(column));
    if (boxes.size() == 1)
      dialogs::WatchRecordLength(lblEfileNote, boxes.front(), t.what, t.limit.width, t.limit.record);
    else
      dialogs::WatchJoinedLength(lblEfileNote, boxes, t.what, t.limit.width, t.limit.record);
  }
  // A payer's note names only an e-file he files: the W-2's for a payer
  // of W-2s, the IRS file's for a payer of 1098s and 1099s.
  dialogs::WatchFiledRecords(lblEfileNote, [this](const QString &record) {
    // With no value in filedRecords_ every note is shown. That is the state for a new payer and
    // for one whose return types cannot be read or include none that is e-filed.
    return !filedRecords_ || filedRecords_->contains(record);
  });
  // A foreign payer's city, province or locale, postal code and country run
  // across three fields of the IRS payer record.
  const efile::RecordLimit place = efile::ForeignPlaceLimit();
  // The watched boxes are those the text is made from, so a change in one of them measures it
  // again. An empty result, as for a US address, means there is nothing to measure.
  dialogs::WatchMadeLength(
      lblEfileNote, txtCity, {txtCity, txtLocale, cboProvince, txtPostal, cboCountry},
      [this] {
        // The country as chosen in its list, which the list's own handler
        // then keeps.
        const int i = cboCountry->currentIndex();
        const QString code = i < 0 ? QString() : cboCountry->itemData(i).toString();
        const payers::AddressKind kind = payers::AddressKindOf(code);
        if (kind == payers::AddressKind::US) return QString();
        const QString province =
            kind == payers::AddressKind::Canada ? cboProvince->currentText() : txtLocale->text();
        return efile::ForeignPlace(txtCity->text().trimmed(), province.trimmed(), {}, txtPostal->text().trimmed(),
                                   payers_ui::CountryNameOf(cboCountry->itemText(i)), code);
      },
      QStringLiteral("The city, province, postal code and country of the foreign address"), place.width, place.record);
  // A ZIP code in the states the e-file records do not take (the save takes
  // any digits) is said at its box, as the records declare it.
  dialogs::WatchRecordContent(lblEfileNote, txtZip, {cboCountry}, [this] {
    const int i = cboCountry->currentIndex();
    if (payers::AddressKindOf(i < 0 ? QString() : cboCountry->itemData(i).toString()) != payers::AddressKind::US)
      return QString();
    const QString zip = txtZip->text().trimmed();
    // A dash left at the end is ignored, so "12345-" is judged as "12345" and not as a broken
    // ZIP+4.
    return efile::BoxNote(efile::Whose::Payer, QStringLiteral("Zip"), zip.endsWith(QLatin1Char('-')) ? zip.chopped(1) : zip);
  });
  // A paste a box's limit cuts is told.
  for (const NamedBox &n : NamedTexts()) dialogs::TellCutPastes(n.box, QLatin1String(n.what));
  dialogs::TellCutPastes(txtZip, QStringLiteral("The ZIP code"));
  dialogs::TellCutPastes(txtOfficeCode, QStringLiteral("The location code"));
  dialogs::TakeTinPastes(txtTIN, QStringLiteral("The TIN"), 1);
  auto *outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addStretch();
  outer->addWidget(lblEfileNote);
  outer->addLayout(bar);
  resize(dialogs::TwipsToPixels(6720), dialogs::TwipsToPixels(5565));
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(224, 224, 224));
  setPalette(grey);
  setAutoFillBackground(true);

  QWidget::setTabOrder(txtTIN, txtCoName);
  QWidget *order[] = {txtCoName, txtName2,  txtAddress1,    txtAddress2, cboCountry,    cboProvince, txtLocale,
                      txtCity,   cboState,  txtZip,         txtPostal,   cmdStateID,    txtPhone,    cboType,
                      cboKind,   txtContactName, txtEmail,  txtOfficeCode, cmdSave,     cmdNew,      cmdClose,
                      cmdDelete, cmdHelp};
  // setTabOrder places the second widget right after the first, so the pairs have to be linked
  // from front to back. Hidden boxes may stay in the chain because Qt skips them; the same chain
  // serves each address layout.
  for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);

  // clicked comes only from the user, not from setChecked. Code that chooses a kind itself, as
  // ChooseTinKind does, has to call the handler too if it wants its effects.
  connect(optEIN, &QRadioButton::clicked, this, &frmCompany::optEIN_Click);
  connect(optSSN, &QRadioButton::clicked, this, &frmCompany::optSSN_Click);
  // activated is sent for a user's choice, not for setCurrentIndex. That is why DisplayPayer calls
  // cboCountry_Click by hand after selecting the stored country.
  connect(cboCountry, &QComboBox::activated, this, [this] { cboCountry_Click(); });
  connect(cboState, &QComboBox::activated, this, [this] { cboState_Click(); });
  connect(cboType, &QComboBox::activated, this, [this] { MarkChanged(); });
  // An employer kind goes with an EIN only. Under SSN the choice is taken back at once and the
  // list is disabled.
  connect(cboKind, &QComboBox::activated, this, [this] {
    const bool ssn = optSSN->isChecked();
    if (ssn) cboKind->setCurrentIndex(-1);
    cboKind->setEnabled(!ssn);
    MarkChanged();
  });
  connect(cmdHelp, &QPushButton::clicked, this, &frmCompany::cmdHelp_Click);
  connect(cmdStateID, &QPushButton::clicked, this, &frmCompany::cmdStateID_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmCompany::cmdDelete_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmCompany::cmdClose_Click);
  connect(cmdNew, &QPushButton::clicked, this, &frmCompany::cmdNew_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmCompany::cmdSave_Click);
  ConnectChangeHandlers();
}

// Loading and showing a payer -------------------------------------------

void frmCompany::Form_Load() {
  // Centres the dialog over the main window with a shift down and to the right. The max with 0
  // keeps a dialog larger than the main window from starting above or to the left of it.
  if (QWidget *main = payers_ui::seams().Main.Window()) {
    const QRect inner = main->geometry();
    const int top = std::max(0, (inner.height() - height()) / 2 + dialogs::TwipsToPixels(800));
    const int left = std::max(0, (inner.width() + dialogs::TwipsToPixels(2000) - width()) / 2);
    move(inner.left() + left, inner.top() + top);
  }
  FillLists();
  DisplayPayer();
  // With no payer to show, the prompt text stands in the name box. cmdDelete_Click compares
  // against this same text to see that nothing was chosen, so the two must use the same constant.
  if (txtCoName->text().isEmpty()) txtCoName->setText(payers_ui::kSelectPayer);
  // Cleared after the last box is filled, so that opening the screen does not count as an edit.
  bChange = 0;
  raise();
}

// Runs once per window, before DisplayPayer, because stored texts can be selected only in lists
// that are already filled.
void frmCompany::FillLists() {
  cboState->clear();
  cboState->addItems(payers_ui::ListFromTable(QStringLiteral("States"), QStringLiteral("State")));
  cboProvince->clear();
  QStringList provinces = payers_ui::ListFromTable(QStringLiteral("Province"), QStringLiteral("ProvinceName"));
  // The table's first province entry is not offered. removeFirst needs a list that is not empty,
  // and the table may yield no rows.
  if (!provinces.isEmpty()) provinces.removeFirst();
  cboProvince->addItems(provinces);
  // Qt may select the first entry of a list it has just been given; -1 takes that back, so no
  // province appears chosen.
  cboProvince->setCurrentIndex(-1);
  cboCountry->clear();
  // The blank entry has no item data, so choosing it gives an empty code and cboCountry_Click
  // clears the stored country.
  cboCountry->addItem(QString());
  for (const auto &c : payers_ui::CountryList()) cboCountry->addItem(c.entry, c.code);
  cboType->clear();
  cboType->addItems(payers_ui::kPayerTypes);
  cboType->setCurrentIndex(-1);
  cboKind->clear();
  cboKind->addItems(payers_ui::kEmployerKinds);
  cboKind->setCurrentIndex(-1);
}

void frmCompany::ClearPayerScreen() {
  // The values held for a change of mind belong to the payer on screen. Left in place, they could
  // come back into the next payer's empty boxes.
  heldKinds_.reset();
  filedRecords_.reset();
  heldPlace_ = {};
  // A box a stored text widened takes again what it takes when typed in.
  for (QLineEdit *e : {txtAddress1, txtAddress2, txtCity, txtCoName, txtName2, txtTIN, txtSSN, txtContactName, txtEmail,
                       txtPhone})
    dialogs::ShowWhole(e, QString());
  cboType->setCurrentIndex(-1);
  cboKind->setCurrentIndex(-1);
  dialogs::ShowWhole(txtZip, QString());
  // An editable list has a text apart from its index, since typed text need not match an entry;
  // both are emptied.
  cboState->setCurrentIndex(-1);
  dialogs::ShowWhole(cboState, QString());
  cboCountry->setCurrentIndex(-1);
  cboProvince->setCurrentIndex(-1);
  txtCanadaPostal.clear();
  for (QLineEdit *e : {txtLocale, txtPostal, txtOfficeCode}) dialogs::ShowWhole(e, QString());
  lblCountryCode->clear();
  lblCountryName->clear();
  lblPayerName->clear();
  chkSelComp->setChecked(false);
  // When an entry screen opened this window, payer_ and the number shown are kept through a
  // clearing.
  if (opener_ == Opener::PayerList) ShowPayerNumber(0);
}

// Sets payer_ and its label together so they cannot differ. 0 stands for no payer and shows as
// blank.
void frmCompany::ShowPayerNumber(PayerId payer) {
  payer_ = payer;
  lblCo->setText(payer != 0 ? QString::number(payer) : QString());
}

// The number shown is only proposed: payer_ becomes nonzero while no row exists yet. Code that
// needs a stored payer must also look at chkNewRec. If no number can be had, the present one
// stays.
void frmCompany::ShowNextPayerNumber() {
  if (const auto next = richconst::NextCompanyID(formtable::ReturnTables())) ShowPayerNumber(next->toLongLong());
}

void frmCompany::ResetPayerScreen() {
  ClearPayerScreen();
  chkNewRec->setChecked(true);
  chkChgMade->setChecked(false);
}

// chkNewRec and chkChgMade are set as opposites: here an existing payer, in ResetPayerScreen a new
// one. Change them together.
void frmCompany::SetExistingPayerMode() {
  chkChgMade->setChecked(true);
  chkNewRec->setChecked(false);
}

// The key comes from the payer list or from the entry screen's work context, depending on the
// opener. With key 0 or a failed load the boxes keep what they had, so DisplayPayer clears them
// first.
void frmCompany::LoadChosenPayer() {
  PayerId key = 0;
  if (opener_ == Opener::PayerList) {
    if (payers_ui::PayerList *m = payers_ui::OpenPayerList()) key = m->ChosenPayer();
  } else if (opener_ == Opener::EntryScreen) {
    if (const WorkContext *work = WorkContext::Of(this)) key = work->payer();
  }
  if (key > 0) {
    const payers::PayerLoad load = payers::LoadPayer(key);
    if (load.status == result::Status::Ok) ShowPayerRecord(load.record);
  }
  SetExistingPayerMode();
}

// Works out which e-file records the payer's return types go into, for the filter on the length
// notes. A payer with one SSA type and two other e-filed types gets two names, "W-2" and "IRS",
// because repeats are dropped.
void frmCompany::ReadFiledRecords(PayerId payer) {
  filedRecords_.reset();
  const auto held = payers::HeldReturnTypes(payer);
  if (!held) return;
  QStringList records;
  for (const QString &code : *held)
    if (const formtable::Entry *type = formtable::Find(code); type && type->efile != formtable::EFile::None) {
      // These names are compared with the record names the notes carry, so they must be spelled
      // the same.
      const QString record = type->efile == formtable::EFile::SSA ? QStringLiteral("W-2") : QStringLiteral("IRS");
      if (!records.contains(record)) records << record;
    }
  // An empty list would silence every note, so it is not stored; having no value lets them all
  // through.
  if (!records.isEmpty()) filedRecords_ = records;
  dialogs::JudgeNotesAgain(lblEfileNote);
}

void frmCompany::ShowPayerRecord(const payers::PayerRecord &r) {
  heldKinds_.reset();
  heldPlace_ = {};
  ReadFiledRecords(r.CompanyID);
  // The columns hold more than some boxes take when typed: a stored text
  // shows whole.
  dialogs::ShowWhole(txtCoName, r.Name);
  dialogs::ShowWhole(txtName2, r.Name2);
  dialogs::ShowWhole(txtTIN, r.Comp_ID);
  dialogs::ShowWhole(txtSSN, r.E_SSN);
  dialogs::ShowWhole(txtAddress1, r.Address1);
  dialogs::ShowWhole(txtAddress2, r.Address2);
  dialogs::ShowWhole(txtCity, r.City);
  dialogs::ShowWhole(cboState, r.State);
  dialogs::ShowWhole(txtZip, r.Zip);
  // Keeps the province as stored, whatever the country; the visible province box is filled further
  // down.
  txtForeignProvince = r.Province;
  dialogs::ShowWhole(txtPostal, r.PostalCode);
  lblCountryCode->setText(r.CountryCode);
  lblCountryName->setText(r.CountryName);
  dialogs::ShowWhole(txtOfficeCode, r.OfficeCode);
  dialogs::ShowWhole(txtContactName, r.ContactName);
  dialogs::ShowWhole(txtEmail, r.Email);
  dialogs::ShowWhole(txtPhone, r.Telephone);
  payers_ui::SelectText(cboType, r.Type);
  payers_ui::SelectText(cboKind, r.Kind);
  chkSelComp->setChecked(r.SelComp);
  ShowPayerNumber(r.CompanyID);
  // The one stored province goes to the list for Canada and to the free-text box for other foreign
  // countries. The kind is taken from the record, as cboCountry has not been set yet.
  switch (payers::AddressKindOf(r.CountryCode)) {
    case payers::AddressKind::Canada: payers_ui::SelectText(cboProvince, r.Province); break;
    case payers::AddressKind::Foreign: dialogs::ShowWhole(txtLocale, r.Province); break;
    case payers::AddressKind::US: break;
  }
  if (!txtCoName->text().isEmpty()) lblPayerName->setText(txtCoName->text());
}

// The TIN kind follows what the payer row holds: an EIN chooses EIN; an SSN
// moves into the TIN box and chooses SSN ("APPLIED FOR" stays with EIN).
void frmCompany::ChooseTinKind(bool ssnAlwaysSsn) {
  // Only a row without an SSN counts as an EIN payer here; when both are filled, the SSN wins
  // below.
  if (!txtTIN->text().trimmed().isEmpty() && txtSSN->text().trimmed().isEmpty()) {
    optEIN->setChecked(true);
    optEIN_Click();
  }
  if (!txtSSN->text().isEmpty()) {
    // The move has to come before the click handlers, which read and format txtTIN. Emptying
    // txtSSN leaves the number in one box only.
    dialogs::ShowWhole(txtTIN, txtSSN->text());
    txtSSN->clear();
    if (txtTIN->text() == payers::kAppliedFor && !ssnAlwaysSsn) {
      optEIN->setChecked(true);
      optEIN_Click();
    } else {
      optSSN->setChecked(true);
      optSSN_Click();
    }
  }
}

// The order matters: clear, load, settle the TIN kind, then the country, since the layout and the
// completeness check both read the country labels. The change flag comes last.
void frmCompany::DisplayPayer() {
  ClearPayerScreen();
  LoadChosenPayer();
  ChooseTinKind(false);
  if (!txtOfficeCode->text().isEmpty()) strOldOfficeCode = txtOfficeCode->text();
  if (!txtCoName->text().isEmpty()) cmdStateID->setEnabled(true);
  // A phone of underscores is an input mask saved with nothing typed in. It is emptied here so
  // that the completeness check sees it as missing.
  if (txtPhone->text().startsWith(QLatin1String("___"))) txtPhone->clear();
  if (!lblCountryCode->text().isEmpty()) {
    cboCountry->setEnabled(true);
    payers_ui::SelectCountry(cboCountry, lblCountryCode->text(), lblCountryName->text());
    cboCountry_Click();
  } else {
    cboCountry->setCurrentIndex(-1);
    cboCountry->setEnabled(true);
  }
  ComposeCSZ();
  cboProvince->setEnabled(CountryKind() == payers::AddressKind::Canada);
  ApplyAddressLayout();

  if (payer_ != 0 && !txtCoName->text().isEmpty()) {
    lblPayerName->setText(txtCoName->text());
    if (IncompleteOnDisplay()) {
      prompt::msgBox(QStringLiteral("Incomplete Information."), prompt::Critical, payers_ui::kPayerData);
      // The count restarts after the message is closed, so the blinking begins when the user can
      // see it. The return skips the lines below that would stop the timer again.
      TimerTicks = 0;
      Timer1->start();
      return;
    }
  }
  const bool ssn = optSSN->isChecked();
  cboType->setEnabled(!ssn);
  cboKind->setEnabled(!ssn);
  SetExistingPayerMode();
  Timer1->stop();
  TimerTicks = 0;
  // Filling the screen goes through cboCountry_Click, which calls MarkChanged; the flag is reset
  // only after that.
  bChange = 0;
}

// Tests what the address kind calls for: state and ZIP for the US layout, province and postal code
// for Canada, a postal code for other countries. Phone, contact name and one of the two TIN boxes
// are needed in each case.
bool frmCompany::IncompleteOnDisplay() const {
  const payers::AddressKind kind = CountryKind();
  const bool noCountry = kind == payers::AddressKind::US;
  if (txtAddress1->text().isEmpty() || txtCity->text().isEmpty()) return true;
  if (noCountry && (cboState->currentText().isEmpty() || txtZip->text().isEmpty())) return true;
  if (kind == payers::AddressKind::Canada && (cboProvince->currentText().isEmpty() || txtPostal->text().isEmpty()))
    return true;
  // Hong Kong has no postal codes, so an empty one there is not a gap.
  if (kind == payers::AddressKind::Foreign && txtPostal->text().isEmpty() &&
      !payers::IsHongKong(lblCountryCode->text()))
    return true;
  if (txtPhone->text().isEmpty()) return true;
  if (txtTIN->text().isEmpty() && txtSSN->text().isEmpty()) return true;
  return txtContactName->text().isEmpty();
}

// Address layout ----------------------------------------------------------

payers::AddressKind frmCompany::CountryKind() const { return payers::AddressKindOf(lblCountryCode->text()); }

void frmCompany::cboCountry_Click() {
  // Remembered before the layout empties the boxes, and only when there is text. Take state NY:
  // choosing Canada clears the state and holds NY; going on to another foreign country finds the
  // state empty and leaves NY held; back on the US layout NY returns.
  if (!cboState->currentText().isEmpty()) heldPlace_.state = cboState->currentText();
  if (!cboProvince->currentText().isEmpty()) heldPlace_.province = cboProvince->currentText();
  const int i = cboCountry->currentIndex();
  const QString code = i >= 0 ? cboCountry->itemData(i).toString() : QString();
  if (code.isEmpty()) {
    lblCountryCode->clear();
    lblCountryName->clear();
  } else {
    // CountryKind reads this label and not the list, so the labels must be set before anything
    // below asks for the kind.
    lblCountryCode->setText(code);
    lblCountryName->setText(payers_ui::CountryNameOf(cboCountry->itemText(i)));
  }
  if (CountryKind() != payers::AddressKind::Canada) {
    cboProvince->setCurrentIndex(-1);
    cboProvince->setEnabled(false);
  } else {
    cboProvince->setEnabled(true);
    cboProvince->setFocus();
  }
  ApplyAddressLayout();
  // A change of mind: the boxes the other layout emptied come back.
  if (CountryKind() == payers::AddressKind::US && cboState->currentText().isEmpty() && !heldPlace_.state.isEmpty())
    dialogs::ShowWhole(cboState, heldPlace_.state);
  if (CountryKind() == payers::AddressKind::Canada && cboProvince->currentText().isEmpty() &&
      !heldPlace_.province.isEmpty())
    payers_ui::SelectText(cboProvince, heldPlace_.province);
  MarkChanged();
}

// Follows the country label, so that must be current. It sets what is visible and whether the
// state can be used; whether the province list is enabled is up to the callers.
void frmCompany::ApplyAddressLayout() {
  const payers::AddressKind kind = CountryKind();
  const bool us = kind == payers::AddressKind::US;
  const bool canada = kind == payers::AddressKind::Canada;
  cboProvince->setVisible(us || canada);
  txtLocale->setVisible(!us && !canada);
  txtZip->setVisible(us);
  txtPostal->setVisible(!us);
  // Only the state is emptied. The ZIP and postal boxes are merely hidden and keep their text when
  // the layout changes.
  if (!us) {
    cboState->setCurrentIndex(-1);
    cboState->setEditText(QString());
  }
  cboState->setEnabled(us);
  // Under the US layout the province list stays in view but takes no focus, so Tab passes over it.
  cboProvince->setFocusPolicy(canada ? Qt::StrongFocus : Qt::NoFocus);
}

void frmCompany::ComposeCSZ() {
  const QString province = CountryKind() == payers::AddressKind::Canada ? cboProvince->currentText() : txtLocale->text();
  txtCSZ->setText(payers::CityLine(txtCity->text(), cboState->currentText(), txtZip->text(), province,
                                   txtPostal->text(), lblCountryCode->text(), lblCountryName->text()));
}

// Replaces the state text by the entry it begins. The timer is stopped first so that no later tick
// changes the marks again.
void frmCompany::cboState_Click() {
  StopTimer();
  cboState->setStyleSheet(QString());
  pnlStatus->clear();
  const int i = payers_ui::FindPrefix(cboState, cboState->currentText());
  // Index 0 is treated like no match: the text then stays as it was typed.
  if (i > 0) {
    cboState->setCurrentIndex(i);
    cboState->setEditText(cboState->itemText(i));
  }
}

void frmCompany::optEIN_Click() {
  const QString tin = txtTIN->text();
  if (!tin.isEmpty() && tin != payers::kAppliedFor) dialogs::ShowWhole(txtTIN, richconst::FormatEIN(tin));
  cboType->setEnabled(true);
  cboKind->setEnabled(true);
  // A change of mind: the kinds the SSN emptied come back.
  if (heldKinds_) {
    // Only a list still empty gets its held value back, so a choice made in the meantime stands.
    // The reset afterwards makes the return happen once.
    if (cboType->currentText().isEmpty()) payers_ui::SelectText(cboType, heldKinds_->type);
    if (cboKind->currentText().isEmpty()) payers_ui::SelectText(cboKind, heldKinds_->kind);
    heldKinds_.reset();
  }
}

void frmCompany::optSSN_Click() {
  const QString tin = txtTIN->text();
  // A TIN that is still applied for cannot be an SSN here: the choice jumps back to EIN, and the
  // type and kind are left alone.
  if (tin == payers::kAppliedFor) {
    optEIN->setChecked(true);
    return;
  }
  if (!tin.isEmpty()) {
    dialogs::ShowWhole(txtTIN, richconst::FormatSSN(tin));
    // Held before the lists are emptied, and only if nothing is held yet. A second click on SSN
    // would otherwise find both lists blank and lose the choices that optEIN_Click is to bring
    // back.
    if (!heldKinds_ && (!cboType->currentText().isEmpty() || !cboKind->currentText().isEmpty()))
      heldKinds_ = HeldKinds{cboType->currentText(), cboKind->currentText()};
    cboType->setCurrentIndex(-1);
    cboKind->setCurrentIndex(-1);
    cboType->setEnabled(false);
    cboKind->setEnabled(false);
  }
}

// Missing-field highlight -------------------------------------------------

void frmCompany::Timer1_Timer() {
  // Ticks 1 to 3 alternate between marking and unmarking by way of blink_; at 300 ms each that is
  // just under a second. Tick 4 only resets the status colour, and later ticks do nothing even if
  // the timer still runs.
  ++TimerTicks;
  if (TimerTicks == 4) {
    pnlStatus->setStyleSheet(QString());
    return;
  }
  if (TimerTicks > 4) return;
  const bool wasSet = blink_;
  blink_ = !blink_;
  if (wasSet) {
    QList<QWidget *> required = {txtCoName, txtAddress1, txtCity};
    switch (CountryKind()) {
      case payers::AddressKind::US: required << cboState << txtZip; break;
      case payers::AddressKind::Canada: required << cboProvince << txtPostal; break;
      case payers::AddressKind::Foreign: required << txtLocale << txtPostal; break;
    }
    required << txtPhone << txtTIN << txtOfficeCode << txtContactName;
    for (QWidget *w : required) {
      if (payers_ui::TextOf(w).isEmpty()) {
        w->setStyleSheet(payers_ui::kMarked);
        return;
      }
    }
    // Reached only when no required box is empty. A message that the payer was added or updated
    // then blinks in red instead.
    if (pnlStatus->text() == payers_ui::kAdded || pnlStatus->text() == payers_ui::kUpdated)
      pnlStatus->setStyleSheet(QStringLiteral("color: #ff0000;"));
    return;
  }
  // Takes the boxes of all address kinds, since the country may have changed after a box was
  // marked.
  for (QWidget *w : std::initializer_list<QWidget *>{txtCoName, txtAddress1, txtCity, cboState, txtZip, cboProvince,
                                                      txtLocale, txtPostal, txtOfficeCode, txtPhone, txtTIN,
                                                      txtContactName})
    w->setStyleSheet(QString());
  pnlStatus->setStyleSheet(QString());
}

void frmCompany::StopTimer() { Timer1->stop(); }

// Commands ----------------------------------------------------------------

void frmCompany::cmdBlankScreen_Click() {
  // ResetPayerScreen empties the country code, so ApplyAddressLayout after it gives the US layout.
  // The next number comes last because the clearing may set the payer number to 0.
  cboState->setCurrentIndex(-1);
  ResetPayerScreen();
  cboState->setEnabled(true);
  ApplyAddressLayout();
  txtCoName->clear();
  cmdNew->setEnabled(false);
  cmdSave->setEnabled(false);
  cmdDelete->setEnabled(false);
  ShowNextPayerNumber();
}

void frmCompany::cmdHelp_Click() { dialogs::seams().ShowHelpTopic(QStringLiteral("Company0.htm")); }

void frmCompany::cmdStateID_Click() {
  // State ID numbers belong to a stored payer; a payer still being typed
  // in has no row for them to belong to until it is saved.
  if (payer_ == 0) {
    prompt::msgBox(QStringLiteral("Please select a payer/company first."), prompt::Information, payers_ui::kPayerData);
    return;
  }
  // A nonzero payer_ is not enough here, as it may be the number proposed for a payer not yet
  // saved.
  if (chkNewRec->isChecked()) {
    prompt::msgBox(QStringLiteral("Please save this payer/company first: its state ID numbers are kept with the saved "
                                  "payer."),
                   prompt::Information, payers_ui::kPayerData);
    return;
  }
  frmStateID::Open(payer_, txtTIN->text(), txtCoName->text(), this);
}

void frmCompany::cmdDelete_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  if (txtCoName->text() == payers_ui::kSelectPayer) {
    prompt::msgBox(QStringLiteral("Please select a payer (company) before deleting its record."), prompt::Exclamation,
                   payers_ui::kPayerData);
    return;
  }
  const PayerId deleted = payer_;
  // False covers an empty name, a No to the question and a failed deletion. In each case the
  // screen stays as it is and the work context keeps its payer.
  if (!DeleteCoRec()) return;
  // A deleted payer is no longer the one in work.
  if (WorkContext *work = WorkContext::Of(this); work && work->payer() == deleted) work->dropPayer();
  txtCoName->clear();
  ClearPayerScreen();
  if (opener_ == Opener::PayerList) {
    if (payers_ui::PayerList *m = payers_ui::OpenPayerList()) m->PayerDeleted();
  }
  // Closes without the check for edits, since there is no longer a payer to save them to.
  Unload();
}

bool frmCompany::DeleteCoRec() {
  const payers::PayerRecord rec = ReadPayerScreen();
  if (txtCoName->text().isEmpty()) {
    prompt::msgBox(QStringLiteral("Please select a payer (company) first."), prompt::Information, payers_ui::kPayerData);
    return false;
  }
  // The second button, No, is the default, so pressing Enter by habit deletes nothing.
  if (prompt::msgBox(payers::kAskDeletePayer, prompt::YesNo | prompt::DefaultButton2 | prompt::Critical,
                     payers_ui::kPayerData) != prompt::Yes)
    return false;
  const result::Result result = payers::DeletePayer(rec.CompanyID);
  if (result.status == result::Status::Failed) {
    prompt::msgBox(payers::kMsgDeleteFailed, prompt::Critical, payers_ui::kPayerData);
    return false;
  }
  pnlStatus->setText(QStringLiteral(" Record deleted."));
  return true;
}

void frmCompany::cmdClose_Click() {
  if (opener_ == Opener::PayerList) {
    // Unload makes closeEvent skip its own refresh, so the list is refreshed here. The name is
    // passed on first, while the box still exists and before the list is read again.
    if (payers_ui::PayerList *m = payers_ui::OpenPayerList()) {
      m->NoteNewPayer(txtCoName->text().trimmed());
      m->RefreshList();
    }
  }
  Unload();
  // After Unload the window is on its way to deletion; this line uses no member of it.
  if (!Globals::TutorialClosed) payers_ui::seams().TutorialToTab(0);
}

// Activation and closing --------------------------------------------------

void frmCompany::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Runs once: a message box closing over the screen activates it again
  // and must not reload the payer over the user's edits.
  if (!activated_) {
    activated_ = true;
    Form_Activate();
  }
}

void frmCompany::Form_Activate() {
  // Opened from an entry screen, the payer is read again from the work in hand when the window
  // first shows, and Delete and Save & Add Another are turned off. For the payer list, Load has
  // already done what is needed.
  if (opener_ != Opener::EntryScreen) return;
  LoadChosenPayer();
  ChooseTinKind(true);
  cmdDelete->setEnabled(false);
  cmdNew->setEnabled(false);
  bChange = 0;
}

// Escape reaches a dialog as reject. Sending it through close makes it pass the same check for
// edits as the window's close button.
void frmCompany::reject() { close(); }

// Decides whether the window may go. QDialog's own closeEvent is not called: it would call reject,
// which leads back to close.
void frmCompany::closeEvent(QCloseEvent *event) {
  if (!unloading_) {
    // True keeps the window open, with the list not refreshed and the timer left as it is.
    if (DataEditted()) {
      event->ignore();
      return;
    }
    RefreshMasterPayerList();
  }
  Form_Unload();
  event->accept();
}

void frmCompany::Form_Unload() { Timer1->stop(); }

void frmCompany::Unload() {
  // Set before close, because close runs closeEvent at once and that reads the flag to skip the
  // check for edits and the refresh.
  unloading_ = true;
  close();
}

// Does nothing when an entry screen opened the window or when the payer list has since been
// closed.
void frmCompany::RefreshMasterPayerList() {
  if (opener_ != Opener::PayerList) return;
  if (payers_ui::PayerList *m = payers_ui::OpenPayerList()) m->RefreshList();
}
