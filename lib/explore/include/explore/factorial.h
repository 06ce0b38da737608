// What the two rebuilds of n! from its residues modulo primes read and say alike: n and the
// primes, and whether the product of the primes exceeds n!, which decides whether the rebuild can
// give n! itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace explore {

// The most primes, and the largest prime, that the rebuilds take.
inline constexpr int MAX_FACTORIAL_PRIMES = 9;
inline constexpr int MAX_FACTORIAL_PRIME = 10007;

// Reads "N P,P,..." for the program named: N from 0 to largest_n, 1 to MAX_FACTORIAL_PRIMES
// distinct primes up to MAX_FACTORIAL_PRIME whose product stays within the int range. Returns ""
// and fills n and primes when they are good, otherwise one line saying what is wrong.
std::string read_factorial_numbers(const std::string& program,
                                   const std::vector<std::string>& numbers, int largest_n, int& n,
                                   std::vector<int>& primes);

std::int64_t primes_product(const std::vector<int>& primes);

// Whether the product of the primes exceeds n!, with n! worked out only as far as needed; where
// it does, factorial receives n! (exact: it is below the product, which fits in an int).
bool product_exceeds_factorial(const std::vector<int>& primes, int n, std::int64_t& factorial);

// One line (without a line break) saying whether the product of the primes exceeds n!.
std::string factorial_reach(const std::vector<int>& primes, int n);

// The same as the pages' data read it, a JSON object: {"exceeds": whether the product of the
// primes exceeds n!, "factorial": n! where it does, else null}.
std::string factorial_reach_data(const std::vector<int>& primes, int n);

}  // namespace explore
