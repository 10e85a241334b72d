#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1098-T, Tuition Statement: one statement per student. The payer is
// the filer, the payee the student. Its columns keep older names: BOX3 is
// box 4, GRANTS box 5, BOX5 box 6, BOX6 the mark of box 7, BOX7 box 10. The
// amounts and the marks of boxes 8 and 9 make a statement complete; the
// marks of boxes 3 and 7 alone do not. The service provider's entry comes
// only from the import: it stays with the student's account number, out of
// sight on the screen, and prints beside it.
Entry F1098T() {
  Entry f = PrReturn("1098T", "1098-T", "", EFile::IRS, "98T", "Print98T", "");
  NoSecondName(f);
  OneReturnPerRecipient(f);
  f.restoreColumns << L("ServiceProvider");
  f.escapeColumns = f.restoreColumns;
  f.boxes = PayerRecipientBoxes(f.shape);
  RemoveBox(f.boxes, L("TIN_2"));
  const auto mark = [](const char *column, const char *name, const char *caption, bool data) {
    Box b = MarkBox(L(column), L(name), L(caption));
    b.data = data;
    return b;
  };
  Add(f.boxes, {
      AmountBox("TUITION", "txtTuition", "1 Payments received for qualified tuition and related expenses", true, true),
      AmountBox("RELATEDPAY", "txtRelatedPay", "2 Amounts billed for qualified tuition and related expenses", true,
                true),
      mark("METHOD2006", "txtMethod", "3 Check if you have changed your reporting method for 2014", false),
      AmountBox("BOX3", "txtBox3", "4 Adjustments made for a prior year", true, true),
      AmountBox("Grants", "txtGrants", "5 Scholarships or grants", true, true),
      AmountBox("BOX5", "txtBox5", "6 Adjustments to scholarships or grants for a prior year", true, true),
      mark("BOX6", "txtBox6",
           "7 Check this box if the amount in box 1 or 2 includes amounts for an academic period beginning "
           "January - March 2015",
           false),
      mark("HALFTIME", "txtDesc1", "8 Check if at least half-time student", true),
      mark("GRADUATE", "txtDesc2", "9 Check if a graduate student", true),
      AmountBox("BOX7", "txtBox7", "10 Ins. contract reimb./refund", true, true),
      BlockBox("ServiceProvider", "txtProvider", "", Kind::Escaped, 10, Group::Account),
  });
  Add(f.boxes, KeyBoxes());
  // The filer's and student's blocks as the form captions them.
  Set(f.boxes, &Box::caption,
      {{"FEDERALID", "FILER'S federal identification no."},
       {"P_NAME", "FILER'S name, street address, city or town, state or province, country, ZIP or foreign postal "
                  "code, and telephone number"},
       {"R_SSN", "STUDENT'S social security number"},
       {"R_FNAME", "STUDENT'S name"},
       {"ACCT_NO", "Service Provider/Acct. No. (see instr.)"}});
  // The fields of the IRS payee record its boxes fill.
  Set(f.boxes, &Box::fire,
      {{"TUITION", "Amount1"}, {"RELATEDPAY", "Amount2"}, {"BOX3", "Amount3"}, {"GRANTS", "Amount4"},
       {"BOX5", "Amount5"}, {"BOX7", "Amount7"}});
  f.totals.amountsFromBoxes = true;
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"TUITION", "1 Payments received"},
                    {"RELATEDPAY", "2 Amounts billed"},
                    {"BOX3", "Box 3"},
                    {"GRANTS", "Grants"},
                    {"BOX5", "Box 5"},
                    {"BOX7", "Box 7"}});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1098;
  f.menuItem = L("mnu1098T");
  f.menuTip.lead = L("Use Form 1098-T, Tuition Statement, if you are");
  f.menuTip.body = L("an eligible educational institution. You must file for each student you enroll and for whom a "
                     "reportable transaction is made. Also, if you are an insurer,file Form 1098-T for each "
                     "individual to whom you made reimbursements or refunds of qualified tuition and related "
                     "expenses.");
  f.instructionsOption = L("opt1098ET");
  f.instructionsFile = L("i1098e and 1098t.pdf");
  f.box1096 = 83;
  f.individuals1096 = true;
  return f;
}

}  // namespace formtable::entries
