#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The W-2's boxes. A W-2 counts (YEAR 'X', the W-3, the save's check) when
// one of the data boxes holds a non-zero amount or, for box 14, any text.
// The W-2 as printed: the employer and employee on the left (a to f), the
// numbered boxes in pairs on the right (1 to 14, box 12 beside 11 to 14),
// the two state and local lines across the foot. Ten columns: 0 to 3 the
// left half, 4 to 6 the odd boxes, 7 to 9 the even boxes and box 12's code,
// prior year and amount.
void PlaceW2Boxes(std::vector<Box> &boxes) {
  const struct {
    const char *name;
    int row, column, span;
  } cells[] = {
      {"txtVoid", 0, 9, 1},
      {"txtSSN", 1, 0, 2},
      {"txtComp_ID", 2, 0, 4},        {"txt1", 2, 4, 3},       {"txt2", 2, 7, 3},
      {"txtAddress1", 3, 0, 4},       {"txt3", 3, 4, 3},       {"txt4", 3, 7, 3},
      {"txtComp2", 4, 0, 4},          {"txt5", 4, 4, 3},       {"txt6", 4, 7, 3},
      {"txtAddress2", 5, 0, 4},       {"txt7", 5, 4, 3},       {"txt8", 5, 7, 3},
      {"txtAddress3", 6, 0, 4},       {"txt9", 6, 4, 3},       {"txt10", 6, 7, 3},
      {"txtState_Zip", 7, 0, 4},      {"txt11", 7, 4, 3},
      {"cbo12Code1", 7, 7, 1},        {"txtYear1", 7, 8, 1}, {"txt12Amount1", 7, 9, 1},
      {"txtControl", 8, 0, 4},        {"txtStat_E", 8, 4, 1},  {"txtRetire", 8, 5, 1}, {"txtSickPay", 8, 6, 1},
      {"cbo12Code2", 8, 7, 1},        {"txtYear2", 8, 8, 1}, {"txt12Amount2", 8, 9, 1},
      {"txtFName", 9, 0, 1},          {"txtMI", 9, 1, 1},      {"txtLName", 9, 2, 1},  {"txtSuffix", 9, 3, 1},
      {"txt14Other1", 9, 4, 3},       {"cbo12Code3", 9, 7, 1}, {"txtYear3", 9, 8, 1}, {"txt12Amount3", 9, 9, 1},
      {"txtEmp_Address1", 10, 0, 4},  {"txt14Other2", 10, 4, 3},
      {"cbo12Code4", 10, 7, 1},       {"txtYear4", 10, 8, 1}, {"txt12Amount4", 10, 9, 1},
      {"txtEmp_Address2", 11, 0, 4},  {"txt14Other3", 11, 4, 3},
      {"txtEmp_City", 12, 0, 4},      {"txt14Other4", 12, 4, 3},
  };
  for (const auto &c : cells)
    for (Box &b : boxes)
      if (b.name == QLatin1String(c.name)) b.cell = {c.row, c.column, c.span};
  // The state and local lines, two rows each so that every amount shows
  // whole: 15 the state and the employer's state ID, 16 and 17 beside them;
  // 20 the locality below them, 18 and 19 beside it.
  const char *line[] = {"txtState", "txtStateID", "txt16_", "txt17_", "txt20_", "txt18_", "txt19_"};
  const int rows[] = {0, 0, 0, 0, 1, 1, 1}, columns[] = {0, 1, 4, 7, 0, 4, 7}, spans[] = {1, 3, 3, 3, 4, 3, 3};
  for (int l = 0; l < 2; ++l)
    for (int i = 0; i < 7; ++i)
      for (Box &b : boxes)
        if (b.name == QLatin1String(line[i]) + QString::number(l + 1))
          b.cell = {13 + 2 * l + rows[i], columns[i], spans[i]};
}

std::vector<Box> W2Boxes() {
  constexpr Group P = Group::Payer, R = Group::Recipient;
  const Rect employer{729, 1699, 5894, 1438}, address{729, 4095, 5894, 1679};
  std::vector<Box> b = {
      BlockBox(L("CONTR_NO"), L("txtControl"), L("d Control number"), Kind::Text, 7, Group::Account, Source::Acct)
          .Import("CONTROL_NO", 7, 11).At({729, 3137, 5894, 479}),
      // Copies A and D have a Void box; Copy A rules box e apart, so its first
      // and last name stand elsewhere.
      MarkBox(L("VOID"), L("txtVoid"), L("Void")).AtOn("A", {2653, 864, 224, 210}).AtOn("D", {2653, 861, 196, 210}),
      BlockBox(L("FEDERALID"), L("txtComp_ID"), L("b Employer identification number"), Kind::Text, 11, P, Source::FedID)
          .At({729, 1219, 5894, 480}),
      BlockBox(L("E_NAME"), L("txtAddress1"), L("c Employer's name, address and ZIP code"), Kind::Escaped, 0, P,
               Source::Payer).At(employer),
      BlockBox(L("E_NAME2"), L("txtComp2"), {}, Kind::Escaped, 0, P, Source::Payer2).At(employer, 1),
      BlockBox(L("E_ADDRLN1"), L("txtAddress2"), {}, Kind::Escaped, 0, P, Source::Address1).At(employer, 2),
      BlockBox(L("E_ADDRLN2"), L("txtAddress3"), {}, Kind::Escaped, 0, P, Source::Address2).At(employer, 3),
      BlockBox(L("E_CSZ"), L("txtState_Zip"), {}, Kind::Escaped, 0, P, Source::E_CSZ).At(employer, 4),
      BlockBox(L("EE_SSN"), L("txtSSN"), L("a Employee's social security number"), Kind::Text, 11, R, Source::SSN)
          .Import("SSN", 20, 5).At({3029, 739, 2589, 480}).AtOn("A", {3028, 745, 2589, 474}),
      BlockBox(L("ID_CLIENT"), L("lblIDClient"), {}, Kind::Text, 0, Group::Hidden, Source::IDClient),
      // What the W-2 import reads into each box: the sheet column's title (its
      // staging column too), the characters kept and the place in the import's
      // row. Places 8 to 10 are the import's own city, state and ZIP columns,
      // which make the city line; box 9 (place 20) is in a text import's fields
      // but not on the workbook.
      BlockBox(L("EE_FNAME"), L("txtFName"), L("e Employee's first name and initial"), Kind::Escaped, 15, R, Source::FName)
          .Import("FIRSTNAME", 50, 1).At({727, 3616, 2483, 479}, 0, 8).AtOn("A", {729, 3616, 2733, 479}),
      BlockBox(L("EE_MNAME"), L("txtMI"), {}, Kind::Text, 1, R, Source::MI).Import("MIDNAME", 1, 2)
          .At({727, 3616, 2483, 479}, 0, 9).AtOn("A", {729, 3616, 2733, 479}),
      BlockBox(L("EE_LNAME"), L("txtLName"), L("Last name"), Kind::Escaped, 20, R, Source::LName)
          .Import("LASTNAME", 50, 3).At({3210, 3616, 2984, 479}).AtOn("A", {3462, 3616, 2731, 479}),
      BlockBox(L("EE_SUFFIX"), L("txtSuffix"), L("Suff."), Kind::Text, 3, R, Source::Suffix).Import("SUFFIX", 3, 4)
          .At({6193, 3616, 431, 479}),
      BlockBox(L("EE_ADDR1"), L("txtEmp_Address1"), L("f Employee's address and ZIP code"), Kind::Escaped, 40, R,
               Source::Address).Import("ADDR_LN1", 40, 6).At(address),
      BlockBox(L("EE_ADDR2"), L("txtEmp_Address2"), {}, Kind::Escaped, 40, R, Source::Address2Line)
          .Import("ADDR_LN2", 40, 7).At(address, 1),
      BlockBox(L("EMP_CITY"), L("txtEmp_City"), {}, Kind::Escaped, 54, R, Source::CSZ).At(address, 2),
  };
  b.front().upper = true;  // the control number is typed in capitals
  const struct {
    const char *column, *name, *caption;
    bool data;
  } amounts[] = {
      {"WAGES", "txt1", "1 Wages, tips, other comp.", true},
      {"FEDTX_WH", "txt2", "2 Fed. income tax withheld", false},
      {"SS_WAGES", "txt3", "3 Social security wages", true},
      {"SSTX_WH", "txt4", "4 Social security tax withheld", false},
      {"MED_WAGES", "txt5", "5 Medicare wages and tips", true},
      {"MEDTX_WH", "txt6", "6 Medicare tax withheld", false},
      {"SS_TIPS", "txt7", "7 Social security tips", true},
      {"ALLOC_TIPS", "txt8", "8 Allocated tips", true},
      {"ADV_EIC", "txt9", "9", false},
      {"DEP_BENF", "txt10", "10 Dependent care benefits", true},
      {"NON_AMT", "txt11", "11 Nonqualified plans", true},
  };
  for (const auto &a : amounts) b.push_back(AmountBox(L(a.column), L(a.name), L(a.caption), a.data, a.data));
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
  const char *amount12[] = {"BX13_AMT1", "BOX13_LN2", "BOX13_LN3", "BOX13_LN4"};
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    const QString line = L("12") + QChar(u'a' + i);
    b.push_back(BlockBox(L("BX13_COD") + n, L("cbo12Code") + n, line, Kind::Code, 2, Group::Return));
    b.back().codes = codeList;
    b.back().efw2Codes = codeFields;
    b.push_back(CodeBox(L("BX13_YR") + n, L("txtYear") + n, {}, 2, Keys::Digits));
    b.back().kind = Kind::Date;
    b.push_back(AmountBox(L(amount12[i]), L("txt12Amount") + n, {}, true, true));
    b.back().codedBy = L("BX13_COD") + n;
  }
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    Box other = CodeBox(L("OTH_LN") + n, L("txt14Other") + n, i == 0 ? L("14 Other") : QString(), 16, Keys::Any, true);
    other.kind = i < 3 ? Kind::Escaped : Kind::Text;
    other.data = other.entered = i < 2;
    b.push_back(other);
  }
  b.push_back(MarkBox(L("STAT_EE"), L("txtStat_E"), L("13 Statutory employee")).Import("STAT_EMPLOYEE", 1, 35)
                  .At({6968, 4334, 196, 210}).InCell({6623, 4095, 2445, 479}));
  b.push_back(MarkBox(L("RET_PLN"), L("txtRetire"), L("Retirement plan")).Import("RETIRE_PLAN", 1, 36)
                  .At({7687, 4334, 196, 210}).InCell({6623, 4095, 2445, 479}));
  b.push_back(MarkBox(L("SICKPAY"), L("txtSickPay"), L("Third-party sick pay")).Import("SICKPAY", 1, 37)
                  .At({8406, 4334, 196, 210}).InCell({6623, 4095, 2445, 479}));
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i + 1);
    const bool first = i == 0;
    b.push_back(CodeBox(L("STATE_LN") + n, L("txtState") + n, first ? L("15 State") : QString(), 2, Keys::Letters,
                        true, i + 1).LineState());
    b.push_back(CodeBox(L("E_ID_LN") + n, L("txtStateID") + n, first ? L("Employer's state ID number") : QString(),
                        20, Keys::Any, true, i + 1).LineStateNumber());
    b.push_back(AmountBox(L("STWGS_LN") + n, L("txt16_") + n, first ? L("16 State wages, tips, etc.") : QString(),
                          first, first, i + 1));
    b.push_back(AmountBox(L("STTX_LN") + n, L("txt17_") + n, first ? L("17 State income tax") : QString(), false,
                          false, i + 1));
    Box locality = CodeBox(L("LOC_LN") + n, L("txt20_") + n, first ? L("20 Locality name") : QString(), 7, Keys::Any,
                           true, i + 1);
    locality.kind = Kind::Escaped;
    b.push_back(AmountBox(L("LOCWG_LN") + n, L("txt18_") + n, first ? L("18 Local wages, tips, etc.") : QString(),
                          first, first, i + 1));
    b.push_back(AmountBox(L("LOCTX_LN") + n, L("txt19_") + n, first ? L("19 Local income tax") : QString(), false,
                          false, i + 1));
    b.push_back(locality);  // box 20 stands after 18 and 19, and the Tab key goes so
  }
  for (Box &box : b) box.paperOnlyNotice = false;  // no notice on the W-2's second state line
  PlaceW2Boxes(b);
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form W-2, Wage and Tax Statement: the employer (E_) and employee (EE_);
// two street lines and two state lines; no CHKSSN in PERSON.
Entry W2() {
  Entry f = Return("W2", "W-2", "W-2 form for the same employee?", EFile::SSA, "2");
  f.shape = EmployeeShape();
  f.tinColumn = f.shape.tin;
  f.shape.streets = {L("EE_ADDR1"), L("EE_ADDR2")};
  f.shape.cityLine = L("EMP_CITY");
  f.employeesNoun = f.employeesPosition = f.needsEin = f.finishedByYear = true;
  f.summarisedOn1096 = false;
  f.linkOnDeactivate = false;
  f.clearOnPayerChoice = f.clearEmpWithoutPayee = f.recountAfterSave = true;
  f.indexOnOpen = false;
  f.printedReset = PrintedReset::None;
  f.setStateID = f.w3Task = true;
  f.printTable = L("PrintW2");
  f.person = {{L("CompanyID"), Source::CompanyID},   {L("Comp_ID"), Source::FedID},       {L("PersID"), Source::PersID},
              {L("SSN"), Source::SSN},               {L("NameList"), Source::NameList},   {L("ControlID"), Source::Acct},
              {L("LName"), Source::LName},           {L("FName"), Source::FName},         {L("SUFFIX"), Source::Suffix},
              {L("MName"), Source::MI},              {L("Name2"), Source::Empty},         {L("Province"), Source::Empty},
              {L("PostalCode"), Source::Empty},      {L("CountryCode"), Source::Empty},   {L("CountryName"), Source::Empty},
              {L("Address1"), Source::Address},      {L("Address2"), Source::Address2Line}};
  f.listLine = ListLine::Fixed;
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
  f.propagation.ownPayee = true;
  f.propagation.joinedStreet = true;
  f.propagation.fedIdTable = L("W2");
  f.dataByValue = true;
  f.boxes = W2Boxes();
  t.amountsFromBoxes = true;
  for (Box &b : f.boxes) b.printsAsStored = b.column == QLatin1String("ADV_EIC");  // box 9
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
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot), measured on the official form. The employer's lines share box c,
  // the employee's address lines box f, whose caption stands at its foot;
  // the first name and the initial print on one line.
  const Rect other{6623, 4575, 2445, 1198};
  for (int line = 0; line < 2; ++line) {
    const int y = 5773 + line * 479;
    const QByteArray n = QByteArray::number(line + 1);
    SetPlaces(f.boxes, {{"STATE_LN" + n, {729, y, 576, 479}},    {"E_ID_LN" + n, {1305, y, 2589, 479}},
                        {"STWGS_LN" + n, {3894, y, 1726, 479}},  {"STTX_LN" + n, {5619, y, 1582, 479}},
                        {"LOCWG_LN" + n, {7201, y, 1726, 479}},  {"LOCTX_LN" + n, {8927, y, 1582, 479}},
                        {"LOC_LN" + n, {10509, y, 1009, 479}}});
  }
  // Box 13's number stands before its first square, each mark's words
  // over its square.
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("STAT_EE")) b.place.paperCaption = L("Statutory employee");
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("EE_ADDR1") || b.column == QLatin1String("EE_ADDR2") ||
        b.column == QLatin1String("EMP_CITY"))
      b.place.captionBelow = true;
  // The fields of the SSA wage file its amounts fill: the employee's wage
  // record (RW; allocated tips go in the optional record RO) and the state
  // record of their state line (RS).
  RowOf(f.boxes, "WAGES").Import("BOX1", 15, 12).List("1 Wages", 1).Efw2("Wages_Tips").At({6623, 1219, 2445, 480});
  RowOf(f.boxes, "FEDTX_WH").Import("BOX2", 15, 13).List("2 Fed. tax", 2).Efw2("Fed_Tax_Withheld")
      .At({9068, 1219, 2450, 480});
  RowOf(f.boxes, "SS_WAGES").Import("BOX3", 15, 14).List("3 SS wages", 3).Efw2("Soc_Sec_Wages")
      .At({6623, 1699, 2445, 479});
  RowOf(f.boxes, "SSTX_WH").Import("BOX4", 15, 15).List("4 SS tax", 4).Efw2("Soc_Sec_Tax").At({9068, 1699, 2450, 479});
  RowOf(f.boxes, "MED_WAGES").Import("BOX5", 15, 16).List("5 Medicare wages", 5).Efw2("Med_Wages")
      .At({6623, 2178, 2445, 479});
  RowOf(f.boxes, "MEDTX_WH").Import("BOX6", 15, 17).List("6 Medicare tax", 6).Efw2("Med_Tax_Withheld")
      .At({9068, 2178, 2450, 479});
  RowOf(f.boxes, "SS_TIPS").Import("BOX7", 15, 18).List("7 SS tips", 7).Efw2("Soc_Sec_Tips")
      .At({6623, 2657, 2445, 479});
  RowOf(f.boxes, "ALLOC_TIPS").Import("BOX8", 15, 19).List("8 Allocated tips", 8).Efw2("Allocated_Tips")
      .At({9068, 2657, 2450, 479});
  RowOf(f.boxes, "ADV_EIC").Import("BOX9", 15, 20).List("9", 9);
  RowOf(f.boxes, "DEP_BENF").Import("BOX10", 15, 21).List("10 Dependent care", 10).Efw2("Dependent_Care")
      .At({9068, 3137, 2450, 479});
  RowOf(f.boxes, "NON_AMT").Import("BOX11", 15, 22).List("11 Nonqualified", 11).Efw2("Plan_Section_457")
      .At({6623, 3616, 2445, 479});
  RowOf(f.boxes, "BX13_COD1").Import("BOX12A_CODE", 2, 23).At({9068, 3616, 722, 479});
  RowOf(f.boxes, "BX13_YR1").Import("BOX12A_YEAR", 2, 24);
  RowOf(f.boxes, "BX13_AMT1").Import("BOX12A_AMT", 15, 25).List("12a", 12).Efw2("Box12aAmount")
      .At({9790, 3616, 1728, 479});
  RowOf(f.boxes, "BX13_COD2").Import("BOX12B_CODE", 2, 26).At({9068, 4095, 722, 479});
  RowOf(f.boxes, "BX13_YR2").Import("BOX12B_YEAR", 2, 27);
  RowOf(f.boxes, "BOX13_LN2").Import("BOX12B_AMT", 15, 28).List("12b", 13).Efw2("Box12bAmount")
      .At({9790, 4095, 1728, 479});
  RowOf(f.boxes, "BX13_COD3").Import("BOX12C_CODE", 2, 29).At({9068, 4575, 722, 479});
  RowOf(f.boxes, "BX13_YR3").Import("BOX12C_YEAR", 2, 30);
  RowOf(f.boxes, "BOX13_LN3").Import("BOX12C_AMT", 15, 31).List("12c", 14).Efw2("Box12cAmount")
      .At({9790, 4575, 1728, 479});
  RowOf(f.boxes, "BX13_COD4").Import("BOX12D_CODE", 2, 32).At({9068, 5054, 722, 479});
  RowOf(f.boxes, "BX13_YR4").Import("BOX12D_YEAR", 2, 33);
  RowOf(f.boxes, "BOX13_LN4").Import("BOX12D_AMT", 15, 34).List("12d", 15).Efw2("Box12dAmount")
      .At({9790, 5054, 1728, 479});
  RowOf(f.boxes, "OTH_LN1").Import("BOX14_1", 16, 38).At(other);
  RowOf(f.boxes, "OTH_LN2").Import("BOX14_2", 16, 39).At(other, 1);
  RowOf(f.boxes, "OTH_LN3").Import("BOX14_3", 16, 40).At(other, 2);
  RowOf(f.boxes, "OTH_LN4").Import("BOX14_4", 16, 41).At(other, 3);
  RowOf(f.boxes, "State_Ln1").Import("STATE_1", 2, 42);
  RowOf(f.boxes, "E_ID_Ln1").Import("STATE_ID1", 20, 43);
  RowOf(f.boxes, "STWGS_LN1").Import("STATE_WAGE_1", 15, 44).List("16 State wages", 16).Efw2("Box16StateWages")
      .Efw2State("State_Wages");
  RowOf(f.boxes, "STTX_LN1").Import("STATE_TAX_1", 15, 45).List("17 State tax", 18).Efw2("Box17StateTax")
      .Efw2State("State_Tax_Withheld");
  RowOf(f.boxes, "LOCWG_LN1").Import("LOCAL_WAGE_1", 15, 46).List("18 Local wages", 20).Efw2("Box18LocalWages")
      .Efw2State("Local_Wages");
  RowOf(f.boxes, "LOCTX_LN1").Import("LOCAL_TAX_1", 15, 47).List("19 Local tax", 22).Efw2("Box19LocalTax")
      .Efw2State("Local_Tax_Withheld");
  // Box 20's caption is set smaller to stay on one line of its narrow box.
  RowOf(f.boxes, "LOC_LN1").Import("LOCAL_NAME1", 7, 48).CaptionPoints(5);
  RowOf(f.boxes, "State_Ln2").Import("STATE_2", 2, 49);
  RowOf(f.boxes, "E_ID_Ln2").Import("STATE_ID2", 20, 50);
  RowOf(f.boxes, "STWGS_LN2").Import("STATE_WAGE_2", 15, 51).List("16 State wages 2", 17).Efw2State("State_Wages");
  RowOf(f.boxes, "STTX_LN2").Import("STATE_TAX_2", 15, 52).List("17 State tax 2", 19).Efw2State("State_Tax_Withheld");
  RowOf(f.boxes, "LOCWG_LN2").Import("LOCAL_WAGE_2", 15, 53).List("18 Local wages 2", 21).Efw2State("Local_Wages");
  RowOf(f.boxes, "LOCTX_LN2").Import("LOCAL_TAX_2", 15, 54).List("19 Local tax 2", 23).Efw2State("Local_Tax_Withheld");
  RowOf(f.boxes, "LOC_LN2").Import("LOCAL_NAME2", 7, 55);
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
                 "Security Administration; photocopies are not acceptable."), copyAt(7330, 400)},
      {L("1"), L("Copy 1 - For State, City, or Local Tax Department"), copyAt(7331, 200)},
      {L("B"), L("Copy B - To Be Filed With Employee's FEDERAL Tax Return. This information is being furnished to "
                 "the Internal Revenue Service."), copyAt(7350, 400)},
      {L("C"), L("Copy C - For EMPLOYEE'S RECORDS (See Notice to Employee on the back of Copy B.)"), copyAt(7336, 400)},
      {L("2"), L("Copy 2 - To Be Filed With Employee's State, City, or Local Income Tax Return."), copyAt(7336, 400)},
      {L("D"), L("Copy D - For Employer."), copyAt(7450, 200)}};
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
