#pragma once
// The boxes of a return type, one row each: the column of the return table
// it shows, the screen box's name and caption, how its text is kept, and
// what it counts for. A form's entry screen, its save, its checks and its
// print and e-file rows read these rows; none of them names a box again.
#include <QString>
#include <QStringList>
#include <vector>

#include "forms/table/source.h"

namespace formtable {

// How a box's text is read, stored and shown.
enum class Kind {
  Text,     // as typed
  Escaped,  // names and addresses: stored with apostrophes as double quotes
  Amount,   // shown with separators, stored without them
  Mark,     // "X" or empty
  Number,   // a key: an empty box reads as 0
  Date,     // as typed, in the form's date pattern
  Code,     // a short code, filtered as it is typed
  // A whole date "mm/dd/yyyy", laid out as its digits are typed; the save
  // writes it only while it holds a valid date (the row keeps what it had).
  FullDate,
};

// Which part of the screen a box belongs to; the clears and the payer and
// recipient headings go by it.
enum class Group {
  Payer,      // the payer block: locked, a click opens the payer screen
  Recipient,  // the recipient block: a click opens the payee screen
  Account,    // typed per return but kept with the recipient (account number, 2nd TIN notice)
  Return,     // the return's own boxes
  Hidden,     // keys and the number of the return: never shown
};

// Where a box stands on a screen drawn like its paper form: a cell of the
// form's grid, its caption above it. A row below 0: the screen places the
// box by its group.
struct Cell {
  int row = -1;
  int column = 0;
  int span = 1;
};

// One page of a screen drawn by its cells: its caption (the page's tab)
// and the first of the rows it holds; it holds the rows up to the next
// page's first.
struct ScreenPage {
  QString caption;
  int firstRow = 0;
};

// What a box's amount adds to Form 1096.
enum class Sum1096 {
  None,
  FedTax,  // box 4, federal income tax withheld
  Total,   // box 5, total amount reported
};

// A rectangle on a paper form in twips (1/1440 inch) from the top-left
// corner of the form's slot; x grows to the right, y down.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool isNull() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect &) const = default;
};

// Where a box stands on the paper form: the printed box from rule to rule
// (for a mark, its square), the same on every copy unless a copy is listed
// apart. Values that share one printed box (the payer's lines) each name
// the line they take, counted from 0. A null rectangle: the value is not
// printed (on those copies).
struct Place {
  Rect box;
  int line = 0;
  // Values on one line print one after another in this order.
  int part = 0;
  // The printed caption stands at the foot of the box, not at its head.
  bool captionBelow = false;
  // The caption band of this box where it is taller than the sheet's (a
  // caption of two lines); 0: the sheet's.
  int band = 0;
  // A mark's ruled cell, whose caption the mark's caption is; null for a
  // mark standing on its own.
  Rect cell;
  // The caption stands at the left of the box, this wide, and the values
  // to its right (a row of the form with its caption in front); 0: the
  // caption heads the box.
  int captionWidth = 0;
  // The caption's size in points where the form sets it smaller than its
  // other captions, to keep a long caption on the lines of a narrow box;
  // 0: the sheet's.
  double captionPoints = 0;
  // The values of this line and of every later line of the box print as
  // one text that runs on over the lines they take, broken between words
  // and set smaller where those are too few: lines kept apart on the
  // screen, too long for the printed box one by one.
  bool runsOn = false;
  // A name, address or city line of someone other than the payer and the
  // recipient (the insured, the corporation, a name previously reported, a
  // contact person): the lines of its printed box are laid out together, so
  // that one too long for its place runs on or is set smaller rather than
  // cut, as the payer's and the recipient's lines are by their group.
  bool nameLine = false;
  // A sign the form prints after the value, at the right of its line (the
  // "%" of a percentage); a caption that is only this sign is not printed
  // over the box.
  QString sign;
  // What blank paper prints as the box's caption where the form words it
  // otherwise than the screen does ("Yes" beside a square); empty: the
  // box's caption.
  QString paperCaption;
  struct OnCopies {
    QString copies;  // the copies' letters or digits: "1B2"
    Rect box;
  };
  std::vector<OnCopies> elsewhere;
  // The box on one copy ("A", "1", ...).
  Rect on(const QString &copy) const {
    for (const OnCopies &o : elsewhere)
      if (!copy.isEmpty() && o.copies.contains(copy)) return o.box;
    return box;
  }
};

// The record of the SSA wage file a coded amount goes to: the employee
// wage record (RW) or its optional record (RO).
enum class Efw2Record { Wage, Optional };

// A code of a coded amount (the W-2's box 12) and the field of the SSA wage
// file its amount fills; an empty field: the code has no field of its own
// there, and its amount travels only in the print fields behind the wage
// record.
struct CodedField {
  QString code;
  QString field;
  Efw2Record record = Efw2Record::Wage;
};

// Which keys a code box takes; Decimal: digits and the decimal point;
// LettersAndDigits: the letters A to Z and the digits (a CUSIP).
enum class Keys { Any, Digits, Letters, Marks, Decimal, LettersAndDigits };

struct Box {
  QString column;   // the return table's column
  QString name;     // the screen box ("txtInterest")
  QString caption;  // the number and caption printed beside it ("1 Interest income")
  Kind kind = Kind::Text;
  int maxLength = 0;  // characters; 0 for no limit
  Group group = Group::Return;
  // The box makes the return complete (finished, counted on the transmittal,
  // printed, e-filed) when it holds a text other than "" and "0".
  bool data = false;
  // The box satisfies the save's "at least one amount" check when it holds
  // any text.
  bool entered = false;
  Source source = Source::Empty;  // payer, recipient and key boxes: the screen value it is
  Keys keys = Keys::Any;
  bool upper = false;  // typed letters become capitals
  // An amount that may be typed with a minus sign (a loss, an adjustment).
  bool minus = false;
  int stateLine = 0;   // 1 or 2: a box of that state line
  // What the box is of its state line: the state or the state number that
  // the payer's saved state ID reaches (the entry's state lines), or neither.
  enum class LinePart { None, State, Number };
  LinePart linePart = LinePart::None;
  // Its state line prints blank when this amount (the line's state tax) is
  // empty.
  bool blanksLine = false;
  // Entering the box warns that the second state line goes on paper only.
  bool paperOnlyNotice = false;
  Cell cell;
  // On a screen laid out from the rows: its further lines (the rows after
  // it without a caption) are wider than a column, so it takes a row of
  // its own with its lines across both columns under it.
  bool linesAcross = false;
  // A date box that an empty text stores as null, not as an empty text.
  bool nullWhenEmpty = false;
  // A box chosen from a list, never typed: the list's entries (the first
  // empty). Empty for a box that is typed.
  QStringList codes{};
  // Every new return shows it filled already (the W-2c's tax year
  // corrected), so what it holds tells nothing the user typed.
  bool filledOnNew = false;
  // The screen says under it how many characters the box takes, the most
  // its line carries on the e-file: a text cut where the user still reads
  // room on the paper form (a description's last line, an account number).
  bool saysLimit = false;
  // Where its screen has no room under it at 1024x768, the box says its
  // limit at itself instead, in the same words: just under it while it has
  // the focus, over what stands there, and as its tip.
  bool limitAtBox = false;
  // A date box whose date may fall this many years after the tax year (the
  // 5498's RMD date, which falls in the year after the return's).
  int yearsAfter = 0;

  // --- What each output reads of it ---
  // The import: the title of the sheet column the box is read from, which
  // is also its staging column ("" for a box the import does not fill).
  QString importTitle;
  // The import: the characters kept of a value read into the box.
  int importWidth = 0;
  // The import: the box's place in the import's row (1 first), the order
  // of the staging table, of a text import's fields and of the sheet.
  int importPlace = 0;
  // The field of the IRS payee record (B) the box fills: an amount
  // ("Amount1" ... "Amount_G"), the state or local tax withheld
  // ("State_Tax_Withheld"), or a field the form's own part of the record
  // fills ("Special_Data"); empty: the IRS file does not carry it.
  QString fire;
  // Its FIRE amount may be negative (a loss: sign in the left-most position).
  bool fireSigned = false;
  // A second amount field of the IRS payee record the amount fills as well
  // ("Amount_A"); the form's own part of the record may empty it again.
  QString fireAgain;
  // The field of the SSA employee wage record (RW) the amount fills
  // ("Wages_Tips"), or of its optional record (RO: "Allocated_Tips");
  // empty: neither carries it.
  QString efw2;
  // A code box whose code says what the amount beside it is (the W-2's box
  // 12): each code and the field of the SSA wage file its amount fills.
  // Amounts of one code on several lines add up in its field.
  std::vector<CodedField> efw2Codes{};
  // A coded amount: the column of its code box ("BX13_COD1").
  QString codedBy;
  // The first of several lines that one field of the IRS payee record
  // carries joined (JoinedLines): the lines' columns (this box's first) and
  // the field's length, which the joined lines may not pass. Empty on every
  // other box.
  QStringList joinedLines{};
  int joinedLength = 0;
  // The field of the SSA state record (RS) of its state line the amount
  // fills ("State_Wages").
  QString efw2State;
  // The code a marked box writes into its SSA field: a kind-of-payer box
  // its employment code ("A" for 943) in the employer record (RE,
  // "Employment_Code"), a kind-of-employer box its letter ("Employer_Kind").
  QString efw2Code;
  // What the amount adds to Form 1096 of the type's returns: box 4 (federal
  // income tax withheld) or box 5 (total amount reported); None: nothing.
  Sum1096 sums1096 = Sum1096::None;
  // A kind-of-payer mark of the W-3 or W-3c (third-party sick pay among
  // them): the payer's type (COMPANY.Type) it stands for.
  QString payerType;
  // A kind-of-employer mark: the payer's kind (COMPANY.Kind) it stands for.
  QString employerKind;
  // A kind-of-payer mark of the W-3: the number of its row in PayerType.
  int payerTypeNumber = 0;
  // The totals step leaves its print value as it is stored (W-2 box 9).
  bool printsAsStored = false;
  // The payer's totals row neither sums the amount nor reformats its print
  // value (the W-2G's state and local amounts after box 14).
  bool untotalled = false;
  // A W-3 amount: the W-2 column summed into it (a W-3c amount: the W-2c
  // column); empty for an amount the build works out otherwise or not at all.
  QString w2Sum;
  // The print layouts: where the box stands on the 2014 paper form.
  Place place;
  // The list reports: the short heading of the box's column in a type's
  // summary list and totals by payer ("4 Fed. tax"); empty: the lists do
  // not show it. The totals by payer sum every box the lists show.
  QString listCaption;
  // The list reports: the box's place among their amount columns (1 first).
  int listPlace = 0;
  // The list reports: its zero total reads "-0-" where the type's other
  // zero totals read 0.00.
  bool dashTotal = false;
  // A form of paired boxes (the W-2c): on the box of the correct value,
  // the column of the previously reported value it corrects; the pair rule
  // of the amounts and the W-3c totals read the pairs from here.
  QString corrects;

  // --- A row's facts stated on the row ---
  // Each sets one fact and gives the row back, so that an entry states
  // everything of a box where it writes its row:
  //   AmountBox("RENTS", "txtRents", "1 Rents", true, true)
  //       .Fire("Amount1").Sums(Sum1096::Total).Import("BOX1", 15, 18).At({5853, 961, 2016, 720}).List("1 Rents", 1)
  Box &Caption(const QString &text);
  Box &Fire(const QString &field);
  Box &FireAgain(const QString &field);
  Box &Efw2(const QString &field);
  Box &Efw2State(const QString &field);
  Box &W2Sum(const QString &column);
  Box &Sums(Sum1096 to);
  // The import's sheet column title, the characters kept, the place in its row.
  Box &Import(const QString &title, int width, int place);
  // The printed box on every copy and the line of it the value takes;
  // values of one box and line print in the order of their part.
  Box &At(const Rect &box, int line = 0, int part = 0);
  // The printed box on the copies listed ("1B2"); a null box: not printed there.
  Box &AtOn(const QString &copies, const Rect &box);
  // The ruled cell a mark stands in.
  Box &InCell(const Rect &cell);
  // The caption band where the caption takes more lines than the sheet's.
  Box &Band(int band);
  // The caption's size where the form prints it smaller than its others.
  Box &CaptionPoints(double points);
  // The list reports' heading of its column and its place among them (1 first).
  Box &List(const QString &caption, int place);
  // Its cell on a screen drawn like its paper form.
  Box &OnScreen(int row, int column, int span = 1);
  // An amount that may be negative: typed (and read from a sheet) with a
  // minus sign, and carried signed in the IRS record.
  Box &Signed();
  // Its zero total in the list reports reads "-0-".
  Box &DashTotal();
  // The state (or the state number) of its state line.
  Box &LineState();
  Box &LineStateNumber();
  // The state tax whose emptiness prints its state line blank.
  Box &BlanksLine();
  // How its text is kept, where the row's maker keeps it otherwise.
  Box &As(Kind how);
  // Entering it warns of nothing, though it is of the second state line.
  Box &NoPaperOnlyNotice();
  // The sign the form prints after the value ("%").
  Box &Sign(const QString &text);
  // What blank paper prints as its caption.
  Box &PaperCaption(const QString &text);
  // The printed caption stands at the foot of the box.
  Box &CaptionBelow();
  // Its further lines go across both columns of the screen.
  Box &LinesAcross();
  // It and the box's later lines print as one text run on over their lines.
  Box &RunsOn();
  // It is a name, address or city line of its printed box.
  Box &NameLine();
  // The caption stands at the left of its printed box, this wide.
  Box &CaptionWidth(int width);
  // The payer's totals row leaves the amount alone.
  Box &Untotalled();
  // The totals step leaves its print value as it is stored.
  Box &PrintsAsStored();
  // The first of the lines one IRS field carries joined (this box's column
  // first) and the field's length.
  Box &Joins(const QStringList &lines, int length);
  // The screen says its limit under it.
  Box &SaysLimit();
};

// The payer and recipient columns of a return table. Most types name them
// P_ and R_ with one street column; the others differ in prefix (E_/EE_,
// C_/D_, PA_/PO_), street (R_ADDR1, two W-2 lines), city line or the
// second name lines they keep.
struct Shape {
  QString payer = QStringLiteral("P_");
  QString payee = QStringLiteral("R_");
  QStringList streets = {QStringLiteral("R_ADDR")};  // the recipient's street column(s)
  QString cityLine = QStringLiteral("R_CSZ");
  QString tin = QStringLiteral("R_SSN");             // the recipient's TIN column
  bool payerName2 = true;  // the table keeps the payer's second name line
  bool payeeName2 = true;  // the recipient's second name line is kept and shown
  bool name2Column = true; // the table has a recipient NAME2 column (set or not)
  bool phone = true;       // the table keeps the payer's telephone (payer prefix + PHONE)
  // The recipient's account number with the payer and its width; empty for
  // a table that keeps none.
  QString account = QStringLiteral("ACCT_NO");
  int accountWidth = 20;
  QString street() const { return streets.value(0); }
};

// The payer, recipient and key boxes of a return, in the order of the
// binding, split around the form's own boxes: the marks and the two blocks
// before them, the keys after them. Their columns follow the shape.
std::vector<Box> PayerRecipientBoxes(const Shape &shape = {});
std::vector<Box> KeyBoxes();
// An amount box the 2014 form shades (the W-3's boxes 9 and 12b): its row
// keeps the column, with only the box's number for caption; nothing is
// shown or printed there.
bool Shaded(const Box &b);
// Drops the box of a column (any case) from a list of rows.
void RemoveBox(std::vector<Box> &boxes, const QString &column);
// The lines of a box as the one field that carries them holds them, and as
// their length is checked: the lines that hold text, each trimmed, one
// blank between them. An empty line leaves nothing, so the field starts
// with its first word and never holds two blanks running.
QString JoinedLines(const QStringList &lines);

// Row makers for the forms' own boxes.
Box BlockBox(const QString &column, const QString &name, const QString &caption, Kind kind, int maxLength,
             Group group, Source source = Source::Empty);
Box AmountBox(const QString &column, const QString &name, const QString &caption, bool data, bool entered,
              int stateLine = 0);
Box MarkBox(const QString &column, const QString &name, const QString &caption, Group group = Group::Return);
Box CodeBox(const QString &column, const QString &name, const QString &caption, int maxLength, Keys keys = Keys::Any,
            bool upper = false, int stateLine = 0);
// A whole date ("mm/dd/yyyy"); data: it makes the return complete.
Box DateBox(const QString &column, const QString &name, const QString &caption, bool data = false);

}  // namespace formtable
