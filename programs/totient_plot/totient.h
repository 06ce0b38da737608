// Euler's totient by trial-division factorisation, in 32-bit ints that wrap around.
//
// factorize hands its result to totient through the three factor globals below rather than
// through arguments or results.
#pragma once

namespace totient_plot {

// More than enough: a 32-bit int has at most nine distinct prime factors.
inline constexpr int FACTOR_TABLE_SIZE = 100;

// Entry i (i < factor_count) is the i-th distinct prime factor of the last n given to factorize,
// in increasing order, and its exponent (at least 1). Entries from factor_count on keep whatever
// an earlier call left there.
extern int factor_prime[FACTOR_TABLE_SIZE];
extern int factor_exponent[FACTOR_TABLE_SIZE];
// The number of valid entries: 0 when n <= 1, which has no prime factor.
extern int factor_count;

// Splits n into prime powers by trying the divisors 2, 3, 4, ... until nothing is left of n, and
// writes the first factor_count entries of both tables, then factor_count. n <= 1 records nothing.
// The work grows with the largest prime factor of n.
void factorize(int n);

// base to the power exp, wrapping modulo 2^32: 1 when exp is 0, otherwise base multiplied by
// itself exp - 1 times, so that exp 1 and any negative exp give base.
int int_power(int base, int exp);

// phi(n), the count of 1..n coprime to n, as the product of p^(k-1) * (p - 1) over the prime
// powers p^k of n; 1 when n <= 1. Calls factorize(n) and writes each pair as "(p k)" to standard
// output, with nothing between the pairs or after them.
int totient(int n);

}  // namespace totient_plot
