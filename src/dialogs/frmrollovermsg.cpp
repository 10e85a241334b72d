/*
 * Builds one notice window with two panels, of which ShowFace() leaves one in sight, and shows the
 * test-print one when LogFile asks for it. slot() holds the current window: Load() constructs it,
 * records it there and then runs Form_Load(), which places it and reads the stored choice. Ticking
 * the box or pressing cmdClose writes that choice back through StoreDoNotShow(). Deleting the
 * window with the test-print panel in sight sets TestPrintNoticeClosed, and while that is set
 * ShowTestPrintNotice() returns at once.
 */
#include "dialogs/frmrollovermsg.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/appinfo.h"
#include "data/statements.h"
#include "data/processvalues.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "platform/sqlcursor.h"

namespace {

// A QPointer turns null by itself when the window is deleted, so the slot never dangles. It owns
// nothing: the window ends through its delete-on-close attribute.
QPointer<frmRollOverMsg> &slot() {
  static QPointer<frmRollOverMsg> window;
  return window;
}

// The label is made without a parent; adding it to a layout already set on a panel makes the panel
// its owner.
QLabel *addLabel(QVBoxLayout *layout, const QString &text, bool bold = false) {
  auto *label = new QLabel(text);
  label->setWordWrap(true);
  if (bold) {
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
  }
  layout->addWidget(label);
  return label;
}

// The first field of a LogFile flag as text; Null, no row or no database
// reads as the empty text.
QString readFlag(const QString &statement) {
  // A flag that can't be read comes back as empty text, which never equals "-1", so both notices
  // stay away.
  sql::Database *h = db().GetDBHandle();
  if (!h) return {};
  try {
    return h->scalar(statement).toString();
  } catch (const sql::Error &) {
    return {};
  }
}

// Pixels. The window adds 16 to the width and 56 to the height, 436 by 306, which leaves a strip
// below the e-file panel for cmdOK.
constexpr int kPanelWidth = 420;
constexpr int kPanelHeight = 250;
// The test-print steps stand at 10100 twips from the left, beside the print
// screen; this narrow they end within a screen 1024 pixels wide.
constexpr int kTestPrintWidth = 320;

}  // namespace

frmRollOverMsg *frmRollOverMsg::Loaded() {
  // A closed window waits hidden for its deletion; it is no longer loaded.
  if (slot() && dialogs::FrameOf(slot())->isHidden()) return nullptr;
  return slot().data();
}

frmRollOverMsg *frmRollOverMsg::Load() {
  if (!Loaded()) {
    // A closed window may still await deletion here. The slot moves on to the new one, and the old
    // one's later deletion does not clear it.
    slot() = new frmRollOverMsg;
    slot()->Form_Load();
  }
  return slot();
}

frmRollOverMsg::~frmRollOverMsg() {
  // isHidden() tells whether the panel itself was hidden, not whether it is on screen, so it still
  // names the last face after the window has closed. The panel is a child, deleted only after this
  // body has run.
  if (!picTestPrint->isHidden()) Globals::TestPrintNoticeClosed = true;
}

frmRollOverMsg::frmRollOverMsg() {
  setObjectName(QStringLiteral("frmRollOverMsg"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kPanelWidth + 16, kPanelHeight + 56);

  picTestPrint = new QFrame(this);
  picTestPrint->setObjectName(QStringLiteral("picTestPrint"));
  auto *tp = new QVBoxLayout(picTestPrint);
  addLabel(tp, QStringLiteral("To avoid wasting forms, you should verify that your forms and printer are aligned "
                              "properly by following these steps:"),
           true);
  addLabel(tp, QStringLiteral("1.  Verify that your printer is loaded with BLANK paper before proceeding with the "
                              "alignment test."));
  addLabel(tp, QStringLiteral("2.  Adjust the form alignment settings accordingly and make sure to click Save "
                              "Alignment each time you test a setting."));
  addLabel(tp, QStringLiteral("3.  Print your form and check the alignment by holding the printed form up to the "
                              "light against a pre-printed form."));
  chkDoNotShow = new QCheckBox(QStringLiteral("Do not show this message again."));
  chkDoNotShow->setObjectName(QStringLiteral("chkDoNotShow"));
  tp->addWidget(chkDoNotShow);
  cmdClose = new QPushButton(QStringLiteral("OK"));
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  tp->addWidget(cmdClose, 0, Qt::AlignRight);

  picEfileMsg = new QFrame(this);
  picEfileMsg->setObjectName(QStringLiteral("picEfileMsg"));
  auto *ef = new QVBoxLayout(picEfileMsg);
  addLabel(ef, QStringLiteral("Why should you e-file?"), true);
  addLabel(ef, QStringLiteral("E-file is the electronic delivery of your 1099s and W-2s to the IRS and/or SSA."));
  addLabel(ef, QStringLiteral("Here are a few reasons why to e-file:"));
  for (const char *point : {"Eliminates the general confusion associated with paper returns",
                            "You can monitor the status of your filings 24/7",
                            "Eliminates the need to file Form 1096 / W-3",
                            "You'll receive notification when your files have been sent to the IRS/SSA and when "
                            "they have been accepted"})
    addLabel(ef, QStringLiteral("\u2022  ") + QString::fromUtf8(point));
  // Takes up the spare height of the fixed-size panel, so the lines stay together at the top.
  ef->addStretch();

  for (QFrame *panel : {picTestPrint, picEfileMsg}) panel->setGeometry(dialogs::TwipsToPixels(30), dialogs::TwipsToPixels(30), kPanelWidth, kPanelHeight);

  // The prior-year face: prepared on load, shown by no caller.
  lblWin7 = new QLabel(this);
  lblWinXP = new QLabel(this);
  lblWinVista = new QLabel(this);
  for (QLabel *l : {lblWin7, lblWinXP, lblWinVista}) l->hide();

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  // Puts the button's right edge at 420 + 8 = 428, 8 pixels inside the 436 wide window, however
  // wide its caption makes it.
  cmdOK->move(kPanelWidth - cmdOK->sizeHint().width() + 8, kPanelHeight + 18);
  ShowFace(Face::TestPrint);

  // The choice is kept as it is made, so it holds however the notice closes
  // (its own button, OK, or the frame's close button).
  connect(chkDoNotShow, &QCheckBox::clicked, this, [this] {
    chkDoNotShow_Click();
    StoreDoNotShow();
  });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmRollOverMsg::ShowFace(Face face) {
  const bool testPrint = face == Face::TestPrint;
  QFrame *shown = testPrint ? picTestPrint : picEfileMsg;
  (testPrint ? picEfileMsg : picTestPrint)->hide();
  const int width = testPrint ? kTestPrintWidth : kPanelWidth;
  // The steps wrap, so their height depends on the width. It is asked of the layout for 320
  // pixels, not fixed as for the e-file panel.
  const int height = testPrint ? picTestPrint->layout()->totalHeightForWidth(width) : kPanelHeight;
  const int inset = dialogs::TwipsToPixels(30);
  shown->setGeometry(inset, inset, width, height);
  shown->show();
  shown->raise();
  // The steps close with their own button; OK belongs to the e-file face.
  cmdOK->setVisible(!testPrint);
  setFixedSize(width + 16, testPrint ? height + 2 * inset : kPanelHeight + 56);
  if (QWidget *frame = dialogs::FrameOf(this); frame != this) frame->adjustSize();
}

void frmRollOverMsg::Form_Load() {
  dialogs::seams().ShowInMain(this);
  // A first place and title only; ShowTestPrintNotice() replaces both after loading.
  dialogs::PlaceWindow(this, 8000, 10);
  setWindowTitle(appinfo::kAppTitle + QStringLiteral(" - Stellmart Data Import Wizard"));
  lblWin7->setText(QStringLiteral("Look for the folder \"Software Export Files\" in your Documents folder."));
  lblWinXP->setText(lblWin7->text());
  lblWinVista->setText(lblWin7->text());
  LoadDoNotShowState();
  dialogs::FrameOf(this)->raise();
}

void frmRollOverMsg::LoadDoNotShowState() {
  // Only "-1" leaves the box clear; "0", empty text or a failed read ticks it. setChecked() does
  // not emit clicked, so loading writes nothing back, and the look must be refreshed by the direct
  // call that follows.
  chkDoNotShow->setChecked(readFlag(QStringLiteral("SELECT TestPrint FROM LogFile;")) != QLatin1String("-1"));
  chkDoNotShow_Click();
}

void frmRollOverMsg::chkDoNotShow_Click() {
  QFont f = chkDoNotShow->font();
  f.setBold(chkDoNotShow->isChecked());
  chkDoNotShow->setFont(f);
  chkDoNotShow->setStyleSheet(chkDoNotShow->isChecked() ? QStringLiteral("color: #FF0000;") : QStringLiteral("color: #000000;"));
}

void frmRollOverMsg::StoreDoNotShow() {
  // The stored flag means "show the notice", the reverse of the box: ticked writes "0", clear
  // writes "-1". The statement has no WHERE, so it sets every row of LogFile.
  const QString value = chkDoNotShow->isChecked() ? QStringLiteral("0") : QStringLiteral("-1");
  db().Execute(QStringLiteral("UPDATE LogFile SET TestPrint = ?;"), QStringLiteral("Update LogFile"), {value});
}

void frmRollOverMsg::cmdClose_Click() {
  // Writes the choice even if the box was never clicked.
  StoreDoNotShow();
  picTestPrint->move(dialogs::TwipsToPixels(7000), picTestPrint->y());
  dialogs::Unload(this);
}

void frmRollOverMsg::cmdOK_Click() { dialogs::Unload(this); }

namespace Globals {

void ShowTutorialIfWanted() {
  // Closed by the user in this run, it stays closed until asked for.
  if (Globals::TutorialDismissed) return;
  if (readFlag(QStringLiteral("SELECT Tutorials FROM LogFile;")).compare(QLatin1String("-1"), Qt::CaseInsensitive) != 0)
    return;
  // Only one of the two callbacks runs: OfferTutorial when it is set, otherwise ShowTutorial.
  if (const auto &offer = dialogs::seams().OfferTutorial) {
    offer();
  } else if (const auto &show = dialogs::seams().ShowTutorial) {
    show();
  }
  // Reached even when neither callback is set; the early returns above leave the flag as it was.
  Globals::TutorialClosed = false;
}

void ShowTestPrintNotice() {
  if (TestPrintNoticeClosed) return;
  if (readFlag(QStringLiteral("SELECT TestPrint FROM LogFile;")) != QLatin1String("-1")) return;
  // A reminder: the print screen the user works on stays the one in use.
  const dialogs::KeepWindowInUse inUse;
  // Load() may return a window already open on the other face, so title, face, place and button
  // caption are all set again. inUse was made before this call and lasts until the function
  // returns, covering both loading and showing.
  frmRollOverMsg *w = frmRollOverMsg::Load();
  w->setWindowTitle(QStringLiteral("Test Print Alignment"));
  w->ShowFace(frmRollOverMsg::Face::TestPrint);
  dialogs::PlaceWindow(w, 10100, 700);
  w->cmdClose->setText(QStringLiteral("Close"));
  dialogs::FrameOf(w)->show();
}

}  // namespace Globals
