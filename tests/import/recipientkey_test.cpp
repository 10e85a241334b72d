// A held recipient is found again by his payer, his TIN and his names,
// whatever road last wrote his record: the recipient screen's save, an
// import or the roll-over.
#include <gtest/gtest.h>

#include "import/heldnames.h"
#include "import/importtypes.h"
#include "import/recipients.h"
#include "import/runimport.h"
#include "forms/table/table.h"
#include "payees/payeechecks.h"
#include "payees/recipientcopies.h"
#include "payees/payeerecord.h"
#include "people/payeesave.h"
#include "importfixture.h"
#include "data/dbobj.h"
#include "platform/sqlengine.h"
#include "sheetrows.h"
#include "tinjoins.h"
#include "work/factguard.h"

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

class RecipientKey : public ImportFixture {
 protected:
  static const imports::ImportType &Type(const char *code) { return *imports::FindImportType(L(code)); }
  // Takes away what the road tried before left: the 1099-MISCs, the
  // recipients, the refused rows and the returns of the module m (none for
  // the recipients list).
  static void EmptyRoad(const imports::ModuleDef *m) {
    for (const char *table : {"[1099MISC]", "PERSON", "TempPayeeErr"}) Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    if (m) Exec(QStringLiteral("DELETE FROM [%1]").arg(m->code));
  }
  static imports::ImportOutcome Import(const char *code, const QList<QStringList> &rows, bool append) {
    const imports::ImportRequest request{&Type(code), Payer(), append, {}};
    return imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  }
  // A 1099-MISC row of the recipient: TIN, first, last and second name line.
  static QStringList Misc(const QString &tin, const QString &first, const QString &last, const QString &name2) {
    const imports::ModuleDef &m = *Type("1099MISC").module();
    QStringList row = RowWithMarks(m, tin, QString());
    *CellOf(m, row, m.first) = first;
    *CellOf(m, row, m.last) = last;
    if (QString *cell = CellOf(m, row, m.name2)) *cell = name2;
    return row;
  }
  // A W-2 row of the recipient: TIN, first and last name.
  static QStringList W2Row(const QString &tin, const QString &first, const QString &last) {
    const imports::ModuleDef &m = *Type("W2").module();
    QStringList row = RowWithMarks(m, tin, QString());
    *CellOf(m, row, m.first) = first;
    *CellOf(m, row, m.last) = last;
    return row;
  }
  // W-2 rows of n others, Ann0 Moss onwards, of TINs from 401-10-1000 up.
  static QList<QStringList> OtherW2Rows(int n) {
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
      rows << W2Row(QStringLiteral("401-%1-%2").arg(10 + i / 1000).arg(1000 + i % 1000), QStringLiteral("Ann%1").arg(i),
                    L("Moss"));
    return rows;
  }
  // A recipients list row of the recipient at 4417 Cedar Ave, Salem, OR.
  static QStringList ListRow(const QString &tin, const QString &first, const QString &last, const QString &name2) {
    QStringList row(16);
    row[0] = tin;
    row[1] = first;
    row[3] = last;
    row[5] = name2;
    row[6] = L("4417 Cedar Ave");
    row[8] = L("Salem");
    row[9] = L("OR");
    row[10] = L("97301");
    return row;
  }
  // The recipient screen's Update of the stored record as it was loaded.
  static void SaveUnchanged(const QString &tin) {
    const payees::PayeeLoad held = payees::LoadPayeeByTin(1, tin);
    ASSERT_EQ(held.status, result::Status::Ok) << tin.toStdString();
    const work::FactWriter writer(work::Scope::Arranging);  // as the save writes
    const result::Result saved = payees::UpdatePayee(held.record, held.record.SSN);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
  }
};

// The same book added again after the recipient screen saved him as he
// was finds him: no second recipient of his TIN, the new return his.
TEST_F(RecipientKey, UnchangedScreenSaveThenTheSameBookAgainFindsHim) {
  struct Case {
    const char *tin, *first, *last, *name2;
  } cases[] = {
      {"47-7000001", "", "", "ACME WIDGETS LLC"},
      {"47-7000002", "", "ACME TOOLS INC", ""},
      {"622-72-5134", "Ann", "Doe", ""},
      {"622-72-5135", "Bo", "Lee", "JR"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tin);
    Exec(QStringLiteral("DELETE FROM [1099MISC]"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
    const QList<QStringList> book = {Misc(L(c.tin), L(c.first), L(c.last), L(c.name2))};
    ASSERT_TRUE(Import("1099MISC", book, true).imported());
    SaveUnchanged(L(c.tin));
    const imports::ImportOutcome again = Import("1099MISC", book, true);
    ASSERT_TRUE(again.imported()) << again.FailureMessage().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT PersID) FROM [1099MISC] WHERE COMPFEDID = 1")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 1")), 2);
  }
}

// A person whose second name line holds a suffix alone is stored with it
// as his suffix on every road: one the roll-over stored so (JR his suffix,
// the line empty) is found, after his screen's unchanged save too, by a
// book whose row has it on the second name line; a new one such a book
// names, and one a recipients list names, are stored the same way.
TEST_F(RecipientKey, ASuffixOnTheSecondNameLineIsHisSuffixWhicheverRoadStoredHim) {
  Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, SUFFIX, NAME2, NAMELIST) "
                      "VALUES (1, 1, '622-72-5135', -1, 'Bo', 'Lee', 'JR', '', '622-72-5135   Lee, Bo')"));
  SaveUnchanged(L("622-72-5135"));
  const imports::ImportOutcome out = Import(
      "1099MISC", {Misc(L("622-72-5135"), L("Bo"), L("Lee"), L("Jr.")), Misc(L("622-72-5137"), L("Cy"), L("Fox"), L("III"))},
      true);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  QStringList list(16);
  list[0] = L("622-72-5138");
  list[1] = L("Di");
  list[3] = L("Roe");
  list[5] = L("sr");
  list[6] = L("1 Elm St");
  list[8] = L("Salem");
  list[9] = L("OR");
  list[10] = L("97301");
  const imports::ImportOutcome listed = imports::ImportRecipientRows(Payer(), true, sheetrows::Of({list}), {});
  ASSERT_TRUE(listed.imported()) << listed.FailureMessage().toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || '|' || SUFFIX || '|' || NAME2 FROM PERSON ORDER BY SSN")),
            (QStringList{L("622-72-5135|JR|"), L("622-72-5137|III|"), L("622-72-5138|SR|")}));
  EXPECT_EQ(Column(QStringLiteral("SELECT PERSID || '|' || R_SUFFIX || '|' || R_NAME2 FROM [1099MISC] ORDER BY R_SSN")),
            (QStringList{L("1|JR|"), Text(QStringLiteral("SELECT PersID FROM PERSON WHERE SSN = '622-72-5137'")) +
                                          L("|III|")}));
}

// A recipients list added over a held recipient gives him the row's new
// street, on his record and his returns; a row that repeats another of
// the list is counted out and named in the error list.
TEST_F(RecipientKey, ARecipientsListAddedOverAHeldOneMovesHimAndNamesARepeat) {
  ASSERT_TRUE(Import("1099MISC", {Misc(L("622-72-5134"), L("Ann"), L("Doe"), {})}, true).imported());
  QStringList moved(16), other(16);
  for (QStringList *r : {&moved, &other}) {
    (*r)[8] = L("Salem");
    (*r)[9] = L("OR");
    (*r)[10] = L("97301");
  }
  moved[0] = L("622-72-5134");
  moved[1] = L("ANN");  // his names in another letter case are his
  moved[3] = L("Doe");
  moved[6] = L("4417 Cedar Ave");
  other[0] = L("622-72-5136");
  other[1] = L("Cy");
  other[3] = L("Fox");
  other[6] = L("1 Elm St");
  const imports::ImportOutcome out =
      imports::ImportRecipientRows(Payer(), true, sheetrows::Of({moved, other, other}), {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || '|' || FNAME || '|' || ADDRESS1 || '|' || CITY FROM PERSON ORDER BY SSN")),
            (QStringList{L("622-72-5134|ANN|4417 Cedar Ave|Salem"), L("622-72-5136|Cy|1 Elm St|Salem")}));
  const formtable::Shape &shape = formtable::Find(L("1099MISC"))->shape;
  EXPECT_EQ(Text(QStringLiteral("SELECT %1 || '|' || %2 FROM [1099MISC]").arg(shape.street(), shape.cityLine)),
            L("4417 Cedar Ave|Salem, OR 97301"));
  EXPECT_EQ(out.counts.original, 3);
  EXPECT_EQ(out.counts.total, 2);
  EXPECT_EQ(out.counts.errors, 1);
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || '|' || NOTES FROM TempPayeeErr WHERE FILETYPE = 'Recipients List'")),
            QStringList{L("622-72-5136|Repeats another row of the list: not imported again")});
}

// Held recipients a recipients list changes are judged over their returns
// together: one whose W-2 the list's row would leave refused (no city)
// keeps his record and his W-2, the row listed with why; the other takes
// his row's street on his record and returns; his account number stays
// where the row gives none. Each held one saved in a piece of his own, and
// both in one, whose judgement made the refused one's copies before his
// record was put back.
TEST_F(RecipientKey, AListsChangesOfHeldRecipientsAreJudgedOverTheirReturns) {
  for (const std::size_t piece : {std::size_t(1), std::size_t(2)}) {
    SCOPED_TRACE(piece);
    for (const char *table : {"W2", "PERSON", "TempPayeeErr"}) Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    const auto w2Row = [](const char *tin, const char *first, const char *last) {
      const imports::ModuleDef &m = *Type("W2").module();
      QStringList row = RowWithMarks(m, L(tin), QString());
      *CellOf(m, row, m.first) = L(first);
      *CellOf(m, row, m.last) = L(last);
      return row;
    };
    const imports::ImportOutcome w2 =
        Import("W2", {w2Row("622-72-5134", "Ann", "Doe"), w2Row("622-72-5136", "Cy", "Fox")}, false);
    ASSERT_TRUE(w2.imported()) << w2.FailureMessage().toStdString();
    Exec(QStringLiteral("UPDATE PERSON SET ControlID = 'ACC-' || SSN"));
    const QStringList wasAnn =
        Column(QStringLiteral("SELECT ADDRESS1 || '|' || CITY FROM PERSON WHERE SSN = '622-72-5134'"));
    const formtable::Shape &shape = formtable::Find(L("W2"))->shape;
    const QString copies = QStringLiteral("SELECT %1 || '|' || EE_FNAME || '|' || %2 || '|' || %3 FROM W2 ORDER BY %1")
                               .arg(shape.tin, shape.streets.at(0), shape.cityLine);
    const QStringList wasW2 = Column(copies);
    ASSERT_EQ(wasW2.size(), 2);
    QStringList ann(16), cy(16);
    ann[0] = L("622-72-5134");
    ann[1] = L("Ann");
    ann[3] = L("Doe");
    ann[6] = L("4417 Cedar Ave");  // no city line: posted with a note, but his W-2 would be refused
    cy[0] = L("622-72-5136");
    cy[1] = L("CY");
    cy[3] = L("Fox");
    cy[6] = L("1 Elm St");
    cy[8] = L("Salem");
    cy[9] = L("OR");
    cy[10] = L("97301");
    Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    const payees::PiecesScope pieces(piece);
    const imports::ImportOutcome out = imports::ImportRecipientRows(Payer(), true, sheetrows::Of({ann, cy}), {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(
        Column(QStringLiteral("SELECT SSN || '|' || FNAME || '|' || ADDRESS1 || '|' || CITY || '|' || ControlID FROM "
                              "PERSON ORDER BY SSN"))
            .join(u'\n')
            .toStdString(),
        (L("622-72-5134|Ann|") + wasAnn.value(0) + L("|ACC-622-72-5134\n622-72-5136|CY|1 Elm St|Salem|ACC-622-72-5136"))
            .toStdString());
    EXPECT_EQ(Column(copies).join(u'\n').toStdString(),
              (wasW2.value(0) + L("\n622-72-5136|CY|1 Elm St|Salem, OR 97301")).toStdString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 2);
    EXPECT_EQ(out.counts.total, 1);
    EXPECT_EQ(out.counts.errors, 1);
    const QStringList notes =
        Column(QStringLiteral("SELECT SSN || '|' || NOTES FROM TempPayeeErr WHERE FILETYPE = 'Recipients List' AND NOTES "
                              "LIKE 'The recipient on file%'"));
    EXPECT_EQ(notes.join(u'\n').toStdString(),
              "622-72-5134|The recipient on file is kept as it was: the recipient's W-2 "
              "would be refused: Please enter a valid City, State and ZIP code.");
  }
}

// A recipient whose TIN an older release stored with the digits alone or
// with blanks for the hyphens is found by a book and by a recipients list
// that give his TIN as the screens write it: no second recipient of it.
TEST_F(RecipientKey, ATinStoredInAnotherFormIsFoundByEveryImport) {
  const struct {
    const char *tin, *stored, *first, *last, *name2;
    int flag;
  } cases[] = {
      {"622-72-5134", "622725134", "Ann", "Doe", "", -1},
      {"622-72-5134", "622 72 5134", "Ann", "Doe", "", -1},
      {"47-7000001", "477000001", "", "", "ACME WIDGETS LLC", 0},
      {"47-7000001", "47 7000001", "", "", "ACME WIDGETS LLC", 0},
  };
  for (const auto &c : cases) {
    for (const bool list : {false, true}) {
      SCOPED_TRACE(std::string(c.stored) + (list ? " recipients list" : " 1099-MISC"));
      Exec(QStringLiteral("DELETE FROM [1099MISC]"));
      Exec(QStringLiteral("DELETE FROM PERSON"));
      const QList<QStringList> book = {Misc(L(c.tin), L(c.first), L(c.last), L(c.name2))};
      ASSERT_TRUE(Import("1099MISC", book, true).imported());
      reopenAfter({QStringLiteral("UPDATE PERSON SET SSN = '%1', CHKSSN = %2").arg(L(c.stored)).arg(c.flag),
                   QStringLiteral("UPDATE [1099MISC] SET R_SSN = '%1'").arg(L(c.stored))});
      if (HasFatalFailure()) return;
      if (list) {
        const QStringList row = ListRow(L(c.tin), L(c.first), L(c.last), L(c.name2));
        const imports::ImportOutcome out = imports::ImportRecipientRows(Payer(), true, sheetrows::Of({row}), {});
        ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
        EXPECT_EQ(Text(QStringLiteral("SELECT ADDRESS1 FROM PERSON")), L("4417 Cedar Ave")) << "his new street";
      } else {
        const imports::ImportOutcome again = Import("1099MISC", book, true);
        ASSERT_TRUE(again.imported()) << again.FailureMessage().toStdString();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT PersID) FROM [1099MISC] WHERE COMPFEDID = 1")), 1);
      }
      EXPECT_EQ(Column(QStringLiteral("SELECT SSN FROM PERSON WHERE CompanyID = 1")), QStringList{L(c.tin)});
    }
  }
}

}  // namespace

// A TIN a book writes with blanks between its groups is his TIN, as his
// screen reads it typed so: on every import road, added or overwriting,
// the held recipient of it is found and keeps it, never a new recipient
// "APPLIED FOR".
TEST_F(RecipientKey, ATinWrittenWithBlanksIsHisTinOnEveryImport) {
  const struct {
    const char *held, *written, *first, *last, *name2;
  } people[] = {
      {"622-72-5134", "622 72 5134", "Ann", "Doe", ""},
      {"47-7000001", "47 7000001", "", "", "ACME WIDGETS LLC"},
  };
  for (const auto &p : people)
    for (const char *road : {"1099MISC", "W2", "Recipients List"})
      for (const bool add : {true, false}) {
        if (std::string(road) == "W2" && !*p.first) continue;  // an employee is a person
        SCOPED_TRACE(std::string(road) + (add ? " Add, " : " Overwrite, ") + p.written);
        for (const char *table : {"[1099MISC]", "W2", "PERSON", "TempPayeeErr"})
          Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        ASSERT_TRUE(Import("1099MISC", {Misc(L(p.held), L(p.first), L(p.last), L(p.name2))}, true).imported());
        imports::ImportOutcome out;
        if (std::string(road) == "Recipients List") {
          const QStringList row = ListRow(L(p.written), L(p.first), L(p.last), L(p.name2));
          out = imports::ImportRecipientRows(Payer(), add, sheetrows::Of({row}), {});
        } else if (std::string(road) == "W2") {
          const imports::ModuleDef &m = *Type("W2").module();
          QStringList row = RowWithMarks(m, L(p.written), QString());
          *CellOf(m, row, m.first) = L(p.first);
          *CellOf(m, row, m.last) = L(p.last);
          out = Import("W2", {row}, add);
        } else {
          out = Import("1099MISC", {Misc(L(p.written), L(p.first), L(p.last), L(p.name2))}, add);
        }
        ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
        EXPECT_EQ(out.counts.errors, 0) << Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr")).join(u';').toStdString();
        EXPECT_EQ(Column(QStringLiteral("SELECT PersID || '|' || SSN FROM PERSON")).join(u'\n').toStdString(),
                  std::string("1|") + p.held);
        const QString returns = std::string(road) == "W2" ? QStringLiteral("SELECT DISTINCT PERSID || '|' || EE_SSN FROM W2")
                                                          : QStringLiteral("SELECT DISTINCT PERSID || '|' || R_SSN FROM [1099MISC]");
        EXPECT_EQ(Column(returns).join(u'\n').toStdString(),
                  std::string(road) == "Recipients List" && !add ? std::string() : std::string("1|") + p.held);
      }
}

namespace {

// The table and the recipient TIN column of a type's returns.
QString ReturnsOf(const imports::ModuleDef &m) {
  return QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE COMPFEDID = 1 AND %2 = ?").arg(m.code, imports::ReturnTinColumn(m));
}

}  // namespace

// Every import that files a TIN's rows under one recipient finds him by
// his names too: a row of a TIN another recipient holds under other
// names, or that two recipients of the payer hold, is refused naming
// them, and the held ones keep their records and returns; a row of his
// names in other capitals is his.
TEST_F(RecipientKey, ARowOfAnotherNameNeverRenamesOrMovesTheHeldRecipientOfItsTin) {
  const QString tin = L("400-33-3016");
  int tried = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const imports::ModuleDef *m = type.module();
    if (!m || m->post != imports::Post::TinOnly) continue;
    ++tried;
    SCOPED_TRACE(type.listText.toStdString());
    EmptyRoad(nullptr);
    Exec(QStringLiteral("DELETE FROM [%1]").arg(m->code));
    ASSERT_TRUE(Import("1099MISC", {Misc(tin, L("Gus"), L("Larkin"), {})}, true).imported());
    const QString held = Text(QStringLiteral("SELECT FNAME || '|' || LNAME || '|' || ADDRESS1 || '|' || CITY FROM PERSON"));
    const QString heldReturn =
        Text(QStringLiteral("SELECT R_FNAME || '|' || R_LNAME || '|' || PERSID FROM [1099MISC]"));
    const auto row = [&](const char *first, const char *last) {
      QStringList r = RowWithMarks(*m, tin, QString());
      *CellOf(*m, r, m->first) = L(first);
      *CellOf(*m, r, m->last) = L(last);
      if (QString *street = CellOf(*m, r, m->street1)) *street = L("14 Elm St");
      return r;
    };
    for (const bool add : {true, false}) {
      const imports::ImportOutcome out = Import(type.listText.toUtf8().constData(), {row("LEILA", "HADDAD")}, add);
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      EXPECT_EQ(out.counts.errors, 1);
      EXPECT_EQ(Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1")).join(u';').toStdString(),
                (m->noun + L(" on file for another recipient: Gus Larkin")).toStdString());
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 1);
      EXPECT_EQ(Text(QStringLiteral("SELECT FNAME || '|' || LNAME || '|' || ADDRESS1 || '|' || CITY FROM PERSON")), held);
      EXPECT_EQ(Text(QStringLiteral("SELECT R_FNAME || '|' || R_LNAME || '|' || PERSID FROM [1099MISC]")), heldReturn);
      EXPECT_EQ(Count(ReturnsOf(*m), {tin}), 0);
    }
    // A second recipient of the TIN (as the recipient screen keeps one):
    // a row of either is refused, naming both.
    Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAME2, ADDRESS1, CITY, "
                        "NAMELIST) SELECT 1, MAX(PersID) + 1, '400-33-3016', -1, 'Bob', 'Birch', '', '19 Book St', 'Dallas', "
                        "'400-33-3016   Birch, Bob' FROM PERSON"));
    Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    const imports::ImportOutcome two = Import(type.listText.toUtf8().constData(), {row("Bob", "Birch")}, true);
    ASSERT_TRUE(two.imported()) << two.FailureMessage().toStdString();
    EXPECT_EQ(two.counts.errors, 1);
    EXPECT_EQ(Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1")).join(u';').toStdString(),
              (m->noun + L(" on file for 2 recipients: Gus Larkin, Bob Birch")).toStdString());
    EXPECT_EQ(Column(QStringLiteral("SELECT ADDRESS1 || '|' || CITY FROM PERSON WHERE FNAME = 'Bob'")),
              QStringList{L("19 Book St|Dallas")});
    Exec(QStringLiteral("DELETE FROM PERSON WHERE FNAME = 'Bob'"));
    // His own names in capitals are his: his return, no second recipient.
    const imports::ImportOutcome his = Import(type.listText.toUtf8().constData(), {row("GUS", "LARKIN")}, true);
    ASSERT_TRUE(his.imported()) << his.FailureMessage().toStdString();
    EXPECT_EQ(his.counts.errors, 0) << Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr")).join(u';').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 1);
    EXPECT_EQ(Count(ReturnsOf(*m), {tin}), 1);
  }
  EXPECT_GE(tried, 10);
}

// Among thousands of rows that pass, the last one of a held TIN under
// other names is still refused naming him, however many rows lie before
// it, and every other row is imported.
TEST_F(RecipientKey, AHeldTinUnderOtherNamesAfterThousandsOfPassingRowsIsRefused) {
  const QString tin = L("400-33-3016");
  ASSERT_TRUE(Import("1099MISC", {Misc(tin, L("Gus"), L("Larkin"), {})}, true).imported());
  const imports::ModuleDef &m = *Type("W2").module();
  QList<QStringList> rows;
  constexpr int kOthers = 9000;
  rows << OtherW2Rows(kOthers);
  rows << W2Row(tin, L("LEILA"), L("HADDAD"));
  const imports::ImportOutcome out = Import("W2", rows, true);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.errors, 1);
  EXPECT_EQ(Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1")),
            QStringList{m.noun + L(" on file for another recipient: Gus Larkin")});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1")), kOthers);
  EXPECT_EQ(Text(QStringLiteral("SELECT FNAME || '|' || LNAME FROM PERSON WHERE SSN = '400-33-3016'")), L("Gus|Larkin"));
}

// The staged checks, which walk the rows in their TINs' order, refuse a
// row of a held TIN under other names wherever it falls among thousands:
// one whose TIN sorts before every other, and one whose TIN sorts after
// them though its row comes first.
TEST_F(RecipientKey, HeldTinsUnderOtherNamesAreRefusedWhereverTheirTinsSortAmongThousands) {
  const QString early = L("400-33-3016"), late = L("409-22-1001");
  ASSERT_TRUE(Import("1099MISC", {Misc(early, L("Gus"), L("Larkin"), {}), Misc(late, L("Rita"), L("Vance"), {})}, true)
                  .imported());
  const imports::ModuleDef &m = *Type("W2").module();
  QList<QStringList> rows{W2Row(late, L("OTTO"), L("BRANDT"))};
  constexpr int kOthers = 9000;
  rows << OtherW2Rows(kOthers);
  rows << W2Row(early, L("LEILA"), L("HADDAD"));
  const imports::ImportOutcome out = Import("W2", rows, true);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.errors, 2);
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ': ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 ORDER BY SSN")),
            (QStringList{early + L(": ") + m.noun + L(" on file for another recipient: Gus Larkin"),
                         late + L(": ") + m.noun + L(" on file for another recipient: Rita Vance")}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1")), kOthers);
  EXPECT_EQ(Column(QStringLiteral("SELECT FNAME || '|' || LNAME FROM PERSON WHERE SSN IN ('400-33-3016', "
                                  "'409-22-1001') ORDER BY SSN")),
            (QStringList{L("Gus|Larkin"), L("Rita|Vance")}));
}

// Past the first thousands of rows only those of a TIN the payer holds are
// kept for the judgement of names; where the file's recipients run far
// beyond the rows' (their numbers do here), those rows are judged by the
// held recipients read a block of rows at a time, in the rows' TINs'
// order: a row of his TIN in the last block, under other names, is refused
// naming him.
TEST_F(RecipientKey, AHeldTinsRowInTheLastBlockOfThousandsIsRefused) {
  const QString tin = L("409-22-1001");  // after every other row's
  ASSERT_TRUE(Import("1099MISC", {Misc(tin, L("Gus"), L("Larkin"), {})}, true).imported());
  {
    const work::FactWriter writer(work::Scope::Arranging);  // as a file whose recipients came and went
    Exec(QStringLiteral("UPDATE PERSON SET rowid = 1000000"));
  }
  const imports::ModuleDef &m = *Type("W2").module();
  QList<QStringList> rows;
  constexpr int kOthers = int(imports::HeldNames::kFewHeld) + 900;
  rows << OtherW2Rows(kOthers);
  rows << W2Row(tin, L("LEILA"), L("HADDAD"));
  const imports::ImportOutcome out = Import("W2", rows, true);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.errors, 1);
  EXPECT_EQ(Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1")),
            QStringList{m.noun + L(" on file for another recipient: Gus Larkin")});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1")), kOthers);
}

// Where the payer holds more recipients than the judge keeps the TINs of,
// every row is judged against them by one walk of them as they are
// stored: here in the reverse of their TINs' order, one of the TINs held
// by two recipients of one name. Rows naming each as he is held pass, in
// capitals; one under other names whose TIN sorts last, and one of the TIN
// held twice (though he has its names), are refused naming them.
TEST_F(RecipientKey, AmongMoreHeldThanTheJudgeKeepsEachRowIsJudgedByHisTinsHeldOnes) {
  constexpr int kHeld = int(imports::HeldNames::kFewHeld) + 100;
  const auto tinOf = [](int i) { return QStringLiteral("402-%1-%2").arg(10 + i / 1000).arg(1000 + i % 1000); };
  const auto firstOf = [](int i) { return QStringLiteral("Ann%1").arg(i); };
  QList<QStringList> held;
  for (int i = kHeld - 1; i >= 0; --i) held << Misc(tinOf(i), firstOf(i), L("Moss"), {});
  ASSERT_TRUE(Import("1099MISC", held, true).imported());
  const int twice = 2000;
  {
    const work::FactWriter writer(work::Scope::Arranging);  // a second recipient of one TIN, as a screen keeps one
    Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAMELIST) SELECT 1, MAX(PersID) + 1, ?, "
                        "'ANN2000', 'MOSS', ? FROM PERSON"),
         {tinOf(twice), tinOf(twice) + L("   MOSS, ANN2000")});
  }
  const imports::ModuleDef &m = *Type("W2").module();
  const struct {
    const char *what;
    int at;                // the row named otherwise, or -1
    const char *first, *last;
    const char *note;      // its refusal
  } cases[] = {
      {"every one as held", -1, "", "", ""},
      {"the last TIN under other names", kHeld - 1, "Leila", "Haddad", " on file for another recipient: Ann%1 Moss"},
      {"a TIN held twice", twice, "Ann2000", "Moss", " on file for 2 recipients: Ann%1 Moss, ANN2000 MOSS"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Exec(QStringLiteral("DELETE FROM W2"));
    Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    QList<QStringList> rows;
    for (int i = 0; i < kHeld; ++i) {
      if (i == twice && c.at != twice) continue;  // only where the case asks
      rows << (i == c.at ? W2Row(tinOf(i), L(c.first), L(c.last)) : W2Row(tinOf(i), firstOf(i).toUpper(), L("MOSS")));
    }
    const imports::ImportOutcome out = Import("W2", rows, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    const bool refused = c.at >= 0;
    EXPECT_EQ(out.counts.errors, refused ? 1 : 0);
    EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ':' || NOTES FROM TempPayeeErr WHERE CompanyID = 1")).join(u';').toStdString(),
              refused ? (tinOf(c.at) + u':' + m.noun + QString::fromLatin1(c.note).arg(c.at)).toStdString() : std::string());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1")), rows.size() - (refused ? 1 : 0));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), kHeld + 1);
  }
}

// Names are one name in any letter case of any alphabet: a 1099-MISC row
// or a recipients list row of ZOË PARK finds the held Zoë Park of her TIN,
// ÉVA NÚÑEZ (composed or not) Éva Núñez, added or overwriting; no second
// recipient of the TIN is made, and the held one keeps her record.
TEST_F(RecipientKey, NamesInAnotherLetterCaseOfAnyAlphabetFindTheHeldRecipient) {
  const struct {
    const char *tin, *heldFirst, *heldLast, *rowFirst, *rowLast;
  } people[] = {
      {"511-22-3344", "Zoë", "Park", "ZOË", "PARK"},
      {"511-22-3345", "Éva", "Núñez", "ÉVA", "NÚÑEZ"},
      // The row's accents as combining marks: the same letters once composed.
      {"511-22-3346", "Éva", "Núñez", "E\u0301VA", "NU\u0301N\u0303EZ"},
  };
  for (const auto &p : people)
    for (const char *road : {"1099MISC", "Recipients List"})
      for (const bool add : {true, false}) {
        SCOPED_TRACE(std::string(road) + (add ? " Add, " : " Overwrite, ") + p.tin);
        EmptyRoad(nullptr);
        const QString tin = L(p.tin), heldFirst = QString::fromUtf8(p.heldFirst), heldLast = QString::fromUtf8(p.heldLast);
        ASSERT_TRUE(Import("1099MISC", {Misc(tin, heldFirst, heldLast, {})}, true).imported());
        const QString first = QString::fromUtf8(p.rowFirst), last = QString::fromUtf8(p.rowLast);
        const imports::ImportOutcome out =
            std::string(road) == "1099MISC"
                ? Import("1099MISC", {Misc(tin, first, last, {})}, add)
                : imports::ImportRecipientRows(Payer(), add, sheetrows::Of({ListRow(tin, first, last, {})}), {});
        ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND SSN = ?"), {tin}), 1);
        if (std::string(road) == "1099MISC") {
          EXPECT_EQ(Text(QStringLiteral("SELECT FNAME || ' ' || LNAME FROM PERSON")).toStdString(),
                    (heldFirst + u' ' + heldLast).toStdString());
        }
      }
}

// The recipient screen's duplicate check is the same key: ZOË PARK typed
// for a second recipient of Zoë Park's TIN is the same recipient.
TEST_F(RecipientKey, TheRecipientScreensDuplicateCheckFoldsEveryAlphabet) {
  ASSERT_TRUE(Import("1099MISC", {Misc(L("511-22-3344"), QString::fromUtf8("Zoë"), L("Park"), {})}, true).imported());
  payees::PayeeRecord typed;
  typed.CompanyID = 1;
  typed.SSN = L("511-22-3344");
  typed.FName = QString::fromUtf8("ZOË");
  typed.LName = L("PARK");
  EXPECT_EQ(payees::CountSamePayee(typed, false), result::Check::Conflict);
  typed.FName = L("ZOE");
  EXPECT_EQ(payees::CountSamePayee(typed, false), result::Check::Clear);
}

// Two rows of one TIN in one book are one recipient where their names are
// one by the key, and two where they are not, on every import alike: rows
// differing only in letter case beyond A to Z, or in an accent typed as a
// combining mark, are taken as the same person, as rows in other ASCII
// capitals are; rows whose names are one only once made capitals ("ß"
// against "SS", the dotless "ı" against "I") are two people, as rows of
// other letters are. Each pair's outcome is that of its ASCII twin.
TEST_F(RecipientKey, RowsOfOneTinInOneBookAreOneRecipientByTheNamesKeyOnEveryImport) {
  const QString tin = L("400-33-3016");
  const struct {
    const char *first1, *last1, *first2, *last2;
    bool same;
  } pairs[] = {
      {"Zoë", "Park", "ZOE\u0308", "PARK", true},
      {"Éva", "Núñez", "ÉVA", "NÚÑEZ", true},
      {"Hans", "Straße", "HANS", "STRASSE", false},
      {"Ayşe", "Yıldız", "AYŞE", "YILDIZ", false},
  };
  const auto u = [](const char *s) { return QString::fromUtf8(s); };
  int tried = 0, told = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const imports::ModuleDef *m = type.module();
    const bool list = type.code.isEmpty();
    if (!m && !list) continue;
    ++tried;
    SCOPED_TRACE(type.listText.toStdString());
    // The outcome of a book of the two rows: who is held where, what
    // each row was told and how many returns were filed.
    const auto outcome = [&](const QString &first1, const QString &last1, const QString &first2, const QString &last2) {
      for (const char *table : {"PERSON", "TempPayeeErr"}) Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
      if (!list) Exec(QStringLiteral("DELETE FROM [%1]").arg(m->code));
      imports::ImportOutcome out;
      if (list) {
        QStringList second = ListRow(tin, first2, last2, {});
        second[6] = L("14 Elm St");
        out = imports::ImportRecipientRows(Payer(), true, sheetrows::Of({ListRow(tin, first1, last1, {}), second}), {});
      } else {
        const auto row = [&](const QString &first, const QString &last, const char *street) {
          QStringList r = RowWithMarks(*m, tin, QString());
          *CellOf(*m, r, m->first) = first;
          *CellOf(*m, r, m->last) = last;
          if (QString *s = CellOf(*m, r, m->street1)) *s = L(street);
          return r;
        };
        out = Import(type.listText.toUtf8().constData(), {row(first1, last1, "5 Pine Rd"), row(first2, last2, "14 Elm St")},
                     true);
      }
      EXPECT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      QStringList notes = Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr"));
      notes.sort();
      return (QStringLiteral("errors %1; ").arg(out.counts.errors) +
              Column(QStringLiteral("SELECT ADDRESS1 FROM PERSON ORDER BY ADDRESS1")).join(u',') + u';' +
              notes.join(u';') +
              (list ? QString() : QStringLiteral("; returns %1").arg(Count(ReturnsOf(*m), {tin}))))
          .toStdString();
    };
    const std::string sameTwin = outcome(L("Ann"), L("Lee"), L("ANN"), L("LEE"));
    const std::string otherTwin = outcome(L("Ann"), L("Lee"), L("ANN"), L("LEA"));
    // A type that refuses every second row of a TIN tells neither apart.
    told += sameTwin != otherTwin;
    for (const auto &p : pairs) {
      SCOPED_TRACE(std::string(p.first1) + " " + p.last1 + " / " + p.first2 + " " + p.last2);
      EXPECT_EQ(outcome(u(p.first1), u(p.last1), u(p.first2), u(p.last2)), p.same ? sameTwin : otherTwin);
    }
  }
  EXPECT_GE(tried, 27);
  EXPECT_GE(told, 20);
}

// A held name with a blank at an end that is no ASCII blank (a no-break
// space, as last year's file can leave one, whose roll-over trims blanks
// alone) is the same name without it, as the key drops every blank at the
// ends: every import finds him, none adds a second recipient of his TIN or
// refuses the row as another's, and his screen's duplicate check finds him.
TEST_F(RecipientKey, AHeldNameWithANoBreakSpaceAtItsEndIsHisNameOnEveryRoad) {
  const QString tin = L("511-22-3344");
  int tried = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const imports::ModuleDef *m = type.module();
    const bool list = type.code.isEmpty();
    if (!m && !list) continue;
    ++tried;
    SCOPED_TRACE(type.listText.toStdString());
    EmptyRoad(list ? nullptr : m);
    ASSERT_TRUE(Import("1099MISC", {Misc(tin, L("Zoe"), L("Park"), {})}, true).imported());
    {
      const work::FactWriter writer(work::Scope::Arranging);
      Exec(QStringLiteral("UPDATE PERSON SET FNAME = FNAME || char(160), LNAME = char(160) || LNAME"));
    }
    if (list) {
      payees::PayeeRecord typed;
      typed.CompanyID = 1;
      typed.SSN = tin;
      typed.FName = L("ZOE");
      typed.LName = L("PARK");
      EXPECT_EQ(payees::CountSamePayee(typed, false), result::Check::Conflict);
    }
    QStringList row;
    if (list) {
      row = ListRow(tin, L("ZOE"), L("PARK"), {});
    } else {
      row = RowWithMarks(*m, tin, QString());
      *CellOf(*m, row, m->first) = L("ZOE");
      *CellOf(*m, row, m->last) = L("PARK");
    }
    const imports::ImportOutcome out = list ? imports::ImportRecipientRows(Payer(), true, sheetrows::Of({row}), {})
                                            : Import(type.listText.toUtf8().constData(), {row}, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.errors, 0) << Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr")).join(u';').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 1);
    if (!list) {
      EXPECT_EQ(Count(ReturnsOf(*m), {tin}), m->code == L("1099MISC") ? 2 : 1);
    }
  }
  EXPECT_GE(tried, 27);
}

// A recipients list Add over a held recipient leaves him what its cells
// leave blank (his middle initial, second street line and telephone), on
// his record and his returns, and lists him naming what he kept; what the
// row gives he takes.
TEST_F(RecipientKey, ABlankCellOfARecipientsListEmptiesNothingHeld) {
  QStringList held = ListRow(L("622-72-5134"), L("Ann"), L("Doe"), {});
  held[2] = L("Q");
  held[7] = L("Apt 4");
  held[14] = L("(503) 555-0100");
  ASSERT_TRUE(Import("1099MISC", {Misc(L("622-72-5134"), L("Ann"), L("Doe"), {})}, true).imported());
  ASSERT_TRUE(imports::ImportRecipientRows(Payer(), true, sheetrows::Of({held}), {}).imported());
  Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
  QStringList moved = ListRow(L("622-72-5134"), L("Ann"), L("Doe"), {});
  moved[6] = L("9 Elm St");
  const imports::ImportOutcome out = imports::ImportRecipientRows(Payer(), true, sheetrows::Of({moved}), {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.total, 1);
  EXPECT_EQ(out.counts.errors, 0);
  EXPECT_EQ(Text(QStringLiteral("SELECT MNAME || '|' || ADDRESS1 || '|' || ADDRESS2 || '|' || PHONE FROM PERSON"))
                .toStdString(),
            "Q|9 Elm St|Apt 4|(503) 555-0100");
  const formtable::Shape &shape = formtable::Find(L("1099MISC"))->shape;
  EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM [1099MISC]").arg(shape.street())).toStdString(), "9 Elm St Apt 4");
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || '|' || NOTES FROM TempPayeeErr")).join(u'\n').toStdString(),
            "622-72-5134|The list's cells are blank: the recipient keeps the middle initial, second street line, "
            "telephone on file");
}

// A recipients list row giving a held recipient's address in other
// capitals alone leaves him his spelling, as a return import does; a street
// it changes he takes.
TEST_F(RecipientKey, ARecipientsListInOtherCapitalsLeavesAHeldRecipientHisSpelling) {
  ASSERT_TRUE(Import("1099MISC", {Misc(L("622-72-5134"), L("Ann"), L("Doe"), {})}, true).imported());
  ASSERT_TRUE(imports::ImportRecipientRows(Payer(), true,
                                           sheetrows::Of({ListRow(L("622-72-5134"), L("Ann"), L("Doe"), {})}), {})
                  .imported());
  const QString person = QStringLiteral("SELECT ADDRESS1 || '|' || CITY || '|' || STATE FROM PERSON");
  ASSERT_EQ(Text(person).toStdString(), "4417 Cedar Ave|Salem|OR");
  QStringList row = ListRow(L("622-72-5134"), L("Ann"), L("Doe"), {});
  row[6] = L("4417 CEDAR AVE");
  row[8] = L("SALEM");
  row[9] = L("or");
  ASSERT_TRUE(imports::ImportRecipientRows(Payer(), true, sheetrows::Of({row}), {}).imported());
  EXPECT_EQ(Text(person).toStdString(), "4417 Cedar Ave|Salem|OR");
  row[6] = L("9 ELM ST");
  ASSERT_TRUE(imports::ImportRecipientRows(Payer(), true, sheetrows::Of({row}), {}).imported());
  EXPECT_EQ(Text(person).toStdString(), "9 ELM ST|Salem|OR");
}

// Every return import leaves a held recipient what its row's cells leave
// blank (his second street line, his middle initial), on his record, his
// earlier returns and the return it imports, by the recipients list's
// rule, and lists him naming what he kept; a row giving a new second
// street line is a change he takes, unlisted; a row leaving it blank and
// giving the rest as he holds it moves him nowhere. In capitals, as the
// 1098 import writes a street.
TEST_F(RecipientKey, ABlankCellOfAReturnImportEmptiesNothingHeld) {
  const QString tin = L("622-72-5134");
  const formtable::Shape &misc = formtable::Find(L("1099MISC"))->shape;
  int tried = 0, copied = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const imports::ModuleDef *m = type.module();
    if (!m || m->street2.isEmpty() || m->code == L("1099MISC")) continue;
    ++tried;
    SCOPED_TRACE(type.listText.toStdString());
    EmptyRoad(nullptr);
    Exec(QStringLiteral("DELETE FROM [%1]").arg(m->code));
    ASSERT_TRUE(Import("1099MISC", {Misc(tin, L("Ann"), L("Doe"), {})}, true).imported());
    Exec(QStringLiteral("UPDATE PERSON SET MNAME = 'Q', ADDRESS2 = 'APT 4'"));
    const auto row = [&](const char *street2) {
      QStringList r = RowWithMarks(*m, tin, QString());
      *CellOf(*m, r, m->first) = L("Ann");
      *CellOf(*m, r, m->last) = L("Doe");
      *CellOf(*m, r, m->street1) = L("9 ELM ST");
      *CellOf(*m, r, m->street2) = L(street2);
      return r;
    };
    const imports::ImportOutcome out = Import(type.listText.toUtf8().constData(), {row("")}, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.errors, 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT MNAME || '|' || ADDRESS1 || '|' || ADDRESS2 FROM PERSON")).toStdString(),
              "Q|9 ELM ST|APT 4");
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM [1099MISC]").arg(misc.street())).toStdString(), "9 ELM ST APT 4");
    // The return just imported: his street lines as his record holds them,
    // where the type's returns take his record (a W-2c keeps what it
    // reported).
    const bool copies = std::count(payees::RecipientCopies().begin(), payees::RecipientCopies().end(),
                                   formtable::Find(m->code)) > 0;
    QStringList lines;
    for (const QString &line : formtable::Find(m->code)->shape.streets) lines << QStringLiteral("COALESCE(%1, '')").arg(line);
    const QString imported = QStringLiteral("SELECT TRIM(%1) FROM [%2] WHERE %3 = ?")
                                 .arg(lines.join(QStringLiteral(" || ' ' || ")), m->code, imports::ReturnTinColumn(*m));
    if (copies) {
      EXPECT_EQ(Column(imported, {tin}), QStringList{L("9 ELM ST APT 4")});
    }
    const QStringList notes = Column(QStringLiteral("SELECT SSN || '|' || NOTES FROM TempPayeeErr"));
    ASSERT_EQ(notes.size(), 1) << notes.join(u';').toStdString();
    EXPECT_TRUE(notes.front().startsWith(tin + L("|The list's cells are blank: the recipient keeps the ")))
        << notes.front().toStdString();
    EXPECT_TRUE(notes.front().contains(L("second street line"))) << notes.front().toStdString();
    EXPECT_GE(out.counts.listed, 1);
    // A new second street line is his.
    Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    const imports::ImportOutcome changed = Import(type.listText.toUtf8().constData(), {row("SUITE 9")}, false);
    ASSERT_TRUE(changed.imported()) << changed.FailureMessage().toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT ADDRESS2 FROM PERSON")).toStdString(), "SUITE 9");
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM [1099MISC]").arg(misc.street())).toStdString(), "9 ELM ST SUITE 9");
    EXPECT_EQ(Column(imported, {tin}), QStringList{L("9 ELM ST SUITE 9")});
    if (copies) ++copied;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr")), 0);
    // A row that leaves the second street line blank and gives the rest as
    // he holds it moves him nowhere: the return it imports shows his line.
    const imports::ImportOutcome same = Import(type.listText.toUtf8().constData(), {row("")}, false);
    ASSERT_TRUE(same.imported()) << same.FailureMessage().toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT ADDRESS2 FROM PERSON")).toStdString(), "SUITE 9");
    if (copies) {
      EXPECT_EQ(Column(imported, {tin}), QStringList{L("9 ELM ST SUITE 9")});
    }
    EXPECT_EQ(same.moved.count, 0) << same.MovedMessage().toStdString();
  }
  EXPECT_GE(tried, 20);
  EXPECT_GE(copied, 20);
}

// The save of the held ones goes a few of them at a time: each keeps what
// his blank cells leave, whichever piece he falls in, and is listed once,
// in the order of their numbers.
TEST_F(RecipientKey, EveryHeldOneKeepsWhatHisBlankCellsLeaveWhateverHisPiece) {
  const imports::ModuleDef &w2 = *Type("W2").module();
  const formtable::Shape &misc = formtable::Find(L("1099MISC"))->shape;
  const QStringList tins = {L("622-72-5134"), L("622-72-5135"), L("622-72-5136")};
  for (const std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(256)}) {
    SCOPED_TRACE(piece);
    for (const char *table : {"[1099MISC]", "W2", "PERSON", "TempPayeeErr"}) Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    QList<QStringList> held, rows;
    for (const QString &tin : tins) held << Misc(tin, L("Ann"), L("Doe"), {});
    ASSERT_TRUE(Import("1099MISC", held, true).imported());
    Exec(QStringLiteral("UPDATE PERSON SET MNAME = 'Q', ADDRESS2 = 'APT ' || substr(SSN, -4)"));
    for (const QString &tin : tins) {
      QStringList r = RowWithMarks(w2, tin, QString());
      *CellOf(w2, r, w2.first) = L("Ann");
      *CellOf(w2, r, w2.last) = L("Doe");
      *CellOf(w2, r, w2.street1) = L("9 ELM ST");
      rows << r;
    }
    const payees::PiecesScope pieces(piece);
    const imports::ImportOutcome out = Import("W2", rows, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(Column(QStringLiteral("SELECT MNAME || '|' || ADDRESS1 || '|' || ADDRESS2 FROM PERSON ORDER BY SSN"))
                  .join(u';')
                  .toStdString(),
              "Q|9 ELM ST|APT 5134;Q|9 ELM ST|APT 5135;Q|9 ELM ST|APT 5136");
    EXPECT_EQ(Column(QStringLiteral("SELECT %1 FROM [1099MISC] ORDER BY PERSID").arg(misc.street())).join(u';').toStdString(),
              "9 ELM ST APT 5134;9 ELM ST APT 5135;9 ELM ST APT 5136");
    EXPECT_EQ(Column(QStringLiteral("SELECT substr(SSN, -4) FROM TempPayeeErr WHERE NOTES LIKE '%second street line%' "
                                    "ORDER BY rowid"))
                  .join(u';')
                  .toStdString(),
              "5134;5135;5136");
  }
}

// Every form of one TIN is that TIN on every import: blanks around it or
// between its groups, a format character (U+FEFF, U+200B) inside it, and,
// where the type groups every TIN as an SSN, a hyphen elsewhere or the
// digits alone. Elsewhere a TIN whose groups show neither form is refused
// naming the TIN (or SSN), never stored as another value.
TEST_F(RecipientKey, EveryFormOfATinIsThatTinOnEveryImport) {
  const struct {
    const char *written, *tin;
    bool shown;  // its groups show the SSN's form
  } forms[] = {
      {" 611-55-0130 ", "611-55-0130", true},
      {"611 55 0530", "611-55-0530", true},
      {"611-55-\xEF\xBB\xBF" "0550", "611-55-0550", true},
      {"611\xE2\x80\x8B-55-0560", "611-55-0560", true},
      {"611-550520", "611-55-0520", false},
      {"611550540", "611-55-0540", false},
  };
  int tried = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const imports::ModuleDef *m = type.module();
    const bool list = type.code.isEmpty();
    if (!m && !list) continue;
    ++tried;
    const bool allSsn = !list && (m->tinForm == imports::TinForm::Ssn || m->ssnForm == imports::SsnForm::Always);
    for (const auto &f : forms) {
      const QString written = QString::fromUtf8(f.written), tin = L(f.tin);
      SCOPED_TRACE(type.listText.toStdString() + " " + written.toStdString());
      for (const char *table : {"PERSON", "TempPayeeErr"}) Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
      if (!list) Exec(QStringLiteral("DELETE FROM [%1]").arg(m->code));
      imports::ImportOutcome out;
      if (list) {
        out = imports::ImportRecipientRows(Payer(), true, sheetrows::Of({ListRow(written, L("Ann"), L("Doe"), {})}), {});
      } else {
        QStringList row = RowWithMarks(*m, written, QString());
        out = Import(type.listText.toUtf8().constData(), {row}, true);
      }
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      const QStringList notes = Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr"));
      if (f.shown || allSsn) {
        EXPECT_EQ(out.counts.errors, 0) << notes.join(u';').toStdString();
        EXPECT_EQ(Column(QStringLiteral("SELECT SSN FROM PERSON")), QStringList{tin});
        if (!list) {
          EXPECT_EQ(Count(ReturnsOf(*m), {tin}), 1);
        }
      } else {
        EXPECT_EQ(out.counts.errors, 1);
        ASSERT_EQ(notes.size(), 1);
        const QString noun = list ? L("TIN") : m->tinRuleNoun.isEmpty() ? m->noun : m->tinRuleNoun;
        EXPECT_TRUE(notes.front().contains(noun)) << notes.front().toStdString();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 0);
      }
    }
  }
  EXPECT_GE(tried, 27);
}

// No import finds a held recipient by his TIN alone, as the engine runs
// its statements: each that searches PERSON by the TIN index reads his
// names too. Every type's import over a payer holding one recipient of
// the TIN and another of the same TIN under other names, added and
// overwriting, a row of each; the recipients list the same.
TEST_F(RecipientKey, NoImportFindsAHeldRecipientByHisTinAlone) {
  sql::Database &c = *db().GetDBHandle();
  // The watch sees a join by the TIN alone, and only such a one.
  const struct {
    const char *sql;
    bool fault;
  } planted[] = {
      {"UPDATE PERSON SET ADDRESS1 = '14 Elm St' WHERE +CompanyID = 1 AND SSN = '400-33-3016'", true},
      {"SELECT MIN(PersID) FROM PERSON WHERE SSN = '400-33-3016' AND +CompanyID = 1", true},
      {"UPDATE [1099MISC] SET PERSID = (SELECT MIN(p.PersID) FROM PERSON p WHERE p.SSN = [1099MISC].R_SSN AND "
       "+p.CompanyID = [1099MISC].COMPFEDID)",
       true},
      {"UPDATE PERSON SET ADDRESS1 = '14 Elm St' WHERE +CompanyID = 1 AND SSN = '400-33-3016' AND FNAME = 'Gus' "
       "COLLATE NAMEFOLD AND LNAME = 'Larkin' COLLATE NAMEFOLD",
       false},
      {"SELECT PersID, FNAME, LNAME FROM PERSON WHERE SSN = '400-33-3016' AND +CompanyID = 1 ORDER BY PersID", false},
  };
  for (const auto &p : planted) {
    TinJoinWatch watch(c);
    Exec(L(p.sql));
    EXPECT_EQ(watch.faults().size(), p.fault ? 1 : 0) << p.sql;
  }
  const QString tin = L("400-33-3016");
  TinJoinWatch watch(c);
  int tried = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const imports::ModuleDef *m = type.module();
    const bool list = type.code.isEmpty();
    if (!m && !list) continue;
    ++tried;
    SCOPED_TRACE(type.listText.toStdString());
    for (const bool add : {true, false}) {
      EmptyRoad(list ? nullptr : m);
      ASSERT_TRUE(Import("1099MISC", {Misc(tin, L("Gus"), L("Larkin"), {})}, true).imported());
      const auto row = [&](const char *first, const char *last) {
        if (list) return ListRow(tin, L(first), L(last), {});
        QStringList r = RowWithMarks(*m, tin, QString());
        *CellOf(*m, r, m->first) = L(first);
        *CellOf(*m, r, m->last) = L(last);
        if (QString *street = CellOf(*m, r, m->street1)) *street = L("14 Elm St");
        return r;
      };
      for (const auto &[first, last] : {std::pair{"GUS", "LARKIN"}, std::pair{"Leila", "Haddad"}}) {
        const imports::ImportOutcome out =
            list ? imports::ImportRecipientRows(Payer(), add, sheetrows::Of({row(first, last)}), {})
                 : Import(type.listText.toUtf8().constData(), {row(first, last)}, add);
        ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      }
    }
  }
  EXPECT_GE(tried, 27);
  EXPECT_GT(watch.searches(), 0);
  EXPECT_EQ(watch.faults().join(u'\n').toStdString(), "");
}

namespace {

// A held recipient whose street stands alone on his second line, added
// again by every road that writes a held recipient from a row: a row of
// his street on its second line or its first ends with it once, on his
// first line; a row of another street and a blank second line leaves him
// that street alone (his old street is no second line of his). Every
// return of his carries his street as his record does.
TEST_F(RecipientKey, AStreetAloneOnTheSecondLineIsNoSecondLineOnEveryRoad) {
  const QString tin = L("622-72-5134"), cedar = L("4417 Cedar Ave");
  struct Case {
    const char *what;
    const char *held;  // the type he is held with
    const char *type;  // the type added again ("" a recipients list)
    bool append;
  } cases[] = {
      {"W-2s added again", "W2", "W2", true},
      {"W-2s by Overwrite", "W2", "W2", false},
      {"1099-MISCs over his W-2s", "W2", "1099MISC", true},
      {"W-2s over his 1099-MISCs", "1099MISC", "W2", true},
      {"a recipients list added", "W2", "", true},
      {"a recipients list by Overwrite", "W2", "", false},
  };
  struct Lines {
    const char *what, *first, *second, *person;
    bool moved;  // told as one who took a new address (by a return import)
  } lines[] = {
      {"his street on the row's second line", "", "4417 Cedar Ave", "'4417 Cedar Ave'|''", false},
      {"his street on the row's first line", "4417 Cedar Ave", "", "'4417 Cedar Ave'|''", false},
      // As the rule of his own spelling and the import's telling leave one
      // whose street is stored on his first line.
      {"his street in other capitals", "4417 CEDAR AVE", "", nullptr, true},
      {"another street", "9 Elm St", "", "'9 Elm St'|''", true},
  };
  const auto row = [&](const char *type, const Lines &l) {
    if (!*type) {
      QStringList r = ListRow(tin, L("Ann"), L("Doe"), {});
      r[6] = L(l.first);
      r[7] = L(l.second);
      return r;
    }
    const imports::ModuleDef &m = *Type(type).module();
    QStringList r = QLatin1String(type) == QLatin1String("W2") ? W2Row(tin, L("Ann"), L("Doe"))
                                                               : Misc(tin, L("Ann"), L("Doe"), {});
    *CellOf(m, r, m.street1) = L(l.first);
    *CellOf(m, r, m.street2) = L(l.second);
    return r;
  };
  // What the file holds and the import tells after the row, his street
  // stored alone on his second line (or on his first).
  struct After {
    std::string person, copies;
    qint64 moved = 0;
    bool operator==(const After &) const = default;
  };
  const auto run = [&](const Case &c, const Lines &l, bool onSecond) {
    for (const char *t : {"W2", "[1099MISC]", "PERSON", "TempPayeeErr"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
    After after;
    if (!Import(c.held, {row(c.held, lines[1])}, false).imported()) return after;
    if (onSecond) {
      // His record and his return's copy of it alike.
      Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = '', ADDRESS2 = ?"), {cedar});
      const formtable::Entry &e = *formtable::Find(L(c.held));
      if (e.shape.streets.size() == 2)
        Exec(QStringLiteral("UPDATE %1 SET %2 = '', %3 = ?").arg(e.table(), e.shape.streets[0], e.shape.streets[1]),
             {cedar});
    }
    const imports::ImportOutcome out =
        *c.type ? Import(c.type, {row(c.type, l)}, c.append)
                : imports::ImportRecipientRows(Payer(), c.append, sheetrows::Of({row(c.type, l)}), {});
    EXPECT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    after.moved = out.moved.count;
    after.person = Column(QStringLiteral("SELECT quote(ADDRESS1) || '|' || quote(ADDRESS2) FROM PERSON"))
                       .join(u'\n')
                       .toStdString();
    for (const char *t : {"W2", "1099MISC"}) {
      const formtable::Entry &e = *formtable::Find(L(t));
      QStringList parts;
      for (const QString &column : e.shape.streets) parts << QStringLiteral("quote(%1)").arg(column);
      after.copies += Column(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(parts.join(QStringLiteral(" || '|' || ")),
                                                                                e.table()))
                          .join(u'\n')
                          .toStdString() +
                      '\n';
    }
    return after;
  };
  for (const Case &c : cases)
    for (const Lines &l : lines) {
      SCOPED_TRACE(std::string(c.what) + ", " + l.what);
      // Whichever line his street is stored on, the row does the same.
      const After firstLine = run(c, l, false), after = run(c, l, true);
      EXPECT_EQ(after, firstLine) << after.person << "\n" << after.copies << "moved " << after.moved << "\nvs\n"
                                  << firstLine.person << "\n" << firstLine.copies << "moved " << firstLine.moved;
      EXPECT_EQ(after.moved, *c.type && l.moved ? 1 : 0);  // a recipients list tells no one moved
      if (!l.person) continue;
      EXPECT_EQ(after.person, l.person);
      const QString street = Text(QStringLiteral("SELECT ADDRESS1 FROM PERSON"));
      for (const char *t : {"W2", "1099MISC"}) {
        const formtable::Entry &e = *formtable::Find(L(t));
        QStringList parts;
        for (const QString &column : e.shape.streets) parts << QStringLiteral("COALESCE(%1, '')").arg(column);
        EXPECT_EQ(Column(QStringLiteral("SELECT %1 FROM %2 WHERE TRIM(%1) <> ?")
                             .arg(parts.join(QStringLiteral(" || ' ' || ")), e.table()),
                         {street})
                      .join(u'\n')
                      .toStdString(),
                  "")
            << t;
      }
      // Nothing of his was kept from his record: he holds no second line.
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr WHERE NOTES LIKE '%second street line%'")), 0);
    }
}

}  // namespace
