// Every registered screen, opened as the Tax Forms menu opens it in the main
// window at its default size: the screen and the selection window fit the
// work area, every box shows at no less than its height and covers no
// other, and the commands are in sight.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <functional>
#include <map>

#include "data/ui/rowlistview.h"
#include "forms/entryscreen/amountbox.h"
#include "dialogs/windows.h"
#include "efile/ui/frmefilemsg.h"
#include "efile/ui/frmefileproblems.h"
#include "forms/formscreen.h"
#include "print/ui/frmtaxprint.h"
#include "print/ui/install.h"
#include "shell/efilewindows.h"
#include "shell/seams.h"
#include "data/statements.h"
#include "forms/screenregistry.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "mainwindow_fixture.h"
#include "payers/payerlist.h"
#include "payees/payeelist.h"
#include "workwindows.h"
#include "payers/ui/seams.h"
#include "rollover/ui/dispatcher.h"
#include "rollover/ui/frmimport.h"
#include "rollover/ui/frmrvxwizard.h"
#include "rollover/ui/frmsearch.h"
#include "selection/frmdatalist.h"
#include "testrows.h"
#include "textroom.h"

namespace {

// The scroll area a widget lies in, below the window; null when none.
QScrollArea *ScrollAreaOf(QWidget *w, QWidget *window) {
  for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (auto *area = qobject_cast<QScrollArea *>(p)) return area;
  return nullptr;
}

bool IsBox(QWidget *w) {
  // A read-only text panel scrolls its text; it is no box to type in.
  if (auto *text = qobject_cast<QTextEdit *>(w)) return !text->isReadOnly();
  if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) return true;
  // The line edit of an editable combo is the combo's own.
  return qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget());
}

// The boxes and commands of one window, as a person sees them.
void ExpectReadable(QWidget *window) {
  // Boxes are compared with the others of their own page: a scrolled page
  // lies under the commands outside it.
  std::map<QScrollArea *, std::vector<std::pair<QString, QRect>>> pages;
  for (QWidget *w : window->findChildren<QWidget *>()) {
    // An overlay that shows a text over another box is not a box of its own.
    if (!w->isVisibleTo(window) || w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    SCOPED_TRACE(name.toStdString());
    const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
    QScrollArea *scroll = ScrollAreaOf(w, window);
    if (IsBox(w)) {
      EXPECT_GE(w->height(), w->sizeHint().height());
      EXPECT_GE(w->width(), 20);
      if (auto *amount = qobject_cast<entryscreen::AmountBox *>(w)) {
        const QString widest = QStringLiteral("9,999,999,999.99").right(amount->shownLength);
        EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(widest) + 8) << "shows its widest amount whole";
      }
      if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->placeholderText().isEmpty()) {
        EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(edit->placeholderText()) + 8)
            << "shows its hint whole: " << edit->placeholderText().toStdString();
      }
      const QRect inside = scroll ? QRect(scroll->widget()->mapTo(window, QPoint(0, 0)), scroll->widget()->size())
                                  : window->rect();
      EXPECT_TRUE(inside.contains(at)) << "in the window or its scroll area";
      if (scroll) {
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "a form scrolls up and down only";
      }
      auto &placed = pages[scroll];
      for (const auto &[other, rect] : placed) EXPECT_FALSE(at.intersects(rect)) << "covers " << other.toStdString();
      placed.emplace_back(name, at);
    } else if (qobject_cast<QAbstractButton *>(w) && !scroll && !qobject_cast<QComboBox *>(w->parentWidget())) {
      EXPECT_TRUE(window->rect().contains(at)) << "a command in sight";
    }
  }
}

// No caption of a label, button or check box is cut short.
void ExpectCaptionsWhole(QWidget *window) {
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(window)) continue;
    QString caption;
    if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && label->textFormat() != Qt::RichText)
      caption = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !qobject_cast<QToolButton *>(w))
      caption = button->text();
    if (caption.isEmpty() || caption.contains(u'<')) continue;
    EXPECT_GE(w->width(), w->sizeHint().width()) << "cut: " << caption.toStdString();
  }
}

// No line of a label that wraps its text is cut off at its foot.
void ExpectWrappedCaptionsWhole(QWidget *window) {
  for (auto *label : window->findChildren<QLabel *>()) {
    if (!label->isVisibleTo(window) || !label->wordWrap() || label->text().isEmpty()) continue;
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "cut: " << label->text().toStdString();
  }
}

// Runs the checks with each page of a window's face shown in turn (a form
// on pages), or once with the face as it is.
void OnEveryPage(QWidget *window, const std::function<void()> &check) {
  auto *pages = window->findChild<QTabWidget *>(QStringLiteral("tabFormPages"));
  if (!pages) return check();
  ASSERT_GE(pages->count(), 2);
  for (int p = 0; p < pages->count(); ++p) {
    SCOPED_TRACE("page " + pages->tabText(p).toStdString());
    pages->setCurrentIndex(p);
    QCoreApplication::processEvents();
    check();
  }
  pages->setCurrentIndex(0);
}

// The main window maximised on a 1024x768 screen, under a window manager
// that takes 19 pixels for its title bar.
constexpr QSize kMaximisedAt1024x768(1024, 749);

// The entry screens' form codes, in order.
QStringList EntryScreenCodes() {
  QStringList codes;
  for (const formtable::Entry &e : formtable::Every())
    if (forms::HasEntryScreen(e.code)) codes << e.code.toUpper();
  codes.sort();
  return codes;
}

// The width a combo box shows its current text in.
int ShownWidth(QComboBox *box) {
  if (QLineEdit *edit = box->lineEdit()) {
    const QMargins m = edit->textMargins();
    return edit->width() - m.left() - m.right() - 4;  // the line edit's own 2-pixel margins
  }
  QStyleOptionComboBox option;
  option.initFrom(box);
  return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 4;
}

// Every entry of the box that holds the name shows it whole once picked:
// the entry's text up to the name's end fits the box.
void ExpectNameShownWhole(QComboBox *box, const QString &name) {
  SCOPED_TRACE(box->objectName().toStdString());
  int seen = 0;
  for (int i = 0; i < box->count(); ++i) {
    const QString text = box->itemText(i);
    const qsizetype at = text.indexOf(name);
    if (at < 0) continue;
    ++seen;
    box->setCurrentIndex(i);
    EXPECT_GE(ShownWidth(box), box->fontMetrics().horizontalAdvance(text.left(at + name.size())))
        << "cut: " << text.toStdString();
  }
  EXPECT_GE(seen, 1) << "lists the name " << name.toStdString();
}

// Every line of the list shows whole, or ends in an ellipsis and shows the
// whole line as its tip where the pointer rests on it. A line shows its
// text before the keys at its end. Returns the lines cut.
int ExpectLinesWholeOrTipped(RowListView *list) {
  SCOPED_TRACE(list->objectName().toStdString());
  EXPECT_GE(list->count(), 1);
  int cut = 0;
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << "no line to scroll to";
  for (int row = 0; row < list->count(); ++row) {
    const QString text = RowListView::ShownText(list->textAt(row));
    const QRect line = list->visualRect(list->model()->index(row, 0));
    EXPECT_LE(line.right(), list->viewport()->width()) << "a line ends in sight: " << text.toStdString();
    if (list->fontMetrics().horizontalAdvance(text) + 8 <= line.width()) continue;
    ++cut;
    QHelpEvent tip(QEvent::ToolTip, line.center(), list->viewport()->mapToGlobal(line.center()));
    QCoreApplication::sendEvent(list->viewport(), &tip);
    EXPECT_EQ(QToolTip::text().toStdString(), text.toStdString()) << "the cut line's tip";
    QToolTip::hideText();
  }
  return cut;
}

class ScreenGeometryTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallWorkWindows();
    main_->resize(1024, 720);  // the program's default size
    testrows::AddPayer(1, {{"NAME", "Acme"}, {"COMP_ID", "12-3456789"}});
    settle();
  }
  void TearDown() override {
    frmDataList::Unload();
    settle();
    MainWindowFixture::TearDown();
  }
};

TEST_F(ScreenGeometryTest, EveryScreenIsReadableBesideTheSelectionWindowAtTheDefaultSize) {
  const QStringList codes = EntryScreenCodes();
  ASSERT_TRUE(codes.contains("W2") && codes.contains("1096"));
  QMdiArea *area = main_->WorkArea();
  for (const QString &code : codes) {
    SCOPED_TRACE(code.toStdString());
    payers_ui::seams().Screens.ShowEntryScreen(code);
    settle();
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Screen(), nullptr);
    for (QWidget *window : {static_cast<QWidget *>(list), list->Screen()->Window()}) {
      SCOPED_TRACE(window->objectName().toStdString());
      QWidget *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
      ASSERT_NE(frame, nullptr);
      EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry())) << "fits the work area";
      OnEveryPage(window, [window] {
        ExpectReadable(window);
        ExpectWrappedCaptionsWhole(window);
      });
    }
    frmDataList::Unload();
    settle();
  }
}

// Every entry screen, of every type, shows its whole form beside the
// selection window in the maximised main window, each of its pages (a form
// on pages): nothing to scroll to.
TEST_F(ScreenGeometryTest, EveryEntryScreenFitsTheMaximisedWindowWithoutScrolling) {
  main_->resize(kMaximisedAt1024x768);
  settle();
  const QStringList codes = EntryScreenCodes();
  ASSERT_TRUE(codes.contains("W2") && codes.contains("W3") && codes.contains("W3C") && codes.contains("1096"));
  for (const QString &code : codes) {
    SCOPED_TRACE(code.toStdString());
    payers_ui::seams().Screens.ShowEntryScreen(code);
    settle();
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Screen(), nullptr);
    QWidget *screen = list->Screen()->Window();
    OnEveryPage(screen, [screen] {
      for (auto *scroll : screen->findChildren<QScrollArea *>()) {
        if (!scroll->isVisibleTo(screen) || !scroll->widget()) continue;
        QWidget *page = scroll->widget();
        const int needs = page->hasHeightForWidth() ? page->heightForWidth(scroll->viewport()->width())
                                                    : page->minimumSizeHint().height();
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0)
            << "the form needs " << needs << " px, the window gives " << scroll->viewport()->height();
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0)
            << "the form needs " << scroll->widget()->minimumSizeHint().width() << " px, the window gives "
            << scroll->viewport()->width();
      }
    });
    frmDataList::Unload();
    settle();
  }
}

// The windows the other menus open in the main window (print, e-file,
// reports, master files): each fits the work area at the default size and
// shows its boxes and commands.
TEST_F(ScreenGeometryTest, EveryMenuWindowFitsTheWorkArea) {
  shell::InstallEfileWindows();
  print_ui::InstallPrintScreen();
  shell::seams().ShowTaxPrint = print_ui::ShowTaxPrint;
  QMdiArea *area = main_->WorkArea();
  const std::pair<const char *, const char *> menus[] = {{"mnuTaxPrint", "frmTaxPrint"},
                                                         {"mnuElectronicFiling", "frmTaxEfile"},
                                                         {"mnuPayerInfo", "frmPrintCriteria"},
                                                         {"mnuMasterFiles", "frmMasterPayers"}};
  for (const auto &[menu, opened] : menus) {
    SCOPED_TRACE(menu);
    prompts_->allowAny();
    shell::RunMenuCommand(QString::fromLatin1(menu));
    settle();
    bool seen = false;
    for (QMdiSubWindow *frame : area->subWindowList())
      seen = seen || (frame->isVisible() && frame->widget() && frame->widget()->objectName() == QLatin1String(opened));
    EXPECT_TRUE(seen) << opened << " opened";
    for (QMdiSubWindow *frame : area->subWindowList()) {
      if (!frame->isVisible() || !frame->widget()) continue;
      QWidget *window = frame->widget();
      // The User Guide the print screen turns to docks beside the windows
      // with a placement of its own.
      if (window->objectName() == QLatin1String("frmTutorial")) continue;
      SCOPED_TRACE(window->objectName().toStdString());
      EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry())) << "fits the work area";
      ExpectReadable(window);
      ExpectCaptionsWhole(window);
      ExpectWrappedCaptionsWhole(window);
    }
    (void)dialogs::LeaveAllExcept({});
    settle();
  }
}

// The print screen as a person sees it with a payer's W-2 listed: its
// lists, copies, alignment boxes and commands read whole.
TEST_F(ScreenGeometryTest, ThePrintScreenReadsWholeWithAPayersReturnsListed) {
  print_ui::InstallPrintScreen();
  shell::seams().ShowTaxPrint = print_ui::ShowTaxPrint;
  testrows::AddPayee(1, 1,
                     {{"SSN", "600-10-0001"}, {"FNAME", "C"}, {"LNAME", "Zed"}, {"NAMELIST", "600-10-0001   Zed, C"},
                      {"W2", -1}});
  testrows::AddReturn("W2", 1, 1, "1", {{"PRINTED", 0}, {"EFILE", "N"}});
  prompts_->allowAny();
  shell::RunMenuCommand(QStringLiteral("mnuTaxPrint"));
  settle();
  print_ui::frmTaxPrint *print = print_ui::frmTaxPrint::Loaded();
  ASSERT_NE(print, nullptr);
  for (auto [box, text] : {std::pair{print->cboPayer, QStringLiteral("Acme")}, std::pair{print->cboTaxForm, QStringLiteral("W-2")}}) {
    int index = -1;
    for (int i = 0; i < box->count() && index < 0; ++i)
      if (box->itemText(i).contains(text)) index = i;
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
    settle();
  }
  ASSERT_EQ(print->lstPayees->count(), 1);
  ExpectReadable(print);
  ExpectCaptionsWhole(print);
  ExpectWrappedCaptionsWhole(print);
  (void)dialogs::LeaveAllExcept({});
  settle();
}

// The list of an e-file run's problems, as the e-file screen opens it: it
// fits the work area and its captions and columns read whole.
TEST_F(ScreenGeometryTest, TheEfileProblemListFitsTheWorkArea) {
  const QList<efile::Problem> problems{
      {"Acme Supply Co", {}, {}, "Address line 2", "holds a character the record cannot carry", {}},
      {"Acme Supply Co", {}, {}, "Address", "is longer than the record's 22 characters", {}},
      {"Acme Supply Co", "Smith, John", "W-2", "The street", "is longer than the record's 22 characters", {}}};
  efile_ui::frmEfileProblems *window = efile_ui::frmEfileProblems::Open("W-2", problems);
  ASSERT_NE(window, nullptr);
  settle();
  QMdiArea *area = main_->WorkArea();
  auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
  ASSERT_NE(frame, nullptr) << "shown inside the main window";
  EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry())) << "fits the work area";
  ExpectReadable(window);
  ExpectCaptionsWhole(window);
  ExpectWrappedCaptionsWhole(window);
  window->close();
  settle();
}

// A long payer name wraps in its column: the problem stays in sight, with
// no scroll bar to reach it.
TEST_F(ScreenGeometryTest, TheEfileProblemStaysInSightBesideALongName) {
  const QString longName = QStringLiteral("Northern Lakes Regional Agricultural Supply and Equipment Cooperative of "
                                          "Greater Minnesota and Wisconsin Inc");
  const QList<efile::Problem> problems{
      {longName, "Smith, John", "W-2", "The street", "is longer than the record's 22 characters", {}}};
  efile_ui::frmEfileProblems *window = efile_ui::frmEfileProblems::Open("W-2", problems);
  ASSERT_NE(window, nullptr);
  settle();
  QTableWidget *grid = window->grdProblems;
  EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
  const int problemAt = grid->columnViewportPosition(4);
  EXPECT_GE(problemAt, 0);
  EXPECT_GE(grid->viewport()->width() - problemAt,
            grid->fontMetrics().horizontalAdvance(QStringLiteral("is longer than the record's")))
      << "the problem column reads";
  window->close();
  settle();
}

// The e-file notice a Copy A print shows, as it stands while modal: its
// captions and buttons read whole. "Not Now" answers it.
TEST_F(ScreenGeometryTest, TheEfileNoticeAfterCopyAShowsWhole) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto *notice = dynamic_cast<efile_ui::frmEfileMsg *>(QApplication::activeModalWidget());
    if (!notice) return;
    seen = true;
    ExpectReadable(notice);
    ExpectCaptionsWhole(notice);
    ExpectWrappedCaptionsWhole(notice);
    EXPECT_TRUE(notice->cmdEfile->isVisible());
    EXPECT_TRUE(notice->chkDoNotShowEfileMsg->isVisible());
    // A W-2's Copy A goes to the SSA, and the notice says so.
    auto *text = notice->findChild<QLabel *>("lblMsg");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().startsWith("You have selected to view / print Copy A to file with the SSA.  "
                                        "Electronic filing to the SSA is available"))
        << text->text().toStdString();
    notice->cmdNo->click();
  });
  EXPECT_FALSE(efile_ui::frmEfileMsg::ShowInvitation("SSA")) << "Not Now";
  EXPECT_TRUE(seen);
}

// The roll-over windows, opened as the offer opens them when no file of
// last year was found: the import window on an empty path with Browse, the
// export wizard on its first page and either search window before its
// walk. Each fits the program's default size and shows its boxes and
// captions whole.
TEST_F(ScreenGeometryTest, EveryRollOverWindowFitsTheDefaultSize) {
  QTemporaryDir documents;
  const rollover::ui::Hooks saved = rollover::ui::hooks();
  rollover::ui::hooks().documentsFolder = [&documents] { return documents.path(); };
  rollover::ui::hooks().drives = [] { return QStringList(); };
  const auto check = [this](QDialog *window) {
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_LE(window->width(), main_->width()) << "fits the program's width";
    EXPECT_LE(window->height(), main_->height()) << "fits the program's height";
    ExpectReadable(window);
    ExpectCaptionsWhole(window);
    ExpectWrappedCaptionsWhole(window);
  };
  {
    rollover::ui::frmImport window(main_.get());
    window.cmdBrowse->show();
    window.show();
    settle();
    check(&window);
    window.hide();
  }
  auto *wizard = new rollover::ui::frmRVXwizard(main_.get());
  wizard->show();
  settle();
  check(wizard);
  wizard->hide();
  delete wizard;
  {
    // Checked as it first shows; gone before its walk would start.
    auto *search = new rollover::ui::frmSearch(main_.get());
    search->show();
    check(search);
    delete search;
  }
  rollover::ui::hooks() = saved;
}

// A payer and payees with long names, as a bookkeeper has them, shown on the
// entry screens at the default size: every name, address and TIN box shows
// its text whole.
TEST_F(ScreenGeometryTest, LongNamesShowWholeOnTheEntryScreens) {
  testrows::AddPayer(2, {{"NAME", "Cedar Ridge Bookkeeping Services LLC"}, {"NAME2", "Green Valley Supply Inc"},
                         {"COMP_ID", "12-3456780"}, {"ADDRESS1", "1200 Northwest Industrial Parkway"},
                         {"CITY", "Springfield"}, {"STATE", "IL"}, {"ZIP", "62701"}});
  const std::pair<const char *, const char *> payees[] = {{"W2", "600-10-0001"}, {"1099MISC", "600-10-0002"},
                                                          {"1099INT", "600-10-0003"}};
  int id = 0;
  for (const auto &[code, ssn] : payees)
    testrows::AddPayee(2, ++id,
                       {{"SSN", ssn}, {"FNAME", "Annemarie"}, {"LNAME", "Oberholzer-Brandt"},
                        {"NAMELIST", QStringLiteral("%1   Oberholzer-Brandt, Annemarie").arg(ssn)},
                        {"ADDRESS1", "4400 Old Mill Road"}, {"CITY", "Dover"}, {"STATE", "DE"}, {"ZIP", "19901"},
                        {"CHKSSN", -1}, {code, -1}});
  for (const auto &payee : payees) {
    const char *code = payee.first;
    SCOPED_TRACE(code);
    payers_ui::seams().Screens.ShowEntryScreen(code);
    settle();
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    QComboBox *payer = list->cboCompany();
    const int at = payer->findText(QStringLiteral("Cedar Ridge"), Qt::MatchContains);
    ASSERT_GE(at, 0);
    payer->setCurrentIndex(at);
    emit payer->activated(at);
    settle();
    ASSERT_GE(list->lstEmployee()->model()->rowCount(), 1);
    list->SelectEmployee(0);
    settle();
    QWidget *screen = list->Screen()->Window();
    int shown = 0;
    for (auto *box : screen->findChildren<QLineEdit *>()) {
      if (!box->isVisibleTo(screen) || box->text().isEmpty()) continue;
      ++shown;
      EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->text()) + 8)
          << box->objectName().toStdString() << " cut: " << box->text().toStdString();
    }
    EXPECT_GE(shown, 6) << "the payer's and payee's boxes filled";
    frmDataList::Unload();
    settle();
  }
}


// A business recipient whose name takes the last-name box's whole length,
// picked on every entry screen that shows recipients: the box shows the
// name from its first letter, and the whole name as its tip where it is cut.
TEST_F(ScreenGeometryTest, ABusinessNameOfFullLengthShowsFromItsStartOnEveryEntryScreen) {
  const QString business = QStringLiteral("Oberholzer-Brandt Agricultural Supply Co");
  ASSERT_EQ(business.size(), payees::kNameLength);
  main_->resize(kMaximisedAt1024x768);
  int id = 0;
  int seen = 0;
  const QStringList returnTypes = formtable::ReturnTables();
  for (const QString &code : EntryScreenCodes()) {
    if (!returnTypes.contains(code, Qt::CaseInsensitive)) continue;  // a transmittal shows no recipient
    SCOPED_TRACE(code.toStdString());
    // Listed on every screen, those of forms whose recipient is a person too.
    const QString tin = QStringLiteral("600-10-%1").arg(++id, 4, 10, QLatin1Char('0'));
    testrows::AddPayee(1, id,
                       {{"SSN", tin}, {"LNAME", business}, {"NAMELIST", tin + QStringLiteral("   ") + business},
                        {"ADDRESS1", "4400 Old Mill Road"}, {"CITY", "Dover"}, {"STATE", "DE"}, {"ZIP", "19901"},
                        {"CHKSSN", -1}, {code, -1}});
    payers_ui::seams().Screens.ShowEntryScreen(code);
    settle();
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    QComboBox *payer = list->cboCompany();
    const int at = payer->findText(QStringLiteral("Acme"), Qt::MatchContains);
    if (at < 0 || list->lstEmployee()->model()->rowCount() == 0) {
      payer->setCurrentIndex(std::max(at, 0));
      emit payer->activated(std::max(at, 0));
      settle();
    }
    QWidget *screen = list->Screen()->Window();
    // The last-name box, holding the name or as much of it as the form's box takes.
    const auto shown = [&]() -> QLineEdit * {
      for (auto *box : screen->findChildren<QLineEdit *>())
        if (box->isVisibleTo(screen) && box->text().size() >= 15 && business.startsWith(box->text())) return box;
      return nullptr;
    };
    prompts_->allowAny();  // a form whose box is shorter tells of the name it cut
    for (int row = 0; !shown() && row < list->lstEmployee()->model()->rowCount(); ++row) {
      list->SelectEmployee(row);
      settle();
    }
    QLineEdit *box = shown();
    ASSERT_NE(box, nullptr) << "the recipient's name shown";
    ++seen;
    SCOPED_TRACE(box->objectName().toStdString());
    if (box->hasFocus()) box->clearFocus();
    settle();
    // It and every other box whose text is cut show the text from its start.
    for (QLineEdit *cut : screen->findChildren<QLineEdit *>()) {
      if (!cut->isVisibleTo(screen) || cut->hasFocus() ||
          cut->fontMetrics().horizontalAdvance(cut->text()) + 8 <= cut->width())
        continue;
      SCOPED_TRACE(cut->objectName().toStdString());
      EXPECT_EQ(cut->cursorPositionAt(QPoint(6, cut->height() / 2)), 0) << "shows its text from the start";
      if (cut == box) {
        EXPECT_TRUE(cut->toolTip().endsWith(cut->text())) << "the cut name's tip";
      }
    }
    EXPECT_EQ(box->cursorPositionAt(QPoint(6, box->height() / 2)), 0) << "shows the name from its start";
    frmDataList::Unload();
    settle();
  }
  EXPECT_GE(seen, 20) << "the screens that show a recipient";
}

// Every name box of an entry screen (the payer's name lines, the
// recipient's last name and second name line), filled with a real-looking
// name as long as the box takes, in the maximised window at 1024x768: the
// box shows the whole name. A box no longer than a person's long last name
// is tried with that name as well as with a business name cut to its length.
TEST_F(ScreenGeometryTest, EveryNameBoxShowsANameOfItsFullLengthWhole) {
  const QString business = QStringLiteral("Cedar Ridge Bookkeeping Services, L.L.C.");
  const QString person = QStringLiteral("Oberholzer-Brandtman");
  ASSERT_EQ(business.size(), payees::kNameLength);
  ASSERT_EQ(business.size(), payerlist::kNameLength);
  // The names a box of `length` characters is tried with.
  const auto namesOf = [&](int length) {
    QStringList names{business.left(length).trimmed()};
    if (length <= person.size()) names << person.left(length);
    return names;
  };
  QSet<int> lengths;
  main_->resize(kMaximisedAt1024x768);
  settle();
  using S = formtable::Source;
  int checked = 0;
  for (const QString &code : EntryScreenCodes()) {
    SCOPED_TRACE(code.toStdString());
    const formtable::Entry *form = formtable::Find(code);
    ASSERT_NE(form, nullptr);
    payers_ui::seams().Screens.ShowEntryScreen(code);
    settle();
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Screen(), nullptr);
    QWidget *screen = list->Screen()->Window();
    int names = 0;
    for (const formtable::Box &b : form->boxes) {
      // A payer's name lines without a length of their own hold what the
      // payer's screen takes.
      const bool name = b.source == S::Payer || b.source == S::Payer2 || b.source == S::LName || b.source == S::Name2;
      // A first name's box is not given room for all it takes, but for a
      // common long first name.
      if (!name && b.source != S::FName) continue;
      auto *box = screen->findChild<QLineEdit *>(b.name);
      if (!box || !box->isVisibleTo(screen)) continue;
      SCOPED_TRACE(b.name.toStdString());
      ++names;
      const int length = b.maxLength > 0 ? b.maxLength : business.size();
      if (b.source != S::FName) lengths.insert(length);
      const QStringList texts = b.source == S::FName ? QStringList{QStringLiteral("Christopher")} : namesOf(length);
      for (const QString &text : texts) {
        box->setText(text);
        EXPECT_EQ(box->text(), text) << "takes " << length << " characters";
        EXPECT_LE(box->fontMetrics().horizontalAdvance(text), TextRoom(box))
            << "\"" << text.toStdString() << "\" cut in " << box->width() << " px";
      }
    }
    EXPECT_GE(names, 1) << "a name box on every screen";
    checked += names;
    // Tab goes through the recipient's name as it reads: first name,
    // initial, last name, suffix.
    QStringList order;
    for (const S part : {S::FName, S::MI, S::LName, S::Suffix})
      for (const formtable::Box &b : form->boxes)
        if (b.source == part && screen->findChild<QLineEdit *>(b.name)) order << b.name;
    if (!order.isEmpty()) {
      QStringList tabbed;
      QWidget *at = screen->findChild<QLineEdit *>(order.front());
      for (int steps = 0; at && tabbed.size() < order.size() && steps < 1000; ++steps, at = at->nextInFocusChain())
        if (order.contains(at->objectName()) && !tabbed.contains(at->objectName())) tabbed << at->objectName();
      EXPECT_EQ(tabbed.join(' ').toStdString(), order.join(' ').toStdString());
    }
    prompts_->allowAny();
    frmDataList::Unload();
    settle();
  }
  EXPECT_GE(checked, 60);
  EXPECT_TRUE(lengths.contains(20) && lengths.contains(business.size())) << "a person's and a business's name boxes";
}

// A payer and a business recipient whose names take their whole stored
// length, in every window that lists payers or recipients, maximised at
// 1024x768: each payer and recipient box shows the picked name whole, and
// each list line shows whole or tells its whole text in its tip.
TEST_F(ScreenGeometryTest, LongNamesShowWholeInEveryPayerAndRecipientBoxAndList) {
  const QString payerName = QStringLiteral("Cedar Ridge Bookkeeping Services of Ohio");
  const QString recipientName = QStringLiteral("Oberholzer-Brandt Agricultural Supply Co");
  ASSERT_EQ(payerName.size(), payerlist::kNameLength);
  ASSERT_EQ(recipientName.size(), payees::kNameLength);
  main_->resize(kMaximisedAt1024x768);
  testrows::AddPayer(2, {{"NAME", payerName}, {"NAME2", "Green Valley Supply Inc"}, {"OFFICECODE", "0001"},
                         {"COMP_ID", "12-3456780"}, {"ADDRESS1", "1200 Northwest Industrial Parkway"},
                         {"CITY", "Springfield"}, {"STATE", "IL"}, {"ZIP", "62701"}});
  testrows::AddPayee(2, 1,
                     {{"SSN", "47-9988776"}, {"LNAME", recipientName}, {"NAME2", "Attn Accounts Payable Department"},
                      {"NAMELIST", QStringLiteral("47-9988776   ") + recipientName}, {"ADDRESS1", "4400 Old Mill Road"},
                      {"CITY", "Dover"}, {"STATE", "DE"}, {"ZIP", "19901"}, {"CHKSSN", 0}, {"1099MISC", -1}});
  testrows::AddReturn("1099MISC", 2, 1, "1",
                      {{"P_NAME", payerName}, {"P_NAME2", "Green Valley Supply Inc"}, {"R_SSN", "47-9988776"},
                       {"R_LNAME", recipientName}, {"PRINTED", 0}, {"EFILE", "N"}});
  settle();

  {
    SCOPED_TRACE("selection window");
    payers_ui::seams().Screens.ShowEntryScreen("1099MISC");
    settle();
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    QComboBox *payer = list->cboCompany();
    const int at = payer->findText(payerName, Qt::MatchContains);
    ASSERT_GE(at, 0);
    payer->setCurrentIndex(at);
    emit payer->activated(at);
    settle();
    ExpectNameShownWhole(payer, payerName);
    EXPECT_EQ(ExpectLinesWholeOrTipped(list->lstFinishedW2()), 1) << "the line with the second name line is cut";
    frmDataList::Unload();
    settle();
  }
  shell::InstallEfileWindows();
  print_ui::InstallPrintScreen();
  shell::seams().ShowTaxPrint = print_ui::ShowTaxPrint;
  const auto pick = [this](QComboBox *box, const QString &text) {
    const int at = box->findText(text, Qt::MatchContains);
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
    emit box->activated(at);
    settle();
  };
  const auto open = [this](const char *menu, const char *name) -> QWidget * {
    prompts_->allowAny();
    shell::RunMenuCommand(QString::fromLatin1(menu));
    settle();
    for (QMdiSubWindow *frame : main_->WorkArea()->subWindowList())
      if (frame->widget() && frame->widget()->objectName() == QLatin1String(name)) return frame->widget();
    return nullptr;
  };
  {
    SCOPED_TRACE("print screen");
    auto *print = qobject_cast<print_ui::frmTaxPrint *>(open("mnuTaxPrint", "frmTaxPrint"));
    ASSERT_NE(print, nullptr);
    pick(print->cboPayer, payerName);
    pick(print->cboTaxForm, QStringLiteral("1099-MISC"));
    ExpectNameShownWhole(print->cboPayer, payerName);
    ExpectLinesWholeOrTipped(print->lstPayees);
    (void)dialogs::LeaveAllExcept({});
    settle();
  }
  {
    SCOPED_TRACE("e-file screen");
    QWidget *efile = open("mnuElectronicFiling", "frmTaxEfile");
    ASSERT_NE(efile, nullptr);
    auto *forms = efile->findChild<QComboBox *>("cboTaxForms");
    auto *payer = efile->findChild<QComboBox *>("cboPayer");
    ASSERT_TRUE(forms && payer);
    pick(forms, QStringLiteral("1099-MISC"));
    ExpectNameShownWhole(payer, payerName);
    (void)dialogs::LeaveAllExcept({});
    settle();
  }
  {
    SCOPED_TRACE("report screen");
    QWidget *reports = open("mnuPayerInfo", "frmPrintCriteria");
    ASSERT_NE(reports, nullptr);
    auto *kind = reports->findChild<QComboBox *>("cboReports");
    auto *payer = reports->findChild<QComboBox *>("cboPayer");
    auto *recipient = reports->findChild<QComboBox *>("cboRecipient");
    ASSERT_TRUE(kind && payer && recipient);
    pick(kind, QStringLiteral("Summary"));
    pick(payer, payerName);
    ExpectNameShownWhole(payer, payerName);
    ExpectNameShownWhole(recipient, recipientName);
    (void)dialogs::LeaveAllExcept({});
    settle();
  }
  {
    SCOPED_TRACE("master payers");
    QWidget *master = open("mnuMasterFiles", "frmMasterPayers");
    ASSERT_NE(master, nullptr);
    auto *payer = master->findChild<QComboBox *>("cboCompany");
    ASSERT_NE(payer, nullptr);
    ExpectNameShownWhole(payer, payerName);
    (void)dialogs::LeaveAllExcept({});
    settle();
  }
}

}  // namespace
