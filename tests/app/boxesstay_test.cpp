// No box moves while a screen is in use: a note that comes or goes, a
// choice made, a panel shown or hidden takes room kept for it. Every
// registered screen in the maximised main window as a payer is chosen and a
// recipient picked, then each note, panel and choice it hides shown in turn;
// the payer and payee screens as their notes come (a text too long for the
// e-file, a ZIP code the e-file does not take, a foreign address); every
// other window the main window's commands open as the payer is chosen and
// each choice made. A note about a value comes when its box is left.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <map>
#include <set>

#include "../selection/selectionclicks.h"
#include "forms/formscreen.h"
#include "forms/screenregistry.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "mainwindow_fixture.h"
#include "payees/ui/frmemployees.h"
#include "payers/ui/frmcompany.h"
#include "payees/ui/menucommands.h"
#include "payers/ui/seams.h"
#include "print/ui/install.h"
#include "rollover/ui/dispatcher.h"
#include "rollover/ui/frmsearch.h"
#include "selection/frmdatalist.h"
#include "shell/commandregistry.h"
#include "shell/efilewindows.h"
#include "shell/seams.h"
#include "testrows.h"
#include "everywindow.h"
#include "workwindows.h"

namespace {

// The main window maximised on a 1024x768 screen under a window manager
// that takes 19 pixels for its title bar.
constexpr QSize kMaximisedAt1024x768(1024, 749);

bool IsBox(const QWidget *w) {
  if (auto *text = qobject_cast<const QTextEdit *>(w)) return !text->isReadOnly();
  if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)) return true;
  if (qobject_cast<const QAbstractButton *>(w)) return !qobject_cast<const QComboBox *>(w->parentWidget());
  return qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QComboBox *>(w->parentWidget());
}

// Where each box and command a person clicks stands, in the window's
// coordinates (a box that scrolls away moves too), by name.
using Places = std::map<QString, QRect>;
Places PlacesOf(QWidget *window) {
  Places out;
  int unnamed = 0;
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (!IsBox(w) || !w->isVisibleTo(window)) continue;
    QString name = w->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className()) + QString::number(++unnamed);
    out[name] = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
  }
  return out;
}

// Every box that stood before stands where it stood; returns how many were
// compared.
int ExpectNoneMoved(const Places &before, QWidget *window, const QString &what) {
  SCOPED_TRACE(what.toStdString());
  QApplication::processEvents();
  const Places after = PlacesOf(window);
  int compared = 0;
  for (const auto &[name, was] : before) {
    const auto now = after.find(name);
    if (now == after.end()) continue;  // a box the step hid (the state of a foreign address)
    ++compared;
    EXPECT_EQ(now->second, was) << name.toStdString() << " moved from (" << was.x() << "," << was.y() << " "
                                << was.width() << "x" << was.height() << ") to (" << now->second.x() << ","
                                << now->second.y() << " " << now->second.width() << "x" << now->second.height()
                                << ")";
  }
  return compared;
}

// Whether the widget stands in a layout of its window (a value holder that
// no layout places never takes room).
bool InALayout(QWidget *w) {
  const auto holds = [w](auto &&self, QLayout *layout) -> bool {
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
      QLayoutItem *item = layout->itemAt(i);
      if (item->widget() == w) return true;
      if (self(self, item->layout())) return true;
    }
    return false;
  };
  return w->parentWidget() && holds(holds, w->parentWidget()->layout());
}

// The labels, panels and choices the screen keeps hidden in its layout,
// that it shows as it is used.
QList<QWidget *> HiddenNotes(QWidget *window) {
  QList<QWidget *> notes;
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (w->isVisibleTo(window) || !InALayout(w)) continue;
    if (!w->parentWidget()->isVisibleTo(window) && w->parentWidget() != window) continue;  // another page
    if (qobject_cast<QLabel *>(w) || qobject_cast<QComboBox *>(w)) notes << w;
  }
  return notes;
}

// Each hidden note, panel and choice shown in turn, then hidden again:
// no box moves. A note without a text shows one.
void ExpectEveryHiddenNoteKeepsItsRoom(QWidget *window) {
  for (QWidget *note : HiddenNotes(window)) {
    const Places before = PlacesOf(window);
    auto *label = qobject_cast<QLabel *>(note);
    const QString text = label ? label->text() : QString();
    if (label && text.isEmpty()) label->setText(QStringLiteral("Record updated"));
    note->show();
    ExpectNoneMoved(before, window, QStringLiteral("shown: ") + note->objectName());
    note->hide();
    if (label) label->setText(text);
    ExpectNoneMoved(before, window, QStringLiteral("hidden again: ") + note->objectName());
  }
}

// The radio buttons a click turns off with `clicked`: those of its own
// choice (its group, or without one the buttons beside it in the same
// widget). A choice placed inside another's widget must not take part in it.
bool OneChoice(const QRadioButton *a, const QRadioButton *b) {
  if (a->group() || b->group()) return a->group() == b->group();
  return a->parentWidget() == b->parentWidget();
}

// Each radio button a person can reach clicked in turn: a choice already
// made stays made, and a click changes no other choice than its own; the
// choice made before is clicked again after.
void ExpectEveryRadioKeepsToItsChoice(QWidget *window) {
  const QList<QRadioButton *> radios = window->findChildren<QRadioButton *>();
  for (QRadioButton *clicked : radios) {
    if (!clicked->isVisibleTo(window) || !clicked->isEnabled()) continue;
    SCOPED_TRACE(clicked->objectName().toStdString());
    std::map<QRadioButton *, bool> was;
    QRadioButton *madeBefore = nullptr;
    for (QRadioButton *r : radios) {
      was[r] = r->isChecked();
      if (r != clicked && r->isChecked() && OneChoice(r, clicked)) madeBefore = r;
    }
    clicked->click();  // as a person's click on its circle or caption
    QApplication::processEvents();
    EXPECT_TRUE(clicked->isChecked()) << "a click leaves the button chosen";
    for (QRadioButton *r : radios) {
      if (r != clicked && !OneChoice(r, clicked)) {
        EXPECT_EQ(r->isChecked(), was[r]) << r->objectName().toStdString() << " of another choice changed";
      }
    }
    if (madeBefore) {
      madeBefore->click();
      QApplication::processEvents();
    }
  }
}

// A text typed key by key and the box left with Tab.
void TypeAndLeave(QLineEdit *box, const QString &text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Tab);
  QApplication::processEvents();
}

class BoxesStayTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallWorkWindows();
    main_->resize(kMaximisedAt1024x768);
    testrows::AddPayer(1, {{"NAME", "Acme"}, {"COMP_ID", "12-3456789"}, {"OFFICECODE", "ACM"},
                           {"ADDRESS1", "1 Main St"}, {"CITY", "Springfield"}, {"STATE", "IL"}, {"ZIP", "62701"},
                           {"TELEPHONE", "(555) 123-4567"}, {"CONTACTNAME", "Pat Doe"}});
    settle();
  }
  void TearDown() override {
    prompts_->allowAny();
    frmDataList::Unload();
    settle();
    MainWindowFixture::TearDown();
  }
  // A recipient of every type, so that each screen lists one.
  void AddRecipient() {
    testrows::Columns columns{{"SSN", "600-10-0001"}, {"FNAME", "Ann"},        {"LNAME", "Able"},
                              {"NAMELIST", "600-10-0001   Able, Ann"},          {"ADDRESS1", "5 Oak Ave"},
                              {"CITY", "Dover"},           {"STATE", "DE"},     {"ZIP", "19901"},
                              {"CHKSSN", -1}};
    for (const QString &code : formtable::ReturnTables()) columns.insert(code.toUpper(), -1);
    testrows::AddPayee(1, 1, columns);
  }
};

// Every registered screen, opened as its menu command opens it: choosing the
// payer, picking the recipient, and each note, panel and choice it hides
// moves no box.
TEST_F(BoxesStayTest, NoNoteOrChoiceMovesABoxOfAnEntryScreen) {
  AddRecipient();
  const QStringList codes = everywindow::ScreenCodes();
  ASSERT_TRUE(codes.contains("W2") && codes.contains("1096") && codes.contains("W3"));
  for (const QString &code : codes) {
    SCOPED_TRACE(code.toStdString());
    prompts_->allowAny();
    const formtable::Entry *form = formtable::Find(code);
    frmDataList *list = everywindow::OpenScreen(code);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Screen(), nullptr);
    QWidget *screen = list->Screen()->Window();
    const Places opened = PlacesOf(screen);
    ASSERT_GE(opened.size(), 5u);
    selectionclicks::ChoosePayer(list, QStringLiteral("acm"));
    settle();
    EXPECT_GE(ExpectNoneMoved(opened, screen, QStringLiteral("the payer chosen")), 5);
    if (!form->transmittal && list->lstEmployee()->model()->rowCount() > 0) {
      const Places chosen = PlacesOf(screen);
      list->SelectEmployee(0);
      settle();
      ExpectNoneMoved(chosen, screen, QStringLiteral("the recipient picked"));
    }
    auto *pages = screen->findChild<QTabWidget *>(QStringLiteral("tabFormPages"));
    for (int p = 0; p < (pages ? pages->count() : 1); ++p) {
      if (pages) pages->setCurrentIndex(p);
      settle();
      ExpectEveryHiddenNoteKeepsItsRoom(screen);
      ExpectEveryRadioKeepsToItsChoice(screen);
    }
    frmDataList::Unload();
    settle();
  }
}

// The payer chosen in each list of the window that holds him, as a person
// chooses him; how many lists did.
int ChooseThePayer(QWidget *window, const QString &name) {
  int chosen = 0;
  for (QComboBox *list : window->findChildren<QComboBox *>()) {
    if (!list->isVisibleTo(window) || !list->isEnabled()) continue;
    const int at = list->findText(name, Qt::MatchContains);
    if (at < 0) continue;
    list->setCurrentIndex(at);
    emit list->activated(at);
    QApplication::processEvents();
    ++chosen;
  }
  return chosen;
}

// Each choice of every other list of the window made in turn (a template,
// a kind of return, an order) moves no box.
void ExpectEveryChoiceKeepsTheBoxes(QWidget *window, const QString &payer) {
  for (QComboBox *list : window->findChildren<QComboBox *>()) {
    if (!list->isVisibleTo(window) || !list->isEnabled() || list->findText(payer, Qt::MatchContains) >= 0) continue;
    const int was = list->currentIndex();
    const Places before = PlacesOf(window);
    for (int at = 0; at < list->count(); ++at) {
      list->setCurrentIndex(at);
      emit list->activated(at);
      ExpectNoneMoved(before, window, list->objectName() + QStringLiteral(" chosen: ") + list->itemText(at));
    }
    if (was >= 0) {
      list->setCurrentIndex(was);
      emit list->activated(was);
      QApplication::processEvents();
    }
  }
}

// A window a command opened, as it is used: the payer chosen where it has
// a payer choice, each other choice made, each hidden note shown in turn.
void ExpectTheWindowKeepsItsBoxes(QWidget *window) {
  SCOPED_TRACE(window->objectName().toStdString());
  const QString payer = QStringLiteral("Acme");
  const Places opened = PlacesOf(window);
  if (ChooseThePayer(window, payer) > 0) ExpectNoneMoved(opened, window, QStringLiteral("the payer chosen"));
  ExpectEveryChoiceKeepsTheBoxes(window, payer);
  ExpectEveryHiddenNoteKeepsItsRoom(window);
  ExpectEveryRadioKeepsToItsChoice(window);
}


// Every other window the main window's commands open, as the command opens
// it (a dialog it waits on included): choosing the payer where the window
// has a payer choice, making each other choice, and showing each note and
// panel it hides moves no box. A command added later is swept too, or
// said here why not.
TEST_F(BoxesStayTest, NoNoteOrChoiceMovesABoxOfAnyOtherWindow) {
  AddRecipient();
  const everywindow::OtherWindows windows;
  QStringList swept;
  everywindow::EachOtherWindow(*main_, {.before = [this](const shell::Command &) { prompts_->allowAny(); },
                                        .look =
                                            [&swept](QWidget *w) {
                                              ExpectTheWindowKeepsItsBoxes(w);
                                              swept << w->objectName();
                                            },
                                        .after = [this](const shell::Command &) { prompts_->allowAny(); }});
  for (const char *window : {"frmMasterPayers", "frmPayeesErr", "frmTaxPrint", "frmEfileAccount", "frmTaxEfile",
                             "frmPrintCriteria", "frmSearchPriorYearTaxSoftware", "frmDataImportPrep", "frmArchive",
                             "frmOpen", "frmTutorial", "frmInstructions", "frmAbout", "frmRollOverMsg"})
    EXPECT_TRUE(swept.contains(QLatin1String(window))) << window << " swept";
  for (const auto &[name, why] : everywindow::CommandsNotSwept())
    EXPECT_NE(shell::FindCommand(name), nullptr) << name.toStdString();
}

// The e-file screen as it is used: the form and the payer chosen, a
// recipient clicked, every one selected and the choice reset. Its counts,
// the count chosen and its notes come, change and go in room kept for them:
// no list or box moves.
TEST_F(BoxesStayTest, TheEfileScreensCountsAndNotesMoveNoListOrBox) {
  shell::InstallEfileWindows();
  testrows::Insert(QStringLiteral("EfileAccount"), {{"Efile_EMAIL", "a@b.test"},
                                                   {"UserID", "1a2b3c4d-0000-4000-8000-00000000abcd"},
                                                   {"AccountCreated", "-1"}});
  for (int p = 1; p <= 3; ++p) {
    const QString ssn = QStringLiteral("600-10-000%1").arg(p);
    testrows::AddPayee(1, p, {{"SSN", ssn}, {"FNAME", "Ann"}, {"LNAME", QStringLiteral("Able%1").arg(p)},
                              {"NAMELIST", ssn + QStringLiteral("   Able%1, Ann").arg(p)}, {"ADDRESS1", "5 Oak Ave"},
                              {"CITY", "Dover"}, {"STATE", "DE"}, {"ZIP", "19901"}, {"1099MISC", -1}});
    testrows::AddReturn(QStringLiteral("1099MISC"), 1, p, QStringLiteral("1"),
                        {{"P_NAME", "Acme"}, {"R_ADDR", "5 Oak Ave"}, {"RENTS", "100.00"}, {"VOID", ""},
                         {"EFILE", p == 3 ? "Y" : "N"}});
  }
  prompts_->allowAny();
  main_->RunCommand(QStringLiteral("mnuElectronicFiling"));
  settle();
  QWidget *w = nullptr;
  for (QWidget *loaded : dialogs::LoadedWindows())
    if (loaded->objectName() == QLatin1String("frmTaxEfile")) w = loaded;
  ASSERT_NE(w, nullptr);
  auto *forms = w->findChild<QComboBox *>(QStringLiteral("cboTaxForms"));
  auto *payers = w->findChild<QComboBox *>(QStringLiteral("cboPayer"));
  auto *open = w->findChild<QAbstractItemView *>(QStringLiteral("lstPayees"));
  auto *filed = w->findChild<QAbstractItemView *>(QStringLiteral("lstEfiled"));
  ASSERT_TRUE(forms && payers && open && filed);
  ASSERT_TRUE(forms->isEnabled());
  const auto choose = [&](QComboBox *box, const QString &text) {
    const int at = box->findText(text, Qt::MatchContains);
    ASSERT_GE(at, 0) << text.toStdString() << " in " << box->objectName().toStdString() << " of " << box->count();
    box->setCurrentIndex(at);
    emit box->activated(at);
    settle();
  };
  choose(forms, QStringLiteral("1099-MISC"));
  if (!payers->currentText().contains(QLatin1String("Acme"))) choose(payers, QStringLiteral("Acme"));
  ASSERT_EQ(open->model()->rowCount(), 2);
  ASSERT_EQ(filed->model()->rowCount(), 1);
  // The lists and every box, where they stand with the payer's counts shown.
  Places listed = PlacesOf(w);
  for (QAbstractItemView *list : {open, filed})
    listed[list->objectName()] = QRect(list->mapTo(w, QPoint(0, 0)), list->size());
  const auto expectStill = [&](const QString &what) {
    ExpectNoneMoved(listed, w, what);
    for (QAbstractItemView *list : {open, filed})
      EXPECT_EQ(QRect(list->mapTo(w, QPoint(0, 0)), list->size()), listed[list->objectName()])
          << what.toStdString() << ": " << list->objectName().toStdString() << " moved";
  };
  const auto click = [&](QAbstractItemView *list, int row) {
    const QModelIndex entry = list->model()->index(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    settle();
  };
  click(open, 0);
  expectStill(QStringLiteral("a recipient clicked"));
  click(filed, 0);
  expectStill(QStringLiteral("an e-filed recipient clicked"));
  w->findChild<QAbstractButton *>(QStringLiteral("cmdSelectAll"))->click();
  settle();
  expectStill(QStringLiteral("every recipient selected"));
  w->findChild<QAbstractButton *>(QStringLiteral("cmdSelectAll"))->click();
  settle();
  expectStill(QStringLiteral("the choice reset"));
  ExpectEveryHiddenNoteKeepsItsRoom(w);
  for (QLabel *note : w->findChildren<QLabel *>()) {
    if (!note->isVisibleTo(w) || note->objectName().isEmpty() || !InALayout(note)) continue;
    const QString was = note->text();
    note->setText(QStringLiteral("Total Payees: 3\nPayees Available: 2\nPayees E-filed: 1\nReturns: 3\nCorrected: 0"));
    expectStill(QStringLiteral("grown: ") + note->objectName());
    note->setText(was);
  }
  prompts_->allowAny();
  ASSERT_TRUE(dialogs::LeaveAllExcept({}));
  settle();
}

// The payer screen as a payer is typed: the e-file notes of a street too
// long and of a foreign address, and the address boxes of another country,
// move no box.
TEST_F(BoxesStayTest, ThePayerScreensNotesAndCountriesMoveNoBox) {
  frmCompany *w = frmCompany::Load(frmCompany::Opener::PayerList);
  ASSERT_NE(w, nullptr);
  w->chkNewRec->setChecked(true);
  w->cmdBlankScreen_Click();
  w->show();
  settle();
  const Places empty = PlacesOf(w);
  ASSERT_FALSE(w->lblEfileNote->isVisible());
  TypeAndLeave(w->txtAddress1, QStringLiteral("1200 Northwest Industrial Parkway"));
  EXPECT_TRUE(w->lblEfileNote->isVisible()) << "the street's note";
  ExpectNoneMoved(empty, w, QStringLiteral("the street's note"));
  EXPECT_GE(w->lblEfileNote->height(), w->lblEfileNote->heightForWidth(w->lblEfileNote->width()))
      << "the note reads whole: " << w->lblEfileNote->text().toStdString();
  for (const char *country : {"Canada", "Germany", ""}) {
    SCOPED_TRACE(country);
    const int at = *country ? w->cboCountry->findText(QLatin1String(country), Qt::MatchContains) : 0;
    ASSERT_GE(at, 0);
    w->cboCountry->setCurrentIndex(at);
    emit w->cboCountry->activated(at);
    settle();
    ExpectNoneMoved(empty, w, QStringLiteral("the country chosen"));
  }
  w->txtAddress1->clear();
  settle();
  EXPECT_FALSE(w->lblEfileNote->isVisible()) << "the note goes with the long street";
  ExpectNoneMoved(empty, w, QStringLiteral("the note gone"));
  prompts_->allowAny();
  w->close();
  settle();
}

// The payee screen as a recipient is typed: a ZIP code the e-file does not
// take is said once its box is left, not while it is typed; it, the name
// and account-number notes and another country's boxes move no box.
TEST_F(BoxesStayTest, ThePayeeScreensNotesAndCountriesMoveNoBox) {
  payees_ui::PayeeScreenRequest request;
  request.companyId = 1;
  request.newRecord = true;
  payees_ui::frmEmployees w(request, main_.get());
  w.show();
  settle();
  const Places empty = PlacesOf(&w);
  ASSERT_FALSE(w.lblEfileNote->isVisible());
  w.txtZip->setFocus();
  QTest::keyClick(w.txtZip, Qt::Key_1);
  settle();
  EXPECT_FALSE(w.lblEfileNote->isVisible()) << "no note while the ZIP code is typed";
  QTest::keyClick(w.txtZip, Qt::Key_Tab);
  settle();
  EXPECT_TRUE(w.lblEfileNote->isVisible()) << "the ZIP code's note once its box is left";
  EXPECT_TRUE(w.lblEfileNote->text().contains(QStringLiteral("ZIP"))) << w.lblEfileNote->text().toStdString();
  ExpectNoneMoved(empty, &w, QStringLiteral("the ZIP code's note"));
  TypeAndLeave(w.txtZip, QStringLiteral("19901"));
  EXPECT_FALSE(w.lblEfileNote->isVisible()) << "the note goes once the ZIP code is mended";
  TypeAndLeave(w.txtLName, QStringLiteral("Oberholzer-Brandtmann-Smith"));
  EXPECT_TRUE(w.lblEfileNote->isVisible()) << "the last name's note";
  ExpectNoneMoved(empty, &w, QStringLiteral("the last name's note"));
  EXPECT_GE(w.lblEfileNote->height(), w.lblEfileNote->heightForWidth(w.lblEfileNote->width()))
      << "the note reads whole: " << w.lblEfileNote->text().toStdString();
  for (const char *country : {"Canada", "Germany"}) {
    SCOPED_TRACE(country);
    const int at = w.cboCountry->findText(QLatin1String(country), Qt::MatchContains);
    ASSERT_GE(at, 0);
    w.cboCountry->setCurrentIndex(at);
    emit w.cboCountry->activated(at);
    settle();
    ExpectNoneMoved(empty, &w, QStringLiteral("the country chosen"));
  }
  prompts_->allowAny();
  w.reject();
  settle();
}

}  // namespace
