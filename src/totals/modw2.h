#pragma once
// The W-2 data module: the suggested social security and Medicare tax, the
// payee and W-2 rows of a new employee, the payer's and employee's copies
// kept in step after a W-2 save, the payer's totals row of a W-2 print run,
// and the quote passes of the W-2 print copy. The W-2 screen hands over its
// boxes' texts as typed.
#include <QString>
#include <optional>

namespace modW2 {

// The W-2 screen's boxes, as typed.
struct W2Screen {
  QString CompanyID;   // txtCompanyID: the payer key
  QString Comp_ID;     // txtComp_ID: the payer's TIN
  QString Address1;    // txtAddress1: the payer's name
  QString Comp2;       // txtComp2: its second name line
  QString Address2;    // txtAddress2, txtAddress3: its street lines
  QString Address3;
  QString State_Zip;   // txtState_Zip: its city line
  QString PersID;      // txtPersID: the employee key within the payer
  QString SSN, FName, MI, LName, Suffix;
  QString Control;     // txtControl: the control number
  QString Emp_Address1, Emp_Address2, Emp_City;
  QString State1, StateID1, State2, StateID2;  // box 15, two lines
};

// Box 4 and box 6 suggested for an amount typed with or without thousands
// separators ("117,000.00"): the amount times 0.062 and times 0.0145,
// unrounded. Text that is no number gives 0.
double CalcSocSecTax(const QString &amount);
double CalcMedicareTax(const QString &amount);

// Inserts the new employee's PERSON row (keys, TIN, name, list text, control
// number, street lines). False when it could not be written (logged).
bool InsertEmpW2(const W2Screen &w2);
// Inserts the employee's next W-2 with the payer's and employee's copies and
// the two box 15 lines; gives the new W-2's number (ID_Client), or nothing
// when the row could not be written.
std::optional<QString> CreateW2(const W2Screen &w2);
// After a W-2 save: the payer's name and street lines into every return of
// the payer (its TIN into its W-2s), and the employee's TIN, names and
// address into every return of the employee; one transaction. Nothing is
// written while the payer TIN box is empty.
bool UpdatePayerPayeeW2(const W2Screen &w2);

// The payer's totals row appended to PrintW2 (its counted, non-void W-2s,
// names from the payer record), every PrintW2 amount brought into print
// form, and control number "ZZZZZZZ" on the rows of last name "ZZZ".
bool AddPrintTotalsW2(int companyId);

// TempW3's amounts in stored form, as modW3::FormatW3Totals but leaving
// ADV_EIC as its caller stored it.
bool FormatW3Totals();

// The print copy of a W-2 run (PrintW2) with apostrophes for printing, and back.
bool RestoreQuotesW2(const QString &printCopy = QStringLiteral("PrintW2"));
bool EscapeQuotesW2(const QString &printCopy = QStringLiteral("PrintW2"));

}  // namespace modW2
