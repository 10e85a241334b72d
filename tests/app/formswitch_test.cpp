// Another form chosen while the file takes no writes (a full disk under the
// work tables the lists are read through): the change is whole or not at
// all. What cannot be read is named, and the screen shown keeps its payer,
// lists, pick, return and what was typed; once the file takes writes again
// the same choice goes through.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>
#include <sqlite3.h>

#include "../forms/entryscreen/typing.h"
#include "../selection/selectionclicks.h"
#include "faultvfs.h"
#include "forms/formscreen.h"
#include "forms/table/table.h"
#include "mainwindow_fixture.h"
#include "payees/ui/menucommands.h"
#include "selection/frmdatalist.h"
#include "data/statements.h"
#include "shell/commandregistry.h"
#include "shell/formwindows.h"
#include "shell/seams.h"
#include "data/dbbatch.h"
#include "totals/modw3.h"
#include "totals/w3cbuild.h"
#include "testrows.h"
#include "work/records.h"
#include "workwindows.h"

namespace {

using formtable::Group;
using formtable::Kind;

const QString kAnn = QStringLiteral("400-11-1111");
const QString kBob = QStringLiteral("400-22-2222");
const QString kUnsaved = QStringLiteral("You have unsaved data.");

class FormSwitchTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    // Under every connection opened from here on, the main window's too.
    FailingWrites::installFileSystem();
    MainWindowFixture::SetUp();
    payees_ui::RegisterMenuCommands(shell::seams().MenuCommands);
    InstallWorkWindows();
    testrows::AddPayer(1, {{"NAME", "Birch Ranch"}, {"COMP_ID", "12-3456789"}, {"OfficeCode", "BIR"},
                           {"Address1", "10 Ranch Rd"}, {"City", "Austin"}, {"State", "TX"}, {"Zip", "78701"}});
    for (const auto &[number, tin, first] : {std::tuple{1, kAnn, "Ann"}, std::tuple{2, kBob, "Bob"}})
      testrows::AddPayee(1, number, {{"SSN", tin}, {"FNAME", first}, {"LNAME", "Lee"}, {"ADDRESS1", "9 Elm St"},
                                     {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78701"}});
  }
  void TearDown() override {
    frmDataList::Unload();
    settle();
    MainWindowFixture::TearDown();
  }
  // The Tax Forms menu's item of a type, chosen.
  void Choose(const char *code) {
    QAction *item = main_->MenuItem(formtable::Find(QString::fromLatin1(code))->menuItem);
    ASSERT_NE(item, nullptr) << code;
    item->trigger();
    settle();
  }
  // The first amount box of the return's own figures on the screen shown.
  static QLineEdit *Box() {
    frmDataList *list = frmDataList::Loaded();
    if (!list || !list->Screen()) return nullptr;
    for (const formtable::Box &b : formtable::Find(list->FormCode())->boxes)
      if (b.data && b.group == Group::Return && b.kind == Kind::Amount)
        return list->Screen()->Window()->findChild<QLineEdit *>(b.name);
    return nullptr;
  }
  // The first amount box of the screen shown that takes typing, of any
  // group (the W-2c's amounts are corrections).
  static QLineEdit *AnyAmountBox() {
    frmDataList *list = frmDataList::Loaded();
    if (!list || !list->Screen()) return nullptr;
    for (const formtable::Box &b : formtable::Find(list->FormCode())->boxes) {
      if (b.kind != Kind::Amount) continue;
      auto *box = list->Screen()->Window()->findChild<QLineEdit *>(b.name);
      if (box && box->isEnabled() && !box->isReadOnly()) return box;
    }
    return nullptr;
  }
  static void Retype(QLineEdit *box, const QString &text) {
    box->setFocus();
    box->selectAll();
    TypeInto(box, text);
  }
  // 1099-MISC from the menu, Birch chosen, Ann's return saved and shown
  // again from the lower list with another amount typed and not saved.
  void EditAStoredReturn() {
    Choose("1099MISC");
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    selectionclicks::ChoosePayer(list, QStringLiteral("bir"));
    settle();
    selectionclicks::Pick(list->lstEmployee(), kAnn);
    settle();
    ASSERT_NE(Box(), nullptr);
    TypeInto(Box(), QStringLiteral("125"));
    selectionclicks::Click(list->cmdSave());
    settle();
    selectionclicks::Pick(list->lstFinishedW2(), kAnn);
    settle();
    Retype(Box(), QStringLiteral("300"));
    settle();
    ASSERT_TRUE(list->Screen()->Document().dirty);
  }
};

TEST_F(FormSwitchTest, AFormChosenFromTheMenuOnAFullDiskLeavesTheScreenAsItWas) {
  prompts_->allowAny();
  EditAStoredReturn();
  if (HasFatalFailure()) return;
  frmDataList *list = frmDataList::Loaded();
  const QString payer = list->txtCompany()->text();
  const QStringList upper = selectionclicks::Tins(list->lstEmployee());
  const QStringList lower = selectionclicks::Tins(list->lstFinishedW2());
  ASSERT_EQ(lower, QStringList{kAnn});
  const QString typed = Box()->text();
  const size_t asked = prompts_->seen().size();
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    Choose("1099INT");
  }
  QString said;
  for (size_t i = asked; i < prompts_->seen().size(); ++i) said += prompts_->seen()[i].text + QLatin1Char('|');
  ASSERT_EQ(prompts_->seen().size(), asked + 1) << "one message, and no question about the edits: "
                                                << said.toStdString();
  EXPECT_EQ(prompts_->seen().back().text.toStdString(),
            "The 1099-INT form could not be opened, as the payer's recipient lists could not be read: the disk is "
            "full. Nothing was changed; what was saved before is kept.");
  ASSERT_EQ(frmDataList::Loaded(), list) << "the window shown stays";
  EXPECT_EQ(list->FormCode(), "1099MISC");
  EXPECT_EQ(main_->Context()->formCode(), "1099MISC");
  EXPECT_EQ(main_->Context()->payer(), 1);
  EXPECT_EQ(list->txtCompany()->text(), payer);
  EXPECT_EQ(selectionclicks::Tins(list->lstEmployee()), upper);
  EXPECT_EQ(selectionclicks::Tins(list->lstFinishedW2()), lower);
  EXPECT_EQ(list->lstFinishedW2()->currentRow(), 0) << "the pick stays";
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->text(), typed);
  EXPECT_TRUE(list->Screen()->Document().dirty);
  EXPECT_EQ(list->Screen()->ShownReturn().persId, 1) << "Ann's return is still the one shown";

  // The file takes writes again: the edits let go, 1099-INT opens on Birch
  // with his recipients.
  prompts_->message(kUnsaved, prompt::No);
  Choose("1099INT");
  prompts_->verifyDone();
  list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->FormCode(), "1099INT");
  EXPECT_EQ(list->txtCompany()->text(), payer);
  EXPECT_EQ(selectionclicks::Tins(list->lstEmployee()), (QStringList{kAnn, kBob}));
}

// The payer's returns a transmittal totals, stored for Ann: the W-2, the
// W-2c and the 1099-MISC each count on one transmittal.
void StoreAnnsReturn(const QString &code) {
  const std::map<QString, testrows::Columns> columns = {
      {"1099MISC", {{"VOID", ""}, {"EFILE", "N"}, {"RENTS", "779.00"}}},
      {"W2", {{"EFILE", "N"}, {"FEDERALID", "12-3456789"}, {"EE_SSN", kAnn}}},
      {"W2C", {{"EE_SSN", kAnn}, {"YR_CORR", "2013"}}}};
  testrows::AddReturn(code, 1, 1, "1", columns.at(code));
  const work::Records::Arranging arranging;
  ASSERT_FALSE(db().Execute(QStringLiteral("UPDATE PERSON SET [%1] = -1 WHERE PERSID = 1").arg(code),
                            QStringLiteral("Ann's return")));
  // The W-2c with its year's W-3c, as its save leaves them: the W-3c then
  // has nothing to write when it opens.
  if (code == QLatin1String("W2C")) {
    DBBatch batch;
    ASSERT_TRUE(totals::BuildW3C(batch, 1, QStringLiteral("2013")));
    ASSERT_TRUE(batch.Commit());
  }
}

// Every road to a transmittal, over the screen of a type it totals, while
// the file takes no writes: its figures are built by writing, so it opens
// whole or not at all. Refused, the screen shown keeps its payer, lists and
// what was typed, with one message saying what failed; edits on it are
// asked about before anything is written (staying writes nothing at all).
// The roads are the registry's transmittal commands, by their menu items and
// toolbar buttons, and the e-file problems list's W-3.
TEST_F(FormSwitchTest, ATransmittalOpenedOnAFullDiskIsWholeOrNothing) {
  // The type each transmittal takes the payer over from.
  const std::map<QString, const char *> totals = {{"W3", "W2"}, {"W3C", "W2C"}, {"1096", "1099MISC"}};
  struct Road {
    std::string name;
    QString code;
    std::function<void()> go;
  };
  std::vector<Road> roads;
  for (const shell::Command &c : shell::Commands()) {
    const formtable::Entry *type = formtable::Find(c.formCode);
    if (!type || !type->transmittal) continue;
    ASSERT_TRUE(totals.count(type->code)) << "a transmittal this test does not know: " << type->code.toStdString();
    roads.push_back({c.name.toStdString(), type->code, [this, type] {
                       QAction *item = main_->MenuItem(type->menuItem);
                       ASSERT_NE(item, nullptr);
                       item->trigger();
                     }});
    if (!type->toolButton.name.isEmpty())
      roads.push_back({type->toolButton.name.toStdString(), type->code, [this, type] {
                         QPushButton *button = main_->Button(type->toolButton.name);
                         ASSERT_NE(button, nullptr);
                         button->click();
                       }});
  }
  ASSERT_EQ(roads.size(), 6u) << "three transmittals, each by its menu item and its button";
  roads.push_back({"frmEfileProblems.cmdReturn", QStringLiteral("W3"),
                   [] { shell::OpenReturnToMend(1, QStringLiteral("Birch Ranch"), QStringLiteral("W3"), {}); }});
  for (const auto &[code, from] : totals) StoreAnnsReturn(QString::fromLatin1(from));
  if (HasFatalFailure()) return;
  prompts_->allowAny();

  enum class Edits { None, Stay, LetGo };
  for (const Road &road : roads) {
    for (const Edits edits : {Edits::None, Edits::Stay, Edits::LetGo}) {
      const QString from = QString::fromLatin1(totals.at(road.code));
      SCOPED_TRACE(road.name + " over " + from.toStdString() + (edits == Edits::None   ? ""
                                                                : edits == Edits::Stay ? ", edited, stay"
                                                                                       : ", edited, let go"));
      Choose(from.toLatin1().constData());
      frmDataList *list = frmDataList::Loaded();
      ASSERT_NE(list, nullptr);
      selectionclicks::ChoosePayer(list, QStringLiteral("bir"));
      settle();
      ASSERT_EQ(main_->Context()->payer(), 1);
      if (edits != Edits::None) {
        selectionclicks::Pick(list->lstEmployee(), kBob);
        settle();
        ASSERT_NE(AnyAmountBox(), nullptr);
        TypeInto(AnyAmountBox(), QStringLiteral("125"));
        settle();
        ASSERT_TRUE(list->Screen()->Document().dirty);
      }
      const QString payer = list->txtCompany()->text();
      const QStringList upper = selectionclicks::Tins(list->lstEmployee());
      const QStringList lower = selectionclicks::Tins(list->lstFinishedW2());
      const QString typed = AnyAmountBox() ? AnyAmountBox()->text() : QString();
      const size_t asked = prompts_->seen().size();
      const int refusedBefore = FailingWrites::refused();
      int refused = 0;
      {
        FailingWrites full(databasePath(), SQLITE_FULL);
        if (edits != Edits::None) prompts_->message(kUnsaved, edits == Edits::Stay ? prompt::Yes : prompt::No);
        road.go();
        settle();
        refused = FailingWrites::refused() - refusedBefore;
      }
      prompts_->verifyDone();
      QStringList said;
      for (size_t i = asked; i < prompts_->seen().size(); ++i) said << prompts_->seen()[i].text;
      const bool switched = frmDataList::Loaded() && frmDataList::Loaded()->FormCode() == road.code;
      if (edits == Edits::Stay) {
        EXPECT_EQ(said.size(), 1) << said.join('|').toStdString();
        EXPECT_EQ(refused, 0) << "nothing is written before the user answered";
      } else if (switched) {
        // Whole: nothing it shows failed.
        for (const QString &text : said) EXPECT_FALSE(text.contains(QLatin1String("could not"))) << text.toStdString();
        EXPECT_EQ(main_->Context()->payer(), 1);
      } else {
        const QString display = formtable::Find(road.code)->displayName;
        ASSERT_EQ(said.size(), edits == Edits::LetGo ? 2 : 1) << said.join('|').toStdString();
        if (edits == Edits::LetGo) {
          EXPECT_TRUE(said.front().contains(kUnsaved)) << "the question comes first";
        }
        EXPECT_EQ(said.back().toStdString(),
                  ("The " + display + " could not be opened, as the payer's totals could not be built: the disk is "
                   "full. Nothing was changed; what was saved before is kept.").toStdString());
      }
      // The W-3 and the 1096 write what they show; the W-3c of stored
      // rows only reads.
      EXPECT_EQ(switched, edits != Edits::Stay && road.code == QLatin1String("W3C"));
      if (!switched) {
        ASSERT_EQ(frmDataList::Loaded(), list) << "the window shown stays";
        EXPECT_EQ(list->FormCode(), from);
        EXPECT_EQ(main_->Context()->formCode(), from);
        EXPECT_EQ(main_->Context()->payer(), 1);
        EXPECT_EQ(list->txtCompany()->text(), payer);
        EXPECT_EQ(selectionclicks::Tins(list->lstEmployee()), upper);
        EXPECT_EQ(selectionclicks::Tins(list->lstFinishedW2()), lower);
        if (edits != Edits::None) {
          ASSERT_NE(AnyAmountBox(), nullptr);
          EXPECT_EQ(AnyAmountBox()->text(), typed);
          EXPECT_TRUE(list->Screen()->Document().dirty);
        }
        // The file takes writes again: the same road opens the transmittal
        // on Birch, the edits asked about again.
        if (edits != Edits::None) prompts_->message(kUnsaved, prompt::No);
        road.go();
        settle();
        prompts_->verifyDone();
        ASSERT_NE(frmDataList::Loaded(), nullptr);
        EXPECT_EQ(frmDataList::Loaded()->FormCode(), road.code);
        EXPECT_EQ(frmDataList::Loaded()->txtCompany()->text(), payer);
        EXPECT_EQ(main_->Context()->payer(), 1);
      }
      frmDataList::Unload();
      settle();
    }
  }
}

// The W-3's own payer box while the file takes no writes: the W-3 of the
// payer chosen is built before he is put in work, so the choice is whole
// or nothing, told once; the W-3 shows no half of him and its Save says
// why it saves nothing. Once the file takes writes again the same choice
// shows his W-3, and Save stores it.
TEST_F(FormSwitchTest, TheW3sOwnPayerBoxOnAFullDiskIsWholeOrNothing) {
  StoreAnnsReturn(QStringLiteral("W2"));
  if (HasFatalFailure()) return;
  ASSERT_EQ(modW3::CalculatePaperW3(1), modW3::Stored::Created);
  prompts_->allowAny();
  Choose("W3");
  frmDataList *list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->FormCode(), "W3");
  ASSERT_EQ(main_->Context()->payer(), 0) << "no payer was in work";
  QWidget *w3 = list->Screen()->Window();
  const auto box = [w3](const char *name) { return w3->findChild<QLineEdit *>(QLatin1String(name)); };
  ASSERT_NE(box("Label66"), nullptr);
  const auto said = [this](size_t from) {
    QStringList texts;
    for (size_t i = from; i < prompts_->seen().size(); ++i) texts << prompts_->seen()[i].text;
    return texts;
  };

  size_t asked = prompts_->seen().size();
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    selectionclicks::ChoosePayer(list, QStringLiteral("bir"));
    settle();
  }
  EXPECT_EQ(said(asked), QStringList{QStringLiteral("The payer chosen could not be shown, as the payer's W-3 totals "
                                                    "could not be built: the disk is full. Nothing was changed; what was saved "
                                                    "before is kept.")});
  EXPECT_EQ(main_->Context()->payer(), 0) << "the payer chosen is not in work";
  EXPECT_EQ(box("Label66")->text(), "") << "no half of his W-3 is shown";
  EXPECT_EQ(box("txtE")->text(), "");
  asked = prompts_->seen().size();
  if (list->cmdSave()->isEnabled()) {
    selectionclicks::Click(list->cmdSave());
    settle();
    EXPECT_FALSE(said(asked).isEmpty()) << "a Save that saves nothing says why";
  }

  selectionclicks::ChoosePayer(list, QStringLiteral("bir"));
  settle();
  EXPECT_EQ(main_->Context()->payer(), 1);
  EXPECT_EQ(box("Label66")->text(), "Birch Ranch");
  EXPECT_EQ(selectionclicks::Tins(list->lstFinishedW2()).size(), 1) << "Ann's W-2 listed";
  TypeInto(box("txtContact"), QStringLiteral("Pat Lee"));
  TypeInto(box("txtPhone"), QStringLiteral("5551234567"));
  ASSERT_TRUE(list->cmdSave()->isEnabled());
  selectionclicks::Click(list->cmdSave());
  settle();
  EXPECT_EQ(db().GetDBHandle()->scalar(QStringLiteral("SELECT CONTACT_NAME FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'")).toString(),
            "Pat Lee") << "the payer's contact, kept as typed";
}

// A transmittal opened while a payer is in work opens on him, whatever
// return type was in work: the W-3 and W-3c over the 1099-INT, the W-3
// over the W-2 it totals (built ahead of the switch) showing his W-3 whole
// with Save ready, the 1096 over the W-2 (a type it does not total, so no
// type is chosen for it).
TEST_F(FormSwitchTest, ATransmittalOpensOnThePayerInWork) {
  StoreAnnsReturn(QStringLiteral("W2"));
  if (HasFatalFailure()) return;
  prompts_->allowAny();
  for (const auto &[code, from] : {std::pair{"W3", "1099INT"}, std::pair{"W3", "W2"}, std::pair{"W3C", "1099INT"},
                                   std::pair{"1096", "W2"}}) {
    SCOPED_TRACE(code);
    Choose(from);
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    selectionclicks::ChoosePayer(list, QStringLiteral("bir"));
    settle();
    ASSERT_EQ(main_->Context()->payer(), 1);
    const QString payer = list->txtCompany()->text();
    Choose(code);
    list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FormCode(), code);
    EXPECT_EQ(main_->Context()->payer(), 1);
    EXPECT_EQ(list->txtCompany()->text(), payer) << "not \"Select Payer\"";
    if (QLatin1String(code) == QLatin1String("W3")) {
      // His W-3 shown whole, the selection window's Save ready for it.
      QWidget *w3 = list->Screen()->Window();
      const auto box = [w3](const char *name) {
        const QLineEdit *e = w3->findChild<QLineEdit *>(QLatin1String(name));
        return e ? e->text() : QStringLiteral("<no box>");
      };
      EXPECT_EQ(box("Label66"), "Birch Ranch");
      EXPECT_EQ(box("txtE"), "12-3456789");
      EXPECT_TRUE(list->cmdSave()->isEnabled());
    }
    frmDataList::Unload();
    settle();
  }
}

}  // namespace
