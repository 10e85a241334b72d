#pragma once
// What the entries of the form table share: a return type with the common
// rules (a P_/R_ type, its PERSON row, return row, quote passes and totals
// row), a transmittal, and the helpers an entry uses to state where it
// differs. Each type's entry.cpp starts from these and changes what is its
// own.
#include <initializer_list>
#include <utility>

#include "forms/table/entry.h"

namespace formtable::make {

QString L(const char *text);
QStringList Split(const char *names);
std::vector<Amount> Amounts(const char *names, AmountFormat format = AmountFormat::TwoDecimals);

extern const QString kPayees;     // "Total number of payees: "
extern const QString kEmployees;  // "Total number of employees: "

// The selection-window facts of a return type with the columns most share.
Entry Return(const char *code, const char *display, const char *question, EFile efile, const char *shortCode);
Entry Transmittal(const char *code, const char *display, bool employees);

// A P_/R_ type with the common data module: PERSON row, return row, quote
// passes and totals row; printTable "Print99MISC", amounts the print
// table's totalled columns.
Entry PrReturn(const char *code, const char *display, const char *question, EFile efile, const char *shortCode,
               const char *printTable, const char *amounts);
// Gives the type another payer and recipient shape and states its data
// module's columns again under it.
void Reshape(Entry &e, const Shape &shape);

// The employer (E_) and employee (EE_) of the W-2 family: no second name
// line for the employee, street EE_ADDR1, city line EE_CSZ; no employer
// telephone and no account number column.
Shape EmployeeShape();

// A recipient shape under its own prefixes: street <payee>ADDR, city line
// <payee>CSZ, TIN <payee>SSN (1099-C's C_/D_, 1099-LTC's PA_/PO_).
Shape PrefixShape(const char *payer, const char *payee);
// The types that keep no second name line for their recipient: PERSON
// without it, the list line fixed, no NAME2 in the new return row.
void NoSecondName(Entry &e);
// The types that keep one return per recipient: the return is always
// number "1" (the screen shows no selector and no count, and picking the
// recipient again opens it), and a corrected return marks every return of
// the recipient not printed.
void OneReturnPerRecipient(Entry &e);

// Forms 3921 and 3922, the employee stock pair: employees, street R_ADDR1,
// one totalled amount printed as is but for "0". Its boxes start as the
// payer's and employee's, captioned with the payer's word ("TRANSFEROR'S",
// "CORPORATION'S"), with no 2nd TIN notice.
Entry StockTransfer(const char *code, const char *amount, const char *payerWord);
// The number of shares transferred: digits and a point (a fraction of a
// share), kept as typed, and an entry that makes the return complete.
Box SharesBox(const char *column, const char *name, const char *caption);

// The PERSON row of a new recipient: eighteen columns.
std::vector<Column> StandardPerson(bool name2);
// The common return columns under the type's shape, in statement order.
std::vector<Column> CommonCreate(const Shape &shape);

void Remove(std::vector<Column> &cols, const QString &name);
std::vector<Column>::iterator Find(std::vector<Column> &cols, const QString &name);
// Moves column name to stand before column before.
void MoveBefore(std::vector<Column> &cols, const QString &name, const QString &before);
void Add(std::vector<Box> &boxes, std::vector<Box> more);
// The row of a column (any case) among boxes made elsewhere (the payer's,
// the recipient's, the keys), to state the entry's own facts of it on it:
// RowOf(f.boxes, "TIN_2").Fire("Second_TIN").Import("TIN_2", 1, 17). A
// column no box has is a fault of the entry and stops the program.
Box &RowOf(std::vector<Box> &boxes, const char *column);
// A kind-of-payer or kind-of-employer mark of the W-3 or W-3c: its column,
// its screen box, its square on the form and, where the form words it
// otherwise, its caption.
struct MarkOf {
  const char *column, *name;
  Rect at;
  const char *caption = nullptr;
};
// The kind-of-payer and kind-of-employer marks of the W-3 and W-3c, in the
// order the forms print them, under each table's own column names; each
// takes the payer's type or kind it stands for and its SSA code, its square
// and the ruled cell of its kinds (the sick-pay mark stands in a cell of
// its own).
std::vector<Box> KindMarks(std::initializer_list<MarkOf> marks, Rect payersCell, Rect employersCell,
                           const MarkOf &sickPay, Rect sickPayCell);
// Where a box stands on the paper form: the printed box, the line of it
// the value takes and, for values that print on one line together, the
// order they print in.
struct PlaceOf {
  const char *column;
  Rect box;
  int line = 0;
};
// Sets the places of the boxes of the columns named on every copy; the
// columns of one call that share a box and a line print in the call's order.
void SetPlaces(std::vector<Box> &boxes, std::initializer_list<PlaceOf> places);
// Sets where the boxes stand on the copies listed ("1B2"), elsewhere than
// on the other copies; a null box: not printed on those copies.
void SetPlacesOn(std::vector<Box> &boxes, const char *copies, std::initializer_list<PlaceOf> places);
// The payer's six lines (name, second name, two street lines, city line,
// phone) one under the other in its printed box.
void StackPayerLines(std::vector<Box> &boxes, Rect payer);
// The recipient's name on the first line of its printed box (first, middle,
// last, suffix, in that order after whatever prints before them) and its
// second name line under it.
void StackRecipientName(std::vector<Box> &boxes, Rect name);
// The payer's block (its six lines) and under it, as wide, the two
// identification numbers side by side (the payer's `half` wide), the
// recipient's name (a second line where the form keeps one), street, city
// line and account number (accountWidth wide; 0: the block's width), each
// as high as given.
struct PeopleHeights {
  int tins, name, street, city, account;
};
void SetPeoplePlaces(std::vector<Box> &boxes, Rect payer, int half, const PeopleHeights &heights,
                     int accountWidth = 0);
// The left half of the employee forms' slot (3921, 3922): the marks at the
// head, the corporation's block, the two identification numbers, the
// employee's name, street, city line and the account number, down to
// kEmployeeFrameFoot; their own boxes stand to the right of kEmployeeFrameRight.
constexpr int kEmployeeFrameRight = 5760, kEmployeeFrameTop = 560, kEmployeeFrameFoot = 5040;
void SetEmployeeFramePlaces(std::vector<Box> &boxes);
// The head of the left half of the slot of the 1099 family's forms printed
// two to a page (1099-DIV, 1099-OID): the marks, the payer's block, the two
// identification numbers and the recipient's name (its second line under
// it); the street, city line and account number below it differ by form.
void SetTwoUpFrameHead(std::vector<Box> &boxes);

// The left half of the slot of the 1099 family's forms printed three to a
// page (1098, 1098-T, 1099-A, 1099-G, 1099-LTC, 1099-PATR, ...): the marks
// at the head, the payer's block (its caption two lines; a second name line
// where the form has one), the two identification numbers, the recipient's
// name (a second line where the form has one), street, city line and the
// account number, whatever the prefixes of their columns; Copy B has no VOID
// box. Their own boxes stand to the right of kThreeUpFrameRight.
constexpr int kThreeUpFrameRight = 5853;
void SetThreeUpFramePlaces(std::vector<Box> &boxes);
// The sheet of those forms: three to a page, the title block beside the
// payer's (the entry's OMB number, year, "Form <display name>"), the form's
// title as the paper prints it (its line breaks there), the further texts
// of the form (a notice, a ruled cell), the foot of the slot, and copies A,
// B and C, each captioned ("For Recipient") to the right of the boxes.
void SetThreeUpSheet(Entry &e, const char *title, Rect titleAt, double titlePoints, const char *copyB,
                     const char *copyC, std::initializer_list<FormText> further = {});

// Copies A to C of a 1099 form: "Copy A For Internal Revenue Service
// Center", "Copy B For <copyB>", "Copy C For <copyC>", each caption where
// the form prints it; Copy A goes to the IRS, Copy B to the recipient and
// Copy C to its reader, the filer's file copy unless said.
std::vector<FormCopy> CopiesAToC(const Rect &at, const char *copyB, const char *copyC,
                                 CopyReader readerC = CopyReader::Payer);

// The closing updates of the totals row shared by most P_/R_ types.
ClosingUpdate AcctFill(const QString &printTable);
ClosingUpdate TinFromFullName(const QString &payeePrefix);

}  // namespace formtable::make
