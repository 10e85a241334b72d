#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The height of a row of boxes on the paper form (twips).
constexpr int kRow = 467;

// The four columns of boxes on the form: previously reported and correct,
// twice across.
constexpr int kX[] = {699, 3360, 6020, 8680}, kW[] = {2661, 2660, 2660, 2522};

// One box of the W-2c as it stands twice on the form: the value previously
// reported (its plain column, screen box ending in a or A) and the correct
// value (its CORR_ twin, ending in b or B), which names the value it
// corrects. The import reads them from sheet columns of one title, PRE_
// and CORR_ before it.
struct Pair {
  Box reported, correct;
  Pair(const char *reportedColumn, const char *reportedName, const char *caption, Kind kind, int maxLength,
       bool upper = false, int stateLine = 0) {
    reported = BlockBox(L(reportedColumn), L(reportedName), L(caption), kind, maxLength, Group::Return);
    reported.upper = upper;
    reported.stateLine = stateLine;
    correct = reported;
    correct.column = L("CORR_") + reported.column;
    correct.caption = L("Correct information");
    correct.corrects = reported.column;
  }
  // The correct twin's column and screen box where they are not the plain
  // ones with CORR_ before and "b" after.
  Pair &Twin(const char *column, const char *name) {
    correct.column = L(column);
    correct.name = L(name);
    return *this;
  }
  Pair &Import(const char *title, int width, int reportedPlace, int correctPlace) {
    reported.Import(L("PRE_") + L(title), width, reportedPlace);
    correct.Import(L("CORR_") + L(title), width, correctPlace);
    return *this;
  }
  // The pair on the screen: the previously reported box in the cell given,
  // its correct twin in the cell right of it, of the same span.
  Pair &OnScreen(int row, int column, int span) {
    reported.OnScreen(row, column, span);
    correct.OnScreen(row, column + span, span);
    return *this;
  }
  // The pair on the form: on side 0 the left two columns, on side 1 the
  // right two; the line of its box the values take.
  Pair &At(int side, int y, int h = kRow, int line = 0) {
    reported.At({kX[2 * side], y, kW[2 * side], h}, line);
    correct.At({kX[2 * side + 1], y, kW[2 * side + 1], h}, line);
    return *this;
  }
};

void AddPair(std::vector<Box> &b, const Pair &p) {
  b.push_back(p.reported);
  b.push_back(p.correct);
}

// One of the W-2c's state and local lines: boxes 15 to 20, each as
// previously reported and as correct, the line's number behind their
// columns and screen boxes, the second line on the right half of the form.
// On the screen each line takes four rows from the one given: the state
// and its ID number, then boxes 16 to 20 two pairs to a row.
std::vector<Box> W2CStateLine(int line, int row) {
  const QByteArray n = QByteArray::number(line);
  const bool first = line == 1;
  const int side = line - 1;
  // The import reads the state boxes of both lines, then the local ones.
  const int state = 64 + 8 * side, local = 80 + 6 * side;
  const auto pair = [&](const char *column, const char *name, const char *caption, Kind kind, int maxLength,
                        bool upper) {
    const QByteArray c = column + n, m = name + n;
    Pair p(c.constData(), (m + "A").constData(), first ? caption : "", kind, maxLength, upper, line);
    p.correct.name = L(m + "B");
    return p;
  };
  std::vector<Box> b;
  Pair code = pair("STATE", "txt15_State", "15 State", Kind::Code, 2, true)
                  .Import(("STATE" + n).constData(), 2, state, state + 4).At(side, 9996).OnScreen(row, 0, 2);
  code.reported.keys = code.correct.keys = Keys::Letters;
  AddPair(b, code);
  AddPair(b, pair("STATE_LN", "txt15_StLn", "Employer's state ID number", Kind::Text, 15, true)
             .Import(("ST_ID" + n).constData(), 20, state + 1, state + 5).At(side, 10463)
             .OnScreen(row, 4, 2));
  AddPair(b, pair("STWG", "txt16_StWg", "16 State wages, tips, etc.", Kind::Amount, 12, false)
             .Import(("ST_WAGE" + n).constData(), 15, state + 2, state + 6).At(side, 10930)
             .OnScreen(row + 1, 0, 2));
  AddPair(b, pair("STTX", "txt17_StTx", "17 State income tax", Kind::Amount, 12, false)
             .Import(("ST_TAX" + n).constData(), 15, state + 3, state + 7).At(side, 11396)
             .OnScreen(row + 1, 4, 2));
  AddPair(b, pair("LCWG", "txt18_LcWg", "18 Local wages, tips, etc.", Kind::Amount, 12, false)
             .Import(("LC_WAGE" + n).constData(), 15, local, local + 3).At(side, 12330)
             .OnScreen(row + 2, 0, 2));
  AddPair(b, pair("LCTX", "txt19_LcTx", "19 Local income tax", Kind::Amount, 12, false)
             .Import(("LC_TAX" + n).constData(), 15, local + 1, local + 4).At(side, 12796)
             .OnScreen(row + 2, 4, 2));
  AddPair(b, pair("LCNAME", "txt20_LcNm", "20 Locality name", Kind::Escaped, 15, true)
             .Import(("LC_NAME" + n).constData(), 20, local + 2, local + 5).At(side, 13263)
             .OnScreen(row + 3, 0, 2));
  return b;
}

// Box c: every new correction shows the tax year already.
Box YearCorrected() {
  const Rect taxYear{6020, 1130, 2660, 700};
  Box b = BlockBox(L("YR_CORR"), L("txtAYear"), L("c Tax year/Form corrected"), Kind::Text, 4, Group::Return)
              .Import("YEAR", 0, 92).At(taxYear, 0, 6).OnScreen(1, 0);
  b.filledOnNew = true;
  return b;
}

// The W-2c's boxes in the order of the screen: the identity part (boxes a
// to i), then boxes 1 to 20, each as previously reported and as correct.
// No box makes a W-2c complete: the user's answer to the completion
// question does (YEAR).
// The screen is drawn as the form, on a grid of eight columns (an amount
// takes two): the identity part on top, then boxes 1 to 11 two pairs to a
// row, box 12, box 13's marks and box 14, and the state and local lines,
// each box's previously reported value left of its correct one.
std::vector<Box> W2CBoxes() {
  constexpr Group P = Group::Payer, R = Group::Recipient, Ret = Group::Return, H = Group::Hidden;
  const Rect employer{699, 1130, 5321, 1866}, taxYear{6020, 1130, 2660, 700}, address{6020, 3930, 5182, 933};
  std::vector<Box> b = {
      YearCorrected(),
      BlockBox(L("FORM_CORR"), L("txtACorrect"), {}, Kind::Text, 0, H).At(taxYear, 0, 7),
      BlockBox(L("VOID"), L("txtAVoid"), {}, Kind::Mark, 1, H),
      BlockBox(L("E_FEDIDNO"), L("txtEIN"), L("b Employer's Federal EIN"), Kind::Text, 11, P, Source::FedID)
          .At({699, 2996, 5321, 467}).OnScreen(2, 0, 2),
      BlockBox(L("E_NAME"), L("txtE_Name1"), L("a Employer's name, address, and ZIP code"), Kind::Escaped, 0, P,
               Source::Payer).At(employer).OnScreen(3, 0, 4),
      BlockBox(L("E_NAME2"), L("txtE_Name2"), {}, Kind::Escaped, 0, P, Source::Payer2).At(employer, 1)
          .OnScreen(3, 4, 4),
      BlockBox(L("E_ADDRLN1"), L("txtE_Address"), {}, Kind::Escaped, 0, P, Source::Address1)
          .At(employer, 2).OnScreen(4, 0, 4),
      BlockBox(L("E_ADDRLN2"), L("txtE_Address2"), {}, Kind::Escaped, 0, P, Source::Address2)
          .At(employer, 3).OnScreen(4, 4, 4),
      BlockBox(L("E_CSZ"), L("txtE_State_Zip"), {}, Kind::Escaped, 0, P, Source::E_CSZ).At(employer, 4)
          .OnScreen(5, 0, 4),
      MarkBox(L("EE_CORR"), L("txtCorrect"),
              L("e Corrected SSN and/or name (Check this box and complete boxes f and/or g if incorrect on form "
                "previously filed.)")).Import("CORR_NAME", 1, 2).At({10931, 2063, 160, 160})
          .InCell({6020, 1830, 5182, 467}).OnScreen(1, 1, 3),
      // What the W-2c import reads into each box: the sheet column's title (its
      // staging column too), the characters kept and the place in the import's
      // row. Places 9 to 11 are the import's own city, state and ZIP columns;
      // box 9 and the year corrected (the year the user gives) are not on the
      // workbook.
      BlockBox(L("EE_SSN"), L("txtCorrectSSN"), L("d Employee's correct SSN"), Kind::Text, 11, R, Source::SSN)
          .Import("CORR_SSN", 20, 1).At({8680, 1130, 2522, 700}).OnScreen(1, 4, 2),
      BlockBox(L("INCOR_SSN"), L("txtIncorrect_SSN"), L("f Employee's previously reported SSN"), Kind::Text, 11, Ret)
          .Import("INCORR_SSN", 20, 12).At({6020, 2530, 5182, 467}).OnScreen(1, 6, 2),
      BlockBox(L("INCOR_NAM"), L("txtIncorrectName"), L("g Employee's previously reported name"), Kind::Escaped, 40,
               Ret).Import("INCORR_NAME", 50, 13).At({6020, 2996, 5182, 467}).NameLine().OnScreen(2, 2, 4),
      BlockBox(L("EE_FNAME"), L("txtFirst"), L("h Employee's first name and initial"), Kind::Escaped, 40, R,
               Source::FName).Import("FIRSTNAME", 50, 3).At({6020, 3463, 2660, 467}, 0, 12).OnScreen(6, 0, 2),
      BlockBox(L("EE_MNAME"), L("txtMI"), {}, Kind::Text, 1, R, Source::MI).Import("MI", 1, 4)
          .At({6020, 3463, 2660, 467}, 0, 13).OnScreen(6, 2),
      BlockBox(L("EE_LNAME"), L("txtLast"), L("Last name"), Kind::Escaped, 40, R, Source::LName)
          .Import("LASTNAME", 50, 5).At({8680, 3463, 2100, 467}).OnScreen(6, 3, 3),
      BlockBox(L("EE_SUFFIX"), L("txtSuffix"), L("Suff."), Kind::Text, 3, R, Source::Suffix).Import("SUFFIX", 3, 6)
          .At({10780, 3463, 422, 467}).OnScreen(6, 6),
      // Box i's caption stands at its foot.
      BlockBox(L("EE_ADDR1"), L("txtEE_Address"), L("i Employee's address and ZIP code"), Kind::Escaped, 40, R,
               Source::Address).Import("ADDRESS1", 40, 7).At(address).CaptionBelow().OnScreen(7, 0, 4),
      BlockBox(L("EE_ADDR2"), L("txtEE_Address2"), {}, Kind::Escaped, 40, R, Source::Address2Line)
          .Import("ADDRESS2", 40, 8).At(address, 1).CaptionBelow().OnScreen(7, 4, 4),
      BlockBox(L("EE_CSZ"), L("txtEE_State_Zip"), {}, Kind::Escaped, 54, R, Source::CSZ).At(address, 2).CaptionBelow()
          .OnScreen(8, 0, 4),
  };
  // Boxes 1 to 11, odd boxes on the left, even ones on the right; box 9 is
  // kept but not printed (nor read from a workbook), nor shown. On the
  // screen they stand two pairs to a row in the order of their numbers.
  const auto amount = [](const char *column, const char *twin, int n, const char *caption) {
    const QByteArray a = "txt_" + QByteArray::number(n) + "a", t = "txt_" + QByteArray::number(n) + "b";
    return Pair(column, a.constData(), caption, Kind::Amount, 12).Twin(twin, t.constData());
  };
  const int row[] = {5096, 5096 + kRow, 5096 + 2 * kRow, 5096 + 3 * kRow, 5096 + 4 * kRow, 5096 + 5 * kRow};
  AddPair(b, amount("WAGES", "CORR_WAGE", 1, "1 Wages, tips, other compensation").Import("BOX1", 15, 14, 15)
                 .At(0, row[0]).OnScreen(9, 0, 2));
  AddPair(b, amount("FEDTX_WH", "CORR_TXWH", 2, "2 Federal income tax withheld").Import("BOX2", 15, 16, 17)
                 .At(1, row[0]).OnScreen(9, 4, 2));
  AddPair(b, amount("SS_WAGES", "CORR_SSWG", 3, "3 Social security wages").Import("BOX3", 15, 18, 19)
                 .At(0, row[1]).OnScreen(10, 0, 2));
  AddPair(b, amount("SSTX_WH", "CORR_SSTX", 4, "4 Social security tax withheld").Import("BOX4", 15, 20, 21)
                 .At(1, row[1]).OnScreen(10, 4, 2));
  AddPair(b, amount("MED_WAGES", "CORR_MED", 5, "5 Medicare wages and tips").Import("BOX5", 15, 22, 23)
                 .At(0, row[2]).OnScreen(11, 0, 2));
  AddPair(b, amount("MEDTX_WH", "CORR_MTAX", 6, "6 Medicare tax withheld").Import("BOX6", 15, 24, 25)
                 .At(1, row[2]).OnScreen(11, 4, 2));
  AddPair(b, amount("SS_TIPS", "CORR_SSTP", 7, "7 Social security tips").Import("BOX7", 15, 26, 27)
                 .At(0, row[3]).OnScreen(12, 0, 2));
  AddPair(b, amount("ALLOC_TPS", "CORR_ALLO", 8, "8 Allocated tips").Import("BOX8", 15, 28, 29)
                 .At(1, row[3]).OnScreen(12, 4, 2));
  AddPair(b, amount("ADV_PMT", "CORR_ADV", 9, "9").Import("BOX9", 0, 30, 31));
  AddPair(b, amount("DEPENDENT", "CORR_DEPEND", 10, "10 Dependent care benefits").Import("BOX10", 15, 32, 33)
                 .At(1, row[4]).OnScreen(13, 0, 2));
  AddPair(b, amount("NONQUALIFIED", "CORR_NON", 11, "11 Nonqualified plans").Import("BOX11", 15, 34, 35)
                 .At(0, row[5]).OnScreen(13, 4, 2));
  // Box 12's four lines across the right half, each a code and an amount
  // as previously reported and as correct; the last line is taller. The
  // code boxes print "12a" over the codes of the first line (the amounts'
  // "See instructions for box 12" is a text of the sheet).
  for (int i = 0; i < 4; ++i) {
    const QByteArray x(1, char('A' + i)), l(1, char('a' + i)), line = "12" + l;
    const int y = 7430 + i * kRow, h = i == 3 ? 700 : kRow, place = 36 + 4 * i;
    Pair code(("CODE12" + x).constData(), ("txt_" + line + "CodeA").constData(),
              i == 0 ? "12a See instructions for box 12" : line.constData(), Kind::Code, 2, true);
    code.correct.name = L("txt_" + line + "CodeB");
    code.reported.Import(L("PRE_CODE12") + L(x), 2, place).At({6020, y, 700, h});
    code.correct.Import(L("CORR_CODE12") + L(x), 2, place + 2).At({8680, y, 700, h});
    if (i == 0) {
      code.reported.PaperCaption(L("12a"));
      code.correct.PaperCaption(L("12a"));
    }
    Pair amount12(("AMT12" + x).constData(), ("txt_" + line + "AmtA").constData(), "", Kind::Amount, 12);
    amount12.correct.name = L("txt_" + line + "AmtB");
    amount12.reported.Import(L("PRE_AMT12") + L(x), 15, place + 1).At({6720, y, 1960, h});
    amount12.correct.Import(L("CORR_AMT12") + L(x), 15, place + 3).At({9380, y, 1822, h});
    // On the screen a line to a row: code and amount as previously
    // reported, then as correct (the correct code's cell as wide as its
    // caption).
    code.reported.OnScreen(14 + i, 0);
    amount12.reported.OnScreen(14 + i, 1, 2);
    code.correct.OnScreen(14 + i, 3, 2);
    amount12.correct.OnScreen(14 + i, 5, 2);
    // The Tab key takes the line as it reads: code and amount as
    // previously reported, then as correct.
    Add(b, {code.reported, amount12.reported, code.correct, amount12.correct});
  }
  // Box 13's marks, each square in its cell of the row on the left; on the
  // screen the six marks side by side on one row.
  const struct {
    const char *column, *twin, *name, *twinName, *caption, *title;
    int x;
  } marks[] = {
      {"STAT_EE", "CORR_STAT", "txtPre_Stat_E", "txtCorr_Stat_E", "13 Statutory employee", "STAT_EMP", 281},
      {"RETIRE_PLAN", "CORR_RETIRE", "txtPre_Retire", "txtCorr_Retire", "Retirement plan", "RET_PLAN", 981},
      {"THIRD_PARTY", "CORR_3RD_PARTY", "txtPre_Sickpay", "txtCorr_Sickpay", "Third-party sick pay", "SICKPAY", 1792},
  };
  for (int i = 0; i < 3; ++i) {
    const auto &m = marks[i];
    Pair mark =
        Pair(m.column, m.name, m.caption, Kind::Mark, 1).Twin(m.twin, m.twinName).Import(m.title, 1, 52 + i, 55 + i);
    mark.reported.At({kX[0] + m.x, 8137, 198, 198}).InCell({kX[0], 7896, kW[0], kRow});
    mark.correct.At({kX[1] + m.x - 1, 8137, 198, 198}).InCell({kX[1], 7896, kW[1], kRow});
    AddPair(b, mark.OnScreen(18, 2 * i, 1));
  }
  // Box 14's three lines, in one box on the left; on the screen two pairs
  // to a row.
  for (int i = 1; i <= 3; ++i) {
    const QByteArray n = QByteArray::number(i);
    Pair other(("OTHER" + n).constData(), ("txt14_" + n + "a").constData(), i == 1 ? "14 Other (see instructions)" : "",
               Kind::Escaped, 14, true);
    other.correct.name = L("txt14_" + n + "b");
    AddPair(b, other.Import(("BOX14_" + n).constData(), 20, 57 + i, 60 + i).At(0, 8363, 1167, i - 1)
                   .OnScreen(19 + (i - 1) / 2, (i - 1) % 2 * 4, 2));
  }
  Add(b, W2CStateLine(1, 21));
  Add(b, W2CStateLine(2, 25));
  b.push_back(BlockBox(L("ID_CLIENT"), L("lblIDClient"), {}, Kind::Text, 0, H, Source::IDClient));
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form W-2c, Corrected Wage and Tax Statement: its returns are found by
// PERSID; it keeps no print totals row and no data module of the common kind.
Entry W2C() {
  Entry f = Return("W2C", "W-2C", "W-2C form for the same employee?", EFile::None, "2C");
  f.amountLimit1099 = false;
  f.title = L("Corrected Wage and Tax Statement");
  f.shape = EmployeeShape();
  f.shape.streets = {L("EE_ADDR1"), L("EE_ADDR2")};
  f.payerColumns.tin = L("E_FEDIDNO");
  f.tinColumn.clear();
  f.employeesNoun = f.needsEin = f.finishedByYear = true;
  f.summarisedOn1096 = false;
  f.clearOnPayerChoice = f.byPersId = f.clearEmpWithoutPayee = f.cancelClearsAll = true;
  f.printedReset = PrintedReset::None;
  f.boxes = W2CBoxes();
  // Its screen on three pages: the identity part with boxes 1 to 11, boxes
  // 12 to 14, the state and local lines.
  f.screenPages = {{L("Boxes a to i and 1 to 11"), 0}, {L("Boxes 12 to 14"), 14}, {L("Boxes 15 to 20"), 21}};
  // No state line of the common kind: a payer's state ID numbers saved later
  // do not reach a correction already made (the screen fills an empty
  // correct state ID number itself).
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Employee;
  f.menuItem = L("mnuW2C");
  f.menuTip.body = L("This is a corrected Form W-2, Wage and Tax Statement, (or Form W-2AS, W-2CM, W-2GU, W-2VI or "
                     "W-2c) for the tax year shown in box c.");
  f.toolButton = {L("cmdW2C"), L("W2C"), L("W2C Tax Form"), false};
  f.instructionsOption = L("optW2CW3C");
  f.instructionsFile = L("iw2-w3-w2c-w3c.pdf");
  f.instructionsPlace = {L("W-2C and W-3C"), 2, 6};
  f.inPayeeFile = false;
  f.rolledOver = false;
  // Its rows say where its boxes stand on the form of Rev. 8-2014 (twips on its one-page
  // slot), measured on its official copies, which all stand alike: the
  // employer's boxes a and b on the left, the employee's boxes c to i on the
  // right; boxes 1 to 14 below in four columns, each box as previously
  // reported left of its correct value, the odd boxes in the left pair and
  // the even ones and box 12 in the right pair; then the state lines and
  // the locality lines, line 1 in the left pair and line 2 in the right,
  // the state's ID number on its own row under the state.
  const auto &x = kX;
  const auto &w = kW;
  std::vector<FormText> lineTwo;
  // On blank paper the second state line's boxes, on the right half, are
  // captioned as the first line's.
  for (const Box &b : f.boxes)
    if (b.stateLine == 1 && b.corrects.isEmpty())
      for (int c = 2; c < 4; ++c) lineTwo.push_back({b.caption, {x[c], b.place.box.y, w[c], kRow}});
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
      {L("A"), L("Copy A - For Social Security Administration"), captionAt, CopyReader::Irs},
      {L("1"), L("Copy 1 - For State, City, or Local Tax Department"), captionAt, CopyReader::State},
      {L("B"), L("Copy B - To Be Filed With Employee's FEDERAL Tax Return"), captionAt, CopyReader::Recipient},
      {L("C"), L("Copy C - For EMPLOYEE'S RECORDS (See Notice to Employee on the back of Copy B.)"), captionAt, CopyReader::Recipient},
      {L("2"), L("Copy 2 - To Be Filed With Employee's State, City, or Local Income Tax Return"), captionAt, CopyReader::Recipient},
      {L("D"), L("Copy D - For Employer"), captionAt, CopyReader::Payer}};
  // What its printing does that another type's does not.
  f.print.copies = L("ABCD12");
  // Box f is the employee's SSN too, often all but one digit of box d.
  f.print.truncatedTins = {L("INCOR_SSN")};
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
