/*
 * Runs the tax form printing window: it builds the controls, wires them to handlers and keeps
 * lists, frames and buttons in step with the chosen payer, form and filing method. Load makes or
 * finds the one window, runs Form_Load on a new one and Form_Activate each time. Picking a payer,
 * a method or the correction box leads to cboPayer_Click, which refills both recipient lists
 * through RefreshPayeeLists and cboSort_Click, then decides from the rows what shows and what may
 * print. The handlers share payer_ (0 for none), selected_, filing_ and transmittalFound_. A
 * transmittal (W-3, W-3c or 1096) stays blocked while returns it sums are unprinted.
 */
#include "print/ui/frmtaxprint.h"

#include "data/readfailure.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "payers/payerlist.h"
#include "data/ui/rowlistview.h"
#include "data/statements.h"
#include "data/globals.h"
#include "worksession/ui/workcontext.h"
#include "forms/table/table.h"
#include "data/richconst.h"
#include "dialogs/frmrollovermsg.h"
#include "dialogs/namewidth.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "print/ui/copyswitches.h"
#include "print/ui/screenforms.h"

namespace print_ui {

namespace {

const QString kTitle = QStringLiteral("Tax Form Printing");
const QString kSelectPayer = QStringLiteral("Select Payer");

// A QPointer turns null by itself when its window is deleted, so a closed window leaves no
// dangling pointer here.
QPointer<frmTaxPrint> &slot() {
  static QPointer<frmTaxPrint> window;
  return window;
}

// Positions and sizes in this window are written in twips, 1440 to the inch. Pass new ones through
// here too, or they land at the wrong scale.
int Px(int twips) { return dialogs::TwipsToPixels(twips); }

}  // namespace

// The hooks are made at the first call and handed out by reference, so what a caller sets stays
// set until the program ends.
PrintScreenHooks &hooks() {
  static PrintScreenHooks h;
  return h;
}

// A window whose frame has been hidden counts as not loaded, even though the object still exists.
// isHidden tests for an explicit hide, so a window merely covered by another one still counts.
frmTaxPrint *frmTaxPrint::Loaded() {
  if (slot() && dialogs::FrameOf(slot())->isHidden()) return nullptr;
  return slot().data();
}

// A new window is shown and placed before Form_Load fills it. For a window already open only the
// activation runs, so its choices are kept.
frmTaxPrint *frmTaxPrint::Load() {
  if (!Loaded()) {
    slot() = new frmTaxPrint;
    if (auto &show = dialogs::seams().ShowInMain)
      show(slot());
    else
      slot()->show();
    // At the work area's top left, whichever window opened it: the screens
    // an entry screen's Print closes are still going while this opens, and
    // the work area would otherwise set it aside from them.
    dialogs::PlaceWindow(slot(), 0, 0);
    slot()->Form_Load();
  }
  // Outside the block on purpose: returning to an open window must work out its buttons again.
  slot()->Form_Activate();
  return slot();
}

// The controls must exist before they are wired. The order also means the default checks set while
// building run no handler, as nothing is connected yet.
frmTaxPrint::frmTaxPrint() {
  setObjectName(QStringLiteral("frmTaxPrint"));
  // Closing deletes the window, which empties slot(); the next Load then starts with a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kTitle);
  dialogs::PaintGreyFace(this);
  setMouseTracking(true);
  BuildControls();
  ConnectControls();
}

frmTaxPrint::~frmTaxPrint() = default;

// Controls that only some forms need are built here once and hidden, and later code only shows or
// hides them. Several share one place, so whoever shows one has to see that the other is hidden.
void frmTaxPrint::BuildControls() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(8.25);
  setFont(font);
  // Left and top count from the parent's corner: a control inside a frame moves with the frame.
  const auto place = [](QWidget *w, int left, int top, int width, int height) {
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
  };
  // Each helper from here on fixes the height of its kind, 240 for a label, 330 for a combo or
  // text box, 255 for a check or option and 400 for a button, so callers give only left, top and
  // width.
  const auto label = [&](QWidget *parent, const char *text, int left, int top, int width) {
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    place(l, left, top, width, 240);
    return l;
  };
  const auto combo = [&](QWidget *parent, const char *name, int left, int top, int width) {
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    place(c, left, top, width, 330);
    return c;
  };
  const auto frame = [&](const char *name, const char *caption, int left, int top, int width, int height) {
    auto *g = new QGroupBox(QString::fromLatin1(caption), this);
    g->setObjectName(QString::fromLatin1(name));
    place(g, left, top, width, height);
    return g;
  };
  const auto check = [&](QWidget *parent, const char *name, const char *caption, int left, int top, int width) {
    auto *c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    place(c, left, top, width, 255);
    return c;
  };
  const auto option = [&](QWidget *parent, const char *name, const char *caption, int left, int top, int width) {
    auto *o = new QRadioButton(QString::fromLatin1(caption), parent);
    o->setObjectName(QString::fromLatin1(name));
    place(o, left, top, width, 255);
    return o;
  };
  const auto button = [&](QWidget *parent, const char *name, const char *caption, int left, int top, int width) {
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    place(b, left, top, width, 400);
    return b;
  };
  const auto box = [&](QWidget *parent, const char *name, int left, int top, int width) {
    auto *t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    place(t, left, top, width, 330);
    return t;
  };

  // Payer and form.
  label(this, "Payer/Company:", 120, 120, 2000);
  cboPayer = combo(this, "cboPayer", 120, 360, 4700);
  dialogs::WidenForName(cboPayer, QString(), payerlist::kNameLength);
  // Shows while no entry is current (index -1), as when Form_Load finds no payer in work.
  cboPayer->setPlaceholderText(kSelectPayer);
  cboPayer->setToolTip(QStringLiteral("Click the Drop-Down arrow to select a payer."));
  label(this, "Tax Form:", 120, 780, 1200);
  cboTaxForm = combo(this, "cboTaxForm", 120, 1020, 2000);
  cboTaxForm->setPlaceholderText(QStringLiteral("Select Tax Form"));
  fra1099 = frame("fra1099", "", 2300, 840, 2520, 560);
  // Named like an option but built as a check box, so it switches on and off without affecting a
  // neighbour.
  opt1096 = check(fra1099, "opt1096", "1096", 120, 220, 900);
  chkCorrected = check(fra1099, "chkCorrected", "Correction", 1100, 220, 1300);
  chkCorrected->setStyleSheet(QStringLiteral("color: red"));

  // Lists.
  Label2 = label(this, "Sort Recipients:  ", 120, 1500, 1500);
  cboSort = combo(this, "cboSort", 1700, 1470, 2000);
  cboSort->setPlaceholderText(QStringLiteral("Select Sort Option"));
  // The search box leaves its two choices the room their captions take.
  txtSearch = box(this, "txtSearch", 120, 1900, 1640);
  // The prompt is the box's real text, not a placeholder. eventFilter puts it back and selects it
  // at each focus, so typing replaces it.
  txtSearch->setText(QStringLiteral("Search for Recipient"));
  optTop = option(this, "optTop", "Top Window", 1820, 1920, 1350);
  optBottom = option(this, "optBottom", "Bottom Window", 3200, 1920, 1620);
  // A group of their own: left to group by their parent, the window, they
  // would take in the radio buttons of every frame inside it.
  auto *windowChoice = new QButtonGroup(this);
  windowChoice->addButton(optTop);
  windowChoice->addButton(optBottom);
  optTop->setChecked(true);
  // A small "..." command beside the sort choice, drawn as a tool button so
  // its three dots need no button's width.
  cmdSearch = new QToolButton(this);
  cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
  cmdSearch->setText(QStringLiteral("..."));
  place(cmdSearch, 4500, 1470, 320, 330);
  cmdSearch->setToolTip(QStringLiteral("Search Tax Transaction"));
  // The recipient lists with their buttons and batch size, in one frame
  // that the transmittal figures take the place of.
  fraPayees = frame("fraPayees", "", 0, 2260, 4960, 5420);
  fraPayees->setFlat(true);
  fraPayees->setStyleSheet(QStringLiteral("QGroupBox#fraPayees { border: 0; }"));
  lblTopList = label(fraPayees, "Recipients/Payees without Forms Printed", 120, 40, 4700);
  lstPayees = new RowListView(fraPayees);
  lstPayees->setObjectName(QStringLiteral("lstPayees"));
  place(lstPayees, 120, 280, 4700, 2080);
  // The move commands stand under their caption: beside it the three do not
  // fit the list's width with their captions whole.
  lblMove = label(fraPayees, "Move Recipients/Payees:", 120, 2420, 2600);
  cmdDown = button(fraPayees, "cmdDown", " Down ", 120, 2680, 1230);
  cmdUp = button(fraPayees, "cmdUp", " Up ", 1410, 2680, 1230);
  cmdSelectAll = button(fraPayees, "cmdSelectAll", "Select All Recipients", 2700, 2680, 2120);
  cmdSelectAll->setToolTip(QStringLiteral(" Select ALL employees/payees "));
  lblBottomList = label(fraPayees, "Recipients/Payees with Forms Printed", 120, 3140, 4700);
  lstPrinted = new RowListView(fraPayees);
  lstPrinted->setObjectName(QStringLiteral("lstPrinted"));
  place(lstPrinted, 120, 3380, 4700, 2000);
  // Each call makes a separate model owned by the window. The model answers the display role with
  // the payee's text and other roles with an empty value.
  const auto rows = [this] {
    return new RowsModel<print::PayeeItem>(
        [](const print::PayeeItem &p, int role) { return role == Qt::DisplayRole ? QVariant(p.text) : QVariant(); },
        this);
  };
  payeeRows_ = rows();
  printedRows_ = rows();
  // The models must be set before ConnectControls runs: setModel gives a view a new selection
  // model, and a connection made earlier would stay on the old one.
  lstPayees->setModel(payeeRows_);
  lstPrinted->setModel(printedRows_);
  for (RowListView *l : {lstPayees, lstPrinted}) {
    // In this mode a plain click toggles one row and leaves the others highlighted, with no Ctrl
    // key needed.
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    l->setMouseTracking(true);
  }
  // How many payees Select All highlights at once: a number the user
  // types, empty (or 0) for all of them. It is no count of what is
  // selected, which the line under the lists tells.
  auto *fraThreshold = new QGroupBox(QStringLiteral("At a time"), this);
  fraThreshold->setObjectName(QStringLiteral("fraThreshold"));
  place(fraThreshold, 120, 8000, 1400, 620);
  txtThreshold = box(fraThreshold, "txtThreshold", 120, 240, 1150);
  txtThreshold->setPlaceholderText(QStringLiteral("All"));
  lblAnalysis = label(this, "", 120, 7720, 4700);
  lblAnalysis->setObjectName(QStringLiteral("lblAnalysis"));
  // Lies exactly over lblAnalysis, so showing both would draw one text across the other.
  lblCount = label(this, "", 120, 7720, 4700);
  lblCount->setObjectName(QStringLiteral("lblCount"));
  lblCount->hide();
  lblMessage = new QLabel(this);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  lblMessage->setWordWrap(true);
  lblMessage->setStyleSheet(QStringLiteral("color: red"));
  place(lblMessage, 120, 2540, 4700, 1200);
  // Kept in pixels as built, because the label is moved when transmittal figures show and
  // cboPayer_Click puts it back from this copy.
  messageHome_ = lblMessage->geometry();
  lblMessage->hide();
  lblTransmittalWait = new QLabel(this);
  lblTransmittalWait->setObjectName(QStringLiteral("lblTransmittalWait"));
  lblTransmittalWait->setWordWrap(true);
  lblTransmittalWait->setStyleSheet(QStringLiteral("color: #a00000"));
  place(lblTransmittalWait, 120, 5900, 4700, 1000);
  lblTransmittalWait->hide();

  // Transmittal figures, over the lists.
  fra96Info = frame("fra96Info", "1096 Information", 120, 2300, 4700, 3860);
  lblMethod = label(fra96Info, "Filing Method", 240, 240, 1500);
  cboMethod = combo(fra96Info, "cboMethod", 240, 450, 1800);
  // Makes a caption with a read-only box 190 twips below it: for txtPrinted the caption stands at
  // 2820 and the box at 3010. The caption's object name is the box's name with "Caption" added.
  const auto figure = [&](const char *caption, const char *name, int top) {
    label(fra96Info, caption, 240, top, 2000)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    auto *t = box(fra96Info, name, 240, top + 190, 2000);
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignCenter);
    return t;
  };
  txtCount = figure("Total Forms Filed", "txtCount", 890);
  txtAmt = figure("Total Amount", "txtAmt", 1520);
  txtFedTax = figure("Total Fed. Tax", "txtFedTax", 2170);
  txtPrinted = figure("Total Forms Printed", "txtPrinted", 2820);
  // Found by the name figure() composed, so renaming txtPrinted there without changing this string
  // would leave a null pointer.
  lblPrintedCaption = fra96Info->findChild<QLabel *>(QStringLiteral("txtPrintedCaption"));
  lblState = label(fra96Info, "State:", 2500, 3520, 600);
  cboState = combo(fra96Info, "cboState", 3100, 3470, 1400);
  cboState->setToolTip(QStringLiteral(" Select state to print its tax data "));
  fra96Info->hide();

  // Paper, layout and copies.
  fraPrinting = frame("fraPrinting", "Printing", 5100, 120, 5280, 860);
  fraPrinting->setToolTip(QStringLiteral(" Select proper printing method. "));
  // Radio buttons with the same parent exclude each other, so paper, layout and the SSN answer
  // each need a frame of their own to stay independent choices.
  optPreprinted = option(fraPrinting, "optPreprinted", "Pre-printed", 120, 260, 1500);
  optPreprinted->setToolTip(QStringLiteral(" All copies will be printed from pre-printed forms. "));
  optLaser = option(fraPrinting, "optLaser", "Laser Generated (Blank)", 1700, 260, 2400);
  optLaser->setToolTip(QStringLiteral(
      " Copy A of 1099s if selected will be printed from pre-printed form. Other copies will be printed from plain "
      "paper. "));
  optPreprinted->setChecked(true);
  fraFormat = frame("fraFormat", "Format", 5100, 1040, 5280, 860);
  opt2Up = option(fraFormat, "opt2Up", "2 UP (Traditional)", 120, 240, 2200);
  opt3Up = option(fraFormat, "opt3Up", "3 UP (Horizontal)", 2400, 240, 2200);
  opt4Horiz = option(fraFormat, "opt4Horiz", "4 UP (Horizontal)", 120, 540, 2200);
  opt4Vert = option(fraFormat, "opt4Vert", "4 UP (Box)", 2400, 540, 2200);
  opt2Up->setChecked(true);
  fraCopy = frame("fraCopy", "Copy", 5100, 1960, 5280, 1500);
  fraCopy->setToolTip(QStringLiteral("All copies selected will be printed in sequence from A to 2"));
  chkA = check(fraCopy, "chkA", "Copy A", 120, 260, 1400);
  chkA->setStyleSheet(QStringLiteral("color: red"));
  chkB = check(fraCopy, "chkB", "Copy B", 1620, 260, 1400);
  chkC = check(fraCopy, "chkC", "Copy C", 3120, 260, 1400);
  chkD = check(fraCopy, "chkD", "Copy D", 120, 600, 1400);
  chk1 = check(fraCopy, "chk1", "Copy 1", 1620, 600, 1400);
  chk2 = check(fraCopy, "chk2", "Copy 2", 3120, 600, 1400);
  // The doubled ampersand shows as a single one; a lone ampersand in a caption would turn the next
  // character into a shortcut.
  chkB2 = check(fraCopy, "chkB2", "B && 2  (w. Instructions)", 240, 1170, 2800);
  chkB2->setToolTip(QStringLiteral(" Print Copy B & Copy 2 of one payee/one page "));
  chkB2->hide();
  chkSSA = check(fraCopy, "chkSSA", "   IRS Approval", 3000, 1170, 1600);
  chkSSA->hide();
  // Copy A prints on the official red-ink form whatever the paper: blank
  // paper gets its values only.
  lblCopyANote = label(fraCopy, "Copy A: values only, onto the official red-ink Copy A form", 240, 880, 4900);
  lblCopyANote->setObjectName(QStringLiteral("lblCopyANote"));
  lblCopyANote->setStyleSheet(QStringLiteral("color: red"));
  lblCopyANote->hide();
  chkA->setToolTip(QStringLiteral("  All copies selected will be printed in sequence from A to 2  "));
  for (QCheckBox *c : {chkB, chkC, chkD, chk1, chk2})
    c->setToolTip(QStringLiteral(" All copies selected will be printed in sequence from A to 2 "));
  // Until other code enables them, Copy A is the one plain copy that can be ticked, and it starts
  // ticked so that a copy is chosen from the outset.
  for (QCheckBox *c : {chkB, chkC, chkD, chk1, chk2}) c->setEnabled(false);
  chkA->setChecked(true);
  chkPrintInstructions = check(this, "chkPrintInstructions", "Print Tax Copy Instructions ", 5100, 3520, 3000);
  chkPrintInstructions->hide();
  chkTotal = check(this, "chkTotal", "Print total on last blank form ", 5100, 3800, 3000);
  chkTotal->setToolTip(QStringLiteral(" Print tax reconciliation on last blank form (if any) "));
  chkTotal->hide();
  chkSecondForm = check(this, "chkSecondForm", "Print on second form", 5100, 4080, 3000);
  chkSecondForm->setToolTip(
      QStringLiteral(" Print on second form of W-2, 1099-DIV, 1099-INT, 1099-MISC or 1099-R tax form. "));
  chkSecondForm->hide();
  chkVoid = check(this, "chkVoid", "Print Void (X) on blank form", 5100, 4360, 3000);
  chkVoid->setToolTip(QStringLiteral(" Mark Void (X) on blank pre-printed tax forms "));
  chkVoid->hide();

  FraSSN = frame("FraSSN", "", 5100, 4640, 5280, 900);
  auto *ssnQuestion = new QLabel(QStringLiteral("Show only the last 4 digits of SSN on recipient's copy?"), FraSSN);
  ssnQuestion->setToolTip(QStringLiteral("Select YES to show only the last 4 digits, NO to show the whole SSN on tax copies"));
  ssnQuestion->setWordWrap(true);
  place(ssnQuestion, 120, 180, 3200, 480);
  optYes = option(FraSSN, "optYes", "Yes", 3400, 200, 600);
  optNo = option(FraSSN, "optNo", "No", 4000, 200, 600);
  optYes->setChecked(true);
  FraSSN->hide();

  fraYear = frame("fraYear", "W-3C Reported", 5100, 5600, 5280, 700);
  label(fraYear, "Year:", 120, 300, 500);
  cboYear = combo(fraYear, "cboYear", 620, 260, 1200);
  cboYear->setToolTip(QStringLiteral(" Select the year to print W-3C tax "));
  label(fraYear, "State:", 2000, 300, 600);
  cboState3C = combo(fraYear, "cboState3C", 2600, 260, 1200);
  cboState3C->setToolTip(QStringLiteral(" Select state to print its tax data "));
  fraYear->hide();
  // Occupies the same place as fraYear. RefreshPayeeLists shows this one for the W-2c alone.
  fraYearW2C = frame("fraYearW2C", "", 5100, 5600, 5280, 700);
  label(fraYearW2C, "Year:", 120, 300, 500);
  cboYearW2C = combo(fraYearW2C, "cboYearW2C", 620, 260, 1200);
  cboYearW2C->setToolTip(QStringLiteral(" Select Year to print its tax data "));
  fraYearW2C->hide();

  // Alignment.
  fraAlign = frame("fraAlign", "Form Alignment", 5100, 6360, 5280, 1700);
  fraAlign->setToolTip(QStringLiteral("Set form alignment for all preprinted."));
  label(fraAlign, "Page Up / Down", 120, 260, 1500);
  cboLineUpDown = combo(fraAlign, "cboLineUpDown", 1700, 230, 1900);
  label(fraAlign, "Left / Right", 120, 640, 1500);
  cboLeftRight = combo(fraAlign, "cboLeftRight", 1700, 610, 1900);
  lbl2ndForm = label(fraAlign, "2nd Form Align", 120, 1020, 1500);
  cboForm2Alignment = combo(fraAlign, "cboForm2Alignment", 1700, 990, 1900);
  lblLine = label(fraAlign, "Line", 3700, 1020, 500);
  cmdAlign = button(fraAlign, "cmdAlign", "Save  Alignment", 3700, 220, 1440);
  cmdAlign->setToolTip(QStringLiteral(" Save alignments "));
  // A child of the window, not of fraAlign, so hiding that frame does not hide it. Form_Load and
  // cboPayer_Click therefore switch the two together.
  cmdTestPrint = button(this, "cmdTestPrint", "Test Print Alignment", 5100, 8100, 2000);

  lblProgress = label(this, "", 7200, 8160, 2600);
  cmdPreview = button(this, "cmdPreview", "&View", 5100, 8620, 1260);
  cmdPrint = button(this, "cmdPrint", "Pr&int", 6440, 8620, 1260);
  cmdHelp = button(this, "cmdHelp", "&Help", 7780, 8620, 1260);
  cmdExit = button(this, "cmdExit", "Clos&e", 9120, 8620, 1260);

  tipTimer_ = new QTimer(this);
  // Milliseconds: a tip is withdrawn 3.6 seconds after the last mouse move that set it.
  tipTimer_->setInterval(3600);
  // The window cannot be resized, so a control beyond this edge is out of reach. The outermost
  // one, cmdExit, ends at 9120 + 1260 = 10380 across and 8620 + 400 = 9020 down.
  setFixedSize(Px(10500), Px(9375));
}

// Combos are wired by activated, which only the user's pick emits, so code that sets an index must
// call the handler or set the state itself. Check boxes, options and list highlights are wired by
// change signals, so for them a change made by code runs the handler too.
void frmTaxPrint::ConnectControls() {
  connect(cboPayer, &QComboBox::activated, this, [this] { cboPayer_Click(); });
  connect(cboTaxForm, &QComboBox::activated, this, [this] { cboTaxForm_Click(); });
  connect(cboMethod, &QComboBox::activated, this, [this] { cboMethod_Click(); });
  connect(cboSort, &QComboBox::activated, this, [this] { cboSort_Click(); });
  connect(cboState, &QComboBox::activated, this, [this] { cboState_Click(); });
  connect(cboYear, &QComboBox::activated, this, [this] { cboYear_Click(); });
  connect(cboYearW2C, &QComboBox::activated, this, [this] { cboYearW2C_Click(); });
  connect(opt1096, &QCheckBox::toggled, this, [this] { opt1096_Click(); });
  connect(chkCorrected, &QCheckBox::toggled, this, [this] { chkCorrected_Click(); });
  // Switching from one option to the other emits toggled twice, once for the button going off.
  // Acting only on the one going on keeps a switch from running both handlers.
  connect(optPreprinted, &QRadioButton::toggled, this, [this](bool on) {
    if (on) optPreprinted_Click();
  });
  // The note is brought up to date in both directions, since leaving blank paper matters to it as
  // much as choosing it.
  connect(optLaser, &QRadioButton::toggled, this, [this](bool on) {
    if (on) optLaser_Click();
    ShowCopyANote();
  });
  for (QCheckBox *c : {chkA, chkSSA}) connect(c, &QCheckBox::toggled, this, [this] { ShowCopyANote(); });
  connect(opt2Up, &QRadioButton::toggled, this, [this](bool on) {
    if (on) opt2Up_Click();
  });
  for (QRadioButton *o : {opt3Up, opt4Horiz, opt4Vert})
    connect(o, &QRadioButton::toggled, this, [this](bool on) {
      if (on) optOtherLayout_Click();
    });
  // The box is captured by value because one handler serves both and has to know which was
  // toggled.
  for (QCheckBox *c : {chk1, chk2}) connect(c, &QCheckBox::toggled, this, [this, c](bool on) { chkCopy_Click(c, on); });
  connect(chkB, &QCheckBox::toggled, this, [this](bool on) { chkB_Click(on); });
  connect(chkC, &QCheckBox::toggled, this, [this](bool on) { chkC_Click(on); });
  connect(chkB2, &QCheckBox::toggled, this, [this](bool on) { chkB2_Click(on); });
  connect(chkSSA, &QCheckBox::toggled, this, [this](bool on) { chkSSA_Click(on); });
  connect(chkSecondForm, &QCheckBox::toggled, this, [this](bool on) { chkSecondForm_Click(on); });
  connect(chkVoid, &QCheckBox::toggled, this, [this](bool on) { chkVoid_Click(on); });
  connect(chkTotal, &QCheckBox::toggled, this, [this](bool on) { chkTotal_Click(on); });
  // A change of highlight, by a click or by code, is the list's click.
  connect(lstPayees->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { lstPayees_Click(); });
  connect(lstPrinted->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { lstPrinted_Click(); });
  connect(cmdDown, &QPushButton::clicked, this, [this] { cmdDown_Click(); });
  connect(cmdUp, &QPushButton::clicked, this, [this] { cmdUp_Click(); });
  connect(cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(); });
  connect(cmdSearch, &QToolButton::clicked, this, [this] { cmdSearch_Click(); });
  connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
  connect(cmdAlign, &QPushButton::clicked, this, [this] { cmdAlign_Click(); });
  connect(cmdTestPrint, &QPushButton::clicked, this, [this] { cmdTestPrint_Click(); });
  connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
  // Withdraws the tips and disarms them, so the next move over a control only arms again. The
  // timer repeats, and the test at the top makes later ticks do nothing until then.
  connect(tipTimer_, &QTimer::timeout, this, [this] {
    if (!tipArmed_) return;
    tipArmed_ = false;
    tipText_.clear();
    for (QWidget *w : std::initializer_list<QWidget *>{cmdUp, cmdDown, lstPayees, lstPrinted, txtThreshold})
      w->setToolTip(QString());
  });
  // Pick-only lists take no typing; the batch size takes digits only.
  for (QComboBox *c : {cboTaxForm, cboSort, cboMethod, cboState, cboState3C, cboYear, cboYearW2C, cboLineUpDown,
                       cboLeftRight, cboForm2Alignment})
    c->installEventFilter(this);
  // Mouse events over a list arrive at its viewport, not at the list itself, so the filter has to
  // sit on the viewport.
  for (QWidget *w : std::initializer_list<QWidget *>{txtThreshold, txtSearch, lstPayees->viewport(),
                                                     lstPrinted->viewport(), cmdUp, cmdDown, chkPrintInstructions})
    w->installEventFilter(this);
  // Without tracking, a widget gets move events only while a mouse button is held, and the tips
  // would not appear on a plain hover.
  txtThreshold->setMouseTracking(true);
  cmdUp->setMouseTracking(true);
  cmdDown->setMouseTracking(true);
  chkPrintInstructions->setMouseTracking(true);
}

// Returning true swallows the event; returning false lets the control handle it as usual.
bool frmTaxPrint::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    const QString typed = key->text();
    // Printable keys, the space bar included, are swallowed, while arrows, Tab and Enter carry no
    // printable text and still work the list. cboPayer has no filter installed by ConnectControls,
    // so typing reaches it.
    if (qobject_cast<QComboBox *>(watched)) return !typed.isEmpty() && typed.at(0).isPrint();
    // A digit gives false and passes, a letter gives true and is dropped. Backspace carries a
    // control character, which is not printable, so editing still works.
    if (watched == txtThreshold && !typed.isEmpty() && typed.at(0).isPrint()) return !typed.at(0).isDigit();
    return false;
  }
  if (event->type() == QEvent::FocusIn && watched == txtSearch) {
    // If the box held something else, this emits textChanged, so txtSearch_Change also runs with
    // the prompt as its text.
    txtSearch->setText(QStringLiteral("Search for Recipient"));
    // Selecting waits until the current event is done, because the mouse press that brought the
    // focus would otherwise set the cursor and drop the selection. Naming the box as context
    // cancels the call if the box is destroyed first.
    QTimer::singleShot(0, txtSearch, [this] { txtSearch->selectAll(); });
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress && watched == txtThreshold) {
    QTimer::singleShot(0, txtThreshold, [this] { txtThreshold->selectAll(); });
    return false;
  }
  if (event->type() == QEvent::MouseMove) {
    // Armed tips: the first move after the tips were disarmed shows none.
    QWidget *w = qobject_cast<QWidget *>(watched);
    // The tip belongs to the list, so a viewport is traced back to its list. The other watched
    // controls stand for themselves.
    QWidget *owner = w == lstPayees->viewport() ? lstPayees : w == lstPrinted->viewport() ? lstPrinted : w;
    const QString tip = owner == lstPayees     ? QStringLiteral(" List of payees with forms not yet printed. ")
                        : owner == lstPrinted  ? QStringLiteral(" List of payees with forms already printed. ")
                        : owner == cmdDown     ? QStringLiteral(" Move highlighted payee(s) from the top list to the bottom list. ")
                        : owner == cmdUp       ? QStringLiteral(" Move highlighted payee(s) from the bottom list to the top list. ")
                        : owner == txtThreshold ? QStringLiteral(" Number of payee(s) to print at one time. ")
                                               : QStringLiteral(" View and print tax instructions for recipient/payee. ");
    tipText_ = tip;
    // Each move starts the wait afresh. The first move arms and shows nothing, the second sets the
    // tip and starts 3.6 seconds, and a mouse then held still lets the timeout clear the tip and
    // disarm.
    tipTimer_->stop();
    if (!tipArmed_) {
      tipArmed_ = true;
      return false;
    }
    // The position is relative to the widget that got the event, so it is compared with w and not
    // with owner. With a button held, moves can arrive from outside the widget, and those set no
    // tip.
    const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
    if (p.x() > 0 && p.y() > 0 && p.x() < w->width() && p.y() < w->height()) {
      owner->setToolTip(tipText_);
      if (!tipText_.isEmpty()) tipTimer_->start();
    }
    return false;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- load, activation and closing

void frmTaxPrint::Form_Load() {
  // While this is set, cboPayer_Click returns at once, so the lists are not filled from
  // half-loaded combos. It is cleared just before the explicit call further down.
  loading_ = true;
  // The payer list: name and second name, the key as the entry's data.
  cboPayer->clear();
  // The key is stored as an int because it is later looked up and read back as one. Trimming drops
  // the blank left by a missing second name. If the read fails, the combo stays empty, the user is
  // told and loading goes on without a payer.
  if (const auto payers = payerlist::ByName())
    for (const payerlist::Listed &p : *payers) cboPayer->addItem((p.name + QLatin1Char(' ') + p.name2).trimmed(), int(p.companyId));
  else
    SayNotRead(ReadFailure(QStringLiteral("The payers could not be read")));
  SizeComboDropDown(cboPayer);
  cboTaxForm->clear();
  // A form with an empty entry is not offered. The code goes in as the entry's data, which is what
  // the handlers read.
  for (const ScreenForm &f : ScreenForms())
    if (!f.entry.isEmpty()) cboTaxForm->addItem(f.entry, f.code);
  SizeComboDropDown(cboTaxForm);
  LoadLineList(print::LineRange::Lines150);
  cboLeftRight->clear();
  cboLeftRight->addItems(print::ColumnEntries());
  cboForm2Alignment->clear();
  cboForm2Alignment->addItems(print::SecondFormEntries());
  for (QComboBox *c : {cboLineUpDown, cboLeftRight, cboForm2Alignment}) SizeComboDropDown(c);
  cboSort->clear();
  cboSort->addItems({QStringLiteral("TIN"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                     QStringLiteral("Company Name")});
  // Leaves no sort chosen; cboPayer_Click takes TIN when it finds none.
  cboSort->setCurrentIndex(-1);
  cboMethod->clear();
  cboMethod->addItems({QStringLiteral("Paper"), QStringLiteral("E-File"), QStringLiteral("All")});
  cboMethod->setCurrentIndex(0);
  // Set by hand to match the index above, since setting an index in code does not run
  // cboMethod_Click.
  filing_ = print::Filing::Paper;

  // The payer and the type in work (chosen in the selection window).
  const WorkContext *work = WorkContext::Of(this);
  // The result is -1 when there is no work context, when its payer is 0 and when its payer is not
  // in the list. All three are treated as no payer.
  const int index = work && work->payer() != 0 ? cboPayer->findData(int(work->payer())) : -1;
  cboPayer->setCurrentIndex(index);
  if (index < 0) {
    lblAnalysis->clear();
    cmdPreview->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdTestPrint->hide();
    fraAlign->hide();
    fraPayees->hide();
  }
  loading_ = false;
  // Called directly because the index was set by code. With no payer it sets payer_ to 0, clears
  // the form choice and stops there.
  cboPayer_Click();
  topActive_ = true;
  bottomActive_ = false;
  chkSecondForm->hide();
  chkA->setChecked(true);
  // The starting positions go in before LoadFormAlignment runs, so they cannot overwrite what it
  // sets.
  cboLineUpDown->setCurrentIndex(6);
  cboForm2Alignment->setCurrentIndex(6);
  cboLeftRight->setCurrentIndex(8);
  ArrangeSecondFormAlignment();
  LoadFormAlignment();
  ShowSSNChoice(false);
  if (payer_ == 0) {
    EnablePrintFrames(false);
  } else {
    EnablePrintFrames(true);
  }
  // Last, because setting up a form relies on payer_ and on the filled combos.
  if (work && !work->formCode().isEmpty()) SelectFormOption(work->formCode(), work->summarisedForm());
  dialogs::seams().SetTutorialTab(4);
}

// Works out afresh which buttons are live. The tests run from broad to narrow (payer, rows in the
// lists, transmittal, message) and later ones overrule earlier ones, so their order matters.
void frmTaxPrint::Form_Activate() {
  const ScreenForm *f = FindScreenForm(selected_);
  if (f && !f->entry.isEmpty()) {
    link_ = f->code;
    cboTaxForm->setCurrentIndex(cboTaxForm->findData(f->code));
  }
  const bool payer = payer_ != 0;
  cmdPreview->setEnabled(payer);
  cmdPrint->setEnabled(payer);
  EnablePrintFrames(payer);
  const bool lists = lstPayees->count() > 0 || lstPrinted->count() > 0;
  // This can only switch off: a button already disabled stays so even when the lists have rows.
  for (QWidget *w : std::initializer_list<QWidget *>{cmdSelectAll, cmdUp, cmdDown, cmdPrint, cmdPreview})
    w->setEnabled(w->isEnabled() && lists);
  if (Box1096() || Is("W3") || Is("W3C")) {
    cmdSelectAll->setEnabled(false);
    cmdUp->setEnabled(false);
    cmdDown->setEnabled(false);
    if (Box1096() || Is("W3") || Is("W3C")) {
      // Set outright rather than narrowed, so it can undo the step above. With a payer, found
      // figures and both lists empty, View was just switched off and comes back on here, because a
      // transmittal needs no rows of its own.
      cmdPreview->setEnabled(payer && transmittalFound_ && lstPayees->count() == 0);
      cmdPrint->setEnabled(cmdPreview->isEnabled());
    }
  }
  // While the message stands in for the lists nothing may be printed, but View is left as it was.
  if (!lblMessage->isHidden()) cmdPrint->setEnabled(false);
  ShowTransmittalWait();
  ArrangeSecondFormAlignment();
  LoadFormAlignment();
  AlignmentToTwips();
  if (Is("1099MISC") && !Box1096()) ShowSSNChoice(true);
}

// The notice window is separate from this one, so it has to be taken down here. Nothing in this
// handler refuses the close.
void frmTaxPrint::closeEvent(QCloseEvent *event) {
  link_.clear();
  toldNotRead_.clear();
  if (frmRollOverMsg *notice = frmRollOverMsg::Loaded()) dialogs::Unload(notice);
  event->accept();
}

// No member is used after Unload, because closing this window also deletes it.
void frmTaxPrint::cmdExit_Click() {
  dialogs::Unload(this);
  dialogs::seams().SetTutorialTab(0);
}

// With no help hook set, the button does nothing.
void frmTaxPrint::cmdHelp_Click() {
  if (auto &show = dialogs::seams().ShowHelpTopic) show(QStringLiteral("Printing1.htm"));
}

// ---- payer, method, sort, state and year

void frmTaxPrint::cboPayer_Click() {
  // Form_Load, cboMethod_Click and chkCorrected_Click also come through here, so it must give a
  // right screen when the payer has not changed.
  if (loading_) return;
  if (cboPayer->currentIndex() < 0) {
    payer_ = 0;
    cboTaxForm->setCurrentIndex(-1);
    return;
  }
  payer_ = cboPayer->currentData().toInt();
  // A form chosen before the payer is set up now; the form chosen stays
  // when another payer is chosen.
  if (const QString chosen = cboTaxForm->currentData().toString(); !chosen.isEmpty() && chosen != selected_) {
    EnablePrintFrames(true);
    SelectForm(chosen);
    return;
  }
  if (Is("W2C")) {
    fraYearW2C->show();
    // The years are filled before RefreshPayeeLists because a W-2c list depends on the year:
    // picking another one refills it.
    FillW2CYears();
  } else {
    fraYearW2C->hide();
  }
  const ScreenForm *form = FindScreenForm(selected_);
  const QString display = form ? form->displayName : QString();
  // cboSort_Click returns without filling anything while no sort is chosen, so a first payer needs
  // this default to get its lists.
  if (cboSort->currentIndex() < 0) cboSort->setCurrentIndex(cboSort->findText(QStringLiteral("TIN")));
  RefreshPayeeLists();
  // A single row in either list is enough. When both are empty, the message takes their place and
  // the sort, move and alignment controls go with them.
  const bool lists = lstPayees->count() > 0 || lstPrinted->count() > 0;
  // Where the lists stand; a transmittal's figures place it in their frame.
  lblMessage->setGeometry(messageHome_);
  lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblMessage->setVisible(!lists);
  if (!lists)
    lblMessage->setText(QStringLiteral("No ") + display + QStringLiteral(" tax information for this payer!\r\n\r\n") +
                        QStringLiteral("Please select a proper tax form."));
  ShowRecipientLists(lists);
  Label2->setVisible(lists);
  cboSort->setVisible(lists);
  if (!lists) fraYearW2C->hide();
  for (QWidget *w : std::initializer_list<QWidget *>{cmdSelectAll, cmdUp, cmdDown, cmdPrint, cmdPreview})
    w->setEnabled(lists);
  cmdTestPrint->setVisible(lists);
  fraAlign->setVisible(lists);
  fraPayees->setVisible(lists);
  // Reset before ShowFigures so that a false left by an earlier choice does not carry over to this
  // payer. The tests below must come after that call.
  transmittalFound_ = true;
  ShowFigures();
  // These forms return to pre-printed paper whenever their lists show. If blank paper was chosen,
  // checking the option here also runs optPreprinted_Click through its toggled signal.
  if ((Is("W2") || Is("W2C") || Is("W3") || Is("W3C")) && lists && !lstPayees->isHidden()) {
    optPreprinted->setChecked(true);
    chkSSA->hide();
    chkSSA->setChecked(false);
  } else if (!Is("W3C") || Box1096()) {
    fraYear->hide();
  }
  if (Is("W3") || Is("W3C") || Box1096()) {
    // A transmittal prints once every return of its payees is printed.
    const bool ready = transmittalFound_ && lstPayees->count() == 0;
    // With 3 returns still in the top list both buttons go off; once the last has moved to the
    // printed list the count is 0 and they come on, provided the figures were found. There is
    // nothing to move or select, so the list buttons stay off.
    cmdPreview->setEnabled(ready);
    cmdPrint->setEnabled(ready);
    cmdUp->setEnabled(false);
    cmdDown->setEnabled(false);
    cmdSelectAll->setEnabled(false);
  }
  // Form_Activate and cboTaxForm_Click make the same three calls in the same order; keep them
  // alike.
  ArrangeSecondFormAlignment();
  LoadFormAlignment();
  AlignmentToTwips();
  // A transmittal prints from its figures: a stored 1096 row of a type the
  // payer keeps no return of still views and prints.
  if (!lists) {
    for (QWidget *w : std::initializer_list<QWidget *>{cmdUp, cmdDown, cmdSelectAll}) w->setEnabled(false);
    // With no rows an ordinary form loses View and Print. A transmittal with found figures skips
    // this and keeps what was set for it above, where an empty top list counted as ready.
    if (!(Is("W3") || Is("W3C") || Box1096()) || !transmittalFound_)
      for (QWidget *w : std::initializer_list<QWidget *>{cmdPreview, cmdPrint}) w->setEnabled(false);
  }
  ShowTransmittalWait();
}

// Tells the user why View and Print are off for a transmittal. It runs at the end of
// cboPayer_Click because it reads the message's visibility and transmittalFound_, which are
// settled only by then.
void frmTaxPrint::ShowTransmittalWait() {
  const bool transmittal = Is("W3") || Is("W3C") || Box1096();
  const int unprinted = lstPayees->count();
  // Shows only when unprinted returns are the one thing in the way. With no payer, no figures or
  // the message already up, it stays hidden.
  const bool waits = transmittal && payer_ != 0 && transmittalFound_ && lblMessage->isHidden() && unprinted > 0;
  lblTransmittalWait->setVisible(waits);
  if (!waits) return;
  // The returns it sums: the W-2s of the W-3, the W-2cs of the W-3c, the
  // chosen type's returns of the 1096.
  QString returns, form;
  if (Box1096()) {
    const ScreenForm *f = FindScreenForm(selected_);
    returns = f ? f->displayName : selected_;
    form = QStringLiteral("Form 1096");
  } else {
    // Either lookup may find nothing: the summed form's name is then left empty, while the
    // transmittal falls back to its code.
    const formtable::Entry *summed = formtable::Find(Is("W3") ? QStringLiteral("W2") : QStringLiteral("W2C"));
    const formtable::Entry *self = formtable::Find(selected_);
    returns = summed ? summed->displayName : QString();
    form = QStringLiteral("Form ") + (self ? self->displayName : selected_);
  }
  // The three texts go in at one pass, so a percent sign inside a name is not taken for a marker.
  // If returns is "W-2", one unprinted return gives "1 W-2 is" for %3 and three give "3 W-2s are".
  lblTransmittalWait->setText(
      QStringLiteral("%1 can be viewed and printed once every %2 of this payer is printed: %3 not printed yet.\n"
                     "Choose %2 in the list of tax forms, print them, then choose %1 again.")
          .arg(form, returns,
               unprinted == 1 ? QStringLiteral("1 %1 is").arg(returns)
                              : QStringLiteral("%1 %2s are").arg(unprinted).arg(returns)));
}

void frmTaxPrint::cboTaxForm_Click() {
  if (payer_ == 0) {
    // The form chosen stays; it is set up once a payer is chosen.
    EnablePrintFrames(false);
    return;
  }
  EnablePrintFrames(true);
  // Passes the form code kept as the entry's data, not the text the user sees.
  SelectForm(cboTaxForm->currentData().toString());
  ArrangeSecondFormAlignment();
  LoadFormAlignment();
  AlignmentToTwips();
}

// The method is read from its visible text, which has to match the entries added in Form_Load.
// Text that matches neither E-File nor All counts as Paper.
void frmTaxPrint::cboMethod_Click() {
  const QString text = cboMethod->currentText();
  filing_ = text == QLatin1String("E-File") ? print::Filing::Efile
            : text == QLatin1String("All")  ? print::Filing::All
                                            : print::Filing::Paper;
  // The paper stays the user's choice: a method chosen changes the
  // returns counted, not the paper they print on.
  if (filing_ != print::Filing::Paper) optLaser->setEnabled(true);
  // Recounts everything under the new method; filing_ must be set before this.
  cboPayer_Click();
}

// The one place here where the two lists are refilled, always together, so that both follow the
// same sort. Payer, sort, year and SortBy all end up here, and without a sort the lists stay as
// they were.
void frmTaxPrint::cboSort_Click() {
  if (cboSort->currentText().isEmpty()) return;
  FillList(lstPayees, print::PayeeList::NotPrinted);
  FillList(lstPrinted, print::PayeeList::Printed);
  // Follows the filling because it and the call below work on the new rows.
  PlaceToPrint();
  ShowBlankFormChoices();
  // Refilled lists start with the caption the button was built with, whatever it had become since.
  cmdSelectAll->setText(QStringLiteral("Select All Recipients"));
}

// "Last Name" is found at index 2 and becomes the sort. A name not in the list gives -1 and leaves
// the current sort, and the lists are refilled in both cases. The handler is called by hand
// because setting the index does not run it.
void frmTaxPrint::SortBy(const QString &sort) {
  if (!sort.isEmpty()) {
    const int index = cboSort->findText(sort);
    if (index >= 0) cboSort->setCurrentIndex(index);
  }
  cboSort_Click();
}

// Picking a state under E-File moves the method to All, and filing_ is set to match. Under Paper,
// or with no state chosen, nothing changes.
void frmTaxPrint::cboState_Click() {
  if (cboState->currentText().isEmpty() || cboMethod->currentText() == QLatin1String("Paper")) return;
  cboMethod->setCurrentIndex(cboMethod->findText(QStringLiteral("All")));
  filing_ = print::Filing::All;
}

// A blank year leaves the lists as they are.
void frmTaxPrint::cboYear_Click() {
  if (!cboYear->currentText().trimmed().isEmpty()) cboSort_Click();
}

void frmTaxPrint::cboYearW2C_Click() { cboSort_Click(); }

// The flag is dropped first so that the refill already runs without it.
void frmTaxPrint::chkCorrected_Click() {
  efileBox_ = false;
  cboPayer_Click();
}

// After a refill neither list counts as active; Form_Load makes the top one active again after its
// own call. The counts are shown after cboSort_Click so that they tell of the new rows.
void frmTaxPrint::RefreshPayeeLists() {
  topActive_ = bottomActive_ = false;
  cboSort_Click();
  ShowPrintCounts();
  // cboPayer_Click hides this frame again if both lists turn out empty, so that test has to come
  // after this call.
  fraYearW2C->setVisible(Is("W2C"));
}

}  // namespace print_ui
