/*
 * Builds the shared parts that form table entries start from: an entry with its column names, its
 * screen boxes and their places on paper. PrReturn fills an entry through Return and then derives
 * the return row and totals columns from the entry's shape; Reshape runs that derivation again for
 * another shape. An entry's own changes to those columns therefore come after the last Reshape.
 * The place setters work on boxes that already exist, found by column name or by what they hold,
 * and the last setter to touch a box decides its place.
 */
#include "forms/table/makers.h"

#include <algorithm>

namespace formtable::make {

using S = Source;

// Reads one character per byte, so text passed here has to be Latin-1; UTF-8 sequences would come
// out as several characters.
QString L(const char *text) { return QString::fromLatin1(text); }

QStringList Split(const char *names) { return L(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// All columns of one call get the same format; an entry that needs another for one column changes
// it afterwards, as StockTransfer does with amounts[0]. Doubled spaces in the list add no blank
// column.
std::vector<Amount> Amounts(const char *names, AmountFormat format) {
  std::vector<Amount> out;
  for (const QString &n : Split(names)) out.push_back({n, format});
  return out;
}


const QString kPayees = QStringLiteral("Total number of payees: ");
const QString kEmployees = QStringLiteral("Total number of employees: ");

Entry Return(const char *code, const char *display, const char *question, EFile efile, const char *shortCode) {
  Entry t;
  t.code = L(code);
  t.displayName = L(display);
  // Taken from the default shape. A type with another shape gets its own TIN column through
  // Reshape, which sets both together.
  t.tinColumn = t.shape.tin;
  t.newQuestion = L(question);
  t.efile = efile;
  t.shortCode = L(shortCode);
  t.summarisedOn1096 = true;
  t.printedReset = PrintedReset::Return;
  // An empty question text also turns the count group off.
  t.countGroup = !t.newQuestion.isEmpty();
  return t;
}

Entry Transmittal(const char *code, const char *display, bool employees) {
  Entry t;
  t.code = L(code);
  t.displayName = L(display);
  t.transmittal = true;
  t.employeesNoun = employees;
  t.needsEin = employees;
  t.shape = Shape{{}, {}, {}, {}, {}};  // a transmittal has no recipient
  // The braces above empty only the first five members; the account column has its own default and
  // is cleared by itself.
  t.shape.account.clear();
  return t;
}

Shape EmployeeShape() {
  Shape s;
  s.payer = L("E_");
  s.payee = L("EE_");
  s.streets = {L("EE_ADDR1")};
  s.cityLine = L("EE_CSZ");
  s.tin = L("EE_SSN");
  s.payeeName2 = s.name2Column = false;
  s.phone = false;
  s.account.clear();
  return s;
}

Shape PrefixShape(const char *payer, const char *payee) {
  // Only the members set below differ from the default shape; second name lines, phone and account
  // column keep their defaults.
  Shape s;
  s.payer = L(payer);
  s.payee = L(payee);
  s.streets = {s.payee + L("ADDR")};
  s.cityLine = s.payee + L("CSZ");
  s.tin = s.payee + L("SSN");
  return s;
}

// Call it after any Reshape: the return row is rebuilt there with the payee's Name2 whatever
// payeeName2 says. PERSON keeps its eighteen columns, with Name2 written empty instead of left
// out.
void NoSecondName(Entry &e) {
  e.shape.payeeName2 = false;
  e.person = StandardPerson(false);
  Remove(e.create, e.shape.payee + L("Name2"));
}

void OneReturnPerRecipient(Entry &e) {
  e.printedReset = PrintedReset::AllOfPayee;
  // ID_CLIENT must still be in the return row, since the result of Find is used unchecked. A later
  // Reshape would put the ordinary source back.
  Find(e.create, L("ID_CLIENT"))->source = S::OnlyReturn;
}

std::vector<Column> StandardPerson(bool name2) {
  return {{L("CHKSSN"), S::ChkSSN},       {L("CompanyID"), S::CompanyID},  {L("Comp_ID"), S::FedID},
          {L("PersID"), S::PersID},       {L("SSN"), S::SSN},              {L("NameList"), S::NameList},
          {L("CONTROLID"), S::Acct},      {L("LName"), S::LName},          {L("FName"), S::FName},
          {L("MName"), S::MI},            {L("Suffix"), S::Suffix},        {L("Name2"), name2 ? S::Name2 : S::Empty},
          {L("Province"), S::Empty},      {L("PostalCode"), S::Empty},     {L("CountryCode"), S::Empty},
          {L("CountryName"), S::Empty},   {L("Address2"), S::Empty},       {L("Address1"), S::Address}};
}

std::vector<Column> CommonCreate(const Shape &shape) {
  // Names and phone are built from the prefixes, but street, city line and TIN come from the
  // shape's own fields, so a type can have R_ADDR1 beside R_FNAME.
  const QString &p = shape.payer, &r = shape.payee;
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
          {shape.street(), S::Address},
          {shape.cityLine, S::CSZ},
          {shape.tin, S::SSN},
          {L("ID_CLIENT"), S::IDClient}};
}

std::vector<FormCopy> CopiesAToC(const Rect &at, const char *copyB, const char *copyC, CopyReader readerC) {
  return {{L("A"), L("Copy A\nFor\nInternal Revenue\nService Center"), at, CopyReader::Irs},
          {L("B"), L("Copy B\nFor ") + L(copyB), at, CopyReader::Recipient},
          {L("C"), L("Copy C\nFor ") + L(copyC), at, readerC}};
}

ClosingUpdate AcctFill(const QString &printTable) {
  return {L("ID_CLIENT = '99', ACCT_NO = 'ZZZZZZZ'"), L("UPDATE ") + printTable};
}
ClosingUpdate TinFromFullName(const QString &r) { return {r + L("SSN = ") + r + L("FULLNAME"), L("UPDATE Print")}; }

void Remove(std::vector<Column> &cols, const QString &name) {
  // Removes each match, whatever its case, and does nothing when there is none, so "R_Name2" and
  // "R_NAME2" are the same column here.
  cols.erase(std::remove_if(cols.begin(), cols.end(),
                            [&](const Column &c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; }),
             cols.end());
}

std::vector<Column>::iterator Find(std::vector<Column> &cols, const QString &name) {
  // Gives the first match or end(); a caller that dereferences the result must know the column is
  // there.
  return std::find_if(cols.begin(), cols.end(),
                      [&](const Column &c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; });
}

void MoveBefore(std::vector<Column> &cols, const QString &name, const QString &before) {
  auto it = Find(cols, name);
  // Copied before the erase, which invalidates the iterator. The target is looked up only
  // afterwards, because its position may have shifted by one; if no column has that name, the
  // moved one goes last. The column to move must exist.
  const Column c = *it;
  cols.erase(it);
  cols.insert(Find(cols, before), c);
}

void Add(std::vector<Box> &boxes, std::vector<Box> more) {
  // Growing the vector may move the boxes in memory, so references obtained from RowOf must not be
  // kept across this call.
  boxes.insert(boxes.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The box of a column (any case) among boxes, or null.
static Box *boxOfColumn(std::vector<Box> &boxes, const char *column) {
  auto b = std::find_if(boxes.begin(), boxes.end(),
                        [&](const Box &x) { return x.column.compare(L(column), Qt::CaseInsensitive) == 0; });
  return b == boxes.end() ? nullptr : &*b;
}

Box &RowOf(std::vector<Box> &boxes, const char *column) {
  // The reference points into the vector and holds only until boxes are added or removed;
  // StockTransfer removes TIN_2 before it asks for rows.
  Box *box = boxOfColumn(boxes, column);
  if (!box) qFatal("No box of column %s", column);
  return *box;
}

void StackPayerLines(std::vector<Box> &boxes, Rect payer) {
  // Lines run from 0 for the name to 5 for the phone. All six columns must have a box, or RowOf
  // stops the program.
  int line = 0;
  for (const char *column : {"P_NAME", "P_NAME2", "P_ADDRLN1", "P_ADDRLN2", "P_CSZ", "P_PHONE"})
    RowOf(boxes, column).At(payer, line++);
}

void StackRecipientName(std::vector<Box> &boxes, Rect name) {
  // Starting at 10 leaves the lower parts for values that print before the name on the same line;
  // first, middle, last and suffix take 10 to 13.
  int part = 10;
  for (const char *column : {"R_FNAME", "R_MNAME", "R_LNAME", "R_SUFFIX"}) RowOf(boxes, column).At(name, 0, part++);
  RowOf(boxes, "R_NAME2").At(name, 1);
}

void SetPlaces(std::vector<Box> &boxes, std::initializer_list<PlaceOf> places) {
  // The part is the position in the whole call, not within a line: in SetTwoUpFrameHead R_FNAME is
  // the eleventh place and gets 10, R_MNAME 11. Only the relative order on a shared line matters.
  int part = 0;
  for (const PlaceOf &p : places) {
    Box *box = boxOfColumn(boxes, p.column);
    if (!box) qFatal("No box of column %s", p.column);
    box->place.box = p.box;
    box->place.line = p.line;
    box->place.part = part++;
  }
}

void SetPlacesOn(std::vector<Box> &boxes, const char *copies, std::initializer_list<PlaceOf> places) {
  for (const PlaceOf &p : places) {
    Box *box = boxOfColumn(boxes, p.column);
    if (!box) qFatal("No box of column %s", p.column);
    // Adds to the list and leaves the ordinary place alone, so the other copies still print the
    // box where SetPlaces put it.
    box->place.elsewhere.push_back({L(copies), p.box});
  }
}

void SetPeoplePlaces(std::vector<Box> &boxes, Rect payer, int half, const PeopleHeights &h, int accountWidth) {
  const int x = payer.x, w = payer.w;
  // Each row starts where the one above ends. For the three-up frame the payer's block is 480 +
  // 1620, so the TINs start at 2100, the name at 2760, the street at 3420, the city line at 3960
  // and the account number at 4440.
  const int tinsY = payer.y + payer.h;
  const Rect recipient{x, tinsY + h.tins, w, h.name};
  const int streetY = recipient.y + recipient.h;
  // A payer without a second name line has its street right under its name.
  const bool name2 = std::any_of(boxes.begin(), boxes.end(), [](const Box &b) { return b.source == Source::Payer2; });
  const int n = name2 ? 1 : 0;
  // The boxes are found by what they hold, so that every prefix (P_/R_,
  // PA_/PO_) takes the same frame; the name prints first, middle, last.
  using S = Source;
  const struct {
    S source;
    Rect box;
    int line;
  } frame[] = {{S::Payer, payer, 0},
               {S::Payer2, payer, 1},
               {S::Address1, payer, 1 + n},
               {S::Address2, payer, 2 + n},
               {S::E_CSZ, payer, 3 + n},
               {S::E_Phone, payer, 4 + n},
               {S::FedID, {x, tinsY, half, h.tins}, 0},
               {S::SSN, {x + half, tinsY, w - half, h.tins}, 0},
               {S::FName, recipient, 0},
               {S::MI, recipient, 0},
               {S::LName, recipient, 0},
               {S::Suffix, recipient, 0},
               {S::Name2, recipient, 1},
               {S::Address, {x, streetY, w, h.street}, 0},
               {S::CSZ, {x, streetY + h.street, w, h.city}, 0},
               {S::Acct, {x, streetY + h.street + h.city, accountWidth > 0 ? accountWidth : w, h.account}, 0}};
  // The outer loop runs over the frame, so the print order follows the frame and not the order of
  // the boxes. A source without a visible box is passed over, unlike in SetPlaces, where a missing
  // column is fatal.
  int part = 0;
  for (const auto &f : frame)
    for (Box &b : boxes)
      if (b.source == f.source && b.group != Group::Hidden) {
        b.place.box = f.box;
        b.place.line = f.line;
        b.place.part = part++;
      }
}

void SetEmployeeFramePlaces(std::vector<Box> &boxes) {
  // The width is 5760 - 720 = 5040, split into two TIN boxes of 2520. The rows end at 560 + 1400 +
  // 600 + 720 + 600 + 600 = 4480, and the account number takes the 560 left to the foot; a changed
  // height must change the 4480 too.
  constexpr int x = 720, w = kEmployeeFrameRight - x;
  SetPlaces(boxes, {{"VOID", {3300, 300, 199, 199}}, {"CORRECTED", {4500, 300, 199, 199}}});
  SetPeoplePlaces(boxes, {x, kEmployeeFrameTop, w, 1400}, w / 2, {600, 720, 600, 600, kEmployeeFrameFoot - 4480});
}

void SetTwoUpFrameHead(std::vector<Box> &boxes) {
  // The edges meet: the payer's block ends at 961 + 2039 = 3000, where the TINs start, and these
  // end at 3600, where the name starts. Across, 953 + 2455 = 3408 and 3408 + 2445 = 5853. The
  // columns are named outright, so this fits only P_/R_ boxes that have all of them.
  const Rect payer{953, 961, 4900, 2039}, recipientName{953, 3600, 4900, 1200};
  SetPlaces(boxes, {{"VOID", {3693, 707, 199, 199}},
                    {"CORRECTED", {4845, 707, 199, 199}},
                    {"P_NAME", payer, 0},
                    {"P_NAME2", payer, 1},
                    {"P_ADDRLN1", payer, 2},
                    {"P_ADDRLN2", payer, 3},
                    {"P_CSZ", payer, 4},
                    {"P_PHONE", payer, 5},
                    {"FEDERALID", {953, 3000, 2455, 600}},
                    {"R_SSN", {3408, 3000, 2445, 600}},
                    {"R_FNAME", recipientName, 0},
                    {"R_MNAME", recipientName, 0},
                    {"R_LNAME", recipientName, 0},
                    {"R_SUFFIX", recipientName, 0},
                    {"R_NAME2", recipientName, 1}});
}

void SetThreeUpFramePlaces(std::vector<Box> &boxes) {
  constexpr int x = 953, w = kThreeUpFrameRight - x;
  SetPlaces(boxes, {{"VOID", {3693, 240, 199, 199}}, {"CORRECTED", {4845, 240, 199, 199}}});
  SetPeoplePlaces(boxes, {x, 480, w, 1620}, 2455, {660, 660, 540, 480, 480});
  // The payer's caption takes two lines.
  for (Box &b : boxes)
    if (b.source == Source::Payer) b.place.band = 300;
  // The empty rectangle keeps VOID off Copy B only.
  SetPlacesOn(boxes, "B", {{"VOID", {}}});
}

void SetThreeUpSheet(Entry &e, const char *title, Rect titleAt, double titlePoints, const char *copyB,
                     const char *copyC, std::initializer_list<FormText> further) {
  // The display name and OMB number are read here, so the entry must have them before this call.
  // Texts and copies set earlier are replaced.
  const QString form = L("Form ") + e.displayName;
  e.sheet.perPage = 3;
  e.sheet.captionBand = 190;
  e.sheet.texts = {{e.omb, {5933, 560, 1856, 180}, 6},
                   {L("2014"), {6273, 980, 1100, 483}, 20, true},
                   {form, {5933, 1840, 1500, 200}, 7},
                   {{}, {kThreeUpFrameRight, 480, 2016, 1620}, 7, false, true},
                   {L(title), titleAt, titlePoints, true}};
  e.sheet.texts.insert(e.sheet.texts.end(), further);
  e.sheet.texts.push_back({form, {953, 5000, 1500, 200}, 7});
  e.sheet.texts.push_back({L("Department of the Treasury - Internal Revenue Service"), {8001, 5010, 3468, 180}, 6});
  const Rect captionAt{9958, 2180, 1511, 1500};
  e.sheet.copies = CopiesAToC(captionAt, copyB, copyC);
}

std::vector<Box> KindMarks(std::initializer_list<MarkOf> marks, Rect payersCell, Rect employersCell,
                           const MarkOf &sickPay, Rect sickPayCell) {
  // What each mark stands for, in the order of the boxes: the seven kinds
  // of payer, then the five kinds of employer. The W-3 and W-3c print the
  // same boxes; only their columns, screen names and the 944's caption
  // differ.
  static const struct {
    // Exactly one of payerType and employerKind is set, and that decides which branch below a mark
    // takes. The code alone is not unique: "F" is the 944 as Employment_Code and the federal
    // government as Employer_Kind. The type numbers do not follow the print order either (Military
    // is 3, 943 is 2).
    const char *caption, *payerType, *employerKind, *code;
    int typeNumber;
  } kMarks[] = {
      {"941", "941 (Regular)", nullptr, "R", 1},
      {"Military", "Military", nullptr, "M", 3},
      {"943", "943 (Agricultural)", nullptr, "A", 2},
      {"944", "944 (Annual)", nullptr, "F", 4},
      {"CT-1", "Railroad (CT-1)", nullptr, "X", 5},
      {"Hshld. emp.", "Household Employer", nullptr, "H", 6},
      {"Medicare govt. emp.", "Medicare Govt. Emp.", nullptr, "Q", 7},
      {"None apply", nullptr, "None Apply", "N", 0},
      {"501c non-govt.", nullptr, "501c non-govt.", "T", 0},
      {"State/local non-501c", nullptr, "State/local non-501c", "S", 0},
      {"State/local 501c", nullptr, "State/local 501c", "Y", 0},
      {"Federal govt.", nullptr, "Federal govt.", "F", 0},
  };
  // Marks and table are walked side by side and paired by position alone, so a call must give
  // twelve marks in the table's order.
  Q_ASSERT(marks.size() == std::size(kMarks));
  std::vector<Box> out;
  const auto *m = kMarks;
  for (const MarkOf &mark : marks) {
    Box b = MarkBox(L(mark.column), L(mark.name), L(mark.caption ? mark.caption : m->caption)).At(mark.at);
    if (m->payerType) {
      b.payerType = L(m->payerType);
      b.payerTypeNumber = m->typeNumber;
      b.efw2 = L("Employment_Code");
      b.InCell(payersCell);
    } else {
      b.employerKind = L(m->employerKind);
      b.efw2 = L("Employer_Kind");
      b.InCell(employersCell);
    }
    b.efw2Code = L(m->code);
    // True once, when the eighth mark is reached: sick pay becomes the eighth box, "None apply"
    // the ninth, and the result has thirteen boxes.
    if (out.size() == 7) {
      // Third-party sick pay stands beside the kinds of payer on the form.
      Box sick = MarkBox(L(sickPay.column), L(sickPay.name), L("Third-party sick pay")).At(sickPay.at)
                     .InCell(sickPayCell);
      sick.payerType = L("Third-party sick pay");
      sick.payerTypeNumber = 8;
      sick.efw2 = L("Third_Party_Indicator");
      out.push_back(sick);
    }
    out.push_back(b);
    ++m;
  }
  return out;
}

// The data module's columns under the shape: PERSON row, return row and
// the totals row's payer and filler columns.
static void StateDataModule(Entry &e) {
  const Shape &s = e.shape;
  // Replaces the whole return row, so columns removed, moved or given another source before this
  // are lost.
  e.create = CommonCreate(s);
  if (!s.payerName2) Remove(e.create, s.payer + L("NAME2"));
  TotalsDef &t = e.totals;
  // The totals row borrows columns of an ordinary print row: its label goes in the payer's city
  // line, the count in the phone and the TIN in the payee's full name, from which the closing
  // update copies it to the SSN column.
  t.name = s.payer + L("NAME");
  t.name2 = s.payer + L("NAME2");
  t.labelColumn = s.payer + L("CSZ");
  t.countColumn = s.payer + L("PHONE");
  t.tinColumn = s.payee + L("FULLNAME");
  t.fillerNames = QStringList{s.payee + L("FNAME"), s.payee + L("LNAME"), s.payee + L("NAME2")};
  t.closing = {TinFromFullName(s.payee)};
}

Entry StockTransfer(const char *code, const char *amount, const char *payerWord) {
  const QByteArray print = QByteArray("Print") + code;
  const QByteArray question = QByteArray(code) + " form for the same employee?";
  const QByteArray shortCode = QByteArray(code).mid(2);  // "21", "22"
  // For "3921" this passes print table "Print3921" and short code "21".
  Entry f = PrReturn(code, code, question.constData(), EFile::None, shortCode.constData(), print.constData(), amount);
  f.clearTax = true;
  f.shape.streets = {L("R_ADDR1")};
  // The street has changed, so the return row is made again; the lines after this one adjust what
  // it rebuilds and have to stay below it.
  Reshape(f, f.shape);
  MoveBefore(f.create, L("ID_CLIENT"), L("P_NAME"));
  f.totals.label = kEmployees;
  f.totals.tinColumn = L("R_SSN");
  f.totals.amounts[0].format = AmountFormat::ZeroOnly;
  // The TIN goes straight into R_SSN here, so the update that would copy it from the full name is
  // dropped.
  f.totals.closing.clear();
  f.boxes = PayerRecipientBoxes(f.shape);
  RemoveBox(f.boxes, L("TIN_2"));  // the forms have no 2nd TIN notice
  const QString payer = QString::fromLatin1(payerWord);
  RowOf(f.boxes, "P_NAME")
      .Caption(payer + QStringLiteral(" name, street address, city or town, state or province, country, and ZIP or "
                                      "foreign postal code"));
  RowOf(f.boxes, "FEDERALID").Caption(payer + QStringLiteral(" federal identification number"));
  RowOf(f.boxes, "R_SSN").Caption("EMPLOYEE'S identification number");
  RowOf(f.boxes, "R_FNAME").Caption("EMPLOYEE'S name");
  RowOf(f.boxes, "ACCT_NO").Caption("Account number (see instructions)");
  return f;
}

Box SharesBox(const char *column, const char *name, const char *caption) {
  // Shares may be counted in fractions: the box keeps a typed point.
  Box shares = CodeBox(L(column), L(name), L(caption), 8, Keys::Decimal).As(Kind::Text);
  shares.data = true;
  return shares;
}

Entry PrReturn(const char *code, const char *display, const char *question, EFile efile, const char *shortCode,
               const char *printTable, const char *amounts) {
  Entry f = Return(code, display, question, efile, shortCode);
  f.printTable = L(printTable);
  f.person = StandardPerson(true);
  f.insertEmpLabel = L("Person.InsertEmp") + f.code;
  f.createLabel = L("Create ") + f.code;
  TotalsDef &t = f.totals;
  t.label = kPayees;
  t.amounts = Amounts(amounts);
  t.idClient = L("99");
  // Writes only what follows from the shape; the label, amounts and client number set above stay,
  // here and in a later Reshape.
  StateDataModule(f);
  f.totalsLabel = L("Create ") + f.printTable;
  return f;
}

void Reshape(Entry &e, const Shape &shape) {
  // The argument may be the entry's own shape, changed in place, as in StockTransfer.
  e.shape = shape;
  e.tinColumn = shape.tin;
  StateDataModule(e);
}

}  // namespace formtable::make
