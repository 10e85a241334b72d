#pragma once
// The figures of tax year 2014 a W-2 is held to, and the rules its save
// applies across the social security and Medicare boxes: one definition
// for the screen and the import.

namespace w2figures {

inline constexpr double kWageBase = 117000.00;
inline constexpr double kSocSecCap = 7254.00;
inline constexpr double kHouseholdMinimum = 1900.00;

// Which rule of the boxes 3 to 7 a W-2 breaks, in the order the save
// tests them.
enum class SocialSecurityFault {
  None,
  MedicareBelowWages,          // box 5 below box 3
  MedicareBelowWagesAndTips,   // box 5 below box 3 + box 7
  OverWageBase,                // box 3 + box 7 above the wage base
  TaxOverCap,                  // box 4 above the cap
  TaxWithoutWages,             // box 4 without box 3 or box 7
  MedicareTaxWithoutWages,     // box 6 without box 5
};

inline SocialSecurityFault CheckSocialSecurity(double b3, double b4, double b5, double b6, double b7) {
  using F = SocialSecurityFault;
  if ((b5 == 0 && b3 > 0) || b3 - b5 > 0.0001) return F::MedicareBelowWages;
  if ((b3 + b7) - b5 > 0.0001) return F::MedicareBelowWagesAndTips;
  if (b3 + b7 > kWageBase) return F::OverWageBase;
  if (b4 > kSocSecCap) return F::TaxOverCap;
  if (b4 > 0 && b3 == 0 && b7 == 0) return F::TaxWithoutWages;
  if (b6 > 0 && b5 == 0) return F::MedicareTaxWithoutWages;
  return F::None;
}

}  // namespace w2figures
