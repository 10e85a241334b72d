#include "import/ui/frmimporttextfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "import/textload.h"
#include "platform/prompt.h"

namespace imports_ui {

namespace {
const QString kNone = QStringLiteral("{none}");
const QChar kDelimiters[3] = {u'\t', u';', u','};
}  // namespace

FrmImportTextFile::FrmImportTextFile(const QString &sourcePath, const sheet::LineBreaks &breaks, QWidget *parent,
                                     QStringList columns)
    : QDialog(parent), source_(sourcePath), breaks_(breaks), columns_(std::move(columns)) {
  setObjectName(QStringLiteral("FrmImportTextFile"));
  setWindowTitle(QStringLiteral("Text Import Wizard"));
  setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
  auto *frame = new QGroupBox(QStringLiteral("Choose the delimiter that separates your fields:"), this);
  frame->setObjectName(QStringLiteral("fraDelimiter"));
  auto *frameRow = new QHBoxLayout(frame);
  const char *captions[3] = {"&Tab", "S&emicolon", "&Comma"};
  for (int i = 0; i < 3; ++i) {
    optDelimiter[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
    optDelimiter[i]->setObjectName(QStringLiteral("optDelimiter%1").arg(i));
    frameRow->addWidget(optDelimiter[i]);
    connect(optDelimiter[i], &QRadioButton::clicked, this, [this, i] { optDelimiter_Click(i); });
  }
  cboQualifier = new QComboBox(this);
  cboQualifier->setObjectName(QStringLiteral("cboQualifier"));
  cboQualifier->setEditable(true);
  cboQualifier->addItems({QStringLiteral("\""), kNone});
  cboQualifier->setCurrentIndex(1);
  // The preview shows the file as Process will read it: a qualifier chosen
  // after the delimiter splits it again.
  connect(cboQualifier, &QComboBox::currentTextChanged, this, [this] {
    if (!lastDelimiter_.isNull()) LoadPreview(lastDelimiter_);
  });
  auto *qualifierBox = new QVBoxLayout;
  qualifierBox->addWidget(new QLabel(QStringLiteral("Text Qualifier"), this));
  qualifierBox->addWidget(cboQualifier);
  // The encoding the file shows, as every road finds it, and the others a
  // file may be in; the choice is read by the preview and by Process.
  cboEncoding = new QComboBox(this);
  cboEncoding->setObjectName(QStringLiteral("cboEncoding"));
  found_ = sheet::FoundEncoding(sourcePath);
  for (const sheet::TextEncoding e : sheet::ChoosableEncodings()) {
    const QString name = sheet::EncodingName(e);
    cboEncoding->addItem(found_ == e ? name + QStringLiteral(" (found)") : name, name);
    if (found_ == e) cboEncoding->setCurrentIndex(cboEncoding->count() - 1);
  }
  connect(cboEncoding, &QComboBox::currentIndexChanged, this, [this] {
    if (!lastDelimiter_.isNull()) LoadPreview(lastDelimiter_);
  });
  auto *encodingBox = new QVBoxLayout;
  encodingBox->addWidget(new QLabel(QStringLiteral("File Encoding"), this));
  encodingBox->addWidget(cboEncoding);
  auto *top = new QHBoxLayout;
  top->addWidget(frame, 1);
  top->addLayout(qualifierBox);
  top->addLayout(encodingBox);
  chkFirstRow = new QCheckBox(QStringLiteral("&First Row Contains Field Names"), this);
  chkFirstRow->setObjectName(QStringLiteral("chkFirstRow"));
  connect(chkFirstRow, &QCheckBox::clicked, this, &FrmImportTextFile::chkFirstRow_Click);
  flxPreview = new QTableWidget(0, 0, this);
  flxPreview->setObjectName(QStringLiteral("flxPreview"));
  flxPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  flxPreview->setSelectionBehavior(QAbstractItemView::SelectColumns);
  flxPreview->setMinimumSize(440, 120);
  cmdFinish = new QPushButton(QStringLiteral("&Process"), this);
  cmdFinish->setObjectName(QStringLiteral("cmdFinish"));
  cmdFinish->setEnabled(false);
  connect(cmdFinish, &QPushButton::clicked, this, &FrmImportTextFile::cmdFinish_Click);
  auto *bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(cmdFinish);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(chkFirstRow);
  layout->addWidget(flxPreview, 1);
  layout->addLayout(bottom);
}

QString FrmImportTextFile::qualifier() const {
  const QString q = cboQualifier->currentText();
  return q == kNone ? QString() : q;
}

std::optional<sheet::TextEncoding> FrmImportTextFile::encoding() const {
  const std::optional<sheet::TextEncoding> chosen = sheet::EncodingNamed(cboEncoding->currentData().toString());
  // The one found is read as found (a byte-order mark skipped).
  return chosen == found_ ? std::nullopt : chosen;
}

void FrmImportTextFile::LoadPreview(QChar delimiter) {
  lastDelimiter_ = delimiter;
  flxPreview->clear();
  flxPreview->setColumnCount(0);
  flxPreview->setRowCount(0);
  // As many fields as the template has columns, or 27: one past them
  // refuses its line, and is shown.
  const int most = std::max(27, int(columns_.size()));
  const imports::Preview p =
      imports::PreviewDelimitedText(source_, delimiter, qualifier(), breaks_, 25, most, encoding(), columns_);
  if (!p.ok) {
    // A path that names no file is forgotten; a file that could not be
    // read is kept, so each later preview says its own reason again.
    if (p.noFile) source_.clear();
    prompt::msgBox(p.error, prompt::Information, QStringLiteral("Error:"));
    return;
  }
  // Shown as Process reads the file: with field names, the records below
  // the line of names (captions above it skipped; none where the first
  // line is a record), each as wide as it is.
  const bool named = chkFirstRow->isChecked() && p.titleRow >= 0;
  const int first = chkFirstRow->isChecked() ? p.titleRow + 1 : 0;
  int columns = named ? int(p.header.size()) : 0;
  for (int r = first; r < p.rows.size(); ++r) columns = std::max(columns, int(p.rows[r].size()));
  flxPreview->setColumnCount(columns);
  QStringList headers;
  for (int k = 0; k < columns; ++k)
    headers << (named && k < p.header.size() ? p.header[k] : QStringLiteral("Field%1").arg(k + 1));
  flxPreview->setHorizontalHeaderLabels(headers);
  flxPreview->setRowCount(qMax(0, int(p.rows.size()) - first));
  for (int r = first; r < p.rows.size(); ++r)
    for (int k = 0; k < columns && k < p.rows[r].size(); ++k)
      flxPreview->setItem(r - first, k, new QTableWidgetItem(p.rows[r][k]));
  cmdFinish->setEnabled(true);
}

void FrmImportTextFile::optDelimiter_Click(int index) {
  choice_ = index;
  LoadPreview(kDelimiters[index]);
}

void FrmImportTextFile::chkFirstRow_Click() { LoadPreview(kDelimiters[choice_]); }

void FrmImportTextFile::cmdFinish_Click() {
  cmdFinish->setEnabled(false);
  accept();
}

imports::TextOptions FrmImportTextFile::Options() const {
  imports::TextOptions o;
  o.delimiter = lastDelimiter_.isNull() ? kDelimiters[choice_] : lastDelimiter_;
  o.qualifier = qualifier();
  o.firstRowNames = chkFirstRow->isChecked();
  o.encoding = encoding();
  return o;
}

}  // namespace imports_ui
