#include "forms/formdata/formtable.h"

#include <algorithm>

namespace formdata {

namespace {

using S = Source;

QString L(const char *text) { return QString::fromLatin1(text); }

QStringList Split(const char *names) { return L(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

std::vector<Amount> Amounts(const char *names, AmountFormat format = AmountFormat::TwoDecimals) {
  std::vector<Amount> out;
  for (const QString &n : Split(names)) out.push_back({n, format});
  return out;
}

const QString kPayees = QStringLiteral("Total number of payees: ");
const QString kEmployees = QStringLiteral("Total number of employees: ");

// The PERSON row of a new recipient: eighteen columns.
std::vector<Column> StandardPerson(bool name2) {
  return {{L("CHKSSN"), S::ChkSSN},       {L("CompanyID"), S::CompanyID},  {L("Comp_ID"), S::FedID},
          {L("PersID"), S::PersID},       {L("SSN"), S::SSN},              {L("NameList"), S::NameList},
          {L("CONTROLID"), S::Acct},      {L("LName"), S::LName},          {L("FName"), S::FName},
          {L("MName"), S::MI},            {L("Suffix"), S::Suffix},        {L("Name2"), name2 ? S::Name2 : S::Empty},
          {L("Province"), S::Empty},      {L("PostalCode"), S::Empty},     {L("CountryCode"), S::Empty},
          {L("CountryName"), S::Empty},   {L("Address2"), S::Empty},       {L("Address1"), S::Address}};
}

// The common return columns under the member's prefixes (the 1099-MISC list
// without its state columns), in statement order.
std::vector<Column> CommonCreate(const QString &p, const QString &r, const QString &street) {
  return {{L("PersID"), S::PersID},
          {L("CompFedID"), S::CompanyID},
          {L("FederalID"), S::FedID},
          {p + L("NAME"), S::Payer},
          {p + L("NAME2"), S::Payer2},
          {p + L("ADDRLN1"), S::Address1},
          {p + L("AddrLn2"), S::Address2},
          {p + L("CSZ"), S::E_CSZ},
          {p + L("Phone"), S::E_Phone},
          {r + L("FNAME"), S::FName},
          {r + L("LNAME"), S::LName},
          {r + L("MNAME"), S::MI},
          {r + L("Suffix"), S::Suffix},
          {r + L("Name2"), S::Name2},
          {street, S::Address},
          {r + L("CSZ"), S::CSZ},
          {r + L("SSN"), S::SSN},
          {L("ID_CLIENT"), S::IDClient}};
}

void Remove(std::vector<Column> &cols, const QString &name) {
  cols.erase(std::remove_if(cols.begin(), cols.end(),
                            [&](const Column &c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; }),
             cols.end());
}

std::vector<Column>::iterator Find(std::vector<Column> &cols, const QString &name) {
  return std::find_if(cols.begin(), cols.end(),
                      [&](const Column &c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; });
}

// Moves column name to stand before column before.
void MoveBefore(std::vector<Column> &cols, const QString &name, const QString &before) {
  auto it = Find(cols, name);
  const Column c = *it;
  cols.erase(it);
  cols.insert(Find(cols, before), c);
}

// The ten name and address columns the quote passes walk.
QStringList TenColumns(const QString &p, const QString &r, const QString &street) {
  return {p + L("Name"), p + L("Name2"), p + L("ADDRLN1"), p + L("ADDRLN2"), p + L("CSZ"),
          r + L("FNAME"), r + L("LNAME"), r + L("NAME2"), street, r + L("CSZ")};
}

// The closing updates of the totals row shared by most P_/R_ members.
ClosingUpdate AcctFill(const QString &printTable) {
  return {L("ID_CLIENT = '99', ACCT_NO = 'ZZZZZZZ'"), L("UPDATE ") + printTable};
}
ClosingUpdate TinFromFullName(const QString &r) { return {r + L("SSN = ") + r + L("FULLNAME"), L("UPDATE Print")}; }

void Add(std::vector<Box> &boxes, std::vector<Box> more) {
  boxes.insert(boxes.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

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
      {"cbo13_1", 7, 7, 1},           {"txtYear1", 7, 8, 1}, {"txt13Line1", 7, 9, 1},
      {"txtControl", 8, 0, 4},        {"txtStat_E", 8, 4, 1},  {"txtRetire", 8, 5, 1}, {"txtSickPay", 8, 6, 1},
      {"cbo13_2", 8, 7, 1},           {"txtYear2", 8, 8, 1}, {"txt13Line2", 8, 9, 1},
      {"txtFName", 9, 0, 1},          {"txtMI", 9, 1, 1},      {"txtLName", 9, 2, 1},  {"txtSuffix", 9, 3, 1},
      {"Text14_1", 9, 4, 3},          {"cbo13_3", 9, 7, 1},    {"txtYear3", 9, 8, 1}, {"txt13Line3", 9, 9, 1},
      {"txtEmp_Address1", 10, 0, 4},  {"Text14_2", 10, 4, 3},
      {"cbo13_4", 10, 7, 1},          {"txtYear4", 10, 8, 1}, {"txt13Line4", 10, 9, 1},
      {"txtEmp_Address2", 11, 0, 4},  {"Text14_3", 11, 4, 3},
      {"txtEmp_City", 12, 0, 4},      {"Text14_4", 12, 4, 3},
  };
  for (const auto &c : cells)
    for (Box &b : boxes)
      if (b.name == QLatin1String(c.name)) b.cell = {c.row, c.column, c.span};
  // The state and local lines: 15 state and employer's state ID, 16 to 20.
  const char *line[] = {"txtState", "txtStateID", "txt16_", "txt17_", "txt18_", "txt19_", "txt20_"};
  const int columns[] = {0, 1, 4, 5, 7, 8, 9}, spans[] = {1, 3, 1, 2, 1, 1, 1};
  for (int l = 0; l < 2; ++l)
    for (int i = 0; i < 7; ++i)
      for (Box &b : boxes)
        if (b.name == QLatin1String(line[i]) + QString::number(l + 1)) b.cell = {13 + l, columns[i], spans[i]};
}

std::vector<Box> W2Boxes() {
  constexpr Group P = Group::Payer, R = Group::Recipient;
  std::vector<Box> b = {
      BlockBox(L("CONTR_NO"), L("txtControl"), L("d Control number"), Kind::Text, 7, Group::Account, S::Acct),
      MarkBox(L("VOID"), L("txtVoid"), L("Void")),
      BlockBox(L("FEDERALID"), L("txtComp_ID"), L("b Employer identification number"), Kind::Text, 11, P, S::FedID),
      BlockBox(L("E_NAME"), L("txtAddress1"), L("c Employer's name, address and ZIP code"), Kind::Escaped, 0, P,
               S::Payer),
      BlockBox(L("E_NAME2"), L("txtComp2"), {}, Kind::Escaped, 0, P, S::Payer2),
      BlockBox(L("E_ADDRLN1"), L("txtAddress2"), {}, Kind::Escaped, 0, P, S::Address1),
      BlockBox(L("E_ADDRLN2"), L("txtAddress3"), {}, Kind::Escaped, 0, P, S::Address2),
      BlockBox(L("E_CSZ"), L("txtState_Zip"), {}, Kind::Escaped, 0, P, S::E_CSZ),
      BlockBox(L("EE_SSN"), L("txtSSN"), L("a Employee's social security number"), Kind::Text, 11, R, S::SSN),
      BlockBox(L("ID_CLIENT"), L("lblIDClient"), {}, Kind::Text, 0, Group::Hidden, S::IDClient),
      BlockBox(L("EE_FNAME"), L("txtFName"), L("e Employee's first name and initial"), Kind::Escaped, 15, R, S::FName),
      BlockBox(L("EE_MNAME"), L("txtMI"), {}, Kind::Text, 1, R, S::MI),
      BlockBox(L("EE_LNAME"), L("txtLName"), L("Last name"), Kind::Escaped, 20, R, S::LName),
      BlockBox(L("EE_SUFFIX"), L("txtSuffix"), L("Suff."), Kind::Text, 3, R, S::Suffix),
      BlockBox(L("EE_ADDR1"), L("txtEmp_Address1"), L("f Employee's address and ZIP code"), Kind::Escaped, 40, R,
               S::Address),
      BlockBox(L("EE_ADDR2"), L("txtEmp_Address2"), {}, Kind::Escaped, 40, R, S::Address2Line),
      BlockBox(L("EMP_CITY"), L("txtEmp_City"), {}, Kind::Escaped, 54, R, S::CSZ),
  };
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
  const char *amount12[] = {"BX13_AMT1", "BOX13_LN2", "BOX13_LN3", "BOX13_LN4"};
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    const QString line = L("12") + QChar(u'a' + i);
    b.push_back(BlockBox(L("BX13_COD") + n, L("cbo13_") + n, line, Kind::Code, 2, Group::Return));
    b.push_back(CodeBox(L("BX13_YR") + n, L("txtYear") + n, {}, 2, Keys::Digits));
    b.back().kind = Kind::Date;
    b.push_back(AmountBox(L(amount12[i]), L("txt13Line") + n, {}, true, true));
  }
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    Box other = CodeBox(L("OTH_LN") + n, L("Text14_") + n, i == 0 ? L("14 Other") : QString(), 16, Keys::Any, true);
    other.kind = i < 3 ? Kind::Escaped : Kind::Text;
    other.data = other.entered = i < 2;
    b.push_back(other);
  }
  b.push_back(MarkBox(L("STAT_EE"), L("txtStat_E"), L("13 Statutory employee")));
  b.push_back(MarkBox(L("RET_PLN"), L("txtRetire"), L("Retirement plan")));
  b.push_back(MarkBox(L("SICKPAY"), L("txtSickPay"), L("Third-party sick pay")));
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i + 1);
    const bool first = i == 0;
    b.push_back(CodeBox(L("STATE_LN") + n, L("txtState") + n, first ? L("15 State") : QString(), 2, Keys::Letters,
                        true, i + 1));
    b.push_back(CodeBox(L("E_ID_LN") + n, L("txtStateID") + n, first ? L("Employer's state ID number") : QString(),
                        20, Keys::Any, true, i + 1));
    b.push_back(AmountBox(L("STWGS_LN") + n, L("txt16_") + n, first ? L("16 State wages, tips, etc.") : QString(),
                          first, first, i + 1));
    b.push_back(AmountBox(L("STTX_LN") + n, L("txt17_") + n, first ? L("17 State income tax") : QString(), false,
                          false, i + 1));
    Box locality = CodeBox(L("LOC_LN") + n, L("txt20_") + n, first ? L("20 Locality name") : QString(), 7, Keys::Any,
                           true, i + 1);
    locality.kind = Kind::Escaped;
    b.push_back(locality);
    b.push_back(AmountBox(L("LOCWG_LN") + n, L("txt18_") + n, first ? L("18 Local wages, tips, etc.") : QString(),
                          first, first, i + 1));
    b.push_back(AmountBox(L("LOCTX_LN") + n, L("txt19_") + n, first ? L("19 Local income tax") : QString(), false,
                          false, i + 1));
  }
  for (Box &box : b) box.paperOnlyNotice = false;  // no notice on the W-2's second state line
  PlaceW2Boxes(b);
  Add(b, KeyBoxes());
  return b;
}

// A P_/R_ member with the common rules; the caller adjusts what differs.
FormDef PrMember(const char *code, const char *printTable, const char *amounts, const char *street = "R_ADDR") {
  FormDef f;
  f.code = L(code);
  f.printTable = L(printTable);
  f.payerPrefix = L("P_");
  f.payeePrefix = L("R_");
  f.street = L(street);
  f.cityLine = L("R_CSZ");
  f.person = StandardPerson(true);
  f.listLine = ListLine::ByLength;
  f.insertEmpLabel = L("Person.InsertEmp") + f.code;
  f.create = CommonCreate(f.payerPrefix, f.payeePrefix, f.street);
  f.createLabel = L("Create ") + f.code;
  f.restoreColumns = TenColumns(f.payerPrefix, f.payeePrefix, f.street);
  f.escapeColumns = f.restoreColumns;
  TotalsDef &t = f.totals;
  t.name = L("P_NAME");
  t.name2 = L("P_NAME2");
  t.labelColumn = L("P_CSZ");
  t.label = kPayees;
  t.countColumn = L("P_PHONE");
  t.amounts = Amounts(amounts);
  t.tinColumn = L("R_FULLNAME");
  t.idClient = L("99");
  t.fillerNames = Split("R_FNAME R_LNAME R_NAME2");
  t.closing = {TinFromFullName(L("R_"))};
  f.totalsLabel = L("Create ") + f.printTable;
  return f;
}

std::vector<FormDef> Build() {
  std::vector<FormDef> forms;

  // W-2: the employer (E_) and employee (EE_); two street lines and two
  // state lines; no CHKSSN in PERSON.
  {
    FormDef f;
    f.code = L("W2");
    f.printTable = L("PrintW2");
    f.payerPrefix = L("E_");
    f.payeePrefix = L("EE_");
    f.street = L("EE_ADDR1");
    f.cityLine = L("EMP_CITY");
    f.person = {{L("CompanyID"), S::CompanyID},   {L("Comp_ID"), S::FedID},       {L("PersID"), S::PersID},
                {L("SSN"), S::SSN},               {L("NameList"), S::NameList},   {L("ControlID"), S::Acct},
                {L("LName"), S::LName},           {L("FName"), S::FName},         {L("SUFFIX"), S::Suffix},
                {L("MName"), S::MI},              {L("Name2"), S::Empty},         {L("Province"), S::Empty},
                {L("PostalCode"), S::Empty},      {L("CountryCode"), S::Empty},   {L("CountryName"), S::Empty},
                {L("Address1"), S::Address},      {L("Address2"), S::Address2Line}};
    f.listLine = ListLine::Fixed;
    f.insertEmpLabel = L("Person.InsertEmp");
    f.create = {{L("PersID"), S::PersID},     {L("CompFedID"), S::CompanyID}, {L("FederalID"), S::FedID},
                {L("E_Name"), S::Payer},      {L("E_Name2"), S::Payer2},      {L("E_AddrLn1"), S::Address1},
                {L("E_AddrLn2"), S::Address2}, {L("E_CSZ"), S::E_CSZ},         {L("EE_Addr1"), S::Address},
                {L("EE_Addr2"), S::Address2Line}, {L("Emp_City"), S::CSZ},    {L("ID_Client"), S::IDClient},
                {L("EE_FName"), S::FName},    {L("EE_LName"), S::LName},      {L("EE_MName"), S::MI},
                {L("EE_SUFFIX"), S::Suffix},  {L("EE_SSN"), S::SSN},          {L("State_Ln1"), S::State1},
                {L("E_ID_Ln1"), S::StateID1}, {L("State_Ln2"), S::State2},    {L("E_ID_Ln2"), S::StateID2}};
    f.createLabel = L("Create W2");
    f.restoreColumns = Split("E_Name E_Name2 E_ADDRLN1 E_ADDRLN2 E_CSZ EE_FNAME EE_LNAME EE_ADDR1 EE_ADDR2 EMP_CITY");
    f.escapeColumns = f.restoreColumns;
    TotalsDef &t = f.totals;
    t.name = L("E_NAME");
    t.name2 = L("E_NAME2");
    t.labelColumn = L("E_ADDRLN2");
    t.label = kEmployees;
    t.countColumn = L("E_CSZ");
    t.amounts = Amounts(
        "WAGES FEDTX_WH SS_WAGES SSTX_WH MED_WAGES MEDTX_WH SS_TIPS ALLOC_TIPS ADV_EIC DEP_BENF NON_AMT BX13_AMT1 "
        "BOX13_LN2 BOX13_LN3 BOX13_LN4 STWGS_LN1 STWGS_LN2 STTX_LN1 STTX_LN2 LOCWG_LN1 LOCWG_LN2 LOCTX_LN1 LOCTX_LN2");
    t.amounts[8].format = AmountFormat::Keep;  // ADV_EIC
    t.tinColumn = L("EE_SSN");
    t.idClient = L("99");
    t.fillerNames = Split("EE_FNAME EE_LNAME");
    t.byYearMark = true;
    t.closing = {{L("CONTR_NO = 'ZZZZZZZ'"), L("UPDATE PrintW2")}};
    f.totalsLabel = L("Create PrintW2");
    f.propagation.payeeName2 = false;
    f.propagation.ownPayee = true;
    f.propagation.joinedStreet = true;
    f.propagation.fedIdTable = L("W2");
    f.dataByValue = true;
    f.boxes = W2Boxes();
    f.stateLines = {{L("STATE_LN1"), L("E_ID_LN1")}, {L("STATE_LN2"), L("E_ID_LN2")}};
    forms.push_back(f);
  }

  // W-2G: the payer (E_) and the winner (EE_); one state line in box 13.
  {
    FormDef f;
    f.code = L("W2G");
    f.printTable = L("PrintW2G");
    f.payerPrefix = L("E_");
    f.payeePrefix = L("EE_");
    f.street = L("EE_ADDR1");
    f.cityLine = L("EE_CSZ");
    f.person = StandardPerson(false);
    f.person[0].source = S::SsnOn;                                  // CHKSSN
    Find(f.person, L("CONTROLID"))->source = S::Empty;
    Find(f.person, L("Suffix"))->source = S::Empty;
    f.listLine = ListLine::Fixed;
    f.insertEmpLabel = L("Person.InsertEmpW2G");
    f.create = {{L("PersID"), S::PersID},    {L("CompFedID"), S::CompanyID}, {L("FederalID"), S::FedID},
                {L("E_Name"), S::Payer},     {L("E_Name2"), S::Payer2},      {L("E_AddrLn1"), S::Address1},
                {L("E_AddrLn2"), S::Address2}, {L("E_CSZ"), S::E_CSZ},        {L("E_Phone"), S::E_Phone},
                {L("EE_FName"), S::FName},   {L("EE_LName"), S::LName},      {L("EE_MName"), S::MI},
                {L("EE_Addr1"), S::Address}, {L("EE_CSZ"), S::CSZ},          {L("EE_SSN"), S::SSN},
                {L("ID_Client"), S::IDClient}, {L("Box13a"), S::State1},     {L("Box13b"), S::StateID1}};
    f.createLabel = L("Create W2G");
    f.restoreColumns = Split("E_Name E_Name2 E_ADDRLN1 E_ADDRLN2 E_CSZ EE_FNAME EE_LNAME EE_ADDR1 EE_CSZ");
    f.escapeColumns = f.restoreColumns;
    TotalsDef &t = f.totals;
    t.name = L("E_NAME");
    t.name2 = L("E_NAME2");
    t.labelColumn = L("E_ADDRLN2");
    t.label = kPayees;
    t.countColumn = L("E_CSZ");
    t.amounts = Amounts("Box1 Box2 Box7 Box14");
    t.tinColumn = L("EE_FULLNAME");
    t.fedIdFiller = L("FEDERALID");
    t.voidMark = false;
    t.idClient = L("9");
    t.fillerNames = Split("EE_FNAME EE_LNAME");
    t.closing = {{L("EE_SSN = EE_FULLNAME"), L("UPDATE Print")}};
    f.totalsLabel = L("Create PrintW2G");
    f.propagation.payeeName2 = false;
    f.propagation.payeeSuffix = false;
    f.propagation.payerName2Skip = Split("1099G 1099MSA");
    f.propagation.w2PayeeLabel = L("Update Payee");
    forms.push_back(f);
  }

  // 1099-MISC: the pattern; its first state line goes into the new row.
  {
    FormDef f = PrMember("1099MISC", "Print99MISC",
                         "RENTS ROYALTY OTHER_INC FEDTX_WH FISH_BOAT MED_PMTS NONEE_COM SUB_PMTS CROP_INS PARACHUTE "
                         "ATTORNEYPAID STATETX1 STATETX2 STATEINC1 STATEINC2 Deferral409A Income409A");
    f.create.insert(Find(f.create, L("ID_CLIENT")), {{L("P_STATE1"), S::State1}, {L("P_STATEID1"), S::StateID1}});
    f.totals.idClient = L("9");
    f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
    f.boxes = PayerRecipientBoxes();
    Add(f.boxes, {
        AmountBox("RENTS", "txtRent", "1 Rents", true, true),
        AmountBox("ROYALTY", "txtRoyal", "2 Royalties", true, true),
        AmountBox("OTHER_INC", "txtOther", "3 Other income", true, true),
        AmountBox("FEDTX_WH", "txtFedTax", "4 Fed. income tax withheld", false, false),
        AmountBox("FISH_BOAT", "txtBoat", "5 Fishing boat proceeds", true, true),
        AmountBox("MED_PMTS", "txtMedPay", "6 Med & health care pymts", true, true),
        AmountBox("NONEE_COM", "txtCompen", "7 Nonemployee compensation", true, true),
        AmountBox("SUB_PMTS", "txtSubt", "8 Substitute payment in lieu of dividends or interest", true, true),
        AmountBox("CROP_INS", "txtCrop", "10 Crop insurance proceeds", true, true),
        AmountBox("PARACHUTE", "txtParachute", "13 Excess golden parachute payments", true, true),
        AmountBox("ATTORNEYPAID", "txtAttorney", "14 Gross proceeds paid to an attorney", true, true),
        AmountBox("DEFERRAL409A", "txt409Deferrals", "15a Section 409A deferrals", true, true),
        AmountBox("INCOME409A", "txt409Income", "15b Section 409A income", true, true),
        MarkBox("DIR_SALES", "txtSales",
                "9 Payer made direct sales of $5,000 or more of consumer products to a buyer (recipient) for resale"),
    });
    for (int line = 1; line <= 2; ++line) {
      const QByteArray n = QByteArray::number(line);
      // Box 18 of the first line makes the return complete; the second line goes on paper only.
      Add(f.boxes, {
          AmountBox("STATETX" + n, "txtStateTx" + n, line == 1 ? "16 State tax withheld" : "", false, false, line),
          CodeBox("P_STATE" + n, "txtState" + n, line == 1 ? "17 State" : "", 2, Keys::Letters, true, line),
          CodeBox("P_STATEID" + n, "txtStateID" + n, line == 1 ? "Payer's state no." : "", 15, Keys::Any, true, line),
          AmountBox("STATEINC" + n, "txtStateInc" + n, line == 1 ? "18 State income" : "", line == 1, false, line),
      });
      f.stateLines.push_back({L("P_STATE") + L(n), L("P_STATEID") + L(n)});
    }
    // Box 16 of the second line warns of nothing.
    for (Box &b : f.boxes)
      if (b.column == QLatin1String("STATETX2")) b.paperOnlyNotice = false;
    Add(f.boxes, KeyBoxes());
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1099A", "Print99A", "BALANCE MARKET");
    f.restoreColumns << Split("DESC1 DESC2 DESC3");
    f.escapeColumns = f.restoreColumns;
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1099B", "Print99B",
                         "BOX1D BOX1E BOX1G BOX4 BOX8 BOX9 BOX10 BOX11 BOX13 BOX16_1 BOX16_2");
    f.totals.tinColumn = L("R_SSN");
    f.restoreColumns << Split("BOX8A BOX8B");  // the escape pass walks the ten only
    f.totals.closing = {AcctFill(f.printTable)};
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1099DIV", "Print99DIV",
                         "ORD_DIV QUA_DIV CAP_GAIN FEDTX_WH NONTX_DST FORG_TXPD EXPENSES CASH NONCASH GAIN_28RT "
                         "UNS_12GN SECT_12GN EXEMPT_INT BOND_INT STATETAX STATETAX2");
    f.restoreColumns << L("FORUS_POS");
    f.escapeColumns = f.restoreColumns;
    f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1099INT", "Print99INT",
                         "INTEREST INT_BOND PENALTY FEDTX_WH FORG_TXPD EXPENSES TAX_EXEMPT_INT PRIVATE_BOND "
                         "MARKET_DISC BOND_PREM STATETAX STATETAX2");
    f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
    f.boxes = PayerRecipientBoxes();
    Add(f.boxes, {
        CodeBox("P_RTN", "txtRTN", "Payer's RTN (optional)", 14, Keys::Digits),
        AmountBox("INTEREST", "txtInterest", "1 Interest income", true, true),
        AmountBox("PENALTY", "txtPenalty", "2 Early withdrawal penalty", false, true),
        AmountBox("INT_BOND", "txtIntBond", "3 Interest on U.S. Savings Bonds and Treasury obligations", true, true),
        AmountBox("FEDTX_WH", "txtFedTax", "4 Fed. income tax withheld", false, false),
        AmountBox("EXPENSES", "txtExpenses", "5 Investment expenses", false, true),
        AmountBox("FORG_TXPD", "txtForeign", "6 Foreign tax paid", true, true),
        CodeBox("POSSESSION", "txtPossession", "7 Foreign country or U.S. possession", 16, Keys::Any, true),
        AmountBox("TAX_EXEMPT_INT", "txtExempt", "8 Tax-exempt interest", true, true),
        AmountBox("PRIVATE_BOND", "txtPrivateBond", "9 Specified priv. activity bond interest", true, true),
        AmountBox("MARKET_DISC", "txtMarket", "10 Market discount", true, true),
        AmountBox("BOND_PREM", "txtBond", "11 Bond premium", true, true),
        CodeBox("CUSIP", "txtCUSIP", "12 Tax-exempt bond CUSIP no.", 13, Keys::Digits),
    });
    for (int line = 1; line <= 2; ++line) {
      const QByteArray n = line == 1 ? QByteArray() : QByteArray("2");
      Add(f.boxes, {
          CodeBox("STATE" + n, "txtState" + n, line == 1 ? "13 State" : "", 2, Keys::Letters, true, line),
          CodeBox("STATEID" + n, "txtStateID" + n, line == 1 ? "14 State ID no." : "", 15, Keys::Any, true, line),
          AmountBox("STATETAX" + n, "txtStateTax" + n, line == 1 ? "15 State tax withheld" : "", false, false, line),
      });
      f.stateLines.push_back({L("STATE") + L(n), L("STATEID") + L(n)});
    }
    Add(f.boxes, KeyBoxes());
    forms.push_back(f);
  }
  forms.push_back(PrMember("1099PATR", "Print99PATR",
                           "DIVIDENDS DISTRIBUTIONS ALLOC FEDTAX REDEMPTION BLANKBOX INVESTMENT WORKCRED AMTADJUST "
                           "BLANKLINE"));
  {
    FormDef f = PrMember("1099R", "Print99R",
                         "TXTGROSSDIST TXT2a TXT3 TXTFEDTAX TXT5 TXT6 TXT8 TXT9b TXT10_1 TXT10_2 TXT12_1 TXT12_2 "
                         "TXT13_1 TXT13_2 TXT15_1 TXT15_2 BLANK2",
                         "R_ADDR1");
    f.restoreColumns << Split("Blank1 Blank2");
    f.escapeColumns = f.restoreColumns;
    f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1099S", "Print99S", "GROSS_PROC REAL_TAX");
    MoveBefore(f.create, L("ID_CLIENT"), L("P_NAME"));
    f.restoreColumns << Split("TXT_NOTE1 TXT_NOTE2 TXT_NOTE3 TXT_NOTE4");
    f.escapeColumns = f.restoreColumns;
    f.propagation.w2Street = true;
    forms.push_back(f);
  }

  // 1099-C: creditor (C_) and debtor (D_).
  {
    FormDef f = PrMember("1099C", "Print99C", "DEBTAMT INTEREST FAIRMARKET", "D_ADDR");
    f.payerPrefix = L("C_");
    f.payeePrefix = L("D_");
    f.cityLine = L("D_CSZ");
    f.create = CommonCreate(f.payerPrefix, f.payeePrefix, f.street);
    f.restoreColumns = TenColumns(f.payerPrefix, f.payeePrefix, f.street) << Split("DESC1 DESC2");
    f.escapeColumns = f.restoreColumns;
    TotalsDef &t = f.totals;
    t.name = L("C_NAME");
    t.name2 = L("C_NAME2");
    t.labelColumn = L("C_CSZ");
    t.countColumn = L("C_PHONE");
    t.tinColumn = L("D_FULLNAME");
    t.fillerNames = Split("D_FNAME D_LNAME D_NAME2");
    t.closing = {TinFromFullName(L("D_"))};
    forms.push_back(f);
  }
  // 1099-LTC: payer (PA_) and policyholder (PO_).
  {
    FormDef f = PrMember("1099LTC", "Print99LTC", "GROSS_LTC DEATHPAID", "PO_ADDR");
    f.payerPrefix = L("PA_");
    f.payeePrefix = L("PO_");
    f.cityLine = L("PO_CSZ");
    f.create = CommonCreate(f.payerPrefix, f.payeePrefix, f.street);
    f.restoreColumns = TenColumns(f.payerPrefix, f.payeePrefix, f.street)
                       << Split("INS_NAME INS_NAME2 INS_ADDR INS_CITYSTATE");
    f.escapeColumns = f.restoreColumns;
    TotalsDef &t = f.totals;
    t.name = L("PA_NAME");
    t.name2 = L("PA_NAME2");
    t.labelColumn = L("PA_CSZ");
    t.countColumn = L("PA_PHONE");
    t.tinColumn = L("PO_FULLNAME");
    t.fillerNames = Split("PO_FNAME PO_LNAME PO_NAME2");
    t.closing = {TinFromFullName(L("PO_"))};
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1099MSA", "Print99MSA", "DISTRIBUTION EXCESS_EARN FMV");
    Remove(f.create, L("P_NAME2"));
    f.propagation.payerName2 = false;
    forms.push_back(f);
  }
  {
    // The print run reads Print99OID through the saved query TempPrint99OID;
    // the totals row goes into the table itself.
    FormDef f = PrMember("1099OID", "Print99OID",
                         "ORIGINAL_ISSUE OTHER_INTEREST PENALTY FEDTAX DISCOUNT EXPENSES MARKET_DISC ACQUISITION "
                         "STATETAX STATETAX2");
    f.restoreColumns << Split("DESC1 DESC2");
    f.escapeColumns = f.restoreColumns;
    f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
    f.totalsLabel = L("Create TempPrint99OID");
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1098", "Print98", "INTEREST POINTPAID OVERPAID");
    MoveBefore(f.create, L("R_Name2"), L("R_FNAME"));
    f.restoreColumns << Split("DESC1 DESC2");
    f.escapeColumns = f.restoreColumns;
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1098E", "Print98E", "INTEREST");
    f.person = StandardPerson(false);
    f.listLine = ListLine::Fixed;
    Remove(f.create, L("R_Name2"));
    f.propagation.payeeName2 = false;
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1098T", "Print98T", "TUITION RELATEDPAY BOX3 Grants BOX5 BOX7");
    f.person = StandardPerson(false);
    f.listLine = ListLine::Fixed;
    Remove(f.create, L("R_Name2"));
    Remove(f.create, L("ID_CLIENT"));
    f.restoreColumns << L("ServiceProvider");
    f.escapeColumns = f.restoreColumns;
    f.propagation.payeeName2 = false;
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("5498", "Print5498",
                         "IRA_CONTRI ROLLOVER ROTHAMT Re_Contrib MARKET INSURANCE SEP_CONTRI SIMPLE_CONTRI "
                         "ROTH_CONTRI RMDAMOUNT TXT13A TXT14A TXT15A");
    f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
    f.propagation.fedIdTable = L("1099Q");
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("5498MSA", "Print5498MSA", "MSA_CONTRI TOTAL_2000 TOTAL_2001 ROLLOVER MARKET");
    f.person = StandardPerson(false);
    f.listLine = ListLine::Fixed;
    Remove(f.create, L("R_Name2"));
    Remove(f.create, L("ID_CLIENT"));
    f.propagation.payeeName2 = false;
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1099G", "Print99G",
                         "UNEMPLOY LOCALTAX FEDTAX ATAA GRANTS AGRICULTURE MARKETGAIN STATE_TAX STATETAX2");
    f.listLine = ListLine::Fixed;
    Remove(f.create, L("P_NAME2"));
    Remove(f.create, L("ID_CLIENT"));
    f.propagation.payerName2 = false;
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1099Q", "Print99Q", "DISTRIBUTION EARNINGS BASIS FMV");
    Remove(f.create, L("ID_CLIENT"));
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("1099CAP", "Print99CAP", "BOX2 BOX3");
    f.person = StandardPerson(false);
    f.listLine = ListLine::GapOnly;
    MoveBefore(f.create, L("R_Suffix"), L("R_MNAME"));
    Find(f.create, L("R_Name2"))->source = S::Empty;
    f.restoreColumns = TenColumns(f.payerPrefix, f.payeePrefix, f.street);
    f.restoreColumns.removeAll(L("R_NAME2"));
    f.restoreColumns << Split("DESC1 DESC2");
    f.escapeColumns = f.restoreColumns;
    f.totals.amounts[1].format = AmountFormat::NoDecimals;  // BOX3
    f.propagation.payeeName2 = false;
    forms.push_back(f);
  }
  {
    FormDef f = PrMember("5498ESA", "Print5498ESA", "ESA_CONTRI ROLLOVER");
    f.person = StandardPerson(false);
    f.listLine = ListLine::Fixed;
    Remove(f.create, L("R_Name2"));
    Remove(f.create, L("ID_CLIENT"));
    f.propagation.payeeName2 = false;
    forms.push_back(f);
  }
  // 3921 and 3922: employees; the street is R_ADDR1; each keeps the other
  // table of the pair in step.
  for (const char *code : {"3921", "3922"}) {
    const bool first = QLatin1String(code) == QLatin1String("3921");
    FormDef f = PrMember(code, first ? "Print3921" : "Print3922", first ? "BOX5" : "BOX6", "R_ADDR1");
    MoveBefore(f.create, L("ID_CLIENT"), L("P_NAME"));
    if (first) f.restoreColumns << Split("BOX6_1 BOX6_2 BOX6_3 BOX6_4");
    f.escapeColumns = f.restoreColumns;
    f.totals.label = kEmployees;
    f.totals.tinColumn = L("R_SSN");
    f.totals.amounts[0].format = AmountFormat::ZeroOnly;
    f.totals.closing.clear();
    f.propagation.w2Street = true;
    f.propagation.pairTable = first ? L("3922") : L("3921");
    forms.push_back(f);
  }
  return forms;
}

TargetTable PrTarget(const char *code, bool name2 = true, const char *street = "R_ADDR") {
  TargetTable t;
  t.code = L(code);
  t.payerPrefix = L("P_");
  t.payeePrefix = L("R_");
  t.street = L(street);
  t.streetColumn = t.street;
  t.cityLine = L("R_CSZ");
  t.name2 = name2;
  t.payeeLabel = L("Update Person");
  return t;
}

std::vector<TargetTable> BuildTargets() {
  std::vector<TargetTable> t;
  TargetTable w2;
  w2.code = L("W2");
  w2.payerPrefix = L("E_");
  w2.payeePrefix = L("EE_");
  w2.streetColumn = L("EE_ADDR1");
  w2.cityLine = L("EMP_CITY");
  w2.name2 = false;
  w2.hasName2 = false;
  w2.payeeLabel = L("Update Employee");
  t.push_back(w2);
  TargetTable w2g = w2;
  w2g.code = L("W2G");
  w2g.street = L("EE_ADDR1");
  w2g.cityLine = L("EE_CSZ");
  t.push_back(w2g);
  t.push_back(PrTarget("1098"));
  t.push_back(PrTarget("1098E", false));
  t.push_back(PrTarget("1098T", false));
  t.push_back(PrTarget("1099A"));
  t.push_back(PrTarget("1099B"));
  TargetTable c = PrTarget("1099C", true, "D_ADDR");
  c.payerPrefix = L("C_");
  c.payeePrefix = L("D_");
  c.cityLine = L("D_CSZ");
  t.push_back(c);
  t.push_back(PrTarget("1099CAP", false));
  t.push_back(PrTarget("1099DIV"));
  t.push_back(PrTarget("1099G"));
  t.push_back(PrTarget("1099H"));
  t.push_back(PrTarget("1099INT"));
  TargetTable ltc = PrTarget("1099LTC", true, "PO_ADDR");
  ltc.payerPrefix = L("PA_");
  ltc.payeePrefix = L("PO_");
  ltc.cityLine = L("PO_CSZ");
  t.push_back(ltc);
  t.push_back(PrTarget("1099MISC"));
  t.push_back(PrTarget("1099MSA"));
  t.push_back(PrTarget("1099OID"));
  t.push_back(PrTarget("1099PATR"));
  t.push_back(PrTarget("1099Q"));
  t.push_back(PrTarget("1099R", true, "R_ADDR1"));
  t.push_back(PrTarget("1099S"));
  t.push_back(PrTarget("3921", true, "R_ADDR1"));
  t.push_back(PrTarget("3922", true, "R_ADDR1"));
  t.push_back(PrTarget("5498"));
  t.push_back(PrTarget("5498ESA", false));
  t.push_back(PrTarget("5498MSA", false));
  return t;
}

}  // namespace

const Box *FormDef::BoxOf(const QString &column) const {
  for (const Box &b : boxes)
    if (b.column.compare(column, Qt::CaseInsensitive) == 0) return &b;
  return nullptr;
}

bool FormDef::numbersReturns() const {
  return std::any_of(create.begin(), create.end(), [](const Column &c) { return c.source == Source::IDClient; });
}

const std::vector<FormDef> &Forms() {
  static const std::vector<FormDef> forms = Build();
  return forms;
}

const FormDef *Form(const QString &code) {
  for (const auto &f : Forms())
    if (f.code.compare(code, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

const std::vector<TargetTable> &TargetTables() {
  static const std::vector<TargetTable> targets = BuildTargets();
  return targets;
}

const TargetTable *Target(const QString &code) {
  for (const auto &t : TargetTables())
    if (t.code.compare(code, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

bool IsEscaped(Source source) {
  switch (source) {
    case Source::Payer:
    case Source::Payer2:
    case Source::Address1:
    case Source::Address2:
    case Source::E_CSZ:
    case Source::FName:
    case Source::LName:
    case Source::Name2:
    case Source::Address:
    case Source::Address2Line:
    case Source::CSZ:
      return true;
    default:
      return false;
  }
}

}  // namespace formdata
