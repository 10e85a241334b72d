#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The height of a row of boxes on the paper form (twips).
constexpr int kRow = 467;

// One box of the W-2c as it stands twice on the form: the value previously
// reported (its plain column, screen box ending in a or A) and the correct
// value (its CORR_ twin, ending in b or B).
struct Pair {
  const char *reported, *correct, *reportedName, *correctName, *caption;
};

void AddPair(std::vector<Box> &b, const Pair &p, Kind kind, int maxLength, bool upper = false, int stateLine = 0) {
  Box reported = BlockBox(L(p.reported), L(p.reportedName), L(p.caption), kind, maxLength, Group::Return);
  reported.upper = upper;
  reported.stateLine = stateLine;
  Box correct = reported;
  correct.column = L(p.correct);
  correct.name = L(p.correctName);
  correct.caption = L("Correct information");
  correct.corrects = reported.column;
  b.push_back(reported);
  b.push_back(correct);
}

// Box c: every new correction shows the tax year already.
Box YearCorrected() {
  const Rect taxYear{6020, 1130, 2660, 700};
  Box b = BlockBox(L("YR_CORR"), L("txtAYear"), L("c Tax year/Form corrected"), Kind::Text, 4, Group::Return)
              .Import("YEAR", 0, 92).At(taxYear, 0, 6);
  b.filledOnNew = true;
  return b;
}

// The W-2c's boxes in the order of the screen: the identity part (boxes a
// to i), then boxes 1 to 20, each as previously reported and as correct.
// No box makes a W-2c complete: the user's answer to the completion
// question does (YEAR).
std::vector<Box> W2CBoxes() {
  constexpr Group P = Group::Payer, R = Group::Recipient, Ret = Group::Return, H = Group::Hidden;
  const Rect employer{699, 1130, 5321, 1866}, taxYear{6020, 1130, 2660, 700}, address{6020, 3930, 5182, 933};
  std::vector<Box> b = {
      YearCorrected(),
      BlockBox(L("FORM_CORR"), L("txtACorrect"), {}, Kind::Text, 0, H).At(taxYear, 0, 7),
      BlockBox(L("VOID"), L("txtAVoid"), {}, Kind::Mark, 1, H),
      BlockBox(L("E_FEDIDNO"), L("txtEIN"), L("b Employer's Federal EIN"), Kind::Text, 11, P, Source::FedID)
          .At({699, 2996, 5321, 467}),
      BlockBox(L("E_NAME"), L("txtE_Name1"), L("a Employer's name, address, and ZIP code"), Kind::Escaped, 0, P,
               Source::Payer).At(employer),
      BlockBox(L("E_NAME2"), L("txtE_Name2"), {}, Kind::Escaped, 0, P, Source::Payer2).At(employer, 1),
      BlockBox(L("E_ADDRLN1"), L("txtE_Address"), {}, Kind::Escaped, 0, P, Source::Address1).At(employer, 2),
      BlockBox(L("E_ADDRLN2"), L("txtE_Address2"), {}, Kind::Escaped, 0, P, Source::Address2).At(employer, 3),
      BlockBox(L("E_CSZ"), L("txtE_State_Zip"), {}, Kind::Escaped, 0, P, Source::E_CSZ).At(employer, 4),
      MarkBox(L("EE_CORR"), L("txtCorrect"),
              L("e Corrected SSN and/or name (Check this box and complete boxes f and/or g if incorrect on form "
                "previously filed.)")).Import("CORR_NAME", 1, 2).At({10931, 2063, 160, 160})
          .InCell({6020, 1830, 5182, 467}),
      // What the W-2c import reads into each box: the sheet column's title (its
      // staging column too), the characters kept and the place in the import's
      // row. Places 9 to 11 are the import's own city, state and ZIP columns;
      // box 9 and the year corrected (the year the user gives) are not on the
      // workbook.
      BlockBox(L("EE_SSN"), L("txtCorrectSSN"), L("d Employee's correct SSN"), Kind::Text, 11, R, Source::SSN)
          .Import("CORR_SSN", 20, 1).At({8680, 1130, 2522, 700}),
      BlockBox(L("INCOR_SSN"), L("txtIncorrect_SSN"), L("f Employee's previously reported SSN"), Kind::Text, 11, Ret)
          .Import("INCORR_SSN", 20, 12).At({6020, 2530, 5182, 467}),
      BlockBox(L("INCOR_NAM"), L("txtIncorrectName"), L("g Employee's previously reported name"), Kind::Escaped, 40,
               Ret).Import("INCORR_NAME", 50, 13).At({6020, 2996, 5182, 467}),
      BlockBox(L("EE_FNAME"), L("txtFirst"), L("h Employee's first name and initial"), Kind::Escaped, 40, R,
               Source::FName).Import("FIRSTNAME", 50, 3).At({6020, 3463, 2660, 467}, 0, 12),
      BlockBox(L("EE_MNAME"), L("txtMI"), {}, Kind::Text, 1, R, Source::MI).Import("MI", 1, 4)
          .At({6020, 3463, 2660, 467}, 0, 13),
      BlockBox(L("EE_LNAME"), L("txtLast"), L("Last name"), Kind::Escaped, 40, R, Source::LName)
          .Import("LASTNAME", 50, 5).At({8680, 3463, 2100, 467}),
      BlockBox(L("EE_SUFFIX"), L("txtSuffix"), L("Suff."), Kind::Text, 3, R, Source::Suffix).Import("SUFFIX", 3, 6)
          .At({10780, 3463, 422, 467}),
      BlockBox(L("EE_ADDR1"), L("txtEE_Address"), L("i Employee's address and ZIP code"), Kind::Escaped, 40, R,
               Source::Address).Import("ADDRESS1", 40, 7).At(address),
      BlockBox(L("EE_ADDR2"), L("txtEE_Address2"), {}, Kind::Escaped, 40, R, Source::Address2Line)
          .Import("ADDRESS2", 40, 8).At(address, 1),
      BlockBox(L("EE_CSZ"), L("txtEE_State_Zip"), {}, Kind::Escaped, 54, R, Source::CSZ).At(address, 2),
  };
  const Pair amounts[] = {
      {"WAGES", "CORR_WAGE", "txt_1a", "txt_1b", "1 Wages, tips, other compensation"},
      {"FEDTX_WH", "CORR_TXWH", "txt_2a", "txt_2b", "2 Federal income tax withheld"},
      {"SS_WAGES", "CORR_SSWG", "txt_3a", "txt_3b", "3 Social security wages"},
      {"SSTX_WH", "CORR_SSTX", "txt_4a", "txt_4b", "4 Social security tax withheld"},
      {"MED_WAGES", "CORR_MED", "txt_5a", "txt_5b", "5 Medicare wages and tips"},
      {"MEDTX_WH", "CORR_MTAX", "txt_6a", "txt_6b", "6 Medicare tax withheld"},
      {"SS_TIPS", "CORR_SSTP", "txt_7a", "txt_7b", "7 Social security tips"},
      {"ALLOC_TPS", "CORR_ALLO", "txt_8a", "txt_8b", "8 Allocated tips"},
      {"ADV_PMT", "CORR_ADV", "txt_9a", "txt_9b", "9"},
      {"DEPENDENT", "CORR_DEPEND", "txt_10a", "txt_10b", "10 Dependent care benefits"},
      {"NONQUALIFIED", "CORR_NON", "txt_11a", "txt_11b", "11 Nonqualified plans"},
  };
  for (const Pair &p : amounts) AddPair(b, p, Kind::Amount, 12);
  for (int i = 0; i < 4; ++i) {
    const QByteArray x(1, char('A' + i)), l(1, char('a' + i));
    const QByteArray code = "CODE12" + x, corrCode = "CORR_CODE12" + x, amount = "AMT12" + x,
                     corrAmount = "CORR_AMT12" + x, line = "12" + l;
    const QByteArray codeName = "txt_" + line + "CodeA", corrCodeName = "txt_" + line + "CodeB",
                     amountName = "txt_" + line + "AmtA", corrAmountName = "txt_" + line + "AmtB";
    const QByteArray caption = i == 0 ? QByteArray("12a See instructions for box 12") : line;
    AddPair(b, {code, corrCode, codeName, corrCodeName, caption}, Kind::Code, 2, true);
    AddPair(b, {amount, corrAmount, amountName, corrAmountName, ""}, Kind::Amount, 12);
  }
  const Pair marks[] = {
      {"STAT_EE", "CORR_STAT", "txtPre_Stat_E", "txtCorr_Stat_E", "13 Statutory employee"},
      {"RETIRE_PLAN", "CORR_RETIRE", "txtPre_Retire", "txtCorr_Retire", "Retirement plan"},
      {"THIRD_PARTY", "CORR_3RD_PARTY", "txtPre_Sickpay", "txtCorr_Sickpay", "Third-party sick pay"},
  };
  for (const Pair &p : marks) AddPair(b, p, Kind::Mark, 1);
  for (int i = 1; i <= 3; ++i) {
    const QByteArray n = QByteArray::number(i);
    AddPair(b, {"OTHER" + n, "CORR_OTHER" + n, "txt14_" + n + "a", "txt14_" + n + "b",
                i == 1 ? "14 Other (see instructions)" : ""},
            Kind::Escaped, 14, true);
  }
  // Boxes 15 to 20, a line for each state: each box's column (its correct
  // twin is CORR_ before it) and its screen name, the line's number behind
  // them, and "A"/"B" on the screen names.
  const struct {
    const char *column, *name, *caption;
    Kind kind;
    int maxLength;
    bool upper;
  } stateBoxes[] = {
      {"STATE", "txt15_State", "15 State", Kind::Code, 2, true},
      {"STATE_LN", "txt15_StLn", "Employer's state ID number", Kind::Text, 15, true},
      {"STWG", "txt16_StWg", "16 State wages, tips, etc.", Kind::Amount, 12, false},
      {"STTX", "txt17_StTx", "17 State income tax", Kind::Amount, 12, false},
      {"LCWG", "txt18_LcWg", "18 Local wages, tips, etc.", Kind::Amount, 12, false},
      {"LCTX", "txt19_LcTx", "19 Local income tax", Kind::Amount, 12, false},
      {"LCNAME", "txt20_LcNm", "20 Locality name", Kind::Escaped, 15, true},
  };
  for (int i = 1; i <= 2; ++i) {
    const QByteArray n = QByteArray::number(i);
    for (const auto &s : stateBoxes) {
      const QByteArray column = s.column + n, name = s.name + n;
      AddPair(b, {column, "CORR_" + column, name + "A", name + "B", i == 1 ? s.caption : ""}, s.kind, s.maxLength,
              s.upper, i);
    }
  }
  for (Box &box : b)
    if (box.kind == Kind::Code && box.stateLine) box.keys = Keys::Letters;
  b.push_back(BlockBox(L("ID_CLIENT"), L("lblIDClient"), {}, Kind::Text, 0, H, Source::IDClient));
  Add(b, KeyBoxes());
  return b;
}

// The screen drawn as the form, on a grid of eight columns (an amount takes
// two): the identity part on top, then boxes 1 to 11 two pairs to a row,
// box 13's marks, box 12 and box 14, and the state and local lines, each
// box's previously reported value left of its correct one.
void PlaceW2CBoxes(std::vector<Box> &boxes) {
  // Row 0 holds the form's year.
  std::vector<std::pair<QString, Cell>> cells = {
      {L("txtAYear"), {1, 0, 1}},         {L("txtCorrect"), {1, 1, 3}},       {L("txtCorrectSSN"), {1, 4, 2}},
      {L("txtIncorrect_SSN"), {1, 6, 2}}, {L("txtEIN"), {2, 0, 2}},           {L("txtIncorrectName"), {2, 2, 4}},
      {L("txtE_Name1"), {3, 0, 4}},       {L("txtE_Name2"), {3, 4, 4}},       {L("txtE_Address"), {4, 0, 4}},
      {L("txtE_Address2"), {4, 4, 4}},    {L("txtE_State_Zip"), {5, 0, 4}},   {L("txtFirst"), {6, 0, 2}},
      {L("txtMI"), {6, 2, 1}},            {L("txtLast"), {6, 3, 3}},          {L("txtSuffix"), {6, 6, 1}},
      {L("txtEE_Address"), {7, 0, 4}},    {L("txtEE_Address2"), {7, 4, 4}},   {L("txtEE_State_Zip"), {8, 0, 4}},
  };
  int row = 9;
  // Two pairs to a row: a previously reported box and its correct box each.
  const auto pairs = [&](const QStringList &names) {
    for (qsizetype i = 0; i < names.size(); ++i) {
      cells.push_back({names[i], {row, int(i % 4) * 2, 2}});
      if (i % 4 == 3 || i + 1 == names.size()) ++row;
    }
  };
  QStringList amounts;
  // Box 9 is kept but not shown.
  for (int n = 1; n <= 11; ++n)
    if (n != 9) amounts << QStringLiteral("txt_%1a").arg(n) << QStringLiteral("txt_%1b").arg(n);
  pairs(amounts);
  int column = 0;
  for (const char *mark : {"txtPre_Stat_E", "txtCorr_Stat_E", "txtPre_Retire", "txtCorr_Retire", "txtPre_Sickpay",
                           "txtCorr_Sickpay"})
    cells.push_back({L(mark), {row, column++, 1}});
  ++row;
  for (int i = 0; i < 4; ++i, ++row) {
    const QString l = QChar(u'a' + i);
    cells.push_back({QStringLiteral("txt_12%1CodeA").arg(l), {row, 0, 1}});
    cells.push_back({QStringLiteral("txt_12%1AmtA").arg(l), {row, 1, 2}});
    cells.push_back({QStringLiteral("txt_12%1CodeB").arg(l), {row, 3, 1}});
    cells.push_back({QStringLiteral("txt_12%1AmtB").arg(l), {row, 4, 2}});
  }
  QStringList others;
  for (int n = 1; n <= 3; ++n) others << QStringLiteral("txt14_%1a").arg(n) << QStringLiteral("txt14_%1b").arg(n);
  pairs(others);
  for (int line = 1; line <= 2; ++line) {
    const QString n = QString::number(line);
    cells.push_back({L("txt15_State") + n + u'A', {row, 0, 1}});
    cells.push_back({L("txt15_State") + n + u'B', {row, 1, 1}});
    cells.push_back({L("txt15_StLn") + n + u'A', {row, 2, 2}});
    cells.push_back({L("txt15_StLn") + n + u'B', {row, 4, 2}});
    ++row;
    QStringList figures;
    for (const char *box : {"txt16_StWg", "txt17_StTx", "txt18_LcWg", "txt19_LcTx", "txt20_LcNm"})
      figures << L(box) + n + u'A' << L(box) + n + u'B';
    pairs(figures);
  }
  for (const auto &[name, cell] : cells)
    for (Box &b : boxes)
      if (b.name == name) b.cell = cell;
}

}  // namespace

// Form W-2c, Corrected Wage and Tax Statement: its returns are found by
// PERSID; it keeps no print totals row and no data module of the common kind.
Entry W2C() {
  Entry f = Return("W2C", "W-2C", "W-2C form for the same employee?", EFile::None, "2C");
  f.title = L("Corrected Wage and Tax Statement");
  f.shape = EmployeeShape();
  f.shape.streets = {L("EE_ADDR1"), L("EE_ADDR2")};
  f.payerColumns.tin = L("E_FEDIDNO");
  f.tinColumn.clear();
  f.employeesNoun = f.needsEin = f.finishedByYear = true;
  f.summarisedOn1096 = false;
  f.linkOnDeactivate = false;
  f.clearOnPayerChoice = f.byPersId = f.clearEmpWithoutPayee = f.cancelClearsAll = true;
  f.printedReset = PrintedReset::None;
  f.tabs = true;
  f.boxes = W2CBoxes();
  PlaceW2CBoxes(f.boxes);
  // No state line of the common kind: a payer's state ID numbers saved later
  // do not reach a correction already made (the screen fills an empty
  // correct state ID number itself).
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Employee;
  f.menuItem = L("mnuW2C");
  f.menuTip.body = L("This is a corrected Form W-2, Wage and Tax Statement, (or Form W-2AS, W-2CM, W-2GU, W-2VI or "
                     "W-2c) for the tax year shown in box c.");
  f.tipSaysEfiled = true;
  f.toolButton = {L("cmdW2C"), L("W2C"), L("W2C Tax Form"), false};
  f.instructionsOption = L("optW2CW3C");
  f.instructionsFile = L("iw2-w3-w2c-w3c.pdf");
  f.instructionsPlace = {L("W-2C and W-3C"), 2, 6};
  f.inPayeeFile = false;
  f.rolledOver = false;
  // Where its boxes stand on the form of Rev. 8-2014 (twips on its one-page
  // slot), measured on its official copies, which all stand alike: the
  // employer's boxes a and b on the left, the employee's boxes c to i on the
  // right; boxes 1 to 14 below in four columns, each box as previously
  // reported left of its correct value, the odd boxes in the left pair and
  // the even ones and box 12 in the right pair; then the state lines and
  // the locality lines, line 1 in the left pair and line 2 in the right,
  // the state's ID number on its own row under the state.
  const Rect address{6020, 3930, 5182, 933};
  for (Box &b : f.boxes)
    if (b.place.box == address) b.place.captionBelow = true;
  // The four columns: previously reported and correct on the left, and on
  // the right.
  const int x[] = {699, 3360, 6020, 8680}, w[] = {2661, 2660, 2660, 2522};
  const auto pair = [&](const char *reported, const char *correct, int side, int y, int h = kRow, int line = 0) {
    SetPlaces(f.boxes, {{reported, {x[2 * side], y, w[2 * side], h}, line},
                        {correct, {x[2 * side + 1], y, w[2 * side + 1], h}, line}});
  };
  const char *odd[][2] = {{"WAGES", "CORR_WAGE"}, {"SS_WAGES", "CORR_SSWG"}, {"MED_WAGES", "CORR_MED"},
                          {"SS_TIPS", "CORR_SSTP"}, {"ADV_PMT", "CORR_ADV"},   {"NONQUALIFIED", "CORR_NON"}};
  const char *even[][2] = {{"FEDTX_WH", "CORR_TXWH"}, {"SSTX_WH", "CORR_SSTX"}, {"MEDTX_WH", "CORR_MTAX"},
                           {"ALLOC_TPS", "CORR_ALLO"}, {"DEPENDENT", "CORR_DEPEND"}};
  for (int r = 0; r < 6; ++r) pair(odd[r][0], odd[r][1], 0, 5096 + r * kRow);
  for (int r = 0; r < 5; ++r) pair(even[r][0], even[r][1], 1, 5096 + r * kRow);
  RowOf(f.boxes, "WAGES").Import("PRE_BOX1", 15, 14);
  RowOf(f.boxes, "CORR_WAGE").Import("CORR_BOX1", 15, 15);
  RowOf(f.boxes, "FEDTX_WH").Import("PRE_BOX2", 15, 16);
  RowOf(f.boxes, "CORR_TXWH").Import("CORR_BOX2", 15, 17);
  RowOf(f.boxes, "SS_WAGES").Import("PRE_BOX3", 15, 18);
  RowOf(f.boxes, "CORR_SSWG").Import("CORR_BOX3", 15, 19);
  RowOf(f.boxes, "SSTX_WH").Import("PRE_BOX4", 15, 20);
  RowOf(f.boxes, "CORR_SSTX").Import("CORR_BOX4", 15, 21);
  RowOf(f.boxes, "MED_WAGES").Import("PRE_BOX5", 15, 22);
  RowOf(f.boxes, "CORR_MED").Import("CORR_BOX5", 15, 23);
  RowOf(f.boxes, "MEDTX_WH").Import("PRE_BOX6", 15, 24);
  RowOf(f.boxes, "CORR_MTAX").Import("CORR_BOX6", 15, 25);
  RowOf(f.boxes, "SS_TIPS").Import("PRE_BOX7", 15, 26);
  RowOf(f.boxes, "CORR_SSTP").Import("CORR_BOX7", 15, 27);
  RowOf(f.boxes, "ALLOC_TPS").Import("PRE_BOX8", 15, 28);
  RowOf(f.boxes, "CORR_ALLO").Import("CORR_BOX8", 15, 29);
  // Box 9 is shaded on this revision: nothing prints there.
  RowOf(f.boxes, "ADV_PMT").Import("PRE_BOX9", 0, 30).At({}, 0, 0);
  RowOf(f.boxes, "CORR_ADV").Import("CORR_BOX9", 0, 31).At({}, 0, 1);
  RowOf(f.boxes, "DEPENDENT").Import("PRE_BOX10", 15, 32);
  RowOf(f.boxes, "CORR_DEPEND").Import("CORR_BOX10", 15, 33);
  RowOf(f.boxes, "NONQUALIFIED").Import("PRE_BOX11", 15, 34);
  RowOf(f.boxes, "CORR_NON").Import("CORR_BOX11", 15, 35);
  RowOf(f.boxes, "CODE12A").Import("PRE_CODE12A", 2, 36);
  RowOf(f.boxes, "AMT12A").Import("PRE_AMT12A", 15, 37);
  RowOf(f.boxes, "CORR_CODE12A").Import("CORR_CODE12A", 2, 38);
  RowOf(f.boxes, "CORR_AMT12A").Import("CORR_AMT12A", 15, 39);
  RowOf(f.boxes, "CODE12B").Import("PRE_CODE12B", 2, 40);
  RowOf(f.boxes, "AMT12B").Import("PRE_AMT12B", 15, 41);
  RowOf(f.boxes, "CORR_CODE12B").Import("CORR_CODE12B", 2, 42);
  RowOf(f.boxes, "CORR_AMT12B").Import("CORR_AMT12B", 15, 43);
  RowOf(f.boxes, "CODE12C").Import("PRE_CODE12C", 2, 44);
  RowOf(f.boxes, "AMT12C").Import("PRE_AMT12C", 15, 45);
  RowOf(f.boxes, "CORR_CODE12C").Import("CORR_CODE12C", 2, 46);
  RowOf(f.boxes, "CORR_AMT12C").Import("CORR_AMT12C", 15, 47);
  RowOf(f.boxes, "CODE12D").Import("PRE_CODE12D", 2, 48);
  RowOf(f.boxes, "AMT12D").Import("PRE_AMT12D", 15, 49);
  RowOf(f.boxes, "CORR_CODE12D").Import("CORR_CODE12D", 2, 50);
  RowOf(f.boxes, "CORR_AMT12D").Import("CORR_AMT12D", 15, 51);
  RowOf(f.boxes, "STAT_EE").Import("PRE_STAT_EMP", 1, 52);
  RowOf(f.boxes, "RETIRE_PLAN").Import("PRE_RET_PLAN", 1, 53);
  RowOf(f.boxes, "THIRD_PARTY").Import("PRE_SICKPAY", 1, 54);
  RowOf(f.boxes, "CORR_STAT").Import("CORR_STAT_EMP", 1, 55);
  RowOf(f.boxes, "CORR_RETIRE").Import("CORR_RET_PLAN", 1, 56);
  RowOf(f.boxes, "CORR_3RD_PARTY").Import("CORR_SICKPAY", 1, 57);
  RowOf(f.boxes, "OTHER1").Import("PRE_BOX14_1", 20, 58);
  RowOf(f.boxes, "OTHER2").Import("PRE_BOX14_2", 20, 59);
  RowOf(f.boxes, "OTHER3").Import("PRE_BOX14_3", 20, 60);
  RowOf(f.boxes, "CORR_OTHER1").Import("CORR_BOX14_1", 20, 61);
  RowOf(f.boxes, "CORR_OTHER2").Import("CORR_BOX14_2", 20, 62);
  RowOf(f.boxes, "CORR_OTHER3").Import("CORR_BOX14_3", 20, 63);
  RowOf(f.boxes, "STATE1").Import("PRE_STATE1", 2, 64);
  RowOf(f.boxes, "STATE_LN1").Import("PRE_ST_ID1", 20, 65);
  RowOf(f.boxes, "STWG1").Import("PRE_ST_WAGE1", 15, 66);
  RowOf(f.boxes, "STTX1").Import("PRE_ST_TAX1", 15, 67);
  RowOf(f.boxes, "CORR_STATE1").Import("CORR_STATE1", 2, 68);
  RowOf(f.boxes, "CORR_STATE_LN1").Import("CORR_ST_ID1", 20, 69);
  RowOf(f.boxes, "CORR_STWG1").Import("CORR_ST_WAGE1", 15, 70);
  RowOf(f.boxes, "CORR_STTX1").Import("CORR_ST_TAX1", 15, 71);
  RowOf(f.boxes, "STATE2").Import("PRE_STATE2", 2, 72);
  RowOf(f.boxes, "STATE_LN2").Import("PRE_ST_ID2", 20, 73);
  RowOf(f.boxes, "STWG2").Import("PRE_ST_WAGE2", 15, 74);
  RowOf(f.boxes, "STTX2").Import("PRE_ST_TAX2", 15, 75);
  RowOf(f.boxes, "CORR_STATE2").Import("CORR_STATE2", 2, 76);
  RowOf(f.boxes, "CORR_STATE_LN2").Import("CORR_ST_ID2", 20, 77);
  RowOf(f.boxes, "CORR_STWG2").Import("CORR_ST_WAGE2", 15, 78);
  RowOf(f.boxes, "CORR_STTX2").Import("CORR_ST_TAX2", 15, 79);
  RowOf(f.boxes, "LCWG1").Import("PRE_LC_WAGE1", 15, 80);
  RowOf(f.boxes, "LCTX1").Import("PRE_LC_TAX1", 15, 81);
  RowOf(f.boxes, "LCNAME1").Import("PRE_LC_NAME1", 20, 82);
  RowOf(f.boxes, "CORR_LCWG1").Import("CORR_LC_WAGE1", 15, 83);
  RowOf(f.boxes, "CORR_LCTX1").Import("CORR_LC_TAX1", 15, 84);
  RowOf(f.boxes, "CORR_LCNAME1").Import("CORR_LC_NAME1", 20, 85);
  RowOf(f.boxes, "LCWG2").Import("PRE_LC_WAGE2", 15, 86);
  RowOf(f.boxes, "LCTX2").Import("PRE_LC_TAX2", 15, 87);
  RowOf(f.boxes, "LCNAME2").Import("PRE_LC_NAME2", 20, 88);
  RowOf(f.boxes, "CORR_LCWG2").Import("CORR_LC_WAGE2", 15, 89);
  RowOf(f.boxes, "CORR_LCTX2").Import("CORR_LC_TAX2", 15, 90);
  RowOf(f.boxes, "CORR_LCNAME2").Import("CORR_LC_NAME2", 20, 91);
  // Box 12 under box 10: a code and an amount on each side, 12d taller.
  for (int i = 0; i < 4; ++i) {
    const QByteArray l(1, char('A' + i));
    const int y = 7430 + i * kRow, h = i == 3 ? 700 : kRow;
    SetPlaces(f.boxes, {{("CODE12" + l).constData(), {6020, y, 700, h}},
                        {("AMT12" + l).constData(), {6720, y, 1960, h}},
                        {("CORR_CODE12" + l).constData(), {8680, y, 700, h}},
                        {("CORR_AMT12" + l).constData(), {9380, y, 1822, h}}});
  }
  // 12a's caption runs across its code and its amount, as on the form.
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("CODE12A") || b.column == QLatin1String("CORR_CODE12A")) b.place.paperCaption = L("12a");
  // Box 13's three marks on each side, in one ruled cell a side.
  const char *previous[] = {"STAT_EE", "RETIRE_PLAN", "THIRD_PARTY"};
  const char *correct[] = {"CORR_STAT", "CORR_RETIRE", "CORR_3RD_PARTY"};
  const int markX[] = {281, 981, 1792};
  for (int i = 0; i < 3; ++i) {
    SetPlaces(f.boxes, {{previous[i], {x[0] + markX[i], 8137, 198, 198}},
                        {correct[i], {x[1] + markX[i] - 1, 8137, 198, 198}}});
    SetCell(f.boxes, previous[i], {x[0], 7896, w[0], kRow});
    SetCell(f.boxes, correct[i], {x[1], 7896, w[1], kRow});
  }
  // Box 14's three lines on each side share one box.
  for (int i = 0; i < 3; ++i) {
    const QByteArray n = QByteArray::number(i + 1);
    pair(("OTHER" + n).constData(), ("CORR_OTHER" + n).constData(), 0, 8363, 1167, i);
  }
  // The state and locality lines: the state, its ID number, boxes 16 and
  // 17; then under the locality heading boxes 18 to 20.
  std::vector<FormText> lineTwo;
  const auto captionOf = [&](const QByteArray &column) {
    for (const Box &b : f.boxes)
      if (b.column == QLatin1String(column)) return b.caption;
    return QString();
  };
  for (int line = 0; line < 2; ++line) {
    const QByteArray n = QByteArray::number(line + 1);
    const struct {
      const char *column;
      int y;
    } rows[] = {{"STATE", 9996}, {"STATE_LN", 10463}, {"STWG", 10930}, {"STTX", 11396},
                {"LCWG", 12330}, {"LCTX", 12796},     {"LCNAME", 13263}};
    for (const auto &r : rows) {
      const QByteArray reported = r.column + n, correct = "CORR_" + reported;
      pair(reported.constData(), correct.constData(), line, r.y);
      if (line == 1)
        for (int c = 2; c < 4; ++c) lineTwo.push_back({captionOf(QByteArray(r.column) + "1"), {x[c], r.y, w[c], kRow}});
    }
  }
  // The printed sheet: one form to a page, its title block, the column
  // headings and its copies. On blank paper line 2 of the state and
  // locality boxes is captioned as the form prints it, like line 1.
  f.sheet.perPage = 1;
  f.sheet.texts = {{L("44444"), {875, 799, 700, 219}, 9, true},
                   {L("OMB No. 1545-0008"), {2040, 930, 1500, 180}, 6},
                   {L("Form"), {700, 14230, 380, 200}, 7},
                   {L("W-2c"), {1080, 14080, 1100, 360}, 14, true},
                   {L("(Rev. 8-2014)"), {2240, 14200, 1000, 200}, 6},
                   {L("Corrected Wage and Tax Statement"), {4086, 14150, 5000, 280}, 9, true},
                   {L("Department of the Treasury\nInternal Revenue Service"), {9500, 14080, 1702, 360}, 6}};
  const struct {
    const char *text;
    int y;
  } headings[] = {{"State Correction Information", 9530}, {"Locality Correction Information", 11863}};
  for (const auto &h : headings) f.sheet.texts.push_back({L(h.text), {699, h.y, 10503, 233}, 8, true});
  for (const int y : {4862, 9763, 12096})
    for (int c = 0; c < 4; ++c)
      f.sheet.texts.push_back({c % 2 ? L("Correct information") : L("Previously reported"), {x[c] + 100, y, w[c] - 200, 233},
                               8, true});
  for (const Rect &amount : {Rect{6720, 7430, 1960, kRow}, Rect{9380, 7430, 1822, kRow}})
    f.sheet.texts.push_back({L("See instructions for box 12"), {amount.x + 40, amount.y + 15, amount.w - 80, 170}, 5.5});
  for (FormText &t : lineTwo) {
    t.points = 5.5;
    t.ruled = true;
    f.sheet.texts.push_back(t);
  }
  const Rect captionAt{5600, 13735, 5602, 345};
  f.sheet.copies = {
      {L("A"), L("Copy A - For Social Security Administration"), captionAt},
      {L("1"), L("Copy 1 - For State, City, or Local Tax Department"), captionAt},
      {L("B"), L("Copy B - To Be Filed With Employee's FEDERAL Tax Return"), captionAt},
      {L("C"), L("Copy C - For EMPLOYEE'S RECORDS (See Notice to Employee on the back of Copy B.)"), captionAt},
      {L("2"), L("Copy 2 - To Be Filed With Employee's State, City, or Local Income Tax Return"), captionAt},
      {L("D"), L("Copy D - For Employer"), captionAt}};
  // What its printing does that another type's does not.
  f.print.copies = L("ABCD12");
  // The employee's copies B, C and 2 have pre-printed files of their own
  // (the SSN as the print choice says, as on blank paper); the employer's
  // Copy D and the state's Copy 1 print on Copy A's, with the whole SSN.
  f.print.preAs = f.print.previewPreAs = L("DA1A");
  f.print.prePattern = L("rptw2corr_%1_pre.rpt");
  f.print.blankPattern = L("rptw2corr_%1_laser.rpt");
  f.print.blankCopyA = true;
  f.print.perKey = true;
  f.print.codeInMessages = true;
  f.print.group = PrintGroup::W2Family;
  f.print.lines = AlignLines::None;
  f.print.ssnQuestion = false;
  f.print.layout = PrintLayout::TwoUp;
  f.print.copyD = PrintCopyD::Kept;
  return f;
}

}  // namespace formtable::entries
