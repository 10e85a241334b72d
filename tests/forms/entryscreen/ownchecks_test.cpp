// The own checks of the 1099-B, 1099-DIV, 1099-Q and 1099-R need no screen:
// Bob's stored return, changed as each case says and read into a document
// with no screen, is refused with the text, the icon and the box the
// screen shows and puts the focus into once it has loaded that return, and
// passes where the screen passes.
#include <QApplication>

#include "returnformfixture.h"
#include "forms/1099b/frm1099b.h"
#include "forms/1099div/frm1099div.h"
#include "forms/1099q/frm1099q.h"
#include "forms/1099r/frm1099r.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/ownrules.h"
#include "forms/formdata/peoplerule.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/entries.h"
#include "forms/table/table.h"
#include "platform/prompt.h"

namespace {

// One variation of the stored return with the outcome expected of it. The same expectation is held
// against two results: what the own check returns for the bare document, and what the screen
// prompts during Verify.
struct OwnCase {
  // Pasted as it stands into an UPDATE's SET clause. A column named here must also stand in the
  // table's reset, or its value would last into the cases that follow.
  const char *set;      // the stored columns changed, over the form's reset
  // Compared whole with both texts, line breaks and spaces included, and read as UTF-8 because a
  // 1099-B message holds an en dash.
  const char *message;  // null: passes
  int icon;
  // Must not be null, since the test reads its first character. Empty still requires the check's
  // own focusBox to be empty, but leaves the screen's focus unexamined.
  const char *focus;  // the box the screen sends the user to; empty: none
};

struct OwnTable {
  // The check looked up by form code, called with the loaded document; it yields a value only when
  // it refuses.
  formdata::OwnCheck own;
  const char *reset;  // Bob's return as every case starts from
  std::vector<OwnCase> cases;
};

// Gives the cases of one form. The map is built at the first call and kept, so the reference stays
// good for the whole test run.
const OwnTable &TableOf(const QString &code) {
  constexpr int C = prompt::Critical, I = prompt::Information, E = prompt::Exclamation;
  // Several cases sit right at a limit. On the 1099-B, 100.10 + 0.20 makes 100.30, so 100.31 in
  // box 11 is refused for one cent, while equal dates in boxes 1b and 1c pass. On the 1099-DIV,
  // 3.00 + 2.01 = 5.01 against 5.00 in box 2a is refused, and 1.00 + 2.00 + 2.00 = 5.00 passes. On
  // the 1099-R, 100.5 percent is refused and 100 passes.
  static const std::map<QString, OwnTable> tables{
      {QStringLiteral("1099B"),
       {formdata::OwnChecksOf(QStringLiteral("1099B")),
        "BOX1B = NULL, BOX1C = NULL, BOX1D = '100.00', BOX2_1 = NULL, BOX8 = NULL, BOX9 = NULL, BOX11 = NULL, "
        "CORRECTED = NULL, BOX14_1 = NULL, BOX15_1 = NULL",
        {
            {"BOX1B = '12/31/2015'", "The year in Box 1b cannot be greater than current year.", I, "txtBox1B"},
            {"BOX1B = '01/01/1913'", "Please enter a valid date in Box 1b - XX/XX/XXXX.", C, "txtBox1B"},
            {"BOX1C = '02/30/2014'", "Please enter a valid date in Box 1c - XX/XX/XXXX.", C, "txtBox1C"},
            {"BOX1B = '03/02/2014', BOX1C = '03/01/2014'",
             "The date in Box 1c must be greater than the date in box 1b.", C, ""},
            {"BOX2_1 = 'X', BOX1D = NULL, BOX8 = '5.00', BOX11 = '5.00'",
             "Boxes 8-11 are used.  Boxes 1b\u20133 and 5-7 should not be used.", C, ""},
            {"BOX1D = NULL, BOX8 = '100.10', BOX9 = '0.20', BOX11 = '100.31'",
             "Box 11 must equal the total of boxes 8, 9 and 10.", C, ""},
            {"BOX1D = NULL, CORRECTED = 'X', BOX1B = '01/02/2014'", "Please enter at least one amount.", C, ""},
            {"BOX14_1 = 'ZZ', BOX15_1 = '1'", "Please enter a proper state.", I, ""},
            {"BOX1B = '01/01/2014', BOX1C = '01/01/2014', BOX14_1 = 'FL', BOX15_1 = '1'", nullptr, 0, ""},
        }}},
      {QStringLiteral("1099DIV"),
       {formdata::OwnChecksOf(QStringLiteral("1099DIV")),
        "ORD_DIV = '100.00', QUA_DIV = NULL, CAP_GAIN = NULL, UNS_12GN = NULL, SECT_12GN = NULL, GAIN_28RT = NULL",
        {
            {"ORD_DIV = NULL, QUA_DIV = '5.00'",
             "Enter an amount in box 1a; Total Ordinary Dividends.\r\nWhen entering an amount in box 1b, box 1a "
             "cannot be zero.",
             C, "txtDividends"},
            {"UNS_12GN = '5.00'",
             "Enter an amount in box 2a; Total Capital Gain Distributions.\r\nWhen entering an amount in box 2b, "
             "box 2a cannot be zero.",
             C, "txtTotalGain"},
            {"CAP_GAIN = '5.00', SECT_12GN = '3.00', GAIN_28RT = '2.01'",
             "Amounts in Boxes 2b+2c+2d must be less than the amount in Box 2a.", C, ""},
            {"CAP_GAIN = '5.00', UNS_12GN = '1.00', SECT_12GN = '2.00', GAIN_28RT = '2.00'", nullptr, 0, ""},
        }}},
      {QStringLiteral("1099Q"),
       {formdata::OwnChecksOf(QStringLiteral("1099Q")),
        "DISTRIBUTION = '100.00', Distr_Code = NULL, FMV = NULL",
        {
            {"Distr_Code = '1'", "Please enter an amount in Fair Market Value Amount.", I, "txtFMV"},
            {"Distr_Code = '1', FMV = '2500.00'", nullptr, 0, ""},
        }}},
      {QStringLiteral("1099R"),
       {formdata::OwnChecksOf(QStringLiteral("1099R")),
        "TXTGROSSDIST = '100.00', TXT2a = NULL, TXT2b_1 = NULL, TXT2b_2 = NULL, TXT7 = NULL, TXTIRA = NULL, "
        "TXT9aPERCENT = NULL, Year_Roth = NULL",
        {
            {"TXTGROSSDIST = NULL, TXT2a = '5.00'",
             "- Gross Distribution Box 1 is required.\r\n- Please enter at least one Amount.\r\n- You did not enter a "
             "Taxable Amount box 2a.\r\n  Please check the Taxable amount not determined box 2b.\r\n- Distribution "
             "code box 7 is required.",
             C, ""},
            {"TXT7 = '7'",
             "You did not enter a Taxable amount box 2a.\r\nPlease check the Taxable amount not determined box 2b.",
             C, ""},
            {"TXT2b_2 = 'X'",
             "- You did not enter a Taxable Amount box 2a.\r\n- Please check the Taxable amount not determined box "
             "2b.\r\n - Distribution Code box 7 is required.\r\n",
             C, ""},
            {"TXT2a = '5.00'", "Distribution code box 7 is required.", C, ""},
            {"TXT2a = '1000.00', TXT2b_1 = 'X', TXT7 = '7'",
             "When the Taxable amount not determined box (2b) is checked \r\nand the IRA/SEP/SIMPLE box is not "
             "checked, the Taxable Amount in box (2a) must be zero.",
             C, ""},
            {"TXT2a = '1000.00', TXT2b_1 = 'X', TXT7 = '7', TXTIRA = 'X'", nullptr, 0, ""},
            {"TXT2a = '5.00', TXT7 = '7', Year_Roth = '2015'", "Please enter a correct year.", C, "txtDate"},
            // Box 9a is judged before the rules between boxes, as Save does.
            {"TXT9aPERCENT = '100.5'", "Please enter correct percentage.", E, "txt9aPercent"},
            {"TXT2a = '5.00', TXT7 = '7', TXT9aPERCENT = '100'", nullptr, 0, ""},
        }}},
  };
  // Throws for a code without an entry, so a form added to the suite below needs its table here
  // first.
  return tables.at(code);
}

// A suite name of its own lets these cases run for just the four forms instantiated below, apart
// from the tests written on ReturnFormTest itself.
class OwnCheckTest : public ReturnFormTest {};

// Takes a case down two routes from the same stored row: loaded into a document and given to the
// check directly, then picked on the screen and judged by Verify. Both must agree with the table,
// which ties the two to each other.
TEST_P(OwnCheckTest, AStoredReturnIsRefusedWithoutTheScreenAsOnIt) {
  const QString code = QLatin1String(F().code);
  const OwnTable &table = TableOf(code);
  const formtable::Entry &form = *formtable::Find(code);
  for (const OwnCase &c : table.cases) {
    SCOPED_TRACE(c.set);
    // A refused case sends the user to its box, which still holds the value
    // refused: emptied here, so that the next case's picks leave it quietly.
    if (auto *box = qobject_cast<entryscreen::TextBox *>(QApplication::focusWidget())) box->setTextQuietly(QString());
    // The reset comes first, so a case never builds on the one before: BOX1B = '12/31/2015' is
    // NULL again before the next case sets its own date. Both updates must precede the load and
    // the picks, which read the row.
    Exec(QStringLiteral("UPDATE %1 SET %2 WHERE PERSID = 2").arg(Table(), QLatin1String(table.reset)));
    Exec(QStringLiteral("UPDATE %1 SET %2 WHERE PERSID = 2").arg(Table(), QLatin1String(c.set)));
    work::ReturnDocument stored;
    ASSERT_TRUE(formdata::LoadDocument(form, stored, QStringLiteral("COMPFEDID = ? AND PERSID = ?"), {1, 2}));
    // Judged before the screen is touched in this case, so the answer comes from the stored values
    // alone.
    const formdata::Refused alone = table.own(formdata::CheckedDocument(form, stored));

    // Another recipient is picked first, so that going to Bob is a change of recipient and not a
    // second click on the one already shown from the case before.
    PickUpper(QStringLiteral("111-11-1112"));
    PickLower(QStringLiteral("222-22-2223"));
    // No case names this box as its focus, so the focus comparison further down can't succeed
    // merely because the cursor was already there.
    m_->Named(QStringLiteral("txtAcct"))->setFocus();
    // The prompt has to be announced before Verify raises it; a passing case announces none.
    if (c.message) prompts_->message(QString::fromUtf8(c.message));
    // Counted after the picks, so that only prompts raised by Verify make the difference.
    const size_t before = prompts_->seen().size();
    EXPECT_EQ(m_->Verify(), c.message == nullptr);
    if (!c.message) {
      // The text after << is evaluated only when the expectation fails, which is when there is a
      // refusal to read.
      EXPECT_FALSE(alone.has_value()) << alone->text().toStdString();
      EXPECT_EQ(prompts_->seen().size(), before);
      continue;
    }
    // Stops the test here if nothing was refused, as the lines below read the refusal's fields.
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(alone->text(), QString::fromUtf8(c.message));
    EXPECT_EQ(alone->style, c.icon);
    EXPECT_EQ(alone->focusBox, c.focus);
    // Exactly one prompt: a second message for the same return would fail here, and back() needs
    // at least one.
    ASSERT_EQ(prompts_->seen().size(), before + 1);
    const prompt::Request &shown = prompts_->seen().back();
    EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
    EXPECT_EQ(shown.style, c.icon);
    EXPECT_EQ(shown.title, F().displayName);
    if (*c.focus) {
      EXPECT_EQ(QApplication::focusWidget(), m_->Widget(QLatin1String(c.focus)));
    }
  }
  m_->Named(QStringLiteral("txtAcct"))->setFocus();
}

// The first argument is the code that TableOf looks up, the second the display name expected as
// the prompt's title.
INSTANTIATE_TEST_SUITE_P(Form, OwnCheckTest,
                         ::testing::Values(BareFormCase<frm1099B>("1099B", "1099-B", "txtBox1D", "BOX1D"),
                                           BareFormCase<frm1099DIV>("1099DIV", "1099-DIV", "txtDividends", "ORD_DIV"),
                                           BareFormCase<frm1099Q>("1099Q", "1099-Q", "txtGross", "DISTRIBUTION"),
                                           BareFormCase<frm1099R>("1099R", "1099-R", "txtGrossDist", "TXTGROSSDIST")));

// The tables of own checks, people rules and save rules are keyed by each
// form's code as registered: every form with a screen finds its own
// folder's rules by its code, never a neighbour's.
TEST(RulesByCode, EveryFormFindsItsOwnFoldersRules) {
  // The registered codes are walked in step with the VANTREL_FORMS list, so the two must have the
  // same order as well as the same members.
  const std::vector<QString> &codes = formtable::RegisteredCodes();
  std::size_t at = 0;
// Compares a lookup by code at run time with the functions whose names are pasted together at
// compile time: for a Name of X these are ownrules::X, PeopleX and SaveX. The braces give each
// expansion its own code variable, since the expansions follow one another in one function.
#define VANTREL_CHECK_WithScreen(Name)                                                                        \
  {                                                                                                           \
    const QString code = formtable::entries::Name().code;                                                     \
    EXPECT_EQ(codes.at(at), code);                                                                            \
    EXPECT_EQ(formdata::OwnChecksOf(code), ownrules::Name()) << code.toStdString();                           \
    EXPECT_EQ(formdata::PeopleRuleOf(code).check, ownrules::People##Name().check) << code.toStdString();       \
    EXPECT_EQ(formdata::PeopleRuleOf(code).payerWord, ownrules::People##Name().payerWord) << code.toStdString(); \
    EXPECT_EQ(formdata::SaveRuleOf(code).holdsAmount, ownrules::Save##Name().holdsAmount) << code.toStdString(); \
    EXPECT_EQ(formdata::SaveRuleOf(code).stateWords, ownrules::Save##Name().stateWords) << code.toStdString();  \
    EXPECT_EQ(formdata::SaveRuleOf(code).amountWords, ownrules::Save##Name().amountWords) << code.toStdString(); \
  }
// A form without a screen has only its place in the order checked, but still takes up an index.
#define VANTREL_CHECK_NoScreen(Name) EXPECT_EQ(codes.at(at), formtable::entries::Name().code);
// The list's second argument, WithScreen or NoScreen, is pasted on to choose the macro above. The
// step of the index stands here so that both kinds advance it; otherwise later forms would be
// compared with the wrong code.
#define VANTREL_CHECK_OF(Name, Screen) VANTREL_CHECK_##Screen(Name) ++at;
  // Expands to one check for each listed form. The count compared afterwards catches a code
  // registered beyond the end of the list.
  VANTREL_FORMS(VANTREL_CHECK_OF)
#undef VANTREL_CHECK_OF
#undef VANTREL_CHECK_NoScreen
#undef VANTREL_CHECK_WithScreen
  EXPECT_EQ(at, codes.size());
}

}  // namespace
