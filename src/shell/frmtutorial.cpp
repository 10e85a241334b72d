/*
 * Builds a fixed-width tabbed guide and runs it as a single window held in one guarded pointer.
 * One static table drives the step tabs: the constructor makes an empty, named text box for each
 * row, and the load step then writes and formats the text in those boxes. Show and Offer both
 * create, place and load the window in the same order and differ in whether it ends in front or at
 * the back. Clicks on the link labels and text boxes, and size changes of the work area, arrive
 * through one event filter. Closing writes the check box to the database once and sets the global
 * flags that stop other code turning the tabs.
 */
#include "shell/frmtutorial.h"

#include "shell/commandregistry.h"

#include <QTimer>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "data/appinfo.h"
#include "dialogs/opendocument.h"
#include "data/statements.h"
#include "data/globals.h"
#include "data/processvalues.h"
#include "data/ui/windowplacement.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "platform/desktop.h"
#include "shell/supportinfo.h"

namespace {

// The guide deletes itself when closed, and the QPointer then turns null by itself, so no code
// here has to clear it. Being a static inside a function, it is set up on first use.
QPointer<frmTutorial> &slot() {
  static QPointer<frmTutorial> window;
  return window;
}

// One numbered line of a step tab. The box name ties the two passes together: BuildStepTab
// registers the empty box under it, and FillSteps finds the box by it again, so it must be unique
// in the table.
struct Instruction {
  int step;  // the tab it stands on
  const char *box;
  const char *text;
  std::vector<const char *> bold;  // phrases, each made bold where it first occurs
  bool red = false;                // the bold phrases are red too
};

// The order of the rows within a step gives the printed numbers. A bold phrase must match its text
// exactly, in letter case and spaces: "Payer/Company " ends in a space and matches because
// "drop-down" follows it. The strings are read as Latin-1, so keep other characters out.
const Instruction kInstructions[] = {
    {1, "msg1_1",
     "Select Payers & Recipients from the menu at the top of the screen, then select Manage Payers & Recipients to "
     "open the payers and recipients screen.",
     {"Payers & Recipients", "Manage Payers & Recipients"}},
    {1, "msg1_2", "Click Add New Payer on the left side of the screen", {"Add New Payer"}},
    {1, "msg1_3", "Enter the payer's information and click Save, or click Save & Add Another to enter a further payer.",
     {"Save", "Save & Add Another"}},
    {1, "msg1_4",
     "Once your payers are entered, choose the payer of your recipients from the Payer/Company drop-down list on the "
     "left.",
     {"Payer/Company "}},
    {2, "msg2_1", "To enter recipients manually, click Add Recipients Manually.", {"Add Recipients Manually"}},
    {2, "msg2_2",
     "Enter the recipient's information and click Save, or click Save & Add Another to enter a further recipient of "
     "this payer.",
     {"Save", "Save & Add Another"}},
    {2, "msg2_3", "When all your recipients are entered, click Start Filing at the bottom right of the screen.",
     {"Start Filing"}},
    {3, "msg3_1", "Open a blank form by choosing it from the Tax Forms drop-down menu at the top of the screen.",
     {"Tax Forms"}},
    {3, "msg3_2",
     "Choose the Payer/Company at the top of the Payer's Information screen to fill in the payer's address and TIN.",
     {"Payer/Company", "Payer's Information"}},
    {3, "msg3_3",
     "Click the recipient's name under Recipients without Filed Forms to fill in the payee's address and TIN.",
     {}},
    {3, "msg3_4", "Enter payment information and click SAVE.", {"SAVE"}},
    {3, "msg3_5", "Click New to create a new tax form or Close to close the window.", {"New", "Close"}},
    {4, "msgPrint_1",
     "Select Print Forms from the menu at the top of the screen, then select Print Tax Forms to open the print screen.",
     {"Print Forms", "Print Tax Forms "}},
    {4, "msgPrint_2", "Choose the payer from the Payer/Company drop-down list on the left.", {"Payer/Company"}},
    {4, "msgPrint_3", "Select the tax form you want to print from the Tax Form drop-down on the right.", {"Tax Form"}},
    {4, "msgPrint_4", "Select format (2-Up, 3-Up, etc.).", {}},
    {4, "msgPrint_5", "Select types of copies (Copy A must be printed using OCR dropout red ink).", {}},
    {4, "msgPrint_6", "Select type of printing option (pre-printed or laser generated).", {}},
    {4, "msgPrint_7",
     "On pre-printed forms, adjust the margins if needed and click SET ALIGNMENT to store them for that form.",
     {"SET ALIGNMENT"}},
    {4, "msgPrint_8", "Choose the recipients in the top list on the left, or click Select All.", {"Select All"}},
    {4, "msgPrint_9", "Click View to preview the form on screen, or Print to print.", {"View", "Print"}},
    {4, "msgPrint_10", "The W3 and 1096 can be printed only when all the related forms of the payer have been printed.",
     {"W3", "1096"}, true},
};

// Indexed by step minus one, as are the two arrays below, so all three need an entry for every
// step.
const char *const kStepTitles[] = {"Create a Payer/Company", "Create a Recipient/Payee (Employee)", "Create a Tax Form",
                                   "Print a Tax Form"};
const char *const kStepHeadings[] = {"Step 1 - Create a Payer/Company", "Step 2 - Create a Recipient/Payee",
                                     "Step 3 - Create a Tax Form", "Step 4 - Print a Tax Form"};
// A null entry means that the step has no second heading line; BuildStepTab tests for it before
// making the label.
const char *const kStepSubheadings[] = {nullptr, nullptr, "Create a tax form", "Print a tax form"};

// Tab 0 is the guide page, so the index of a step's tab equals its step number, and the last step
// stands at 4.
constexpr int kLastTab = 4;
constexpr int kWindowWidth = 440;
// Used both as the width of a box and as the wrapping width when FillSteps measures its text; the
// two must agree or the computed height will not fit.
constexpr int kBoxWidth = 340;

// The label is made without a parent; the layout it is added to gives it one, and with it an
// owner.
QLabel *plain(const QString &text, bool bold = false) {
  auto *l = new QLabel(text);
  l->setWordWrap(true);
  if (bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

}  // namespace

// The null test comes first, so FrameOf is asked only about a living window. A hidden guide counts
// as absent, which lets Show and Offer put a new one in the slot while the old one still awaits
// deletion.
frmTutorial *frmTutorial::Loaded() {
  // A closed window waits hidden for its deletion; it is no longer loaded.
  if (slot() && dialogs::FrameOf(slot())->isHidden()) return nullptr;
  return slot().data();
}

// A guide that is already loaded is only brought to the front: it keeps its tab and its docking,
// and background is not used.
frmTutorial *frmTutorial::Show(QWidget *background) {
  if (!Loaded()) {
    slot() = new frmTutorial;
    dialogs::seams().ShowInMain(slot());
    slot()->Form_Load(background);
  }
  QWidget *frame = dialogs::FrameOf(slot());
  frame->show();
  frame->raise();
  // Offered as a form opens, the guide stands in front of it once the form
  // has been shown and made active, not behind it.
  QTimer::singleShot(0, frame, [frame] { frame->raise(); });
  return slot();
}

// Follows the same loading steps as Show, but also sends a guide that is already open to the back.
frmTutorial *frmTutorial::Offer(QWidget *background) {
  const bool shown = Loaded() != nullptr;
  if (!shown) {
    slot() = new frmTutorial;
    dialogs::seams().ShowInMain(slot());
    slot()->Form_Load(background);
  }
  QWidget *frame = dialogs::FrameOf(slot());
  frame->show();
  // Behind every working window, now and once the window that offered it
  // has been shown; still over the work area's picture.
  const QPointer<QWidget> picture = background;
  // The order matters: the frame goes to the bottom first and the picture then goes beneath it.
  // The other way round, the picture would hide the guide. The picture is held by a QPointer
  // because it may be gone when the delayed call runs.
  const auto sink = [frame, picture] {
    frame->lower();
    if (picture) picture->lower();
  };
  sink();
  // With the frame as context, the delayed call is dropped if the frame is deleted first.
  QTimer::singleShot(0, frame, sink);
  return slot();
}

// The flag is set as soon as the guide begins to close and cleared at the end of a load, so calls
// outside that span do nothing. With no guide loaded the call does nothing either.
void frmTutorial::TurnTo(int tab) {
  if (Globals::TutorialClosed) return;
  if (frmTutorial *w = Loaded()) w->tabTutorial->setCurrentIndex(tab);
}

frmTutorial::frmTutorial() {
  setObjectName(QStringLiteral("frmTutorial"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedWidth(kWindowWidth);

  auto *layout = new QVBoxLayout(this);
  tabTutorial = new QTabWidget(this);
  tabTutorial->setObjectName(QStringLiteral("tabTutorial"));
  tabTutorial->addTab(BuildGuideTab(), QStringLiteral("Guide"));
  // The steps are added in order after the guide page, which keeps tab index and step number
  // equal; TurnTo and kLastTab rely on this.
  for (int step = 1; step <= 4; ++step) tabTutorial->addTab(BuildStepTab(step), QStringLiteral("Step %1").arg(step));
  layout->addWidget(tabTutorial, 1);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdNext = new QPushButton(QStringLiteral("Next Step"), this);
  cmdNext->setObjectName(QStringLiteral("cmdNext"));
  cmdClose = new QPushButton(QStringLiteral("Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  buttons->addWidget(cmdNext);
  buttons->addWidget(cmdClose);
  layout->addLayout(buttons);
  chkDoNotShow = new QCheckBox(QStringLiteral("Do not show this user guide again"), this);
  chkDoNotShow->setObjectName(QStringLiteral("chkDoNotShow"));
  layout->addWidget(chkDoNotShow);

  // Connected only now because adding the first tab already emits currentChanged, and the handler
  // uses cmdNext, which does not exist until the buttons are built.
  connect(tabTutorial, &QTabWidget::currentChanged, this, [this] { tabTutorial_Click(); });
  connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  // The clicked signal is not sent by setChecked, so LoadDoNotShowState has to refresh the look of
  // the check box itself.
  connect(chkDoNotShow, &QCheckBox::clicked, this, [this] { chkDoNotShow_Click(); });
}

// The anchor only gives the text the look of a link. With text interaction off the label does not
// follow it; the click is picked up by eventFilter, which compares the label with the known
// members, so a new link needs a branch there too.
QLabel *frmTutorial::Link(const QString &text) {
  auto *l = new QLabel(QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped() + QStringLiteral("</a>"));
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  l->setCursor(Qt::PointingHandCursor);
  l->installEventFilter(this);
  return l;
}

QWidget *frmTutorial::BuildGuideTab() {
  auto *fraGuide = new QWidget;
  fraGuide->setObjectName(QStringLiteral("fraGuide"));
  auto *v = new QVBoxLayout(fraGuide);
  v->addWidget(plain(
      QStringLiteral("Create your tax forms in 4 easy steps.  Click on the tabs on the top of the guide for more details.")));
  auto *steps = new QGridLayout;
  // Row i shows step i + 1: row 0 reads "Step 1" beside the first title.
  for (int i = 0; i < 4; ++i) {
    steps->addWidget(plain(QStringLiteral("Step %1").arg(i + 1), true), i, 0);
    steps->addWidget(plain(QString::fromLatin1(kStepTitles[i])), i, 1);
  }
  steps->setColumnStretch(1, 1);
  v->addLayout(steps);
  v->addSpacing(12);
  v->addWidget(plain(QStringLiteral("Still need more help?"), true));
  auto *support = new QHBoxLayout;
  support->addWidget(plain(QStringLiteral("Click ")));
  lblSupportLink = Link(QStringLiteral("here"));
  lblSupportLink->setObjectName(QStringLiteral("lblSupportLink"));
  support->addWidget(lblSupportLink);
  support->addWidget(plain(QStringLiteral("to access the customer service website or chat with an agent. ")), 1);
  v->addLayout(support);
  auto *video = new QHBoxLayout;
  video->addWidget(plain(QStringLiteral("Click ")));
  lblVideo = Link(QStringLiteral("here"));
  lblVideo->setObjectName(QStringLiteral("lblVideo"));
  video->addWidget(lblVideo);
  video->addWidget(plain(QStringLiteral("to watch a video on how to use your tax software. ")), 1);
  v->addLayout(video);
  v->addStretch();
  return fraGuide;
}

// Takes a step from 1 to 4, which also indexes the heading arrays as step - 1. The instruction
// boxes stay empty here; FillSteps gives them their text and height.
QWidget *frmTutorial::BuildStepTab(int step) {
  auto *frame = new QWidget;
  frame->setObjectName(QStringLiteral("fraStep%1").arg(step));
  auto *v = new QVBoxLayout(frame);
  v->addWidget(plain(QString::fromLatin1(kStepHeadings[step - 1]), true));
  if (kStepSubheadings[step - 1]) v->addWidget(plain(QString::fromLatin1(kStepSubheadings[step - 1])));

  auto *grid = new QGridLayout;
  int row = 0;
  QFont arial(QStringLiteral("Arial"));
  for (const Instruction &ins : kInstructions) {
    if (ins.step != step) continue;
    auto *box = new QTextEdit(frame);
    box->setObjectName(QString::fromLatin1(ins.box));
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setFont(arial);
    box->setFixedWidth(kBoxWidth);
    // Scroll bars are not needed because FillSteps makes each box as high as its wrapped text.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->document()->setDocumentMargin(0);
    box->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    // A text edit receives its mouse events on its viewport, so the filter goes there; eventFilter
    // gets back to the box through the viewport's parent.
    box->viewport()->installEventFilter(this);
    boxes_.insert(box->objectName(), box);
    // Numbering restarts in each step, since row counts only the table rows that belong to this
    // tab.
    grid->addWidget(plain(QStringLiteral("%1.").arg(row + 1)), row, 0, Qt::AlignTop);
    grid->addWidget(box, row, 1, Qt::AlignTop);
    ++row;
  }
  grid->setColumnStretch(2, 1);
  v->addLayout(grid);

  if (step == 2) {
    auto *employee = new QHBoxLayout;
    lblEmployee = Link(QStringLiteral("Click here"));
    lblEmployee->setObjectName(QStringLiteral("lblEmployee"));
    employee->addWidget(lblEmployee);
    employee->addWidget(plain(QStringLiteral("for instructions for creating a recipient/payee directly  in a tax form.")), 1);
    v->addLayout(employee);
  }
  v->addSpacing(12);
  v->addWidget(plain(QStringLiteral("Still need more help?"), true));
  auto *support = new QHBoxLayout;
  support->addWidget(plain(QStringLiteral("Click ")));
  // Step 4 fills element 3, but the object name keeps the step number, "lblSupportStep4".
  lblSupportStep[step - 1] = Link(QStringLiteral("here"));
  lblSupportStep[step - 1]->setObjectName(QStringLiteral("lblSupportStep%1").arg(step));
  support->addWidget(lblSupportStep[step - 1]);
  support->addWidget(plain(QStringLiteral("to access the customer service website or chat with an agent. ")), 1);
  v->addLayout(support);
  v->addStretch();
  return frame;
}

// The text is filled in before the closed flag is cleared, so TurnTo starts to work only on a
// finished guide. Without a background the guide is loaded but not docked.
void frmTutorial::Form_Load(QWidget *background) {
  try {
    if (background) {
      background_ = background;
      richconst::DockFormRight(this, background);
      // The work area takes its size once the main window is laid out, and
      // changes it with the window: the guide stays along its right edge.
      background->installEventFilter(this);
    }
    tabTutorial->setCurrentIndex(0);
    LoadDoNotShowState();
    FillSteps();
    setWindowTitle(appinfo::kAppTitle + QStringLiteral(" - User Guide"));
    Globals::TutorialClosed = false;
  } catch (...) {
    // A failing step ends the load with the steps done so far.
  }
}

// Only a stored "-1" leaves the box unticked. With no database handle, a failed query or any other
// value, stored differs from "-1" and the box is ticked.
void frmTutorial::LoadDoNotShowState() {
  QString stored;
  if (sql::Database *h = db().GetDBHandle()) {
    try {
      stored = h->scalar(QStringLiteral("SELECT Tutorials FROM LogFile;")).toString();
    } catch (const sql::Error &) {
    }
  }
  chkDoNotShow->setChecked(stored != QLatin1String("-1"));
  ShowDoNotShowState();
}

// Writes the text of each table row into its box, formats the phrases and fits the height. The
// lookup finds a box for every row because BuildStepTab made them from the same table.
void frmTutorial::FillSteps() {
  for (const Instruction &ins : kInstructions) {
    QTextEdit *box = boxes_.value(QString::fromLatin1(ins.box));
    box->setPlainText(QString::fromLatin1(ins.text));
    QTextCursor cursor(box->document());
    for (const char *phrase : ins.bold) {
      const QString p = QString::fromLatin1(phrase);
      // Takes the first match only. In msg1_3, "Save" marks the word before the comma, and "Save &
      // Add Another" then marks the later phrase. A phrase that does not occur is skipped.
      const qsizetype at = box->toPlainText().indexOf(p);
      if (at < 0) continue;
      cursor.setPosition(int(at));
      // Moving with the anchor kept selects the phrase: in msg1_2 "Add New Payer" starts at 6 and
      // is 13 long, so the selection runs from 6 to 19.
      cursor.setPosition(int(at + p.size()), QTextCursor::KeepAnchor);
      QTextCharFormat format;
      format.setFontWeight(QFont::Bold);
      if (ins.red) format.setForeground(QColor(255, 0, 0));
      // Merging changes only the weight, and the colour if set, and leaves the rest of the
      // character format alone.
      cursor.mergeCharFormat(format);
    }
    box->moveCursor(QTextCursor::Start);
    // The width has to be set before the height is read, since the height depends on where the
    // lines wrap. The 4 extra pixels leave a little room.
    box->document()->setTextWidth(kBoxWidth);
    box->setFixedHeight(int(box->document()->size().height()) + 4);
  }
}

// A ticked box is shown bold and red, an unticked one normal and black. Called after loading and
// after each click.
void frmTutorial::ShowDoNotShowState() {
  QFont f = chkDoNotShow->font();
  f.setBold(chkDoNotShow->isChecked());
  chkDoNotShow->setFont(f);
  chkDoNotShow->setStyleSheet(chkDoNotShow->isChecked() ? QStringLiteral("color: #FF0000;")
                                                         : QStringLiteral("color: #000000;"));
}

// Runs on every change of tab, whether by the user, by cmdNext or by TurnTo, so the button is
// hidden on the last step however it was reached.
void frmTutorial::tabTutorial_Click() { cmdNext->setVisible(tabTutorial->currentIndex() != kLastTab); }

// From tab 3 this moves to tab 4 and the button disappears; on tab 4 the index stays as it is.
void frmTutorial::cmdNext_Click() {
  if (tabTutorial->currentIndex() != kLastTab) tabTutorial->setCurrentIndex(tabTutorial->currentIndex() + 1);
  cmdNext->setVisible(tabTutorial->currentIndex() != kLastTab);
}

// Changes only the look; the choice is written when the guide closes.
void frmTutorial::chkDoNotShow_Click() { ShowDoNotShowState(); }

// Both cmdClose_Click and closeEvent come here, and stored_ makes the second call do nothing, so
// one closing writes the row once.
void frmTutorial::StorePreference() {
  if (stored_) return;
  stored_ = true;
  // The value is the reverse of what the tick suggests: ticked stores "0", unticked "-1", matching
  // the test in LoadDoNotShowState.
  const QString value = chkDoNotShow->isChecked() ? QStringLiteral("0") : QStringLiteral("-1");
  // The flags are set ahead of the database write, so they hold even when no database is open.
  Globals::TutorialClosed = true;
  Globals::TutorialDismissed = true;
  // Every row: the table holds the program's one row of preferences. A
  // failure is logged and the guide closes all the same.
  if (db().IsOpen())
    db().Execute(QStringLiteral("UPDATE LogFile SET Tutorials = ?;"), QStringLiteral("Update LogFile"), {value});
}

// The preference is stored first, while the check box surely still exists.
void frmTutorial::cmdClose_Click() {
  StorePreference();
  dialogs::Unload(this);
}

void frmTutorial::closeEvent(QCloseEvent *event) {
  StorePreference();
  event->accept();
}

void frmTutorial::lblSupportLink_Click() { dialogs::OpenLink(QUrl(supportinfo::SupportWebsite())); }

void frmTutorial::lblVideo_Click() { dialogs::OpenLink(QUrl(supportinfo::HowToVideoPage())); }

void frmTutorial::lblEmployee_Click() { dialogs::seams().ShowHelpTopic(QStringLiteral("Employee1.htm")); }

// Handles resizing of the work area and mouse releases on links and boxes. It passes each event on
// to the base class, so the watched widgets still get their normal handling.
bool frmTutorial::eventFilter(QObject *watched, QEvent *event) {
  if (watched == background_ && event->type() == QEvent::Resize) {
    richconst::DockFormRight(this, background_);
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // Link actions run through the command registry under a name such as "frmTutorial.lblVideo",
    // not by a direct call. The support links on the step tabs share the name and handler of the
    // one on the guide page.
    const auto run = [this](const char *control, void (frmTutorial::*link)()) {
      (void)shell::RunCommand(QStringLiteral("frmTutorial.") + QLatin1String(control), [this, link] { (this->*link)(); });
    };
    if (watched == lblSupportLink) run("lblSupportLink", &frmTutorial::lblSupportLink_Click);
    else if (watched == lblVideo) run("lblVideo", &frmTutorial::lblVideo_Click);
    else if (watched == lblEmployee) run("lblEmployee", &frmTutorial::lblEmployee_Click);
    else if (std::find(std::begin(lblSupportStep), std::end(lblSupportStep), watched) != std::end(lblSupportStep))
      run("lblSupportLink", &frmTutorial::lblSupportLink_Click);
    else if (auto *box = qobject_cast<QTextEdit *>(watched->parent())) {
      // A click leaves no text selected: the caret goes to the box's start
      // once the box has handled the click.
      QMetaObject::invokeMethod(box, [box] { box->moveCursor(QTextCursor::Start); }, Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(watched, event);
}
