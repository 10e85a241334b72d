// The SSA EFW2 record tables: submitter RA, employer RE, employee wage RW,
// employee optional RO, state RS, total RT, total optional RU, state total
// RV and final RF. Each twin's record fields add up to the 512-character
// record (RW carries 180 characters of W-2 form fields behind it; RV keeps
// the work table's tax year and is never written).
#include "efile/recordfields.h"

namespace efile {

using namespace fields;

namespace {

// The twin keys of RE, RT, RU, RV and RF, whose rows belong to a payer and not to one employee.
// CompanyID is also declared as a key field in each of those lists, so a rename has to be made in
// both places. This list and the next are filled during static initialization, so SsaRecordPairs
// is to be called after that.
const QStringList kPayerKey{QStringLiteral("CompanyID")};
// The twin keys of RW, RO and RS, which name one return. The matching fields come from
// employeeRecord: CompanyID and PersID ahead of the body, ID_CLIENT behind it.
const QStringList kReturnKeys{QStringLiteral("CompanyID"), QStringLiteral("PersID"), QStringLiteral("ID_CLIENT")};

// Makes the pair of one record, with both table names taken from its name: "RW" gives SSA_RW and
// Efile_SSA_RW. The length is the sum of the widths of the twin's record fields; fields made with
// key, textKey and workOnly stand outside it. In RA, for example, the widths reach 512 only when
// the four of Tax_Year are left out. Whoever widens a field has to take the same number of
// characters from another, such as a blank, or the fields behind it move.
RecordPair ssa(const char *name, int length, QList<Field> list, QStringList twinKeys) {
  const QString work = QStringLiteral("SSA_") + QString::fromLatin1(name);
  // The values follow the order of RecordPair's members, so a change to that struct has to be
  // matched here. Agency and failure mode are set once for all the SSA pairs.
  return {work, QStringLiteral("Efile_") + work, Agency::SSA, length, Failure::Trapped, std::move(list),
          std::move(twinKeys), {}};
}

// A record of one employee opens with the employee's keys, its identifier
// and the tax year, and closes with the return's client id and the agency.
RecordPair employeeRecord(const char *name, int length, QList<Field> body) {
  // The name serves twice, as the table suffix in ssa and as the identifier that opens the record,
  // so it has to be exactly two characters. The identifier alone counts towards the length here,
  // so the body begins at position 3 of the record.
  QList<Field> f{key("CompanyID"), key("PersID"), fixed("Rec_Identifier", 2, name), workOnly("Tax_Year", 4)};
  // ID_CLIENT and Agency add nothing to the width, so the body has to fill everything after the
  // identifier: 510 characters for a 512-character record, 690 for RW with its 692.
  f << body << textKey("ID_CLIENT", 2) << workOnly("Agency", 3);
  return ssa(name, length, std::move(f), kReturnKeys);
}

// A total or final record of one employer opens with the employer's key,
// its identifier and the tax year, and closes with the agency.
RecordPair employerTotal(const char *name, QList<Field> body) {
  // There is no PersID or ID_CLIENT here, since these rows are not tied to a single W-2. The body
  // has to supply 510 characters, which with the two of the identifier make the fixed 512 below.
  QList<Field> f{key("CompanyID"), fixed("Rec_Identifier", 2, name), workOnly("Tax_Year", 4)};
  f << body << workOnly("Agency", 3);
  return ssa(name, 512, std::move(f), kPayerKey);
}

// The submitter comes from the service settings and not from a payer, so the record has no
// CompanyID and its twin no keys. The street, city, state and ZIP settings each fill two fields,
// one in the company block and one in the submitter block, and the contact setting fills both
// Submitter_Name and Contact_Name. A change to one of these settings therefore shows in both
// places.
RecordPair ra() {
  return ssa("RA", 512,
             {fixed("Rec_Identifier", 2, "RA"),
              workOnly("Tax_Year", 4, "2014"),
              service("Submitter_EIN", 9, ServiceValue::EIN, ServiceValue::EIN),
              service("PIN", 8, ServiceValue::PIN, ServiceValue::PIN),
              blank("VendorCode", 4),
              blank("Blank6", 5),
              text("Resub_Indicator", 1),
              text("Resub_WFID", 6),
              fixed("Software_Code", 2, "98"),
              service("Comp_Name", 57, ServiceValue::Name, ServiceValue::Name),
              text("Comp_Loc_Addr", 22),
              service("Comp_Delivery_Addr", 22, ServiceValue::Street, ServiceValue::Street),
              service("Comp_City", 22, ServiceValue::City, ServiceValue::City),
              service("Comp_State", 2, ServiceValue::State, ServiceValue::State),
              service("Comp_Zip", 5, ServiceValue::Zip5, ServiceValue::Zip5),
              text("Comp_Zip_Ext", 4),
              blank("Blank1", 5),
              text("Comp_Province", 23),
              text("Comp_Postal", 15),
              text("Comp_Country", 2),
              service("Submitter_Name", 57, ServiceValue::Contact, ServiceValue::Contact),
              text("Submitter_Loc_Addr", 22),
              service("Submitter_Delivery_Addr", 22, ServiceValue::Street, ServiceValue::Street),
              service("Submitter_City", 22, ServiceValue::City, ServiceValue::City),
              service("Submitter_State", 2, ServiceValue::State, ServiceValue::State),
              service("Submitter_Zip", 5, ServiceValue::Zip5, ServiceValue::Zip5),
              text("Submitter_Zip_Ext", 4),
              blank("Blank2", 5),
              text("Submitter_Province", 23),
              text("Submitter_Postal", 15),
              text("Submitter_Country", 2),
              service("Contact_Name", 27, ServiceValue::Contact, ServiceValue::Contact),
              service("Contact_Phone", 15, ServiceValue::Phone, ServiceValue::Phone),
              text("Contact_Phone_Ext", 5),
              blank("Blank3", 3),
              service("Contact_Email", 40, ServiceValue::Email, ServiceValue::Email),
              blank("Blank4", 3),
              text("Contact_Fax", 10),
              text("Notice_Method", 1),
              fixed("Preparer_Code", 1, "S"),
              blank("Blank5", 12)},
             {});
}

// The tax year is a text field here, so its four characters count towards the 512. Among the
// records that are written this is the only one to carry the year; the others keep it in the work
// table alone. Employer_Kind, Employment_Code and Third_Party_Indicator bear the field names that
// the W-3's kind table uses, and each is one character wide, as the codes chosen from that table
// are. The five blanks at the end make up 194 characters (3 + 79 + 10 + 94 + 8).
RecordPair re() {
  return ssa("RE", 512,
             {key("CompanyID"),
              fixed("Rec_Identifier", 2, "RE"),
              text("Tax_Year", 4),
              text("Agent_Code", 1),
              text("Employer_EIN", 9),
              text("Agent_EIN", 9),
              text("Final_Indicator", 1),
              text("Establishment_Number", 4),
              text("Other_EIN", 9),
              text("Employer_Name", 57),
              text("Employer_Loc_Addr", 22),
              text("Employer_Delivery_Addr", 22),
              text("Employer_City", 22),
              text("Employer_State", 2),
              text("Employer_Zip", 5),
              text("Employer_Zip_Ext", 4),
              text("Employer_Kind", 1),
              blank("Blank1", 4),
              text("Employer_Province", 23),
              text("Employer_Postal", 15),
              text("Employer_Country", 2),
              text("Employment_Code", 1),
              text("Tax_Code", 1),
              text("Third_Party_Indicator", 1),
              text("ContactName", 27),
              text("ContactPhone", 15),
              text("PhoneExt", 5),
              text("ContactFax", 10),
              text("ContactEmail", 40),
              blank("Blank2_1", 3),
              blank("Blank2_2", 79),
              blank("Blank2_3", 10),
              blank("Blank2_4", 94),
              blank("Blank2_5", 8),
              workOnly("Agency", 3)},
             kPayerKey);
}

// The employee name and address block that RW and RS share.
QList<Field> employeeAddress() {
  // The block is 185 characters wide, and a change to any width moves every later field of both
  // records. It starts at position 3 in RW but at position 10 in RS, where seven characters of
  // state codes come first. The name Blank1 is used up here, so both records number their own
  // blanks from Blank2.
  return {text("SSN", 9),
          text("Employee_FName", 15),
          text("Employee_MI", 15),
          text("Employee_LName", 20),
          text("Employee_Suffix", 4),
          text("Employee_Loc_Addr", 22),
          text("Employee_Delivery_Addr", 22),
          text("Employee_City", 22),
          text("Employee_State", 2),
          text("Employee_Zip", 5),
          text("Employee_Zip_Ext", 4),
          blank("Blank1", 5),
          text("Employee_Province", 23),
          text("Employee_Postal", 15),
          text("Employee_Country", 2)};
}

// The wage record proper ends with Blank5: 2 for the identifier, 185 for the address block, 286
// for 26 money columns of 11, and 39 for the indicators and blanks among them make 512. Anything
// meant for the SSA has to stand before that point.
RecordPair rw() {
  QList<Field> f = employeeAddress();
  // Amounts are in whole cents, so 11 digits hold up to 999,999,999.99 dollars. The blank columns
  // of 11 keep the place of money fields that are not filled; removing one would shift every
  // amount after it.
  f << QList<Field>{amount("Wages_Tips", 11),
                    amount("Fed_Tax_Withheld", 11),
                    amount("Soc_Sec_Wages", 11),
                    amount("Soc_Sec_Tax", 11),
                    amount("Med_Wages", 11),
                    amount("Med_Tax_Withheld", 11),
                    amount("Soc_Sec_Tips", 11),
                    blank("Adv_Earned_Income", 11),
                    amount("Dependent_Care", 11),
                    amount("Section_401", 11),
                    amount("Section_403", 11),
                    amount("Section_408", 11),
                    amount("Section_457", 11),
                    amount("Section_501", 11),
                    blank("Blank_Pay", 11),
                    amount("Plan_Section_457", 11),
                    amount("Health_Savings", 11),
                    amount("Plan_Not_Section_457", 11),
                    amount("NonTax_CombatPay", 11),
                    blank("Blank2", 11),
                    amount("Life_Insurance", 11),
                    amount("Stock_Options", 11),
                    amount("Section_409A", 11),
                    amount("Roth_401", 11),
                    amount("Roth_403", 11),
                    amount("Employer_Sponsored", 11),
                    blank("Blank3", 12),
                    text("Statutory_Indicator", 1),
                    blank("Blank4", 1),
                    text("Retirement_Indicator", 1),
                    text("Third_Party_Indicator", 1),
                    blank("Blank5", 23),
                    // The W-2 form fields behind the record.
                    text("ControlNumber", 7),
                    text("Box12aCode", 2),
                    amount("Box12aAmount", 11),
                    text("Box12bCode", 2),
                    amount("Box12bAmount", 11),
                    text("Box12cCode", 2),
                    amount("Box12cAmount", 11),
                    text("Box12dCode", 2),
                    amount("Box12dAmount", 11),
                    text("Box14Line1", 16),
                    text("Box14Line2", 16),
                    text("Box14Line3", 16),
                    text("Box15StateName", 2),
                    text("Box15StateID", 20),
                    amount("Box16StateWages", 11),
                    amount("Box17StateTax", 11),
                    amount("Box18LocalWages", 11),
                    amount("Box19LocalTax", 11),
                    text("Box20LocalName", 7)};
  // 692 is the 512 of the wage record plus the 180 of the form fields, so a new form field has to
  // raise this number by its width.
  return employeeRecord("RW", 692, f);
}

// The record has no SSN or name of its own. Its row is tied to the employee's RW row by the keys
// that employeeRecord adds, and in the file it belongs to the wage record it accompanies.
RecordPair ro() {
  // The amounts come in two groups, ten columns from Allocated_Tips to Roth_457 and the Puerto
  // Rico and islands columns, with 153 blanks between them. The total record RU repeats this order
  // with wider columns, so the two lists are best changed together.
  return employeeRecord("RO", 512,
                        {blank("Blank1", 9),
                         amount("Allocated_Tips", 11),
                         amount("Uncollected_Tax_Tips", 11),
                         amount("Med_Savings", 11),
                         amount("Simple_Retirement", 11),
                         amount("Adoption_Expenses", 11),
                         amount("Uncollected_SS_RRTA", 11),
                         amount("Uncollected_Med_Tax", 11),
                         amount("Section_409A", 11),
                         blank("HIRE_Wages", 11),
                         amount("Roth_457", 11),
                         blank("Blank2_1", 100),
                         blank("Blank2_2", 53),
                         amount("Wages_Puerto_Rico", 11),
                         amount("Commissions", 11),
                         amount("Allowances", 11),
                         amount("Tips_Puerto_Rico", 11),
                         amount("Total_Wages_Puerto_Rico", 11),
                         amount("Tax_Withheld_Puerto_Rico", 11),
                         amount("Retirement_Fund", 11),
                         blank("Blank3", 11),
                         amount("Wages_Islands", 11),
                         amount("Tax_Withheld_Islands", 11),
                         blank("Blank4_1", 100),
                         blank("Blank4_2", 28)});
}

// A W-2 can have several state records, so the three return keys name the W-2 and not a single row
// of this table.
RecordPair rs() {
  // These seven characters come before the shared address block, which is why the block cannot be
  // part of employeeRecord. The state's code has a second place further down, State_Code2 at
  // positions 274 and 275, directly before the state wages; the numbered names keep the two
  // columns apart.
  QList<Field> f{text("State_Code1", 2), text("Tax_Entity_Code", 5)};
  f << employeeAddress();
  f << QList<Field>{text("Optional_Code", 2),
                    text("Reporting_Period", 6),
                    amount("Quarterly_Wages", 11),
                    amount("Quarterly_Tax", 11),
                    text("Weeks_Worked", 2),
                    text("Date_Employed", 8),
                    text("Date_Separation", 8),
                    blank("Blank2", 5),
                    text("State_Account_Number", 20),
                    blank("Blank3", 6),
                    text("State_Code2", 2),
                    amount("State_Wages", 11),
                    amount("State_Tax_Withheld", 11),
                    text("Other_Data", 10),
                    text("Tax_Type_Code", 1),
                    amount("Local_Wages", 11),
                    amount("Local_Tax_Withheld", 11),
                    text("State_Control_Number", 7),
                    wideBlank("Employee_Contrib", 11),
                    text("Supp_Data1", 64),
                    text("Supp_Data2", 75),
                    blank("Blank4", 25)};
  return employeeRecord("RS", 512, f);
}

// Holds a payer's sums of its RW amounts. The columns are 15 wide against 11 in RW, which leaves
// room for ten thousand times the largest single amount.
RecordPair rt() {
  // The order is that of RW up to NonTax_CombatPay, and then it differs. Employer_Sponsored comes
  // next here but stands last among RW's amounts, and Third_Party_Tax, after Life_Insurance, has
  // no amount column in RW. Soc_Sec_Tax is also named Soc_Sec_Tax_Withheld here. Sums therefore
  // have to be matched by name with these differences in mind, not by position.
  return employerTotal("RT",
                       {count("Total_RW", 7, "0000000"),
                        amount("Wages_Tips", 15),
                        amount("Fed_Tax_Withheld", 15),
                        amount("Soc_Sec_Wages", 15),
                        amount("Soc_Sec_Tax_Withheld", 15),
                        amount("Med_Wages", 15),
                        amount("Med_Tax_Withheld", 15),
                        amount("Soc_Sec_Tips", 15),
                        blank("Adv_Earned_Income", 15),
                        amount("Dependent_Care", 15),
                        amount("Section_401", 15),
                        amount("Section_403", 15),
                        amount("Section_408", 15),
                        amount("Section_457", 15),
                        amount("Section_501", 15),
                        blank("Blank_Pay", 15),
                        amount("Plan_Section_457", 15),
                        amount("Health_Savings", 15),
                        amount("Plan_Not_Section_457", 15),
                        amount("NonTax_CombatPay", 15),
                        amount("Employer_Sponsored", 15),
                        amount("Life_Insurance", 15),
                        amount("Third_Party_Tax", 15),
                        amount("Stock_Options", 15),
                        amount("Section_409A", 15),
                        amount("Roth_401", 15),
                        amount("Roth_403", 15),
                        blank("Blank2_1", 76),
                        blank("Blank2_2", 7),
                        wideBlank("Blank2_3", 15),
                        wideBlank("Blank2_4", 15)});
}

// The counterpart of RT for the optional records, with its count taken over RO rows instead of RW
// rows.
RecordPair ru() {
  // Two tax columns are named differently from RO: Tax_Puerto_Rico stands for
  // Tax_Withheld_Puerto_Rico, and Tax_Islands for Tax_Withheld_Islands. RO's blank column between
  // Retirement_Fund and Wages_Islands has no counterpart here.
  return employerTotal("RU",
                       {count("Total_RO", 7, "0000000"),
                        amount("Allocated_Tips", 15),
                        amount("Uncollected_Tax_Tips", 15),
                        amount("Med_Savings", 15),
                        amount("Simple_Retirement", 15),
                        amount("Adoption_Expenses", 15),
                        amount("Uncollected_SS_RRTA", 15),
                        amount("Uncollected_Med_Tax", 15),
                        amount("Section_409A", 15),
                        blank("HIRE_Wages", 15),
                        amount("Roth_457", 15),
                        blank("Blank1_1", 100),
                        blank("Blank1_2", 95),
                        amount("Wages_Puerto_Rico", 15),
                        amount("Commissions", 15),
                        amount("Allowances", 15),
                        amount("Tips_Puerto_Rico", 15),
                        amount("Total_Wages_Puerto_Rico", 15),
                        amount("Tax_Puerto_Rico", 15),
                        amount("Retirement_Fund", 15),
                        amount("Wages_Islands", 15),
                        amount("Tax_Islands", 15),
                        blank("Blank2", 23)});
}

// No build writes RV rows; the pair exists so that its tables are there
// and emptied like the others. Its twin keeps the tax year, so it adds up
// to 516.
RecordPair rv() {
  // The extra four characters over 512 are those of Tax_Year, a text field here where the total
  // records make it workOnly. ID_CLIENT is declared as a key field, yet the twin is keyed by
  // CompanyID alone.
  return ssa("RV", 516,
             {key("CompanyID"),
              fixed("Rec_Identifier", 2, "RV"),
              text("Tax_Year", 4),
              text("State_Code", 2),
              text("State_Record_Type", 5),
              text("MW508_Year", 4),
              text("EIN", 9),
              text("Central_Registration_Number", 8),
              text("Employer_Name", 57),
              text("Employer_Address", 22),
              text("Employer_City", 22),
              text("Employer_State", 2),
              text("Employer_Zip", 5),
              text("Employer_Zip_Ext", 4),
              text("Line1", 6),
              amount("Line2", 12),
              amount("Line3", 12),
              amount("Line3a", 12),
              amount("Line3b", 12),
              amount("Line4", 12),
              amount("Line5", 12),
              amount("Line6", 12),
              amount("Line7", 12),
              amount("Gross_Payroll", 12),
              amount("State_Pickup_Amount", 12),
              text("Representative", 28),
              text("Title", 15),
              text("Date", 8),
              text("Phone", 10),
              text("Filing_Complete", 1),
              blank("Blank1_1", 100),
              blank("Blank1_2", 66),
              text("Date_Created", 8),
              text("Time_Created", 8),
              textKey("ID_CLIENT", 2),
              workOnly("Agency", 3)},
             kPayerKey);
}

// The file ends with one such record, though its row carries a CompanyID because it is built by
// the same helper as the payer totals.
RecordPair rf() {
  // The count is nine digits wide against seven in RT, since it covers the RW records of the whole
  // file and not of one payer. The rest is blank: 2 + 5 + 9 leave 496 characters, split over eight
  // columns.
  return employerTotal("RF",
                       {blank("Blank1", 5),
                        count("Total_RW", 9, "000000000"),
                        blank("Blank2_1", 100),
                        blank("Blank2_2", 100),
                        blank("Blank2_3", 100),
                        blank("Blank2_4", 100),
                        blank("Blank2_5", 59),
                        blank("Blank2_6", 7),
                        wideBlank("Blank2_7", 15),
                        wideBlank("Blank2_8", 15)});
}

}  // namespace

// The list runs in the order of the records' places in the file, submitter first and final record
// last, with the unwritten RV among them. A new record needs its pair added here, as the functions
// above cannot be reached from outside this file. Each call builds the pairs afresh, so a caller
// may change its copy freely.
QList<RecordPair> SsaRecordPairs() { return {ra(), re(), rw(), ro(), rs(), rt(), ru(), rv(), rf()}; }

}  // namespace efile
