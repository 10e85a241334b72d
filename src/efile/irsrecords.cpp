// The IRS FIRE record tables: transmitter T, payer A, end of payer C, state
// totals K, end of transmission F, and the payee B records of the e-filed
// 1098 and 1099 forms. Every twin's record fields add up to 750 characters,
// the last two (CRLF) being the record's closing pair.
#include "efile/recordfields.h"

namespace efile {

using namespace fields;

namespace {

// Key of the payer-level twins A, C, K and F. T has no key, and the payee records use the longer
// list below.
const QStringList kPayerKey{QStringLiteral("CompanyID")};
// A payee row needs all three: the company, the person and the client ID that payee() adds as a
// text key. Each name here has to match a key field in the payee field list.
const QStringList kReturnKeys{QStringLiteral("CompanyID"), QStringLiteral("PersID"), QStringLiteral("ID_CLIENT")};

// Turns a short record name into its two tables: "1098" gives the work table IRS_1098 and the twin
// Efile_IRS_1098. The braces fill RecordPair by position, so their order has to follow its
// members. The 750 counts record fields only; key and work-only columns come on top of it.
RecordPair irs(const QString &name, Failure failure, QList<Field> list, QStringList twinKeys) {
  const QString work = QStringLiteral("IRS_") + name;
  return {work, QStringLiteral("Efile_") + work, Agency::IRS, 750, failure, std::move(list), std::move(twinKeys), {}};
}

// A T field whose default is a setting in the work table only.
Field transmitter(const char *name, int width, ServiceValue setting) { return service(name, width, setting); }

// The fields run in record order, so moving one or changing its width shifts all that follow. The
// sequence number lands on positions 500-507, as it does in A, B, C, K and F.
RecordPair t() {
  Field payYear = fixed("Pay_Year", 4, "2014");
  // Only the twin's default goes; the work table still starts with the year. The A record keeps
  // both.
  payYear.twinDefault.clear();
  // No key field and no twin keys, unlike the other pairs. The two Vendor_Contact fields call
  // service() directly because they name a setting for the twin as well, which transmitter() does
  // not.
  return irs(QStringLiteral("T"), Failure::Raised,
             {fixed("Rec_Type", 1, "T"),
              payYear,
              text("Prior_Year_Indicator", 1),
              transmitter("Trans_TIN", 9, ServiceValue::EIN),
              transmitter("TCC", 5, ServiceValue::TCC),
              blank("Blank1", 7),
              text("TestFile", 1),
              text("Foreign_Indicator", 1),
              transmitter("Trans_Name1", 40, ServiceValue::Contact),
              text("Trans_Name2", 40),
              transmitter("Comp_Name1", 40, ServiceValue::Name),
              text("Comp_Name2", 40),
              transmitter("Comp_Address", 40, ServiceValue::Street),
              transmitter("Comp_City", 40, ServiceValue::City),
              transmitter("Comp_State", 2, ServiceValue::State),
              transmitter("Comp_Zip", 9, ServiceValue::Zip9),
              blank("Blank2", 15),
              text("Payee_Count", 8),
              transmitter("Comp_Contact_Name", 40, ServiceValue::Contact),
              transmitter("Comp_Contact_Phone", 15, ServiceValue::Phone),
              transmitter("Comp_Contact_Email", 50, ServiceValue::Email),
              blank("Blank3", 91),
              text("Rec_Sequence_Num", 8),
              blank("Blank4", 10),
              fixed("Vendor_Indicator", 1, "I"),
              text("Vendor_Name", 40),
              text("Vendor_Address", 40),
              text("Vendor_City", 40),
              text("Vendor_State", 2),
              text("Vendor_Zip", 9),
              service("Vendor_Contact_Name", 40, ServiceValue::Contact, ServiceValue::Contact),
              service("Vendor_Contact_Phone", 15, ServiceValue::Phone, ServiceValue::Phone),
              text("Vendor_Email", 35),
              text("Vendor_Foreign", 1),
              blank("Blank5", 8),
              blank("CRLF", 2)},
             {});
}

// Fed_State is one character here, at position 6, whereas in the payee and K records a field of
// the same name is two characters at 747-748. The four Blank3 pieces add up to 260 and bring the
// sequence number to position 500.
RecordPair a() {
  return irs(QStringLiteral("A"), Failure::Raised,
             {key("CompanyID"),
              fixed("Rec_Type", 1, "A"),
              fixed("Pay_Year", 4, "2014"),
              text("Fed_State", 1),
              blank("Blank1", 5),
              text("Payer_TIN", 9),
              text("Name_Control", 4),
              text("Last_Filing", 1),
              text("Return_Type", 2),
              text("Amount_Code", 16),
              blank("Blank2", 8),
              text("Foreign_Indicator", 1),
              text("Payer_Name1", 40),
              text("Payer_Name2", 40),
              fixed("Transfer_Agent", 1, "0"),
              text("Payer_Address", 40),
              text("Payer_City", 40),
              text("Payer_State", 2),
              text("Payer_Zip", 9),
              text("Payer_Phone", 15),
              blank("Blank3_1", 100),
              blank("Blank3_2", 64),
              blank("Blank3_3", 8),
              blank("Blank3_4", 88),
              text("Rec_Sequence_Num", 8),
              blank("Blank4_1", 100),
              blank("Blank4_2", 100),
              blank("Blank4_3", 41),
              blank("CRLF", 2),
              workOnly("Agency", 3)},
             kPayerKey);
}

// The sixteen control totals of C and K.
QList<Field> controlTotals() {
  QList<Field> out;
  // The suffix is appended as it stands, giving Control_Total1 to Control_Total9 and then
  // Control_Total_A to Control_Total_G, in the same order as the payee record's Amount fields. At
  // 18 digits a total has room for a million amounts of 12 digits. The joined name is a temporary
  // that ends with the statement.
  for (const char *suffix : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "_A", "_B", "_C", "_D", "_E", "_F", "_G"})
    out << amount(QByteArray("Control_Total").append(suffix).constData(), 18);
  return out;
}

// Shared start of C and K, positions 1-706. The caller has to add exactly 44 more characters, the
// closing CRLF pair included.
QList<Field> endOfPayerHead(const char *type) {
  // Pay_Year and Return_Type are work-only, so they take no positions: Payee_Count follows
  // Rec_Type directly, at 2-9.
  QList<Field> f{key("CompanyID"),
                 fixed("Rec_Type", 1, type),
                 workOnly("Pay_Year", 4),
                 workOnly("Return_Type", 2),
                 text("Payee_Count", 8),
                 blank("Blank1", 6)};
  // Sixteen totals of 18 make 288 characters, positions 16-303.
  f << controlTotals();
  // 100 + 64 + 32 blanks fill 304-499, which puts the sequence number at 500. The last two blanks
  // end the shared part at 706.
  f << QList<Field>{blank("Blank2_1", 100), blank("Blank2_2", 64), blank("Blank2_3", 32), text("Rec_Sequence_Num", 8),
                    blank("Blank3_1", 100), blank("Blank3_2", 99)};
  return f;
}

RecordPair c() {
  QList<Field> f = endOfPayerHead("C");
  // Where K has its state fields, C has 18 + 24 = 42 blanks (707-748) before CRLF. Agency is
  // work-only and may therefore stand after the closing pair.
  f << QList<Field>{blank("Blank3_3", 18), blank("Blank3_4", 24), blank("CRLF", 2), workOnly("Agency", 3)};
  return irs(QStringLiteral("C"), Failure::Raised, f, kPayerKey);
}

RecordPair k() {
  QList<Field> f = endOfPayerHead("K");
  // 18 + 18 + 4 + 2 fills the same 42 positions that C leaves blank, with Fed_State at 747-748 as
  // in the payee records.
  f << QList<Field>{amountNoTwinDefault("State_Tax_Withheld", 18),
                    amountNoTwinDefault("Local_Tax_Withheld", 18),
                    blank("Blank4", 4),
                    text("Fed_State", 2),
                    blank("CRLF", 2),
                    workOnly("Agency", 3)};
  return irs(QStringLiteral("K"), Failure::Raised, f, kPayerKey);
}

RecordPair f() {
  // Keyed by company like A, C and K, and A_Count accordingly defaults to a single payer record.
  // The five Blank2 pieces (442 characters) carry the record from position 57 to 499.
  return irs(QStringLiteral("F"), Failure::Raised,
             {key("CompanyID"),
              fixed("Rec_Type", 1, "F"),
              workOnly("Pay_Year", 4),
              count("A_Count", 8, "00000001"),
              count("Zero_Field", 21, "000000000000000000000"),
              blank("Blank1", 19),
              text("Total_Payees", 8),
              blank("Blank2_1", 100),
              blank("Blank2_2", 100),
              blank("Blank2_3", 100),
              blank("Blank2_4", 100),
              blank("Blank2_5", 42),
              text("Rec_Sequence_Num", 8),
              blank("Blank3_1", 100),
              blank("Blank3_2", 100),
              blank("Blank3_3", 41),
              blank("CRLF", 2),
              workOnly("Agency", 3)},
             kPayerKey);
}

// Positions 1-543 of every payee record.
QList<Field> payeeFrame() {
  // The two keys take no positions, so Rec_Type is position 1 and Blank1 ends at 54.
  QList<Field> f{key("PersID"),
                 key("CompanyID"),
                 fixed("Rec_Type", 1, "B"),
                 text("Pay_Year", 4),
                 text("Correct_Indicator", 1),
                 text("Name_Control", 4),
                 text("TIN_Type", 1),
                 text("Payee_TIN", 9),
                 text("Payer_Account", 20),
                 text("Office_Code", 4),
                 blank("Blank1", 10)};
  // Sixteen amounts of 12 fill 55-246: Amount1 is 55-66, Amount_A 163-174 and Amount_G 235-246.
  for (const char *suffix : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "_A", "_B", "_C", "_D", "_E", "_F", "_G"})
    f << amount(QByteArray("Amount").append(suffix).constData(), 12);
  // A foreign payee's city, province, postal code and country run across
  // the city, state and ZIP code fields.
  f << QList<Field>{text("Foreign_Indicator", 1), text("Payee_Name1", 40), text("Payee_Name2", 40),
                    blank("Blank2", 40),          text("Payee_Address", 40), blank("Blank3", 40),
                    text("Payee_City", 40),       text("Payee_State", 2),  text("Payee_Zip", 9),
                    blank("Blank4", 1),           text("Rec_Sequence_Num", 8), blank("Blank5", 36)};
  return f;
}

// Positions 663-750 of the payee records that carry withheld state and
// local tax; lastPair is Fed_State or a blank.
QList<Field> withheldTail(Field lastPair) {
  // 60 + 12 + 12 + 2 + 2 = 88 characters. lastPair has to be two wide, or CRLF leaves 749-750.
  return {text("Special_Data", 60), amount("State_Tax_Withheld", 12), amount("Local_Tax_Withheld", 12),
          std::move(lastPair), blank("CRLF", 2)};
}

// `own` has to add up to 207 characters (positions 544-750) and end with CRLF, since only a key
// and a work-only column follow it.
RecordPair payee(const char *form, Failure failure, QList<Field> own) {
  QList<Field> f = payeeFrame();
  f << own;
  f << QList<Field>{textKey("ID_CLIENT", 2), workOnly("Agency", 3)};
  return irs(QString::fromLatin1(form), failure, f, kReturnKeys);
}

// `a` is taken by value, so the append changes this function's own list and not the caller's.
QList<Field> concat(QList<Field> a, const QList<Field> &b) {
  a << b;
  return a;
}

// Each form fills 544-662, 119 characters, with its own fields; 1099DIV, for example, has 1 + 2 +
// 40 + 76. The last 88 come from withheldTail() or, for 1099C, 1098 and 1098T, are written out
// with 26 blanks in place of the taxes and Fed_State, so Special_Data stays at 663-722. A width
// changed in one field needs an equal change in a blank of the same part.
QList<RecordPair> payeePairs() {
  // Used by the five forms that carry a state code. 1099S passes a blank instead, so its record
  // has the withheld taxes but no Fed_State field.
  const Field fedState = text("Fed_State", 2);
  return {
      payee("1099B", Failure::Trapped,
            concat({text("Second_TIN", 1), text("NonCovered", 1), text("Gain_Loss", 1), text("Gross_Indicator", 1),
                    text("Sale_Date", 8), text("CUSIP", 13), text("Description", 39), text("Acquisition_Date", 8),
                    text("Loss_Indicator", 1), text("Form8949", 1), text("Codes", 1), blank("Blank6", 24),
                    blank("Blank7", 20)},
                   withheldTail(fedState))),
      payee("1099C", Failure::Trapped,
            {blank("Blank6", 3), text("EventCode", 1), text("Date_Canceled", 8), text("Debt_Description", 39),
             text("Liability", 1), blank("Blank7", 67), text("Special_Data", 60), blank("Blank8", 26),
             blank("CRLF", 2)}),
      payee("1099DIV", Failure::Trapped,
            concat({text("Second_TIN", 1), blank("Blank6", 2), text("Foreign_Country", 40), blank("Blank7", 76)},
                   withheldTail(fedState))),
      payee("1099INT", Failure::Trapped,
            // Blank7 carries the payer's RTN.
            concat({text("Second_TIN", 1), blank("Blank6", 2), text("Foreign_Country", 40), text("CUSIP", 13),
                    text("Blank7", 63)},
                   withheldTail(fedState))),
      payee("1099MISC", Failure::Trapped,
            concat({text("Second_TIN", 1), blank("Blank6", 2), text("Sales_Indicator", 1), blank("Blank7_1", 100),
                    blank("Blank7_2", 15)},
                   withheldTail(fedState))),
      payee("1099R", Failure::Trapped,
            // Blank7_1 carries the percentage of the "other" amount.
            concat({blank("Blank6", 1), text("Distribution_Code", 2), text("Tax_Not_Indicator", 1),
                    text("IRA_Indicator", 1), text("Total_Indicator", 1), text("Percent_Distribution", 2),
                    text("Date_Roth", 4), text("Blank7_1", 100), blank("Blank7_2", 7)},
                   withheldTail(fedState))),
      payee("1099S", Failure::Trapped,
            concat({blank("Blank6", 3), text("Property_Indicator", 1), text("Closing_Date", 8),
                    text("Description", 39), blank("Blank7", 68)},
                   withheldTail(blank("Blank8", 2)))),
      payee("1098", Failure::Trapped,
            {blank("Blank6_1", 100), blank("Blank6_2", 19), text("Special_Data", 60), blank("Blank7", 26),
             blank("CRLF", 2)}),
      payee("1098T", Failure::Trapped,
            {blank("Blank6", 3), text("Half_Time", 1), text("Graduate", 1), text("Academic", 1),
             text("Method2006", 1), blank("Blank7_1", 100), blank("Blank7_2", 12), text("Special_Data", 60),
             blank("Blank8", 26), blank("CRLF", 2)}),
  };
}

}  // namespace

// Builds all fourteen pairs anew on each call.
QList<RecordPair> IrsRecordPairs() {
  // This is not the order of the records in the file, where payee records stand between their
  // payer's A and C; here they come last.
  QList<RecordPair> out{t(), a(), c(), k(), f()};
  out << payeePairs();
  return out;
}

}  // namespace efile
