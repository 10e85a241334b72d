#pragma once
// The most characters of each of a payee's texts, known once: the payee
// screen's boxes take them when typed, and every road that brings a payee
// (the recipients list, a return's import) takes them whole. A box's length
// binds its typing only: a longer stored text shows whole and a save keeps
// it.

namespace payees {

inline constexpr int kTinLength = 11;         // ddd-dd-dddd, or dd-ddddddd
inline constexpr int kNameLength = 40;        // the first, the last and the second name line
inline constexpr int kInitialLength = 1;      // the middle initial
inline constexpr int kSuffixLength = 3;
inline constexpr int kAddressLength = 40;     // each street line
inline constexpr int kCityLength = 29;        // typed
inline constexpr int kStateLength = 2;
inline constexpr int kZipLength = 10;         // ddddd-dddd
inline constexpr int kLocaleLength = 23;      // the province or locale of an address abroad
inline constexpr int kPostalCodeLength = 15;  // of an address abroad
// A city a list brings is kept whole up to the street lines' length, what
// the IRS payee record carries; the screen's box types fewer and shows such
// a stored city whole.
inline constexpr int kCityKeptLength = kAddressLength;
// The most characters of a payee's account number, as his record holds it
// and every road takes it (a form's account box limits only its typing).
inline constexpr int kAccountNumberLength = 50;

}  // namespace payees
