#pragma once
// The reference rows of the e-file side: the IRS state codes of the
// combined federal/state program (IRS_Postal) and the country list of
// foreign addresses (SSA_Country).
namespace efile {

// Writes the state rows into an empty IRS_Postal, then takes out again the
// states and entries outside the program: 33 rows stay. Each runs in one
// transaction; a failure is logged, nothing of it is kept and the answer
// is false.
bool FillIRSPostal();
bool RemoveIRSPostalStates();

// True when SSA_Country holds the older list (recognised by its row
// "Akrotiri Sovereign Base Area") or no row at all.
bool CountryListNeedsReplacing();
// Replaces such a list by the 240 countries, in one transaction; does
// nothing when the list is in place. Gives a list without its index of
// country codes (a file of an earlier release) the index first. Run at every activation of the main
// window, so it costs one probe once the list is there.
bool FillSSACountry();

}  // namespace efile
