/*
 * Lets the user pick a return type's IRS instructions and opens the PDF from the Instructions
 * folder. The radio buttons are built from the form table, so captions, places and file names come
 * from there. Show keeps one window, tracked by g_loaded; on loading, Form_Load frames and centres
 * it, ticks the option of the form in work and unloads other forms. View / Print goes from the
 * ticked button through its option name to a document name, then to a path, and tells the user
 * where that chain stops.
 */
#include "shell/frminstructions.h"

#include <QButtonGroup>
#include <algorithm>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

#include "data/appinfo.h"
#include "dialogs/opendocument.h"
#include "forms/table/menu.h"
#include "platform/desktop.h"
#include "platform/programfolder.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "shell/unloadforms.h"

namespace {

const QString kTitle = QStringLiteral("Tax Form Instructions");
const QString kDownloadPageKey = QStringLiteral("PdfReaderDownloadPage");
const QString kDownloadPageDefault = QStringLiteral("https://get.adobe.com/reader/");

// The window's options: several return types may share one, and two stand
// hidden (1099-OID and 5498, whose documents are another option's). Which
// types an option stands for, its caption and place and the document it
// opens are the types'.
struct Option {
  // Both the button's object name and the key by which the table's types refer to the option.
  QString name;
  QString caption;
  int column;  // -1: hidden
  int row;
};

// Column by column, top to bottom, the hidden ones last. The window keeps
// one option ticked, so this is only the order of the buttons.
const std::vector<Option> &Options() {
  static const std::vector<Option> options = [] {
    std::vector<Option> list;
    for (const formtable::Entry &type : formtable::Every()) {
      const auto &place = type.instructionsPlace;
      // Types may share an option, but only an entry that also has a caption adds a button. An
      // option should therefore have its caption in one entry only, or its button would appear
      // twice.
      if (type.instructionsOption.isEmpty() || place.caption.isEmpty()) continue;
      list.push_back({type.instructionsOption, place.caption, place.column, place.row});
    }
    // Places (1,0), (-1,0), (0,1), (0,0) as column and row come out as (0,0), (0,1), (1,0),
    // (-1,0). When just one of the two is hidden, the visible one goes first; equal places keep
    // the table's order.
    std::stable_sort(list.begin(), list.end(), [](const Option &a, const Option &b) {
      const bool ha = a.column < 0, hb = b.column < 0;
      if (ha != hb) return hb;
      return std::pair(a.column, a.row) < std::pair(b.column, b.row);
    });
    return list;
  }();
  return options;
}

// The document of an option: its types'; empty for none.
QString OptionDocument(const QString &option) {
  // The first entry with this option and a file name decides; entries sharing the option without a
  // file are passed over.
  for (const formtable::Entry &type : formtable::Every())
    if (type.instructionsOption == option && !type.instructionsFile.isEmpty()) return type.instructionsFile;
  return {};
}

// Becomes null by itself when the window is deleted, so the next Show loads a new one.
QPointer<frmInstructions> g_loaded;

}  // namespace

// The form code counts only when the window is loaded here; a window already open keeps the option
// the user has ticked.
frmInstructions *frmInstructions::Show(QMdiArea *area, const QString &selectedFormCode) {
  if (!g_loaded) {
    auto *w = new frmInstructions;
    // Set before Form_Load, so that Loaded already returns this window while the other forms are
    // being unloaded.
    g_loaded = w;
    w->Form_Load(area, selectedFormCode);
  }
  // Inside the work area the parent is the MDI frame, which is what must be shown and raised;
  // without an area the window is its own frame.
  QWidget *frame = g_loaded->parentWidget() ? g_loaded->parentWidget() : g_loaded.data();
  frame->show();
  frame->raise();
  if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && area) area->setActiveSubWindow(sub);
  return g_loaded;
}

frmInstructions *frmInstructions::Loaded() { return g_loaded; }

frmInstructions::frmInstructions(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmInstructions"));
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);

  auto *heading = new QLabel(QStringLiteral("IRS Tax Instructions:"), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);

  auto *frame = new QGroupBox(this);
  auto *grid = new QGridLayout(frame);
  options_ = new QButtonGroup(this);
  // Ticking one button unticks the others, so TickFormOption need not clear the earlier choice.
  // Hidden buttons belong to the group too and can be ticked from code.
  options_->setExclusive(true);
  for (const Option &o : Options()) {
    auto *b = new QRadioButton(o.caption, frame);
    b->setObjectName(o.name);
    options_->addButton(b);
    if (o.column < 0) b->hide();
    else grid->addWidget(b, o.row, o.column);
  }
  // The option ticked unless Form_Load finds a better one. The form table must give it a caption,
  // since option returns null for a name without a button.
  option(QStringLiteral("opt1099MISC"))->setChecked(true);

  cmdDisplay_ = new QPushButton(QStringLiteral("View / Print"), this);
  cmdDisplay_->setObjectName(QStringLiteral("cmdDisplay"));
  cmdDisplay_->setDefault(true);
  cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));

  auto *note = new QLabel(
      QStringLiteral("***  These instructions are in PDF formats, and require Acrobat Adobe Reader to view  ***"), this);
  auto *download = new QLabel(QStringLiteral("To download Adobe Reader for free click on the link: "), this);
  label4_ = new QLabel(QStringLiteral("<a href=\"#\">Download Adobe Reader</a>"), this);
  label4_->setObjectName(QStringLiteral("Label4"));
  label4_->setCursor(Qt::PointingHandCursor);
  // The label does not follow the link itself; the click is taken in eventFilter, so the "#"
  // target is never used.
  label4_->setTextInteractionFlags(Qt::NoTextInteraction);
  label4_->installEventFilter(this);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdDisplay_);
  buttons->addWidget(cmdClose_);
  auto *link = new QHBoxLayout;
  link->addWidget(download);
  link->addWidget(label4_);
  link->addStretch();

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(frame);
  layout->addLayout(buttons);
  layout->addWidget(note);
  layout->addLayout(link);
  // Holds the window at the size its layout asks for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdDisplay_, &QPushButton::clicked, this, &frmInstructions::cmdDisplay_Click);
  connect(cmdClose_, &QPushButton::clicked, this, &frmInstructions::cmdClose_Click);
}

frmInstructions::~frmInstructions() = default;

void frmInstructions::Form_Load(QMdiArea *area, const QString &selectedFormCode) {
  QWidget *frame = this;
  if (area) {
    QMdiSubWindow *sub = area->addSubWindow(this, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                       Qt::WindowCloseButtonHint);
    // Closing the frame deletes it together with this window, its child.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->adjustSize();
    frame = sub;
    // Centred in the work area.
    const QSize room = area->viewport()->size();
    // A room of 1000 by 700 and a frame of 600 by 500 give 200, 100. A frame larger than the room
    // starts at 0, which keeps its title bar in reach.
    frame->move(std::max(0, (room.width() - frame->width()) / 2), std::max(0, (room.height() - frame->height()) / 2));
  }
  if (!selectedFormCode.isEmpty()) TickFormOption(selectedFormCode);
  shell::UnloadFormsExcept(area, {QStringLiteral("frmInstructions"), QStringLiteral("frmBackground"),
                                  QStringLiteral("frmTutorial"), QStringLiteral("frmQuickHelp"),
                                  QStringLiteral("frmMain")});
}

// Only the first entry with this code is looked at. If it is not marked to tick an option, or no
// entry matches, the default tick stays.
void frmInstructions::TickFormOption(const QString &formCode) {
  for (const formtable::Entry &type : formtable::Every()) {
    if (type.code != formCode) continue;
    if (type.ticksInstructions && !type.instructionsOption.isEmpty())
      if (QRadioButton *b = option(type.instructionsOption)) b->setChecked(true);
    return;
  }
}

QRadioButton *frmInstructions::option(const QString &name) const {
  for (QAbstractButton *b : options_->buttons()) {
    // The cast holds because the constructor puts nothing but radio buttons into the group.
    if (b->objectName() == name) return static_cast<QRadioButton *>(b);
  }
  return nullptr;
}

// No separator is added here, so programFolder must end with one.
QString frmInstructions::DocumentFolder() { return platform::programFolder() + QStringLiteral("Instructions"); }

QString frmInstructions::TickedDocument() const {
  for (const Option &o : Options()) {
    // The buttons were made from this same list, so each name finds its button.
    if (option(o.name)->isChecked()) return OptionDocument(o.name);
  }
  return {};
}

void frmInstructions::cmdDisplay_Click() {
  const QString document = TickedDocument();
  if (document.isEmpty()) {
    QString caption;
    if (QAbstractButton *b = options_->checkedButton()) caption = b->text();
    prompt::msgBox(QStringLiteral("No instructions document is available for ") + caption + QStringLiteral("."),
                   prompt::OKOnly | prompt::Information, kTitle);
    return;
  }
  const QString path = DocumentFolder() + QLatin1Char('/') + document;
  // A folder of that name does not count as the document either.
  if (!QFileInfo(path).isFile()) {
    prompt::msgBox(QStringLiteral("The instructions document \"") + document +
                       QStringLiteral("\" was not found in the folder \"") + DocumentFolder() + QStringLiteral("\".") +
                       QStringLiteral("\n\nThe IRS instructions are not supplied with this program. Save the IRS "
                                      "document in that folder under this name to view it from here."),
                   prompt::OKOnly | prompt::Exclamation, kTitle);
    return;
  }
  if (!desktop::openFile(path)) {
    prompt::msgBox(QStringLiteral("The document \"") + document +
                       QStringLiteral("\" could not be opened. Please make sure a PDF viewer is installed."),
                   prompt::OKOnly | prompt::Exclamation, kTitle);
  }
}

void frmInstructions::cmdClose_Click() {
  // Closes the frame rather than the widget inside it, so no empty frame is left in the work area.
  if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
  else close();
}

void frmInstructions::Label4_Click() {
  // A page stored in the settings takes the place of the built-in one.
  const QString page =
      platform::getSetting(appinfo::kAppTitle, appinfo::kSettingsSection, kDownloadPageKey, kDownloadPageDefault);
  dialogs::OpenLink(QUrl(page));
}

bool frmInstructions::eventFilter(QObject *watched, QEvent *event) {
  if (watched == label4_ && event->type() == QEvent::MouseButtonRelease) {
    Label4_Click();
    // The release is used up here and does not reach the label.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
