// What the 1099-LTC screen does that other forms do not: the marks of box 3
// and of box 5 exclude each other however they are set, the insured's TIN
// takes its dashes as it is typed, its check asks for the policyholder, an
// amount, the insured and the date in the policyholder's words, and only a
// dated return with an amount above zero (or a corrected one) is complete;
// the count of a policyholder's returns names the policyholder.
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "data/richconst_format.h"
#include "forms/1099ltc/frm1099ltc.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/ownrules.h"
#include "forms/table/table.h"
#include "pastedtins.h"
#include "platform/prompt.h"

namespace {

class LTC1099Test : public ReturnFormTest {
 protected:
  // Ann's return filled but for what a case sets.
  void Fill() {
    B("txtLTCBenefit")->setText(QStringLiteral("500.00"));
    B("txtINS_SSN")->setText(QStringLiteral("234-56-7890"));
    B("txtINS_Name")->setText(QStringLiteral("Ida Insured"));
    B("txtDate")->setText(QStringLiteral("06/30/2014"));
  }
};

TEST_P(LTC1099Test, EachPairHoldsOneMarkWhetherClickedOrTyped) {
  PickUpper(QStringLiteral("111-11-1112"));
  for (const auto &[one, other] : {std::pair{"txtDiem", "txtReimbursed"}, std::pair{"txtChronical", "txtTerminal"}}) {
    SCOPED_TRACE(one);
    QTest::mouseClick(B(one), Qt::LeftButton);
    EXPECT_EQ(B(one)->text(), "X");
    QTest::mouseClick(B(other), Qt::LeftButton);
    EXPECT_EQ(B(other)->text(), "X");
    EXPECT_EQ(B(one)->text(), "") << "a click empties the partner";
    Type(B(one), QStringLiteral("x"));
    EXPECT_EQ(B(one)->text(), "X");
    EXPECT_EQ(B(other)->text(), "") << "a key empties the partner";
    prompts_->message(entryscreen::kMarkOnlyMsg);  // the q is told, not dropped unseen
    Type(B(other), QStringLiteral("q"));
    prompts_->verifyDone();
    EXPECT_EQ(B(one)->text(), "") << "even a key the mark refuses";
    EXPECT_EQ(B(other)->text(), "");
  }
}

TEST_P(LTC1099Test, TheInsuredTinTakesItsDashesAsTyped) {
  PickUpper(QStringLiteral("111-11-1112"));
  QLineEdit *tin = B("txtINS_SSN");
  tin->clear();
  const struct {
    const char *keys, *shown;
  } steps[] = {{"1", "1"}, {"2", "12"}, {"3", "123-"}, {"4", "123-4"}, {"5", "123-45-"}, {"-", "123-45-"},
               {"6789", "123-45-6789"}, {"0", "123-45-6789"}};
  for (const auto &s : steps) {
    QTest::keyClicks(tin, QLatin1String(s.keys));
    EXPECT_EQ(tin->text(), s.shown) << "after " << s.keys;
  }
  // A listed dummy number is told on leaving, and kept for the user to mend.
  const size_t before = prompts_->seen().size();
  prompts_->message(QStringLiteral("Please enter a valid SSN."));
  qobject_cast<entryscreen::TextBox *>(tin)->onLeave();
  EXPECT_EQ(prompts_->seen().size(), before + 1);
  EXPECT_EQ(tin->text(), "123-45-6789");
}

// A TIN pasted from a workbook or a mail, in any form the TIN rule reads,
// is the insured's SSN, never cut to the box's length; the return saves it.
TEST_P(LTC1099Test, AnInsuredTinPastedInAnyFormOfTheRuleIsSavedAsItsSsn) {
  for (const auto &t : pastedtins::kPasted) {
    SCOPED_TRACE(t.pasted);
    FreshAnn();
    Fill();
    pastedtins::PasteInto(B("txtINS_SSN"), t.pasted);
    const QString ssn = richconst::FormatSSN(QLatin1String(t.digits));
    EXPECT_EQ(B("txtINS_SSN")->text(), ssn);
    Save();
    EXPECT_EQ(AnnStored("INS_SSN"), ssn);
  }
}

const QString kPolicyholderLines = ReturnFormTest::RecipientLine("Policyholder", "address");  // only the street is missing
const QString kPayerLines = ReturnFormTest::PayerLines() + QStringLiteral("\r\n");

TEST_P(LTC1099Test, TheCheckNamesTheFirstShortcoming) {
  const struct {
    const char *name;
    std::vector<std::pair<const char *, const char *>> boxes;  // over a filled return
    QString message;                                           // empty: passes
  } cases[] = {
      {"no street, no amount", {{"txt_EE_Address", ""}, {"txtLTCBenefit", ""}},
       kPolicyholderLines + "\r\n- Please enter an amount in Box 1 and 2."},
      {"no street, no payer", {{"txt_EE_Address", ""}, {"txtPayer", ""}}, kPayerLines + kPolicyholderLines},
      {"no amount", {{"txtLTCBenefit", ""}}, QStringLiteral("Please enter an amount in Box 1 and 2.")},
      {"box 1 at 0.00 counts", {{"txtLTCBenefit", "0.00"}}, {}},
      {"corrected counts", {{"txtLTCBenefit", ""}, {"txtCorrected", "X"}}, {}},
      {"no insured TIN", {{"txtINS_SSN", ""}}, QStringLiteral("Please enter Insured's taxpayer ID number.")},
      {"no insured name with an SSN", {{"txtINS_Name", ""}}, QStringLiteral("Please enter Insured's name.")},
      {"no insured name with an EIN", {{"txtINS_SSN", "23-4567890"}, {"txtINS_Name", ""}}, {}},
      {"no date", {{"txtDate", ""}}, QStringLiteral("Please enter a valid date in \"Date certified\".")},
      {"no day", {{"txtDate", "02/30/2014"}}, QStringLiteral("Please enter a valid date in \"Date certified\".")},
      {"void without date or amount", {{"txtDate", ""}, {"txtLTCBenefit", ""}, {"txtVoid", "X"}}, {}},
      {"void with a wrong date", {{"txtDate", "13/45/2014"}, {"txtVoid", "X"}},
       QStringLiteral("Please enter a valid date in \"Date certified\".")},
  };
  PickUpper(QStringLiteral("111-11-1112"));
  // A refused case leaves the focus in the box it names; the date box's
  // leaving has a check of its own, so it is emptied before it is left.
  const auto away = [this] {
    B("txtDate")->clear();
    B("txtAcct")->setFocus();
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    away();
    const QString payer = B("txtPayer")->text(), street = B("txt_EE_Address")->text();
    for (const char *box : {"txtVoid", "txtCorrected"}) B(box)->clear();
    Fill();
    for (const auto &[box, text] : c.boxes) B(box)->setText(QLatin1String(text));
    if (!c.message.isEmpty()) prompts_->message(c.message);
    const size_t before = prompts_->seen().size();
    EXPECT_EQ(m_->Verify(), c.message.isEmpty());
    if (!c.message.isEmpty()) {
      EXPECT_EQ(prompts_->seen().back().text, c.message);
      EXPECT_EQ(prompts_->seen().back().title, "1099-LTC");
    } else {
      EXPECT_EQ(prompts_->seen().size(), before);
    }
    B("txtPayer")->setText(payer);
    B("txt_EE_Address")->setText(street);
  }
  away();
}

// The form's own checks read the return document: Bob's stored return read
// into a document with no screen is refused in the words the screen shows
// once it has loaded that return, the focus named in the box the screen
// puts it into.
TEST_P(LTC1099Test, AStoredReturnIsRefusedWithoutTheScreenAsOnIt) {
  const struct {
    const char *set, *message, *focus;  // message null: passes
  } cases[] = {
      {"INS_SSN = ''", "Please enter Insured's taxpayer ID number.", "txtINS_SSN"},
      {"INS_SSN = '234-56-7890'", "Please enter Insured's name.", "txtINS_Name"},
      {"INS_NAME = 'Ida Insured', TXTDATE = '06/30/2014'", nullptr, nullptr},
      {"TXTDATE = '02/30/2014'", "Please enter a valid date in \"Date certified\".", "txtDate"},
  };
  const formtable::Entry &form = *formtable::Find(QStringLiteral("1099LTC"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.set);
    Exec(QStringLiteral("UPDATE \"1099LTC\" SET %1 WHERE PERSID = 2").arg(QLatin1String(c.set)));
    work::ReturnDocument stored;
    ASSERT_TRUE(formdata::LoadDocument(form, stored, QStringLiteral("COMPFEDID = ? AND PERSID = ?"), {1, 2}));
    const formdata::Refused alone = formdata::OwnChecksOf(QStringLiteral("1099LTC"))(formdata::CheckedDocument(form, stored));

    PickUpper(QStringLiteral("111-11-1112"));
    PickLower(QStringLiteral("222-22-2223"));
    if (c.message) prompts_->message(QLatin1String(c.message));
    const size_t before = prompts_->seen().size();
    EXPECT_EQ(m_->Verify(), c.message == nullptr);
    if (!c.message) {
      EXPECT_FALSE(alone.has_value());
      EXPECT_EQ(prompts_->seen().size(), before);
      continue;
    }
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(alone->text(), c.message);
    EXPECT_EQ(alone->style, prompt::Information);
    EXPECT_EQ(alone->focusBox, c.focus);
    ASSERT_GT(prompts_->seen().size(), before);
    EXPECT_EQ(prompts_->seen().back().text, c.message);
  }
  // The refused date keeps the focus; emptied, it is left without a word.
  B("txtDate")->clear();
  B("txtAcct")->setFocus();
}

// Complete only with a date and an amount above zero in box 1 or 2, or
// when corrected; the date is written only while it is a date.
TEST_P(LTC1099Test, ADatedReturnWithAnAmountAboveZeroIsComplete) {
  const struct {
    const char *name;
    std::vector<std::pair<const char *, const char *>> boxes;
    const char *stored;  // FINISHED|TXTDATE|GROSS_LTC|DEATHPAID
  } cases[] = {
      {"date and box 1", {}, "-1|06/30/2014|500.00|"},
      {"date and box 2 only", {{"txtLTCBenefit", ""}, {"txtDeath", "1,250.00"}}, "-1|06/30/2014||1250.00"},
      {"box 1 at 0.00", {{"txtLTCBenefit", "0.00"}}, "0|06/30/2014|0.00|"},
      {"corrected without amounts", {{"txtLTCBenefit", ""}, {"txtCorrected", "X"}}, "-1|06/30/2014||"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    FreshAnn();
    Fill();
    for (const auto &[box, text] : c.boxes) B(box)->setText(QLatin1String(text));
    Save();
    EXPECT_EQ(AnnStored("FINISHED || '|' || TXTDATE || '|' || GROSS_LTC || '|' || DEATHPAID"), c.stored);
  }
}

TEST_P(LTC1099Test, TheInsuredAndTheMarksAreSavedAndShownAgain) {
  FreshAnn();
  Fill();
  Type(B("txtINS_Name"), QStringLiteral("Ida O'Neil"));
  Type(B("txtINS_City"), QStringLiteral("Dover, DE"));
  QTest::mouseClick(B("txtReimbursed"), Qt::LeftButton);
  QTest::mouseClick(B("txtTerminal"), Qt::LeftButton);
  QTest::mouseClick(B("txtContract"), Qt::LeftButton);
  Save();
  EXPECT_EQ(AnnStored("INS_SSN || '|' || INS_NAME || '|' || INS_CITYSTATE || '|' || PERDIEM || REIMBURSED || '|' || "
                      "CHRONICALLY || TERMINALLY || '|' || CONTRACT"),
            "234-56-7890|Ida O\"Neil|Dover, DE|X|X|X");
  m_->Clear();
  PickLower(QStringLiteral("111-11-1112"));
  EXPECT_EQ(B("txtINS_Name")->text(), "Ida O'Neil");
  EXPECT_EQ(B("txtReimbursed")->text(), "X");
  EXPECT_EQ(B("txtDate")->text(), "06/30/2014");
}

TEST_P(LTC1099Test, TheCountNamesThePolicyholder) {
  Exec(QStringLiteral("INSERT INTO \"1099LTC\" (COMPFEDID, PERSID, ID_CLIENT, PO_SSN, PO_FNAME, FINISHED) SELECT "
                      "COMPFEDID, PERSID, '2', PO_SSN, PO_FNAME, FINISHED FROM \"1099LTC\" WHERE PERSID = 2"));
  PickLower(QStringLiteral("222-22-2223"));
  EXPECT_EQ(m_->lblTaxCount()->text(), " This policyholder has:  2 forms. ");
}

FormCase Form1099LTC() {
  return {"1099LTC", "1099-LTC", [] { return new frm1099LTC; }, {}, "txtLTCBenefit", "GROSS_LTC",
          "txtDeath", "DEATHPAID", "", "", "", "", "", "", "", ""};
}

INSTANTIATE_TEST_SUITE_P(Form, LTC1099Test, ::testing::Values(Form1099LTC()));

}  // namespace
