/*
 * Builds the W-2 entry screen on top of the shared return screen and joins the two. The
 * constructor has the shared screen make its boxes, adds the Yes/No choice for boxes 4 and 6,
 * stores pointers to the boxes and then hangs the box rules on them; those rules read and write
 * the form through the same pointers. Key and focus events of the box 12 code lists pass through
 * eventFilter before the shared screen sees them. Clearing also resets the amounts the rules
 * compare against, and unloading ends with the W-3 task.
 */
#include "forms/w2/frmw2.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QTimer>

#include "data/statements.h"
#include "data/globals.h"
#include "forms/entryscreen/registerscreen.h"
#include "forms/table/table.h"

namespace {

const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Form W-2"),
    .instructionsCaption = QStringLiteral("Instructions for Forms W-2 and W-3"),
    .printCaption = QStringLiteral("&Print"),
    .selectorCaption = QStringLiteral("Form #"),
    .selectorEntry = QStringLiteral("Trans:  "),
    .countCaption = QStringLiteral("This employee has:  %1 forms."),
    .ssnMessage = QStringLiteral("This SSN will not be printed."),
    .unknownStateMessage = QStringLiteral("Please select a proper state."),
    // A W-2 without box 1 is not offered, and the W-2s come in the order of
    // their numbers' text.
    .selectorCondition = QStringLiteral("WAGES IS NOT NULL"),
    .selectorByNumber = false,
    .accountDropsApostrophes = false,
    .accountByPayerTin = false,
    .foreignCityKeepsState = true,
};

template <typename T>
T *Find(const ReturnScreen *screen, const QString &name) {
  // The cast gives null when the widget is of another type, so the names and types asked for in
  // FindBoxes must match what Build makes.
  return qobject_cast<T *>(screen->Widget(name));
}

}  // namespace

const QStringList &frmW2::Box12Codes() {
  // Looked up once, at the first call, and kept for the life of the program. The codes of the
  // first line's column serve all four lines.
  static const QStringList codes = formtable::Find(QStringLiteral("W2"))->BoxOf(QStringLiteral("BX13_COD1"))->codes;
  return codes;
}

// The order matters. Build is called here because overrides such as MakeOwnBox cannot be reached
// while the base class is still being constructed. LayAutoCalc needs the SSN notice already on its
// grid, FindBoxes needs the boxes to exist, and WireRules dereferences the pointers FindBoxes
// stored.
frmW2::frmW2(QWidget *parent) : ReturnScreen(QStringLiteral("W2"), kFace, Deferred{}, parent) {
  Build();
  LayAutoCalc();
  FindBoxes();
  WireRules();
}

frmW2::~frmW2() = default;

// Box 12's code is chosen from the list of codes, never typed.
QWidget *frmW2::MakeOwnBox(const formtable::Box &b) {
  // Null means the W-2 has no widget of its own for this box.
  if (!b.column.startsWith(QLatin1String("BX13_COD"), Qt::CaseInsensitive)) return nullptr;
  QComboBox *code = MakeCodeList(Box12Codes());
  code->setMinimumContentsLength(2);
  // Sizes the list by the two characters set above plus the icon, not by its longest entry.
  code->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Two filters are needed: focus arrives at the combo box itself, but while the list is open the
  // keys go to its view.
  code->installEventFilter(this);
  code->view()->installEventFilter(this);
  return code;
}

// The choice goes on the form's grid, on the row below the count and the
// SSN notice.
void frmW2::LayAutoCalc() {
  auto *grid = qobject_cast<QGridLayout *>(ReturnScreen::lblSSNMessage()->parentWidget()->layout());
  const int row = grid->rowCount();
  auto *caption = new QLabel(QStringLiteral("Automatically calculate boxes 4 & 6"), this);
  caption->setWordWrap(true);
  grid->addWidget(caption, row, 0, 1, 4);
  optYes = new QRadioButton(QStringLiteral("Yes"), this);
  optYes->setObjectName(QStringLiteral("optYes"));
  optNo = new QRadioButton(QStringLiteral("No"), this);
  optNo->setObjectName(QStringLiteral("optNo"));
  // Only optNo is read by AutoCalc, so boxes 4 and 6 are calculated until the user picks No.
  optYes->setChecked(true);
  grid->addWidget(optYes, row, 4);
  grid->addWidget(optNo, row, 5);
}

void frmW2::FindBoxes() {
  const auto text = [this](const char *name) { return Named(QLatin1String(name)); };
  txtComp_ID = text("txtComp_ID");
  txtAddress1 = text("txtAddress1");
  txtComp2 = text("txtComp2");
  txtAddress2 = text("txtAddress2");
  txtAddress3 = text("txtAddress3");
  txtState_Zip = text("txtState_Zip");
  txtCity = text("txtCity");
  // The payer's state is the box named txtSt; txtState1 and txtState2 are the state lines and go
  // to txtStateBox.
  txtState = text("txtSt");
  txtZip = text("txtZip");
  txtSSN = text("txtSSN");
  txtFName = text("txtFName");
  txtMI = text("txtMI");
  txtLName = text("txtLName");
  txtSuffix = text("txtSuffix");
  txtEmp_Address1 = text("txtEmp_Address1");
  txtEmp_Address2 = text("txtEmp_Address2");
  txtEmp_City = text("txtEmp_City");
  txtControl = text("txtControl");
  txtEE_City = text("txtEE_City");
  txtEE_State = text("txtEE_State");
  txtEE_Zip = text("txtEE_Zip");
  txtIndex = text("txtIndex");
  entryscreen::AmountBox **amounts[] = {&txt1, &txt2, &txt3, &txt4, &txt5, &txt6, &txt7, &txt8, &txt9, &txt10, &txt11};
  // The array's order must follow the box numbers: index 0 finds txt1, index 10 finds txt11.
  for (int i = 0; i < 11; ++i) *amounts[i] = Find<entryscreen::AmountBox>(this, QStringLiteral("txt%1").arg(i + 1));
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    cbo12Code[i] = Find<QComboBox>(this, QStringLiteral("cbo12Code") + n);
    txtYear[i] = Find<entryscreen::TextBox>(this, QStringLiteral("txtYear") + n);
    txt12Amount[i] = Find<entryscreen::AmountBox>(this, QStringLiteral("txt12Amount") + n);
    txt14Other[i] = Find<entryscreen::TextBox>(this, QStringLiteral("txt14Other") + n);
  }
  txtStat_E = Find<entryscreen::MarkBox>(this, QStringLiteral("txtStat_E"));
  txtRetire = Find<entryscreen::MarkBox>(this, QStringLiteral("txtRetire"));
  txtSickPay = Find<entryscreen::MarkBox>(this, QStringLiteral("txtSickPay"));
  txtVoid = Find<entryscreen::MarkBox>(this, QStringLiteral("txtVoid"));
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i + 1);
    txtStateBox[i] = Find<entryscreen::TextBox>(this, QStringLiteral("txtState") + n);
    txtStateID[i] = Find<entryscreen::TextBox>(this, QStringLiteral("txtStateID") + n);
    txt16[i] = Find<entryscreen::AmountBox>(this, QStringLiteral("txt16_") + n);
    txt17[i] = Find<entryscreen::AmountBox>(this, QStringLiteral("txt17_") + n);
    txt18[i] = Find<entryscreen::AmountBox>(this, QStringLiteral("txt18_") + n);
    txt19[i] = Find<entryscreen::AmountBox>(this, QStringLiteral("txt19_") + n);
    txt20[i] = Find<entryscreen::TextBox>(this, QStringLiteral("txt20_") + n);
  }
  cboForm = cboAmount();
  lblTaxCount = ReturnScreen::lblTaxCount();
  lblSSNMessage = ReturnScreen::lblSSNMessage();
  lblFormYear = ReturnScreen::lblFormYear();
  cmdClose = ReturnScreen::cmdClose();
  cmdCompPrint = ReturnScreen::cmdCompPrint();
  cmdHelp = ReturnScreen::cmdHelp();
  lblInstruction = ReturnScreen::lblInstruction();

  // What the W-2's boxes show besides their rows.
  txt9->hide();
  txt9->setFocusPolicy(Qt::NoFocus);
  txt1->removeCommasOnLeave = true;
  txtMI->setToolTip(QStringLiteral("Middle initial"));
  txtSuffix->setToolTip(QStringLiteral("Suffix"));
  for (int i = 0; i < 4; ++i) {
    txtYear[i]->setToolTip(QStringLiteral("Prior year reported for box 12"));
    txt12Amount[i]->setAlignment(Qt::AlignLeft);
  }
}

bool frmW2::eventFilter(QObject *watched, QEvent *event) {
  // Tab and Shift+Tab in an open code list take the code it shows and move
  // on, as they do from the closed list: the list never holds the keys.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    for (QComboBox *code : cbo12Code)
      if (watched == code->view() && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        // Read before the popup closes; it is -1 when no row is current, and the code then stays
        // as it was.
        const int row = code->view()->currentIndex().row();
        code->hidePopup();
        if (row >= 0) code->setCurrentIndex(row);
        // Sent to the combo box, not the view, so this filter does not catch it a second time. The
        // modifiers go along to keep Shift+Tab going backwards.
        QKeyEvent move(QEvent::KeyPress, key, static_cast<QKeyEvent *>(event)->modifiers());
        QCoreApplication::sendEvent(code, &move);
        // Swallows the first key press, or the view would handle the same Tab as well.
        return true;
      }
  }
  // A box 12 code list reached by the Tab key drops its list open.
  if (event->type() == QEvent::FocusIn) {
    // A mouse click, a setFocus call or the return of focus from a closing popup has another
    // reason and does not open the list.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    for (QComboBox *code : cbo12Code)
      if (watched == code && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
        // Needs an editable combo box; lineEdit() is null for any other.
        code->lineEdit()->selectAll();
        // Opening waits until the focus change has been handled. With the combo box as context,
        // the call is dropped if the box is destroyed first, and the focus test covers a user who
        // has already moved on.
        QTimer::singleShot(0, code, [code] {
          if (code->hasFocus()) code->showPopup();
        });
      }
  }
  return ReturnScreen::eventFilter(watched, event);
}

void frmW2::Focus(FocusPoint point) {
  if (point == FocusPoint::SamePayee)
    txt1->setFocus();
  else if (point != FocusPoint::Open)
    ReturnScreen::Focus(point);
}

void frmW2::ClearReturn() {
  ReturnScreen::ClearReturn();
  // The rules refill boxes 4 and 6 only when a box's amount differs from the one it was entered
  // with: box 3 entered and left at 1000 keeps a typed box 4. Zeroing keeps the last W-2's amounts
  // out of that comparison.
  dblPriorBox3 = dblPriorBox5 = dblPriorBox7 = 0;
}

void frmW2::Unloading() {
  // Entering the SSN box turns this global flag on, and it would otherwise outlive the screen.
  Globals::W2SsnCheck = false;
  ReturnScreen::Unloading();
  W3Task();
}

void formscreens::W2() { entryscreen::RegisterScreen<frmW2>(QStringLiteral("W2")); }
