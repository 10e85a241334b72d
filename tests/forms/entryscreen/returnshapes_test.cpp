// The shared return screen over every payer and recipient shape: a screen
// built on a copy of a form's entry with only the shared payer, recipient
// and key boxes of its shape and one amount box. Beside the selection
// window, a new recipient's return is saved, its columns read back by the
// shape, and it reloads box by box; a void return with no amount saves too.
#include <QLabel>
#include <map>

#include "../../selection/selectionfixture.h"
#include "forms/entryscreen/entryseams.h"
#include "forms/entryscreen/returnscreen.h"
#include "forms/table/table.h"
#include "platform/sqltable.h"
#include "typing.h"

namespace {

using formtable::Group;
using formtable::Source;

struct ShapeCase {
  const char *code;    // a form of the shape; its return table is used
  const char *amount;  // an amount column of that table
  const char *shape;   // what the case is about
};

void PrintTo(const ShapeCase &c, std::ostream *os) { *os << c.code; }

const ShapeCase kShapes[] = {
    {"1099C", "DEBTAMT", "creditor C_ and debtor D_"},
    {"1099LTC", "GROSS_LTC", "payer PA_ and policyholder PO_"},
    {"W2G", "Box1", "payer E_ and winner EE_, no account number"},
    {"1099R", "TXTGROSSDIST", "street R_ADDR1"},
    {"3921", "BOX3", "street R_ADDR1, employees"},
    {"1098E", "INTEREST", "no second name line"},
    {"5498ESA", "ESA_CONTRI", "no second name line, one return per payee"},
};

// The screen of a type's shape alone: its payer, recipient and one amount;
// its form is no entry of the table, so its save leaves out the type's own
// rules, which read boxes it does not hold.
using ShapeScreen = ReturnScreen;

class ReturnShapeTest : public SelectionTest, public ::testing::WithParamInterface<ShapeCase> {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    entryscreen::ResetSeams();
    entryscreen::seams().ShowPayeeScreen = [](const payees_ui::PayeeScreenRequest &) {};
    Exec(QStringLiteral("UPDATE Recipient SET AddressType = 'USA', Address1 = '1 Elm St', City = 'Springfield', "
                        "State = 'IL', Zip = '62701' WHERE SSN = '555-55-5556'"));
    entry_ = *formtable::Find(QLatin1String(GetParam().code));
    entry_.boxes = formtable::PayerRecipientBoxes(entry_.shape);
    // Nor is it completed by a box of the type's it does not hold.
    entry_.completeDate.clear();
    // None of these tables keeps a second TIN notice; the W-2G keeps no account number.
    formtable::RemoveBox(entry_.boxes, QStringLiteral("TIN_2"));
    if (entry_.code == QLatin1String("W2G")) formtable::RemoveBox(entry_.boxes, QStringLiteral("ACCT_NO"));
    // A type that keeps one return per payee shows no number.
    if (!entry_.numbersReturns()) formtable::RemoveBox(entry_.boxes, QStringLiteral("ID_CLIENT"));
    entry_.boxes.push_back(formtable::AmountBox(QLatin1String(GetParam().amount), QStringLiteral("txtAmount"),
                                                QStringLiteral("1 Amount"), true, true));
    for (const formtable::Box &b : formtable::KeyBoxes()) entry_.boxes.push_back(b);
    entry_.stateLines.clear();
    screen_ = new ShapeScreen(entry_, ReturnScreen::Face{});
    OpenBeside(entry_.code, screen_->View());
    ChoosePayer("acm");
  }
  void TearDown() override {
    SelectionTest::TearDown();
    entryscreen::ResetSeams();
  }

  QLineEdit *Of(Source source) const {
    QLineEdit *box = screen_->BoxOf(source);
    if (!box) ADD_FAILURE() << "no box for source " << static_cast<int>(source);
    return box;
  }
  QString Stored(const QString &column) const {
    return Text(QStringLiteral("SELECT IFNULL(%1, '') FROM %2 WHERE COMPFEDID = 1 AND PERSID = 4")
                    .arg(sql::quoteIdentifier(column), entry_.table()));
  }
  // Dee Dunn of last year's pool, picked as a new recipient.
  void PickDee() {
    PickUpper(QStringLiteral("555-55-5556"));
    ASSERT_EQ(Of(Source::SSN)->text(), "555-55-5556");
  }

  formtable::Entry entry_;
  ReturnScreen *screen_ = nullptr;
};

TEST_P(ReturnShapeTest, ANewRecipientsReturnIsSavedInTheShapesColumnsAndReloadsBoxByBox) {
  PickDee();
  const formtable::Shape &shape = entry_.shape;
  EXPECT_EQ(Of(Source::Payer)->text(), "Acme Co");
  EXPECT_EQ(Of(Source::FName)->text(), "Dee");
  EXPECT_EQ(Of(Source::LName)->text(), "Dunn");
  EXPECT_EQ(Of(Source::Address)->text(), "1 Elm St");
  EXPECT_EQ(Of(Source::CSZ)->text(), "Springfield, IL 62701");
  EXPECT_EQ(screen_->BoxOf(Source::Name2) != nullptr, shape.payeeName2);
  if (QLineEdit *acct = screen_->BoxOf(Source::Acct)) TypeInto(acct, QStringLiteral("A-1"));
  TypeInto(screen_->Named(QStringLiteral("txtAmount")), QStringLiteral("1234.5"));
  std::map<QString, QString> shown;
  for (const formtable::Box &b : entry_.boxes)
    if (b.group != Group::Hidden) shown[b.name] = EntryScreen::BoxText(screen_->Widget(b.name));
  Save();

  EXPECT_EQ(Count("SELECT PersID FROM PERSON WHERE CompanyID = 1 AND SSN = '555-55-5556'"), 4);
  EXPECT_EQ(Count(QStringLiteral("SELECT %1 FROM PERSON WHERE PersID = 4 AND CompanyID = 1").arg(entry_.switchColumn())),
            -1);
  EXPECT_EQ(screen_->lblRecordUpdated()->text(), QStringLiteral("New %1 form added.").arg(entry_.displayName));
  const struct {
    QString column, stored;
  } row[] = {
      {shape.tin, "555-55-5556"},      {shape.payee + "FNAME", "Dee"},   {shape.payee + "LNAME", "Dunn"},
      {shape.street(), "1 Elm St"},    {shape.cityLine, "Springfield, IL 62701"},
      {shape.payer + "NAME", "Acme Co"}, {QLatin1String(GetParam().amount), "1234.50"},
      {"ID_CLIENT", "1"}, {"FINISHED", "-1"},  // a type that keeps one return per payee files it as "1"
  };
  for (const auto &c : row) EXPECT_EQ(Stored(c.column), c.stored) << c.column.toStdString();
  if (screen_->BoxOf(Source::Acct)) {
    EXPECT_EQ(Stored(QStringLiteral("ACCT_NO")), "A-1");
  }

  // Another recipient shown, then hers reloaded from the finished list.
  PickUpper(QStringLiteral("111-11-1112"));
  ASSERT_NE(Of(Source::SSN)->text(), "555-55-5556");
  PickLower(QStringLiteral("555-55-5556"));
  for (const auto &[name, text] : shown)
    EXPECT_EQ(EntryScreen::BoxText(screen_->Widget(name)), text) << name.toStdString();
  if (entry_.numbersReturns()) {
    EXPECT_EQ(screen_->Document().key.idClient, "1");
  }
  EXPECT_EQ(screen_->Document().key.persId, 4);
  EXPECT_FALSE(screen_->bChange());
}

// The void mark is a command: on a new recipient's return, which is not
// stored, its key deletes nothing and says so; no void row is written.
TEST_P(ReturnShapeTest, TheVoidMarkOfANewReturnWritesNoVoidRow) {
  PickDee();
  prompts_->message(QStringLiteral("so there is nothing to delete"));
  TypeInto(screen_->Named(QStringLiteral("txtVoid")), QStringLiteral("x"));
  prompts_->verifyDone();
  EXPECT_EQ(screen_->Named(QStringLiteral("txtVoid"))->text(), "");
  EXPECT_EQ(Stored(QStringLiteral("VOID")) + QLatin1Char('|') + Stored(entry_.shape.tin), "|") << "no row";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReturnShapeTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase> &info) {
                           return std::string("Form") + info.param.code;
                         });

}  // namespace
