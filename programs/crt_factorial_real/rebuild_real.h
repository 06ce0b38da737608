// The rebuilding of n! from its residues modulo chosen primes by the Chinese remainder theorem,
// carried in long double. The caller fills the globals below first.
#pragma once

// In a namespace of the program's name, as the explorer links every program's work together.
namespace crt_factorial_real {

// The most moduli the tables hold: the product of any ten distinct primes exceeds the int range,
// in which the products of the other moduli are formed.
inline constexpr int MAX_PRIMES = 9;

extern int n_value;
extern int prime_count;
extern int moduli[MAX_PRIMES];
// Entry i receives n! modulo moduli[i].
extern int residues[MAX_PRIMES];

// What rebuild_factorial_real computed, recorded as it prints it: n! from factorial_real, the
// product N of the moduli, for modulus i the remainder printed beside residue i, the inverse
// reported and the running sum after its term, and the value rebuilt. The long doubles are whole
// numbers.
extern long double factorial_value;
extern long double modulus_product;
extern int remainders[MAX_PRIMES];
extern int inverses[MAX_PRIMES];
extern long double running_sums[MAX_PRIMES];
extern long double rebuilt;

// Prints "factorielle(n)=n!" from factorial_real, the moduli, their product N, each residue of
// n! beside the remainder of n! truncated to int, then for each modulus its inverse report and
// the running sum, and last the value rebuilt, which is n! modulo N. Nothing is checked: the
// caller keeps 1 <= prime_count <= MAX_PRIMES, distinct primes whose product is within the int
// range, (p - 1) * n_value within it for each prime p, and n! within it (n_value <= 12), since
// the check of each residue truncates n! to an int.
void rebuild_factorial_real();

}  // namespace crt_factorial_real
