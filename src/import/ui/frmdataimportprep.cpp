#include "import/ui/frmdataimportprep.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStandardPaths>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QLocale>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/boxstart.h"
#include "dialogs/keeproom.h"
#include "dialogs/listclick.h"
#include "data/dbobj.h"
#include "data/richconst.h"
#include "data/savefailure.h"
#include "dialogs/mmsg.h"
#include "dialogs/pastenote.h"
#include "dialogs/seams.h"
#include "import/cleanup.h"
#include "import/importmodule.h"
#include "import/importtypes.h"
#include "import/progresspace.h"
#include "import/recipients.h"
#include "import/runimport.h"
#include "import/templates.h"
#include "import/textload.h"
#include "import/ui/frmimporttextfile.h"
#include "data/appinfo.h"
#include "platform/modal.h"
#include "platform/settings.h"
#include "platform/programfolder.h"
#include "platform/prompt.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sheet/titlerow.h"

namespace imports_ui {

namespace {

const QString kTitle = QStringLiteral("Import Data");
const QString kSelectPayer = QStringLiteral("Select Payer");

// Where the file dialogs open: the folder of the file chosen or saved last
// (a template saved, then filled in and imported from there), kept from one
// run to the next, else the user's documents folder (his home folder where
// there is none); never the program's own folder.
const QString kFolderSection = QStringLiteral("Import");
const QString kFolderKey = QStringLiteral("LastFolder");
QString StartFolder() {
  const QString last = platform::getSetting(appinfo::kAppTitle, kFolderSection, kFolderKey);
  if (!last.isEmpty() && QDir(last).exists()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// A template's name that no file in the folder has yet: the user's own
// filled-in list, which may carry the template's name, is never proposed
// for overwriting ("RecipientList (2).xlsx").
QString FreeTemplateName(const QString &folder, const QString &name) {
  const QFileInfo named(name);
  const QString base = named.completeBaseName(), suffix = named.suffix();
  QString proposed = name;
  for (int n = 2; QFileInfo::exists(QDir(folder).filePath(proposed)) && n < 1000; ++n)
    proposed = QStringLiteral("%1 (%2).%3").arg(base).arg(n).arg(suffix);
  return proposed;
}
void Remember(const std::optional<QString> &path) {
  if (path && !path->isEmpty())
    platform::saveSetting(appinfo::kAppTitle, kFolderSection, kFolderKey, QFileInfo(*path).absolutePath());
}

// The rows of a sheet the grid shows while it is read.
constexpr int kShownRows = 100;

QString Grouped(qint64 n) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(n); }

// The busy pointer while a step runs.
struct Busy {
  Busy() { QApplication::setOverrideCursor(Qt::BusyCursor); }
  ~Busy() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

frmDataImportPrep::frmDataImportPrep(QWidget *parent, const PresetPayer *preset) : QDialog(parent) {
  if (preset) {
    preset_ = *preset;
    hasPreset_ = true;
  }
  setObjectName(QStringLiteral("frmDataImportPrep"));
  setWindowTitle(kTitle);
  setModal(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(224, 224, 224));
  setPalette(pal);
  setAutoFillBackground(true);

  auto *grid = new QGridLayout;
  cboCompany = new QComboBox(this);
  cboCompany->view()->setTextElideMode(Qt::ElideRight);  // a long name loses its end, not its middle
  cboCompany->setObjectName(QStringLiteral("cboCompany"));
  cboCompany->setEditable(true);
  // A payer's long name shows its beginning, the whole name as the tip.
  dialogs::ShowStartWhenCut(cboCompany);
  cboCompany->setMaxVisibleItems(16);
  cboCompany->setMinimumWidth(420);
  dialogs::OpenListOnTextClick(cboCompany);
  optSpreadsheet = new QRadioButton(QStringLiteral("Spreadsheet (Excel)"), this);
  optSpreadsheet->setObjectName(QStringLiteral("optSpreadsheet"));
  optASCII = new QRadioButton(QStringLiteral("ASCII (Text)"), this);
  optASCII->setObjectName(QStringLiteral("optASCII"));
  cboTaxForm = new QComboBox(this);
  cboTaxForm->setObjectName(QStringLiteral("cboTaxForm"));
  cboTaxForm->setEditable(true);
  cboTaxForm->setMaxVisibleItems(16);
  dialogs::OpenListOnTextClick(cboTaxForm);
  txtExcelRecord = new QLineEdit(this);
  txtExcelRecord->setObjectName(QStringLiteral("txtExcelRecord"));
  txtExcelRecord->installEventFilter(this);
  // A paste keeps to digits as the keys do.
  txtExcelRecord->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtExcelRecord));
  txtYear = new QLineEdit(QStringLiteral("Year"), this);
  txtYear->setObjectName(QStringLiteral("txtYear"));
  txtYear->setMaxLength(4);
  txtYear->installEventFilter(this);
  dialogs::TellCutPastes(txtYear, QStringLiteral("The year"));
  txtYear->hide();
  // Shown for the W-2c template only: its room stays, so that the count
  // box beside it keeps its width as templates are chosen.
  dialogs::KeepRoom(txtYear);
  // Each choice is a group of its own: radio buttons left to group by
  // their parent take in those of every widget inside it too, so a click on
  // the chosen format would turn it off for the TIN choice's sake.
  auto *formatChoice = new QButtonGroup(this);
  formatChoice->addButton(optSpreadsheet);
  formatChoice->addButton(optASCII);
  auto *formats = new QHBoxLayout;
  formats->addWidget(optSpreadsheet);
  formats->addWidget(optASCII);
  formats->addStretch();
  auto *count = new QHBoxLayout;
  count->addWidget(txtExcelRecord);
  count->addWidget(txtYear);
  count->addStretch();
  grid->addWidget(new QLabel(QStringLiteral("Payer/Company:"), this), 0, 0);
  grid->addWidget(cboCompany, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Choose Format to Import:"), this), 1, 0);
  grid->addLayout(formats, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Select Import Template:"), this), 2, 0);
  grid->addWidget(cboTaxForm, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("# of Records to Import:"), this), 3, 0);
  grid->addLayout(count, 3, 1);

  gridExcel = new QTableWidget(2, 2, this);
  gridExcel->setObjectName(QStringLiteral("gridExcel"));
  gridExcel->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridExcel->setMinimumHeight(180);
  lblCSV = new QLabel(QStringLiteral("<a href=\"CSV.htm\">Instructions for importing from CSV files</a>"), this);
  lblCSV->setObjectName(QStringLiteral("lblCSV"));
  lblCSV->setCursor(Qt::PointingHandCursor);
  connect(lblCSV, &QLabel::linkActivated, this, [this] { lblCSV_Click(); });
  SSPanel = new QLabel(this);
  SSPanel->setObjectName(QStringLiteral("SSPanel"));
  SSPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Shown once a payer is chosen: its room stays, so that the grid and
  // the buttons below stay where they are. An outcome that names how the
  // file was read wraps in it rather than widen the window off a small
  // screen.
  dialogs::KeepLines(SSPanel, 3);

  const auto button = [this](const char *name, const char *caption, const char *tip) {
    auto *b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    if (tip) b->setToolTip(QString::fromLatin1(tip));
    b->setAutoDefault(false);
    return b;
  };
  cmdImportHelp = button("cmdImportHelp", "Help", "Open the Help file");
  cmdTemplate = button("cmdTemplate", "Get Template", nullptr);
  cmdImport = button("cmdImport", "Import", " Import tax file for this payer ");
  cmdDBReset = button("cmdDBReset", "Reset Database", " Delete the imported tax file ");
  cmdClose = button("cmdClose", "Close", nullptr);
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {cmdImportHelp, cmdTemplate, cmdImport, cmdDBReset, cmdClose}) buttons->addWidget(b);

  // The workspace the steps share; never shown.
  const auto hidden = [this](const char *name) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->hide();
    return e;
  };
  txtPayerName1 = hidden("txtPayerName1");
  txtPayerName2 = hidden("txtPayerName2");
  txtPayerAddress = hidden("txtPayerAddress");
  txtPayerAddress2 = hidden("txtPayerAddress2");
  txtPayerCity = hidden("txtPayerCity");
  txtPayerPhone = hidden("txtPayerPhone");
  txtPayerTIN = hidden("txtPayerTIN");
  txtOriginal = hidden("txtOriginal");
  txtErrors = hidden("txtErrors");
  txtTotal = hidden("txtTotal");
  chkAppend = new QCheckBox(QStringLiteral(" Additional?"), this);
  chkAppend->setObjectName(QStringLiteral("chkAppend"));
  chkAppend->hide();
  // The TIN choice is a group of its own, apart from the file format's.
  auto *tinKinds = new QWidget(this);
  tinKinds->setObjectName(QStringLiteral("fraTinKind"));
  const auto tinKind = [tinKinds](const char *name, const char *caption) {
    auto *o = new QRadioButton(QString::fromLatin1(caption), tinKinds);
    o->setObjectName(QString::fromLatin1(name));
    return o;
  };
  optEIN = tinKind("optEIN", "All EIN");
  optSSN = tinKind("optSSN", "All SSN");
  optNone = tinKind("optNone", "Mix");
  auto *tinChoice = new QButtonGroup(this);
  for (QRadioButton *o : {optEIN, optSSN, optNone}) tinChoice->addButton(o);
  optNone->setChecked(true);
  tinKinds->hide();
  lblDirectory = new QLabel(this);
  lblDirectory->setObjectName(QStringLiteral("lblDirectory"));
  lblDirectory->hide();

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(gridExcel, 1);
  layout->addWidget(lblCSV);
  layout->addWidget(SSPanel);
  layout->addLayout(buttons);

  connect(cboCompany, qOverload<int>(&QComboBox::activated), this, [this] { cboCompany_Click(); });
  connect(cboTaxForm, qOverload<int>(&QComboBox::activated), this, [this] { cboTaxForm_Click(); });
  connect(cmdImport, &QPushButton::clicked, this, &frmDataImportPrep::cmdImport_Click);
  connect(cmdDBReset, &QPushButton::clicked, this, &frmDataImportPrep::cmdDBReset_Click);
  connect(cmdTemplate, &QPushButton::clicked, this, &frmDataImportPrep::cmdTemplate_Click);
  connect(cmdImportHelp, &QPushButton::clicked, this, &frmDataImportPrep::cmdImportHelp_Click);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
  Form_Load();
}

void frmDataImportPrep::Form_Load() {
  PayerList();
  // Every opening starts with the W-2c staging table in its current layout.
  db().Execute(QStringLiteral("DROP TABLE IF EXISTS y14W2C"), QStringLiteral("Delete Table W2C Import"));
  DBObj::Instance().CreateY14W2C();
  for (const imports::ImportType &t : imports::ImportTypes()) cboTaxForm->addItem(t.listText);
  cboTaxForm->setCurrentIndex(0);
  cboTaxForm_Click();
  cboTaxForm->setEditText(QString());
  optSpreadsheet->setChecked(true);
  EnableCommands(false);
  if (hasPreset_) {
    cboCompany->setCurrentIndex(cboCompany->findData(preset_.companyId));
    cboCompany_Click();
    if (PayerChosen() && !preset_.formCode.isEmpty()) {
      const auto &types = imports::ImportTypes();
      for (size_t i = 0; i < types.size(); ++i)
        if (types[i].code == preset_.formCode) {
          cboTaxForm->setCurrentIndex(static_cast<int>(i));
          cboTaxForm_Click();
          break;
        }
    }
  } else {
    cboCompany->setEditText(kSelectPayer);
  }
}

void frmDataImportPrep::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (txtExcelRecord->text().isEmpty()) cmdImport->setEnabled(false);
}

void frmDataImportPrep::PayerList() {
  cboCompany->clear();
  if (const auto entries = imports::PayerListEntries())
    for (const imports::PayerEntry &e : *entries) cboCompany->addItem(e.text, e.companyId);
}

bool frmDataImportPrep::PayerChosen() const {
  const QString text = cboCompany->currentText();
  return !text.isEmpty() && text != kSelectPayer;
}

void frmDataImportPrep::EnableCommands(bool on) {
  cmdDBReset->setEnabled(on);
  cmdImport->setEnabled(on);
  cmdTemplate->setEnabled(on);
  SSPanel->setVisible(on);
}

void frmDataImportPrep::Status(const QString &text) {
  SSPanel->setText(text);
  SSPanel->repaint();
  // The import runs long: the window keeps painting, and takes no clicks, meanwhile.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmDataImportPrep::cboCompany_Click() {
  // The entry chosen, or else the first that begins with the text typed.
  const QString text = cboCompany->currentText();
  const int chosen = cboCompany->currentIndex();
  if (chosen < 0 || cboCompany->itemText(chosen) != text)
    for (int i = 0; i < cboCompany->count(); ++i)
      if (cboCompany->itemText(i).left(text.size()).compare(text, Qt::CaseInsensitive) == 0) {
        cboCompany->setCurrentIndex(i);
        break;
      }
  const bool matches = cboCompany->currentIndex() >= 0 &&
                       cboCompany->itemText(cboCompany->currentIndex()).startsWith(text, Qt::CaseInsensitive);
  const PayerId key = matches && !text.isEmpty() ? cboCompany->currentData().toLongLong() : 0;
  const auto payer = key > 0 ? imports::LoadImportPayer(key) : std::nullopt;
  if (!payer) {
    EnableCommands(false);
    cboCompany->setEditText(kSelectPayer);
    cboTaxForm->setEditText(QStringLiteral("Select Template"));
    return;
  }
  payer_ = key;
  txtPayerName1->setText(payer->name1);
  txtPayerName2->setText(payer->name2);
  txtPayerAddress->setText(payer->address1);
  txtPayerAddress2->setText(payer->address2);
  txtPayerPhone->setText(payer->phone);
  txtPayerTIN->setText(payer->tin);
  txtPayerCity->setText(payer->cityLine);
  EnableCommands(true);
  if (txtExcelRecord->text().isEmpty()) cmdImport->setEnabled(false);
  // The template chosen stays when another payer is chosen; the first
  // payer chosen starts on the first template.
  if (!ChosenType()) cboTaxForm->setCurrentIndex(0);
  cboTaxForm_Click();
  txtExcelRecord->setFocus();
}

void frmDataImportPrep::cboTaxForm_Click() {
  const QString text = cboTaxForm->currentText();
  if (!text.isEmpty()) {
    cmdDBReset->setEnabled(PayerChosen() && payer_ != 0);
    cmdTemplate->setEnabled(PayerChosen() && payer_ != 0);
    txtYear->setVisible(text == QLatin1String("W2C"));
  }
  SSPanel->clear();
}

bool frmDataImportPrep::eventFilter(QObject *watched, QEvent *event) {
  if (watched == txtExcelRecord && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (!PayerChosen()) {
      prompt::msgBox(QStringLiteral("Please select a payer first."), prompt::Information, kTitle);
      return true;
    }
    // Digits are typed; a key that types no character (the arrows, Delete,
    // Ctrl+A and the box's other shortcuts) does what it does in any box.
    const QString typed = key->text();
    const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool accepted = shortcut || typed.isEmpty() || !typed.front().isPrint() ||
                          std::all_of(typed.begin(), typed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!accepted) return true;
    cmdImport->setEnabled(true);
    return false;
  }
  if (event->type() == QEvent::FocusIn) {
    if (watched == txtYear && txtYear->text() == QLatin1String("Year")) txtYear->clear();
    if (auto *edit = qobject_cast<QLineEdit *>(watched)) QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
  }
  return QDialog::eventFilter(watched, event);
}

const imports::ImportType *frmDataImportPrep::ChosenType() const {
  return imports::FindImportType(cboTaxForm->currentText());
}

imports::ImportPayer frmDataImportPrep::Payer() const {
  imports::ImportPayer p;
  p.companyId = payer_;
  p.tin = txtPayerTIN->text();
  p.name1 = txtPayerName1->text();
  p.name2 = txtPayerName2->text();
  p.address1 = txtPayerAddress->text();
  p.address2 = txtPayerAddress2->text();
  p.cityLine = txtPayerCity->text();
  p.phone = txtPayerPhone->text();
  return p;
}

imports::ImportRequest frmDataImportPrep::Request(const imports::ImportType &type) const {
  return {&type, Payer(), chkAppend->isChecked(), txtYear->text().trimmed(), optSSN->isChecked()};
}

int frmDataImportPrep::RecordCount() const {
  const QString t = txtExcelRecord->text().trimmed();
  int digits = 0;
  while (digits < t.size() && t[digits].isDigit()) ++digits;
  // One row more (the heading) is asked of the sheet: the count stays below the largest int.
  return qMin(t.left(digits).toInt(), std::numeric_limits<int>::max() - 1);
}

bool frmDataImportPrep::YearRefused() {
  const QString text = txtYear->text().trimmed();
  int digits = 0;
  while (digits < text.size() && text[digits].isDigit()) ++digits;
  const int year = text.left(digits).toInt();
  if (year > 2014) {
    prompt::msgBox(QStringLiteral("Invalid year. Please select other year."), prompt::Critical, kTitle);
    return true;
  }
  // The year corrected is stored with every W-2c: it must be a year.
  if (cboTaxForm->currentText() == QLatin1String("W2C") && (digits != 4 || digits != text.size())) {
    prompt::msgBox(QStringLiteral("Please enter the year the W-2c forms correct (for example 2013)."),
                   prompt::Critical, kTitle);
    txtYear->setFocus();
    return true;
  }
  return false;
}

void frmDataImportPrep::ResetGrid() {
  gridExcel->clear();
  gridExcel->setRowCount(2);
  gridExcel->setColumnCount(2);
  gridExcel->setCurrentCell(-1, -1);
}

namespace {

// Why a workbook's sheet could not be read, in the screen's words.
QString SheetFailure(const imports::ImportType &type, const sheet::ReadResult &r) {
  return r.status == sheet::ReadStatus::NoSheet
             ? QStringLiteral("Wrong worksheet for %1 is selected.\r\nAnd worksheet should be named: %2")
                   .arg(type.listText, type.sheet)
             : r.error;
}

}  // namespace

bool frmDataImportPrep::SheetJudged(const QString &path, const imports::ImportType &type, int columns,
                                    sheet::ColumnReading &reading) {
  // Amount cells are read as the numbers they hold, whatever currency or
  // accounting format shows them.
  reading = type.module() ? type.module()->SheetReading() : imports::RecipientSheetReading();
  // A text opened as a workbook whose bytes are neither UTF-8 nor marked is
  // read as Windows-1252, a guess: the user is shown it and may choose the
  // encoding the file was written in.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) {
    const std::optional<sheet::TextEncoding> found = sheet::FoundEncoding(path);
    if (found == sheet::TextEncoding::Windows1252) {
      const std::vector<sheet::TextEncoding> offered{sheet::TextEncoding::Windows1252, sheet::TextEncoding::Latin1,
                                                     sheet::TextEncoding::Latin9, sheet::TextEncoding::MacRoman,
                                                     sheet::TextEncoding::Utf8};
      QStringList buttons;
      for (const sheet::TextEncoding e : offered) buttons << sheet::EncodingName(e);
      buttons[0] += QStringLiteral(" (found)");
      buttons << QStringLiteral("Cancel");
      const int chosen = prompt::choose(
          QStringLiteral("The file %1 is not UTF-8 text and has no byte-order mark: it is read as Windows-1252, the "
                         "code page a spreadsheet program saves text in. Which encoding was it written in?")
              .arg(QDir::toNativeSeparators(path)),
          buttons, prompt::Question, kTitle);
      if (chosen < 0 || chosen >= int(offered.size())) {
        Cancelled();
        return false;
      }
      if (chosen > 0) reading.textEncoding = offered[std::size_t(chosen)];
    }
  }
  sheet::ColumnReading::Titles titles;
  sheet::ReadResult judged;
  {
    Busy busy;
    judged = sheet::ReadSheetTitles(path, type.sheet, columns, reading, titles);
  }
  if (!judged.ok()) {
    SheetUnread(SheetFailure(type, judged));
    return false;
  }
  reading.titles = titles;
  return true;
}

imports::RowSource frmDataImportPrep::SheetRows(const QString &path, const imports::ImportType &type, int columns,
                                               const sheet::ColumnReading &reading, QString &failure,
                                               QString &readAs) {
  return [this, path, &type, columns, reading, &failure, &readAs](const imports::RowTake &record) {
    const int n = RecordCount();
    lblDirectory->setText(path);
    gridExcel->clear();
    // The grid shows the first rows of the sheet; the rest are only counted.
    gridExcel->setRowCount(0);
    gridExcel->setColumnCount(columns);
    QStringList letters;
    for (int c = 1; c <= columns; ++c) letters << richconst::ColumnLetters(c);
    gridExcel->setHorizontalHeaderLabels(letters);
    int read = 0;
    bool anyText = false;
    imports::ProgressPace pace;
    // The records stand below the title row, wherever it stands (a caption
    // above it is no record); a file without one is records from its first
    // row. "# of Records" counts records.
    // (A text's title may run over a line break: the lines it takes are
    // no records either.)
    const int title = reading.titles ? reading.titles->order.TitleEnd() : 0;
    // The refused cells of the row to come; the row is refused naming them.
    QList<sheet::RefusedCell> refused;
    const sheet::ReadResult r = sheet::ReadSheet(path, type.sheet, n + title + 1, columns, [&](int row, const QStringList &cells) {
      if (row < kShownRows) {
        gridExcel->setRowCount(row + 1);
        for (int c = 0; c < cells.size(); ++c)
          if (!cells[c].isEmpty()) gridExcel->setItem(row, c, new QTableWidgetItem(cells[c]));
      }
      if (row > title) {
        ++read;
        anyText = anyText || !refused.isEmpty() ||
                  std::any_of(cells.cbegin(), cells.cend(), [](const QString &c) { return !c.trimmed().isEmpty(); });
        record(cells, refused);
      }
      refused.clear();
      if (pace.Due()) Status(QStringLiteral("Reading: %1 records").arg(row));
    }, reading, [&](const sheet::RefusedCell &cell) { refused << cell; });
    readAs = r.reading;
    // Where the titles stood, where that is not the first row.
    const QString titled = sheet::TitleRowSaid(reading.titles ? reading.titles->order.titleRow : 0);
    if (!titled.isEmpty()) readAs = readAs.isEmpty() ? titled : readAs + QStringLiteral("   //   ") + titled;
    if (r.ok() && anyText) {
      // A text file is read by its first line: how, the user is told.
      Status(r.reading.isEmpty() ? QStringLiteral("Reading: %1 records").arg(read)
                                 : QStringLiteral("Reading: %1 records (%2)").arg(read).arg(r.reading));
      return true;
    }
    if (r.ok()) {
      // Nothing to import: said as such, and nothing is changed.
      failure = QStringLiteral("The worksheet %1 has no rows to import below its heading row.\r\nNothing was imported.")
                    .arg(type.sheet);
      return false;
    }
    failure = SheetFailure(type, r);
    return false;
  };
}

void frmDataImportPrep::SheetUnread(const QString &failure) {
  ResetGrid();
  SSPanel->clear();
  prompt::msgBox(failure, prompt::Critical, kTitle);
}

void frmDataImportPrep::Cancelled() {
  Status(QStringLiteral(" Tax file import is canceled."));
  txtExcelRecord->clear();
  cmdImport->setEnabled(false);
}

void frmDataImportPrep::cmdImport_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  SSPanel->show();
  if (!PayerChosen()) {
    prompt::msgBox(QStringLiteral("Please select a payer first."), prompt::Information, kTitle);
    return;
  }
  if (!optSpreadsheet->isChecked() && !optASCII->isChecked()) {
    prompt::msgBox(QStringLiteral("Please select data file format first."), prompt::Information, kTitle);
    return;
  }
  const QString listText = cboTaxForm->currentText();
  const imports::ImportType *type = ChosenType();
  if (listText.isEmpty() || !type) {
    prompt::msgBox(QStringLiteral("Please select type of tax form."), prompt::Information, kTitle);
    return;
  }
  if (txtExcelRecord->text().trimmed().isEmpty()) {
    prompt::msgBox(QStringLiteral("Please enter number of records to import."), prompt::Information, kTitle);
    txtExcelRecord->setFocus();
    return;
  }
  RunImport(*type);
}

bool frmDataImportPrep::OverwriteOrAdd(const imports::ImportType &type) {
  // Asked once the file is chosen, of what it will do to what is stored;
  // with nothing stored there is nothing to overwrite, and the rows are added.
  const std::optional<imports::StoredRecords> stored = imports::CountStored(type, payer_);
  if (stored && !stored->any()) {
    chkAppend->setChecked(true);
    return true;
  }
  const QString listText = cboTaxForm->currentText();
  QString ask =
      type.recipients()
          ? QStringLiteral("You are about to import a list of recipients for this payer/company?     \n\nPlease "
                           "select whether you would like to overwrite existing recipient records or add to "
                           "existing recipient records.\n")
          : QStringLiteral("You are about to import a list of tax data of %1 for this payer/company?  \n\nPlease "
                           "select whether you would like to overwrite existing %1 records or add to existing "
                           "%1 records.")
                .arg(listText);
  if (stored) {
    const auto many = [](qint64 n, const QString &one) {
      return QStringLiteral("%1 %2%3").arg(Grouped(n), one, n == 1 ? QString() : QStringLiteral("s"));
    };
    ask += type.recipients()
               ? QStringLiteral("\n\nOverwrite replaces the payer's %1 and deletes the payer's %2.")
                     .arg(many(stored->recipients, QStringLiteral("stored recipient")),
                          many(stored->returns, QStringLiteral("stored return")))
               : QStringLiteral("\n\nOverwrite replaces the payer's %1.")
                     .arg(many(stored->returns, QStringLiteral("stored %1 return").arg(listText)));
  }
  // Add is the default: it keeps what is stored.
  const int answer = MMsg::MsgBoxEx(ask, kTitle, 32, 256, 0, 0, QStringLiteral("Overwrite"), QStringLiteral("Add"),
                                    QStringLiteral("Cancel"));
  // Cancel leaves the screen as it was: the count typed and Import stay,
  // for the next try.
  if (answer != MMsg::kFirst && answer != MMsg::kSecond) return false;
  chkAppend->setChecked(answer == MMsg::kSecond);
  return true;
}

void frmDataImportPrep::RunImport(const imports::ImportType &type) {
  if (optSpreadsheet->isChecked()) {
    if (type.recipients()) {
      ImportRecipients();
      return;
    }
    if (YearRefused()) return;
    ImportWorkbook(type);
  } else {
    if (type.recipients()) {
      prompt::msgBox(QStringLiteral("You should save recipients list\nin Excel file format before continue the process."),
                     prompt::Information, kTitle);
      return;
    }
    if (YearRefused()) return;
    ImportText(type);
  }
}

void frmDataImportPrep::ImportRecipients() {
  const auto path = prompt::openFileName(QStringLiteral("Open recipient/payee file"), StartFolder(), sheet::SheetFileFilter());
  Remember(path);
  if (!path || path->isEmpty()) return;
  const imports::ImportType &type = *imports::FindImportType(imports::kRecipientsList);
  // The sheet and its first row are judged before the question is asked.
  sheet::ColumnReading sheetReading;
  if (!SheetJudged(*path, type, imports::kRecipientColumns, sheetReading)) return;
  if (!OverwriteOrAdd(type)) return;
  QString unread, reading;
  imports::ImportOutcome out;
  {
    Busy busy;
    out = imports::ImportRecipientRows(Payer(), chkAppend->isChecked(),
                                       SheetRows(*path, type, imports::kRecipientColumns, sheetReading, unread, reading),
                                       [this](const QString &t) { Status(t); });
  }
  if (!unread.isEmpty()) return SheetUnread(unread);
  ResetGrid();
  if (out.state == imports::ImportOutcome::State::NoRows) {
    SSPanel->clear();
    prompt::msgBox(QStringLiteral("Wrong worksheet for %1 is selected.\r\nAnd worksheet should be named: %2")
                       .arg(type.listText, type.sheet),
                   prompt::Critical, kTitle);
    return;
  }
  ShowOutcome(type, out, reading);
}

void frmDataImportPrep::ImportWorkbook(const imports::ImportType &type) {
  const imports::ModuleDef *m = type.module();
  if (!m) {
    prompt::msgBox(QStringLiteral("The import of %1 forms is not available yet.").arg(type.listText),
                   prompt::Information, kTitle);
    return;
  }
  const auto path = prompt::openFileName(QStringLiteral("Open Tax File"), StartFolder(), sheet::SheetFileFilter());
  Remember(path);
  if (!path || path->isEmpty()) {
    Cancelled();
    return;
  }
  // The sheet and its first row are judged before the question is asked.
  sheet::ColumnReading sheetReading;
  if (!SheetJudged(*path, type, m->sheetColumns, sheetReading)) return;
  if (!OverwriteOrAdd(type)) return;
  txtOriginal->clear();
  txtErrors->clear();
  txtTotal->clear();
  QString unread, reading;
  imports::ImportOutcome out;
  {
    Busy busy;
    out = imports::ImportReturnRows(Request(type), SheetRows(*path, type, m->sheetColumns, sheetReading, unread, reading),
                                    [this](const QString &t) { Status(t); });
  }
  if (!unread.isEmpty()) return SheetUnread(unread);
  ResetGrid();
  ShowOutcome(type, out, reading);
}

void frmDataImportPrep::ImportText(const imports::ImportType &type) {
  if (!type.module()) {
    prompt::msgBox(QStringLiteral("The import of %1 forms is not available yet.").arg(type.listText),
                   prompt::Information, kTitle);
    return;
  }
  const auto path = prompt::openFileName(QStringLiteral("Open Data File"), StartFolder(), sheet::TextFileFilter());
  if (!path || path->isEmpty()) {
    Cancelled();
    return;
  }
  Remember(path);
  // The file is read as the wizard's choices say, so they are made, and the
  // file's first line judged by them, before Overwrite or Add is asked.
  FrmImportTextFile wizard(*path, type.module()->TextBreaks(), this, imports::TemplateColumns(*type.module()));
  if (platform::RunModal(wizard) != QDialog::Accepted) return;
  const imports::TextOptions options = wizard.Options();
  // Where the field names stand below a caption or two, the outcome says so.
  QString titled;
  if (options.firstRowNames) {
    QString refusal;
    {
      Busy busy;
      refusal = imports::TextTitlesRefusal(*path, imports::TemplateColumns(*type.module()), options.delimiter,
                                           options.qualifier, type.module()->TextBreaks(), options.encoding, &titled);
    }
    if (!refusal.isEmpty()) {
      Status(QString());
      prompt::msgBox(refusal, prompt::Critical, kTitle);
      return;
    }
  }
  if (!OverwriteOrAdd(type)) return;
  txtOriginal->clear();
  txtErrors->clear();
  txtTotal->clear();
  imports::ImportOutcome out;
  {
    Busy busy;
    out = imports::ImportReturnText(Request(type), *path, options, [this](const QString &t) { Status(t); });
  }
  ShowOutcome(type, out, titled);
}

void frmDataImportPrep::ShowOutcome(const imports::ImportType &type, const imports::ImportOutcome &out,
                                    const QString &reading) {
  if (out.state == imports::ImportOutcome::State::Failed) {
    Status(QString());
    prompt::msgBox(out.FailureMessage(), prompt::Critical, kTitle);
    return;
  }
  txtOriginal->setText(QString::number(out.counts.original));
  txtErrors->setText(QString::number(out.counts.errors));
  txtTotal->setText(QString::number(out.counts.total));
  const qint64 notices = out.counts.notices();
  QString counts = QStringLiteral(" Original: %1   //   Errors: %2   //   Imported: %3")
                       .arg(Grouped(out.counts.original), Grouped(out.counts.errors), Grouped(out.counts.total));
  if (notices > 0) counts += QStringLiteral("   //   Notices: %1").arg(Grouped(notices));
  // A text file read as a sheet: how its first line said to read it.
  if (!reading.isEmpty()) counts += QStringLiteral("   //   %1").arg(reading);
  Status(type.recipients() ? QStringLiteral("Recipient List Imported.") + counts
                           : u' ' + type.listText + QStringLiteral(" tax file is imported.") + counts);
  if (const QString moved = out.MovedMessage(); !moved.isEmpty())
    prompt::msgBox(moved, prompt::Information, kTitle);
  if (out.counts.listed <= 0) return;
  // Rows not imported are errors; rows imported with something to check
  // are notices, and are never called errors.
  const auto rows = [](qint64 n) { return n == 1 ? QStringLiteral("1 row was") : QStringLiteral("%1 rows were").arg(n); };
  const QString where = QStringLiteral("go to Payers & Recipients in the navigation bar, select View Import Error List "
                                       "then select the Error List from the drop down menu.");
  if (out.counts.errors > 0) {
    QString text = QStringLiteral("There were errors found during the import process.  %1 not imported.")
                       .arg(rows(out.counts.errors));
    if (notices > 0) text += QStringLiteral("  %1 imported with a notice to check.").arg(rows(notices));
    prompt::msgBox(text + QStringLiteral("  To view them, ") + where, prompt::Exclamation,
                   QStringLiteral("Errors Found"));
  } else {
    prompt::msgBox(QStringLiteral("Every row was imported; %1 imported with a notice to check.  To view the notices, ")
                           .arg(rows(notices)) +
                       where,
                   prompt::Information, QStringLiteral("Notices"));
  }
}

void frmDataImportPrep::cmdDBReset_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  if (!PayerChosen()) {
    prompt::msgBox(QStringLiteral("Please select a payer first."), prompt::Information, kTitle);
    return;
  }
  const imports::ImportType *type = ChosenType();
  const PayerId key = payer_;
  if (!type || key <= 0) return;
  if (prompt::msgBox(imports::ResetQuestion(*type), prompt::YesNo | prompt::Critical, QStringLiteral("Delete Data")) !=
      prompt::Yes)
    return;
  if (!imports::ResetDatabase(*type, key).ok())
    prompt::msgBox(SaveFailure(imports::kResetFailed), prompt::Critical, kTitle);
}

void frmDataImportPrep::cmdTemplate_Click() {
  const imports::ImportType *type = ChosenType();
  if (!type) return;
  const QString folder = StartFolder();
  const auto path = prompt::saveFileName(QStringLiteral("Create %1 Spreadsheet").arg(type->listText), folder,
                                         QStringLiteral("Excel Workbook (*.xlsx)"),
                                         FreeTemplateName(folder, type->templateFile), true);
  if (!path || path->isEmpty()) return;
  Remember(path);
  QString error;
  if (!imports::WriteTemplate(*type, *path, &error)) prompt::msgBox(error, prompt::Information, kTitle);
}

void frmDataImportPrep::cmdImportHelp_Click() {
  if (dialogs::seams().ShowHelpTopic) dialogs::seams().ShowHelpTopic(QStringLiteral("Import.htm"));
}

void frmDataImportPrep::lblCSV_Click() {
  if (dialogs::seams().ShowHelpTopic) dialogs::seams().ShowHelpTopic(QStringLiteral("CSV.htm"));
}

}  // namespace imports_ui
