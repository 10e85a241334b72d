// What the 1098 screen does that other forms do not: its checks ask for
// box 1, 2 or 3 (box 4 is text and counts for nothing), box 1 or 2 above
// zero or the corrected mark makes the return complete, and box 4 is stored
// as typed.
#include <QTest>

#include "../../efile/efilefixture.h"
#include "../entryscreen/returnformfixture.h"
#include "efile/irs/firebuild.h"
#include "efiletexts.h"
#include "efile/tablesetup.h"
#include "forms/1098/frm1098.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

// Adds nothing to the fixture; the separate type gives these tests their own suite name, which the
// instantiation at the end needs.
class Form1098Test : public ReturnFormTest {};

const QString kAmountMessage = QStringLiteral("Please enter amount in at least one Box 1, 2 or 3.");

TEST_P(Form1098Test, TheChecksAskForBox1To3AndBox1Or2AboveZeroCompletesTheReturn) {
  // A row holds a label, the boxes to type, the message expected or nullptr, and the FINISHED
  // value expected or nullptr; a refused entry has no stored value to compare.
  ExpectSaves({
      {"only box 4", {{"txtInsurance", "500.00"}, {"txtDesc1", "taxes"}}, "Please enter amount in at least one Box 1, 2 or 3.", nullptr},
      {"only the corrected mark", {{"txtCorrected", "X"}}, nullptr, "-1"},
      {"only box 3", {{"txtOverPaid", "12.00"}}, nullptr, "0"},  // saved, not finished
      {"box 1 at 0.00", {{"txtInterest", "0.00"}}, nullptr, "0"},
      {"box 2 above zero", {{"txtPointPaid", "0.01"}}, nullptr, "-1"},
      {"void without amounts", {{"txtVoid", "X"}}, nullptr, "0"},  // kept for Undelete, counted nowhere
  });
}

TEST_P(Form1098Test, ABlankScreenListsEveryPayerAndRecipientLineAndTheBoxLine) {
  ExpectBlankScreenRefused(RecipientLines(), QStringLiteral("- Please enter at least one Box 1, 2 or 3."));
}

TEST_P(Form1098Test, Box4IsAnAmountBox5TextKeptAsTypedAndTheSecondPayerLineOnlyPromptsName2) {
  FreshAnn();
  EXPECT_EQ(B("txtPayer2")->text(), "");
  EXPECT_EQ(B("txtPayer2")->placeholderText(), "Name 2");
  Type(B("txtInterest"), QStringLiteral("1000"));
  Type(B("txtInsurance"), QStringLiteral("1,234.50"));
  Type(B("txtDesc1"), QStringLiteral("lender's note"));
  Save();
  // One joined string checks five columns at once: the comma is gone from the amount, the
  // apostrophe is stored as a double quote, and the gap between the last two semicolons is
  // P_NAME2, so the placeholder was not saved as a name.
  EXPECT_EQ(AnnStored("INTEREST || ';' || INSURANCE || ';' || DESC1 || ';' || P_NAME2 || ';' || FINISHED"),
            "1000.00;1234.50;lender\"s note;;-1");
  PickLower(QStringLiteral("111-11-1112"));
  EXPECT_EQ(B("txtInsurance")->text(), "1,234.50") << "mortgage insurance premiums, an amount";
  EXPECT_EQ(B("txtDesc1")->text(), "lender's note");
}

TEST_P(Form1098Test, TheHiddenThirdLineKeepsWhatTheImportWrote) {
  // Written straight to the table because the screen does not show this column; saving another box
  // must then leave it alone.
  Exec(QStringLiteral("UPDATE \"1098\" SET DESC2 = 'from the sheet' WHERE PERSID = 2"));
  PickLower(QStringLiteral("222-22-2223"));
  Type(B("txtPointPaid"), QStringLiteral("5"));
  Save();
  EXPECT_EQ(Text("SELECT POINTPAID || '|' || DESC2 FROM \"1098\" WHERE PERSID = 2"), "5.00|from the sheet");
}

// The using-declaration makes the helper public here, so a test outside the EfileTest hierarchy
// can call it without an object.
struct SampleService : EfileTest {
  using EfileTest::useSampleService;
};

TEST_P(Form1098Test, ASavedReturnGoesIntoTheIrsFileFromItsBoxes) {
  SampleService::useSampleService();
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  // With the table emptied, the return saved below is the only one, so lines[2] can only be its
  // record.
  Exec(QStringLiteral("DELETE FROM \"1098\""));
  FreshAnn();
  for (const auto &[box, text] : {std::pair{"txtInterest", "1234.5"}, {"txtPointPaid", "200"}, {"txtOverPaid", "3"}})
    Type(B(box), QLatin1String(text));
  Type(B("txtInsurance"), QStringLiteral("45.10"));
  Type(B("txtDesc1"), QStringLiteral("escrow"));
  Save();
  ASSERT_EQ(AnnStored("FINISHED"), "-1");
  const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << b.status.message().toStdString();
  const QStringList lines = b.text.split(QStringLiteral("\r\n"));
  ASSERT_GT(lines.size(), 2);
  // The payer record: type of return 3 and the amount codes of boxes 1 to 4.
  EXPECT_EQ(lines[1].mid(25, 16), QStringLiteral("3 1234").leftJustified(16));
  // Amounts are in cents, zero-filled to 12 digits: 1234.5 becomes 000000123450. Four of them in
  // box order fill the 48 characters read from offset 54.
  QString amounts;
  for (const char *cents : {"123450", "20000", "300", "4510"})
    amounts += QString::fromLatin1(cents).rightJustified(12, QLatin1Char('0'));
  EXPECT_EQ(lines[2].mid(54, 48), amounts);
  EXPECT_EQ(lines[2].mid(662, 40).trimmed(), "ESCROW") << "box 5's text as special data";
}

FormCase Form1098() {
  // The lambdas delay the work until a test calls them; parameters are built before any test runs,
  // and Qt widgets need an application object first.
  return {"1098", "1098", [] { return new frm1098; }, [] { entryscreen::RegisterScreen<frm1098>(QStringLiteral("1098")); },
          "txtInterest", "INTEREST", "txtPointPaid", "POINTPAID", "", "", "", "", "", "", "", "", ""};
}

// TEST_P bodies run only through an instantiation; with one value, each runs once.
INSTANTIATE_TEST_SUITE_P(Form, Form1098Test, ::testing::Values(Form1098()));

}  // namespace
