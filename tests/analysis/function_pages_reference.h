// The gamma and beta values the function window's pages show in the tests,
// by mpmath (50 digits); written by function_pages_reference.py.
#pragma once

namespace function_pages_reference {

// The factorial page's 4.5! = Gamma(5.5)
inline constexpr long double kGamma5_5 = 5.23427777845535201811e1L;
// Gamma(1754) = 1753!
inline constexpr long double kGamma1754 = 1.1284275314167674204e4927L;
// The factorial page's 1754! = Gamma(1755)
inline constexpr long double kGamma1755 = 1.97926189010501005538e4930L;
// The beta page's B(0.5, 0.5) = pi
inline constexpr long double kBetaHalfHalf = 3.14159265358979323846L;
// The beta page's B(3, 2) = 1/12
inline constexpr long double kBeta3_2 = 8.33333333333333333333e-2L;

}  // namespace function_pages_reference
