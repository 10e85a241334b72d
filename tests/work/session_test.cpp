// The work session's Save, Delete and Undelete on a screen with no widget:
// the return is its document's keys and its values by column, saved by the
// form table's statements. Each command is one unit of work.
#include <gtest/gtest.h>

#include "../forms/formdata/formdatafixture.h"
#include "forms/formdata/createreturn.h"
#include "forms/formdata/insertemp.h"
#include "forms/formdata/returnsave.h"
#include "forms/formscreen.h"
#include "work/records.h"
#include "work/returndocument.h"
#include "worksession/session.h"
#include "data/dbbatch.h"
#include "data/dbobj.h"
#include "faultvfs.h"
#include "workinhandaccess.h"

#include <QSignalSpy>
#include <sqlite3.h>

namespace {

// A view of the return in work that is nothing but its document and values.
class DocumentScreen : public FormScreen {
 public:
  explicit DocumentScreen(const formtable::Entry &form) : form_(form) {}

  QWidget *Window() override { return nullptr; }
  void FlashCaption(const QString &) override {}
  work::ReturnDocument Document() const override {
    work::ReturnDocument shown = doc;
    shown.setValue(QStringLiteral("CORRECTED"), corrected ? QStringLiteral("X") : QString());
    shown.setValue(QStringLiteral("VOID"), voided ? QStringLiteral("X") : QString());
    for (const formtable::Box &b : form_.boxes) {
      if (b.source == formtable::Source::Payer) shown.setValue(b.column, values.Payer);
      if (b.source == formtable::Source::SSN) shown.setValue(b.column, values.SSN);
    }
    return shown;
  }
  void SetVoid(bool on) override { voided = on; }
  SaveResult Write(Writing what) override {
    switch (what) {
      case Writing::Insert: return Insert() ? SaveResult::Saved : SaveResult::NothingKept;
      case Writing::Update: return Update();
      case Writing::SaveNew: return SaveNewEmp();
      case Writing::Delete: break;
    }
    return SaveResult::Saved;
  }
  SaveResult Update() {
    const formdata::ReturnValues v = Values();
    const bool marking = voided != formdata::StoredVoid(form_, v);
    const result::Result r = marking ? formdata::MarkVoid(form_, v, voided) : formdata::UpdateReturn(form_, v);
    return r.ok() ? SaveResult::Saved : SaveResult::NothingKept;
  }
  bool Insert() {
    formdata::ReturnValues v = Values();
    if (!formdata::InsertReturn(form_, v).ok()) return false;
    doc.key.idClient = v.IDClient;
    return true;
  }
  SaveResult SaveNewEmp() {
    formdata::ReturnValues v = Values();
    if (!formdata::SaveNewRecipient(form_, v, formdata::RecipientRow::Insert).ok()) return SaveResult::NothingKept;
    doc.key = {v.PersID, v.IDClient};
    return SaveResult::Saved;
  }
  void Clear(Clearing what = Clearing::Every) override {
    if (what == Clearing::Return) values.box.clear();
  }
  const formtable::Entry &Type() const override { return form_; }
  void Show(const work::ReturnDocument &) override {}
  bool ShowPayer(const QString &) override { return true; }
  void ShowNew(const payees::PayeeRecord &, const QString &) override {}
  bool DataEditted() override { return false; }
  bool Verify(Checking = Checking::Listed) override { return true; }

  formdata::ReturnValues Values() const {
    formdata::ReturnValues v = values;
    v.CompanyID = doc.payer;
    v.PersID = static_cast<int>(doc.key.persId);
    v.IDClient = doc.key.idClient;
    v.HeldTin = v.SSN;
    v.box.insert(QStringLiteral("VOID"), voided ? QStringLiteral("X") : QString());
    return v;
  }

  work::ReturnDocument doc;
  formdata::ReturnValues values;
  bool voided = false;
  bool corrected = false;

 private:
  const formtable::Entry &form_;
};

class SessionTest : public FormDataTest {
 protected:
  void SetUp() override {
    FormDataTest::SetUp();
    // Payer 1's recipient 7 with one stored 1099-MISC.
    formdata::ScreenValues stored = Sample(1, 7);
    ASSERT_TRUE(formdata::InsertEmp(form_, stored));
    ASSERT_TRUE(formdata::Create(form_, stored));
    static_cast<formdata::ScreenValues &>(screen_.values) = Sample(1, 7);
    screen_.values.box.insert(QStringLiteral("RENTS"), QStringLiteral("250.00"));
    screen_.doc = {.payer = 1, .key = {7, QStringLiteral("1")}};
    session_.chooseForm(QStringLiteral("1099MISC"));
    session_.putPayerInWork(1);
    session_.setScreen(&screen_);
  }
  // The payee picked in the selection window's upper list, or his filed
  // return in the lower list (one entry, selected).
  void PickUpper() {
    session_.pickUpper(0, screen_.values.SSN, 7);
    session_.setLowerList(1, false);
  }
  void PickFiled() {
    session_.pickLower(0, screen_.values.SSN, 7);
    session_.setLowerList(1, true);
  }
  static qint64 Returns() { return Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] WHERE PERSID = 7")); }
  static QString Stored(const QString &column, const QString &idClient = QStringLiteral("1")) {
    return Text(QStringLiteral("SELECT %1 FROM [1099MISC] WHERE PERSID = 7 AND ID_CLIENT = ?").arg(column),
                {idClient});
  }

  const formtable::Entry &form_ = *formtable::Find(QStringLiteral("1099MISC"));
  DocumentScreen screen_{form_};
  work::Session session_;
};

TEST_F(SessionTest, AFurtherReturnOfAnUpperListPayeeIsInsertedAndWrittenAsOneUnit) {
  bool verifyFailed = true;
  PickUpper();
  EXPECT_EQ(session_.saveListed(verifyFailed), SaveResult::Saved);
  EXPECT_FALSE(verifyFailed);
  EXPECT_EQ(screen_.doc.key.idClient, "2");
  EXPECT_EQ(Returns(), 2);
  EXPECT_EQ(Stored(QStringLiteral("RENTS"), QStringLiteral("2")).toDouble(), 250.0);

  // The update of a further return fails: its inserted row goes with it.
  MakeFail(QStringLiteral("1099MISC"));
  screen_.doc.key.idClient.clear();
  PickUpper();
  EXPECT_EQ(session_.saveListed(verifyFailed), SaveResult::NothingKept);
  EXPECT_EQ(Returns(), 2);
}

// A save the full disk did not take is told with its cause and what was
// kept, never as done, in that one message; the stored return stays as it
// was.
TEST_F(SessionTest, ASaveOnAFullDiskSaysSoAndKeepsTheStoredReturn) {
  FailingWrites::installFileSystem();
  DBObj::Instance().CloseDB();
  openDatabase();
  QStringList said;
  QObject::connect(&session_, &work::Session::failed, [&said](const QString &text) { said << text; });
  const QString before = Stored(QStringLiteral("RENTS"));
  PickFiled();
  bool verifyFailed = true;
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    EXPECT_EQ(session_.saveListed(verifyFailed), SaveResult::NothingKept);
  }
  EXPECT_EQ(said, QStringList{"The return could not be saved: the disk is full. Nothing was changed; what was saved "
                              "before is kept."});
  EXPECT_EQ(Stored(QStringLiteral("RENTS")), before);
  // The disk has room again: the same save is kept.
  said.clear();
  EXPECT_EQ(session_.saveListed(verifyFailed), SaveResult::Saved);
  EXPECT_TRUE(said.isEmpty());
  EXPECT_EQ(Stored(QStringLiteral("RENTS")).toDouble(), 250.0);
}

// A transmittal is no return: the save of a W-3 the full disk did not
// take names the W-3, as its own screen's failure does.
TEST_F(SessionTest, AFailedSaveOfATransmittalNamesItsForm) {
  struct W3Screen : DocumentScreen {
    using DocumentScreen::DocumentScreen;
    SaveResult Write(Writing) override {
      Exec(QStringLiteral("UPDATE W3 SET CONTACT_NAME = 'Kim' WHERE COMPFEDID = 1"));
      return SaveResult::Kept;
    }
  };
  Exec(QStringLiteral("INSERT INTO W3 (COMPFEDID, FILING, CONTACT_NAME) VALUES (1, 'P', 'Lou')"));
  FailingWrites::installFileSystem();
  DBObj::Instance().CloseDB();
  openDatabase();
  W3Screen w3(*formtable::Find(QStringLiteral("W3")));
  w3.doc = {.payer = 1, .key = {}};
  session_.chooseForm(QStringLiteral("W3"));
  session_.putPayerInWork(1);
  session_.setScreen(&w3);
  QStringList said;
  QObject::connect(&session_, &work::Session::failed, [&said](const QString &text) { said << text; });
  bool verifyFailed = true;
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    EXPECT_EQ(session_.saveListed(verifyFailed), SaveResult::NothingKept);
  }
  session_.setScreen(nullptr);
  EXPECT_EQ(said, QStringList{"The W-3 could not be saved: the disk is full. Nothing was changed; what was saved "
                              "before is kept."});
  EXPECT_EQ(Text(QStringLiteral("SELECT CONTACT_NAME FROM W3")), "Lou");
}

TEST_F(SessionTest, ATinNewToThePayerIsStoredWithItsPayeeRow) {
  screen_.values.SSN = QStringLiteral("123-45-0000");
  screen_.doc = {.payer = 1, .key = {}};
  bool verifyFailed = false;
  PickUpper();
  EXPECT_EQ(session_.saveListed(verifyFailed), SaveResult::Saved);
  EXPECT_GT(screen_.doc.key.persId, 7);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND SSN = '123-45-0000'")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] WHERE PERSID = ?"), {screen_.doc.key.persId}), 1);
  EXPECT_EQ(Returns(), 1);  // the payee's return under the old TIN is untouched
}

TEST_F(SessionTest, ACorrectedReturnCountsAsNotPrintedAndTheOthersStayPrinted) {
  bool verifyFailed = false;
  PickUpper();
  ASSERT_EQ(session_.saveListed(verifyFailed), SaveResult::Saved);
  Exec(QStringLiteral("UPDATE [1099MISC] SET PRINTED = -1 WHERE PERSID = 7"));
  screen_.doc.key.idClient = QStringLiteral("1");
  PickFiled();
  EXPECT_EQ(session_.saveListed(verifyFailed), SaveResult::Saved);
  EXPECT_EQ(Stored(QStringLiteral("PRINTED")), "-1");  // not corrected: still printed

  screen_.corrected = true;
  PickFiled();
  EXPECT_EQ(session_.saveListed(verifyFailed), SaveResult::Saved);
  EXPECT_EQ(Stored(QStringLiteral("PRINTED")), "0");
  EXPECT_EQ(Stored(QStringLiteral("PRINTED"), QStringLiteral("2")), "-1");
}

TEST_F(SessionTest, DeleteWritesTheReturnVoidAndUndeleteBringsItBackAsStored) {
  bool verifyFailed = false;
  PickFiled();
  ASSERT_EQ(session_.saveListed(verifyFailed), SaveResult::Saved);

  prompts_->message(QStringLiteral("Are you sure you want to delete this 1099-MISC"), prompt::Yes);
  PickFiled();
  EXPECT_EQ(session_.deleteShown(), work::Session::DeleteOutcome::Written);
  EXPECT_EQ(Stored(QStringLiteral("VOID")), "X");
  EXPECT_EQ(Stored(QStringLiteral("RENTS")).toDouble(), 250.0);  // kept for Undelete
  EXPECT_TRUE(session_.showsStoredVoid());

  session_.setDeleteByVoid();
  EXPECT_EQ(session_.mode(), ScreenMode::ListedVoid);
  screen_.values.box.insert(QStringLiteral("RENTS"), QStringLiteral("250.00"));
  ASSERT_TRUE(session_.undeleteShown());
  EXPECT_EQ(Stored(QStringLiteral("VOID")), "");
  EXPECT_EQ(session_.buttons().del, work::DeleteMode::Delete);
  EXPECT_EQ(Returns(), 1);
}

TEST_F(SessionTest, AnUndeleteThatIsNotKeptLeavesTheReturnVoidAndUndeleteOffered) {
  prompts_->message(QStringLiteral("Are you sure"), prompt::Yes);
  PickFiled();
  ASSERT_EQ(session_.deleteShown(),
            work::Session::DeleteOutcome::Written);
  session_.setDeleteByVoid();
  MakeFail(QStringLiteral("1099MISC"));
  EXPECT_FALSE(session_.undeleteShown());
  EXPECT_TRUE(screen_.voided);
  EXPECT_EQ(session_.buttons().del, work::DeleteMode::Undelete);
  EXPECT_EQ(Stored(QStringLiteral("VOID")), "X");
}

// A pick is shown by the session: the payee's stored return loaded under
// his number and made current, with no window; a filed return no longer
// stored is not made current.
TEST_F(SessionTest, APickLoadsTheStoredReturnThroughTheSessionAndMakesItCurrent) {
  PickFiled();
  session_.showLowerPick();
  EXPECT_EQ(screen_.Key(), (ReturnKey{7, QString()})) << "loaded by the pick's number";
  EXPECT_EQ(session_.currentReturn(), (ReturnKey{7, QStringLiteral("1")}));
  EXPECT_EQ(session_.buttons().del, work::DeleteMode::Delete);

  work::WorkInHandTestAccess::setCurrentReturn(session_, {});
  PickUpper();
  session_.showUpperPick();
  EXPECT_EQ(session_.currentReturn(), (ReturnKey{7, QStringLiteral("1")}));
  EXPECT_EQ(session_.picks().shownIndex, "0") << "the upper row shown on the screen";

  Exec(QStringLiteral("DELETE FROM [1099MISC] WHERE PERSID = 7"));
  PickFiled();
  session_.showLowerPick();
  EXPECT_TRUE(session_.currentReturn().isNull());
  EXPECT_TRUE(session_.picks().shownIndex.isEmpty());
}

TEST_F(SessionTest, DeleteAsksForAFiledPickAndNoKeepsTheReturn) {
  // The payee picked is named: it is his filed form that is to be picked.
  prompts_->message(QStringLiteral("Please select this payee/recipient in the list of forms filed before deleting"));
  PickUpper();
  EXPECT_EQ(session_.deleteShown(), work::Session::DeleteOutcome::Refused);
  prompts_->message(QStringLiteral("Are you sure"), prompt::No);
  screen_.voided = true;  // the void box clicked
  PickFiled();
  EXPECT_EQ(session_.deleteShown(),
            work::Session::DeleteOutcome::Declined);
  EXPECT_FALSE(screen_.voided);
  EXPECT_EQ(Stored(QStringLiteral("VOID")), "");
  prompts_->verifyDone();
}

// What the windows hear of a unit of work: each record it wrote once, after
// the outermost transaction kept it, and nothing of a unit undone.
class AnnouncementTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The transaction depth each announcement was made at.
    QObject::connect(&work::records(), &work::Records::returnsChanged, &receiver_,
                     [this](PayerId, const QString &) { depths_ << Db().transactionDepth(); });
    // The set-up's own rows were announced as they were made.
    returns_.clear();
    payers_.clear();
  }
  QSignalSpy returns_{&work::records(), &work::Records::returnsChanged};
  QSignalSpy payers_{&work::records(), &work::Records::payerChanged};
  QObject receiver_;
  QList<int> depths_;
};

TEST_F(AnnouncementTest, ASaveIsAnnouncedOnceAfterItsUnitIsKept) {
  // Inserted, written and its payer's void returns purged: three writes of
  // the payer's 1099-MISCs in one unit.
  Exec(QStringLiteral("UPDATE [1099MISC] SET VOID = 'X'"));
  bool verifyFailed = false;
  PickUpper();
  ASSERT_EQ(session_.saveListed(verifyFailed), SaveResult::Saved);
  ASSERT_EQ(returns_.count(), 1);
  EXPECT_EQ(returns_.at(0).at(0).toLongLong(), 1);
  EXPECT_EQ(returns_.at(0).at(1).toString(), "1099MISC");
  EXPECT_EQ(depths_, QList<int>{0}) << "announced once the commit is in the file";
}

TEST_F(AnnouncementTest, AUnitUndoneAnnouncesNothing) {
  bool verifyFailed = false;
  const QString before = Stored(QStringLiteral("RENTS"));
  {
    // The save itself goes through, but the unit around it is undone.
    DBBatch outer;
    PickFiled();
    ASSERT_EQ(session_.saveListed(verifyFailed), SaveResult::Saved);
    EXPECT_EQ(returns_.count(), 0) << "not while the unit is open";
    outer.Fail();
    EXPECT_FALSE(outer.Commit());
  }
  EXPECT_EQ(returns_.count(), 0);
  EXPECT_EQ(Stored(QStringLiteral("RENTS")), before);

  // A save whose own statement fails: nothing kept, nothing announced, and
  // the next save that is kept is announced alone.
  MakeFail(QStringLiteral("1099MISC"));
  PickFiled();
  EXPECT_EQ(session_.saveListed(verifyFailed), SaveResult::NothingKept);
  EXPECT_EQ(returns_.count(), 0);
  Exec(QStringLiteral("DROP TRIGGER \"fail_1099MISC_UPDATE\""));
  PickFiled();
  EXPECT_EQ(session_.saveListed(verifyFailed), SaveResult::Saved);
  EXPECT_EQ(returns_.count(), 1);
}

TEST_F(AnnouncementTest, ASavePointUndoneDropsOnlyItsOwnNotes) {
  {
    DBBatch outer;
    {
      DBBatch inner;
      work::records().returnsWritten(1, QStringLiteral("1099MISC"));
      inner.Fail();
      EXPECT_FALSE(inner.Commit());
    }
    {
      DBBatch kept;
      work::records().payerSaved(1);
      work::records().payerSaved(1);
      EXPECT_TRUE(kept.Commit());
    }
    EXPECT_EQ(payers_.count(), 0) << "a save point kept is not yet in the file";
    EXPECT_TRUE(outer.Commit());
  }
  EXPECT_EQ(returns_.count(), 0);
  EXPECT_EQ(payers_.count(), 1);
  // Outside a transaction a note is announced at once.
  work::records().returnsWritten(1, QStringLiteral("1099MISC"));
  EXPECT_EQ(returns_.count(), 1);
}

// The same record noted at several levels: a note made before a save point
// that is undone stays, and one undone with its save point is announced
// when it is noted again.
TEST_F(AnnouncementTest, ARecordNotedAgainAroundAnUndoneSavePointIsAnnouncedOnce) {
  {
    DBBatch outer;
    work::records().payerSaved(1);
    {
      DBBatch inner;
      work::records().payerSaved(1);
      work::records().returnsWritten(1, QStringLiteral("1099MISC"));
      inner.Fail();
      EXPECT_FALSE(inner.Commit());
    }
    {
      DBBatch again;
      work::records().returnsWritten(1, QStringLiteral("1099MISC"));
      EXPECT_TRUE(again.Commit());
    }
    EXPECT_TRUE(outer.Commit());
  }
  EXPECT_EQ(payers_.count(), 1) << "noted before the save point undone";
  EXPECT_EQ(returns_.count(), 1) << "noted again after its save point was undone";
}

// Returns noted with their payer's transmittal rebuilt tell the followers
// below the windows that it stands; noted plainly too in the same unit,
// whichever first, they are announced once, as plainly written, and the
// followers rebuild it.
TEST_F(AnnouncementTest, ReturnsNotedWithTheirTransmittalAndPlainlyInOneUnitAreAnnouncedOncePlainly) {
  static std::vector<bool> built;  // what each change of returns followed said
  static bool following = false;
  if (!following) {
    following = true;
    work::records().follow([](const work::Change &c) {
      if (c.kind == work::Change::Kind::Returns) built.push_back(c.transmittalBuilt);
    });
  }
  built.clear();
  work::records().returnsWrittenWithTransmittal(1, QStringLiteral("1099MISC"));
  EXPECT_EQ(built, std::vector<bool>{true});
  EXPECT_EQ(returns_.count(), 1);
  for (const bool plainFirst : {true, false}) {
    SCOPED_TRACE(plainFirst ? "plain first" : "plain last");
    built.clear();
    returns_.clear();
    {
      DBBatch unit;
      if (plainFirst) work::records().returnsWritten(1, QStringLiteral("1099MISC"));
      work::records().returnsWrittenWithTransmittal(1, QStringLiteral("1099MISC"));
      if (!plainFirst) work::records().returnsWritten(1, QStringLiteral("1099MISC"));
      EXPECT_TRUE(unit.Commit());
    }
    EXPECT_EQ(built, std::vector<bool>{false});
    EXPECT_EQ(returns_.count(), 1);
  }
}

}  // namespace
