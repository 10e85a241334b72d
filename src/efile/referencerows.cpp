/*
 * Fills two lookup tables of the open database from lists compiled into the program, and trims one
 * of them again. The state side is two separate passes over the same array: one inserts each row,
 * the other deletes the rows not marked as kept, so the filling has to come first. The country
 * side may be called again and again: it makes sure of the index, probes what the table holds and
 * rewrites the rows only when the probe asks for it. The writing of rows goes through a DBBatch
 * whose Commit gives the result, while the probe and the index use the connection directly and log
 * their own errors.
 */
#include "efile/referencerows.h"

#include "data/dbbatch.h"
#include "data/statements.h"
#include "efile/tablecreators.h"

namespace efile {

namespace {

// One row of IRS_Postal as compiled in. The texts are plain char pointers so that the array can be
// constexpr; they become QStrings through fromLatin1 when a statement is run. A name must
// therefore stay within ASCII or be Latin-1 bytes: an accented letter saved as UTF-8 would arrive
// as two characters.
struct PostalRow {
  // Also the key by which RemoveIRSPostalStates finds the row again, so each name may stand in the
  // array only once.
  const char *name;
  const char *state;
  // Text and not a number: the leading zero of "01" counts, and the territories and military
  // entries repeat their two letters here.
  const char *code;
  // Not written to the table. It is read by RemoveIRSPostalStates alone; FillIRSPostal inserts the
  // row whatever it says.
  bool kept;  // a state of the combined federal/state program
};

// The states and other postal entries, alphabetically, then the territories
// and military entries; the codes are the IRS's own numbering for the
// combined federal/state program (Colorado "07", Connecticut "08").
constexpr PostalRow kPostal[] = {
    {"Alabama", "AL", "01", true},        {"Alaska", "AK", "02", false},
    {"Arizona", "AZ", "04", true},        {"Arkansas", "AR", "05", true},
    {"California", "CA", "06", true},     {"Colorado", "CO", "07", true},
    {"Connecticut", "CT", "08", true},    {"Delaware", "DE", "10", true},
    {"District of Columbia", "DC", "11", true}, {"Florida", "FL", "12", false},
    {"Georgia", "GA", "13", true},        {"Hawaii", "HI", "15", true},
    {"Idaho", "ID", "16", true},          {"Illinois", "IL", "17", false},
    {"Indiana", "IN", "18", true},        {"Iowa", "IA", "19", false},
    {"Kansas", "KS", "20", true},         {"Kentucky", "KY", "21", false},
    {"Louisiana", "LA", "22", true},      {"Maine", "ME", "23", true},
    {"Maryland", "MD", "24", true},       {"Massachusetts", "MA", "25", true},
    {"Michigan", "MI", "26", true},       {"Minnesota", "MN", "27", true},
    {"Mississippi", "MS", "28", true},    {"Missouri", "MO", "29", true},
    {"Montana", "MT", "30", true},        {"Nebraska", "NE", "31", true},
    {"Nevada", "NV", "32", false},        {"New Hampshire", "NH", "33", false},
    {"New Jersey", "NJ", "34", true},     {"New Mexico", "NM", "35", true},
    {"New York", "NY", "36", false},      {"North Carolina", "NC", "37", true},
    {"North Dakota", "ND", "38", true},   {"Ohio", "OH", "39", true},
    {"Oklahoma", "OK", "40", false},      {"Oregon", "OR", "41", false},
    {"Pennsylvania", "PA", "42", false},  {"Rhode Island", "RI", "44", false},
    {"South Carolina", "SC", "45", true}, {"South Dakota", "SD", "46", false},
    {"Tennessee", "TN", "47", false},     {"Texas", "TX", "48", false},
    {"Utah", "UT", "49", true},           {"Vermont", "VT", "50", true},
    {"Virginia", "VA", "51", true},       {"Washington", "WA", "53", false},
    {"West Virginia", "WV", "54", false}, {"Wisconsin", "WI", "55", true},
    {"Wyoming", "WY", "56", false},
    {"American Samoa", "AS", "AS", false}, {"Guam", "GU", "GU", false},
    {"Puerto Rico", "PR", "PR", false},   {"Virgin Islands", "VI", "VI", false},
    {"Nothern Mariana Islands", "MP", "MP", false},
    {"Canada, Europe, Africa and the Middle East", "AE", "AE", false},
    {"Central and South America", "AA", "AA", false},
    {"Alaska and the Pacific", "AP", "AP", false},
    {"Contingency Operations", "AC", "AC", false},
    {"Federated States of Micronesia", "FM", "FM", false},
    {"Marshall Islands", "MH", "MH", false},
};

// One row of SSA_Country without its IDNumber, which comes from the row's place in the array.
struct CountryRow {
  const char *name;  // as stored: an apostrophe is kept as a double quote
  // A code of this list must not be mixed up with a postal one: "GA" is Gabon here and Georgia in
  // kPostal, and "AE" is the United Arab Emirates here and a military entry there.
  const char *code;
};

// The order matters, since FillSSACountry numbers the rows as they stand: a country put in the
// middle shifts the IDNumber of all that follow. No row may bear the name in kOlderListProbe, or
// the new list would be taken for the older one and be written again at every call.
constexpr CountryRow kCountries[] = {

    {"AFGHANISTAN", "AF"},
    {"ALBANIA", "AL"},
    {"ALGERIA", "DZ"},
    {"AMERICAN SAMOA", "AS"},
    {"ANDORRA", "AD"},
    {"ANGOLA", "AO"},
    {"ANGUILLA", "AI"},
    {"ANTARCTICA", "AQ"},
    {"ANTIGUA AND BARBUDA", "AG"},
    {"ARGENTINA", "AR"},
    {"ARMENIA", "AM"},
    {"ARUBA", "AW"},
    {"AUSTRALIA", "AU"},
    {"AUSTRIA", "AT"},
    {"AZERBAIJAN", "AZ"},
    {"BAHAMAS", "BS"},
    {"BAHRAIN", "BH"},
    {"BANGLADESH", "BD"},
    {"BARBADOS", "BB"},
    {"BELARUS", "BY"},
    {"BELGIUM", "BE"},
    {"BELIZE", "BZ"},
    {"BENIN", "BJ"},
    {"BERMUDA", "BM"},
    {"BHUTAN", "BT"},
    {"BOLIVIA", "BO"},
    {"BOSNIA AND HERZEGOWINA", "BA"},
    {"BOTSWANA", "BW"},
    {"BOUVET ISLAND", "BV"},
    {"BRAZIL", "BR"},
    {"BRITISH INDIAN OCEAN TERRITORY", "IO"},
    {"BRUNEI DARUSSALAM", "BN"},
    {"BULGARIA", "BG"},
    {"BURKINA FASO", "BF"},
    {"BURUNDI", "BI"},
    {"CAMBODIA", "KH"},
    {"CAMEROON", "CM"},
    {"CANADA", "CA"},
    {"CAPE VERDE", "CV"},
    {"CAYMAN ISLANDS", "KY"},
    {"CENTRAL AFRICAN REPUBLIC", "CF"},
    {"CHAD", "TD"},
    {"CHILE", "CL"},
    {"CHINA", "CN"},
    {"CHRISTMAS ISLAND", "CX"},
    {"COCOS (KEELING) ISLANDS", "CC"},
    {"COLOMBIA", "CO"},
    {"COMOROS", "KM"},
    {"CONGO", "CG"},
    {"CONGO, THE DRC", "CD"},
    {"COOK ISLANDS", "CK"},
    {"COSTA RICA", "CR"},
    {"COTE D\"IVOIRE", "CI"},
    {"CROATIA", "HR"},
    {"CUBA", "CU"},
    {"CYPRUS", "CY"},
    {"CZECH REPUBLIC", "CZ"},
    {"DENMARK", "DK"},
    {"DJIBOUTI", "DJ"},
    {"DOMINICA", "DM"},
    {"DOMINICAN REPUBLIC", "DO"},
    {"EAST TIMOR", "TP"},
    {"ECUADOR", "EC"},
    {"EGYPT", "EG"},
    {"EL SALVADOR", "SV"},
    {"EQUATORIAL GUINEA", "GQ"},
    {"ERITREA", "ER"},
    {"ESTONIA", "EE"},
    {"ETHIOPIA", "ET"},
    {"FALKLAND ISLANDS (MALVINAS)", "FK"},
    {"FAROE ISLANDS", "FO"},
    {"FIJI", "FJ"},
    {"FINLAND", "FI"},
    {"FRANCE", "FR"},
    {"FRANCE, METROPOLITAN", "FX"},
    {"FRENCH GUIANA", "GF"},
    {"FRENCH POLYNESIA", "PF"},
    {"FRENCH SOUTHERN TERRITORIES", "TF"},
    {"GABON", "GA"},
    {"GAMBIA", "GM"},
    {"GEORGIA", "GE"},
    {"GERMANY", "DE"},
    {"GHANA", "GH"},
    {"GIBRALTAR", "GI"},
    {"GREECE", "GR"},
    {"GREENLAND", "GL"},
    {"GRENADA", "GD"},
    {"GUADELOUPE", "GP"},
    {"GUAM", "GU"},
    {"GUATEMALA", "GT"},
    {"GUINEA", "GN"},
    {"GUINEA-BISSAU", "GW"},
    {"GUYANA", "GY"},
    {"HAITI", "HT"},
    {"HEARD AND MC DONALD ISLANDS", "HM"},
    {"HOLY SEE (VATICAN CITY STATE)", "VA"},
    {"HONDURAS", "HN"},
    {"HONG KONG", "HK"},
    {"HUNGARY", "HU"},
    {"ICELAND", "IS"},
    {"INDIA", "IN"},
    {"INDONESIA", "ID"},
    {"IRAN (ISLAMIC REPUBLIC OF)", "IR"},
    {"IRAQ", "IQ"},
    {"IRELAND", "IE"},
    {"ISRAEL", "IL"},
    {"ITALY", "IT"},
    {"JAMAICA", "JM"},
    {"JAPAN", "JP"},
    {"JORDAN", "JO"},
    {"KAZAKHSTAN", "KZ"},
    {"KENYA", "KE"},
    {"KIRIBATI", "KI"},
    {"KOREA, D.P.R.O.", "KP"},
    {"KOREA, REPUBLIC OF", "KR"},
    {"KUWAIT", "KW"},
    {"KYRGYZSTAN", "KG"},
    {"LAOS", "LA"},
    {"LATVIA", "LV"},
    {"LEBANON", "LB"},
    {"LESOTHO", "LS"},
    {"LIBERIA", "LR"},
    {"LIBYAN ARAB JAMAHIRIYA", "LY"},
    {"LIECHTENSTEIN", "LI"},
    {"LITHUANIA", "LT"},
    {"LUXEMBOURG", "LU"},
    {"MACAU", "MO"},
    {"MACEDONIA", "MK"},
    {"MADAGASCAR", "MG"},
    {"MALAWI", "MW"},
    {"MALAYSIA", "MY"},
    {"MALDIVES", "MV"},
    {"MALI", "ML"},
    {"MALTA", "MT"},
    {"MARSHALL ISLANDS", "MH"},
    {"MARTINIQUE", "MQ"},
    {"MAURITANIA", "MR"},
    {"MAURITIUS", "MU"},
    {"MAYOTTE", "YT"},
    {"MEXICO", "MX"},
    {"MICRONESIA, FEDERATED STATES OF", "FM"},
    {"MOLDOVA, REPUBLIC OF", "MD"},
    {"MONACO", "MC"},
    {"MONGOLIA", "MN"},
    {"MONTENEGRO", "ME"},
    {"MONTSERRAT", "MS"},
    {"MOROCCO", "MA"},
    {"MOZAMBIQUE", "MZ"},
    {"MYANMAR (Burma)", "MM"},
    {"NAMIBIA", "NA"},
    {"NAURU", "NR"},
    {"NEPAL", "NP"},
    {"NETHERLANDS", "NL"},
    {"NETHERLANDS ANTILLES", "AN"},
    {"NEW CALEDONIA", "NC"},
    {"NEW ZEALAND", "NZ"},
    {"NICARAGUA", "NI"},
    {"NIGER", "NE"},
    {"NIGERIA", "NG"},
    {"NIUE", "NU"},
    {"NORFOLK ISLAND", "NF"},
    {"NORTHERN MARIANA ISLANDS", "MP"},
    {"NORWAY", "NO"},
    {"OMAN", "OM"},
    {"PAKISTAN", "PK"},
    {"PALAU", "PW"},
    {"PANAMA", "PA"},
    {"PAPUA NEW GUINEA", "PG"},
    {"PARAGUAY", "PY"},
    {"PERU", "PE"},
    {"PHILIPPINES", "PH"},
    {"PITCAIRN", "PN"},
    {"POLAND", "PL"},
    {"PORTUGAL", "PT"},
    {"PUERTO RICO", "PR"},
    {"QATAR", "QA"},
    {"REUNION", "RE"},
    {"ROMANIA", "RO"},
    {"RUSSIAN FEDERATION", "RU"},
    {"RWANDA", "RW"},
    {"SAINT KITTS AND NEVIS", "KN"},
    {"SAINT LUCIA", "LC"},
    {"SAINT VINCENT AND THE GRENADINES", "VC"},
    {"SAMOA", "WS"},
    {"SAN MARINO", "SM"},
    {"SAO TOME AND PRINCIPE", "ST"},
    {"SAUDI ARABIA", "SA"},
    {"SENEGAL", "SN"},
    {"SERBIA", "RS"},
    {"SEYCHELLES", "SC"},
    {"SIERRA LEONE", "SL"},
    {"SINGAPORE", "SG"},
    {"SLOVAKIA (Slovak Republic)", "SK"},
    {"SLOVENIA", "SI"},
    {"SOLOMON ISLANDS", "SB"},
    {"SOMALIA", "SO"},
    {"SOUTH AFRICA", "ZA"},
    {"SOUTH SUDAN", "SS"},
    {"SOUTH GEORGIA AND SOUTH S.S.", "GS"},
    {"SPAIN", "ES"},
    {"SRI LANKA", "LK"},
    {"ST. HELENA", "SH"},
    {"ST. PIERRE AND MIQUELON", "PM"},
    {"SUDAN", "SD"},
    {"SURINAME", "SR"},
    {"SVALBARD AND JAN MAYEN ISLANDS", "SJ"},
    {"SWAZILAND", "SZ"},
    {"SWEDEN", "SE"},
    {"SWITZERLAND", "CH"},
    {"SYRIAN ARAB REPUBLIC", "SY"},
    {"TAIWAN, PROVINCE OF CHINA", "TW"},
    {"TAJIKISTAN", "TJ"},
    {"TANZANIA, UNITED REPUBLIC OF", "TZ"},
    {"THAILAND", "TH"},
    {"TOGO", "TG"},
    {"TOKELAU", "TK"},
    {"TONGA", "TO"},
    {"TRINIDAD AND TOBAGO", "TT"},
    {"TUNISIA", "TN"},
    {"TURKEY", "TR"},
    {"TURKMENISTAN", "TM"},
    {"TURKS AND CAICOS ISLANDS", "TC"},
    {"TUVALU", "TV"},
    {"UGANDA", "UG"},
    {"UKRAINE", "UA"},
    {"UNITED ARAB EMIRATES", "AE"},
    {"UNITED KINGDOM", "GB"},
    {"U.S. MINOR ISLANDS", "UM"},
    {"URUGUAY", "UY"},
    {"UZBEKISTAN", "UZ"},
    {"VANUATU", "VU"},
    {"VENEZUELA", "VE"},
    {"VIET NAM", "VN"},
    {"VIRGIN ISLANDS (BRITISH)", "VG"},
    {"VIRGIN ISLANDS (U.S.)", "VI"},
    {"WALLIS AND FUTUNA ISLANDS", "WF"},
    {"WESTERN SAHARA", "EH"},
    {"YEMEN", "YE"},
    {"ZAMBIA", "ZM"},
    {"ZIMBABWE", "ZW"}
};

// The row by which the older country list is recognised.
const QString kOlderListProbe = QStringLiteral("Akrotiri Sovereign Base Area");

}  // namespace

// Inserts without looking at what the table holds, so rows already there would stay beside the new
// ones. The rows outside the program go in as well and remain until RemoveIRSPostalStates is run.
bool FillIRSPostal() {
  DBBatch batch;
  for (const auto &row : kPostal)
    batch.Run(QStringLiteral("INSERT INTO IRS_Postal (Name, State, StateCode) VALUES (?, ?, ?)"),
              QStringLiteral("Fillup States"),
              {QString::fromLatin1(row.name), QString::fromLatin1(row.state), QString::fromLatin1(row.code)});
  // What the single Run calls give back is not looked at; this one answer stands for all the
  // inserts.
  return batch.Commit();
}

// Deletes by the names in kPostal, not by a column of the table, since the kept mark is not stored
// there. Alaska, for example, is deleted and Alabama is passed over. A second run finds none of
// these names and changes nothing, and a row whose name is not in the array is left alone.
bool RemoveIRSPostalStates() {
  DBBatch batch;
  for (const auto &row : kPostal) {
    if (row.kept) continue;
    batch.Run(QStringLiteral("DELETE FROM IRS_Postal WHERE Name = ?"), QStringLiteral("Fillup States"),
              {QString::fromLatin1(row.name)});
  }
  return batch.Commit();
}

// False means "leave the list alone", which covers more than a good list: it is also the answer
// when no database is open, when the table does not exist and when a query fails.
bool CountryListNeedsReplacing() {
  // Activations while no database is open (a backup in progress) pass by.
  if (!db().IsOpen()) return false;
  try {
    sql::Database &c = db().Connection();
    // A missing table is not created here. Without this test the queries below would raise an
    // error, and log it, at each call.
    if (!c.hasTable(QStringLiteral("SSA_Country"))) return false;
    // The older list, or a table that came without its rows.
    if (!c.scalar(QStringLiteral("SELECT 1 FROM SSA_Country WHERE CountryName = ?"), {kOlderListProbe}).isNull())
      return true;
    // Reached only when the probe row is absent. The constant 1 is selected instead of a column,
    // so a row whose columns are NULL still counts as a row; a null result thus means that the
    // table is empty.
    return c.scalar(QStringLiteral("SELECT 1 FROM SSA_Country LIMIT 1")).isNull();
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), QStringLiteral("SELECT CountryName FROM SSA_Country"),
                    QStringLiteral("Fillup Country"));
    // After an error it is not known what the table holds, so its rows are not put at risk of
    // being deleted.
    return false;
  }
}

namespace {

// A file made before the list had its index of codes gets it: every
// foreign address of an import, roll-over or tidy-up finds its country by
// the code.
void IndexCountryList() {
  // Tested here too, because FillSSACountry calls this before CountryListNeedsReplacing makes the
  // same test.
  if (!db().IsOpen()) return;
  try {
    sql::Database &c = db().Connection();
    if (!c.hasTable(QStringLiteral("SSA_Country"))) return;
    // IF NOT EXISTS lets this run at every call; once an index of that name is there, nothing is
    // changed.
    c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS \"SSA_Country_Code\" ON \"SSA_Country\" (\"CountryCode\")"));
  } catch (const sql::Error &e) {
    // The error ends here. The index only makes the search by code faster, so the list can still
    // be checked and replaced without it.
    db().LogFailure(e.number(), QStringLiteral("CREATE INDEX SSA_Country_Code"), QStringLiteral("Fillup Country"));
  }
}

}  // namespace

// True means that nothing failed in the writing, not that rows were written: it is also the answer
// when the probe saw no need, or could not tell.
bool FillSSACountry() {
  // Runs before the probe because a list that is already in place needs the index too, and the
  // next line returns early for it.
  IndexCountryList();
  if (!CountryListNeedsReplacing()) return true;
  DBBatch batch;
  // In the same batch as the inserts, and ahead of them: the old rows go only if the new ones
  // arrive, and a later DELETE would take the new rows as well.
  batch.Run(QStringLiteral("DELETE FROM SSA_Country"), QStringLiteral("Clear Country List"));
  // Raised before each use, so numbering starts at 1 and is padded to three digits: Afghanistan
  // gets "001", Albania "002", Algeria "003".
  int id = 0;
  for (const auto &row : kCountries) {
    batch.Run(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES (?, ?, ?)"),
              QStringLiteral("Fillup Country"),
              {QString::fromLatin1(row.name), QString::fromLatin1(row.code),
               QStringLiteral("%1").arg(++id, 3, 10, QLatin1Char('0'))});
  }
  // On failure the former rows are still there, so the next call finds the same reason to replace
  // them and tries again.
  return batch.Commit();
}

}  // namespace efile
