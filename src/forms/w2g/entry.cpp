#include <algorithm>

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The W-2G's boxes, numbered as the 2014 form prints them. Its columns keep
// an older numbering in two places: the date won (box 2) is kept in Box4
// and the federal tax withheld (box 4) in Box2. Box 9 is the winner's TIN.
// The form has no VOID mark and no account number.
std::vector<Box> W2GBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("VOID"));
  RemoveBox(b, L("TIN_2"));
  RemoveBox(b, L("EE_SUFFIX"));  // kept by the import and the propagation, never shown
  RowOf(b, "FEDERALID").Caption("PAYER'S federal identification number");
  RowOf(b, "E_NAME").Caption(
      "PAYER'S name, street address, city or town, province or state, country, and ZIP or foreign postal code");
  RowOf(b, "E_PHONE").Caption("PAYER'S telephone number");
  RowOf(b, "EE_SSN").Caption("9 Winner's taxpayer identification no.");
  RowOf(b, "EE_FNAME").Caption("WINNER'S name");
  RowOf(b, "EE_CSZ").Caption("City or town, province or state, country, and ZIP or foreign postal code");
  Box date = BlockBox(L("Box4"), L("txtDate"), L("2 Date won"), Kind::Date, 10, Group::Return).Import("BOX2", 10, 15)
                 .At({7869, 961, 2018, 840});
  const Rect wagerAt{5853, 1801, 2016, 840}, state{953, 5521, 4900, 480};
  Box wager = BlockBox(L("Box3"), L("cboWagerCode"), L("3 Type of wager"), Kind::Code, 1, Group::Return)
                  .Import("BOX3", 15, 16).At(wagerAt, 0, 8);
  Box wagerText = BlockBox(L("WagerType"), L("txtType"), {}, Kind::Text, 25, Group::Return).At(wagerAt, 0, 9);
  Add(b, {
      AmountBox(L("Box1"), L("txtAmt"), L("1 Gross winnings"), true, true).Sums(Sum1096::Total).Import("BOX1", 15, 14)
          .At({5853, 961, 2016, 840}).List("1 Gross winnings", 1),
      date,
      wager,
      wagerText,
      AmountBox(L("Box2"), L("txtFed_Tax"), L("4 Federal income tax withheld"), false, false).Sums(Sum1096::FedTax)
          .Import("BOX4", 15, 17).At({7869, 1801, 2018, 840}).List("2 Fed. tax", 2),
      CodeBox(L("Box5"), L("txtTransaction"), L("5 Transaction"), 15).Import("BOX5", 15, 18)
          .At({5853, 2641, 2016, 720}),
      CodeBox(L("Box6"), L("txtRace"), L("6 Race"), 5).Import("BOX6", 15, 19).At({7869, 2641, 2018, 720}),
      AmountBox(L("Box7"), L("txtIdentical"), L("7 Winnings from identical wagers"), false, false)
          .Import("BOX7", 15, 20).At({5853, 3361, 2016, 720}).List("7 Identical wagers", 3),
      CodeBox(L("Box8"), L("txtCashier"), L("8 Cashier"), 5).Import("BOX8", 15, 21).At({7869, 3361, 2018, 720}),
      CodeBox(L("Box10"), L("txtWindow"), L("10 Window"), 5, Keys::Any, true).Import("BOX10", 15, 22)
          .At({7869, 4081, 2018, 720}),
      BlockBox(L("Box11"), L("txtFirstID"), L("11 First I.D."), Kind::Text, 15, Group::Return).Import("BOX11", 15, 23)
          .At({5853, 4801, 2016, 720}),
      BlockBox(L("Box12"), L("txtSecondID"), L("12 Second I.D."), Kind::Text, 15, Group::Return)
          .Import("BOX12", 15, 24).At({7869, 4801, 2018, 720}),
      CodeBox(L("Box13a"), L("txtState"), L("13 State/Payer's state identification no."), 2, Keys::Letters, true, 1)
          .LineState().Import("STATE_NAME", 2, 25).At(state, 0, 26),
      CodeBox(L("Box13b"), L("txtStateID"), {}, 15, Keys::Any, true, 1).LineStateNumber().Import("STATE_ID", 15, 26)
          .At(state, 0, 27),
      AmountBox(L("Box14"), L("txtStateIncome"), L("14 State winnings"), false, true, 1).Import("BOX14", 15, 27)
          .At({5853, 5521, 2016, 480}).List("14 State winnings", 4),
      // The totals row sums and formats boxes 1, 4, 7 and 14 only.
      AmountBox(L("Box15"), L("txtStateTax"), L("15 State income tax withheld"), false, false, 1).BlanksLine()
          .Untotalled().Import("BOX15", 15, 28).At({7869, 5521, 2018, 480}).List("15 State tax", 5),
      AmountBox(L("Box16"), L("txtLocalIncome"), L("16 Local winnings"), false, false).Untotalled()
          .Import("BOX16", 15, 29).At({953, 6001, 2455, 480}).List("16 Local winnings", 6),
      AmountBox(L("Box17"), L("txtLocalTax"), L("17 Local income tax withheld"), false, false).Untotalled()
          .Import("BOX17", 15, 30).At({3408, 6001, 2445, 480}).List("17 Local tax", 7),
      CodeBox(L("Box18"), L("txtLocalName"), L("18 Name of locality"), 14, Keys::Any, true).Import("BOX18", 14, 31)
          .At({5853, 6001, 4034, 480}),
  });
  // The name prints first, middle, last: the middle initial's row goes
  // before the last name's.
  const auto middle = std::find_if(b.begin(), b.end(), [](const Box &x) { return x.column == L("EE_MNAME"); });
  const auto last = std::find_if(b.begin(), b.end(), [](const Box &x) { return x.column == L("EE_LNAME"); });
  if (middle != b.end() && last != b.end() && middle > last) std::rotate(last, middle, middle + 1);
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form W-2G, Certain Gambling Winnings: the payer (E_) and the winner (EE_);
// one state line in box 13.
Entry W2G() {
  Entry f = Return("W2G", "W-2G", "W-2G form for the same winner?", EFile::None, "2G");
  f.earlyDateCritical = true;
  f.title = L("Certain Gambling Winnings");
  f.omb = L("OMB No. 1545-0238");
  f.shape = EmployeeShape();
  f.shape.phone = true;  // E_PHONE
  f.payeeNeedsSsn = true;
  f.tinColumn = f.shape.tin;
  // Complete with winnings and the date won, or when corrected.
  f.dataByValue = true;
  f.completeDate = L("Box4");
  f.clearOnPayerChoice = f.clearBeforeLoad = true;
  f.deleteRemovesRow = true;
  f.setStateID = true;
  f.printTable = L("PrintW2G");
  f.person = StandardPerson(false);
  f.person[0].source = Source::SsnOn;                                  // CHKSSN
  Find(f.person, L("CONTROLID"))->source = Source::Empty;
  Find(f.person, L("Suffix"))->source = Source::Empty;
  f.insertEmpLabel = L("Person.InsertEmpW2G");
  f.create = {{L("PersID"), Source::PersID},    {L("CompFedID"), Source::CompanyID}, {L("FederalID"), Source::FedID},
              {L("E_Name"), Source::Payer},     {L("E_Name2"), Source::Payer2},      {L("E_AddrLn1"), Source::Address1},
              {L("E_AddrLn2"), Source::Address2}, {L("E_CSZ"), Source::E_CSZ},        {L("E_Phone"), Source::E_Phone},
              {L("EE_FName"), Source::FName},   {L("EE_LName"), Source::LName},      {L("EE_MName"), Source::MI},
              {L("EE_Addr1"), Source::Address}, {L("EE_CSZ"), Source::CSZ},          {L("EE_SSN"), Source::SSN},
              {L("ID_Client"), Source::IDClient}, {L("Box13a"), Source::State1},     {L("Box13b"), Source::StateID1}};
  f.createLabel = L("Create W2G");
  TotalsDef &t = f.totals;
  t.name = L("E_NAME");
  t.name2 = L("E_NAME2");
  t.labelColumn = L("E_ADDRLN2");
  t.label = kPayees;
  t.countColumn = L("E_CSZ");
  t.tinColumn = L("EE_FULLNAME");
  t.fedIdFiller = L("FEDERALID");
  t.voidMark = false;
  t.idClient = L("9");
  t.fillerNames = Split("EE_FNAME EE_LNAME");
  t.closing = {{L("EE_SSN = EE_FULLNAME"), L("UPDATE Print")}};
  f.totalsLabel = L("Create PrintW2G");
  f.boxes = W2GBoxes(f.shape);
  t.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot): the payer's and the winner's blocks on the left, boxes 1 to 12 in
  // two columns beside them, the state and local lines across the foot, the
  // winner's declaration under them.
  const Rect payer{953, 961, 4900, 1680}, winnerName{953, 3361, 4900, 720};
  // The printed sheet: two forms to a page, its title block and its copies.
  f.sheet.perPage = 2;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {9958, 961, 1500, 180}, 6},
                   {L("2014"), {10100, 1150, 1100, 483}, 20, true},
                   {L("Form W-2G"), {9958, 1650, 1500, 200}, 7},
                   {L("Certain\nGambling\nWinnings"), {9958, 1900, 1500, 700}, 9, true},
                   {L("Under penalties of perjury, I declare that, to the best of my knowledge and belief, the name, "
                      "address, and taxpayer identification number that I have furnished correctly identify me as "
                      "the recipient of this payment and any payments from identical wagers, and that no other "
                      "person is entitled to any part of these payments."),
                    {953, 6481, 10516, 720}, 7, false, true},
                   {L("Signature"), {1013, 6981, 1200, 200}, 7, true},
                   {L("Date"), {7929, 6981, 800, 200}, 7, true},
                   {L("Form W-2G"), {953, 7523, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 7558, 3468, 180}, 6}};
  const Rect captionAt{9958, 2720, 1511, 2700};
  f.sheet.copies = {
      {L("A"), L("Copy A\nFor Internal Revenue\nService Center\nFile with Form 1096."), captionAt, CopyReader::Irs},
      {L("B"), L("Copy B\nReport this income on your federal tax return. If this form shows federal income tax "
                 "withheld in box 4, attach this copy to your return."),
       captionAt, CopyReader::Recipient},
      {L("C"), L("Copy C\nFor Winner's Records"), captionAt, CopyReader::Recipient},
      {L("D"), L("Copy D\nFor Payer"), captionAt, CopyReader::Payer},
      {L("1"), L("Copy 1\nFor State, City,\nor Local Tax\nDepartment"), captionAt, CopyReader::State},
      {L("2"), L("Copy 2\nAttach this copy to your state, city, or local income tax return, when required."),
       captionAt, CopyReader::Recipient}};
  // The import: the sheet numbers the date won 2 and the tax withheld 4, as
  // the form does; the recipient's street, city line and phone are the
  // import's own columns.
  RowOf(f.boxes, "EE_FNAME").Import("FIRSTNAME", 50, 1).At(winnerName, 0, 15);
  RowOf(f.boxes, "EE_MNAME").Import("MIDNAME", 1, 2).At(winnerName, 0, 16);
  RowOf(f.boxes, "EE_LNAME").Import("LASTNAME", 50, 3).At(winnerName, 0, 17);
  RowOf(f.boxes, "EE_SSN").Import("BOX9", 20, 4).At({5853, 4081, 2016, 720});
  RowOf(f.boxes, "CORRECTED").At({4845, 707, 199, 199});
  RowOf(f.boxes, "E_NAME").At(payer);
  RowOf(f.boxes, "E_Name2").At(payer, 1);
  RowOf(f.boxes, "E_AddrLn1").At(payer, 2);
  RowOf(f.boxes, "E_AddrLn2").At(payer, 3);
  RowOf(f.boxes, "E_CSZ").At(payer, 4);
  RowOf(f.boxes, "FEDERALID").At({953, 2641, 2455, 720});
  RowOf(f.boxes, "E_PHONE").At({3408, 2641, 2445, 720});
  RowOf(f.boxes, "EE_Addr1").At({953, 4081, 4900, 720});
  RowOf(f.boxes, "EE_CSZ").At({953, 4801, 4900, 720});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::W2G;
  f.menuItem = L("mnuW2G");
  f.menuTip.lead = L("Use Form W-2G, Certain Gambling Winnings,");
  f.menuTip.body = L("to report gambling winnings and any federal income tax withheld on those winnings. The "
                     "requirements for reporting and withholding depend on the type of gambling, the amount of the "
                     "gambling winnings, and generally the ratio of the winnings to the wager.");
  f.instructionsOption = L("optW2G");
  f.instructionsFile = L("iw2g.pdf");
  f.instructionsPlace = {L("W-2G"), 2, 4};
  f.box1096 = 32;
  f.box1096Name = L("txtW2G");
  // Last year's W-2G returns are not rolled over.
  f.rolledOver = false;
  f.payeeFileAfter = L("1098T");
  // What its printing does that another type's does not.
  f.print.stateBlanks = {L("Box14")};
  f.print.copies = L("ABCD12");
  f.print.preAs = f.print.previewPreAs = L("CBDB1B2B");
  f.print.codeInMessages = true;
  f.print.group = PrintGroup::Other;
  f.print.ssnQuestion = false;
  f.print.layout = PrintLayout::TwoUp;
  f.print.copies12 = true;
  f.print.copyD = PrintCopyD::Kept;
  f.print.secondFormChoice = true;
  f.print.instructions = L("w2g.pdf");
  // Its list reports.
  f.report.summaryReport = L("infoW2g.rpt");
  f.report.totalsReport = L("infow2gTotals.rpt");
  f.report.company = ListCompanySort::LastName;
  return f;
}

}  // namespace formtable::entries
