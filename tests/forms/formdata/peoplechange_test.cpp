// A payer's or a recipient's change judged by reading only what its rules
// read, held against the same change judged whole over every return; and
// the walk the judgement reads its returns by, which holds one row at a
// time however many it reads.
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "formdatafixture.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/ownrules.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/peoplechange.h"
#include "forms/formdata/peoplerule.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "payees/payeepropagation.h"
#include "payees/payeerecord.h"
#include "payees/recipientcopies.h"
#include "payers/payerrecord.h"
#include "platform/sqlcursor.h"
#include "registeredforms.h"
#include "testpayers.h"
#include "testrows.h"
#include "work/factguard.h"
#include "work/records.h"

namespace {

class PeopleChangeTest : public FormDataTest {
 protected:
  // Recipients of payer 1 of every kind the judgement tells apart: whole,
  // without a street, a business under an EIN, one whose W-2 a household
  // employer's minimum refuses, one without a name, each with a return of
  // every type, the payer's columns as his save writes them; and any more
  // given.
  struct Who {
    int persId;
    testrows::Named named;
    QString name2, amount;
  };
  void StoreReturnsOfEveryType(const std::vector<Who> &more = {}) {
    std::vector<Who> people = {
        {1, {"123-45-6789", "Ann", "Lee", "1 Elm St"}, {}, "2500.00"},
        {2, {"234-56-7890", "Bob", "Roe", ""}, {}, "100.00"},
        {3, {"12-3456789", "", "", "9 Mill Rd"}, "Acme Tools Inc", "900.00"},
        {4, {"345-67-8901", "Cy", "Poe", "4 Oak Ave"}, {}, "50.00"},
        {5, {"456-78-9012", "", "", "5 Pine Ct"}, {}, ""},
    };
    people.insert(people.end(), more.begin(), more.end());
    for (const Who &w : people) StoreReturnsOf(w);
    const work::Records::Arranging arranging;
    ASSERT_TRUE(payers::UpdatePayer(SamplePayer(1), SamplePayer(1).Name).ok());
    // One W-2 that holds another payer name than his record: a change that
    // writes the record's own name still changes it.
    const formtable::Entry &w2 = *formtable::Find(QStringLiteral("W2"));
    for (const formtable::Box &b : w2.boxes)
      if (b.source == formtable::Source::Payer)
        Exec(QStringLiteral("UPDATE W2 SET %1 = '' WHERE PERSID = 4").arg(b.column));
  }
  // The recipient and a return of every type of his.
  void StoreReturnsOf(const Who &w) {
    AddPerson(1, w.persId, w.named.tin, w.named.first, w.named.last, w.name2);
    for (const formtable::Entry &e : formtable::All()) {
      if (e.transmittal) continue;
      testrows::Columns more;
      for (const formtable::Box &b : e.boxes)
        if (b.entered && b.kind == formtable::Kind::Amount && !w.amount.isEmpty()) {
          more.insert(b.column, w.amount);
          break;
        }
      if (e.shape.cityLine.size() && !w.named.street.isEmpty()) more.insert(e.shape.cityLine, "Dover, DE 19901");
      // Below a household employer's minimum in box 1, with social
      // security wages.
      if (e.code == QLatin1String("W2") && w.persId == 4)
        for (const formtable::Box &b : e.boxes)
          if (b.name == QLatin1String("txt3")) more.insert(b.column, "40.00");
      if (e.shape.name2Column && !w.name2.isEmpty()) more.insert(e.shape.payee + "Name2", w.name2);
      testrows::AddReturnFor(e.code, 1, w.persId, "1", w.named, more);
      // A second return of a type that numbers them, its amount apart.
      if (e.numbersReturns() && w.persId == 1) testrows::AddReturnFor(e.code, 1, w.persId, "2", w.named, {});
    }
  }

  // Payer 2 of other facts than payer 1's: another name and EIN, a
  // household employer, abroad.
  static constexpr int kOtherPayer = 2;
  static void MakeOtherPayerAnother() {
    Exec(QStringLiteral("UPDATE COMPANY SET TYPE = 'Household Employer', KIND = 'State/local non-501c', "
                        "CountryCode = 'CA' WHERE CompanyID = ?"),
         {kOtherPayer});
  }

  static void ExpectAlike(const formdata::ChangeJudged &quick, const formdata::ChangeJudged &whole) {
    EXPECT_EQ(quick.read, whole.read);
    ASSERT_EQ(quick.refused.size(), whole.refused.size());
    for (std::size_t i = 0; i < whole.refused.size(); ++i) {
      SCOPED_TRACE(whole.refused[i].form->code.toStdString() + " " + whole.refused[i].words.toStdString());
      EXPECT_EQ(quick.refused[i].form, whole.refused[i].form);
      EXPECT_EQ(quick.refused[i].key.persId, whole.refused[i].key.persId);
      EXPECT_EQ(quick.refused[i].key.idClient, whole.refused[i].key.idClient);
      EXPECT_EQ(quick.refused[i].recipient, whole.refused[i].recipient);
      EXPECT_EQ(quick.refused[i].words, whole.refused[i].words);
    }
    EXPECT_EQ(formdata::ChangeRefusedWords("Not saved.", quick, false),
              formdata::ChangeRefusedWords("Not saved.", whole, false));
  }
};

TEST_F(PeopleChangeTest, AForwardWalkHoldsOneRowHoweverManyItReads) {
  constexpr int kRows = 3000;
  Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_LNAME) SELECT 1, i, '1', 'Last' || i FROM n"),
       {kRows});
  const formtable::Entry &w2 = *formtable::Find(QStringLiteral("W2"));
  sql::Cursor::RestartMostRowsHeld();
  const qint64 before = sql::Cursor::RowsHeld();
  int read = 0;
  qint64 most = 0;
  ASSERT_TRUE(formdata::ForEachDocument(w2, QStringLiteral("COMPFEDID = ?"), {1}, [&](const work::ReturnDocument &doc) {
    ++read;
    most = std::max(most, sql::Cursor::RowsHeld() - before);
    EXPECT_EQ(doc.key.persId, read);
  }));
  EXPECT_EQ(read, kRows);
  EXPECT_EQ(most, 0);
  EXPECT_EQ(sql::Cursor::MostRowsHeld() - before, 0);
  // A key the walk is not asked for is not read into a document.
  read = 0;
  ASSERT_TRUE(formdata::ForEachDocument(
      w2, QStringLiteral("COMPFEDID = ?"), {1}, [&](const work::ReturnDocument &) { ++read; },
      [](const ReturnKey &k) { return k.persId % 1000 == 0; }));
  EXPECT_EQ(read, 3);
}

TEST_F(PeopleChangeTest, APayersChangeIsJudgedAsAWholeJudgementOfEveryReturnJudgesIt) {
  StoreReturnsOfEveryType();
  const payers::PayerRecord stored = payers::LoadPayer(1).record;
  struct Change {
    const char *what;
    std::function<void(payers::PayerRecord &)> make;
  };
  const std::vector<Change> changes = {
      {"nothing", [](payers::PayerRecord &) {}},
      {"a new name", [](payers::PayerRecord &p) { p.Name = QStringLiteral("Harbor Supply Co"); }},
      {"no name", [](payers::PayerRecord &p) { p.Name.clear(); }},
      {"a name too long", [](payers::PayerRecord &p) { p.Name = QString(90, u'N'); }},
      {"no street", [](payers::PayerRecord &p) { p.Address1.clear(); }},
      {"no city", [](payers::PayerRecord &p) { p.City.clear(); }},
      {"a short EIN", [](payers::PayerRecord &p) { p.SetTin(QStringLiteral("12-34567"), true); }},
      {"no TIN", [](payers::PayerRecord &p) { p.SetTin(QString(), true); }},
      {"an SSN", [](payers::PayerRecord &p) { p.SetTin(QStringLiteral("321-54-9876"), false); }},
      {"a household employer", [](payers::PayerRecord &p) { p.Type = QStringLiteral("Household Employer"); }},
      {"a household employer without a name",
       [](payers::PayerRecord &p) {
         p.Type = QStringLiteral("Household Employer");
         p.Name.clear();
       }},
      {"a contact", [](payers::PayerRecord &p) { p.ContactName = QStringLiteral("Dee Fox"); }},
      {"a second name line", [](payers::PayerRecord &p) { p.Name2 = QString(60, u'B'); }},
  };
  int refused = 0;
  for (const Change &c : changes) {
    SCOPED_TRACE(c.what);
    payers::PayerRecord changed = stored;
    c.make(changed);
    const formdata::ChangeJudged whole = formdata::PayerChangeJudged(changed, formdata::Reading::EveryReturn);
    ExpectAlike(formdata::PayerChangeJudged(changed), whole);
    refused += int(whole.refused.size());
  }
  // The table holds changes that refuse returns (a household employer's
  // W-2 below the minimum), not only ones that pass.
  EXPECT_GE(refused, 2);
}

// A payer made a household employer: his W-2s against the year's minimum,
// each shape of boxes 1, 3, 5, 7 and the void mark the minimum tells apart
// (below, at and above it, a void W-2, boxes 3, 5 and 7 at the minimum where
// box 1 is not, amounts not written plainly), judged as the full judgement
// of every return judges them, and refused as the minimum refuses them.
TEST_F(PeopleChangeTest, AHouseholdEmployersMinimumIsJudgedAsAWholeJudgementOfEveryReturnJudgesIt) {
  struct W2 {
    const char *what;
    const char *box1, *box3, *box5, *box7, *mark;
    bool refused;  // by the minimum, with a household employer
    const char *box8 = "";  // allocated tips, an amount the minimum does not read
  };
  const std::vector<W2> w2s = {
      {"above", "25000.00", "25000.00", "25000.00", "", "", false},
      {"at", "1900.00", "1900.00", "1900.00", "", "", false},
      {"at, without cents", "1900", "1900", "1900", "", "", false},
      {"below, with social security wages", "1899.99", "1899.99", "1899.99", "", "", true},
      {"below, no social security or Medicare wages", "1500.00", "", "", "", "", false},
      {"below, box 3 at the minimum", "1000.00", "1900.00", "1900.00", "", "", true},
      {"below, box 5 at the minimum alone", "1000.00", "", "1900.00", "", "", true},
      {"below, box 7 at the minimum", "1000.00", "0.00", "1900.00", "1900.00", "", true},
      {"below, zeros in boxes 3, 5 and 7", "1000.00", "0.00", "0.00", "0", "", false},
      {"at, boxes 3 and 7 below it together", "2000.00", "1000.00", "2000.00", "500.00", "", true},
      {"at, boxes 3 and 7 at it together", "2000.00", "1000.00", "2000.00", "900.00", "", false},
      {"at, box 5 below it", "2000.00", "", "1000.00", "", "", true},
      {"void, no box 1", "", "", "", "", "X", false},
      {"void, below with social security wages", "500.00", "500.00", "500.00", "", "X", true},
      {"no box 1, not void", "", "1900.00", "1900.00", "", "", true},
      {"box 1 blanks, not void", "  ", "1900.00", "1900.00", "", "", true},
      {"box 1 blanks, an amount in box 8 alone", "  ", "", "", "", "", true, "100.00"},
      {"box 1 blanks, void", "  ", "1900.00", "1900.00", "", "X", false},
      {"box 1 with a comma, below", "1,899.99", "1900.00", "1900.00", "", "", true},
      {"box 1 with a comma, above", "2,500.00", "2500.00", "2500.00", "", "", false},
      {"box 1 of three decimals shown at the minimum", "1899.999", "1900.00", "1900.00", "", "", false},
      {"box 1 with a leading zero", "01900.00", "1900.00", "1900.00", "", "", false},
  };
  int persId = 0;
  for (const W2 &w : w2s) {
    ++persId;
    const QString ssn = QStringLiteral("400-11-%1").arg(persId, 4, 10, QLatin1Char('0'));
    AddPerson(1, persId, ssn, QStringLiteral("Ann"), QStringLiteral("Lee%1").arg(persId), QString());
    testrows::Columns more{{"WAGES", w.box1}, {"SS_WAGES", w.box3}, {"MED_WAGES", w.box5}, {"SS_TIPS", w.box7},
                           {"VOID", w.mark}, {"ALLOC_TIPS", w.box8}, {"EMP_CITY", "Dover, DE 19901"}};
    testrows::AddReturnFor(QStringLiteral("W2"), 1, persId, QStringLiteral("1"),
                           {ssn, QStringLiteral("Ann"), QStringLiteral("Lee%1").arg(persId), QStringLiteral("1 Elm St")},
                           more);
  }
  {
    const work::FactWriter writer(work::Scope::Arranging);  // as the save writes
    ASSERT_TRUE(payers::UpdatePayer(SamplePayer(1), SamplePayer(1).Name).ok());
  }
  const payers::PayerRecord stored = payers::LoadPayer(1).record;
  ASSERT_NE(stored.Type, QStringLiteral("Household Employer"));

  payers::PayerRecord household = stored;
  household.Type = QStringLiteral("Household Employer");
  const formdata::ChangeJudged whole = formdata::PayerChangeJudged(household, formdata::Reading::EveryReturn);
  ExpectAlike(formdata::PayerChangeJudged(household), whole);
  // What the full judgement refuses is what the minimum refuses.
  std::vector<std::string> expected, refused;
  for (std::size_t i = 0; i < w2s.size(); ++i)
    if (w2s[i].refused) expected.push_back(w2s[i].what);
  for (const formdata::ReturnLeftRefused &r : whole.refused) refused.push_back(w2s[std::size_t(r.key.persId - 1)].what);
  EXPECT_EQ(refused, expected);

  // The same W-2s, some of them holding another payer name than his record
  // (stored otherwise, judged by every column), and the kind with a new name.
  Exec(QStringLiteral("UPDATE W2 SET E_NAME = 'Other Name' WHERE PERSID % 3 = 0"));
  const formdata::ChangeJudged otherwise = formdata::PayerChangeJudged(household, formdata::Reading::EveryReturn);
  ExpectAlike(formdata::PayerChangeJudged(household), otherwise);
  EXPECT_EQ(otherwise.refused.size(), whole.refused.size());
  household.Name = QStringLiteral("Harbor Supply Co");
  ExpectAlike(formdata::PayerChangeJudged(household),
              formdata::PayerChangeJudged(household, formdata::Reading::EveryReturn));
  // Back from a household employer: nothing the minimum refused is left.
  {
    const work::FactWriter writer(work::Scope::Arranging);  // as the save writes
    ASSERT_TRUE(payers::UpdatePayer(household, stored.Name).ok());
  }
  const formdata::ChangeJudged back = formdata::PayerChangeJudged(stored, formdata::Reading::EveryReturn);
  ExpectAlike(formdata::PayerChangeJudged(stored), back);
}

// A new kind of employer is judged over the W-2s its minimum could refuse
// alone: the engine hands over those, not every W-2 of the payer.
TEST_F(PeopleChangeTest, ANewKindIsHandedOnlyTheW2sItsMinimumCouldRefuse) {
  constexpr int kAbove = 3000;
  Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, YEAR, EE_SSN, EE_FNAME, EE_LNAME, EE_ADDR1, "
                      "EMP_CITY, WAGES, SS_WAGES, MED_WAGES) SELECT 1, i, '1', 'X', '401-23-4567', 'Ann', 'Lee', "
                      "'1 Elm St', 'Dover, DE 19901', (20000 + i) || '.00', (20000 + i) || '.00', (20000 + i) || "
                      "'.00' FROM n"),
       {kAbove});
  for (const int persId : {kAbove + 1, kAbove + 2})
    testrows::AddReturnFor(QStringLiteral("W2"), 1, persId, QStringLiteral("1"),
                           {QStringLiteral("401-23-4567"), QStringLiteral("Ann"), QStringLiteral("Lee"),
                            QStringLiteral("1 Elm St")},
                           {{"WAGES", "1000.00"}, {"SS_WAGES", "1000.00"}, {"MED_WAGES", "1000.00"},
                            {"EMP_CITY", "Dover, DE 19901"}});
  {
    const work::FactWriter writer(work::Scope::Arranging);  // as the save writes
    ASSERT_TRUE(payers::UpdatePayer(SamplePayer(1), SamplePayer(1).Name).ok());
  }
  payers::PayerRecord household = payers::LoadPayer(1).record;
  household.Type = QStringLiteral("Household Employer");

  const qint64 before = sql::ForwardCursor::RowsStepped();
  const formdata::ChangeJudged judged = formdata::PayerChangeJudged(household);
  const qint64 stepped = sql::ForwardCursor::RowsStepped() - before;
  ASSERT_TRUE(judged.read);
  ASSERT_EQ(judged.refused.size(), 2u);
  EXPECT_EQ(judged.refused[0].key.persId, kAbove + 1);
  EXPECT_LT(stepped, 20) << "rows handed over by the engine";
}

// The changes of a recipient the judgement tells apart.
struct Change {
  const char *what;
  std::function<void(payees::PayeeRecord &)> make;
};
std::vector<Change> RecipientChanges() {
  return {
      {"nothing", [](payees::PayeeRecord &) {}},
      {"a new name", [](payees::PayeeRecord &r) { r.FName = QStringLiteral("Dana"); }},
      {"no first name", [](payees::PayeeRecord &r) { r.FName.clear(); }},
      {"no last name", [](payees::PayeeRecord &r) { r.LName.clear(); }},
      {"no name", [](payees::PayeeRecord &r) { r.FName.clear(), r.LName.clear(), r.Name2.clear(); }},
      {"no street", [](payees::PayeeRecord &r) { r.Address1.clear(); }},
      {"a street", [](payees::PayeeRecord &r) { r.Address1 = QStringLiteral("7 Bay Rd"); }},
      {"no city", [](payees::PayeeRecord &r) { r.City.clear(), r.State.clear(), r.Zip.clear(); }},
      {"an SSN refused", [](payees::PayeeRecord &r) { r.SSN = QStringLiteral("000-12-3456"); }},
      {"an EIN", [](payees::PayeeRecord &r) { r.SSN = QStringLiteral("98-7654321"); }},
      {"a short SSN", [](payees::PayeeRecord &r) { r.SSN = QStringLiteral("123-45-678"); }},
      {"a business name", [](payees::PayeeRecord &r) { r.Name2 = QStringLiteral("Lee Bakery LLC"); }},
  };
}

TEST_F(PeopleChangeTest, ARecipientsChangeIsJudgedAsAWholeJudgementOfEveryReturnJudgesIt) {
  StoreReturnsOfEveryType();
  const std::vector<Change> changes = RecipientChanges();
  int refused = 0;
  QSet<QString> reached;
  for (int persId = 1; persId <= 5; ++persId)
    for (const Change &c : changes) {
      SCOPED_TRACE(QStringLiteral("recipient %1, %2").arg(persId).arg(QLatin1String(c.what)).toStdString());
      const payees::PayeeLoad stored = payees::LoadPayee(1, persId);
      ASSERT_EQ(stored.status, result::Status::Ok);
      payees::PayeeRecord changed = stored.record;
      c.make(changed);
      const formdata::ChangeJudged whole = formdata::PayeeChangeJudged(1, changed, formdata::Reading::EveryReturn);
      ExpectAlike(formdata::PayeeChangeJudged(1, changed), whole);
      refused += int(whole.refused.size());
      for (const formdata::ReturnLeftRefused &r : whole.refused) reached << r.form->code;
    }
  EXPECT_GT(refused, 20);
  // Every type his save writes is judged by some change, a return of it
  // refused: each type's own declaration of what it reads is held to the
  // whole judgement here.
  QStringList written, refusedTypes;
  for (const formtable::Entry *e : payees::RecipientCopies())
    if (!e->tableOnly) written << e->code;
  for (const QString &code : written)
    if (reached.contains(code)) refusedTypes << code;
  EXPECT_EQ(refusedTypes, written);
  // His save writes every return type the table lists but the one kept
  // as a table alone and those whose returns are found by their own number.
  QStringList held;
  qsizetype byNumber = 0;
  for (const formtable::Entry &e : formtable::Every()) {
    if (e.transmittal || e.tableOnly) continue;
    if (e.byPersId) ++byNumber;
    else held << e.code;
  }
  EXPECT_EQ(written, held);
  EXPECT_EQ(written.size() + byNumber, registeredforms::kScreens);
}

// Recipients changed at once (an import's, saved by the set), each by his
// own change or all by one: each is judged as the whole judgement of his
// returns judges him alone, and those it passes are not answered.
TEST_F(PeopleChangeTest, RecipientsChangedAtOnceAreEachJudgedAsAWholeJudgementOfHisReturnsJudgesHim) {
  // Two more whose returns pass as stored, alike to the letter: what one's
  // change makes of them is not the other's.
  const testrows::Named twin{"401-23-4567", "Ann", "Lee", "1 Elm St"};
  StoreReturnsOfEveryType({{6, twin, {}, "2500.00"}, {7, twin, {}, "2500.00"}});
  const std::vector<Change> changes = RecipientChanges();
  // Every recipient, or the twins alone; each by the next change, or all by one.
  const std::vector<int> everyone = {1, 2, 3, 4, 5, 6, 7}, twins = {6, 7};
  int refused = 0;
  for (const std::vector<int> *who : {&everyone, &twins})
    for (const bool mixed : {true, false})
      for (std::size_t c = 0; c < changes.size(); ++c) {
        std::map<int, payees::PayeeRecord> recs;
        QStringList among;
        for (const int persId : *who) {
          payees::PayeeRecord rec = payees::LoadPayee(1, persId).record;
          changes[mixed ? (c + std::size_t(persId)) % changes.size() : c].make(rec);
          recs.emplace(persId, rec);
          among << QString::number(persId);
        }
        const std::map<int, formdata::ChangeJudged> together = formdata::PayeesChangeJudged(
            1, recs, QStringLiteral("SELECT PersID FROM PERSON WHERE CompanyID = 1 AND PersID IN (%1)").arg(among.join(u',')));
        for (const auto &[persId, rec] : recs) {
          SCOPED_TRACE(QStringLiteral("%1 of %2, recipient %3")
                           .arg(QLatin1String(mixed ? "mixed" : changes[c].what))
                           .arg(who->size())
                           .arg(persId)
                           .toStdString());
          const formdata::ChangeJudged whole = formdata::PayeeChangeJudged(1, rec, formdata::Reading::EveryReturn);
          const auto found = together.find(persId);
          if (whole.passes()) {
            EXPECT_TRUE(found == together.end());
            continue;
          }
          ASSERT_TRUE(found != together.end());
          ExpectAlike(found->second, whole);
          refused += int(whole.refused.size());
        }
      }
  EXPECT_GT(refused, 40);
}

// The returns their save leaves as they are (an import's own, which hold
// the change already) are not judged: the same after it as before, they
// are not made worse. Every other return is judged as the whole judgement
// judges it: those of other types, and the earlier ones of that type.
TEST_F(PeopleChangeTest, RecipientsChangedAtOnceAreNotJudgedByTheReturnsTheirSaveLeaves) {
  StoreReturnsOfEveryType();
  // The business (3), whose returns any change of his leaves refused, with
  // a second 1099-MISC alike to his first.
  Exec(QStringLiteral("CREATE TEMP TABLE second AS SELECT * FROM [1099MISC] WHERE PERSID = 3"));
  Exec(QStringLiteral("UPDATE second SET ID_CLIENT = '2'"));
  Exec(QStringLiteral("INSERT INTO [1099MISC] SELECT * FROM second"));
  const QString misc = QStringLiteral("1099MISC");
  const qint64 first = Row(QStringLiteral("SELECT rowid AS r FROM [1099MISC] WHERE PERSID = 3 AND ID_CLIENT = '1'"))
                           .value(QStringLiteral("R"))
                           .toLongLong();
  ASSERT_GT(first, 0);
  payees::PayeeRecord rec = payees::LoadPayee(1, 3).record;
  rec.FName = QStringLiteral("Dana");
  const formdata::ChangeJudged whole = formdata::PayeeChangeJudged(1, rec, formdata::Reading::EveryReturn);
  const auto refusedOf = [](const formdata::ChangeJudged &j, const QString &code) {
    return std::count_if(j.refused.begin(), j.refused.end(),
                         [&](const formdata::ReturnLeftRefused &r) { return r.form->code == code; });
  };
  ASSERT_EQ(refusedOf(whole, misc), 2);
  ASSERT_GT(refusedOf(whole, QStringLiteral("1099INT")), 0);
  const struct {
    const char *what;
    payees::ReturnLeft left;
    QStringList miscJudged;  // his 1099-MISCs judged, by number
  } cases[] = {{"none left", {}, {"1", "2"}},
               {"another type's left", {QStringLiteral("1099INT"), 0, {}}, {"1", "2"}},
               {"those after his first left", {misc, first, {}}, {"1"}},
               {"every one of the type left", {misc, 0, {}}, {}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::map<int, formdata::ChangeJudged> judged =
        formdata::PayeesChangeJudged(1, {{3, rec}}, QStringLiteral("SELECT 3"), nullptr, &c.left);
    ASSERT_EQ(judged.count(3), 1u);
    formdata::ChangeJudged expected = whole;
    std::erase_if(expected.refused, [&](const formdata::ReturnLeftRefused &r) {
      return r.form->code == c.left.code && !(r.form->code == misc && c.miscJudged.contains(r.key.idClient));
    });
    ExpectAlike(judged.at(3), expected);
  }
}

// The boxes a type's own rules say they read are all they read: each rule
// run over documents of every shape the tables above store and over
// documents of every box empty or every box filled, its reads counted.
class CountedValues final : public formdata::BoxValues {
 public:
  CountedValues(const formtable::Entry &form, const work::ReturnDocument &doc) : form_(form) {
    for (const formtable::Box &b : form.boxes) values_.push_back(doc.value(b.column));
    read_.assign(form.boxes.size(), false);
  }
  const QString &At(std::size_t place) const override {
    read_[place] = true;
    return values_[place];
  }
  // The boxes read since the last call that `allowed` does not take.
  std::string Outside(bool (*allowed)(const formtable::Box &)) {
    QStringList out;
    for (std::size_t p = 0; p < read_.size(); ++p)
      if (read_[p] && !allowed(form_.boxes[p])) out << form_.boxes[p].name;
    read_.assign(read_.size(), false);
    return out.join(u' ').toStdString();
  }

 private:
  const formtable::Entry &form_;
  std::vector<QString> values_;
  mutable std::vector<bool> read_;
};

TEST_F(PeopleChangeTest, ATypesRulesReadOnlyTheBoxesTheySayTheyRead) {
  StoreReturnsOfEveryType();
  MakeOtherPayerAnother();
  const auto said = [](const formdata::Refused &r) { return r ? r->text() : QString(); };
  QStringList types;
  for (const formtable::Entry &e : formtable::All()) {
    if (e.transmittal || e.tableOnly) continue;
    SCOPED_TRACE(e.code.toStdString());
    types << e.code;
    const formdata::TypeRules *rules = formdata::RulesOfType(e.code);
    ASSERT_NE(rules, nullptr);
    const formdata::SaveRule &save = rules->save;
    // A type with rules of its own says what they read; one without is
    // judged by the shared rules alone, which read its box rows.
    if (!rules->own && !rules->people.check && !save.holdsAmount) {
      EXPECT_TRUE(save.ownParts.empty());
      continue;
    }
    ASSERT_NE(save.ownReads, nullptr) << "its own rules do not say what they read";
    std::vector<work::ReturnDocument> docs;
    ASSERT_TRUE(formdata::ForEachDocument(e, QStringLiteral("COMPFEDID = 1"), {},
                                          [&](const work::ReturnDocument &d) { docs.push_back(d); }));
    for (const char *fill : {"", "1.00", "12345.67", "X", "01/02/2014", "Ann", "2013", "123-45-6789", "12-3456789"}) {
      work::ReturnDocument d;
      d.payer = 1;
      for (const formtable::Box &b : e.boxes) d.setValue(b.column, QLatin1String(fill));
      docs.push_back(d);
    }
    const formdata::BoxNames names(e);
    // The TIN box, which tells the form of the TIN a rule may read.
    const formtable::Box *tin = nullptr;
    for (const formtable::Box &b : e.boxes)
      if (b.source == formtable::Source::SSN) tin = &b;
    // What one rule read of the document outside `allowed`, the TIN box
    // among it where the rule tells the two forms of a TIN apart, and what
    // it read of the payer's facts or of the recipient beyond his boxes:
    // the rule is run again with the TIN's other form, with another payer
    // (of another kind, abroad, his facts read afresh) and with another
    // recipient, and a verdict that moves is a read. `factsMay` tells where
    // the rule says the payer's facts may decide it (null: nowhere).
    const auto readOutside = [&](const work::ReturnDocument &d, bool (*allowed)(const formtable::Box &),
                                 const std::function<QString(const formdata::CheckedDocument &)> &rule,
                                 const std::function<bool(const formdata::CheckedDocument &)> &factsMay = {}) {
      const auto run = [&](const work::ReturnDocument &doc, formdata::PayerFacts &facts, CountedValues &values) {
        return rule(formdata::CheckedDocument(e, doc, &names, &facts, &values));
      };
      CountedValues values(e, d);
      formdata::PayerFacts facts;
      const QString verdict = run(d, facts, values);
      std::string outside = values.Outside(allowed);
      const bool factsDecide = factsMay && factsMay(formdata::CheckedDocument(e, d, &names));
      if (!factsDecide && !facts.Asked().isEmpty())
        outside += " the payer's " + facts.Asked().join(' ').toStdString();
      const auto moves = [&](work::ReturnDocument other) {
        CountedValues otherValues(e, other);
        formdata::PayerFacts otherFacts;
        return run(other, otherFacts, otherValues) != verdict;
      };
      work::ReturnDocument otherForm = d;
      otherForm.tinIsSsn = !d.tinIsSsn;
      if (moves(otherForm) && tin && !allowed(*tin)) outside += " the TIN's form";
      work::ReturnDocument otherPayer = d;
      otherPayer.payer = kOtherPayer;
      if (!factsDecide && moves(otherPayer)) outside += " the payer's record";
      work::ReturnDocument otherRecipient = d;
      if (d.key.persId > 0) otherRecipient.key.persId = d.key.persId % 5 + 1;
      otherRecipient.heldTin = d.heldTin.isEmpty() ? QString() : QStringLiteral("999-88-7777");
      if (moves(otherRecipient)) outside += " the recipient's record";
      return outside;
    };
    for (const work::ReturnDocument &d : docs) {
      if (save.holdsAmount) {
        EXPECT_EQ(readOutside(d, save.ownReads,
                              [&](const formdata::CheckedDocument &doc) {
                                return save.holdsAmount(doc) ? QStringLiteral("holds") : QString();
                              }),
                  "")
            << "its amount";
      }
      if (rules->people.check) {
        EXPECT_EQ(readOutside(d, save.peopleReads ? save.peopleReads : save.ownReads,
                              [&](const formdata::CheckedDocument &doc) {
                                return said(rules->people.check(doc, rules->people, true));
                              }),
                  "")
            << "its parties";
      }
      if (save.ownParts.empty() && rules->own) {
        EXPECT_EQ(readOutside(d, save.ownReads, [&](const formdata::CheckedDocument &doc) { return said(rules->own(doc)); }),
                  "")
            << "its own rules";
      }
      for (const formdata::SaveRule::OwnPart &part : save.ownParts) {
        EXPECT_EQ(readOutside(
                      d, part.reads, [&](const formdata::CheckedDocument &doc) { return said(part.check(doc)); },
                      part.factsDecide),
                  "")
            << "a part of its own rules";
        if (part.factsDecide) {
          EXPECT_EQ(readOutside(d, part.factsDecideReads,
                                [&](const formdata::CheckedDocument &doc) {
                                  return part.factsDecide(doc) ? QStringLiteral("decide") : QString();
                                }),
                    "")
              << "what tells whether its facts decide";
        }
      }
    }
  }
  EXPECT_EQ(types.size(), registeredforms::kScreens) << types.join(u' ').toStdString();
}

// The shared judgement of the parties refuses or passes by the
// recipient's boxes it names (RequiredReads) alone, as the judgement of a
// payer's change takes it to: each return stored above and each shape of
// boxes, every other box emptied or filled, is refused or passed alike.
TEST_F(PeopleChangeTest, TheSharedJudgementOfThePartiesRefusesByTheRecipientsBoxesAlone) {
  StoreReturnsOfEveryType();
  int types = 0, refused = 0;
  for (const formtable::Entry &e : formtable::All()) {
    if (e.transmittal || e.tableOnly) continue;
    const formdata::PeopleRule &rule = formdata::PeopleRuleOf(e.code);
    if (rule.check || !rule.asks) continue;
    SCOPED_TRACE(e.code.toStdString());
    ++types;
    std::vector<work::ReturnDocument> docs;
    ASSERT_TRUE(formdata::ForEachDocument(e, QStringLiteral("COMPFEDID = 1"), {},
                                          [&](const work::ReturnDocument &d) { docs.push_back(d); }));
    for (const char *fill : {"", "X", "123-45-6789", "12-3456789", "APPLIED FOR"}) {
      work::ReturnDocument d;
      d.payer = 1;
      for (const formtable::Box &b : e.boxes) d.setValue(b.column, QLatin1String(fill));
      docs.push_back(d);
    }
    for (const work::ReturnDocument &d : docs) {
      const bool verdict = bool(formdata::NamedPeople(formdata::CheckedDocument(e, d), rule, true));
      refused += verdict;
      for (const char *other : {"", "Harbor Supply Co", "98-7654321"}) {
        work::ReturnDocument o = d;
        for (const formtable::Box &b : e.boxes)
          if (!formdata::RequiredReads(b) && !formdata::IsKeySource(b.source)) o.setValue(b.column, QLatin1String(other));
        for (const bool amount : {true, false})
          EXPECT_EQ(bool(formdata::NamedPeople(formdata::CheckedDocument(e, o), rule, amount)), verdict)
              << "the other boxes " << other << ", recipient " << d.key.persId;
      }
    }
  }
  EXPECT_GE(types, 10);
  EXPECT_GT(refused, 0);
}

}  // namespace

namespace {
// Every stored return of payer 1 its own Save refuses, with the words:
// "code persId idClient: words".
// A return its people rule refuses is marked '*' before its words.
std::map<std::string, std::string> RefusedNow() {
  std::map<std::string, std::string> out;
  for (const formtable::Entry &e : formtable::All()) {
    if (e.transmittal || e.tableOnly) continue;
    EXPECT_TRUE(formdata::ForEachDocument(e, QStringLiteral("COMPFEDID = ?"), {1}, [&](const work::ReturnDocument &doc) {
      const formdata::CheckedDocument checked(e, doc);
      const formdata::Refused r = formdata::SaveRefused(checked);
      if (r)
        out[e.code.toStdString() + ' ' + std::to_string(doc.key.persId) + ' ' + doc.key.idClient.trimmed().toStdString()] =
            (formdata::PeopleRefused(checked, true) ? "*" : "") + r->text().toStdString();
    }));
  }
  return out;
}

// The returns a change written for real left refused that were not so
// before (a return its people rule refused already is not made worse) are
// those its judgement named, in its words. The count it named.
int ExpectTheNamedAreTheRefused(const formdata::ChangeJudged &judged,
                                const std::map<std::string, std::string> &before) {
  std::vector<std::string> named, worse;
  for (const formdata::ReturnLeftRefused &r : judged.refused)
    named.push_back(r.form->code.toStdString() + ' ' + std::to_string(r.key.persId) + ' ' +
                    r.key.idClient.trimmed().toStdString() + ": " + r.words.toStdString());
  for (const auto &[key, words] : RefusedNow()) {
    const auto was = before.find(key);
    if (was == before.end() || (was->second != words && was->second[0] != '*'))
      worse.push_back(key + ": " + (words[0] == '*' ? words.substr(1) : words));
  }
  std::sort(named.begin(), named.end());
  std::sort(worse.begin(), worse.end());
  std::string n, w;
  for (auto &x : named) n += x + "\n";
  for (auto &x : worse) w += x + "\n";
  EXPECT_EQ(n, w);
  return int(named.size());
}
}  // namespace

// Each change written for real, as the payer's save writes it without
// judging, over returns of every type (whole, unfinished, a business, one
// stored otherwise): the returns whose Save then refuses them, and did not
// before or in other words (a return its people rule refused already
// excepted), are the ones the judgement named, in the same words; a change
// the write itself refuses writes nothing.
TEST_F(PeopleChangeTest, AChangeWrittenLeavesRefusedTheReturnsItsJudgementNamed) {
  StoreReturnsOfEveryType();
  const payers::PayerRecord stored = payers::LoadPayer(1).record;
  struct Change {
    const char *what;
    std::function<void(payers::PayerRecord &)> make;
  };
  const std::vector<Change> changes = {
      {"a new name", [](payers::PayerRecord &p) { p.Name = QStringLiteral("Harbor Supply Co"); }},
      {"no name", [](payers::PayerRecord &p) { p.Name.clear(); }},
      {"a name too long", [](payers::PayerRecord &p) { p.Name = QString(90, u'N'); }},
      {"a name with a sign", [](payers::PayerRecord &p) { p.Name = QStringLiteral("Harbor % Supply"); }},
      {"no street", [](payers::PayerRecord &p) { p.Address1.clear(); }},
      {"no city", [](payers::PayerRecord &p) { p.City.clear(); }},
      {"no state", [](payers::PayerRecord &p) { p.State.clear(); }},
      {"a short EIN", [](payers::PayerRecord &p) { p.SetTin(QStringLiteral("12-34567"), true); }},
      {"no TIN", [](payers::PayerRecord &p) { p.SetTin(QString(), true); }},
      {"a household employer", [](payers::PayerRecord &p) { p.Type = QStringLiteral("Household Employer"); }},
      {"a household employer without a street",
       [](payers::PayerRecord &p) {
         p.Type = QStringLiteral("Household Employer");
         p.Address1.clear();
       }},
      {"no kind", [](payers::PayerRecord &p) { p.Type.clear(); p.Kind.clear(); }},
      {"a second name line", [](payers::PayerRecord &p) { p.Name2 = QString(60, u'B'); }},
      {"a contact", [](payers::PayerRecord &p) { p.ContactName = QStringLiteral("Dee Fox"); }},
      // Last: the W-2s it deletes do not come back with the EIN.
      {"an SSN", [](payers::PayerRecord &p) { p.SetTin(QStringLiteral("321-54-9876"), false); }},
  };
  int refusals = 0;
  for (const Change &c : changes) {
    SCOPED_TRACE(c.what);
    const std::map<std::string, std::string> before = RefusedNow();
    payers::PayerRecord changed = stored;
    c.make(changed);
    const formdata::ChangeJudged judged = formdata::PayerChangeJudged(changed);
    ASSERT_TRUE(judged.read);
    {
      const work::FactWriter writer(work::Scope::Arranging);
      const result::Result r = payers::UpdatePayer(changed, stored.Name);
      if (!r.ok()) {
        EXPECT_EQ(r.status, result::Status::Refused);
        EXPECT_EQ(RefusedNow(), before);
        continue;
      }
    }
    refusals += ExpectTheNamedAreTheRefused(judged, before);
    const work::FactWriter writer(work::Scope::Arranging);
    ASSERT_TRUE(payers::UpdatePayer(stored, changed.Name).ok());
    if (&c != &changes.back()) {
      EXPECT_EQ(RefusedNow(), before);
    }
  }
  // The table holds changes that refuse returns, not only ones that pass.
  EXPECT_GE(refusals, 2);
}

// The same of each recipient's change written for real by his save, over
// his returns of every type.
TEST_F(PeopleChangeTest, ARecipientsChangeWrittenLeavesRefusedTheReturnsItsJudgementNamed) {
  int refusals = 0;
  for (int persId = 1; persId <= 5; ++persId)
    for (const Change &c : RecipientChanges()) {
      SCOPED_TRACE(QStringLiteral("recipient %1, %2").arg(persId).arg(QLatin1String(c.what)).toStdString());
      // The returns as stored afresh: his save writes his record's names
      // and address to all of them.
      Exec(QStringLiteral("DELETE FROM PERSON"));
      for (const formtable::Entry &e : formtable::All())
        if (!e.transmittal) Exec(QStringLiteral("DELETE FROM %1").arg(e.table()));
      StoreReturnsOfEveryType();
      const std::map<std::string, std::string> before = RefusedNow();
      const payees::PayeeRecord stored = payees::LoadPayee(1, persId).record;
      payees::PayeeRecord changed = stored;
      c.make(changed);
      const formdata::ChangeJudged judged = formdata::PayeeChangeJudged(1, changed);
      ASSERT_TRUE(judged.read);
      const work::FactWriter writer(work::Scope::Arranging);  // as his save writes
      const result::Result r = payees::UpdatePayee(changed, stored.SSN);
      if (!r.ok()) {
        EXPECT_EQ(r.status, result::Status::Refused);
        EXPECT_EQ(RefusedNow(), before);
        continue;
      }
      refusals += ExpectTheNamedAreTheRefused(judged, before);
    }
  EXPECT_GT(refusals, 20);
}
