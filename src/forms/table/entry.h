#pragma once
// One form's entry in the form table: every fact of a return type (or of a
// transmittal, W-3, W-3c and 1096) that the program acts on, in one place.
// Facts only: the operations that read them (new payee and return rows,
// save, propagation, print totals, quote passes) live above, in
// src/forms/formdata and the modules of payers, payees, print and e-file.
// Each return type's entry is written in its own folder (src/forms/<type>/
// entry.cpp) and listed in table.cpp.
#include <algorithm>
#include <QString>
#include <QStringList>
#include <vector>

#include "forms/table/boxes.h"
#include "forms/table/printfacts.h"
#include "forms/table/reportfacts.h"

namespace formtable {

enum class EFile { None, SSA, IRS };

// Which returns a corrected-return save marks as not printed.
enum class PrintedReset {
  None,      // W-2, W-2c, transmittals
  Return,    // the return shown (payer, payee and ID_CLIENT)
  AllOfPayee // every return of the type of the payee (payer and payee only)
};

struct Column {
  QString name;
  Source source;
};

// How the totals step rewrites the amount columns of the print table.
enum class AmountFormat {
  TwoDecimals,  // "0" -> "-0-", numbers with two decimals
  NoDecimals,   // "0" -> "-0-", numbers rounded to whole units
  ZeroOnly,     // only "0" -> "-0-": a count (of shares), its box a text of digits
  Keep,         // left as inserted
};

struct Amount {
  QString column;
  AmountFormat format = AmountFormat::TwoDecimals;
};

// One closing UPDATE of the payer's totals row (fixed program text).
struct ClosingUpdate {
  QString set;
  QString label;
};

struct TotalsDef {
  QString name, name2;        // payer name columns of the print table
  QString labelColumn;        // takes the label text
  QString label;              // "Total number of payees: " or "... employees: "
  QString countColumn;        // takes the number of returns
  std::vector<Amount> amounts;  // same name in the return and the print table
  // The amounts are the type's Amount boxes, in their order, made from
  // its box rows when the table is made.
  bool amountsFromBoxes = false;
  QString tinColumn;          // takes "YEAR-14"
  QString fedIdFiller;        // column that takes "XXXXXXXXX" (W-2G), or empty
  bool voidMark = true;       // VOID takes "X"
  QString idClient;           // ID_CLIENT as inserted
  QStringList fillerNames;    // take "ZZZ"
  bool byYearMark = false;    // W-2: returns marked YEAR = 'X' count, not FINISHED ones
  std::vector<ClosingUpdate> closing;
};

struct StateLine {
  QString state, id;  // the state and state number columns
};

// The payer's columns that a payer saved on the payer screen rewrites in the
// type's table, besides the shape's payer block (payer prefix + NAME, NAME2,
// ADDRLN1, ADDRLN2, CSZ, and PHONE where the shape keeps one); empty where
// the table has none.
struct PayerColumns {
  QString tin = QStringLiteral("FEDERALID");  // takes the payer's TIN
  QString phone;           // a telephone column outside the payer block (W-3, W-3c)
  QString contact, email;  // the transmittals' contact person
  QString ssn, fax;        // the 1096's, and the W-3's and W-3c's fax
  QString locationCode;    // takes the payer's location code (the W-3's box d)
};

// A column of the return table and the width of what it takes.
struct SizedColumn {
  QString column;  // empty: none
  int width = 0;
};

// The groups of the Tax Forms menu, in menu order; a separator (and, before
// some, a heading) stands between two groups.
enum class MenuGroup {
  None,         // not on the menu (1099-H)
  Form1098,     // under "Nonemployee Forms:"
  Form1099,
  W2G,
  StockOption,  // 3921, 3922
  Form5498,
  Employee,     // under "Employee Forms:"
  Transmittal,  // under "Transmittal Forms:"
};

// The tip over a type's Tax Forms menu item.
struct MenuTip {
  QString lead;  // its first line; empty: the body starts the tip
  QString body;  // lines separated by "\n"
};

// A type's button on the main window's toolbar.
struct ToolButton {
  QString name;     // "cmdMISC"; empty: the type has none
  QString caption;  // "MISC"
  QString tip;      // "1099-MISC Tax Form"
  bool shownWhenOpen = true;  // an open database shows and enables it
};

// A text the paper form prints: title block, footer, notices.
struct FormText {
  QString text;
  Rect at;
  double points = 7;
  bool bold = false;
  bool ruled = false;  // drawn with a rule around it (a cell of the form that holds no value)
};

// Who a copy goes to. Only the recipient's copies may show the TIN
// truncated; the IRS (or SSA), the state and the filer keep the whole TIN
// to match the form to its taxpayer.
enum class CopyReader {
  Irs,        // Copy A: the IRS, or the SSA for the W-2 family
  State,      // the state, city or local tax department (Copy 1)
  Payer,      // the filer's own file copy: payer, employer, lender, trustee, corporation
  Recipient,  // the person the form is about: recipient, employee, borrower, winner, insured
};

// A copy the form prints, with its own caption as the form prints it, and
// who reads it.
struct FormCopy {
  QString copy;     // "A", "B", "1", ...
  QString caption;  // "Copy B For Recipient"
  Rect at;          // where the caption stands in the slot
  CopyReader reader;
};

// The type's printed sheet: how many forms a page holds (one above the
// other), each form's slot, the height of the caption band at the head of
// its boxes, the title block and the copies.
// A sheet of stock paper that holds several reduced forms, one record
// repeated under the copies it names, slot by slot ("BC22").
struct ReducedSheet {
  QString name;       // the layout's name after the form's: "4hor"
  int across = 1, down = 1;
  QString copies;
};

// Transmittal boxes made from the return types rather than from the
// transmittal's own rows: a grid of ruled cells, one per return type it
// can transmit (the 1096's line 6), each with the type's name above a
// square to mark.
struct TypeGrid {
  Rect first;         // the first cell; the others follow it across, then down
  int across = 0;     // cells to a row; 0: no grid
  Rect mark;          // the square within its cell
  // Where the last cell of a full row ends, wider than the others (its
  // square stands in its middle); 0: as wide as the others.
  int rowEnd = 0;
  // The types in the order the form lists them, by their names ("W-2G",
  // "1097-BTC", ...): the program's return types and, among them, the
  // types it keeps no returns of, whose cells print empty.
  QStringList order;
  struct Other {
    QString name;    // "1097-BTC"
    int number = 0;  // its number on the form: 50
    // Its column in [1096], where its square's mark is kept ("1097BTC");
    // empty: it has none, and its square takes no mark.
    QString column;
    // On the 1096 screen: a key typed in its square marks it, and the type
    // in work opens the screen on its square (a paper 1096 of it, the
    // program e-files none).
    bool keySelects = false;
    bool linked = false;
  };
  std::vector<Other> others;
};

struct Sheet {
  int perPage = 0;  // forms to a page; 0: the form has no layout drawn from its boxes
  int slotWidth = 12240;
  // A slot is the letter page's height shared among the forms of a page.
  int slotHeight() const { return 15840 / std::max(perPage, 1); }
  int captionBand = 180;
  std::vector<FormText> texts;
  std::vector<FormCopy> copies;
  std::vector<ReducedSheet> reduced;
  TypeGrid typeGrid;
  const FormCopy *copy(const QString &name) const {
    for (const FormCopy &c : copies)
      if (c.copy == name) return &c;
    return nullptr;
  }
  // Whether every one of the copies named ("B", "BC22") goes to the
  // recipient: a page of them may show the TIN truncated.
  bool forRecipient(const QString &names) const {
    for (QChar name : names) {
      const FormCopy *c = copy(QString(name));
      if (!c || c->reader != CopyReader::Recipient) return false;
    }
    return !names.isEmpty();
  }
};

struct Entry {
  // --- Who it is ---
  QString code;         // "1099MISC": the form code, the return table and the PERSON switch column
  QString displayName;  // "1099-MISC": message titles and notices
  QString shortCode;    // the screen's Clear<short>: "99MISC", "2", "54ESA"
  // The heading of its entry screen and of its paper form: the form's title
  // on one line and its OMB number; empty where the screen shows none.
  QString title;        // "Interest Income"
  QString omb;          // "OMB No. 1545-0112"
  bool transmittal = false;
  // A return table the program keeps in step but offers no screen for
  // (1099-H): reached by propagation only, never listed by All().
  bool tableOnly = false;
  EFile efile = EFile::None;

  // --- Its payer and recipient columns ---
  Shape shape;
  // The TIN column the selection window finds returns by; empty for W-2c
  // (its returns are found by PERSID).
  QString tinColumn;
  // The second line of the New question ("1099MISC form for the same
  // recipient?"); empty for the types that keep one return per payee.
  QString newQuestion;

  // --- The selection window's handlers ---
  bool employeesNoun = false;     // the lists' count panels read " employees" (W-2, W-2c, W-3, W-3c)
  bool needsEin = false;          // a payer without an EIN is refused (W-2 family)
  bool summarisedOn1096 = false;  // the paper 1096 totals its returns
  bool finishedByYear = false;    // a completed return carries YEAR 'X' (W-2, W-2c); others FINISHED -1
  bool clearOnPayerChoice = false;// the payer choice empties the screen (W-2, W-2c, W-2G)
  bool clearBeforeLoad = false;   // a row found for an upper-list pick is loaded into an emptied screen (W-2G)
  bool byPersId = false;          // W-2c: returns found by PERSID, own checks and delete
  bool clearEmpWithoutPayee = false; // New with a payer but no payee empties the payee boxes (W-2, W-2c)
  bool cancelClearsAll = false;   // Cancel empties the whole screen, not only the payee (W-2c)
  bool recountAfterSave = false;  // a list save recounts the payee's returns (W-2)
  bool switchResetOnDelete = false; // Delete clears the payee's switch itself (5498-ESA, 5498-SA)
  // After a write the payee still has a return of the type while this
  // column of the return shown reads other than "0.00" (W-2: box 1); empty:
  // the list he was picked from says.
  QString leftWhileColumn;
  PrintedReset printedReset = PrintedReset::None;

  // --- Delete without a void mark ---
  // The form has no void mark, so Delete removes the return's row through
  // the screen (W-2G); there is no Undelete.
  bool deleteRemovesRow = false;

  // Optional members of the type's entry screen (FormScreen) that apply.
  bool countGroup = false;   // Tax<F>Count, HideAmount, ShowAmount (and Display<F>Count)
  bool setStateID = false;   // SetStateID
  bool clearTax = false;     // Clear<F>Tax empties a new return of the same payee (1099-S, 3921, 3922)

  // --- Its data module (empty for W-2c and the transmittals) ---
  QString printTable;  // "Print99MISC"
  // InsertEmp: the PERSON columns in statement order.
  std::vector<Column> person;
  QString insertEmpLabel;
  // Create: the return columns in statement order. A type whose list
  // holds IDClient numbers its returns per payee.
  std::vector<Column> create;
  QString createLabel;
  TotalsDef totals;
  QString totalsLabel;

  // --- What the payer screen's save writes into its table ---
  PayerColumns payerColumns;

  // --- Its boxes ---
  // The boxes of the return, in screen order; empty for a type whose entry
  // screen is not built on them yet.
  std::vector<Box> boxes;
  // A screen drawn by its cells whose rows are more than a window shows at
  // once stands on these pages, in order, the Tab key going on from page
  // to page. Empty: one page.
  std::vector<ScreenPage> screenPages;
  // Its state lines, made from the box rows (each line's LineState and
  // LineStateNumber boxes) when the table is made.
  std::vector<StateLine> stateLines;
  // A data box counts by its value (a non-zero amount, a text that is not
  // blank) rather than by holding a text other than "" and "0".
  bool dataByValue = false;
  // A return is complete only when every data box holds its value (a date
  // box a valid date; by value where the form counts so), or when it is
  // marked CORRECTED; otherwise one data box with a value makes it complete.
  bool dataEveryBox = false;
  // A date box whose valid date a complete return needs besides its data
  // (the 1099-LTC's date certified); a CORRECTED mark stands in for both.
  QString completeDate;
  // Its amounts take up to 9,999,999,999.99, and their limit's refusal is
  // titled with the program's name; otherwise up to 999,999,999.99, titled
  // "W-2 Tax" (the W-2 family).
  bool amountLimit1099 = true;
  // A date of a date box more than a century before the tax year is
  // refused as an error (its message's icon), rather than as a notice.
  bool earlyDateCritical = false;

  // --- Its paper form ---
  // The printed sheet the print layouts draw the box places on.
  Sheet sheet;
  // Its print table, print run and print screen.
  PrintFacts print;
  // Its list reports.
  ReportFacts report;

  // --- Its menu, toolbar and help; the lists of the windows above ---
  // Its item of the Tax Forms menu, which opens it: the item's name (the
  // command it runs) and its group. The item reads the display name; within
  // a group the items follow their display names.
  MenuGroup menuGroup = MenuGroup::None;
  QString menuItem;  // "mnu1099MISC"
  // The tip over the item; a return type's closes by saying whether the
  // program e-files it (efile), the transmittals' say nothing of it.
  MenuTip menuTip;
  // Its place on the e-file screen's list of types (1: first); 0: the
  // screen does not list it. Types of one place follow the order of
  // registration.
  int efileScreenPlace = 0;
  // The e-file screen drops its IRS payee record tables when it opens, as
  // it has always done for the 1099s (the 1098s' are kept).
  bool efileDropsPayeeTables = false;
  ToolButton toolButton;
  // Its IRS instructions: the option of the instructions window that
  // stands for it (several types may share one) and the document it opens;
  // empty: none.
  QString instructionsOption;  // "opt1099MISC"
  QString instructionsFile;    // "i1099msc.pdf"
  // The option's caption and place on the window (its column and row;
  // column -1: it stands hidden), stated by one of the entries that name
  // the option; the others leave the caption empty.
  struct InstructionsPlace {
    QString caption;  // "1099-R and 5498"
    int column = -1;
    int row = 0;
  } instructionsPlace;
  // While it is in work the instructions window opens on its option (not
  // the 1096's: the window keeps its first choice).
  bool ticksInstructions = true;
  // Its box on Form 1096: the number printed beside it; 0 for a type the
  // 1096 has no box for. A type with a box has its column in [1096].
  int box1096 = 0;
  // The name of that box on the 1096 screen ("txtDIV"), and whether the
  // screen's no-payer message for it names a school (1098-E, 1098-T).
  QString box1096Name;
  bool box1096School = false;
  // The 1096 screen's payee list of the type holds individuals (a TIN of
  // the SSN form) only.
  bool individuals1096 = false;
  // Its payees are people with an SSN: the selection window lists them as
  // individuals (as it does employees), and a payee added from its entry
  // screen may not have an SSN applied for.
  bool payeeNeedsSsn = false;
  // The payee file (ExportPayee) lists its PERSON switch; it has no column
  // for the W-2c, 3921 and 3922.
  bool inPayeeFile = true;
  // The type whose switch column this type's follows in the payee file
  // (the W-2G's follows the 1098-T's, as the users' files have it); empty:
  // the order of registration.
  QString payeeFileAfter;

  // --- Its roll-over ---
  // The roll-over reads last year's returns of the type (their account
  // numbers are kept); not the W-2c's, W-2G's, a transmittal's, a new type's.
  bool rolledOver = true;
  // The file the sibling product's exporter writes for the type and the
  // export table it is loaded into; empty: it writes none (a new type's).
  struct ExportFile {
    QString fileName;  // "1099-INT Form.csv"
    QString table;     // "RVX1099INT"
  } exportFile;

  const QString &payerPrefix() const { return shape.payer; }
  const QString &payeePrefix() const { return shape.payee; }
  QString street() const { return shape.street(); }
  const QString &cityLine() const { return shape.cityLine; }
  // The payer's telephone column, or empty.
  QString payerPhone() const;
  // The recipient's account number column and its width: the type's account
  // box (Source::Acct) once its boxes are written, else the shape's; empty
  // for a type that keeps none.
  SizedColumn accountColumn() const;

  bool hasDataModule() const { return !create.empty(); }
  bool oneReturnPerPayee() const { return !transmittal && newQuestion.isEmpty(); }
  bool numbersReturns() const;
  // The box of a column (any case), or null.
  const Box *BoxOf(const QString &column) const;
  // The caption a message names the column's box by: its own; else, for a
  // box that has none, the caption of the box it belongs to on the form
  // (a box 12 amount its code's "12a", a later state line's box the first
  // line's box with "(line 2)", a box's further line the box above it).
  // Empty for a column of no captioned box.
  QString CaptionOf(const QString &column) const;
  // The columns of the return's own boxes that only the user fills: none
  // that a new row is made with or that a new return shows filled. A row
  // with all of them blank holds nothing the user typed.
  QStringList typedColumns() const;
  // The return table's name for statement text: "[1099MISC]", "W2".
  QString table() const;
  // The PERSON switch column for statement text: "[1099MISC]", "[W2]".
  QString switchColumn() const;
};

}  // namespace formtable
