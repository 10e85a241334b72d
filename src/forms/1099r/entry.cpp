#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-R, Distributions From Pensions, Annuities, Retirement, IRAs,
// Insurance Contracts, etc.; the street is R_ADDR1. Its columns keep an older
// numbering than the form's: box 10 is BLANK2, box 11 Year_Roth, and the
// state and local boxes 12 to 17 are TXT10, TXTSTATE and TXTSTATELN, TXT12,
// TXT13, TXT14 and TXT15 with the line's number behind them.
Entry F1099R() {
  Entry f = PrReturn("1099R", "1099-R", "1099R form for the same recipient?", EFile::IRS, "99R", "Print99R", "");
  f.setStateID = true;
  f.shape.streets = {L("R_ADDR1")};
  Reshape(f, f.shape);
  f.restoreColumns << Split("Blank1 Blank2");
  f.escapeColumns = f.restoreColumns;
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.boxes = PayerRecipientBoxes(f.shape);
  RemoveBox(f.boxes, L("TIN_2"));  // the 2014 form has no 2nd TIN notice
  // Box 1 alone makes a return complete; boxes 1, 2a and 7 meet the save's
  // "at least one amount".
  Box code = CodeBox("TXT7", "txt7", "7 Distribution code(s)", 2, Keys::Any, true);
  code.entered = true;
  Add(f.boxes, {
      AmountBox("TXTGROSSDIST", "txtGrossDist", "1 Gross distribution", true, true),
      AmountBox("TXT2a", "txt2a", "2a Taxable amount", false, true),
      MarkBox("TXT2b_1", "txt2b_1", "2b Taxable amount not determined"),
      MarkBox("TXT2b_2", "txt2b_2", "Total distribution"),
      AmountBox("TXT3", "txt3", "3 Capital gain (included in box 2a)", false, false),
      AmountBox("TXTFEDTAX", "txtFedTax", "4 Federal income tax withheld", false, false),
      AmountBox("TXT5", "txt5", "5 Employee contributions/Designated Roth contributions or insurance premiums",
                false, false),
      AmountBox("TXT6", "txt6", "6 Net unrealized appreciation in employer's securities", false, false),
      code,
      MarkBox("TXTIRA", "txtIRA", "IRA/SEP/SIMPLE"),
      AmountBox("TXT8", "txt8", "8 Other", false, false),
      CodeBox("TXT8PERCENT", "txt8Percent", "%", 2, Keys::Decimal),
      CodeBox("TXT9aPERCENT", "txt9aPercent", "9a Your percentage of total distribution", 3, Keys::Decimal),
      AmountBox("TXT9b", "txt9b", "9b Total employee contributions", false, false),
  });
  for (int line = 1; line <= 2; ++line) {
    const QByteArray n = QByteArray::number(line);
    const bool first = line == 1;
    Add(f.boxes, {
        AmountBox("TXT10_" + n, "txt10_" + n, first ? "12 State tax withheld" : "", false, false, line),
        CodeBox("TXTSTATE_" + n, "txtState_" + n, first ? "13 State/Payer's state no." : "", 2, Keys::Letters, true,
                line),
        CodeBox("TXTSTATELN_" + n, "txtStateLn_" + n, "", 15, Keys::Any, false, line),
        AmountBox("TXT12_" + n, "txt12_" + n, first ? "14 State distribution" : "", false, false, line),
    });
    f.stateLines.push_back({L("TXTSTATE_") + L(n), L("TXTSTATELN_") + L(n)});
  }
  for (int line = 1; line <= 2; ++line) {
    const QByteArray n = QByteArray::number(line);
    const bool first = line == 1;
    Box locality = CodeBox("TXT14_" + n, "txt14_" + n, first ? "16 Name of locality" : "", 15);
    locality.kind = Kind::Escaped;
    Add(f.boxes, {
        AmountBox("TXT13_" + n, "txt13_" + n, first ? "15 Local tax withheld" : "", false, false),
        locality,
        AmountBox("TXT15_" + n, "txt15_" + n, first ? "17 Local distribution" : "", false, false),
    });
  }
  // Only the state code, the state number and box 14 of the second line
  // warn that it goes on paper only.
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("TXT10_2")) b.paperOnlyNotice = false;
  Add(f.boxes, {
      AmountBox("BLANK2", "txtBlank2", "10 Amount allocable to IRR within 5 years", false, false),
      CodeBox("Year_Roth", "txtDate", "11 1st year of desig. Roth contrib.", 4, Keys::Digits),
      BlockBox("Blank1", "txtBlank1", "", Kind::Escaped, 20, Group::Hidden),
  });
  Add(f.boxes, KeyBoxes());
  // The fields of the IRS payee record its boxes fill; the gross
  // distribution is amount A too (kept only for an IRA/SEP/SIMPLE
  // distribution).
  Set(f.boxes, &Box::fire,
      {{"TXTGROSSDIST", "Amount1"}, {"TXT2a", "Amount2"}, {"TXT3", "Amount3"}, {"TXTFEDTAX", "Amount4"},
       {"TXT5", "Amount5"}, {"TXT6", "Amount6"}, {"TXT8", "Amount8"}, {"TXT9b", "Amount9"}, {"BLANK2", "Amount_B"},
       {"TXT10_1", "State_Tax_Withheld"}, {"TXT7", "Distribution_Code"}, {"TXT2b_1", "Tax_Not_Indicator"},
       {"TXT2b_2", "Total_Indicator"}, {"TXTIRA", "IRA_Indicator"}, {"TXT9aPERCENT", "Percent_Distribution"},
       {"Year_Roth", "Date_Roth"}, {"TXT8PERCENT", "Blank7_1"}, {"TXTSTATELN_1", "Special_Data"}});
  Set(f.boxes, &Box::fireAgain, {{"TXTGROSSDIST", "Amount_A"}});
  f.totals.amountsFromBoxes = true;
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::FedTax, "TXTFEDTAX");
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "TXTGROSSDIST");
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"TXTGROSSDIST", "1 Gross distribution"},
                    {"TXT2a", "2a Taxable amount"},
                    {"TXT3", "3 Capital gain"},
                    {"TXTFEDTAX", "4 Fed. tax"},
                    {"TXT5", "5 Employee contrib."},
                    {"TXT6", "6 Unrealized apprec."},
                    {"TXT8", "8 Other"},
                    {"TXT9b", "9b Total contrib."},
                    {"TXT10_1", "State tax"},
                    {"TXT10_2", "State tax 2"},
                    {"TXT12_1", "State distribution"},
                    {"TXT12_2", "State distrib. 2"},
                    {"TXT13_1", "Local tax"},
                    {"TXT13_2", "Local tax 2"},
                    {"TXT15_1", "Local distribution"},
                    {"TXT15_2", "Local distrib. 2"},
                    {"BLANK2", "IRR amount"}});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099R");
  f.menuTip.lead = L("Use Form 1099-R, Distributions From Pensions, Annuities, Retirement or Profit-Sharing Plans, "
                     "IRAs, Insurance Contracts, etc.,");
  f.menuTip.body = L("for each person to whom you have made a designated distribution or are treated as having made "
                     "a distribution of $10 or more from profit-sharing or retirement plans, any individual "
                     "retirement arrangements (IRAs), annuities, pensions, insurance contracts, survivor income "
                     "benefit plans, permanent and total disability payments under life insurance contracts, "
                     "charitable gift annuities, etc.");
  f.toolButton = {L("cmd1099R"), L("1099R"), L("1099-R Tax Form")};
  f.instructionsOption = L("opt1099R");
  f.instructionsFile = L("i1099r and 5498.pdf");
  f.box1096 = 98;
  return f;
}

}  // namespace formtable::entries
