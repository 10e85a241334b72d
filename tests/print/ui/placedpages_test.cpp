// The forms whose layouts are drawn from their box places, printed with
// every box filled and read back (pdftotext -bbox): each value stands inside
// the place its box row gives on that copy, in its own slot, on pre-printed
// and on blank paper; blank paper prints the copy's own caption, and the
// recipient's copy the TIN truncated.
#include <QTemporaryDir>
#include <algorithm>

#include "data/ui/reportrunners.h"
#include "forms/table/table.h"
#include "pdftext.h"
#include "print/ui/formpdf.h"
#include "printscreen_fixture.h"

namespace {

struct Value {
  const char *column;  // the box it prints in
  const char *word;    // a word of the value as printed
};

struct PlacedType {
  const char *code;
  int persId;
  const char *ssn;
  QMap<QString, QVariant> row;
  std::vector<Value> values;
  // A word only the copy's own caption prints, copy by copy.
  QMap<QString, QString> captionWord;
  // Copy A prints on blank paper too, captioned there (the W-2c).
  bool blankCopyA = false;
  // The copies that pre-printed paper prints on Copy A's form.
  const char *preAsA = "";
};

const QMap<QString, QVariant> kPayer = {{"P_NAME", "Acme"},         {"P_NAME2", "Holdings"},
                                        {"P_ADDRLN1", "1 Main St"}, {"P_ADDRLN2", "Suite 9"},
                                        {"P_CSZ", "Springfield IL 62701"}, {"P_PHONE", "555-1234567"},
                                        {"FEDERALID", "12-3456701"}};

QMap<QString, QVariant> With(QMap<QString, QVariant> row, const QMap<QString, QVariant> &more) {
  for (auto it = more.begin(); it != more.end(); ++it) row.insert(it.key(), it.value());
  return row;
}

const std::vector<Value> kPayerValues = {{"P_NAME", "Acme"},     {"P_NAME2", "Holdings"},
                                         {"P_ADDRLN1", "Main"},  {"P_ADDRLN2", "Suite"},
                                         {"P_CSZ", "Springfield"}, {"P_PHONE", "555-1234567"},
                                         {"FEDERALID", "12-3456701"}};

std::vector<Value> Plus(std::vector<Value> a, const std::vector<Value> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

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
     {"EE_CORR", "X"},           {"INCOR_SSN", "666-66-6661"}, {"INCOR_NAM", "Reid"},      {"EE_FNAME", "Hana"},
     {"EE_LNAME", "Reed"},       {"EE_SUFFIX", "Jr"},         {"EE_ADDR1", "Birch"},      {"EE_ADDR2", "Unit"},
     {"EE_CSZ", "Dover"},        {"WAGES", "6001.01"},        {"CORR_WAGE", "6002.02"},   {"FEDTX_WH", "6003.03"},
     {"CORR_TXWH", "6004.04"},   {"ALLOC_TPS", "6008.08"},    {"CORR_NON", "6011.11"},    {"CODE12A", "DD"},
     {"AMT12A", "6121.00"},      {"CORR_CODE12D", "EE"},      {"CORR_AMT12D", "6124.00"}, {"CORR_RETIRE", "X"},
     {"OTHER1", "UNION"},        {"CORR_OTHER3", "MEALS"},    {"STATE1", "WI"},           {"STATE_LN1", "SID1"},
     {"CORR_STATE2", "MN"},      {"CORR_STATE_LN2", "SID2"},  {"STWG1", "6161.00"},       {"CORR_STTX2", "6172.00"},
     {"LCWG1", "6181.00"},       {"CORR_LCTX2", "6192.00"},   {"LCNAME1", "METRO1"},      {"CORR_LCNAME2", "METRO2"}},
    {{"A", "Administration"}, {"B", "FEDERAL"}, {"C", "RECORDS"}, {"D", "Employer"}, {"1", "Department"},
     {"2", "Income"}},
    true,
    "BD12"};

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

// The employee forms: the corporation's frame at the left, their own
// boxes (dates, per-share amounts, shares) to the right.
const QMap<QString, QVariant> kEmployee = {{"R_FNAME", "Hal"},      {"R_MNAME", "M"},
                                           {"R_LNAME", "Irwin"},    {"R_NAME2", "Trustee"},
                                           {"R_ADDR1", "9 Elm Rd"}, {"R_CSZ", "Dover DE 19901"},
                                           {"ACCT_NO", "AC778"}};
const std::vector<Value> kEmployeeValues = {{"R_FNAME", "Hal"},   {"R_LNAME", "Irwin"}, {"R_NAME2", "Trustee"},
                                            {"R_ADDR1", "Elm"},   {"R_CSZ", "Dover"},   {"ACCT_NO", "AC778"}};

const PlacedType k3921{
    "3921", 12, "888-11-8888",
    With(With(kPayer, kEmployee),
         {{"R_SSN", "888-11-8888"}, {"CORRECTED", "X"}, {"BOX1", "01/15/2013"}, {"BOX2", "02/17/2014"},
          {"BOX3", "12.50"}, {"BOX4", "20.25"}, {"BOX5", "400"}, {"BOX6_1", "Parent Corp"}, {"BOX6_2", "5 Oak Ave"},
          {"BOX6_3", "Reno NV 89501"}, {"BOX6_4", "98-7654321"}}),
    Plus(Plus(kPayerValues, kEmployeeValues),
         {{"CORRECTED", "X"}, {"BOX1", "01/15/2013"}, {"BOX2", "02/17/2014"}, {"BOX3", "12.50"}, {"BOX4", "20.25"},
          {"BOX5", "400"}, {"BOX6_1", "Parent"}, {"BOX6_2", "Oak"}, {"BOX6_3", "Reno"}, {"BOX6_4", "98-7654321"}}),
    {{"A", "Center"}, {"B", "Employee"}, {"C", "Transferor"}, {"D", "Corporation"}}};

const PlacedType k3922{
    "3922", 13, "555-11-5555",
    With(With(kPayer, kEmployee),
         {{"R_SSN", "555-11-5555"}, {"CORRECTED", "X"}, {"BOX1", "01/15/2013"}, {"BOX2", "02/17/2014"},
          {"BOX3", "11.10"}, {"BOX4", "13.30"}, {"BOX5", "9.45"}, {"BOX6", "250"}, {"BOX7", "03/19/2014"},
          {"BOX8", "8.80"}}),
    Plus(Plus(kPayerValues, kEmployeeValues),
         {{"CORRECTED", "X"}, {"BOX1", "01/15/2013"}, {"BOX2", "02/17/2014"}, {"BOX3", "11.10"}, {"BOX4", "13.30"},
          {"BOX5", "9.45"}, {"BOX6", "250"}, {"BOX7", "03/19/2014"}, {"BOX8", "8.80"}}),
    {{"A", "Center"}, {"B", "Employee"}, {"C", "Corporation"}}};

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
    {{"P_NAME", "Acme"},          {"P_ADDRLN1", "Main"},        {"P_ADDRLN2", "Suite"},
     {"P_CSZ", "Springfield"},    {"P_PHONE", "555-1234567"},   {"FEDERALID", "12-3456701"},
     {"R_FNAME", "Kim"},          {"R_LNAME", "Moss"},          {"R_NAME2", "Farms"},
     {"R_ADDR", "Birch"},         {"R_CSZ", "Ames"},            {"ACCT_NO", "GV334"},
     {"UNEMPLOY", "2101.01"},     {"LOCALTAX", "2102.02"},      {"BOX2AMT", "2013"},
     {"FEDTAX", "2104.04"},       {"ATAA", "2105.05"},          {"GRANTS", "2106.06"},
     {"AGRICULTURE", "2107.07"},  {"CHKBOX", "X"},              {"MARKETGAIN", "2109.09"},
     {"STATE", "KS"},             {"STATE_ID", "GID1"},         {"STATE_TAX", "2111.11"},
     {"STATE2", "NE"},            {"STATEID2", "GID2"},         {"STATETAX2", "2112.12"}},
    {{"A", "Center"}, {"B", "Recipient"}, {"C", "Payer"}},
    false,
    "C"};

const formtable::Box *BoxOf(const formtable::Entry &e, const QString &column) {
  for (const formtable::Box &b : e.boxes)
    if (b.column.compare(column, Qt::CaseInsensitive) == 0) return &b;
  return nullptr;
}

// The word's box in twips lies inside the place, in the slot given.
bool Inside(const WordBox &w, const formtable::Rect &r, int slotTop) {
  const double slack = 10;
  return w.xMin * 20 >= r.x - slack && w.xMax * 20 <= r.x + r.w + slack && w.yMin * 20 >= slotTop + r.y - slack &&
         w.yMax * 20 <= slotTop + r.y + r.h + slack;
}

class PlacedPages : public PrintScreenTest {
 protected:
  void SetUp() override {
    PrintScreenTest::SetUp();
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
  }
  void TearDown() override {
    richconst::SetReportFolder({});
    PrintScreenTest::TearDown();
  }
  QTemporaryDir dir_;
};

TEST_F(PlacedPages, EveryValueStandsInsideItsBoxOnEveryCopy) {
  ASSERT_TRUE(dir_.isValid());
  for (const PlacedType *t : {&kDiv, &k1099A, &kW2G, &k1099R, &kW2C, &k1098, &k1098T, &k3921, &k3922,
                              &k1099CAP, &k1099G}) {
    const QString code = QString::fromLatin1(t->code);
    const formtable::Entry &e = *formtable::Find(code);
    AddPayee(1, t->persId, t->ssn, "First", "Payee", t->code);
    AddReturn(t->code, 1, t->persId, "1", t->row);
    for (const formtable::FormCopy &copy : e.sheet.copies)
      for (const bool blank : {false, true}) {
        SCOPED_TRACE((code + QLatin1Char(' ') + copy.copy + (blank ? " blank" : " pre-printed")).toStdString());
        const QString printed = dir_.filePath(code + copy.copy + (blank ? "b" : "p") + QStringLiteral(".pdf"));
        const auto failure = print::WriteFormPdf({code, copy.copy, blank, {1}, printed});
        ASSERT_FALSE(failure) << failure->toStdString();
        const PdfWords words(printed);
        int marks = 0;
        for (const Value &v : t->values) {
          const formtable::Box *box = BoxOf(e, QString::fromLatin1(v.column));
          ASSERT_NE(box, nullptr) << v.column;
          const formtable::Rect at = box->place.on(copy.copy);
          ASSERT_FALSE(at.isNull()) << v.column;
          const QString word = QString::fromLatin1(v.word);
          const QList<WordBox> found = words.find(word);
          // A mark, or a code that blank paper also prints as a box's number.
          bool number = false;
          word.toInt(&number);
          if (word == QLatin1String("X")) {
            ++marks;
          } else if (!(number && blank)) {
            ASSERT_EQ(found.size(), 1) << v.word;
          }
          EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const WordBox &w) { return Inside(w, at, 0); }))
              << v.word << " is outside the box of " << v.column;
        }
        EXPECT_EQ(words.find(QStringLiteral("X")).size(), marks);
        // The payee's TIN: in full on Copy A (and the copies printed on its
        // form), truncated on the others.
        const bool asA = copy.copy == QLatin1String("A") || (!blank && QString::fromLatin1(t->preAsA).contains(copy.copy));
        const QString tin = QString::fromLatin1(t->ssn);
        const QString shown = asA ? tin : QStringLiteral("***-**-") + tin.right(4);
        const QList<WordBox> tins = words.find(shown);
        ASSERT_EQ(tins.size(), 1) << shown.toStdString();
        EXPECT_TRUE(Inside(tins.front(), BoxOf(e, e.shape.tin)->place.on(copy.copy), 0));
        // Only blank paper prints the copy's caption; Copy A prints on the
        // pre-printed form whatever the paper, but for a form whose Copy A
        // prints on blank paper too.
        const bool captioned = blank && (copy.copy != QLatin1String("A") || t->blankCopyA);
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
  ASSERT_EQ(e.sheet.perPage, 3);
  const char *balances[] = {"101.01", "202.02", "303.03"};
  for (int i = 0; i < 3; ++i) {
    const QByteArray last = "Payee" + QByteArray::number(i);
    AddPayee(1, 10 + i, "444-44-4444", "First", last.constData(), "1099A");
    AddReturn("1099A", 1, 10 + i, "1",
              With(kPayer, {{"R_SSN", "444-44-4444"}, {"R_FNAME", "First"}, {"R_LNAME", QString::fromLatin1(last)},
                            {"DATE_ACQUISITION", "03/14/2014"}, {"BALANCE", balances[i]}}));
  }
  const QString printed = dir_.filePath(QStringLiteral("three.pdf"));
  ASSERT_FALSE(print::WriteFormPdf({QStringLiteral("1099A"), QStringLiteral("A"), false, {1}, printed}));
  const PdfWords words(printed);
  QList<int> inSlot;
  for (const char *balance : balances) {
    const QList<WordBox> found = words.find(QString::fromLatin1(balance));
    ASSERT_EQ(found.size(), 1) << balance;
    EXPECT_EQ(found.front().page, 1) << balance;
    for (int slot = 0; slot < 3; ++slot)
      if (Inside(found.front(), BoxOf(e, QStringLiteral("BALANCE"))->place.box, slot * e.sheet.slotHeight()))
        inSlot << slot;
  }
  std::sort(inSlot.begin(), inSlot.end());
  EXPECT_EQ(inSlot, QList<int>({0, 1, 2}));
}

}  // namespace
