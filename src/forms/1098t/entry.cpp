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
  f.title = L("Tuition Statement");
  f.omb = L("OMB No. 1545-1574");
  NoSecondName(f);
  OneReturnPerRecipient(f);
  f.boxes = PayerRecipientBoxes(f.shape);
  RemoveBox(f.boxes, L("TIN_2"));
  const auto mark = [](const char *column, const char *name, const char *caption, bool data) {
    Box b = MarkBox(L(column), L(name), L(caption));
    b.data = data;
    return b;
  };
  const Rect account{953, 4440, 3412, 480};
  Add(f.boxes, {
      // The import's sheet columns after the student's, numbered as the form
      // numbers its boxes (the service provider's entry has no sheet column).
      AmountBox("TUITION", "txtTuition", "1 Payments received for qualified tuition and related expenses", true, true)
          .Fire("Amount1").List("1 Payments received", 1).Import("BOX1", 15, 16).At({5853, 480, 2016, 810}).Band(300),
      AmountBox("RELATEDPAY", "txtRelatedPay", "2 Amounts billed for qualified tuition and related expenses", true,
                true).Fire("Amount2").List("2 Amounts billed", 2).Import("BOX2", 15, 17).At({5853, 1290, 2016, 810})
          .Band(300),
      mark("METHOD2006", "txtMethod", "3 Check if you have changed your reporting method for 2014", false)
          .Fire("Method2006").Import("BOX3", 1, 18).At({9537, 2380, 199, 199}).InCell({5853, 2100, 4034, 660}),
      AmountBox("BOX3", "txtBox3", "4 Adjustments made for a prior year", true, true).Fire("Amount3").List("Box 3", 3)
          .Import("BOX4", 15, 19).At({5853, 2760, 2016, 660}).Band(300),
      AmountBox("Grants", "txtGrants", "5 Scholarships or grants", true, true).Fire("Amount4").List("Grants", 4)
          .Import("BOX5", 15, 20).At({7869, 2760, 2018, 660}),
      AmountBox("BOX5", "txtBox5", "6 Adjustments to scholarships or grants for a prior year", true, true)
          .Fire("Amount5").List("Box 5", 5).Import("BOX6", 15, 21).At({5853, 3420, 2016, 1020}).Band(300),
      mark("BOX6", "txtBox6",
           "7 Check this box if the amount in box 1 or 2 includes amounts for an academic period beginning "
           "January - March 2015",
           false).Fire("Academic").Import("BOX7", 1, 22).At({9537, 4140, 199, 199}).InCell({7869, 3420, 2018, 1020}),
      mark("HALFTIME", "txtDesc1", "8 Check if at least half-time student", true).Fire("Half_Time")
          .Import("BOX8", 1, 23).At({5553, 4680, 199, 199}).InCell({4365, 4440, 1488, 480}),
      mark("GRADUATE", "txtDesc2", "9 Check if a graduate student", true).Fire("Graduate").Import("BOX9", 1, 24)
          .At({7533, 4680, 199, 199}).InCell({5853, 4440, 2016, 480}),
      AmountBox("BOX7", "txtBox7", "10 Ins. contract reimb./refund", true, true).Fire("Amount7").List("Box 7", 6)
          .Import("BOX10", 15, 25).At({7869, 4440, 2018, 480}),
      BlockBox("ServiceProvider", "txtProvider", "", Kind::Escaped, 10, Group::Account)
          .Import("ServiceProvider", 10, 26).At(account, 0, 0),
  });
  Add(f.boxes, KeyBoxes());
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page), in the frame the 1099 family shares: the filer's block, the
  // TINs, the student's block and the account number (after the service
  // provider's entry) on the left, box 8 beside the account; boxes 1 and 2
  // at the top of the middle column, box 3 under them, boxes 4 to 7 in
  // pairs, boxes 9 and 10 at the foot.
  SetThreeUpFramePlaces(f.boxes);
  // The filer's and student's blocks as the form captions them.
  RowOf(f.boxes, "FEDERALID").Caption("FILER'S federal identification no.");
  RowOf(f.boxes, "P_NAME")
      .Caption("FILER'S name, street address, city or town, state or province, country, ZIP or foreign postal "
                  "code, and telephone number");
  RowOf(f.boxes, "R_SSN").Caption("STUDENT'S social security number");
  RowOf(f.boxes, "R_FNAME").Caption("STUDENT'S name");
  RowOf(f.boxes, "ACCT_NO").Caption("Service Provider/Acct. No. (see instr.)").At(account, 0, 1);
  // The printed sheet: three forms to a page, its title block and its copies.
  f.sheet.perPage = 3;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {7949, 560, 1856, 180}, 6},
                   {L("2014"), {8289, 980, 1100, 483}, 20, true},
                   {L("Form 1098-T"), {7949, 1840, 1700, 200}, 7},
                   {{}, {7869, 480, 2018, 1620}, 7, false, true},
                   {L("Tuition\nStatement"), {9958, 700, 1511, 900}, 10, true},
                   {L("Form 1098-T"), {953, 5000, 1700, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 5010, 3468, 180}, 6}};
  const Rect captionAt{9958, 2180, 1511, 1500};
  f.sheet.copies = CopiesAToC(captionAt, "Student", "Filer");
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
  f.efileScreenPlace = 10;
  f.box1096Name = L("txt1098T");
  f.box1096School = true;
  f.individuals1096 = f.payeeNeedsSsn = true;
  f.exportFile = {L("1098T Form.csv"), L("RVX1098T")};
  // What its printing does that another type's does not.
  f.print.notCopied = {L("R_NAME2")};
  f.print.group = PrintGroup::Other;
  f.print.instructions = L("1098t.pdf");
  // Its list reports.
  f.report.summaryReport = L("info1098t.rpt");
  f.report.totalsReport = L("info1098Ttotals.rpt");
  f.report.company = ListCompanySort::LastFirst;
  return f;
}

}  // namespace formtable::entries
