// The forms whose layouts are drawn from their box places, printed with
// every box filled and read back (pdftotext -bbox): each value stands inside
// the place its box row gives on that copy, in its own slot, on pre-printed
// and on blank paper; blank paper prints the copy's own caption, and the
// recipient's copies the TIN truncated. A number of shares prints with its
// decimals.
#include <QTemporaryDir>
#include <algorithm>

#include "data/ui/reportrunners.h"
#include "forms/table/table.h"
#include "pdftext.h"
#include "print/ui/formpdf.h"
#include "printscreen_fixture.h"

namespace {

// Ties a form column to the single word that proves it printed. The PDF is read back word by word,
// so "1 Main St" is looked up as "Main". Apart from marks, and whole numbers on blank paper, the
// word has to occur exactly once on the page, so choose one that no other value of the same form
// contains.
struct Value {
  // Matched to the form table without regard to case by BoxOf. A name the table lacks stops the
  // test.
  const char *column;  // the box it prints in
  // "X" is treated as a mark and counted. A word that is entirely digits, such as "7", may occur
  // more than once on blank paper.
  const char *word;    // a word of the value as printed
};

// One form's test data: the row to store, the words expected back and the caption of each copy.
// The row and the values have to be kept in step. A mark that prints from the row but has no entry
// in the values upsets the count of X's, and a value without a matching row entry is never found.
// Columns such as the middle name are stored without being checked.
struct PlacedType {
  // Serves as the key into the form table, as the form passed to AddPayee and AddReturn, and as
  // the start of the PDF's file name.
  const char *code;
  // No two of the types share a number. The main test adds all the payees under the same first
  // argument without clearing any, so give a new type a number of its own.
  int persId;
  // Has to equal the TIN column in the row, because the test searches for this text on the page:
  // "333-33-3333" in full, or "***-**-3333" where it is truncated.
  const char *ssn;
  // Stored once for each type and then printed on every copy and both papers, so the differences
  // between those PDFs come from the print request alone.
  QMap<QString, QVariant> row;
  // Leaves out the TIN, whose expected text depends on the copy and is checked separately. Every
  // column listed needs a place on every copy of the form, since a null place stops the test.
  std::vector<Value> values;
  // A word only the copy's own caption prints, copy by copy.
  QMap<QString, QString> captionWord;
  // Copy A prints on blank paper too, captioned there (the W-2c).
  bool blankCopyA = false;
};

// The payer block for forms whose payer columns have these names. The W-2G, W-2c, 1099-LTC and
// 1099-C spell out the same payer under their own column names instead of starting from this map.
const QMap<QString, QVariant> kPayer = {{"P_NAME", "Acme"},         {"P_NAME2", "Holdings"},
                                        {"P_ADDRLN1", "1 Main St"}, {"P_ADDRLN2", "Suite 9"},
                                        {"P_CSZ", "Springfield IL 62701"}, {"P_PHONE", "555-1234567"},
                                        {"FEDERALID", "12-3456701"}};

// Layers one row over another and returns the result. The base arrives by value, so shared maps
// such as kPayer stay unchanged. Where both have a column, the later one wins: With(kPayer,
// {{"P_NAME2", ""}}) still has seven columns, with the second name emptied. The 1099-SA relies on
// this.
QMap<QString, QVariant> With(QMap<QString, QVariant> row, const QMap<QString, QVariant> &more) {
  for (auto it = more.begin(); it != more.end(); ++it) row.insert(it.key(), it.value());
  return row;
}

// The words expected from kPayer, one for each of its seven columns. Adding a column to one of the
// two usually means adding it to the other. A form that blanks one of these columns cannot use
// this list as it stands.
const std::vector<Value> kPayerValues = {{"P_NAME", "Acme"},     {"P_NAME2", "Holdings"},
                                         {"P_ADDRLN1", "Main"},  {"P_ADDRLN2", "Suite"},
                                         {"P_CSZ", "Springfield"}, {"P_PHONE", "555-1234567"},
                                         {"FEDERALID", "12-3456701"}};

// Joins two lists of expected words. Unlike With, it neither replaces nor removes anything: a
// column given twice is checked twice, and a mark given twice is counted twice. That is why the
// 1099-SA, which has no second payer name, writes out its own payer words rather than adding to
// kPayerValues.
std::vector<Value> Plus(std::vector<Value> a, const std::vector<Value> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The amounts rise in step (3001.01, 3002.02, 3003.03), so no two boxes hold the same figure and
// an amount found in the wrong place points to the box it came from. The middle initial is stored
// but not looked up. CORRECTED is the only mark, so exactly one X is expected on each page.
const PlacedType kDiv{
    "1099DIV", 3, "333-33-3333",
    With(kPayer, {{"R_SSN", "333-33-3333"}, {"R_FNAME", "Cara"}, {"R_MNAME", "J"}, {"R_LNAME", "Dunn"},
                  {"R_NAME2", "Trustee"}, {"R_ADDR", "9 Elm Rd"}, {"R_CSZ", "Dover DE 19901"}, {"ACCT_NO", "AC778"},
                  {"CORRECTED", "X"}, {"ORD_DIV", "3001.01"}, {"QUA_DIV", "3002.02"}, {"CAP_GAIN", "3003.03"},
                  {"UNS_12GN", "3004.04"}, {"SECT_12GN", "3005.05"}, {"GAIN_28RT", "3006.06"},
                  {"NONTX_DST", "3007.07"}, {"FEDTX_WH", "3008.08"}, {"EXPENSES", "3009.09"},
                  {"FORG_TXPD", "3010.10"}, {"FORUS_POS", "CANADA"}, {"CASH", "3011.11"}, {"NONCASH", "3012.12"},
                  {"EXEMPT_INT", "3013.13"}, {"BOND_INT", "3014.14"}, {"STATE", "WI"}, {"STATEID", "SID1"},
                  {"STATETAX", "3015.15"}, {"STATE2", "MN"}, {"STATEID2", "SID2"}, {"STATETAX2", "3016.16"}}),
    Plus(kPayerValues,
         {{"R_FNAME", "Cara"},       {"R_LNAME", "Dunn"},       {"R_NAME2", "Trustee"},    {"R_ADDR", "Elm"},
          {"R_CSZ", "Dover"},        {"ACCT_NO", "AC778"},      {"ORD_DIV", "3001.01"},    {"QUA_DIV", "3002.02"},
          {"CAP_GAIN", "3003.03"},   {"UNS_12GN", "3004.04"},   {"SECT_12GN", "3005.05"},  {"GAIN_28RT", "3006.06"},
          {"NONTX_DST", "3007.07"},  {"FEDTX_WH", "3008.08"},   {"EXPENSES", "3009.09"},   {"FORG_TXPD", "3010.10"},
          {"FORUS_POS", "CANADA"},   {"CASH", "3011.11"},       {"NONCASH", "3012.12"},    {"EXEMPT_INT", "3013.13"},
          {"BOND_INT", "3014.14"},   {"STATE", "WI"},           {"STATEID", "SID1"},       {"STATETAX", "3015.15"},
          {"STATE2", "MN"},          {"STATEID2", "SID2"},      {"STATETAX2", "3016.16"},  {"CORRECTED", "X"}}),
    {{"A", "Center"}, {"B", "Recipient"}, {"C", "Payer"}}};

// The three description lines are told apart by words that occur in one line only: "BLOCK" from
// "LOT 12 BLOCK", "RIVER" and "TRACT". YESCHK supplies the single X, as this row sets no CORRECTED
// mark.
const PlacedType k1099A{
    "1099A", 4, "444-44-4444",
    With(kPayer, {{"R_SSN", "444-44-4444"}, {"R_FNAME", "Dale"}, {"R_MNAME", "K"}, {"R_LNAME", "Ford"},
                  {"R_NAME2", "Estate"}, {"R_ADDR", "7 Oak Ln"}, {"R_CSZ", "Salem OR 97301"}, {"ACCT_NO", "LN551"},
                  {"DATE_ACQUISITION", "03/14/2014"}, {"BALANCE", "4002.02"}, {"MARKET", "4004.04"},
                  {"YESCHK", "X"}, {"DESC1", "LOT 12 BLOCK"}, {"DESC2", "RIVER PARCEL"}, {"DESC3", "COUNTY TRACT"}}),
    Plus(kPayerValues, {{"R_FNAME", "Dale"},
                        {"R_LNAME", "Ford"},
                        {"R_NAME2", "Estate"},
                        {"R_ADDR", "Oak"},
                        {"R_CSZ", "Salem"},
                        {"ACCT_NO", "LN551"},
                        {"DATE_ACQUISITION", "03/14/2014"},
                        {"BALANCE", "4002.02"},
                        {"MARKET", "4004.04"},
                        {"YESCHK", "X"},
                        {"DESC1", "BLOCK"},
                        {"DESC2", "RIVER"},
                        {"DESC3", "TRACT"}}),
    {{"A", "Center"}, {"B", "Borrower"}, {"C", "Lender"}}};

// Boxes 8 to 11 print beside a sale here only to show every place.
const PlacedType k1099B{
    "1099B", 14, "414-14-1414",
    With(kPayer, {{"R_SSN", "414-14-1414"}, {"R_FNAME", "Lena"}, {"R_MNAME", "Q"}, {"R_LNAME", "Moss"},
                  {"R_NAME2", "Custodian"}, {"R_ADDR", "3 Pine Ct"}, {"R_CSZ", "Boise ID 83702"},
                  {"ACCT_NO", "BR314"}, {"CUSIP", "CUS123"}, {"CORRECTED", "X"}, {"FORM8949_0", "E"},
                  {"FORM8949_1", "Long-term transaction for"}, {"FORM8949_2", "which the cost or other basis is"},
                  {"FORM8949_3", "NOT being reported to the IRS"}, {"PROPERTY_DISC", "100 SH ZETA"},
                  {"BOX1B", "01/02/2013"}, {"BOX1C", "06/30/2014"}, {"BOX1D", "1401.01"}, {"BOX1E", "1402.02"},
                  {"BOX1F", "W"}, {"BOX1G", "-1403.03"}, {"BOX2_2", "X"}, {"BOX3", "X"}, {"BOX4", "1404.04"},
                  {"BOX5", "X"}, {"BOX6_1", "X"}, {"BOX7", "X"}, {"BOX8", "1408.08"}, {"BOX9", "1409.09"},
                  {"BOX10", "1410.10"}, {"BOX11", "1411.11"}, {"BOX13", "1413.13"}, {"BOX14_1", "WI"},
                  {"BOX15_1", "SID1"}, {"BOX16_1", "1416.16"}, {"BOX14_2", "MN"}, {"BOX15_2", "SID2"},
                  {"BOX16_2", "1417.17"}}),
    Plus(kPayerValues,
         {{"R_FNAME", "Lena"},         {"R_LNAME", "Moss"},          {"R_NAME2", "Custodian"},
          {"R_ADDR", "Pine"},          {"R_CSZ", "Boise"},           {"ACCT_NO", "BR314"},
          {"CUSIP", "CUS123"},         {"FORM8949_0", "E"},          {"FORM8949_1", "transaction"},
          {"FORM8949_2", "which"},     {"FORM8949_3", "NOT"},        {"PROPERTY_DISC", "ZETA"},
          {"BOX1B", "01/02/2013"},     {"BOX1C", "06/30/2014"},      {"BOX1D", "1401.01"},
          {"BOX1E", "1402.02"},        {"BOX1F", "W"},               {"BOX1G", "-1403.03"},
          {"BOX2_2", "X"},             {"BOX3", "X"},                {"BOX4", "1404.04"},
          {"BOX5", "X"},               {"BOX6_1", "X"},              {"BOX7", "X"},
          {"BOX8", "1408.08"},         {"BOX9", "1409.09"},          {"BOX10", "1410.10"},
          {"BOX11", "1411.11"},        {"BOX13", "1413.13"},         {"BOX14_1", "WI"},
          {"BOX15_1", "SID1"},         {"BOX16_1", "1416.16"},       {"BOX14_2", "MN"},
          {"BOX15_2", "SID2"},         {"BOX16_2", "1417.17"},       {"CORRECTED", "X"}}),
    {{"A", "Center"}, {"B", "Recipient"}, {"C", "Payer"}}};

// Its payer and winner columns have their own prefixes, so the row is written out in full. Box3
// holds "7", a whole number that blank paper may also print as a box number, so it must be unique
// only on pre-printed paper. Six copies are captioned. pdftotext splits words at white space, so
// "return." and "City," keep their punctuation here.
const PlacedType kW2G{
    "W2G", 5, "555-55-5555",
    {{"E_NAME", "Acme"}, {"E_NAME2", "Holdings"}, {"E_ADDRLN1", "1 Main St"}, {"E_ADDRLN2", "Suite 9"},
     {"E_CSZ", "Springfield IL 62701"}, {"E_PHONE", "555-1234567"}, {"FEDERALID", "12-3456701"},
     {"EE_SSN", "555-55-5555"}, {"EE_FNAME", "Eve"}, {"EE_MNAME", "L"}, {"EE_LNAME", "Gray"},
     {"EE_ADDR1", "5 Pine Ct"}, {"EE_CSZ", "Reno NV 89501"}, {"CORRECTED", "X"}, {"Box1", "5001.01"},
     {"Box4", "12/25/2014"}, {"Box3", "7"}, {"WagerType", "KENO"}, {"Box2", "5004.04"}, {"Box5", "TX55"},
     {"Box6", "R6"}, {"Box7", "5007.07"}, {"Box8", "CSH8"}, {"Box10", "WIN10"}, {"Box11", "DL1111"},
     {"Box12", "PP1212"}, {"Box13a", "UT"}, {"Box13b", "UTID13"}, {"Box14", "5014.14"}, {"Box15", "5015.15"},
     {"Box16", "5016.16"}, {"Box17", "5017.17"}, {"Box18", "RENO"}},
    {{"E_NAME", "Acme"},      {"E_NAME2", "Holdings"},   {"E_ADDRLN1", "Main"},   {"E_ADDRLN2", "Suite"},
     {"E_CSZ", "Springfield"}, {"E_PHONE", "555-1234567"}, {"FEDERALID", "12-3456701"}, {"EE_FNAME", "Eve"},
     {"EE_LNAME", "Gray"},    {"EE_ADDR1", "Pine"},      {"EE_CSZ", "Reno"},     {"Box1", "5001.01"},
     {"Box4", "12/25/2014"},  {"Box3", "7"},             {"WagerType", "KENO"},  {"Box2", "5004.04"},
     {"Box5", "TX55"},        {"Box6", "R6"},            {"Box7", "5007.07"},    {"Box8", "CSH8"},
     {"Box10", "WIN10"},      {"Box11", "DL1111"},       {"Box12", "PP1212"},    {"Box13a", "UT"},
     {"Box13b", "UTID13"},    {"Box14", "5014.14"},      {"Box15", "5015.15"},   {"Box16", "5016.16"},
     {"Box17", "5017.17"},    {"Box18", "RENO"},         {"CORRECTED", "X"}},
    {{"A", "Center"}, {"B", "return."}, {"C", "Records"}, {"D", "Payer"}, {"1", "City,"}, {"2", "Attach"}}};

// Its columns keep an older numbering than its boxes (TXT10_1 is box 12).
const PlacedType k1099R{
    "1099R", 6, "777-77-7777",
    With(kPayer, {{"R_SSN", "777-77-7777"}, {"R_FNAME", "Gil"}, {"R_MNAME", "M"}, {"R_LNAME", "Hart"},
                  {"R_NAME2", "Trustee"}, {"R_ADDR1", "3 Ash Way"}, {"R_CSZ", "Akron OH 44301"}, {"ACCT_NO", "RA441"},
                  {"TXTGROSSDIST", "6001.01"}, {"TXT2a", "6002.02"}, {"TXT2b_2", "X"}, {"TXT3", "6003.03"},
                  {"TXTFEDTAX", "6004.04"}, {"TXT5", "6005.05"}, {"TXT6", "6006.06"}, {"TXT7", "7D"},
                  {"TXTIRA", "X"}, {"TXT8", "6008.08"}, {"TXT8PERCENT", "18"}, {"TXT9aPERCENT", "19"},
                  {"TXT9b", "6009.09"}, {"BLANK2", "6010.10"}, {"Year_Roth", "2011"}, {"TXT10_1", "6121.21"},
                  {"TXTSTATE_1", "WI"}, {"TXTSTATELN_1", "SP131"}, {"TXT12_1", "6141.41"}, {"TXT10_2", "6122.22"},
                  {"TXTSTATE_2", "MN"}, {"TXTSTATELN_2", "SP132"}, {"TXT12_2", "6142.42"}, {"TXT13_1", "6151.51"},
                  {"TXT14_1", "METRO1"}, {"TXT15_1", "6171.71"}, {"TXT13_2", "6152.52"}, {"TXT14_2", "METRO2"},
                  {"TXT15_2", "6172.72"}}),
    Plus(kPayerValues,
         {{"R_FNAME", "Gil"},          {"R_LNAME", "Hart"},          {"R_NAME2", "Trustee"},
          {"R_ADDR1", "Ash"},          {"R_CSZ", "Akron"},           {"ACCT_NO", "RA441"},
          {"TXTGROSSDIST", "6001.01"}, {"TXT2a", "6002.02"},         {"TXT2b_2", "X"},
          {"TXT3", "6003.03"},         {"TXTFEDTAX", "6004.04"},     {"TXT5", "6005.05"},
          {"TXT6", "6006.06"},         {"TXT7", "7D"},               {"TXTIRA", "X"},
          {"TXT8", "6008.08"},         {"TXT8PERCENT", "18"},        {"TXT9aPERCENT", "19"},
          {"TXT9b", "6009.09"},        {"BLANK2", "6010.10"},        {"Year_Roth", "2011"},
          {"TXT10_1", "6121.21"},      {"TXTSTATE_1", "WI"},         {"TXTSTATELN_1", "SP131"},
          {"TXT12_1", "6141.41"},      {"TXT10_2", "6122.22"},       {"TXTSTATE_2", "MN"},
          {"TXTSTATELN_2", "SP132"},   {"TXT12_2", "6142.42"},       {"TXT13_1", "6151.51"},
          {"TXT14_1", "METRO1"},       {"TXT15_1", "6171.71"},       {"TXT13_2", "6152.52"},
          {"TXT14_2", "METRO2"},       {"TXT15_2", "6172.72"}}),
    {{"A", "Center"}, {"1", "City,"}, {"B", "attach"}, {"C", "Records"}, {"2", "File"}, {"D", "Payer"}}};

// The W-2c: each box as previously reported and as correct.
const PlacedType kW2C{
    "W2C", 8, "666-66-6666",
    {{"E_NAME", "Acme"}, {"E_NAME2", "Holdings"}, {"E_ADDRLN1", "1 Main St"}, {"E_ADDRLN2", "Suite 9"},
     {"E_CSZ", "Springfield IL 62701"}, {"E_FEDIDNO", "12-3456701"}, {"YR_CORR", "2013"}, {"FORM_CORR", "W-2"},
     {"EE_SSN", "666-66-6666"}, {"EE_CORR", "X"}, {"INCOR_SSN", "666-66-6661"}, {"INCOR_NAM", "Anna Reid"},
     {"EE_FNAME", "Hana"}, {"EE_MNAME", "Q"}, {"EE_LNAME", "Reed"}, {"EE_SUFFIX", "Jr"}, {"EE_ADDR1", "5 Birch Way"},
     {"EE_ADDR2", "Unit 4"}, {"EE_CSZ", "Dover DE 19901"}, {"WAGES", "6001.01"}, {"CORR_WAGE", "6002.02"},
     {"FEDTX_WH", "6003.03"}, {"CORR_TXWH", "6004.04"}, {"ALLOC_TPS", "6008.08"}, {"CORR_NON", "6011.11"},
     {"CODE12A", "DD"}, {"AMT12A", "6121.00"}, {"CORR_CODE12D", "EE"}, {"CORR_AMT12D", "6124.00"},
     {"CORR_RETIRE", "X"}, {"OTHER1", "UNION"}, {"CORR_OTHER3", "MEALS"}, {"STATE1", "WI"},
     {"STATE_LN1", "SID1"}, {"CORR_STATE2", "MN"}, {"CORR_STATE_LN2", "SID2"}, {"STWG1", "6161.00"},
     {"CORR_STTX2", "6172.00"}, {"LCWG1", "6181.00"}, {"CORR_LCTX2", "6192.00"}, {"LCNAME1", "METRO1"},
     {"CORR_LCNAME2", "METRO2"}},
    {{"E_NAME", "Acme"},         {"E_NAME2", "Holdings"},     {"E_ADDRLN1", "Main"},      {"E_ADDRLN2", "Suite"},
     {"E_CSZ", "Springfield"},   {"E_FEDIDNO", "12-3456701"}, {"YR_CORR", "2013"},        {"FORM_CORR", "W-2"},
     {"EE_CORR", "X"},           {"INCOR_NAM", "Reid"},      {"EE_FNAME", "Hana"},
     {"EE_LNAME", "Reed"},       {"EE_SUFFIX", "Jr"},         {"EE_ADDR1", "Birch"},      {"EE_ADDR2", "Unit"},
     {"EE_CSZ", "Dover"},        {"WAGES", "6001.01"},        {"CORR_WAGE", "6002.02"},   {"FEDTX_WH", "6003.03"},
     {"CORR_TXWH", "6004.04"},   {"ALLOC_TPS", "6008.08"},    {"CORR_NON", "6011.11"},    {"CODE12A", "DD"},
     {"AMT12A", "6121.00"},      {"CORR_CODE12D", "EE"},      {"CORR_AMT12D", "6124.00"}, {"CORR_RETIRE", "X"},
     {"OTHER1", "UNION"},        {"CORR_OTHER3", "MEALS"},    {"STATE1", "WI"},           {"STATE_LN1", "SID1"},
     {"CORR_STATE2", "MN"},      {"CORR_STATE_LN2", "SID2"},  {"STWG1", "6161.00"},       {"CORR_STTX2", "6172.00"},
     {"LCWG1", "6181.00"},       {"CORR_LCTX2", "6192.00"},   {"LCNAME1", "METRO1"},      {"CORR_LCNAME2", "METRO2"}},
    {{"A", "Administration"}, {"B", "FEDERAL"}, {"C", "RECORDS"}, {"D", "Employer"}, {"1", "Department"},
     {"2", "Income"}},
    true};

// The caption words of copies B and C are "Payer" and "Recipient", the reverse of the 1099-DIV.
// They serve only to recognise the caption; whether a copy truncates the TIN is decided by
// RecipientCopies. INSURANCE is free text here and is found by its first word, "PMI".
const PlacedType k1098{
    "1098", 10, "616-16-1616",
    With(kPayer, {{"R_SSN", "616-16-1616"}, {"R_FNAME", "Gail"}, {"R_MNAME", "M"}, {"R_LNAME", "Hale"},
                  {"R_NAME2", "Partners"}, {"R_ADDR", "3 Bay Rd"}, {"R_CSZ", "Erie PA 16501"}, {"ACCT_NO", "MT901"},
                  {"CORRECTED", "X"}, {"INTEREST", "6001.01"}, {"POINTPAID", "6002.02"}, {"OVERPAID", "6003.03"},
                  {"INSURANCE", "PMI 400"}, {"DESC1", "TAXES PAID"}, {"DESC2", "ESCROW HELD"}}),
    Plus(kPayerValues, {{"R_FNAME", "Gail"},       {"R_LNAME", "Hale"},          {"R_NAME2", "Partners"},
                        {"R_ADDR", "Bay"},         {"R_CSZ", "Erie"},            {"ACCT_NO", "MT901"},
                        {"INTEREST", "6001.01"},   {"POINTPAID", "6002.02"},     {"OVERPAID", "6003.03"},
                        {"INSURANCE", "PMI"},      {"DESC1", "TAXES"},           {"DESC2", "ESCROW"},
                        {"CORRECTED", "X"}}),
    {{"A", "Center"}, {"B", "Payer"}, {"C", "Recipient"}}};

// Five marks are set (METHOD2006, BOX6, HALFTIME, GRADUATE and CORRECTED), so five X's have to be
// on the page, no more and no fewer. The row gives the student no second name, and the values
// accordingly list no R_NAME2.
const PlacedType k1098T{
    "1098T", 11, "717-17-1717",
    With(kPayer, {{"R_SSN", "717-17-1717"}, {"R_FNAME", "Ivy"}, {"R_MNAME", "N"}, {"R_LNAME", "Kent"},
                  {"R_ADDR", "4 Lake Dr"}, {"R_CSZ", "Troy NY 12180"}, {"ACCT_NO", "ST442"},
                  {"ServiceProvider", "SVC9"}, {"CORRECTED", "X"}, {"TUITION", "7001.01"},
                  {"RELATEDPAY", "7002.02"}, {"METHOD2006", "X"}, {"BOX3", "7004.04"}, {"Grants", "7005.05"},
                  {"BOX5", "7006.06"}, {"BOX6", "X"}, {"HALFTIME", "X"}, {"GRADUATE", "X"}, {"BOX7", "7010.10"}}),
    Plus(kPayerValues, {{"R_FNAME", "Ivy"},         {"R_LNAME", "Kent"},        {"R_ADDR", "Lake"},
                        {"R_CSZ", "Troy"},          {"ACCT_NO", "ST442"},       {"ServiceProvider", "SVC9"},
                        {"TUITION", "7001.01"},     {"RELATEDPAY", "7002.02"},  {"METHOD2006", "X"},
                        {"BOX3", "7004.04"},        {"Grants", "7005.05"},      {"BOX5", "7006.06"},
                        {"BOX6", "X"},              {"HALFTIME", "X"},          {"GRADUATE", "X"},
                        {"BOX7", "7010.10"},        {"CORRECTED", "X"}}),
    {{"A", "Center"}, {"B", "Student"}, {"C", "Filer"}}};

// Carries five marks: the four check boxes and CORRECTED. One X looks like another, so the main
// test needs both of its checks here: an X inside each place, and a total of five.
const PlacedType k1099Q{
    "1099Q", 30, "303-30-3030",
    With(kPayer, {{"R_SSN", "303-30-3030"}, {"R_FNAME", "Jon"}, {"R_MNAME", "P"}, {"R_LNAME", "Lowe"},
                  {"R_NAME2", "Guardian"}, {"R_ADDR", "8 Vale St"}, {"R_CSZ", "Waco TX 76701"}, {"ACCT_NO", "ED303"},
                  {"CORRECTED", "X"}, {"DISTRIBUTION", "3001.01"}, {"EARNINGS", "3002.02"}, {"BASIS", "3003.03"},
                  {"TRUSTEE", "X"}, {"STATE_CHK", "X"}, {"ESA_CHK", "X"}, {"CHKBOX_6", "X"}, {"FMV", "3004.04"}}),
    Plus(kPayerValues, {{"R_FNAME", "Jon"},        {"R_LNAME", "Lowe"},       {"R_NAME2", "Guardian"},
                        {"R_ADDR", "Vale"},        {"R_CSZ", "Waco"},         {"ACCT_NO", "ED303"},
                        {"DISTRIBUTION", "3001.01"}, {"EARNINGS", "3002.02"}, {"BASIS", "3003.03"},
                        {"TRUSTEE", "X"},          {"STATE_CHK", "X"},        {"ESA_CHK", "X"},
                        {"CHKBOX_6", "X"},         {"FMV", "3004.04"},        {"CORRECTED", "X"}}),
    {{"A", "Center"}, {"B", "Recipient"}, {"C", "Payer"}}};

// No second name line for the trustee.
const PlacedType k1099SA{
    "1099MSA", 31, "313-31-3131",
    With(kPayer, {{"P_NAME2", ""}, {"R_SSN", "313-31-3131"}, {"R_FNAME", "Kim"}, {"R_MNAME", "Q"},
                  {"R_LNAME", "Moss"}, {"R_NAME2", "Estate"}, {"R_ADDR", "2 Dale Rd"}, {"R_CSZ", "Lima OH 45801"},
                  {"ACCT_NO", "HS313"}, {"CORRECTED", "X"}, {"DISTRIBUTION", "3101.01"},
                  {"EXCESS_EARN", "3102.02"}, {"CODE", "4"}, {"FMV", "3104.04"}, {"ArcherMSA", "X"}}),
    Plus({{"P_NAME", "Acme"}, {"P_ADDRLN1", "Main"}, {"P_ADDRLN2", "Suite"}, {"P_CSZ", "Springfield"},
          {"P_PHONE", "555-1234567"}, {"FEDERALID", "12-3456701"}},
         {{"R_FNAME", "Kim"},           {"R_LNAME", "Moss"},          {"R_NAME2", "Estate"},
          {"R_ADDR", "Dale"},           {"R_CSZ", "Lima"},            {"ACCT_NO", "HS313"},
          {"DISTRIBUTION", "3101.01"},  {"EXCESS_EARN", "3102.02"},   {"CODE", "4"},
          {"FMV", "3104.04"},           {"ArcherMSA", "X"},           {"CORRECTED", "X"}}),
    {{"A", "Center"}, {"B", "Recipient"}, {"C", "Payer"}}};

// The shortest of the recipient sections: one amount and one mark besides CORRECTED, so two X's
// are expected. Neither the row nor the values has an R_NAME2 entry.
const PlacedType k1098E{
    "1098E", 32, "323-32-3232",
    With(kPayer, {{"R_SSN", "323-32-3232"}, {"R_FNAME", "Lee"}, {"R_MNAME", "R"}, {"R_LNAME", "Nash"},
                  {"R_ADDR", "6 Ford Ave"}, {"R_CSZ", "Ames IA 50010"}, {"ACCT_NO", "SL323"}, {"CORRECTED", "X"},
                  {"INTEREST", "3201.01"}, {"FEE", "X"}}),
    Plus(kPayerValues, {{"R_FNAME", "Lee"}, {"R_LNAME", "Nash"}, {"R_ADDR", "Ford"}, {"R_CSZ", "Ames"},
                        {"ACCT_NO", "SL323"}, {"INTEREST", "3201.01"}, {"FEE", "X"}, {"CORRECTED", "X"}}),
    {{"A", "Center"}, {"B", "Borrower"}, {"C", "Recipient"}}};

// The employee forms: the corporation's frame at the left, their own
// boxes (dates, per-share amounts, shares) to the right.
const QMap<QString, QVariant> kEmployee = {{"R_FNAME", "Hal"},      {"R_MNAME", "M"},
                                           {"R_LNAME", "Irwin"},    {"R_NAME2", "Trustee"},
                                           {"R_ADDR1", "9 Elm Rd"}, {"R_CSZ", "Dover DE 19901"},
                                           {"ACCT_NO", "AC778"}};
// The words for kEmployee, shared by the 3921 and the 3922. These two forms name the street column
// R_ADDR1 where most of the others use R_ADDR, so the words cannot be borrowed from them.
const std::vector<Value> kEmployeeValues = {{"R_FNAME", "Hal"},   {"R_LNAME", "Irwin"}, {"R_NAME2", "Trustee"},
                                            {"R_ADDR1", "Elm"},   {"R_CSZ", "Dover"},   {"ACCT_NO", "AC778"}};

// Built in three layers: payer, employee, then the form's own boxes, each able to override the one
// before. BOX5 is a number of shares and is expected as "400.5", not padded to two decimals like
// the prices "12.50" and "20.25". The number in BOX6_4 differs from FEDERALID, so each of them is
// found once.
const PlacedType k3921{
    "3921", 12, "888-11-8888",
    With(With(kPayer, kEmployee),
         {{"R_SSN", "888-11-8888"}, {"CORRECTED", "X"}, {"BOX1", "01/15/2013"}, {"BOX2", "02/17/2014"},
          {"BOX3", "12.50"}, {"BOX4", "20.25"}, {"BOX5", "400.5"}, {"BOX6_1", "Parent Corp"}, {"BOX6_2", "5 Oak Ave"},
          {"BOX6_3", "Reno NV 89501"}, {"BOX6_4", "98-7654321"}}),
    Plus(Plus(kPayerValues, kEmployeeValues),
         {{"CORRECTED", "X"}, {"BOX1", "01/15/2013"}, {"BOX2", "02/17/2014"}, {"BOX3", "12.50"}, {"BOX4", "20.25"},
          {"BOX5", "400.5"}, {"BOX6_1", "Parent"}, {"BOX6_2", "Oak"}, {"BOX6_3", "Reno"}, {"BOX6_4", "98-7654321"}}),
    {{"A", "Center"}, {"B", "Employee"}, {"C", "Transferor"}, {"D", "Corporation"}}};

// BOX6 checks that a share count keeps a third decimal: "250.125" must come back whole, neither
// rounded nor cut to two places. The three dates all differ, so that a date printed in another
// date's box is noticed.
const PlacedType k3922{
    "3922", 13, "555-11-5555",
    With(With(kPayer, kEmployee),
         {{"R_SSN", "555-11-5555"}, {"CORRECTED", "X"}, {"BOX1", "01/15/2013"}, {"BOX2", "02/17/2014"},
          {"BOX3", "11.10"}, {"BOX4", "13.30"}, {"BOX5", "9.45"}, {"BOX6", "250.125"}, {"BOX7", "03/19/2014"},
          {"BOX8", "8.80"}}),
    Plus(Plus(kPayerValues, kEmployeeValues),
         {{"CORRECTED", "X"}, {"BOX1", "01/15/2013"}, {"BOX2", "02/17/2014"}, {"BOX3", "11.10"}, {"BOX4", "13.30"},
          {"BOX5", "9.45"}, {"BOX6", "250.125"}, {"BOX7", "03/19/2014"}, {"BOX8", "8.80"}}),
    {{"A", "Center"}, {"B", "Employee"}, {"C", "Corporation"}}};

// BLANKBOX and BLANKLINE hold amounts in spite of their names, and both must print. The ten
// amounts run from 2401.01 to 2410.10 without a repeat. BOX10_DESC is a single word, so its whole
// text is matched rather than a part of it.
const PlacedType kPatr{
    "1099PATR", 24, "242-42-4242",
    With(kPayer, {{"R_SSN", "242-42-4242"}, {"R_FNAME", "Jon"}, {"R_MNAME", "P"}, {"R_LNAME", "Kirk"},
                  {"R_NAME2", "Cooperative"}, {"R_ADDR", "3 Mill Rd"}, {"R_CSZ", "Ames IA 50010"}, {"ACCT_NO", "PT310"},
                  {"CORRECTED", "X"}, {"DIVIDENDS", "2401.01"}, {"DISTRIBUTIONS", "2402.02"}, {"ALLOC", "2403.03"},
                  {"FEDTAX", "2404.04"}, {"REDEMPTION", "2405.05"}, {"BLANKBOX", "2406.06"},
                  {"INVESTMENT", "2407.07"}, {"WORKCRED", "2408.08"}, {"AMTADJUST", "2409.09"},
                  {"BLANKLINE", "2410.10"}, {"BOX10_DESC", "FUELCREDIT"}}),
    Plus(kPayerValues, {{"R_FNAME", "Jon"},           {"R_LNAME", "Kirk"},          {"R_NAME2", "Cooperative"},
                        {"R_ADDR", "Mill"},           {"R_CSZ", "Ames"},            {"ACCT_NO", "PT310"},
                        {"DIVIDENDS", "2401.01"},     {"DISTRIBUTIONS", "2402.02"}, {"ALLOC", "2403.03"},
                        {"FEDTAX", "2404.04"},        {"REDEMPTION", "2405.05"},    {"BLANKBOX", "2406.06"},
                        {"INVESTMENT", "2407.07"},    {"WORKCRED", "2408.08"},      {"AMTADJUST", "2409.09"},
                        {"BLANKLINE", "2410.10"},     {"BOX10_DESC", "FUELCREDIT"}, {"CORRECTED", "X"}}),
    {{"A", "Center"}, {"B", "Recipient"}, {"C", "Payer"}}};

// The policyholder's form: its payer and policyholder under their own
// prefixes, the insured beside them.
const PlacedType kLtc{
    "1099LTC", 25, "252-52-5252",
    {{"PA_NAME", "Acme"}, {"PA_NAME2", "Holdings"}, {"PA_ADDRLN1", "1 Main St"}, {"PA_ADDRLN2", "Suite 9"},
     {"PA_CSZ", "Springfield IL 62701"}, {"PA_PHONE", "555-1234567"}, {"FEDERALID", "12-3456701"},
     {"PO_SSN", "252-52-5252"}, {"PO_FNAME", "Kay"}, {"PO_MNAME", "R"}, {"PO_LNAME", "Lund"},
     {"PO_NAME2", "Estate"}, {"PO_ADDR", "2 Ash Way"}, {"PO_CSZ", "Enid OK 73701"}, {"ACCT_NO", "LT250"},
     {"CORRECTED", "X"}, {"GROSS_LTC", "2501.01"}, {"DEATHPAID", "2502.02"}, {"PERDIEM", "X"},
     {"CONTRACT", "X"}, {"INS_SSN", "252-52-5253"}, {"INS_NAME", "Lou Moss"}, {"INS_NAME2", "Guardian"},
     {"INS_ADDR", "8 Pond St"}, {"INS_CITYSTATE", "Lima OH 45801"}, {"CHRONICALLY", "X"},
     {"TXTDATE", "05/20/2014"}},
    {{"PA_NAME", "Acme"},          {"PA_NAME2", "Holdings"},     {"PA_ADDRLN1", "Main"},
     {"PA_ADDRLN2", "Suite"},      {"PA_CSZ", "Springfield"},    {"PA_PHONE", "555-1234567"},
     {"FEDERALID", "12-3456701"},  {"PO_FNAME", "Kay"},          {"PO_LNAME", "Lund"},
     {"PO_NAME2", "Estate"},       {"PO_ADDR", "Ash"},           {"PO_CSZ", "Enid"},
     {"ACCT_NO", "LT250"},         {"GROSS_LTC", "2501.01"},     {"DEATHPAID", "2502.02"},
     {"PERDIEM", "X"},             {"CONTRACT", "X"},            {"INS_SSN", "252-52-5253"},
     {"INS_NAME", "Moss"},         {"INS_NAME2", "Guardian"},    {"INS_ADDR", "Pond"},
     {"INS_CITYSTATE", "Lima"},    {"CHRONICALLY", "X"},         {"TXTDATE", "05/20/2014"},
     {"CORRECTED", "X"}},
    {{"A", "Center"}, {"B", "Policyholder"}, {"C", "Insured"}, {"D", "Payer"}}};

// "SERIES QX" is looked up as "QX", which must not count as a mark: CORRECTED is the only X
// expected. The two state lines have different states, identifiers and amounts, so values swapped
// between the lines would fall outside their places.
const PlacedType kOid{
    "1099OID", 26, "262-62-6262",
    With(kPayer, {{"R_SSN", "262-62-6262"}, {"R_FNAME", "Max"}, {"R_MNAME", "T"}, {"R_LNAME", "Nash"},
                  {"R_NAME2", "Custodian"}, {"R_ADDR", "6 Reed Ct"}, {"R_CSZ", "Provo UT 84601"}, {"ACCT_NO", "OD626"},
                  {"CORRECTED", "X"}, {"ORIGINAL_ISSUE", "2601.01"}, {"OTHER_INTEREST", "2602.02"},
                  {"PENALTY", "2603.03"}, {"FEDTAX", "2604.04"}, {"MARKET_DISC", "2605.05"},
                  {"ACQUISITION", "2606.06"}, {"DESC1", "ZERO COUPON"}, {"DESC2", "SERIES QX"},
                  {"DISCOUNT", "2608.08"}, {"EXPENSES", "2609.09"}, {"STATE", "OH"}, {"STATEID", "SID26"},
                  {"STATETAX", "2610.10"}, {"STATE2", "KY"}, {"STATEID2", "SID27"}, {"STATETAX2", "2611.11"}}),
    Plus(kPayerValues,
         {{"R_FNAME", "Max"},           {"R_LNAME", "Nash"},           {"R_NAME2", "Custodian"},
          {"R_ADDR", "Reed"},           {"R_CSZ", "Provo"},            {"ACCT_NO", "OD626"},
          {"ORIGINAL_ISSUE", "2601.01"}, {"OTHER_INTEREST", "2602.02"}, {"PENALTY", "2603.03"},
          {"FEDTAX", "2604.04"},        {"MARKET_DISC", "2605.05"},    {"ACQUISITION", "2606.06"},
          {"DESC1", "COUPON"},          {"DESC2", "QX"},               {"DISCOUNT", "2608.08"},
          {"EXPENSES", "2609.09"},      {"STATE", "OH"},               {"STATEID", "SID26"},
          {"STATETAX", "2610.10"},      {"STATE2", "KY"},              {"STATEID2", "SID27"},
          {"STATETAX2", "2611.11"},     {"CORRECTED", "X"}}),
    {{"A", "Center"}, {"B", "Recipient"}, {"C", "Payer"}}};

// Three marks are expected: CORRECTED, IRA and RMD. TXT13B holds "2012", all digits, so blank
// paper may show it more than once, while the codes "EO", "QR" and "AB" have to be unique on both
// papers.
const PlacedType k5498{
    "5498", 36, "666-11-6666",
    With(kPayer, {{"R_SSN", "666-11-6666"}, {"R_FNAME", "Ida"}, {"R_MNAME", "N"}, {"R_LNAME", "Jones"},
                  {"R_NAME2", "Beneficiary"}, {"R_ADDR", "4 Ash St"}, {"R_CSZ", "Salem OR 97301"},
                  {"ACCT_NO", "IRA3601"}, {"CORRECTED", "X"}, {"IRA_CONTRI", "3601.01"}, {"ROLLOVER", "3602.02"},
                  {"ROTHAMT", "3603.03"}, {"Re_Contrib", "3604.04"}, {"MARKET", "3605.05"}, {"INSURANCE", "3606.06"},
                  {"IRA", "X"}, {"SEP_CONTRI", "3608.08"}, {"SIMPLE_CONTRI", "3609.09"}, {"ROTH_CONTRI", "3610.10"},
                  {"RMD", "X"}, {"RMDDATE", "04/01/2014"}, {"RMDAMOUNT", "3612.12"}, {"TXT13A", "3613.13"},
                  {"TXT13B", "2012"}, {"TXT13C", "EO"}, {"TXT14A", "3614.14"}, {"TXT14B", "QR"},
                  {"TXT15A", "3615.15"}, {"TXT15B", "AB"}}),
    Plus(kPayerValues,
         {{"R_FNAME", "Ida"},          {"R_LNAME", "Jones"},           {"R_NAME2", "Beneficiary"},
          {"R_ADDR", "Ash"},           {"R_CSZ", "Salem"},             {"ACCT_NO", "IRA3601"},
          {"CORRECTED", "X"},          {"IRA_CONTRI", "3601.01"},      {"ROLLOVER", "3602.02"},
          {"ROTHAMT", "3603.03"},      {"Re_Contrib", "3604.04"},      {"MARKET", "3605.05"},
          {"INSURANCE", "3606.06"},    {"IRA", "X"},                   {"SEP_CONTRI", "3608.08"},
          {"SIMPLE_CONTRI", "3609.09"}, {"ROTH_CONTRI", "3610.10"},    {"RMD", "X"},
          {"RMDDATE", "04/01/2014"},   {"RMDAMOUNT", "3612.12"},       {"TXT13A", "3613.13"},
          {"TXT13B", "2012"},          {"TXT13C", "EO"},               {"TXT14A", "3614.14"},
          {"TXT14B", "QR"},            {"TXT15A", "3615.15"},          {"TXT15B", "AB"}}),
    {{"A", "Center"}, {"B", "Participant"}, {"C", "Issuer"}}};

// The one-return forms of the 5498 family, three to a page.
const PlacedType k5498ESA{
    "5498ESA", 37, "666-22-6666",
    With(kPayer, {{"R_SSN", "666-22-6666"}, {"R_FNAME", "Jay"}, {"R_MNAME", "O"}, {"R_LNAME", "Kent"},
                  {"R_ADDR", "6 Fir Way"}, {"R_CSZ", "Boise ID 83702"}, {"ACCT_NO", "ESA3701"}, {"CORRECTED", "X"},
                  {"ESA_CONTRI", "3701.01"}, {"ROLLOVER", "3702.02"}}),
    Plus(kPayerValues, {{"R_FNAME", "Jay"},
                        {"R_LNAME", "Kent"},
                        {"R_ADDR", "Fir"},
                        {"R_CSZ", "Boise"},
                        {"ACCT_NO", "ESA3701"},
                        {"CORRECTED", "X"},
                        {"ESA_CONTRI", "3701.01"},
                        {"ROLLOVER", "3702.02"}}),
    {{"A", "Center"}, {"B", "Beneficiary"}, {"C", "Trustee"}}};

// TOTAL_2000 and TOTAL_2001 are amounts, not years; the digits belong to the column names. Two X's
// are expected, from CORRECTED and ArcherMSA.
const PlacedType k5498MSA{
    "5498MSA", 38, "666-33-6666",
    With(kPayer, {{"R_SSN", "666-33-6666"}, {"R_FNAME", "Kim"}, {"R_MNAME", "P"}, {"R_LNAME", "Lane"},
                  {"R_ADDR", "8 Yew Sq"}, {"R_CSZ", "Butte MT 59701"}, {"ACCT_NO", "HSA3801"}, {"CORRECTED", "X"},
                  {"MSA_CONTRI", "3801.01"}, {"TOTAL_2000", "3802.02"}, {"TOTAL_2001", "3803.03"},
                  {"ROLLOVER", "3804.04"}, {"MARKET", "3805.05"}, {"ArcherMSA", "X"}}),
    Plus(kPayerValues, {{"R_FNAME", "Kim"},
                        {"R_LNAME", "Lane"},
                        {"R_ADDR", "Yew"},
                        {"R_CSZ", "Butte"},
                        {"ACCT_NO", "HSA3801"},
                        {"CORRECTED", "X"},
                        {"MSA_CONTRI", "3801.01"},
                        {"TOTAL_2000", "3802.02"},
                        {"TOTAL_2001", "3803.03"},
                        {"ROLLOVER", "3804.04"},
                        {"MARKET", "3805.05"},
                        {"ArcherMSA", "X"}}),
    {{"A", "Center"}, {"B", "Participant"}, {"C", "Trustee"}}};

// The corporation and the shareholder (no second name line) in the frame,
// the date, amount, shares, classes, description and box 6's mark beside.
const PlacedType k1099CAP{
    "1099CAP", 20, "202-20-2020",
    With(kPayer, {{"R_SSN", "202-20-2020"}, {"R_FNAME", "Jan"}, {"R_MNAME", "P"}, {"R_LNAME", "Lowe"},
                  {"R_ADDR", "4 Pine Ct"}, {"R_CSZ", "Erie PA 16501"}, {"ACCT_NO", "SH221"}, {"BOX1", "05/20/2014"},
                  {"BOX2", "2002.02"}, {"BOX3", "1500"}, {"BOX4", "COMMON"}, {"DESC1", "MERGER OF ALPHA"},
                  {"DESC2", "INTO BETA CORP"}, {"CHKLOSS", "X"}}),
    Plus(kPayerValues, {{"R_FNAME", "Jan"},
                        {"R_LNAME", "Lowe"},
                        {"R_ADDR", "Pine"},
                        {"R_CSZ", "Erie"},
                        {"ACCT_NO", "SH221"},
                        {"BOX1", "05/20/2014"},
                        {"BOX2", "2002.02"},
                        {"BOX3", "1500"},
                        {"BOX4", "COMMON"},
                        {"DESC1", "ALPHA"},
                        {"DESC2", "BETA"},
                        {"CHKLOSS", "X"}}),
    {{"A", "Center"}, {"B", "Shareholder"}, {"C", "Corporation"}}};

// A payer without a second name line; the recipient's second name, the
// amounts, box 3's year, box 8's mark and both state lines. Pre-printed
// paper prints the payer's copy on Copy A's form.
const PlacedType k1099G{
    "1099G", 21, "212-21-2121",
    With(kPayer, {{"R_SSN", "212-21-2121"}, {"R_FNAME", "Kim"}, {"R_MNAME", "Q"}, {"R_LNAME", "Moss"},
                  {"R_NAME2", "Farms"}, {"R_ADDR", "3 Birch Way"}, {"R_CSZ", "Ames IA 50010"}, {"ACCT_NO", "GV334"},
                  {"UNEMPLOY", "2101.01"}, {"LOCALTAX", "2102.02"}, {"BOX2AMT", "2013"}, {"FEDTAX", "2104.04"},
                  {"ATAA", "2105.05"}, {"GRANTS", "2106.06"}, {"AGRICULTURE", "2107.07"}, {"CHKBOX", "X"},
                  {"MARKETGAIN", "2109.09"}, {"STATE", "KS"}, {"STATE_ID", "GID1"}, {"STATE_TAX", "2111.11"},
                  {"STATE2", "NE"}, {"STATEID2", "GID2"}, {"STATETAX2", "2112.12"}}),
    Plus(kPayerValues,
         {{"R_FNAME", "Kim"},          {"R_LNAME", "Moss"},          {"R_NAME2", "Farms"},
          {"R_ADDR", "Birch"},         {"R_CSZ", "Ames"},            {"ACCT_NO", "GV334"},
          {"UNEMPLOY", "2101.01"},     {"LOCALTAX", "2102.02"},      {"BOX2AMT", "2013"},
          {"FEDTAX", "2104.04"},       {"ATAA", "2105.05"},          {"GRANTS", "2106.06"},
          {"AGRICULTURE", "2107.07"},  {"CHKBOX", "X"},              {"MARKETGAIN", "2109.09"},
          {"STATE", "KS"},             {"STATE_ID", "GID1"},         {"STATE_TAX", "2111.11"},
          {"STATE2", "NE"},            {"STATEID2", "GID2"},         {"STATETAX2", "2112.12"}}),
    {{"A", "Center"}, {"B", "Recipient"}, {"C", "Payer"}}};

// The payer's RTN over box 1, box 3 across both columns, box 12 beside the
// two state lines.
const PlacedType k1099INT{
    "1099INT", 9141, "914-14-9141",
    With(kPayer, {{"R_SSN", "914-14-9141"}, {"R_FNAME", "Nora"}, {"R_MNAME", "V"}, {"R_LNAME", "Quinn"},
                  {"R_NAME2", "Custodian"}, {"R_ADDR", "5 Cove Rd"}, {"R_CSZ", "Ogden UT 84401"},
                  {"ACCT_NO", "IN914"}, {"CORRECTED", "X"}, {"P_RTN", "021000021"},
                  {"INTEREST", "9101.01"}, {"PENALTY", "9102.02"}, {"INT_BOND", "9103.03"},
                  {"FEDTX_WH", "9104.04"}, {"EXPENSES", "9105.05"}, {"FORG_TXPD", "9106.06"},
                  {"POSSESSION", "GERMANY"}, {"TAX_EXEMPT_INT", "9108.08"}, {"PRIVATE_BOND", "9109.09"},
                  {"MARKET_DISC", "9110.10"}, {"BOND_PREM", "9111.11"}, {"CUSIP", "91282CAB1"}, {"STATE", "ME"},
                  {"STATEID", "SID91"}, {"STATETAX", "9113.13"}, {"STATE2", "NH"}, {"STATEID2", "SID92"},
                  {"STATETAX2", "9114.14"}}),
    Plus(kPayerValues,
         {{"R_FNAME", "Nora"},          {"R_LNAME", "Quinn"},          {"R_NAME2", "Custodian"},
          {"R_ADDR", "Cove"},           {"R_CSZ", "Ogden"},            {"ACCT_NO", "IN914"},
          {"P_RTN", "021000021"},       {"INTEREST", "9101.01"},       {"PENALTY", "9102.02"},
          {"INT_BOND", "9103.03"},      {"FEDTX_WH", "9104.04"},       {"EXPENSES", "9105.05"},
          {"FORG_TXPD", "9106.06"},     {"POSSESSION", "GERMANY"},     {"TAX_EXEMPT_INT", "9108.08"},
          {"PRIVATE_BOND", "9109.09"},  {"MARKET_DISC", "9110.10"},    {"BOND_PREM", "9111.11"},
          {"CUSIP", "91282CAB1"},       {"STATE", "ME"},               {"STATEID", "SID91"},
          {"STATETAX", "9113.13"},      {"STATE2", "NH"},              {"STATEID2", "SID92"},
          {"STATETAX2", "9114.14"},     {"CORRECTED", "X"}}),
    {{"A", "Center"}, {"B", "Recipient"}, {"C", "Payer"}}};

// Finds a column's box by walking the form's boxes in order, ignoring case; the first match wins.
// The pointer refers into the entry's own list, so the caller does not own it. A column the form
// lacks gives nullptr, which the main test rules out before it uses a value's box.
const formtable::Box *BoxOf(const formtable::Entry &e, const QString &column) {
  for (const formtable::Box &b : e.boxes)
    if (b.column.compare(column, Qt::CaseInsensitive) == 0) return &b;
  return nullptr;
}

// The word's box in twips lies inside the place, in the slot given.
bool Inside(const WordBox &w, const formtable::Rect &r, int slotTop) {
  // Half a point of tolerance on each side. For a place with x = 1000 and w = 500, a word from
  // 49.5 to 75.5 points (990 to 1510 twips) still passes, while one starting at 49.4 points (988)
  // does not.
  const double slack = 10;
  // Places are given relative to the top of a slot, so slotTop shifts only the vertical limits.
  // With slots 5000 twips high, a place at y = 400 is looked for at 5400 in the second slot.
  // Callers that print a single return pass 0.
  return w.xMin * 20 >= r.x - slack && w.xMax * 20 <= r.x + r.w + slack && w.yMin * 20 >= slotTop + r.y - slack &&
         w.yMax * 20 <= slotTop + r.y + r.h + slack;
}

// Four note lines are each found by their first word: "LOT", "PARCEL", "DESCHUTES" and "OREGON".
// CHKBOX4 gives the only X, since the row sets no CORRECTED mark.
const PlacedType k1099S{
    "1099S", 16, "616-16-1616",
    With(kPayer, {{"R_SSN", "616-16-1616"}, {"R_FNAME", "Gail"}, {"R_MNAME", "P"}, {"R_LNAME", "Hart"},
                  {"R_NAME2", "Trust"}, {"R_ADDR", "9 Bay Rd"}, {"R_CSZ", "Bend OR 97701"}, {"ACCT_NO", "ES616"},
                  {"TXTDATE", "03/15/2014"}, {"GROSS_PROC", "6002.02"}, {"TXT_NOTE1", "LOT 4 HILL"},
                  {"TXT_NOTE2", "PARCEL 77"}, {"TXT_NOTE3", "DESCHUTES COUNTY"}, {"TXT_NOTE4", "OREGON TRACT"},
                  {"CHKBOX4", "X"}, {"REAL_TAX", "6005.05"}}),
    Plus(kPayerValues, {{"R_FNAME", "Gail"},
                        {"R_LNAME", "Hart"},
                        {"R_NAME2", "Trust"},
                        {"R_ADDR", "Bay"},
                        {"R_CSZ", "Bend"},
                        {"ACCT_NO", "ES616"},
                        {"TXTDATE", "03/15/2014"},
                        {"GROSS_PROC", "6002.02"},
                        {"TXT_NOTE1", "LOT"},
                        {"TXT_NOTE2", "PARCEL"},
                        {"TXT_NOTE3", "DESCHUTES"},
                        {"TXT_NOTE4", "OREGON"},
                        {"CHKBOX4", "X"},
                        {"REAL_TAX", "6005.05"}}),
    {{"A", "Center"}, {"B", "Transferor"}, {"C", "Filer"}}};

// Creditor and debtor have C_ and D_ columns, so neither kPayer nor kPayerValues applies, and
// D_SSN is the column that must agree with the TIN given above it. BOX6 holds the letter "G",
// which is not a number and so has to be unique on blank paper too.
const PlacedType k1099C{
    "1099C", 17, "717-17-1717",
    {{"C_NAME", "Acme"}, {"C_NAME2", "Holdings"}, {"C_ADDRLN1", "1 Main St"}, {"C_ADDRLN2", "Suite 9"},
     {"C_CSZ", "Springfield IL 62701"}, {"C_PHONE", "555-1234567"}, {"FEDERALID", "12-3456701"},
     {"D_SSN", "717-17-1717"}, {"D_FNAME", "Hal"}, {"D_MNAME", "Q"}, {"D_LNAME", "Ives"}, {"D_NAME2", "Partners"},
     {"D_ADDR", "4 Elm Way"}, {"D_CSZ", "Ogden UT 84401"}, {"ACCT_NO", "CD717"}, {"TXTDATE", "11/30/2014"},
     {"DEBTAMT", "7002.02"}, {"INTEREST", "7003.03"}, {"DESC1", "CREDIT CARD"}, {"DESC2", "BALANCE WRITTEN"},
     {"YESCHK", "X"}, {"BOX6", "G"}, {"FAIRMARKET", "7007.07"}},
    {{"C_NAME", "Acme"},      {"C_NAME2", "Holdings"}, {"C_ADDRLN1", "Main"},   {"C_ADDRLN2", "Suite"},
     {"C_CSZ", "Springfield"}, {"C_PHONE", "555-1234567"}, {"FEDERALID", "12-3456701"}, {"D_FNAME", "Hal"},
     {"D_LNAME", "Ives"},      {"D_NAME2", "Partners"}, {"D_ADDR", "Elm"},      {"D_CSZ", "Ogden"},
     {"ACCT_NO", "CD717"},     {"TXTDATE", "11/30/2014"}, {"DEBTAMT", "7002.02"}, {"INTEREST", "7003.03"},
     {"DESC1", "CREDIT"},      {"DESC2", "WRITTEN"},     {"YESCHK", "X"},        {"BOX6", "G"},
     {"FAIRMARKET", "7007.07"}},
    {{"A", "Center"}, {"B", "Debtor"}, {"C", "Creditor"}}};

// The fixture for all the tests below. Each one stores payees and returns, prints them to a PDF in
// dir_, reads the words back and compares them with the form table's places. The expected
// positions come from that table, so moving a box there moves the expectation with it, and the
// tests notice when the printed page does not follow.
class PlacedPages : public PrintScreenTest {
 protected:
  // The base goes first and the report folder on top, so the folder is set before any test body
  // prints.
  void SetUp() override {
    PrintScreenTest::SetUp();
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
  }
  // Undoes SetUp in the opposite order. The folder is not a member of the fixture, so it would not
  // be reset by destroying it.
  void TearDown() override {
    richconst::SetReportFolder({});
    PrintScreenTest::TearDown();
  }
  // GoogleTest builds a new fixture object for each test, so each gets an empty directory of its
  // own, deleted with its PDFs at the end. Creating it can fail, hence the isValid check that
  // opens every test.
  QTemporaryDir dir_;
};

// Works through type, then copy, then paper, and reads each PDF back on its own. For every PDF it
// checks the place of each value, the number of marks, the form of the TINs and whether the
// caption is there. An ASSERT ends the whole test at once, whereas an EXPECT lets the remaining
// values and copies go on.
TEST_F(PlacedPages, EveryValueStandsInsideItsBoxOnEveryCopy) {
  ASSERT_TRUE(dir_.isValid());
  // A type is tested only if its address is in this list; defining the constant alone does
  // nothing.
  for (const PlacedType *t : {&kDiv, &k1099A, &k1099B, &kW2G, &k1099R, &kW2C, &k1098, &k1098T, &k3921, &k3922,
                              &k1099Q, &k1099SA, &k1098E, &kPatr, &kLtc, &kOid, &k5498, &k5498ESA, &k5498MSA,
                              &k1099S, &k1099C, &k1099CAP, &k1099G, &k1099INT}) {
    const QString code = QString::fromLatin1(t->code);
    const formtable::Entry &e = *formtable::Find(code);
    // The payee is stored as "First Payee", yet the words expected on the page are the names in
    // the return's row, such as "Cara" and "Dunn". A page that printed the payee's stored name
    // instead would fail.
    AddPayee(1, t->persId, t->ssn, "First", "Payee", t->code);
    AddReturn(t->code, 1, t->persId, "1", t->row);
    // The copies come from the form table, so one added there is tested without further change
    // here, but it needs its own word in captionWord.
    for (const formtable::FormCopy &copy : e.sheet.copies)
      for (const bool blank : {false, true}) {
        SCOPED_TRACE((code + QLatin1Char(' ') + copy.copy + (blank ? " blank" : " pre-printed")).toStdString());
        // Code, copy and paper all go into the name, so no PDF overwrites another: Copy A of the
        // 1099-DIV gives "1099DIVAp.pdf" on pre-printed paper and "1099DIVAb.pdf" on blank.
        const QString printed = dir_.filePath(code + copy.copy + (blank ? "b" : "p") + QStringLiteral(".pdf"));
        const auto failure = print::WriteFormPdf({code, copy.copy, blank, {1}, printed});
        ASSERT_FALSE(failure) << failure->toStdString();
        const PdfWords words(printed);
        // Starts again at zero for every PDF, as it is compared with the X's of that one page set.
        int marks = 0;
        for (const Value &v : t->values) {
          const formtable::Box *box = BoxOf(e, QString::fromLatin1(v.column));
          ASSERT_NE(box, nullptr) << v.column;
          // A box may stand in a different place on another copy, so its place is asked for by
          // copy. A null rectangle would mean that there is nowhere to expect the value, and the
          // test stops rather than measure against it.
          const formtable::Rect at = box->place.on(copy.copy);
          ASSERT_FALSE(at.isNull()) << v.column;
          const QString word = QString::fromUtf8(v.word);
          const QList<WordBox> found = words.find(word);
          // A mark, or a code that blank paper also prints as a box's number.
          bool number = false;
          // The flag becomes true only if the entire word parses as an integer: "7", "2013" and
          // "021000021" do, while "7D", "3001.01" and "12-3456701" do not.
          word.toInt(&number);
          if (word == QLatin1String("X")) {
            ++marks;
          } else if (!(number && blank)) {
            // Exactly one match also shows that the value was not repeated in another slot, since
            // a single return is printed.
            ASSERT_EQ(found.size(), 1) << v.word;
          }
          // Marks, and numbers on blank paper, can have several matches, so one inside the place
          // is enough. For an empty list any_of is false, which is how a missing mark is reported.
          EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const WordBox &w) { return Inside(w, at, 0); }))
              << v.word << " is outside the box of " << v.column;
        }
        // Completes the check on marks. The 1099-B lists six, so the page must have six X's: a
        // seventh, from a mark printed where none was set, fails here even though every expected
        // place has its own.
        EXPECT_EQ(words.find(QStringLiteral("X")).size(), marks);
        // The payee's TIN: truncated on the recipient's copies, in full on
        // the others (whatever form they print on).
        // The payee's further TINs (the W-2c's box f) go as it does.
        const bool whole = !RecipientCopies(code).contains(copy.copy);
        // The form's main TIN column comes first, followed by the other columns the form
        // truncates. All of them switch between full and truncated together, by copy.
        for (const QString &column : QStringList{e.shape.tin} + e.print.truncatedTins) {
          // The main TIN is compared with ssn, and the further ones with what the row stores for
          // them.
          const QString tin = column == e.shape.tin ? QString::fromLatin1(t->ssn) : t->row.value(column).toString();
          // Keeps the last four characters behind a fixed mask: "666-66-6666" becomes
          // "***-**-6666". The W-2c's INCOR_SSN ends in 6661, so the two numbers differ even when
          // truncated.
          const QString shown = whole ? tin : QStringLiteral("***-**-") + tin.right(4);
          const QList<WordBox> tins = words.find(shown);
          // Searching for the expected form alone is enough: a TIN printed in full where it should
          // be truncated gives no match for the masked text, and the reverse fails in the same
          // way.
          ASSERT_EQ(tins.size(), 1) << shown.toStdString();
          EXPECT_TRUE(Inside(tins.front(), BoxOf(e, column)->place.on(copy.copy), 0)) << column.toStdString();
        }
        // Only blank paper prints the copy's caption; Copy A prints on the
        // pre-printed form whatever the paper, but for a form whose Copy A
        // prints on blank paper too.
        const bool captioned = blank && (copy.copy != QLatin1String("A") || t->blankCopyA);
        // Tests both directions at once: the word has to be present on a captioned page and absent
        // from any other. A caption word must therefore not occur in the form's values, or the
        // pre-printed page would fail.
        EXPECT_EQ(words.find(t->captionWord.value(copy.copy)).isEmpty(), !captioned)
            << t->captionWord.value(copy.copy).toStdString();
      }
  }
}

// Three 1099-As to a page: the third return prints in the third slot,
// inside its boxes there.
TEST_F(PlacedPages, ThreeToAPageEachInItsOwnSlot) {
  ASSERT_TRUE(dir_.isValid());
  const formtable::Entry &e = *formtable::Find(QStringLiteral("1099A"));
  // The loops and the expected slots below are written for three returns to a page, so a change in
  // the form table stops the test here.
  ASSERT_EQ(e.sheet.perPage, 3);
  // The balance is the only amount that differs between the returns, so it tells which one was
  // printed where.
  const char *balances[] = {"101.01", "202.02", "303.03"};
  for (int i = 0; i < 3; ++i) {
    // Gives "Payee0", "Payee1" and "Payee2". The payees share one TIN and are told apart by name
    // and by their numbers 10 to 12.
    const QByteArray last = "Payee" + QByteArray::number(i);
    AddPayee(1, 10 + i, "444-44-4444", "First", last.constData(), "1099A");
    AddReturn("1099A", 1, 10 + i, "1",
              With(kPayer, {{"R_SSN", "444-44-4444"}, {"R_FNAME", "First"}, {"R_LNAME", QString::fromLatin1(last)},
                            {"DATE_ACQUISITION", "03/14/2014"}, {"BALANCE", balances[i]}}));
  }
  const QString printed = dir_.filePath(QStringLiteral("three.pdf"));
  // One request prints all the returns together; nothing in it names a payee.
  ASSERT_FALSE(print::WriteFormPdf({QStringLiteral("1099A"), QStringLiteral("A"), false, {1}, printed}));
  const PdfWords words(printed);
  QList<int> inSlot;
  for (const char *balance : balances) {
    const QList<WordBox> found = words.find(QString::fromLatin1(balance));
    ASSERT_EQ(found.size(), 1) << balance;
    // Pages count from 1. All three balances have to be on the first page, since a slot test looks
    // at the position on the page and not at the page itself.
    EXPECT_EQ(found.front().page, 1) << balance;
    // Each balance is tried against the same place in all three slots, whose tops are 0, one slot
    // height and two. A balance outside all of them adds nothing to the list.
    for (int slot = 0; slot < 3; ++slot)
      if (Inside(found.front(), BoxOf(e, QStringLiteral("BALANCE"))->place.box, slot * e.sheet.slotHeight()))
        inSlot << slot;
  }
  // Sorting drops the order of the returns, so what is compared is which slots were filled, not
  // which return filled each.
  std::sort(inSlot.begin(), inSlot.end());
  // Two balances in the same slot would give 0, 0, 2, and one outside its place would leave only
  // two entries; both differ from 0, 1, 2.
  EXPECT_EQ(inSlot, QList<int>({0, 1, 2}));
}

}  // namespace

namespace {

// A last name longer than its cell at the form's size on the W-2c is set
// smaller, whole, and leaves the suffix cell beside it to the suffix alone.
TEST_F(PlacedPages, ALongLastNamePrintsWholeShortOfTheSuffixCell) {
  ASSERT_TRUE(dir_.isValid());
  const formtable::Entry &e = *formtable::Find(QStringLiteral("W2C"));
  const QString last = QStringLiteral("Wadsworthmcmurdoberger");  // 22 characters
  // Keeps the test meaningful if the name is edited, since a shorter one might fit the cell at the
  // normal size and prove nothing.
  ASSERT_EQ(last.size(), 22);
  // A copy, so the shared row keeps "Reed" for the main test. Only the last name changes, and the
  // suffix "Jr" stays to fill the neighbouring cell.
  QMap<QString, QVariant> row = kW2C.row;
  row.insert("EE_LNAME", last);
  AddPayee(1, 8, "666-66-6666", "Hana", "Wadsworth", "W2C");
  AddReturn("W2C", 1, 8, "1", row);
  for (const bool blank : {true, false}) {
    SCOPED_TRACE(blank ? "blank" : "pre-printed");
    // Both papers write to the same path. Each PDF is read into a new PdfWords within its own
    // pass, after the print has succeeded.
    const QString printed = dir_.filePath(QStringLiteral("w2c.pdf"));
    ASSERT_FALSE(print::WriteFormPdf({QStringLiteral("W2C"), QStringLiteral("B"), blank, {1}, printed}));
    const PdfWords words(printed);
    // Searches by the beginning of the name rather than the whole, so a name that was cut short is
    // still found and the comparison below can show what was printed. The prefix goes past
    // "Wadsworth", the payee's stored last name, so that alone would not match.
    const auto name = std::find_if(words.all().begin(), words.all().end(),
                                   [](const auto &w) { return w.first.startsWith(QLatin1String("Wadsworthmc")); });
    ASSERT_NE(name, words.all().end());
    EXPECT_EQ(name->first, last);
    EXPECT_TRUE(Inside(name->second, BoxOf(e, QStringLiteral("EE_LNAME"))->place.on("B"), 0));
    const formtable::Rect suffix = BoxOf(e, QStringLiteral("EE_SUFFIX"))->place.on("B");
    // Stricter than Inside, which would let the name run half a point past its cell. Here its
    // right edge has to end before the suffix cell begins, with no tolerance.
    EXPECT_LT(name->second.xMax * 20, suffix.x);
    const QList<WordBox> jr = words.find(QStringLiteral("Jr"));
    // One "Jr" alone, inside its own cell, shows that the suffix was neither added to the name nor
    // pushed aside by it.
    ASSERT_EQ(jr.size(), 1);
    EXPECT_TRUE(Inside(jr.front(), suffix, 0));
  }
}

// The 1099-B's Form 8949 caption, three lines as the screen keeps them,
// prints whole within the box of its letter on every copy and paper, for
// every letter: its words in their order, none cut.
TEST_F(PlacedPages, TheForm8949CaptionPrintsWholeInItsBox) {
  ASSERT_TRUE(dir_.isValid());
  const formtable::Entry &e = *formtable::Find(QStringLiteral("1099B"));
  // The same caption breaks into lines differently by letter, and the first two lines for "A" end
  // in a space. These differences are why the comparison below works on words and not on the lines
  // as stored.
  const std::vector<std::pair<const char *, QStringList>> captions = {
      {"A", {"Short-term transactions ", "reported on Form(s) 1099-B ", "showing basis was reported to the IRS"}},
      {"B", {"Short-term transactions reported", "on Form(s) 1099-B showing", "basis was NOT reported to the IRS"}},
      {"D", {"Long-term transaction for", "which the cost or other basis is", "being reported to the IRS"}},
      {"E", {"Long-term transaction for", "which the cost or other basis is", "NOT being reported to the IRS"}},
  };
  AddPayee(1, 14, "414-14-1414", "Lena", "Moss", "1099B");
  for (const auto &[letter, lines] : captions) {
    // The payee is stored once but the return once per letter, so the previous letter's return is
    // removed first. Otherwise it would still be there to print beside the new one.
    Exec(QStringLiteral("DELETE FROM \"1099B\""));
    // Starts from the full 1099-B row and replaces just the letter and its three lines, so the
    // caption has to fit with the neighbouring boxes filled.
    AddReturn("1099B", 1, 14, "1",
              With(k1099B.row, {{"FORM8949_0", letter}, {"FORM8949_1", lines[0]}, {"FORM8949_2", lines[1]},
                                {"FORM8949_3", lines[2]}}));
    // Joining "Short-term transactions " to the next line with a space leaves two spaces in a row;
    // simplified reduces them to one and trims the ends, which matches words joined by single
    // spaces.
    const QString caption = lines.join(QLatin1Char(' ')).simplified();
    for (const formtable::FormCopy &copy : e.sheet.copies)
      for (const bool blank : {false, true}) {
        SCOPED_TRACE((QString::fromLatin1(letter) + QLatin1Char(' ') + copy.copy + (blank ? " blank" : " pre-printed"))
                         .toStdString());
        const QString printed = dir_.filePath(QStringLiteral("8949.pdf"));
        ASSERT_FALSE(print::WriteFormPdf({QStringLiteral("1099B"), copy.copy, blank, {1}, printed}));
        const PdfWords words(printed);
        // The place of the first line's column is taken as the area for all three lines, so the
        // whole caption has to lie within it, not just its first line.
        const formtable::Rect box = BoxOf(e, QStringLiteral("FORM8949_1"))->place.on(copy.copy);
        QStringList inside;
        // The words are gathered in the order PdfWords gives them, and the comparison depends on
        // that order being the caption's.
        for (const auto &[word, at] : words.all()) {
          if (!Inside(at, box, 0)) continue;
          // U+2026 is the ellipsis character, the sign of a text shortened to fit, so none may
          // occur in the box.
          EXPECT_FALSE(word.contains(QChar(0x2026))) << word.toStdString();
          inside << word;
        }
        // Contains rather than equals, so other words in the area may come before or after the
        // caption, though not within it. A caption word that falls outside the box was skipped
        // above, which breaks the sequence and fails here.
        EXPECT_TRUE(inside.join(QLatin1Char(' ')).contains(caption)) << inside.join(QLatin1Char(' ')).toStdString();
      }
  }
}

}  // namespace
