#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// A state and local line of the W-2 (line 1 or 2): box 15's state and the
// employer's state ID, 16 and 17 beside them, then 18, 19 and box 20's
// locality, which stands after them so that the Tab key goes so. Only the
// first line's amounts fill the wage file's employee record, and only its
// wages make a W-2 count; the second line warns of nothing. On the screen
// each line takes two rows so that every amount shows whole: 15 and the
// state ID, 16 and 17 beside them; 20 below them, 18 and 19 beside it. On
// paper the line runs across the foot of the form.
std::vector<Box> W2StateLine(int line) {
  const bool first = line == 1;
  const QString n = QString::number(line);
  const QString caption[] = {L("15 State"), L("Employer's state ID number"), L("16 State wages, tips, etc."),
                             L("17 State income tax"), L("18 Local wages, tips, etc."), L("19 Local income tax"),
                             L("20 Locality name")};
  const auto shown = [&](int i) { return first ? caption[i] : QString(); };
  // Its import columns follow the first line's: 42 to 48, then 49 to 55;
  // its list columns are the first line's and the second's in turn.
  const int place = first ? 42 : 49, listed = first ? 16 : 17;
  const QString list2 = first ? QString() : L(" 2");
  const int row = 13 + 2 * (line - 1), y = 5773 + (line - 1) * 479;
  std::vector<Box> b = {
      CodeBox(L("STATE_LN") + n, L("txtState") + n, shown(0), 2, Keys::Letters, true, line).LineState()
          .Import(L("STATE_") + n, 2, place).At({729, y, 576, 479}),
      CodeBox(L("E_ID_LN") + n, L("txtStateID") + n, shown(1), 20, Keys::Any, true, line).LineStateNumber()
          .Import(L("STATE_ID") + n, 20, place + 1).At({1305, y, 2589, 479}),
      AmountBox(L("STWGS_LN") + n, L("txt16_") + n, shown(2), first, first, line)
          .Import(L("STATE_WAGE_") + n, 15, place + 2).List(L("16 State wages") + list2, listed)
          .Efw2State("State_Wages").At({3894, y, 1726, 479}),
      AmountBox(L("STTX_LN") + n, L("txt17_") + n, shown(3), false, false, line)
          .Import(L("STATE_TAX_") + n, 15, place + 3).List(L("17 State tax") + list2, listed + 2)
          .Efw2State("State_Tax_Withheld").At({5619, y, 1582, 479}),
      AmountBox(L("LOCWG_LN") + n, L("txt18_") + n, shown(4), first, first, line)
          .Import(L("LOCAL_WAGE_") + n, 15, place + 4).List(L("18 Local wages") + list2, listed + 4)
          .Efw2State("Local_Wages").At({7201, y, 1726, 479}),
      AmountBox(L("LOCTX_LN") + n, L("txt19_") + n, shown(5), false, false, line)
          .Import(L("LOCAL_TAX_") + n, 15, place + 5).List(L("19 Local tax") + list2, listed + 6)
          .Efw2State("Local_Tax_Withheld").At({8927, y, 1582, 479}),
      CodeBox(L("LOC_LN") + n, L("txt20_") + n, shown(6), 7, Keys::Any, true, line).As(Kind::Escaped)
          .Import(L("LOCAL_NAME") + n, 7, place + 6).At({10509, y, 1009, 479}),
  };
  const Cell cells[] = {{row, 0, 1},     {row, 1, 3},     {row, 4, 3},    {row, 7, 3},
                        {row + 1, 4, 3}, {row + 1, 7, 3}, {row + 1, 0, 4}};
  for (std::size_t i = 0; i < b.size(); ++i) {
    b[i].cell = cells[i];
    b[i].NoPaperOnlyNotice();
  }
  if (first) {
    b[2].Efw2("Box16StateWages");
    b[3].Efw2("Box17StateTax");
    b[4].Efw2("Box18LocalWages");
    b[5].Efw2("Box19LocalTax");
    // Box 20's caption is set smaller to stay on one line of its narrow box.
    b[6].CaptionPoints(5);
  }
  return b;
}

// The W-2's boxes. A W-2 counts (YEAR 'X', the W-3, the save's check) when
// one of the data boxes holds a non-zero amount or, for box 14, any text.
// Each row says its cell of the screen, which is drawn like the W-2 as
// printed: the employer and employee on the left (a to f), the numbered
// boxes in pairs on the right (1 to 14, box 12 beside 11 to 14), the two
// state and local lines across the foot. Ten columns: 0 to 3 the left
// half, 4 to 6 the odd boxes, 7 to 9 the even boxes and box 12's code,
// prior year and amount.
// Its rows state where each box stands on the 2014 form (twips within the
// half-page slot), measured on the official form: the employer's lines
// share box c, the employee's address lines box f, whose caption stands at
// its foot; the first name and the initial print on one line.
std::vector<Box> W2Boxes() {
  constexpr Group P = Group::Payer, R = Group::Recipient;
  const Rect employer{729, 1699, 5894, 1438}, address{729, 4095, 5894, 1679};
  std::vector<Box> b = {
      // Box d takes seven typed characters; the import takes the
      // recipient's account number whole, as his record holds it.
      BlockBox(L("CONTR_NO"), L("txtControl"), L("d Control number"), Kind::Text, 7, Group::Account, Source::Acct)
          .Import("CONTROL_NO", 50, 11).At({729, 3137, 5894, 479}).OnScreen(8, 0, 4),
      // Copies A and D have a Void box; Copy A rules box e apart, so its first
      // and last name stand elsewhere.
      MarkBox(L("VOID"), L("txtVoid"), L("Void")).AtOn("A", {2653, 864, 224, 210}).AtOn("D", {2653, 861, 196, 210})
          .OnScreen(1, 4),
      BlockBox(L("FEDERALID"), L("txtComp_ID"), L("b Employer identification number"), Kind::Text, 11, P, Source::FedID)
          .At({729, 1219, 5894, 480}).OnScreen(2, 0, 4),
      BlockBox(L("E_NAME"), L("txtAddress1"), L("c Employer's name, address and ZIP code"), Kind::Escaped, 0, P,
               Source::Payer).At(employer).OnScreen(3, 0, 4),
      BlockBox(L("E_NAME2"), L("txtComp2"), {}, Kind::Escaped, 0, P, Source::Payer2).At(employer, 1).OnScreen(4, 0, 4),
      BlockBox(L("E_ADDRLN1"), L("txtAddress2"), {}, Kind::Escaped, 0, P, Source::Address1).At(employer, 2)
          .OnScreen(5, 0, 4),
      BlockBox(L("E_ADDRLN2"), L("txtAddress3"), {}, Kind::Escaped, 0, P, Source::Address2).At(employer, 3)
          .OnScreen(6, 0, 4),
      BlockBox(L("E_CSZ"), L("txtState_Zip"), {}, Kind::Escaped, 0, P, Source::E_CSZ).At(employer, 4).OnScreen(7, 0, 4),
      BlockBox(L("EE_SSN"), L("txtSSN"), L("a Employee's social security number"), Kind::Text, 11, R, Source::SSN)
          .Import("SSN", 20, 5).At({3029, 739, 2589, 480}).AtOn("A", {3028, 745, 2589, 474}).OnScreen(1, 0, 2),
      BlockBox(L("ID_CLIENT"), L("lblIDClient"), {}, Kind::Text, 0, Group::Hidden, Source::IDClient),
      // What the W-2 import reads into each box: the sheet column's title (its
      // staging column too), the characters kept and the place in the import's
      // row. Places 8 to 10 are the import's own city, state and ZIP columns,
      // which make the city line; box 9 (place 20) is in a text import's fields
      // but not on the workbook. The names are read as the recipient's record
      // holds them (box e limits only what is typed; the import notes a name
      // longer than the wage record's field).
      BlockBox(L("EE_FNAME"), L("txtFName"), L("e Employee's first name and initial"), Kind::Escaped, 15, R, Source::FName)
          .Import("FIRSTNAME", 40, 1).At({727, 3616, 2483, 479}, 0, 8).AtOn("A", {729, 3616, 2733, 479}).OnScreen(9, 0),
      BlockBox(L("EE_MNAME"), L("txtMI"), {}, Kind::Text, 1, R, Source::MI).Import("MIDNAME", 1, 2)
          .At({727, 3616, 2483, 479}, 0, 9).AtOn("A", {729, 3616, 2733, 479}).OnScreen(9, 1),
      BlockBox(L("EE_LNAME"), L("txtLName"), L("Last name"), Kind::Escaped, 20, R, Source::LName)
          .Import("LASTNAME", 40, 3).At({3210, 3616, 2984, 479}).AtOn("A", {3462, 3616, 2731, 479}).OnScreen(9, 2),
      BlockBox(L("EE_SUFFIX"), L("txtSuffix"), L("Suff."), Kind::Text, 3, R, Source::Suffix).Import("SUFFIX", 3, 4)
          .At({6193, 3616, 431, 479}).OnScreen(9, 3),
      BlockBox(L("EE_ADDR1"), L("txtEmp_Address1"), L("f Employee's address and ZIP code"), Kind::Escaped, 40, R,
               Source::Address).Import("ADDR_LN1", 40, 6).At(address).CaptionBelow().OnScreen(10, 0, 4),
      BlockBox(L("EE_ADDR2"), L("txtEmp_Address2"), {}, Kind::Escaped, 40, R, Source::Address2Line)
          .Import("ADDR_LN2", 40, 7).At(address, 1).CaptionBelow().OnScreen(11, 0, 4),
      BlockBox(L("EMP_CITY"), L("txtEmp_City"), {}, Kind::Escaped, 54, R, Source::CSZ).At(address, 2).CaptionBelow()
          .OnScreen(12, 0, 4),
  };
  b.front().upper = true;  // the control number is typed in capitals
  // Boxes 1 to 11: the column of the SSA wage file each fills (the
  // employee's wage record RW; allocated tips go in the optional record
  // RO). Box 9 is shaded and fills nothing; its print value is left as
  // stored.
  Add(b, {
      AmountBox(L("WAGES"), L("txt1"), L("1 Wages, tips, other comp."), true, true).Import("BOX1", 15, 12)
          .List("1 Wages", 1).Efw2("Wages_Tips").At({6623, 1219, 2445, 480}).OnScreen(2, 4, 3),
      AmountBox(L("FEDTX_WH"), L("txt2"), L("2 Fed. income tax withheld"), false, false).Import("BOX2", 15, 13)
          .List("2 Fed. tax", 2).Efw2("Fed_Tax_Withheld").At({9068, 1219, 2450, 480}).OnScreen(2, 7, 3),
      AmountBox(L("SS_WAGES"), L("txt3"), L("3 Social security wages"), true, true).Import("BOX3", 15, 14)
          .List("3 SS wages", 3).Efw2("Soc_Sec_Wages").At({6623, 1699, 2445, 479}).OnScreen(3, 4, 3),
      AmountBox(L("SSTX_WH"), L("txt4"), L("4 Social security tax withheld"), false, false).Import("BOX4", 15, 15)
          .List("4 SS tax", 4).Efw2("Soc_Sec_Tax").At({9068, 1699, 2450, 479}).OnScreen(3, 7, 3),
      AmountBox(L("MED_WAGES"), L("txt5"), L("5 Medicare wages and tips"), true, true).Import("BOX5", 15, 16)
          .List("5 Medicare wages", 5).Efw2("Med_Wages").At({6623, 2178, 2445, 479}).OnScreen(4, 4, 3),
      AmountBox(L("MEDTX_WH"), L("txt6"), L("6 Medicare tax withheld"), false, false).Import("BOX6", 15, 17)
          .List("6 Medicare tax", 6).Efw2("Med_Tax_Withheld").At({9068, 2178, 2450, 479}).OnScreen(4, 7, 3),
      AmountBox(L("SS_TIPS"), L("txt7"), L("7 Social security tips"), true, true).Import("BOX7", 15, 18)
          .List("7 SS tips", 7).Efw2("Soc_Sec_Tips").At({6623, 2657, 2445, 479}).OnScreen(5, 4, 3),
      AmountBox(L("ALLOC_TIPS"), L("txt8"), L("8 Allocated tips"), true, true).Import("BOX8", 15, 19)
          .List("8 Allocated tips", 8).Efw2("Allocated_Tips").At({9068, 2657, 2450, 479}).OnScreen(5, 7, 3),
      AmountBox(L("ADV_EIC"), L("txt9"), L("9"), false, false).PrintsAsStored().Import("BOX9", 15, 20).List("9", 9)
          .OnScreen(6, 4, 3),
      AmountBox(L("DEP_BENF"), L("txt10"), L("10 Dependent care benefits"), true, true).Import("BOX10", 15, 21)
          .List("10 Dependent care", 10).Efw2("Dependent_Care").At({9068, 3137, 2450, 479}).OnScreen(6, 7, 3),
      AmountBox(L("NON_AMT"), L("txt11"), L("11 Nonqualified plans"), true, true).Import("BOX11", 15, 22)
          .List("11 Nonqualified", 11).Efw2("Plan_Section_457").At({6623, 3616, 2445, 479}).OnScreen(7, 4, 3),
  });
  // Box 12's codes, in the order of its lists, and the field of the SSA
  // wage file each code's amount fills: the wage record (RW) or the
  // optional record (RO). J, K, L and P have no field there, nor CC (the
  // HIRE wages of 2010, left blank since); their amounts travel only in
  // the print fields behind the wage record.
  constexpr Efw2Record RW = Efw2Record::Wage, RO = Efw2Record::Optional;
  const struct {
    const char *code, *field;
    Efw2Record record;
  } codes12[] = {
      {"A", "Uncollected_Tax_Tips", RO}, {"B", "Uncollected_Tax_Tips", RO}, {"C", "Life_Insurance", RW},
      {"D", "Section_401", RW},          {"E", "Section_403", RW},          {"F", "Section_408", RW},
      {"G", "Section_457", RW},          {"H", "Section_501", RW},          {"J", "", RW},
      {"K", "", RW},                     {"L", "", RW},                     {"M", "Uncollected_SS_RRTA", RO},
      {"N", "Uncollected_Med_Tax", RO},  {"P", "", RW},                     {"Q", "NonTax_CombatPay", RW},
      {"R", "Med_Savings", RO},          {"S", "Simple_Retirement", RO},    {"T", "Adoption_Expenses", RO},
      {"V", "Stock_Options", RW},        {"W", "Health_Savings", RW},       {"Y", "Section_409A", RW},
      {"Z", "Section_409A", RO},         {"AA", "Roth_401", RW},            {"BB", "Roth_403", RW},
      {"CC", "", RW},                    {"DD", "Employer_Sponsored", RW},  {"EE", "Roth_457", RO},
  };
  QStringList codeList{QString()};
  std::vector<CodedField> codeFields;
  for (const auto &c : codes12) {
    codeList << L(c.code);
    codeFields.push_back({L(c.code), L(c.field), c.record});
  }
  // Box 12's four lines, each its code, the year of a prior year's
  // amount and the amount, which fills the field of its code; the
  // amounts' columns keep an older naming.
  const char *amount12[] = {"BX13_AMT1", "BOX13_LN2", "BOX13_LN3", "BOX13_LN4"};
  const int y12[] = {3616, 4095, 4575, 5054};
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1), letter = QChar(u'a' + i);
    const QString title = L("BOX12") + letter.toUpper();
    Box code = BlockBox(L("BX13_COD") + n, L("cbo12Code") + n, L("12") + letter, Kind::Code, 2, Group::Return)
                   .Import(title + L("_CODE"), 2, 23 + 3 * i).At({9068, y12[i], 722, 479}).OnScreen(7 + i, 7);
    code.codes = codeList;
    code.efw2Codes = codeFields;
    Box amount = AmountBox(L(amount12[i]), L("txt12Amount") + n, {}, true, true)
                     .Import(title + L("_AMT"), 15, 25 + 3 * i)
                     .List(L("12") + letter, 12 + i)
                     .Efw2(L("Box12") + letter + L("Amount"))
                     .At({9790, y12[i], 1728, 479})
                     .OnScreen(7 + i, 9);
    amount.codedBy = code.column;
    Add(b, {code, CodeBox(L("BX13_YR") + n, L("txtYear") + n, {}, 2, Keys::Digits).As(Kind::Date)
                      .Import(title + L("_YEAR"), 2, 24 + 3 * i).OnScreen(7 + i, 8), amount});
  }
  // Box 14's four lines, in one box; the first two make a W-2 count and
  // the first three are kept quoted like the names.
  const Rect other{6623, 4575, 2445, 1198};
  const auto line14 = [&other](int line, Kind kind, bool counts) {
    const QString n = QString::number(line);
    Box box = CodeBox(L("OTH_LN") + n, L("txt14Other") + n, line == 1 ? L("14 Other") : QString(), 16, Keys::Any, true)
                  .As(kind).Import(L("BOX14_") + n, 16, 37 + line).At(other, line - 1)
                  .OnScreen(8 + line, 4, 3);
    box.data = box.entered = counts;
    return box;
  };
  Add(b, {line14(1, Kind::Escaped, true), line14(2, Kind::Escaped, true), line14(3, Kind::Escaped, false),
          line14(4, Kind::Text, false)});
  // Box 13's number stands before its first square, each mark's words
  // over its square.
  b.push_back(MarkBox(L("STAT_EE"), L("txtStat_E"), L("13 Statutory employee")).Import("STAT_EMPLOYEE", 1, 35)
                  .PaperCaption(L("Statutory employee"))
                  .At({6968, 4334, 196, 210}).InCell({6623, 4095, 2445, 479}).OnScreen(8, 4));
  b.push_back(MarkBox(L("RET_PLN"), L("txtRetire"), L("Retirement plan")).Import("RETIRE_PLAN", 1, 36)
                  .At({7687, 4334, 196, 210}).InCell({6623, 4095, 2445, 479}).OnScreen(8, 5));
  b.push_back(MarkBox(L("SICKPAY"), L("txtSickPay"), L("Third-party sick pay")).Import("SICKPAY", 1, 37)
                  .At({8406, 4334, 196, 210}).InCell({6623, 4095, 2445, 479}).OnScreen(8, 6));
  Add(b, W2StateLine(1));
  Add(b, W2StateLine(2));
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form W-2, Wage and Tax Statement: the employer (E_) and employee (EE_);
// two street lines and two state lines; no CHKSSN in PERSON.
Entry W2() {
  Entry f = Return("W2", "W-2", "W-2 form for the same employee?", EFile::SSA, "2");
  f.amountLimit1099 = false;
  f.shape = EmployeeShape();
  f.tinColumn = f.shape.tin;
  f.shape.streets = {L("EE_ADDR1"), L("EE_ADDR2")};
  f.shape.cityLine = L("EMP_CITY");
  f.employeesNoun = f.needsEin = f.finishedByYear = true;
  f.summarisedOn1096 = false;
  f.clearOnPayerChoice = f.clearEmpWithoutPayee = f.recountAfterSave = true;
  f.printedReset = PrintedReset::None;
  f.setStateID = true;
  f.leftWhileColumn = L("WAGES");
  f.printTable = L("PrintW2");
  f.person = {{L("CompanyID"), Source::CompanyID},   {L("Comp_ID"), Source::FedID},       {L("PersID"), Source::PersID},
              {L("SSN"), Source::SSN},               {L("NameList"), Source::NameList},   {L("ControlID"), Source::Acct},
              {L("LName"), Source::LName},           {L("FName"), Source::FName},         {L("SUFFIX"), Source::Suffix},
              {L("MName"), Source::MI},              {L("Name2"), Source::Empty},         {L("Province"), Source::Empty},
              {L("PostalCode"), Source::Empty},      {L("CountryCode"), Source::Empty},   {L("CountryName"), Source::Empty},
              {L("Address1"), Source::Address},      {L("Address2"), Source::Address2Line}};
  f.insertEmpLabel = L("Person.InsertEmp");
  f.create = {{L("PersID"), Source::PersID},     {L("CompFedID"), Source::CompanyID}, {L("FederalID"), Source::FedID},
              {L("E_Name"), Source::Payer},      {L("E_Name2"), Source::Payer2},      {L("E_AddrLn1"), Source::Address1},
              {L("E_AddrLn2"), Source::Address2}, {L("E_CSZ"), Source::E_CSZ},         {L("EE_Addr1"), Source::Address},
              {L("EE_Addr2"), Source::Address2Line}, {L("Emp_City"), Source::CSZ},    {L("ID_Client"), Source::IDClient},
              {L("EE_FName"), Source::FName},    {L("EE_LName"), Source::LName},      {L("EE_MName"), Source::MI},
              {L("EE_SUFFIX"), Source::Suffix},  {L("EE_SSN"), Source::SSN},          {L("State_Ln1"), Source::State1},
              {L("E_ID_Ln1"), Source::StateID1}, {L("State_Ln2"), Source::State2},    {L("E_ID_Ln2"), Source::StateID2}};
  f.createLabel = L("Create W2");
  TotalsDef &t = f.totals;
  t.name = L("E_NAME");
  t.name2 = L("E_NAME2");
  t.labelColumn = L("E_ADDRLN2");
  t.label = kEmployees;
  t.countColumn = L("E_CSZ");
  t.tinColumn = L("EE_SSN");
  t.idClient = L("99");
  t.fillerNames = Split("EE_FNAME EE_LNAME");
  t.byYearMark = true;
  t.closing = {{L("CONTR_NO = 'ZZZZZZZ'"), L("UPDATE PrintW2")}};
  f.totalsLabel = L("Create PrintW2");
  f.dataByValue = true;
  f.boxes = W2Boxes();
  t.amountsFromBoxes = true;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Employee;
  f.menuItem = L("mnuW2");
  f.menuTip.lead = L("File Form W-2, Wage and Tax Statement,");
  f.menuTip.body = L("for each employee you have paid remuneration, including noncash payments of $600 or more for "
                     "the year (all amounts if any income, social security, or Medicare tax was withheld) for "
                     "services performed.");
  f.toolButton = {L("cmdW2"), L("W2"), L("W-2 Tax Form")};
  f.instructionsOption = L("optW2W3");
  f.instructionsFile = L("iw2-w3-w2c-w3c.pdf");
  f.instructionsPlace = {L("W-2 and W-3"), 2, 5};
  f.efileScreenPlace = 2;
  // The printed sheet: two forms to a page, its title block and its copies.
  f.sheet.perPage = 2;
  f.sheet.captionBand = 170;
  f.sheet.texts = {{L("OMB No. 1545-0008"), {5756, 967, 1500, 180}, 6},
                   {L("9"), {6623, 3137, 2445, 479}, 5.5, false, true},
                   {L("13"), {6663, 4334, 280, 210}, 5.5},
                   {L("Form"), {727, 7090, 400, 200}, 7},
                   {L("W-2"), {1100, 6851, 1000, 510}, 16, true},
                   {L("Wage and Tax Statement"), {2141, 6828, 1600, 413}, 9, true},
                   {L("2014"), {5358, 6851, 1381, 541}, 20, true},
                   {L("Department of the Treasury - Internal Revenue Service"), {8108, 6840, 3411, 180}, 6}};
  const auto copyAt = [](int y, int h) { return Rect{727, y, 7000, h}; };
  f.sheet.copies = {
      {L("A"), L("Copy A For Social Security Administration - Send this entire page with Form W-3 to the Social "
                 "Security Administration; photocopies are not acceptable."), copyAt(7330, 400), CopyReader::Irs},
      {L("1"), L("Copy 1 - For State, City, or Local Tax Department"), copyAt(7331, 200), CopyReader::State},
      {L("B"), L("Copy B - To Be Filed With Employee's FEDERAL Tax Return. This information is being furnished to "
                 "the Internal Revenue Service."), copyAt(7350, 400), CopyReader::Recipient},
      {L("C"), L("Copy C - For EMPLOYEE'S RECORDS (See Notice to Employee on the back of Copy B.)"), copyAt(7336, 400), CopyReader::Recipient},
      {L("2"), L("Copy 2 - To Be Filed With Employee's State, City, or Local Income Tax Return."), copyAt(7336, 400), CopyReader::Recipient},
      {L("D"), L("Copy D - For Employer."), copyAt(7450, 200), CopyReader::Payer}};
  // The stock sheets of reduced forms for the employee's and the state's
  // copies: three across the page, four across, and four in a box.
  f.sheet.reduced = {{L("3hor"), 1, 3, L("BC2")}, {L("4hor"), 1, 4, L("BC22")}, {L("4vert"), 2, 2, L("BC22")}};
  f.exportFile = {L("Z2A Form.csv"), L("RVXW2S")};
  // What its printing does that another type's does not.
  f.print.copies = L("ABCD12");
  f.print.preAs = f.print.previewPreAs = L("DA1A2C");
  f.print.prePattern = L("rptw2%1pre.rpt");
  f.print.blankPattern = L("rptw2%1lazer.rpt");
  f.print.w2Sheets = true;
  f.print.codeInMessages = true;
  f.print.group = PrintGroup::W2Family;
  f.print.lines = AlignLines::Lines175;
  f.print.ssnQuestion = false;
  f.print.layout = PrintLayout::TwoUp;
  f.print.copies12 = true;
  f.print.copyD = PrintCopyD::Kept;
  f.print.secondFormChoice = true;
  // Its list reports.
  f.report.summaryReport = L("infow2.rpt");
  f.report.totalsReport = L("infow3.rpt");
  f.report.totalsQuery = L("W3_Info");
  f.report.totalsTitle = L("Form W-3 Information: W-2 Totals by Employer");  // the W-3's figures, employer by employer
  f.report.onlyTinAndFirst = true;
  return f;
}

}  // namespace formtable::entries
